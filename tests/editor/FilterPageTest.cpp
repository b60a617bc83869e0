/*
 * Checks the filter page. Its fixed layout holds four modules, two response displays and a
 * character display, and its 34 children must come in a set stacking order. Knobs, selectors and
 * header toggles must stay in step with their parameters in both directions. A tick must work only
 * while the page shows and repaint only the displays and the changed controls. On the response
 * displays, a left drag sets cutoff from x and resonance from y as two host gestures, which end on
 * release, on a second press or when the editor closes. The tables at the top give the expected
 * parameter ids and selector items by child index.
 */
#include "EditorTestKit.h"

#include "pages/FilterPage.h"
#include "pages/PageLayout.h"

#include <cmath>

using namespace editortest;
using solvane::FilterPage;

struct FilterPageTestAccess
{
    // The active filter reads -1 when no drag holds a display, and 0 or 1 while one does.
    static int activeFilter (const FilterPage& page) { return page.activeResponseFilter; }
    static bool dragging (const FilterPage& page) { return page.responseDragging; }
    static bool hovering (const FilterPage& page) { return page.responseHover; }
    static std::array<juce::Rectangle<int>, 4> modules (const FilterPage& page) { return page.moduleBounds; }
    static std::array<juce::Rectangle<int>, 2> responses (const FilterPage& page) { return page.responseGraphBounds; }
    static juce::Rectangle<int> character (const FilterPage& page) { return page.characterDisplayBounds; }
    // The boxes come back in the same order as comboCases, which the selector test pairs by index.
    static std::array<juce::ComboBox*, 7> boxes (FilterPage& page) { return page.comboBoxes(); }
    static std::array<juce::TextButton*, 2> toggles (FilterPage& page) { return page.enableButtons(); }
    static solvane::PageKnob& knob (FilterPage& page, int index) { return page.knob (index); }
    static solvane::EnvelopeGraph& graph (FilterPage& page) { return page.filterEnvelopeGraph; }
};

namespace
{
using Access = FilterPageTestAccess;

// Entry i must be the parameter bound to knob(i); there are 24 entries, six per module, in module
// order.
const std::array<const char*, FilterPage::knobCount> knobParameterIds{
    "filter1Cutoff",    "filter1Resonance",       "filter1Drive",      "filter1KeyTrack",    "filter1EnvAmount",
    "filter1Velocity",  "filter2Cutoff",          "filter2Resonance",  "filter2Drive",       "filter2KeyTrack",
    "filter2EnvAmount", "filterBalance",          "filterEnvAttack",   "filterEnvDecay",     "filterEnvSustain",
    "filterEnvRelease", "filterEnvCurve",         "filterEnvVelocity", "filterFormantShift", "filterAirDamping",
    "filterLowFocus",   "filterHarmonicTracking", "filterStereo",      "filterMotion"};

struct ComboCase
{
    const char* parameterId;
    juce::StringArray items;
};

// An item's position is its choice index, and its ComboBox id is that index plus 1, since JUCE
// uses id 0 for no selection.
const std::array<ComboCase, 7> comboCases{{
    {"filter1Model", {"Silk", "Ladder", "Ripple"}},
    {"filter1Mode", {"Low Pass", "Band Pass", "High Pass", "Notch"}},
    {"filter1Slope", {"12 dB", "24 dB"}},
    {"filter2Model", {"Silk", "Ladder", "Ripple"}},
    {"filter2Mode", {"Low Pass", "Band Pass", "High Pass", "Notch"}},
    {"filter2Slope", {"12 dB", "24 dB"}},
    {"filterRouting", {"Serial", "Parallel", "Split"}},
}};

// The two plots at the design size.
const juce::Rectangle<float> plotOne (44.0f, 132.0f, 514.0f, 55.0f);
// Each plot is inset inside its response display (30, 114, 542, 91) by 14 at the sides and 18 at
// the top: 44 - 30 = 14 and 542 - 28 = 514.
const juce::Rectangle<float> plotTwo (622.0f, 132.0f, 514.0f, 55.0f);

const juce::ModifierKeys leftButton = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys rightButton = juce::ModifierKeys::rightButtonModifier;

class FilterPageTest : public EditorFixture
{
protected:
    FilterPage& page() { return EditorTestAccess::filterPage (*editor); }

    void SetUp() override
    {
        openEditor();
        editor->setActivePage (Page::filter);
    }

