#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

namespace solvane
{
// The settings a filter's response display pictures, read from raw parameter values.
struct FilterResponseSettings
{
    float cutoff = 10000.0f;
    float resonance = 0.12f;
    // 0 low pass, 1 band pass, 2 high pass, 3 notch.
    int mode = 0;
    // The filter order: 2 for "12 dB", 4 for "24 dB".
    int order = 2;
    // 0 Silk, 1 Ladder, 2 Ripple.
    int model = 0;
    bool enabled = false;
};

// The raw values as the parameter state holds them; an empty value is a parameter it lacks.
struct FilterResponseRawValues
{
    std::optional<float> cutoff, resonance, mode, slope, model, enabled;
};

// Cutoff and resonance clamped to their ranges, choices rounded half to even and clamped; a
// missing cutoff or resonance takes the given fallback, a missing choice its first entry, a
// missing switch reads as off.
FilterResponseSettings filterResponseSettings (const FilterResponseRawValues& raw, float fallbackCutoff, float fallbackResonance);

constexpr float responseMinimumHz = 20.0f;
constexpr float responseMaximumHz = 20000.0f;
// The magnitude that reaches the top of the plot.
constexpr float responseFullScale = 1.35f;
constexpr int responseCurvePointCount = 120;

// The frequency at position u (0..1) across the logarithmic axis: 20 Hz * 1000^u.
float responseFrequencyAt (float u);
// Where a frequency sits on that axis (0 at 20 Hz, 1 at 20 kHz).
float responsePositionOf (float frequency);

// The idealised magnitude at `frequency`: the mode's base response plus the resonance peak.
float filterMagnitude (float frequency, const FilterResponseSettings& settings);
// The magnitude as a share of the plot's height: clamp(magnitude, 0, 1.35) / 1.35.
float filterResponseValue (float frequency, const FilterResponseSettings& settings);

// The plot inside a display rectangle: 14 in at the sides, 18 at top and bottom, never negative.
juce::Rectangle<float> filterResponsePlot (juce::Rectangle<int> display);

// The curve's points, evenly spaced on the frequency axis from the plot's left to its right edge.
std::array<juce::Point<float>, responseCurvePointCount> filterResponseCurve (juce::Rectangle<float> plot,
                                                                             const FilterResponseSettings& settings);

// The handle's centre: the cutoff across, the resonance up.
juce::Point<float> filterResponseHandle (juce::Rectangle<float> plot, const FilterResponseSettings& settings);

// "SILK  /  LP  /  12 dB" and the like.
juce::String filterResponseCaption (const FilterResponseSettings& settings);

// Whether a point is on a plot: left and top edges inside, right and bottom edges outside.
bool isOnResponsePlot (juce::Rectangle<float> plot, juce::Point<float> position);

// The plot a point is on, the first tested first; -1 for neither.
int responsePlotAt (const std::array<juce::Rectangle<float>, 2>& plots, juce::Point<float> position);

// What a drag at `position` sets: the cutoff from the horizontal position (20 Hz at and left of
// the left edge, 20 kHz at and beyond the right) and the resonance from the height (1 at the top
// edge, 0 at the bottom, clamped). Nothing for a plot without area.
struct ResponseDragValues
{
    float cutoff = responseMinimumHz;
    float resonance = 0.0f;
};
std::optional<ResponseDragValues> responseDragValues (juce::Rectangle<float> plot, juce::Point<float> position);

// The spectral character display.
struct CharacterValues
{
    float formantSemitones = 0.0f;
    float airDamping = 0.0f;
    float lowFocus = 0.0f;
    float harmonic = 0.0f;
    float stereo = 0.0f;
    float motion = 0.0f;
};

constexpr int characterStrandCount = 7;
constexpr int characterStrandPointCount = 81;

// The strands' drift, (0.65 * motion + 0.2) * seconds, worked out in double and wrapped into
// 0..2pi before it becomes a float, so the drift stays smooth however long the clock has run.
float characterDriftPhase (double seconds, float motion);

// The height of strand `strand` (0..6) at position u (0..1) across the plot, for a drift phase.
float characterStrandY (juce::Rectangle<float> plot, int strand, float u, const CharacterValues& values, float driftPhase);

// The strands' plot inside the display: 12 in at the sides, 10 at top and bottom.
juce::Rectangle<float> characterPlot (juce::Rectangle<int> display);

juce::Colour characterStrandColour (int strand, float airDamping);
float characterStrandThickness (float stereo);
} // namespace solvane
