/*
 * Tests the gesture macro orb in the open editor, where the fixture starts each test with
 * mainGesture at mode 0. Modes 0 to 6 are stored in the parameter as k / 6, and gestureMode checks
 * that every change lands back on that grid. Tables press the orb at given angles and radii, drag
 * it along arcs and send wheel events, then check the mode through both the parameter and the orb.
 * Further tests cover the disc hit test, mode names and colours, free rounding and sizing
 * functions, and the selected mode dot's pixels.
 */
#include "MacroOrb.h"
#include "EditorTestKit.h"

#include <cmath>

namespace
{
using namespace editortest;

// Swaps pointOnCircle's argument order so that table rows read angle before radius. Angles are in
// degrees, and the tests treat 270 as straight up.
juce::Point<float> atAngle (juce::Point<float> centre, float degrees, float radius)
{
    return solvane::pointOnCircle (centre, radius, degrees);
}

class MacroOrbTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        openEditor();
        setGesture (0);
    }

    solvane::MacroOrb& orb() { return EditorTestAccess::gestureOrb (*editor); }
    // The centre comes from the slider's bounds, which TakesClicksOnlyInsideItsDisc pins at (225,
    // 195).
    juce::Point<float> centre() { return solvane::orbGeometry (orb().getSlider().getBounds()).centre; }

    // Mode k is written as k / 6, so mode 3 becomes 0.5.
    void setGesture (int mode) { setParameter ("mainGesture", static_cast<float> (mode) / 6.0f); }

    // The parameter as a mode, checking it sits on k/6.
    int gestureMode()
    {
        const auto value = rawValue ("mainGesture");
        // Rounds to the nearest mode, then requires the raw value to sit within 1e-6 of that k /
        // 6.
        const auto mode = static_cast<int> (std::lround (value * 6.0f));
        EXPECT_NEAR (value, static_cast<float> (mode) / 6.0f, 1.0e-6f);
        return mode;
    }

    void wheel (float deltaX, float deltaY)
    {
        // Zero-initialised details, so only the two deltas are non-zero.
        juce::MouseWheelDetails details{};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        orb().mouseWheelMove (mouseEventAt (orb(), centre()), details);
    }
};

struct PointingCase
{
    const char* what;
    int startMode;
    float angle;
    float radius;
    int expectedMode;
};

// The scale runs clockwise from mode 0 at 124 degrees, through mode 3 straight up at 270, to mode
// 6 at 56 (416). That makes about 48.7 degrees per step. Around 90 degrees lies the gap between
// the ends, and within a few degrees of 90 an orb already at an end keeps it.
TEST_F (MacroOrbTest, PressesPointAtModesThroughTheAttachment)
{
    const PointingCase cases[] = {
        {"dead zone keeps the mode", 2, 124.0f, 11.0f, 2},
        {"just outside the dead zone jumps to mode 0", 2, 124.0f, 12.5f, 0},
        {"gap at 85 from 0 goes to the right end", 0, 85.0f, 100.0f, 6},
        {"gap at 85 from 3", 3, 85.0f, 100.0f, 6},
        {"gap at 88 keeps an orb at 0", 0, 88.0f, 100.0f, 0},
        {"gap at 88 moves 3 to the right end", 3, 88.0f, 100.0f, 6},
        {"gap at 88 from 6", 6, 88.0f, 100.0f, 6},
        {"gap at 92 keeps an orb at 6", 6, 92.0f, 100.0f, 6},
        {"gap at 92 moves 3 to the left end", 3, 92.0f, 100.0f, 0},
        {"gap at 92 from 0", 0, 92.0f, 100.0f, 0},
        {"gap at 95 from 6 goes to the left end", 6, 95.0f, 100.0f, 0},
        {"gap at 95 from 3", 3, 95.0f, 100.0f, 0},
        {"straight up keeps mode 3", 3, 270.0f, 100.0f, 3},
        {"just before 307 degrees stays at 3", 3, 306.6f, 100.0f, 3},
        {"just after 307 degrees steps to 4", 3, 307.4f, 100.0f, 4},
        {"just short of the step down stays at 3", 3, 233.4f, 100.0f, 3},
        {"past the step down goes to 2", 3, 232.6f, 100.0f, 2},
        {"1.3 steps away moves one step", 0, 187.3f, 100.0f, 1},
        {"2.4 steps away jumps to the nearest mode", 0, 240.8f, 100.0f, 2},
        {"far side from 5 jumps to 0", 5, 124.5f, 100.0f, 0},
        {"1.6 steps up jumps two modes", 3, 347.9f, 100.0f, 5},
        {"right end of the scale keeps 6", 6, 56.0f, 100.0f, 6},
        {"left end of the scale keeps 0", 0, 124.0f, 100.0f, 0},
        {"straight right from 6 steps down once", 6, 0.5f, 100.0f, 5},
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        setGesture (row.startMode);
        ASSERT_EQ (orb().getDiscreteModeIndex(), row.startMode);
        // The press alone writes the parameter, through the attachment. The check is then made
        // both on the parameter and on the orb's own index.
        orb().mouseDown (mouseEventAt (orb(), atAngle (centre(), row.angle, row.radius)));
        EXPECT_EQ (gestureMode(), row.expectedMode);
        EXPECT_EQ (orb().getDiscreteModeIndex(), row.expectedMode);
    }
}

