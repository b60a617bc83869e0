/*
 * Tests the shared button and combo look-and-feels at two levels. The first level checks pure
 * functions directly against tables of expected values: the style chosen from a component ID, text
 * areas, font heights, status-light geometry and colours, and popup item colours and plates. The
 * second level checks pixels: buttons and menu items are rendered through the process-wide
 * solvaneButtonLookAndFeel and solvaneComboLookAndFeel instances, and single pixels are probed for
 * hue and brightness. One fixture test opens two editors in turn and checks that both use those
 * same instances.
 */
#include "EditorLookAndFeels.h"
#include "EditorTestKit.h"

namespace
{
using solvane::ButtonStyle;
namespace palette = solvane::lookAndFeelPalette;

// Matching is exact and case-sensitive with no trimming. Empty, unknown, differently cased or
// space-padded IDs all fall back to the standard style.
TEST (ButtonLookAndFeel, StyleComesFromTheExactComponentId)
{
    const std::pair<const char*, ButtonStyle> cases[] = {
        {"tab-button", ButtonStyle::tab},
        {"primary-action", ButtonStyle::primaryAction},
        {"secondary-action", ButtonStyle::secondaryAction},
        {"panic-action", ButtonStyle::panicAction},
        {"effect-toggle", ButtonStyle::effectToggle},
        {"filter-header-toggle", ButtonStyle::filterHeaderToggle},
        {"", ButtonStyle::standard},
        {"about", ButtonStyle::standard},
        {"Tab-Button", ButtonStyle::standard},
        {"effect-toggle ", ButtonStyle::standard},
    };
    for (const auto& [id, style] : cases)
        EXPECT_EQ (solvane::buttonStyleForId (id), style) << '"' << id << '"';
}

// One row of expected geometry for a 30-high button with the given component ID, width and toggle
// state.
struct ButtonCase
{
    const char* id;
    int width;
    bool on;
    // The expected text rectangle's x and width, where its y is always 0 and its height always 30.
    int textX, textWidth;
    float fontHeight;
    float lightX; // negative: no status light
    float lightDiameter;
};

// Buttons 30 units high: the body is (0.8, 0.8, width - 1.6, 28.4), a light sits at y 15.
const ButtonCase buttonCases[] = {
    {"tab-button", 36, false, 10, 16, 12.8f, -1.0f, 0.0f},
    {"tab-button", 36, true, 10, 16, 13.4f, -1.0f, 0.0f},
    {"tab-button", 120, true, 10, 100, 13.4f, -1.0f, 0.0f},
    {"tab-button", 12, false, 10, 0, 12.8f, -1.0f, 0.0f},
    {"primary-action", 36, false, 4, 28, 16.0f, -1.0f, 0.0f},
    {"primary-action", 37, true, 4, 29, 13.0f, -1.0f, 0.0f},
    {"primary-action", 60, false, 4, 52, 13.0f, -1.0f, 0.0f},
    {"primary-action", 61, false, 18, 25, 13.0f, -1.0f, 0.0f},
    {"secondary-action", 61, true, 18, 25, 13.0f, -1.0f, 0.0f},
    {"secondary-action", 120, false, 18, 84, 13.0f, -1.0f, 0.0f},
    {"panic-action", 20, false, 4, 12, 16.0f, -1.0f, 0.0f},
    {"", 60, true, 4, 52, 13.0f, -1.0f, 0.0f},
    {"about", 61, false, 18, 25, 13.0f, -1.0f, 0.0f},
    {"effect-toggle", 20, true, 4, 0, 16.0f, 3.2f, 8.0f},
    {"effect-toggle", 36, false, 4, 10, 16.0f, 19.2f, 8.0f},
    {"effect-toggle", 60, false, 4, 34, 13.0f, 43.2f, 8.0f},
    {"effect-toggle", 61, true, 18, 7, 13.0f, 44.2f, 8.0f},
    {"effect-toggle", 120, true, 18, 66, 13.0f, 103.2f, 8.0f},
    {"filter-header-toggle", 20, false, 7, 0, 16.0f, 8.2f, 6.0f},
    {"filter-header-toggle", 36, false, 7, 9, 16.0f, 24.2f, 6.0f},
    {"filter-header-toggle", 60, true, 7, 33, 13.0f, 48.2f, 6.0f},
    {"filter-header-toggle", 120, true, 7, 93, 13.0f, 108.2f, 6.0f},
};

TEST (ButtonLookAndFeel, TextAreaFontAndLightOverIdsStatesAndWidths)
{
    for (const auto& c : buttonCases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.width) + (c.on ? " on" : " off"));
        const auto style = solvane::buttonStyleForId (c.id);
        const juce::Rectangle<int> local (0, 0, c.width, 30);

