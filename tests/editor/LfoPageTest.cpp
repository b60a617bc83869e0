/*
 * Checks the LFO editor page through LfoPageTestAccess, which reads the page's knobs, shape
 * selectors, enable switches, layout rectangles and random-history buffers directly. The fixture
 * opens an editor and keeps a pointer to its LFO page. The tests then cover several things: fixed
 * layout at the page's 1180 x 720 size, switch positions derived from measured title widths,
 * two-way binding between controls and parameters, history buffers fed by showing ticks, alpha
 * dimming of disabled sources, and waveform painting. Tests that need fresh processor values call
 * playChord before page->tick (true), because the page records and dims only inside a tick.
 */
#include "pages/LfoPage.h"
#include "EditorTestKit.h"
#include "pages/PageLayout.h"

namespace solvane
{
// Gives the tests direct reach into LfoPage members. It is declared inside namespace solvane,
// beside the page it reads.
struct LfoPageTestAccess
{
    static PageKnob& knob (LfoPage& page, int index) { return page.knob (index); }
    static auto shapeBoxes (LfoPage& page) { return page.shapeBoxes(); }
    static auto enableButtons (LfoPage& page) { return page.enableButtons(); }
    // Source 0 selects random1History, and every other value, including out-of-range ones, selects
    // random2History.
    static const RandomHistory& history (const LfoPage& page, int source)
    {
        return source == 0 ? page.random1History : page.random2History;
    }
    // Finds a layout rectangle by name with a linear scan. An unknown name records a non-fatal
    // gtest failure and returns an empty rectangle, so the calling test keeps running and reports
    // the remaining mismatches too.
    static juce::Rectangle<int> area (const LfoPage& page, const char* name)
    {
        // The table holds pointers into the page, so each lookup returns the rectangle from the
        // page's most recent layout, not a copy taken earlier.
        const std::pair<const char*, const juce::Rectangle<int>*> areas[] = {
            {"lfo1Area", &page.lfo1Area},
            {"lfo2Area", &page.lfo2Area},
            {"lfo3Area", &page.lfo3Area},
            {"randomArea", &page.randomArea},
            {"lfo1ShapingArea", &page.lfo1ShapingArea},
            {"lfo2ShapingArea", &page.lfo2ShapingArea},
            {"lfo1DisplayArea", &page.lfo1DisplayArea},
            {"lfo2DisplayArea", &page.lfo2DisplayArea},
            {"lfo3DisplayArea", &page.lfo3DisplayArea},
            {"random1Area", &page.random1Area},
            {"random2Area", &page.random2Area},
            {"random1DisplayArea", &page.random1DisplayArea},
            {"random2DisplayArea", &page.random2DisplayArea},
        };
        for (const auto& entry : areas)
            if (juce::String (entry.first) == name)
                return *entry.second;
        ADD_FAILURE() << "no area " << name;
        return {};
    }
};
} // namespace solvane

namespace
{
using solvane::LfoPageTestAccess;
using Access = LfoPageTestAccess;

// Components keep their alpha in eight bits.
constexpr float alphaStep = 1.0f / 255.0f;

// The order matters: index i pairs with enableButtons()[i] in SelectorsAndSwitchesAreBound and
// with source group i in DimmingTable. Indices 0 to 2 are the LFOs and 3 to 4 are the random
// sources.
constexpr const char* enableIds[] = {"lfo1Enabled", "lfo2Enabled", "lfo3Enabled", "rnd1Enabled", "rnd2Enabled"};

class LfoPageTest : public editortest::EditorFixture
{
protected:
    void SetUp() override
    {
        openEditor();
        // The page reference exists only once openEditor has built the editor, so it is taken
        // second.
        page = &EditorTestAccess::lfoPage (*editor);
    }

    // One tick of the showing page after the processor has moved on by a couple of blocks.
    float playAndTick (int source)
    {
        playChord (2);
        page->tick (true);
        // Returns only the processor's current read-out for the given source, which callers
        // compare with the back of that source's history.
        return processor->getLfoPhaseSnapshot().randomValues[static_cast<size_t> (source)];
    }

