/*
 * Checks the random preset generator by its statistics and by replaying its draws. The
 * RandomPresetSample suite builds 12000 presets once, from a base whose generated fields hold
 * sentinels and whose matrix and source switches hold leftovers. Each TEST_F then checks one rule
 * over that shared sample: field ranges and spans, kept and renamed fields, gesture positions,
 * effect gating, filter switches, matrix routes, materials and dependent fields. The parameterized
 * MovementRecipe tests force each recipe with budgets 1 to 3, and MovementRecipeChoice measures
 * how often each recipe is picked. DrawStream replays the seed to check the order and count of
 * draws up to the preset's own seed.
 */
#include "PluginProcessor.h"
#include "PresetGeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace generatortest;
namespace gen = solvane::detail;

namespace
{
// Lies below every low in the float tables, whose smallest is -7.0 for filterFormantShift. A field
// still holding it fails the bounds check, so it shows the generator never wrote that field.
constexpr float sentinel = -1234.0f;
// Below every choice's low of 0, so an index the generator did not set fails the range check.
constexpr int intSentinel = -7;

// One row of expected range for a float Preset field. The test loops read and write the field
// through a pointer-to-member, and the name labels the failure trace.
struct FloatBounds
{
    const char* name;
    float Preset::*field;
    float low;
    float high;
    bool spansRange; // drawn uniformly over exactly [low, high]: the sample must reach both ends
};

// Inclusive range of a choice index. The bounds test requires every value from low to high to
// appear at least once in the sample.
struct IntBounds
{
    const char* name;
    int Preset::*field;
    int low;
    int high;
};

// clang-format off
#define BOUND(field, low, high) FloatBounds { #field, &Preset::field, low, high, false }
// Both macros turn the field into its trace label with #field. BOUND rows are only checked to stay
// inside the range. SPAN rows must also come within 3% of both ends.
#define SPAN(field, low, high) FloatBounds { #field, &Preset::field, low, high, true }
// clang-format on

// Modulation source settings: the resting ranges joined with every movement recipe's.
const std::vector<FloatBounds> sourceBounds{
    BOUND (lfo1Rate, 0.025f, 0.82f),    BOUND (lfo1Depth, 0.02f, 0.20f),       BOUND (lfo1Phase, 0.0f, 1.0f),
    BOUND (lfo1Smooth, 0.0f, 0.58f),    BOUND (lfo1Bend, 0.35f, 0.65f),        BOUND (lfo1Bias, 0.40f, 0.60f),
    BOUND (lfo2Rate, 0.016f, 0.335f),   BOUND (lfo2Depth, 0.01f, 0.19f),       BOUND (lfo2Phase, 0.0f, 1.0f),
    BOUND (lfo2Smooth, 0.0f, 0.76f),    BOUND (lfo2Bend, 0.35f, 0.65f),        BOUND (lfo2Bias, 0.40f, 0.60f),
    BOUND (lfo3Rate, 0.01f, 0.175f),    BOUND (lfo3Depth, 0.01f, 0.20f),       BOUND (lfo3Phase, 0.0f, 1.0f),
    BOUND (lfo3Smooth, 0.12f, 0.90f),   BOUND (lfo3Bend, 0.38f, 0.62f),        BOUND (lfo3Bias, 0.42f, 0.58f),
    BOUND (rnd1Rate, 0.02f, 0.33f),     BOUND (rnd1Depth, 0.015f, 0.19f),      BOUND (rnd1Smooth, 0.35f, 0.96f),
    BOUND (rnd1Bias, 0.38f, 0.62f),     BOUND (rnd2Rate, 0.014f, 0.195f),      BOUND (rnd2Depth, 0.01f, 0.17f),
    BOUND (rnd2Smooth, 0.48f, 0.98f),   BOUND (rnd2Bias, 0.38f, 0.62f),        BOUND (modEnv1Attack, 0.006f, 0.248f),
    BOUND (modEnv1Decay, 0.08f, 0.83f), BOUND (modEnv1Sustain, 0.16f, 0.86f),  BOUND (modEnv1Release, 0.18f, 2.28f),
    BOUND (modEnv1Curve, 0.34f, 0.66f), BOUND (modEnv1Velocity, 0.18f, 0.66f), BOUND (modEnv2Attack, 0.18f, 1.58f),
    BOUND (modEnv2Decay, 0.4f, 3.0f),   BOUND (modEnv2Sustain, 0.38f, 0.90f),  BOUND (modEnv2Release, 0.8f, 6.5f),
    BOUND (modEnv2Curve, 0.30f, 0.70f), BOUND (modEnv2Velocity, 0.08f, 0.42f), BOUND (modEnv3Attack, 0.65f, 4.45f),
    BOUND (modEnv3Decay, 1.1f, 6.6f),   BOUND (modEnv3Sustain, 0.26f, 0.84f),  BOUND (modEnv3Release, 2.4f, 13.5f),
    BOUND (modEnv3Curve, 0.34f, 0.70f), BOUND (modEnv3Velocity, 0.0f, 0.24f),  BOUND (modEnv4Attack, 2.0f, 9.0f),
    BOUND (modEnv4Decay, 2.8f, 11.8f),  BOUND (modEnv4Sustain, 0.42f, 0.88f),  BOUND (modEnv4Release, 6.0f, 28.0f),
    BOUND (modEnv4Curve, 0.36f, 0.66f), BOUND (modEnv4Velocity, 0.0f, 0.16f),
};

// Fields the full generator writes outside the modulation sources. Some BOUND rows are computed
// from macros and cannot reach their table ends. For example, ensembleSectionWidth is 0.2 + 0.72 *
// mainSpread, and mainSpread in [0.22, 0.84] gives only 0.358 .. 0.805 of the 0.24 .. 0.96 range.
const std::vector<FloatBounds> soundBounds{
    BOUND (mainGesture, 0.0f, 1.0f),
    SPAN (mainField, 0.18f, 0.82f),
    SPAN (mainDynamics, 0.20f, 0.82f),
    SPAN (mainDensity, 0.18f, 0.86f),
    SPAN (mainSpread, 0.22f, 0.84f),
    SPAN (mainTension, 0.42f, 0.94f),
    SPAN (mainBrightness, 0.28f, 0.92f),
    SPAN (mainAir, 0.18f, 0.84f),
    SPAN (mainAttack, 0.06f, 0.54f),
    SPAN (mainRelease, 0.24f, 0.90f),

    BOUND (ensembleSectionSize, 0.2f, 0.95f),
    SPAN (ensembleLowSection, 0.34f, 0.80f),
    SPAN (ensembleMidSection, 0.48f, 0.92f),
    SPAN (ensembleHighSection, 0.24f, 0.76f),
    SPAN (ensembleRegisterSpread, 0.24f, 0.80f),
    SPAN (ensembleOctaveDistribution, -0.28f, 0.28f),
    SPAN (ensembleTimingDivergence, 0.06f, 0.40f),
    SPAN (ensembleBowVariation, 0.10f, 0.52f),
    SPAN (ensembleToneVariation, 0.08f, 0.44f),
    SPAN (ensemblePhaseDivergence, 0.24f, 0.78f),
    SPAN (ensembleResonanceVariation, 0.06f, 0.36f),
    SPAN (ensembleControlledDetune, 0.16f, 0.60f),
    BOUND (ensembleSectionWidth, 0.24f, 0.96f),
    SPAN (ensemblePlayerSpread, 0.34f, 0.88f),
    SPAN (ensembleCenterWeight, 0.42f, 0.72f),
    SPAN (ensembleNearFarBalance, 0.43f, 0.57f),
    SPAN (ensembleStereoDepth, 0.20f, 0.76f),
    SPAN (ensembleSeatRandomness, 0.0f, 0.16f),
    SPAN (ensembleCohesion, 0.50f, 0.90f),
    SPAN (ensembleLayer1Mix, 0.66f, 0.96f),
    SPAN (ensembleLayer2Mix, 0.26f, 0.74f),
    SPAN (ensembleLayer3Mix, 0.08f, 0.42f),
    SPAN (ensembleSectionMotion, 0.06f, 0.44f),
    SPAN (ensembleSectionWeight, 0.36f, 0.82f),

    BOUND (gestureBowPressure, 0.18f, 0.72f),
    BOUND (gestureBowSpeed, 0.22f, 0.82f),
    BOUND (gestureContactPosition, 0.22f, 0.78f),
    BOUND (gestureRosin, 0.1f, 0.62f),
    BOUND (gestureFriction, 0.06f, 0.5f),
    SPAN (gestureBowNoise, 0.0f, 0.1f),
    BOUND (gestureAttackTransient, 0.16f, 0.76f),
    BOUND (gestureBloomTime, 0.2f, 0.82f),
    BOUND (gestureSwellDepth, 0.0f, 0.48f),
    BOUND (gestureTremoloRate, 0.2f, 0.82f),
    BOUND (gestureTremoloDepth, 0.18f, 0.82f),
    BOUND (gesturePulseShape, 0.18f, 0.82f),
    BOUND (gestureScrape, 0.0f, 0.3f),
    BOUND (gestureHarmonicExcitation, 0.28f, 0.82f),
    BOUND (gestureEdge, 0.22f, 0.82f),
    BOUND (gestureGrain, 0.0f, 0.22f),
    BOUND (gestureBodySend, 0.28f, 0.82f),
    BOUND (gestureDamping, 0.24f, 0.82f),
    BOUND (gestureRetrigger, 0.28f, 0.76f),
    BOUND (gestureHumanize, 0.0f, 0.24f),
    BOUND (gestureWeight, 0.28f, 0.78f),
    BOUND (gestureWidth, 0.28f, 0.82f),
    BOUND (gestureMotion, 0.22f, 0.78f),
    BOUND (gestureVelocity, 0.28f, 0.78f),

    BOUND (shapeFundamental, 0.34f, 0.82f),
    BOUND (shapeEvenHarmonics, 0.24f, 0.82f),
    BOUND (shapeOddHarmonics, 0.22f, 0.8f),
    BOUND (shapeSpectralTilt, 0.2f, 0.82f),
    BOUND (shapeInharmonicity, 0.0f, 0.28f),
    BOUND (shapeHarmonicFocus, 0.18f, 0.84f),
    BOUND (shapeLowBody, 0.28f, 0.86f),
    BOUND (shapeMidBody, 0.32f, 0.88f),
    BOUND (shapeHighBody, 0.2f, 0.84f),
    BOUND (shapeBodyWeight, 0.3f, 0.88f),
    BOUND (shapeCavity, 0.0f, 0.55f),
    BOUND (shapeBodyDensity, 0.26f, 0.86f),
    SPAN (shapeWood, 0.0f, 0.54f),
    SPAN (shapeGlass, 0.0f, 0.49f),
    SPAN (shapeMetal, 0.0f, 0.42f),
    SPAN (shapeCrystal, 0.0f, 0.46f),
    BOUND (shapeGrain, 0.0f, 0.34f),
    BOUND (shapeEdge, 0.24f, 0.82f),
    BOUND (shapeAirLayer, 0.24f, 0.84f),
    BOUND (shapeShimmer, 0.0f, 0.42f),
    BOUND (shapeBreath, 0.0f, 0.1f),
    BOUND (shapeFrost, 0.0f, 0.36f),
    BOUND (shapeDamping, 0.24f, 0.78f),
    BOUND (shapeDrive, 0.0f, 0.3f),

    SPAN (envAmpDecay, 0.0f, 0.29f),
    SPAN (envAmpSustain, 0.74f, 0.99f),
    SPAN (envAmpCurve, 0.38f, 0.62f),
    SPAN (envAmpVelocity, 0.34f, 0.70f),
    SPAN (envGestureAttack, 0.02f, 0.26f),
    SPAN (envGestureDecay, 0.08f, 0.46f),
    SPAN (envGestureSustain, 0.52f, 0.92f),
    SPAN (envGestureRelease, 0.12f, 0.54f),
    BOUND (envGestureAmount, -0.42f, 0.48f),
    SPAN (envGestureVelocity, 0.34f, 0.70f),
    SPAN (envBodyAttack, 0.08f, 0.42f),
    SPAN (envBodyDecay, 0.18f, 0.60f),
    SPAN (envBodySustain, 0.58f, 0.94f),
    SPAN (envBodyRelease, 0.24f, 0.72f),
    BOUND (envBodyAmount, -0.34f, 0.44f),
    SPAN (envBodyVelocity, 0.32f, 0.66f),
    SPAN (envSpectralAttack, 0.04f, 0.34f),
    SPAN (envSpectralDecay, 0.12f, 0.52f),
    SPAN (envSpectralSustain, 0.46f, 0.88f),
    SPAN (envSpectralRelease, 0.18f, 0.64f),
    BOUND (envSpectralAmount, -0.46f, 0.46f),
    SPAN (envSpectralVelocity, 0.30f, 0.70f),

    BOUND (filter1Cutoff, 180.0f, 18000.0f),
    SPAN (filter1Resonance, 0.04f, 0.38f),
    SPAN (filter1Drive, 0.0f, 0.18f),
    SPAN (filter1KeyTrack, 0.08f, 0.56f),
    SPAN (filter1EnvAmount, -0.36f, 0.36f),
    SPAN (filter1Velocity, 0.10f, 0.52f),
    BOUND (filter2Cutoff, 120.0f, 17000.0f),
    SPAN (filter2Resonance, 0.02f, 0.32f),
    SPAN (filter2Drive, 0.0f, 0.16f),
    SPAN (filter2KeyTrack, 0.04f, 0.46f),
    SPAN (filter2EnvAmount, -0.32f, 0.32f),
    SPAN (filterBalance, 0.22f, 0.78f),
    SPAN (filterEnvAttack, 0.01f, 1.41f),
    SPAN (filterEnvDecay, 0.08f, 3.28f),
    SPAN (filterEnvSustain, 0.34f, 0.92f),
    SPAN (filterEnvRelease, 0.25f, 7.75f),
    SPAN (filterEnvCurve, 0.32f, 0.68f),
    SPAN (filterEnvVelocity, 0.10f, 0.58f),
    SPAN (filterFormantShift, -7.0f, 7.0f),
    SPAN (filterAirDamping, 0.0f, 0.38f),
    SPAN (filterLowFocus, -0.34f, 0.34f),
    SPAN (filterHarmonicTracking, -0.32f, 0.32f),
    SPAN (filterStereo, 0.0f, 0.18f),
    SPAN (filterMotion, 0.0f, 0.34f),

    SPAN (chorusAmount, 0.0f, 0.58f),
    SPAN (chorusRate, 0.05f, 0.39f),
    SPAN (chorusDepth, 0.18f, 0.66f),
    SPAN (chorusMix, 0.0f, 0.26f),
    SPAN (ensembleAmount, 0.0f, 0.60f),
    SPAN (ensembleRate, 0.035f, 0.275f),
    SPAN (ensembleDepth, 0.24f, 0.70f),
    SPAN (ensembleSpread, 0.46f, 0.88f),
    SPAN (ensembleMix, 0.0f, 0.28f),
    SPAN (dimensionAmount, 0.0f, 0.54f),
    SPAN (dimensionRate, 0.04f, 0.32f),
    SPAN (dimensionDepth, 0.18f, 0.60f),
    SPAN (dimensionSpread, 0.48f, 0.92f),
    SPAN (dimensionTone, 0.38f, 0.80f),
    SPAN (dimensionMix, 0.0f, 0.25f),
    SPAN (delayTime, 0.16f, 0.78f),
    SPAN (delayFeedback, 0.14f, 0.48f),
    SPAN (delayMix, 0.0f, 0.165f),
    BOUND (reverbAmount, 0.22f, 0.72f),
    BOUND (reverbSize, 0.28f, 0.94f),
    BOUND (reverbDamp, 0.2f, 0.82f),
    BOUND (reverbMix, 0.08f, 0.34f),
    SPAN (sparkleAmount, 0.0f, 0.34f),
    SPAN (sparkleColor, 0.38f, 0.82f),
    SPAN (sparkleMotion, 0.0f, 0.36f),
    SPAN (sparkleMix, 0.0f, 0.14f),
    SPAN (glowAmount, 0.0f, 0.36f),
    SPAN (glowWarmth, 0.36f, 0.82f),
    SPAN (glowBloom, 0.20f, 0.64f),
    SPAN (glowMix, 0.0f, 0.15f),
};

// clang-format off
#define INT_BOUND(field, low, high) IntBounds { #field, &Preset::field, low, high }
// clang-format on

const std::vector<IntBounds> choiceBounds{
    INT_BOUND (mainEnsembleCore, 0, 6), INT_BOUND (filterRouting, 0, 2), INT_BOUND (filter1Model, 0, 2),
    INT_BOUND (filter1Mode, 0, 3),      INT_BOUND (filter1Slope, 0, 1),  INT_BOUND (filter2Model, 0, 2),
    INT_BOUND (filter2Mode, 0, 3),      INT_BOUND (filter2Slope, 0, 1),  INT_BOUND (lfo1Shape, 0, 3),
    INT_BOUND (lfo2Shape, 0, 3),        INT_BOUND (lfo3Shape, 0, 3),     INT_BOUND (delayType, 0, 5),
    INT_BOUND (reverbType, 0, 5),
};

// Indexed by matrix source number. Slot 0 is null because source 0 is what an empty slot holds, so
// only indices 1 to 9 are ever dereferenced: three LFOs, two random sources and four motion
// envelopes.
constexpr bool Preset::*sourceEnables[] = {
    nullptr,
    &Preset::lfo1Enabled,
    &Preset::lfo2Enabled,
    &Preset::lfo3Enabled,
    &Preset::rnd1Enabled,
    &Preset::rnd2Enabled,
    &Preset::modEnv1Enabled,
    &Preset::modEnv2Enabled,
    &Preset::modEnv3Enabled,
    &Preset::modEnv4Enabled,
};
// Source numbers a movement route may use. A slot whose source falls outside this range ends the
// leading run that countMovementRoutes measures.
constexpr int firstMovementSource = 1;
constexpr int lastMovementSource = 9;

bool isMovementSource (int source)
{
    return source >= firstMovementSource && source <= lastMovementSource;
}

// The slack scales with the size of high: 1e-6 for high up to 1, but 0.018 for a cutoff bound of
// 18000. This absorbs float rounding in low + (high - low) * u at either end.
bool inside (float value, float low, float high)
{
    const auto slack = 1.0e-6f * std::max (1.0f, std::abs (high));
    return value >= low - slack && value <= high + slack;
}

// A starting sound in which every field the generator must write holds a value it never
// produces, and the matrix and source switches hold leftovers it must clear.
Preset makeSentinelBase()
{
    Preset base;
    // A name and category the generator must replace; the rename test expects "Inspired Solvane"
    // and "User".
    base.name = "Some Current Sound";
    base.category = "Pads";
    for (const auto* table : {&soundBounds, &sourceBounds})
        for (const auto& bounds : *table)
            base.*bounds.field = sentinel;
    for (const auto& bounds : choiceBounds)
        base.*bounds.field = intSentinel;
    // Every movement source starts switched on, so the route test proves the generator turns off
    // each source no route uses.
    for (int source = firstMovementSource; source <= lastMovementSource; ++source)
        base.*sourceEnables[source] = true;
    // Every slot holds a live route (source 3, target 50, amount 0.5). The matrix comparison fails
    // if any of these leftovers survive.
    for (size_t slot = 0; slot < Preset::matrixSlotCount; ++slot)
    {
        base.matrixEnabled[slot] = true;
        base.matrixSource[slot] = 3;
        base.matrixTarget[slot] = 50;
        base.matrixAmount[slot] = 0.5f;
    }
    // A separate generator with its own seed, so filling the remaining fields does not consume
    // draws from the sample's stream and the base is the same on every run.
    juce::Random scramble (99);
    scrambleUntouchedFields (base, scramble);
    return base;
}

// Counts the slots from slot 0 whose source is 1 to 9, stopping at the first other source or at
// matrixSlotCount. For example, sources {4, 5, x, ...} with x outside 1 to 9 give 2.
int countMovementRoutes (const Preset& preset)
{
    int count = 0;
    while (count < Preset::matrixSlotCount && isMovementSource (preset.matrixSource[static_cast<size_t> (count)]))
        ++count;
    return count;
}

// SetUpTestSuite runs once per suite, so every TEST_F here reads the same presets instead of
// regenerating them. The fixed seeds make every count reproducible.
class RandomPresetSample : public ::testing::Test
{
protected:
    // Sample size for all share checks and for the 3% end-reach rule; with fewer runs the narrow
    // ranges might not be reached.
    static constexpr int runs = 12000;

