/*
 * Exercises the ensemble-core selector in the open editor and through its free rule helpers. The
 * angle rules map a click angle and the current mode to one of modes 0 to 6, and a gap around
 * straight down holds the end modes. Presses, drags and wheel steps are driven through the
 * component's handlers, and the result is read back from the "mainEnsembleCore" parameter, so the
 * attachment between the selector and that parameter is covered too. Further tests check the hit
 * circle, the caption and glow drawn past the body, labels following host changes, the animation
 * phase, the palette mixing, and the pixels of the pointer and sphere.
 */
#include "pages/VisionCore.h"
#include "EditorTestKit.h"
#include "ModeScale.h"

#include <cmath>

namespace
{
using namespace editortest;
using solvane::VisionCore;

// Each test opens the editor and starts from mode 3, the mode that sits straight up.
class VisionCoreTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        openEditor();
        setParameter ("mainEnsembleCore", 3.0f);
    }

    VisionCore& core() { return EditorTestAccess::visionCore (*editor); }
    juce::Point<float> centre() { return core().getLocalBounds().toFloat().getCentre(); }
    // The parameter holds a float, so it is rounded to the mode index.
    int coreParameter() { return static_cast<int> (std::lround (rawValue ("mainEnsembleCore"))); }

    // The default radius of 80 keeps presses outside the dead zone near the centre.
    void press (float angle, float radius = 80.0f)
    {
        core().mouseDown (mouseEventAt (core(), solvane::pointOnCircle (centre(), radius, angle)));
    }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        core().mouseWheelMove (mouseEventAt (core(), centre()), details);
    }
};

// The start mode is part of each case because inside the hold band the answer depends on the mode
// already selected.
struct CoreCase
{
    float angle;
    int startMode;
    int expectedMode;
};

// The gap edges at 56 and 124, the end-hold band 86..94 around straight down.
const CoreCase gapBoundaries[] = {
    {55.0f, 3, 6},
    {56.0f, 3, 6},
    {57.0f, 3, 6},
    {57.0f, 0, 6},
    {85.0f, 0, 6},
    {86.0f, 0, 0},
    {86.0f, 3, 6},
    {89.0f, 0, 0},
    {89.0f, 6, 6},
    {90.0f, 3, 0},
    {90.0f, 6, 6},
    {94.0f, 6, 6},
    {94.0f, 3, 0},
    {95.0f, 6, 0},
    {123.0f, 6, 0},
    {124.0f, 6, 0},
    {124.0f, 3, 0},
    {270.0f, 0, 3},
    {270.0f, 6, 3},
    {0.0f, 3, 5},
    {200.0f, 6, 2},
    {330.0f, 0, 4},
    {360.0f - 1.0e-3f, 3, 5},
};

TEST (VisionCoreRules, NearestModeWithTheGapBands)
{
    // Inside the 56..124 gap, angles below 86 go to 6 and angles above 94 go to 0. Within 86..94
    // an end mode already selected is kept; from any other mode, 90 and above gives 0 and below 90
    // gives 6. Outside the gap the nearest mode wins: 270 gives 3, 0 gives 5, 200 gives 2 and 330
    // gives 4. The last row checks that an angle just under 360 acts like 0.
    for (const auto& row : gapBoundaries)
    {
        SCOPED_TRACE (juce::String (row.angle) + " from " + juce::String (row.startMode));
        EXPECT_EQ (solvane::coreModeForAngle (row.angle, row.startMode), row.expectedMode);
    }
}

TEST_F (VisionCoreTest, PressesSelectTheNearestModeThroughTheAttachment)
{
    // The same table through the mouse handlers, nudged 0.2 degrees off each edge towards the
    // side the row's answer belongs to, so the pointer's rounding cannot cross the edge.
    const struct
    {
        float angle;
        int startMode;
        int expectedMode;
    } cases[] = {
        {55.8f, 3, 6},  {56.2f, 3, 6},  {85.8f, 0, 6},  {86.2f, 0, 0},  {86.2f, 3, 6},  {89.8f, 0, 0},
        {89.8f, 6, 6},  {90.2f, 3, 0},  {90.2f, 6, 6},  {93.8f, 6, 6},  {94.2f, 6, 0},  {94.2f, 3, 0},
        {123.8f, 6, 0}, {124.2f, 6, 0}, {270.0f, 0, 3}, {270.0f, 6, 3}, {153.0f, 3, 1}, {320.0f, 0, 4},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (juce::String (row.angle) + " from " + juce::String (row.startMode));
        setParameter ("mainEnsembleCore", static_cast<float> (row.startMode));
        // The assert shows the attachment has passed the host value to the selector, so the press
        // starts from the intended mode.
        ASSERT_EQ (core().getModeIndex(), row.startMode);
        press (row.angle);
        // Reading the parameter, not the selector, checks that the press travels back out through
        // the attachment.
        EXPECT_EQ (coreParameter(), row.expectedMode);
    }
}

