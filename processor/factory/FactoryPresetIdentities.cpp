/*
 * Applies the identity-row layer of the factory builder. Two numbers, a and b, scale or offset
 * macro, ensemble and gesture values, and then the row's material, filter, effects and movement
 * indices each pick one of eight variants. Each step overwrites, scales or bounds fields already
 * in the preset, so its result depends on what earlier steps left there. The movement step ends by
 * writing a modulation route into matrix slot 0, with a sign taken from the identity row.
 */
#include "FactoryPresetBuilder.h"

namespace solvane::factory
{
namespace
{
// Material, filter, effects and movement indices each select among eight cases. The filter and
// movement steps reject indices outside 0..7 before writing anything, while the other two steps
// fall through to their default cases unchanged.
constexpr int variantCount = 8;

// Indexed by movement source 0..7. Entry k is the target of the route driven by matrix source k +
// 1; for example, index 3 sends random source 1 (matrix source 4) to shapeShimmer.
constexpr std::array<const char*, variantCount> movementTargets{"gestureMotion", "ensembleSectionMotion", "mainBrightness",
                                                                "shapeShimmer",  "shapeBodyWeight",       "gestureBowPressure",
                                                                "filterMotion",  "ensembleToneVariation"};

// Model, mode and slope indices written to filter 1, one set per filter variant.
struct FilterOneSettings
{
    int model;
    int mode;
    int slope;
};

// Indexed by filter variant. Rows 1 and 5 are equal, as are rows 2 and 6, so those pairs differ
// only in the values the switch below writes.
constexpr std::array<FilterOneSettings, variantCount> filterOneVariants{{
    {0, 0, 0},
    {1, 0, 1},
    {2, 1, 0},
    {0, 2, 1},
    {2, 3, 0},
    {1, 0, 1},
    {2, 1, 0},
    {1, 0, 0},
}};
} // namespace

// Macro values are scaled or shifted from what the preset already holds and then clamped to 0..1.
// With a = b = 0.5, density is multiplied by 0.96 and spread by 0.98, while tension, brightness
// and air stay put.
void applyVariationNumbers (PresetData& p, float a, float b)
{
    p.mainDensity = clamp01 (p.mainDensity * (0.72f + 0.48f * a));
    p.mainSpread = clamp01 (p.mainSpread * (0.70f + 0.56f * b));
    p.mainTension = clamp01 (p.mainTension + 0.28f * (a - 0.5f));
    p.mainBrightness = clamp01 (p.mainBrightness + 0.34f * (b - 0.5f));
    p.mainAir = clamp01 (p.mainAir + 0.28f * (a - 0.5f));

    // These are absolute writes that replace any earlier value. For a and b in 0..1 they fall in
    // small fixed ranges; for example, timing divergence lands between 0.008 and 0.148.
    p.ensembleTimingDivergence = 0.008f + 0.14f * b;
    p.ensembleBowVariation = 0.02f + 0.18f * a;
    p.ensembleToneVariation = 0.018f + 0.16f * b;
    p.ensembleResonanceVariation = 0.014f + 0.12f * a;
    p.ensembleNearFarBalance = 0.28f + 0.48f * b;
    // The layer mixes multiply the existing value. a = 1 gives a factor of 1.28, so a layer 2 mix
    // of 0.5 becomes 0.64, and clamp01 keeps larger products at 1.
    p.ensembleLayer2Mix = clamp01 ((0.66f + 0.62f * a) * p.ensembleLayer2Mix);
    p.ensembleLayer3Mix = clamp01 ((0.52f + 0.86f * b) * p.ensembleLayer3Mix);

    p.gestureContactPosition = 0.12f + 0.76f * b;
    p.gestureHumanize = 0.018f + 0.18f * a;
    p.gestureMotion = 0.1f + 0.48f * b;
    p.gestureVelocity = 0.4f + 0.48f * a;
}

void applyMaterialVariant (PresetData& p, int material, float a, float b)
{
    switch (material)
    {
        case 0:
            // atLeast only raises: a wood of 0.9 stays 0.9, while 0.62 becomes 0.78.
            atLeast (p.shapeWood, 0.78f);
            atLeast (p.shapeCavity, 0.34f + 0.34f * a);
            atLeast (p.shapeBodyDensity, 0.66f);
            p.shapeDamping = 0.58f + 0.24f * b;
            break;
        case 1:
            p.shapeWood *= 0.58f;
            p.shapeGlass = 0.34f + 0.42f * a;
            p.shapeCrystal = 0.28f + 0.48f * b;
            p.shapeShimmer = 0.2f + 0.42f * a;
            p.shapeDamping = 0.24f + 0.24f * b;
            break;
        case 2:
            p.shapeWood *= 0.62f;
            p.shapeMetal = 0.4f + 0.42f * b;
            p.shapeInharmonicity = 0.08f + 0.22f * a;
            p.shapeEdge = 0.68f + 0.28f * b;
            p.shapeDrive = 0.04f + 0.14f * a;
            break;
        case 3:
            p.shapeWood *= 0.46f;
            p.shapeGlass = 0.22f + 0.3f * b;
            p.shapeCrystal = 0.52f + 0.4f * a;
            p.shapeHarmonicFocus = 0.72f + 0.24f * b;
            p.shapeShimmer = 0.34f + 0.38f * a;
            break;
        case 4:
            atLeast (p.shapeWood, 0.64f);
            p.shapeGrain = 0.34f + 0.46f * a;
            p.shapeFrost = 0.08f + 0.24f * b;
            p.shapeDamping = 0.62f + 0.26f * a;
            p.gestureGrain = 0.22f + 0.44f * b;
            break;
        case 5:
            p.shapeBreath = 0.26f + 0.48f * a;
            p.shapeAirLayer = 0.54f + 0.38f * b;
            p.gestureBowNoise = 0.1f + 0.24f * a;
            p.gestureRosin = 0.44f + 0.36f * b;
            p.gestureFriction = 0.22f + 0.32f * a;
            break;
        case 6:
            // Cases 6 and 7 replace the wood amount outright instead of scaling it.
            p.shapeWood = 0.54f + 0.3f * a;
            p.shapeGlass = 0.22f + 0.32f * b;
            p.shapeCrystal = 0.12f + 0.24f * a;
            p.shapeShimmer = 0.14f + 0.26f * b;
            p.shapeCavity = 0.28f + 0.34f * a;
            break;
        case 7:
            p.shapeWood = 0.46f + 0.3f * b;
            p.shapeMetal = 0.24f + 0.34f * a;
            p.shapeGrain = 0.18f + 0.34f * b;
            p.shapeDrive = 0.12f + 0.24f * a;
            atLeast (p.shapeLowBody, 0.72f);
            break;
        default:
            break;
    }
}

// An out-of-range variant returns before filter 1 is touched, so key tracking, velocity, stereo
// and motion also keep their previous values.
void applyFilterVariant (PresetData& p, int filterVariant, float a, float b)
{
    if (filterVariant < 0 || filterVariant >= variantCount)
        return;

    const auto& filterOne = filterOneVariants[static_cast<size_t> (filterVariant)];
    p.filter1Model = filterOne.model;
    p.filter1Mode = filterOne.mode;
    p.filter1Slope = filterOne.slope;

    // Used only by variants 5 to 7. It enables filter 2 and sets its type together with the
    // routing; variants 0 to 4 leave filter 2 and the routing as they were.
    const auto setFilterTwo = [&p] (int model, int mode, int slope, int routing)
    {
        p.filter2Enabled = true;
        p.filter2Model = model;
        p.filter2Mode = mode;
        p.filter2Slope = slope;
        p.filterRouting = routing;
    };

    switch (filterVariant)
    {
        case 0:
            // Cutoffs are in hertz and are not clamped; with b = 0.5 this gives 2800 + 4900 = 7700
            // Hz.
            p.filter1Cutoff = 2800.0f + 9800.0f * b;
            p.filter1Resonance = 0.08f + 0.18f * a;
            break;
        case 1:
            p.filter1Cutoff = 1100.0f + 6200.0f * a;
            p.filter1Resonance = 0.18f + 0.28f * b;
            p.filter1Drive = 0.08f + 0.2f * a;
            break;
        case 2:
            p.filter1Cutoff = 900.0f + 5400.0f * b;
            p.filter1Resonance = 0.22f + 0.38f * a;
            break;
        case 3:
            p.filter1Cutoff = 1400.0f + 7200.0f * a;
            p.filter1Resonance = 0.3f + 0.4f * b;
            break;
        case 4:
            p.filter1Cutoff = 2200.0f + 7600.0f * b;
            p.filter1Resonance = 0.26f + 0.36f * a;
            break;
        case 5:
            p.filter1Cutoff = 3600.0f + 8600.0f * a;
            // Arguments are model, mode, slope, then filterRouting.
            setFilterTwo (2, 2, 0, 1);
            p.filter2Cutoff = 900.0f + 4800.0f * b;
            p.filterBalance = 0.32f + 0.4f * a;
            break;
        case 6:
            p.filter1Cutoff = 700.0f + 4300.0f * b;
            setFilterTwo (0, 0, 1, 2);
            p.filter2Cutoff = 4800.0f + 8200.0f * a;
            p.filterBalance = 0.24f + 0.54f * b;
            break;
        case 7:
            p.filter1Cutoff = 1700.0f + 6800.0f * a;
            setFilterTwo (1, 3, 0, 0);
            p.filter2Cutoff = 1200.0f + 6200.0f * b;
            p.filterBalance = 0.42f + 0.3f * a;
            break;
        default:
            break;
    }

    // Written for every valid variant after the switch, whichever case ran.
    p.filter1KeyTrack = 0.12f + 0.46f * b;
    p.filter1Velocity = 0.1f + 0.42f * a;
    p.filterStereo = 0.02f + 0.32f * b;
    p.filterMotion = 0.03f + 0.24f * a;
}

// effectsVariant is not range-checked; values outside 0..7 reach the default case and change
// nothing. Only cases 0 and 3 switch any effect off; the rest only switch effects on.
void applyEffectsVariant (PresetData& p, int effectsVariant, float a, float b)
{
    switch (effectsVariant)
    {
        case 0:
            p.chorus = true;
            p.chorusMix = 0.06f + 0.07f * a;
            p.ensemble = false;
            p.dimension = false;
            p.delayEnabled = false;
            break;
        case 1:
            p.ensemble = true;
            p.ensembleAmount = 0.22f + 0.3f * a;
            p.ensembleSpread = 0.42f + 0.42f * b;
            p.ensembleMix = 0.1f + 0.12f * a;
            break;
        case 2:
            p.dimension = true;
            p.dimensionAmount = 0.22f + 0.34f * b;
            p.dimensionSpread = 0.58f + 0.36f * a;
            p.dimensionMix = 0.09f + 0.12f * b;
            break;
        // The driest variant: it leaves chorus at a small fixed mix, turns ensemble, dimension and
        // delay off, caps the reverb mix at 0.07 and raises the centre weight to at least 0.8.
        case 3:
            p.chorusMix = 0.02f;
            p.ensemble = false;
            p.dimension = false;
            p.delayEnabled = false;
            atMost (p.reverbMix, 0.07f);
            atLeast (p.ensembleCenterWeight, 0.8f);
            break;
        case 4:
            p.delayEnabled = true;
            p.delayType = 1;
            p.delayTime = 0.12f + 0.18f * a;
            p.delayFeedback = 0.1f + 0.18f * b;
            p.delayMix = 0.05f + 0.08f * a;
            break;
        case 5:
            p.ensemble = true;
            p.ensembleAmount = 0.34f + 0.32f * b;
            p.ensembleSpread = 0.72f + 0.24f * a;
            p.ensembleMix = 0.14f + 0.12f * b;
            p.reverbDamp = 0.62f + 0.22f * a;
            break;
        case 6:
            p.dimension = true;
            p.dimensionAmount = 0.34f + 0.3f * a;
            p.dimensionSpread = 0.76f + 0.22f * b;
            p.dimensionMix = 0.12f + 0.13f * a;
            p.delayEnabled = true;
            p.delayType = 4;
            p.delayTime = 0.28f + 0.34f * b;
            p.delayFeedback = 0.18f + 0.22f * a;
            p.delayMix = 0.06f + 0.1f * b;
            break;
        case 7:
            p.ensemble = true;
            p.ensembleAmount = 0.28f + 0.32f * a;
            p.dimension = true;
            p.dimensionAmount = 0.22f + 0.3f * b;
            p.ensembleMix = 0.1f + 0.1f * a;
            p.dimensionMix = 0.08f + 0.1f * b;
            break;
        default:
            break;
    }
}

// Sets the rate and depth, plus shape or smoothing, of the chosen source, then routes it. Indices
// 5 to 7 share the envelope settings but route distinct matrix sources 6, 7 and 8.
void applyMovementSource (PresetData& p, int movementSource, int identityRow, float a, float b)
{
    if (movementSource < 0 || movementSource >= variantCount)
        return;

    switch (movementSource)
    {
        case 0:
            p.lfo1Rate = 0.045f + 0.19f * a;
            p.lfo1Depth = 0.1f + 0.13f * b;
            // The LFO shape cycles through 0..3 with the identity row; the LFO 2 and LFO 3 cases
            // offset the row by 1 and 2.
            p.lfo1Shape = identityRow % 4;
            break;
        case 1:
            p.lfo2Rate = 0.07f + 0.24f * b;
            p.lfo2Depth = 0.08f + 0.14f * a;
            p.lfo2Shape = (identityRow + 1) % 4;
            break;
        case 2:
            p.lfo3Rate = 0.02f + 0.12f * a;
            p.lfo3Depth = 0.08f + 0.12f * b;
            p.lfo3Shape = (identityRow + 2) % 4;
            break;
        case 3:
            p.rnd1Rate = 0.025f + 0.16f * a;
            p.rnd1Depth = 0.1f + 0.14f * b;
            p.rnd1Smooth = 0.54f + 0.38f * a;
            break;
        case 4:
            p.rnd2Rate = 0.018f + 0.12f * b;
            p.rnd2Depth = 0.08f + 0.13f * a;
            p.rnd2Smooth = 0.62f + 0.34f * b;
            break;
        default:
            // All three motion-envelope sources shape envelope 1, even when routing from 2 or 3;
            // stored factory sounds depend on this.
            p.modEnv1Attack = 0.03f + 0.28f * a;
            p.modEnv1Decay = 0.3f + 1.1f * b;
            p.modEnv1Sustain = 0.46f + 0.38f * a;
            p.modEnv1Release = 0.6f + 2.6f * b;
            break;
    }

    // Route depth runs from 0.055 at a = 0 to 0.13 at a = 1. Rows 0, 3, 6, 9, 12, 15 and 18 negate
    // it; for example, row 6 with a = 0.4 gives -0.085.
    auto amount = 0.055f + 0.075f * a;
    if (identityRow % 3 == 0)
        amount = -amount;

    // Uses matrix source movementSource + 1, matching the order of modulationSourceEnables. The
    // returned bool is ignored, so an unknown target leaves no route.
    writeBuilderRoute (p, 0, movementSource + 1, movementTargets[static_cast<size_t> (movementSource)], amount);
}

// context.identityRow indexes the identity table without a check, so it must lie in 0..19, as
// identityRowFor produces for non-negative inputs.
void applyIdentityVariations (PresetData& preset, const PresetContext& context)
{
    const auto& identity = getProfessionalIdentities()[static_cast<size_t> (context.identityRow)];
    const auto a = context.a;
    const auto b = context.b;

    applyVariationNumbers (preset, a, b);
    applyMaterialVariant (preset, identity.material, a, b);
    // Filter 1 is switched on and bypass cleared before the variant runs, so even an out-of-range
    // filter variant leaves filter 1 active.
    preset.filter1Enabled = true;
    preset.filterBypass = false;
    applyFilterVariant (preset, identity.filterVariant, a, b);
    applyEffectsVariant (preset, identity.effectsVariant, a, b);
    // Runs last, so the route in slot 0 is written after every other field in this layer.
    applyMovementSource (preset, identity.movementSource, context.identityRow, a, b);
}
} // namespace solvane::factory
