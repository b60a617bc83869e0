/*
 * Tests the envelope graph at three levels. Pure functions turn bounds and four values into a
 * geometry, pick a drag target from a point, and map a drag to a new parameter value. A fixture on
 * the first motion envelope's parameters sends mouse events and watches the gestures and values
 * the parameters report. Another fixture renders real audio blocks and checks that voice and
 * motion markers land where the processor's telemetry puts them. It also checks pixels and repaint
 * counts for the image the graph keeps of its curve.
 */
#include "EditorTestKit.h"

#include "pages/EnvelopeGraph.h"

#include <cmath>

using namespace editortest;
using solvane::EnvelopeGraph;
using Target = EnvelopeGraph::DragTarget;
using Geometry = EnvelopeGraph::GraphGeometry;

namespace
{
// With these 542 by 128 bounds, the geometry's outline is inset by half a pixel. The plot then
// spans x from 18.5 to 523.5 and y from 15.5 to 91.5, as the first geometry test pins down.
const juce::Rectangle<float> graphBounds (0.0f, 0.0f, 542.0f, 128.0f);
// Attack, decay, sustain and release, in that order. The drag fixture sets the same four values on
// the motion envelope, so its graph matches this geometry.
const EnvelopeGraph::Values defaultValues{0.25f, 0.6f, 0.7f, 1.8f};

// A pure geometry from the default bounds and values, with no processor involved.
Geometry defaultGeometry()
{
    return solvane::envelopeGeometry (graphBounds, defaultValues);
}

// Distance to a cubic by dense sampling: an independent check of the hit test's chords.
float sampledDistance (juce::Point<float> p, const solvane::EnvelopeCubic& cubic)
{
    // Samples t = 0, 1/4000, ..., 1, which is 4001 points. It keeps the smallest distance, so it
    // does not rely on the chord approximation the hit test uses.
    auto best = std::numeric_limits<float>::max();
    for (int i = 0; i <= 4000; ++i)
        best = juce::jmin (best, p.getDistanceFrom (cubic.at (static_cast<float> (i) / 4000.0f)));
    return best;
}

// A point `offset` units from the middle of a cubic, along its normal.
juce::Point<float> offsetFromMiddle (const solvane::EnvelopeCubic& cubic, float offset)
{
    // The tangent comes from a short chord around t = 0.5 and is scaled to unit length. Rotating
    // it by a quarter turn gives the normal, and a negative offset goes to the other side of the
    // curve.
    const auto a = cubic.at (0.49f);
    const auto b = cubic.at (0.51f);
    const auto tangent = (b - a) / a.getDistanceFrom (b);
    return cubic.at (0.5f) + juce::Point<float> (tangent.y, -tangent.x) * offset;
}

float nearestHandleDistance (juce::Point<float> p, const Geometry& g)
{
    // Only the four draggable handles count here. The start point is left out because nothing
    // drags it.
    return juce::jmin (juce::jmin (p.getDistanceFrom (g.peak), p.getDistanceFrom (g.decayEnd)),
                       juce::jmin (p.getDistanceFrom (g.sustainEnd), p.getDistanceFrom (g.end)));
}
} // namespace

// Sustain 0.7 puts the plateau at peakY + (1 - 0.7) * plotHeight = 15.5 + 0.3 * 76 = 38.3. The
// curve starts and ends on the plot's bottom, 91.5. The attack's first control point sits 34 %
// along the attack span. The release's second control point sits 76 % along its span, level with
// the base.
TEST (EnvelopeGraphGeometry, A542By128GraphPlacesPlotTitleAndSegments)
{
    const auto g = defaultGeometry();
    EXPECT_EQ (g.bounds, juce::Rectangle<float> (0.5f, 0.5f, 541.0f, 127.0f));
    EXPECT_EQ (g.plot, juce::Rectangle<float> (18.5f, 15.5f, 505.0f, 76.0f));
    EXPECT_EQ (g.titleArea, juce::Rectangle<float> (18.5f, 99.5f, 505.0f, 18.0f));

    EXPECT_FLOAT_EQ (g.startX, 18.5f);
    EXPECT_NEAR (g.attackX, 84.2166f, 1.0e-3f);
    EXPECT_NEAR (g.decayX, 192.9217f, 1.0e-3f);
    EXPECT_NEAR (g.sustainEndX, 329.9397f, 1.0e-3f);
    EXPECT_FLOAT_EQ (g.endX, 523.5f);
    EXPECT_FLOAT_EQ (g.baseY, 91.5f);
    EXPECT_FLOAT_EQ (g.peakY, 15.5f);
    EXPECT_NEAR (g.sustainY, 38.3f, 1.0e-4f);

    EXPECT_EQ (g.start, juce::Point<float> (18.5f, 91.5f));
    EXPECT_EQ (g.peak, juce::Point<float> (g.attackX, 15.5f));
    EXPECT_EQ (g.decayEnd, juce::Point<float> (g.decayX, g.sustainY));
    EXPECT_EQ (g.sustainEnd, juce::Point<float> (g.sustainEndX, g.sustainY));
    EXPECT_EQ (g.end, juce::Point<float> (523.5f, 91.5f));
    EXPECT_NEAR (g.attackControl1.x, 18.5f + 0.34f * (g.attackX - 18.5f), 1.0e-4f);
    EXPECT_NEAR (g.releaseControl2.x, g.sustainEndX + 0.76f * (523.5f - g.sustainEndX), 1.0e-4f);
    EXPECT_FLOAT_EQ (g.releaseControl2.y, 91.5f);
}

