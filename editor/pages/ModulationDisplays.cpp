/*
 * Computes and draws the two modulation displays: an LFO waveform plot and a random-source history
 * plot. LfoShaper clamps the Bend and Bias knob values once and then shapes each phase.
 * smoothedWaveform lags those values into the curve, and waveformPoints and historyPoints map
 * values into the box from plotInside through plotX and plotY. Each display draws in two layers: a
 * frame, which is a shadowed gradient body plus grid, and a trace, which is a two-pass stroked
 * path, a glowing marker dot and a label. Every draw function returns early on an empty area.
 */
#include "pages/ModulationDisplays.h"

#include <cmath>

namespace solvane
{
namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
// The stepped shape holds this many sine levels per cycle.
constexpr int steppedShapeSteps = 16;
// Bend amounts within this distance of neutral skip the power entirely.
constexpr float bendDeadZone = 0.001f;
// At full bend either way the exponent reaches 1 + 4 = 5.
constexpr float bendExponentRange = 4.0f;
// Bias 0..1 becomes an offset of -0.6..+0.6 added to the shaped output.
constexpr float biasRange = 1.2f;
// A value of ±1 sits 0.42 of the plot height from the centre line, so a full-scale trace spans 84%
// of the height.
constexpr float plotSwing = 0.42f;
// The smoothing knob 0..1 lowers the follow factor from 1 to 0.14.
constexpr float smoothingRange = 0.86f;

constexpr float cornerRadius = 9.0f;
constexpr float labelFontHeight = 9.8f;
constexpr float glowDiameter = 17.0f;
constexpr float dotDiameter = 7.0f;
constexpr float ringInset = 0.7f;

const juce::Colour displayShadow = juce::Colours::black.withAlpha (0.30f);
const juce::Colour waveformBodyEnd = juce::Colour (9, 12, 18).withAlpha (0.96f);
const juce::Colour waveformBodyStop = juce::Colour (12, 15, 22).withAlpha (0.94f);
const juce::Colour randomBodyEnd = juce::Colour (9, 12, 18).withAlpha (0.96f);
const juce::Colour randomBodyStop = juce::Colour (13, 16, 23).withAlpha (0.94f);
const juce::Colour labelColour = juce::Colours::white.withAlpha (0.64f);

// Wraps into [0, 1), including for negatives: -0.25 gives 0.75.
float frac (float v) noexcept
{
    return v - std::floor (v);
}

// std::nearbyint rounds halves to even in the default rounding mode: 12.5 gives 12 and 13.5 gives
// 14.
int roundHalfEven (float v) noexcept
{
    return static_cast<int> (std::nearbyint (v));
}

// std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway (float v) noexcept
{
    return static_cast<int> (std::round (v));
}

// The shaping with its knob values worked out once, so a curve of many points costs one
// waveform and at most one power per point.
struct LfoShaper
{
    // Bend 0..1 becomes bendAmount -1..1, and bias 0..1 becomes an offset of -0.6..0.6. For
    // example, bend 0.75 gives 0.5 and bias 0.75 gives 0.3.
    LfoShaper (int shapeIndex, float bend, float bias) noexcept
        : shape (clampLfoShape (shapeIndex)), bendAmount (2.0f * (juce::jlimit (0.0f, 1.0f, bend) - 0.5f)),
          offset (biasRange * (juce::jlimit (0.0f, 1.0f, bias) - 0.5f))
    {
    }

    float operator() (float phase) const noexcept
    {
        // Moves the raw -1..1 shape into 0..1 so a power bends it without changing its end points.
        auto u = juce::jlimit (0.0f, 1.0f, 0.5f * lfoWaveform (shape, phase) + 0.5f);
        // Positive bend raises u to a power above 1, pulling the curve down. Negative bend mirrors
        // this around the top. At bend 1 the exponent is 5, so u = 0.5 becomes 0.03125 and the
        // output is -0.9375 before the offset.
        if (bendAmount > bendDeadZone)
            u = std::pow (u, 1.0f + bendExponentRange * bendAmount);
        else if (bendAmount < -bendDeadZone)
            u = 1.0f - std::pow (1.0f - u, 1.0f - bendExponentRange * bendAmount);
        // The offset can push past ±1, so the clamp flattens the peaks on the side the bias moves
        // toward.
        return juce::jlimit (-1.0f, 1.0f, 2.0f * u - 1.0f + offset);
    }

