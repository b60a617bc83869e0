/*
 * Shapes a factory preset by its role. applyRoleRules checks the context's role and variation,
 * then calls one of fourteen role functions from a table indexed by role. Each role function sets
 * a shared group of parameters as linear ramps of the context's a and b values, picks some
 * per-variation values with byVariation, and ends with a switch on the variation that adds or
 * overrides a few timbre settings. Several roles also write a modulation route into slot 1, and
 * the motion role can write slot 2 as well. The functions edit the preset in place and some of
 * them scale fields it already holds, so results depend on its prior contents.
 */
#include "FactoryPresetBuilder.h"

namespace solvane::factory
{
namespace
{
// Role routes live after the movement route in slot 1.
constexpr int roleRouteSlot = 1;
// Second route slot, written only by the motion role's variation 4, so that its random route goes
// to a different slot from the LFO route in slot 1.
constexpr int secondRoleRouteSlot = 2;

// Decimal constants, not exact thirds and sixths: stored sounds carry these values.
constexpr std::array<float, variationCount> rhythmRates{0.125f, 0.166667f, 0.25f, 0.333333f, 0.5f};
// Base formant shift for each variation of the formant role; the role adds or subtracts an offset
// derived from q, depending on the variation's parity.
constexpr std::array<float, variationCount> formantShifts{-12.0f, -7.0f, -3.0f, 5.0f, 10.0f};

using ByVariation = std::array<float, variationCount>;

// Returns the entry for variation v with no bounds check, so v must lie in [0, variationCount).
// applyRoleRules checks this before any role runs. Each call site passes a braced list of five
// values, which becomes a ByVariation array.
float byVariation (const ByVariation& values, int v)
{
    return values[static_cast<size_t> (v)];
}

// Pad role: slow attack and long release, with density, spread, section size and reverb growing
// with a and b. For example, a = 0.5 and b = 1 give mainAttack 0.28 + 0.24 = 0.52 and mainRelease
// 0.66 + 0.32 = 0.98. Only variations 3 and 4 get a non-zero mainGesture.
void applyPadRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainAttack = 0.28f + 0.48f * a;
    p.mainRelease = 0.66f + 0.32f * b;
    p.envAmpDecay = 0.05f + 0.18f * b;
    p.envAmpSustain = 0.8f + 0.18f * a;
    p.mainDensity = clamp01 (0.46f + 0.46f * a);
    p.mainSpread = clamp01 (0.4f + 0.5f * b);
    atLeast (p.ensembleSectionSize, 0.48f + 0.46f * a);
    atLeast (p.reverbMix, 0.14f + 0.16f * b);
    p.mainGesture = byVariation ({0.0f, 0.0f, 0.0f, sixth (1), 1.0f}, c.v);

    switch (c.v)
    {
        case 0:
            atLeast (p.shapeWood, 0.82f);
            // Scales whatever cutoff the preset already holds instead of setting one, so the
            // result depends on earlier contents: a prior 5000 becomes 3100.
            p.filter1Cutoff *= 0.62f;
            break;
        case 1:
            atLeast (p.shapeGlass, 0.38f);
            atLeast (p.shapeShimmer, 0.3f);
            break;
        case 2:
            // Runs after the general spread and reverb settings above and scales their results. If
            // the switch moved earlier, these factors would apply to the old values and be
            // overwritten.
            p.mainSpread *= 0.68f;
            p.reverbMix *= 0.72f;
            p.ensembleCenterWeight = 0.76f;
            break;
        case 3:
            p.gestureBowPressure = 0.5f + 0.26f * a;
            atLeast (p.shapeWood, 0.7f);
            break;
        default:
            atLeast (p.shapeMetal, 0.18f);
            atLeast (p.shapeCrystal, 0.18f);
            break;
    }
}

// Atmosphere role: long attack and release, sparkle and glow switched on with amounts tied to a
// and b, and a raised air and reverb level. Variation 2 is the only one with a non-zero gesture
// and the only one that writes a modulation route.
void applyAtmosphereRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainAttack = 0.48f + 0.46f * a;
    p.mainRelease = 0.78f + 0.21f * b;
    p.envAmpSustain = 0.72f + 0.24f * a;
    p.gestureAttackTransient = 0.02f + 0.08f * b;
    atLeast (p.mainAir, 0.52f + 0.42f * b);
    atLeast (p.mainSpread, 0.62f);
    p.sparkleGlowEnabled = true;
    p.sparkleAmount = 0.18f + 0.44f * a;
    p.sparkleMotion = 0.16f + 0.48f * b;
    p.sparkleMix = 0.07f + 0.12f * a;
    p.glowAmount = 0.2f + 0.46f * b;
    p.glowMix = 0.08f + 0.12f * b;
    atLeast (p.reverbMix, 0.24f + 0.16f * b);
    p.mainGesture = byVariation ({0.0f, 0.0f, sixth (4), 0.0f, 0.0f}, c.v);

