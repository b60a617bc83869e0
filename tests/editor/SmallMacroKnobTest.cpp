/*
 * Checks the small macro knob: where its caption and square slider sit at two sizes, its starting
 * state, when a new modulation amount is stored, and the free helpers that build its value ring
 * and modulation arc. The table tests run each row through the knob or a helper, and SCOPED_TRACE
 * names the failing row. The modulation table is cumulative, so its rows must stay in order. The
 * last test paints the knob over a dark fill and samples pixels at chosen ring angles to see which
 * part of the ring is lit.
 */
#include "SmallMacroKnob.h"
#include "EditorTestKit.h"
#include "ModeScale.h"

#include <cmath>

namespace
{
using solvane::SmallMacroKnob;

// The knob painted over the editor's dark background, so its translucent layers read as on screen.
juce::Image paintedOnBackground (juce::Component& component)
{
    // RGB has no alpha channel, so each sampled pixel is the knob already blended over the fill,
    // which is what the colour checks compare against.
    juce::Image image (juce::Image::RGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (14, 17, 24));
    // paintEntireComponent also paints the child components, so the caption and slider appear in
    // the image.
    component.paintEntireComponent (g, true);
    return image;
}

TEST (SmallMacroKnob, LaysOutCaptionAndKnobSquareAtBothSizes)
{
    struct LayoutCase
    {
        int width, height;
        juce::Rectangle<int> label, slider;
    };
    // In both rows the caption is a 16-high strip at y 6 and the knob is a square from y 24,
    // centred across: 80 x 100 gives side 72 at x (80 - 72) / 2 = 4, and 72 x 82 gives side 54 at
    // x 9.
    const LayoutCase cases[] = {
        {80, 100, {0, 6, 80, 16}, {4, 24, 72, 72}},
        {72, 82, {0, 6, 72, 16}, {9, 24, 54, 54}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (juce::String (row.width) + " x " + juce::String (row.height));
        SmallMacroKnob knob ("AIR", juce::Colour (218, 224, 236));
        knob.setSize (row.width, row.height);
        EXPECT_EQ (knob.getNameLabel().getBounds(), row.label);
        EXPECT_EQ (knob.getSlider().getBounds(), row.slider);
        // The free layout helper is checked against the component's own placement, so slider
        // positions worked out from the helper match the live slider.
        EXPECT_EQ (solvane::smallKnobLayout (row.width, row.height).slider, row.slider);
    }
}

TEST (SmallMacroKnob, StartsAtHalfWithItsCaption)
{
    SmallMacroKnob knob ("DENSITY", juce::Colour (170, 182, 210));
    EXPECT_EQ (knob.getNameLabel().getText(), "DENSITY");
    EXPECT_DOUBLE_EQ (knob.getSlider().getValue(), 0.5);
    EXPECT_DOUBLE_EQ (knob.getSlider().getInterval(), 0.001);
    EXPECT_EQ (knob.getModulationAmount(), 0.0f);
}

TEST (SmallMacroKnob, StoresModulationOnlyWhenItMoved)
{
    // Each row is applied to the value the previous rows left.
    struct Step
    {
        float input;
        float expectedStored; // NaN: not a number stored
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Trace: from 0, a move of 0.0004 is dropped and 0.0006 kept; 0.0010 is only 0.0004 past that
    // and is dropped; 3 and -3 clamp to 1 and -1; -0.9996 is too close to -1; a NaN is stored and
    // the next number replaces it; finally -0.0005 from 0 is just enough.
    const Step steps[] = {
        {0.0004f, 0.0f},   {0.0006f, 0.0006f}, {0.0010f, 0.0006f}, {0.0012f, 0.0012f}, {3.0f, 1.0f},         {-3.0f, -1.0f},
        {-0.9996f, -1.0f}, {nan, nan},         {0.0f, 0.0f},       {-0.0004f, 0.0f},   {-0.0005f, -0.0005f},
    };

    SmallMacroKnob knob ("TENSION", juce::Colour (82, 104, 140));
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.input);
        knob.setModulationAmount (step.input);
        // NaN never compares equal to itself, so that row is checked with isnan.
        if (std::isnan (step.expectedStored))
            EXPECT_TRUE (std::isnan (knob.getModulationAmount()));
        else
            EXPECT_FLOAT_EQ (knob.getModulationAmount(), step.expectedStored);
    }
}

TEST (SmallMacroKnob, ValueRingRunsFromTheBottomInUpTo96Segments)
{
    // A value of zero gives no segments at all.
    EXPECT_TRUE (solvane::valueRingSegments (0.0f).empty());

    const auto half = solvane::valueRingSegments (0.5f);
    // Each segment covers 1/96 of the range, and the last one is cut short to end exactly at the
    // value: 0.3 x 96 = 28.8 gives 28 whole segments and a 29th.
    ASSERT_EQ (half.size(), 48u);
    EXPECT_EQ (half.front().from, 0.0f);
    EXPECT_EQ (half.back().to, 0.5f);
    // The ring angle is 90 + 360 x value, so it starts at 90 degrees (the bottom): 0.5 gives 270
    // and 1.0 gives 450.
    EXPECT_FLOAT_EQ (solvane::smallKnobRingAngle (half.back().to), 270.0f);

    const auto partial = solvane::valueRingSegments (0.3f);
    ASSERT_EQ (partial.size(), 29u);
    EXPECT_EQ (partial.back().to, 0.3f);

    const auto full = solvane::valueRingSegments (1.0f);
    ASSERT_EQ (full.size(), 96u);
    EXPECT_FLOAT_EQ (solvane::smallKnobRingAngle (full.back().to), 450.0f);

    const juce::Colour accent (116, 52, 76);
    // At the start of the ring the accent is mixed 34% towards a pale colour; at the middle it is
    // brightened instead.
    EXPECT_EQ (solvane::valueRingColour (accent, 0.0f), accent.interpolatedWith (juce::Colour (198, 206, 228), 0.34f));
    EXPECT_EQ (solvane::valueRingColour (accent, 0.5f), accent.brighter (0.22f));
}

TEST (SmallMacroKnob, ModulationArcDrawsOnlyPastItsThresholds)
{
    struct ArcCase
    {
        const char* what;
        float position, amount;
        bool visible;
        float to;
    };
    // The arc ends at position plus amount, clamped to 0..1, and is drawn only when that span
    // exceeds 0.0035. At 0.999 the clamp leaves a span of 0.001, so nothing is drawn, and at 1.0
    // the span is zero.
    const ArcCase cases[] = {
        {"at the draw threshold", 0.5f, 0.0035f, false, 0.0f},
        {"just above it", 0.5f, 0.0036f, true, 0.5036f},
        {"negative", 0.5f, -0.2f, true, 0.3f},
        {"clamped to the top at the maximum", 1.0f, 0.4f, false, 0.0f},
        {"clamped to the top near it", 0.999f, 0.4f, false, 0.0f},
        {"clamped at the bottom", 0.1f, -0.8f, true, 0.0f},
        {"amount clamped to 1", 0.0f, 5.0f, true, 1.0f},
        {"not a number", 0.5f, std::numeric_limits<float>::quiet_NaN(), false, 0.0f},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        const auto arc = solvane::modulationArc (row.position, row.amount);
        EXPECT_EQ (arc.visible, row.visible);
        if (row.visible)
        {
            EXPECT_EQ (arc.from, row.position);
            EXPECT_NEAR (arc.to, row.to, 1.0e-6f);
            // A positive amount draws in a dark tint and a negative one in a pale tint.
            EXPECT_EQ (arc.colour, row.amount >= 0.0f ? juce::Colour (92, 42, 62) : juce::Colour (230, 234, 244));
        }
    }
}

TEST (SmallMacroKnob, RingReachesTheLeftSideAtAQuarter)
{
    // 80 x 100: slider (4, 24, 72, 72), centre (40, 60), ring radius 0.45 x 64.
    const juce::Colour accent (180, 190, 216);
    const juce::Point<float> centre (40.0f, 60.0f);
    const auto radius = 0.45f * 64.0f;
    // Angle 180 is a quarter of the way round from the bottom start, so it is where the ring ends
    // for a value of 0.25; 200 lies just beyond.
    const auto left = solvane::pointOnCircle (centre, radius, 180.0f);
    const auto beyond = solvane::pointOnCircle (centre, radius, 200.0f);

    SmallMacroKnob knob ("DYNAMICS", accent);
    knob.setSize (80, 100);
    // The colour is taken at ring position 0.25, the one under the left sample, and each channel
    // may differ by 12 to allow for antialiasing.
    const auto ringColour = solvane::valueRingColour (accent, 0.25f);

    const auto pixel = [] (const juce::Image& image, juce::Point<float> at)
    { return image.getPixelAt (juce::roundToInt (at.x), juce::roundToInt (at.y)); };

    // A synchronous notification updates the knob before the image is painted.
    knob.getSlider().setValue (0.5, juce::sendNotificationSync);
    const auto atHalf = paintedOnBackground (knob);
    const auto lit = pixel (atHalf, left);
    EXPECT_NEAR (lit.getRed(), ringColour.getRed(), 12);
    EXPECT_NEAR (lit.getGreen(), ringColour.getGreen(), 12);
    EXPECT_NEAR (lit.getBlue(), ringColour.getBlue(), 12);
    // At half the ring runs on to 270 degrees, so 200 is lit as well.
    EXPECT_GT (pixel (atHalf, beyond).getPerceivedBrightness(), 0.6f);

    // A quarter ends its ring at 180 degrees: further on only the dark track shows.
    knob.getSlider().setValue (0.25, juce::sendNotificationSync);
    const auto atQuarter = paintedOnBackground (knob);
    EXPECT_GT (pixel (atQuarter, left).getPerceivedBrightness(), 0.4f);
    EXPECT_LT (pixel (atQuarter, beyond).getPerceivedBrightness(), 0.3f);
}
} // namespace
