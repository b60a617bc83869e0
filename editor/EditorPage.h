#pragma once

#include "LayerCache.h"
#include "PageKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SolvaneOrvinXAudioProcessor;

namespace solvane
{
// The frame every tab page shares: the processor, the knob attachments, a timer that works
// only while the page shows, and the refresh of the knobs' modulation indicators.
class EditorPage : public juce::Component, private juce::Timer
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    explicit EditorPage (SolvaneOrvinXAudioProcessor& processor);
    ~EditorPage() override;

    // One timer tick. `showing` stands for isShowing(), so tests can tick a page without a
    // window; a tick of a page that is not showing does nothing at all.
    void tick (bool showing);

    // The window's picture under the pages, as the editor hands it to each page: `paint` draws
    // it in the coordinates of the page it is given, and `key` changes whenever it changes.
    struct Backdrop
    {
        std::function<void (juce::Graphics&, const juce::Component& page)> paint;
        std::function<std::uint64_t()> key;
    };
    // A page that draws the backdrop under its static layer becomes opaque with it, and the
    // editor then leaves the page's area to the page.
    void setBackdrop (Backdrop backdropToUse);
    const Backdrop& getBackdrop() const noexcept { return backdrop; }

protected:
    // Binds the knob's slider to the parameter; with showsIndicator the timer feeds the knob
    // the parameter's live modulation amount.
    void attachKnob (const char* parameterId, PageKnob& knob, bool showsIndicator = true);
    void attachButton (const char* parameterId, juce::Button& button);
    void attachComboBox (const char* parameterId, juce::ComboBox& box);

    // Every page's destructor calls this first: the attachments must go while the controls
    // they bind still exist.
    void releaseAttachments();

    void startPageTimer (int hz) { startTimerHz (hz); }
    void stopPageTimer() { stopTimer(); }

    // Runs before the indicator refresh of a showing tick (animation steps, history feeds).
    virtual void advanceAnimation() {}
    // Runs after the indicator refresh of a showing tick (repaints of live displays).
    virtual void afterIndicatorRefresh() {}

    void refreshModulationIndicators();

    // Called once by a page whose static layer covers its whole area: from then on, with a
    // backdrop set, drawStaticLayer keeps the backdrop in the layer and the page is opaque.
    void drawBackdropUnderStaticLayer();
    // Draws the page's static layer from `cache` (see LayerCache::draw) over the page, or over
    // `area` alone: over the backdrop and opaque where the page draws the backdrop, transparent
    // otherwise.
    void drawStaticLayer (juce::Graphics& g, LayerCache& cache, std::uint64_t key,
                          const std::function<void (juce::Graphics&)>& paintLayer);
    void drawStaticLayer (juce::Graphics& g, LayerCache& cache, juce::Rectangle<int> area, std::uint64_t key,
                          const std::function<void (juce::Graphics&)>& paintLayer);
    // The editor's backdrop in the page's coordinates, for layers of an opaque page; a transparent
    // page draws nothing here. Its key changes whenever that picture does (0 while transparent).
    void paintBackdropUnderPage (juce::Graphics& g) const;
    std::uint64_t backdropUnderPageKey() const;

    SolvaneOrvinXAudioProcessor& processorRef;
    std::vector<std::unique_ptr<SliderAttachment>> attachments;
    std::vector<std::unique_ptr<ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<ComboBoxAttachment>> comboBoxAttachments;

private:
    void timerCallback() override;

    struct IndicatorKnob
    {
        PageKnob* knob = nullptr;
        juce::String parameterId;
    };
    std::vector<IndicatorKnob> indicatorKnobs;

    void updateOpacity();
    Backdrop backdrop;
    bool backdropUnderStaticLayer = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPage)
};

// Sets a control's alpha. A dimmed control keeps its picture in an image, drawn at that alpha,
// instead of being painted through a fresh transparency layer on every frame.
void setControlAlpha (juce::Component& control, float alpha);

// The values of a module panel. The defaults are the reference panel; pages whose panel
// differs set their own values.
struct ModulePanelStyle
{
    float cornerSize = 12.0f;
    float shadowAlpha = 0.30f;
    float shadowOffset = 3.0f;
    float topAlpha = 0.10f;
    float borderAlpha = 0.28f;
    float borderThickness = 1.2f;
    float innerBorderAlpha = 0.06f;
    float innerCornerSize = 10.0f;
    int headerHeight = 24;
    float titleFontHeight = 11.6f;
    float titleBrightness = 0.18f;
    float titleAlpha = 0.86f;
    float subtitleFontHeight = 9.4f;
    float subtitleAlpha = 0.38f;
    // How far the panel sits inside its bounds, and the body gradient after its first colour.
    float panelInset = 0.5f;
    juce::Colour bodyEndColour = juce::Colour (10, 13, 19).withAlpha (0.94f);
    double firstStop = 0.42;
    juce::Colour firstStopColour = juce::Colour (14, 17, 25).withAlpha (0.90f);
    double secondStop = 0.78;
    juce::Colour secondStopColour = juce::Colour (11, 14, 21).withAlpha (0.94f);
    // The title's share of the header band's inner width, as a fraction rounded down.
    int titleShareNumerator = 1;
    int titleShareDenominator = 2;
    // A one-unit line under the header band in the panel colour; 0 draws none. Its top edge
    // sits separatorTop below the bounds' top.
    float separatorAlpha = 0.0f;
    float separatorTop = 25.5f;
    // How far the border and the inner border sit inside the panel.
    float borderInset = 0.5f;
    float innerBorderInset = 2.0f;
    // The title in white instead of the brightened panel colour; the subtitle in the panel
    // colour instead of white; where the subtitle sits in its box.
    bool titleInWhite = false;
    bool subtitleInAccent = false;
    juce::Justification subtitleJustification = juce::Justification::centredRight;
};

// Draws one module panel: shadow, gradient body, border, inner border, and a header band with
// the title at the left and the subtitle at the right.
void drawModulePanel (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                      juce::Colour colour, const ModulePanelStyle& style = {});

// The title and subtitle boxes of a module's header band.
struct ModuleHeader
{
    juce::Rectangle<int> title;
    juce::Rectangle<int> subtitle;
};
ModuleHeader moduleHeaderBoxes (juce::Rectangle<int> bounds, int headerHeight = 24, int titleShareNumerator = 1,
                                int titleShareDenominator = 2);

// The same panel with header boxes of the page's own.
void drawModulePanel (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                      juce::Colour colour, const ModulePanelStyle& style, const ModuleHeader& header);

// A page's selector look: the four colours, centred text and the shared combo look-and-feel
// (which the page resets before the box goes).
void styleComboBox (juce::ComboBox& box, juce::Colour background, juce::Colour outline, juce::Colour text, juce::Colour arrow);

// Output level of the mapping pages' displays: min(1, 1.32 sqrt(max(left, right, 0))).
float displayOutputLevel (float left, float right);
} // namespace solvane