    switch (c.v)
    {
        case 0:
            atLeast (p.shapeBreath, 0.46f);
            atLeast (p.gestureBowNoise, 0.2f);
            break;
        case 1:
            atLeast (p.shapeFrost, 0.34f);
            atLeast (p.shapeCrystal, 0.3f);
            break;
        case 2:
            // Overrides the general mainAttack set above with a faster ramp: at a = 1 it is 0.54
            // instead of 0.94.
            p.mainAttack = 0.2f + 0.34f * a;
            p.gestureSwellDepth = 0.72f;
            p.modEnv2Attack = 1.2f + 2.4f * a;
            // Only this variation writes slot 1 here, so for the other atmosphere variations slot
            // 1 keeps whatever the preset already held.
            writeBuilderRoute (p, roleRouteSlot, sourceMotionEnv2, "mainDynamics", 0.1f + 0.08f * b);
            break;
        case 3:
            atLeast (p.shapeGrain, 0.38f);
            atLeast (p.gestureGrain, 0.4f);
            break;
        default:
            p.filter1Mode = 2;
            p.filter1Resonance = 0.44f + 0.28f * a;
            break;
    }
}

// FX role: raises scrape, grain, inharmonicity and filter motion, and switches the delay on. The
// bank position (indexInBank), not the variation, picks the delay type and random source, so
// presets sharing a variation still differ across the bank.
void applyFxRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    const auto v = c.v;
    p.gestureScrape = 0.22f + 0.7f * a;
    p.gestureGrain = 0.2f + 0.68f * b;
    p.shapeInharmonicity = 0.12f + 0.44f * a;
    atLeast (p.shapeGrain, 0.22f + 0.54f * b);
    p.filterMotion = 0.28f + 0.62f * a;
    atLeast (p.filter1Resonance, 0.3f + 0.46f * b);
    p.delayEnabled = true;
    // Cycles through six delay types by bank position; for example, index 7 gets type 1.
    p.delayType = c.indexInBank % 6;
    p.delayTime = 0.08f + 0.7f * a;
    p.delayFeedback = 0.16f + 0.42f * b;
    p.delayMix = 0.08f + 0.16f * a;
    p.mainGesture = byVariation ({sixth (5), 1.0f, sixth (4), sixth (5), 1.0f}, v);
    // Variation 0 gets a fixed near-instant attack, variation 2 a medium ramp, and the rest a
    // longer ramp. With a = 0.5 and v = 3 the attack is 0.12 + 0.35 = 0.47.
    p.mainAttack = v == 0 ? 0.004f : (v == 2 ? 0.16f + 0.34f * a : 0.12f + 0.7f * a);
    p.mainRelease = v == 0 ? 0.34f + 0.28f * b : 0.5f + 0.48f * b;
    p.gestureAttackTransient = v == 0 ? 1.0f : 0.12f + 0.52f * a;
    // The source alternates with the parity of the bank index, and the target with the parity of
    // the variation, which gives four combinations. For example, index 3 with v = 2 routes
    // sourceRandom2 to filterMotion.
    writeBuilderRoute (p, roleRouteSlot, c.indexInBank % 2 == 0 ? sourceRandom1 : sourceRandom2,
                       v % 2 == 0 ? "filterMotion" : "shapeInharmonicity", 0.12f + 0.16f * b);

    switch (v)
    {
        case 1:
            atLeast (p.shapeMetal, 0.62f);
            p.gestureEdge = 0.9f;
            break;
        case 2:
            atLeast (p.shapeBreath, 0.58f);
            atLeast (p.reverbMix, 0.34f);
            break;
        case 3:
            atLeast (p.shapeWood, 0.82f);
            p.gestureBodySend = 0.92f;
            break;
        case 4:
            atLeast (p.shapeCrystal, 0.62f);
            atLeast (p.shapeShimmer, 0.54f);
            break;
        // Variation 0 changes no timbre fields here; it differs through the fixed attack, shorter
        // release and full transient set above.
        default:
            break;
    }
}

