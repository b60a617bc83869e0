/*
 * Draws the editor's text buttons and the pop-up menus of its combo boxes. On every paint,
 * buttonStyleForId maps the button's component ID to a ButtonStyle. drawButtonBackground then
 * sends tabs to drawTabBackground and every other style to drawActionOrDefaultBackground, which
 * adds an accent glow for the three action styles and a status light for the two toggle styles.
 * The free helpers (insetFloored, buttonTextArea, buttonStatusLight, popupItemTextColour and
 * others) hold the geometry and colour numbers, so the painters and any other caller get the same
 * areas and colours. Both look-and-feel objects are function-local statics built on first use.
 */
#include "EditorLookAndFeels.h"

namespace solvane
{
namespace
{
namespace palette = lookAndFeelPalette;

// Both background painters work in the local bounds inset by 0.8 and share the corner radius and
// the shadow's alpha and drop.
constexpr float bodyInset = 0.8f;
constexpr float cornerSize = 9.0f;
constexpr float shadowAlpha = 0.34f;
constexpr float shadowDrop = 2.0f;
constexpr float borderInset = 0.5f;

const juce::Colour tabStopMid{14, 18, 26};
const juce::Colour tabStopLate{10, 14, 20};
const juce::Colour actionStopMid{13, 16, 24};
const juce::Colour tabTextOn{184, 194, 218};
const juce::Colour panicText{255, 218, 220};
const juce::Colour primaryText{194, 202, 224};
const juce::Colour secondaryText{230, 234, 244};
const juce::Colour menuTop{13, 17, 24};
const juce::Colour menuMid{12, 15, 22};
const juce::Colour menuBottom{10, 13, 19};

constexpr int narrowButtonWidth = 61; // from here on the text keeps 18 units from the sides
constexpr int oneCharacterWidth = 37; // below this the text is drawn larger
constexpr float popupFontHeight = 13.0f;
// isFavouriteMenuItem compares only the first character of an item's text with this code point.
constexpr juce::juce_wchar filledStar = 0x2605;

// The action looks: a glow of the accent colour that is strong for primary and panic buttons.
struct ActionLook
{
    juce::Colour accent;
    bool strong = false;
};

// Any style that is not an action style gets a default-constructed look.
// drawActionOrDefaultBackground reads the look only where isActionLook is true, so that empty
// colour is never drawn.
ActionLook actionLook (ButtonStyle style)
{
    if (style == ButtonStyle::primaryAction)
        return {palette::primaryAccent, true};
    if (style == ButtonStyle::panicAction)
        return {palette::panicAccent, true};
    if (style == ButtonStyle::secondaryAction)
        return {palette::secondaryAccent, false};
    return {};
}

// This must name the same three styles that actionLook gives a colour to; otherwise a style would
// be glowed with the default colour.
bool isActionLook (ButtonStyle style)
{
    return style == ButtonStyle::primaryAction || style == ButtonStyle::panicAction || style == ButtonStyle::secondaryAction;
}

void strokeRounded (juce::Graphics& g, juce::Rectangle<float> area, float corner, float thickness, juce::Colour colour)
{
    g.setColour (colour);
    g.drawRoundedRectangle (area, corner, thickness);
}

// Negative diameters are floored at 0, so nothing is drawn for them. The ellipse's bounding box is
// centred on `centre`.
void fillDisc (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    diameter = juce::jmax (diameter, 0.0f);
    g.setColour (colour);
    g.fillEllipse (centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter);
}

// The body shape moved 2 units down, painted before anything else so the body lies over it.
void drawShadow (juce::Graphics& g, juce::Rectangle<float> body)
{
    g.setColour (juce::Colours::black.withAlpha (shadowAlpha));
    g.fillRoundedRectangle (body.translated (0.0f, shadowDrop), cornerSize);
}

// A linear gradient running from the body's top-left corner to its bottom-right corner.
juce::ColourGradient diagonal (juce::Rectangle<float> body, juce::Colour start, juce::Colour end)
{
    return juce::ColourGradient (start, body.getTopLeft(), end, body.getBottomRight(), false);
}

// Paint order is shadow, then the two accent rings (only when on), then the gradient body, then
// the border, then the underline (only when on). For example, a tab that is on starts its gradient
// at accent alpha 0.26, or 0.18 while pressed; an off tab starts at white alpha 0.08 when hovered
// and 0.04 otherwise.
void drawTabBackground (juce::Graphics& g, juce::Rectangle<float> body, bool on, bool over, bool down)
{
    const auto accent = palette::tabAccent;
    drawShadow (g, body);
    if (on)
    {
        strokeRounded (g, insetFloored (body, 0.4f), cornerSize, 2.4f, accent.withAlpha (down ? 0.2f : 0.3f));
        strokeRounded (g, insetFloored (body, 2.2f), 7.5f, 1.4f, accent.withAlpha (0.12f));
    }

    const auto start = on ? accent.withAlpha (down ? 0.18f : 0.26f) : juce::Colours::white.withAlpha (over ? 0.08f : 0.04f);
    auto gradient = diagonal (body, start, juce::Colours::black.withAlpha (0.62f));
    // The stops run from the start colour at 0 through 0.42 and 0.78 to black at 62% alpha at the
    // bottom-right.
    gradient.addColour (0.42, tabStopMid.withAlpha (on ? 0.96f : 0.88f));
    gradient.addColour (0.78, tabStopLate.withAlpha (0.96f));
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (body, cornerSize);

    const auto border = on ? accent.withAlpha (0.58f) : juce::Colours::white.withAlpha (over ? 0.24f : 0.12f);
    strokeRounded (g, insetFloored (body, borderInset), cornerSize, 1.0f, border);

    if (on)
    {
        g.setColour (accent.withAlpha (0.92f));
        g.fillRoundedRectangle (tabUnderlineArea (body), 1.0f);
    }
}

// Layers from back to front: the shadow disc, the glow disc and the core disc, then a 1-unit white
// outline ring. The ring's diameter is floored at 0 like the discs'.
void drawStatusLight (juce::Graphics& g, const StatusLight& light)
{
    fillDisc (g, light.centre, light.shadowDiameter, juce::Colours::black.withAlpha (light.shadowAlpha));
    fillDisc (g, light.centre, light.glowDiameter, light.colour.withAlpha (light.glowAlpha));
    fillDisc (g, light.centre, light.diameter, light.colour.withAlpha (light.coreAlpha));
    const auto ring = juce::jmax (light.ringDiameter, 0.0f);
    g.setColour (juce::Colours::white.withAlpha (light.ringAlpha));
    g.drawEllipse (light.centre.x - ring * 0.5f, light.centre.y - ring * 0.5f, ring, ring, 1.0f);
}

void drawActionOrDefaultBackground (juce::Graphics& g, juce::Rectangle<float> body, ButtonStyle style, bool on, bool over,
                                    bool down)
{
    const auto action = isActionLook (style);
    const auto look = actionLook (style);
    drawShadow (g, body);

    if (action)
    {
        const auto glow = look.strong ? (down ? 0.24f : 0.3f) : (down ? 0.16f : 0.2f);
        strokeRounded (g, insetFloored (body, 1.0f), cornerSize, look.strong ? 3.0f : 2.2f, look.accent.withAlpha (glow));
        strokeRounded (g, insetFloored (body, 2.6f), 8.0f, look.strong ? 2.0f : 1.5f, look.accent.withAlpha (0.55f * glow));
        g.setColour (look.accent.withAlpha (0.28f * glow));
        g.fillRoundedRectangle (insetFloored (body, look.strong ? 4.0f : 4.8f), 6.6f);
    }

    const auto start = action ? look.accent.withAlpha (look.strong ? (down ? 0.24f : 0.34f) : (down ? 0.16f : 0.22f))
                              : juce::Colours::white.withAlpha (down ? 0.055f : 0.085f);
    auto gradient = diagonal (body, start, juce::Colours::black.withAlpha (0.58f));
    gradient.addColour (0.42, actionStopMid.withAlpha (0.92f));
    // ColourGradient keeps its stops ordered by position, so this stop at 0.18 lands between the
    // start colour and the 0.42 stop even though it is added after it.
    if (action)
        gradient.addColour (0.18, look.accent.withAlpha (look.strong ? 0.18f : 0.10f));
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (body, cornerSize);

    // Plain buttons get a white border. Strong action looks get an accent border at 0.54, or 0.78
    // when hovered; the secondary look gets 0.34, or 0.48 when hovered.
    const auto border = !action       ? juce::Colours::white.withAlpha (over ? 0.30f : 0.18f)
                        : look.strong ? look.accent.withAlpha (over ? 0.78f : 0.54f)
                                      : look.accent.withAlpha (over ? 0.48f : 0.34f);
    strokeRounded (g, insetFloored (body, borderInset), cornerSize, 1.1f, border);
    strokeRounded (g, insetFloored (body, 2.0f), 7.0f, 1.0f, juce::Colours::black.withAlpha (0.34f));

    // Only the effect and filter-header toggles return a present light; every other style skips
    // this step.
    const auto light = buttonStatusLight (style, body, on);
    if (light.present)
        drawStatusLight (g, light);
}
} // namespace

// The comparison is exact and case-sensitive against six IDs. An empty or unknown ID gets the
// standard look. Both the background painter and the text painter call this on every paint.
ButtonStyle buttonStyleForId (const juce::String& componentId)
{
    static const std::pair<const char*, ButtonStyle> styles[] = {
        {"tab-button", ButtonStyle::tab},
        {"primary-action", ButtonStyle::primaryAction},
        {"secondary-action", ButtonStyle::secondaryAction},
        {"panic-action", ButtonStyle::panicAction},
        {"effect-toggle", ButtonStyle::effectToggle},
        {"filter-header-toggle", ButtonStyle::filterHeaderToggle},
    };
    for (const auto& [id, style] : styles)
        if (componentId == id)
            return style;
    return ButtonStyle::standard;
}

// The corner moves by d even when the size is floored. For example, a 100×30 area at the origin
// with d 0.8 becomes 0.8, 0.8, 98.4, 28.4, while a 1-wide area becomes 0 wide at x + 0.8.
juce::Rectangle<float> insetFloored (juce::Rectangle<float> area, float d)
{
    return {area.getX() + d, area.getY() + d, juce::jmax (area.getWidth() - 2.0f * d, 0.0f),
            juce::jmax (area.getHeight() - 2.0f * d, 0.0f)};
}

juce::Rectangle<float> buttonBodyArea (juce::Rectangle<float> localBounds)
{
    return insetFloored (localBounds, bodyInset);
}

// Only the sides are inset; the text keeps the full height. Filter-header toggles keep 20 on the
// right, where their light sits 11 from the body's right edge. Effect toggles keep 18 more on the
// right for their light, so a 184-wide effect toggle gets x 18 and width 130.
juce::Rectangle<int> buttonTextArea (ButtonStyle style, juce::Rectangle<int> localBounds)
{
    const auto insetSides = [&localBounds] (int left, int right) -> juce::Rectangle<int>
    {
        return {localBounds.getX() + left, localBounds.getY(), juce::jmax (localBounds.getWidth() - left - right, 0),
                localBounds.getHeight()};
    };

    if (style == ButtonStyle::tab)
        return insetSides (10, 10);
    if (style == ButtonStyle::filterHeaderToggle)
        return insetSides (7, 7 + 13);

    const int side = localBounds.getWidth() < narrowButtonWidth ? 4 : 18;
    return insetSides (side, side + (style == ButtonStyle::effectToggle ? 18 : 0));
}

// Tabs grow slightly when on. Any other button narrower than 37, such as a one-character arrow,
// gets 16 instead of 13.
float buttonFontHeight (ButtonStyle style, int buttonWidth, bool on)
{
    if (style == ButtonStyle::tab)
        return on ? 13.4f : 12.8f;
    return buttonWidth < oneCharacterWidth ? 16.0f : 13.0f;
}

juce::Colour buttonTextColour (ButtonStyle style, bool on, bool mouseOver)
{
    // Picks the hover alpha or the resting alpha of a colour.
    const auto pick = [mouseOver] (juce::Colour colour, float overAlpha, float alpha)
    { return colour.withAlpha (mouseOver ? overAlpha : alpha); };

    switch (style)
    {
        case ButtonStyle::tab:
            // A tab that is on ignores the hover state.
            return on ? tabTextOn.withAlpha (0.96f) : pick (juce::Colours::white, 0.78f, 0.52f);
        case ButtonStyle::panicAction:
            return pick (panicText, 1.0f, 0.94f);
        case ButtonStyle::primaryAction:
            return pick (primaryText, 0.98f, 0.90f);
        case ButtonStyle::secondaryAction:
            return pick (secondaryText, 0.92f, 0.82f);
        // These three styles fall through to the white text below.
        case ButtonStyle::standard:
        case ButtonStyle::effectToggle:
        case ButtonStyle::filterHeaderToggle:
            break;
    }
    return pick (juce::Colours::white, 0.92f, 0.76f);
}

// A 2-unit bar starting 3 units above the body's bottom and 10 in from each side; its width floors
// at 0 for bodies narrower than 20.
juce::Rectangle<float> tabUnderlineArea (juce::Rectangle<float> body)
{
    return {body.getX() + 10.0f, body.getBottom() - 3.0f, juce::jmax (body.getWidth() - 20.0f, 0.0f), 2.0f};
}

// Each value is picked per style: the first argument to pick is for effect toggles, the second for
// filter-header toggles. For example, an effect toggle that is on gets diameter 8, a shadow of 14
// at 0.48, a glow of 18 at 0.42, a core at 0.96 and a ring of 6.6. Its centre sits 16 units left
// of the body's right edge, centred vertically.
StatusLight buttonStatusLight (ButtonStyle style, juce::Rectangle<float> body, bool on)
{
    StatusLight light;
    if (style != ButtonStyle::effectToggle && style != ButtonStyle::filterHeaderToggle)
        return light;

    const auto effect = style == ButtonStyle::effectToggle;
    const auto pick = [effect] (float effectValue, float filterValue) { return effect ? effectValue : filterValue; };
    light.present = true;
    light.diameter = pick (8.0f, 6.0f);
    light.centre = {body.getRight() - pick (16.0f, 11.0f), body.getCentreY()};
    light.colour = on ? palette::lightOn : palette::lightOff;
    light.shadowAlpha = pick (0.48f, 0.38f);
    light.shadowDiameter = light.diameter + pick (6.0f, 4.0f);
    light.glowAlpha = on ? pick (0.42f, 0.22f) : pick (0.16f, 0.10f);
    light.glowDiameter = light.diameter + (on ? pick (10.0f, 5.2f) : pick (4.0f, 2.4f));
    light.coreAlpha = on ? pick (0.96f, 0.84f) : pick (0.50f, 0.42f);
    light.ringAlpha = on ? pick (0.55f, 0.34f) : pick (0.16f, 0.10f);
    light.ringDiameter = light.diameter - pick (1.4f, 1.0f);
    return light;
}

bool isFavouriteMenuItem (const juce::String& text)
{
    return text[0] == filledStar;
}

// An item's own colour, when given, replaces the palette colour. Inactive is tested first, so an
// inactive item stays at 35% alpha even when highlighted. Highlighting brightens the colour and
// keeps its alpha; otherwise favourites get 0.96 and plain items 0.82.
juce::Colour popupItemTextColour (bool favourite, bool active, bool highlighted, const juce::Colour* itemColour)
{
    const auto base = itemColour != nullptr ? *itemColour : (favourite ? palette::favouriteItem : palette::plainItem);
    if (!active)
        return base.withAlpha (0.35f);
    if (highlighted)
        return base.brighter (0.18f);
    return base.withAlpha (favourite ? 0.96f : 0.82f);
}

// 4 units in from the left and right and 1 from the top and bottom, each size floored at 0.
juce::Rectangle<float> popupItemPlateArea (juce::Rectangle<int> itemArea)
{
    const auto area = itemArea.toFloat();
    return {area.getX() + 4.0f, area.getY() + 1.0f, juce::jmax (area.getWidth() - 8.0f, 0.0f),
            juce::jmax (area.getHeight() - 2.0f, 0.0f)};
}

SolvaneButtonLookAndFeel::~SolvaneButtonLookAndFeel() = default;

// The colour JUCE passes is ignored; every colour comes from the style read from the component ID.
void SolvaneButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool highlighted, bool down)
{
    const auto body = buttonBodyArea (button.getLocalBounds().toFloat());
    // Nothing of a button without area is visible, and a gradient needs two distinct points.
    if (body.isEmpty())
        return;

    const auto style = buttonStyleForId (button.getComponentID());
    if (style == ButtonStyle::tab)
        drawTabBackground (g, body, button.getToggleState(), highlighted, down);
    else
        drawActionOrDefaultBackground (g, body, style, button.getToggleState(), highlighted, down);
}

