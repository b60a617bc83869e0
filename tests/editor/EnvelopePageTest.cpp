/*
 * Checks the envelope page once the editor is open on it. Four module areas, each holding a graph
 * and six knobs, must sit on a fixed grid. The free layout function must keep its parts inside and
 * apart at any area size. A graph drag and a knob change must each update the other. Closing the
 * editor mid-drag must end the gesture once. Ticks must feed the modulation indicators only while
 * the page shows, and painting must leave the gutters showing the bare background. The access
 * struct reads private members of the page.
 */
#include "EditorPainting.h"
#include "EditorTestKit.h"

#include "pages/EnvelopePage.h"

using namespace editortest;
using solvane::EnvelopeGraph;
using solvane::EnvelopePage;

// Returns the page's private members in module order amp, gesture, body, spectral; every test
// indexes graphs, areas and knob blocks by that order.
struct EnvelopePageTestAccess
{
    static std::array<EnvelopeGraph*, 4> graphs (EnvelopePage& page)
    {
        return {&page.ampGraph, &page.gestureGraph, &page.bodyGraph, &page.spectralGraph};
    }
    // The knobs form one flat array, so module m's k-th knob is at m * 6 + k; for example, index 2
    // is the amp module's third knob.
    static solvane::PageKnob& knob (EnvelopePage& page, size_t index) { return page.knobs[index]; }
    static std::array<juce::Rectangle<int>, 4> areas (EnvelopePage& page)
    {
        return {page.ampArea, page.gestureArea, page.bodyArea, page.spectralArea};
    }
};

namespace
{
using Access = EnvelopePageTestAccess;

class EnvelopePageTest : public EditorFixture
{
protected:
    EnvelopePage& page() { return EditorTestAccess::envelopePage (*editor); }
    // The editor must be open before page() is called, because page() reaches the page through the
    // editor.
    void SetUp() override
    {
        openEditor();
        editor->setActivePage (Page::env);
    }
};
} // namespace

TEST_F (EnvelopePageTest, ModulesGraphsAndKnobsSitOnTheGrid)
{
    // The grid uses an 18-pixel margin, 566 by 336 modules and a 12-pixel gutter: 18 + 566 + 12 =
    // 596 and 18 + 336 + 12 = 366.
    const std::array<juce::Rectangle<int>, 4> expectedAreas{
        {{18, 18, 566, 336}, {596, 18, 566, 336}, {18, 366, 566, 336}, {596, 366, 566, 336}}};
    EXPECT_EQ (Access::areas (page()), expectedAreas);

    const auto graphs = Access::graphs (page());
    for (size_t module = 0; module < 4; ++module)
    {
        SCOPED_TRACE (module);
        const auto area = expectedAreas[module];
        // The graph is inset 12 from the left and 41 from the top, and its width is 566 - 2 * 12 =
        // 542.
        EXPECT_EQ (graphs[module]->getBounds(), juce::Rectangle<int> (area.getX() + 12, area.getY() + 41, 542, 128));
        for (size_t k = 0; k < 6; ++k)
        {
            const auto& knob = Access::knob (page(), module * 6 + k);
            // The knob columns step by 91 with 87-wide knobs; for example, k = 5 in the first
            // module starts at 18 + 10 + 455 = 483 and ends at 570, inside the area's right edge
            // at 584.
            EXPECT_EQ (knob.getBounds(),
                       juce::Rectangle<int> (area.getX() + 10 + 91 * static_cast<int> (k), area.getY() + 175, 87, 151));
            EXPECT_TRUE (knob.isCompactLayout());
        }
    }

    const std::array<const char*, 4> titles{"MASTER AMP", "GESTURE EXCITATION", "ENSEMBLE BODY", "SPECTRAL SHAPE"};
    const std::array<EnvelopeGraph::Source, 4> sources{EnvelopeGraph::Source::amp, EnvelopeGraph::Source::gesture,
                                                       EnvelopeGraph::Source::body, EnvelopeGraph::Source::spectral};
    for (size_t module = 0; module < 4; ++module)
    {
        EXPECT_EQ (graphs[module]->getTitle(), titles[module]);
        EXPECT_EQ (graphs[module]->getSource(), sources[module]);
    }
}