// Bell/mallet role: very short attack, strong transient and retrigger, a cutoff of 3600 at b = 0
// rising to 15200 at b = 1, and lowered wood with glass, metal and crystal floors. Variations 0 to
// 3 share sustain 0.015 and gesture sixth(5); variation 4 uses 0.12 and sixth(1).
void applyBellMalletRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainAttack = 0.002f + 0.018f * a;
    p.mainRelease = 0.2f + 0.5f * b;
    p.envAmpDecay = 0.2f + 0.62f * a;
    p.gestureAttackTransient = 0.86f + 0.14f * a;
    p.gestureBodySend = 0.54f + 0.4f * b;
    p.gestureDamping = 0.34f + 0.52f * a;
    p.gestureRetrigger = 0.88f + 0.11f * b;
    atLeast (p.shapeShimmer, 0.18f + 0.42f * a);
    p.filter1Cutoff = 3600.0f + 11600.0f * b;
    p.filter1EnvAmount = 0.12f + 0.36f * a;
    atMost (p.delayMix, 0.1f);
    // Scales the wood level the preset already holds; variation 1 below replaces it outright with
    // 0.88.
    p.shapeWood *= 0.62f;
    atLeast (p.shapeGlass, 0.2f + 0.44f * a);
    atLeast (p.shapeMetal, 0.16f + 0.48f * b);
    atLeast (p.shapeCrystal, 0.18f + 0.46f * b);
    p.reverbMix = 0.07f + 0.15f * b;
    p.mainGesture = byVariation ({sixth (5), sixth (5), sixth (5), sixth (5), sixth (1)}, c.v);
    p.envAmpSustain = byVariation ({0.015f, 0.015f, 0.015f, 0.015f, 0.12f}, c.v);

    switch (c.v)
    {
        case 0:
            atLeast (p.shapeMetal, 0.72f);
            p.shapeInharmonicity = 0.24f;
            break;
        case 1:
            p.shapeWood = 0.88f;
            p.shapeDamping = 0.72f;
            break;
        case 2:
            p.shapeCrystal = 0.84f;
            p.reverbMix = 0.18f;
            break;
        case 3:
            p.shapeGlass = 0.58f;
            p.shapeCavity = 0.74f;
            break;
        default:
            p.gestureHarmonicExcitation = 0.9f;
            break;
    }
}

// Lead role: sets ceilings through atMost on density, spread, section size and width, reverb and
// delay, raises the center weight, and ties velocity response to a and b. The switch then gives
// each variation one timbre trait.
void applyLeadRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainAttack = 0.008f + 0.15f * a;
    p.mainRelease = 0.22f + 0.48f * b;
    p.envAmpSustain = 0.7f + 0.28f * a;
    p.mainDynamics = 0.64f + 0.28f * b;
    atMost (p.mainDensity, 0.22f + 0.28f * a);
    atMost (p.mainSpread, 0.12f + 0.28f * b);
    atMost (p.ensembleSectionSize, 0.14f + 0.22f * a);
    p.ensembleCenterWeight = 0.76f + 0.2f * b;
    atMost (p.ensembleSectionWidth, 0.22f);
    p.gestureVelocity = 0.72f + 0.24f * a;
    p.envAmpVelocity = 0.68f + 0.26f * b;
    atMost (p.reverbMix, 0.16f);
    atMost (p.delayMix, 0.12f);
    p.mainGesture = byVariation ({0.0f, sixth (1), 0.0f, 1.0f, 0.0f}, c.v);

    switch (c.v)
    {
        case 0:
            p.gestureBowPressure = 0.62f;
            atLeast (p.shapeWood, 0.72f);
            break;
        case 1:
            p.gestureContactPosition = 0.74f;
            p.shapeEdge = 0.76f;
            break;
        case 2:
            atLeast (p.shapeGlass, 0.32f);
            atLeast (p.shapeShimmer, 0.26f);
            break;
        case 3:
            atLeast (p.shapeDrive, 0.2f);
            p.filter1Drive = 0.24f;
            break;
        default:
            p.gestureTremoloRate = 0.6f;
            p.gestureTremoloDepth = 0.58f;
            break;
    }
}

