/*
 * Gives tests static forwarders to the editor's private members, which compiles only because the
 * editor lets this struct in. Member accessors return references to the editor's live members, so
 * a test reads and drives the same components the editor paints and lays out. These references
 * last only as long as the editor. Tests call stopTicking before tick, so updates happen only at
 * points the test chooses.
 */
#pragma once

#include "PluginEditor.h"

#include <memory>

// Reaches the editor's private members for tests.
struct EditorTestAccess
{
    using Editor = SolvaneOrvinXAudioProcessorEditor;

    // Runs the editor's timer callback synchronously on the calling thread, applying exactly one
    // update per call.
    static void tick (Editor& e) { e.timerCallback(); }
    // Leaves the ticks to the test, so a tick of the editor's own timer can't run first.
    static void stopTicking (Editor& e) { e.stopTimer(); }
    // Returns whatever the editor's own collection method returns, by value, so each call rebuilds
    // the collection from the editor's current state.
    static auto tabButtons (Editor& e) { return e.tabButtons(); }
    static auto macroKnobs (Editor& e) { return e.macroKnobs(); }
    static auto styledButtons (Editor& e) { return e.styledButtons(); }
    static auto pageComponents (Editor& e) { return e.pageComponents(); }
    static auto mainPageControls (Editor& e) { return e.mainPageControls(); }
    // Looks the page up through the editor's own mapping, so the result follows that mapping
    // rather than the named page members below.
    static juce::Component* pageComponent (Editor& e, Editor::Page page) { return e.pageComponent (page); }

    // These are references to nested-type members, valid only while the editor lives.
    static Editor::MacroOrb& gestureOrb (Editor& e) { return e.gestureOrb; }
    static Editor::MacroOrb& fieldOrb (Editor& e) { return e.fieldOrb; }
    static Editor::VisionCore& visionCore (Editor& e) { return e.visionCore; }
    static Editor::GesturePage& gesturePage (Editor& e) { return e.gesturePage; }
    static Editor::MorphPage& morphPage (Editor& e) { return e.morphPage; }
    static Editor::EnvPage& envPage (Editor& e) { return e.envPage; }
    static Editor::EnvelopePage& envelopePage (Editor& e) { return e.envelopePage; }
    static Editor::FilterPage& filterPage (Editor& e) { return e.filterPage; }
    static Editor::LfoPage& lfoPage (Editor& e) { return e.lfoPage; }
    static Editor::MotionEnvelopePage& motionEnvelopePage (Editor& e) { return e.motionEnvelopePage; }
    static Editor::FxPage& fxPage (Editor& e) { return e.fxPage; }
    static Editor::MatrixPage& matrixPage (Editor& e) { return e.matrixPage; }
    static Editor::PresetsPage& presetsPage (Editor& e) { return e.presetsPage; }

    // Tests can read the labels' current text after a tick to see what the editor last displayed.
    static juce::Label& titleLabel (Editor& e) { return e.titleLabel; }
    static juce::Label& subtitleLabel (Editor& e) { return e.subtitleLabel; }
    static juce::Label& performanceModeLabel (Editor& e) { return e.performanceModeLabel; }
    static juce::Slider& outputSlider (Editor& e) { return e.outputSlider; }
    static juce::ComboBox& categoryBox (Editor& e) { return e.categoryBox; }
    static juce::ComboBox& presetBox (Editor& e) { return e.presetBox; }
    static juce::TextButton& aboutButton (Editor& e) { return e.aboutButton; }
    static juce::TextButton& previousPresetButton (Editor& e) { return e.previousPresetButton; }
    static juce::TextButton& nextPresetButton (Editor& e) { return e.nextPresetButton; }
    static juce::TextButton& favouriteButton (Editor& e) { return e.favouriteButton; }
    static juce::TextButton& saveButton (Editor& e) { return e.saveButton; }
    static juce::TextButton& loadButton (Editor& e) { return e.loadButton; }
    static juce::TextButton& resetButton (Editor& e) { return e.resetButton; }
    static juce::TextButton& panicButton (Editor& e) { return e.panicButton; }
    static juce::TextButton& inspireButton (Editor& e) { return e.inspireButton; }
    static juce::TextButton& evolveButton (Editor& e) { return e.evolveButton; }
    static juce::TextButton& fullModeButton (Editor& e) { return e.fullModeButton; }
    static juce::TextButton& optimalModeButton (Editor& e) { return e.optimalModeButton; }
    static juce::TextButton& cpuSaverModeButton (Editor& e) { return e.cpuSaverModeButton; }
    static juce::TextButton& ultraSaverModeButton (Editor& e) { return e.ultraSaverModeButton; }
    static juce::TextButton& chorusToggle (Editor& e) { return e.chorusToggle; }
    static juce::TextButton& ensembleToggle (Editor& e) { return e.ensembleToggle; }
    static juce::TextButton& dimensionToggle (Editor& e) { return e.dimensionToggle; }
    static juce::TextButton& reverbToggle (Editor& e) { return e.reverbToggle; }
    // get() leaves ownership with the editor and yields null while the editor holds no panel.
    static solvane::AboutOverlay* aboutPanel (Editor& e) { return e.aboutPanel.get(); }
    // The copy shares ownership, so a test holding it keeps the chooser alive even after the
    // editor drops its own.
    static std::shared_ptr<juce::FileChooser> fileChooser (Editor& e) { return e.fileChooser; }
};