// The font height depends on the button's width and toggle state. The text is fitted on a single
// line inside the style's text area.
void SolvaneButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    const auto style = buttonStyleForId (button.getComponentID());
    const auto on = button.getToggleState();
    g.setFont (juce::Font (buttonFontHeight (style, button.getWidth(), on)));
    g.setColour (buttonTextColour (style, on, highlighted));
    g.drawFittedText (button.getButtonText(), buttonTextArea (style, button.getLocalBounds()), juce::Justification::centred, 1,
                      0.0f);
}

SolvaneComboLookAndFeel::~SolvaneComboLookAndFeel() = default;

void SolvaneComboLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // An empty menu is skipped, so the vertical gradient always spans distinct points.
    if (width <= 0 || height <= 0)
        return;
    // A top-to-bottom gradient with a middle stop at 0.45, all at 98% alpha, framed by a 1-pixel
    // white line at 10%.
    juce::ColourGradient gradient (menuTop.withAlpha (0.98f), 0.0f, 0.0f, menuBottom.withAlpha (0.98f), 0.0f,
                                   static_cast<float> (height), false);
    gradient.addColour (0.45, menuMid.withAlpha (0.98f));
    g.setGradientFill (gradient);
    g.fillRect (0, 0, width, height);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRect (0, 0, width, height, 1);
}