TEST (EnvelopeGraphGeometry, ZeroTimesKeepASliverEachAndOutOfRangeValuesAreLimited)
{
    // Values are attack 0, decay -2, sustain 1.7 and release 0. Each time is raised to 0.001 and
    // sustain is limited to 1, which lifts the plateau to the peak.
    const auto g = solvane::envelopeGeometry (graphBounds, {0.0f, -2.0f, 1.7f, 0.0f});
    EXPECT_FLOAT_EQ (g.attack, 0.001f);
    EXPECT_FLOAT_EQ (g.decay, 0.001f);
    EXPECT_FLOAT_EQ (g.release, 0.001f);
    EXPECT_FLOAT_EQ (g.sustain, 1.0f);
    EXPECT_FLOAT_EQ (g.sustainY, g.peakY);

    const auto width = g.plot.getWidth();
    // Each of the three near-zero times still gets about 10.72 % of the plot width, so their
    // handles stay apart. The plateau takes the remaining 67.83 %, and the four shares add up to
    // the whole width.
    EXPECT_NEAR ((g.attackX - g.startX) / width, 0.1072f, 1.0e-4f);
    EXPECT_NEAR ((g.decayX - g.attackX) / width, 0.1072f, 1.0e-4f);
    EXPECT_NEAR ((g.sustainEndX - g.decayX) / width, 0.6783f, 1.0e-4f);
    EXPECT_NEAR ((g.endX - g.sustainEndX) / width, 0.1072f, 1.0e-4f);
}

TEST (EnvelopeGraphGeometry, AGraphWithoutAreaKeepsTheDefaults)
{
    // One bounds rectangle is too narrow and the other too short. In both the plot is empty, so
    // the out-of-range values passed in are ignored and the default times remain.
    for (auto bounds : {juce::Rectangle<float> (0, 0, 1, 40), juce::Rectangle<float> (0, 0, 300, 0.8f)})
    {
        SCOPED_TRACE (bounds.toString());
        const auto g = solvane::envelopeGeometry (bounds, {3.0f, 3.0f, 0.1f, 3.0f});
        EXPECT_TRUE (g.plot.isEmpty());
        EXPECT_FLOAT_EQ (g.attack, 0.25f);
        EXPECT_FLOAT_EQ (g.release, 1.8f);
        EXPECT_EQ (solvane::envelopeDragTarget (g.bounds.getCentre(), g), Target::none);
    }

    // A graph just big enough for bounds but not for a plot: the plot collapses, drags do nothing.
    const auto small = solvane::envelopeGeometry ({0, 0, 30, 20}, defaultValues);
    EXPECT_FALSE (small.bounds.isEmpty());
    EXPECT_EQ (small.plot.getWidth(), 0.0f);
    // The bounds still have area but the plot has zero width. So no drag can be mapped to a value,
    // and the result is empty.
    EXPECT_FALSE (solvane::envelopeDragValue (Target::sustain, small, {5, 5}, {5, 0}, 0.0f, 1.0f).has_value());
}