    int shape;
    float bendAmount;
    float offset;
};

// Takes widthInset off the width and 14 off the height. The label strip is at most 16 tall, and
// the plot starts 9 below the top. For a 200x100 area with insets 20, 12 and 10, the plot is
// 176x66 at top+9. The label box is 180x16 at top+77. jmax keeps every size at zero or more for
// tiny areas.
ModulationPlot plotInside (juce::Rectangle<int> area, int widthInset, int leftInset, int labelInset) noexcept
{
    const auto innerWidth = juce::jmax (area.getWidth() - widthInset, 0);
    const auto innerHeight = juce::jmax (area.getHeight() - 14, 0);
    const auto labelHeight = juce::jmin (16, innerHeight);

    ModulationPlot plot;
    plot.left = area.getX() + leftInset;
    plot.top = area.getY() + 9;
    plot.width = juce::jmax (innerWidth - 4, 0);
    plot.height = juce::jmax (innerHeight - labelHeight - 4, 0);
    plot.centreY = static_cast<float> (plot.top) + static_cast<float> (plot.height) * 0.5f;
    plot.labelBox = {area.getX() + labelInset, area.getY() + 7 + innerHeight - labelHeight, innerWidth, labelHeight};
    return plot;
}

// Subtracts because screen y grows downward, so positive values plot above the centre line.
float plotY (const ModulationPlot& plot, float value) noexcept
{
    return plot.centreY - plotSwing * static_cast<float> (plot.height) * value;
}

float plotX (const ModulationPlot& plot, float position) noexcept
{
    return static_cast<float> (plot.left) + position * static_cast<float> (plot.width);
}

// Shadow, gradient body and outline shared by both displays.
void drawDisplayBody (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, float topAlpha, double stopPosition,
                      juce::Colour stopColour, juce::Colour endColour)
{
    // The body is half a pixel in and one pixel smaller than the area. The shadow is the same
    // rounded body drawn 2 px lower, before the body covers it.
    const juce::Rectangle<float> body (static_cast<float> (area.getX()) + 0.5f, static_cast<float> (area.getY()) + 0.5f,
                                       static_cast<float> (juce::jmax (area.getWidth() - 1, 0)),
                                       static_cast<float> (juce::jmax (area.getHeight() - 1, 0)));

    g.setColour (displayShadow);
    g.fillRoundedRectangle (body.translated (0.0f, 2.0f), cornerRadius);

    // A diagonal gradient from the accent at topAlpha in the top-left, through stopColour at
    // stopPosition, to endColour in the bottom-right.
    juce::ColourGradient gradient (accent.withAlpha (topAlpha), body.getTopLeft(), endColour, body.getBottomRight(), false);
    gradient.addColour (stopPosition, stopColour);
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (body, cornerRadius);

    // The outline is inset by one pixel from the area.
    g.setColour (accent.withAlpha (0.24f));
    g.drawRoundedRectangle (juce::Rectangle<int> (area.getX() + 1, area.getY() + 1, juce::jmax (area.getWidth() - 2, 0),
                                                  juce::jmax (area.getHeight() - 2, 0))
                                .toFloat(),
                            cornerRadius, 1.0f);
}

// Joins the points into one open polyline and strokes it twice over the same path: first a 5 px
// translucent glow, then a 1.6 px brighter line. N must be at least 1 because the path starts at
// points.front().
template <size_t N>
void strokeTrace (juce::Graphics& g, const std::array<juce::Point<float>, N>& points, juce::PathStrokeType::JointStyle joints,
                  juce::Colour accent, float glowAlpha, float lineAlpha)
{
    juce::Path path;
    // Reserves path storage up front for the N points, so the lineTo loop does not grow it piece
    // by piece.
    path.preallocateSpace (static_cast<int> (3 * N));
    path.startNewSubPath (points.front());
    for (size_t i = 1; i < N; ++i)
        path.lineTo (points[i]);

    g.setColour (accent.withAlpha (glowAlpha));
    g.strokePath (path, juce::PathStrokeType (5.0f, joints, juce::PathStrokeType::rounded));
    g.setColour (accent.brighter (0.12f).withAlpha (lineAlpha));
    g.strokePath (path, juce::PathStrokeType (1.6f, joints, juce::PathStrokeType::rounded));
}

// A 17 px translucent glow under a 7 px brighter dot, both centred on the same point.
void drawMarkerDot (juce::Graphics& g, juce::Point<float> centre, juce::Colour accent, float glowAlpha, float dotAlpha)
{
    g.setColour (accent.withAlpha (glowAlpha));
    g.fillEllipse (juce::Rectangle<float> (glowDiameter, glowDiameter).withCentre (centre));
    g.setColour (accent.brighter (0.28f).withAlpha (dotAlpha));
    g.fillEllipse (juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre (centre));
}

// drawFittedText with a one-line limit squeezes or truncates long labels instead of wrapping them.
void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box)
{
    g.setFont (juce::Font (labelFontHeight));
    g.setColour (labelColour);
    g.drawFittedText (text, box, juce::Justification::centred, 1);
}
} // namespace