    // These helpers call the page's mouse handlers directly, with positions in page coordinates
    // and the left button by default.
    void press (juce::Point<float> p, juce::ModifierKeys mods = leftButton) { page().mouseDown (mouseEventAt (page(), p, mods)); }
    void drag (juce::Point<float> p, juce::ModifierKeys mods = leftButton) { page().mouseDrag (mouseEventAt (page(), p, mods)); }
    void release (juce::Point<float> p, juce::ModifierKeys mods = leftButton) { page().mouseUp (mouseEventAt (page(), p, mods)); }
    void move (juce::Point<float> p) { page().mouseMove (mouseEventAt (page(), p, {})); }

    bool crosshair() { return page().getMouseCursor() == juce::MouseCursor::CrosshairCursor; }
};
} // namespace

TEST_F (FilterPageTest, ChildrenSitOnTheLayoutByIndex)
{
    const std::array<juce::Rectangle<int>, 4> modules{
        {{18, 18, 566, 336}, {596, 18, 566, 336}, {18, 366, 566, 336}, {596, 366, 566, 336}}};
    EXPECT_EQ (Access::modules (page()), modules);
    EXPECT_EQ (Access::responses (page())[0], juce::Rectangle<int> (30, 114, 542, 91));
    EXPECT_EQ (Access::responses (page())[1], juce::Rectangle<int> (608, 114, 542, 91));
    EXPECT_EQ (Access::character (page()), juce::Rectangle<int> (608, 459, 542, 91));
    EXPECT_EQ (page().getFilterResponseGraphBounds (0), plotOne);
    EXPECT_EQ (page().getFilterResponseGraphBounds (1), plotTwo);
    // The out-of-range index 7 is expected to give the second plot's bounds.
    EXPECT_EQ (page().getFilterResponseGraphBounds (7), plotTwo);

    // Stacking order: 24 knobs, the graph, 7 selectors, 2 toggles.
    std::vector<juce::Rectangle<int>> expected;
    // Each knob row steps by 90 (87 wide plus a 3-pixel gap): top modules at y 246, then bottom
    // modules at y 594, matching knob indices 0 to 23.
    for (int column : {30, 608})
        for (int i = 0; i < 6; ++i)
            expected.emplace_back (column + 90 * i, 246, 87, 96);
    for (int column : {30, 608})
        for (int i = 0; i < 6; ++i)
            expected.emplace_back (column + 90 * i, 594, 87, 96);
    // The envelope graph sits in the bottom-left module.
    expected.emplace_back (32, 413, 538, 117);
    // Six selectors step by 183 across the two top modules, three per filter.
    for (int x : {30, 213, 396, 608, 791, 974})
        expected.emplace_back (x, 79, 175, 27);
    // The routing selector sits in the bottom-right module.
    expected.emplace_back (774, 427, 210, 27);
    // Each toggle starts 20 pixels past its module's x plus the width of the header title text.
    expected.emplace_back (18 + solvane::roundedTextWidth ("FILTER ONE", 11.6f) + 20, 22, 72, 18);
    expected.emplace_back (596 + solvane::roundedTextWidth ("FILTER TWO", 11.6f) + 20, 22, 72, 18);

    // The count must match before indexing, so the loop below cannot run past the children.
    ASSERT_EQ (page().getNumChildComponents(), static_cast<int> (expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (page().getChildComponent (static_cast<int> (i))->getBounds(), expected[i]);
    }
    // The indices follow the stacking order: 24 is the graph, 25 the first selector and 33 the
    // second toggle.
    EXPECT_EQ (page().getChildComponent (24), &Access::graph (page()));
    EXPECT_EQ (Access::graph (page()).getTitle(), "FILTER ADSR");
    EXPECT_EQ (Access::graph (page()).getSource(), solvane::EnvelopeGraph::Source::filter);
    EXPECT_EQ (page().getChildComponent (25), Access::boxes (page())[0]);
    EXPECT_EQ (page().getChildComponent (33), Access::toggles (page())[1]);
}

TEST_F (FilterPageTest, KnobsAreBoundToTheirParametersInTableOrder)
{
    for (int i = 0; i < FilterPage::knobCount; ++i)
    {
        const auto* id = knobParameterIds[static_cast<size_t> (i)];
        SCOPED_TRACE (id);
        auto* parameter = processor->getValueTreeState().getParameter (id);
        ASSERT_NE (parameter, nullptr);
        // Converting the normalised 0.37 gives a raw value inside each parameter's own range,
        // whatever that range is.
        const auto target = parameter->convertFrom0to1 (0.37f);
        setParameter (id, target);
        auto& knob = Access::knob (page(), i);
        EXPECT_NEAR (knob.getSlider().getValue(), rawValue (id), 1e-4);
        EXPECT_TRUE (knob.isCompactLayout());
    }
}

// A hidden page's tick does nothing; a showing one feeds the indicators and repaints the two
// response displays and the character display (each with a 4-unit margin), never the whole page.
TEST_F (FilterPageTest, TicksWorkOnlyWhileShowingAndRepaintOnlyTheDisplays)
{
    const auto amount = modulateWithLfo1 ("filter1Cutoff");
    ASSERT_GT (std::abs (amount), 0.001f);
    // The counter records the regions of partial repaints and, separately, how many whole-page
    // repaints happen.
    auto& repaints = countRepaints (page());

    // Five hidden ticks must cause no repaint at all and leave the indicator at zero.
    for (int i = 0; i < 5; ++i)
        page().tick (false);
    EXPECT_EQ (repaints.count, 0);
    EXPECT_EQ (Access::knob (page(), 0).getModulationAmount(), 0.0f);

    page().tick (true);
    EXPECT_FLOAT_EQ (Access::knob (page(), 0).getModulationAmount(), amount);
    EXPECT_EQ (repaints.wholeCount, 0);
    const auto responses = Access::responses (page());
    // The expected display regions are the bounds grown by 4 on each side; for example, (30, 114,
    // 542, 91) becomes (26, 110, 550, 99).
    const std::vector<juce::Rectangle<int>> displays{responses[0].expanded (4), responses[1].expanded (4),
                                                     Access::character (page()).expanded (4)};
    for (const auto& display : displays)
        EXPECT_NE (std::find (repaints.regions.begin(), repaints.regions.end(), display), repaints.regions.end())
            << display.toString();
    // Beside those, only the controls that changed: the modulated knob and the envelope graph.
    for (const auto& region : repaints.regions)
        EXPECT_TRUE (std::find (displays.begin(), displays.end(), region) != displays.end() ||
                     Access::knob (page(), 0).getBounds().contains (region) ||
                     Access::graph (page()).getBounds().contains (region))
            << region.toString();
}

TEST_F (FilterPageTest, EverySelectorMapsItemsToChoiceIndices)
{
    const auto boxes = Access::boxes (page());
    for (size_t b = 0; b < boxes.size(); ++b)
    {
        const auto& c = comboCases[b];
        SCOPED_TRACE (c.parameterId);
        auto& box = *boxes[b];
        // The item count must match before the loops index items by position.
        ASSERT_EQ (box.getNumItems(), c.items.size());
        for (int k = 0; k < c.items.size(); ++k)
        {
            EXPECT_EQ (box.getItemText (k), c.items[k]);
            EXPECT_EQ (box.getItemId (k), k + 1);
        }
        // Parameter to box, then box to parameter, for every choice.
        for (int k = 0; k < c.items.size(); ++k)
        {
            // Setting the raw choice index k must select the item with id k + 1.
            setParameter (c.parameterId, static_cast<float> (k));
            EXPECT_EQ (box.getSelectedId(), k + 1);
        }
        for (int k = c.items.size() - 1; k >= 0; --k)
        {
            // A synchronous notification makes the parameter update before the check on the next
            // line.
            box.setSelectedId (k + 1, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (rawValue (c.parameterId), static_cast<float> (k));
        }
    }
}

TEST_F (FilterPageTest, HeaderTogglesSwitchTheirFilters)
{
    const std::array<const char*, 2> ids{"filter1Enabled", "filter2Enabled"};
    for (size_t t = 0; t < 2; ++t)
    {
        SCOPED_TRACE (ids[t]);
        auto& button = *Access::toggles (page())[t];
        EXPECT_EQ (button.getButtonText(), "ON / OFF");
        EXPECT_EQ (button.getComponentID(), "filter-header-toggle");
        // The toggle counts as on when the raw value is at least 0.5; flipping it and then setting
        // the parameter back leaves the state as it was found.
        const auto before = rawValue (ids[t]) >= 0.5f;
        button.setToggleState (!before, juce::sendNotificationSync);
        EXPECT_EQ (rawValue (ids[t]) >= 0.5f, !before);
        setParameter (ids[t], before ? 1.0f : 0.0f);
        EXPECT_EQ (button.getToggleState(), before);
    }
}

TEST_F (FilterPageTest, FilterPanelsSplitTheirHeaderAroundTheToggle)
{
    const juce::Rectangle<int> area (18, 18, 566, 336);
    const auto tw = solvane::roundedTextWidth ("FILTER ONE", 11.6f);
    const auto header = solvane::filterModuleHeader (area, "FILTER ONE");
    // The title starts 12 inside the area and is tw + 2 wide by 26 tall.
    EXPECT_EQ (header.title, juce::Rectangle<int> (30, 18, tw + 2, 26));
    // The subtitle starts at area x + tw + 102 and ends 12 short of the area's right edge at 584.
    EXPECT_EQ (header.subtitle, juce::Rectangle<int> (18 + tw + 102, 18, 584 - 12 - (18 + tw + 102), 26));
    // The toggle sits 8 after the title's end and 10 before the subtitle.
    const auto toggle = Access::toggles (page())[0]->getBounds();
    // With the toggle's width of 72, its right edge is 30 + tw + 80, and adding 10 gives 18 + tw +
    // 102, the subtitle's x.
    EXPECT_EQ (toggle.getX(), 30 + tw + 8);
    EXPECT_EQ (toggle.getRight() + 10, header.subtitle.getX());
    // In a 60 by 10 area, the subtitle shrinks to zero width and the title's height is held to the
    // area's 10.
    EXPECT_EQ (solvane::filterModuleHeader ({0, 0, 60, 10}, "FILTER ONE").subtitle.getWidth(), 0);
    EXPECT_EQ (solvane::filterModuleHeader ({0, 0, 60, 10}, "FILTER ONE").title.getHeight(), 10);
}

// A left drag on a response display: the values it sets, the gestures the host sees and the
// cursor, case by case.
TEST_F (FilterPageTest, DraggingOnAResponseDisplaySetsCutoffAndResonance)
{
    struct Case
    {
        const char* name;
        int filter;
        std::vector<juce::Point<float>> path;
        float cutoff, resonance;
        bool crosshairAfter;
    };
    // A quarter down the plot is y = 132 + 13.75 = 145.75, which maps to resonance 0.75.
    const auto quarter = 132.0f + 0.25f * 55.0f;
    // The left edge gives 20 Hz and the right edge (44 + 514 = 558) gives 20000 Hz. Halfway across
    // gives 20 * sqrt(1000), about 632 Hz, so the cutoff is mapped logarithmically. The top of the
    // plot gives resonance 1 and the bottom gives 0, and points beyond the plot are clamped. The
    // crosshair stays after release only if the release point is over the plot.
    const std::vector<Case> cases{
        {"click at the left edge, a quarter down", 0, {{44.0f, quarter}}, 20.0f, 0.75f, true},
        {"on to the right edge", 0, {{44.0f, quarter}, {558.0f, quarter}}, 20000.0f, 0.75f, false},
        {"far beyond, then released outside", 0, {{300.0f, 150.0f}, {-400.0f, -300.0f}}, 20.0f, 1.0f, false},
        {"beyond the other corner", 1, {{700.0f, 150.0f}, {4000.0f, 900.0f}}, 20000.0f, 0.0f, false},
        {"out and back inside",
         1,
         {{700.0f, 150.0f}, {4000.0f, 900.0f}, {622.0f + 257.0f, 132.0f + 27.5f}},
         20.0f * std::sqrt (1000.0f),
         0.5f,
         true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const juce::String prefix = c.filter == 0 ? "filter1" : "filter2";
        const juce::String otherPrefix = c.filter == 0 ? "filter2" : "filter1";
        GestureRecorder cutoff (*processor, prefix + "Cutoff");
        GestureRecorder resonance (*processor, prefix + "Resonance");
        // These check that the other filter's cutoff sees no gesture and keeps its value.
        GestureRecorder otherCutoff (*processor, otherPrefix + "Cutoff");
        const auto otherValue = rawValue (otherPrefix + "Cutoff");

        press (c.path.front());
        EXPECT_EQ (Access::activeFilter (page()), c.filter);
        EXPECT_TRUE (Access::dragging (page()));
        EXPECT_TRUE (crosshair());
        for (size_t i = 1; i < c.path.size(); ++i)
        {
            drag (c.path[i]);
            EXPECT_TRUE (crosshair());
        }
        // The cutoff gesture begins on the press and ends only on release.
        EXPECT_EQ (cutoff.begins(), 1);
        EXPECT_EQ (cutoff.ends(), 0);
        release (c.path.back());

        EXPECT_NEAR (rawValue (prefix + "Cutoff"), c.cutoff, 1.0f);
        EXPECT_NEAR (rawValue (prefix + "Resonance"), c.resonance, 0.002f);
        // One gesture on each parameter: two begins, two ends.
        EXPECT_EQ (cutoff.begins() + resonance.begins(), 2);
        EXPECT_EQ (cutoff.ends() + resonance.ends(), 2);
        EXPECT_EQ (cutoff.events.front().kind, GestureRecorder::Kind::begin);
        EXPECT_EQ (cutoff.events.back().kind, GestureRecorder::Kind::end);
        EXPECT_EQ (resonance.events.back().kind, GestureRecorder::Kind::end);
        EXPECT_TRUE (otherCutoff.events.empty());
        EXPECT_FLOAT_EQ (rawValue (otherPrefix + "Cutoff"), otherValue);

        EXPECT_FALSE (Access::dragging (page()));
        // Release clears the drag and resets the active filter to -1.
        EXPECT_EQ (Access::activeFilter (page()), -1);
        EXPECT_EQ (crosshair(), c.crosshairAfter);
        EXPECT_EQ (Access::hovering (page()), c.crosshairAfter);
    }
}

TEST_F (FilterPageTest, PressesThatStartNothing)
{
    struct Case
    {
        const char* name;
        juce::Point<float> position;
        juce::ModifierKeys mods;
    };
    // The plots are half-open: x = 558 and y = 187 (132 + 55) lie just outside plot one. The point
    // (200, 120) lies inside the display's frame (y 114 to 205) but above the plot.
    const Case cases[] = {
        {"right button on the plot", {200.0f, 150.0f}, rightButton},
        {"the right edge", {558.0f, 150.0f}, leftButton},
        {"the bottom edge", {200.0f, 187.0f}, leftButton},
        {"between the plots", {590.0f, 150.0f}, leftButton},
        {"the display's frame above the plot", {200.0f, 120.0f}, leftButton},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GestureRecorder cutoff (*processor, "filter1Cutoff");
        GestureRecorder resonance (*processor, "filter1Resonance");
        const auto before = rawValue ("filter1Cutoff");
        press (c.position, c.mods);
        // A drag after a press that started nothing must not start a drag either.
        drag ({300.0f, 150.0f}, c.mods);
        EXPECT_FALSE (Access::dragging (page()));
        EXPECT_EQ (Access::activeFilter (page()), -1);
        release ({300.0f, 150.0f}, c.mods);
        EXPECT_TRUE (cutoff.events.empty());
        EXPECT_TRUE (resonance.events.empty());
        EXPECT_FLOAT_EQ (rawValue ("filter1Cutoff"), before);
    }
}

TEST_F (FilterPageTest, HoverSetsTheCrosshairOverEitherPlot)
{
    EXPECT_FALSE (crosshair());
    // The first point is over plot one and (1000, 180) is over plot two, which spans x 622 to 1136
    // and y 132 to 187; x = 558 is just past plot one.
    move ({100.0f, 150.0f});
    EXPECT_TRUE (crosshair());
    EXPECT_TRUE (Access::hovering (page()));
    move ({1000.0f, 180.0f});
    EXPECT_TRUE (crosshair());
    move ({558.0f, 150.0f});
    EXPECT_FALSE (crosshair());
    move ({100.0f, 150.0f});
    page().mouseExit (mouseEventAt (page(), {100.0f, 150.0f}, {}));
    EXPECT_FALSE (crosshair());
    EXPECT_FALSE (Access::hovering (page()));

    // While dragging, leaving the plot or the page keeps the crosshair.
    press ({100.0f, 150.0f});
    // A move is used while the button is held, and leaving the page during the drag must keep the
    // crosshair.
    move ({300.0f, 500.0f});
    page().mouseExit (mouseEventAt (page(), {300.0f, 500.0f}, {}));
    EXPECT_TRUE (crosshair());
    release ({300.0f, 500.0f});
    EXPECT_FALSE (crosshair());
}

TEST_F (FilterPageTest, APressEndsTheGesturesAnUnreleasedDragStillHolds)
{
    GestureRecorder cutoff1 (*processor, "filter1Cutoff");
    GestureRecorder resonance1 (*processor, "filter1Resonance");
    GestureRecorder cutoff2 (*processor, "filter2Cutoff");
    // A second press, on the other plot and with no release between, must close filter one's
    // gestures and open filter two's.
    press ({100.0f, 150.0f});
    press ({700.0f, 150.0f});
    EXPECT_EQ (cutoff1.begins(), 1);
    EXPECT_EQ (cutoff1.ends(), 1);
    EXPECT_TRUE (resonance1.balanced());
    EXPECT_EQ (cutoff2.begins(), 1);
    EXPECT_EQ (cutoff2.ends(), 0);
    release ({700.0f, 150.0f});
    EXPECT_TRUE (cutoff2.balanced());
    EXPECT_TRUE (cutoff1.balanced());
}

TEST_F (FilterPageTest, ClosingTheEditorMidDragEndsBothGestures)
{
    GestureRecorder cutoff (*processor, "filter2Cutoff");
    GestureRecorder resonance (*processor, "filter2Resonance");
    press ({700.0f, 150.0f});
    drag ({900.0f, 140.0f});
    ASSERT_EQ (cutoff.begins(), 1);
    ASSERT_EQ (resonance.begins(), 1);
    closeEditor();
    EXPECT_EQ (cutoff.ends(), 1);
    EXPECT_EQ (resonance.ends(), 1);
}

// A switched-off filter's display is dimmed but still drawn, and follows the switch.
TEST_F (FilterPageTest, ASwitchedOffFilterDrawsADimmedHandle)
{
    // By the mapping checked in the drag test, 632 Hz and resonance 0.5 put the handle near the
    // middle of plot one.
    setParameter ("filter1Cutoff", 632.0f);
    setParameter ("filter1Resonance", 0.5f);
    const auto handle = solvane::filterResponseHandle (plotOne, page().readFilterResponseSettings (0));
    // Each call sets the enable switch and paints a fresh probe of the page, so it reads the
    // current state.
    const auto brightnessWith = [&] (float enabled)
    {
        setParameter ("filter1Enabled", enabled);
        return PixelProbe (page()).brightness (handle.x, handle.y);
    };
    const auto off = brightnessWith (0.0f);
    const auto on = brightnessWith (1.0f);
    const auto offAgain = brightnessWith (0.0f);
    // On must be at least 0.2 brighter than off. Two off renders must agree within 0.01, and off
    // must stay above 0.15, so the handle is still drawn.
    EXPECT_GT (on, off + 0.2f);
    EXPECT_NEAR (off, offAgain, 0.01f);
    EXPECT_GT (off, 0.15f);
}

// The character display drifts with the clock it is given, and still moves between two frames
// after a million seconds of uptime.
TEST_F (FilterPageTest, CharacterDisplayStillMovesAfterLongUptime)
{
    // The clock starts at a million seconds, and the later step of 1/30 s must still change the
    // picture.
    double now = 1.0e6;
    page().setCharacterClock ([&now] { return now; });
    const auto area = Access::character (page());
    const auto render = [&]
    {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        // Shifting the origin makes the display draw at its page coordinates into an image of its
        // own size.
        g.setOrigin (-area.getX(), -area.getY());
        page().drawCharacterDisplay (g, area);
        return image;
    };
    const auto first = render();
    // Two renders at the same clock value must give identical images, so the picture changes only
    // with the clock.
    EXPECT_TRUE (sameImage (first, render()));
    now += 1.0 / 30.0;
    EXPECT_FALSE (sameImage (first, render()));
}

TEST_F (FilterPageTest, KnobPicturesAreKeptOnlyWhileThePageShows)
{
    auto& knob = Access::knob (page(), 5);
    // The knob's cached image exists while the filter page shows, is dropped when the envelope
    // page is shown, and comes back on return.
    EXPECT_NE (knob.getCachedComponentImage(), nullptr);
    editor->setActivePage (Page::env);
    EXPECT_EQ (knob.getCachedComponentImage(), nullptr);
    editor->setActivePage (Page::filter);
    EXPECT_NE (knob.getCachedComponentImage(), nullptr);
}