        // Read from the table: tabs inset 10 on each side (width 36 gives 16), and actions and
        // standard buttons use x 4 with width - 8 up to width 60 and x 18 with width - 36 from 61.
        // Effect toggles use x 4 with width - 26 up to 60 and x 18 with width - 54 from 61. Header
        // toggles always use x 7 with width - 27. Every text width floors at 0.
        EXPECT_EQ (solvane::buttonTextArea (style, local), juce::Rectangle<int> (c.textX, 0, c.textWidth, 30));
        // Tabs use 12.8 off and 13.4 on. Every other style uses 16 up to width 36 and 13 from
        // width 37.
        EXPECT_FLOAT_EQ (solvane::buttonFontHeight (style, c.width, c.on), c.fontHeight);

        // The light is placed from the body area, which is inset by 0.8, not from the raw bounds.
        // The body's vertical centre is 0.8 + 28.4 / 2 = 15. The x values in the table are width -
        // 16.8 for effect toggles and width - 11.8 for header toggles.
        const auto light = solvane::buttonStatusLight (style, solvane::buttonBodyArea (local.toFloat()), c.on);
        EXPECT_EQ (light.present, c.lightX >= 0.0f);
        if (!light.present)
            continue;
        EXPECT_NEAR (light.centre.x, c.lightX, 1.0e-4f);
        EXPECT_NEAR (light.centre.y, 15.0f, 1.0e-4f);
        EXPECT_FLOAT_EQ (light.diameter, c.lightDiameter);
        // The light's colour depends only on the on state.
        EXPECT_EQ (light.colour, c.on ? palette::lightOn : palette::lightOff);
    }
}

// Shadow and ring sizes depend only on the style. The glow size and the glow, core and ring alphas
// drop when the toggle is off.
TEST (ButtonLookAndFeel, StatusLightLayers)
{
    struct LightCase
    {
        ButtonStyle style;
        bool on;
        float shadow, shadowAlpha, glow, glowAlpha, coreAlpha, ring, ringAlpha;
    };
    const LightCase cases[] = {
        {ButtonStyle::effectToggle, true, 14.0f, 0.48f, 18.0f, 0.42f, 0.96f, 6.6f, 0.55f},
        {ButtonStyle::effectToggle, false, 14.0f, 0.48f, 12.0f, 0.16f, 0.50f, 6.6f, 0.16f},
        {ButtonStyle::filterHeaderToggle, true, 10.0f, 0.38f, 11.2f, 0.22f, 0.84f, 5.0f, 0.34f},
        {ButtonStyle::filterHeaderToggle, false, 10.0f, 0.38f, 8.4f, 0.10f, 0.42f, 5.0f, 0.10f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (static_cast<int> (c.style)) + (c.on ? " on" : " off"));
        // The body is a fixed 100 wide so that only style and state vary between rows.
        const auto light = solvane::buttonStatusLight (c.style, {0.8f, 0.8f, 100.0f, 28.4f}, c.on);
        EXPECT_NEAR (light.shadowDiameter, c.shadow, 1.0e-5f);
        EXPECT_FLOAT_EQ (light.shadowAlpha, c.shadowAlpha);
        EXPECT_NEAR (light.glowDiameter, c.glow, 1.0e-5f);
        EXPECT_FLOAT_EQ (light.glowAlpha, c.glowAlpha);
        EXPECT_FLOAT_EQ (light.coreAlpha, c.coreAlpha);
        EXPECT_NEAR (light.ringDiameter, c.ring, 1.0e-5f);
        EXPECT_FLOAT_EQ (light.ringAlpha, c.ringAlpha);
    }
}

