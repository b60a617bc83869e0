/*
 * Tests of the editor's Main page, reached through EditorTestAccess: the text, component ID,
 * toggling and look-and-feel of every styled button; the styling of labels and combo boxes; fixed
 * design bounds that survive a window resize; two-way binding of 21 controls to their parameters;
 * the output-level text; and what RESET, INSPIRE, EVOLVE and PANIC do to the processor and the
 * preset bar. The MainPage fixture opens the editor in SetUp, and nextBlockSounds renders a
 * MIDI-free block after playChord to tell whether voices still sound. The OutputLevelText tests
 * call the free function directly, without an editor.
 */
#include "EditorLookAndFeels.h"
#include "EditorTestKit.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

using namespace editortest;
using Access = EditorTestAccess;

namespace
{
class MainPage : public EditorFixture
{
protected:
    // Every TEST_F relies on this having run, since e() dereferences the editor that openEditor
    // creates.
    void SetUp() override { openEditor(); }

    Editor& e() { return *editor; }

    // Renders one block and reports whether any sample was not silent.
    bool nextBlockSounds()
    {
        // The buffer is cleared and the MIDI buffer left empty, so any sound must come from notes
        // already held; since any non-zero sample counts, "silent" here means exactly zero, not
        // merely quiet.
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        buffer.clear();
        processor->processBlock (buffer, midi);
        return buffer.getMagnitude (0, buffer.getNumSamples()) > 0.0f;
    }
};

// The favourite button's expected text, built from UTF-8 bytes so the comparison matches the
// editor's string exactly; used both in the button table and after INSPIRE and EVOLVE.
juce::String star()
{
    return juce::String::fromUTF8 ("\xe2\x98\x86");
}
} // namespace

TEST_F (MainPage, EveryStyledButtonHasItsTextIdClickingAndLook)
{
    struct Row
    {
        juce::TextButton& button;
        juce::String text;
        juce::String componentId;
        bool toggles;
    };
    const auto tabs = Access::tabButtons (e());
    // Tab indices follow the order tabButtons returns, so reordering the tabs in the editor breaks
    // these rows rather than silently passing.
    const std::vector<Row> rows{
        {*tabs[0], "Main", "tab-button", false},
        {*tabs[1], "Ensemble", "tab-button", false},
        {*tabs[2], "Gesture", "tab-button", false},
        {*tabs[3], "Shape", "tab-button", false},
        {*tabs[4], "Env", "tab-button", false},
        {*tabs[5], "Filter", "tab-button", false},
        {*tabs[6], "Motion", "tab-button", false},
        {*tabs[7], "Motion Env", "tab-button", false},
        {*tabs[8], "Fx", "tab-button", false},
        {*tabs[9], "Matrix", "tab-button", false},
        {*tabs[10], "Presets", "tab-button", false},
        {Access::aboutButton (e()), "ABOUT", "", false},
        {Access::previousPresetButton (e()), "<", "", false},
        {Access::nextPresetButton (e()), ">", "", false},
        {Access::favouriteButton (e()), star(), "", false},
        {Access::saveButton (e()), "SAVE", "", false},
        {Access::loadButton (e()), "LOAD", "", false},
        {Access::resetButton (e()), "RESET", "secondary-action", false},
        {Access::panicButton (e()), "PANIC", "panic-action", false},
        {Access::inspireButton (e()), "INSPIRE", "primary-action", false},
        {Access::evolveButton (e()), "EVOLVE", "secondary-action", false},
        {Access::fullModeButton (e()), "FULL", "tab-button", false},
        {Access::optimalModeButton (e()), "OPTIMAL", "tab-button", false},
        {Access::cpuSaverModeButton (e()), "CPU SAVER", "tab-button", false},
        {Access::ultraSaverModeButton (e()), "ULTRA SAVER", "tab-button", false},
        {Access::chorusToggle (e()), "CHORUS", "effect-toggle", true},
        {Access::ensembleToggle (e()), "ENSEMBLE", "effect-toggle", true},
        {Access::dimensionToggle (e()), "DIMENSION", "effect-toggle", true},
        {Access::reverbToggle (e()), "REVERB", "effect-toggle", true},
    };
    // Guards the table itself: 11 tabs, 6 preset-bar and about buttons, 4 actions, 4 mode buttons
    // and 4 effect toggles make 29.
    ASSERT_EQ (rows.size(), 29u);

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.button.getButtonText(), row.text);
        EXPECT_EQ (row.button.getComponentID(), row.componentId);
        // Only the four effect toggles flip on click; the mode buttons share the tab ID and look
        // but are plain buttons driven by onClick.
        EXPECT_EQ (row.button.getClickingTogglesState(), row.toggles);
        // Addresses are compared, so each button must use the shared look-and-feel object itself,
        // not an equal copy.
        EXPECT_EQ (&row.button.getLookAndFeel(), &solvane::solvaneButtonLookAndFeel());
    }
}

