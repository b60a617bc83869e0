#pragma once

#include "AboutOverlay.h"
#include "LayerCache.h"
#include "MacroOrb.h"
#include "PageKnob.h"
#include "SmallMacroKnob.h"
#include "pages/EnvPage.h"
#include "pages/EnvelopePage.h"
#include "pages/FilterPage.h"
#include "pages/FxPage.h"
#include "pages/GesturePage.h"
#include "pages/LfoPage.h"
#include "pages/MatrixPage.h"
#include "pages/MorphPage.h"
#include "pages/MotionEnvelopePage.h"
#include "pages/PresetsPage.h"
#include "pages/VisionCore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SolvaneOrvinXAudioProcessor;
struct SolvaneOrvinXPresetData;

namespace solvane
{
// The output knob's read-out: "MUTE" at 0, else 39 v - 36 dB with one decimal.
juce::String outputLevelText (double value);

// What a preset file dialog opens with.
struct PresetFileRequest
{
    juce::String title;
    juce::File initialFile;
    juce::String pattern;
    int flags = 0;
};

PresetFileRequest presetSaveRequest (const juce::File& presetFolder, const juce::String& currentName);
PresetFileRequest presetLoadRequest (const juce::File& presetFolder);

// The file with the preset extension: appended when it has none, replacing any other.
juce::File withPresetExtension (const juce::File& file);

// The mark before a name in the preset box: a filled star for a favourite, else a hollow one.
juce::String favouriteMark (bool isFavourite);

// The preset box's ID after stepping by delta with wrap-around; with no valid selection the
// step starts from the current preset's position (0 when it isn't listed).
int steppedPresetId (int selectedId, int currentPosition, int delta, int count);

// The presets a category lists, in its order: their names and, for each, the combined index of
// the first preset of that name in the list, which is what findFactoryPresetIndex answers for the
// category and the name. Found in one pass, so a folder of thousands of user presets is listed
// in time in proportion to their count rather than with a search per name.
struct ListedPresets
{
    juce::StringArray names;
    std::vector<int> firstOfName;
};
ListedPresets listPresets (const SolvaneOrvinXAudioProcessor& processor, const juce::String& category);
} // namespace solvane

// The window the host opens: eleven pages on a 1180 x 772 design canvas that is scaled
// uniformly and centred in the window.
class SolvaneOrvinXAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    using PageKnob = solvane::PageKnob;
    using MacroOrb = solvane::MacroOrb;
    using SmallMacroKnob = solvane::SmallMacroKnob;
    using VisionCore = solvane::VisionCore;
    using AboutOverlay = solvane::AboutOverlay;
    using GesturePage = solvane::GesturePage;
    using MorphPage = solvane::MorphPage;
    using EnvPage = solvane::EnvPage;
    using EnvelopePage = solvane::EnvelopePage;
    using EnvelopeGraph = solvane::EnvelopeGraph;
    using FilterPage = solvane::FilterPage;
    using LfoPage = solvane::LfoPage;
    using MotionEnvelopePage = solvane::MotionEnvelopePage;
    using FxPage = solvane::FxPage;
    using MatrixPage = solvane::MatrixPage;
    using PresetsPage = solvane::PresetsPage;

    enum class Page : int
    {
        main = 0,
        gesture = 1,
        shape = 2,
        ensemble = 3,
        env = 4,
        filter = 5,
        motion = 6,
        motionEnv = 7,
        fx = 8,
        matrix = 9,
        presets = 10
    };

    static constexpr int designWidth = 1180;
    static constexpr int designHeight = 772;
    static constexpr int headerHeight = 52;
    static constexpr int pageAreaHeight = designHeight - headerHeight;
    static constexpr int pageCount = 11;

    // The page each tab button selects, in tab order.
    static constexpr std::array<Page, 11> tabPages{Page::main, Page::ensemble, Page::gesture, Page::shape,
                                                   Page::env,  Page::filter,   Page::motion,  Page::motionEnv,
                                                   Page::fx,   Page::matrix,   Page::presets};

    explicit SolvaneOrvinXAudioProcessorEditor (SolvaneOrvinXAudioProcessor& processor);
    ~SolvaneOrvinXAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void setActivePage (Page page);
    Page getActivePage() const noexcept { return activePage; }
    void setMainPageVisible (bool visible);
    void openAboutPanel();
    void closeAboutPanel();

    float getGuiScale() const;
    juce::AffineTransform getGuiTransform() const;
    juce::AffineTransform getMainGuiTransform() const;

    // Performance mode
    void updatePerformanceSegmentButtons();
    void updatePerformanceRestrictedGui();

    // Preset bar
    void refreshPresetControls();
    void updatePresetFavouriteButton();
    void stepVisiblePreset (int direction);
    void loadSelectedPreset();
    // A change of category: the bar rebuilt, and the category's preset that it selects loaded.
    void showCategoryPresets();

    // Preset file dialogs
    void saveCurrentPreset();
    void loadPresetFromDisk();

    // Makes a generated sound current and names it in the preset bar; the Main page's INSPIRE
    // and EVOLVE and the browser's generators use it.
    void applyGeneratedPreset (const SolvaneOrvinXPresetData& preset);

    // Opens a file dialog and later hands its result (an empty file when cancelled) to onResult.
    // Empty: the system's dialog; tests put their own here.
    using FileDialogLauncher = std::function<void (const solvane::PresetFileRequest&, std::function<void (const juce::File&)>)>;
    FileDialogLauncher fileDialogLauncher;