TEST_F (MacroOrbTest, DragStepsOneModeAtATimeWithoutAChangeGesture)
{
    setGesture (3);
    GestureRecorder recorder (*processor, "mainGesture");
    const auto c = centre();
    // Up to 306 degrees the drag stays short of the step at 307, so nothing is written.
    dragThrough (orb(), {atAngle (c, 270.0f, 120.0f), atAngle (c, 300.0f, 120.0f), atAngle (c, 306.0f, 120.0f)});
    EXPECT_EQ (gestureMode(), 3);
    EXPECT_EQ (recorder.sets(), 0);

    dragThrough (orb(), {atAngle (c, 306.0f, 120.0f), atAngle (c, 308.0f, 120.0f), atAngle (c, 330.0f, 120.0f),
                         atAngle (c, 358.0f, 120.0f)});
    EXPECT_EQ (gestureMode(), 5);
    // Going from 3 to 5 writes at least once per step, with no begin or end gesture around the
    // writes.
    EXPECT_GE (recorder.sets(), 2);
    EXPECT_EQ (recorder.begins(), 0);
    EXPECT_EQ (recorder.ends(), 0);
}

TEST_F (MacroOrbTest, WheelMovesOneModePerEvent)
{
    struct WheelCase
    {
        const char* what;
        int startMode;
        float deltaX, deltaY;
        int expectedMode;
    };
    // The dead threshold lies between 0.00009 and 0.00011. The axis with the larger magnitude
    // decides, a tie goes to vertical, a negative delta steps down, and the ends clamp.
    const WheelCase cases[] = {
        {"small step up", 2, 0.0f, 0.05f, 3},
        {"huge step up is still one", 2, 0.0f, 50.0f, 3},
        {"barely above the threshold", 2, 0.0f, 0.00011f, 3},
        {"tiny delta is ignored", 2, 0.0f, 0.00009f, 2},
        {"step down", 2, 0.0f, -3.0f, 1},
        {"horizontal wins when larger", 2, -0.4f, 0.1f, 1},
        {"vertical wins a tie", 2, -0.4f, 0.4f, 3},
        {"top end stays", 6, 0.0f, 1.0f, 6},
        {"bottom end stays", 0, 0.0f, -1.0f, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.what);
        setGesture (row.startMode);
        wheel (row.deltaX, row.deltaY);
        EXPECT_EQ (gestureMode(), row.expectedMode);
    }
}

TEST_F (MacroOrbTest, TakesClicksOnlyInsideItsDisc)
{
    // 450 x 390: slider square 318 at (66, 36), centre (225, 195), orb square side 290, so the
    // disc's radius is 0.62 x 290 = 179.8.
    ASSERT_EQ (orb().getSlider().getBounds(), juce::Rectangle<int> (66, 36, 318, 318));
    EXPECT_EQ (centre(), juce::Point<float> (225.0f, 195.0f));
    // The disc radius is 179.8, so an offset of 179 is inside and 180 is outside.
    EXPECT_TRUE (orb().hitTest (225 + 179, 195));
    EXPECT_FALSE (orb().hitTest (225 + 180, 195));
    EXPECT_TRUE (orb().hitTest (225, 195 - 179));
    EXPECT_FALSE (orb().hitTest (225, 195 + 180));
    EXPECT_FALSE (orb().hitTest (2, 2));
}

