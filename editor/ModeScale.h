#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The seven-mode circular scale shared by the macro orbs and the ensemble-core selector.
// Screen angles are degrees from the positive x axis, growing clockwise (y grows downwards).
namespace solvane
{
constexpr int modeCount = 7;
constexpr int lastMode = modeCount - 1;
constexpr float modeScaleStart = 124.0f;
constexpr float modeScaleSweep = 292.0f;
// Clicks closer than this to the centre point at no mode.
constexpr float modeDeadZone = 12.0f;

using ModeColours = std::array<juce::Colour, modeCount>;
using ModeNames = std::array<const char*, modeCount>;

// The angle of mode i: 124 + 292 i / 6.
float modeAngleDegrees (int index);

// The angle of a pointer offset from the centre, in 0 <= a < 360.
float pointerAngleDegrees (juce::Point<float> offset);

// The mode index of a value, rounding halves to the even neighbour, clamped to 0..6.
int clampedModeIndex (double modeValue);

// In the bottom gap (56 < a < 124) the pointer jumps to the end on its side of straight down;
// within 4 degrees either side of straight down an orb already at that end stays there.
// Returns -1 outside the gap.
int modeInBottomGap (float angleDegrees, int currentMode);

// The scale position 0..6 of an angle outside the gap.
float modeScalePosition (float angleDegrees);

// The macro orbs: one step once the pointer is 0.76 steps past the current mode, a jump to the
// nearest mode beyond 1.35 steps.
int orbModeForAngle (float angleDegrees, int currentMode);

// The ensemble-core selector: always the nearest mode.
int coreModeForAngle (float angleDegrees, int currentMode);

// One mode per wheel event: +1, -1, or 0 for a delta under 0.0001. The larger of the two
// axes wins; the vertical one on a tie.
int wheelStep (float deltaX, float deltaY);

juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angleDegrees);

// Adds a circular arc from `fromDegrees` clockwise to `toDegrees` as a new sub-path.
void addScreenArc (juce::Path& path, juce::Point<float> centre, float radius, float fromDegrees, float toDegrees);

juce::Colour rgb (int r, int g, int b);

// How one control draws its mode dots and names.
struct ModeDotStyle
{
    float selectedShadowDiameter;
    float otherShadowDiameter;
    float selectedShadowAlpha;
    float otherShadowAlpha;
    float glowDiameter;
    float glowAlpha;
    float selectedDotDiameter;
    float otherDotDiameter;
    float otherDotAlpha;
    float selectedFontHeight;
    float otherFontHeight;
    float otherNameAlpha;
    int nameBoxWidth;
};

// The seven dots at `dotRadius` and their names centred at `nameRadius`.
void drawModeDots (juce::Graphics& g, juce::Point<float> centre, float dotRadius, float nameRadius, int selectedMode,
                   const ModeColours& colours, const ModeNames& names, const ModeDotStyle& style);

// A pointer line with its shadow below it.
struct PointerStyle
{
    float shadowOffset;
    float shadowAlpha;
    float shadowThickness;
    float thickness;
};

void drawPointer (juce::Graphics& g, juce::Point<float> centre, float angleDegrees, float fromRadius, float toRadius,
                  juce::Colour colour, const PointerStyle& style);
} // namespace solvane