TEST_F (EnvelopePageTest, AModuleLayoutOfAnySizeStaysInsideItsArea)
{
    // The cases are the design size, a small area and a 10 by 10 area, in which parts may collapse
    // to empty rectangles.
    for (auto area :
         {juce::Rectangle<int> (0, 0, 566, 336), juce::Rectangle<int> (5, 5, 100, 60), juce::Rectangle<int> (0, 0, 10, 10)})
    {
        SCOPED_TRACE (area.toString());
        const auto layout = solvane::envelopeModuleLayout (area);
        std::vector<juce::Rectangle<int>> parts{layout.graph};
        parts.insert (parts.end(), layout.knobs.begin(), layout.knobs.end());
        for (size_t i = 0; i < parts.size(); ++i)
        {
            // Empty parts take no space, so containment and overlap are checked only for parts
            // that have area.
            if (parts[i].isEmpty())
                continue;
            EXPECT_TRUE (area.contains (parts[i])) << i << ": " << parts[i].toString();
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE (parts[i].intersects (parts[j])) << i << " and " << j;
        }
    }
    const auto wide = solvane::envelopeModuleLayout ({0, 0, 566, 336});
    EXPECT_EQ (wide.graph, juce::Rectangle<int> (12, 41, 542, 128));
    EXPECT_EQ (wide.knobs[5], juce::Rectangle<int> (10 + 5 * 91, 175, 87, 151));

    // The whole page is resized through the editor, and every child must still stay inside the
    // page and apart from the others.
    editor->setSize (885, 579);
    expectChildrenInsideAndApart (page());
}

TEST_F (EnvelopePageTest, AGraphDragMovesTheBoundKnob)
{
    auto& graph = *Access::graphs (page())[0];
    const auto g = graph.createGeometry();
    GestureRecorder recorder (*processor, "envAmpSustain");

    // The drag goes from the sustain end handle to a point a quarter of the plot height below its
    // top; screen y grows downward, so the expected sustain is 0.75, with one begin and one end
    // gesture.
    dragThrough (graph, {g.sustainEnd, {g.sustainEndX, g.plot.getY() + 0.25f * g.plot.getHeight()}});
    EXPECT_NEAR (rawValue ("envAmpSustain"), 0.75f, 1.0e-3f);
    EXPECT_NEAR (Access::knob (page(), 2).getSlider().getValue(), 0.75, 1.0e-3);
    EXPECT_EQ (recorder.begins(), 1);
    EXPECT_EQ (recorder.ends(), 1);

    // And the other way round: a knob (or host) change reshapes the graph at its next paint.
    setParameter ("mainRelease", 1.2f);
    EXPECT_FLOAT_EQ (graph.createGeometry().release, rawValue ("mainRelease"));
}

TEST_F (EnvelopePageTest, ClosingTheEditorMidDragEndsTheGestureOnce)
{
    auto& graph = *Access::graphs (page())[1];
    const auto g = graph.createGeometry();
    GestureRecorder recorder (*processor, "envGestureDecay");
    // No mouseUp follows the press and drag, so the gesture is still open when the editor closes,
    // and the close must send exactly one end.
    graph.mouseDown (mouseEventAt (graph, g.decayEnd));
    graph.mouseDrag (mouseEventAt (graph, g.decayEnd + juce::Point<float> (30.0f, 0.0f)));
    closeEditor();
    EXPECT_EQ (recorder.begins(), 1);
    EXPECT_EQ (recorder.ends(), 1);
}

TEST_F (EnvelopePageTest, TicksFeedIndicatorsOnlyWhileShowing)
{
    // A matrix route from LFO 1 to the amp sustain, so the indicator has something to show.
    const auto amount = modulateWithLfo1 ("envAmpSustain");
    // A zero amount would make the indicator checks below pass without any modulation, so the test
    // stops there.
    ASSERT_NE (amount, 0.0f);

    auto& knob = Access::knob (page(), 2);
    // Knob 2 is bound to envAmpSustain, as the drag test shows; a hidden tick must leave its
    // indicator at zero.
    page().tick (false);
    EXPECT_EQ (knob.getModulationAmount(), 0.0f);
    page().tick (true);
    EXPECT_FLOAT_EQ (knob.getModulationAmount(), amount);
}

TEST_F (EnvelopePageTest, PaintsItsPanelsAndLeavesTheGuttersClear)
{
    playChord (4);
    const PixelProbe probe (page());
    // The page draws the window's background under its panels; gutters and margin show it alone.
    juce::Image background (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (background);
        solvane::paintEditorBackground (g, editor->getLocalBounds());
    }
    // The background image covers the whole editor, and the page's y is shifted by 52 to find the
    // matching editor pixel.
    const auto backgroundAt = [&background] (int x, int y) { return background.getPixelAt (x, y + 52); };
    // The header must be at least 0.01 brighter than the bare background at the same spot.
    EXPECT_GT (probe.at (300.0f, 30.0f).getPerceivedBrightness(), backgroundAt (300, 30).getPerceivedBrightness() + 0.01f)
        << "inside the amp panel's header";
    // x = 590 lies in the gutter between the first module's right edge (584) and the second
    // module's left edge (596).
    EXPECT_EQ (probe.at (590.0f, 200.0f), backgroundAt (590, 200)) << "the gutter between panels";
    // The point (8, 8) lies inside the 18-pixel outer margin.
    EXPECT_EQ (probe.at (8.0f, 8.0f), backgroundAt (8, 8)) << "the margin";
}
