/*
 * Checks how the editor shell sizes, scales and switches pages. Window sizes pass through the
 * constrainer and the gui transforms, which map the fixed 1180 x 772 design canvas into the window
 * with one uniform scale and centring offsets; pages start 52 below the canvas top. Tab clicks,
 * the About panel and the timer tick are driven through EditorTestAccess, and each test checks
 * which components show. The last tests open and close the editor on each page, checking that
 * parameter values stay as the host left them and that each page can show on the desktop.
 */
#include "EditorTestKit.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace
{
// The transform must be a pure scale and translation: equal diagonal entries, zero shear, and
// offsets within 0.001.
void expectTransform (const juce::AffineTransform& t, float scale, float tx, float ty)
{
    EXPECT_FLOAT_EQ (t.mat00, scale);
    EXPECT_FLOAT_EQ (t.mat11, scale);
    EXPECT_FLOAT_EQ (t.mat01, 0.0f);
    EXPECT_FLOAT_EQ (t.mat10, 0.0f);
    EXPECT_NEAR (t.mat02, tx, 1.0e-3f);
    EXPECT_NEAR (t.mat12, ty, 1.0e-3f);
}

void expectRectangle (juce::Rectangle<float> actual, float x, float y, float w, float h)
{
    EXPECT_NEAR (actual.getX(), x, 1.0e-3f);
    EXPECT_NEAR (actual.getY(), y, 1.0e-3f);
    EXPECT_NEAR (actual.getWidth(), w, 1.0e-3f);
    EXPECT_NEAR (actual.getHeight(), h, 1.0e-3f);
}

// Only the host's resize corner, which always stays on top, may lie above the panel.
bool coversEveryEditorChild (juce::Component& editor, juce::Component& panel)
{
    // Children later in the list paint above earlier ones. The panel therefore covers the rest
    // only if every child after it is a ResizableCornerComponent.
    for (auto i = editor.getIndexOfChildComponent (&panel) + 1; i < editor.getNumChildComponents(); ++i)
        if (dynamic_cast<juce::ResizableCornerComponent*> (editor.getChildComponent (i)) == nullptr)
            return false;
    return true;
}
} // namespace

using EditorShell = EditorFixture;

TEST_F (EditorShell, OpensAtDesignSizeWithItsLimitsAndAspectRatio)
{
    auto& e = openEditor();
    // The editor opens at the design size. The limits below are 0.75 and 2 times that size, 885 x
    // 579 and 2360 x 1544, with the design's aspect ratio fixed.
    EXPECT_EQ (e.getWidth(), 1180);
    EXPECT_EQ (e.getHeight(), 772);
    EXPECT_TRUE (e.isResizable());

    auto* limits = e.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 885);
    EXPECT_EQ (limits->getMinimumHeight(), 579);
    EXPECT_EQ (limits->getMaximumWidth(), 2360);
    EXPECT_EQ (limits->getMaximumHeight(), 1544);
    EXPECT_NEAR (limits->getFixedAspectRatio(), 1180.0 / 772.0, 1.0e-9);

    // A resize through the constrainer keeps the aspect ratio and the limits.
    juce::Rectangle<int> bounds (0, 0, 3000, 3000);
    // A 3000 x 3000 request inside a 4000 x 4000 area is clamped to the maximum while the ratio
    // holds, giving exactly 2360 x 1544.
    limits->checkBounds (bounds, e.getBounds(), {0, 0, 4000, 4000}, false, false, true, true);
    EXPECT_EQ (bounds.getWidth(), 2360);
    EXPECT_EQ (bounds.getHeight(), 1544);
    bounds = {0, 0, 100, 100};
    // A 100 x 100 request grows to the minimum width. The height comes from the fixed ratio, so it
    // may round one pixel either way from 579.
    limits->checkBounds (bounds, e.getBounds(), {0, 0, 4000, 4000}, false, false, true, true);
    EXPECT_EQ (bounds.getWidth(), 885);
    EXPECT_NEAR (bounds.getHeight(), 579, 1);
}