// The flags are the on state and then the hover state. A tab that is on ignores hover, while an
// off tab brightens from 0.52 to 0.78 alpha under the mouse.
TEST (ButtonLookAndFeel, TextColours)
{
    const auto white = juce::Colours::white;
    // A tab that is on keeps its text colour under the mouse.
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::tab, true, true), juce::Colour (184, 194, 218).withAlpha (0.96f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::tab, true, false), juce::Colour (184, 194, 218).withAlpha (0.96f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::tab, false, true), white.withAlpha (0.78f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::tab, false, false), white.withAlpha (0.52f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::panicAction, false, true), juce::Colour (255, 218, 220));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::primaryAction, true, false),
               juce::Colour (194, 202, 224).withAlpha (0.90f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::secondaryAction, false, true),
               juce::Colour (230, 234, 244).withAlpha (0.92f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::effectToggle, true, false), white.withAlpha (0.76f));
    EXPECT_EQ (solvane::buttonTextColour (ButtonStyle::standard, false, true), white.withAlpha (0.92f));
}

TEST (ButtonLookAndFeel, UnderlineAndInsetsFloorAtZero)
{
    // For a body at 0.8 that is 96.4 wide, the underline starts 10 in (x 10.8), is 20 shorter
    // (76.4), and sits 3 above the body's bottom (29.2 - 3 = 26.2), 2 high.
    const auto underline = solvane::tabUnderlineArea ({0.8f, 0.8f, 96.4f, 28.4f});
    EXPECT_NEAR (underline.getX(), 10.8f, 1.0e-4f);
    EXPECT_NEAR (underline.getY(), 26.2f, 1.0e-4f);
    EXPECT_NEAR (underline.getWidth(), 76.4f, 1.0e-4f);
    EXPECT_FLOAT_EQ (underline.getHeight(), 2.0f);
    // A 12-wide body would give 12 - 20 = -8, which floors to 0.
    EXPECT_EQ (solvane::tabUnderlineArea ({0.8f, 0.8f, 12.0f, 28.4f}).getWidth(), 0.0f);
    EXPECT_EQ (solvane::buttonBodyArea ({0.0f, 0.0f, 1.0f, 0.0f}), juce::Rectangle<float> (0.8f, 0.8f, 0.0f, 0.0f));
    // A width of 3 less 2 x 2 floors at 0, while a height of 10 less 4 leaves 6.
    EXPECT_EQ (solvane::insetFloored ({0.0f, 0.0f, 3.0f, 10.0f}, 2.0f), juce::Rectangle<float> (2.0f, 2.0f, 0.0f, 6.0f));
}

// A TextButton drawn by the shared look-and-feel into an image.
juce::Image renderButton (const juce::String& id, int width, int height, bool on, const juce::String& text = {})
{
    juce::TextButton button (text);
    button.setComponentID (id);
    button.setLookAndFeel (&solvane::solvaneButtonLookAndFeel());
    button.setToggleState (on, juce::dontSendNotification);
    button.setBounds (0, 0, width, height);
    // The image is taken while the shared look-and-feel is still attached, before the next line
    // detaches it from the local button.
    auto image = editortest::PixelProbe (button).getImage();
    button.setLookAndFeel (nullptr);
    return image;
}

bool isGreenLight (juce::Colour c)
{
    // The light counts as green only if green is above 150, more than 60 above red and more than
    // 40 above blue.
    return c.getGreen() > 150 && c.getGreen() > c.getRed() + 60 && c.getGreen() > c.getBlue() + 40;
}

