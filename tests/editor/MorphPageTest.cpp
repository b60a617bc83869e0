/*
 * Tests the shape page and its pure helpers through the shared mapping-page kit. shapeLayers turns
 * a module's six parameter values into layers, shapeActivity reduces them to one level, and
 * shapePhaseAfterTick advances the animation phase that the page reads on each tick. The fixture
 * tests then check the page's knob grid, its display rectangles, its tick rules, its parameter
 * fallback and the tilt knob's text.
 */
#include "MappingPageTestKit.h"

#include "pages/MorphPage.h"

namespace
{
using namespace mappingtest;

// Four modules of six parameter names each; the expressions in the layer table below are written
// in these names.
const ModuleNames shapeNames{{
    {"Fundamental", "EvenHarmonics", "OddHarmonics", "SpectralTilt", "Inharmonicity", "HarmonicFocus"},
    {"LowBody", "MidBody", "HighBody", "BodyWeight", "Cavity", "BodyDensity"},
    {"Wood", "Glass", "Metal", "Crystal", "Grain", "Edge"},
    {"AirLayer", "Shimmer", "Breath", "Frost", "Damping", "Drive"},
}};

TEST (ShapePageLayers, EveryLayerFollowsItsFormulaAtZeroOneAndMixedInputs)
{
    // Each row gives module, layer, six expressions using constants, linear terms, abs and step,
    // and a colour; the test name says each row is checked at zero, one and mixed inputs.
    expectLayerTable (
        solvane::shapeLayers, shapeNames,
        {
            {0, 0, {"0.18 + 0.82*Fundamental", "0.36", "0.74", "0.76", "0.38 + 0.38*Fundamental", "0.14"}, 0xffdae0ee},
            {0, 1, {"EvenHarmonics", "0.54", "0.47", "0.72", "0.48", "0.2 + 0.42*Inharmonicity"}, 0xff94b0de},
            {0, 2, {"OddHarmonics", "0.64", "0.34", "0.68", "0.44", "0.28 + 0.48*Inharmonicity"}, 0xffa45268},
            {0, 3, {"2*abs(SpectralTilt - 0.5)", "0.48", "0.72 - 0.46*step(SpectralTilt - 0.5)", "0.94", "0.46", "0.16"}, 0},
            {0, 4, {"Inharmonicity", "0.52", "0.5", "1.06", "0.88", "0.96"}, 0xffb4a0d4},
            {0,
             5,
             {"0.18 + 0.72*HarmonicFocus", "0.12 + 0.76*HarmonicFocus", "0.47", "0.18 + 0.28*(1 - HarmonicFocus)", "0.82",
              "0.12 + 0.34*Inharmonicity"},
             0xffeeecf4},
            {1, 0, {"LowBody", "0.44", "0.76", "0.88", "0.48 + 0.34*BodyWeight", "0.18"}, 0xff703848},
            {1, 1, {"MidBody", "0.53", "0.51", "0.78", "0.54", "0.2"}, 0xffa0b2da},
            {1, 2, {"HighBody", "0.6", "0.27", "0.72", "0.42", "0.24"}, 0xffe0e4f0},
            {1, 3, {"0.16 + 0.84*BodyWeight", "0.48", "0.68", "0.96", "0.42 + 0.48*BodyWeight", "0.12"}, 0xff82708a},
            {1, 4, {"Cavity", "0.51", "0.52", "0.26 + 0.48*Cavity", "0.34 + 0.44*Cavity", "0.08"}, 0xff000000},
            {1,
             5,
             {"BodyDensity", "0.52", "0.5", "0.42 + 0.5*BodyDensity", "0.46 + 0.42*BodyDensity", "0.1 + 0.9*BodyDensity"},
             0xffc2cae0},
            {2, 0, {"Wood", "0.28", "0.64", "0.66", "0.56", "0.28 + 0.44*Grain"}, 0xffb0765a},
            {2, 1, {"Glass", "0.44", "0.36", "0.62", "0.48", "0.18 + 0.28*Edge"}, 0xffaedce6},
            {2, 2, {"Metal", "0.65", "0.58", "0.68", "0.52", "0.36 + 0.44*Edge"}, 0xffa6aec2},
            {2, 3, {"Crystal", "0.78", "0.28", "0.52", "0.44", "0.22 + 0.35*Edge"}, 0xffeef0f8},
            {2, 4, {"Grain", "0.52", "0.52", "1.06", "0.9", "0.98"}, 0xff925068},
            {2, 5, {"0.12 + 0.72*Edge", "0.54", "0.42", "0.38 + 0.3*Edge", "0.68", "0.48 + 0.48*Edge"}, 0xffe2e6f2},
            {3, 0, {"0.12 + 0.88*AirLayer", "0.5", "0.38", "1.08", "0.84", "0.24 + 0.45*Breath"}, 0xff94b2e0},
            {3, 1, {"Shimmer", "0.68", "0.22", "0.64", "0.46", "0.34 + 0.42*Shimmer"}, 0xfff0f0f8},
            {3, 2, {"Breath", "0.34", "0.56", "0.86", "0.66", "0.58 + 0.4*Breath"}, 0xffb0c6e2},
            {3, 3, {"Frost", "0.76", "0.36", "0.58", "0.54", "0.44"}, 0xffd2e8f2},
            {3, 4, {"Damping", "0.5", "0.58", "1.1", "0.96", "0.1"}, 0xff000000},
            {3, 5, {"Drive", "0.48", "0.7", "0.84", "0.52", "0.4 + 0.44*Drive"}, 0xff9e3c56},
        });
}

TEST (ShapePageLayers, TiltLayerSwitchesSidesAtTheMiddle)
{
    const struct
    {
        float tilt, intensity, baseline;
        juce::uint32 colour;
    } cases[] = {
        {0.5f, 0.0f, 0.26f, 0xffe2e8f4}, {0.49f, 0.02f, 0.72f, 0xff784e5c}, {0.0f, 1.0f, 0.72f, 0xff784e5c},
        {1.0f, 1.0f, 0.26f, 0xffe2e8f4}, {0.75f, 0.5f, 0.26f, 0xffe2e8f4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tilt);
        // The other five inputs stay at 0.3; layer 3 is the tilt layer, whose intensity is 2 *
        // |tilt - 0.5|, so 0.49 gives 0.02. Baseline and colour switch together at tilt 0.5, and
        // exactly 0.5 already takes the upper side.
        const auto layer = solvane::shapeLayers (0, {0.3f, 0.3f, 0.3f, c.tilt, 0.3f, 0.3f})[3];
        EXPECT_NEAR (layer.intensity, c.intensity, 1.0e-6);
        EXPECT_EQ (layer.baseline, c.baseline);
        EXPECT_EQ (layer.colour, juce::Colour (c.colour));
    }
}

TEST (ShapePageLayers, ActivityLeavesOutTiltAndCountsDampingInverted)
{
    for (float tilt : {0.0f, 0.5f, 1.0f})
        EXPECT_FLOAT_EQ (solvane::shapeActivity (0, {1, 1, 1, tilt, 1, 1}), 1.0f) << tilt;
    // Mean of 0.1, 0.2, 0.3, 0.4 and 0.5, without the 0.9 tilt, gives 0.3.
    EXPECT_NEAR (solvane::shapeActivity (0, {0.1f, 0.2f, 0.3f, 0.9f, 0.4f, 0.5f}), 0.3f, 1.0e-6);
    // Module 3 counts index 4 as 1 - value: all zero gives 1/6 and all one gives 5/6.
    EXPECT_NEAR (solvane::shapeActivity (3, {0, 0, 0, 0, 0, 0}), 1.0f / 6.0f, 1.0e-6);
    EXPECT_NEAR (solvane::shapeActivity (3, {1, 1, 1, 1, 1, 1}), 5.0f / 6.0f, 1.0e-6);
    for (int m : {1, 2})
        EXPECT_NEAR (solvane::shapeActivity (m, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f}), 0.4f, 1.0e-6) << m;
}

