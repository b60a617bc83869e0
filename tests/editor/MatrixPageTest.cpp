/*
 * Tests the editor's routing matrix page. The fixture opens the editor and keeps its matrix page,
 * and MatrixPageTestAccess reads the page's twelve route rows and its two panel areas. The tests
 * fix the row and heading geometry, the contents of each row's button, lists and knob, the two-way
 * link between each row's controls and its matrixN parameters, and the dimming of switched-off
 * rows. The last test renders audio from copies of the processor to show that a route set through
 * the page changes the output.
 */
#include "pages/MatrixPage.h"
#include "EditorTestKit.h"

namespace solvane
{
// Reads the route rows and panel areas; route numbers are one-based, so row (page, 1) reads
// routeRows[0] and route must lie between 1 and the row count, 12 in these tests.
struct MatrixPageTestAccess
{
    static MatrixRouteRow& row (MatrixPage& page, int route) { return *page.routeRows[static_cast<size_t> (route - 1)]; }
    static juce::Rectangle<int> leftArea (const MatrixPage& page) { return page.leftRoutesArea; }
    static juce::Rectangle<int> rightArea (const MatrixPage& page) { return page.rightRoutesArea; }
};
} // namespace solvane

namespace
{
using Access = solvane::MatrixPageTestAccess;

// Components keep their alpha in eight bits.
constexpr float alphaStep = 1.0f / 255.0f;

// Builds a parameter id from a route and property, e.g. routeId (4, "Target") gives
// "matrix4Target".
juce::String routeId (int route, const char* property)
{
    return "matrix" + juce::String (route) + property;
}

class MatrixPageTest : public editortest::EditorFixture
{
protected:
    // openEditor must run first, since the page pointer is taken from the editor it opens.
    void SetUp() override
    {
        openEditor();
        page = &EditorTestAccess::matrixPage (*editor);
    }

    // Null until SetUp runs.
    solvane::MatrixPage* page = nullptr;
};

TEST_F (MatrixPageTest, TwelveRowBoundsTable)
{
    EXPECT_EQ (Access::leftArea (*page), juce::Rectangle<int> (18, 18, 567, 684));
    EXPECT_EQ (Access::rightArea (*page), juce::Rectangle<int> (595, 18, 567, 684));

    // Row tops step by 102, a 96-pixel card plus a 6-pixel gap; the right panel reuses these six
    // heights.
    const int rowYs[] = {82, 184, 286, 388, 490, 592};
    for (int route = 1; route <= 12; ++route)
    {
        SCOPED_TRACE (route);
        // 577 is the distance between the panels' left edges (595 - 18); e.g. route 8 gets dx 577
        // and rowYs[1], so its card is (609, 184, 539, 96).
        const auto dx = route <= 6 ? 0 : 577;
        const auto y = rowYs[(route - 1) % 6];
        auto& row = Access::row (*page, route);
        EXPECT_EQ (row.bounds, juce::Rectangle<int> (32 + dx, y, 539, 96));
        EXPECT_EQ (row.enableButton.getBounds(), juce::Rectangle<int> (45 + dx, y + 8, 46, 24));
        EXPECT_EQ (row.sourceBox.getBounds(), juce::Rectangle<int> (102 + dx, y + 26, 178, 28));
        EXPECT_EQ (row.targetBox.getBounds(), juce::Rectangle<int> (292 + dx, y + 26, 179, 28));
        EXPECT_EQ (row.amountKnob.getBounds(), juce::Rectangle<int> (483 + dx, y + 19, 74, 58));
    }

    const auto left = solvane::matrixColumnHeadings (Access::leftArea (*page));
    EXPECT_EQ (left[0], juce::Rectangle<int> (32, 62, 58, 16));
    EXPECT_EQ (left[1], juce::Rectangle<int> (90, 62, 190, 16));
    EXPECT_EQ (left[2], juce::Rectangle<int> (292, 62, 191, 16));
    EXPECT_EQ (left[3], juce::Rectangle<int> (493, 62, 78, 16));
    // The right panel's headings are shifted by the same 577: 292 + 577 = 869.
    EXPECT_EQ (solvane::matrixColumnHeadings (Access::rightArea (*page))[2], juce::Rectangle<int> (869, 62, 191, 16));
}

TEST_F (MatrixPageTest, AtTheSmallestWindowEveryControlSitsInsideThePageApartFromTheOthers)
{
    editor->setSize (885, 579);
    // Shrinking the editor leaves the page at its full 1180 by 720, so children are checked
    // against that layout.
    ASSERT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));
    editortest::expectChildrenInsideAndApart (*page);

    // The four column headings of a panel stand side by side inside it, at any size.
    for (const auto& size : {juce::Point<int> (0, 0), juce::Point<int> (50, 40), juce::Point<int> (567, 684)})
    {
        SCOPED_TRACE (size.toString());
        const juce::Rectangle<int> panel (0, 0, size.x, size.y);
        const auto headings = solvane::matrixColumnHeadings (panel);
        for (size_t i = 0; i < headings.size(); ++i)
        {
            // A zero-size panel can only yield empty headings, so empty ones are exempt from the
            // containment check.
            EXPECT_TRUE (headings[i].isEmpty() || panel.contains (headings[i])) << headings[i].toString();
            if (i > 0)
            {
                // Neighbouring headings may touch but never overlap.
                EXPECT_LE (headings[i - 1].getRight(), headings[i].getX());
            }
        }
    }
}