    static void SetUpTestSuite()
    {
        // Built before generation so every run starts from the same base, which the kept-fields
        // test compares against.
        base() = makeSentinelBase();
        // One generator shared by all runs, so each preset continues the stream where the previous
        // one stopped.
        juce::Random random (0x51a7e);
        results().reserve (runs);
        for (int run = 0; run < runs; ++run)
            results().push_back (gen::makeRandomPreset (base(), random, tableLookup()));
    }

    // Releases the 12000 presets once the suite ends, since the static vector would otherwise hold
    // them until exit.
    static void TearDownTestSuite() { results() = {}; }

    // Function-local statics avoid out-of-class member definitions and live for the whole program.
    static Preset& base()
    {
        static Preset preset;
        return preset;
    }

    static std::vector<Preset>& results()
    {
        static std::vector<Preset> presets;
        return presets;
    }
};

// Scans each table field for its smallest and largest value over the sample, then checks the
// choice indices.
TEST_F (RandomPresetSample, EveryWrittenFieldStaysInsideItsBoundsAndSpansItsDrawnRange)
{
    for (const auto* table : {&soundBounds, &sourceBounds})
    {
        for (const auto& bounds : *table)
        {
            SCOPED_TRACE (bounds.name);
            // Start at the opposite extremes so the first preset's value replaces both.
            auto lowest = std::numeric_limits<float>::max();
            auto highest = std::numeric_limits<float>::lowest();
            for (const auto& preset : results())
            {
                const auto value = preset.*bounds.field;
                lowest = std::min (lowest, value);
                highest = std::max (highest, value);
            }
            // Checking only the two extremes is enough: if they lie inside, every value does. A
            // leftover sentinel would make lowest -1234.
            EXPECT_TRUE (inside (lowest, bounds.low, bounds.high) && inside (highest, bounds.low, bounds.high))
                << lowest << " .. " << highest;

            if (bounds.spansRange)
            {
                // Example: mainField spans 0.18 .. 0.82, so reach is 0.0192. Some preset must fall
                // below 0.1992 and some above 0.8008.
                const auto reach = 0.03f * (bounds.high - bounds.low);
                EXPECT_LT (lowest, bounds.low + reach);
                EXPECT_GT (highest, bounds.high - reach);
            }
        }
    }

    // One counter per allowed value; mainEnsembleCore 0 .. 6 gets seven. All must end nonzero.
    for (const auto& bounds : choiceBounds)
    {
        SCOPED_TRACE (bounds.name);
        std::vector<int> seen (static_cast<size_t> (bounds.high - bounds.low + 1), 0);
        for (const auto& preset : results())
        {
            const auto value = preset.*bounds.field;
            // ASSERT rather than EXPECT, so an out-of-range value never reaches the seen index
            // below.
            ASSERT_TRUE (value >= bounds.low && value <= bounds.high) << value;
            ++seen[static_cast<size_t> (value - bounds.low)];
        }
        EXPECT_EQ (std::count (seen.begin(), seen.end(), 0), 0) << "some choice never comes up";
    }
}

TEST_F (RandomPresetSample, KeepsOnlyTheFieldsItNeverWritesAndRenamesTheSound)
{
    for (const auto& preset : results())
    {
        EXPECT_EQ (preset.name, "Inspired Solvane");
        EXPECT_EQ (preset.category, "User");
        expectUntouchedFieldsKept (preset, base());
        // Stops at the first failing preset so one fault does not repeat 12000 times.
        if (HasFailure())
            return;
    }
}

TEST_F (RandomPresetSample, GestureSitsOnSevenPositionsWithTheirChances)
{
    // Shares of positions 0 to 6. They sum to 1 and match the cumulative cutoffs 0.34, 0.68, 0.76,
    // 0.81, 0.90, 0.94 used when the draws are replayed.
    const double chances[] = {0.34, 0.34, 0.08, 0.05, 0.09, 0.04, 0.06};
    int counts[7]{};
    for (const auto& preset : results())
    {
        // mainGesture must be position / 6, so 0.5 scales to 3.0 and rounds to position 3. Any
        // other value lands off a whole number and fails the near check.
        const auto scaled = preset.mainGesture * 6.0f;
        const auto position = static_cast<int> (std::lround (scaled));
        ASSERT_NEAR (scaled, static_cast<float> (position), 1.0e-5f);
        ASSERT_TRUE (position >= 0 && position <= 6);
        ++counts[position];
    }
    for (int position = 0; position < 7; ++position)
        expectShare (counts[position], runs, chances[position],
                     juce::String ("gesture position " + juce::String (position)).toRawUTF8());
}

// At most one of chorus, ensemble and dimension is on, and each of the four outcomes, none
// included, should come up a quarter of the time. Reverb is always on. Gated mix and amount fields
// stay inside narrower live ranges when their effect is on, and are exactly 0 when it is off.
TEST_F (RandomPresetSample, ChoosesAtMostOneModulationEffectAndSilencesEffectsThatAreOff)
{
    struct Gated
    {
        bool Preset::*effect;
        float Preset::*field;
        float low, high;
    };
    const Gated gated[] = {
        {&Preset::chorus, &Preset::chorusAmount, 0.18f, 0.58f},
        {&Preset::chorus, &Preset::chorusMix, 0.08f, 0.26f},
        {&Preset::ensemble, &Preset::ensembleAmount, 0.18f, 0.60f},
        {&Preset::ensemble, &Preset::ensembleMix, 0.08f, 0.28f},
        {&Preset::dimension, &Preset::dimensionAmount, 0.16f, 0.54f},
        {&Preset::dimension, &Preset::dimensionMix, 0.07f, 0.25f},
        {&Preset::delayEnabled, &Preset::delayMix, 0.035f, 0.165f},
        {&Preset::sparkleGlowEnabled, &Preset::sparkleAmount, 0.0f, 0.34f},
        {&Preset::sparkleGlowEnabled, &Preset::sparkleMix, 0.0f, 0.14f},
        {&Preset::sparkleGlowEnabled, &Preset::glowAmount, 0.0f, 0.36f},
        {&Preset::sparkleGlowEnabled, &Preset::glowMix, 0.0f, 0.15f},
    };

    // Index 0 counts presets with none of the three on. Because at most one is on, the chained
    // choice picks a single index.
    int modulationEffectCounts[4]{};
    int delayCount = 0, glowCount = 0;
    double expectedDelay = 0.0, expectedGlow = 0.0, delayVariance = 0.0, glowVariance = 0.0;
    for (const auto& preset : results())
    {
        const auto onCount = int (preset.chorus) + int (preset.ensemble) + int (preset.dimension);
        ASSERT_LE (onCount, 1);
        ++modulationEffectCounts[preset.chorus ? 1 : preset.ensemble ? 2 : preset.dimension ? 3 : 0];
        ASSERT_TRUE (preset.reverb);

        for (const auto& entry : gated)
        {
            const auto value = preset.*entry.field;
            if (preset.*entry.effect)
                ASSERT_TRUE (inside (value, entry.low, entry.high)) << value;
            else
                ASSERT_EQ (value, 0.0f);
        }

        // Delay and glow grow likelier with the field and air macros.
        const auto delayChance = 0.16 + 0.24 * preset.mainField;
        // Each preset has its own chance, e.g. mainField 0.5 gives a delay chance of 0.28 and
        // mainAir 0.5 a glow chance of 0.33. Summing the chances gives the expected count, and
        // summing p(1 - p) gives its variance.
        const auto glowChance = 0.18 + 0.3 * preset.mainAir;
        expectedDelay += delayChance;
        delayVariance += delayChance * (1.0 - delayChance);
        expectedGlow += glowChance;
        glowVariance += glowChance * (1.0 - glowChance);
        delayCount += preset.delayEnabled ? 1 : 0;
        glowCount += preset.sparkleGlowEnabled ? 1 : 0;
    }

    for (int effect = 0; effect < 4; ++effect)
        expectShare (modulationEffectCounts[effect], runs, 0.25, "modulation effect choice");
    // Allows 4.5 standard deviations around the expected count of this sum of unequal coin flips.
    EXPECT_NEAR (delayCount, expectedDelay, 4.5 * std::sqrt (delayVariance));
    EXPECT_NEAR (glowCount, expectedGlow, 4.5 * std::sqrt (glowVariance));
}

TEST_F (RandomPresetSample, OneDrawSetsBothFilterSwitches)
{
    int bothOff = 0, firstOnly = 0, both = 0, secondOnly = 0;
    for (const auto& preset : results())
    {
        // The plain filter1Enabled branch is reached only when filter 2 is also on, since the
        // earlier branch took filter 1 alone.
        if (!preset.filter1Enabled && !preset.filter2Enabled)
            ++bothOff;
        else if (preset.filter1Enabled && !preset.filter2Enabled)
            ++firstOnly;
        else if (preset.filter1Enabled)
            ++both;
        else
            ++secondOnly;
    }
    // The four joint shares sum to 1 and are checked together, not each switch's rate alone.
    expectShare (bothOff, runs, 0.42, "both filters off");
    expectShare (firstOnly, runs, 0.28, "filter 1 alone");
    expectShare (both, runs, 0.18, "both filters on");
    expectShare (secondOnly, runs, 0.12, "filter 2 alone");
}

// The movement routes form a leading run of at most three slots. Everything after them must equal
// what the default expression routes add to an otherwise untouched matrix, and exactly the sources
// the routes use may be switched on.
TEST_F (RandomPresetSample, MovementRoutesLeadTheMatrixAndSwitchOnExactlyTheirSources)
{
    int budgetCounts[4]{};
    for (const auto& preset : results())
    {
        const auto movementRoutes = countMovementRoutes (preset);
        ASSERT_LE (movementRoutes, 3);
        ++budgetCounts[movementRoutes];

        // A default-constructed Preset gives the baseline. The generator must reset every slot it
        // does not fill, including the base's leftover source 3 / target 50 routes, to these
        // defaults.
        Preset expectedMatrix;
        // Indexed by source number. countMovementRoutes admits only sources 1 to 9, so every index
        // used fits.
        bool sourceUsed[lastMovementSource + 1]{};
        for (size_t slot = 0; slot < static_cast<size_t> (movementRoutes); ++slot)
        {
            ASSERT_TRUE (preset.matrixEnabled[slot]);
            ASSERT_GT (preset.matrixTarget[slot], 0);
            ASSERT_TRUE (inside (preset.matrixAmount[slot], -1.0f, 1.0f));
            sourceUsed[preset.matrixSource[slot]] = true;
            expectedMatrix.matrixEnabled[slot] = true;
            expectedMatrix.matrixSource[slot] = preset.matrixSource[slot];
            expectedMatrix.matrixTarget[slot] = preset.matrixTarget[slot];
            expectedMatrix.matrixAmount[slot] = preset.matrixAmount[slot];
        }

        // Whatever follows the movement routes is what the default expression routes add.
        SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (expectedMatrix);
        // Comparing the whole arrays shows that nothing besides the movement routes and the
        // expression routes is in the matrix.
        ASSERT_EQ (preset.matrixEnabled, expectedMatrix.matrixEnabled);
        ASSERT_EQ (preset.matrixSource, expectedMatrix.matrixSource);
        ASSERT_EQ (preset.matrixTarget, expectedMatrix.matrixTarget);
        ASSERT_EQ (preset.matrixAmount, expectedMatrix.matrixAmount);

        // The base switched every source on, so this also proves that unused sources get switched
        // off.
        for (int source = firstMovementSource; source <= lastMovementSource; ++source)
            ASSERT_EQ (preset.*sourceEnables[source], sourceUsed[source]) << "source " << source;
    }

    // Budget shares 0.25, 0.45, 0.25 and 0.05 sum to 1. The 0.25 for no route matches the budget
    // draw's 0.25 cutoff in the replay test.
    expectShare (budgetCounts[0], runs, 0.25, "no movement route");
    expectShare (budgetCounts[1], runs, 0.45, "one movement route");
    expectShare (budgetCounts[2], runs, 0.25, "two movement routes");
    expectShare (budgetCounts[3], runs, 0.05, "three movement routes");
}

// A material above its trace limit counts as leading; at most one may lead, and it must lie in its
// lead range. Wood leads in 0.28 .. 0.54, while trace values stay at or below 0.1. The five
// outcomes, including no leader, each expect 0.2, matching the pick of five in the replay.
TEST_F (RandomPresetSample, AtMostOneMaterialLeadsAndTheOthersKeepATrace)
{
    struct Material
    {
        float Preset::*field;
        float traceLimit;
        float low, high;
    };
    const Material materials[] = {
        {&Preset::shapeWood, 0.1f, 0.28f, 0.54f},
        {&Preset::shapeGlass, 0.08f, 0.24f, 0.49f},
        {&Preset::shapeMetal, 0.07f, 0.20f, 0.42f},
        {&Preset::shapeCrystal, 0.07f, 0.22f, 0.46f},
    };
    int leads[5]{};
    for (const auto& preset : results())
    {
        // 4 means no material leads; it is also the fifth counter in leads.
        int leader = 4;
        for (int m = 0; m < 4; ++m)
        {
            const auto value = preset.*materials[m].field;
            if (value > materials[m].traceLimit)
            {
                ASSERT_EQ (leader, 4) << "two leading materials";
                ASSERT_TRUE (inside (value, materials[m].low, materials[m].high)) << value;
                leader = m;
            }
        }
        ++leads[leader];
    }
    for (int m = 0; m < 5; ++m)
        expectShare (leads[m], runs, 0.2, "material choice");
}

// Fields computed from the macros or from each other, plus two share checks on amp decay and bow
// noise.
TEST_F (RandomPresetSample, DependentFieldsFollowTheMacrosAndEachOther)
{
    int silentDecays = 0, loudBowNoise = 0;
    for (const auto& preset : results())
    {
        // Example: mainSpread 0.5 gives 0.2 + 0.36 = 0.56, well inside the clamp.
        ASSERT_FLOAT_EQ (preset.ensembleSectionWidth, juce::jlimit (0.24f, 0.96f, 0.2f + 0.72f * preset.mainSpread));

        // filter2Cutoff must fall between 0.46 and 1.08 times filter1Cutoff, both clamped to [120,
        // 17000]. For a cutoff of 1000 that is 460 .. 1080. The 0.9999 and 1.0001 factors widen
        // the window for rounding.
        const auto lowest = juce::jlimit (120.0f, 17000.0f, preset.filter1Cutoff * 0.46f);
        const auto highest = juce::jlimit (120.0f, 17000.0f, preset.filter1Cutoff * 1.08f);
        ASSERT_TRUE (inside (preset.filter2Cutoff, lowest * 0.9999f, highest * 1.0001f)) << preset.filter2Cutoff;

        // Example: brightness 0.5 and air 0.5 give blend 0.5, a floor of 0.62 - 0.09 = 0.53, and a
        // fundamental in [0.53, 0.65].
        const auto blend = juce::jlimit (0.0f, 1.0f, 0.72f * preset.mainBrightness + 0.28f * preset.mainAir);
        ASSERT_TRUE (inside (preset.shapeFundamental - (0.62f - 0.18f * blend), 0.0f, 0.12f));

        // Amp decay is either exactly 0, in about 40% of presets, or at least 0.05; nothing falls
        // in between.
        silentDecays += preset.envAmpDecay == 0.0f ? 1 : 0;
        if (preset.envAmpDecay != 0.0f)
        {
            ASSERT_TRUE (inside (preset.envAmpDecay, 0.05f, 0.29f));
        }
        loudBowNoise += preset.gestureBowNoise >= 0.035f ? 1 : 0;
    }
    expectShare (silentDecays, runs, 0.4, "amp decay off");
    expectShare (loudBowNoise, runs, 0.28, "audible bow noise");
}

// Movement recipes run on their own, forced one by one.

struct SpanCheck
{
    const char* name;
    float Preset::*field;
    float low, high;
};

// source is a matrix source number. target is a target row name resolved with findTargetRow, so
// the expected row follows the factory table. low and high bound the route amount.
struct RouteCheck
{
    int source;
    const char* target;
    float low, high; // a negative route has a negative span
};

// One forced recipe run. gesturePosition is passed straight to addMovementRoutes, while
// brightness, air and dimension go into the start preset because some recipes pick a target or its
// sign from them. routes are listed in slot order, and the first budget of them must appear.
struct RecipeCase
{
    const char* label;
    int recipe;
    int gesturePosition;
    float brightness;
    float air;
    bool dimension;
    std::vector<SpanCheck> setups;
    // Expected LFO shape choices, as member pointer and index.
    std::vector<std::pair<int Preset::*, int>> shapes;
    std::vector<RouteCheck> routes;
};

// clang-format off
#define CHECK_SPAN(field, low, high) SpanCheck { #field, &Preset::field, low, high }
// clang-format on
#define LFO_SETUP(n, rateLow, rateHigh, depthLow, depthHigh, smoothLow, smoothHigh)                                              \
    CHECK_SPAN (lfo##n##Rate, rateLow, rateHigh), CHECK_SPAN (lfo##n##Depth, depthLow, depthHigh),                               \
        CHECK_SPAN (lfo##n##Phase, 0.0f, 1.0f), CHECK_SPAN (lfo##n##Smooth, smoothLow, smoothHigh),                              \
        CHECK_SPAN (lfo##n##Bend, 0.43f, 0.57f), CHECK_SPAN (lfo##n##Bias, 0.47f, 0.53f)
// Random sources have no Phase or Bend fields. The Bias window here, 0.46 .. 0.54, is narrower
// than the resting table's 0.38 .. 0.62.
#define RND_SETUP(n, rateLow, rateHigh, depthLow, depthHigh, smoothLow, smoothHigh)                                              \
    CHECK_SPAN (rnd##n##Rate, rateLow, rateHigh), CHECK_SPAN (rnd##n##Depth, depthLow, depthHigh),                               \
        CHECK_SPAN (rnd##n##Smooth, smoothLow, smoothHigh), CHECK_SPAN (rnd##n##Bias, 0.46f, 0.54f)
// Six spans per envelope, in order: attack, decay, sustain, release, curve, velocity.
#define ENV_SETUP(n, aL, aH, dL, dH, sL, sH, rL, rH, cL, cH, vL, vH)                                                             \
    CHECK_SPAN (modEnv##n##Attack, aL, aH), CHECK_SPAN (modEnv##n##Decay, dL, dH), CHECK_SPAN (modEnv##n##Sustain, sL, sH),      \
        CHECK_SPAN (modEnv##n##Release, rL, rH), CHECK_SPAN (modEnv##n##Curve, cL, cH), CHECK_SPAN (modEnv##n##Velocity, vL, vH)

const std::vector<RecipeCase> recipeCases{
    {"0 bowing sway",
     0,
     0,
     0.5f,
     0.5f,
     false,
     {LFO_SETUP (1, 0.03f, 0.095f, 0.12f, 0.20f, 0.28f, 0.58f), LFO_SETUP (3, 0.012f, 0.038f, 0.09f, 0.15f, 0.60f, 0.84f)},
     {{&Preset::lfo1Shape, 0}, {&Preset::lfo3Shape, 0}},
     {{1, "gestureBowPressure", 0.22f, 0.34f},
      {1, "gestureContactPosition", -0.23f, -0.14f},
      {3, "ensembleSectionMotion", 0.12f, 0.20f}}},
    {"1 section drift",
     1,
     0,
     0.5f,
     0.5f,
     false,
     {RND_SETUP (1, 0.025f, 0.105f, 0.11f, 0.19f, 0.76f, 0.95f), RND_SETUP (2, 0.018f, 0.070f, 0.08f, 0.15f, 0.84f, 0.98f)},
     {},
     {{4, "ensembleTimingDivergence", 0.20f, 0.34f},
      {4, "ensembleBowVariation", 0.16f, 0.28f},
      {5, "ensembleToneVariation", 0.12f, 0.22f}}},
    {"2 spectral sway, brightness at 0.58",
     2,
     0,
     0.58f,
     0.5f,
     false,
     {LFO_SETUP (2, 0.018f, 0.068f, 0.11f, 0.19f, 0.42f, 0.72f), RND_SETUP (2, 0.018f, 0.075f, 0.08f, 0.14f, 0.84f, 0.98f)},
     {{&Preset::lfo2Shape, 0}},
     {{2, "shapeHarmonicFocus", 0.20f, 0.34f}, {2, "shapeSpectralTilt", 0.14f, 0.24f}, {5, "shapeAirLayer", 0.11f, 0.19f}}},
    {"2 spectral sway, bright",
     2,
     0,
     0.59f,
     0.5f,
     false,
     {LFO_SETUP (2, 0.018f, 0.068f, 0.11f, 0.19f, 0.42f, 0.72f), RND_SETUP (2, 0.018f, 0.075f, 0.08f, 0.14f, 0.84f, 0.98f)},
     {{&Preset::lfo2Shape, 0}},
     {{2, "shapeHarmonicFocus", 0.20f, 0.34f}, {2, "shapeSpectralTilt", -0.24f, -0.14f}, {5, "shapeAirLayer", 0.11f, 0.19f}}},
    {"3 body swell",
     3,
     0,
     0.5f,
     0.5f,
     false,
     {ENV_SETUP (2, 0.22f, 0.90f, 0.8f, 2.8f, 0.62f, 0.86f, 2.2f, 6.5f, 0.38f, 0.58f, 0.14f, 0.38f)},
     {},
     {{7, "gestureBodySend", 0.11f, 0.20f}, {7, "shapeBodyWeight", 0.08f, 0.16f}, {7, "shapeCavity", 0.06f, 0.12f}}},
    {"4 slow bloom, dark and dry",
     4,
     0,
     0.62f,
     0.52f,
     false,
     {ENV_SETUP (3, 1.0f, 4.2f, 2.0f, 6.2f, 0.44f, 0.76f, 5.0f, 13.5f, 0.42f, 0.62f, 0.04f, 0.20f)},
     {},
     {{8, "shapeHarmonicFocus", 0.12f, 0.22f}, {8, "shapeSpectralTilt", 0.08f, 0.16f}, {8, "shapeAirLayer", 0.07f, 0.14f}}},
    {"4 slow bloom, bright and airy",
     4,
     0,
     0.63f,
     0.53f,
     false,
     {ENV_SETUP (3, 1.0f, 4.2f, 2.0f, 6.2f, 0.44f, 0.76f, 5.0f, 13.5f, 0.42f, 0.62f, 0.04f, 0.20f)},
     {},
     {{8, "shapeHarmonicFocus", 0.12f, 0.22f}, {8, "shapeSpectralTilt", -0.16f, -0.08f}, {8, "shapeShimmer", 0.07f, 0.14f}}},
    {"5 spatial sway",
     5,
     0,
     0.5f,
     0.5f,
     false,
     {LFO_SETUP (3, 0.012f, 0.046f, 0.12f, 0.20f, 0.62f, 0.88f)},
     {{&Preset::lfo3Shape, 0}},
     {{3, "ensembleNearFarBalance", 0.18f, 0.28f}, {3, "ensembleStereoDepth", 0.16f, 0.26f}, {3, "reverbMix", 0.09f, 0.16f}}},
    {"6 air shimmer",
     6,
     0,
     0.5f,
     0.5f,
     false,
     {RND_SETUP (2, 0.014f, 0.065f, 0.10f, 0.17f, 0.87f, 0.98f)},
     {},
     {{5, "shapeShimmer", 0.14f, 0.25f}, {5, "shapeAirLayer", 0.12f, 0.21f}, {5, "shapeFrost", 0.08f, 0.15f}}},
    {"7 space opening, no dimension",
     7,
     0,
     0.5f,
     0.5f,
     false,
     {ENV_SETUP (4, 2.5f, 8.0f, 4.0f, 11.0f, 0.46f, 0.78f, 10.0f, 28.0f, 0.42f, 0.60f, 0.02f, 0.14f)},
     {},
     {{9, "reverbMix", 0.08f, 0.15f}, {9, "ensembleStereoDepth", 0.08f, 0.16f}, {9, "reverbSize", 0.06f, 0.12f}}},
    {"7 space opening, dimension on",
     7,
     0,
     0.5f,
     0.5f,
     true,
     {ENV_SETUP (4, 2.5f, 8.0f, 4.0f, 11.0f, 0.46f, 0.78f, 10.0f, 28.0f, 0.42f, 0.60f, 0.02f, 0.14f)},
     {},
     {{9, "reverbMix", 0.08f, 0.15f}, {9, "dimensionSpread", 0.08f, 0.16f}, {9, "reverbSize", 0.06f, 0.12f}}},
    {"8 rhythmic pulse, Pulse",
     8,
     2,
     0.5f,
     0.5f,
     false,
     {LFO_SETUP (1, 0.28f, 0.82f, 0.08f, 0.15f, 0.10f, 0.30f)},
     {{&Preset::lfo1Shape, 1}},
     {{1, "ensembleSectionMotion", 0.18f, 0.30f}, {1, "gestureMotion", 0.14f, 0.24f}, {1, "gesturePulseShape", 0.10f, 0.18f}}},
    {"8 rhythmic pulse, Tremolo",
     8,
     3,
     0.5f,
     0.5f,
     false,
     {LFO_SETUP (1, 0.28f, 0.82f, 0.08f, 0.15f, 0.10f, 0.30f)},
     {{&Preset::lfo1Shape, 1}},
     {{1, "ensembleSectionMotion", 0.18f, 0.30f}, {1, "gestureMotion", 0.14f, 0.24f}, {1, "gestureTremoloDepth", 0.10f, 0.18f}}},
    {"9 attack flare",
     9,
     0,
     0.5f,
     0.5f,
     false,
     {ENV_SETUP (1, 0.006f, 0.075f, 0.12f, 0.58f, 0.16f, 0.48f, 0.35f, 1.70f, 0.34f, 0.56f, 0.28f, 0.66f)},
     {},
     {{6, "gestureAttackTransient", 0.11f, 0.20f},
      {6, "gestureHarmonicExcitation", 0.08f, 0.16f},
      {6, "gestureEdge", 0.06f, 0.12f}}},
    {"10 seat drift",
     10,
     0,
     0.5f,
     0.5f,
     false,
     {RND_SETUP (1, 0.02f, 0.085f, 0.09f, 0.16f, 0.80f, 0.96f), LFO_SETUP (3, 0.01f, 0.036f, 0.08f, 0.14f, 0.65f, 0.90f)},
     {{&Preset::lfo3Shape, 0}},
     {{4, "ensembleResonanceVariation", 0.16f, 0.28f},
      {4, "ensembleSeatRandomness", 0.12f, 0.22f},
      {3, "ensembleSectionWidth", 0.10f, 0.18f}}},
    {"11 breathing air",
     11,
     0,
     0.5f,
     0.5f,
     false,
     {LFO_SETUP (2, 0.016f, 0.060f, 0.09f, 0.16f, 0.48f, 0.76f), RND_SETUP (2, 0.016f, 0.068f, 0.07f, 0.13f, 0.88f, 0.98f)},
     {{&Preset::lfo2Shape, 0}},
     {{2, "shapeAirLayer", 0.16f, 0.27f}, {5, "shapeBreath", 0.08f, 0.14f}, {5, "shapeShimmer", 0.08f, 0.15f}}},
};

// gtest finds this through argument-dependent lookup and prints the label in failure messages
// instead of a byte dump of the struct.
void PrintTo (const RecipeCase& recipeCase, std::ostream* stream)
{
    *stream << recipeCase.label;
}

// Runs addMovementRoutes alone for each RecipeCase, from a start preset built by makeStart.
class MovementRecipe : public ::testing::TestWithParam<RecipeCase>
{
protected:
    // The state the generator leaves before the movement step: sources off, matrix empty.
    static Preset makeStart (const RecipeCase& recipeCase)
    {
        Preset start;
        start.mainBrightness = recipeCase.brightness;
        start.mainAir = recipeCase.air;
        start.dimension = recipeCase.dimension;
        // All sources off, so any source found on afterwards was switched on by the recipe.
        for (int source = firstMovementSource; source <= lastMovementSource; ++source)
            start.*sourceEnables[source] = false;
        // Sentinels in every source field let the test tell the recipe's own setups from fields it
        // must leave alone.
        for (const auto& bounds : sourceBounds)
            start.*bounds.field = sentinel;
        start.lfo1Shape = start.lfo2Shape = start.lfo3Shape = intSentinel;
        return start;
    }
};

// Each of 150 seeds runs budgets 1 to 3 from the same start and the same seed, so the three
// results can be compared draw for draw.
TEST_P (MovementRecipe, WritesItsSetupsAndFillsSlotsInOrderWithinTheBudget)
{
    const auto& recipeCase = GetParam();
    const auto start = makeStart (recipeCase);
    constexpr int seedsPerBudget = 150;

    std::vector<float> lowest (recipeCase.setups.size(), std::numeric_limits<float>::max());
    std::vector<float> highest (recipeCase.setups.size(), std::numeric_limits<float>::lowest());

    juce::Random seeds (31337);
    for (int run = 0; run < seedsPerBudget; ++run)
    {
        const auto seed = seeds.nextInt64();
        // Index 0 is unused, so each result sits at its own budget number.
        Preset byBudget[4];
        for (int budget = 1; budget <= 3; ++budget)
        {
            SCOPED_TRACE ("budget " + std::to_string (budget) + ", run " + std::to_string (run));
            auto& preset = byBudget[budget] = start;
            juce::Random random (seed);
            gen::addMovementRoutes (preset, recipeCase.recipe, recipeCase.gesturePosition, budget, random, tableLookup());

            bool sourceUsed[lastMovementSource + 1]{};
            // Slots below the budget must hold the case's routes in order; later slots must stay
            // empty, with source, target and amount all 0.
            for (size_t slot = 0; slot < Preset::matrixSlotCount; ++slot)
            {
                if (slot < static_cast<size_t> (budget))
                {
                    const auto& route = recipeCase.routes[slot];
                    ASSERT_TRUE (preset.matrixEnabled[slot]);
                    ASSERT_EQ (preset.matrixSource[slot], route.source);
                    ASSERT_EQ (preset.matrixTarget[slot], solvane::factory::findTargetRow (route.target)) << route.target;
                    ASSERT_TRUE (inside (preset.matrixAmount[slot], route.low, route.high)) << preset.matrixAmount[slot];
                    sourceUsed[route.source] = true;
                }
                else
                {
                    ASSERT_FALSE (preset.matrixEnabled[slot]);
                    ASSERT_EQ (preset.matrixSource[slot], 0);
                    ASSERT_EQ (preset.matrixTarget[slot], 0);
                    ASSERT_EQ (preset.matrixAmount[slot], 0.0f);
                }
            }
            // Only sources of admitted routes are on. In recipe 0 with budget 2, LFO 3's setup is
            // still written, but its only route is in slot 2, so lfo3Enabled must stay false.
            for (int source = firstMovementSource; source <= lastMovementSource; ++source)
                ASSERT_EQ (preset.*sourceEnables[source], sourceUsed[source]) << "source " << source;

            for (size_t i = 0; i < recipeCase.setups.size(); ++i)
            {
                const auto& setup = recipeCase.setups[i];
                const auto value = preset.*setup.field;
                ASSERT_TRUE (inside (value, setup.low, setup.high)) << setup.name << " " << value;
                lowest[i] = std::min (lowest[i], value);
                highest[i] = std::max (highest[i], value);
            }
            for (const auto& [shape, expected] : recipeCase.shapes)
                ASSERT_EQ (preset.*shape, expected);

            // Nothing outside the recipe's own setups is touched.
            for (const auto& bounds : sourceBounds)
            {
                const auto isSetup = std::any_of (recipeCase.setups.begin(), recipeCase.setups.end(),
                                                  [&] (const SpanCheck& s) { return s.field == bounds.field; });
                if (!isSetup)
                {
                    ASSERT_EQ (preset.*bounds.field, sentinel) << bounds.name;
                }
            }
        }

        // Amounts are drawn whether or not the budget lets the route in, so a smaller
        // budget leaves every later setup as it is.
        for (const auto& setup : recipeCase.setups)
            ASSERT_EQ (byBudget[1].*setup.field, byBudget[3].*setup.field) << setup.name;
        // The first route's amount is likewise the same draw under every budget.
        ASSERT_EQ (byBudget[1].matrixAmount[0], byBudget[3].matrixAmount[0]);
    }

    for (size_t i = 0; i < recipeCase.setups.size(); ++i)
    {
        const auto& setup = recipeCase.setups[i];
        // Extremes gathered over 150 seeds and three budgets must come within 10% of both ends.
        // For lfo1Rate 0.03 .. 0.095 that is 0.0065.
        const auto reach = 0.1f * (setup.high - setup.low);
        EXPECT_LT (lowest[i], setup.low + reach) << setup.name;
        EXPECT_GT (highest[i], setup.high - reach) << setup.name;
    }
}

// Example: index 3 with recipe 2 gives "Case3Recipe2". The index keeps names unique where one
// recipe has several cases.
std::string recipeCaseName (const ::testing::TestParamInfo<RecipeCase>& caseInfo)
{
    return "Case" + std::to_string (caseInfo.index) + "Recipe" + std::to_string (caseInfo.param.recipe);
}

INSTANTIATE_TEST_SUITE_P (AllRecipes, MovementRecipe, ::testing::ValuesIn (recipeCases), recipeCaseName);

struct ChoiceCase
{
    const char* label;
    int gesturePosition;
    float attack, field, air;
    int recipe;
    double chance;
};

TEST (MovementRecipeChoice, RulesOverrideTheFallbackInOrderWithTheirChances)
{
    constexpr double fallback = 1.0 / 12.0;
    const ChoiceCase cases[] = {
        {"neutral sound", 0, 0.3f, 0.5f, 0.5f, 8, fallback},
        {"neutral sound", 0, 0.3f, 0.5f, 0.5f, 0, fallback},
        {"Pulse", 2, 0.3f, 0.5f, 0.5f, 8, 0.42 + 0.58 * fallback},
        {"Tremolo", 3, 0.3f, 0.5f, 0.5f, 8, 0.42 + 0.58 * fallback},
        {"Strike", 5, 0.3f, 0.5f, 0.5f, 8, 0.42 + 0.58 * fallback},
        {"Swell is no rhythmic position", 4, 0.3f, 0.5f, 0.5f, 8, fallback},
        {"fast attack", 0, 0.19f, 0.5f, 0.5f, 9, 0.3 + 0.7 * fallback},
        {"attack at 0.2", 0, 0.2f, 0.5f, 0.5f, 9, fallback},
        {"wide field", 0, 0.3f, 0.6f, 0.5f, 5, 0.19 + 0.62 * fallback},
        {"wide field", 0, 0.3f, 0.6f, 0.5f, 7, 0.19 + 0.62 * fallback},
        {"field at 0.58", 0, 0.3f, 0.58f, 0.5f, 5, fallback},
        {"airy", 0, 0.3f, 0.5f, 0.61f, 6, 0.17 + 0.66 * fallback},
        {"airy", 0, 0.3f, 0.5f, 0.61f, 11, 0.17 + 0.66 * fallback},
        {"Pulse with a fast attack", 2, 0.1f, 0.5f, 0.5f, 9, 0.58 * (0.3 + 0.7 * fallback)},
    };
    // Draw count per case; one generator runs through all cases.
    constexpr int draws = 8000;

    juce::Random random (4242);
    for (const auto& choice : cases)
    {
        SCOPED_TRACE (choice.label);
        // Only the three macros the rules read are set; the rest keep their defaults.
        Preset preset;
        preset.mainAttack = choice.attack;
        preset.mainField = choice.field;
        preset.mainAir = choice.air;
        int hits = 0;
        for (int i = 0; i < draws; ++i)
        {
            const auto recipe = gen::chooseMovementRecipe (preset, choice.gesturePosition, random);
            ASSERT_TRUE (recipe >= 0 && recipe < gen::movementRecipeCount);
            hits += recipe == choice.recipe ? 1 : 0;
        }
        expectShare (hits, draws, choice.chance, "recipe share");
    }
}

// Every juce::Random call takes exactly one step of its generator (nextInt64 two), so the
// k-th draw of a call can be read back from a copy of the same seed.
class DrawStream
{
public:
    // Holds only the seed; each read below builds a fresh generator from it.
    explicit DrawStream (juce::int64 seedToReplay) : seed (seedToReplay) {}

    // Every read replays from the seed, so reads may come in any order; each costs index steps.
    float unitAt (int index) const { return skipTo (index).nextFloat(); }
    float uniformAt (int index, float low, float high) const { return low + (high - low) * unitAt (index); }
    int pickAt (int index, int count) const { return skipTo (index).nextInt (count); }
    bool coinAt (int index) const { return skipTo (index).nextBool(); }
    juce::int64 int64At (int index) const { return skipTo (index).nextInt64(); }

private:
    // Advances by whole nextInt calls, relying on each call taking one step, as the comment above
    // the class says.
    juce::Random skipTo (int index) const
    {
        juce::Random random (seed);
        for (int step = 0; step < index; ++step)
            random.nextInt();
        return random;
    }

    juce::int64 seed;
};

// Generates 400 presets from a default base and replays each seed to check fixed draw positions.
// It follows the branches that change the draw count and ends by requiring the preset's seed to be
// the very next draw.
TEST (RandomPresetDraws, TakesItsDrawsInOrderAndNoneMore)
{
    // Per movement recipe: its draws (setups and route amounts), and its first route's
    // source, the draw that gives that route's amount and the amount's span.
    struct RecipeDraws
    {
        int draws, firstSource, firstAmountDraw;
        float low, high;
    };
    // Indexed by recipe. Each count is setup draws plus three route amounts, drawn whatever the
    // budget. Recipe 0: two LFO setups of 6 plus 3 gives 15. Recipe 1: two random sources of 4
    // plus 3 gives 11. An envelope recipe: 6 plus 3 gives 9.
    constexpr RecipeDraws recipes[gen::movementRecipeCount] = {
        {15, 1, 6, 0.22f, 0.34f}, {11, 4, 4, 0.20f, 0.34f}, {13, 2, 6, 0.20f, 0.34f}, {9, 7, 6, 0.11f, 0.20f},
        {9, 8, 6, 0.12f, 0.22f},  {9, 3, 6, 0.18f, 0.28f},  {7, 5, 4, 0.14f, 0.25f},  {9, 9, 6, 0.08f, 0.15f},
        {9, 1, 6, 0.18f, 0.30f},  {9, 6, 6, 0.11f, 0.20f},  {13, 4, 4, 0.16f, 0.28f}, {13, 2, 6, 0.16f, 0.27f},
    };

    juce::Random seeds (8086);
    int recipeRuns = 0;
    for (int run = 0; run < 400; ++run)
    {
        const auto seed = seeds.nextInt64();
        SCOPED_TRACE ("run " + std::to_string (run));
        juce::Random random (seed);
        // A default base, so no sentinels affect the values compared.
        const auto preset = gen::makeRandomPreset (Preset{}, random, tableLookup());
        const DrawStream stream (seed);

        // Macros, then the ensemble, gesture and shape families take a fixed number of draws.
        const auto r0 = stream.unitAt (0);
        // Cumulative cutoffs of the gesture shares; for example r0 = 0.70 falls in [0.68, 0.76)
        // and gives position 2.
        const auto position = r0 < 0.34f   ? 0
                              : r0 < 0.68f ? 1
                              : r0 < 0.76f ? 2
                              : r0 < 0.81f ? 3
                              : r0 < 0.90f ? 4
                              : r0 < 0.94f ? 5
                                           : 6;
        ASSERT_FLOAT_EQ (preset.mainGesture, static_cast<float> (position) / 6.0f);
        // Draws 1 to 9 are the nine macros in table order, from mainField to mainRelease.
        ASSERT_FLOAT_EQ (preset.mainField, stream.uniformAt (1, 0.18f, 0.82f));
        ASSERT_FLOAT_EQ (preset.mainRelease, stream.uniformAt (9, 0.24f, 0.90f));
        // Draw 10 picks one of the seven ensemble cores, matching the 0 .. 6 choice range.
        ASSERT_EQ (preset.mainEnsembleCore, stream.pickAt (10, 7));
        ASSERT_FLOAT_EQ (preset.ensembleLowSection, stream.uniformAt (12, 0.34f, 0.80f));
        ASSERT_FLOAT_EQ (preset.ensembleSectionWeight, stream.uniformAt (33, 0.36f, 0.82f));
        ASSERT_FLOAT_EQ (preset.gestureBowSpeed,
                         juce::jlimit (0.22f, 0.82f, 0.3f + 0.34f * preset.mainDynamics + 0.16f * stream.unitAt (35)));
        ASSERT_FLOAT_EQ (preset.gestureVelocity,
                         juce::jlimit (0.28f, 0.78f, 0.36f + 0.24f * preset.mainDynamics + 0.1f * stream.unitAt (58)));
        // Draw 71 picks the leading material; 0 is wood, whose value then comes from draw 72 in
        // its lead range rather than its trace range.
        const auto material = stream.pickAt (71, 5);
        if (material == 0)
        {
            ASSERT_FLOAT_EQ (preset.shapeWood, stream.uniformAt (72, 0.28f, 0.54f));
        }
        else
        {
            ASSERT_FLOAT_EQ (preset.shapeWood, stream.uniformAt (72, 0.0f, 0.1f));
        }
        ASSERT_FLOAT_EQ (preset.shapeDrive, juce::jlimit (0.0f, 0.3f, 0.12f * preset.mainTension + 0.08f * stream.unitAt (83)));

        // From here on the count depends on the branches taken.
        auto next = 84;
        // The check at draw 84 takes one or two draws depending on its value; 21 more follow, and
        // the last is envSpectralVelocity.
        next += (stream.unitAt (next) < 0.4f ? 1 : 2) + 21;
        ASSERT_FLOAT_EQ (preset.envSpectralVelocity, stream.uniformAt (next - 1, 0.30f, 0.70f));
        next += 3; // filter switches, routing, filter 1 model
        next += stream.unitAt (next) < 0.72f ? 1 : 2;
        next += 8; // filter 1 slope to filter 2 model
        next += stream.unitAt (next) < 0.76f ? 1 : 2;
        next += 19; // filter 2 slope to filterMotion
        ASSERT_FLOAT_EQ (preset.filterMotion, stream.uniformAt (next - 1, 0.0f, 0.34f));
        if (preset.matrixSource[0] != 1) // recipes 0 and 8 rewrite LFO 1
        {
            // lfo1Phase is the third draw of the 53-draw resting source block.
            ASSERT_FLOAT_EQ (preset.lfo1Phase, stream.unitAt (next + 2));
        }
        if (preset.matrixSource[0] != 9) // recipe 7 rewrites Motion Env 4
        {
            ASSERT_FLOAT_EQ (preset.modEnv4Velocity, stream.uniformAt (next + 52, 0.0f, 0.16f));
        }
        next += 53;
        // The chorus rate sits one draw further on when chorus is on.
        ASSERT_FLOAT_EQ (preset.chorusRate, stream.uniformAt (next + (preset.chorus ? 2 : 1), 0.05f, 0.39f));
        // Optional effect draws: 2 when a modulation effect is on, 1 for delay and 4 for sparkle
        // and glow.
        next += 25 + (preset.chorus || preset.ensemble || preset.dimension ? 2 : 0) + (preset.delayEnabled ? 1 : 0) +
                (preset.sparkleGlowEnabled ? 4 : 0);

        // Below 0.25 no recipe runs, and the next draw is the seed.
        const auto budgetDraw = stream.unitAt (next++);
        if (budgetDraw >= 0.25f)
        {
            // The fallback recipe is drawn before any rule is tried.
            auto recipe = stream.pickAt (next++, gen::movementRecipeCount);
            // Each rule's chance draw is taken only when its condition holds, because &&
            // short-circuits. The coin between two recipes is taken only after the chance
            // succeeds, so skipped rules consume nothing.
            if ((position == 2 || position == 3 || position == 5) && stream.unitAt (next++) < 0.42f)
                recipe = 8;
            else if (preset.mainAttack < 0.2f && stream.unitAt (next++) < 0.3f)
                recipe = 9;
            else if (preset.mainField > 0.58f && stream.unitAt (next++) < 0.38f)
                recipe = stream.coinAt (next++) ? 5 : 7;
            else if (preset.mainAir > 0.6f && stream.unitAt (next++) < 0.34f)
                recipe = stream.coinAt (next++) ? 6 : 11;
            const auto& drawn = recipes[recipe];
            ASSERT_EQ (preset.matrixSource[0], drawn.firstSource) << "recipe " << recipe;
            // The amount is replayed from the recipe's own offset, so a wrong recipe or a
            // misplaced draw shows up here.
            const auto amount = stream.uniformAt (next + drawn.firstAmountDraw, drawn.low, drawn.high);
            ASSERT_FLOAT_EQ (preset.matrixAmount[0], amount) << "recipe " << recipe;
            next += drawn.draws;
            ++recipeRuns;
        }
        // Matching the seed to the next draw proves no draw was added or dropped anywhere before
        // it.
        ASSERT_EQ (preset.seed, stream.int64At (next));
    }
    // About 75% of runs should reach a recipe; more than 200 of 400 ensures that branch was
    // exercised.
    EXPECT_GT (recipeRuns, 200);
}

// Goes through the processor's public method and requires the generated preset to keep every field
// the generator never writes from the current sound.
TEST (RandomPresetProcessor, BuildsFromTheCurrentSoundWithoutChangingIt)
{
    const auto run =
        runPublicGenerator ([] (auto& processor) { return processor.createRandomSolvanePreset(); }, "Inspired Solvane");
    expectUntouchedFieldsKept (run.generated, run.current);
}
} // namespace