TEST (ButtonLookAndFeel, StatusLightPixels)
{
    struct LightProbe
    {
        const char* id;
        int width;
        float x;
    };
    const LightProbe probes[] = {{"effect-toggle", 120, 103.2f}, {"filter-header-toggle", 120, 108.2f}};
    for (const auto& probe : probes)
    {
        SCOPED_TRACE (probe.id);
        // The light centres from buttonCases (103.2 and 108.2) round to whole pixels, probed at
        // the light's centre row, y 15.
        const auto x = juce::roundToInt (probe.x);
        const auto lit = renderButton (probe.id, probe.width, 30, true).getPixelAt (x, 15);
        const auto dark = renderButton (probe.id, probe.width, 30, false).getPixelAt (x, 15);
        EXPECT_TRUE (isGreenLight (lit)) << lit.toString();
        // Off, the light stays in its dim blue-grey.
        EXPECT_GT (dark.getBlue(), dark.getRed() + 15);
        EXPECT_GT (dark.getBlue(), dark.getGreen());
        EXPECT_LT (dark.getPerceivedBrightness(), lit.getPerceivedBrightness());

        // A button with another ID has no light there.
        for (const auto* other : {"", "primary-action", "tab-button"})
        {
            const auto plain = renderButton (other, probe.width, 30, true).getPixelAt (x, 15);
            // With the same width, state and probe point, a button with another ID must show no
            // green there, which confirms that the light comes from the style.
            EXPECT_FALSE (isGreenLight (plain)) << other;
        }
    }
}

TEST (ButtonLookAndFeel, TabUnderlinePixels)
{
    // The underline of a 120 x 30 tab covers (10.8, 26.2) to (109.2, 28.2).
    const auto on = renderButton ("tab-button", 120, 30, true).getPixelAt (60, 27);
    const auto off = renderButton ("tab-button", 120, 30, false).getPixelAt (60, 27);
    const auto action = renderButton ("secondary-action", 120, 30, true).getPixelAt (60, 27);
    // Only an on tab paints the bright, bluish underline at (60, 27). An off tab and an on action
    // button stay dark there.
    EXPECT_GT (on.getPerceivedBrightness(), 0.55f);
    EXPECT_GT (on.getBlue(), on.getRed());
    EXPECT_LT (off.getPerceivedBrightness(), 0.2f);
    EXPECT_LT (action.getPerceivedBrightness(), 0.3f);
    // Away from the underline, above it, an on tab is dark again.
    EXPECT_LT (renderButton ("tab-button", 120, 30, true).getPixelAt (60, 22).getPerceivedBrightness(), 0.3f);
}

TEST (ButtonLookAndFeel, GlowMarksTheActionLooks)
{
    // Near the left end the body gradient still carries the accent over the glow.
    const auto tint = [] (const char* id) { return renderButton (id, 120, 30, false).getPixelAt (12, 15); };
    const auto panic = tint ("panic-action");
    const auto primary = tint ("primary-action");
    const auto secondary = tint ("secondary-action");
    const auto plain = tint ("");
    EXPECT_GT (panic.getRed(), panic.getBlue() + 50);
    EXPECT_GT (primary.getRed(), primary.getGreen() + 25);
    EXPECT_GT (secondary.getPerceivedBrightness(), plain.getPerceivedBrightness() + 0.1f);
    // A standard button's red and blue differ by under 15, so it is nearly grey, against which the
    // accent tints stand out.
    EXPECT_LT (std::abs (plain.getRed() - plain.getBlue()), 15);
}

