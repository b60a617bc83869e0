/*
 * Tests the performance-mode selector on an open editor: its four segment buttons, the parameters
 * they write and the Main-page controls they restrict. A segment click writes performanceMode as
 * mode / 3 inside a begin-set-end gesture and writes cpuSaver with a single set. A change made
 * from the host shows only after the editor's timer ticks. The fixture's helpers list which
 * controls each mode may disable or dim and check them all in one place. Two plain tests pin the
 * pure helpers: performanceModeFromRawValues, which reads a mode from raw values, and
 * performanceRestriction, which covers each group.
 */
#include "PerformanceMode.h"
#include "EditorTestKit.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace editortest;
using Access = EditorTestAccess;
using solvane::RestrictionGroup;

namespace
{
// Components keep their alpha in 8 bits.
constexpr float alphaTolerance = 0.5f / 255.0f + 1.0e-6f;

class PerformanceMode : public EditorFixture
{
protected:
    // Every test needs the editor open, since all the controls are reached through it.
    void SetUp() override { openEditor(); }

    // The segments come in mode order, so index i is the button for mode i.
    std::array<juce::TextButton*, 4> segments()
    {
        return {&Access::fullModeButton (*editor), &Access::optimalModeButton (*editor), &Access::cpuSaverModeButton (*editor),
                &Access::ultraSaverModeButton (*editor)};
    }

    // The eight controls the saver modes take away, then the two reverb controls.
    std::vector<juce::Component*> restrictedControls()
    {
        auto& e = *editor;
        const auto knobs = Access::macroKnobs (e);
        return {&Access::chorusToggle (e),
                knobs[7],
                &Access::ensembleToggle (e),
                knobs[8],
                &Access::dimensionToggle (e),
                knobs[9],
                knobs[11],
                knobs[12]};
    }
    // The reverb toggle and macro knob 10 are only ever dimmed; expectRestrictions requires them
    // enabled in every mode.
    std::vector<juce::Component*> reverbControls() { return {&Access::reverbToggle (*editor), Access::macroKnobs (*editor)[10]}; }

    // Every Main-page control that no mode restricts.
    std::vector<juce::Component*> unrestrictedControls()
    {
        auto& e = *editor;
        const auto knobs = Access::macroKnobs (e);
        return {&Access::gestureOrb (e),
                &Access::fieldOrb (e),
                &Access::visionCore (e),
                knobs[0],
                knobs[1],
                knobs[2],
                knobs[3],
                knobs[4],
                knobs[5],
                knobs[6]};
    }

    // Exactly one segment, the one for the mode, is toggled on at full alpha; the others show at
    // 0.72.
    void expectShows (int mode)
    {
        const auto buttons = segments();
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE (buttons[static_cast<size_t> (i)]->getButtonText());
            EXPECT_EQ (buttons[static_cast<size_t> (i)]->getToggleState(), i == mode);
            EXPECT_NEAR (buttons[static_cast<size_t> (i)]->getAlpha(), i == mode ? 1.0f : 0.72f, alphaTolerance);
        }
    }

    // Checks all three groups at once. The restricted controls share one enabled flag and one
    // alpha, the reverb pair stays enabled with its own alpha, and the rest stay enabled and
    // opaque.
    void expectRestrictions (bool effectsEnabled, float effectsAlpha, float reverbAlpha)
    {
        for (auto* control : restrictedControls())
        {
            EXPECT_EQ (control->isEnabled(), effectsEnabled) << control->getComponentID();
            EXPECT_NEAR (control->getAlpha(), effectsAlpha, alphaTolerance);
        }
        for (auto* control : reverbControls())
        {
            EXPECT_TRUE (control->isEnabled());
            EXPECT_NEAR (control->getAlpha(), reverbAlpha, alphaTolerance);
        }
        for (auto* control : unrestrictedControls())
        {
            EXPECT_TRUE (control->isEnabled());
            EXPECT_NEAR (control->getAlpha(), 1.0f, alphaTolerance);
        }
    }
};

