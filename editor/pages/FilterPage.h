#pragma once

#include "EditorPage.h"
#include "LayerCache.h"
#include "ParameterGesture.h"
#include "pages/EnvelopeGraph.h"
#include "pages/FilterResponse.h"

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>

struct FilterPageTestAccess;

namespace solvane
{
// The page behind the "Filter" tab: both filters with their response displays (which double as
// cutoff and resonance pads), the filter envelope, the routing and the spectral character.
class FilterPage : public EditorPage
{
public:
    static constexpr int knobsPerModule = 6;
    static constexpr int knobCount = 4 * knobsPerModule;
    static constexpr int halfKnobCount = 2 * knobsPerModule;

    // Seconds on a steadily running clock; the character display's drift follows it.
    using Clock = std::function<double()>;

    explicit FilterPage (SolvaneOrvinXAudioProcessor& processor);
    ~FilterPage() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    juce::Rectangle<float> getFilterResponseGraphBounds (int filterIndex) const;
    void drawFilterResponse (juce::Graphics& g, juce::Rectangle<int> area, int filterIndex) const;
    void drawCharacterDisplay (juce::Graphics& g, juce::Rectangle<int> area) const;
    void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& subtitle,
                     juce::Colour accent) const;
    void drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text) const;

    // The settings display `filterIndex` pictures, from the parameter state's raw values.
    FilterResponseSettings readFilterResponseSettings (int filterIndex) const;
    CharacterValues readCharacterValues() const;

    void setCharacterClock (Clock newClock);

private:
    void afterIndicatorRefresh() override;

    void updateFilterResponseFromMouse (juce::Point<float> position);
    void updateFilterResponseCursor (juce::Point<float> position);
    void endResponseDrag();
    void setResponseCursor (bool crosshair);

    static void configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items);
    static void configureToggleButton (juce::TextButton& button, const juce::String& text);

    void paintStaticLayer (juce::Graphics& g, const std::array<FilterResponseSettings, 2>& settings) const;
    void drawFilterResponseFrame (juce::Graphics& g, juce::Rectangle<int> area, int filterIndex, bool enabled) const;
    void drawFilterResponseCurve (juce::Graphics& g, juce::Rectangle<int> area, int filterIndex,
                                  const FilterResponseSettings& settings) const;
    void drawCharacterFrame (juce::Graphics& g, juce::Rectangle<int> area) const;
    void drawCharacterStrands (juce::Graphics& g, juce::Rectangle<int> area) const;
    void layOutFilterPanel (juce::Rectangle<int> panel, std::array<juce::ComboBox*, 3> boxes, juce::Rectangle<int>& graphBounds,
                            PageKnob* firstKnob);

    PageKnob& knob (int index) noexcept;
    std::array<juce::ComboBox*, 7> comboBoxes() noexcept;
    std::array<juce::TextButton*, 2> enableButtons() noexcept { return {&filter1EnableButton, &filter2EnableButton}; }

    std::array<PageKnob, halfKnobCount> filterKnobs;
    EnvelopeGraph filterEnvelopeGraph;
    std::array<PageKnob, halfKnobCount> envelopeAndCharacterKnobs;
    juce::ComboBox filter1ModelBox, filter1ModeBox, filter1SlopeBox;
    juce::ComboBox filter2ModelBox, filter2ModeBox, filter2SlopeBox;
    juce::ComboBox routingBox;
    juce::TextButton filter1EnableButton, filter2EnableButton;

    std::array<juce::Rectangle<int>, 4> moduleBounds;
    std::array<juce::Rectangle<int>, 2> responseGraphBounds;
    juce::Rectangle<int> characterDisplayBounds;

    // A response drag: one gesture per dragged parameter, opened by the press and closed by the
    // release or by the page going away.
    ParameterGesture cutoffGesture;
    ParameterGesture resonanceGesture;
    int activeResponseFilter = -1;
    bool responseHover = false;
    bool responseDragging = false;

    Clock characterClock;

    // Raw values the displays read, resolved once; null for a parameter the state lacks. Per
    // filter: cutoff, resonance, mode, slope, model, enabled.
    std::array<std::array<std::atomic<float>*, 6>, 2> responseValues{};
    // Formant, air damping, low focus, harmonic, stereo, motion.
    std::array<std::atomic<float>*, 6> characterValues{};

    // Page tint, panels, captions and display frames; they change with the layout and the two
    // filters' on/off states only.
    LayerCache staticLayer;

    friend struct ::FilterPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPage)
};

// The header boxes of a filter panel: the title as wide as its text, the subtitle after the room
// the header switch takes.
ModuleHeader filterModuleHeader (juce::Rectangle<int> area, const juce::String& title);
} // namespace solvane
