/*
 * Tests for the gesture page's pure helpers and its on-screen component. The helpers turn a
 * module's six knob values into drawn layers, an activity level, clamped display values, an
 * animation phase and an output level. The fixture tests open the page through the editor and
 * check its knob and display layout, its tick behaviour and how its displays follow parameter
 * changes. The layer table checks each layer against text formulas written in the knob names
 * declared here.
 */
#include "MappingPageTestKit.h"

#include "pages/GesturePage.h"

namespace
{
using namespace mappingtest;
using solvane::ModuleValues;

// Four modules with six knob names each; a module's position in a layer's value list is its index
// in its row, so the formulas can name knobs.
const ModuleNames gestureNames{{
    {"BowPressure", "BowSpeed", "ContactPosition", "Rosin", "Friction", "BowNoise"},
    {"AttackTransient", "BloomTime", "SwellDepth", "TremoloRate", "TremoloDepth", "PulseShape"},
    {"Scrape", "HarmonicExcitation", "Edge", "Grain", "BodySend", "Damping"},
    {"Retrigger", "Humanize", "Weight", "Width", "Motion", "Velocity"},
}};

TEST (GesturePageLayers, EveryLayerFollowsItsFormulaAtZeroOneAndMixedInputs)
{
    // Each row gives a module index, a layer index, six expected fields as formulas or constants,
    // and an ARGB colour; the kit evaluates each formula at all-zero, all-one and mixed inputs.
    expectLayerTable (
        solvane::gestureLayers, gestureNames,
        {
            {0,
             0,
             {"0.18 + 0.82*BowPressure", "0.46", "0.66 - 0.3*ContactPosition", "0.58 + 0.22*BowSpeed", "0.36 + 0.48*BowPressure",
              "0.2 + 0.72*Friction"},
             0xffdae0ee},
            {0,
             1,
             {"0.12 + 0.7*BowSpeed", "0.22 + 0.48*BowSpeed", "0.43", "0.32 + 0.5*BowSpeed", "0.42", "0.24 + 0.66*BowSpeed"},
             0xff7e9ed4},
            {0, 2, {"Rosin", "0.63", "0.5 - 0.15*ContactPosition", "0.52", "0.46", "0.35 + 0.55*BowNoise"}, 0xffe8e0cc},
            {0, 3, {"Friction", "0.48", "0.64", "0.7", "0.48", "0.52 + 0.48*Friction"}, 0xffa45268},
            {0, 4, {"BowNoise", "0.54", "0.34", "0.92", "0.7", "0.92"}, 0xffaab2c6},
            {0,
             5,
             {"0.2 + 0.42*BowPressure", "0.5", "0.78 - 0.56*ContactPosition", "0.92", "0.24 + 0.18*Rosin", "0.18 + 0.4*Friction"},
             0xffbcc6de},
            {1,
             0,
             {"0.2 + 0.8*AttackTransient", "0.1 + 0.13*(1 - AttackTransient)", "0.55", "0.18 + 0.16*(1 - AttackTransient)",
              "0.34 + 0.32*AttackTransient", "0.22 + 0.52*AttackTransient"},
             0xffecdae2},
            {1,
             1,
             {"0.16 + 0.84*BloomTime", "0.34 + 0.1*BloomTime", "0.49", "0.3 + 0.42*BloomTime", "0.34 + 0.48*BloomTime",
              "0.16 + 0.36*BloomTime"},
             0xffa45268},
            {1,
             2,
             {"SwellDepth", "0.58", "0.7 - 0.36*SwellDepth", "0.68", "0.4 + 0.34*SwellDepth", "0.18 + 0.28*SwellDepth"},
             0xffbcc6de},
            {1, 3, {"TremoloDepth", "0.73", "0.44", "0.62", "0.36 + 0.32*TremoloDepth", "TremoloRate"}, 0xff92a6d2},
            {1,
             4,
             {"0.1 + 0.62*PulseShape", "0.86 - 0.18*PulseShape", "0.56", "0.22 + 0.38*PulseShape", "0.5",
              "0.28 + 0.52*TremoloRate"},
             0xff80304c},
            {1, 5, {"0.1 + 0.65*TremoloRate*TremoloDepth", "0.54", "0.48", "0.96", "0.62", "0.42 + 0.5*TremoloRate"}, 0xffd6dcee},
            {2, 0, {"Scrape", "0.34", "0.5", "0.74", "0.54", "0.68 + 0.32*Scrape"}, 0xffa45268},
            {2,
             1,
             {"0.12 + 0.88*HarmonicExcitation", "0.55", "0.35", "0.66", "0.3 + 0.45*HarmonicExcitation", "0.2 + 0.32*Edge"},
             0xffe0e4f0},
            {2, 2, {"0.1 + 0.66*Edge", "0.73", "0.43", "0.34 + 0.24*Edge", "0.42", "0.34 + 0.54*Edge"}, 0xffc2cee8},
            {2, 3, {"Grain", "0.48", "0.54", "0.96", "0.78", "0.94"}, 0xff96a4c6},
            {2, 4, {"BodySend", "0.52", "0.72", "0.88", "0.48", "0.18"}, 0xffae887e},
            {2, 5, {"Damping", "0.52", "0.56", "1.06", "0.92", "0.12"}, 0xff000000},
            {3, 0, {"Retrigger", "0.22", "0.52", "0.28 + 0.44*Retrigger", "0.46", "0.3 + 0.65*Humanize"}, 0xffdce2f0},
            {3, 1, {"Humanize", "0.46", "0.48", "0.72", "0.68", "0.96"}, 0xffa45268},
            {3, 2, {"0.18 + 0.82*Weight", "0.5", "0.78 - 0.22*Weight", "0.78", "0.34 + 0.46*Weight", "0.18"}, 0xff84748e},
            {3, 3, {"0.16 + 0.84*Width", "0.5", "0.46", "0.34 + 0.78*Width", "0.5", "0.24 + 0.4*Motion"}, 0xff92aede},
            {3, 4, {"Motion", "0.63", "0.42", "0.7", "0.58", "0.36 + 0.64*Motion"}, 0xffb4c2e2},
            {3,
             5,
             {"0.12 + 0.88*Velocity", "0.74", "0.3 + 0.34*(1 - Velocity)", "0.42", "0.34 + 0.4*Velocity", "0.24"},
             0xffeeecf4},
        });
}

// The sixth field of module 1 layer 5 is 0.1 + 0.65*rate*depth, so a zero in either knob leaves
// only the 0.1 floor.
TEST (GesturePageLayers, TremoloLayerNeedsBothRateAndDepth)
{
    const struct
    {
        float rate, depth, intensity;
    } cases[] = {{0.0f, 1.0f, 0.1f}, {1.0f, 0.0f, 0.1f}, {1.0f, 1.0f, 0.75f}, {0.5f, 0.5f, 0.2625f}};
    // Rate and depth sit at positions 3 and 4 of module 1; for rate 0.5 and depth 0.5 the expected
    // value is 0.1 + 0.65*0.25 = 0.2625.
    for (const auto& c : cases)
        EXPECT_NEAR (solvane::gestureLayers (1, {0, 0, 0, c.rate, c.depth, 0})[5].intensity, c.intensity, 1.0e-6) << c.rate;
}

TEST (GesturePageLayers, ActivityIsTheMeanOfTheModule)
{
    for (int m = 0; m < 4; ++m)
    {
        EXPECT_FLOAT_EQ (solvane::gestureActivity (m, {0, 0, 0, 0, 0, 0}), 0.0f);
        EXPECT_FLOAT_EQ (solvane::gestureActivity (m, {1, 1, 1, 1, 1, 1}), 1.0f);
        // The mean of 0.1, 0.2, 0.3, 0.4, 0.5 and 0.9 is 2.4 / 6 = 0.4 for every module.
        EXPECT_NEAR (solvane::gestureActivity (m, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f}), 0.4f, 1.0e-6);
    }
}