// Motion role: each variation routes LFO 1 to its own target from routeTargets. The LFO shape
// follows the variation number, except that variation 4 uses shape 0 and adds a random route.
void applyMotionRole (PresetData& p, const PresetContext& c)
{
    static constexpr std::array<const char*, variationCount> routeTargets{"ensembleSectionMotion", "gestureMotion",
                                                                          "filterMotion", "mainDynamics", "mainBrightness"};
    const auto a = c.a;
    const auto b = c.b;
    p.mainAttack = 0.08f + 0.32f * a;
    p.mainRelease = 0.36f + 0.46f * b;
    p.envAmpSustain = 0.68f + 0.28f * a;
    p.gestureMotion = 0.42f + 0.5f * b;
    p.ensembleSectionMotion = 0.32f + 0.56f * a;
    p.filterMotion = 0.24f + 0.5f * b;
    p.lfo1Rate = 0.055f + 0.34f * a;
    p.lfo1Depth = 0.18f + 0.24f * b;
    p.lfo1Smooth = 0.34f + 0.44f * b;
    p.delayEnabled = true;
    p.delayTime = 0.18f + 0.38f * b;
    p.delayMix = 0.05f + 0.1f * a;
    // The target is indexed by v. For example, v = 2 sends LFO 1 to filterMotion at 0.16 + 0.18a,
    // which is 0.25 at a = 0.5.
    writeBuilderRoute (p, roleRouteSlot, sourceLfo1, routeTargets[static_cast<size_t> (c.v)], 0.16f + 0.18f * a);
    p.mainGesture = byVariation ({sixth (1), sixth (1), sixth (1), sixth (3), sixth (1)}, c.v);
    // Gives shapes 0, 1, 2 and 3 for variations 0 to 3, and folds variation 4 back to shape 0.
    p.lfo1Shape = c.v == 4 ? 0 : c.v;

    // Comes after the general lfo1Smooth assignment so that it replaces that value for variation 3
    // only.
    if (c.v == 3)
        p.lfo1Smooth = 0.1f;

    if (c.v == 4)
    {
        p.rnd1Rate = 0.04f + 0.1f * b;
        p.rnd1Depth = 0.22f;
        // Uses the second slot so that it does not land on the LFO route written to slot 1 above.
        writeBuilderRoute (p, secondRoleRouteSlot, sourceRandom1, "ensembleToneVariation", 0.12f);
    }
}

// Pluck role: fixed gesture sixth(5), near-instant attack and a short filter envelope with low
// sustain. Amp sustain is 0.008 for every variation except 3, which holds 0.09.
void applyPluckRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainGesture = sixth (5);
    p.mainAttack = 0.002f + 0.018f * a;
    p.mainRelease = 0.1f + 0.23f * b;
    p.envAmpDecay = 0.18f + 0.56f * a;
    p.envAmpCurve = 0.24f + 0.22f * b;
    p.gestureAttackTransient = 0.88f + 0.12f * a;
    p.gestureBodySend = 0.66f + 0.32f * b;
    p.gestureDamping = 0.48f + 0.42f * a;
    p.gestureRetrigger = 0.9f + 0.09f * b;
    p.filter1EnvAmount = 0.14f + 0.34f * a;
    p.filterEnvAttack = 0.004f;
    p.filterEnvDecay = 0.14f + 0.68f * b;
    p.filterEnvSustain = 0.04f;
    p.reverbMix = 0.03f + 0.08f * b;
    atMost (p.delayMix, 0.07f);
    p.envAmpSustain = byVariation ({0.008f, 0.008f, 0.008f, 0.09f, 0.008f}, c.v);

    switch (c.v)
    {
        case 0:
            p.shapeWood = 0.9f;
            p.shapeCavity = 0.66f;
            break;
        case 1:
            atLeast (p.shapeGlass, 0.56f);
            atLeast (p.shapeCrystal, 0.38f);
            break;
        case 2:
            atLeast (p.shapeMetal, 0.5f);
            p.shapeInharmonicity = 0.18f;
            break;
        case 3:
            atLeast (p.shapeBreath, 0.28f);
            p.shapeDamping = 0.42f;
            break;
        default:
            atLeast (p.shapeGrain, 0.5f);
            p.gestureGrain = 0.58f;
            break;
    }
}

