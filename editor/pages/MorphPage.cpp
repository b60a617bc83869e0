/*
 * Sets up the Shape tab as a mapping page over the shape parameter table. Its module panels put
 * the subtitle on its own line under the title instead of beside it. The phase step for each tick
 * comes from the current shapeShimmer and shapeFrost values.
 */
#include "pages/MorphPage.h"

namespace solvane
{
MorphPage::MorphPage (SolvaneOrvinXAudioProcessor& processor)
    : MappingPage (processor, shapePageTable(), {136, shapeDisplayRectangle, true}, 30)
{
}

MorphPage::~MorphPage()
{
    // Drops the parameter attachments while the page's controls still exist.
    releaseAttachments();
}

float MorphPage::phaseAfterTick (float phase, float level) const
{
    return shapePhaseAfterTick (phase, level, getParameterValue ("shapeShimmer", 0.0f), getParameterValue ("shapeFrost", 0.0f));
}

void MorphPage::drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title,
                            const juce::String& subtitle, juce::Colour colour) const
{
    // The panel without its side-by-side header: this page stacks the subtitle under the title.
    drawModulePanel (g, bounds, {}, {}, colour);
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    const auto x = bounds.getX() + 12;
    const auto y = bounds.getY();
    const auto h = bounds.getHeight();
    const auto innerWidth = juce::jmax (bounds.getWidth() - 24, 0);
    g.setFont (juce::Font (11.6f));
    g.setColour (colour.brighter (0.18f).withAlpha (0.88f));
    g.drawFittedText (title, {x, y, innerWidth, juce::jmin (h, 20)}, juce::Justification::centredLeft, 1);

    // The subtitle starts 17 px down, overlapping the 20 px title box by 3 px. Both boxes clamp to
    // the panel height, so a short panel gives them zero or small heights instead of negative
    // ones.
    const auto subtitleTop = juce::jmin (h, 17);
    g.setFont (juce::Font (9.4f));
    g.setColour (juce::Colours::white.withAlpha (0.38f));
    g.drawFittedText (subtitle, {x, y + subtitleTop, innerWidth, juce::jmin (h - subtitleTop, 14)},
                      juce::Justification::centredLeft, 1);

    drawModuleRule (g, bounds, colour, 32.0f);
}
} // namespace solvane
