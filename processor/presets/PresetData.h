/*
 * Holds one complete preset as a plain value record that the catalogue returns by copy.
 * PresetFields maps each member through a member pointer to a parameter ID that equals the
 * member's name, along with a tree key. Capture fills the members from raw parameter values, and
 * apply writes them back clamped to each parameter's range. Name, category and seed are not
 * parameters; they travel through the processor's locked current-preset fields. A member with no
 * entry in the field table is never captured, applied or saved.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// One complete sound: identity, every sound parameter in its own units, the twelve
// matrix slots and the voices' random seed. The defaults are the record's own and are
// deliberately not the parameters' defaults.
struct SolvaneOrvinXPresetData
{
    // Sizes the four parallel matrix arrays. Slot i uses array index i and parameter IDs numbered
    // i + 1, for example "matrix1Source" for index 0.
    static constexpr int matrixSlotCount = 12;

    // Name and category bypass the field table. The category is matched by exact string against
    // the catalogue's category lists.
    juce::String name { "Aurelium Thread" };
    juce::String category { "Leads" };

    // Float members are number fields: the raw parameter value is captured as is, and on apply
    // writeParameter clamps it into the parameter's range.
    float mainGesture = 0.42f;
    float mainField = 0.34f;
    float mainDynamics = 0.5f;
    float mainDensity = 0.48f;
    float mainSpread = 0.52f;
    float mainTension = 0.68f;
    float mainBrightness = 0.55f;
    float mainAir = 0.46f;
    float mainAttack = 0.28f;
    float mainRelease = 0.44f;
    // Int members are choice fields: capture rounds the raw value to the nearest integer, and
    // apply writes it back as a float.
    int mainEnsembleCore = 3;

    float ensembleSectionSize = 0.66f;
    float ensembleLowSection = 0.55f;
    float ensembleMidSection = 0.72f;
    float ensembleHighSection = 0.48f;
    float ensembleRegisterSpread = 0.45f;
    float ensembleOctaveDistribution = 0.0f;
    float ensembleTimingDivergence = 0.0f;
    float ensembleBowVariation = 0.0f;
    float ensembleToneVariation = 0.0f;
    float ensemblePhaseDivergence = 1.0f;
    float ensembleResonanceVariation = 0.0f;
    float ensembleControlledDetune = 0.34f;
    float ensembleSectionWidth = 0.72f;
    float ensemblePlayerSpread = 0.66f;
    float ensembleCenterWeight = 0.0f;
    float ensembleNearFarBalance = 0.5f;
    float ensembleStereoDepth = 0.42f;
    float ensembleSeatRandomness = 0.0f;
    float ensembleCohesion = 0.72f;
    float ensembleLayer1Mix = 0.82f;
    float ensembleLayer2Mix = 0.48f;
    float ensembleLayer3Mix = 0.22f;
    float ensembleSectionMotion = 0.22f;
    float ensembleSectionWeight = 0.58f;

    float gestureBowPressure = 0.34f;
    float gestureBowSpeed = 0.5f;
    float gestureContactPosition = 0.5f;
    float gestureRosin = 0.35f;
    float gestureFriction = 0.2f;
    float gestureBowNoise = 0.0f;
    float gestureAttackTransient = 0.35f;
    float gestureBloomTime = 0.45f;
    float gestureSwellDepth = 0.0f;
    float gestureTremoloRate = 0.5f;
    float gestureTremoloDepth = 0.5f;
    float gesturePulseShape = 0.5f;
    float gestureScrape = 0.0f;
    float gestureHarmonicExcitation = 0.5f;
    float gestureEdge = 0.5f;
    float gestureGrain = 0.0f;
    float gestureBodySend = 0.5f;
    float gestureDamping = 0.5f;
    float gestureRetrigger = 0.5f;
    float gestureHumanize = 0.0f;
    float gestureWeight = 0.5f;
    float gestureWidth = 0.5f;
    float gestureMotion = 0.5f;
    float gestureVelocity = 0.5f;

    float shapeFundamental = 0.5f;
    float shapeEvenHarmonics = 0.5f;
    float shapeOddHarmonics = 0.5f;
    float shapeSpectralTilt = 0.5f;
    float shapeInharmonicity = 0.0f;
    float shapeHarmonicFocus = 0.5f;
    float shapeLowBody = 0.5f;
    float shapeMidBody = 0.5f;
    float shapeHighBody = 0.5f;
    float shapeBodyWeight = 0.5f;
    float shapeCavity = 0.0f;
    float shapeBodyDensity = 0.5f;
    float shapeWood = 0.0f;
    float shapeGlass = 0.0f;
    float shapeMetal = 0.0f;
    float shapeCrystal = 0.0f;
    float shapeGrain = 0.0f;
    float shapeEdge = 0.5f;
    float shapeAirLayer = 0.5f;
    float shapeShimmer = 0.0f;
    float shapeBreath = 0.0f;
    float shapeFrost = 0.0f;
    float shapeDamping = 0.5f;
    float shapeDrive = 0.0f;

    float envAmpDecay = 0.0f;
    float envAmpSustain = 1.0f;
    float envAmpCurve = 0.5f;
    float envAmpVelocity = 0.5f;
    float envGestureAttack = 0.08f;
    float envGestureDecay = 0.22f;
    float envGestureSustain = 0.72f;
    float envGestureRelease = 0.3f;
    float envGestureAmount = 0.0f;
    float envGestureVelocity = 0.5f;
    float envBodyAttack = 0.18f;
    float envBodyDecay = 0.38f;
    float envBodySustain = 0.78f;
    float envBodyRelease = 0.58f;
    float envBodyAmount = 0.0f;
    float envBodyVelocity = 0.5f;
    float envSpectralAttack = 0.1f;
    float envSpectralDecay = 0.3f;
    float envSpectralSustain = 0.68f;
    float envSpectralRelease = 0.42f;
    float envSpectralAmount = 0.0f;
    float envSpectralVelocity = 0.5f;

    // Bool members are toggle fields: capture treats a raw value of 0.5 or more as true, and apply
    // writes 1 or 0. In older trees both filter switches read the shared key "filterEnabled".
    bool filter1Enabled = false;
    bool filter2Enabled = false;
    int filterRouting = 0;
    int filter1Model = 0;
    int filter1Mode = 0;
    int filter1Slope = 0;
    // Values are in the parameter's own units, not 0–1. writeParameter maps them to 0–1, and a
    // value beyond the range is taken at its nearest end.
    float filter1Cutoff = 10000.0f;
    float filter1Resonance = 0.12f;
    float filter1Drive = 0.05f;
    float filter1KeyTrack = 0.25f;
    float filter1EnvAmount = 0.0f;
    float filter1Velocity = 0.2f;
    int filter2Model = 0;
    int filter2Mode = 0;
    int filter2Slope = 0;
    float filter2Cutoff = 6500.0f;
    float filter2Resonance = 0.08f;
    float filter2Drive = 0.0f;
    float filter2KeyTrack = 0.15f;
    float filter2EnvAmount = 0.0f;
    float filterBalance = 0.35f;
    float filterEnvAttack = 0.05f;
    float filterEnvDecay = 0.6f;
    float filterEnvSustain = 0.72f;
    // Above 1, like the mod-envelope times below, so these fields are not normalised values.
    float filterEnvRelease = 2.0f;
    float filterEnvCurve = 0.5f;
    float filterEnvVelocity = 0.25f;
    float filterFormantShift = 0.0f;
    float filterAirDamping = 0.0f;
    float filterLowFocus = 0.0f;
    float filterHarmonicTracking = 0.0f;
    float filterStereo = 0.0f;
    float filterMotion = 0.0f;

    bool lfo1Enabled = true;
    float lfo1Rate = 0.08f;
    float lfo1Depth = 0.1f;
    float lfo1Phase = 0.0f;
    float lfo1Smooth = 0.08f;
    float lfo1Bend = 0.5f;
    float lfo1Bias = 0.5f;
    int lfo1Shape = 0;

    bool lfo2Enabled = true;
    float lfo2Rate = 0.1f;
    float lfo2Depth = 0.03f;
    float lfo2Phase = 0.0f;
    float lfo2Smooth = 0.08f;
    float lfo2Bend = 0.5f;
    float lfo2Bias = 0.5f;
    int lfo2Shape = 0;

    bool lfo3Enabled = true;
    float lfo3Rate = 0.16f;
    float lfo3Depth = 0.08f;
    float lfo3Phase = 0.0f;
    float lfo3Smooth = 0.08f;
    float lfo3Bend = 0.5f;
    float lfo3Bias = 0.5f;
    int lfo3Shape = 0;

    bool rnd1Enabled = true;
    float rnd1Rate = 0.18f;
    float rnd1Depth = 0.2f;
    float rnd1Smooth = 0.3f;
    float rnd1Bias = 0.5f;

    bool rnd2Enabled = true;
    float rnd2Rate = 0.1f;
    float rnd2Depth = 0.14f;
    float rnd2Smooth = 0.34f;
    float rnd2Bias = 0.5f;

    bool modEnv1Enabled = true;
    float modEnv1Attack = 0.08f;
    float modEnv1Decay = 0.42f;
    float modEnv1Sustain = 0.62f;
    float modEnv1Release = 1.4f;
    float modEnv1Curve = 0.5f;
    float modEnv1Velocity = 0.35f;

    bool modEnv2Enabled = true;
    float modEnv2Attack = 0.45f;
    float modEnv2Decay = 1.2f;
    float modEnv2Sustain = 0.74f;
    float modEnv2Release = 3.2f;
    float modEnv2Curve = 0.42f;
    float modEnv2Velocity = 0.2f;

    bool modEnv3Enabled = true;
    float modEnv3Attack = 1.2f;
    float modEnv3Decay = 2.4f;
    float modEnv3Sustain = 0.52f;
    float modEnv3Release = 6.5f;
    float modEnv3Curve = 0.58f;
    float modEnv3Velocity = 0.12f;

    bool modEnv4Enabled = true;
    float modEnv4Attack = 3.2f;
    float modEnv4Decay = 4.8f;
    float modEnv4Sustain = 0.68f;
    float modEnv4Release = 12.0f;
    float modEnv4Curve = 0.5f;
    float modEnv4Velocity = 0.08f;

    bool modulationBypass = false;
    bool filterBypass = false;
    bool softClipEnabled = true;

    // Value-initialised to false, 0 and 0.0. Because matrixSlotIsActive needs a source and target
    // above 0, every default slot is inactive.
    std::array<bool, matrixSlotCount> matrixEnabled {};
    // On apply, sources are clamped to 0 to modulationSourceCount - 1 and targets to 0 to
    // modulationTargetRowCount - 1; capture does not clamp them.
    std::array<int, matrixSlotCount> matrixSource {};
    std::array<int, matrixSlotCount> matrixTarget {};
    // Clamped to −1 to 1 on apply.
    std::array<float, matrixSlotCount> matrixAmount {};

    // The effect tree keys differ from these names, for example chorus is saved as "chorusEnabled"
    // and sparkleAmount as "glassAmount". The parameter IDs still equal the member names.
    bool chorus = true;
    float chorusAmount = 0.64f;
    float chorusRate = 0.16f;
    float chorusDepth = 0.44f;
    float chorusMix = 0.26f;
    bool ensemble = false;
    float ensembleAmount = 0.0f;
    float ensembleRate = 0.11f;
    float ensembleDepth = 0.58f;
    float ensembleSpread = 0.72f;
    float ensembleMix = 0.34f;
    bool dimension = false;
    float dimensionAmount = 0.0f;
    float dimensionRate = 0.18f;
    float dimensionDepth = 0.44f;
    float dimensionSpread = 0.72f;
    float dimensionTone = 0.62f;
    float dimensionMix = 0.26f;
    bool delayEnabled = false;
    int delayType = 0;
    float delayTime = 0.46f;
    float delayFeedback = 0.28f;
    float delayMix = 0.12f;
    bool reverb = true;
    int reverbType = 2;
    float reverbAmount = 0.68f;
    float reverbSize = 0.78f;
    float reverbDamp = 0.48f;
    float reverbMix = 0.32f;
    bool sparkleGlowEnabled = true;
    float sparkleAmount = 0.22f;
    float sparkleColor = 0.62f;
    float sparkleMotion = 0.28f;
    float sparkleMix = 0.24f;
    float glowAmount = 0.28f;
    float glowWarmth = 0.6f;
    float glowBloom = 0.38f;
    float glowMix = 0.24f;

    // Legacy group fields, still captured and applied through the table like the others.
    int waveType = 0;
    int osc2WaveType = 2;
    int osc1Coarse = 0;
    int osc2Coarse = 0;
    float oscMix = 0.52f;
    // Saved under "output"; older trees carry it as "gain", and migrateOlderOutputLevel converts
    // such values. The default is about 0.818.
    float output = 9.0f / 11.0f;
    float cutoff = 6200.0f;
    float resonance = 0.18f;
    float filterDrive = 0.16f;
    float glideTime = 0.0f;
    int unisonVoices = 8;
    float unisonSpread = 18.0f;
    int engine1Mode = 1;
    int engine2Mode = 2;
    int engine3Mode = 3;

    // Not a parameter: apply passes it to engine.setRandomSeed, and capture reads it back from the
    // current-preset state.
    std::int64_t seed = 1;
};
