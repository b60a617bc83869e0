/*
 * Checks the ensemble page in two ways. The plain tests call the page's free functions directly:
 * the layer formulas, octave clamping and sign, activity, cohesion motion and phase stepping. The
 * fixture tests open the real page through an editor and check its layout, ticks, phase, the
 * octave knob's label and its per-module displays. The shared checks come from the mapping test
 * kit, and each row here gives them only this page's numbers.
 */
#include "MappingPageTestKit.h"

#include "pages/EnvPage.h"

namespace
{
using namespace mappingtest;

// The input names of the four modules, six knobs each, in knob order. The formula strings below
// use these names as their variables, so a name here must match its spelling in the table exactly.
const ModuleNames ensembleNames{{
    {"SectionSize", "LowSection", "MidSection", "HighSection", "RegisterSpread", "Octave"},
    {"TimingDivergence", "BowVariation", "ToneVariation", "PhaseDivergence", "ResonanceVariation", "ControlledDetune"},
    {"SectionWidth", "PlayerSpread", "CenterWeight", "NearFarBalance", "StereoDepth", "SeatRandomness"},
    {"Cohesion", "Layer1Mix", "Layer2Mix", "Layer3Mix", "SectionMotion", "SectionWeight"},
}};

// Each row gives a module index, a layer index, six formula strings over that module's inputs, and
// an expected colour. The octave row gives 0 as its colour. Its colour changes with the sign of
// Octave and is covered by the next test. Its first and third strings match the intensity and
// baseline checked there.
TEST (EnsemblePageLayers, EveryLayerFollowsItsFormulaAtZeroOneAndMixedInputs)
{
    // Layer 5 of module 0 uses abs(Octave) and 0.5 - 0.3*Octave. So an Octave of -0.5 gives
    // intensity 0.5 and baseline 0.65.
    expectLayerTable (
        solvane::ensembleLayers, ensembleNames,
        {
            {0,
             0,
             {"0.16 + 0.84*SectionSize", "0.5", "0.5", "0.44 + 0.56*SectionSize", "0.54 + 0.34*SectionSize", "0.18"},
             0xffe0e4f0},
            {0,
             1,
             {"LowSection", "0.44", "0.76", "0.54 + 0.42*RegisterSpread", "0.38 + 0.28*LowSection", "0.16 + 0.34*RegisterSpread"},
             0xff80485c},
            {0,
             2,
             {"MidSection", "0.52", "0.5", "0.5 + 0.46*RegisterSpread", "0.4 + 0.28*MidSection", "0.2 + 0.32*RegisterSpread"},
             0xffa4b8e0},
            {0,
             3,
             {"HighSection", "0.6", "0.25", "0.46 + 0.44*RegisterSpread", "0.34 + 0.26*HighSection",
              "0.24 + 0.34*RegisterSpread"},
             0xffe2e6f2},
            {0,
             4,
             {"RegisterSpread", "0.5", "0.48", "0.44 + 0.68*RegisterSpread", "0.88", "0.3 + 0.54*RegisterSpread"},
             0xff92aad8},
            {0, 5, {"abs(Octave)", "0.52", "0.5 - 0.3*Octave", "0.88", "0.38", "0.26"}, 0},
            {1, 0, {"TimingDivergence", "0.32", "0.54", "0.72", "0.58", "0.62 + 0.38*TimingDivergence"}, 0xff9e4c66},
            {1, 1, {"BowVariation", "0.44", "0.66", "0.74", "0.48 + 0.3*BowVariation", "0.38 + 0.46*BowVariation"}, 0xffc2a48e},
            {1, 2, {"ToneVariation", "0.54", "0.38", "0.72", "0.52", "0.3 + 0.4*ToneVariation"}, 0xffa6c0e2},
            {1,
             3,
             {"PhaseDivergence", "0.5", "0.5", "0.48 + 0.56*PhaseDivergence", "0.76", "0.48 + 0.48*PhaseDivergence"},
             0xffb8a0d6},
            {1,
             4,
             {"ResonanceVariation", "0.68", "0.34", "0.58", "0.42 + 0.4*ResonanceVariation", "0.4 + 0.42*ResonanceVariation"},
             0xffe4e6f2},
            {1,
             5,
             {"ControlledDetune", "0.5", "0.54", "0.52 + 0.58*ControlledDetune", "0.56", "0.44 + 0.48*ControlledDetune"},
             0xff7e98d0},
            {2,
             0,
             {"0.16 + 0.84*SectionWidth", "0.5", "0.52", "0.34 + 0.78*SectionWidth", "0.54", "0.18 + 0.36*SeatRandomness"},
             0xffb2beda},
            {2,
             1,
             {"0.12 + 0.72*PlayerSpread", "0.22 + 0.13*PlayerSpread", "0.52", "0.3 + 0.32*PlayerSpread", "0.52",
              "0.32 + 0.48*SeatRandomness"},
             0xff86a0d6},
            {2,
             2,
             {"0.12 + 0.72*PlayerSpread", "0.78 - 0.13*PlayerSpread", "0.52", "0.3 + 0.32*PlayerSpread", "0.52",
              "0.32 + 0.48*SeatRandomness"},
             0xffc4cce6},
            {2, 3, {"CenterWeight", "0.5", "0.55", "0.24 + 0.34*CenterWeight", "0.56 + 0.24*CenterWeight", "0.14"}, 0xffeae8f0},
            {2,
             4,
             {"0.16 + 0.84*StereoDepth", "0.5", "0.78 - 0.5*NearFarBalance", "0.74", "0.32 + 0.52*StereoDepth",
              "0.22 + 0.36*SeatRandomness"},
             0xff8270a6},
            {2, 5, {"SeatRandomness", "0.5", "0.48", "1.08", "0.92", "1"}, 0xff9a5a74},
            {3, 0, {"Layer1Mix", "0.45", "0.74", "0.94", "0.42 + 0.3*SectionWeight", "0.18 + 0.36*SectionMotion"}, 0xff78526e},
            {3, 1, {"Layer2Mix", "0.52", "0.5", "0.86", "0.48", "0.22 + 0.42*SectionMotion"}, 0xff9eb4de},
            {3, 2, {"Layer3Mix", "0.6", "0.28", "0.78", "0.4", "0.28 + 0.5*SectionMotion"}, 0xffe2e6f2},
            {3,
             3,
             {"0.16 + 0.84*Cohesion", "0.5", "0.5", "0.42 + 0.64*Cohesion", "0.48 + 0.42*Cohesion", "0.14 + 0.66*(1 - Cohesion)"},
             0xffbcc6de},
            {3, 4, {"SectionMotion", "0.55", "0.45", "1.04", "0.86", "0.48 + 0.52*SectionMotion"}, 0xffaa96d0},
            {3,
             5,
             {"0.16 + 0.84*SectionWeight", "0.5", "0.78 - 0.18*SectionWeight", "0.92", "0.34 + 0.48*SectionWeight", "0.16"},
             0xff68465e},
        });
}

// Octave is clamped to -1..1 before the layer uses it. So -2 behaves like -1: intensity 1 and
// baseline 0.5 + 0.3 = 0.8. Negative values get one colour, while zero and positive values share
// the other.
TEST (EnsemblePageLayers, OctaveLayerFollowsTheSignOfTheClampedValue)
{
    const struct
    {
        float octave, intensity, baseline;
        juce::uint32 colour;
    } cases[] = {
        {-2.0f, 1.0f, 0.8f, 0xff743c52}, {-1.0f, 1.0f, 0.8f, 0xff743c52}, {-0.5f, 0.5f, 0.65f, 0xff743c52},
        {0.0f, 0.0f, 0.5f, 0xffe8e8f2},  {0.5f, 0.5f, 0.35f, 0xffe8e8f2}, {1.0f, 1.0f, 0.2f, 0xffe8e8f2},
        {2.0f, 1.0f, 0.2f, 0xffe8e8f2},
    };
    const auto& table = solvane::ensemblePageTable();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.octave);
        // The first five inputs are fixed at 0.3 so that only the octave value varies between
        // cases.
        const auto values = solvane::clampedModuleValues (table, 0, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, c.octave});
        const auto layer = solvane::ensembleLayers (0, values)[5];
        EXPECT_NEAR (layer.intensity, c.intensity, 1.0e-6);
        EXPECT_NEAR (layer.baseline, c.baseline, 1.0e-6);
        EXPECT_EQ (layer.colour, juce::Colour (c.colour));
    }
}