// Keys role: struck-key envelope with velocity response tied to a and b and a spread ceiling.
// Unlike most roles, it writes no route and uses the same gesture for all variations.
void applyKeysRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainGesture = sixth (5);
    p.mainAttack = 0.004f + 0.075f * a;
    p.mainRelease = 0.16f + 0.18f * b;
    p.envAmpDecay = 0.24f + 0.54f * a;
    p.envAmpSustain = 0.22f + 0.46f * b;
    p.gestureAttackTransient = 0.58f + 0.38f * a;
    p.gestureBodySend = 0.66f + 0.3f * b;
    p.gestureVelocity = 0.72f + 0.24f * a;
    p.envAmpVelocity = 0.7f + 0.25f * b;
    atMost (p.mainSpread, 0.2f + 0.26f * a);
    p.reverbMix = 0.05f + 0.1f * b;

    switch (c.v)
    {
        case 0:
            p.shapeWood = 0.92f;
            p.shapeDamping = 0.78f;
            // Scales the cutoff the preset already holds, so the darkening is relative: a prior
            // 6000 becomes 3720.
            p.filter1Cutoff *= 0.62f;
            break;
        case 1:
            atLeast (p.shapeGlass, 0.24f);
            atLeast (p.shapeMetal, 0.32f);
            break;
        case 2:
            p.shapeCavity = 0.76f;
            atLeast (p.shapeLowBody, 0.74f);
            break;
        case 3:
            atLeast (p.shapeCrystal, 0.42f);
            atLeast (p.shapeShimmer, 0.28f);
            break;
        default:
            atLeast (p.shapeBreath, 0.36f);
            p.gestureBowNoise = 0.16f;
            break;
    }
}

// Bass role: weights the low ensemble section, fundamental and body, and uses a low-mode filter
// with cutoff from 650 at b = 0 to 3950 at b = 1. It also sets ceilings through atMost on spread,
// width, filter stereo and delay.
void applyBassRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainRelease = 0.14f + 0.3f * b;
    p.ensembleLowSection = 0.92f + 0.08f * a;
    p.ensembleMidSection = 0.28f + 0.32f * b;
    p.ensembleHighSection = 0.03f + 0.12f * a;
    p.ensembleOctaveDistribution = -0.38f + 0.18f * b;
    p.shapeFundamental = 0.82f + 0.17f * a;
    p.shapeLowBody = 0.88f + 0.11f * b;
    p.shapeBodyWeight = 0.82f + 0.17f * a;
    p.filter1Mode = 0;
    p.filter1Cutoff = 650.0f + 3300.0f * b;
    p.filterLowFocus = 0.54f + 0.38f * a;
    atMost (p.mainSpread, 0.18f + 0.2f * b);
    atMost (p.ensembleSectionWidth, 0.24f);
    atMost (p.filterStereo, 0.08f);
    p.reverbMix = 0.025f + 0.08f * b;
    atMost (p.delayMix, 0.04f);
    // Gesture, attack and sustain are set just before the switch so that variation 2 can replace
    // them with a struck setting.
    p.mainGesture = 0.0f;
    p.mainAttack = 0.018f + 0.12f * a;
    p.envAmpSustain = 0.66f + 0.28f * a;

    switch (c.v)
    {
        case 0:
            p.shapeWood = 0.92f;
            p.shapeDrive = 0.04f;
            break;
        case 1:
            p.shapeDrive = 0.26f;
            p.filter1Drive = 0.32f;
            break;
        case 2:
            p.mainGesture = sixth (5);
            p.mainAttack = 0.004f;
            p.envAmpSustain = 0.12f;
            p.gestureAttackTransient = 0.94f;
            p.gestureBodySend = 0.96f;
            break;
        case 3:
            atLeast (p.shapeMetal, 0.3f);
            p.shapeInharmonicity = 0.1f;
            break;
        default:
            p.filter1Resonance = 0.44f;
            p.filter1EnvAmount = 0.32f;
            break;
    }
}