TEST_F (EditorShell, MapsTheDesignCanvasIntoEveryWindowSize)
{
    struct Row
    {
        int width, height;
        float scale, tx, ty;
    };
    // Each row is a window size with its scale and centring offsets. The scale is the smaller of
    // width/1180 and height/772, and the spare room is split evenly. For example, 1400 x 772 gives
    // scale 1 and tx = (1400 − 1180) / 2 = 110, and 1180 x 900 gives ty = (900 − 772) / 2 = 64.
    const Row rows[] = {
        {885, 579, 0.75f, 0.0f, 0.0f},  {1180, 772, 1.0f, 0.0f, 0.0f},  {1400, 772, 1.0f, 110.0f, 0.0f},
        {1180, 900, 1.0f, 0.0f, 64.0f}, {2360, 1544, 2.0f, 0.0f, 0.0f},
    };

    auto& e = openEditor();
    // One control is taken from each layer the transforms place: a header tab, a page below the
    // header, and a Main control at canvas y 572 below the header.
    auto& tab = *EditorTestAccess::tabButtons (e)[0];
    auto& page = EditorTestAccess::gesturePage (e);
    auto& title = EditorTestAccess::titleLabel (e);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.width) + " x " + juce::String (row.height));
        e.setSize (row.width, row.height);
        const auto s = row.scale;
        // 885 x 579 is not exactly 0.75 of the canvas in height: the smaller ratio wins and the
        // canvas is centred, leaving a fraction of a pixel above and below.
        const auto ty = (static_cast<float> (row.height) - 772.0f * s) / 2.0f;
        const auto tx = (static_cast<float> (row.width) - 1180.0f * s) / 2.0f;
        EXPECT_NEAR (e.getGuiScale(), s, 1.0e-6f);
        EXPECT_NEAR (tx, row.tx, 0.5f);
        EXPECT_NEAR (ty, row.ty, 0.5f);
        expectTransform (e.getGuiTransform(), s, tx, ty);
        // The main transform adds the 52-pixel header, scaled, to the vertical offset, so Main's
        // controls are placed in coordinates measured from the header's bottom.
        expectTransform (e.getMainGuiTransform(), s, tx, ty + 52.0f * s);

        expectRectangle (windowRectangle (tab), tx + 26.0f * s, ty + 15.0f * s, 98.0f * s, 30.0f * s);
        // A page fills the canvas below the header, 1180 x 720 design pixels, wherever the window
        // puts the canvas.
        expectRectangle (windowRectangle (page), tx, ty + 52.0f * s, 1180.0f * s, 720.0f * s);
        expectRectangle (windowRectangle (title), tx + 244.0f * s, ty + (52.0f + 572.0f) * s, 692.0f * s, 44.0f * s);
    }
}

TEST_F (EditorShell, AWindowWithNoAreaLeavesEveryChildAsItWas)
{
    auto& e = openEditor();
    e.setSize (885, 579);
    auto& tab = *EditorTestAccess::tabButtons (e)[3];
    const auto tabTransform = tab.getTransform();
    const auto pageTransform = EditorTestAccess::filterPage (e).getTransform();
    const auto titleBounds = EditorTestAccess::titleLabel (e).getBounds();

    // A zero-area window gives scale 0. The test requires the transforms and bounds set at 885 x
    // 579 to stay unchanged, so no child collapses to a point.
    e.setSize (0, 0);
    EXPECT_EQ (e.getGuiScale(), 0.0f);
    EXPECT_EQ (tab.getTransform(), tabTransform);
    EXPECT_EQ (EditorTestAccess::filterPage (e).getTransform(), pageTransform);
    EXPECT_EQ (EditorTestAccess::titleLabel (e).getBounds(), titleBounds);

    // Painting a window of no area must not fail either.
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    // This paints the whole editor, children included, into a 4 x 4 image; the test passes if the
    // call returns.
    e.paintEntireComponent (g, false);
}