TEST (ButtonLookAndFeel, ZeroSizedButtonDrawsNothing)
{
    // The button never gets bounds, so it is 0 x 0. It is drawn by calling the look-and-feel
    // directly, without attaching it.
    juce::TextButton button ("X");
    button.setComponentID ("effect-toggle");
    button.setToggleState (true, juce::dontSendNotification);
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    {
        juce::Graphics g (image);
        auto& lnf = solvane::solvaneButtonLookAndFeel();
        lnf.drawButtonBackground (g, button, juce::Colours::red, true, true);
        lnf.drawButtonText (g, button, true, true);
    }
    // The image must still equal a freshly cleared one, so not a single pixel was drawn.
    EXPECT_TRUE (editortest::sameImage (image, juce::Image (juce::Image::ARGB, 8, 8, true)));
}

using LookAndFeels = editortest::EditorFixture;

// Every editor styles its buttons and preset boxes with the one process-wide pair, which outlives
// each editor.
TEST_F (LookAndFeels, EveryEditorUsesTheProcessWideInstances)
{
    // Two open-close rounds show that the instances survive an editor's destruction and are reused
    // by the next editor.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        auto& e = openEditor();
        for (auto* button : EditorTestAccess::styledButtons (e))
            EXPECT_EQ (&button->getLookAndFeel(), &solvane::solvaneButtonLookAndFeel()) << button->getButtonText();
        EXPECT_EQ (&EditorTestAccess::categoryBox (e).getLookAndFeel(), &solvane::solvaneComboLookAndFeel());
        EXPECT_EQ (&EditorTestAccess::presetBox (e).getLookAndFeel(), &solvane::solvaneComboLookAndFeel());
        closeEditor();
    }
    // Popup menus use a 13-unit font.
    EXPECT_FLOAT_EQ (solvane::solvaneComboLookAndFeel().getPopupMenuFont().getHeight(), 13.0f);
}

TEST (ComboLookAndFeel, ItemTextColours)
{
    const juce::Colour own (250, 10, 10);
    const auto fav = palette::favouriteItem;
    const auto plain = palette::plainItem;
    // A name counts as a favourite only when it starts with the same marker as star in
    // FavouritePlatePixels. A different marker, an empty string or the marker at the end does not
    // count.
    EXPECT_TRUE (solvane::isFavouriteMenuItem (juce::String::fromUTF8 ("\xe2\x98\x85 Glass Choir")));
    EXPECT_FALSE (solvane::isFavouriteMenuItem (juce::String::fromUTF8 ("\xe2\x98\x86 Glass Choir")));
    EXPECT_FALSE (solvane::isFavouriteMenuItem ({}));
    EXPECT_FALSE (solvane::isFavouriteMenuItem (juce::String::fromUTF8 ("Glass \xe2\x98\x85")));

    // The first flag picks the favourite or plain base colour. The second flag false forces alpha
    // 0.35 even when the third is set. The third flag set gives the base brightened by 0.18.
    EXPECT_EQ (solvane::popupItemTextColour (true, true, false, nullptr), fav.withAlpha (0.96f));
    EXPECT_EQ (solvane::popupItemTextColour (false, true, false, nullptr), plain.withAlpha (0.82f));
    EXPECT_EQ (solvane::popupItemTextColour (true, true, true, nullptr), fav.brighter (0.18f));
    EXPECT_EQ (solvane::popupItemTextColour (false, false, true, nullptr), plain.withAlpha (0.35f));
    EXPECT_EQ (solvane::popupItemTextColour (true, false, false, nullptr), fav.withAlpha (0.35f));
    // The menu's own colour replaces the base colour; the favourite's alpha still applies.
    EXPECT_EQ (solvane::popupItemTextColour (true, true, false, &own), own.withAlpha (0.96f));
    EXPECT_EQ (solvane::popupItemTextColour (false, true, true, &own), own.brighter (0.18f));

    // The plate is inset 4 left and right and 1 top and bottom, so 200 x 24 becomes 192 x 22. A 6
    // x 1 item leaves an empty plate.
    EXPECT_EQ (solvane::popupItemPlateArea ({0, 0, 200, 24}), juce::Rectangle<float> (4.0f, 1.0f, 192.0f, 22.0f));
    EXPECT_TRUE (solvane::popupItemPlateArea ({0, 0, 6, 1}).isEmpty());
}