// Texture role: raises air, grain, the air layer and frost, turns on sparkle, and drives random
// source 1. That source is routed to shapeGrain for even variations and to ensembleToneVariation
// for odd ones.
void applyTextureRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainAttack = 0.2f + 0.64f * a;
    p.mainRelease = 0.54f + 0.44f * b;
    atLeast (p.mainAir, 0.46f + 0.48f * a);
    p.gestureMotion = 0.34f + 0.58f * b;
    atLeast (p.shapeGrain, 0.26f + 0.62f * a);
    p.shapeAirLayer = 0.54f + 0.42f * b;
    p.sparkleGlowEnabled = true;
    p.sparkleMotion = 0.26f + 0.54f * b;
    p.sparkleMix = 0.06f + 0.11f * a;
    p.rnd1Rate = 0.025f + 0.15f * a;
    p.rnd1Depth = 0.16f + 0.18f * b;
    p.rnd1Smooth = 0.62f + 0.34f * a;
    p.gestureScrape = 0.12f + 0.42f * a;
    p.gestureGrain = 0.3f + 0.58f * b;
    p.shapeFrost = 0.08f + 0.3f * a;
    writeBuilderRoute (p, roleRouteSlot, sourceRandom1, c.v % 2 == 0 ? "shapeGrain" : "ensembleToneVariation", 0.1f + 0.14f * b);
    p.mainGesture = byVariation ({1.0f, sixth (1), 1.0f, 1.0f, 1.0f}, c.v);

    switch (c.v)
    {
        // Cases 0, 1 and 2 overwrite gestureScrape, gestureGrain and shapeFrost computed above, so
        // the a and b ramps for those fields have no effect in those variations.
        case 0:
            p.gestureScrape = 0.72f;
            break;
        case 1:
            p.gestureGrain = 0.18f;
            break;
        case 2:
            p.shapeFrost = 0.72f;
            break;
        case 3:
            atLeast (p.shapeMetal, 0.52f);
            p.shapeInharmonicity = 0.28f;
            break;
        default:
            atLeast (p.shapeBreath, 0.62f);
            p.gestureBowNoise = 0.3f;
            break;
    }
}

// Drone role: fixes mainField at 1 and reverb type 5, with long attack, release and sustain, and
// slow random source 2. That source is routed to ensembleResonanceVariation for even variations
// and to filterMotion for odd ones.
void applyDroneRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainField = 1.0f;
    p.mainAttack = 0.52f + 0.46f * a;
    p.mainRelease = 0.9f + 0.1f * b;
    p.envAmpDecay = 0.1f + 0.24f * a;
    p.envAmpSustain = 0.84f + 0.15f * b;
    p.mainDensity = 0.48f + 0.48f * a;
    p.mainTension = 0.3f + 0.62f * b;
    p.ensembleSectionMotion = 0.24f + 0.58f * a;
    p.filterMotion = 0.16f + 0.48f * b;
    p.reverbType = 5;
    p.reverbAmount = 0.72f + 0.26f * a;
    p.reverbSize = 0.88f + 0.11f * b;
    p.reverbMix = 0.28f + 0.14f * b;
    p.rnd2Rate = 0.012f + 0.07f * a;
    p.rnd2Depth = 0.12f + 0.18f * b;
    p.rnd2Smooth = 0.8f + 0.18f * a;
    writeBuilderRoute (p, roleRouteSlot, sourceRandom2, c.v % 2 == 0 ? "ensembleResonanceVariation" : "filterMotion",
                       0.08f + 0.12f * a);
    p.mainGesture = byVariation ({0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, c.v);

    switch (c.v)
    {
        case 0:
            p.shapeLowBody = 0.94f;
            // Scales the existing cutoff, so a prior 4000 becomes 2080.
            p.filter1Cutoff *= 0.52f;
            break;
        case 1:
            atLeast (p.shapeMetal, 0.46f);
            p.shapeDrive = 0.22f;
            break;
        case 2:
            atLeast (p.shapeBreath, 0.56f);
            p.shapeAirLayer = 0.82f;
            break;
        case 3:
            atLeast (p.shapeCrystal, 0.48f);
            p.shapeShimmer = 0.42f;
            break;
        default:
            p.gestureScrape = 0.48f;
            atLeast (p.shapeGrain, 0.44f);
            break;
    }
}