TEST_F (EditorShell, EachTabShowsExactlyItsPage)
{
    // The tabs in their left-to-right order: caption, page value and the member it shows.
    struct TabCase
    {
        const char* caption;
        Page page;
        juce::Component* (*shown) (Editor&);
    };
    // The rows are in tab order. Main has no page member, so on Main every page component must be
    // hidden.
    const TabCase cases[] = {
        {"Main", Page::main, [] (Editor&) -> juce::Component* { return nullptr; }},
        {"Ensemble", Page::ensemble, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::envPage (e); }},
        {"Gesture", Page::gesture, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::gesturePage (e); }},
        {"Shape", Page::shape, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::morphPage (e); }},
        {"Env", Page::env, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::envelopePage (e); }},
        {"Filter", Page::filter, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::filterPage (e); }},
        {"Motion", Page::motion, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::lfoPage (e); }},
        {"Motion Env", Page::motionEnv, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::motionEnvelopePage (e); }},
        {"Fx", Page::fx, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::fxPage (e); }},
        {"Matrix", Page::matrix, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::matrixPage (e); }},
        {"Presets", Page::presets, [] (Editor& e) -> juce::Component* { return &EditorTestAccess::presetsPage (e); }},
    };

    auto& e = openEditor();
    const auto tabs = EditorTestAccess::tabButtons (e);
    const auto controls = EditorTestAccess::mainPageControls (e);
    auto* about = EditorTestAccess::aboutPanel (e);
    ASSERT_NE (about, nullptr);
    ASSERT_EQ (tabs.size(), std::size (cases));

    for (size_t tabIndex = 0; tabIndex < tabs.size(); ++tabIndex)
    {
        const auto& c = cases[tabIndex];
        SCOPED_TRACE (c.caption);
        EXPECT_EQ (tabs[tabIndex]->getButtonText(), juce::String (c.caption));

        // The About panel is opened before each click, which shows whether a tab click closes it.
        e.openAboutPanel();
        ASSERT_TRUE (about->isVisible());
        // The click handler is called directly, without a mouse event.
        tabs[tabIndex]->onClick();

        EXPECT_EQ (e.getActivePage(), c.page);
        for (size_t i = 0; i < tabs.size(); ++i)
        {
            EXPECT_EQ (tabs[i]->getToggleState(), i == tabIndex) << i;
            EXPECT_TRUE (tabs[i]->isVisible());
        }
        // Each page member must be visible exactly when it is the one this tab names, and Main's
        // controls show only on Main.
        auto* shown = c.shown (e);
        const auto pages = EditorTestAccess::pageComponents (e);
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ (pages[i]->isVisible(), pages[i] == shown) << "page member " << i;
        for (auto* control : controls)
            EXPECT_EQ (control->isVisible(), c.page == Page::main);

        // Only the Main tab keeps an open About panel open.
        EXPECT_EQ (about->isVisible(), c.page == Page::main);
        e.closeAboutPanel();
    }
}

TEST_F (EditorShell, StartsOnMainWithTheAboutPanelHiddenOnTop)
{
    auto& e = openEditor();
    EXPECT_EQ (e.getActivePage(), Page::main);
    const auto tabs = EditorTestAccess::tabButtons (e);
    EXPECT_TRUE (tabs[0]->getToggleState());
    for (size_t i = 1; i < tabs.size(); ++i)
        EXPECT_FALSE (tabs[i]->getToggleState());
    for (auto* page : EditorTestAccess::pageComponents (e))
        EXPECT_FALSE (page->isVisible());

    auto* about = EditorTestAccess::aboutPanel (e);
    ASSERT_NE (about, nullptr);
    EXPECT_FALSE (about->isVisible());
    EXPECT_TRUE (coversEveryEditorChild (e, *about));

    e.openAboutPanel();
    EXPECT_TRUE (about->isVisible());
    EXPECT_EQ (about->getBounds(), e.getLocalBounds());
    EXPECT_TRUE (coversEveryEditorChild (e, *about));
    e.setSize (2360, 1544);
    EXPECT_EQ (about->getBounds(), e.getLocalBounds());
}

