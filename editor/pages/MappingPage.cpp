/*
 * Implements the shared frame of the mapping pages. The constructor builds the 24 knobs from the
 * page's table, attaches each one to its parameter, caches its raw atomic value and starts the
 * timer. Each timer tick advances the animation phase through the subclass's phaseAfterTick, using
 * the output level. resized lays out the 2 x 2 module grid and the knob strips, and drops the
 * cached images. paint draws the cached static layer with the display regions cut out, then draws
 * each module's smoke display through that module's own cache. The subclass supplies the module
 * panel drawing and the phase rule.
 */
#include "pages/MappingPage.h"

#include "PluginProcessor.h"

#include <cstring>
#include <utility>

namespace solvane
{
namespace
{
template <size_t... I> std::array<PageKnob, sizeof...(I)> makeKnobs (const MappingPageTable& table, std::index_sequence<I...>)
{
    return {{PageKnob (table.knobs[I].caption, table.knobs[I].colour, table.knobs[I].style)...}};
}
} // namespace

MappingPage::MappingPage (SolvaneOrvinXAudioProcessor& processor, const MappingPageTable& pageTable, Layout pageLayout,
                          int timerHz)
    : EditorPage (processor), table (pageTable), layout (pageLayout),
      knobs (makeKnobs (pageTable, std::make_index_sequence<mappingKnobCount>{}))
{
    drawBackdropUnderStaticLayer();
    for (auto& knob : knobs)
    {
        knob.setCompactLayout (true);
        addAndMakeVisible (knob);
    }
    auto& state = processorRef.getValueTreeState();
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // The attachment and the raw pointer both come from the same parameter id at index i, so
        // rawValues[i] always mirrors knobs[i]. The pointer stays null when the state has no such
        // id, and the readers below then use 0 or the fallback.
        attachKnob (table.knobs[i].parameterId, knobs[i]);
        rawValues[i] = state.getRawParameterValue (table.knobs[i].parameterId);
    }
    // The timer starts last, after every knob and pointer is in place.
    startPageTimer (timerHz);
}

MappingPage::~MappingPage()
{
    // The destructor body runs before the knobs members are destroyed, so releasing the
    // attachments here happens while the knobs still exist.
    releaseAttachments();
}

juce::Rectangle<float> MappingPage::getDisplayRectangle (int module) const
{
    return layout.displayRectangle (getModuleBounds (module));
}

ModuleValues MappingPage::getModuleValues (int module) const
{
    ModuleValues raw{};
    for (size_t k = 0; k < raw.size(); ++k)
    {
        // Module m reads six consecutive slots starting at m * mappingKnobsPerModule. For example,
        // module 2 reads slots 12 to 17.
        const auto* value = rawValues[static_cast<size_t> (module * mappingKnobsPerModule) + k];
        raw[k] = value != nullptr ? value->load() : 0.0f;
    }
    // Clamps each value to its knob's lowest value and 1, so the displays never see values out of
    // range.
    return clampedModuleValues (table, module, raw);
}

float MappingPage::getParameterValue (const char* parameterId, float fallback) const
{
    // Checks the page's own ids first and reuses the cached pointers. Only an id that is not on
    // this page costs a lookup in the parameter state.
    for (size_t i = 0; i < rawValues.size(); ++i)
        if (std::strcmp (table.knobs[i].parameterId, parameterId) == 0)
            return rawValues[i] != nullptr ? rawValues[i]->load() : fallback;
    const auto* raw = processorRef.getValueTreeState().getRawParameterValue (parameterId);
    return raw != nullptr ? raw->load() : fallback;
}

float MappingPage::getOutputLevel() const
{
    // An installed source replaces the meter reading completely.
    if (outputLevelSource)
        return outputLevelSource();
    const auto meters = processorRef.getOutputMeterLevels();
    return displayOutputLevel (meters.left, meters.right);
}

void MappingPage::advanceAnimation()
{
    // The level is passed on, so the subclass's rule can make the phase move faster as the output
    // gets louder.
    animationPhase = phaseAfterTick (animationPhase, getOutputLevel());
}

