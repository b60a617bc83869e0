#pragma once

#include "EditorPage.h"
#include "LayerCache.h"

#include <array>

namespace solvane
{
// The page behind the "Fx" tab: chorus, ensemble, dimension, delay, reverb and glass-and-glow
// modules, each with its switch and knobs. The performance mode restricts them as it does the
// Main page's effect controls.
class FxPage : public EditorPage
{
public:
    static constexpr int moduleCount = 6;
    static constexpr int knobCount = 32;
    static constexpr int controlCount = knobCount + moduleCount;

    explicit FxPage (SolvaneOrvinXAudioProcessor& processor);
    ~FxPage() override;

    // Enables and dims the effect controls for the current performance mode.
    void updatePerformanceModeRestrictions();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                     juce::Colour colour) const;

private:
    // The restrictions come first in every showing tick, so a mode the host changed shows
    // without any editor action.
    void advanceAnimation() override;

    static void configureToggleButton (juce::TextButton& button, const juce::String& text);
    void paintModules (juce::Graphics& g) const;

    std::array<PageKnob, knobCount> knobs;
    std::array<juce::TextButton, moduleCount> toggles;
    std::array<juce::Rectangle<int>, moduleCount> moduleBounds{};
    // The six panels depend only on the page's size.
    LayerCache panelLayer;

    friend struct FxPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPage)
};

// The six module rectangles in module order: two rows of three inside an 18-unit margin, with
// 10-unit gaps; the last column and the bottom row take the remainders.
std::array<juce::Rectangle<int>, FxPage::moduleCount> fxModuleAreas (juce::Rectangle<int> pageBounds);

// Inside one module: the switch at the right of its row, and two rows of knob boxes in member
// order (the first row's `firstRowKnobs`, then the second row's `secondRowKnobs`).
struct FxModuleLayout
{
    juce::Rectangle<int> toggle;
    std::array<juce::Rectangle<int>, 8> knobs{};
};
FxModuleLayout fxModuleLayout (juce::Rectangle<int> module, int toggleWidth, int firstRowKnobs, int secondRowKnobs);

// The header band of an effect module: the title over the whole band, the subtitle in its
// right part (at most 250 wide), drawn over the title's right end.
ModuleHeader fxModuleHeader (juce::Rectangle<int> module);
ModulePanelStyle fxModulePanelStyle();
} // namespace solvane