TEST_F (VisionCoreTest, IgnoresTheDeadZoneAndDragsWithoutAChangeGesture)
{
    GestureRecorder recorder (*processor, "mainEnsembleCore");
    // A radius of 11 is inside the dead zone, so the press changes nothing and sets nothing.
    press (124.0f, 11.0f);
    EXPECT_EQ (coreParameter(), 3);
    EXPECT_EQ (recorder.sets(), 0);

    const auto c = centre();
    // The drag passes 270 (mode 3) and 330 (mode 4) and ends at 40, 16 degrees short of the gap
    // edge, where 6 is nearest. That is at least two sets with no begin or end around them.
    dragThrough (core(), {solvane::pointOnCircle (c, 90.0f, 270.0f), solvane::pointOnCircle (c, 90.0f, 330.0f),
                          solvane::pointOnCircle (c, 90.0f, 40.0f)});
    EXPECT_EQ (coreParameter(), 6);
    EXPECT_GE (recorder.sets(), 2);
    EXPECT_EQ (recorder.begins(), 0);
    EXPECT_EQ (recorder.ends(), 0);
}

TEST_F (VisionCoreTest, WheelStepsAndLeavesTheEndsUntouched)
{
    // Direction alone decides a step: 0.3 moves up one and -40 moves down just one. 0.00005 is too
    // small to count.
    wheel (0.3f);
    EXPECT_EQ (coreParameter(), 4);
    wheel (-40.0f);
    EXPECT_EQ (coreParameter(), 3);
    wheel (0.00005f);
    EXPECT_EQ (coreParameter(), 3);

    // A step past either end (up from 6, down from 0) leaves the mode where it is and sends no set
    // at all.
    for (const auto& [mode, delta] : {std::pair<float, float>{6.0f, 1.0f}, {0.0f, -1.0f}})
    {
        setParameter ("mainEnsembleCore", mode);
        GestureRecorder recorder (*processor, "mainEnsembleCore");
        wheel (delta);
        EXPECT_EQ (recorder.sets(), 0);
        EXPECT_EQ (coreParameter(), static_cast<int> (mode));
    }
}

TEST_F (VisionCoreTest, TakesClicksOnlyInsideItsCircle)
{
    // A 280 x 320 body: m = 256, so the circle's radius is 128 + 8 around the body's centre.
    ASSERT_EQ (core().getBounds(), solvane::visionCoreBoundsAround ({450, 30, 280, 320}));
    const auto body = solvane::visionCoreBody (core().getWidth(), core().getHeight());
    const auto cx = body.getX() + 140, cy = body.getY() + 160;
    // The hit circle's edge at radius 136 is inside and 137 is outside, on both axes.
    EXPECT_TRUE (core().hitTest (cx + 136, cy));
    EXPECT_FALSE (core().hitTest (cx + 137, cy));
    EXPECT_TRUE (core().hitTest (cx, cy + 136));
    EXPECT_FALSE (core().hitTest (cx, cy - 137));
    // The body's corner and the component's own corner both lie outside the circle, so clicks
    // there are not taken.
    EXPECT_FALSE (core().hitTest (body.getX() + 3, body.getY() + 3));
    EXPECT_FALSE (core().hitTest (1, 1));
}

