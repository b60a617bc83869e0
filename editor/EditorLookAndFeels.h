#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
// The looks a text button can carry, chosen by its component ID.
enum class ButtonStyle
{
    standard,
    tab,
    primaryAction,
    secondaryAction,
    panicAction,
    effectToggle,
    filterHeaderToggle
};
ButtonStyle buttonStyleForId (const juce::String& componentId);

// The colours the looks share with their tests.
namespace lookAndFeelPalette
{
inline const juce::Colour tabAccent{156, 176, 210};
inline const juce::Colour primaryAccent{152, 72, 96};
inline const juce::Colour secondaryAccent{198, 206, 228};
inline const juce::Colour panicAccent{212, 66, 72};
inline const juce::Colour lightOn{82, 224, 126};
inline const juce::Colour lightOff{70, 92, 128};
inline const juce::Colour favouriteItem{200, 208, 230};
inline const juce::Colour plainItem{178, 188, 214};
inline const juce::Colour plainHighlight{164, 82, 104};
} // namespace lookAndFeelPalette

// `area` shrunk by d on every side, width and height floored at 0.
juce::Rectangle<float> insetFloored (juce::Rectangle<float> area, float d);

// The button body every look draws in: the local bounds shrunk by 0.8.
juce::Rectangle<float> buttonBodyArea (juce::Rectangle<float> localBounds);

// Where the button's text goes, in the button's integer coordinates.
juce::Rectangle<int> buttonTextArea (ButtonStyle style, juce::Rectangle<int> localBounds);
float buttonFontHeight (ButtonStyle style, int buttonWidth, bool on);
juce::Colour buttonTextColour (ButtonStyle style, bool on, bool mouseOver);

// The pale-blue bar under a tab that is on.
juce::Rectangle<float> tabUnderlineArea (juce::Rectangle<float> body);

// The status light of the effect and filter-header toggles; `present` is false for every other look.
struct StatusLight
{
    bool present = false;
    juce::Point<float> centre;
    juce::Colour colour;
    float diameter = 0.0f;
    float shadowDiameter = 0.0f;
    float shadowAlpha = 0.0f;
    float glowDiameter = 0.0f;
    float glowAlpha = 0.0f;
    float coreAlpha = 0.0f;
    float ringDiameter = 0.0f;
    float ringAlpha = 0.0f;
};
StatusLight buttonStatusLight (ButtonStyle style, juce::Rectangle<float> body, bool on);

// A pop-up item whose text begins with the filled star is a favourite.
bool isFavouriteMenuItem (const juce::String& text);
juce::Colour popupItemTextColour (bool favourite, bool active, bool highlighted, const juce::Colour* itemColour);
juce::Rectangle<float> popupItemPlateArea (juce::Rectangle<int> itemArea);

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
