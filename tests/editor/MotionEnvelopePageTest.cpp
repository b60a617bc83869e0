/*
 * Checks the motion envelope page: four modules in a two-by-two grid, each with a graph, six knobs
 * and an on/off switch in its header. The fixture turns all four enable parameters on before the
 * editor opens, shows the page and ticks it as showing, so every test starts with all modules
 * fully opaque. MotionEnvelopePageTestAccess reads the page's graphs, switches, flat knob array
 * and module areas. In that array, module m's knob k sits at m * 6 + k. A showing tick applies
 * each switch to its module's alpha and image caching. A hidden tick leaves both as they were.
 */
#include "EditorTestKit.h"

#include "EditorLookAndFeels.h"
#include "pages/MotionEnvelopePage.h"

#include <cmath>

using namespace editortest;
using solvane::EnvelopeGraph;
using solvane::MotionEnvelopePage;

// Static forwarders that let the tests read the page's internals through one short name, Access.
struct MotionEnvelopePageTestAccess
{
    static std::array<EnvelopeGraph*, 4> graphs (MotionEnvelopePage& page) { return page.graphs(); }
    static std::array<juce::TextButton*, 4> toggles (MotionEnvelopePage& page) { return page.enableButtons(); }
    // The index goes straight to the page's flat knob array, so callers pass module * 6 + k, from
    // 0 up to 23.
    static solvane::PageKnob& knob (MotionEnvelopePage& page, size_t index) { return page.knobs[index]; }
    static std::array<juce::Rectangle<int>, 4> areas (MotionEnvelopePage& page) { return page.motionAreas(); }
};

namespace
{
using Access = MotionEnvelopePageTestAccess;

// Two columns at x 18 and 596 and two rows at y 18 and 366, each 566 by 336, leaving a 12-unit
// gap: 596 - (18 + 566) = 12 and 366 - (18 + 336) = 12.
const std::array<juce::Rectangle<int>, 4> expectedAreas{
    {{18, 18, 566, 336}, {596, 18, 566, 336}, {18, 366, 566, 336}, {596, 366, 566, 336}}};
const std::array<const char*, 4> titles{"MOTION ENV 1", "MOTION ENV 2", "MOTION ENV 3", "MOTION ENV 4"};

// The title's width as the text measures it, independently of the page's own measure.
int measuredTitleWidth (const char* title)
{
    // Rounded to the nearest whole unit, the same way the toggle bounds below are compared in
    // integers.
    return juce::roundToInt (juce::Font (11.6f).getStringWidthFloat (title));
}

class MotionEnvelopePageTest : public EditorFixture
{
protected:
    MotionEnvelopePage& page() { return EditorTestAccess::motionEnvelopePage (*editor); }
    void SetUp() override
    {
        // The start-up preset may have switched envelopes off; start from all on.
        for (auto* id : {"modEnv1Enabled", "modEnv2Enabled", "modEnv3Enabled", "modEnv4Enabled"})
            setParameter (id, 1.0f);
        // The enable parameters are written before the editor exists, so the page is built with
        // all four switches on.
        openEditor();
        editor->setActivePage (Page::motionEnv);
        // The page must be active before this showing tick, or the tick would not apply the switch
        // states.
        page().tick (true);
    }

    // A component keeps its alpha in 8 bits.
    static std::vector<float> quantised (float alpha)
    {
        // Seven copies, one for the graph and one for each of the six knobs, in the order
        // moduleAlphas returns them.
        return std::vector<float> (7, juce::Colour::fromFloatRGBA (0, 0, 0, alpha).getFloatAlpha());
    }

    std::vector<float> moduleAlphas (size_t module)
    {
        // The graph comes first, then the module's six knobs from module * 6 onward. Module 2
        // gives knobs 12 to 17.
        std::vector<float> alphas{Access::graphs (page())[module]->getAlpha()};
        for (size_t k = 0; k < 6; ++k)
            alphas.push_back (Access::knob (page(), module * 6 + k).getAlpha());
        return alphas;
    }
};
} // namespace

TEST_F (MotionEnvelopePageTest, ModulesAreLaidOutAsOnTheEnvPage)
{
    // The whole array is compared at once, so a swapped pair of modules fails here.
    EXPECT_EQ (Access::areas (page()), expectedAreas);
    const auto graphs = Access::graphs (page());
    for (size_t module = 0; module < 4; ++module)
    {
        SCOPED_TRACE (module);
        // Each module's graph and knob boxes come from the shared layout helper, applied to that
        // module's area.
        const auto layout = solvane::envelopeModuleLayout (expectedAreas[module]);
        EXPECT_EQ (graphs[module]->getBounds(), layout.graph);
        EXPECT_EQ (graphs[module]->getTitle(), titles[module]);
        // Module 0 reports source 6 and module 3 reports 9: the source rises by one per module.
        EXPECT_EQ (static_cast<int> (graphs[module]->getSource()), 6 + static_cast<int> (module));
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ (Access::knob (page(), module * 6 + k).getBounds(), layout.knobs[k]);
    }
}

