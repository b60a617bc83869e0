/*
 * Makes a varied copy of a preset by moving each continuous sound field one small random step. Two
 * constant tables list the fields as member pointers, each with a step size and a clamp range.
 * stepFields walks a table in row order and takes one symmetric draw per row. makeEvolvedPreset
 * steps the sound table first. It then decides whether to flip one filter switch, steps the
 * filter, modulation and effect table, and draws a new seed. Every draw comes from one generator
 * in this fixed order, so the same seeded generator and base give the same result. Inserting or
 * reordering rows shifts every value that follows.
 */
#include "PluginProcessor.h"

#include "PresetGenerators.h"

#include <cmath>

namespace solvane::detail
{
namespace
{
// Chooses how stepFields applies a row's offset: linear adds the offset to the value, octave
// multiplies the value by two raised to the offset.
enum class StepKind
{
    linear,
    octave // frequencies and times move by ratios, so a step is a fraction of an octave
};

// One table row: which float field to step, how far it may move, and the range the result is
// clamped to.
struct FieldStep
{
    float PresetData::*field;
    // Half-width of the offset, which is drawn from [-size, size). On octave rows it is in
    // octaves, so 0.16 scales a value by at most about 1.117 up or 0.895 down.
    float size;
    // Applied after the step, so a base value that is already outside [low, high] is pulled back
    // inside. An octave step on a value of 0 stays 0, and the clamp then raises it to low, for
    // example 20 for a cutoff.
    float low;
    float high;
    StepKind kind = StepKind::linear;
};

using P = PresetData;
// Shorthand so octave rows in the tables read as a fifth initialiser.
constexpr auto octave = StepKind::octave;

// Record order; every row takes exactly one draw.
constexpr FieldStep soundFieldSteps[] = {
    {&P::mainGesture, 0.1f, 0.0f, 1.0f},
    {&P::mainField, 0.1f, 0.0f, 1.0f},
    {&P::mainDynamics, 0.08f, 0.0f, 1.0f},
    {&P::mainDensity, 0.1f, 0.0f, 1.0f},
    {&P::mainSpread, 0.08f, 0.0f, 1.0f},
    {&P::mainTension, 0.08f, 0.0f, 1.0f},
    {&P::mainBrightness, 0.1f, 0.0f, 1.0f},
    {&P::mainAir, 0.08f, 0.0f, 1.0f},
    {&P::mainAttack, 0.06f, 0.0f, 1.0f},
    {&P::mainRelease, 0.08f, 0.0f, 1.5f},

    {&P::ensembleSectionSize, 0.07f, 0.0f, 1.0f},
    {&P::ensembleLowSection, 0.06f, 0.0f, 1.0f},
    {&P::ensembleMidSection, 0.06f, 0.0f, 1.0f},
    {&P::ensembleHighSection, 0.06f, 0.0f, 1.0f},
    {&P::ensembleRegisterSpread, 0.06f, 0.0f, 1.0f},
    {&P::ensembleOctaveDistribution, 0.08f, -1.0f, 1.0f},
    {&P::ensembleTimingDivergence, 0.05f, 0.0f, 1.0f},
    {&P::ensembleBowVariation, 0.05f, 0.0f, 1.0f},
    {&P::ensembleToneVariation, 0.05f, 0.0f, 1.0f},
    {&P::ensemblePhaseDivergence, 0.06f, 0.0f, 1.0f},
    {&P::ensembleResonanceVariation, 0.04f, 0.0f, 1.0f},
    {&P::ensembleControlledDetune, 0.05f, 0.0f, 1.0f},
    {&P::ensembleSectionWidth, 0.06f, 0.0f, 1.0f},
    {&P::ensemblePlayerSpread, 0.06f, 0.0f, 1.0f},
    {&P::ensembleCenterWeight, 0.05f, 0.0f, 1.0f},
    {&P::ensembleNearFarBalance, 0.04f, 0.0f, 1.0f},
    {&P::ensembleStereoDepth, 0.05f, 0.0f, 1.0f},
    {&P::ensembleSeatRandomness, 0.04f, 0.0f, 1.0f},
    {&P::ensembleCohesion, 0.05f, 0.0f, 1.0f},
    {&P::ensembleLayer1Mix, 0.04f, 0.0f, 1.0f},
    {&P::ensembleLayer2Mix, 0.05f, 0.0f, 1.0f},
    {&P::ensembleLayer3Mix, 0.04f, 0.0f, 1.0f},
    {&P::ensembleSectionMotion, 0.05f, 0.0f, 1.0f},
    {&P::ensembleSectionWeight, 0.05f, 0.0f, 1.0f},

    {&P::gestureBowPressure, 0.045f, 0.0f, 1.0f},
    {&P::gestureBowSpeed, 0.045f, 0.0f, 1.0f},
    {&P::gestureContactPosition, 0.045f, 0.0f, 1.0f},
    {&P::gestureRosin, 0.045f, 0.0f, 1.0f},
    {&P::gestureFriction, 0.045f, 0.0f, 1.0f},
    {&P::gestureBowNoise, 0.015f, 0.0f, 0.14f},
    {&P::gestureAttackTransient, 0.045f, 0.0f, 1.0f},
    {&P::gestureBloomTime, 0.045f, 0.0f, 1.0f},
    {&P::gestureSwellDepth, 0.035f, 0.0f, 1.0f},
    {&P::gestureTremoloRate, 0.045f, 0.0f, 1.0f},
    {&P::gestureTremoloDepth, 0.045f, 0.0f, 1.0f},
    {&P::gesturePulseShape, 0.045f, 0.0f, 1.0f},
    {&P::gestureScrape, 0.035f, 0.0f, 1.0f},
    {&P::gestureHarmonicExcitation, 0.045f, 0.0f, 1.0f},
    {&P::gestureEdge, 0.045f, 0.0f, 1.0f},
    {&P::gestureGrain, 0.035f, 0.0f, 1.0f},
    {&P::gestureBodySend, 0.045f, 0.0f, 1.0f},
    {&P::gestureDamping, 0.045f, 0.0f, 1.0f},
    {&P::gestureRetrigger, 0.045f, 0.0f, 1.0f},
    {&P::gestureHumanize, 0.035f, 0.0f, 1.0f},
    {&P::gestureWeight, 0.045f, 0.0f, 1.0f},
    {&P::gestureWidth, 0.045f, 0.0f, 1.0f},
    {&P::gestureMotion, 0.045f, 0.0f, 1.0f},
    {&P::gestureVelocity, 0.045f, 0.0f, 1.0f},

    {&P::shapeFundamental, 0.045f, 0.0f, 1.0f},
    {&P::shapeEvenHarmonics, 0.05f, 0.0f, 1.0f},
    {&P::shapeOddHarmonics, 0.05f, 0.0f, 1.0f},
    {&P::shapeSpectralTilt, 0.045f, 0.0f, 1.0f},
    {&P::shapeInharmonicity, 0.025f, 0.0f, 1.0f},
    {&P::shapeHarmonicFocus, 0.05f, 0.0f, 1.0f},
    {&P::shapeLowBody, 0.045f, 0.0f, 1.0f},
    {&P::shapeMidBody, 0.045f, 0.0f, 1.0f},
    {&P::shapeHighBody, 0.045f, 0.0f, 1.0f},
    {&P::shapeBodyWeight, 0.04f, 0.0f, 1.0f},
    {&P::shapeCavity, 0.035f, 0.0f, 1.0f},
    {&P::shapeBodyDensity, 0.04f, 0.0f, 1.0f},
    {&P::shapeWood, 0.03f, 0.0f, 1.0f},
    {&P::shapeGlass, 0.03f, 0.0f, 1.0f},
    {&P::shapeMetal, 0.028f, 0.0f, 1.0f},
    {&P::shapeCrystal, 0.028f, 0.0f, 1.0f},
    {&P::shapeGrain, 0.025f, 0.0f, 1.0f},
    {&P::shapeEdge, 0.04f, 0.0f, 1.0f},
    {&P::shapeAirLayer, 0.04f, 0.0f, 1.0f},
    {&P::shapeShimmer, 0.025f, 0.0f, 1.0f},
    {&P::shapeBreath, 0.012f, 0.0f, 0.14f},
    {&P::shapeFrost, 0.022f, 0.0f, 1.0f},
    {&P::shapeDamping, 0.04f, 0.0f, 1.0f},
    {&P::shapeDrive, 0.022f, 0.0f, 1.0f},

    {&P::envAmpDecay, 0.035f, 0.0f, 1.0f},
    {&P::envAmpSustain, 0.035f, 0.0f, 1.0f},
    {&P::envAmpCurve, 0.03f, 0.0f, 1.0f},
    {&P::envAmpVelocity, 0.03f, 0.0f, 1.0f},
    {&P::envGestureAttack, 0.03f, 0.0f, 1.0f},
    {&P::envGestureDecay, 0.035f, 0.0f, 1.0f},
    {&P::envGestureSustain, 0.035f, 0.0f, 1.0f},
    {&P::envGestureRelease, 0.035f, 0.0f, 1.5f},
    {&P::envGestureAmount, 0.045f, -1.0f, 1.0f},
    {&P::envGestureVelocity, 0.03f, 0.0f, 1.0f},
    {&P::envBodyAttack, 0.03f, 0.0f, 1.0f},
    {&P::envBodyDecay, 0.035f, 0.0f, 1.0f},
    {&P::envBodySustain, 0.035f, 0.0f, 1.0f},
    {&P::envBodyRelease, 0.035f, 0.0f, 1.5f},
    {&P::envBodyAmount, 0.045f, -1.0f, 1.0f},
    {&P::envBodyVelocity, 0.03f, 0.0f, 1.0f},
    {&P::envSpectralAttack, 0.03f, 0.0f, 1.0f},
    {&P::envSpectralDecay, 0.035f, 0.0f, 1.0f},
    {&P::envSpectralSustain, 0.035f, 0.0f, 1.0f},
    {&P::envSpectralRelease, 0.035f, 0.0f, 1.5f},
    {&P::envSpectralAmount, 0.045f, -1.0f, 1.0f},
    {&P::envSpectralVelocity, 0.03f, 0.0f, 1.0f},
};

// Record order, stepped after the filter switch toggle.
constexpr FieldStep filterModulationAndEffectSteps[] = {
    {&P::filter1Cutoff, 0.16f, 20.0f, 20000.0f, octave},
    {&P::filter1Resonance, 0.035f, 0.0f, 1.0f},
    {&P::filter1Drive, 0.025f, 0.0f, 1.0f},
    {&P::filter1KeyTrack, 0.035f, 0.0f, 1.0f},
    {&P::filter1EnvAmount, 0.045f, -1.0f, 1.0f},
    {&P::filter1Velocity, 0.03f, 0.0f, 1.0f},
    {&P::filter2Cutoff, 0.16f, 20.0f, 20000.0f, octave},
    {&P::filter2Resonance, 0.035f, 0.0f, 1.0f},
    {&P::filter2Drive, 0.025f, 0.0f, 1.0f},
    {&P::filter2KeyTrack, 0.035f, 0.0f, 1.0f},
    {&P::filter2EnvAmount, 0.045f, -1.0f, 1.0f},
    {&P::filterBalance, 0.035f, 0.0f, 1.0f},
    {&P::filterEnvAttack, 0.14f, 0.001f, 10.0f, octave},
    {&P::filterEnvDecay, 0.14f, 0.001f, 20.0f, octave},
    {&P::filterEnvSustain, 0.035f, 0.0f, 1.0f},
    {&P::filterEnvRelease, 0.16f, 0.001f, 45.0f, octave},
    {&P::filterEnvCurve, 0.03f, 0.0f, 1.0f},
    {&P::filterEnvVelocity, 0.03f, 0.0f, 1.0f},
    {&P::filterFormantShift, 1.2f, -24.0f, 24.0f},
    {&P::filterAirDamping, 0.03f, 0.0f, 1.0f},
    {&P::filterLowFocus, 0.045f, -1.0f, 1.0f},
    {&P::filterHarmonicTracking, 0.045f, -1.0f, 1.0f},
    {&P::filterStereo, 0.035f, 0.0f, 1.0f},
    {&P::filterMotion, 0.035f, 0.0f, 1.0f},

    {&P::lfo1Rate, 0.03f, 0.001f, 20.0f},
    {&P::lfo1Depth, 0.025f, 0.0f, 0.18f},
    {&P::lfo1Phase, 0.08f, 0.0f, 1.0f},
    {&P::lfo1Smooth, 0.08f, 0.0f, 1.0f},
    {&P::lfo1Bend, 0.06f, 0.0f, 1.0f},
    {&P::lfo1Bias, 0.05f, 0.0f, 1.0f},
    {&P::lfo2Rate, 0.04f, 0.001f, 20.0f},
    {&P::lfo2Depth, 0.025f, 0.0f, 0.16f},
    {&P::lfo2Phase, 0.08f, 0.0f, 1.0f},
    {&P::lfo2Smooth, 0.08f, 0.0f, 1.0f},
    {&P::lfo2Bend, 0.06f, 0.0f, 1.0f},
    {&P::lfo2Bias, 0.05f, 0.0f, 1.0f},
    {&P::lfo3Rate, 0.025f, 0.001f, 20.0f},
    {&P::lfo3Depth, 0.02f, 0.0f, 0.14f},
    {&P::lfo3Phase, 0.08f, 0.0f, 1.0f},
    {&P::lfo3Smooth, 0.08f, 0.0f, 1.0f},
    {&P::lfo3Bend, 0.06f, 0.0f, 1.0f},
    {&P::lfo3Bias, 0.05f, 0.0f, 1.0f},
    {&P::rnd1Rate, 0.06f, 0.001f, 1.0f},
    {&P::rnd1Depth, 0.03f, 0.0f, 0.18f},
    {&P::rnd1Smooth, 0.1f, 0.0f, 1.0f},
    {&P::rnd1Bias, 0.06f, 0.2f, 0.8f},
    {&P::rnd2Rate, 0.05f, 0.001f, 1.0f},
    {&P::rnd2Depth, 0.025f, 0.0f, 0.16f},
    {&P::rnd2Smooth, 0.1f, 0.0f, 1.0f},
    {&P::rnd2Bias, 0.06f, 0.2f, 0.8f},
    {&P::modEnv1Attack, 0.03f, 0.001f, 30.0f},
    {&P::modEnv1Decay, 0.04f, 0.001f, 30.0f},
    {&P::modEnv1Sustain, 0.035f, 0.0f, 1.0f},
    {&P::modEnv1Release, 0.05f, 0.001f, 45.0f},
    {&P::modEnv1Curve, 0.03f, 0.0f, 1.0f},
    {&P::modEnv1Velocity, 0.025f, 0.0f, 1.0f},
    {&P::modEnv2Attack, 0.035f, 0.001f, 30.0f},
    {&P::modEnv2Decay, 0.05f, 0.001f, 30.0f},
    {&P::modEnv2Sustain, 0.035f, 0.0f, 1.0f},
    {&P::modEnv2Release, 0.065f, 0.001f, 45.0f},
    {&P::modEnv2Curve, 0.03f, 0.0f, 1.0f},
    {&P::modEnv2Velocity, 0.025f, 0.0f, 1.0f},
    {&P::modEnv3Attack, 0.05f, 0.001f, 30.0f},
    {&P::modEnv3Decay, 0.06f, 0.001f, 30.0f},
    {&P::modEnv3Sustain, 0.035f, 0.0f, 1.0f},
    {&P::modEnv3Release, 0.08f, 0.001f, 45.0f},
    {&P::modEnv3Curve, 0.03f, 0.0f, 1.0f},
    {&P::modEnv3Velocity, 0.025f, 0.0f, 1.0f},
    {&P::modEnv4Attack, 0.07f, 0.001f, 30.0f},
    {&P::modEnv4Decay, 0.08f, 0.001f, 30.0f},
    {&P::modEnv4Sustain, 0.035f, 0.0f, 1.0f},
    {&P::modEnv4Release, 0.1f, 0.001f, 45.0f},
    {&P::modEnv4Curve, 0.03f, 0.0f, 1.0f},
    {&P::modEnv4Velocity, 0.025f, 0.0f, 1.0f},

    {&P::chorusAmount, 0.035f, 0.0f, 1.0f},
    {&P::chorusRate, 0.025f, 0.01f, 1.2f},
    {&P::chorusDepth, 0.035f, 0.0f, 1.0f},
    {&P::chorusMix, 0.025f, 0.0f, 0.34f},
    {&P::ensembleAmount, 0.035f, 0.0f, 1.0f},
    {&P::ensembleRate, 0.02f, 0.01f, 1.2f},
    {&P::ensembleDepth, 0.035f, 0.0f, 1.0f},
    {&P::ensembleSpread, 0.035f, 0.0f, 1.0f},
    {&P::ensembleMix, 0.025f, 0.0f, 0.34f},
    {&P::dimensionAmount, 0.035f, 0.0f, 1.0f},
    {&P::dimensionRate, 0.02f, 0.01f, 1.2f},
    {&P::dimensionDepth, 0.035f, 0.0f, 1.0f},
    {&P::dimensionSpread, 0.035f, 0.0f, 1.0f},
    {&P::dimensionTone, 0.035f, 0.0f, 1.0f},
    {&P::dimensionMix, 0.022f, 0.0f, 0.32f},
    {&P::delayTime, 0.04f, 0.02f, 1.2f},
    {&P::delayFeedback, 0.03f, 0.0f, 0.7f},
    {&P::delayMix, 0.018f, 0.0f, 0.24f},
    {&P::reverbAmount, 0.035f, 0.0f, 1.0f},
    {&P::reverbSize, 0.035f, 0.0f, 1.0f},
    {&P::reverbDamp, 0.035f, 0.0f, 1.0f},
    {&P::reverbMix, 0.024f, 0.0f, 0.42f},
    {&P::sparkleAmount, 0.025f, 0.0f, 1.0f},
    {&P::sparkleColor, 0.03f, 0.0f, 1.0f},
    {&P::sparkleMotion, 0.025f, 0.0f, 1.0f},
    {&P::sparkleMix, 0.015f, 0.0f, 0.22f},
    {&P::glowAmount, 0.025f, 0.0f, 1.0f},
    {&P::glowWarmth, 0.03f, 0.0f, 1.0f},
    {&P::glowBloom, 0.03f, 0.0f, 1.0f},
    {&P::glowMix, 0.015f, 0.0f, 0.24f},
};

// Takes exactly one draw per row, even when the clamp undoes the step. Example: mainRelease at
// 1.45 with size 0.08 and an offset of +0.07 gives 1.52, which is clamped to 1.5.
template <size_t count> void stepFields (PresetData& preset, const FieldStep (&steps)[count], PresetDraws& draw)
{
    for (const auto& step : steps)
    {
        // The reference reaches into the caller's preset through the member pointer, so the write
        // lands in the copy being evolved.
        auto& value = preset.*step.field;
        // symmetric returns size * (2u - 1). With size 0.1 and u = 0.75 the offset is +0.05.
        const auto offset = draw.symmetric (step.size);
        // Example of an octave row: filterEnvRelease at 2.0 with an offset of +0.16 becomes about
        // 2.23, and with -0.16 about 1.79.
        const auto stepped = step.kind == StepKind::octave ? value * std::exp2 (offset) : value + offset;
        value = juce::jlimit (step.low, step.high, stepped);
    }
}

// Chance per evolve that one filter switch flips: 0.08, about one evolve in twelve and a half.
constexpr float filterToggleChance = 0.08f;
} // namespace

// Fields named in neither table, apart from the filter switches, name, category and seed, keep
// their base values unchanged.
PresetData makeEvolvedPreset (const PresetData& base, juce::Random& random)
{
    // The draw helper holds a reference to random, so its draws and the final nextInt64 advance
    // one shared sequence.
    PresetDraws draw{random};
    auto preset = base;
    preset.name = "Evolved Solvane";
    preset.category = "User";

    // Stepped before the toggle test so that the draw order stays fixed: sound rows, then the
    // toggle draws, then the second table.
    stepFields (preset, soundFieldSteps, draw);

    // This unit draw is always taken. The coin below is taken only when the toggle happens, so the
    // second table starts one draw later in that case.
    if (draw.unit() < filterToggleChance)
    {
        // Only one switch flips: filter 1 on a true coin, filter 2 otherwise. A filter can
        // therefore be switched off as well as on.
        if (draw.coin())
            preset.filter1Enabled = !preset.filter1Enabled;
        else
            preset.filter2Enabled = !preset.filter2Enabled;
    }

    // Stepped whatever the filter and effect switches hold, so parameters of disabled units still
    // drift.
    stepFields (preset, filterModulationAndEffectSteps, draw);

    // Drawn last from the same generator, after every step.
    preset.seed = random.nextInt64();
    return preset;
}
} // namespace solvane::detail

// Evolves from the processor's captured current preset data. A default-constructed juce::Random is
// seeded by JUCE itself, so each call gives a different variation.
SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::evolveCurrentSolvanePreset()
{
    juce::Random random;
    return solvane::detail::makeEvolvedPreset (captureCurrentPresetData(), random);
}