TEST_F (MacroOrbTest, NamesAndColoursFollowTheMode)
{
    auto& field = EditorTestAccess::fieldOrb (*editor);
    EXPECT_TRUE (orb().usesDiscreteMode());
    EXPECT_TRUE (field.usesDiscreteMode());

    setGesture (3);
    EXPECT_EQ (orb().getDiscreteModeName(), "Tremolo");
    EXPECT_EQ (orb().getDiscreteModeColour(), juce::Colour (120, 52, 76));
    // Indices outside 0 to 6 still return a name.
    EXPECT_EQ (orb().getDiscreteModeNameForIndex (-4), "Sustain");
    EXPECT_EQ (orb().getDiscreteModeNameForIndex (9), "Hybrid");
    EXPECT_EQ (field.getDiscreteModeNameForIndex (5), "Void");
    EXPECT_EQ (field.getDiscreteModeColourForIndex (4), juce::Colour (96, 44, 64));
}

TEST (MacroOrbRules, ModeIndexRoundsHalvesToEvenAndClamps)
{
    // Halves round to even, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ (solvane::clampedModeIndex (2.5), 2);
    EXPECT_EQ (solvane::clampedModeIndex (3.5), 4);
    EXPECT_EQ (solvane::orbModeIndex (0.49 / 6.0), 0);
    EXPECT_EQ (solvane::orbModeIndex (4.51 / 6.0), 5);
    EXPECT_EQ (solvane::orbModeIndex (-0.3), 0);
    // The value is scaled by 6 first, so 1.4 becomes 8.4 and clamps to 6, and -0.3 clamps to 0.
    EXPECT_EQ (solvane::orbModeIndex (1.4), 6);
}

TEST (MacroOrbRules, SliderSquareIsClampedToTheOrbSize)
{
    // The square's side is clamped between 140 and 318 and centred. For example, 450 x 390 gives
    // (225 - 159, 195 - 159) = (66, 36), and 100 x 100 gets a 140 square that overhangs by 20 on
    // every side.
    EXPECT_EQ (solvane::orbSliderBounds (450, 390), juce::Rectangle<int> (66, 36, 318, 318));
    EXPECT_EQ (solvane::orbSliderBounds (100, 100), juce::Rectangle<int> (-20, -20, 140, 140));
    EXPECT_EQ (solvane::orbSliderBounds (800, 600), juce::Rectangle<int> (241, 141, 318, 318));
}

TEST_F (MacroOrbTest, SelectedModeDotShowsItsColour)
{
    // Mode 3 sits straight up at radius 0.33 x 290 from the centre (225, 195).
    const juce::Point<float> dot (225.0f, 195.0f - 0.33f * 290.0f);
    const juce::Colour tremolo (120, 52, 76);

    setGesture (3);
    const PixelProbe selected (orb());
    const auto lit = selected.at (dot.x, dot.y);
    // Each channel of the selected dot must lie within 8 of the Tremolo colour.
    EXPECT_NEAR (lit.getRed(), tremolo.getRed(), 8);
    EXPECT_NEAR (lit.getGreen(), tremolo.getGreen(), 8);
    EXPECT_NEAR (lit.getBlue(), tremolo.getBlue(), 8);

    setGesture (0);
    const PixelProbe other (orb());
    const auto dim = other.at (dot.x, dot.y);
    // Once the mode is 0, the same pixel differs from that colour by more than 40 summed over the
    // three channels.
    EXPECT_GT (std::abs (dim.getRed() - tremolo.getRed()) + std::abs (dim.getGreen() - tremolo.getGreen()) +
                   std::abs (dim.getBlue() - tremolo.getBlue()),
               40);
}
} // namespace