// Module 0's activity is the mean of its six inputs, with Octave counted by its magnitude. Five
// zeros and -0.6 give 0.6 / 6 = 0.1, and both octave signs with all ones give 1. The other modules
// take a plain mean: (0.1+0.2+0.3+0.4+0.5+0.9) / 6 = 0.4.
TEST (EnsemblePageLayers, ActivityCountsOctaveByMagnitude)
{
    EXPECT_FLOAT_EQ (solvane::ensembleActivity (0, {1, 1, 1, 1, 1, -1}), 1.0f);
    EXPECT_FLOAT_EQ (solvane::ensembleActivity (0, {1, 1, 1, 1, 1, 1}), 1.0f);
    EXPECT_NEAR (solvane::ensembleActivity (0, {0, 0, 0, 0, 0, -0.6f}), 0.1f, 1.0e-6);
    for (int m : {1, 2, 3})
        EXPECT_NEAR (solvane::ensembleActivity (m, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f}), 0.4f, 1.0e-6) << m;
}

// This matches the sixth formula of the module 3, layer 3 row, 0.14 + 0.66*(1 - Cohesion).
// Cohesion 0 gives 0.8 and cohesion 1 gives 0.14.
TEST (EnsemblePageLayers, CohesionSlowsTheMist)
{
    EXPECT_NEAR (solvane::ensembleLayers (3, {0, 0, 0, 0, 0, 0})[3].motion, 0.8f, 1.0e-6);
    EXPECT_NEAR (solvane::ensembleLayers (3, {1, 0, 0, 0, 0, 0})[3].motion, 0.14f, 1.0e-6);
}

