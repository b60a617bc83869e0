/*
 * Tests gen::makeEvolvedPreset, which varies a starting Preset. Each continuous field in
 * soundSteps and laterSteps must move by at most one step, linearly or in octaves, and stay inside
 * its bounds. At most one filter switch may flip, while the choices, the other switches, the
 * modulation matrix and the untouched fields must come back unchanged. drawStartingSound builds
 * random starts from the same tables, reachable gives each field's allowed range, and a replay
 * test rebuilds the generator's random stream to pin down its draw order.
 */
#include "PluginProcessor.h"
#include "PresetGeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace generatortest;
namespace gen = solvane::detail;

namespace
{
// Describes one continuous Preset field: a name for failure messages, a step size and bounds.
// Octave fields step by multiplying with 2 raised to anything within ±step, and the rest step by
// adding anything within ±step.
struct StepBounds
{
    const char* name;
    float Preset::*field;
    float step;
    float low;
    float high;
    bool octave;
};

// clang-format off
#define LINEAR(field, step, low, high) StepBounds { #field, &Preset::field, step, low, high, false }
// UNIT is LINEAR over 0..1. In all three macros, #field turns the member name into the label used
// in failure messages.
#define UNIT(field, step) LINEAR (field, step, 0.0f, 1.0f)
#define OCTAVE(field, step, low, high) StepBounds { #field, &Preset::field, step, low, high, true }
// clang-format on

// Everything stepped before the filter switch toggle, in record order.
const std::vector<StepBounds> soundSteps{
    UNIT (mainGesture, 0.1f),
    UNIT (mainField, 0.1f),
    UNIT (mainDynamics, 0.08f),
    UNIT (mainDensity, 0.1f),
    UNIT (mainSpread, 0.08f),
    UNIT (mainTension, 0.08f),
    UNIT (mainBrightness, 0.1f),
    UNIT (mainAir, 0.08f),
    UNIT (mainAttack, 0.06f),
    LINEAR (mainRelease, 0.08f, 0.0f, 1.5f),

    UNIT (ensembleSectionSize, 0.07f),
    UNIT (ensembleLowSection, 0.06f),
    UNIT (ensembleMidSection, 0.06f),
    UNIT (ensembleHighSection, 0.06f),
    UNIT (ensembleRegisterSpread, 0.06f),
    LINEAR (ensembleOctaveDistribution, 0.08f, -1.0f, 1.0f),
    UNIT (ensembleTimingDivergence, 0.05f),
    UNIT (ensembleBowVariation, 0.05f),
    UNIT (ensembleToneVariation, 0.05f),
    UNIT (ensemblePhaseDivergence, 0.06f),
    UNIT (ensembleResonanceVariation, 0.04f),
    UNIT (ensembleControlledDetune, 0.05f),
    UNIT (ensembleSectionWidth, 0.06f),
    UNIT (ensemblePlayerSpread, 0.06f),
    UNIT (ensembleCenterWeight, 0.05f),
    UNIT (ensembleNearFarBalance, 0.04f),
    UNIT (ensembleStereoDepth, 0.05f),
    UNIT (ensembleSeatRandomness, 0.04f),
    UNIT (ensembleCohesion, 0.05f),
    UNIT (ensembleLayer1Mix, 0.04f),
    UNIT (ensembleLayer2Mix, 0.05f),
    UNIT (ensembleLayer3Mix, 0.04f),
    UNIT (ensembleSectionMotion, 0.05f),
    UNIT (ensembleSectionWeight, 0.05f),

    UNIT (gestureBowPressure, 0.045f),
    UNIT (gestureBowSpeed, 0.045f),
    UNIT (gestureContactPosition, 0.045f),
    UNIT (gestureRosin, 0.045f),
    UNIT (gestureFriction, 0.045f),
    LINEAR (gestureBowNoise, 0.015f, 0.0f, 0.14f),
    UNIT (gestureAttackTransient, 0.045f),
    UNIT (gestureBloomTime, 0.045f),
    UNIT (gestureSwellDepth, 0.035f),
    UNIT (gestureTremoloRate, 0.045f),
    UNIT (gestureTremoloDepth, 0.045f),
    UNIT (gesturePulseShape, 0.045f),
    UNIT (gestureScrape, 0.035f),
    UNIT (gestureHarmonicExcitation, 0.045f),
    UNIT (gestureEdge, 0.045f),
    UNIT (gestureGrain, 0.035f),
    UNIT (gestureBodySend, 0.045f),
    UNIT (gestureDamping, 0.045f),
    UNIT (gestureRetrigger, 0.045f),
    UNIT (gestureHumanize, 0.035f),
    UNIT (gestureWeight, 0.045f),
    UNIT (gestureWidth, 0.045f),
    UNIT (gestureMotion, 0.045f),
    UNIT (gestureVelocity, 0.045f),

    UNIT (shapeFundamental, 0.045f),
    UNIT (shapeEvenHarmonics, 0.05f),
    UNIT (shapeOddHarmonics, 0.05f),
    UNIT (shapeSpectralTilt, 0.045f),
    UNIT (shapeInharmonicity, 0.025f),
    UNIT (shapeHarmonicFocus, 0.05f),
    UNIT (shapeLowBody, 0.045f),
    UNIT (shapeMidBody, 0.045f),
    UNIT (shapeHighBody, 0.045f),
    UNIT (shapeBodyWeight, 0.04f),
    UNIT (shapeCavity, 0.035f),
    UNIT (shapeBodyDensity, 0.04f),
    UNIT (shapeWood, 0.03f),
    UNIT (shapeGlass, 0.03f),
    UNIT (shapeMetal, 0.028f),
    UNIT (shapeCrystal, 0.028f),
    UNIT (shapeGrain, 0.025f),
    UNIT (shapeEdge, 0.04f),
    UNIT (shapeAirLayer, 0.04f),
    UNIT (shapeShimmer, 0.025f),
    LINEAR (shapeBreath, 0.012f, 0.0f, 0.14f),
    UNIT (shapeFrost, 0.022f),
    UNIT (shapeDamping, 0.04f),
    UNIT (shapeDrive, 0.022f),

    UNIT (envAmpDecay, 0.035f),
    UNIT (envAmpSustain, 0.035f),
    UNIT (envAmpCurve, 0.03f),
    UNIT (envAmpVelocity, 0.03f),
    UNIT (envGestureAttack, 0.03f),
    UNIT (envGestureDecay, 0.035f),
    UNIT (envGestureSustain, 0.035f),
    LINEAR (envGestureRelease, 0.035f, 0.0f, 1.5f),
    LINEAR (envGestureAmount, 0.045f, -1.0f, 1.0f),
    UNIT (envGestureVelocity, 0.03f),
    UNIT (envBodyAttack, 0.03f),
    UNIT (envBodyDecay, 0.035f),
    UNIT (envBodySustain, 0.035f),
    LINEAR (envBodyRelease, 0.035f, 0.0f, 1.5f),
    LINEAR (envBodyAmount, 0.045f, -1.0f, 1.0f),
    UNIT (envBodyVelocity, 0.03f),
    UNIT (envSpectralAttack, 0.03f),
    UNIT (envSpectralDecay, 0.035f),
    UNIT (envSpectralSustain, 0.035f),
    LINEAR (envSpectralRelease, 0.035f, 0.0f, 1.5f),
    LINEAR (envSpectralAmount, 0.045f, -1.0f, 1.0f),
    UNIT (envSpectralVelocity, 0.03f),
};

// Everything stepped after the toggle, in record order.
const std::vector<StepBounds> laterSteps{
    OCTAVE (filter1Cutoff, 0.16f, 20.0f, 20000.0f),
    UNIT (filter1Resonance, 0.035f),
    UNIT (filter1Drive, 0.025f),
    UNIT (filter1KeyTrack, 0.035f),
    LINEAR (filter1EnvAmount, 0.045f, -1.0f, 1.0f),
    UNIT (filter1Velocity, 0.03f),
    OCTAVE (filter2Cutoff, 0.16f, 20.0f, 20000.0f),
    UNIT (filter2Resonance, 0.035f),
    UNIT (filter2Drive, 0.025f),
    UNIT (filter2KeyTrack, 0.035f),
    LINEAR (filter2EnvAmount, 0.045f, -1.0f, 1.0f),
    UNIT (filterBalance, 0.035f),
    OCTAVE (filterEnvAttack, 0.14f, 0.001f, 10.0f),
    OCTAVE (filterEnvDecay, 0.14f, 0.001f, 20.0f),
    UNIT (filterEnvSustain, 0.035f),
    OCTAVE (filterEnvRelease, 0.16f, 0.001f, 45.0f),
    UNIT (filterEnvCurve, 0.03f),
    UNIT (filterEnvVelocity, 0.03f),
    LINEAR (filterFormantShift, 1.2f, -24.0f, 24.0f),
    UNIT (filterAirDamping, 0.03f),
    LINEAR (filterLowFocus, 0.045f, -1.0f, 1.0f),
    LINEAR (filterHarmonicTracking, 0.045f, -1.0f, 1.0f),
    UNIT (filterStereo, 0.035f),
    UNIT (filterMotion, 0.035f),

    LINEAR (lfo1Rate, 0.03f, 0.001f, 20.0f),
    LINEAR (lfo1Depth, 0.025f, 0.0f, 0.18f),
    UNIT (lfo1Phase, 0.08f),
    UNIT (lfo1Smooth, 0.08f),
    UNIT (lfo1Bend, 0.06f),
    UNIT (lfo1Bias, 0.05f),
    LINEAR (lfo2Rate, 0.04f, 0.001f, 20.0f),
    LINEAR (lfo2Depth, 0.025f, 0.0f, 0.16f),
    UNIT (lfo2Phase, 0.08f),
    UNIT (lfo2Smooth, 0.08f),
    UNIT (lfo2Bend, 0.06f),
    UNIT (lfo2Bias, 0.05f),
    LINEAR (lfo3Rate, 0.025f, 0.001f, 20.0f),
    LINEAR (lfo3Depth, 0.02f, 0.0f, 0.14f),
    UNIT (lfo3Phase, 0.08f),
    UNIT (lfo3Smooth, 0.08f),
    UNIT (lfo3Bend, 0.06f),
    UNIT (lfo3Bias, 0.05f),
    LINEAR (rnd1Rate, 0.06f, 0.001f, 1.0f),
    LINEAR (rnd1Depth, 0.03f, 0.0f, 0.18f),
    UNIT (rnd1Smooth, 0.1f),
    LINEAR (rnd1Bias, 0.06f, 0.2f, 0.8f),
    LINEAR (rnd2Rate, 0.05f, 0.001f, 1.0f),
    LINEAR (rnd2Depth, 0.025f, 0.0f, 0.16f),
    UNIT (rnd2Smooth, 0.1f),
    LINEAR (rnd2Bias, 0.06f, 0.2f, 0.8f),
    LINEAR (modEnv1Attack, 0.03f, 0.001f, 30.0f),
    LINEAR (modEnv1Decay, 0.04f, 0.001f, 30.0f),
    UNIT (modEnv1Sustain, 0.035f),
    LINEAR (modEnv1Release, 0.05f, 0.001f, 45.0f),
    UNIT (modEnv1Curve, 0.03f),
    UNIT (modEnv1Velocity, 0.025f),
    LINEAR (modEnv2Attack, 0.035f, 0.001f, 30.0f),
    LINEAR (modEnv2Decay, 0.05f, 0.001f, 30.0f),
    UNIT (modEnv2Sustain, 0.035f),
    LINEAR (modEnv2Release, 0.065f, 0.001f, 45.0f),
    UNIT (modEnv2Curve, 0.03f),
    UNIT (modEnv2Velocity, 0.025f),
    LINEAR (modEnv3Attack, 0.05f, 0.001f, 30.0f),
    LINEAR (modEnv3Decay, 0.06f, 0.001f, 30.0f),
    UNIT (modEnv3Sustain, 0.035f),
    LINEAR (modEnv3Release, 0.08f, 0.001f, 45.0f),
    UNIT (modEnv3Curve, 0.03f),
    UNIT (modEnv3Velocity, 0.025f),
    LINEAR (modEnv4Attack, 0.07f, 0.001f, 30.0f),
    LINEAR (modEnv4Decay, 0.08f, 0.001f, 30.0f),
    UNIT (modEnv4Sustain, 0.035f),
    LINEAR (modEnv4Release, 0.1f, 0.001f, 45.0f),
    UNIT (modEnv4Curve, 0.03f),
    UNIT (modEnv4Velocity, 0.025f),

    UNIT (chorusAmount, 0.035f),
    LINEAR (chorusRate, 0.025f, 0.01f, 1.2f),
    UNIT (chorusDepth, 0.035f),
    LINEAR (chorusMix, 0.025f, 0.0f, 0.34f),
    UNIT (ensembleAmount, 0.035f),
    LINEAR (ensembleRate, 0.02f, 0.01f, 1.2f),
    UNIT (ensembleDepth, 0.035f),
    UNIT (ensembleSpread, 0.035f),
    LINEAR (ensembleMix, 0.025f, 0.0f, 0.34f),
    UNIT (dimensionAmount, 0.035f),
    LINEAR (dimensionRate, 0.02f, 0.01f, 1.2f),
    UNIT (dimensionDepth, 0.035f),
    UNIT (dimensionSpread, 0.035f),
    UNIT (dimensionTone, 0.035f),
    LINEAR (dimensionMix, 0.022f, 0.0f, 0.32f),
    LINEAR (delayTime, 0.04f, 0.02f, 1.2f),
    LINEAR (delayFeedback, 0.03f, 0.0f, 0.7f),
    LINEAR (delayMix, 0.018f, 0.0f, 0.24f),
    UNIT (reverbAmount, 0.035f),
    UNIT (reverbSize, 0.035f),
    UNIT (reverbDamp, 0.035f),
    LINEAR (reverbMix, 0.024f, 0.0f, 0.42f),
    UNIT (sparkleAmount, 0.025f),
    UNIT (sparkleColor, 0.03f),
    UNIT (sparkleMotion, 0.025f),
    LINEAR (sparkleMix, 0.015f, 0.0f, 0.22f),
    UNIT (glowAmount, 0.025f),
    UNIT (glowWarmth, 0.03f),
    UNIT (glowBloom, 0.03f),
    LINEAR (glowMix, 0.015f, 0.0f, 0.24f),
};

// Structure the generator must keep: choices, switches and the whole matrix.
const std::vector<int Preset::*> keptChoices{
    &Preset::mainEnsembleCore, &Preset::filterRouting, &Preset::filter1Model, &Preset::filter1Mode, &Preset::filter1Slope,
    &Preset::filter2Model,     &Preset::filter2Mode,   &Preset::filter2Slope, &Preset::lfo1Shape,   &Preset::lfo2Shape,
    &Preset::lfo3Shape,        &Preset::delayType,     &Preset::reverbType,
};

// filter1Enabled and filter2Enabled are left out because the generator may flip one of them; the
// test checks those two separately.
const std::vector<bool Preset::*> keptSwitches{
    &Preset::lfo1Enabled,    &Preset::lfo2Enabled,    &Preset::lfo3Enabled,        &Preset::rnd1Enabled,
    &Preset::rnd2Enabled,    &Preset::modEnv1Enabled, &Preset::modEnv2Enabled,     &Preset::modEnv3Enabled,
    &Preset::modEnv4Enabled, &Preset::chorus,         &Preset::ensemble,           &Preset::dimension,
    &Preset::delayEnabled,   &Preset::reverb,         &Preset::sparkleGlowEnabled,
};

float clampTo (const StepBounds& bounds, float value)
{
    return juce::jlimit (bounds.low, bounds.high, value);
}

// The values a field may come back with from v: clamp of v moved by at most one step.
std::pair<float, float> reachable (const StepBounds& bounds, float v)
{
    // For example, a cutoff of 1000 with step 0.16 may land anywhere from 1000·2^-0.16 ≈ 895 to
    // 1000·2^0.16 ≈ 1117. A linear mainDynamics of 0.95 with step 0.08 gives 0.87 to 1.0 after the
    // clamp.
    if (bounds.octave)
        return {clampTo (bounds, v * std::exp2 (-bounds.step)), clampTo (bounds, v * std::exp2 (bounds.step))};
    return {clampTo (bounds, v - bounds.step), clampTo (bounds, v + bounds.step)};
}

// A starting value anywhere in the bounds or a little beyond them, so clamps get exercised.
float drawStartValue (const StepBounds& bounds, juce::Random& random)
{
    // Octave fields draw log-uniformly from low/2 (nextFloat 0) up to low·0.5·(4·high/low) =
    // 2·high (nextFloat 1), so a cutoff starts anywhere between 10 and 40000.
    if (bounds.octave)
        return bounds.low * 0.5f * std::pow (4.0f * bounds.high / bounds.low, random.nextFloat());
    // Linear fields extend 15% of their span past each side, so a UNIT field starts in
    // -0.15..1.15.
    const auto margin = 0.15f * (bounds.high - bounds.low);
    return bounds.low - margin + (bounds.high - bounds.low + 2.0f * margin) * random.nextFloat();
}

Preset drawStartingSound (juce::Random& random)
{
    Preset start;
    // This name and category differ from the generator's, so the test can see both get replaced.
    start.name = "Some Current Sound";
    start.category = "Strings";
    for (const auto* table : {&soundSteps, &laterSteps})
        for (const auto& bounds : *table)
            start.*bounds.field = drawStartValue (bounds, random);
    for (auto choice : keptChoices)
        start.*choice = random.nextInt (6);
    for (auto switchField : keptSwitches)
        start.*switchField = random.nextBool();
    start.filter1Enabled = random.nextBool();
    start.filter2Enabled = random.nextBool();
    // Every matrix slot gets a random switch, a source in 0..11, a target in 0..206 and an amount
    // in -1..1, so any change to the matrix shows up.
    for (size_t slot = 0; slot < Preset::matrixSlotCount; ++slot)
    {
        start.matrixEnabled[slot] = random.nextBool();
        start.matrixSource[slot] = random.nextInt (12);
        start.matrixTarget[slot] = random.nextInt (207);
        start.matrixAmount[slot] = 2.0f * random.nextFloat() - 1.0f;
    }
    // This helper covers the fields outside the tables, and expectUntouchedFieldsKept checks them
    // after generation.
    scrambleUntouchedFields (start, random);
    return start;
}

// Compares every field the generator must not change, with the matrix arrays compared as whole
// arrays.
void expectStructureKept (const Preset& result, const Preset& start)
{
    for (auto choice : keptChoices)
        EXPECT_EQ (result.*choice, start.*choice);
    for (auto switchField : keptSwitches)
        EXPECT_EQ (result.*switchField, start.*switchField);
    EXPECT_EQ (result.matrixEnabled, start.matrixEnabled);
    EXPECT_EQ (result.matrixSource, start.matrixSource);
    EXPECT_EQ (result.matrixTarget, start.matrixTarget);
    EXPECT_EQ (result.matrixAmount, start.matrixAmount);
    expectUntouchedFieldsKept (result, start);
}

TEST (EvolvedPreset, StepsEveryFieldWithinOneStepAndItsBoundsAndKeepsTheStructure)
{
    constexpr int runs = 4000;
    // Separate fixed-seed generators for the starts and for the evolver keep the runs reproducible
    // and keep the start draws out of the evolver's stream.
    juce::Random starts (8080);
    juce::Random random (0xe701e);

    struct Reach
    {
        float up = 0.0f, down = 0.0f;
    };
    // For each field, this keeps the largest upward and downward moves seen, in units of its step,
    // counted only where the full step fits inside the bounds.
    std::vector<Reach> reach (soundSteps.size() + laterSteps.size());
    int firstToggled = 0, secondToggled = 0;

    for (int run = 0; run < runs; ++run)
    {
        const auto start = drawStartingSound (starts);
        const auto result = gen::makeEvolvedPreset (start, random);

        ASSERT_EQ (result.name, "Evolved Solvane");
        ASSERT_EQ (result.category, "User");
        expectStructureKept (result, start);

        const auto toggledFirst = result.filter1Enabled != start.filter1Enabled;
        const auto toggledSecond = result.filter2Enabled != start.filter2Enabled;
        // At most one filter switch may flip in a single evolution.
        ASSERT_FALSE (toggledFirst && toggledSecond);
        firstToggled += toggledFirst ? 1 : 0;
        secondToggled += toggledSecond ? 1 : 0;

        size_t index = 0;
        for (const auto* table : {&soundSteps, &laterSteps})
        {
            for (const auto& bounds : *table)
            {
                const auto before = start.*bounds.field;
                const auto after = result.*bounds.field;
                const auto [lowest, highest] = reachable (bounds, before);
                // A relative slack of 2e-6, applied as an absolute amount for values under 1,
                // absorbs float rounding in the step and in the exp2 products.
                const auto slack = 2.0e-6f * std::max (1.0f, std::abs (before));
                ASSERT_TRUE (after >= bounds.low && after <= bounds.high) << bounds.name << " " << after;
                ASSERT_TRUE (after >= lowest - slack && after <= highest + slack)
                    << bounds.name << " from " << before << " to " << after;

                // Away from the bounds the step uses its whole size in both directions.
                const auto interior = bounds.octave ? (lowest > bounds.low && highest < bounds.high)
                                                    : (before - bounds.step > bounds.low && before + bounds.step < bounds.high);
                // Octave fields count as interior when both ends of the reachable range lie
                // strictly inside the bounds, and linear fields when the unclamped ±step does.
                // Near a bound the clamp would cap the move and hide whether the full step is
                // used.
                if (interior)
                {
                    // Octave moves are measured as log2 of the ratio, so a cutoff going from 1000
                    // to 1117 counts as about +0.16, one full step.
                    const auto moved = bounds.octave ? std::log2 (after / before) : after - before;
                    reach[index].up = std::max (reach[index].up, moved / bounds.step);
                    reach[index].down = std::min (reach[index].down, moved / bounds.step);
                }
                ++index;
            }
        }
        // Stops after the first failing run instead of repeating the same failure for all 4000
        // starts.
        if (HasFailure())
            return;
    }

    size_t index = 0;
    for (const auto* table : {&soundSteps, &laterSteps})
    {
        for (const auto& bounds : *table)
        {
            // Over 4000 runs, each field must have moved more than 95% of its step at least once
            // upward and at least once downward.
            EXPECT_GT (reach[index].up, 0.95f) << bounds.name;
            EXPECT_LT (reach[index].down, -0.95f) << bounds.name;
            ++index;
        }
    }

    // A toggle happens when one draw falls below 0.08 and a second draw then picks one of the two
    // filters, so each filter should flip in about 4% of runs.
    expectShare (firstToggled, runs, 0.04, "filter 1 toggled");
    expectShare (secondToggled, runs, 0.04, "filter 2 toggled");
}

TEST (EvolvedPreset, TakesOneDrawPerFieldInRecordOrderWithTheToggleBetweenEnvelopesAndFilters)
{
    juce::Random seeds (2718);
    juce::Random starts (1414);
    int toggles = 0;
    for (int run = 0; run < 400; ++run)
    {
        // Each run gets its own seed, so the same stream can be rebuilt from scratch.
        const auto seed = seeds.nextInt64();
        const auto start = drawStartingSound (starts);
        juce::Random random (seed);
        const auto result = gen::makeEvolvedPreset (start, random);

        // Replays the stream: the first draw moves the first macro, the draw after the
        // toggle the first cutoff, the last one before the seed the last effect field.
        juce::Random replay (seed);
        // Mirrors how a move is drawn: one nextFloat mapped onto -size..size.
        const auto symmetric = [&replay] (float size) { return size * (2.0f * replay.nextFloat() - 1.0f); };
        const auto firstMove = symmetric (0.1f);
        // Takes one draw for each remaining soundSteps field; this test checks none of those
        // values.
        for (size_t i = 1; i < soundSteps.size(); ++i)
            replay.nextFloat();
        // The toggle check takes one draw, and only when it is under 0.08 does a second draw, a
        // bool, pick the filter, so this branch shifts every later draw.
        if (replay.nextFloat() < 0.08f)
        {
            replay.nextBool();
            ++toggles;
        }
        const auto cutoffMove = symmetric (0.16f);
        // Skips the laterSteps fields between the first cutoff and glowMix, the last entry, which
        // is size − 2 draws.
        for (size_t i = 1; i + 1 < laterSteps.size(); ++i)
            replay.nextFloat();
        const auto lastMove = symmetric (0.015f);

        ASSERT_FLOAT_EQ (result.mainGesture, juce::jlimit (0.0f, 1.0f, start.mainGesture + firstMove));
        ASSERT_FLOAT_EQ (result.filter1Cutoff, juce::jlimit (20.0f, 20000.0f, start.filter1Cutoff * std::exp2 (cutoffMove)));
        // glowMix steps linearly by 0.015 over 0..0.24, matching the last row of laterSteps.
        ASSERT_FLOAT_EQ (result.glowMix, juce::jlimit (0.0f, 0.24f, start.glowMix + lastMove));
        // The generator's own seed is the draw taken right after the last field.
        ASSERT_EQ (result.seed, replay.nextInt64());
    }
    // Ensures at least one run took the toggle path, so the replay's branch was exercised.
    EXPECT_GT (toggles, 0) << "the replay never went through a toggle";
}

// One field with the value it starts at and the range every result must fall in.
struct EdgeCase
{
    const char* label;
    float Preset::*field;
    float start;
    float low, high;
};

TEST (EvolvedPreset, ValuesAtOrBeyondNarrowBoundsComeBackInside)
{
    // Each range is the start ± its step, then clamped. An LFO 1 rate of 5 ± 0.03 gives
    // 4.97..5.03, and an octave distribution of -1 can only rise by 0.08. A start above the bound,
    // like an LFO 1 depth of 0.5, must come back as exactly 0.18, because even 0.5 − 0.025 is
    // still above it. Likewise 50000·2^-0.16 ≈ 44750 still exceeds 20000.
    const EdgeCase cases[] = {
        {"LFO 1 rate of 5 Hz", &Preset::lfo1Rate, 5.0f, 4.97f, 5.03f},
        {"motion env 4 release of 20 s", &Preset::modEnv4Release, 20.0f, 19.9f, 20.1f},
        {"motion env 2 attack of 3 s", &Preset::modEnv2Attack, 3.0f, 2.965f, 3.035f},
        {"octave distribution at -1", &Preset::ensembleOctaveDistribution, -1.0f, -1.0f, -0.92f},
        {"delay time at its floor", &Preset::delayTime, 0.02f, 0.02f, 0.06f},
        {"LFO 1 depth above its bound", &Preset::lfo1Depth, 0.5f, 0.18f, 0.18f},
        {"delay feedback above its bound", &Preset::delayFeedback, 0.85f, 0.7f, 0.7f},
        {"chorus mix above its bound", &Preset::chorusMix, 0.6f, 0.34f, 0.34f},
        {"random 1 bias above its bound", &Preset::rnd1Bias, 0.95f, 0.8f, 0.8f},
        {"cutoff above the top", &Preset::filter1Cutoff, 50000.0f, 20000.0f, 20000.0f},
        {"formant shift of 10 semitones", &Preset::filterFormantShift, 10.0f, 8.8f, 11.2f},
    };

    juce::Random random (777);
    for (const auto& edge : cases)
    {
        SCOPED_TRACE (edge.label);
        Preset start;
        // Only the field under test is set, and every other field keeps Preset's defaults.
        start.*edge.field = edge.start;
        // Fifty draws per case from one running generator sample both directions of the step.
        for (int run = 0; run < 50; ++run)
        {
            const auto value = gen::makeEvolvedPreset (start, random).*edge.field;
            // The 1e-5 margin allows for float rounding at the ends of the range.
            ASSERT_GE (value, edge.low - 1.0e-5f);
            ASSERT_LE (value, edge.high + 1.0e-5f);
        }
    }
}

TEST (EvolvedPresetProcessor, VariesTheCurrentSoundWithoutChangingIt)
{
    // The helper drives the processor's evolveCurrentSolvanePreset and returns the sound before it
    // as current and after it as generated.
    const auto run =
        runPublicGenerator ([] (auto& processor) { return processor.evolveCurrentSolvanePreset(); }, "Evolved Solvane");
    expectStructureKept (run.generated, run.current);
    // mainBrightness steps by at most 0.1, per its row in soundSteps, plus 1e-6 for rounding.
    EXPECT_NEAR (run.generated.mainBrightness, run.current.mainBrightness, 0.1f + 1.0e-6f);
}
} // namespace