TEST (EnvelopeGraphTimeAxis, WeightAndSecondsRoundTrip)
{
    // The check spans zero through the longest release range. The tolerance is 1e-5 absolute plus
    // 1e-5 relative, so long times may drift a little more.
    for (float seconds : {0.0f, 0.001f, 0.05f, 0.25f, 1.0f, 1.8f, 12.0f, 45.0f})
    {
        SCOPED_TRACE (seconds);
        const auto weight = EnvelopeGraph::timeWeight (seconds);
        EXPECT_NEAR (EnvelopeGraph::secondsFromTimeWeight (weight), seconds, 1.0e-5f + seconds * 1.0e-5f);
    }
    // Zero and negative times share the floor weight of 0.18. Any weight at or below that floor,
    // such as 0 or 0.1, maps back to 0 seconds.
    EXPECT_FLOAT_EQ (EnvelopeGraph::timeWeight (0.0f), 0.18f);
    EXPECT_FLOAT_EQ (EnvelopeGraph::timeWeight (-4.0f), 0.18f);
    EXPECT_NEAR (EnvelopeGraph::timeWeight (1.0f), std::log (2.8f) + 0.18f, 1.0e-6f);
    EXPECT_FLOAT_EQ (EnvelopeGraph::secondsFromTimeWeight (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (EnvelopeGraph::secondsFromTimeWeight (0.1f), 0.0f);
}

// Handles win within 15 units, with exactly 15 still counting and 15.5 not. Only after the handles
// does a point within 12 of a segment count: 11 hits and 13 misses.
TEST (EnvelopeGraphHitTest, HandlesWithin15ThenSegmentsWithin12)
{
    const auto g = defaultGeometry();
    struct Case
    {
        const char* name;
        juce::Point<float> position;
        Target expected;
    };
    const std::vector<Case> cases{
        {"on A", g.peak, Target::attack},
        {"on D", g.decayEnd, Target::decay},
        {"on S", g.sustainEnd, Target::sustain},
        {"on R", g.end, Target::release},
        {"14 right of R", g.end + juce::Point<float> (14.0f, 0.0f), Target::release},
        {"15 right of R", g.end + juce::Point<float> (15.0f, 0.0f), Target::release},
        {"15.5 right of R", g.end + juce::Point<float> (15.5f, 0.0f), Target::none},
        {"14 above S", g.sustainEnd - juce::Point<float> (0.0f, 14.0f), Target::sustain},
        {"middle of the plateau", {(g.decayX + g.sustainEndX) * 0.5f, g.sustainY + 11.0f}, Target::sustain},
        {"13 below the plateau", {(g.decayX + g.sustainEndX) * 0.5f, g.sustainY + 13.0f}, Target::none},
        {"11 off the decay curve", offsetFromMiddle (solvane::decayCubic (g), 11.0f), Target::decay},
        {"13 off the decay curve", offsetFromMiddle (solvane::decayCubic (g), 13.0f), Target::none},
        {"11 off the release curve", offsetFromMiddle (solvane::releaseCubic (g), -11.0f), Target::release},
        {"11 off the attack curve", offsetFromMiddle (solvane::attackCubic (g), 11.0f), Target::attack},
        {"top-left corner", {1.0f, 1.0f}, Target::none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The curve cases must sit more than 16 units from every handle, so that the segment rule
        // decides them and not the 15-unit handle radius.
        if (juce::String (c.name).contains ("curve"))
        {
            ASSERT_GT (nearestHandleDistance (c.position, g), 16.0f);
        }
        EXPECT_EQ (solvane::envelopeDragTarget (c.position, g), c.expected);
    }

    // The distances those segment cases stand on, measured independently of the chords.
    EXPECT_NEAR (sampledDistance (offsetFromMiddle (solvane::decayCubic (g), 11.0f), solvane::decayCubic (g)), 11.0f, 0.2f);
    // The 13-unit miss also rests on a real 13-unit distance, so the miss comes from the 12-unit
    // limit and not from an offset error.
    EXPECT_NEAR (sampledDistance (offsetFromMiddle (solvane::decayCubic (g), 13.0f), solvane::decayCubic (g)), 13.0f, 0.2f);
}

namespace
{
// A geometry of straight segments between the given handles, for cases the real curve can't set up.
Geometry straightGeometry (juce::Rectangle<float> bounds, juce::Point<float> start, juce::Point<float> peak,
                           juce::Point<float> decayEnd, juce::Point<float> sustainEnd, juce::Point<float> end)
{
    // Every control point sits on its segment's end, so each cubic is a straight line. The plot is
    // the bounds inset by 10, and only the fields used by the hit test are filled.
    Geometry g;
    g.bounds = bounds;
    g.plot = bounds.reduced (10.0f);
    g.start = g.attackControl1 = start;
    g.peak = g.attackControl2 = g.decayControl1 = peak;
    g.decayEnd = g.decayControl2 = decayEnd;
    g.sustainEnd = g.releaseControl1 = sustainEnd;
    g.end = g.releaseControl2 = end;
    return g;
}
} // namespace

TEST (EnvelopeGraphHitTest, TiesGoToTheEarlierTarget)
{
    // Handles 20 apart: each midpoint is 10 from two of them.
    const auto handles = straightGeometry ({0, 0, 200, 100}, {10, 90}, {60, 10}, {80, 10}, {100, 10}, {120, 10});
    // The point (70, 10) is 10 from the peak at 60 and 10 from the decay end at 80. The earlier
    // target, attack, wins.
    EXPECT_EQ (solvane::envelopeDragTarget ({70, 10}, handles), Target::attack);
    EXPECT_EQ (solvane::envelopeDragTarget ({90, 10}, handles), Target::decay);
    EXPECT_EQ (solvane::envelopeDragTarget ({110, 10}, handles), Target::sustain);
    // Half a unit further, the end at 120 is 9.5 away and the plateau end 10.5, so release wins on
    // distance alone.
    EXPECT_EQ (solvane::envelopeDragTarget ({110.5f, 10}, handles), Target::release);

    // Segments laid over each other on one line, every handle far away: attack 100..300,
    // decay 300..500, the plateau back from 500 to 100, the release 100..700.
    const auto segments = straightGeometry ({0, 0, 800, 100}, {100, 50}, {300, 50}, {500, 50}, {100, 50}, {700, 50});
    EXPECT_EQ (solvane::envelopeDragTarget ({200, 58}, segments), Target::attack);  // attack, plateau and release tie
    EXPECT_EQ (solvane::envelopeDragTarget ({400, 58}, segments), Target::decay);   // decay, plateau and release tie
    EXPECT_EQ (solvane::envelopeDragTarget ({600, 58}, segments), Target::release); // the release alone
    // Nine units further than the hit at 58, this point is 13 off the shared line and beyond the
    // 12-unit segment limit.
    EXPECT_EQ (solvane::envelopeDragTarget ({600, 63}, segments), Target::none);
}

namespace
{
// A graph on the first motion envelope's parameters (times 0.001..30 s and 0.001..45 s).
class EnvelopeGraphDrag : public EditorFixture
{
protected:
    // SetUp runs after the fixture has built the processor. The graph is made last, so its first
    // geometry already reads these four values.
    void SetUp() override
    {
        setParameter ("modEnv1Attack", 0.25f);
        setParameter ("modEnv1Decay", 0.6f);
        setParameter ("modEnv1Sustain", 0.7f);
        setParameter ("modEnv1Release", 1.8f);
        graph = makeGraph ("modEnv1Sustain");
    }

    // The sustain ID can be swapped to test a null or unknown parameter, while the other three
    // stay on the motion envelope. The bounds are the same 542 by 128 as the pure tests.
    std::unique_ptr<EnvelopeGraph> makeGraph (const char* sustainId)
    {
        auto made = std::make_unique<EnvelopeGraph> (*processor, "MOTION ENV 1", juce::Colour (172, 76, 104),
                                                     EnvelopeGraph::Source::motion1, "modEnv1Attack", "modEnv1Decay", sustainId,
                                                     "modEnv1Release");
        made->setBounds (graphBounds.toNearestInt());
        return made;
    }

    // This gives a press at `from`, drags to the midpoint and to `to`, then a release at `to`.
    // That is three events after the press.
    void drag (juce::Point<float> from, juce::Point<float> to) { dragThrough (*graph, {from, (from + to) * 0.5f, to}); }

    std::unique_ptr<EnvelopeGraph> graph;
};
} // namespace

TEST_F (EnvelopeGraphDrag, SustainFollowsTheHeightAndIgnoresSidewaysMovement)
{
    // The geometry is taken once before any case. Each case resets sustain to 0.7, so every drag
    // starts from the same handle position.
    const auto g = graph->createGeometry();
    struct Case
    {
        const char* name;
        juce::Point<float> to;
        float expected;
    };
    // Sustain follows the height within the plot: the top gives 1 and the bottom gives 0, and
    // anything beyond is limited to those. Moving only sideways keeps the height, so 0.7 stays.
    const std::vector<Case> cases{
        {"above the plot", {g.sustainEndX, g.plot.getY() - 40.0f}, 1.0f},
        {"below the plot", {g.sustainEndX, g.plot.getBottom() + 40.0f}, 0.0f},
        {"a quarter up", {g.sustainEndX, g.plot.getY() + 0.75f * g.plot.getHeight()}, 0.25f},
        {"sideways only", {g.sustainEndX + 120.0f, g.sustainY}, 0.7f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The recorder is created after this reset, so the reset's own value write is not counted
        // among the three sets.
        setParameter ("modEnv1Sustain", 0.7f);
        GestureRecorder recorder (*processor, "modEnv1Sustain");
        drag (g.sustainEnd, c.to);
        EXPECT_NEAR (rawValue ("modEnv1Sustain"), c.expected, 1.0e-3f);
        EXPECT_EQ (recorder.begins(), 1);
        EXPECT_EQ (recorder.ends(), 1);
        EXPECT_EQ (recorder.sets(), 3); // every drag event sends, the release too
        // The release must have closed the gesture, or the next case's press would first end it.
        EXPECT_FALSE (graph->isGestureOpen());
    }
}

TEST_F (EnvelopeGraphDrag, DecayStopsOneGapBeforeThePlateauEndItHadAtThePress)
{
    const auto g = graph->createGeometry();
    // The minimum gap is 1.8 % of the plot width, but never under 7 units. For the 505 unit plot
    // that is about 9.09.
    const auto gap = juce::jmax (0.018f * g.plot.getWidth(), 7.0f);
    drag (g.decayEnd, g.decayEnd + juce::Point<float> (1000.0f, 0.0f));

    const auto after = graph->createGeometry();
    // The limit is the plateau end as it stood at the press. Attack is untouched because only the
    // decay value is written.
    EXPECT_NEAR (after.decayX, g.sustainEndX - gap, 0.15f);
    EXPECT_NEAR (rawValue ("modEnv1Attack"), 0.25f, 1.0e-6f);

    // The other way the boundary would stop one gap after the attack end, but that asks for a
    // time below the range, so the range's end holds.
    const auto leftmost =
        solvane::envelopeDragValue (Target::decay, g, g.decayEnd, g.decayEnd - juce::Point<float> (1000, 0), 0.001f, 30.0f);
    ASSERT_TRUE (leftmost.has_value());
    EXPECT_FLOAT_EQ (*leftmost, 0.001f);
}

TEST_F (EnvelopeGraphDrag, ReleaseHandleToTheRightShortensAndToTheLeftLengthens)
{
    // Dragging the release handle moves where the release begins. Moving it right shortens the
    // release and moving it left lengthens it, by the dx of each case.
    const auto g = graph->createGeometry();
    const auto gap = juce::jmax (0.018f * g.plot.getWidth(), 7.0f);
    struct Case
    {
        const char* name;
        float dx;
        bool longer;
    };
    for (const auto& c : {Case{"right", 60.0f, false}, Case{"left", -60.0f, true}})
    {
        SCOPED_TRACE (c.name);
        // Each case starts again from 1.8 s, so the direction check compares against the same
        // value both times.
        setParameter ("modEnv1Release", 1.8f);
        drag (g.end, g.end + juce::Point<float> (c.dx, 0.0f));
        EXPECT_EQ (rawValue ("modEnv1Release") > 1.8f, c.longer) << rawValue ("modEnv1Release");
        // The release now starts where the handle was moved to.
        EXPECT_NEAR (graph->createGeometry().sustainEndX, g.sustainEndX + c.dx, 0.15f);
    }

    // The longest release: its start stops one gap after the decay end. The shortest would
    // start one gap before the plot's end, which asks for less than the range allows.
    const auto longest =
        solvane::envelopeDragValue (Target::release, g, g.end, g.end - juce::Point<float> (2000, 0), 0.001f, 45.0f);
    const auto shortest =
        solvane::envelopeDragValue (Target::release, g, g.end, g.end + juce::Point<float> (2000, 0), 0.001f, 45.0f);
    ASSERT_TRUE (longest && shortest);
    // Rebuilding the geometry with the longest value must place the release start one gap after
    // the decay end, within 0.01 units.
    EXPECT_NEAR (solvane::envelopeGeometry (graphBounds, {0.25f, 0.6f, 0.7f, *longest}).sustainEndX, g.decayX + gap, 1.0e-2f);
    EXPECT_FLOAT_EQ (*shortest, 0.001f);
}

TEST_F (EnvelopeGraphDrag, ResultsStayInsideTheParameterRange)
{
    // The ranges passed here are narrower than the parameter's own. This shows that the function
    // limits the result to the minimum and maximum it is given.
    const auto g = graph->createGeometry();
    // A range narrower than the drag wants: the time is limited at both ends.
    const auto big = solvane::envelopeDragValue (Target::attack, g, g.peak, g.peak + juce::Point<float> (1000, 0), 0.001f, 0.5f);
    const auto small = solvane::envelopeDragValue (Target::attack, g, g.peak, g.peak - juce::Point<float> (1000, 0), 0.1f, 0.5f);
    // A drag to y = -100 is far above the plot, which would give full sustain. The 0.8 upper bound
    // holds it there.
    const auto level = solvane::envelopeDragValue (Target::sustain, g, g.sustainEnd, {0, -100}, 0.0f, 0.8f);
    ASSERT_TRUE (big && small && level);
    EXPECT_NEAR (*big, 0.5f, 1.0e-5f);
    EXPECT_NEAR (*small, 0.1f, 1.0e-5f);
    EXPECT_FLOAT_EQ (*level, 0.8f);
    // No target means no value, even for a drag of zero length.
    EXPECT_FALSE (solvane::envelopeDragValue (Target::none, g, g.peak, g.peak, 0.0f, 1.0f).has_value());
}

TEST_F (EnvelopeGraphDrag, AMissingParameterOpensNoGestureAndKeepsItsDefault)
{
    // A null ID and an ID the processor does not know must both leave the sustain handle inert.
    for (const char* sustainId : {static_cast<const char*> (nullptr), "noSuchParameter"})
    {
        SCOPED_TRACE (sustainId == nullptr ? "null ID" : sustainId);
        graph = makeGraph (sustainId);
        const auto g = graph->createGeometry();
        // With no parameter to read, the geometry keeps its default sustain of 0.7.
        EXPECT_FLOAT_EQ (g.sustain, 0.7f);

        GestureRecorder recorder (*processor, "modEnv1Sustain");
        // Hover still finds the sustain handle, but the press opens no drag and no gesture. The
        // recorder on the real sustain parameter then sees nothing from the whole press, drag and
        // release.
        graph->mouseDown (mouseEventAt (*graph, g.sustainEnd));
        EXPECT_FALSE (graph->isGestureOpen());
        EXPECT_EQ (graph->getDragTarget(), Target::none);
        EXPECT_EQ (graph->getHoverTarget(), Target::sustain);
        graph->mouseDrag (mouseEventAt (*graph, {g.sustainEndX, 0.0f}));
        graph->mouseUp (mouseEventAt (*graph, {g.sustainEndX, 0.0f}));
        EXPECT_TRUE (recorder.events.empty());
    }
}

// Each press first ends any gesture left open by a press that never got its release, then starts
// its own. A press on empty space only ends the open one.
TEST_F (EnvelopeGraphDrag, APressElsewhereOrOnAnotherHandleEndsTheGestureStillOpen)
{
    const auto g = graph->createGeometry();
    GestureRecorder attack (*processor, "modEnv1Attack");
    GestureRecorder decay (*processor, "modEnv1Decay");

    // A release that never arrived: the next press ends the open gesture before opening its own.
    graph->mouseDown (mouseEventAt (*graph, g.peak));
    graph->mouseDown (mouseEventAt (*graph, g.decayEnd));
    EXPECT_EQ (attack.begins(), 1);
    EXPECT_EQ (attack.ends(), 1);
    EXPECT_EQ (decay.begins(), 1);
    EXPECT_EQ (decay.ends(), 0);

    // The corner point (2, 2) is on no target, so this press ends the open decay gesture and opens
    // nothing.
    graph->mouseDown (mouseEventAt (*graph, {2.0f, 2.0f}));
    EXPECT_EQ (decay.ends(), 1);
    EXPECT_FALSE (graph->isGestureOpen());
    graph->mouseUp (mouseEventAt (*graph, {2.0f, 2.0f}));
    // The trailing release finds no open gesture and adds no end, so begins and ends stay equal.
    EXPECT_TRUE (attack.balanced() && decay.balanced());
}

TEST_F (EnvelopeGraphDrag, DestroyingTheGraphMidDragEndsTheGestureOnce)
{
    // The drag moves the decay handle 20 units to the right, so a gesture is open when the graph
    // is destroyed.
    const auto g = graph->createGeometry();
    GestureRecorder recorder (*processor, "modEnv1Decay");
    graph->mouseDown (mouseEventAt (*graph, g.decayEnd));
    graph->mouseDrag (mouseEventAt (*graph, g.decayEnd + juce::Point<float> (20, 0)));
    EXPECT_TRUE (graph->isGestureOpen());
    // Destroying the graph must close the open gesture. Exactly one end is recorded, not one from
    // destruction plus another from a later event.
    graph.reset();
    EXPECT_EQ (recorder.begins(), 1);
    EXPECT_EQ (recorder.ends(), 1);
}

TEST_F (EnvelopeGraphDrag, HoverFollowsTheMouseOnlyWhileNoDragRuns)
{
    // While no button is down, moves and exits set the hover target. During a drag, hover stays on
    // the dragged target. On release, hover takes the target under the release point.
    const auto g = graph->createGeometry();
    graph->mouseMove (mouseEventAt (*graph, g.peak));
    EXPECT_EQ (graph->getHoverTarget(), Target::attack);
    graph->mouseDown (mouseEventAt (*graph, g.sustainEnd));
    graph->mouseMove (mouseEventAt (*graph, g.end));
    graph->mouseExit (mouseEventAt (*graph, g.end));
    EXPECT_EQ (graph->getHoverTarget(), Target::sustain);
    graph->mouseUp (mouseEventAt (*graph, g.end));
    EXPECT_EQ (graph->getHoverTarget(), Target::release);
    graph->mouseExit (mouseEventAt (*graph, g.end));
    EXPECT_EQ (graph->getHoverTarget(), Target::none);
}

// Curve and handles are kept in an image: a new value or a hovered handle draws afresh, the
// same picture as a graph that only ever showed the new state.
TEST_F (EnvelopeGraphDrag, KeptCurveFollowsTheValuesAndTheHoveredHandle)
{
    (void)PixelProbe (*graph).getImage();
    // The snapshot above has already built the kept image. These writes must throw it away instead
    // of reusing the old curve.
    setParameter ("modEnv1Sustain", 0.3f);
    setParameter ("modEnv1Release", 0.9f);
    const auto changed = PixelProbe (*graph).getImage();
    // The changed graph must match a fresh graph, built on the same values, pixel for pixel.
    EXPECT_TRUE (sameImage (changed, PixelProbe (*makeGraph ("modEnv1Sustain")).getImage()));

    graph->mouseMove (mouseEventAt (*graph, graph->createGeometry().peak));
    ASSERT_EQ (graph->getHoverTarget(), Target::attack);
    // Hovering the A handle changes the picture. Leaving it must bring back exactly the picture it
    // had before.
    EXPECT_FALSE (sameImage (PixelProbe (*graph).getImage(), changed));
    graph->mouseExit (mouseEventAt (*graph, {0.0f, 0.0f}));
    EXPECT_TRUE (sameImage (PixelProbe (*graph).getImage(), changed));
}

// The owner refreshes the graph on every frame; only a change of what it shows repaints it.
TEST_F (EnvelopeGraphDrag, RefreshRepaintsOnlyWhenTheCurveOrAMarkerMoves)
{
    // The graph is made visible so that its repaint requests reach the cached image that counts
    // them.
    graph->setVisible (true);
    // The counter is installed by hand, and its count is cleared of the invalidation the install
    // itself triggers.
    auto* counter = new RepaintCounter();
    graph->setCachedComponentImage (counter);
    counter->count = 0;

    // The first refresh repaints once. A second refresh with nothing changed must not repaint
    // again.
    graph->refresh();
    EXPECT_EQ (counter->count, 1);
    graph->refresh();
    EXPECT_EQ (counter->count, 1);

    // A new decay value moves the curve, so the next refresh repaints exactly once more.
    setParameter ("modEnv1Decay", 0.2f);
    graph->refresh();
    EXPECT_EQ (counter->count, 2);
    graph->refresh();
    EXPECT_EQ (counter->count, 2);
}

namespace
{
// Builds an active voice whose gate is open unless it is releasing. The release time counts only
// while releasing.
SolvaneEngine::VoiceTelemetry voice (int note, float elapsed, bool releasing = false, float releaseSeconds = 0.0f)
{
    SolvaneEngine::VoiceTelemetry v;
    v.active = true;
    v.gate = !releasing;
    v.releasing = releasing;
    v.note = note;
    v.elapsedSeconds = elapsed;
    v.releaseSeconds = releaseSeconds;
    return v;
}

// Returns the fraction of the plateau's width from the decay end to the release start: 0 at decayX
// and 1 at sustainEndX.
float plateauShare (const Geometry& g, juce::Point<float> p)
{
    return (p.x - g.decayX) / (g.sustainEndX - g.decayX);
}
} // namespace

// The default times are attack 0.25 s, decay 0.6 s and release 1.8 s. A voice at 5 s has passed
// 0.85 s, so it sits on the plateau. Note 60 puts voice 0 at 0.12 + 0.76 * 3/18 of the plateau and
// voice 1 at 0.12 + 0.76 * 10/18, and no note puts it at 0.12. At 0.125 s the voice is half way up
// the attack. At 0.4 s it is 0.15 of the 0.6 s decay, a quarter in. A release of 0.9 s is half of
// 1.8 s, and 5 s is past the end.
TEST (EnvelopeGraphMarkers, VoicesSitOnTheSegmentTheirTimesReach)
{
    const auto g = defaultGeometry();
    struct Case
    {
        const char* name;
        SolvaneEngine::VoiceTelemetry telemetry;
        int index;
        juce::Point<float> expected;
    };
    const std::vector<Case> cases{
        {"note 60 held, voice 0",
         voice (60, 5.0f),
         0,
         {g.decayX + (g.sustainEndX - g.decayX) * (0.12f + 0.76f * 3.0f / 18.0f), g.sustainY}},
        {"note 60 held, voice 1",
         voice (60, 5.0f),
         1,
         {g.decayX + (g.sustainEndX - g.decayX) * (0.12f + 0.76f * 10.0f / 18.0f), g.sustainY}},
        {"no note counts as 0", voice (-1, 5.0f), 0, {g.decayX + (g.sustainEndX - g.decayX) * 0.12f, g.sustainY}},
        {"half way up the attack", voice (60, 0.125f), 0, solvane::attackCubic (g).at (0.5f)},
        {"a quarter into the decay", voice (60, 0.25f + 0.15f), 3, solvane::decayCubic (g).at (0.25f)},
        {"releasing past the end", voice (60, 9.0f, true, 5.0f), 0, g.end},
        {"half way through the release", voice (60, 9.0f, true, 0.9f), 0, solvane::releaseCubic (g).at (0.5f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The level passed is 0.5 for every case. It only sets the glow intensity, not the
        // position.
        const auto marker = solvane::voiceMarker (g, c.telemetry, c.index, 0.5f);
        ASSERT_TRUE (marker.has_value());
        EXPECT_NEAR (marker->position.x, c.expected.x, 1.0e-3f);
        EXPECT_NEAR (marker->position.y, c.expected.y, 1.0e-3f);
    }

    // An inactive voice gets no marker, whatever its other fields say.
    auto silent = voice (60, 5.0f);
    silent.active = false;
    EXPECT_FALSE (solvane::voiceMarker (g, silent, 0, 1.0f).has_value());

    // Intensity is 0.42 at level -1, 0.78 at level 0.5 and 1 at level 1.
    EXPECT_FLOAT_EQ (solvane::voiceMarker (g, voice (60, 5.0f), 0, -1.0f)->intensity, 0.42f);
    EXPECT_FLOAT_EQ (solvane::voiceMarker (g, voice (60, 5.0f), 0, 0.5f)->intensity, 0.78f);
    EXPECT_FLOAT_EQ (solvane::voiceMarker (g, voice (60, 5.0f), 0, 1.0f)->intensity, 1.0f);

    EXPECT_NEAR (solvane::voiceMarkerColour (0, 0).getHue(), 0.08f, 2.0e-3f);
    EXPECT_NEAR (solvane::voiceMarkerColour (1, 60).getHue(), std::fmod (0.08f + 0.618034f + 0.42f, 1.0f), 2.0e-3f);
    EXPECT_NEAR (solvane::voiceMarkerColour (1, 60).getSaturation(), 0.48f, 5.0e-3f);
}

TEST (EnvelopeGraphMarkers, AMotionEnvelopeSitsByItsStage)
{
    // A motion envelope in stage 3 sits 52 % along the plateau, whatever its progress.
    const auto g = defaultGeometry();
    const juce::Point<float> plateau52 (g.decayX + 0.52f * (g.sustainEndX - g.decayX), g.sustainY);
    struct Case
    {
        int stage;
        float progress;
        juce::Point<float> expected;
    };
    // Stage 1 follows the attack curve and stage 2 the decay curve, at their progress. Stage 4
    // with progress 1.7 is limited to the curve's end. Stage 7 sits at the start.
    for (const auto& c : {Case{1, 0.3f, solvane::attackCubic (g).at (0.3f)}, Case{2, 0.6f, solvane::decayCubic (g).at (0.6f)},
                          Case{3, 0.52f, plateau52}, Case{3, 0.05f, plateau52}, Case{4, 1.7f, g.end}, Case{7, 0.5f, g.start}})
    {
        SCOPED_TRACE (testing::Message() << "stage " << c.stage << " at " << c.progress);
        const auto marker = solvane::motionMarker (g, c.stage, c.progress, 0.0f);
        ASSERT_TRUE (marker.has_value());
        EXPECT_NEAR (marker->position.x, c.expected.x, 1.0e-3f);
        EXPECT_NEAR (marker->position.y, c.expected.y, 1.0e-3f);
        EXPECT_FLOAT_EQ (marker->intensity, 0.46f);
    }
    // Stage 0 draws no marker.
    EXPECT_FALSE (solvane::motionMarker (g, 0, 0.5f, 1.0f).has_value());
    // At value 0 the intensity is 0.46, and at value 1 it is 1.
    EXPECT_FLOAT_EQ (solvane::motionMarker (g, 3, 0.5f, 1.0f)->intensity, 1.0f);
}

namespace
{
class EnvelopeGraphLive : public EditorFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 480;

    // The processor is prepared once, before any render or graph is made.
    void SetUp() override { processor->prepareToPlay (sampleRate, blockSize); }

    void render (double seconds, const std::vector<juce::MidiMessage>& events = {})
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        // A duration is rounded up to whole blocks: 1.0 s is 100 blocks of 480 at 48 kHz, and 0.6
        // s is 60. The events go into the first block only, at sample 0.
        const auto blocks = static_cast<int> (std::ceil (seconds * sampleRate / blockSize));
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                for (const auto& event : events)
                    midi.addEvent (event, 0);
            buffer.clear();
            processor->processBlock (buffer, midi);
        }
    }
};
} // namespace

TEST_F (EnvelopeGraphLive, VoiceMarkersFromProcessedBlocks)
{
    setParameter ("mainAttack", 0.2f);
    setParameter ("envAmpDecay", 0.1f);
    setParameter ("mainRelease", 0.5f);
    // The graph reads the main amp envelope: attack 0.2 s, decay 0.1 s and release 0.5 s, with
    // sustain left as the processor has it.
    EnvelopeGraph graph (*processor, "MASTER AMP", juce::Colours::white, EnvelopeGraph::Source::amp, "mainAttack", "envAmpDecay",
                         "envAmpSustain", "mainRelease");
    graph.setBounds (graphBounds.toNearestInt());
    const auto g = graph.createGeometry();

    // Two notes 60 take voices 0 and 1; held past attack and decay they sit on the plateau.
    render (1.0, {juce::MidiMessage::noteOn (1, 60, 0.8f), juce::MidiMessage::noteOn (2, 60, 0.8f)});
    auto snapshot = processor->getEnvelopeTelemetrySnapshot();
    for (int i : {0, 1})
    {
        SCOPED_TRACE (i);
        const auto& v = snapshot.voices[static_cast<size_t> (i)];
        ASSERT_TRUE (v.active && v.gate && !v.releasing);
        ASSERT_EQ (v.note, 60);
        // The voice must have run past attack and decay, or it would not sit on the plateau.
        ASSERT_GT (v.elapsedSeconds, g.attack + g.decay);
        // The live amp level decides the glow, which must exceed the 0.42 that a silent level
        // gives.
        const auto marker = solvane::voiceMarker (g, v, i, solvane::voiceSourceLevel (EnvelopeGraph::Source::amp, v));
        ASSERT_TRUE (marker.has_value());
        EXPECT_NEAR (plateauShare (g, marker->position), 0.12f + 0.76f * (i == 0 ? 3.0f : 10.0f) / 18.0f, 1.0e-4f);
        EXPECT_FLOAT_EQ (marker->position.y, g.sustainY);
        EXPECT_GT (marker->intensity, 0.42f) << "a sounding voice glows brighter than a silent level";
    }
    // Only two notes were played, so voice 2 stays inactive and has no marker.
    EXPECT_FALSE (snapshot.voices[2].active);
    EXPECT_FALSE (solvane::voiceMarker (g, snapshot.voices[2], 2, 0.0f).has_value());

    // Released: once the release has run longer than the graph's release time, the voice sits
    // at the curve's end for as long as it still sounds.
    render (0.6, {juce::MidiMessage::noteOff (1, 60), juce::MidiMessage::noteOff (2, 60)});
    snapshot = processor->getEnvelopeTelemetrySnapshot();
    const auto& released = snapshot.voices[0];
    ASSERT_TRUE (released.active && released.releasing) << "the amp release outlasts 0.6 s";
    // The voice has been releasing longer than the graph's 0.5 s release, so it is placed at the
    // curve's end.
    ASSERT_GT (released.releaseSeconds, g.release);
    const auto marker = solvane::voiceMarker (g, released, 0, released.ampLevel);
    ASSERT_TRUE (marker.has_value());
    EXPECT_EQ (marker->position, g.end);
}

TEST_F (EnvelopeGraphLive, MotionMarkerFromProcessedBlocks)
{
    // The envelope is enabled so it runs at all. Its 0.01 s attack and decay end well within the
    // 0.5 s render, leaving it in stage 3.
    setParameter ("modEnv1Enabled", 1.0f);
    setParameter ("modEnv1Attack", 0.01f);
    setParameter ("modEnv1Decay", 0.01f);
    setParameter ("modEnv1Sustain", 0.6f);
    EnvelopeGraph graph (*processor, "MOTION ENV 1", juce::Colours::white, EnvelopeGraph::Source::motion1, "modEnv1Attack",
                         "modEnv1Decay", "modEnv1Sustain", "modEnv1Release");
    graph.setBounds (graphBounds.toNearestInt());
    const auto g = graph.createGeometry();

    // Before any block is rendered the envelope is in stage 0, which draws no marker.
    auto snapshot = processor->getMotionEnvelopeSnapshot();
    EXPECT_EQ (snapshot.stages[0], 0);
    EXPECT_FALSE (solvane::motionMarker (g, snapshot.stages[0], snapshot.progress[0], snapshot.values[0]).has_value());

    render (0.5, {juce::MidiMessage::noteOn (1, 60, 0.8f)});
    snapshot = processor->getMotionEnvelopeSnapshot();
    ASSERT_EQ (snapshot.stages[0], 3);
    const auto marker = solvane::motionMarker (g, snapshot.stages[0], snapshot.progress[0], snapshot.values[0]);
    ASSERT_TRUE (marker.has_value());
    EXPECT_NEAR (plateauShare (g, marker->position), 0.52f, 1.0e-4f);
    EXPECT_FLOAT_EQ (marker->position.y, g.sustainY);
}

TEST_F (EnvelopeGraphLive, PaintDrawsHandlesAndMarkersAndNothingWithoutArea)
{
    setParameter ("modEnv1Enabled", 1.0f);
    setParameter ("modEnv1Attack", 0.01f);
    setParameter ("modEnv1Decay", 0.01f);
    setParameter ("modEnv1Sustain", 0.5f);
    EnvelopeGraph graph (*processor, "MOTION ENV 1", juce::Colour (172, 76, 104), EnvelopeGraph::Source::motion1, "modEnv1Attack",
                         "modEnv1Decay", "modEnv1Sustain", "modEnv1Release");
    graph.setBounds (graphBounds.toNearestInt());
    const auto g = graph.createGeometry();
    // Beside the plateau at 52 %: clear of the curve's glow, inside the marker's inner halo.
    const juce::Point<float> besideMarker (g.decayX + 0.52f * (g.sustainEndX - g.decayX), g.sustainY - 5.0f);

    const PixelProbe idle (graph);
    // The idle picture has an opaque dot at the A handle, a clear corner outside the rounded
    // panel, and an opaque panel body.
    EXPECT_GT (idle.at (g.peak.x, g.peak.y).getAlpha(), 200) << "the A handle's dot";
    EXPECT_EQ (idle.at (0.0f, 127.0f).getAlpha(), 0) << "outside the rounded panel";
    EXPECT_GT (idle.at (200.0f, 60.0f).getAlpha(), 200) << "the panel body";

    render (0.5, {juce::MidiMessage::noteOn (1, 60, 0.8f)});
    ASSERT_EQ (processor->getMotionEnvelopeSnapshot().stages[0], 3);
    const PixelProbe playing (graph);
    // With the envelope held on the plateau, the marker's halo must brighten the point by more
    // than 0.05.
    EXPECT_GT (playing.brightness (besideMarker.x, besideMarker.y), idle.brightness (besideMarker.x, besideMarker.y) + 0.05f);

    // At zero width the graph has no plot. Painting it straight into a clear 10 by 10 image must
    // leave the image transparent.
    graph.setBounds (0, 0, 0, 50);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics painter (image);
    graph.paint (painter);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}