TEST_F (VisionCoreTest, DrawsItsCaptionAndGlowWhole)
{
    // The caption is placed 8 above the body's top and the glow, m + 32 = 288 wide, spills 4
    // past the 280-wide body's sides: the selector's own picture holds both uncut.
    const auto body = solvane::visionCoreBody (core().getWidth(), core().getHeight());
    const auto disc = solvane::visionCoreDisc (core().getWidth(), core().getHeight());
    const auto image = PixelProbe (core()).getImage();
    const auto inked = [&image] (int x, int y, int alpha) { return image.getPixelAt (x, y).getAlpha() > alpha; };

    // The caption's first row of ink rises above the body and has a clear row over it.
    int captionTop = -1;
    // The outer condition stops the row scan once ink is found; the break only ends the inner
    // loop.
    for (int y = 0; y < body.getY() + 8 && captionTop < 0; ++y)
        for (int x = body.getX() + 70; x < body.getRight() - 70; ++x)
            if (inked (x, y, 100))
            {
                captionTop = y;
                break;
            }
    EXPECT_GT (captionTop, 0);
    // Ink above the body's top shows the caption is drawn beyond the body and not clipped.
    EXPECT_LT (captionTop, body.getY());

    // The glow's row through the centre spans its whole width, and its outer columns carry it.
    const auto row = juce::roundToInt (disc.getCentreY());
    int left = -1, right = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (inked (x, row, 0))
        {
            left = left < 0 ? x : left;
            right = x;
        }
    // The glow's span on the centre row is the disc width plus 32, within one pixel.
    EXPECT_NEAR (right + 1 - left, disc.getWidth() + 32.0f, 1.0f);
    EXPECT_LT (left, body.getX());
    EXPECT_GE (right, body.getRight());
    // The outer columns have real alpha, not just a faint fringe, so the glow reaches the image
    // edges uncut.
    EXPECT_TRUE (inked (left, row, 30) && inked (right, row, 30));
}

TEST_F (VisionCoreTest, ModeLabelFollowsAHostChange)
{
    EXPECT_EQ (core().getModeLabel().getText(), "Grand");
    EXPECT_EQ (core().getCaptionLabel().getText(), "ENSEMBLE CORE");

    setParameter ("mainEnsembleCore", 5.0f);
    EXPECT_EQ (core().getModeIndex(), 5);
    EXPECT_EQ (core().getModeLabel().getText(), "Spectral");
    // The mode label takes the mode's colour at 0.94 alpha.
    EXPECT_EQ (core().getModeLabel().findColour (juce::Label::textColourId), juce::Colour (70, 38, 52).withAlpha (0.94f));

    setParameter ("mainEnsembleCore", 0.0f);
    EXPECT_EQ (core().getModeLabel().getText(), "Solo Seed");
    // Indices outside 0..6 still produce a name and a colour.
    EXPECT_EQ (VisionCore::getModeName (9), "Otherworld");
    EXPECT_EQ (VisionCore::getModeColour (-1), juce::Colour (116, 54, 78));
}

TEST_F (VisionCoreTest, AnimatesOnlyWhileShowing)
{
    EXPECT_EQ (core().getAnimationPhase(), 0.0f);
    // Ticks with false leave the phase untouched; each tick with true adds 0.045, so two give
    // 0.09.
    core().tick (false);
    EXPECT_EQ (core().getAnimationPhase(), 0.0f);
    core().tick (true);
    core().tick (true);
    EXPECT_FLOAT_EQ (core().getAnimationPhase(), 0.09f);
    core().tick (false);
    EXPECT_FLOAT_EQ (core().getAnimationPhase(), 0.09f);

    // The sphere moves with the phase.
    const PixelProbe before (core());
    for (int i = 0; i < 20; ++i)
        core().tick (true);
    const PixelProbe after (core());
    // Twenty more ticks advance the phase by 0.9, enough to change the sphere's pixels.
    EXPECT_FALSE (sameImage (before.getImage(), after.getImage()));
}

TEST (VisionCoreRules, PhaseWrapsPast32Pi)
{
    // 32 pi is about 100.531: 100.48 + 0.045 stays below it, while 100.49 + 0.045 passes it and
    // the phase resets to exactly 0 instead of keeping the remainder.
    EXPECT_FLOAT_EQ (solvane::advanceCorePhase (0.0f), 0.045f);
    EXPECT_FLOAT_EQ (solvane::advanceCorePhase (100.48f), 100.525f);
    EXPECT_EQ (solvane::advanceCorePhase (100.49f), 0.0f);
}

