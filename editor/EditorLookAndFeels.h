#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
// Draws every text button of the editor; the look is chosen by the button's component ID
// ("tab-button", "primary-action", "secondary-action", "panic-action", "effect-toggle",
// "filter-header-toggle"; anything else gets the default look).
class SolvaneButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~SolvaneButtonLookAndFeel() override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};

// Draws the pop-up menus of the combo boxes; favourites (items starting with a filled star)
// sit on a pale plate.
class SolvaneComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~SolvaneComboLookAndFeel() override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
};

// The two process-wide instances: they outlive every editor, and every component that points
// at one sets its look-and-feel back to none before it is destroyed.
SolvaneButtonLookAndFeel& solvaneButtonLookAndFeel();
SolvaneComboLookAndFeel& solvaneComboLookAndFeel();
} // namespace solvane