// Out-of-range indices clamp to the nearest shape: -2 gives 0 (Sine) and 9 gives 3 (Stepped).
int clampLfoShape (int shapeIndex) noexcept
{
    return juce::jlimit (0, lfoShapeCount - 1, shapeIndex);
}

juce::String lfoShapeLabel (int shapeIndex)
{
    // Indexed through the clamped shape, so every index reads a valid entry.
    static const char* const names[lfoShapeCount] = {"SINE", "TRIANGLE", "SAW", "STEPPED"};
    return names[clampLfoShape (shapeIndex)];
}

float lfoWaveform (int shapeIndex, float phase) noexcept
{
    switch (clampLfoShape (shapeIndex))
    {
        case 1:
            // The triangle runs from -1 at phase 0 up to +1 at 0.5 and back to -1 at 1.
            return 1.0f - 4.0f * std::abs (phase - 0.5f);
        case 2:
            // The saw rises linearly from -1 at phase 0 to +1 at phase 1.
            return 2.0f * phase - 1.0f;
        case 3:
            // Samples the sine at the start of each of 16 steps. Phase 0.3 gives floor(4.8) = 4,
            // then sin(2π·4/16) = 1.
            return std::sin (twoPi * std::floor (static_cast<float> (steppedShapeSteps) * phase) /
                             static_cast<float> (steppedShapeSteps));
        default:
            return std::sin (twoPi * phase);
    }
}

// Builds a shaper for a single point. Callers drawing many points construct an LfoShaper once
// instead.
float lfoShaping (int shapeIndex, float phase, float bend, float bias) noexcept
{
    return LfoShaper (shapeIndex, bend, bias) (phase);
}

std::array<float, waveformPointCount> smoothedWaveform (int shapeIndex, float phaseOffset, float smoothing, float bend,
                                                        float bias) noexcept
{
    const LfoShaper shaper (shapeIndex, bend, bias);
    // Only the start phase is clamped; later phases wrap through frac.
    const auto start = juce::jlimit (0.0f, 1.0f, phaseOffset);
    const auto follow = 1.0f - smoothingRange * juce::jlimit (0.0f, 1.0f, smoothing);

    std::array<float, waveformPointCount> values{};
    // Seeds the lag with the first target value, so the curve does not ramp in from zero.
    auto smoothed = shaper (frac (start));
    for (int j = 0; j < waveformPointCount; ++j)
    {
        const auto t = static_cast<float> (j) / static_cast<float> (waveformPointCount - 1);
        // A one-pole lag that moves the running value a fraction follow toward each new target.
        // With follow 0.5, a value of 0 chasing 1 becomes 0.5. At smoothing 0, follow is 1 and the
        // values are exact. The first and last points both sample the start phase, one cycle
        // apart.
        smoothed += (shaper (frac (start + t)) - smoothed) * follow;
        values[static_cast<size_t> (j)] = smoothed;
    }
    return values;
}

