#pragma once

#include "EditorPage.h"
#include "pages/EnvelopeGraph.h"

#include <array>
#include <utility>

struct EnvelopePageTestAccess;

namespace solvane
{
// The page behind the "Env" tab: the amplitude, gesture, body and spectral envelopes, each a
// module with a draggable graph over six knobs.
class EnvelopePage : public EditorPage
{
public:
    static constexpr int knobCount = 24;

    explicit EnvelopePage (SolvaneOrvinXAudioProcessor& processor);
    ~EnvelopePage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& subtitle,
                     juce::Colour colour) const;

private:
    void afterIndicatorRefresh() override;
    void paintModules (juce::Graphics& g) const;

    EnvelopeGraph ampGraph;
    EnvelopeGraph gestureGraph;
    EnvelopeGraph bodyGraph;
    EnvelopeGraph spectralGraph;
    std::array<PageKnob, knobCount> knobs;
    juce::Rectangle<int> ampArea, gestureArea, bodyArea, spectralArea;

    // The module panels depend only on the page's size.
    LayerCache panelLayer;

    friend struct ::EnvelopePageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopePage)
};

// What both envelope pages share: the 2 x 2 grid of modules, the module's inner layout and
// the panel's look.
constexpr int envelopeModuleKnobCount = 6;

// Module rectangles in reading order: an 18-unit margin and 12-unit gutters.
std::array<juce::Rectangle<int>, 4> envelopeModuleAreas (juce::Rectangle<int> pageBounds);

struct EnvelopeModuleLayout
{
    juce::Rectangle<int> graph;
    std::array<juce::Rectangle<int>, envelopeModuleKnobCount> knobs;
};

// Header strip, graph (132 high, inset 2), a 4-unit gap and the knob row, inside the module
// reduced by 10.
EnvelopeModuleLayout envelopeModuleLayout (juce::Rectangle<int> area);

// Places a module's graph and its six knobs (from `firstKnob` on) in its area.
void placeEnvelopeModule (juce::Rectangle<int> area, EnvelopeGraph& graph, PageKnob* firstKnob);

ModulePanelStyle envelopeModuleStyle();

// A knob as a page's table gives it.
struct PageKnobSpec
{
    const char* caption;
    juce::Colour colour;
    PageKnob::ValueStyle style;
};

// Builds a page's knobs by value from `spec` (index -> PageKnobSpec), in index order.
template <typename Spec, size_t... Index>
std::array<PageKnob, sizeof...(Index)> makePageKnobs (Spec spec, std::index_sequence<Index...>)
{
    return {{PageKnob (spec (Index).caption, spec (Index).colour, spec (Index).style)...}};
}
} // namespace solvane
