/*
 * Sets up and places the controls of the editor's main page. configureControls runs once: it gives
 * each button its caption and a component ID, which picks its look in the shared button
 * look-and-feel, and connects click handlers that call the processor and then refresh the preset
 * controls, the favourite button or the preset browser. layOutMainPageControls places every
 * control at fixed coordinates, with the preset bar hung below the subtitle. outputLevelText turns
 * the output slider's 0..1 value into the decibel text the slider shows.
 */
#include "PluginEditor.h"

#include "EditorLookAndFeels.h"
#include "PluginProcessor.h"

namespace
{
// These are indexed in step with tabButtons() and tabPages, so there must be at least as many
// entries as tabs.
constexpr const char* tabCaptions[] = {"Main",   "Ensemble",   "Gesture", "Shape",  "Env",    "Filter",
                                       "Motion", "Motion Env", "Fx",      "Matrix", "Presets"};
// The four captions in the order of modeButtons().
constexpr const char* modeCaptions[] = {"FULL", "OPTIMAL", "CPU SAVER", "ULTRA SAVER"};
// Tab i sits at x = 26 + 103·i and is 98 wide, leaving 5-unit gaps; the eleventh tab starts at
// 1056.
constexpr int tabX0 = 26;
constexpr int tabPitch = 103;
constexpr int tabY = 15;
constexpr int tabWidth = 98;
constexpr int tabHeight = 30;
// outputLevelText maps this value to 39·(33/39) − 36 = −3.0 dB.
constexpr float outputDefault = 33.0f / 39.0f;

void configureLabel (juce::Label& label, const juce::String& text, juce::Justification justification, juce::Colour colour,
                     float fontHeight)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, colour);
    label.setFont (juce::Font (fontHeight));
    // The labels only show text; the title and subtitle lie over the lower knobs.
    label.setInterceptsMouseClicks (false, false);
}

// Buttons start as push buttons; the effect toggles turn state toggling back on after this call.
void configureButton (juce::TextButton& button, const juce::String& text, const juce::String& componentId)
{
    button.setButtonText (text);
    button.setComponentID (componentId);
    button.setClickingTogglesState (false);
    button.setLookAndFeel (&solvane::solvaneButtonLookAndFeel());
}

void configureCombo (juce::ComboBox& box)
{
    solvane::styleComboBox (box, juce::Colours::transparentBlack, juce::Colours::white.withAlpha (0.1f),
                            juce::Colours::white.withAlpha (0.78f), juce::Colours::white.withAlpha (0.62f));
}
} // namespace

namespace solvane
{
// Maps 0..1 linearly onto −36..+3 dB; zero or below reads MUTE. For example, 0.5 gives 19.5 − 36 =
// −16.5, shown as "-16.5 dB", and 1.0 shows "3.0 dB".
juce::String outputLevelText (double value)
{
    if (value <= 0.0)
        return "MUTE";
    const auto decibels = 39.0f * static_cast<float> (value) - 36.0f;
    // One decimal with halves away from zero.
    const auto tenths = std::lround (static_cast<double> (decibels) * 10.0);
    return juce::String (static_cast<double> (tenths) / 10.0, 1) + " dB";
}
} // namespace solvane

void SolvaneOrvinXAudioProcessorEditor::configureControls()
{
    const auto tabs = tabButtons();
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        configureButton (*tabs[i], tabCaptions[i], "tab-button");
        const auto page = tabPages[i];
        // The page is copied into each handler, so every tab opens its own page.
        tabs[i]->onClick = [this, page] { setActivePage (page); };
    }

    configureLabel (titleLabel, "Solvane Orvin X", juce::Justification::centred, juce::Colours::white.withAlpha (0.92f), 21.0f);
    configureLabel (subtitleLabel, "eXtended Ensemble Strings Synth", juce::Justification::centred,
                    juce::Colours::white.withAlpha (0.52f), 11.0f);

    configureButton (aboutButton, "ABOUT", {});
    configureButton (previousPresetButton, "<", {});
    configureButton (nextPresetButton, ">", {});
    configureButton (favouriteButton, juce::String::fromUTF8 ("\xe2\x98\x86"), {});
    configureButton (saveButton, "SAVE", {});
    configureButton (loadButton, "LOAD", {});
    configureButton (resetButton, "RESET", "secondary-action");
    configureButton (panicButton, "PANIC", "panic-action");
    configureButton (inspireButton, "INSPIRE", "primary-action");
    configureButton (evolveButton, "EVOLVE", "secondary-action");

    aboutButton.onClick = [this] { openAboutPanel(); };
    previousPresetButton.onClick = [this] { stepVisiblePreset (-1); };
    nextPresetButton.onClick = [this] { stepVisiblePreset (1); };
    // The favourite is toggled in the processor first, so both refreshes read the new state.
    favouriteButton.onClick = [this]
    {
        processorRef.toggleCurrentPresetFavourite();
        updatePresetFavouriteButton();
        refreshPresetControls();
    };
    saveButton.onClick = [this] { saveCurrentPreset(); };
    loadButton.onClick = [this] { loadPresetFromDisk(); };
    panicButton.onClick = [this] { processorRef.requestPanic(); };
    resetButton.onClick = [this]
    {
        processorRef.resetToInitialSound();
        // Setting the text without notification keeps categoryBox.onChange, and with it
        // showCategoryPresets, from running.
        categoryBox.setText (processorRef.getCurrentPresetCategory(), juce::dontSendNotification);
        refreshPresetControls();
        updatePresetFavouriteButton();
        refreshPresetBrowser();
    };
    // Both buttons apply a processor-made preset, then refresh only the preset controls.
    inspireButton.onClick = [this] { applyGeneratedPreset (processorRef.createRandomSolvanePreset()); };
    evolveButton.onClick = [this] { applyGeneratedPreset (processorRef.evolveCurrentSolvanePreset()); };

    // The slider keeps its behaviour but hides its rotary parts with transparent colours, and each
    // change of value repaints the editor.
    outputSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    outputSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    outputSlider.setRange (0.0, 1.0, 0.001);
    // A start value only, until the attachment shows the parameter's: a change message would
    // reach the attachment as a user's move and write it.
    outputSlider.setValue (outputDefault, juce::dontSendNotification);
    outputSlider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    outputSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    outputSlider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    // The slider formats its value text through outputLevelText.
    outputSlider.textFromValueFunction = solvane::outputLevelText;
    outputSlider.onValueChange = [this] { repaint(); };

    configureCombo (categoryBox);
    configureCombo (presetBox);
    categoryBox.onChange = [this] { showCategoryPresets(); };
    presetBox.onChange = [this] { loadSelectedPreset(); };

    configureLabel (performanceModeLabel, "Performance mode:", juce::Justification::centredLeft,
                    juce::Colour (178, 190, 218).withAlpha (0.92f), 15.2f);
    const auto modes = modeButtons();
    for (size_t i = 0; i < modes.size(); ++i)
        configureButton (*modes[i], modeCaptions[i], "tab-button");
    configurePerformanceModeControls();

    const std::array<std::pair<juce::TextButton*, const char*>, 4> toggles{
        {{&chorusToggle, "CHORUS"}, {&ensembleToggle, "ENSEMBLE"}, {&dimensionToggle, "DIMENSION"}, {&reverbToggle, "REVERB"}}};
    // These buttons toggle on click, so the status light drawn by the effect-toggle look follows
    // their toggle state.
    for (auto& [toggle, text] : toggles)
    {
        configureButton (*toggle, text, "effect-toggle");
        toggle->setClickingTogglesState (true);
    }
}