TEST (GesturePageLayers, ValuesOutsideTheRangeAreDrawnClamped)
{
    const auto values = solvane::clampedModuleValues (solvane::gesturePageTable(), 2, {-0.5f, 1.5f, 0.25f, 7.0f, -3.0f, 1.0f});
    // Each value is clamped to 0..1 on its own: -0.5 and -3 become 0, while 1.5 and 7 become 1.
    EXPECT_EQ (values, (solvane::ModuleValues{0.0f, 1.0f, 0.25f, 1.0f, 0.0f, 1.0f}));
}

// Level 0 adds 0.022 per tick and level 1 adds 0.074; the phase wraps once it passes 128*pi, about
// 402.124.
TEST (GesturePageLayers, PhaseGrowsWithLevelAndWrapsAt128Pi)
{
    EXPECT_NEAR (solvane::gesturePhaseAfterTick (0.0f, 0.0f), 0.022f, 1.0e-7);
    EXPECT_NEAR (solvane::gesturePhaseAfterTick (0.0f, 1.0f), 0.074f, 1.0e-7);
    // 402.1 + 0.074 = 402.174, which passes 402.124 and wraps to about 0.0501.
    EXPECT_NEAR (solvane::gesturePhaseAfterTick (402.1f, 1.0f), 0.0501f, 1.0e-3);
    // 402.1 + 0.022 = 402.122 stays below the wrap point, so no wrap happens.
    EXPECT_NEAR (solvane::gesturePhaseAfterTick (402.1f, 0.0f), 402.122f, 1.0e-3);
}

