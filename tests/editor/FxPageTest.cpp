/*
 * Tests the effects page against two tables that list its 32 knobs and 6 switches in the page's
 * own order, with caption, parameter, value style and a restriction letter for each. The tables
 * check how each performance mode enables and dims controls, the layout, the captions, the
 * bindings both ways, the modulation indicators and what gets redrawn. FxPageTestAccess reaches
 * the page's private control arrays by index. knobCases[k] and toggleCases[m] therefore describe
 * exactly the control at that index. expectedFor turns a letter and a mode into the enabled flag
 * and alpha that expectControl compares. Each test opens a fresh editor through the fixture and
 * takes the page from it.
 */
#include "pages/FxPage.h"
#include "EditorLookAndFeels.h"
#include "EditorPainting.h"
#include "EditorTestKit.h"

namespace solvane
{
// Indices are passed straight to the page's arrays without bounds checks, so callers keep knob
// indices below knobCount and module indices below moduleCount.
struct FxPageTestAccess
{
    static PageKnob& knob (FxPage& page, int index) { return page.knobs[static_cast<size_t> (index)]; }
    static juce::TextButton& toggle (FxPage& page, int module) { return page.toggles[static_cast<size_t> (module)]; }
    static juce::Rectangle<int> moduleBounds (const FxPage& page, int module)
    {
        return page.moduleBounds[static_cast<size_t> (module)];
    }
    static const LayerCache& panelLayer (const FxPage& page) { return page.panelLayer; }
};
} // namespace solvane

namespace
{
using Access = solvane::FxPageTestAccess;
using Style = solvane::PageKnob::ValueStyle;

// Components keep their alpha in eight bits.
constexpr float alphaStep = 1.0f / 255.0f;

// How the performance mode treats a control: S the effects the saver modes take away, R the
// reverb switch and knobs that Ultra Saver only dims, T the reverb type that Ultra Saver
// disables.
struct KnobCase
{
    int module;
    const char* caption;
    const char* parameterId;
    Style style;
    char restriction;
};

// The order is load-bearing. Other tests reach knobs by index: 3 is chorusMix, 15 delayType, 16
// delayTime, 19 reverbType and 23 reverbMix. LayoutTable also walks this table in step with its
// rows and asserts each entry's module, so the entries of one module must stay contiguous.
const KnobCase knobCases[] = {
    {0, "Amount", "chorusAmount", Style::Percent, 'S'},
    {0, "Rate", "chorusRate", Style::RateHz, 'S'},
    {0, "Depth", "chorusDepth", Style::Percent, 'S'},
    {0, "Mix", "chorusMix", Style::Percent, 'S'},
    {1, "Amount", "ensembleAmount", Style::Percent, 'S'},
    {1, "Rate", "ensembleRate", Style::RateHz, 'S'},
    {1, "Depth", "ensembleDepth", Style::Percent, 'S'},
    {1, "Spread", "ensembleSpread", Style::Percent, 'S'},
    {1, "Mix", "ensembleMix", Style::Percent, 'S'},
    {2, "Amount", "dimensionAmount", Style::Percent, 'S'},
    {2, "Rate", "dimensionRate", Style::RateHz, 'S'},
    {2, "Depth", "dimensionDepth", Style::Percent, 'S'},
    {2, "Spread", "dimensionSpread", Style::Percent, 'S'},
    {2, "Tone", "dimensionTone", Style::Percent, 'S'},
    {2, "Mix", "dimensionMix", Style::Percent, 'S'},
    {3, "Type", "delayType", Style::DelayType, 'S'},
    {3, "Time", "delayTime", Style::Time, 'S'},
    {3, "Feedback", "delayFeedback", Style::Percent, 'S'},
    {3, "Mix", "delayMix", Style::Percent, 'S'},
    {4, "Type", "reverbType", Style::ReverbType, 'T'},
    {4, "Amount", "reverbAmount", Style::Percent, 'R'},
    {4, "Size", "reverbSize", Style::Percent, 'R'},
    {4, "Damp", "reverbDamp", Style::Percent, 'R'},
    {4, "Mix", "reverbMix", Style::Percent, 'R'},
    {5, "Glass", "sparkleAmount", Style::Percent, 'S'},
    {5, "Color", "sparkleColor", Style::Percent, 'S'},
    {5, "Motion", "sparkleMotion", Style::Percent, 'S'},
    {5, "S Mix", "sparkleMix", Style::Percent, 'S'},
    {5, "Glow", "glowAmount", Style::Percent, 'S'},
    {5, "Warmth", "glowWarmth", Style::Percent, 'S'},
    {5, "Bloom", "glowBloom", Style::Percent, 'S'},
    {5, "G Mix", "glowMix", Style::Percent, 'S'},
};
// A knob added to the page stops the build until it has a row here.
static_assert (std::size (knobCases) == solvane::FxPage::knobCount);

struct ToggleCase
{
    const char* text;
    const char* parameterId;
    char restriction;
};

// One entry per module, indexed by module number 0 to 5, in the same order as the page's toggle
// array and the layout cases.
const ToggleCase toggleCases[] = {
    {"CHORUS", "chorus", 'S'},      {"ENSEMBLE", "ensemble", 'S'}, {"DIMENSION", "dimension", 'S'},
    {"DELAY", "delayEnabled", 'S'}, {"REVERB", "reverb", 'R'},     {"GLASS/GLOW", "sparkleGlowEnabled", 'S'},
};

struct Expected
{
    bool enabled;
    float alpha;
};

// Modes run 0 to 3. S controls are enabled at full alpha in modes 0 and 1 and disabled at 0.3 in
// modes 2 and 3. R controls stay enabled in every mode and dim to 0.68 only in mode 3. Any other
// letter, here only T, is disabled at 0.3 in mode 3 alone. For example, reverbMix in mode 2 gives
// {true, 1.0} and chorusRate gives {false, 0.3}.
Expected expectedFor (char restriction, int mode)
{
    switch (restriction)
    {
        case 'S':
            return mode < 2 ? Expected{true, 1.0f} : Expected{false, 0.3f};
        case 'R':
            return {true, mode == 3 ? 0.68f : 1.0f};
        default:
            return mode == 3 ? Expected{false, 0.3f} : Expected{true, 1.0f};
    }
}

class FxPageTest : public editortest::EditorFixture
{
protected:
    // The page is read through the editor, so it can only be fetched after openEditor has built
    // that editor.
    void SetUp() override
    {
        openEditor();
        page = &EditorTestAccess::fxPage (*editor);
    }