TEST (ShapePageLayers, PhaseStepsAndResetsPast64Pi)
{
    EXPECT_NEAR (solvane::shapePhaseAfterTick (0.0f, 0.0f, 0.0f, 0.0f), 0.024f, 1.0e-7);
    EXPECT_NEAR (solvane::shapePhaseAfterTick (0.0f, 1.0f, 1.0f, 1.0f), 0.103f, 1.0e-7);
    // Past 64 pi the phase starts again from 0; it does not keep the excess.
    EXPECT_EQ (solvane::shapePhaseAfterTick (201.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_NEAR (solvane::shapePhaseAfterTick (201.0f, 0.0f, 0.0f, 0.0f), 201.024f, 1.0e-4);
    // Shimmer and frost count unclamped.
    EXPECT_NEAR (solvane::shapePhaseAfterTick (0.0f, 0.0f, 2.0f, 0.0f), 0.064f, 1.0e-7);
}

class ShapePageTest : public MappingPageFixture
{
protected:
    solvane::MorphPage& page() { return openPage (EditorTestAccess::morphPage); }
};

TEST_F (ShapePageTest, KnobsAndDisplaysSitOnTheGrid)
{
    auto& p = page();
    expectModuleGrid (p);
    expectKnobBounds (p, 164, 180);
    // Four displays of 534 by 84, one per module.
    expectDisplayRectangles (p, {{{34, 68}, {612, 68}, {34, 416}, {612, 416}}}, {534, 84});
    // A 20 by 40 area yields an empty rectangle at (16, 31) rather than a negative size.
    EXPECT_EQ (solvane::shapeDisplayRectangle ({0, 0, 20, 40}), juce::Rectangle<float> (16, 31, 0, 0));
}

TEST_F (ShapePageTest, TicksMoveOnlyWhileShowing)
{
    expectTickRules (page(), 19);
}

TEST_F (ShapePageTest, PhaseStepsWithLevelShimmerAndFrost)
{
    auto& p = page();
    setParameter ("shapeShimmer", 0.0f);
    setParameter ("shapeFrost", 0.0f);
    expectPhaseSteps (p, 0.024f, 0.069f);
    setParameter ("shapeShimmer", 1.0f);
    setParameter ("shapeFrost", 1.0f);
    const auto before = p.getAnimationPhase();
    p.tick (true);
    // With shimmer and frost at 1 a tick adds 0.103, the step shapePhaseAfterTick gives with its
    // last three inputs at 1.
    EXPECT_NEAR (p.getAnimationPhase() - before, 0.103f, 1.0e-5);
}

TEST_F (ShapePageTest, ParameterValueFallsBackForUnknownIds)
{
    auto& p = page();
    setParameter ("shapeFrost", 0.3f);
    EXPECT_NEAR (p.getParameterValue ("shapeFrost", -1.0f), 0.3f, 1.0e-3);
    // An unknown id returns the fallback unchanged.
    EXPECT_EQ (p.getParameterValue ("noSuchParameter", 0.42f), 0.42f);
}

TEST_F (ShapePageTest, TiltKnobReadsAsBipolarPercent)
{
    auto& p = page();
    const struct
    {
        float value;
        const char* text;
    } cases[] = {{0.5f, "0%"}, {0.0f, "-100%"}, {1.0f, "+100%"}, {0.75f, "+50%"}};
    for (const auto& c : cases)
    {
        setParameter ("shapeSpectralTilt", c.value);
        // Knob 3 shows (value - 0.5) * 200 as a signed percent, e.g. 0.75 gives +50%, with no sign
        // at zero.
        EXPECT_EQ (p.getKnob (3).getValueLabel().getText(), juce::String (c.text)) << c.value;
    }
}

TEST_F (ShapePageTest, EachDisplayPaintsAndFollowsItsOwnModule)
{
    expectDisplaysFollowTheirKnobs (page());
}
} // namespace