    solvane::LfoPage* page = nullptr;
};

TEST_F (LfoPageTest, BoundsTable)
{
    // The page keeps its design size of 1180 x 720, and every rectangle below is in that
    // coordinate space.
    ASSERT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));

    // Knobs 0 to 5 sit in lfo1Area, 6 to 11 in lfo2Area, 12 to 17 in lfo3Area, 18 to 21 in
    // random1Area and 22 to 25 in random2Area. The same blocks are used as dimming groups in
    // DimmingTable.
    const struct
    {
        int knob;
        juce::Rectangle<int> bounds;
    } knobCases[] = {
        {0, {58, 118, 108, 106}},  {1, {174, 118, 108, 106}}, {2, {369, 173, 74, 81}},   {3, {451, 173, 74, 81}},
        {4, {369, 259, 74, 82}},   {5, {451, 259, 74, 82}},   {6, {635, 118, 108, 106}}, {7, {751, 118, 108, 106}},
        {8, {946, 173, 74, 81}},   {9, {1028, 173, 74, 81}},  {10, {946, 259, 74, 82}},  {11, {1028, 259, 74, 82}},
        {12, {41, 461, 66, 112}},  {13, {115, 461, 66, 112}}, {14, {189, 461, 66, 112}}, {15, {41, 578, 66, 112}},
        {16, {115, 578, 66, 112}}, {17, {189, 578, 66, 112}}, {18, {534, 509, 92, 88}},  {19, {634, 509, 92, 88}},
        {20, {534, 601, 92, 89}},  {21, {634, 601, 92, 89}},  {22, {884, 509, 92, 88}},  {23, {984, 509, 92, 88}},
        {24, {884, 601, 92, 89}},  {25, {984, 601, 92, 89}},
    };
    for (const auto& c : knobCases)
    {
        // Traces 1-based knob numbers, so a failure for index 0 reads as knob 1.
        SCOPED_TRACE (c.knob + 1);
        EXPECT_EQ (Access::knob (*page, c.knob).getBounds(), c.bounds);
        EXPECT_TRUE (Access::knob (*page, c.knob).isCompactLayout());
    }

    const auto boxes = Access::shapeBoxes (*page);
    EXPECT_EQ (boxes[0]->getBounds(), juce::Rectangle<int> (85, 81, 170, 26));
    EXPECT_EQ (boxes[1]->getBounds(), juce::Rectangle<int> (662, 81, 170, 26));
    EXPECT_EQ (boxes[2]->getBounds(), juce::Rectangle<int> (58, 427, 180, 26));

    const struct
    {
        const char* name;
        juce::Rectangle<int> bounds;
    } areaCases[] = {
        {"lfo1Area", {18, 18, 567, 337}},
        {"lfo2Area", {595, 18, 567, 337}},
        {"lfo3Area", {18, 365, 420, 337}},
        {"randomArea", {448, 365, 714, 337}},
        {"lfo1DisplayArea", {330, 64, 235, 80}},
        {"lfo2DisplayArea", {907, 64, 235, 80}},
        {"lfo3DisplayArea", {282, 435, 138, 227}},
        {"lfo1ShapingArea", {322, 151, 251, 192}},
        {"lfo2ShapingArea", {899, 151, 251, 192}},
        {"random1Area", {460, 407, 340, 283}},
        {"random2Area", {810, 407, 340, 283}},
        {"random1DisplayArea", {468, 431, 324, 72}},
        {"random2DisplayArea", {818, 431, 324, 72}},
    };
    for (const auto& c : areaCases)
        EXPECT_EQ (Access::area (*page, c.name), c.bounds) << c.name;
}

