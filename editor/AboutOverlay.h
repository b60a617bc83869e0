#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SolvaneOrvinXAudioProcessorEditor;

namespace solvane
{
// The card's scale for an editor size: the editor's scale limited to 0.85..1.35.
float aboutPanelScale (int editorWidth, int editorHeight) noexcept;
// The card, centred in the panel, 500 x 410 at panel scale 1 and at least 48 pixels short of
// the panel's width and height.
juce::Rectangle<int> aboutCardBounds (juce::Rectangle<int> panelBounds, float panelScale) noexcept;
// The Close button, centred in a strip along the card's bottom edge.
juce::Rectangle<int> aboutCloseButtonBounds (juce::Rectangle<int> card, float panelScale) noexcept;
// Whether a click at `position` lands outside the card (its right and bottom edges are outside).
bool isOutsideAboutCard (juce::Point<float> position, juce::Rectangle<int> card) noexcept;

// The About panel: a dimmed overlay over the whole window with a card naming the product.
// While it shows it takes every click; a click outside the card or on Close closes it.
class AboutOverlay : public juce::Component
{
public:
    explicit AboutOverlay (SolvaneOrvinXAudioProcessorEditor& editor);
    ~AboutOverlay() override;

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    // The card for the editor's current size, in the panel's coordinates.
    juce::Rectangle<int> getCardBounds() const;

private:
    float panelScale() const;

    SolvaneOrvinXAudioProcessorEditor& owner;
    juce::TextButton closeButton{"Close"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
} // namespace solvane