// The waveform plot uses a 20 px width inset, a 12 px left inset and a 10 px label inset.
ModulationPlot waveformPlot (juce::Rectangle<int> area) noexcept
{
    return plotInside (area, 20, 12, 10);
}

// The random plot's insets are each one pixel smaller than the waveform's.
ModulationPlot randomPlot (juce::Rectangle<int> area) noexcept
{
    return plotInside (area, 18, 11, 9);
}

std::array<juce::Point<float>, waveformPointCount> waveformPoints (const ModulationPlot& plot, int shapeIndex, float phaseOffset,
                                                                   float smoothing, float bend, float bias, float depth) noexcept
{
    const auto values = smoothedWaveform (shapeIndex, phaseOffset, smoothing, bend, bias);
    // Depth scales the curve vertically and is clamped to 0..1, so a depth of zero draws a flat
    // line on the centre.
    const auto amount = juce::jlimit (0.0f, 1.0f, depth);

    std::array<juce::Point<float>, waveformPointCount> points;
    for (int j = 0; j < waveformPointCount; ++j)
    {
        const auto t = static_cast<float> (j) / static_cast<float> (waveformPointCount - 1);
        points[static_cast<size_t> (j)] = {plotX (plot, t), plotY (plot, amount * values[static_cast<size_t> (j)])};
    }
    return points;
}

juce::Point<float> waveformMarker (const ModulationPlot& plot, int shapeIndex, float phaseOffset, float bend, float bias,
                                   float depth, float livePhase) noexcept
{
    // Only the fractional part of the live phase matters. Phase 1.25 places the marker a quarter
    // of the way across.
    const auto position = frac (livePhase);
    // The shape is read at offset plus position, wrapped. With offset 0.5 and position 0.25 it
    // samples phase 0.75.
    const auto value = lfoShaping (shapeIndex, frac (juce::jlimit (0.0f, 1.0f, phaseOffset) + position), bend, bias);
    return {plotX (plot, position), plotY (plot, juce::jlimit (0.0f, 1.0f, depth) * value)};
}

std::array<juce::Point<float>, randomHistoryLength> historyPoints (const ModulationPlot& plot,
                                                                   const RandomHistory& history) noexcept
{
    std::array<juce::Point<float>, randomHistoryLength> points;
    for (int i = 0; i < randomHistoryLength; ++i)
    {
        // Spreads the samples evenly from the left edge to the right edge, oldest at the left.
        // Out-of-range values are clamped to ±1 so they stay inside the swing.
        const auto position = static_cast<float> (i) / static_cast<float> (randomHistoryLength - 1);
        points[static_cast<size_t> (i)] = {plotX (plot, position),
                                           plotY (plot, juce::jlimit (-1.0f, 1.0f, history[static_cast<size_t> (i)]))};
    }
    return points;
}

juce::Point<float> randomMarker (const ModulationPlot& plot, float liveValue) noexcept
{
    // Pinned one pixel in from the plot's right edge, where the newest history sample sits, at the
    // clamped live value.
    return {static_cast<float> (plot.left + plot.width - 1), plotY (plot, juce::jlimit (-1.0f, 1.0f, liveValue))};
}

juce::String waveformLabel (const juce::String& name, int shapeIndex, float depth)
{
    // Depth 0.125 gives 12.5, which rounds half-to-even to "12%".
    const auto amount = roundHalfEven (juce::jlimit (0.0f, 1.0f, depth) * 100.0f);
    return name + " / " + lfoShapeLabel (shapeIndex) + " / AMP " + juce::String (amount) + "%";
}

