#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace solvane
{
constexpr int lfoShapeCount = 4;
constexpr int waveformPointCount = 160;
constexpr int randomHistoryLength = 96;

// Recorded outputs of a random source, oldest first.
using RandomHistory = std::array<float, randomHistoryLength>;

// The shape index the display draws: 0 Sine, 1 Triangle, 2 Saw, 3 Stepped; anything else is
// clamped into that range.
int clampLfoShape (int shapeIndex) noexcept;

// "SINE", "TRIANGLE", "SAW" or "STEPPED" for the clamped index.
juce::String lfoShapeLabel (int shapeIndex);

// One cycle of the raw shape, -1..1, for a phase in 0..1.
float lfoWaveform (int shapeIndex, float phase) noexcept;

// The raw shape bent and offset as the LFO's Bend and Bias knobs form it, -1..1. Bend and
// bias are used in 0..1, with 0.5 neutral.
float lfoShaping (int shapeIndex, float phase, float bend, float bias) noexcept;

// The display's curve values: one cycle from the phase offset, lagged by the smoothing.
std::array<float, waveformPointCount> smoothedWaveform (int shapeIndex, float phaseOffset, float smoothing, float bend,
                                                        float bias) noexcept;

// The plot inside a display: integer box, its centre line and the label strip under it.
struct ModulationPlot
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float centreY = 0.0f;
    juce::Rectangle<int> labelBox;
};

ModulationPlot waveformPlot (juce::Rectangle<int> area) noexcept;
ModulationPlot randomPlot (juce::Rectangle<int> area) noexcept;

std::array<juce::Point<float>, waveformPointCount> waveformPoints (const ModulationPlot& plot, int shapeIndex, float phaseOffset,
                                                                   float smoothing, float bend, float bias, float depth) noexcept;

// Where the live marker rides: the unsmoothed shape at the LFO's current phase.
juce::Point<float> waveformMarker (const ModulationPlot& plot, int shapeIndex, float phaseOffset, float bend, float bias,
                                   float depth, float livePhase) noexcept;

std::array<juce::Point<float>, randomHistoryLength> historyPoints (const ModulationPlot& plot,
                                                                   const RandomHistory& history) noexcept;
juce::Point<float> randomMarker (const ModulationPlot& plot, float liveValue) noexcept;

// "LFO 1 / TRIANGLE / AMP 35%".
juce::String waveformLabel (const juce::String& name, int shapeIndex, float depth);
// "RANDOM 1 / LIVE +37%", "RANDOM 1 / LIVE -5%", "RANDOM 1 / LIVE 0%".
juce::String randomLabel (const juce::String& name, float liveValue);

// The displays in two layers: the frame (body and grid), which stays as long as the area does,
// and the trace (curve, marker, label), which moves; a full display is the frame, then the
// trace.
void drawWaveformFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent);
void drawWaveformTrace (juce::Graphics& g, juce::Rectangle<int> area, int shapeIndex, float phaseOffset, float smoothing,
                        float bend, float bias, float depth, float livePhase, bool enabled, const juce::String& name,
                        juce::Colour accent);
void drawRandomFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent);
void drawRandomTrace (juce::Graphics& g, juce::Rectangle<int> area, const RandomHistory& history, float liveValue,
                      const juce::String& name, juce::Colour accent);

void drawWaveformDisplay (juce::Graphics& g, juce::Rectangle<int> area, int shapeIndex, float phaseOffset, float smoothing,
                          float bend, float bias, float depth, float livePhase, bool enabled, const juce::String& name,
                          juce::Colour accent);

void drawRandomDisplay (juce::Graphics& g, juce::Rectangle<int> area, const RandomHistory& history, float liveValue,
                        const juce::String& name, juce::Colour accent);
} // namespace solvane