TEST_F (LfoPageTest, SwitchPositionsFollowTheTitleWidths)
{
    const auto buttons = Access::enableButtons (*page);
    for (auto* button : buttons)
    {
        EXPECT_EQ (button->getButtonText(), "ON / OFF");
        EXPECT_EQ (button->getComponentID(), "filter-header-toggle");
        EXPECT_TRUE (button->getClickingTogglesState());
        EXPECT_EQ (button->getWidth(), 72);
        EXPECT_EQ (button->getHeight(), 19);
    }

    const char* lfoTitles[] = {"LFO 1", "LFO 2", "LFO 3"};
    const char* areaNames[] = {"lfo1Area", "lfo2Area", "lfo3Area"};
    for (int lfo = 0; lfo < 3; ++lfo)
    {
        SCOPED_TRACE (lfoTitles[lfo]);
        const auto area = Access::area (*page, areaNames[lfo]);
        // The title width is measured at font height 11.6 and rounded to the nearest integer,
        // exactly as the expected layout needs.
        const auto width = static_cast<int> (std::nearbyint (juce::Font (11.6f).getStringWidthFloat (lfoTitles[lfo])));
        const auto toggle = buttons[static_cast<size_t> (lfo)]->getBounds();
        // The offset of 22 is the 12-unit title inset plus the title box's 2 extra units plus the
        // 8-unit gap checked below. For example, a 30-unit title in an area at x 18 puts the
        // switch at x 70.
        EXPECT_EQ (toggle.getPosition(), juce::Point<int> (area.getX() + width + 22, area.getY() + 2));

        // The switch sits 8 units after the title box and 10 before the subtitle box.
        const auto header = solvane::lfoModuleHeader (area, lfoTitles[lfo]);
        // The title box starts 12 in from the area's left edge, is 2 units wider than the rounded
        // text, and is 24 high at the area's top.
        EXPECT_EQ (header.title, juce::Rectangle<int> (area.getX() + 12, area.getY(), width + 2, 24));
        EXPECT_EQ (toggle.getX() - 8, header.title.getRight());
        EXPECT_EQ (toggle.getRight() + 10, header.subtitle.getX());
        EXPECT_EQ (header.subtitle.getRight(), area.getRight() - 12);
    }

    const char* randomTitles[] = {"RND 1", "RND 2"};
    const char* columnNames[] = {"random1Area", "random2Area"};
    for (int source = 0; source < 2; ++source)
    {
        SCOPED_TRACE (randomTitles[source]);
        const auto column = Access::area (*page, columnNames[source]);
        // The RND titles are measured at font height 11.2 rather than the LFO headers' 11.6.
        const auto t = static_cast<int> (std::nearbyint (juce::Font (11.2f).getStringWidthFloat (randomTitles[source])));
        // The expression uses integer division. If t were 30 in random1Area (x 460, width 340),
        // the switch would sit at 460 + 170 + 30 - 55 + 8 = 613, y 408.
        EXPECT_EQ (buttons[static_cast<size_t> (3 + source)]->getPosition(),
                   juce::Point<int> (column.getX() + column.getWidth() / 2 + t - (t + 80) / 2 + 8, column.getY() + 1));
    }

    // A header narrower than the title and switch floors the subtitle box at 0.
    EXPECT_EQ (solvane::lfoModuleHeader ({0, 0, 60, 40}, "LFO 1").subtitle.getWidth(), 0);
}

TEST_F (LfoPageTest, AtTheSmallestWindowEveryControlSitsInsideThePageApartFromTheOthers)
{
    // This is the smallest editor window. The page's own bounds stay at the design size, so only
    // the editor around it shrinks.
    editor->setSize (885, 579);
    ASSERT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));
    editortest::expectChildrenInsideAndApart (*page);

    // Squeezed far below that, the page still lays out and paints.
    for (const auto& size : {juce::Point<int> (0, 0), juce::Point<int> (40, 30), juce::Point<int> (300, 200)})
    {
        // Sizes go down to 0 x 0. The 64 x 64 image is the same for every size, and the loop
        // checks only that layout and painting run through.
        page->setBounds (0, 0, size.x, size.y);
        juce::Image image (juce::Image::ARGB, 64, 64, true);
        juce::Graphics g (image);
        page->paintEntireComponent (g, false);
    }
}