juce::String randomLabel (const juce::String& name, float liveValue)
{
    // The live value is not clamped here, so 1.5 reads "+150%".
    const auto percent = roundHalfEven (liveValue * 100.0f);
    // Only positive values get an explicit "+". Negatives carry their own sign. A value such as
    // -0.004 rounds to 0 and reads "0%".
    return name + " / LIVE " + (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

void drawWaveformFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    drawDisplayBody (g, area, accent, 0.10f, 0.48, waveformBodyStop, waveformBodyEnd);
    const auto plot = waveformPlot (area);

    g.setColour (juce::Colours::white.withAlpha (0.055f));
    // Faint vertical grid lines at the quarter, half and three-quarter points, rounded to whole
    // pixel columns.
    for (const auto quarter : {0.25f, 0.5f, 0.75f})
        g.drawVerticalLine (roundHalfAway (plotX (plot, quarter)), static_cast<float> (plot.top),
                            static_cast<float> (plot.top + plot.height));
    // A slightly brighter horizontal line marks the zero level.
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.drawHorizontalLine (roundHalfAway (plot.centreY), static_cast<float> (plot.left),
                          static_cast<float> (plot.left + plot.width));
}

void drawWaveformTrace (juce::Graphics& g, juce::Rectangle<int> area, int shapeIndex, float phaseOffset, float smoothing,
                        float bend, float bias, float depth, float livePhase, bool enabled, const juce::String& name,
                        juce::Colour accent)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto plot = waveformPlot (area);
    // The stepped shape keeps sharp corners at its steps; the others are drawn with round joints.
    const auto joints = shapeIndex < 3 ? juce::PathStrokeType::curved : juce::PathStrokeType::mitered;
    // The test uses the raw index rather than the clamped one, so any index of 3 or more gets
    // mitered joints.
    strokeTrace (g, waveformPoints (plot, shapeIndex, phaseOffset, smoothing, bend, bias, depth), joints, accent, 0.16f, 0.88f);

    const auto marker = waveformMarker (plot, shapeIndex, phaseOffset, bend, bias, depth, livePhase);
    // When the LFO is disabled, the glow, dot and ring all fade but stay visible.
    drawMarkerDot (g, marker, accent, enabled ? 0.22f : 0.08f, enabled ? 0.96f : 0.28f);
    g.setColour (juce::Colours::white.withAlpha (enabled ? 0.84f : 0.24f));
    // A white ring just inside the dot's edge, with the same centre as the marker.
    g.drawEllipse (juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre (marker).reduced (ringInset), 1.0f);

    // The label shows the clamped depth, not the live value.
    drawLabel (g, waveformLabel (name, shapeIndex, depth), plot.labelBox);
}

void drawRandomFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    drawDisplayBody (g, area, accent, 0.11f, 0.52, randomBodyStop, randomBodyEnd);
    const auto plot = randomPlot (area);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawHorizontalLine (roundHalfAway (plot.centreY), static_cast<float> (plot.left),
                          static_cast<float> (plot.left + plot.width));
}

void drawRandomTrace (juce::Graphics& g, juce::Rectangle<int> area, const RandomHistory& history, float liveValue,
                      const juce::String& name, juce::Colour accent)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto plot = randomPlot (area);
    // The random trace always uses curved joints, and its marker keeps full alpha.
    strokeTrace (g, historyPoints (plot, history), juce::PathStrokeType::curved, accent, 0.15f, 0.90f);
    drawMarkerDot (g, randomMarker (plot, liveValue), accent, 0.22f, 0.96f);
    drawLabel (g, randomLabel (name, liveValue), plot.labelBox);
}

void drawWaveformDisplay (juce::Graphics& g, juce::Rectangle<int> area, int shapeIndex, float phaseOffset, float smoothing,
                          float bend, float bias, float depth, float livePhase, bool enabled, const juce::String& name,
                          juce::Colour accent)
{
    // The frame first, so the trace draws over the body and grid.
    drawWaveformFrame (g, area, accent);
    drawWaveformTrace (g, area, shapeIndex, phaseOffset, smoothing, bend, bias, depth, livePhase, enabled, name, accent);
}

void drawRandomDisplay (juce::Graphics& g, juce::Rectangle<int> area, const RandomHistory& history, float liveValue,
                        const juce::String& name, juce::Colour accent)
{
    // Same order as the waveform display: the frame, then the trace on top.
    drawRandomFrame (g, area, accent);
    drawRandomTrace (g, area, history, liveValue, name, accent);
}
} // namespace solvane