    // Every one of the 38 controls against the table for `mode`.
    void expectRestrictionsOf (int mode)
    {
        for (int k = 0; k < solvane::FxPage::knobCount; ++k)
        {
            SCOPED_TRACE (knobCases[k].parameterId);
            expectControl (Access::knob (*page, k), expectedFor (knobCases[k].restriction, mode));
        }
        for (int m = 0; m < solvane::FxPage::moduleCount; ++m)
        {
            SCOPED_TRACE (toggleCases[m].text);
            expectControl (Access::toggle (*page, m), expectedFor (toggleCases[m].restriction, mode));
        }
    }

    // Stored alpha is quantised: 0.68 × 255 = 173.4 cannot be kept exactly, so the read-back alpha
    // may sit up to one step from the table value.
    static void expectControl (const juce::Component& control, Expected expected)
    {
        EXPECT_EQ (control.isEnabled(), expected.enabled);
        EXPECT_NEAR (control.getAlpha(), expected.alpha, alphaStep);
    }

    // Points into the editor's page; the fixture does not own it.
    solvane::FxPage* page = nullptr;
};

TEST_F (FxPageTest, ModeTableOverAllControls)
{
    // 38 is the 32 rows of knobCases plus the 6 of toggleCases, so both tables cover every
    // control.
    ASSERT_EQ (solvane::FxPage::controlCount, 38);
    // A fresh instance stands in Optimal with everything usable.
    expectRestrictionsOf (1);

    // Each step starts from the previous mode's state, so a control that a mode fails to
    // restore shows.
    for (int mode : {3, 0, 2, 3, 1, 2, 0})
    {
        SCOPED_TRACE ("mode " + std::to_string (mode));
        setParameter ("performanceMode", static_cast<float> (mode));
        // The restrictions are applied directly rather than through tick, so this sequence does
        // not depend on whether the page is showing.
        page->updatePerformanceModeRestrictions();
        expectRestrictionsOf (mode);
    }
}

TEST_F (FxPageTest, AHostChangeShowsAfterOneShowingTick)
{
    setParameter ("performanceMode", 3.0f);
    // A tick while not showing leaves the page untouched: the Optimal table still holds although
    // the parameter already says Ultra Saver.
    page->tick (false);
    expectRestrictionsOf (1);
    page->tick (true);
    expectRestrictionsOf (3);

    // A later host change needs no explicit update either; the next showing tick picks it up.
    setParameter ("performanceMode", 2.0f);
    page->tick (true);
    expectRestrictionsOf (2);
}

TEST_F (FxPageTest, AModeClickOnTheMainPageRestrictsThisPageAtOnce)
{
    auto& button = EditorTestAccess::ultraSaverModeButton (*editor);
    // Calling an empty std::function throws, so the handler's presence is asserted first.
    ASSERT_TRUE (button.onClick != nullptr);
    // No tick and no update call follow the click; the page must already show the new mode.
    button.onClick();
    expectRestrictionsOf (3);

    EditorTestAccess::fullModeButton (*editor).onClick();
    expectRestrictionsOf (0);
}

TEST_F (FxPageTest, RestrictedControlsKeepFollowingTheirParameters)
{
    // Ultra Saver disables chorusMix (knob 3), reverbType (knob 19) and the delay switch (toggle
    // 3). The values set afterwards must still reach those disabled controls.
    setParameter ("performanceMode", 3.0f);
    page->updatePerformanceModeRestrictions();
    setParameter ("chorusMix", 0.25f);
    setParameter ("reverbType", 4.0f);
    setParameter ("delayEnabled", 1.0f);
    EXPECT_NEAR (Access::knob (*page, 3).getSlider().getValue(), 0.25, 1.0e-6);
    EXPECT_EQ (Access::knob (*page, 19).getSlider().getValue(), 4.0);
    EXPECT_TRUE (Access::toggle (*page, 3).getToggleState());
}

TEST_F (FxPageTest, LayoutTable)
{
    // The page keeps design-size bounds of 1180 × 720 whatever the editor size, so every rectangle
    // below is in those units.
    ASSERT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));

    struct Row
    {
        int y, height;
        std::vector<int> xs;
        std::vector<int> widths;
    };
    // Each switch is 112 or 132 wide and ends 12 in from its panel's right edge. For module 5 that
    // is 1018 + 132 = 1150 = 786 + 376 - 12. Each switch sits 34 below the panel top. The
    // right-hand panels are 376 wide, two more than the others, and the last knob of each
    // three-knob row takes the extra width (116 instead of 114).
    const struct
    {
        juce::Rectangle<int> module, toggle;
        Row first, second;
    } cases[] = {
        {{18, 18, 374, 337}, {268, 52, 112, 26}, {82, 117, {30, 207}, {173, 173}}, {203, 118, {30, 207}, {173, 173}}},
        {{402, 18, 374, 337},
         {652, 52, 112, 26},
         {82, 117, {414, 532, 650}, {114, 114, 114}},
         {203, 118, {414, 591}, {173, 173}}},
        {{786, 18, 376, 337},
         {1038, 52, 112, 26},
         {82, 117, {798, 916, 1034}, {114, 114, 116}},
         {203, 118, {798, 916, 1034}, {114, 114, 116}}},
        {{18, 365, 374, 337}, {268, 399, 112, 26}, {429, 117, {30, 207}, {173, 173}}, {550, 118, {30, 207}, {173, 173}}},
        {{402, 365, 374, 337},
         {652, 399, 112, 26},
         {429, 117, {414, 532, 650}, {114, 114, 114}},
         {550, 118, {414, 591}, {173, 173}}},
        {{786, 365, 376, 337},
         {1018, 399, 132, 26},
         {429, 117, {798, 887, 976, 1065}, {85, 85, 85, 85}},
         {550, 118, {798, 887, 976, 1065}, {85, 85, 85, 85}}},
    };

    // Runs through knobCases across all modules; the ASSERT_EQ stops at once if the table's module
    // grouping drifts from the layout rows.
    int knob = 0;
    for (int m = 0; m < solvane::FxPage::moduleCount; ++m)
    {
        SCOPED_TRACE (toggleCases[m].text);
        const auto& c = cases[m];
        EXPECT_EQ (Access::moduleBounds (*page, m), c.module);
        EXPECT_EQ (Access::toggle (*page, m).getBounds(), c.toggle);
        for (const auto* row : {&c.first, &c.second})
            for (size_t i = 0; i < row->xs.size(); ++i, ++knob)
            {
                SCOPED_TRACE (knobCases[knob].parameterId);
                ASSERT_EQ (knobCases[knob].module, m);
                EXPECT_EQ (Access::knob (*page, knob).getBounds(),
                           juce::Rectangle<int> (row->xs[i], row->y, row->widths[i], row->height));
                EXPECT_TRUE (Access::knob (*page, knob).isCompactLayout());
            }
    }
    EXPECT_EQ (knob, solvane::FxPage::knobCount);
}