TEST_F (MotionEnvelopePageTest, SwitchesSitAfterTheMeasuredTitleAndBindTheirParameter)
{
    const auto toggles = Access::toggles (page());
    const std::array<const char*, 4> ids{"modEnv1Enabled", "modEnv2Enabled", "modEnv3Enabled", "modEnv4Enabled"};
    for (size_t n = 0; n < 4; ++n)
    {
        SCOPED_TRACE (n);
        auto& toggle = *toggles[n];
        const auto area = expectedAreas[n];
        const auto tw = measuredTitleWidth (titles[n]);
        EXPECT_EQ (toggle.getButtonText(), "ON / OFF");
        EXPECT_EQ (toggle.getComponentID(), "filter-header-toggle");
        EXPECT_TRUE (toggle.getClickingTogglesState());
        EXPECT_EQ (&toggle.getLookAndFeel(), &solvane::solvaneButtonLookAndFeel());
        // Worked for module 1 with a title width tw: x = 596 + tw + 22, y = 21, size 72 by 19.
        EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (area.getX() + tw + 22, area.getY() + 3, 72, 19));

        // The header boxes leave the switch 8 units after the title and 10 before the subtitle.
        const auto header = solvane::motionModuleHeader (area, titles[n]);
        // The title box ends at x + 12 + tw + 2 = x + tw + 14. The switch starts at x + tw + 22, 8
        // further on.
        EXPECT_EQ (header.title, juce::Rectangle<int> (area.getX() + 12, area.getY(), tw + 2, 25));
        EXPECT_EQ (toggle.getX() - header.title.getRight(), 8);
        EXPECT_EQ (header.subtitle.getX() - toggle.getRight(), 10);
        // The subtitle starts at the switch's right edge plus 10, x + tw + 104, and stretches to
        // 12 short of the area's right edge.
        EXPECT_EQ (header.subtitle.getRight(), area.getRight() - 12);

        // Host to switch, and switch to host.
        EXPECT_TRUE (toggle.getToggleState());
        // A host write of 0 must clear the switch straight away. No tick sits between the write
        // and the check.
        setParameter (ids[n], 0.0f);
        EXPECT_FALSE (toggle.getToggleState());
        // A synchronous notification writes the parameter at once. It also leaves it on again for
        // the next module's loop.
        toggle.setToggleState (true, juce::sendNotificationSync);
        EXPECT_EQ (rawValue (ids[n]), 1.0f);
    }

    // A longer title moves the switch and the subtitle box right by the same amount.
    const auto shortHeader = solvane::motionModuleHeader (expectedAreas[0], "ENV");
    const auto longHeader = solvane::motionModuleHeader (expectedAreas[0], "A MUCH LONGER ENV");
    const auto shift = measuredTitleWidth ("A MUCH LONGER ENV") - measuredTitleWidth ("ENV");
    // The right edge is fixed at the area's edge, so only the left edge of the subtitle moves with
    // the title.
    EXPECT_EQ (longHeader.subtitle.getX() - shortHeader.subtitle.getX(), shift);
    EXPECT_EQ (solvane::motionToggleBounds (expectedAreas[0], "A MUCH LONGER ENV").getX() -
                   solvane::motionToggleBounds (expectedAreas[0], "ENV").getX(),
               shift);
}

TEST_F (MotionEnvelopePageTest, ASwitchedOffEnvelopeDimsWithinOneTickWhileShowing)
{
    const auto full = quantised (1.0f);
    // 0.48 is stored in 8 bits like any component alpha, so it is compared through the same
    // quantising.
    const auto dimmed = quantised (0.48f);

    setParameter ("modEnv3Enabled", 0.0f);
    page().tick (false);
    // The streamed message is printed only when the expectation fails.
    EXPECT_EQ (moduleAlphas (2), full) << "a hidden page does not follow";

    page().tick (true);
    EXPECT_EQ (moduleAlphas (2), dimmed);
    // The switch itself is not dimmed with its module.
    EXPECT_EQ (Access::toggles (page())[2]->getAlpha(), 1.0f);
    for (size_t other : {0u, 1u, 3u})
        EXPECT_EQ (moduleAlphas (other), full);

    // Dimmed controls stay usable: a drag still writes the envelope.
    auto& graph = *Access::graphs (page())[2];
    const auto g = graph.createGeometry();
    // Dragging the sustain end to the top of the plot asks for the largest sustain.
    dragThrough (graph, {g.sustainEnd, {g.sustainEndX, g.plot.getY()}});
    EXPECT_NEAR (rawValue ("modEnv3Sustain"), 1.0f, 1.0e-6f);

    // Hidden while switched back on: it catches up at the first showing tick.
    setParameter ("modEnv3Enabled", 1.0f);
    // The module stays dimmed while hidden, even though its switch is back on.
    page().tick (false);
    EXPECT_EQ (moduleAlphas (2), dimmed);
    page().tick (true);
    EXPECT_EQ (moduleAlphas (2), full);
}

