/*
 * Angle arithmetic and drawing shared by the mode selectors. A pointer offset becomes a screen
 * angle, and the angle becomes a mode through a bottom-gap rule and then either hysteresis (orbs)
 * or the nearest mode (core). Wheel deltas become single steps. The modes sit about 48.67 degrees
 * apart, from 124 clockwise through the top to 416 (that is, 56), which leaves a 68-degree gap
 * centred on straight down.
 */
#include "ModeScale.h"

#include <cmath>

namespace solvane
{
namespace
{
// The scale's end, 124 + 292 - 360 = 56, wrapped into 0..360.
constexpr float gapStart = 56.0f;
constexpr float straightDown = 90.0f;
// Either side of straight down, an orb already at that side's end stays there.
constexpr float endHoldBand = 4.0f;
// Both thresholds are in mode steps, not degrees.
constexpr float orbStepThreshold = 0.76f;
constexpr float orbJumpThreshold = 1.35f;
constexpr float wheelDeadZone = 0.0001f;
constexpr float nameBoxHeight = 16.0f;

float degreesToRadians (float degrees)
{
    return degrees * juce::MathConstants<float>::pi / 180.0f;
}
} // namespace

float modeAngleDegrees (int index)
{
    // Mode 3 gives 124 + 146 = 270, straight up; mode 6 gives 416, which is the same direction as
    // 56.
    return modeScaleStart + modeScaleSweep * static_cast<float> (index) / static_cast<float> (lastMode);
}

float pointerAngleDegrees (juce::Point<float> offset)
{
    // Because y grows downward, an offset of (0, 10) gives 90 (straight down) and angles grow
    // clockwise.
    auto degrees = std::atan2 (offset.y, offset.x) * 180.0f / juce::MathConstants<float>::pi;
    if (degrees < 0.0f)
        degrees += 360.0f;
    // atan2 of a tiny negative y can round up to exactly 360.
    return degrees >= 360.0f ? 0.0f : degrees;
}

int clampedModeIndex (double modeValue)
{
    return juce::jlimit (0, lastMode, juce::roundToInt (modeValue));
}

int modeInBottomGap (float a, int currentMode)
{
    // The bounds are exclusive. Exactly 56 or 124 falls through to the scale position, which gives
    // 6 or 0.
    if (!(a > gapStart && a < modeScaleStart))
        return -1;
    // The gap's right half, below 86, lies next to mode 6's end at 56. Its left half, above 94,
    // lies next to mode 0's end at 124.
    if (a < straightDown - endHoldBand)
        return lastMode;
    if (a > straightDown + endHoldBand)
        return 0;
    // Inside the 4-degree band the current end is kept. An orb at mode 0 whose pointer drifts to
    // 88 stays at 0 instead of flipping to 6. At exactly 90 it falls to the last line and goes to
    // 0 unless it is already at 6.
    if (a < straightDown)
        return currentMode == 0 ? 0 : lastMode;
    return currentMode == lastMode ? lastMode : 0;
}

float modeScalePosition (float a)
{
    // Angles below 124 lie past 360 along the scale. For example, 30 becomes 390, which is (266 /
    // 292) x 6, about 5.47.
    const auto unwrapped = a < modeScaleStart ? a + 360.0f : a;
    // Clamping keeps angles inside the gap, if passed in directly, at 0 or 6.
    return static_cast<float> (lastMode) * juce::jlimit (0.0f, 1.0f, (unwrapped - modeScaleStart) / modeScaleSweep);
}

int orbModeForAngle (float a, int currentMode)
{
    if (const auto gapMode = modeInBottomGap (a, currentMode); gapMode >= 0)
        return gapMode;

    const auto position = modeScalePosition (a);
    // This is the error, in steps, between where the pointer is and the current mode.
    const auto error = position - static_cast<float> (currentMode);
    int mode = currentMode;
    // From mode 2: a position of 2.8 (error 0.8) steps to 3, a position of 2.5 stays at 2, a
    // position of 1.2 steps to 1, and a position of 3.6 (error 1.6) jumps to 4.
    if (std::abs (error) >= orbJumpThreshold)
        mode = juce::roundToInt (position);
    else if (error >= orbStepThreshold)
        mode = currentMode + 1;
    else if (error <= -orbStepThreshold)
        mode = currentMode - 1;
    return juce::jlimit (0, lastMode, mode);
}

int coreModeForAngle (float a, int currentMode)
{
    if (const auto gapMode = modeInBottomGap (a, currentMode); gapMode >= 0)
        return gapMode;
    // No hysteresis here: the nearest mode wins directly.
    return clampedModeIndex (modeScalePosition (a));
}

int wheelStep (float deltaX, float deltaY)
{
    // On a tie the vertical axis wins, because the comparison is strict.
    const auto delta = std::abs (deltaX) > std::abs (deltaY) ? deltaX : deltaY;
    // The negated test also turns a NaN delta into no step.
    if (!(std::abs (delta) >= wheelDeadZone))
        return 0;
    return delta > 0.0f ? 1 : -1;
}

juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angleDegrees)
{
    const auto radians = degreesToRadians (angleDegrees);
    // With y growing downward, cos and sin place angles clockwise from 3 o'clock, matching
    // `pointerAngleDegrees`.
    return centre + juce::Point<float> (radius * std::cos (radians), radius * std::sin (radians));
}