TEST_F (FxPageTest, AtTheSmallestWindowEveryControlSitsInsideItsPanelApartFromTheOthers)
{
    // Even at the smallest editor size the page keeps its design bounds, so the layout above must
    // still fit.
    editor->setSize (885, 579);
    ASSERT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 1180, 720));
    editortest::expectChildrenInsideAndApart (*page);

    // Each module's knobs and switch lie inside its panel; the panels don't overlap.
    int knob = 0;
    for (int m = 0; m < solvane::FxPage::moduleCount; ++m)
    {
        SCOPED_TRACE (m);
        const auto module = Access::moduleBounds (*page, m);
        EXPECT_TRUE (module.contains (Access::toggle (*page, m).getBounds()));
        // Relies on each module's knobs being contiguous in knobCases; the counter carries over
        // from one module to the next.
        for (; knob < solvane::FxPage::knobCount && knobCases[knob].module == m; ++knob)
            EXPECT_TRUE (module.contains (Access::knob (*page, knob).getBounds())) << knobCases[knob].parameterId;
        for (int other = m + 1; other < solvane::FxPage::moduleCount; ++other)
            EXPECT_FALSE (module.intersects (Access::moduleBounds (*page, other))) << other;
    }
    EXPECT_EQ (knob, solvane::FxPage::knobCount);
}