struct ModeRow
{
    int mode;
    bool cpuSaver;
    bool effectsEnabled;
    float effectsAlpha;
    float reverbAlpha;
};

// Mode 2 sets cpuSaver and disables the restricted controls at alpha 0.3. Mode 3 does the same and
// also dims the reverb pair to 0.68.
const ModeRow modeRows[] = {
    {0, false, true, 1.0f, 1.0f},
    {1, false, true, 1.0f, 1.0f},
    {2, true, false, 0.3f, 1.0f},
    {3, true, false, 0.3f, 0.68f},
};
} // namespace

TEST_F (PerformanceMode, AFreshEditorShowsOptimalWithNothingRestricted)
{
    // A fresh processor stores performanceMode as 1, the optimal segment.
    EXPECT_EQ (rawValue ("performanceMode"), 1.0f);
    expectShows (1);
    expectRestrictions (true, 1.0f, 1.0f);
}

TEST_F (PerformanceMode, ASegmentClickWritesTheModeAndRestrictsTheMainPage)
{
    // From the far end first, so every row changes something.
    for (int start : {3, 0})
    {
        for (auto& row : modeRows)
        {
            SCOPED_TRACE ("mode " + juce::String (row.mode) + " after " + juce::String (start));
            segments()[static_cast<size_t> (start)]->onClick();
            segments()[static_cast<size_t> (row.mode)]->onClick();

            // performanceMode is read raw, as the mode number, and cpuSaver is 1 only for modes 2
            // and 3.
            EXPECT_EQ (rawValue ("performanceMode"), static_cast<float> (row.mode));
            EXPECT_EQ (rawValue ("cpuSaver"), row.cpuSaver ? 1.0f : 0.0f);
            expectShows (row.mode);
            expectRestrictions (row.effectsEnabled, row.effectsAlpha, row.reverbAlpha);
        }
    }
}

TEST_F (PerformanceMode, TheModeIsWrittenInAGestureAndTheOldSwitchWithout)
{
    // Mode 2 comes twice, so the second pass clicks the segment that is already selected.
    for (int mode : {2, 2, 0})
    {
        SCOPED_TRACE (mode);
        GestureRecorder modeRecorder (*processor, "performanceMode");
        GestureRecorder switchRecorder (*processor, "cpuSaver");

        segments()[static_cast<size_t> (mode)]->onClick();

        // Clicking the selected segment again still writes inside a new gesture.
        ASSERT_EQ (modeRecorder.events.size(), 3u);
        EXPECT_EQ (modeRecorder.events[0].kind, GestureRecorder::Kind::begin);
        EXPECT_EQ (modeRecorder.events[1].kind, GestureRecorder::Kind::set);
        // The recorded value is normalised: mode 2 is 2 / 3 of the 0..3 range.
        EXPECT_FLOAT_EQ (modeRecorder.events[1].value, static_cast<float> (mode) / 3.0f);
        EXPECT_EQ (modeRecorder.events[2].kind, GestureRecorder::Kind::end);

        // cpuSaver gets one set with no gesture around it.
        EXPECT_EQ (switchRecorder.begins(), 0);
        EXPECT_EQ (switchRecorder.ends(), 0);
        EXPECT_EQ (switchRecorder.sets(), 1);
    }
}

TEST_F (PerformanceMode, AHostChangeOnAnotherPageShowsAfterOneTick)
{
    // The filter page is active, so the Main-page controls are not on show when the host changes
    // the mode.
    editor->setActivePage (Page::filter);
    setParameter ("performanceMode", 3.0f);

    // Nothing reads the mode until the editor's timer runs.
    expectShows (1);
    // One tick applies both the segment state and the restrictions, even though the Main page is
    // not active.
    EditorTestAccess::tick (*editor);
    expectShows (3);
    expectRestrictions (false, 0.3f, 0.68f);

    // Returning to Main keeps what the tick applied, without another tick.
    editor->setActivePage (Page::main);
    expectShows (3);
    EXPECT_FALSE (Access::chorusToggle (*editor).isEnabled());

    setParameter ("performanceMode", 0.0f);
    EditorTestAccess::tick (*editor);
    expectShows (0);
    expectRestrictions (true, 1.0f, 1.0f);
}

