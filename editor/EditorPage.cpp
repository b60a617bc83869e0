/*
 * Gives each tab page its shared plumbing: it binds sliders, switches and combo boxes to processor
 * parameters through owned attachments, and its timer runs, on each tick of a showing page, the
 * animation hook, then the modulation indicator feed, then the after-refresh hook. It also decides
 * the page's opacity. A page becomes opaque only once it has asked to draw the backdrop under its
 * static layer and has been handed a backdrop that can paint. drawStaticLayer then bakes that
 * backdrop into the cached layer, under a key that follows both pictures. The free helpers lay out
 * and paint module panels, style selectors and map meter levels for display.
 */
#include "EditorPage.h"

#include "EditorLookAndFeels.h"

#include "PluginProcessor.h"

#include <cmath>

namespace solvane
{
EditorPage::EditorPage (SolvaneOrvinXAudioProcessor& processor) : processorRef (processor)
{
    // Pages start transparent; only updateOpacity turns a page opaque, and only when both the
    // backdrop flag and a backdrop paint function are present.
    setOpaque (false);
}

EditorPage::~EditorPage()
{
    // When a page's own destructor has already released everything, this second call finds the
    // vectors empty and only stops the timer again.
    releaseAttachments();
}

void EditorPage::attachKnob (const char* parameterId, PageKnob& knob, bool showsIndicator)
{
    // The page owns the attachment, but indicatorKnobs keeps a bare pointer to the knob, so that
    // entry must go before the knob does, which releaseAttachments arranges.
    attachments.push_back (
        std::make_unique<SliderAttachment> (processorRef.getValueTreeState(), juce::String (parameterId), knob.getSlider()));
    if (showsIndicator)
        indicatorKnobs.push_back ({&knob, juce::String (parameterId)});
}

void EditorPage::attachButton (const char* parameterId, juce::Button& button)
{
    buttonAttachments.push_back (
        std::make_unique<ButtonAttachment> (processorRef.getValueTreeState(), juce::String (parameterId), button));
    // A switch changes only with its state or the pointer, both of which repaint it: between
    // those a frame blends its last picture.
    button.setBufferedToImage (true);
}

void EditorPage::attachComboBox (const char* parameterId, juce::ComboBox& box)
{
    comboBoxAttachments.push_back (
        std::make_unique<ComboBoxAttachment> (processorRef.getValueTreeState(), juce::String (parameterId), box));
}

void EditorPage::releaseAttachments()
{
    // Stops ticks before the knob pointers they read are cleared below.
    stopTimer();
    // Popping from the back destroys attachments in the reverse of the order the page made them.
    while (!attachments.empty())
        attachments.pop_back();
    while (!comboBoxAttachments.empty())
        comboBoxAttachments.pop_back();
    while (!buttonAttachments.empty())
        buttonAttachments.pop_back();
    indicatorKnobs.clear();
}

void EditorPage::tick (bool showing)
{
    // A hidden page's tick returns before any hook, so its animation does not advance while it is
    // off screen.
    if (!showing)
        return;

    // The order matters: animation steps land before the indicators are read, and the
    // after-refresh repaints then see both.
    advanceAnimation();
    refreshModulationIndicators();
    afterIndicatorRefresh();
}

void EditorPage::refreshModulationIndicators()
{
    // Each tick asks the processor afresh, by parameter ID, for the amount of every knob attached
    // with showsIndicator.
    for (auto& entry : indicatorKnobs)
        entry.knob->setModulationAmount (processorRef.getModulationLedAmountForParameter (entry.parameterId));
}

void EditorPage::setBackdrop (Backdrop backdropToUse)
{
    backdrop = std::move (backdropToUse);
    updateOpacity();
}

void EditorPage::drawBackdropUnderStaticLayer()
{
    // A one-way switch: no call here clears it.
    backdropUnderStaticLayer = true;
    updateOpacity();
}

void EditorPage::updateOpacity()
{
    // For example, with the flag set but a backdrop whose paint is empty, the page stays
    // transparent.
    const auto opaque = backdropUnderStaticLayer && backdrop.paint != nullptr;
    // Returning early avoids rebuilding a cached image when the opacity has not changed.
    if (opaque == isOpaque())
        return;
    setOpaque (opaque);
    // A page kept in an image keeps it in the format of its opacity when it was made.
    if (getCachedComponentImage() != nullptr)
    {
        // Turning the buffer off and on again drops the old image, so the new one is made in the
        // current opacity's format.
        setBufferedToImage (false);
        setBufferedToImage (true);
    }
}

void EditorPage::drawStaticLayer (juce::Graphics& g, LayerCache& cache, std::uint64_t key,
                                  const std::function<void (juce::Graphics&)>& paintLayer)
{
    drawStaticLayer (g, cache, getLocalBounds(), key, paintLayer);
}

void EditorPage::drawStaticLayer (juce::Graphics& g, LayerCache& cache, juce::Rectangle<int> area, std::uint64_t key,
                                  const std::function<void (juce::Graphics&)>& paintLayer)
{
    // The cache is told the page's opacity on each draw, so its image matches the page's current
    // format.
    cache.setOpaque (isOpaque());
    if (!isOpaque())
    {
        // A transparent page caches its layer under the page's key alone, with no backdrop in it.
        cache.draw (g, area, key, paintLayer);
        return;
    }

    // The page's own key and the backdrop's, mixed so that a change of either draws again.
    const auto mixed = key ^ (backdropUnderPageKey() * 0x9E3779B97F4A7C15ull);
    cache.draw (g, area, mixed,
                [this, &paintLayer] (juce::Graphics& layer)
                {
                    // Inside the one cached image, the backdrop goes down first and the page's
                    // layer is painted over it.
                    paintBackdropUnderPage (layer);
                    paintLayer (layer);
                });
}

void EditorPage::paintBackdropUnderPage (juce::Graphics& g) const
{
    if (!isOpaque())
        return;
    // The backdrop painter adds its own transform, so the saved state restores the page's
    // coordinates before paintLayer draws.
    const juce::Graphics::ScopedSaveState saved (g);
    backdrop.paint (g, *this);
}

std::uint64_t EditorPage::backdropUnderPageKey() const
{
    // Gives 0 when the page is transparent or the backdrop has no key function.
    return isOpaque() && backdrop.key != nullptr ? backdrop.key() : 0;
}

void EditorPage::timerCallback()
{
    tick (isShowing());
}

void setControlAlpha (juce::Component& control, float alpha)
{
    control.setAlpha (alpha);
    // The image is kept only while the control is dimmed; at full alpha the control paints
    // directly again.
    control.setBufferedToImage (alpha < 1.0f);
}

ModuleHeader moduleHeaderBoxes (juce::Rectangle<int> bounds, int headerHeight, int titleShareNumerator, int titleShareDenominator)
{
    // A 12-unit margin on each side. For example, width 224 with a 1/2 share gives innerWidth 200
    // and half 100: the title box spans x+12 to x+112 and the subtitle box takes the other 100. A
    // denominator of 0 counts as 1, so a numerator of 1 then gives the title all the width.
    const auto innerWidth = juce::jmax (bounds.getWidth() - 24, 0);
    const auto half = innerWidth * titleShareNumerator / juce::jmax (titleShareDenominator, 1);
    // The band never grows taller than the bounds: a header height of 24 in bounds 18 high gives a
    // band 18 high.
    const auto bandHeight = juce::jmin (bounds.getHeight(), headerHeight);
    return {{bounds.getX() + 12, bounds.getY(), half, bandHeight},
            {bounds.getX() + 12 + half, bounds.getY(), innerWidth - half, bandHeight}};
}

void drawModulePanel (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                      juce::Colour colour, const ModulePanelStyle& style)
{
    drawModulePanel (g, bounds, title, subtitle, colour, style,
                     moduleHeaderBoxes (bounds, style.headerHeight, style.titleShareNumerator, style.titleShareDenominator));
}

void drawModulePanel (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                      juce::Colour colour, const ModulePanelStyle& style, const ModuleHeader& header)
{
    // Empty bounds draw nothing at all, not even the shadow.
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    const auto inset = style.panelInset;
    const juce::Rectangle<float> r (static_cast<float> (bounds.getX()) + inset, static_cast<float> (bounds.getY()) + inset,
                                    juce::jmax (static_cast<float> (bounds.getWidth()) - 2.0f * inset, 0.0f),
                                    juce::jmax (static_cast<float> (bounds.getHeight()) - 2.0f * inset, 0.0f));

    g.setColour (juce::Colours::black.withAlpha (style.shadowAlpha));
    // The shadow is the panel shape moved down by shadowOffset and drawn first, so the body covers
    // it except along the lower edge.
    g.fillRoundedRectangle (r.translated (0.0f, style.shadowOffset), style.cornerSize);

    // A diagonal gradient from the panel colour at topAlpha, at the top-left, to bodyEndColour at
    // the bottom-right, with the two style stops in between.
    juce::ColourGradient body (colour.withAlpha (style.topAlpha), r.getTopLeft(), style.bodyEndColour, r.getBottomRight(), false);
    body.addColour (style.firstStop, style.firstStopColour);
    body.addColour (style.secondStop, style.secondStopColour);
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, style.cornerSize);