// Ticks, submenus, shortcut text and icons are not drawn.
void SolvaneComboLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                 bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                                 const juce::String&, const juce::Drawable*, const juce::Colour* textColour)
{
    // A separator is a 1-unit line across the item's middle, 10 in from each end; nothing else is
    // drawn for it.
    if (isSeparator)
    {
        const auto y = static_cast<float> (area.getCentreY());
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawLine (static_cast<float> (area.getX() + 10), y, static_cast<float> (area.getRight() - 10), y, 1.0f);
        return;
    }

    const auto favourite = isFavouriteMenuItem (text);
    const auto plate = popupItemPlateArea (area);
    // A highlighted item with room for a plate gets a gradient plate. An unhighlighted favourite
    // gets a faint flat plate. A plain, unhighlighted item gets none.
    if (isHighlighted && !plate.isEmpty())
    {
        juce::ColourGradient gradient (juce::Colours::white.withAlpha (favourite ? 0.16f : 0.10f), plate.getTopLeft(),
                                       juce::Colours::black.withAlpha (0.08f), plate.getBottomRight(), false);
        gradient.addColour (0.45, (favourite ? palette::favouriteItem : palette::plainHighlight).withAlpha (0.14f));
        g.setGradientFill (gradient);
        g.fillRoundedRectangle (plate, 7.0f);
    }
    else if (favourite)
    {
        g.setColour (palette::favouriteItem.withAlpha (0.08f));
        g.fillRoundedRectangle (plate, 7.0f);
    }

    g.setFont (getPopupMenuFont());
    g.setColour (popupItemTextColour (favourite, isActive, isHighlighted, textColour));
    // The text is left-justified on one line, 12 in from each side.
    g.drawFittedText (text, area.reduced (12, 0), juce::Justification::centredLeft, 1);
}

juce::Font SolvaneComboLookAndFeel::getPopupMenuFont()
{
    return juce::Font (popupFontHeight);
}

// Made on first use: a look-and-feel reads JUCE's colours as it is made, and a static made before
// JUCE's own would read them unset.
SolvaneButtonLookAndFeel& solvaneButtonLookAndFeel()
{
    static SolvaneButtonLookAndFeel instance;
    return instance;
}

// Built on first use for the same reason as the button look above.
SolvaneComboLookAndFeel& solvaneComboLookAndFeel()
{
    static SolvaneComboLookAndFeel instance;
    return instance;
}
} // namespace solvane