// Rhythmic role: LFO 1 rate and delay time both come from rhythmRates, and the LFO shape
// alternates between 2 and 3 by variation parity. Each variation routes LFO 1 to its own target
// from routeTargets.
void applyRhythmicRole (PresetData& p, const PresetContext& c)
{
    static constexpr std::array<const char*, variationCount> routeTargets{"mainDynamics", "gestureEdge", "shapeBodyWeight",
                                                                          "filterMotion", "ensembleSectionMotion"};
    const auto a = c.a;
    const auto b = c.b;
    const auto v = c.v;
    p.mainAttack = 0.003f + 0.028f * a;
    p.mainRelease = 0.12f + 0.28f * b;
    p.envAmpDecay = 0.15f + 0.44f * a;
    p.gestureAttackTransient = 0.74f + 0.24f * a;
    p.gestureRetrigger = 0.92f;
    p.lfo1Depth = 0.24f + 0.2f * a;
    p.lfo1Rate = rhythmRates[static_cast<size_t> (v)];
    p.lfo1Shape = v % 2 == 0 ? 2 : 3;
    p.lfo1Smooth = 0.14f;
    p.delayEnabled = true;
    // Offsets the index by two with wraparound, so v = 4 uses index 1 for a delay time of 0.166667
    // while its LFO rate is 0.5.
    p.delayTime = rhythmRates[static_cast<size_t> ((v + 2) % variationCount)];
    p.delayFeedback = 0.12f + 0.22f * a;
    p.delayMix = 0.04f + 0.1f * b;
    p.mainGesture = sixth (5);
    p.envAmpSustain = 0.04f + 0.12f * b;
    writeBuilderRoute (p, roleRouteSlot, sourceLfo1, routeTargets[static_cast<size_t> (v)], 0.2f + 0.18f * b);

    switch (v)
    {
        case 0:
            p.shapeWood = 0.94f;
            break;
        case 1:
            atLeast (p.shapeMetal, 0.52f);
            break;
        case 2:
            atLeast (p.shapeGlass, 0.48f);
            break;
        case 3:
            p.lfo1Smooth = 0.04f;
            atLeast (p.shapeGrain, 0.58f);
            break;
        // Variation 4 replaces the percussive gesture and raises sustain from 0.04 + 0.12b to a
        // fixed 0.54.
        default:
            p.mainGesture = sixth (3);
            p.envAmpSustain = 0.54f;
            p.gestureTremoloDepth = 0.82f;
            break;
    }
}

// Organic role: adds humanize, timing and bow variation, and sets floors on wood, cavity and
// breath through atLeast, with a bowed-style gesture sixth(1) for every variation except 2.
void applyOrganicRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    p.mainRelease = 0.3f + 0.48f * b;
    p.gestureHumanize = 0.12f + 0.28f * a;
    p.gestureVelocity = 0.64f + 0.3f * b;
    p.ensembleTimingDivergence = 0.08f + 0.16f * a;
    p.ensembleBowVariation = 0.1f + 0.2f * b;
    p.gestureRosin = 0.3f + 0.52f * b;
    p.mainGesture = sixth (1);
    p.mainAttack = 0.06f + 0.4f * a;
    atLeast (p.shapeWood, 0.62f + 0.34f * a);
    atLeast (p.shapeCavity, 0.28f + 0.5f * b);
    atLeast (p.shapeBreath, 0.12f + 0.42f * a);

    switch (c.v)
    {
        // The direct assignments in cases 0, 1 and 2 replace the floors set above for wood, breath
        // and cavity.
        case 0:
            p.shapeWood = 0.96f;
            p.gestureBowPressure = 0.54f;
            break;
        case 1:
            p.shapeBreath = 0.72f;
            p.gestureBowNoise = 0.24f;
            break;
        case 2:
            p.mainGesture = sixth (5);
            p.mainAttack = 0.008f;
            p.shapeCavity = 0.82f;
            p.gestureAttackTransient = 0.84f;
            break;
        case 3:
            atLeast (p.shapeGlass, 0.28f);
            atLeast (p.shapeMetal, 0.22f);
            break;
        default:
            atLeast (p.shapeGrain, 0.42f);
            p.gestureGrain = 0.48f;
            break;
    }
}