private:
    void timerCallback() override;
    void configureControls();
    void configurePerformanceModeControls();
    void refreshPresetBrowser();
    void launchFileDialog (const solvane::PresetFileRequest& request, std::function<void (const juce::File&)> onResult);
    static void handleSaveResult (juce::Component::SafePointer<SolvaneOrvinXAudioProcessorEditor> editor,
                                  const juce::File& result);
    static void handleLoadResult (juce::Component::SafePointer<SolvaneOrvinXAudioProcessorEditor> editor,
                                  const juce::File& result);
    void addChildrenInStackingOrder();
    void handBackdropToPages();
    void paintBackdropUnderPage (juce::Graphics& g, const juce::Component& page) const;
    std::uint64_t pageBackdropKey() const noexcept;
    void makeAttachments();
    void layOutMainPageControls();
    juce::Component* pageComponent (Page page);
    std::array<juce::TextButton*, 11> tabButtons() noexcept;
    std::array<SmallMacroKnob*, 13> macroKnobs() noexcept;
    std::array<juce::TextButton*, 29> styledButtons() noexcept;
    std::array<juce::TextButton*, 4> modeButtons() noexcept;
    std::array<juce::Component*, 10> pageComponents() noexcept;
    std::vector<juce::Component*> mainPageControls();

    SolvaneOrvinXAudioProcessor& processorRef;

    MacroOrb gestureOrb;
    MacroOrb fieldOrb;
    VisionCore visionCore;

    GesturePage gesturePage;
    MorphPage morphPage;
    EnvPage envPage;
    EnvelopePage envelopePage;
    FilterPage filterPage;
    LfoPage lfoPage;
    MotionEnvelopePage motionEnvelopePage;
    FxPage fxPage;
    MatrixPage matrixPage;
    PresetsPage presetsPage;

    SmallMacroKnob dynamicsKnob;
    SmallMacroKnob densityKnob;
    SmallMacroKnob spreadKnob;
    SmallMacroKnob tensionKnob;
    SmallMacroKnob brightnessKnob;
    SmallMacroKnob airKnob;
    SmallMacroKnob releaseKnob;
    SmallMacroKnob chorusKnob;
    SmallMacroKnob ensembleKnob;
    SmallMacroKnob dimensionKnob;
    SmallMacroKnob reverbKnob;
    SmallMacroKnob shimmerKnob;
    SmallMacroKnob attackKnob;

    juce::Label titleLabel;
    juce::Label subtitleLabel;

    Page activePage = Page::main;
    // The processor's preset change count when the preset bar was last rebuilt: a change made
    // elsewhere (a host restoring its state) shows at the next tick.
    std::uint32_t shownPresetChange = 0;

    juce::TextButton mainTabButton;
    juce::TextButton ensembleTabButton;
    juce::TextButton gestureTabButton;
    juce::TextButton shapeTabButton;
    juce::TextButton envTabButton;
    juce::TextButton filterTabButton;
    juce::TextButton motionTabButton;
    juce::TextButton motionEnvTabButton;
    juce::TextButton fxTabButton;
    juce::TextButton matrixTabButton;
    juce::TextButton presetsTabButton;

    juce::Slider outputSlider;

    juce::TextButton aboutButton;
    juce::TextButton previousPresetButton;
    juce::TextButton nextPresetButton;
    juce::TextButton favouriteButton;
    juce::TextButton saveButton;
    juce::TextButton loadButton;

    juce::ComboBox categoryBox;
    juce::ComboBox presetBox;

    juce::TextButton resetButton;
    juce::TextButton panicButton;
    juce::TextButton inspireButton;
    juce::TextButton evolveButton;

    juce::Label performanceModeLabel;
    juce::TextButton fullModeButton;
    juce::TextButton optimalModeButton;
    juce::TextButton cpuSaverModeButton;
    juce::TextButton ultraSaverModeButton;

    juce::TextButton chorusToggle;
    juce::TextButton ensembleToggle;
    juce::TextButton dimensionToggle;
    juce::TextButton reverbToggle;

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> gestureAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> fieldAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> ensembleCoreAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> outputAttachment;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> knobAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> toggleAttachments;

    std::unique_ptr<AboutOverlay> aboutPanel;
    std::shared_ptr<juce::FileChooser> fileChooser;

    // The static part of paint, cached.
    solvane::LayerCache backdrop;

    friend struct EditorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneOrvinXAudioProcessorEditor)
};
