/*
 * Builds the profile layers of the factory library: a fixed base sound, nine instrument profiles
 * read from a column table, fourteen articulation profiles and six space profiles. Articulation
 * and space changes are lists of ProfileSteps that applySteps walks in order; each step sets one
 * float field through a member pointer, adds to it with a 0..1 clamp, scales it, or caps it. The
 * instrument table instead holds one value per profile for each field, with NaN marking fields to
 * leave alone. Every function edits the preset in place, so its result depends on the values
 * earlier steps left there.
 */
#include "FactoryPresetBuilder.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace solvane::factory
{
namespace
{
using P = PresetData;

// How a step combines its value with the field: set overwrites, addClamped adds and then clamps to
// 0..1, scale multiplies, and limitAbove caps at the value.
enum StepKind
{
    set,
    // The clamp makes this fit only fields kept in 0..1; applied to a cutoff in hertz it would cut
    // the field to 1.
    addClamped,
    scale,
    limitAbove
};

struct ProfileStep
{
    // A pointer to a float member of PresetData, so steps reach only float fields; int and bool
    // switches are written directly instead.
    float P::*field;
    StepKind kind;
    float value;
};

// Steps run in list order, so two steps on one field compose; BrightContact scales the cutoff by
// 1.22 and then caps it at 18000 Hz. set and scale apply no clamp, which lets steps hold hertz
// values or times above 1.
void applySteps (PresetData& preset, std::initializer_list<ProfileStep> steps)
{
    for (const auto& step : steps)
    {
        // A reference through the member pointer, so each kind writes straight back into the
        // preset.
        auto& field = preset.*(step.field);
        switch (step.kind)
        {
            case set:
                field = step.value;
                break;
            case addClamped:
                field = clamp01 (field + step.value);
                break;
            case scale:
                // No clamp here: 0.11 scaled by 0.72 gives 0.0792, and a cutoff scaled by 1.22 can
                // pass 18000 unless a limitAbove step follows.
                field *= step.value;
                break;
            case limitAbove:
                // Lowers only: values already at or below the cap are unchanged.
                atMost (field, step.value);
                break;
        }
    }
}

// Equals the number of InstrumentProfile enumerators; every row in instrumentRows has exactly this
// many columns, and applyInstrumentProfile's range check relies on it.
constexpr int instrumentProfileCount = 9;
// NaN marks a column to skip. It is tested with std::isnan because NaN never compares equal, not
// even to itself.
constexpr float keep = std::numeric_limits<float>::quiet_NaN();

struct InstrumentRow
{
    float P::*field;
    std::array<float, instrumentProfileCount> values; // keep leaves the field as it is
};

// One column per instrument profile, in enumeration order.
const InstrumentRow instrumentRows[] = {
    {&P::mainDensity, {0.24f, 0.28f, 0.3f, 0.34f, 0.68f, 0.7f, 0.74f, 0.78f, 0.84f}},
    {&P::mainSpread, {0.18f, 0.16f, 0.15f, 0.13f, 0.68f, 0.62f, 0.58f, 0.48f, 0.76f}},
    {&P::mainTension, {0.5f, 0.44f, 0.4f, 0.34f, 0.48f, 0.44f, 0.4f, 0.34f, 0.44f}},
    {&P::mainBrightness, {0.7f, 0.53f, 0.42f, 0.27f, 0.66f, 0.52f, 0.41f, 0.27f, 0.54f}},
    {&P::mainAir, {0.5f, 0.34f, 0.24f, 0.13f, 0.46f, 0.34f, 0.25f, 0.14f, 0.38f}},
    {&P::ensembleSectionSize, {0.12f, 0.14f, 0.16f, 0.18f, 0.72f, 0.76f, 0.82f, 0.88f, 0.9f}},
    {&P::ensembleLowSection, {0.16f, 0.42f, 0.84f, 1.0f, 0.18f, 0.4f, 0.9f, 1.0f, 0.74f}},
    {&P::ensembleMidSection, {0.54f, 0.92f, 0.82f, 0.54f, 0.62f, 0.94f, 0.84f, 0.56f, 0.86f}},
    {&P::ensembleHighSection, {0.96f, 0.48f, 0.24f, 0.1f, 0.96f, 0.46f, 0.22f, 0.1f, 0.7f}},
    {&P::ensembleRegisterSpread, {0.2f, 0.22f, 0.2f, 0.18f, 0.48f, 0.44f, 0.4f, 0.36f, 0.58f}},
    {&P::ensembleOctaveDistribution, {0.06f, -0.01f, -0.06f, -0.18f, 0.06f, keep, -0.05f, -0.16f, keep}},
    {&P::ensembleTimingDivergence, {keep, keep, keep, keep, 0.1f, 0.11f, 0.12f, 0.1f, 0.14f}},
    {&P::ensembleBowVariation, {keep, keep, keep, keep, 0.14f, 0.15f, 0.16f, 0.14f, 0.17f}},
    {&P::ensembleToneVariation, {keep, keep, keep, keep, 0.11f, 0.13f, 0.14f, 0.12f, 0.15f}},
    {&P::ensemblePhaseDivergence, {keep, keep, keep, keep, 0.78f, 0.76f, 0.72f, 0.66f, 0.82f}},
    {&P::ensembleResonanceVariation, {keep, keep, keep, keep, 0.08f, 0.1f, 0.12f, 0.14f, 0.12f}},
    {&P::ensembleControlledDetune, {0.06f, 0.05f, 0.05f, 0.04f, 0.3f, 0.28f, 0.26f, 0.22f, 0.32f}},
    {&P::ensembleSectionWidth, {0.12f, 0.11f, 0.1f, 0.09f, 0.74f, 0.68f, 0.62f, 0.48f, 0.82f}},
    {&P::ensemblePlayerSpread, {0.12f, 0.1f, 0.1f, 0.08f, 0.72f, 0.66f, 0.6f, 0.46f, 0.8f}},
    {&P::ensembleCenterWeight, {0.78f, 0.8f, 0.82f, 0.86f, 0.04f, 0.08f, 0.12f, 0.22f, 0.08f}},
    {&P::ensembleNearFarBalance, {keep, keep, keep, keep, keep, keep, keep, keep, 0.54f}},
    {&P::ensembleStereoDepth, {0.1f, 0.09f, 0.08f, 0.06f, 0.48f, 0.42f, 0.38f, 0.28f, 0.58f}},
    {&P::ensembleSeatRandomness, {keep, keep, keep, keep, 0.1f, 0.12f, 0.12f, 0.08f, 0.14f}},
    {&P::ensembleCohesion, {0.98f, 0.98f, 0.98f, 0.99f, 0.78f, 0.76f, 0.74f, 0.8f, 0.72f}},
    {&P::ensembleLayer1Mix, {0.8f, 0.88f, 0.96f, 1.0f, 0.8f, 0.88f, 0.96f, 1.0f, 0.9f}},
    {&P::ensembleLayer2Mix, {0.46f, 0.52f, 0.54f, 0.5f, 0.52f, 0.54f, 0.56f, 0.5f, 0.56f}},
    {&P::ensembleLayer3Mix, {0.3f, 0.2f, 0.16f, 0.1f, 0.3f, 0.2f, 0.16f, 0.1f, 0.22f}},
    {&P::ensembleSectionMotion, {keep, keep, keep, keep, 0.22f, 0.2f, 0.18f, 0.14f, 0.24f}},
    {&P::ensembleSectionWeight, {0.42f, 0.58f, 0.76f, 0.92f, 0.46f, 0.62f, 0.78f, 0.94f, 0.68f}},
    {&P::shapeFundamental, {0.46f, 0.6f, 0.76f, 0.92f, 0.48f, 0.62f, 0.78f, 0.94f, 0.66f}},
    {&P::shapeEvenHarmonics, {0.6f, 0.68f, 0.72f, 0.74f, 0.62f, 0.7f, 0.74f, 0.76f, 0.68f}},
    {&P::shapeOddHarmonics, {0.68f, 0.5f, 0.44f, 0.34f, 0.66f, 0.5f, 0.44f, 0.34f, 0.52f}},
    {&P::shapeSpectralTilt, {0.64f, 0.48f, 0.38f, 0.28f, 0.62f, 0.48f, 0.38f, 0.28f, 0.5f}},
    {&P::shapeHarmonicFocus, {0.66f, 0.6f, 0.56f, 0.52f, keep, keep, keep, keep, keep}},
    {&P::shapeLowBody, {0.26f, 0.46f, 0.92f, 1.0f, 0.24f, 0.44f, 0.94f, 1.0f, 0.76f}},
    {&P::shapeMidBody, {0.58f, 0.94f, 0.8f, 0.6f, 0.62f, 0.94f, 0.82f, 0.62f, 0.86f}},
    {&P::shapeHighBody, {0.9f, 0.48f, 0.24f, 0.12f, 0.92f, 0.46f, 0.22f, 0.1f, 0.68f}},
    {&P::shapeBodyWeight, {0.44f, 0.66f, 0.82f, 0.96f, 0.48f, 0.68f, 0.84f, 0.98f, 0.72f}},
    {&P::shapeCavity, {0.16f, 0.34f, 0.5f, 0.68f, 0.18f, 0.34f, 0.52f, 0.7f, 0.4f}},
    {&P::shapeBodyDensity, {0.42f, 0.64f, 0.76f, 0.88f, 0.46f, 0.66f, 0.78f, 0.9f, 0.7f}},
    {&P::shapeWood, {0.62f, 0.8f, 0.88f, 0.96f, 0.66f, 0.82f, 0.9f, 0.98f, 0.82f}},
    {&P::shapeEdge, {0.62f, 0.46f, 0.38f, 0.3f, 0.6f, 0.46f, 0.38f, 0.3f, 0.5f}},
    {&P::shapeAirLayer, {0.62f, 0.38f, 0.28f, 0.18f, 0.58f, 0.38f, 0.28f, 0.18f, 0.42f}},
    {&P::shapeDamping, {0.42f, 0.56f, 0.64f, 0.72f, 0.44f, 0.56f, 0.64f, 0.72f, 0.56f}},
    {&P::filter1Cutoff, {13200.0f, 9000.0f, 6500.0f, 4200.0f, 12500.0f, 8800.0f, 6300.0f, 4100.0f, 9000.0f}},
    {&P::filter1Resonance, {0.08f, 0.09f, 0.1f, 0.11f, keep, keep, keep, keep, keep}},
    {&P::filter1KeyTrack, {0.42f, 0.34f, 0.26f, 0.2f, 0.4f, 0.34f, 0.26f, 0.18f, 0.3f}},
    {&P::filterAirDamping, {0.1f, 0.22f, 0.34f, 0.46f, keep, keep, keep, keep, keep}},
    {&P::filterLowFocus, {-0.2f, 0.06f, 0.3f, 0.62f, keep, keep, 0.32f, 0.68f, 0.16f}},
    {&P::filterHarmonicTracking, {0.34f, 0.24f, 0.16f, 0.1f, keep, keep, keep, keep, keep}},
};

// Ensemble core per instrument profile: 0 for the four solo profiles, 2 for the four section
// profiles and 3 for the full ensemble.
constexpr std::array<int, instrumentProfileCount> instrumentEnsembleCores{0, 0, 0, 0, 2, 2, 2, 2, 3};

// The non-float switches of a space profile, held apart from the float steps because ProfileStep
// addresses only floats.
struct SpaceSwitches
{
    int reverbType;
    // The three flags can only switch an effect on; false leaves the effect in whatever state the
    // preset already has.
    bool ensemble;
    bool dimension;
    bool delay;
    // Read only when delay is true.
    int delayType;
};

// Equals the number of SpaceProfile enumerators and the row count of spaceSwitches; the range
// check in applySpaceProfile depends on it.
constexpr int spaceProfileCount = 6;
// Indexed by SpaceProfile. Hall and LargeHall share reverb type 2 and enable the ensemble,
// Cathedral and Cloud enable the dimension, and only Cloud enables the delay, with type 5.
constexpr std::array<SpaceSwitches, spaceProfileCount> spaceSwitches{{
    {0, false, false, false, 0},
    {1, false, false, false, 0},
    {2, true, false, false, 0},
    {2, true, false, false, 0},
    {4, false, true, false, 0},
    {5, false, true, true, 5},
}};
} // namespace

// Writes each listed field to a fixed value, replacing whatever the preset held. Later steps that
// scale, add to or bound a field read the value present, so when the base comes first their
// results start from these numbers.
void applyBaseSound (PresetData& preset)
{
    // mainField sixth(1) is 1/6, the second of the seven macro positions. The reverb values match
    // the Chamber space profile's, in keeping with reverbType 1 below.
    applySteps (preset, {{&P::mainGesture, set, 0.0f},
                         {&P::mainField, set, sixth (1)},
                         {&P::mainDynamics, set, 0.62f},
                         {&P::mainDensity, set, 0.36f},
                         {&P::mainSpread, set, 0.28f},
                         {&P::mainTension, set, 0.42f},
                         {&P::mainBrightness, set, 0.56f},
                         {&P::mainAir, set, 0.34f},
                         {&P::mainAttack, set, 0.22f},
                         {&P::mainRelease, set, 0.58f},
                         {&P::ensembleSectionSize, set, 0.24f},
                         {&P::ensembleLowSection, set, 0.48f},
                         {&P::ensembleMidSection, set, 0.68f},
                         {&P::ensembleHighSection, set, 0.54f},
                         {&P::ensembleRegisterSpread, set, 0.28f},
                         {&P::ensembleTimingDivergence, set, 0.02f},
                         {&P::ensembleBowVariation, set, 0.04f},
                         {&P::ensembleToneVariation, set, 0.03f},
                         {&P::ensemblePhaseDivergence, set, 0.54f},
                         {&P::ensembleResonanceVariation, set, 0.03f},
                         {&P::ensembleControlledDetune, set, 0.12f},
                         {&P::ensembleSectionWidth, set, 0.24f},
                         {&P::ensemblePlayerSpread, set, 0.22f},
                         {&P::ensembleCenterWeight, set, 0.62f},
                         {&P::ensembleStereoDepth, set, 0.18f},
                         {&P::ensembleSeatRandomness, set, 0.02f},
                         {&P::ensembleCohesion, set, 0.92f},
                         {&P::ensembleLayer1Mix, set, 0.88f},
                         {&P::ensembleLayer2Mix, set, 0.38f},
                         {&P::ensembleLayer3Mix, set, 0.16f},
                         {&P::ensembleSectionMotion, set, 0.08f},
                         {&P::ensembleSectionWeight, set, 0.54f},
                         {&P::gestureBowSpeed, set, 0.44f},
                         {&P::gestureContactPosition, set, 0.48f},
                         {&P::gestureRosin, set, 0.36f},
                         {&P::gestureBowNoise, set, 0.06f},
                         {&P::gestureAttackTransient, set, 0.22f},
                         {&P::gestureBloomTime, set, 0.46f},
                         {&P::gestureHarmonicExcitation, set, 0.48f},
                         {&P::gestureEdge, set, 0.48f},
                         {&P::gestureBodySend, set, 0.58f},
                         {&P::gestureDamping, set, 0.54f},
                         {&P::gestureRetrigger, set, 0.52f},
                         {&P::gestureHumanize, set, 0.04f},
                         {&P::gestureWeight, set, 0.54f},
                         {&P::gestureWidth, set, 0.36f},
                         {&P::gestureMotion, set, 0.22f},
                         {&P::gestureVelocity, set, 0.62f},
                         {&P::shapeFundamental, set, 0.58f},
                         {&P::shapeEvenHarmonics, set, 0.58f},
                         {&P::shapeInharmonicity, set, 0.01f},
                         {&P::shapeHarmonicFocus, set, 0.58f},
                         {&P::shapeLowBody, set, 0.52f},
                         {&P::shapeMidBody, set, 0.7f},
                         {&P::shapeHighBody, set, 0.48f},
                         {&P::shapeBodyWeight, set, 0.6f},
                         {&P::shapeCavity, set, 0.24f},
                         {&P::shapeBodyDensity, set, 0.58f},
                         {&P::shapeWood, set, 0.64f},
                         {&P::shapeEdge, set, 0.48f},
                         {&P::shapeAirLayer, set, 0.4f},
                         {&P::shapeBreath, set, 0.02f},
                         {&P::shapeDamping, set, 0.56f},
                         {&P::shapeDrive, set, 0.02f},
                         {&P::envAmpDecay, set, 0.04f},
                         {&P::envAmpSustain, set, 0.96f},
                         {&P::envAmpCurve, set, 0.48f},
                         {&P::envAmpVelocity, set, 0.64f},
                         {&P::envGestureAttack, set, 0.06f},
                         {&P::envGestureDecay, set, 0.24f},
                         {&P::envGestureSustain, set, 0.76f},
                         {&P::envGestureRelease, set, 0.34f},
                         {&P::envGestureVelocity, set, 0.56f},
                         {&P::envBodyAttack, set, 0.16f},
                         {&P::envBodyDecay, set, 0.36f},
                         {&P::envBodySustain, set, 0.82f},
                         {&P::envBodyRelease, set, 0.52f},
                         {&P::envBodyVelocity, set, 0.42f},
                         {&P::envSpectralAttack, set, 0.08f},
                         {&P::envSpectralDecay, set, 0.26f},
                         {&P::envSpectralSustain, set, 0.72f},
                         {&P::envSpectralRelease, set, 0.4f},
                         {&P::envSpectralVelocity, set, 0.48f},
                         {&P::filter1Resonance, set, 0.08f},
                         {&P::filter1Drive, set, 0.03f},
                         {&P::filter1KeyTrack, set, 0.3f},
                         {&P::filter1Velocity, set, 0.18f},
                         {&P::filter2Resonance, set, 0.06f},
                         {&P::filter2KeyTrack, set, 0.16f},
                         {&P::filterEnvDecay, set, 0.55f},
                         {&P::filterEnvSustain, set, 0.76f},
                         {&P::filterEnvRelease, set, 1.8f},
                         {&P::filterEnvVelocity, set, 0.24f},
                         {&P::filterAirDamping, set, 0.18f},
                         {&P::filterHarmonicTracking, set, 0.18f},
                         {&P::chorusAmount, set, 0.24f},
                         {&P::chorusRate, set, 0.1f},
                         {&P::chorusDepth, set, 0.22f},
                         {&P::chorusMix, set, 0.07f},
                         {&P::ensembleRate, set, 0.1f},
                         {&P::ensembleDepth, set, 0.42f},
                         {&P::ensembleSpread, set, 0.58f},
                         {&P::ensembleMix, set, 0.18f},
                         {&P::dimensionRate, set, 0.12f},
                         {&P::dimensionDepth, set, 0.34f},
                         {&P::dimensionSpread, set, 0.6f},
                         {&P::dimensionTone, set, 0.58f},
                         {&P::dimensionMix, set, 0.16f},
                         {&P::delayTime, set, 0.34f},
                         {&P::delayFeedback, set, 0.18f},
                         {&P::delayMix, set, 0.0f},
                         {&P::reverbAmount, set, 0.34f},
                         {&P::reverbSize, set, 0.38f},
                         {&P::reverbDamp, set, 0.58f},
                         {&P::reverbMix, set, 0.11f},
                         {&P::sparkleAmount, set, 0.0f},
                         {&P::sparkleColor, set, 0.54f},
                         {&P::sparkleMotion, set, 0.0f},
                         {&P::sparkleMix, set, 0.0f},
                         {&P::glowAmount, set, 0.0f},
                         {&P::glowWarmth, set, 0.62f},
                         {&P::glowBloom, set, 0.3f},
                         {&P::glowMix, set, 0.0f},
                         {&P::unisonSpread, set, 0.0f}});

    // Integer and bool fields are set outside the step list because steps reach only float
    // members.
    preset.mainEnsembleCore = 0;
    preset.filter1Enabled = true;
    // All nine matrix sources start disabled; a source becomes active only when a later call such
    // as writeBuilderRoute switches it on.
    for (auto enabled : modulationSourceEnables)
        preset.*enabled = false;
    preset.reverbType = 1;
    preset.sparkleGlowEnabled = false;
    preset.output = 33.0f / 39.0f;
    // A single unison voice, consistent with the unisonSpread of 0 set above.
    preset.unisonVoices = 1;
}

// Copies one column of instrumentRows into the preset, row by row in table order, then sets the
// ensemble core. Indices outside 0..8 change nothing, not even the core.
void applyInstrumentProfile (PresetData& preset, int profile)
{
    if (profile < 0 || profile >= instrumentProfileCount)
        return;

    for (const auto& row : instrumentRows)
    {
        // For example, SectionUpperMid (5) writes mainDensity 0.7 but skips
        // ensembleOctaveDistribution, whose column holds keep, so that field retains its earlier
        // value.
        const auto value = row.values[static_cast<size_t> (profile)];
        if (!std::isnan (value))
            preset.*(row.field) = value;
    }
    // The index is safe because the range check above has already passed.
    preset.mainEnsembleCore = instrumentEnsembleCores[static_cast<size_t> (profile)];
}

// Each case sets mainGesture to one of the sixth() positions (0, 1/6, 3/6, 4/6, 5/6 or 1) and then
// adjusts bowing, envelope, shape or effect fields. An unknown profile reaches the default case
// and nothing changes.
void applyArticulationProfile (PresetData& preset, int profile)
{
    switch (profile)
    {
        // Amplitude decay 0.02 and sustain 0.98 replace the base's 0.04 and 0.96, leaving the
        // amplitude envelope almost flat.
        case Legato:
            applySteps (preset, {{&P::mainGesture, set, 0.0f},
                                 {&P::mainAttack, set, 0.24f},
                                 {&P::mainRelease, set, 0.62f},
                                 {&P::mainDynamics, set, 0.6f},
                                 {&P::gestureBowPressure, set, 0.3f},
                                 {&P::gestureBowSpeed, set, 0.38f},
                                 {&P::gestureRosin, set, 0.32f},
                                 {&P::gestureFriction, set, 0.16f},
                                 {&P::gestureBowNoise, set, 0.04f},
                                 {&P::gestureAttackTransient, set, 0.12f},
                                 {&P::gestureBloomTime, set, 0.54f},
                                 {&P::gestureHumanize, set, 0.05f},
                                 {&P::envAmpDecay, set, 0.02f},
                                 {&P::envAmpSustain, set, 0.98f}});
            break;
        // The only case that sets envGestureAmount, and one of only two (with Swell) that set
        // envBodyAmount; it also replaces the stages of both envelopes.
        case ExpressiveBow:
            applySteps (preset, {{&P::mainGesture, set, sixth (1)},    {&P::mainAttack, set, 0.2f},
                                 {&P::mainRelease, set, 0.76f},        {&P::mainDynamics, set, 0.74f},
                                 {&P::gestureBowPressure, set, 0.44f}, {&P::gestureBowSpeed, set, 0.36f},
                                 {&P::gestureRosin, set, 0.5f},        {&P::gestureFriction, set, 0.28f},
                                 {&P::gestureBowNoise, set, 0.1f},     {&P::gestureAttackTransient, set, 0.2f},
                                 {&P::gestureBloomTime, set, 0.62f},   {&P::gestureHumanize, set, 0.1f},
                                 {&P::gestureVelocity, set, 0.76f},    {&P::envGestureAmount, set, 0.14f},
                                 {&P::envGestureAttack, set, 0.04f},   {&P::envGestureDecay, set, 0.34f},
                                 {&P::envGestureSustain, set, 0.82f},  {&P::envGestureRelease, set, 0.48f},
                                 {&P::envBodyAmount, set, 0.08f},      {&P::envBodyAttack, set, 0.2f},
                                 {&P::envBodyDecay, set, 0.42f},       {&P::envBodySustain, set, 0.86f},
                                 {&P::envBodyRelease, set, 0.66f}});
            break;
        // Raises harmonic excitation and edge from the base 0.48 to 0.56, alongside a bow pressure
        // of 0.52.
        case PressuredBow:
            applySteps (preset, {{&P::mainGesture, set, sixth (1)},
                                 {&P::mainAttack, set, 0.14f},
                                 {&P::mainRelease, set, 0.56f},
                                 {&P::mainDynamics, set, 0.66f},
                                 {&P::gestureBowPressure, set, 0.52f},
                                 {&P::gestureBowSpeed, set, 0.52f},
                                 {&P::gestureRosin, set, 0.58f},
                                 {&P::gestureFriction, set, 0.32f},
                                 {&P::gestureBowNoise, set, 0.14f},
                                 {&P::gestureAttackTransient, set, 0.26f},
                                 {&P::gestureBloomTime, set, 0.48f},
                                 {&P::gestureHarmonicExcitation, set, 0.56f},
                                 {&P::gestureEdge, set, 0.56f}});
            break;
        // Tension and section motion are added to, not set, so the base tension 0.42 becomes 0.52.
        // Only this case sets tremolo rate and pulse shape, and only this case and HybridBow set
        // tremolo depth.
        case Tremolo:
            applySteps (preset, {{&P::mainGesture, set, sixth (3)},
                                 {&P::mainAttack, set, 0.08f},
                                 {&P::mainRelease, set, 0.4f},
                                 {&P::mainDynamics, set, 0.68f},
                                 {&P::mainTension, addClamped, 0.1f},
                                 {&P::gestureBowPressure, set, 0.46f},
                                 {&P::gestureBowSpeed, set, 0.74f},
                                 {&P::gestureRosin, set, 0.52f},
                                 {&P::gestureFriction, set, 0.3f},
                                 {&P::gestureBowNoise, set, 0.12f},
                                 {&P::gestureTremoloRate, set, 0.64f},
                                 {&P::gestureTremoloDepth, set, 0.76f},
                                 {&P::gesturePulseShape, set, 0.48f},
                                 {&P::ensembleSectionMotion, addClamped, 0.12f}});
            break;
        // Darkens relative to the incoming values: brightness and air are lowered with clamping,
        // and the cutoff is multiplied by 0.72, so 9000 Hz becomes 6480 Hz.
        case SoftContact:
            applySteps (preset, {{&P::mainGesture, set, sixth (1)},
                                 {&P::mainDynamics, set, 0.56f},
                                 {&P::mainBrightness, addClamped, -0.16f},
                                 {&P::mainAir, addClamped, -0.1f},
                                 {&P::mainAttack, set, 0.26f},
                                 {&P::mainRelease, set, 0.7f},
                                 {&P::gestureBowPressure, set, 0.28f},
                                 {&P::gestureBowSpeed, set, 0.32f},
                                 {&P::gestureContactPosition, set, 0.16f},
                                 {&P::gestureRosin, set, 0.26f},
                                 {&P::gestureFriction, set, 0.14f},
                                 {&P::gestureBowNoise, set, 0.03f},
                                 {&P::gestureDamping, set, 0.7f},
                                 {&P::shapeEvenHarmonics, addClamped, 0.1f},
                                 {&P::shapeOddHarmonics, addClamped, -0.1f},
                                 {&P::shapeSpectralTilt, addClamped, -0.14f},
                                 {&P::shapeWood, addClamped, 0.1f},
                                 {&P::shapeDamping, addClamped, 0.12f},
                                 {&P::filter1Cutoff, scale, 0.72f},
                                 {&P::filterAirDamping, addClamped, 0.18f}});
            break;
        // The cutoff scaling is followed by a cap: 13200 Hz becomes 16104 Hz, while any input
        // above about 14754 Hz ends at 18000 Hz.
        case BrightContact:
            applySteps (preset, {{&P::mainGesture, set, sixth (1)},
                                 {&P::mainAttack, set, 0.12f},
                                 {&P::mainRelease, set, 0.5f},
                                 {&P::mainDynamics, set, 0.64f},
                                 {&P::mainAir, addClamped, 0.14f},
                                 {&P::mainTension, addClamped, 0.14f},
                                 {&P::mainBrightness, addClamped, 0.18f},
                                 {&P::gestureBowPressure, set, 0.5f},
                                 {&P::gestureBowSpeed, set, 0.58f},
                                 {&P::gestureContactPosition, set, 0.86f},
                                 {&P::gestureRosin, set, 0.64f},
                                 {&P::gestureFriction, set, 0.4f},
                                 {&P::gestureBowNoise, set, 0.18f},
                                 {&P::gestureHarmonicExcitation, set, 0.76f},
                                 {&P::gestureEdge, set, 0.8f},
                                 {&P::gestureDamping, set, 0.32f},
                                 {&P::shapeEvenHarmonics, addClamped, -0.08f},
                                 {&P::shapeOddHarmonics, addClamped, 0.2f},
                                 {&P::shapeSpectralTilt, addClamped, 0.18f},
                                 {&P::shapeEdge, addClamped, 0.22f},
                                 {&P::shapeMetal, addClamped, 0.08f},
                                 {&P::shapeDamping, addClamped, -0.16f},
                                 {&P::filter1Cutoff, scale, 1.22f},
                                 {&P::filter1Cutoff, limitAbove, 18000.0f},
                                 {&P::filterAirDamping, addClamped, -0.1f}});
            break;
        // Amplitude decay 0.34 and sustain 0.06 replace the base's 0.04 and 0.96. reverbMix is
        // scaled, so the base mix of 0.11 becomes 0.0792.
        case ShortStrike:
            applySteps (preset, {{&P::mainGesture, set, sixth (5)},
                                 {&P::mainAttack, set, 0.01f},
                                 {&P::mainRelease, set, 0.18f},
                                 {&P::mainDynamics, set, 0.72f},
                                 {&P::gestureBowPressure, set, 0.38f},
                                 {&P::gestureBowSpeed, set, 0.72f},
                                 {&P::gestureAttackTransient, set, 0.9f},
                                 {&P::gestureBloomTime, set, 0.1f},
                                 {&P::gestureBodySend, set, 0.68f},
                                 {&P::gestureDamping, set, 0.66f},
                                 {&P::gestureRetrigger, set, 0.88f},
                                 {&P::gestureEdge, set, 0.72f},
                                 {&P::envAmpDecay, set, 0.34f},
                                 {&P::envAmpSustain, set, 0.06f},
                                 {&P::envAmpCurve, set, 0.34f},
                                 {&P::reverbMix, scale, 0.72f}});
            break;
        // Subtracts from fundamental, body weight and wood with clamping and sets small glass,
        // crystal and shimmer amounts. The cutoff cap binds for inputs above about 14844 Hz.
        case HarmonicAir:
            applySteps (preset, {{&P::mainGesture, set, 0.0f},
                                 {&P::mainDynamics, set, 0.54f},
                                 {&P::mainBrightness, addClamped, 0.22f},
                                 {&P::mainAir, addClamped, 0.24f},
                                 {&P::mainAttack, set, 0.16f},
                                 {&P::mainRelease, set, 0.66f},
                                 {&P::gestureBowPressure, set, 0.22f},
                                 {&P::gestureBowSpeed, set, 0.46f},
                                 {&P::gestureContactPosition, set, 0.74f},
                                 {&P::gestureRosin, set, 0.34f},
                                 {&P::gestureFriction, set, 0.16f},
                                 {&P::gestureBowNoise, set, 0.04f},
                                 {&P::gestureHarmonicExcitation, set, 0.82f},
                                 {&P::gestureEdge, set, 0.66f},
                                 {&P::shapeFundamental, addClamped, -0.24f},
                                 {&P::shapeEvenHarmonics, addClamped, 0.14f},
                                 {&P::shapeOddHarmonics, addClamped, 0.18f},
                                 {&P::shapeSpectralTilt, addClamped, 0.24f},
                                 {&P::shapeBodyWeight, addClamped, -0.2f},
                                 {&P::shapeWood, addClamped, -0.24f},
                                 {&P::shapeGlass, set, 0.1f},
                                 {&P::shapeCrystal, set, 0.08f},
                                 {&P::shapeShimmer, set, 0.12f},
                                 {&P::shapeAirLayer, addClamped, 0.18f},
                                 {&P::filter1Cutoff, scale, 1.28f},
                                 {&P::filter1Cutoff, limitAbove, 19000.0f}});
            break;
        // Its attack of 0.54 is exceeded only by EvolvingSustain's 0.56. It is the only case that
        // sets envSpectralAmount, and it rewrites the body and spectral envelope stages.
        case Swell:
            applySteps (preset, {{&P::mainGesture, set, sixth (4)},
                                 {&P::mainAttack, set, 0.54f},
                                 {&P::mainRelease, set, 0.9f},
                                 {&P::mainDynamics, set, 0.66f},
                                 {&P::gestureBowPressure, set, 0.36f},
                                 {&P::gestureBowSpeed, set, 0.42f},
                                 {&P::gestureAttackTransient, set, 0.08f},
                                 {&P::gestureBloomTime, set, 0.84f},
                                 {&P::gestureSwellDepth, set, 0.74f},
                                 {&P::envBodyAmount, set, 0.18f},
                                 {&P::envBodyAttack, set, 0.46f},
                                 {&P::envBodyDecay, set, 0.56f},
                                 {&P::envBodySustain, set, 0.88f},
                                 {&P::envBodyRelease, set, 0.84f},
                                 {&P::envSpectralAmount, set, 0.14f},
                                 {&P::envSpectralAttack, set, 0.36f},
                                 {&P::envSpectralDecay, set, 0.48f},
                                 {&P::envSpectralSustain, set, 0.84f},
                                 {&P::envSpectralRelease, set, 0.72f}});
            break;
        // Unlike the other strike cases, it keeps a sustain of 0.48. Its drive step adds 0.08 to
        // the incoming value, so the base 0.02 becomes 0.1.
        case AccentStrike:
            applySteps (preset, {{&P::mainGesture, set, sixth (5)},
                                 {&P::mainAttack, set, 0.02f},
                                 {&P::mainRelease, set, 0.3f},
                                 {&P::mainDynamics, set, 0.82f},
                                 {&P::mainTension, addClamped, 0.16f},
                                 {&P::gestureBowPressure, set, 0.7f},
                                 {&P::gestureBowSpeed, set, 0.64f},
                                 {&P::gestureRosin, set, 0.66f},
                                 {&P::gestureFriction, set, 0.38f},
                                 {&P::gestureAttackTransient, set, 1.0f},
                                 {&P::gestureBloomTime, set, 0.16f},
                                 {&P::gestureBodySend, set, 0.76f},
                                 {&P::gestureDamping, set, 0.52f},
                                 {&P::gestureRetrigger, set, 0.9f},
                                 {&P::gestureEdge, set, 0.8f},
                                 {&P::envAmpDecay, set, 0.18f},
                                 {&P::envAmpSustain, set, 0.48f},
                                 {&P::shapeDrive, addClamped, 0.08f}});
            break;
        // shapeWood and shapeDamping are set outright to 0.96 and 0.72, replacing any earlier
        // values. Fundamental, harmonics, cavity and body density are raised with clamping.
        case WoodStrike:
            applySteps (preset, {{&P::mainGesture, set, sixth (5)},
                                 {&P::mainAttack, set, 0.004f},
                                 {&P::mainRelease, set, 0.22f},
                                 {&P::mainDynamics, set, 0.7f},
                                 {&P::gestureBowPressure, set, 0.18f},
                                 {&P::gestureBowSpeed, set, 0.7f},
                                 {&P::gestureContactPosition, set, 0.62f},
                                 {&P::gestureRosin, set, 0.1f},
                                 {&P::gestureFriction, set, 0.08f},
                                 {&P::gestureBowNoise, set, 0.0f},
                                 {&P::gestureAttackTransient, set, 1.0f},
                                 {&P::gestureBloomTime, set, 0.05f},
                                 {&P::gestureBodySend, set, 0.86f},
                                 {&P::gestureDamping, set, 0.74f},
                                 {&P::gestureRetrigger, set, 0.94f},
                                 {&P::gestureEdge, set, 0.78f},
                                 {&P::envAmpDecay, set, 0.46f},
                                 {&P::envAmpSustain, set, 0.02f},
                                 {&P::shapeFundamental, addClamped, 0.1f},
                                 {&P::shapeEvenHarmonics, addClamped, 0.08f},
                                 {&P::shapeOddHarmonics, addClamped, 0.12f},
                                 {&P::shapeWood, set, 0.96f},
                                 {&P::shapeCavity, addClamped, 0.16f},
                                 {&P::shapeBodyDensity, addClamped, 0.12f},
                                 {&P::shapeDamping, set, 0.72f},
                                 {&P::reverbMix, scale, 0.72f}});
            break;
        // Attack 0.002 is the shortest of any case, and sustain is 0.01. Chorus and reverb mixes
        // are scaled, so the base 0.07 and 0.11 become 0.035 and 0.0726.
        case PluckStrike:
            applySteps (preset, {{&P::mainGesture, set, sixth (5)},
                                 {&P::mainAttack, set, 0.002f},
                                 {&P::mainRelease, set, 0.26f},
                                 {&P::mainDynamics, set, 0.74f},
                                 {&P::gestureBowPressure, set, 0.08f},
                                 {&P::gestureBowSpeed, set, 0.74f},
                                 {&P::gestureContactPosition, set, 0.54f},
                                 {&P::gestureRosin, set, 0.0f},
                                 {&P::gestureFriction, set, 0.06f},
                                 {&P::gestureBowNoise, set, 0.0f},
                                 {&P::gestureAttackTransient, set, 1.0f},
                                 {&P::gestureBloomTime, set, 0.06f},
                                 {&P::gestureBodySend, set, 0.94f},
                                 {&P::gestureDamping, set, 0.68f},
                                 {&P::gestureRetrigger, set, 0.96f},
                                 {&P::gestureEdge, set, 0.64f},
                                 {&P::envAmpDecay, set, 0.62f},
                                 {&P::envAmpSustain, set, 0.01f},
                                 {&P::envAmpCurve, set, 0.3f},
                                 {&P::shapeCavity, addClamped, 0.2f},
                                 {&P::shapeWood, addClamped, 0.12f},
                                 {&P::shapeDamping, set, 0.66f},
                                 {&P::chorusMix, scale, 0.5f},
                                 {&P::reverbMix, scale, 0.66f}});
            break;
        // The only case that places mainGesture at the top position, 1.0.
        case HybridBow:
            applySteps (preset, {{&P::mainGesture, set, 1.0f},
                                 {&P::mainAttack, set, 0.13f},
                                 {&P::mainRelease, set, 0.66f},
                                 {&P::mainDynamics, set, 0.68f},
                                 {&P::gestureBowPressure, set, 0.48f},
                                 {&P::gestureBowSpeed, set, 0.56f},
                                 {&P::gestureRosin, set, 0.52f},
                                 {&P::gestureFriction, set, 0.3f},
                                 {&P::gestureBowNoise, set, 0.12f},
                                 {&P::gestureAttackTransient, set, 0.44f},
                                 {&P::gestureBloomTime, set, 0.52f},
                                 {&P::gestureTremoloDepth, set, 0.58f},
                                 {&P::gestureHarmonicExcitation, set, 0.66f},
                                 {&P::gestureEdge, set, 0.64f}});
            break;
        // The only articulation that writes mainField. Every space case also sets mainField, so a
        // space profile applied afterwards replaces this 1.0. mainRelease 1.36 exceeds 1, which
        // set allows.
        case EvolvingSustain:
            applySteps (preset, {{&P::mainGesture, set, 0.0f},
                                 {&P::mainField, set, 1.0f},
                                 {&P::mainAttack, set, 0.56f},
                                 {&P::mainRelease, set, 1.36f},
                                 {&P::mainDynamics, set, 0.54f},
                                 {&P::gestureBowPressure, set, 0.28f},
                                 {&P::gestureBowSpeed, set, 0.3f},
                                 {&P::gestureRosin, set, 0.34f},
                                 {&P::gestureFriction, set, 0.16f},
                                 {&P::gestureBowNoise, set, 0.06f},
                                 {&P::gestureAttackTransient, set, 0.04f},
                                 {&P::gestureBloomTime, set, 0.92f},
                                 {&P::gestureSwellDepth, set, 0.42f},
                                 {&P::ensembleSectionMotion, addClamped, 0.34f}});
            break;
        default:
            break;
    }
}

// A valid profile runs its steps and then its switch row. Every case sets mainField at a sixth
// position and rewrites reverb amount, size, damping and mix.
void applySpaceProfile (PresetData& preset, int profile)
{
    if (profile < 0 || profile >= spaceProfileCount)
        return;

    switch (profile)
    {
        // The only case that caps spread, at 0.28; smaller values are left alone.
        case Close:
            applySteps (preset, {{&P::mainField, set, 0.0f},
                                 {&P::mainSpread, limitAbove, 0.28f},
                                 {&P::reverbAmount, set, 0.24f},
                                 {&P::reverbSize, set, 0.22f},
                                 {&P::reverbDamp, set, 0.64f},
                                 {&P::reverbMix, set, 0.06f}});
            break;
        // Writes the same field and reverb values as applyBaseSound, so on a base sound it changes
        // only what earlier steps altered.
        case Chamber:
            applySteps (preset, {{&P::mainField, set, sixth (1)},
                                 {&P::reverbAmount, set, 0.34f},
                                 {&P::reverbSize, set, 0.38f},
                                 {&P::reverbDamp, set, 0.58f},
                                 {&P::reverbMix, set, 0.11f}});
            break;
        // Sets the ensemble parameters; the switch row below turns the ensemble on for Hall and
        // LargeHall.
        case Hall:
            applySteps (preset, {{&P::mainField, set, sixth (2)},
                                 {&P::reverbAmount, set, 0.44f},
                                 {&P::reverbSize, set, 0.56f},
                                 {&P::reverbDamp, set, 0.54f},
                                 {&P::reverbMix, set, 0.16f},
                                 {&P::ensembleAmount, set, 0.2f},
                                 {&P::ensembleRate, set, 0.08f},
                                 {&P::ensembleDepth, set, 0.34f},
                                 {&P::ensembleSpread, set, 0.62f},
                                 {&P::ensembleMix, set, 0.1f}});
            break;
        case LargeHall:
            applySteps (preset, {{&P::mainField, set, sixth (3)},
                                 {&P::reverbAmount, set, 0.54f},
                                 {&P::reverbSize, set, 0.72f},
                                 {&P::reverbDamp, set, 0.5f},
                                 {&P::reverbMix, set, 0.22f},
                                 {&P::ensembleAmount, set, 0.28f},
                                 {&P::ensembleRate, set, 0.08f},
                                 {&P::ensembleDepth, set, 0.42f},
                                 {&P::ensembleSpread, set, 0.72f},
                                 {&P::ensembleMix, set, 0.14f}});
            break;
        // mainField jumps from sixth(3) for LargeHall to sixth(5) here; no space profile uses
        // sixth(4).
        case Cathedral:
            applySteps (preset, {{&P::mainField, set, sixth (5)},
                                 {&P::reverbAmount, set, 0.7f},
                                 {&P::reverbSize, set, 0.92f},
                                 {&P::reverbDamp, set, 0.46f},
                                 {&P::reverbMix, set, 0.34f},
                                 {&P::dimensionAmount, set, 0.3f},
                                 {&P::dimensionDepth, set, 0.4f},
                                 {&P::dimensionSpread, set, 0.82f},
                                 {&P::dimensionTone, set, 0.58f},
                                 {&P::dimensionMix, set, 0.14f}});
            break;
        // The only space case that writes delay time, feedback and mix; its switch row enables the
        // delay with type 5.
        case Cloud:
            applySteps (preset, {{&P::mainField, set, 1.0f},
                                 {&P::reverbAmount, set, 0.82f},
                                 {&P::reverbSize, set, 0.98f},
                                 {&P::reverbDamp, set, 0.4f},
                                 {&P::reverbMix, set, 0.42f},
                                 {&P::dimensionAmount, set, 0.46f},
                                 {&P::dimensionRate, set, 0.08f},
                                 {&P::dimensionDepth, set, 0.58f},
                                 {&P::dimensionSpread, set, 0.94f},
                                 {&P::dimensionTone, set, 0.66f},
                                 {&P::dimensionMix, set, 0.2f},
                                 {&P::delayTime, set, 0.62f},
                                 {&P::delayFeedback, set, 0.34f},
                                 {&P::delayMix, set, 0.1f}});
            break;
        default:
            break;
    }

    // The index is bounded by the range check above. reverbType is replaced for every valid
    // profile, but the flags only switch effects on, so an effect enabled by another step stays
    // on.
    const auto& switches = spaceSwitches[static_cast<size_t> (profile)];
    preset.reverbType = switches.reverbType;
    if (switches.ensemble)
        preset.ensemble = true;
    if (switches.dimension)
        preset.dimension = true;
    if (switches.delay)
    {
        preset.delayEnabled = true;
        // delayType is written only when the delay is enabled, so Close through Cathedral keep the
        // existing delay type.
        preset.delayType = switches.delayType;
    }
}
} // namespace solvane::factory