TEST_F (EditorShell, TheTimerFeedsAndRepaintsTheMainPageOnlyWhileItShows)
{
    // LFO 1 routed to DYNAMICS at full depth.
    const auto amount = modulateWithLfo1 ("mainDynamics");
    // A near-zero amount would let the later modulation checks pass without showing anything.
    ASSERT_GT (std::abs (amount), 0.001f);

    auto& e = openEditor();
    auto& dynamics = *EditorTestAccess::macroKnobs (e)[0];
    auto& density = *EditorTestAccess::macroKnobs (e)[1];

    // On another page the tick repaints nothing: no knob, and not the editor over the page.
    e.setVisible (true);
    e.setActivePage (Page::filter);
    auto& repaints = countRepaints (e);
    // One tick is run by hand while Filter shows. Main's knobs must receive no modulation, and
    // nothing may repaint.
    EditorTestAccess::tick (e);
    EXPECT_EQ (dynamics.getModulationAmount(), 0.0f);
    EXPECT_EQ (repaints.count, 0);

    e.setActivePage (Page::main);
    // The counter is reset so that only repaints from this tick are counted.
    repaints.count = 0;
    EditorTestAccess::tick (e);
    // Only DYNAMICS, the first macro knob, carries LFO 1's amount; DENSITY stays at 0.
    EXPECT_FLOAT_EQ (dynamics.getModulationAmount(), amount);
    EXPECT_EQ (density.getModulationAmount(), 0.0f);
    EXPECT_GT (repaints.count, 0);
}

// Opening, showing every page, ticking and closing write nothing; once closed, the host's writes
// stand as written (a listener left behind would write back, or reach a destroyed control).
TEST_F (EditorShell, ClosingFromEveryPageWritesNothingAndLeavesTheHostsWritesAlone)
{
    // The value of each ranged parameter is recorded before any editor opens, kept with its
    // pointer for comparison after every close.
    std::vector<std::pair<juce::RangedAudioParameter*, float>> before;
    for (auto* parameter : processor->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            before.emplace_back (ranged, ranged->getValue());

    // A fresh editor is opened for each page. It is ticked, each page is ticked with its
    // visibility, and the editor is then closed.
    for (int value = 0; value < Editor::pageCount; ++value)
    {
        auto& e = openEditor();
        e.setActivePage (static_cast<Page> (value));
        EditorTestAccess::tick (e);
        for (auto* page : EditorTestAccess::pageComponents (e))
            if (auto* editorPage = dynamic_cast<solvane::EditorPage*> (page))
                editorPage->tick (page->isVisible());
        closeEditor();
    }
    for (const auto& [parameter, value] : before)
        EXPECT_EQ (parameter->getValue(), value) << parameter->paramID;

    for (const auto& [parameter, value] : before)
    {
        // Each parameter is written to the mirror of its value, 1 − value, snapped to a legal
        // value; for example, 0.25 becomes 0.75 before snapping. The write goes through the host
        // path, so any editor listener left behind would react.
        const auto written = parameter->convertTo0to1 (parameter->convertFrom0to1 (1.0f - value));
        parameter->setValueNotifyingHost (written);
        // The value must read back as written; a write back from a closed editor would change it.
        EXPECT_NEAR (parameter->getValue(), written, 1.0e-6f) << parameter->paramID;
    }
}

TEST_F (EditorShell, ShowsEveryPageOnTheDesktop)
{
    auto& e = openEditor();
    // The editor is added as a real desktop window, so its components get shown and painted. The
    // dispatch loop then runs for 100 ms to deliver the show.
    e.addToDesktop (0);
    e.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_TRUE (e.isShowing());

    for (int value = 0; value < Editor::pageCount; ++value)
    {
        e.setActivePage (static_cast<Page> (value));
        // Page 0 is Main, which has no page component of its own, so only the other pages are
        // checked for showing.
        if (value != 0)
        {
            EXPECT_TRUE (EditorTestAccess::pageComponent (e, static_cast<Page> (value))->isShowing());
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
    }
    for (auto size : {juce::Point<int> (885, 579), juce::Point<int> (2360, 1544)})
    {
        // The smallest and largest allowed sizes must each be kept exactly once messages have run.
        e.setSize (size.x, size.y);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
        EXPECT_EQ (e.getWidth(), size.x);
    }
    closeEditor();
}
