#include "EditorLookAndFeels.h"

namespace solvane
{
SolvaneButtonLookAndFeel::~SolvaneButtonLookAndFeel() = default;

void SolvaneButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                     bool highlighted, bool down)
{
    LookAndFeel_V4::drawButtonBackground (g, button, colour, highlighted, down);
}

void SolvaneButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    LookAndFeel_V4::drawButtonText (g, button, highlighted, down);
}

SolvaneComboLookAndFeel::~SolvaneComboLookAndFeel() = default;

void SolvaneComboLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    LookAndFeel_V4::drawPopupMenuBackground (g, width, height);
}

void SolvaneComboLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                 bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                 const juce::String& text, const juce::String& shortcutKeyText,
                                                 const juce::Drawable* icon, const juce::Colour* textColour)
{
    LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText,
                                       icon, textColour);
}

juce::Font SolvaneComboLookAndFeel::getPopupMenuFont()
{
    return juce::Font (13.0f);
}

namespace
{
SolvaneButtonLookAndFeel buttonLookAndFeelInstance;
SolvaneComboLookAndFeel comboLookAndFeelInstance;
} // namespace

SolvaneButtonLookAndFeel& solvaneButtonLookAndFeel()
{
    return buttonLookAndFeelInstance;
}

SolvaneComboLookAndFeel& solvaneComboLookAndFeel()
{
    return comboLookAndFeelInstance;
}
} // namespace solvane
