/*
 * Builds a new preset from the macros down, in a fixed draw order. A gesture position is drawn
 * first, then the macros, ensemble, gesture, shape, envelope, filter, modulation source and effect
 * fields. Most of these are derived from the macros plus a small random part and then clamped. The
 * modulation stage writes resting source settings, switches every movement source off and clears
 * the matrix. A route budget of 0 to 3 then decides whether a movement recipe runs. SourceWriter
 * fills source fields from spans, and RouteWriter fills matrix slots from 0, switching on only the
 * sources of the routes it actually adds.
 */
#include "PluginProcessor.h"

#include "PresetGenerators.h"

#include <cmath>

namespace solvane::detail
{
namespace
{
// A low and high bound handed to draw.uniform. Every span in this file has low below high.
struct Span
{
    float low, high;
};

// Numbered from 1 so each value is both the modulation source number stored in matrixSource and
// the index into sourceEnableFields.
enum MovementSource
{
    lfo1Source = 1,
    lfo2Source,
    lfo3Source,
    rnd1Source,
    rnd2Source,
    modEnv1Source,
    modEnv2Source,
    modEnv3Source,
    modEnv4Source,
    // One past modEnv4Source, which makes it 10. It sizes sourceEnableFields and bounds the loop
    // that switches every source off.
    movementSourceEnd
};

// Indexed by modulation source number; 0 ("Off") has no switch.
constexpr bool PresetData::*sourceEnableFields[movementSourceEnd] = {
    nullptr,
    &PresetData::lfo1Enabled,
    &PresetData::lfo2Enabled,
    &PresetData::lfo3Enabled,
    &PresetData::rnd1Enabled,
    &PresetData::rnd2Enabled,
    &PresetData::modEnv1Enabled,
    &PresetData::modEnv2Enabled,
    &PresetData::modEnv3Enabled,
    &PresetData::modEnv4Enabled,
};

// Member pointers to one LFO's fields, so the writers can address lfo1 to lfo3 by index 0 to 2,
// one below their MovementSource numbers.
struct LfoFields
{
    float PresetData::*rate;
    float PresetData::*depth;
    float PresetData::*phase;
    float PresetData::*smooth;
    float PresetData::*bend;
    float PresetData::*bias;
    int PresetData::*shape;
};

constexpr LfoFields lfoFields[] = {
    {&PresetData::lfo1Rate, &PresetData::lfo1Depth, &PresetData::lfo1Phase, &PresetData::lfo1Smooth, &PresetData::lfo1Bend,
     &PresetData::lfo1Bias, &PresetData::lfo1Shape},
    {&PresetData::lfo2Rate, &PresetData::lfo2Depth, &PresetData::lfo2Phase, &PresetData::lfo2Smooth, &PresetData::lfo2Bend,
     &PresetData::lfo2Bias, &PresetData::lfo2Shape},
    {&PresetData::lfo3Rate, &PresetData::lfo3Depth, &PresetData::lfo3Phase, &PresetData::lfo3Smooth, &PresetData::lfo3Bend,
     &PresetData::lfo3Bias, &PresetData::lfo3Shape},
};

// The same indexing for the two random sources: index 0 is rnd1, index 1 is rnd2.
struct RandomSourceFields
{
    float PresetData::*rate;
    float PresetData::*depth;
    float PresetData::*smooth;
    float PresetData::*bias;
};

constexpr RandomSourceFields randomSourceFields[] = {
    {&PresetData::rnd1Rate, &PresetData::rnd1Depth, &PresetData::rnd1Smooth, &PresetData::rnd1Bias},
    {&PresetData::rnd2Rate, &PresetData::rnd2Depth, &PresetData::rnd2Smooth, &PresetData::rnd2Bias},
};

// The same indexing for the motion envelopes: index 0 to 3 are modEnv1 to modEnv4.
struct MotionEnvelopeFields
{
    float PresetData::*attack;
    float PresetData::*decay;
    float PresetData::*sustain;
    float PresetData::*release;
    float PresetData::*curve;
    float PresetData::*velocity;
};

constexpr MotionEnvelopeFields motionEnvelopeFields[] = {
    {&PresetData::modEnv1Attack, &PresetData::modEnv1Decay, &PresetData::modEnv1Sustain, &PresetData::modEnv1Release,
     &PresetData::modEnv1Curve, &PresetData::modEnv1Velocity},
    {&PresetData::modEnv2Attack, &PresetData::modEnv2Decay, &PresetData::modEnv2Sustain, &PresetData::modEnv2Release,
     &PresetData::modEnv2Curve, &PresetData::modEnv2Velocity},
    {&PresetData::modEnv3Attack, &PresetData::modEnv3Decay, &PresetData::modEnv3Sustain, &PresetData::modEnv3Release,
     &PresetData::modEnv3Curve, &PresetData::modEnv3Velocity},
    {&PresetData::modEnv4Attack, &PresetData::modEnv4Decay, &PresetData::modEnv4Sustain, &PresetData::modEnv4Release,
     &PresetData::modEnv4Curve, &PresetData::modEnv4Velocity},
};

// Phase and shape are not in the setup. SourceWriter::lfo draws phase over the full unit range,
// and the shape is set or drawn by the caller.
struct LfoSetup
{
    Span rate, depth, smooth, bend, bias;
};

struct RandomSourceSetup
{
    Span rate, depth, smooth, bias;
};

struct MotionEnvelopeSetup
{
    Span attack, decay, sustain, release, curve, velocity;
};

// The resting settings written before any movement recipe, source by source.
constexpr LfoSetup restingLfoSetups[] = {
    {{0.025f, 0.245f}, {0.02f, 0.12f}, {0.0f, 0.35f}, {0.35f, 0.65f}, {0.40f, 0.60f}},
    {{0.035f, 0.335f}, {0.01f, 0.09f}, {0.0f, 0.42f}, {0.35f, 0.65f}, {0.40f, 0.60f}},
    {{0.015f, 0.175f}, {0.01f, 0.08f}, {0.12f, 0.60f}, {0.38f, 0.62f}, {0.42f, 0.58f}},
};

constexpr RandomSourceSetup restingRandomSetups[] = {
    {{0.03f, 0.33f}, {0.015f, 0.115f}, {0.35f, 0.80f}, {0.38f, 0.62f}},
    {{0.015f, 0.195f}, {0.01f, 0.09f}, {0.48f, 0.90f}, {0.38f, 0.62f}},
};

// The envelopes lengthen from 1 to 4. For example, release reaches at most 2.28 for modEnv1 but 28
// for modEnv4.
constexpr MotionEnvelopeSetup restingEnvelopeSetups[] = {
    {{0.008f, 0.248f}, {0.08f, 0.83f}, {0.28f, 0.86f}, {0.18f, 2.28f}, {0.34f, 0.66f}, {0.18f, 0.66f}},
    {{0.18f, 1.58f}, {0.4f, 3.0f}, {0.38f, 0.90f}, {0.8f, 6.0f}, {0.30f, 0.70f}, {0.08f, 0.42f}},
    {{0.65f, 4.45f}, {1.1f, 6.6f}, {0.26f, 0.84f}, {2.4f, 13.4f}, {0.34f, 0.70f}, {0.0f, 0.24f}},
    {{2.0f, 9.0f}, {2.8f, 11.8f}, {0.42f, 0.88f}, {6.0f, 28.0f}, {0.36f, 0.66f}, {0.0f, 0.16f}},
};

// Movement recipes keep their sources centred and gentle.
constexpr Span recipeLfoBend{0.43f, 0.57f};
// Recipe bias stays within 0.03 of centre, while resting bias may reach 0.40 to 0.60.
constexpr Span recipeLfoBias{0.47f, 0.53f};
constexpr Span recipeRandomBias{0.46f, 0.54f};

// Shape indices written straight into the LFO shape fields by recipes. Resting shapes are drawn
// with pick(4), giving 0 to 3.
constexpr int sineShape = 0;
constexpr int triangleShape = 1;
// Positions 0 to 6. writeMacros maps a position to mainGesture as position / 6.
constexpr int gesturePositionCount = 7;
// The one position for which recipe 8 sends its third route to tremolo depth rather than pulse
// shape.
constexpr int tremoloPosition = 3;

// Takes the value first, unlike juce::jlimit which takes (low, high, value).
float limit (float value, float low, float high)
{
    return juce::jlimit (low, high, value);
}

// Writes source fields by index, one uniform draw per field in the order written. The preset and
// draws it references must outlive it.
class SourceWriter
{
public:
    SourceWriter (PresetData& presetToWrite, PresetDraws& drawsToUse) : preset (presetToWrite), draw (drawsToUse) {}

