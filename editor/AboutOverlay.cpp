/*
 * Lays out and paints the About panel. Free functions work out a scale from the editor's size, a
 * card centred in the overlay, a Close button in the card's bottom strip, and whether a point lies
 * outside the card. The AboutOverlay component calls them from resized, mouseUp and paint, so
 * button placement, click testing and drawing all use one card rectangle. The scale comes from the
 * owning editor's size, while the card is centred in the overlay's own local bounds. A click
 * outside the card and a click on Close both end in the editor's closeAboutPanel.
 */
#include "AboutOverlay.h"

#include "EditorLookAndFeels.h"
#include "PluginEditor.h"

#include <cmath>

namespace solvane
{
namespace
{
// The range aboutPanelScale clamps the editor's scale to, so the card never shrinks or grows past
// these factors however small or large the editor is.
constexpr float minimumPanelScale = 0.85f;
constexpr float maximumPanelScale = 1.35f;
// Subtracted from the panel's width and height in aboutCardBounds, so the card keeps this much of
// the panel uncovered in each direction.
constexpr int windowMargin = 48;

const juce::Colour titleColour (194, 202, 224);
const juce::Colour makerColour (132, 58, 82);
const juce::Colour detailColour (178, 188, 214);
const juce::Colour rimColour (156, 176, 210);

// Whole pixels, halves away from zero.
int scaledPixels (float units, float scale)
{
    // For example, 500 units at scale 0.85 give 425 pixels, and 410 units give 348.5, which
    // becomes 349.
    return static_cast<int> (std::lround (units * scale));
}

// Heights and font sizes here are in plain pixels and are not multiplied by the panel scale. Only
// the card and the Close button scale.
struct TextRow
{
    int height;
    const char* text;
    float fontHeight;
    juce::Colour colour;
};

constexpr int rowGap = 10;

// A gap is a row without text.
const TextRow textRows[] = {
    {32, "Solvane Orvin X", 24.0f, titleColour},
    {22, "by Marlo Audio", 14.0f, makerColour},
    {rowGap, nullptr, 0.0f, {}},
    {19, "Version 1.0.2", 13.0f, detailColour},
    {rowGap, nullptr, 0.0f, {}},
    {19, "eXtended Ensemble Strings Synth", 13.0f, detailColour},
    {rowGap, nullptr, 0.0f, {}},
    {19, "Copyright Marlo Audio. All rights reserved.", 13.0f, detailColour},
    {19, "www.marloaudio.com", 13.0f, titleColour},
};
} // namespace

// The smaller ratio wins, so the card follows whichever editor dimension is tighter. For example,
// 1180 x 772 gives 1.0, 1770 x 772 still gives 1.0, and 590 x 386 gives 0.5, which is raised to
// 0.85.
float aboutPanelScale (int editorWidth, int editorHeight) noexcept
{
    const auto editorScale = std::min (static_cast<float> (editorWidth) / 1180.0f, static_cast<float> (editorHeight) / 772.0f);
    return juce::jlimit (minimumPanelScale, maximumPanelScale, editorScale);
}

juce::Rectangle<int> aboutCardBounds (juce::Rectangle<int> panelBounds, float panelScale) noexcept
{
    // Flooring the panel's remainder at zero makes a tiny panel yield an empty card rather than a
    // negative size. For example, a 400-pixel-wide panel at scale 1 gives min(500, 352) = 352.
    const auto width = std::min (scaledPixels (500.0f, panelScale), std::max (panelBounds.getWidth() - windowMargin, 0));
    const auto height = std::min (scaledPixels (410.0f, panelScale), std::max (panelBounds.getHeight() - windowMargin, 0));
    // Integer halving can leave the card one pixel left of true centre. For example, a panel at x
    // 0 and 1181 wide with a 500-wide card gives 590 - 250 = 340.
    const auto left = (panelBounds.getX() + panelBounds.getWidth() / 2) - width / 2;
    const auto top = (panelBounds.getY() + panelBounds.getHeight() / 2) - height / 2;
    return {left, top, width, height};
}

juce::Rectangle<int> aboutCloseButtonBounds (juce::Rectangle<int> card, float panelScale) noexcept
{
    // The strip is 46 scaled pixels tall, capped at the card's height so withTop never moves above
    // the card's top edge.
    const auto strip = card.withTop (card.getBottom() - std::min (scaledPixels (46.0f, panelScale), card.getHeight()));
    const auto width = scaledPixels (86.0f, panelScale);
    const auto height = scaledPixels (25.0f, panelScale);
    return {card.getX() + (card.getWidth() - width) / 2, strip.getY() + (strip.getHeight() - height) / 2, width, height};
}

bool isOutsideAboutCard (juce::Point<float> position, juce::Rectangle<int> card) noexcept
{
    // Converting to float lets sub-pixel mouse positions be compared against the card's edges
    // without rounding.
    const auto area = card.toFloat();
    return position.x < area.getX() || position.y < area.getY() || position.x >= area.getRight() ||
           position.y >= area.getBottom();
}

AboutOverlay::AboutOverlay (SolvaneOrvinXAudioProcessorEditor& editor) : owner (editor)
{
    closeButton.setLookAndFeel (&solvaneButtonLookAndFeel());
    closeButton.onClick = [this] { owner.closeAboutPanel(); };
    addAndMakeVisible (closeButton);
    // Both flags are on, so the overlay takes every click over the editor. Clicks that miss the
    // Close button reach mouseUp here rather than the controls beneath.
    setInterceptsMouseClicks (true, true);
}

AboutOverlay::~AboutOverlay()
{
    // Releases the button's reference to the shared look and feel. JUCE expects that reference to
    // be cleared before a look and feel is destroyed.
    closeButton.setLookAndFeel (nullptr);
}

float AboutOverlay::panelScale() const
{
    // Uses the owner's size, not the overlay's, so the scale tracks the editor window even while
    // the overlay's bounds differ.
    return aboutPanelScale (owner.getWidth(), owner.getHeight());
}

juce::Rectangle<int> AboutOverlay::getCardBounds() const
{
    return aboutCardBounds (getLocalBounds(), panelScale());
}

void AboutOverlay::mouseUp (const juce::MouseEvent& event)
{
    // Clicks inside the card but off the button do nothing. Clicks on Close are handled by the
    // button's onClick instead.
    if (isOutsideAboutCard (event.position, getCardBounds()))
        owner.closeAboutPanel();
}

void AboutOverlay::resized()
{
    // Recomputed on every resize, because both the card and the button depend on the current size.
    closeButton.setBounds (aboutCloseButtonBounds (getCardBounds(), panelScale()));
}

void AboutOverlay::paint (juce::Graphics& g)
{
    // Dims everything under the overlay before the card is drawn.
    g.fillAll (juce::Colours::black.withAlpha (0.68f));

    const auto card = getCardBounds();
    const auto area = card.toFloat();

    g.setColour (juce::Colours::black.withAlpha (0.42f));
    // Drop shadow: the same rounded shape, moved 8 pixels down, so it shows only below the card.
    g.fillRoundedRectangle (area.translated (0.0f, 8.0f), 18.0f);

    juce::ColourGradient body (juce::Colour (14, 18, 26).withAlpha (0.96f), area.getTopLeft(),
                               juce::Colour (10, 13, 19).withAlpha (0.98f), area.getBottomRight(), false);
    body.addColour (0.48, juce::Colour (12, 16, 23).withAlpha (0.98f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (area, 18.0f);

    g.setColour (rimColour.withAlpha (0.3f));
    g.drawRoundedRectangle (area, 18.0f, 1.5f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    // A faint inner highlight inset by 3 pixels, with a smaller corner radius so it follows the
    // outer rim.
    g.drawRoundedRectangle (area.reduced (3.0f), 15.0f, 1.0f);

    // Rows shrink to nothing from the bottom up; each is clipped to its own box.
    auto column = card.reduced (24, 22);
    // The rows take 160 pixels in total, well within the 366-pixel column of a card at scale 1.
    // Gap rows only advance the column.
    for (const auto& row : textRows)
    {
        const auto box = column.removeFromTop (row.height);
        if (row.text == nullptr || box.isEmpty())
            continue;
        // Restores the clip after each row. Otherwise every row's clip would intersect with the
        // previous one and leave nothing to draw into.
        const juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (box);
        g.setColour (row.colour);
        g.setFont (juce::Font (row.fontHeight));
        // With ellipsis on, text too wide for its box is shortened rather than spilling past the
        // card.
        g.drawText (row.text, box, juce::Justification::centred, true);
    }
}
} // namespace solvane