TEST_F (PerformanceMode, RestrictedControlsKeepFollowingTheirParameters)
{
    // Ultra saver disables the chorus controls, yet parameter changes must still reach them.
    segments()[3]->onClick();
    setParameter ("chorus", 0.0f);
    setParameter ("chorusAmount", 0.25f);
    EXPECT_FALSE (Access::chorusToggle (*editor).getToggleState());
    EXPECT_NEAR (Access::macroKnobs (*editor)[7]->getSlider().getValue(), 0.25, 1.0e-6);
}

// A stored performanceMode is rounded half to even (2.5 to 2, 1.5 to 2, 0.5 to 0) and clamped to
// 0..3. NaN gives the default 1, even with cpuSaver on. Only when the mode is absent does cpuSaver
// decide: 0.5 or more gives 2, and less, NaN or absence gives 1.
TEST (PerformanceModeReading, RoundsLimitsAndFallsBack)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        std::optional<float> mode;
        std::optional<float> cpuSaver;
        int expected;
    };
    const Row rows[] = {
        {0.0f, std::nullopt, 0}, {3.0f, 1.0f, 3},
        {2.5f, 0.0f, 2},         {3.6f, 0.0f, 3},
        {1.5f, 0.0f, 2},         {0.5f, 1.0f, 0},
        {-1.0f, 1.0f, 0},        {7.0f, 0.0f, 3},
        {nan, 1.0f, 1},          {std::nullopt, 1.0f, 2},
        {std::nullopt, 0.5f, 2}, {std::nullopt, 0.49f, 1},
        {std::nullopt, nan, 1},  {std::nullopt, std::nullopt, 1},
    };
    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.mode.value_or (-99.0f)) + " / " + juce::String (row.cpuSaver.value_or (-99.0f)));
        EXPECT_EQ (solvane::performanceModeFromRawValues (row.mode, row.cpuSaver), row.expected);
    }
}

// saverDisabled disables at 0.3 from mode 2 on. ultraSaverDimmed only dims to 0.68 in mode 3 and
// stays enabled. ultraSaverDisabled disables at 0.3 in mode 3 only.
TEST (PerformanceModeReading, EachGroupIsRestrictedByItsOwnRule)
{
    struct Row
    {
        RestrictionGroup group;
        int mode;
        bool enabled;
        float alpha;
    };
    const Row rows[] = {
        {RestrictionGroup::saverDisabled, 0, true, 1.0f},      {RestrictionGroup::saverDisabled, 1, true, 1.0f},
        {RestrictionGroup::saverDisabled, 2, false, 0.3f},     {RestrictionGroup::saverDisabled, 3, false, 0.3f},
        {RestrictionGroup::ultraSaverDimmed, 0, true, 1.0f},   {RestrictionGroup::ultraSaverDimmed, 2, true, 1.0f},
        {RestrictionGroup::ultraSaverDimmed, 3, true, 0.68f},  {RestrictionGroup::ultraSaverDisabled, 1, true, 1.0f},
        {RestrictionGroup::ultraSaverDisabled, 2, true, 1.0f}, {RestrictionGroup::ultraSaverDisabled, 3, false, 0.3f},
    };
    for (auto& row : rows)
    {
        SCOPED_TRACE (juce::String (static_cast<int> (row.group)) + " in mode " + juce::String (row.mode));
        const auto restriction = solvane::performanceRestriction (row.mode, row.group);
        EXPECT_EQ (restriction.enabled, row.enabled);
        EXPECT_FLOAT_EQ (restriction.alpha, row.alpha);
    }
}