void MappingPage::resized()
{
    // The grid is computed first, because the knob bounds below and getDisplayRectangle both read
    // moduleBounds.
    moduleBounds = mappingModuleGrid (getLocalBounds());
    // The cached images were drawn at the old size, so they are discarded here.
    panels.invalidate();
    for (auto& cache : displayCaches)
        cache.clear();
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // Knob i belongs to module i / mappingKnobsPerModule, at slot i % mappingKnobsPerModule.
        // With six per module, knob 14 goes to module 2, slot 2.
        const auto module = static_cast<int> (i) / mappingKnobsPerModule;
        const auto knob = static_cast<int> (i) % mappingKnobsPerModule;
        knobs[i].setBounds (mappingKnobBounds (moduleBounds[static_cast<size_t> (module)], knob, layout.knobStripTop));
    }
}

void MappingPage::paint (juce::Graphics& g)
{
    // The regions are computed once and used both to clip the live Graphics and to clip the cached
    // layer.
    std::array<juce::Rectangle<int>, mappingModuleCount> regions;
    for (int m = 0; m < mappingModuleCount; ++m)
        regions[static_cast<size_t> (m)] = premiumDisplayRegion (getDisplayRectangle (m));
    {
        // The saved state limits the clip exclusions to this block, so the displays drawn later
        // are not clipped away.
        const juce::Graphics::ScopedSaveState saved (g);
        for (const auto& region : regions)
            g.excludeClipRegion (region);
        // The cached image gets the same holes where the displays go. The displays' own images
        // supply those pixels, so nothing is drawn twice.
        drawStaticLayer (g, panels, 0,
                         [&] (juce::Graphics& layer)
                         {
                             for (const auto& region : regions)
                                 layer.excludeClipRegion (region);
                             paintBackdrop (layer);
                         });
    }
    // What lies under a display: the backdrop too where the page draws it.
    const auto underKey = isOpaque() ? backdropUnderPageKey() + 1 : 0;
    // When the key changes, all four display caches are cleared, so each display is redrawn over
    // the new backdrop.
    if (underKey != displayUnderKey)
    {
        displayUnderKey = underKey;
        for (auto& cache : displayCaches)
            cache.clear();
    }
    // drawPremiumDisplay receives this lambda to paint the backdrop under a display, with the
    // page's underlay first and the panels on top of it.
    const auto paintUnder = [this] (juce::Graphics& layer)
    {
        paintBackdropUnderPage (layer);
        paintBackdrop (layer);
    };

    // The level is read once, so all four displays in one paint share the same value.
    const auto level = getOutputLevel();
    for (int m = 0; m < mappingModuleCount; ++m)
    {
        const auto& module = table.modules[static_cast<size_t> (m)];
        const auto values = getModuleValues (m);
        const PremiumDisplayContent content{
            getDisplayRectangle (m), module.colour, table.activity (m, values), level, module.caption, table.layers (m, values),
            animationPhase,          module.style};
        drawPremiumDisplay (g, content, displayCaches[static_cast<size_t> (m)], paintUnder);
    }
}

void MappingPage::paintBackdrop (juce::Graphics& g)
{
    if (layout.dimsBackground)
        g.fillAll (juce::Colours::black.withAlpha (0.08f));
    // Draws one panel per table module, using the bounds from the last resized call.
    for (size_t m = 0; m < table.modules.size(); ++m)
        drawModule (g, moduleBounds[m], table.modules[m].title, table.modules[m].subtitle, table.modules[m].colour);
}

void MappingPage::visibilityChanged()
{
    // A hidden page keeps no images.
    if (!isVisible())
    {
        // The images are dropped only when the page is hidden. Becoming visible again makes the
        // next paint rebuild them.
        panels.invalidate();
        for (auto& cache : displayCaches)
            cache.clear();
    }
}

void MappingPage::drawModuleRule (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour, float offset)
{
    // Empty bounds draw nothing, which also keeps the 24-unit inset below from producing a
    // rectangle of negative width.
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;
    // The half-unit offset centres the line on the pixel grid.
    const auto x = static_cast<float> (bounds.getX()) + 0.5f;
    const auto y = static_cast<float> (bounds.getY()) + 0.5f;
    const auto w = static_cast<float> (juce::jmax (bounds.getWidth() - 1, 0));
    g.setColour (colour.withAlpha (0.18f));
    // The line is inset by 12 units on each side. For bounds 200 wide, w is 199 and the line runs
    // 175 units from x + 12.
    g.fillRect (juce::Rectangle<float> (x + 12.0f, y + offset, w - 24.0f, 1.0f));
}
} // namespace solvane