TEST_F (MotionEnvelopePageTest, AGraphDragMovesTheBoundKnob)
{
    auto& graph = *Access::graphs (page())[1];
    setParameter ("modEnv2Attack", 0.25f);
    setParameter ("modEnv2Decay", 0.6f);
    setParameter ("modEnv2Release", 1.8f);
    const auto g = graph.createGeometry();
    GestureRecorder recorder (*processor, "modEnv2Attack");

    // One drag of three points, moving the peak 25 and then 40 units to the right.
    dragThrough (graph, {g.peak, g.peak + juce::Point<float> (25.0f, 0.0f), g.peak + juce::Point<float> (40.0f, 0.0f)});
    const auto attack = rawValue ("modEnv2Attack");
    EXPECT_GT (attack, 0.25f);
    // Knob 6 is module 1's first knob, 1 * 6 + 0, which is its attack.
    EXPECT_NEAR (Access::knob (page(), 6).getSlider().getValue(), attack, 1.0e-6);
    EXPECT_EQ (recorder.begins(), 1);
    EXPECT_EQ (recorder.ends(), 1);
    // One begin and one end wrap the whole drag, and three value sets fall between them.
    EXPECT_EQ (recorder.sets(), 3);
}

TEST_F (MotionEnvelopePageTest, TimeKnobsReadInMillisecondsThenSeconds)
{
    struct Case
    {
        size_t knob;
        const char* id;
        float value;
        const char* text;
    };
    // Knob 21 is module 3's fourth knob, 3 * 6 + 3, its release. The same knob is checked on both
    // sides of the switch from milliseconds to seconds: 0.25 reads "250 ms" and 1.5 reads "1.50
    // s".
    for (const auto& c : {Case{0, "modEnv1Attack", 0.25f, "250 ms"}, Case{1, "modEnv1Decay", 1.5f, "1.50 s"},
                          Case{21, "modEnv4Release", 0.25f, "250 ms"}, Case{21, "modEnv4Release", 1.5f, "1.50 s"}})
    {
        SCOPED_TRACE (c.id);
        setParameter (c.id, c.value);
        auto& knob = Access::knob (page(), c.knob);
        // The read-out is formatted from the slider's value, so it also shows that the parameter
        // write reached the knob.
        EXPECT_EQ (knob.formatValue (knob.getSlider().getValue()), juce::String (c.text));
    }
}

TEST_F (MotionEnvelopePageTest, ClosingTheEditorMidDragEndsTheGestureOnce)
{
    auto& graph = *Access::graphs (page())[3];
    const auto g = graph.createGeometry();
    GestureRecorder recorder (*processor, "modEnv4Release");
    // The press lands on the release end of module 3's graph and drags it 30 units left, so a
    // gesture is open when the editor closes.
    graph.mouseDown (mouseEventAt (graph, g.end));
    graph.mouseDrag (mouseEventAt (graph, g.end - juce::Point<float> (30.0f, 0.0f)));
    closeEditor();
    // Exactly one end must be recorded: none would leave the host's gesture open, and two would
    // end it twice.
    EXPECT_EQ (recorder.begins(), 1);
    EXPECT_EQ (recorder.ends(), 1);
}

// A dimmed module keeps its controls' pictures in images drawn at the dimmed alpha: the page
// looks as it did when each control was painted through a transparency layer.
TEST_F (MotionEnvelopePageTest, ADimmedModuleLooksAsThroughATransparencyLayer)
{
    setParameter ("modEnv3Enabled", 0.0f);
    page().tick (true);
    std::vector<juce::Component*> dimmedControls{Access::graphs (page())[2]};
    for (size_t k = 0; k < 6; ++k)
        dimmedControls.push_back (&Access::knob (page(), 2 * 6 + k));
    for (auto* control : dimmedControls)
        EXPECT_NE (control->getCachedComponentImage(), nullptr);
    EXPECT_EQ (Access::graphs (page())[0]->getCachedComponentImage(), nullptr);

    // This snapshot is taken through the cached images. The next one is taken after caching is
    // turned off for the same controls.
    const auto kept = PixelProbe (page()).getImage();
    for (auto* control : dimmedControls)
        control->setBufferedToImage (false);
    const auto layered = PixelProbe (page()).getImage();

    // Two levels of rounding per channel are allowed between the two ways of drawing.
    EXPECT_LE (largestChannelDifference (kept, layered), 2);

    // Switched on again, the controls paint directly once more.
    setParameter ("modEnv3Enabled", 1.0f);
    page().tick (true);
    for (auto* control : dimmedControls)
        EXPECT_EQ (control->getCachedComponentImage(), nullptr);
}