// Formant role: enables both filters and the ensemble. It routes motion envelope 2 to filterMotion
// for even variations and to shapeHarmonicFocus for odd ones. It then derives filter routing,
// models, modes, cutoffs and formant shift from v and q.
void applyFormantRole (PresetData& p, const PresetContext& c)
{
    const auto a = c.a;
    const auto b = c.b;
    const auto v = c.v;
    const auto q = c.q;
    p.mainAttack = 0.16f + 0.52f * a;
    p.mainRelease = 0.56f + 0.42f * b;
    p.envAmpSustain = 0.68f + 0.28f * a;
    atLeast (p.shapeBreath, 0.22f + 0.46f * b);
    p.shapeHarmonicFocus = 0.68f + 0.3f * a;
    p.filter1Enabled = true;
    p.filter2Enabled = true;
    p.filter1Resonance = 0.48f + 0.42f * a;
    p.filter2Resonance = 0.4f + 0.44f * b;
    p.filterBalance = 0.3f + 0.42f * a;
    p.filterHarmonicTracking = 0.34f + 0.48f * b;
    p.filterMotion = 0.14f + 0.34f * a;
    p.ensemble = true;
    p.ensembleAmount = 0.24f + 0.32f * b;
    p.ensembleMix = 0.1f + 0.12f * a;
    p.modEnv2Attack = 0.34f + 1.4f * a;
    p.modEnv2Decay = 0.8f + 2.2f * b;
    writeBuilderRoute (p, roleRouteSlot, sourceMotionEnv2, v % 2 == 0 ? "filterMotion" : "shapeHarmonicFocus", 0.1f + 0.14f * a);
    p.mainGesture = v == 3 ? sixth (4) : 0.0f;

    // For example, v = 1 and q = 2 give s = 3, so filterRouting is 2, filter1Model is 0 and
    // filter2Model is 1.
    const auto s = v + q;
    p.filterRouting = s % 2 + 1;
    p.filter1Model = s % 3;
    p.filter2Model = (s + 1) % 3;

    const auto shift = formantShifts[static_cast<size_t> (v)];
    // The q term is added for even variations and subtracted for odd ones. For example, v = 2 and
    // q = 1 give -3 + 0.5 = -2.5, while v = 1 and q = 2 give -7 - 1 = -8.
    const auto quarterShift = static_cast<float> (q) * 0.5f;
    // Even variations put mode 1 on filter1 with a 420 to 1300 cutoff and mode 0 on filter2 at
    // 3600 to 9800. Odd variations swap both the modes and the cutoff ranges.
    if (v % 2 == 0)
    {
        p.filter1Mode = 1;
        p.filter2Mode = 0;
        p.filter1Cutoff = 420.0f + 880.0f * b;
        p.filter2Cutoff = 3600.0f + 6200.0f * a;
        p.filterFormantShift = shift + quarterShift;
    }
    else
    {
        p.filter1Mode = 0;
        p.filter2Mode = 1;
        p.filter1Cutoff = 2800.0f + 5000.0f * b;
        p.filter2Cutoff = 520.0f + 1180.0f * a;
        p.filterFormantShift = shift - quarterShift;
    }
}

using RoleRule = void (*) (PresetData&, const PresetContext&);

// Indexed by FactoryRole.
constexpr std::array<RoleRule, bankCount> roleRules{applyPadRole,     applyAtmosphereRole, applyFxRole,    applyBellMalletRole,
                                                    applyLeadRole,    applyMotionRole,     applyPluckRole, applyKeysRole,
                                                    applyBassRole,    applyTextureRole,    applyDroneRole, applyRhythmicRole,
                                                    applyOrganicRole, applyFormantRole};
} // namespace

// Returns without touching the preset when role or variation is outside the table. The role
// functions, byVariation and the per-variation arrays all index without checks, so this guard must
// stay ahead of the dispatch.
void applyRoleRules (PresetData& preset, const PresetContext& context)
{
    if (context.role < 0 || context.role >= bankCount || context.v < 0 || context.v >= variationCount)
        return;
    // roleRules lists the functions in role order, so role 0 runs applyPadRole and role 13 runs
    // applyFormantRole.
    roleRules[static_cast<size_t> (context.role)](preset, context);
}
} // namespace solvane::factory