    // Like a plain reduction, but the size never goes negative when the inset exceeds half the
    // panel.
    const auto reduced = [] (juce::Rectangle<float> rect, float d)
    {
        return juce::Rectangle<float> (rect.getX() + d, rect.getY() + d, juce::jmax (rect.getWidth() - 2.0f * d, 0.0f),
                                       juce::jmax (rect.getHeight() - 2.0f * d, 0.0f));
    };
    g.setColour (colour.withAlpha (style.borderAlpha));
    g.drawRoundedRectangle (reduced (r, style.borderInset), style.cornerSize, style.borderThickness);
    g.setColour (juce::Colours::white.withAlpha (style.innerBorderAlpha));
    g.drawRoundedRectangle (reduced (r, style.innerBorderInset), style.innerCornerSize, 1.0f);

    if (style.separatorAlpha > 0.0f)
    {
        g.setColour (colour.withAlpha (style.separatorAlpha));
        // The line keeps the same 12.5-unit margins as the header boxes, and its width is clamped
        // to 0 for narrow bounds.
        g.fillRect (juce::Rectangle<float> (static_cast<float> (bounds.getX()) + 12.5f,
                                            static_cast<float> (bounds.getY()) + style.separatorTop,
                                            static_cast<float> (juce::jmax (bounds.getWidth() - 25, 0)), 1.0f));
    }