// Combo ids are 1-based while the shape parameters hold 0-based indices, so id 3 writes raw 2 and
// raw 3 shows as id 4.
TEST_F (LfoPageTest, SelectorsAndSwitchesAreBound)
{
    const auto boxes = Access::shapeBoxes (*page);
    for (auto* box : boxes)
    {
        ASSERT_EQ (box->getNumItems(), 4);
        EXPECT_EQ (box->getItemText (0), "Sine");
        EXPECT_EQ (box->getItemText (3), "Stepped");
    }
    boxes[1]->setSelectedId (3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rawValue ("lfo2Shape"), 2.0f);

    setParameter ("lfo3Shape", 3.0f);
    EXPECT_EQ (boxes[2]->getSelectedId(), 4);

    const auto buttons = Access::enableButtons (*page);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        SCOPED_TRACE (enableIds[i]);
        // Forcing the parameter off first makes the following setToggleState a real off-to-on
        // change, so its notification reaches the parameter.
        setParameter (enableIds[i], 0.0f);
        EXPECT_FALSE (buttons[i]->getToggleState());
        buttons[i]->setToggleState (true, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (rawValue (enableIds[i]), 1.0f);
    }
}

// Each showing tick pushes the newest read-out onto the back of a fixed-length buffer and drops
// the front. A buffer that starts filled with zeros therefore holds nothing but read-outs after
// randomHistoryLength ticks.
TEST_F (LfoPageTest, HistoryTakesTheNewestReadOutAndFillsInNinetySixTicks)
{
    setParameter ("rnd1Enabled", 1.0f);
    setParameter ("rnd2Enabled", 1.0f);

    std::vector<float> readOuts[2];
    for (int tick = 0; tick < solvane::randomHistoryLength; ++tick)
    {
        playAndTick (0);
        const auto snapshot = processor->getLfoPhaseSnapshot();
        for (int source = 0; source < 2; ++source)
        {
            readOuts[source].push_back (snapshot.randomValues[static_cast<size_t> (source)]);
            ASSERT_EQ (Access::history (*page, source).back(), readOuts[source].back()) << tick;
        }
        // After randomHistoryLength - 1 pushes, one initial zero is still at the front and the
        // first read-out sits at index 1.
        if (tick == solvane::randomHistoryLength - 2)
        {
            EXPECT_EQ (Access::history (*page, 0).front(), 0.0f);
            EXPECT_EQ (Access::history (*page, 0)[1], readOuts[0].front());
        }
    }

    for (int source = 0; source < 2; ++source)
    {
        SCOPED_TRACE (source);
        const auto& history = Access::history (*page, source);
        EXPECT_TRUE (std::equal (history.begin(), history.end(), readOuts[source].begin()));
        // The source moves, so no initial zero is left.
        EXPECT_EQ (std::count (history.begin(), history.end(), 0.0f), 0);
    }
}

TEST_F (LfoPageTest, SwitchedOffSourceFreezesAndResumesWithoutAGap)
{
    setParameter ("rnd1Enabled", 1.0f);
    setParameter ("rnd2Enabled", 1.0f);
    for (int i = 0; i < 10; ++i)
        playAndTick (0);

    setParameter ("rnd1Enabled", 0.0f);
    // These are copies, so later ticks cannot change what they are compared against.
    const auto frozen = Access::history (*page, 0);
    const auto secondBefore = Access::history (*page, 1);
    for (int i = 0; i < 5; ++i)
        playAndTick (0);
    // The disabled source's history stays exactly as it was, while the enabled one keeps moving.
    EXPECT_EQ (Access::history (*page, 0), frozen);
    EXPECT_NE (Access::history (*page, 1), secondBefore);

    // A hidden page records nothing.
    const auto secondShown = Access::history (*page, 1);
    playChord (2);
    // A tick with false, meaning the page is not showing, leaves the history untouched even though
    // the processor advanced.
    page->tick (false);
    EXPECT_EQ (Access::history (*page, 1), secondShown);

    setParameter ("rnd1Enabled", 1.0f);
    const auto newest = playAndTick (0);
    const auto& resumed = Access::history (*page, 0);
    // Resuming appends one value and drops the oldest, so the frozen buffer shifted left by one
    // matches the resumed buffer with no gap in between.
    EXPECT_TRUE (std::equal (frozen.begin() + 1, frozen.end(), resumed.begin()));
    EXPECT_EQ (resumed.back(), newest);
}

