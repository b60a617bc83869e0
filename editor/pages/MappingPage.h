#pragma once

#include "EditorPage.h"
#include "LayerCache.h"
#include "pages/MappingPageLayers.h"

#include <array>
#include <atomic>
#include <functional>

namespace solvane
{
// The frame of the three mapping pages (Gesture, Shape, Ensemble): 24 knobs in four modules on a
// 2 x 2 grid, each module with a framed smoke display that follows its parameters and the
// output level, animated by the page's timer.
class MappingPage : public EditorPage
{
public:
    ~MappingPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    float getAnimationPhase() const noexcept { return animationPhase; }
    PageKnob& getKnob (int index) { return knobs[static_cast<size_t> (index)]; }
    juce::Rectangle<int> getModuleBounds (int module) const { return moduleBounds[static_cast<size_t> (module)]; }
    juce::Rectangle<float> getDisplayRectangle (int module) const;
    const MappingPageTable& getTable() const noexcept { return table; }

    // The module's six values as its display reads them (raw, clamped).
    ModuleValues getModuleValues (int module) const;

    // The parameter's raw value, or `fallback` when the parameter state has no such parameter.
    float getParameterValue (const char* parameterId, float fallback) const;

    // The displays' level: by default min(1, 1.32 sqrt(peak)) of the processor's output meters.
    float getOutputLevel() const;
    void setOutputLevelSource (std::function<float()> source) { outputLevelSource = std::move (source); }

protected:
    struct Layout
    {
        int knobStripTop;
        juce::Rectangle<float> (*displayRectangle) (juce::Rectangle<int> module);
        bool dimsBackground;
    };

    MappingPage (SolvaneOrvinXAudioProcessor& processor, const MappingPageTable& table, Layout layout, int timerHz);

    virtual float phaseAfterTick (float phase, float level) const = 0;
    virtual void drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title,
                             const juce::String& subtitle, juce::Colour colour) const = 0;

    // The one-unit rule under a module's header, `offset` units below the panel's top edge.
    static void drawModuleRule (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour, float offset);

private:
    void advanceAnimation() override;
    void paintBackdrop (juce::Graphics& g);
    void afterIndicatorRefresh() override { repaint(); }

    const MappingPageTable& table;
    const Layout layout;
    float animationPhase = 0.0f;
    std::array<PageKnob, mappingKnobCount> knobs;
    std::array<juce::Rectangle<int>, mappingModuleCount> moduleBounds{};
    std::array<std::atomic<float>*, mappingKnobCount> rawValues{};
    std::function<float()> outputLevelSource;
    // The page's static layer (background and module panels, without the displays' regions, which
    // the displays' own images carry), kept while the page shows, as are the displays' images.
    std::array<PremiumDisplayCache, mappingModuleCount> displayCaches;
    LayerCache panels;
    std::uint64_t displayUnderKey = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingPage)
};
} // namespace solvane
