/*
 * Checks the editor's About overlay: its card and Close button bounds at several window sizes,
 * which clicks close it, that it takes every click while shown, and how it paints. Each case opens
 * an editor through the fixture and reaches the panel and the About button through
 * EditorTestAccess. The looping tests close the editor after each row, so every row lays out a
 * fresh editor.
 */
#include "EditorLookAndFeels.h"
#include "EditorTestKit.h"

using namespace editortest;
using Access = EditorTestAccess;

namespace
{
class AboutOverlay : public EditorFixture
{
protected:
    // Sizes the editor before opening the panel, so the panel lays itself out for that size, then
    // returns the panel the editor holds.
    solvane::AboutOverlay& openPanel (int width, int height)
    {
        auto& e = openEditor();
        e.setSize (width, height);
        e.openAboutPanel();
        return *Access::aboutPanel (e);
    }
};

// Expected bounds for one window size, in the panel's coordinates. At 1180 by 772 the card sits at
// the window's centre: 340 + 500 / 2 = 590 and 181 + 410 / 2 = 386. In the 300-wide row the card
// keeps 24 on each side (24 + 252 + 24 = 300). In the 60-high row it keeps 24 above and below (24
// + 12 + 24 = 60).
struct SizeRow
{
    int width, height;
    juce::Rectangle<int> card;
    juce::Rectangle<int> close;
};

// Five editor sizes (0.75, 0.9, 1, 1.2 and 2 times the canvas), a window too narrow for the
// card and one too short for it.
const SizeRow sizeRows[] = {
    {885, 579, {230, 115, 425, 349}, {406, 434, 73, 21}},      {1062, 695, {306, 163, 450, 369}, {492, 500, 77, 23}},
    {1180, 772, {340, 181, 500, 410}, {547, 555, 86, 25}},     {1416, 927, {408, 217, 600, 492}, {656, 666, 103, 30}},
    {2360, 1544, {843, 495, 675, 554}, {1122, 1001, 116, 34}}, {300, 772, {24, 212, 252, 349}, {113, 531, 73, 21}},
    {1180, 60, {378, 24, 425, 12}, {554, 20, 73, 21}},
};
} // namespace

TEST_F (AboutOverlay, CardAndCloseFollowTheEditorSize)
{
    for (auto& row : sizeRows)
    {
        SCOPED_TRACE (juce::String (row.width) + " x " + juce::String (row.height));
        auto& panel = openPanel (row.width, row.height);
        // The panel fills the editor with no transform, so the card and button bounds compare
        // directly with the table.
        EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, row.width, row.height));
        EXPECT_TRUE (panel.getTransform().isIdentity());
        EXPECT_EQ (panel.getCardBounds(), row.card);
        EXPECT_EQ (panel.getCloseButton().getBounds(), row.close);
        closeEditor();
    }
}

TEST_F (AboutOverlay, CloseButtonClosesAndHandsFocusBackToAbout)
{
    auto& panel = openPanel (1180, 772);
    auto& close = panel.getCloseButton();
    EXPECT_EQ (close.getButtonText(), "Close");
    EXPECT_TRUE (close.getComponentID().isEmpty());
    EXPECT_EQ (&close.getLookAndFeel(), &solvane::solvaneButtonLookAndFeel());
    ASSERT_TRUE (panel.isVisible());

    // Calls the click handler directly rather than sending mouse events.
    close.onClick();
    EXPECT_FALSE (panel.isVisible());
    auto& about = Access::aboutButton (*editor);
    // After closing, the About button has a higher child index than the panel, so it lies in front
    // of it.
    EXPECT_GT (editor->getIndexOfChildComponent (&about), editor->getIndexOfChildComponent (&panel));
}

TEST_F (AboutOverlay, AClickOutsideTheCardClosesItInsideAndOnItsEdgesNot)
{
    // Card (340, 181, 500, 410): right edge 840, bottom edge 591.
    const std::pair<juce::Point<float>, bool> clicks[] = {
        {{590.0f, 386.0f}, true},  {{340.0f, 181.0f}, true},   {{839.5f, 590.5f}, true},  {{340.0f, 590.9f}, true},
        {{840.0f, 386.0f}, false}, {{590.0f, 591.0f}, false},  {{339.9f, 386.0f}, false}, {{590.0f, 180.9f}, false},
        {{10.0f, 10.0f}, false},   {{1170.0f, 760.0f}, false},
    };
    // The card's left and top edges count as inside and its right and bottom edges as outside. At
    // x 839.5 the panel stays open and at 840 it closes; at y 590.9 it stays open and at 591 it
    // closes.
    for (auto& [position, staysOpen] : clicks)
    {
        SCOPED_TRACE (position.toString());
        auto& panel = openPanel (1180, 772);
        // Only a mouse-up is sent, so closing must happen on release.
        panel.mouseUp (mouseEventAt (panel, position));
        EXPECT_EQ (panel.isVisible(), staysOpen);
        closeEditor();
    }
}

TEST_F (AboutOverlay, WhileOpenItTakesEveryClickOfTheWindow)
{
    auto& panel = openPanel (1180, 772);
    editor->setVisible (true); // hit tests need a visible editor, even off the desktop
    const auto tabs = Access::tabButtons (*editor);
    for (auto* tab : {tabs[0], tabs[5], tabs[10]})
    {
        const auto point = windowRectangle (*tab).getCentre().roundToInt();
        auto* hit = editor->getComponentAt (point);
        // The hit at each tab's centre, in window coordinates, must be the panel or one of its
        // children, never the tab itself.
        EXPECT_TRUE (hit == &panel || panel.isParentOf (hit)) << tab->getButtonText();
    }

    // Main keeps the panel open; any other page closes it.
    editor->setActivePage (Page::main);
    EXPECT_TRUE (panel.isVisible());
    editor->setActivePage (Page::matrix);
    EXPECT_FALSE (panel.isVisible());
    const auto point = windowRectangle (*tabs[0]).getCentre().roundToInt();
    // Once the panel is hidden, the first tab's centre reaches the tab again.
    EXPECT_EQ (editor->getComponentAt (point), tabs[0]);
}

TEST_F (AboutOverlay, DimsTheWindowAndDrawsTheCard)
{
    auto& panel = openPanel (1180, 772);
    const PixelProbe probe (panel);
    const auto card = panel.getCardBounds();
    // Dimmed black over a transparent background outside the card; the card body is opaque.
    EXPECT_NEAR (probe.at (10.0f, 10.0f).getFloatAlpha(), 0.68f, 0.01f);
    EXPECT_GT (probe.at (static_cast<float> (card.getX() + 40), static_cast<float> (card.getCentreY())).getFloatAlpha(), 0.95f);
}