// Each tick adds 0.02 at zero level and 0.066 at full level. From 402.1 at full level the phase
// wraps back to about 0.0421, so it never grows without bound.
TEST (EnsemblePageLayers, PhaseGrowsWithLevelAndWraps)
{
    EXPECT_NEAR (solvane::ensemblePhaseAfterTick (0.0f, 0.0f), 0.02f, 1.0e-7);
    EXPECT_NEAR (solvane::ensemblePhaseAfterTick (0.0f, 1.0f), 0.066f, 1.0e-7);
    EXPECT_NEAR (solvane::ensemblePhaseAfterTick (402.1f, 1.0f), 0.0421f, 1.0e-3);
}

class EnsemblePageTest : public MappingPageFixture
{
protected:
    // The page is reached through the test access hook once the fixture has built the editor.
    solvane::EnvPage& page() { return openPage (EditorTestAccess::envPage); }
};

TEST_F (EnsemblePageTest, KnobsAndDisplaysSitOnTheGrid)
{
    auto& p = page();
    expectModuleGrid (p);
    expectKnobBounds (p, 160, 184);
    // Four display rectangles, one per module, each 534 by 92, at two columns and two rows.
    expectDisplayRectangles (p, {{{34, 58}, {612, 58}, {34, 406}, {612, 406}}}, {534, 92});
    // The display keeps its height whatever the module's.
    EXPECT_EQ (solvane::ensembleDisplayRectangle ({0, 0, 566, 30}), juce::Rectangle<float> (16, 23, 534, 92));
    // The x inset of 16 and the size stay fixed. Only the y offset changes with the module's
    // height: 23 for a 30 tall module and 40 for a 900 tall one.
    EXPECT_EQ (solvane::ensembleDisplayRectangle ({0, 0, 566, 900}), juce::Rectangle<float> (16, 40, 534, 92));
}

TEST_F (EnsemblePageTest, TicksMoveOnlyWhileShowing)
{
    expectTickRules (page(), 13);
}

TEST_F (EnsemblePageTest, PhaseStepsWithTheOutputLevel)
{
    // These are the same two steps that PhaseGrowsWithLevelAndWraps gets from the free function,
    // so page and function must agree.
    expectPhaseSteps (page(), 0.02f, 0.066f);
}

TEST_F (EnsemblePageTest, OctaveValueIsClampedForTheDisplayAndSignedOnTheKnob)
{
    // The value is set in plain units. The page keeps the signed value for module 0, knob 5, and
    // the label shows it as a percentage. Positive values get a plus sign, while zero gets no
    // sign.
    auto& p = page();
    const struct
    {
        float value;
        const char* text;
    } cases[] = {{-1.0f, "-100%"}, {-0.5f, "-50%"}, {0.0f, "0%"}, {0.3f, "+30%"}, {1.0f, "+100%"}};
    for (const auto& c : cases)
    {
        setParameter ("ensembleOctaveDistribution", c.value);
        EXPECT_NEAR (p.getModuleValues (0)[5], c.value, 1.0e-3);
        EXPECT_EQ (p.getKnob (5).getValueLabel().getText(), juce::String (c.text)) << c.value;
    }
}

TEST_F (EnsemblePageTest, EachDisplayPaintsAndFollowsItsOwnModule)
{
    expectDisplaysFollowTheirKnobs (page());
}
} // namespace