    // Rate, Depth, Phase, Smooth, Bend, Bias; the caller sets or draws the shape after.
    void lfo (int index, const LfoSetup& setup)
    {
        const auto& fields = lfoFields[index];
        // Six draws in the order rate, depth, phase, smooth, bend, bias. Callers rely on this
        // order for repeatability.
        preset.*fields.rate = uniform (setup.rate);
        preset.*fields.depth = uniform (setup.depth);
        preset.*fields.phase = draw.unit();
        preset.*fields.smooth = uniform (setup.smooth);
        preset.*fields.bend = uniform (setup.bend);
        preset.*fields.bias = uniform (setup.bias);
    }

    // Replaces bend and bias with the narrow recipe spans and sets the shape without a draw, so a
    // recipe LFO takes six draws where a resting LFO takes seven.
    void recipeLfo (int index, Span rate, Span depth, Span smooth, int shape)
    {
        lfo (index, {rate, depth, smooth, recipeLfoBend, recipeLfoBias});
        preset.*lfoFields[index].shape = shape;
    }

    // Four draws in the order rate, depth, smooth, bias.
    void randomSource (int index, const RandomSourceSetup& setup)
    {
        const auto& fields = randomSourceFields[index];
        preset.*fields.rate = uniform (setup.rate);
        preset.*fields.depth = uniform (setup.depth);
        preset.*fields.smooth = uniform (setup.smooth);
        preset.*fields.bias = uniform (setup.bias);
    }

    void recipeRandomSource (int index, Span rate, Span depth, Span smooth)
    {
        randomSource (index, {rate, depth, smooth, recipeRandomBias});
    }

    // Six draws. Recipes call this directly with inline setups whose times differ from the resting
    // ones.
    void motionEnvelope (int index, const MotionEnvelopeSetup& setup)
    {
        const auto& fields = motionEnvelopeFields[index];
        preset.*fields.attack = uniform (setup.attack);
        preset.*fields.decay = uniform (setup.decay);
        preset.*fields.sustain = uniform (setup.sustain);
        preset.*fields.release = uniform (setup.release);
        preset.*fields.curve = uniform (setup.curve);
        preset.*fields.velocity = uniform (setup.velocity);
    }

private:
    float uniform (Span span) { return draw.uniform (span.low, span.high); }

    PresetData& preset;
    PresetDraws& draw;
};

// Fills matrix slots from 0 while the route budget lasts; a source is switched on only
// by a route that was really added.
class RouteWriter
{
public:
    // The budget is clamped to [0, matrixSlotCount], so a negative budget adds nothing and a large
    // one can never index past the matrix.
    RouteWriter (PresetData& presetToWrite, int routeBudget, const TargetLookup& lookup)
        : preset (presetToWrite), budget (juce::jlimit (0, PresetData::matrixSlotCount, routeBudget)), findTarget (lookup)
    {
    }

