/*
 * Holds two flat snapshots: one for the voice engine, grouped into main, ensemble, gesture, shape,
 * envelope, filter and engine settings, and one for the effects chain, with a switch, settings and
 * a mix per effect. A default-constructed record carries the initialisers shown, so any field left
 * unassigned keeps them. The effects engine clamps the amounts, rates, mixes and type indices it
 * reads. The plain values therefore need no range check before being handed over.
 */
#pragma once

#include <type_traits>

// Per-block records that the processor fills from the parameter state and hands to the
// voice engine and the effects chain. Fields that mirror a parameter bear its ID and hold
// its plain value. The engines only read them, and never keep a pointer beyond one call.

struct SolvaneEngineParameters
{
    float mainGesture = 0.0f;
    float mainEnsembleCore = 0.5f;
    float mainField = 0.0f;
    float mainDynamics = 0.5f;
    float mainDensity = 0.5f;
    float mainSpread = 0.5f;
    float mainTension = 0.5f;
    float mainBrightness = 0.5f;
    float mainAir = 0.5f;
    float mainAttack = 0.28f;
    float mainRelease = 0.62f;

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
    bool filter1Enabled = false;
    bool filter2Enabled = false;
    int filterRouting = 0;
    int filter1Model = 0;
    int filter1Mode = 0;
    int filter1Slope = 0;
    // Unlike the neighbouring fields, the cutoff defaults (10000 and 6500) and filterEnvRelease's
    // 2.0 lie above 1, so these fields are not 0..1 amounts.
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
    float filterEnvRelease = 2.0f;
    float filterEnvCurve = 0.5f;
    float filterEnvVelocity = 0.25f;
    float filterFormantShift = 0.0f;
    float filterAirDamping = 0.0f;
    float filterLowFocus = 0.0f;
    float filterHarmonicTracking = 0.0f;
    float filterStereo = 0.0f;
    float filterMotion = 0.0f;

    float engineGain = 1.0f;
    // Defaults to 1, the same as MarloFxParameters::performanceMode. In the effects engine, mode 1
    // or lower keeps every effect and all eight reverb lines. Mode 2 and above switch off chorus,
    // ensemble, dimension, delay and sparkle/glow.
    int performanceMode = 1;
    bool softClipEnabled = true;
    bool holdEnabled = false;
    bool sustainEnabled = false;
};

// Effect settings for one block. Every mix defaults to 0.0, and setTargets multiplies a stage's
// mix by a factor built from its amount. A default record therefore yields a zero mix target even
// with a switch on, so a switch alone does not make a stage audible.
struct MarloFxParameters
{
    // chorus, ensemble, dimension, delayEnabled and sparkleGlowEnabled only take effect while
    // performanceMode is below 2. reverb is honoured in every mode.
    bool chorus = false;
    float chorusAmount = 0.0f;
    float chorusRate = 0.16f;
    float chorusDepth = 0.44f;
    // The chorus mix target is (0.3 + 0.7 × amount) × mix, capped at 0.72. For example, amount 0.5
    // and mix 0.8 give 0.65 × 0.8 = 0.52.
    float chorusMix = 0.0f;

    bool ensemble = false;
    float ensembleAmount = 0.0f;
    float ensembleRate = 0.11f;
    float ensembleDepth = 0.58f;
    float ensembleSpread = 0.72f;
    float ensembleMix = 0.0f;

    bool dimension = false;
    float dimensionAmount = 0.0f;
    float dimensionRate = 0.18f;
    float dimensionDepth = 0.44f;
    float dimensionSpread = 0.72f;
    float dimensionTone = 0.62f;
    float dimensionMix = 0.0f;

    bool delayEnabled = false;
    // delayType and reverbType select rows of six-entry style tables and are clamped to 0..5.
    // Delay type 0 selects Stereo, and reverbType's default of 2 selects Hall.
    int delayType = 0;
    // Before use, delayTime is clamped to 0.02–1.2, delayFeedback to 0–0.9 and delayMix to 0–0.65.
    float delayTime = 0.46f;
    float delayFeedback = 0.28f;
    float delayMix = 0.0f;

    bool reverb = false;
    int reverbType = 2;
    float reverbAmount = 0.0f;
    float reverbSize = 0.78f;
    float reverbDamp = 0.48f;
    float reverbMix = 0.0f;

    bool sparkleGlowEnabled = false;
    float sparkleAmount = 0.0f;
    float sparkleColor = 0.62f;
    float sparkleMotion = 0.28f;
    float sparkleMix = 0.0f;
    float glowAmount = 0.0f;
    float glowWarmth = 0.6f;
    float glowBloom = 0.38f;
    float glowMix = 0.0f;

    // Mode 2 also caps the reverb mix at 0.48 and runs six reverb lines. Mode 3 and above cap it
    // at 0.3 and run four.
    int performanceMode = 1;
};

// Both records must stay trivially copyable. A member such as a std::vector or std::string would
// fail these checks at compile time.
static_assert (std::is_trivially_copyable_v<SolvaneEngineParameters>);
static_assert (std::is_trivially_copyable_v<MarloFxParameters>);