TEST (GesturePageLayers, OutputLevelFollowsTheLouderMeter)
{
    EXPECT_EQ (solvane::displayOutputLevel (0.0f, -1.0f), 0.0f);
    // A NaN meter reading shows as silence rather than spreading into the display.
    EXPECT_EQ (solvane::displayOutputLevel (std::nanf (""), 0.0f), 0.0f);
    EXPECT_NEAR (solvane::displayOutputLevel (0.25f, 0.01f), 0.66f, 1.0e-6);
    // Either meter can drive the result, and readings above the top of the range show as 1.
    EXPECT_EQ (solvane::displayOutputLevel (0.0f, 0.6f), 1.0f);
    EXPECT_EQ (solvane::displayOutputLevel (3.0f, 0.0f), 1.0f);
}

class GesturePageTest : public MappingPageFixture
{
protected:
    solvane::GesturePage& page() { return openPage (EditorTestAccess::gesturePage); }
};

TEST_F (GesturePageTest, KnobsAndDisplaysSitOnTheGrid)
{
    auto& p = page();
    expectModuleGrid (p);
    expectKnobBounds (p, 160, 184);
    // The four module displays sit at x 32 or 610 and y 60 or 408, each 538 by 92.
    expectDisplayRectangles (p, {{{32, 60}, {610, 60}, {32, 408}, {610, 408}}}, {538, 92});
    // A 100-wide area loses 14 on each side and keeps 72; a 10-wide area shrinks to zero size
    // instead of a negative width.
    EXPECT_EQ (solvane::gestureDisplayRectangle ({0, 0, 100, 30}), juce::Rectangle<float> (14, 20, 72, 0));
    EXPECT_EQ (solvane::gestureDisplayRectangle ({0, 0, 10, 10}), juce::Rectangle<float> (14, 14, 0, 0));
}

TEST_F (GesturePageTest, TicksMoveOnlyWhileShowing)
{
    expectTickRules (page(), 9);
}

TEST_F (GesturePageTest, PhaseStepsWithTheOutputLevel)
{
    expectPhaseSteps (page(), 0.022f, 0.074f);
}

TEST_F (GesturePageTest, DisplaysReadClampedValues)
{
    auto& p = page();
    setParameter ("gestureBowPressure", 1.0f);
    setParameter ("gestureVelocity", 0.0f);
    EXPECT_EQ (p.getModuleValues (0)[0], 1.0f);
    // Module 3 position 5 is Velocity, which was set to 0, so its display reads 0.
    EXPECT_EQ (p.getModuleValues (3)[5], 0.0f);
    // Module 1 position 3 is TremoloRate, left at its default, so the display should match the
    // parameter's raw value.
    EXPECT_NEAR (p.getModuleValues (1)[3], rawValue ("gestureTremoloRate"), 1.0e-6);
}

TEST_F (GesturePageTest, EachDisplayPaintsAndFollowsItsOwnModule)
{
    expectDisplaysFollowTheirKnobs (page());
}
} // namespace