    // The caller evaluates amount before the call, so its draw is taken even when the route is
    // dropped. This keeps later draws aligned whatever the budget.
    void add (int source, const char* targetID, float amount)
    {
        // Checked before the lookup, so once the budget is spent findTarget is no longer called.
        if (added >= budget)
            return;

        const auto row = findTarget (targetID);
        // A row of 0 means the ID is no modulation target. The route is skipped without using a
        // slot or switching its source on.
        if (row == 0)
            return;

        // source must be a MovementSource value, because entry 0 of sourceEnableFields holds no
        // field.
        preset.*sourceEnableFields[source] = true;
        // Post-increment, so the slot is the count before this route: the first route goes to slot
        // 0.
        const auto slot = static_cast<size_t> (added++);
        preset.matrixEnabled[slot] = true;
        preset.matrixSource[slot] = source;
        preset.matrixTarget[slot] = row;
        // Amounts are clamped to [-1, 1] before they are stored.
        preset.matrixAmount[slot] = juce::jlimit (-1.0f, 1.0f, amount);
    }

private:
    PresetData& preset;
    int budget;
    const TargetLookup& findTarget;
    int added = 0;
};

// One unit draw mapped by cumulative edges. The chances of positions 0 to 6 are 0.34, 0.34, 0.08,
// 0.05, 0.09, 0.04 and 0.06. For example, r = 0.79 passes 0.34, 0.68 and 0.76 but not 0.81, giving
// position 3.
int drawGesturePosition (PresetDraws& draw)
{
    constexpr float upperEdges[gesturePositionCount - 1] = {0.34f, 0.68f, 0.76f, 0.81f, 0.90f, 0.94f};
    const auto r = draw.unit();
    int position = 0;
    // The bound stops the loop after the last edge, so any r of 0.94 or more gives 6.
    while (position < gesturePositionCount - 1 && r >= upperEdges[position])
        ++position;
    return position;
}

void writeMacros (PresetData& preset, PresetDraws& draw, int gesturePosition)
{
    // Set exactly rather than drawn: position 3 gives 0.5.
    preset.mainGesture = static_cast<float> (gesturePosition) / 6.0f;
    preset.mainField = draw.uniform (0.18f, 0.82f);
    preset.mainDynamics = draw.uniform (0.20f, 0.82f);
    preset.mainDensity = draw.uniform (0.18f, 0.86f);
    preset.mainSpread = draw.uniform (0.22f, 0.84f);
    preset.mainTension = draw.uniform (0.42f, 0.94f);
    preset.mainBrightness = draw.uniform (0.28f, 0.92f);
    preset.mainAir = draw.uniform (0.18f, 0.84f);
    preset.mainAttack = draw.uniform (0.06f, 0.54f);
    preset.mainRelease = draw.uniform (0.24f, 0.90f);
    // Draws a core index from 0 to 6.
    preset.mainEnsembleCore = draw.pick (7);
}

// Must run after writeMacros, because section size and width read mainDensity and mainSpread.
void writeEnsemble (PresetData& p, PresetDraws& draw)
{
    // Example: mainDensity 0.5 with a unit draw of 0.5 gives 0.16 + 0.36 + 0.06 = 0.58.
    p.ensembleSectionSize = limit (0.16f + 0.72f * p.mainDensity + 0.12f * draw.unit(), 0.2f, 0.95f);
    p.ensembleLowSection = draw.uniform (0.34f, 0.80f);
    p.ensembleMidSection = draw.uniform (0.48f, 0.92f);
    p.ensembleHighSection = draw.uniform (0.24f, 0.76f);
    p.ensembleRegisterSpread = draw.uniform (0.24f, 0.80f);
    // The only signed ensemble field: centred on 0 within ±0.28.
    p.ensembleOctaveDistribution = draw.symmetric (0.28f);
    p.ensembleTimingDivergence = draw.uniform (0.06f, 0.40f);
    p.ensembleBowVariation = draw.uniform (0.10f, 0.52f);
    p.ensembleToneVariation = draw.uniform (0.08f, 0.44f);
    p.ensemblePhaseDivergence = draw.uniform (0.24f, 0.78f);
    p.ensembleResonanceVariation = draw.uniform (0.06f, 0.36f);
    p.ensembleControlledDetune = draw.uniform (0.16f, 0.60f);
    // Takes no draw, so the width is fixed by mainSpread alone. For example, 0.5 gives 0.56.
    p.ensembleSectionWidth = limit (0.2f + 0.72f * p.mainSpread, 0.24f, 0.96f);
    p.ensemblePlayerSpread = draw.uniform (0.34f, 0.88f);
    p.ensembleCenterWeight = draw.uniform (0.42f, 0.72f);
    p.ensembleNearFarBalance = draw.uniform (0.43f, 0.57f);
    p.ensembleStereoDepth = draw.uniform (0.20f, 0.76f);
    p.ensembleSeatRandomness = draw.uniform (0.0f, 0.16f);
    p.ensembleCohesion = draw.uniform (0.50f, 0.90f);
    p.ensembleLayer1Mix = draw.uniform (0.66f, 0.96f);
    p.ensembleLayer2Mix = draw.uniform (0.26f, 0.74f);
    p.ensembleLayer3Mix = draw.uniform (0.08f, 0.42f);
    p.ensembleSectionMotion = draw.uniform (0.06f, 0.44f);
    p.ensembleSectionWeight = draw.uniform (0.36f, 0.82f);
}

// Later fields read earlier ones: friction reads bow pressure, scrape reads friction, grain reads
// edge, retrigger reads attack transient, and humanize reads the ensemble timing divergence.
// Reordering these lines, or running this before writeEnsemble, changes the results.
void writeGesture (PresetData& p, PresetDraws& draw)
{
    // Example: dynamics 0.5, tension 0.7 and brightness 0.6 give 0.19 + 0.238 + 0.108 = 0.536.
    const auto drive = limit (0.38f * p.mainDynamics + 0.34f * p.mainTension + 0.18f * p.mainBrightness, 0.0f, 1.0f);
    p.gestureBowPressure = limit (0.2f + 0.48f * drive + 0.08f * draw.unit(), 0.18f, 0.72f);
    p.gestureBowSpeed = limit (0.3f + 0.34f * p.mainDynamics + 0.16f * draw.unit(), 0.22f, 0.82f);
    // The draw is centred by subtracting 0.5, so it moves the position by up to ±0.09.
    p.gestureContactPosition = limit (0.58f - 0.2f * p.mainTension + 0.18f * (draw.unit() - 0.5f), 0.22f, 0.78f);
    p.gestureRosin = limit (0.16f + 0.1f * p.mainDynamics + 0.2f * p.mainTension + 0.08f * draw.unit(), 0.1f, 0.62f);
    p.gestureFriction = limit (0.08f + 0.1f * p.mainTension + 0.26f * p.gestureBowPressure + 0.06f * draw.unit(), 0.06f, 0.5f);

    // Mostly a faint noise floor, now and then a clearly audible one.
    const auto noiseChoice = draw.unit();
    const auto noiseLevel = draw.unit();
    // Both draws are always taken. A faint floor lies in [0, 0.035) and an audible one in [0.035,
    // 0.1). For example, a choice of 0.8 with a level of 0.5 gives 0.0675.
    p.gestureBowNoise = limit (noiseChoice < 0.72f ? 0.035f * noiseLevel : 0.035f + 0.065f * noiseLevel, 0.0f, 0.1f);

    // Uses 1 - mainAttack, so a slower attack gives a softer transient.
    p.gestureAttackTransient = limit (0.22f + 0.34f * (1.0f - p.mainAttack) + 0.12f * draw.unit(), 0.16f, 0.76f);
    p.gestureBloomTime = limit (0.28f + 0.34f * p.mainAttack + 0.16f * p.mainRelease + 0.08f * draw.unit(), 0.2f, 0.82f);
    p.gestureSwellDepth = limit (0.26f * p.mainAttack + 0.12f * p.mainField + 0.08f * draw.unit(), 0.0f, 0.48f);
    p.gestureTremoloRate = limit (0.3f + 0.34f * p.mainTension + 0.12f * draw.unit(), 0.2f, 0.82f);
    p.gestureTremoloDepth = limit (0.26f + 0.18f * p.mainDynamics + 0.28f * p.mainTension + 0.1f * draw.unit(), 0.18f, 0.82f);
    p.gesturePulseShape = limit (0.34f + 0.22f * p.mainTension + 0.2f * draw.unit(), 0.18f, 0.82f);
    p.gestureScrape = limit (0.16f * p.mainTension + 0.12f * p.gestureFriction + 0.05f * draw.unit(), 0.0f, 0.3f);
    p.gestureHarmonicExcitation =
        limit (0.34f + 0.34f * p.mainBrightness + 0.12f * p.mainAir + 0.08f * draw.unit(), 0.28f, 0.82f);
    p.gestureEdge = limit (0.3f + 0.3f * p.mainBrightness + 0.12f * p.mainTension + 0.1f * draw.unit(), 0.22f, 0.82f);
    p.gestureGrain = limit (0.08f * p.mainTension + 0.06f * p.gestureEdge + 0.05f * draw.unit(), 0.0f, 0.22f);
    p.gestureBodySend = limit (0.38f + 0.2f * p.mainDensity + 0.12f * p.mainRelease + 0.08f * draw.unit(), 0.28f, 0.82f);
    p.gestureDamping = limit (0.62f - 0.2f * p.mainBrightness + 0.1f * p.mainRelease + 0.08f * draw.unit(), 0.24f, 0.82f);
    p.gestureRetrigger = limit (0.38f + 0.22f * p.gestureAttackTransient + 0.1f * draw.unit(), 0.28f, 0.76f);
    p.gestureHumanize = limit (0.16f * p.ensembleTimingDivergence + 0.08f * draw.unit(), 0.0f, 0.24f);
    p.gestureWeight = limit (0.34f + 0.12f * p.mainDynamics + 0.24f * p.mainDensity + 0.08f * draw.unit(), 0.28f, 0.78f);
    p.gestureWidth = limit (0.32f + 0.34f * p.mainSpread + 0.1f * draw.unit(), 0.28f, 0.82f);
    p.gestureMotion = limit (0.3f + 0.24f * p.mainField + 0.12f * p.mainTension + 0.1f * draw.unit(), 0.22f, 0.78f);
    p.gestureVelocity = limit (0.36f + 0.24f * p.mainDynamics + 0.1f * draw.unit(), 0.28f, 0.78f);
}

// Runs after writeMacros. blend weights brightness over air and drives the fields that rise or
// fall with how bright the sound is.
void writeShape (PresetData& p, PresetDraws& draw)
{
    // Example: brightness 0.6 and air 0.5 give 0.432 + 0.14 = 0.572.
    const auto blend = limit (0.72f * p.mainBrightness + 0.28f * p.mainAir, 0.0f, 1.0f);

    p.shapeFundamental = limit (0.62f - 0.18f * blend + 0.12f * draw.unit(), 0.34f, 0.82f);
    p.shapeEvenHarmonics = limit (0.34f + 0.34f * blend + 0.14f * draw.unit(), 0.24f, 0.82f);
    p.shapeOddHarmonics = limit (0.32f + 0.3f * p.mainTension + 0.14f * draw.unit(), 0.22f, 0.8f);
    p.shapeSpectralTilt = limit (0.34f + 0.4f * blend + 0.1f * draw.unit(), 0.2f, 0.82f);
    p.shapeInharmonicity = limit (0.15f * p.mainTension + 0.08f * draw.unit(), 0.0f, 0.28f);
    p.shapeHarmonicFocus = limit (0.34f + 0.2f * p.mainTension + 0.22f * draw.unit(), 0.18f, 0.84f);
    p.shapeLowBody = limit (0.66f - 0.24f * blend + 0.12f * draw.unit(), 0.28f, 0.86f);
    p.shapeMidBody = limit (0.48f + 0.22f * p.mainDensity + 0.12f * draw.unit(), 0.32f, 0.88f);
    p.shapeHighBody = limit (0.3f + 0.4f * blend + 0.1f * draw.unit(), 0.2f, 0.84f);
    p.shapeBodyWeight = limit (0.58f + 0.18f * p.mainDensity - 0.12f * p.mainAir + 0.1f * draw.unit(), 0.3f, 0.88f);
    p.shapeCavity = limit (0.06f + 0.24f * (1.0f - p.mainDensity) + 0.16f * draw.unit(), 0.0f, 0.55f);
    p.shapeBodyDensity = limit (0.44f + 0.3f * p.mainDensity + 0.1f * draw.unit(), 0.26f, 0.86f);

    // One material leads (or none); the others keep only a trace.
    const auto material = draw.pick (5);
    // The material value runs from 0 to 4, and 4 leaves all four at trace level. Each of the four
    // lines takes one draw on either branch, so the draw count does not depend on which material
    // leads.
    p.shapeWood = material == 0 ? limit (draw.uniform (0.28f, 0.54f), 0.18f, 0.62f) : draw.uniform (0.0f, 0.1f);
    p.shapeGlass = material == 1 ? limit (draw.uniform (0.24f, 0.49f), 0.16f, 0.58f) : draw.uniform (0.0f, 0.08f);
    p.shapeMetal = material == 2 ? limit (draw.uniform (0.20f, 0.42f), 0.12f, 0.5f) : draw.uniform (0.0f, 0.07f);
    p.shapeCrystal = material == 3 ? limit (draw.uniform (0.22f, 0.46f), 0.12f, 0.52f) : draw.uniform (0.0f, 0.07f);

    p.shapeGrain = limit (0.14f * p.mainTension + 0.12f * draw.unit(), 0.0f, 0.34f);
    p.shapeEdge = limit (0.34f + 0.34f * blend + 0.12f * draw.unit(), 0.24f, 0.82f);
    p.shapeAirLayer = limit (0.34f + 0.42f * p.mainAir + 0.1f * draw.unit(), 0.24f, 0.84f);
    p.shapeShimmer = limit (0.22f * p.mainAir + 0.1f * draw.unit(), 0.0f, 0.42f);
    // Stays well below its cap: at most 0.045 × 0.84 + 0.035, about 0.073.
    p.shapeBreath = limit (0.045f * p.mainAir + 0.035f * draw.unit(), 0.0f, 0.1f);
    p.shapeFrost = limit (0.18f * blend + 0.08f * draw.unit(), 0.0f, 0.36f);
    p.shapeDamping = limit (0.62f - 0.2f * p.mainRelease + 0.12f * draw.unit(), 0.24f, 0.78f);
    p.shapeDrive = limit (0.12f * p.mainTension + 0.08f * draw.unit(), 0.0f, 0.3f);
}

void writeEnvelopes (PresetData& p, PresetDraws& draw)
{
    // Zero with chance 0.4. In that case the conditional operator skips the uniform draw, so this
    // line takes one or two draws.
    p.envAmpDecay = draw.unit() < 0.4f ? 0.0f : draw.uniform (0.05f, 0.29f);
    p.envAmpSustain = draw.uniform (0.74f, 0.99f);
    p.envAmpCurve = draw.uniform (0.38f, 0.62f);
    p.envAmpVelocity = draw.uniform (0.34f, 0.70f);
    p.envGestureAttack = draw.uniform (0.02f, 0.26f);
    p.envGestureDecay = draw.uniform (0.08f, 0.46f);
    p.envGestureSustain = draw.uniform (0.52f, 0.92f);
    p.envGestureRelease = draw.uniform (0.12f, 0.54f);
    // A symmetric draw plus a bias from tension, then clamped. For example, tension 0.94 adds
    // 0.0528 to the draw before the clamp to [-0.42, 0.48].
    p.envGestureAmount = limit (draw.symmetric (0.34f) + 0.12f * (p.mainTension - 0.5f), -0.42f, 0.48f);
    p.envGestureVelocity = draw.uniform (0.34f, 0.70f);
    p.envBodyAttack = draw.uniform (0.08f, 0.42f);
    p.envBodyDecay = draw.uniform (0.18f, 0.60f);
    p.envBodySustain = draw.uniform (0.58f, 0.94f);
    p.envBodyRelease = draw.uniform (0.24f, 0.72f);
    p.envBodyAmount = limit (draw.symmetric (0.3f) + 0.1f * (p.mainDensity - 0.5f), -0.34f, 0.44f);
    p.envBodyVelocity = draw.uniform (0.32f, 0.66f);
    p.envSpectralAttack = draw.uniform (0.04f, 0.34f);
    p.envSpectralDecay = draw.uniform (0.12f, 0.52f);
    p.envSpectralSustain = draw.uniform (0.46f, 0.88f);
    p.envSpectralRelease = draw.uniform (0.18f, 0.64f);
    p.envSpectralAmount = limit (draw.symmetric (0.34f) + 0.1f * (p.mainBrightness - 0.5f), -0.46f, 0.46f);
    p.envSpectralVelocity = draw.uniform (0.30f, 0.70f);
}

void writeFilters (PresetData& p, PresetDraws& draw)
{
    // One draw for both switches: both off 0.42, filter 1 alone 0.28, both 0.18, filter 2 alone 0.12.
    const auto switches = draw.unit();
    // Example: a switch draw of 0.5 gives filter 1 only, 0.8 gives both, and 0.9 gives filter 2
    // only.
    p.filter1Enabled = switches >= 0.42f && switches < 0.88f;
    p.filter2Enabled = switches >= 0.7f;

    p.filterRouting = draw.pick (3);
    p.filter1Model = draw.pick (3);
    // Mode 0 with chance 0.72. Otherwise pick(4) is drawn, which can also return 0. The pick is
    // taken only on that branch.
    p.filter1Mode = draw.unit() < 0.72f ? 0 : draw.pick (4);
    // Slope 1 with chance 0.28.
    p.filter1Slope = draw.unit() >= 0.72f ? 1 : 0;
    // Example: brightness 0.5 gives 0.5^1.35, about 0.392, so the cutoff falls between about 6588
    // and 8388 before the clamp.
    p.filter1Cutoff = limit (900.0f + 14500.0f * std::pow (p.mainBrightness, 1.35f) + 1800.0f * draw.unit(), 180.0f, 18000.0f);
    p.filter1Resonance = draw.uniform (0.04f, 0.38f);
    p.filter1Drive = draw.uniform (0.0f, 0.18f);
    p.filter1KeyTrack = draw.uniform (0.08f, 0.56f);
    p.filter1EnvAmount = draw.symmetric (0.36f);
    p.filter1Velocity = draw.uniform (0.10f, 0.52f);
    p.filter2Model = draw.pick (3);
    p.filter2Mode = draw.unit() < 0.76f ? 0 : draw.pick (4);
    p.filter2Slope = draw.unit() >= 0.78f ? 1 : 0;
    // Follows filter 1: 0.46 to 1.08 times its cutoff. For example, 6588 × 0.46 gives about 3030.
    p.filter2Cutoff = limit (p.filter1Cutoff * draw.uniform (0.46f, 1.08f), 120.0f, 17000.0f);
    p.filter2Resonance = draw.uniform (0.02f, 0.32f);
    p.filter2Drive = draw.uniform (0.0f, 0.16f);
    p.filter2KeyTrack = draw.uniform (0.04f, 0.46f);
    p.filter2EnvAmount = draw.symmetric (0.32f);
    p.filterBalance = draw.uniform (0.22f, 0.78f);
    p.filterEnvAttack = draw.uniform (0.01f, 1.41f);
    p.filterEnvDecay = draw.uniform (0.08f, 3.28f);
    p.filterEnvSustain = draw.uniform (0.34f, 0.92f);
    p.filterEnvRelease = draw.uniform (0.25f, 7.75f);
    p.filterEnvCurve = draw.uniform (0.32f, 0.68f);
    p.filterEnvVelocity = draw.uniform (0.10f, 0.58f);
    // Drawn within ±7, while the evolve table lets later steps reach ±24.
    p.filterFormantShift = draw.symmetric (7.0f);
    p.filterAirDamping = draw.uniform (0.0f, 0.38f);
    p.filterLowFocus = draw.symmetric (0.34f);
    p.filterHarmonicTracking = draw.symmetric (0.32f);
    p.filterStereo = draw.uniform (0.0f, 0.18f);
    p.filterMotion = draw.uniform (0.0f, 0.34f);
}

// Resting settings for every source, then everything off and an empty matrix: only
// movement routes switch sources back on.
void writeModulationSources (PresetData& p, PresetDraws& draw)
{
    SourceWriter sources (p, draw);
    // Each LFO takes its seven draws, six for the setup and one for the shape, before the next LFO
    // starts.
    for (int lfo = 0; lfo < 3; ++lfo)
    {
        sources.lfo (lfo, restingLfoSetups[lfo]);
        p.*lfoFields[lfo].shape = draw.pick (4);
    }
    for (int source = 0; source < 2; ++source)
        sources.randomSource (source, restingRandomSetups[source]);
    for (int envelope = 0; envelope < 4; ++envelope)
        sources.motionEnvelope (envelope, restingEnvelopeSetups[envelope]);

    // The resting settings stay in the preset, but every source is off until a movement route
    // switches it back on.
    for (int source = lfo1Source; source < movementSourceEnd; ++source)
        p.*sourceEnableFields[source] = false;

    // Wipes any routes carried over from base. addMovementRoutes relies on this cleared state.
    p.matrixEnabled.fill (false);
    p.matrixSource.fill (0);
    p.matrixTarget.fill (0);
    p.matrixAmount.fill (0.0f);
}

void writeEffects (PresetData& p, PresetDraws& draw)
{
    // At most one of the three modulation effects, so they never smear each other.
    const auto modulationEffect = draw.pick (4);
    // Draws only when the effect is on, so an off effect's amount and mix are 0 and take no draw.
    // Rate, depth, spread and tone are drawn either way.
    const auto whenOn = [&draw] (bool on, float low, float high) { return on ? draw.uniform (low, high) : 0.0f; };

    // pick(4) gives 0 to 3, and 0 leaves all three effects off.
    p.chorus = modulationEffect == 1;
    p.chorusAmount = whenOn (p.chorus, 0.18f, 0.58f);
    p.chorusRate = draw.uniform (0.05f, 0.39f);
    p.chorusDepth = draw.uniform (0.18f, 0.66f);
    p.chorusMix = whenOn (p.chorus, 0.08f, 0.26f);

    p.ensemble = modulationEffect == 2;
    p.ensembleAmount = whenOn (p.ensemble, 0.18f, 0.60f);
    p.ensembleRate = draw.uniform (0.035f, 0.275f);
    p.ensembleDepth = draw.uniform (0.24f, 0.70f);
    p.ensembleSpread = draw.uniform (0.46f, 0.88f);
    p.ensembleMix = whenOn (p.ensemble, 0.08f, 0.28f);

    p.dimension = modulationEffect == 3;
    p.dimensionAmount = whenOn (p.dimension, 0.16f, 0.54f);
    p.dimensionRate = draw.uniform (0.04f, 0.32f);
    p.dimensionDepth = draw.uniform (0.18f, 0.60f);
    p.dimensionSpread = draw.uniform (0.48f, 0.92f);
    p.dimensionTone = draw.uniform (0.38f, 0.80f);
    p.dimensionMix = whenOn (p.dimension, 0.07f, 0.25f);

    // Chance rises with mainField: 0.5 gives 0.16 + 0.12 = 0.28.
    p.delayEnabled = draw.unit() < 0.16f + 0.24f * p.mainField;
    p.delayType = draw.pick (6);
    p.delayTime = draw.uniform (0.16f, 0.78f);
    p.delayFeedback = draw.uniform (0.14f, 0.48f);
    p.delayMix = whenOn (p.delayEnabled, 0.035f, 0.165f);

    // Reverb is always on. Only its type and levels vary.
    p.reverb = true;
    // Type 4 or 5 with chance 0.28, otherwise 0 to 3. Either branch takes one pick after the unit
    // draw.
    p.reverbType = draw.unit() >= 0.72f ? 4 + draw.pick (2) : draw.pick (4);
    p.reverbAmount = limit (0.28f + 0.34f * p.mainField + 0.1f * draw.unit(), 0.22f, 0.72f);
    p.reverbSize = limit (0.38f + 0.42f * p.mainField + 0.12f * draw.unit(), 0.28f, 0.94f);
    p.reverbDamp = limit (0.62f - 0.28f * p.mainBrightness + 0.12f * draw.unit(), 0.2f, 0.82f);
    p.reverbMix = limit (0.1f + 0.2f * p.mainField + 0.06f * draw.unit(), 0.08f, 0.34f);

    // Chance rises with mainAir: 0.5 gives 0.33. One switch gates both sparkle and glow.
    p.sparkleGlowEnabled = draw.unit() < 0.18f + 0.3f * p.mainAir;
    p.sparkleAmount = whenOn (p.sparkleGlowEnabled, 0.0f, 0.34f);
    p.sparkleColor = draw.uniform (0.38f, 0.82f);
    p.sparkleMotion = draw.uniform (0.0f, 0.36f);
    p.sparkleMix = whenOn (p.sparkleGlowEnabled, 0.0f, 0.14f);
    p.glowAmount = whenOn (p.sparkleGlowEnabled, 0.0f, 0.36f);
    p.glowWarmth = draw.uniform (0.36f, 0.82f);
    p.glowBloom = draw.uniform (0.20f, 0.64f);
    p.glowMix = whenOn (p.sparkleGlowEnabled, 0.0f, 0.15f);
}

// 0 to 3 movement routes: none with chance 0.25, one 0.45, two 0.25, three 0.05.
int drawRouteBudget (PresetDraws& draw)
{
    // Example: r = 0.8 passes 0.25 and 0.7 but not 0.95, giving a budget of 2.
    const auto r = draw.unit();
    if (r < 0.25f)
        return 0;
    if (r < 0.7f)
        return 1;
    return r < 0.95f ? 2 : 3;
}
} // namespace

// The fallback pick is always taken. Each rule's unit draw, and its coin, is taken only when the
// rule's condition holds, because && short-circuits. For example, gesture position 3 with a unit
// draw of 0.3 returns 8 after two draws.
int chooseMovementRecipe (const PresetData& preset, int gesturePosition, juce::Random& random)
{
    PresetDraws draw{random};
    const auto fallback = draw.pick (movementRecipeCount);

    // Positions 2, 3 and 5 count as rhythmic and can steer toward recipe 8.
    const auto rhythmic = gesturePosition == 2 || gesturePosition == 3 || gesturePosition == 5;
    if (rhythmic && draw.unit() < 0.42f)
        return 8;
    if (preset.mainAttack < 0.2f && draw.unit() < 0.3f)
        return 9;
    if (preset.mainField > 0.58f && draw.unit() < 0.38f)
        return draw.coin() ? 5 : 7;
    if (preset.mainAir > 0.6f && draw.unit() < 0.34f)
        return draw.coin() ? 6 : 11;
    return fallback;
}

// Each recipe writes its sources, then adds routes in order, so a budget of 1 keeps only the first
// route. For example, recipe 0 with a budget of 2 fills slots 0 and 1 with lfo1. LFO 3 is still
// written and its amount drawn, but that route is dropped and lfo3 stays off. A recipe outside 0
// to 11 writes nothing.
void addMovementRoutes (PresetData& p, int recipe, int gesturePosition, int routeBudget, juce::Random& random,
                        const TargetLookup& findTarget)
{
    PresetDraws draw{random};
    SourceWriter sources (p, draw);
    RouteWriter routes (p, routeBudget, findTarget);
    // Flips the sign of an amount when the condition holds, used to push tilt down on already
    // bright sounds.
    const auto negatedWhen = [] (bool condition, float amount) { return condition ? -amount : amount; };

    switch (recipe)
    {
        case 0:
            sources.recipeLfo (0, {0.03f, 0.095f}, {0.12f, 0.20f}, {0.28f, 0.58f}, sineShape);
            routes.add (lfo1Source, "gestureBowPressure", draw.uniform (0.22f, 0.34f));
            routes.add (lfo1Source, "gestureContactPosition", -draw.uniform (0.14f, 0.23f));
            sources.recipeLfo (2, {0.012f, 0.038f}, {0.09f, 0.15f}, {0.60f, 0.84f}, sineShape);
            routes.add (lfo3Source, "ensembleSectionMotion", draw.uniform (0.12f, 0.20f));
            break;

        case 1:
            sources.recipeRandomSource (0, {0.025f, 0.105f}, {0.11f, 0.19f}, {0.76f, 0.95f});
            routes.add (rnd1Source, "ensembleTimingDivergence", draw.uniform (0.20f, 0.34f));
            routes.add (rnd1Source, "ensembleBowVariation", draw.uniform (0.16f, 0.28f));
            sources.recipeRandomSource (1, {0.018f, 0.070f}, {0.08f, 0.15f}, {0.84f, 0.98f});
            routes.add (rnd2Source, "ensembleToneVariation", draw.uniform (0.12f, 0.22f));
            break;

        case 2:
            sources.recipeLfo (1, {0.018f, 0.068f}, {0.11f, 0.19f}, {0.42f, 0.72f}, sineShape);
            routes.add (lfo2Source, "shapeHarmonicFocus", draw.uniform (0.20f, 0.34f));
            // Negative when brightness is above 0.58.
            routes.add (lfo2Source, "shapeSpectralTilt", negatedWhen (p.mainBrightness > 0.58f, draw.uniform (0.14f, 0.24f)));
            sources.recipeRandomSource (1, {0.018f, 0.075f}, {0.08f, 0.14f}, {0.84f, 0.98f});
            routes.add (rnd2Source, "shapeAirLayer", draw.uniform (0.11f, 0.19f));
            break;

        case 3:
            sources.motionEnvelope (1,
                                    {{0.22f, 0.90f}, {0.8f, 2.8f}, {0.62f, 0.86f}, {2.2f, 6.5f}, {0.38f, 0.58f}, {0.14f, 0.38f}});
            routes.add (modEnv2Source, "gestureBodySend", draw.uniform (0.11f, 0.20f));
            routes.add (modEnv2Source, "shapeBodyWeight", draw.uniform (0.08f, 0.16f));
            routes.add (modEnv2Source, "shapeCavity", draw.uniform (0.06f, 0.12f));
            break;

        case 4:
            sources.motionEnvelope (2,
                                    {{1.0f, 4.2f}, {2.0f, 6.2f}, {0.44f, 0.76f}, {5.0f, 13.5f}, {0.42f, 0.62f}, {0.04f, 0.20f}});
            routes.add (modEnv3Source, "shapeHarmonicFocus", draw.uniform (0.12f, 0.22f));
            routes.add (modEnv3Source, "shapeSpectralTilt", negatedWhen (p.mainBrightness > 0.62f, draw.uniform (0.08f, 0.16f)));
            // The target depends on air, but the same single amount draw is taken either way.
            routes.add (modEnv3Source, p.mainAir > 0.52f ? "shapeShimmer" : "shapeAirLayer", draw.uniform (0.07f, 0.14f));
            break;

        case 5:
            sources.recipeLfo (2, {0.012f, 0.046f}, {0.12f, 0.20f}, {0.62f, 0.88f}, sineShape);
            routes.add (lfo3Source, "ensembleNearFarBalance", draw.uniform (0.18f, 0.28f));
            routes.add (lfo3Source, "ensembleStereoDepth", draw.uniform (0.16f, 0.26f));
            routes.add (lfo3Source, "reverbMix", draw.uniform (0.09f, 0.16f));
            break;

        case 6:
            sources.recipeRandomSource (1, {0.014f, 0.065f}, {0.10f, 0.17f}, {0.87f, 0.98f});
            routes.add (rnd2Source, "shapeShimmer", draw.uniform (0.14f, 0.25f));
            routes.add (rnd2Source, "shapeAirLayer", draw.uniform (0.12f, 0.21f));
            routes.add (rnd2Source, "shapeFrost", draw.uniform (0.08f, 0.15f));
            break;

        case 7:
            sources.motionEnvelope (
                3, {{2.5f, 8.0f}, {4.0f, 11.0f}, {0.46f, 0.78f}, {10.0f, 28.0f}, {0.42f, 0.60f}, {0.02f, 0.14f}});
            routes.add (modEnv4Source, "reverbMix", draw.uniform (0.08f, 0.15f));
            // Reads p.dimension, which writeEffects set earlier in makeRandomPreset.
            routes.add (modEnv4Source, p.dimension ? "dimensionSpread" : "ensembleStereoDepth", draw.uniform (0.08f, 0.16f));
            routes.add (modEnv4Source, "reverbSize", draw.uniform (0.06f, 0.12f));
            break;

        case 8:
            sources.recipeLfo (0, {0.28f, 0.82f}, {0.08f, 0.15f}, {0.10f, 0.30f}, triangleShape);
            routes.add (lfo1Source, "ensembleSectionMotion", draw.uniform (0.18f, 0.30f));
            routes.add (lfo1Source, "gestureMotion", draw.uniform (0.14f, 0.24f));
            // Only position 3 routes to tremolo depth. Every other position modulates pulse shape.
            routes.add (lfo1Source, gesturePosition == tremoloPosition ? "gestureTremoloDepth" : "gesturePulseShape",
                        draw.uniform (0.10f, 0.18f));
            break;

        case 9:
            sources.motionEnvelope (
                0, {{0.006f, 0.075f}, {0.12f, 0.58f}, {0.16f, 0.48f}, {0.35f, 1.70f}, {0.34f, 0.56f}, {0.28f, 0.66f}});
            routes.add (modEnv1Source, "gestureAttackTransient", draw.uniform (0.11f, 0.20f));
            routes.add (modEnv1Source, "gestureHarmonicExcitation", draw.uniform (0.08f, 0.16f));
            routes.add (modEnv1Source, "gestureEdge", draw.uniform (0.06f, 0.12f));
            break;

        case 10:
            sources.recipeRandomSource (0, {0.02f, 0.085f}, {0.09f, 0.16f}, {0.80f, 0.96f});
            routes.add (rnd1Source, "ensembleResonanceVariation", draw.uniform (0.16f, 0.28f));
            routes.add (rnd1Source, "ensembleSeatRandomness", draw.uniform (0.12f, 0.22f));
            sources.recipeLfo (2, {0.01f, 0.036f}, {0.08f, 0.14f}, {0.65f, 0.90f}, sineShape);
            routes.add (lfo3Source, "ensembleSectionWidth", draw.uniform (0.10f, 0.18f));
            break;

        case 11:
            sources.recipeLfo (1, {0.016f, 0.060f}, {0.09f, 0.16f}, {0.48f, 0.76f}, sineShape);
            routes.add (lfo2Source, "shapeAirLayer", draw.uniform (0.16f, 0.27f));
            sources.recipeRandomSource (1, {0.016f, 0.068f}, {0.07f, 0.13f}, {0.88f, 0.98f});
            routes.add (rnd2Source, "shapeBreath", draw.uniform (0.08f, 0.14f));
            routes.add (rnd2Source, "shapeShimmer", draw.uniform (0.08f, 0.15f));
            break;

        default:
            break;
    }
}

// Fields that no write step touches keep their base values. The steps must run in this order
// because later ones read macros and fields written earlier.
PresetData makeRandomPreset (const PresetData& base, juce::Random& random, const TargetLookup& findTarget)
{
    PresetDraws draw{random};
    auto preset = base;
    preset.name = "Inspired Solvane";
    preset.category = "User";

    const auto gesturePosition = drawGesturePosition (draw);
    writeMacros (preset, draw, gesturePosition);
    writeEnsemble (preset, draw);
    writeGesture (preset, draw);
    writeShape (preset, draw);
    writeEnvelopes (preset, draw);
    writeFilters (preset, draw);
    writeModulationSources (preset, draw);
    writeEffects (preset, draw);

    // Drawn after the effects. A budget of 0 skips recipe selection, so no recipe draws are taken.
    if (const auto routeBudget = drawRouteBudget (draw); routeBudget > 0)
    {
        // Passes random itself, so the helpers build their own draw wrappers and continue the same
        // sequence.
        const auto recipe = chooseMovementRecipe (preset, gesturePosition, random);
        addMovementRoutes (preset, recipe, gesturePosition, routeBudget, random, findTarget);
    }

    // Runs after the movement routes, so it receives the matrix as they left it.
    SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (preset);
    // Drawn last, after every other draw.
    preset.seed = random.nextInt64();
    return preset;
}
} // namespace solvane::detail

// The lambda maps parameter IDs through findMatrixTargetIndex. It is bound as a temporary
// TargetLookup that lives for the whole makeRandomPreset call, which covers RouteWriter's
// reference to it.
SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::createRandomSolvanePreset()
{
    juce::Random random;
    return solvane::detail::makeRandomPreset (captureCurrentPresetData(), random,
                                              [this] (const char* parameterID) { return findMatrixTargetIndex (parameterID); });
}