TEST (VisionCoreRules, PaletteIsAWeightedMeanWithFlooredWeights)
{
    const juce::Colour red (255, 0, 0), blue (0, 0, 255);
    // Equal weights give the plain mean of the two colours.
    EXPECT_EQ (solvane::weightedColourMean ({{red, 1.0f}, {blue, 1.0f}}), juce::Colour::fromFloatRGBA (0.5f, 0.0f, 0.5f, 1.0f));
    // A negative weight counts as zero, so only red remains.
    EXPECT_EQ (solvane::weightedColourMean ({{red, 1.0f}, {blue, -3.0f}}), red);
    // When the weights left are tiny or none, the mean falls back to a fixed colour; an empty list
    // gives the same colour.
    EXPECT_EQ (solvane::weightedColourMean ({{red, 0.00005f}, {blue, -1.0f}}), juce::Colour (136, 58, 82));
    EXPECT_EQ (solvane::weightedColourMean ({}), juce::Colour (136, 58, 82));

    // Reverb off leaves its colour in the first palette at weight 0.2.
    solvane::CoreInputs reverbOff;
    reverbOff.reverb = 0.0f;
    // Each weight is a base plus a multiple of one input; the last entry is the reverb colour,
    // left at its base weight of 0.2 once reverb is 0.
    const auto expected = solvane::weightedColourMean ({{juce::Colour (216, 222, 236), 0.5f * 1.8f + 0.9f},
                                                        {juce::Colour (140, 64, 88), 0.5f * 1.55f + 0.72f},
                                                        {juce::Colour (226, 230, 242), 0.22f * 1.4f + 0.45f},
                                                        {juce::Colour (156, 176, 210), 0.25f * 0.9f + 0.3f},
                                                        {juce::Colour (222, 151, 81), 0.2f}});
    EXPECT_EQ (solvane::corePalette (reverbOff).m1, expected);
    // Default inputs give a different first colour, so the reverb setting does affect the mix.
    EXPECT_NE (solvane::corePalette (solvane::CoreInputs{}).m1, expected);
}

TEST_F (VisionCoreTest, ReverbSwitchShiftsTheSphereAtOnce)
{
    setParameter ("reverb", 1.0f);
    setParameter ("reverbAmount", 1.0f);
    const PixelProbe reverbOn (core());
    setParameter ("reverb", 0.0f);
    const PixelProbe reverbOff (core());
    EXPECT_FALSE (sameImage (reverbOn.getImage(), reverbOff.getImage()));
    // The phase is still 0, so the change comes from the reverb switch alone and not from the
    // animation.
    EXPECT_EQ (core().getAnimationPhase(), 0.0f);
}

TEST_F (VisionCoreTest, PointerStandsStraightUpAtDefaults)
{
    // A selector of its own, unattached: its slider starts at mode 3.
    VisionCore standalone (*processor);
    standalone.setBounds (solvane::visionCoreBoundsAround ({0, 0, 280, 320}));
    ASSERT_EQ (standalone.getModeIndex(), 3);

    // The pointer runs from 0.18 R to 0.54 R straight up from the body's centre, R = 128.
    const PixelProbe probe (standalone);
    const auto grand = VisionCore::getModeColour (3);
    const auto c = solvane::visionCoreBody (standalone.getWidth(), standalone.getHeight()).toFloat().getCentre();
    // Both sample radii, 32 and 57.6, lie within the pointer's span of 23.04 to 69.12.
    for (float radius : {0.25f * 128.0f, 0.45f * 128.0f})
    {
        const auto up = probe.at (c.x, c.y - radius);
        EXPECT_NEAR (up.getRed(), grand.getRed(), 14) << radius;
        EXPECT_NEAR (up.getGreen(), grand.getGreen(), 14) << radius;
        EXPECT_NEAR (up.getBlue(), grand.getBlue(), 14) << radius;

        // The same point mirrored about the centre (straight down) shows no pointer.
        const auto down = probe.at (c.x, c.y + radius);
        // The summed channel difference over 60 shows the point below the centre is not in the
        // pointer's colour.
        EXPECT_GT (std::abs (down.getRed() - grand.getRed()) + std::abs (down.getGreen() - grand.getGreen()) +
                       std::abs (down.getBlue() - grand.getBlue()),
                   60)
            << radius;
    }
}
} // namespace