// One pop-up item drawn straight into an image over an opaque black ground.
juce::Image renderItem (const juce::String& text, bool highlighted, bool separator = false, bool active = true,
                        const juce::Colour* textColour = nullptr)
{
    juce::Image image (juce::Image::ARGB, 200, 24, true);
    juce::Graphics g (image);
    // The opaque black ground lets any untouched pixel compare equal to juce::Colours::black.
    g.fillAll (juce::Colours::black);
    solvane::solvaneComboLookAndFeel().drawPopupMenuItem (g, {0, 0, 200, 24}, separator, active, highlighted, false, false, text,
                                                          {}, nullptr, textColour);
    return image;
}

TEST (ComboLookAndFeel, FavouritePlatePixels)
{
    const auto star = juce::String::fromUTF8 ("\xe2\x98\x85");
    const juce::Colour red (255, 0, 0);
    // Left of the text (which starts at x 12), inside the plate (x 4 to 196).
    const auto favourite = renderItem (star + " Glass", false).getPixelAt (7, 12);
    // The own text colour is given here only to show that it does not change the plate.
    const auto favouriteOwnColour = renderItem (star + " Glass", false, false, true, &red).getPixelAt (7, 12);
    const auto plain = renderItem ("Glass", false).getPixelAt (7, 12);
    EXPECT_EQ (plain, juce::Colours::black);
    EXPECT_GT (favourite.getBlue(), 10);
    EXPECT_GE (favourite.getBlue(), favourite.getRed());
    // The menu's own text colour does not tint the plate.
    EXPECT_EQ (favouriteOwnColour, favourite);
    // Outside the plate nothing is drawn.
    EXPECT_EQ (renderItem (star + " Glass", false).getPixelAt (2, 12), juce::Colours::black);

    // Highlighted plates: pale blue for a favourite, wine red otherwise (probed right of the text).
    const auto hotFavourite = renderItem (star, true).getPixelAt (100, 12);
    // An empty text leaves (100, 12) covered by the plate alone.
    const auto hotPlain = renderItem ("", true).getPixelAt (100, 12);
    EXPECT_GT (hotFavourite.getBlue(), hotFavourite.getRed());
    EXPECT_GT (hotPlain.getRed(), hotPlain.getBlue());
    EXPECT_GT (hotFavourite.getPerceivedBrightness(), favourite.getPerceivedBrightness());
}

TEST (ComboLookAndFeel, SeparatorIsAThinLine)
{
    const auto image = renderItem ("ignored", true, true);
    // The separator draws a faint line across mid-height, but not at the row's ends (x 5 and 195)
    // nor 6 rows up.
    EXPECT_GT (image.getPixelAt (100, 12).getRed(), 10);
    EXPECT_EQ (image.getPixelAt (5, 12), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (195, 12), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (100, 6), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (14, 6), juce::Colours::black);
}

TEST (ComboLookAndFeel, MenuBackground)
{
    juce::Image image (juce::Image::ARGB, 100, 60, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        solvane::solvaneComboLookAndFeel().drawPopupMenuBackground (g, 100, 60);
        // A 0 x 0 call must neither throw nor disturb what the first call drew.
        solvane::solvaneComboLookAndFeel().drawPopupMenuBackground (g, 0, 0);
    }
    const auto inside = image.getPixelAt (50, 30);
    EXPECT_NEAR (inside.getRed(), 12, 2);
    EXPECT_NEAR (inside.getBlue(), 22, 2);
    // The left edge is redder than the inside, and the top row is bluer than the bottom row.
    EXPECT_GT (image.getPixelAt (0, 30).getRed(), inside.getRed() + 10);
    EXPECT_GT (image.getPixelAt (50, 1).getBlue(), image.getPixelAt (50, 58).getBlue());
}
} // namespace