TEST_F (FxPageTest, HeaderBandOfTheEffectPanels)
{
    const struct
    {
        juce::Rectangle<int> module, title, subtitle;
    } cases[] = {
        {{18, 18, 374, 337}, {32, 26, 346, 20}, {205, 26, 173, 20}},
        // Wider than 528: the subtitle stops at 250 units.
        {{0, 0, 600, 100}, {14, 8, 572, 20}, {336, 8, 250, 20}},
        // Narrower than the insets, lower than the band.
        {{10, 10, 20, 30}, {24, 18, 0, 14}, {24, 18, 0, 14}},
        {{10, 10, 40, 10}, {24, 18, 12, 0}, {30, 18, 6, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.module.toString());
        // Worked from the first case: the title is inset 14 sideways and 8 from the top, so x = 18
        // + 14 = 32 and the width is 374 - 28 = 346. Its height is 20 or whatever the panel leaves
        // after 16, never below 0. The subtitle takes half the title width, at most 250, flush
        // with the title's right edge, so 205 + 173 = 378. In the last case that gives 12 / 2 = 6
        // wide at 24 + 12 - 6 = 30.
        const auto header = solvane::fxModuleHeader (c.module);
        EXPECT_EQ (header.title, c.title);
        EXPECT_EQ (header.subtitle, c.subtitle);
    }
}

TEST_F (FxPageTest, SwitchTextsAndLooks)
{
    for (int m = 0; m < solvane::FxPage::moduleCount; ++m)
    {
        SCOPED_TRACE (toggleCases[m].text);
        auto& toggle = Access::toggle (*page, m);
        EXPECT_EQ (toggle.getButtonText(), juce::String (toggleCases[m].text));
        EXPECT_EQ (toggle.getComponentID(), "effect-toggle");
        EXPECT_TRUE (toggle.getClickingTogglesState());
        EXPECT_EQ (&toggle.getLookAndFeel(), &solvane::solvaneButtonLookAndFeel());
        EXPECT_TRUE (toggle.isVisible());
        EXPECT_EQ (toggle.getParentComponent(), page);
    }
}

TEST_F (FxPageTest, KnobCaptionsAndFormats)
{
    for (int k = 0; k < solvane::FxPage::knobCount; ++k)
    {
        SCOPED_TRACE (knobCases[k].parameterId);
        auto& knob = Access::knob (*page, k);
        EXPECT_EQ (knob.getNameLabel().getText(), juce::String (knobCases[k].caption));
        EXPECT_EQ (knob.getValueStyle(), knobCases[k].style);
        EXPECT_TRUE (knob.isVisible());
    }
    // The type knobs step through the six algorithms.
    EXPECT_EQ (Access::knob (*page, 15).getSlider().getRange(), juce::Range<double> (0.0, 5.0));
    EXPECT_EQ (Access::knob (*page, 19).getSlider().getRange(), juce::Range<double> (0.0, 5.0));
}

TEST_F (FxPageTest, EveryKnobAndSwitchBindsBothWays)
{
    auto& state = processor->getValueTreeState();
    for (int k = 0; k < solvane::FxPage::knobCount; ++k)
    {
        const auto& c = knobCases[k];
        SCOPED_TRACE (c.parameterId);
        auto* parameter = state.getParameter (c.parameterId);
        ASSERT_NE (parameter, nullptr);
        auto& slider = Access::knob (*page, k).getSlider();

        // From the host to the knob, then from the knob to the parameter, at two distinct points.
        const auto hostValue = parameter->convertFrom0to1 (0.2f);
        parameter->setValueNotifyingHost (0.2f);
        EXPECT_NEAR (slider.getValue(), hostValue, 1.0e-4);

        const auto knobValue = parameter->convertFrom0to1 (0.8f);
        // With synchronous notification the attachment writes the parameter before rawValue reads
        // it.
        slider.setValue (knobValue, juce::sendNotificationSync);
        EXPECT_NEAR (rawValue (c.parameterId), knobValue, 1.0e-4);
    }

    for (int m = 0; m < solvane::FxPage::moduleCount; ++m)
    {
        const auto& c = toggleCases[m];
        SCOPED_TRACE (c.parameterId);
        auto& toggle = Access::toggle (*page, m);
        for (bool on : {false, true})
        {
            // Each pass sets the parameter to the opposite of the state the switch was last left
            // in, so both directions are seen for both states.
            setParameter (c.parameterId, on ? 1.0f : 0.0f);
            EXPECT_EQ (toggle.getToggleState(), on);
            toggle.setToggleState (!on, juce::sendNotificationSync);
            // The switch parameters are read as on at 0.5 and above.
            EXPECT_EQ (rawValue (c.parameterId) >= 0.5f, !on);
        }
    }
}

TEST_F (FxPageTest, TypeKnobsNeverShowAnIndicator)
{
    // LFO 1 moves the delay time, so the page has an amount to hand out.
    const auto amount = modulateWithLfo1 ("delayTime");
    ASSERT_NE (amount, 0.0f);

    // An amount the type knobs could only lose through a refresh that reached them.
    for (int k = 0; k < solvane::FxPage::knobCount; ++k)
        Access::knob (*page, k).setModulationAmount (0.5f);

    page->tick (true);
    for (int k = 0; k < solvane::FxPage::knobCount; ++k)
    {
        const auto& c = knobCases[k];
        SCOPED_TRACE (c.parameterId);
        const auto isType = c.style == Style::DelayType || c.style == Style::ReverbType;
        // All other knobs must show the processor's amount after the tick; for delayTime (knob 16)
        // that is the LFO amount checked below.
        const auto expected = isType ? 0.5f : processor->getModulationLedAmountForParameter (c.parameterId);
        EXPECT_FLOAT_EQ (Access::knob (*page, k).getModulationAmount(), expected);
    }
    EXPECT_FLOAT_EQ (Access::knob (*page, 16).getModulationAmount(), amount);
}

// Counts how often a control's kept picture is invalidated.
struct InvalidationCounter : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    // Both invalidation paths count and then report the invalidation as handled; paint draws
    // nothing.
    bool invalidateAll() override { return ++count > 0; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count > 0; }
    void releaseResources() override {}
    int count = 0;
};