TEST_F (MatrixPageTest, RowControlsAndTheirLists)
{
    const auto sources = SolvaneOrvinXAudioProcessor::getMatrixSourceNames();
    const auto targets = SolvaneOrvinXAudioProcessor::getMatrixTargetNames();
    for (int route = 1; route <= 12; ++route)
    {
        SCOPED_TRACE (route);
        auto& row = Access::row (*page, route);
        EXPECT_EQ (row.title, "ROUTE " + juce::String (route));
        EXPECT_EQ (row.enableButton.getButtonText(), "M" + juce::String (route));
        EXPECT_EQ (row.enableButton.getName(), "M" + juce::String (route));
        EXPECT_EQ (row.enableButton.getComponentID(), "primary-action");
        EXPECT_TRUE (row.enableButton.getClickingTogglesState());
        // ASSERT ends the whole test on a wrong count, so the item reads below never go past the
        // list ends.
        ASSERT_EQ (row.sourceBox.getNumItems(), 12);
        ASSERT_EQ (row.targetBox.getNumItems(), 207);
        // Source and target texts match the processor's name lists index for index.
        EXPECT_EQ (row.sourceBox.getItemText (4), sources[4]);
        // Item ids are one-based: the last target, at index 206, has id 207.
        EXPECT_EQ (row.targetBox.getItemId (206), 207);
        EXPECT_EQ (row.targetBox.getItemText (206), targets[206]);
        EXPECT_TRUE (row.amountKnob.isCompactLayout());
    }
    // Button text is derived from the row title: "ROUTE 10" gives "M10".
    EXPECT_EQ (solvane::matrixRouteToggleText ("ROUTE 10"), "M10");
}

