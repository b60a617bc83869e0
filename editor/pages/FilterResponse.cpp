/*
 * Turns the raw parameter values behind the filter and character displays into drawable geometry.
 * filterResponseSettings cleans the raw values into settings, filterMagnitude shapes an
 * approximate curve from them, and filterResponseCurve samples that curve along a logarithmic axis
 * into points inside the plot that filterResponsePlot insets. responseDragValues runs the axis
 * backwards, turning a pointer position into cutoff and resonance. The character strands bend with
 * the character values and drift with a phase taken from a clock time.
 */
#include "pages/FilterResponse.h"

#include <cmath>

namespace solvane
{
namespace
{
// A factor, not a count: u = 1 lands on responseMinimumHz * 1000, three decades above u = 0, and
// responsePositionOf inverts responseFrequencyAt.
constexpr float responseDecades = 1000.0f;
constexpr float bandPassFalloff = 1.8f;
constexpr float notchFalloff = 2.8f;
constexpr float falloffPerOrder = 0.25f;
constexpr float notchDepth = 0.88f;
constexpr float peakFalloff = 6.0f;
constexpr float peakBase = 0.34f;
constexpr float peakPerModel = 0.08f;
// Floor on frequency / cutoff, so log2 and the high-pass power stay finite at zero Hz.
constexpr float smallestRatio = 0.0001f;

// Indices follow the caption tables: modes 0 to 3 are LP, BP, HP, NOTCH; models 0 to 2 are SILK,
// LADDER, RIPPLE.
constexpr int lastMode = 3;
constexpr int lastModel = 2;

constexpr float plotInsetX = 14.0f;
constexpr float plotInsetY = 18.0f;
constexpr float characterInsetX = 12.0f;
constexpr float characterInsetY = 10.0f;

// A value the state holds and that is a number; anything else counts as missing.
std::optional<float> usable (std::optional<float> value)
{
    return value.has_value() && std::isfinite (*value) ? value : std::nullopt;
}

// A missing value gives 0. Clamping to [-1, last + 1] before the int cast keeps huge values in
// range; the outer clamp then pins them, e.g. 1e9 with last 3 becomes 4, then 3, and 2.6 becomes
// 3.
int roundedChoice (std::optional<float> value, int last)
{
    if (!value.has_value())
        return 0;
    return juce::jlimit (0, last,
                         static_cast<int> (std::nearbyint (juce::jlimit (-1.0f, static_cast<float> (last) + 1.0f, *value))));
}

// Width and height floor at zero, so a display smaller than twice the inset yields an empty
// rectangle.
juce::Rectangle<float> inset (juce::Rectangle<int> area, float dx, float dy)
{
    const auto r = area.toFloat();
    return {r.getX() + dx, r.getY() + dy, juce::jmax (r.getWidth() - 2.0f * dx, 0.0f),
            juce::jmax (r.getHeight() - 2.0f * dy, 0.0f)};
}
} // namespace

FilterResponseSettings filterResponseSettings (const FilterResponseRawValues& raw, float fallbackCutoff, float fallbackResonance)
{
    FilterResponseSettings settings;
    // The fallback stands in for a missing or non-finite value and is clamped to the axis range
    // like a real one.
    settings.cutoff = juce::jlimit (responseMinimumHz, responseMaximumHz, usable (raw.cutoff).value_or (fallbackCutoff));
    settings.resonance = juce::jlimit (0.0f, 1.0f, usable (raw.resonance).value_or (fallbackResonance));
    settings.mode = roundedChoice (usable (raw.mode), lastMode);
    // Slope choice 0, or a missing slope, means order 2 (12 dB); choice 1 means order 4 (24 dB).
    settings.order = roundedChoice (usable (raw.slope), 1) <= 0 ? 2 : 4;
    settings.model = roundedChoice (usable (raw.model), lastModel);
    const auto enabled = usable (raw.enabled);
    // A missing enabled value counts as off.
    settings.enabled = enabled.has_value() && *enabled >= 0.5f;
    return settings;
}

float responseFrequencyAt (float u)
{
    return responseMinimumHz * std::pow (responseDecades, u);
}

float responsePositionOf (float frequency)
{
    return std::log (frequency / responseMinimumHz) / std::log (responseDecades);
}

float filterMagnitude (float frequency, const FilterResponseSettings& settings)
{
    const auto ratio = juce::jmax (frequency / settings.cutoff, smallestRatio);
    const auto octaves = std::abs (std::log2 (ratio));
    const auto order = static_cast<float> (settings.order);

    float base = 1.0f;
    // Low-pass (the default) and high-pass share a Butterworth-style shape, high-pass using 1 /
    // ratio. At the cutoff both give about 0.707, band-pass gives 1 and notch gives 1 - 0.88 =
    // 0.12.
    switch (settings.mode)
    {
        case 1:
            base = std::exp (-(bandPassFalloff + falloffPerOrder * order) * octaves);
            break;
        case 2:
            base = 1.0f / std::sqrt (1.0f + std::pow (1.0f / ratio, 2.0f * order));
            break;
        case 3:
            base = 1.0f - notchDepth * std::exp (-(notchFalloff + falloffPerOrder * order) * octaves);
            break;
        default:
            base = 1.0f / std::sqrt (1.0f + std::pow (ratio, 2.0f * order));
            break;
    }

    // The peak is a narrow bump at the cutoff, scaled by resonance and model. With resonance 1 and
    // model 2 it adds 0.5 at the cutoff, so low-pass reaches about 1.21; one octave away it adds
    // only about 0.001.
    const auto peak =
        std::exp (-peakFalloff * octaves) * settings.resonance * (peakBase + peakPerModel * static_cast<float> (settings.model));
    return base + peak;
}

float filterResponseValue (float frequency, const FilterResponseSettings& settings)
{
    // Values above responseFullScale flatten at the top of the plot.
    return juce::jlimit (0.0f, responseFullScale, filterMagnitude (frequency, settings)) / responseFullScale;
}

juce::Rectangle<float> filterResponsePlot (juce::Rectangle<int> display)
{
    return inset (display, plotInsetX, plotInsetY);
}

std::array<juce::Point<float>, responseCurvePointCount> filterResponseCurve (juce::Rectangle<float> plot,
                                                                             const FilterResponseSettings& settings)
{
    std::array<juce::Point<float>, responseCurvePointCount> points;
    for (size_t j = 0; j < points.size(); ++j)
    {
        // u covers 0 to 1 inclusive, so the first and last points sit on the plot's left and right
        // edges; y grows upward from the bottom.
        const auto u = static_cast<float> (j) / static_cast<float> (responseCurvePointCount - 1);
        const auto value = filterResponseValue (responseFrequencyAt (u), settings);
        points[j] = {plot.getX() + u * plot.getWidth(), plot.getBottom() - value * plot.getHeight()};
    }
    return points;
}

// The handle uses the same mapping that responseDragValues inverts, so a press on the handle reads
// back its own settings.
juce::Point<float> filterResponseHandle (juce::Rectangle<float> plot, const FilterResponseSettings& settings)
{
    return {plot.getX() + responsePositionOf (settings.cutoff) * plot.getWidth(),
            plot.getBottom() - settings.resonance * plot.getHeight()};
}

juce::String filterResponseCaption (const FilterResponseSettings& settings)
{
    static const juce::StringArray models{"SILK", "LADDER", "RIPPLE"};
    static const juce::StringArray modes{"LP", "BP", "HP", "NOTCH"};
    return models[juce::jlimit (0, lastModel, settings.model)] + "  /  " + modes[juce::jlimit (0, lastMode, settings.mode)] +
           "  /  " + (settings.order <= 2 ? "12 dB" : "24 dB");
}

bool isOnResponsePlot (juce::Rectangle<float> plot, juce::Point<float> position)
{
    // Half-open: a point on the right or bottom edge is outside.
    return position.x >= plot.getX() && position.x < plot.getRight() && position.y >= plot.getY() &&
           position.y < plot.getBottom();
}

// The first plot containing the point wins; -1 means none.
int responsePlotAt (const std::array<juce::Rectangle<float>, 2>& plots, juce::Point<float> position)
{
    for (size_t k = 0; k < plots.size(); ++k)
        if (isOnResponsePlot (plots[k], position))
            return static_cast<int> (k);
    return -1;
}

std::optional<ResponseDragValues> responseDragValues (juce::Rectangle<float> plot, juce::Point<float> position)
{
    // Written as a negation so a NaN size is rejected too, along with the zero size that would
    // divide by zero.
    if (!(plot.getWidth() > 0.0f && plot.getHeight() > 0.0f))
        return std::nullopt;

    const auto x = (position.x - plot.getX()) / plot.getWidth();
    const auto y = (position.y - plot.getY()) / plot.getHeight();
    ResponseDragValues values;
    // Left of the plot gives the minimum and right of it clamps to the maximum. Half way across
    // gives about 31.6 times the minimum. Above the top, resonance is 1; below the bottom, it is
    // 0.
    values.cutoff = x >= 0.0f ? responseFrequencyAt (juce::jmin (x, 1.0f)) : responseMinimumHz;
    values.resonance = juce::jlimit (0.0f, 1.0f, 1.0f - y);
    return values;
}

float characterDriftPhase (double seconds, float motion)
{
    // The phase advances at 0.65 * motion + 0.2 radians per second, e.g. 0.85 at motion 1. fmod
    // keeps the sign of negative times, so the result is wrapped into [0, 2π).
    const auto phase = std::fmod ((0.65 * static_cast<double> (motion) + 0.2) * seconds, juce::MathConstants<double>::twoPi);
    return static_cast<float> (phase < 0.0 ? phase + juce::MathConstants<double>::twoPi : phase);
}

float characterStrandY (juce::Rectangle<float> plot, int strand, float u, const CharacterValues& values, float driftPhase)
{
    // Strands spread evenly from top to bottom. Stereo fans the outer ones by up to 6 px either
    // way, and the other terms bend them.
    const auto share = static_cast<float> (strand) / static_cast<float> (characterStrandCount - 1);
    const auto f = values.formantSemitones / 24.0f;
    const auto ripple =
        (5.0f * values.motion + 2.0f) * std::sin (juce::MathConstants<float>::twoPi * u * (0.55f * values.harmonic + 1.2f) +
                                                  0.41f * static_cast<float> (strand) + driftPhase);
    return plot.getY() + share * plot.getHeight() + (share - 0.5f) * 12.0f * values.stereo + ripple -
           7.0f * f * std::sin (juce::MathConstants<float>::pi * (u + 0.18f * f)) - 8.0f * values.lowFocus * (1.0f - u) +
           10.0f * values.airDamping * u;
}

juce::Rectangle<float> characterPlot (juce::Rectangle<int> display)
{
    return inset (display, characterInsetX, characterInsetY);
}

juce::Colour characterStrandColour (int strand, float airDamping)
{
    // Alpha runs from 0.18 at full air damping to 0.26 at none, and each later strand is slightly
    // lighter.
    const auto alpha = juce::jlimit (0.0f, 1.0f, 0.18f + 0.08f * (1.0f - airDamping));
    return juce::Colour (static_cast<juce::uint8> (178 + 5 * strand), static_cast<juce::uint8> (188 + 4 * strand),
                         static_cast<juce::uint8> (216 + 3 * strand))
        .withAlpha (alpha);
}

float characterStrandThickness (float stereo)
{
    // 1 px at stereo 0, 1.7 px at stereo 1.
    return 1.0f + 0.7f * stereo;
}
} // namespace solvane