TEST_F (FxPageTest, TicksRedrawOnlyControlsWhoseRestrictionChanged)
{
    editor->setActivePage (editortest::Page::fx);
    // The page keeps its picture; a control's repaint redraws that control's part of it.
    EXPECT_NE (page->getCachedComponentImage(), nullptr);

    const auto install = [] (juce::Component& control)
    {
        // The control takes ownership of the counter and deletes it, so the test keeps only a raw
        // pointer.
        auto* counter = new InvalidationCounter();
        control.setCachedComponentImage (counter);
        // Cleared after installation so only the ticks' invalidations are counted.
        counter->count = 0;
        return counter;
    };
    auto* chorusToggle = install (Access::toggle (*page, 0));
    auto* reverbType = install (Access::knob (*page, 19));
    auto* reverbMix = install (Access::knob (*page, 23));

    const auto tickCounts = [&]
    {
        chorusToggle->count = reverbType->count = reverbMix->count = 0;
        page->tick (true);
        return std::array<int, 3>{chorusToggle->count, reverbType->count, reverbMix->count};
    };

    EXPECT_EQ (tickCounts(), (std::array<int, 3>{0, 0, 0}));
    setParameter ("performanceMode", 2.0f);
    // Mode 2 disables the chorus switch, an S control, but leaves both reverb knobs as they were,
    // and the repeat tick then finds nothing to redraw.
    EXPECT_GT (tickCounts()[0], 0);
    EXPECT_EQ (tickCounts(), (std::array<int, 3>{0, 0, 0}));

    // Ultra Saver: the type knob is disabled, the mix knob only dimmed; both show it.
    setParameter ("performanceMode", 3.0f);
    const auto counts = tickCounts();
    // The chorus switch was already restricted in mode 2, so moving to mode 3 leaves it alone.
    EXPECT_EQ (counts[0], 0);
    EXPECT_GT (counts[1], 0);
    EXPECT_GT (counts[2], 0);
    EXPECT_EQ (tickCounts(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F (FxPageTest, PanelsAreDrawnOnceForRepeatedFrames)
{
    const auto frame = [this]
    {
        page->tick (true);
        juce::Image image (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
        juce::Graphics g (image);
        // Paints the whole page with its children, so the panel layer is drawn if it has been
        // invalidated.
        page->paintEntireComponent (g, true);
        return image;
    };

    // A mode change dims controls but leaves the panels as they are.
    frame();
    setParameter ("performanceMode", 3.0f);
    const auto image = frame();
    // Two frames and a mode change still render the panels once; only the dimmed controls change.
    EXPECT_EQ (Access::panelLayer (*page).getRenderCount(), 1);

    // The page draws the window's background under its own light shade: the gutter between
    // modules shows just that; inside a module's body, below its knobs, the panel differs.
    juce::Image background (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (background);
        solvane::paintEditorBackground (g, editor->getLocalBounds());
    }
    const auto shadedBackground = [&background] (int x, int y)
    { return background.getPixelAt (x, y + 52).overlaidWith (juce::Colours::black.withAlpha (0.08f)); };
    const auto channelDistance = [] (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    };
    // (397, 200) lies in the gutter between module 0, which ends at 392, and module 1, which
    // starts at 402. (40, 340) lies inside module 0 below its second knob row, which ends at 203 +
    // 118 = 321. One level per channel allows for rounding.
    EXPECT_LE (channelDistance (image.getPixelAt (397, 200), shadedBackground (397, 200)), 1);
    EXPECT_GE (channelDistance (image.getPixelAt (40, 340), shadedBackground (40, 340)), 3);

    // New bounds invalidate the panel layer, so the next frame must render it a second time.
    page->setBounds (0, 0, 1000, 600);
    frame();
    EXPECT_EQ (Access::panelLayer (*page).getRenderCount(), 2);
}
} // namespace