TEST_F (MatrixPageTest, TargetItemKSelectsTargetKMinusOne)
{
    for (int route : {1, 7, 12})
        for (int item : {1, 2, 100, 207, 3})
        {
            SCOPED_TRACE (juce::String (route) + " / " + juce::String (item));
            auto& row = Access::row (*page, route);
            // Item id k writes raw value k - 1, e.g. item 100 gives target 99.
            row.targetBox.setSelectedId (item, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (rawValue (routeId (route, "Target")), static_cast<float> (item - 1));
            // 1 + item % 12 keeps the source id within 1..12; item 207 gives id 4 and raw source
            // 3.
            row.sourceBox.setSelectedId (1 + item % 12, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (rawValue (routeId (route, "Source")), static_cast<float> (item % 12));
        }

    // And back: a parameter change shows in the selector.
    setParameter (routeId (4, "Target"), 42.0f);
    // Raw 42 shows as item id 43, the inverse of the mapping above.
    EXPECT_EQ (Access::row (*page, 4).targetBox.getSelectedId(), 43);
}

TEST_F (MatrixPageTest, SwitchedOffRowsAreDimmedButStayEditable)
{
    for (int route = 1; route <= 12; ++route)
        setParameter (routeId (route, "Enabled"), route % 3 == 0 ? 1.0f : 0.0f);

    // Built after the Enabled parameters change; a second probe is built later to see the
    // switched-on state.
    const editortest::PixelProbe probe (*page);

    for (int route = 1; route <= 12; ++route)
    {
        SCOPED_TRACE (route);
        auto& row = Access::row (*page, route);
        // Routes 3, 6, 9 and 12 are on.
        const auto on = route % 3 == 0;
        EXPECT_EQ (row.enableButton.getToggleState(), on);
        // Off rows dim the lists and knob to 0.68 and the button to 0.72; the tolerance is one
        // eight-bit alpha step.
        EXPECT_NEAR (row.sourceBox.getAlpha(), on ? 1.0f : 0.68f, alphaStep);
        EXPECT_NEAR (row.targetBox.getAlpha(), on ? 1.0f : 0.68f, alphaStep);
        EXPECT_NEAR (row.amountKnob.getAlpha(), on ? 1.0f : 0.68f, alphaStep);
        EXPECT_NEAR (row.enableButton.getAlpha(), on ? 1.0f : 0.72f, alphaStep);
        // Dimming never disables a control.
        for (juce::Component* control :
             {static_cast<juce::Component*> (&row.enableButton), static_cast<juce::Component*> (&row.sourceBox),
              static_cast<juce::Component*> (&row.targetBox), static_cast<juce::Component*> (&row.amountKnob)})
            EXPECT_TRUE (control->isEnabled());
    }

    // The accent bar along a card's left edge: route 6's orange when on, grey when off.
    const auto barOf = [&] (int route)
    {
        const auto& bounds = Access::row (*page, route).bounds;
        return probe.at (static_cast<float> (bounds.getX()) + 2.0f, static_cast<float> (bounds.getCentreY()));
    };
    const auto onBar = barOf (6);
    // The on bar is strongly red over blue; the off bar's red and blue are within 24 of each
    // other, close to grey.
    EXPECT_GT (onBar.getRed(), onBar.getBlue() + 60);
    const auto offBar = barOf (5);
    EXPECT_LT (std::abs (offBar.getRed() - offBar.getBlue()), 24);

    // A switched-off route is still edited through its controls.
    auto& row = Access::row (*page, 1);
    // Route 1 is off, yet the knob still writes its Amount parameter.
    row.amountKnob.getSlider().setValue (-0.5, juce::sendNotificationSync);
    EXPECT_NEAR (rawValue (routeId (1, "Amount")), -0.5f, 1.0e-3f);

    // Switching on shows after the next paint: full alphas and the card in the route colour.
    row.enableButton.setToggleState (true, juce::sendNotificationSync);
    // Route 1 is switched on through its button and route 5 through its parameter, so both paths
    // are covered.
    setParameter (routeId (5, "Enabled"), 1.0f);
    EXPECT_FLOAT_EQ (rawValue (routeId (1, "Enabled")), 1.0f);
    const editortest::PixelProbe after (*page);
    EXPECT_FLOAT_EQ (row.sourceBox.getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (row.enableButton.getAlpha(), 1.0f);
    const auto& fifth = Access::row (*page, 5).bounds;
    const auto fifthBar = after.at (static_cast<float> (fifth.getX()) + 2.0f, static_cast<float> (fifth.getCentreY()));
    // Route 5's switched-on bar carries far more blue than the grey off bar.
    EXPECT_GT (fifthBar.getBlue(), offBar.getBlue() + 60);
}

TEST_F (MatrixPageTest, DepthKnobsShowNoModulationIndicator)
{
    for (int route = 1; route <= 12; ++route)
        Access::row (*page, route).amountKnob.setModulationAmount (0.5f);
    setParameter ("matrix1Enabled", 1.0f);
    playChord (4);
    // Even with route 1 on and notes sounding, a tick leaves every knob's modulation amount at the
    // 0.5 set above.
    page->tick (true);
    for (int route = 1; route <= 12; ++route)
        EXPECT_FLOAT_EQ (Access::row (*page, route).amountKnob.getModulationAmount(), 0.5f) << route;
}

// Renders a held chord through a processor and returns the last block.
juce::AudioBuffer<float> renderChord (SolvaneOrvinXAudioProcessor& processor)
{
    // 24 blocks of 512 samples at 48 kHz, 12288 samples in all; the chord starts in block 0 and is
    // never released.
    constexpr int blockSize = 512;
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int block = 0; block < 24; ++block)
    {
        juce::MidiBuffer midi;
        if (block == 0)
            for (int note : {48, 55, 60, 64, 67})
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        // Clearing before each block leaves only that block's output in the buffer that is
        // returned.
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
    return buffer;
}

// Compares samples exactly, using a's channel and sample counts, so b must be at least that large.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return false;
    return true;
}

TEST_F (MatrixPageTest, ARouteSetInTheEditorMovesTheSound)
{
    // LFO 1 at full depth onto "Dynamics" (target row 1), full amount, set through the page.
    auto& row = Access::row (*page, 2);
    setParameter ("lfo1Enabled", 1.0f);
    setParameter ("lfo1Depth", 1.0f);
    // Source id 2 and target id 2 store raw 1 in each parameter, as the asserts below confirm.
    row.sourceBox.setSelectedId (2, juce::sendNotificationSync);
    row.targetBox.setSelectedId (2, juce::sendNotificationSync);
    row.amountKnob.getSlider().setValue (1.0, juce::sendNotificationSync);
    row.enableButton.setToggleState (true, juce::sendNotificationSync);
    ASSERT_FLOAT_EQ (rawValue ("matrix2Target"), 1.0f);
    ASSERT_FLOAT_EQ (rawValue ("matrix2Source"), 1.0f);

    // Two twins of the sound with the route switched off must render alike, or the
    // comparison says nothing.
    const auto state = [this]
    {
        // The state is captured once the route is switched on, so each twin starts from the same
        // sound.
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }();
    const auto twinWithRouteOff = [&state]
    {
        auto twin = std::make_unique<SolvaneOrvinXAudioProcessor>();
        // Each twin gets the full state, then only matrix2Enabled is turned off.
        twin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        auto* enabled = twin->getValueTreeState().getParameter ("matrix2Enabled");
        enabled->setValueNotifyingHost (0.0f);
        return twin;
    };
    auto offA = twinWithRouteOff();
    auto offB = twinWithRouteOff();

    // The editor's own processor renders with the route on.
    const auto on = renderChord (*processor);
    const auto routeOffA = renderChord (*offA);
    const auto routeOffB = renderChord (*offB);

    // The twins must agree exactly, so the rendering is deterministic and the final difference can
    // only come from the route.
    ASSERT_TRUE (sameSamples (routeOffA, routeOffB));
    EXPECT_GT (on.getMagnitude (0, on.getNumSamples()), 0.0f);
    EXPECT_FALSE (sameSamples (on, routeOffA));
}
} // namespace