TEST_F (LfoPageTest, DimmingTable)
{
    // Source groups: LFO n dims its six knobs and its shape selector, RND n its four knobs.
    const auto groupOf = [] (int knob) { return knob < 18 ? knob / 6 : 3 + (knob - 18) / 4; };

    for (int off = 0; off < 5; ++off)
    {
        SCOPED_TRACE (enableIds[off]);
        for (int source = 0; source < 5; ++source)
            setParameter (enableIds[source], source == off ? 0.0f : 1.0f);
        page->tick (true);

        for (int knob = 0; knob < solvane::LfoPage::knobCount; ++knob)
        {
            auto& pageKnob = Access::knob (*page, knob);
            // Dimming only changes alpha, to 0.48 within one 8-bit step. Controls stay enabled so
            // they can still be edited.
            EXPECT_NEAR (pageKnob.getAlpha(), groupOf (knob) == off ? 0.48f : 1.0f, alphaStep) << "knob " << knob + 1;
            EXPECT_TRUE (pageKnob.isEnabled());
        }
        const auto boxes = Access::shapeBoxes (*page);
        for (int lfo = 0; lfo < 3; ++lfo)
        {
            EXPECT_NEAR (boxes[static_cast<size_t> (lfo)]->getAlpha(), lfo == off ? 0.48f : 1.0f, alphaStep) << "box " << lfo;
            EXPECT_TRUE (boxes[static_cast<size_t> (lfo)]->isEnabled());
        }
        // The ON / OFF switches are never dimmed, whichever source is off.
        for (auto* button : Access::enableButtons (*page))
            EXPECT_FLOAT_EQ (button->getAlpha(), 1.0f);
    }

    // Switched back on, the group returns to full alpha at the next tick, not before.
    setParameter ("rnd2Enabled", 1.0f);
    // The loop ended with RND 2 off, and knob 22 belongs to that group. It stays at 0.48 after the
    // parameter change because alpha is updated only by tick.
    EXPECT_NEAR (Access::knob (*page, 22).getAlpha(), 0.48f, alphaStep);
    page->tick (true);
    EXPECT_FLOAT_EQ (Access::knob (*page, 22).getAlpha(), 1.0f);
}

TEST_F (LfoPageTest, WaveformDisplayDrawsTheKnobSettings)
{
    // LFO 1 as a plain sine at full depth: the curve crosses the quarter-cycle grid line at
    // its peak; at depth 0 it lies on the centre line instead.
    setParameter ("lfo1Shape", 0.0f);
    setParameter ("lfo1Phase", 0.0f);
    setParameter ("lfo1Smooth", 0.0f);
    setParameter ("lfo1Bend", 0.5f);
    setParameter ("lfo1Bias", 0.5f);
    setParameter ("lfo1Depth", 1.0f);

    const auto plot = solvane::waveformPlot (Access::area (*page, "lfo1DisplayArea"));
    // The quarter cycle lies at 25% of the plot width, and the peak lies 0.42 of the plot height
    // above its centre line.
    const auto peak = juce::Point<float> (static_cast<float> (plot.left) + 0.25f * static_cast<float> (plot.width),
                                          plot.centreY - 0.42f * static_cast<float> (plot.height));
    const auto centre = juce::Point<float> (peak.x, plot.centreY);

    // full is captured before the depth changes and flat after, so the two differ only in
    // lfo1Depth.
    const editortest::PixelProbe full (*page);
    setParameter ("lfo1Depth", 0.0f);
    const editortest::PixelProbe flat (*page);

    // A margin of 0.15 in brightness separates a drawn curve from the background at the same
    // pixel.
    EXPECT_GT (full.brightness (peak.x, peak.y), flat.brightness (peak.x, peak.y) + 0.15f);
    EXPECT_GT (flat.brightness (centre.x, centre.y), full.brightness (centre.x, centre.y) + 0.15f);
}
} // namespace