void addScreenArc (juce::Path& path, juce::Point<float> centre, float radius, float fromDegrees, float toDegrees)
{
    // Path arcs count clockwise from 12 o'clock; screen angles from 3 o'clock.
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, degreesToRadians (fromDegrees + 90.0f),
                        degreesToRadians (toDegrees + 90.0f), true);
}

juce::Colour rgb (int r, int g, int b)
{
    return juce::Colour (static_cast<juce::uint8> (r), static_cast<juce::uint8> (g), static_cast<juce::uint8> (b));
}

void drawModeDots (juce::Graphics& g, juce::Point<float> centre, float dotRadius, float nameRadius, int selectedMode,
                   const ModeColours& colours, const ModeNames& names, const ModeDotStyle& style)
{
    // Fills a circle of the given diameter centred on a point, in a single colour.
    const auto circle = [&g] (juce::Point<float> at, float diameter, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (at));
    };

    for (int i = 0; i < modeCount; ++i)
    {
        const auto angle = modeAngleDegrees (i);
        const auto dot = pointOnCircle (centre, dotRadius, angle);
        const auto colour = colours[static_cast<size_t> (i)];
        const bool selected = i == selectedMode;

        // The selected dot gets a shadow, a glow and a nearly opaque dot. Every other dot gets a
        // smaller shadow and a translucent dot.
        if (selected)
        {
            circle (dot, style.selectedShadowDiameter, juce::Colours::black.withAlpha (style.selectedShadowAlpha));
            circle (dot, style.glowDiameter, colour.withAlpha (style.glowAlpha));
            circle (dot, style.selectedDotDiameter, colour.withAlpha (0.96f));
        }
        else
        {
            circle (dot, style.otherShadowDiameter, juce::Colours::black.withAlpha (style.otherShadowAlpha));
            circle (dot, style.otherDotDiameter, colour.withAlpha (style.otherDotAlpha));
        }

        const auto nameCentre = pointOnCircle (centre, nameRadius, angle);
        const auto halfWidth = static_cast<float> (style.nameBoxWidth) * 0.5f;
        // The name box is `nameBoxWidth` wide and 16 high, centred on the name point, so a name
        // wider than the box is cut off rather than wrapped.
        const juce::Rectangle<float> box (nameCentre.x - halfWidth, nameCentre.y - nameBoxHeight * 0.5f,
                                          static_cast<float> (style.nameBoxWidth), nameBoxHeight);
        g.setFont (juce::Font (selected ? style.selectedFontHeight : style.otherFontHeight));
        // The selected name takes its mode colour; the others are white at the style's alpha.
        g.setColour (selected ? colour : juce::Colours::white.withAlpha (style.otherNameAlpha));
        g.drawText (names[static_cast<size_t> (i)], box.toNearestInt(), juce::Justification::centred, false);
    }
}

void drawPointer (juce::Graphics& g, juce::Point<float> centre, float angleDegrees, float fromRadius, float toRadius,
                  juce::Colour colour, const PointerStyle& style)
{
    const juce::Line<float> line (pointOnCircle (centre, fromRadius, angleDegrees),
                                  pointOnCircle (centre, toRadius, angleDegrees));
    // The shadow line is the pointer shifted straight down by the offset and drawn first, so the
    // pointer covers it.
    const juce::Point<float> shadowShift (0.0f, style.shadowOffset);
    g.setColour (juce::Colours::black.withAlpha (style.shadowAlpha));
    g.drawLine ({line.getStart() + shadowShift, line.getEnd() + shadowShift}, style.shadowThickness);
    g.setColour (colour);
    g.drawLine (line, style.thickness);
}
} // namespace solvane
