/*
 * Declares the Motion page, which keeps its 26 knobs in one array: the three LFOs take six each at
 * indices 0 to 17, and the two random sources take four each from index 18. The layout methods
 * store the page's panel, display and shaping rectangles in the area fields, and the painting and
 * display-drawing methods read those fields afterwards. The two RandomHistory fields feed
 * drawRandomDisplay. staticLayer caches the parts of the picture that change only with the layout.
 * The small accessors return fixed-size arrays, so code can handle the three LFOs or the five
 * switches in one loop.
 */
#pragma once

#include "EditorPage.h"
#include "LayerCache.h"
#include "pages/ModulationDisplays.h"

#include <array>
#include <initializer_list>

namespace solvane
{
// The page behind the "Motion" tab: three LFOs and two smoothed random sources, each with its
// switch, knobs and a live display.
class LfoPage : public EditorPage
{
public:
    // 26 is three LFOs of six knobs (18) plus two random sources of four knobs (8), and it sizes
    // the knobs array.
    static constexpr int knobCount = 26;
    static constexpr int knobsPerLfo = 6;
    static constexpr int knobsPerRandom = 4;
    // Random knobs follow the LFO knobs. With four knobs each, the two random sources run from
    // index 18 to index 25, the last slot of the 26.
    static constexpr int firstRandomKnob = 3 * knobsPerLfo;

    explicit LfoPage (SolvaneOrvinXAudioProcessor& processor);
    ~LfoPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Every value the display needs is passed in, so the method reads no parameter state itself.
    void drawWaveformDisplay (juce::Graphics& g, juce::Rectangle<int> area, int shapeIndex, float phaseOffset, float smoothing,
                              float bend, float bias, float depth, float livePhase, bool enabled, const juce::String& name,
                              juce::Colour accent) const;
    void drawRandomDisplay (juce::Graphics& g, juce::Rectangle<int> area, const RandomHistory& history, float liveValue,
                            const juce::String& name, juce::Colour accent) const;

private:
    void advanceAnimation() override;
    void afterIndicatorRefresh() override;

    static void configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items);
    static void configureToggleButton (juce::TextButton& button);
    void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& subtitle,
                     juce::Colour accent) const;
    void drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text) const;
    void drawTargetLabel (juce::Graphics& g, juce::Rectangle<int> area) const;
    void drawRandomTitle (juce::Graphics& g, juce::Rectangle<int> column, const juce::TextButton& toggle,
                          const juce::String& title) const;

    void paintPanelsAndFrames (juce::Graphics& g) const;

    // Fills in the panel's display and shaping rectangles through the reference parameters. The
    // third LFO has no shaping-area field, so it uses its own layout method.
    void layOutLfoPanel (juce::Rectangle<int> area, const juce::String& title, int firstKnob, juce::ComboBox& shapeBox,
                         juce::TextButton& toggle, juce::Rectangle<int>& displayArea, juce::Rectangle<int>& shapingArea);
    void layOutThirdLfoPanel (juce::Rectangle<int> area);
    void layOutRandomColumn (juce::Rectangle<int> column, const juce::String& title, int firstKnob, juce::TextButton& toggle,
                             juce::Rectangle<int>& displayArea);

    // Has no bounds check, so the index must lie between 0 and knobCount - 1.
    PageKnob& knob (int index) noexcept { return knobs[static_cast<size_t> (index)]; }
    std::array<juce::ComboBox*, 3> shapeBoxes() noexcept { return {&lfo1ShapeBox, &lfo2ShapeBox, &lfo3ShapeBox}; }
    // Returns copies of the display rectangles, so the result reflects the layout from the last
    // resized call.
    std::array<juce::Rectangle<int>, 3> lfoDisplayAreas() const noexcept
    {
        return {lfo1DisplayArea, lfo2DisplayArea, lfo3DisplayArea};
    }
    // Lists the three LFO switches first and then the two random switches, the same order the
    // knobs use.
    std::array<juce::TextButton*, 5> enableButtons() noexcept
    {
        return {&lfo1EnableButton, &lfo2EnableButton, &lfo3EnableButton, &random1EnableButton, &random2EnableButton};
    }

    std::array<PageKnob, knobCount> knobs;
    juce::ComboBox lfo1ShapeBox;
    juce::ComboBox lfo2ShapeBox;
    juce::ComboBox lfo3ShapeBox;
    juce::TextButton lfo1EnableButton;
    juce::TextButton lfo2EnableButton;
    juce::TextButton lfo3EnableButton;
    juce::TextButton random1EnableButton;
    juce::TextButton random2EnableButton;

    juce::Rectangle<int> lfo1Area, lfo2Area, lfo3Area, randomArea;
    juce::Rectangle<int> lfo1ShapingArea, lfo2ShapingArea;
    juce::Rectangle<int> lfo1DisplayArea, lfo2DisplayArea, lfo3DisplayArea;
    juce::Rectangle<int> random1Area, random2Area;
    juce::Rectangle<int> random1DisplayArea, random2DisplayArea;
    // Value-initialised, so a random display has defined data before any animation tick has filled
    // it.
    RandomHistory random1History{};
    RandomHistory random2History{};
    // Panels, captions and display frames: they change only with the layout.
    LayerCache staticLayer;

    friend struct LfoPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPage)
};

// The header boxes of an LFO panel: the title as wide as its text, the subtitle after the
// room that the header switch takes.
ModuleHeader lfoModuleHeader (juce::Rectangle<int> area, const juce::String& title);
} // namespace solvane