void SolvaneOrvinXAudioProcessorEditor::applyGeneratedPreset (const SolvaneOrvinXPresetData& preset)
{
    processorRef.applyPresetData (preset);
    refreshPresetControls();
}

// The category list is rebuilt before the preset list, then the page is repainted.
void SolvaneOrvinXAudioProcessorEditor::refreshPresetBrowser()
{
    presetsPage.refreshCategories();
    presetsPage.rebuildPresetList (true);
    presetsPage.repaint();
}

// Every bound is a fixed position in the editor's coordinates.
void SolvaneOrvinXAudioProcessorEditor::layOutMainPageControls()
{
    const auto tabs = tabButtons();
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setBounds (tabX0 + tabPitch * static_cast<int> (i), tabY, tabWidth, tabHeight);

    aboutButton.setBounds (1074, 9, 76, 25);
    performanceModeLabel.setBounds (742, 8, 330, 22);
    fullModeButton.setBounds (742, 32, 54, 27);
    optimalModeButton.setBounds (800, 32, 78, 27);
    cpuSaverModeButton.setBounds (882, 32, 94, 27);
    ultraSaverModeButton.setBounds (980, 32, 92, 27);

    visionCore.setBounds (solvane::visionCoreBoundsAround ({450, 30, 280, 320}));
    gestureOrb.setBounds (18, 55, 450, 390);
    fieldOrb.setBounds (712, 55, 450, 390);

    // The upper row of 80×100 knobs rises toward the middle, with tension highest at y 402. The
    // lower row uses 72×82 knobs.
    const std::array<std::pair<SmallMacroKnob*, juce::Rectangle<int>>, 13> knobBounds{{
        {&dynamicsKnob, {256, 430, 80, 100}},
        {&densityKnob, {354, 420, 80, 100}},
        {&spreadKnob, {452, 410, 80, 100}},
        {&tensionKnob, {550, 402, 80, 100}},
        {&brightnessKnob, {648, 410, 80, 100}},
        {&airKnob, {746, 420, 80, 100}},
        {&releaseKnob, {844, 430, 80, 100}},
        {&attackKnob, {309, 514, 72, 82}},
        {&chorusKnob, {407, 508, 72, 82}},
        {&ensembleKnob, {505, 500, 72, 82}},
        {&dimensionKnob, {603, 500, 72, 82}},
        {&reverbKnob, {701, 508, 72, 82}},
        {&shimmerKnob, {799, 514, 72, 82}},
    }};
    for (auto& [knob, bounds] : knobBounds)
        knob->setBounds (bounds);

    resetButton.setBounds (42, 534, 89, 25);
    panicButton.setBounds (137, 534, 89, 25);
    inspireButton.setBounds (42, 568, 184, 25);
    evolveButton.setBounds (42, 601, 184, 25);
    chorusToggle.setBounds (954, 568, 184, 25);
    ensembleToggle.setBounds (954, 601, 184, 25);
    dimensionToggle.setBounds (954, 634, 184, 25);
    reverbToggle.setBounds (954, 667, 184, 25);
    titleLabel.setBounds (244, 572, 692, 44);
    subtitleLabel.setBounds (244, 616, 692, 18);

    // The preset bar hangs below the subtitle.
    const auto b = subtitleLabel.getBottom();
    // The subtitle ends at 616 + 18 = 634, so the arrows sit at y 653, the combo boxes at 663 and
    // the output knob at 642.
    previousPresetButton.setBounds (185, b + 19, 30, 30);
    nextPresetButton.setBounds (225, b + 19, 30, 30);
    categoryBox.setBounds (268, b + 29, 108, 20);
    presetBox.setBounds (386, b + 29, 200, 20);
    favouriteButton.setBounds (595, b + 19, 26, 30);
    saveButton.setBounds (629, b + 19, 48, 30);
    loadButton.setBounds (685, b + 19, 48, 30);
    outputSlider.setBounds (784, b + 8, 52, 52);
}