    g.setFont (juce::Font (style.titleFontHeight));
    g.setColour (
        (style.titleInWhite ? juce::Colours::white : colour.brighter (style.titleBrightness)).withAlpha (style.titleAlpha));
    // Both texts are fitted to a single line in their header boxes.
    g.drawFittedText (title, header.title, juce::Justification::centredLeft, 1);
    g.setFont (juce::Font (style.subtitleFontHeight));
    g.setColour ((style.subtitleInAccent ? colour : juce::Colours::white).withAlpha (style.subtitleAlpha));
    g.drawFittedText (subtitle, header.subtitle, style.subtitleJustification, 1);
}

void styleComboBox (juce::ComboBox& box, juce::Colour background, juce::Colour outline, juce::Colour text, juce::Colour arrow)
{
    box.setColour (juce::ComboBox::backgroundColourId, background);
    box.setColour (juce::ComboBox::outlineColourId, outline);
    box.setColour (juce::ComboBox::textColourId, text);
    box.setColour (juce::ComboBox::arrowColourId, arrow);
    box.setJustificationType (juce::Justification::centred);
    box.setLookAndFeel (&solvaneComboLookAndFeel());
}

float displayOutputLevel (float left, float right)
{
    // A NaN or negative meter reads as silence.
    const auto silentIfNotPositive = [] (float v) { return v > 0.0f ? v : 0.0f; };
    // For example, left 0.25 and right NaN give a peak of 0.25 and a result of 1.32 × 0.5 = 0.66.
    // Any peak of about 0.574 or more reaches the clamp at 1.
    const auto peak = juce::jmax (silentIfNotPositive (left), silentIfNotPositive (right));
    return juce::jmin (1.0f, 1.32f * std::sqrt (peak));
}
} // namespace solvane