TEST_F (MainPage, LabelsAndComboBoxesAreStyledAsDesigned)
{
    struct Row
    {
        juce::Label& label;
        juce::String text;
        juce::Justification justification;
        juce::Colour colour;
        float fontHeight;
    };
    const Row rows[] = {
        {Access::titleLabel (e()), "Solvane Orvin X", juce::Justification::centred, juce::Colours::white.withAlpha (0.92f),
         21.0f},
        {Access::subtitleLabel (e()), "eXtended Ensemble Strings Synth", juce::Justification::centred,
         juce::Colours::white.withAlpha (0.52f), 11.0f},
        {Access::performanceModeLabel (e()), "Performance mode:", juce::Justification::centredLeft,
         juce::Colour (178, 190, 218).withAlpha (0.92f), 15.2f},
    };
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.label.getText(), row.text);
        EXPECT_EQ (row.label.getJustificationType(), row.justification);
        // Colours compare exactly, alpha included, so a change such as 0.92 to 0.9 fails here.
        EXPECT_EQ (row.label.findColour (juce::Label::textColourId), row.colour);
        EXPECT_FLOAT_EQ (row.label.getFont().getHeight(), row.fontHeight);
    }

    // Both flags start true so the checks below fail unless getInterceptsMouseClicks writes false
    // into each; the label lets clicks pass to whatever lies beneath it.
    bool interceptsSelf = true, interceptsChildren = true;
    Access::performanceModeLabel (e()).getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_FALSE (interceptsSelf);
    EXPECT_FALSE (interceptsChildren);

    for (auto* box : {&Access::categoryBox (e()), &Access::presetBox (e())})
    {
        // All four colours, justification and look-and-feel are checked for both boxes, which must
        // match each other.
        EXPECT_EQ (box->findColour (juce::ComboBox::backgroundColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (box->findColour (juce::ComboBox::outlineColourId), juce::Colours::white.withAlpha (0.1f));
        EXPECT_EQ (box->findColour (juce::ComboBox::textColourId), juce::Colours::white.withAlpha (0.78f));
        EXPECT_EQ (box->findColour (juce::ComboBox::arrowColourId), juce::Colours::white.withAlpha (0.62f));
        EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
        EXPECT_EQ (&box->getLookAndFeel(), &solvane::solvaneComboLookAndFeel());
    }
}

TEST_F (MainPage, EveryControlStandsAtItsDesignBounds)
{
    const auto tabs = Access::tabButtons (e());
    // Tabs sit 103 px apart with a width of 98, leaving a 5 px gap; tab 10, for example, starts at
    // 26 + 1030 = 1056.
    for (size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ (tabs[i]->getBounds(), juce::Rectangle<int> (26 + 103 * static_cast<int> (i), 15, 98, 30)) << i;

    const auto knobs = Access::macroKnobs (e());
    const std::pair<juce::Component*, juce::Rectangle<int>> rows[] = {
        {&Access::aboutButton (e()), {1074, 9, 76, 25}},
        {&Access::performanceModeLabel (e()), {742, 8, 330, 22}},
        {&Access::fullModeButton (e()), {742, 32, 54, 27}},
        {&Access::optimalModeButton (e()), {800, 32, 78, 27}},
        {&Access::cpuSaverModeButton (e()), {882, 32, 94, 27}},
        {&Access::ultraSaverModeButton (e()), {980, 32, 92, 27}},
        {&Access::visionCore (e()), {446, 22, 288, 336}}, // its 280 x 320 body at (450, 30) with the overhang
        {&Access::gestureOrb (e()), {18, 55, 450, 390}},
        {&Access::fieldOrb (e()), {712, 55, 450, 390}},
        {knobs[0], {256, 430, 80, 100}}, // DYNAMICS
        {knobs[1], {354, 420, 80, 100}}, // DENSITY
        {knobs[2], {452, 410, 80, 100}}, // SPREAD
        {knobs[3], {550, 402, 80, 100}}, // TENSION
        {knobs[4], {648, 410, 80, 100}}, // BRIGHTNESS
        {knobs[5], {746, 420, 80, 100}}, // AIR
        {knobs[6], {844, 430, 80, 100}}, // RELEASE
        {knobs[12], {309, 514, 72, 82}}, // ATTACK
        {knobs[7], {407, 508, 72, 82}},  // CHORUS
        {knobs[8], {505, 500, 72, 82}},  // ENSEMBLE
        {knobs[9], {603, 500, 72, 82}},  // DIMENSION
        {knobs[10], {701, 508, 72, 82}}, // REVERB
        {knobs[11], {799, 514, 72, 82}}, // SHIMMER
        {&Access::resetButton (e()), {42, 534, 89, 25}},
        {&Access::panicButton (e()), {137, 534, 89, 25}},
        {&Access::inspireButton (e()), {42, 568, 184, 25}},
        {&Access::evolveButton (e()), {42, 601, 184, 25}},
        {&Access::chorusToggle (e()), {954, 568, 184, 25}},
        {&Access::ensembleToggle (e()), {954, 601, 184, 25}},
        {&Access::dimensionToggle (e()), {954, 634, 184, 25}},
        {&Access::reverbToggle (e()), {954, 667, 184, 25}},
        {&Access::titleLabel (e()), {244, 572, 692, 44}},
        {&Access::subtitleLabel (e()), {244, 616, 692, 18}},
        {&Access::previousPresetButton (e()), {185, 653, 30, 30}},
        {&Access::nextPresetButton (e()), {225, 653, 30, 30}},
        {&Access::categoryBox (e()), {268, 663, 108, 20}},
        {&Access::presetBox (e()), {386, 663, 200, 20}},
        {&Access::favouriteButton (e()), {595, 653, 26, 30}},
        {&Access::saveButton (e()), {629, 653, 48, 30}},
        {&Access::loadButton (e()), {685, 653, 48, 30}},
        {&Access::outputSlider (e()), {784, 642, 52, 52}},
    };
    for (auto& [control, bounds] : rows)
    {
        // Many controls have an empty component ID, so the name is traced too to tell failing rows
        // apart.
        SCOPED_TRACE (control->getName() + " " + control->getComponentID());
        EXPECT_EQ (control->getBounds(), bounds);
    }

    // Design bounds hold at every window size; only the transform changes.
    e().setSize (2360, 1544);
    // A doubled window still gives the same bounds, which shows scaling is applied as a transform
    // rather than by moving the children.
    for (auto& [control, bounds] : rows)
        EXPECT_EQ (control->getBounds(), bounds);
}

// The 21 controls bound to parameters: the orbs, the selector, the output knob, the thirteen
// knobs and the four effect switches.
TEST_F (MainPage, EveryBoundControlFollowsItsParameterAndWritesIt)
{
    struct SliderRow
    {
        const char* id;
        juce::Slider& slider;
    };
    const auto knobs = Access::macroKnobs (e());
    const std::vector<SliderRow> sliders{
        {"mainGesture", Access::gestureOrb (e()).getSlider()},
        {"mainField", Access::fieldOrb (e()).getSlider()},
        {"mainEnsembleCore", Access::visionCore (e()).getSlider()},
        {"output", Access::outputSlider (e())},
        {"mainDynamics", knobs[0]->getSlider()},
        {"mainDensity", knobs[1]->getSlider()},
        {"mainSpread", knobs[2]->getSlider()},
        {"mainTension", knobs[3]->getSlider()},
        {"mainBrightness", knobs[4]->getSlider()},
        {"mainAir", knobs[5]->getSlider()},
        {"mainRelease", knobs[6]->getSlider()},
        {"chorusAmount", knobs[7]->getSlider()},
        {"ensembleAmount", knobs[8]->getSlider()},
        {"dimensionAmount", knobs[9]->getSlider()},
        {"reverbAmount", knobs[10]->getSlider()},
        {"sparkleAmount", knobs[11]->getSlider()},
        {"mainAttack", knobs[12]->getSlider()},
    };
    auto& state = processor->getValueTreeState();
    // Each slider is checked in both directions: the host sets a value and the control must
    // follow, then the control sets the complementary value and the parameter must follow.
    for (auto& row : sliders)
    {
        SCOPED_TRACE (row.id);
        auto* parameter = state.getParameter (row.id);
        ASSERT_NE (parameter, nullptr);
        // With 0.34 the host writes the value at 0.34 and the control then writes the one at 0.66,
        // so each check sees a value different from the last and a stale reading cannot pass.
        for (float proportion : {0.34f, 0.82f})
        {
            // convertFrom0to1 maps the normalised proportion into the parameter's own range, so
            // the slider is compared in real units.
            const auto fromHost = parameter->convertFrom0to1 (proportion);
            setParameter (row.id, fromHost);
            EXPECT_NEAR (row.slider.getValue(), fromHost, 1.0e-4);

            const auto fromControl = parameter->convertFrom0to1 (1.0f - proportion);
            row.slider.setValue (fromControl, juce::sendNotificationSync);
            EXPECT_NEAR (rawValue (row.id), fromControl, 1.0e-4);
        }
    }

    const std::pair<const char*, juce::TextButton*> toggles[] = {{"chorus", &Access::chorusToggle (e())},
                                                                 {"ensemble", &Access::ensembleToggle (e())},
                                                                 {"dimension", &Access::dimensionToggle (e())},
                                                                 {"reverb", &Access::reverbToggle (e())}};
    for (auto& [id, toggle] : toggles)
    {
        SCOPED_TRACE (id);
        for (bool on : {false, true})
        {
            // Both states are driven from the parameter, so a toggle stuck in either state fails
            // one of the two passes.
            setParameter (id, on ? 1.0f : 0.0f);
            EXPECT_EQ (toggle->getToggleState(), on);

            // A click flips the switch and the attachment writes it.
            toggle->setToggleState (!on, juce::sendNotificationSync);
            // The raw value of a switch is read as on from 0.5 upwards, matching how the toggle's
            // state is written back.
            EXPECT_EQ (rawValue (id) >= 0.5f, !on);
        }
    }
}

TEST (OutputLevelText, MutesAtZeroAndShowsTenthsOfADecibel)
{
    // These rows fit a level of 39 v - 36 dB: 0.001 gives -35.961, shown as -36.0; 0.5 gives
    // -16.5; 1.0 gives 3.0; values at or below zero show MUTE.
    const std::pair<double, const char*> rows[] = {
        {-0.5, "MUTE"},          {0.0, "MUTE"},     {0.001, "-36.0 dB"}, {33.0 / 39.0, "-3.0 dB"},
        {36.0 / 39.0, "0.0 dB"}, {0.5, "-16.5 dB"}, {1.0, "3.0 dB"},
    };
    for (auto& [value, text] : rows)
        EXPECT_EQ (solvane::outputLevelText (value), text) << value;
}

TEST (OutputLevelText, TiesRoundAwayFromZero)
{
    // Values whose single-precision level lands exactly half way between two tenths.
    const std::pair<float, const char*> ties[] = {
        {-35.25f, "-35.3 dB"}, {-0.75f, "-0.8 dB"}, {0.25f, "0.3 dB"}, {2.75f, "2.8 dB"}};
    for (auto& [level, text] : ties)
    {
        SCOPED_TRACE (text);
        // The slider value whose level 39 v - 36 comes out as exactly `level`.
        float value = (level + 36.0f) / 39.0f;
        // (level + 36) / 39 in float may miss the exact tie, so the value is nudged one ulp at a
        // time toward the side that closes the gap, for at most 64 steps.
        for (int step = 0; step < 64 && 39.0f * value - 36.0f != level; ++step)
            value = std::nextafter (value, 39.0f * value - 36.0f < level ? 2.0f : -1.0f);
        // Stops the row if no float value produced the exact tie, since the rounding check below
        // would then prove nothing.
        ASSERT_EQ (39.0f * value - 36.0f, level);
        EXPECT_EQ (solvane::outputLevelText (value), text);
    }
}

TEST_F (MainPage, OutputSliderShowsTheLevelTextAndIsInvisible)
{
    auto& slider = Access::outputSlider (e());
    // Rotary drag with no text box over 0 to 1 in steps of 0.001; with the three colours below
    // transparent the slider draws nothing of its own.
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_DOUBLE_EQ (slider.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (slider.getMaximum(), 1.0);
    EXPECT_NEAR (slider.getInterval(), 0.001, 1.0e-7);
    for (auto id :
         {juce::Slider::rotarySliderFillColourId, juce::Slider::rotarySliderOutlineColourId, juce::Slider::thumbColourId})
        EXPECT_EQ (slider.findColour (id), juce::Colours::transparentBlack);

    // The attachment brings its own text; the knob keeps the level text.
    EXPECT_EQ (slider.getTextFromValue (0.0), "MUTE");
    // 33 / 39 gives 39 v - 36 = -3, so the knob formats with outputLevelText rather than the
    // attachment's own text.
    EXPECT_EQ (slider.getTextFromValue (33.0 / 39.0), "-3.0 dB");
    EXPECT_EQ (slider.getTextFromValue (1.0), "3.0 dB");
}

TEST_F (MainPage, ResetMakesTheFirstFactoryPresetCurrentAndPanics)
{
    auto& categoryBox = Access::categoryBox (e());
    // Setting a category other than the reset preset's, without notification, lets the check below
    // prove RESET rewrote the box.
    categoryBox.setText ("Leads", juce::dontSendNotification);
    processor->loadFactoryPreset (45);
    // The chord must sound before RESET so that the silent block afterwards shows RESET also
    // panics.
    playChord();
    ASSERT_TRUE (nextBlockSounds());

    Access::resetButton (e()).onClick();

    EXPECT_EQ (processor->getCurrentPresetIndex(), 0);
    EXPECT_TRUE (processor->isCurrentPresetFactory());
    EXPECT_EQ (processor->getCurrentPresetName(), processor->getPresetData (0).name);
    EXPECT_EQ (processor->getCurrentPresetCategory(), "Pads");
    EXPECT_EQ (categoryBox.getText(), "Pads");
    // The preset bar is rebuilt around the initial sound.
    auto& presetBox = Access::presetBox (e());
    // A positive selected ID means the rebuilt list has the initial preset selected; endsWith
    // allows for a favourite mark before the name.
    EXPECT_GT (presetBox.getSelectedId(), 0);
    EXPECT_TRUE (presetBox.getText().endsWith (processor->getPresetData (0).name)) << presetBox.getText();
    EXPECT_FALSE (nextBlockSounds());
}

TEST_F (MainPage, InspireAndEvolveApplyAGeneratedSoundAndNameItInThePresetBox)
{
    struct Row
    {
        juce::TextButton& button;
        const char* processorName;
    };
    const Row rows[] = {{Access::inspireButton (e()), "Inspired Solvane"}, {Access::evolveButton (e()), "Evolved Solvane"}};
    auto& categoryBox = Access::categoryBox (e());
    auto& presetBox = Access::presetBox (e());
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.processorName);
        // Each button starts from the same factory preset, so EVOLVE is not judged on INSPIRE's
        // result.
        processor->loadFactoryPreset (3);
        // The category box is set without notification; the check that it still reads "Pads" shows
        // the generated sound, filed as "User", does not move the category filter.
        categoryBox.setText ("Pads", juce::dontSendNotification);
        const auto before = processor->captureCurrentPresetData();

        row.button.onClick();

        EXPECT_EQ (processor->getCurrentPresetName(), row.processorName);
        EXPECT_EQ (processor->getCurrentPresetCategory(), "User");
        // An index of -1 means the current sound is not one of the stored presets.
        EXPECT_EQ (processor->getCurrentPresetIndex(), -1);
        EXPECT_EQ (presetBox.getText(), solvane::favouriteMark (false) + row.processorName);
        EXPECT_GT (presetBox.getNumItems(), 0);
        // Selected ID 0 with items present means the box shows the generated name as text without
        // selecting any list entry.
        EXPECT_EQ (presetBox.getSelectedId(), 0);
        EXPECT_EQ (Access::favouriteButton (e()).getButtonText(), star());
        EXPECT_EQ (categoryBox.getText(), "Pads");
        // A changed seed shows a new sound was generated, not the loaded preset kept.
        EXPECT_NE (processor->captureCurrentPresetData().seed, before.seed);
    }
}

TEST_F (MainPage, PanicSilencesTheNextBlockAndChangesNothingElse)
{
    playChord();
    ASSERT_TRUE (nextBlockSounds());
    // A preset name and one parameter are snapshotted so the checks below can show PANIC only
    // silences voices.
    const auto name = processor->getCurrentPresetName();
    const auto dynamics = rawValue ("mainDynamics");

    Access::panicButton (e()).onClick();

    EXPECT_FALSE (nextBlockSounds());
    EXPECT_EQ (processor->getCurrentPresetName(), name);
    EXPECT_EQ (rawValue ("mainDynamics"), dynamics);
    // PANIC must not switch pages.
    EXPECT_EQ (e().getActivePage(), Page::main);
}
