/*
 * Checks single steps of the factory builder on hand-made records, and checks named presets in a
 * built library. runCases starts each case from applyBaseSound on a fresh record, runs the case's
 * steps, and compares each FieldCase value with its expected float. runPresetCases makes the same
 * comparisons on a preset found by name in a library built once. FieldCase turns any field,
 * toggle, choice or matrix slot into a float, so one table type covers them all. Further tests
 * call computeOutputLevel, applyFinalCorrections, applyMaterialVariant and the processor's
 * addDefaultPerformanceExpressionRoutes directly on records whose fields are set by hand.
 */
#include "FactoryPresetBuilder.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace
{
namespace factory = solvane::factory;
using PresetData = SolvaneOrvinXPresetData;

// Used as both a relative and an absolute bound: the allowed error is |expected| * 1e-5 + 1e-5.
// For example, 5376 may differ by about 0.054, and 0 by 1e-5.
constexpr float tolerance = 1.0e-5f;

// Builds its own library once, then finds a preset by exact, case-sensitive name comparison. If no
// name matches, it records a non-fatal failure and returns the first preset, so the caller's
// checks still run, though their results then mean nothing.
const PresetData& builtPreset (const char* name)
{
    static const std::vector<PresetData> presets = []
    {
        std::vector<PresetData> list;
        factory::buildFactoryLibrary (list);
        return list;
    }();
    for (const auto& preset : presets)
        if (preset.name == name)
            return preset;
    ADD_FAILURE() << "no factory preset " << name;
    return presets.front();
}

// Searches every bank in order and returns the position of the first matching name, or -1 if no
// bank holds it.
int indexInBankOf (const char* name)
{
    for (const auto& bank : factory::getFactoryBanks())
        for (int i = 0; i < factory::presetsPerBank; ++i)
            if (std::strcmp (bank.names[static_cast<size_t> (i)], name) == 0)
                return i;
    return -1;
}

// One expected value: a label, an accessor that turns the field into a float, and the value the
// field should hold.
struct FieldCase
{
    const char* what;
    std::function<float (const PresetData&)> actual;
    float expected;
};

// One scenario: the steps applied after the base sound, and the fields checked afterwards.
struct StepCase
{
    const char* what;
    std::function<void (PresetData&)> steps;
    std::vector<FieldCase> fields;
};

void runCases (const std::vector<StepCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PresetData preset;
        // The base sound comes first, so each step works from the starting values the builder
        // itself gives it.
        factory::applyBaseSound (preset);
        c.steps (preset);
        for (const auto& field : c.fields)
            EXPECT_NEAR (field.actual (preset), field.expected, std::abs (field.expected) * tolerance + tolerance) << field.what;
    }
}

void runPresetCases (const char* name, const std::vector<FieldCase>& fields)
{
    SCOPED_TRACE (name);
    const auto& preset = builtPreset (name);
    for (const auto& field : fields)
        EXPECT_NEAR (field.actual (preset), field.expected, std::abs (field.expected) * tolerance + tolerance) << field.what;
}

// Slot accessors turn ints into floats so matrix slots fit FieldCase. Small row and source numbers
// are exact in a float, so the tolerance only needs to cover them.
float slotSource (const PresetData& p, size_t slot)
{
    return static_cast<float> (p.matrixSource[slot]);
}
float slotTarget (const PresetData& p, size_t slot)
{
    return static_cast<float> (p.matrixTarget[slot]);
}
float slotAmount (const PresetData& p, size_t slot)
{
    return p.matrixAmount[slot];
}

float row (const char* id)
{
    return static_cast<float> (factory::findTargetRow (id));
}
} // namespace

TEST (FactoryPresetProfiles, EdgeCases)
{
    using namespace factory;
    // Pairs of steps are applied in the order listed, so each expected value comes from the later
    // step applied on top of the earlier one.
    runCases ({
        {"SoloLow then HarmonicAir",
         [] (PresetData& p)
         {
             applyInstrumentProfile (p, SoloLow);
             applyArticulationProfile (p, HarmonicAir);
         },
         {{"shapeFundamental", [] (const PresetData& p) { return p.shapeFundamental; }, 0.68f},
          {"filter1Cutoff", [] (const PresetData& p) { return p.filter1Cutoff; }, 5376.0f}}},
        {"SoloHigh then BrightContact",
         [] (PresetData& p)
         {
             applyInstrumentProfile (p, SoloHigh);
             applyArticulationProfile (p, BrightContact);
         },
         {{"filter1Cutoff", [] (const PresetData& p) { return p.filter1Cutoff; }, 16104.0f},
          {"mainBrightness", [] (const PresetData& p) { return p.mainBrightness; }, 0.88f}}},
        {"ShortStrike then Cathedral",
         [] (PresetData& p)
         {
             applyArticulationProfile (p, ShortStrike);
             applySpaceProfile (p, Cathedral);
         },
         {{"reverbMix", [] (const PresetData& p) { return p.reverbMix; }, 0.34f},
          {"dimension", [] (const PresetData& p) { return p.dimension ? 1.0f : 0.0f; }, 1.0f},
          {"reverbType", [] (const PresetData& p) { return static_cast<float> (p.reverbType); }, 4.0f}}},
        {"Close lowers a wide spread",
         [] (PresetData& p)
         {
             // Together with the next case, this shows that Close acts as an upper bound: 0.68
             // comes down to 0.28, while 0.1 stays.
             p.mainSpread = 0.68f;
             applySpaceProfile (p, Close);
         },
         {{"mainSpread", [] (const PresetData& p) { return p.mainSpread; }, 0.28f}}},
        {"Close never raises a narrow spread",
         [] (PresetData& p)
         {
             p.mainSpread = 0.1f;
             applySpaceProfile (p, Close);
         },
         {{"mainSpread", [] (const PresetData& p) { return p.mainSpread; }, 0.1f}}},
        {"empty instrument cells keep the field",
         [] (PresetData& p)
         {
             // The octave value is seeded and expected unchanged, while timing divergence goes
             // from 0.07 to 0.11, so only some cells of the SectionUpperMid row are set.
             p.ensembleOctaveDistribution = 0.3f;
             p.ensembleTimingDivergence = 0.07f;
             applyInstrumentProfile (p, SectionUpperMid);
         },
         {{"ensembleOctaveDistribution", [] (const PresetData& p) { return p.ensembleOctaveDistribution; }, 0.3f},
          {"ensembleTimingDivergence", [] (const PresetData& p) { return p.ensembleTimingDivergence; }, 0.11f},
          {"mainEnsembleCore", [] (const PresetData& p) { return static_cast<float> (p.mainEnsembleCore); }, 2.0f}}},
        {"Cloud switches dimension and delay on",
         [] (PresetData& p) { applySpaceProfile (p, Cloud); },
         {{"delayType", [] (const PresetData& p) { return static_cast<float> (p.delayType); }, 5.0f},
          {"delayEnabled", [] (const PresetData& p) { return p.delayEnabled ? 1.0f : 0.0f; }, 1.0f},
          {"mainField", [] (const PresetData& p) { return p.mainField; }, 1.0f}}},
        {"a space outside the table applies nothing",
         [] (PresetData& p) { applySpaceProfile (p, 6); },
         {{"reverbMix", [] (const PresetData& p) { return p.reverbMix; }, 0.11f},
          {"reverbType", [] (const PresetData& p) { return static_cast<float> (p.reverbType); }, 1.0f}}},
    });
}

TEST (FactoryPresetIdentities, EdgeCases)
{
    using namespace factory;
    // The first preset of the library. Its movement route targets gestureMotion with a small
    // negative amount.
    runPresetCases ("Aurelium Canopy", // identity row 0
                    {{"gestureContactPosition", [] (const PresetData& p) { return p.gestureContactPosition; }, 0.6596f},
                     {"lfo1Shape", [] (const PresetData& p) { return static_cast<float> (p.lfo1Shape); }, 0.0f},
                     {"lfo1Enabled", [] (const PresetData& p) { return p.lfo1Enabled ? 1.0f : 0.0f; }, 1.0f},
                     {"slot 1 source", [] (const PresetData& p) { return slotSource (p, 0); }, 1.0f},
                     {"slot 1 target", [] (const PresetData& p) { return slotTarget (p, 0); }, row ("gestureMotion")},
                     {"slot 1 amount", [] (const PresetData& p) { return slotAmount (p, 0); }, -0.061f}});

    // The expected envelope values are written as expressions: 0.03 + 0.28 * 0.92 = 0.2876 and 0.6
    // + 2.6 * 0.36 = 1.536. Mod envelope 1 gets these times even though only envelope 3 is
    // expected to be on.
    runPresetCases ("Breath Beyond Strings", // identity row 3, movement source 7
                    {{"modEnv3Enabled", [] (const PresetData& p) { return p.modEnv3Enabled ? 1.0f : 0.0f; }, 1.0f},
                     {"modEnv1Enabled", [] (const PresetData& p) { return p.modEnv1Enabled ? 1.0f : 0.0f; }, 0.0f},
                     {"modEnv1Attack", [] (const PresetData& p) { return p.modEnv1Attack; }, 0.03f + 0.28f * 0.92f},
                     {"modEnv1Release", [] (const PresetData& p) { return p.modEnv1Release; }, 0.6f + 2.6f * 0.36f},
                     {"modEnv3Attack", [] (const PresetData& p) { return p.modEnv3Attack; }, 1.2f},
                     {"slot 1 source", [] (const PresetData& p) { return slotSource (p, 0); }, 8.0f},
                     {"slot 1 target", [] (const PresetData& p) { return slotTarget (p, 0); }, row ("ensembleToneVariation")},
                     {"slot 1 amount", [] (const PresetData& p) { return slotAmount (p, 0); }, -0.124f}});

    // Variants 1, 2 and 3 scale the wood that the profiles left; 0 and 4 only raise it.
    struct WoodCase
    {
        // A material variant, the wood value before it, and the value expected after it.
        int material;
        float before;
        float after;
    };
    // Material 0 raises 0.5 to 0.78 but keeps 0.9, so it acts as a floor; material 4 does the same
    // with 0.64. Materials 1, 2 and 3 multiply by 0.58, 0.62 and 0.46.
    for (const auto& c :
         {WoodCase{0, 0.5f, 0.78f}, WoodCase{0, 0.9f, 0.9f}, WoodCase{1, 0.8f, 0.8f * 0.58f}, WoodCase{2, 0.8f, 0.8f * 0.62f},
          WoodCase{3, 0.8f, 0.8f * 0.46f}, WoodCase{4, 0.5f, 0.64f}, WoodCase{4, 0.9f, 0.9f}})
    {
        SCOPED_TRACE (testing::Message() << "material " << c.material << " from " << c.before);
        PresetData preset;
        preset.shapeWood = c.before;
        // The last two arguments are both 0.5 in every case. Only the material and the starting
        // wood vary.
        applyMaterialVariant (preset, c.material, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ (preset.shapeWood, c.after);
    }
}

TEST (FactoryPresetRoles, NamedPresets)
{
    // 0.333333 lies within the tolerance of about 1.3e-5, so a rate of exactly one third passes.
    runPresetCases ("Cello Ostinato",
                    {{"lfo1Rate", [] (const PresetData& p) { return p.lfo1Rate; }, 0.333333f},
                     {"lfo1Shape", [] (const PresetData& p) { return static_cast<float> (p.lfo1Shape); }, 3.0f},
                     {"lfo1Smooth", [] (const PresetData& p) { return p.lfo1Smooth; }, 0.04f},
                     {"delayTime", [] (const PresetData& p) { return p.delayTime; }, 0.125f},
                     {"slot 2 source", [] (const PresetData& p) { return slotSource (p, 1); }, 1.0f},
                     {"slot 2 target", [] (const PresetData& p) { return slotTarget (p, 1); }, row ("filterMotion")}});

    // A Formant preset: its band-pass cutoff of 877.6 is allowed because the Formant cap for mode
    // 1 is 900.
    runPresetCases ("Last Light Vowel",
                    {{"filterFormantShift", [] (const PresetData& p) { return p.filterFormantShift; }, 11.5f},
                     {"filterRouting", [] (const PresetData& p) { return static_cast<float> (p.filterRouting); }, 2.0f},
                     {"filter1Model", [] (const PresetData& p) { return static_cast<float> (p.filter1Model); }, 1.0f},
                     {"filter2Model", [] (const PresetData& p) { return static_cast<float> (p.filter2Model); }, 2.0f},
                     {"filter1Mode", [] (const PresetData& p) { return static_cast<float> (p.filter1Mode); }, 1.0f},
                     {"filter1Cutoff", [] (const PresetData& p) { return p.filter1Cutoff; }, 877.6f},
                     {"slot 2 source", [] (const PresetData& p) { return slotSource (p, 1); }, 7.0f},
                     {"modEnv2Enabled", [] (const PresetData& p) { return p.modEnv2Enabled ? 1.0f : 0.0f; }, 1.0f}});

    runPresetCases ("Friction Scar",
                    {{"delayType", [] (const PresetData& p) { return static_cast<float> (p.delayType); }, 0.0f},
                     {"mainAttack", [] (const PresetData& p) { return p.mainAttack; }, 0.004f},
                     {"gestureAttackTransient", [] (const PresetData& p) { return p.gestureAttackTransient; }, 1.0f},
                     {"slot 2 source", [] (const PresetData& p) { return slotSource (p, 1); }, 4.0f},
                     {"slot 2 target", [] (const PresetData& p) { return slotTarget (p, 1); }, row ("filterMotion")},
                     {"rnd1Enabled", [] (const PresetData& p) { return p.rnd1Enabled ? 1.0f : 0.0f; }, 1.0f}});

    runPresetCases ("Bow Shock",
                    {{"delayType", [] (const PresetData& p) { return static_cast<float> (p.delayType); }, 1.0f},
                     {"slot 2 source", [] (const PresetData& p) { return slotSource (p, 1); }, 5.0f},
                     {"slot 2 target", [] (const PresetData& p) { return slotTarget (p, 1); }, row ("shapeInharmonicity")}});

    // Motion v 4: movement, LFO and random routes in slots 1 to 3, expression routes after them.
    runPresetCases ("Circular Rosin",
                    {{"slot 2 source", [] (const PresetData& p) { return slotSource (p, 1); }, 1.0f},
                     {"slot 2 target", [] (const PresetData& p) { return slotTarget (p, 1); }, row ("mainBrightness")},
                     {"slot 3 source", [] (const PresetData& p) { return slotSource (p, 2); }, 4.0f},
                     {"slot 3 target", [] (const PresetData& p) { return slotTarget (p, 2); }, row ("ensembleToneVariation")},
                     {"slot 3 amount", [] (const PresetData& p) { return slotAmount (p, 2); }, 0.12f},
                     {"slot 4 source", [] (const PresetData& p) { return slotSource (p, 3); }, 10.0f}});
}

// The density bound grows with the context's a. For example, a = 0.5 allows up to 0.36.
TEST (FactoryPresetRoles, LeadsStayNarrowerThanTheirIdentityAllows)
{
    for (const auto* name : factory::getFactoryBanks()[factory::Lead].names)
    {
        SCOPED_TRACE (name);
        // The index comes from the first bank holding this name, so the check depends on lead
        // names not appearing in an earlier bank.
        const auto context = factory::makePresetContext (factory::Lead, indexInBankOf (name));
        EXPECT_LE (builtPreset (name).mainDensity, 0.22f + 0.28f * context.a);
    }
}

TEST (FactoryPresetCorrections, OutputLevelAndFilterCaps)
{
    using namespace factory;
    struct OutputCase
    {
        const char* what;
        FactoryRole role;
        int index;
        float a;
        int filter1Mode;
        bool filter2;
        float expected;
    };
    // The neutral level, about 0.846. The expected values add the offset of each case: lead -0.04,
    // a lone band-pass +0.08, Pad +0.02 with ±0.03 for indices 6 and 3, Rhythmic +0.02. Motion
    // with a = 1 is held at 0.92, and the last case stops at 0.94.
    const float centre = 33.0f / 39.0f;
    for (const auto& c : {OutputCase{"keys stay at the centre", Keys, 0, 0.5f, 0, true, centre},
                          OutputCase{"lead drops", Lead, 0, 0.5f, 0, true, centre - 0.04f},
                          OutputCase{"motion is held inside its band", Motion, 0, 1.0f, 0, true, 0.92f},
                          OutputCase{"lone band-pass lifts", Keys, 0, 0.5f, 1, false, centre + 0.08f},
                          OutputCase{"Glasswood Choir lifts", Pad, 6, 0.5f, 0, true, centre + 0.02f + 0.03f},
                          OutputCase{"Moonlit Rosin drops", Pad, 3, 0.5f, 0, true, centre + 0.02f - 0.03f},
                          OutputCase{"rhythmic lifts", Rhythmic, 0, 0.5f, 0, true, centre + 0.02f},
                          OutputCase{"never above 0.94", Rhythmic, 0, 1.0f, 1, false, 0.94f}})
    {
        SCOPED_TRACE (c.what);
        // Only role, index and a are set; every other context field keeps its default value.
        PresetContext context;
        context.role = c.role;
        context.indexInBank = c.index;
        context.a = c.a;
        PresetData preset;
        preset.filter1Mode = c.filter1Mode;
        preset.filter2Enabled = c.filter2;
        EXPECT_NEAR (computeOutputLevel (preset, context), c.expected, 1.0e-6f);
    }

    struct CapCase
    {
        FactoryRole role;
        int filter1Mode;
        int filter2Mode;
        float filter1Cutoff;
        float filter2Cutoff;
    };
    // Each case gives the expected cutoffs after correction for a role and a pair of filter modes.
    for (const auto& c :
         {CapCase{Keys, 0, 0, 19000.0f, 80.0f}, CapCase{Keys, 1, 1, 320.0f, 520.0f}, CapCase{Keys, 2, 2, 240.0f, 360.0f},
          CapCase{Formant, 1, 1, 900.0f, 1400.0f}, CapCase{Formant, 3, 2, 19000.0f, 360.0f}})
    {
        SCOPED_TRACE (testing::Message() << c.role << " " << c.filter1Mode << " " << c.filter2Mode);
        PresetContext context;
        context.role = c.role;
        PresetData preset;
        preset.filter1Mode = c.filter1Mode;
        preset.filter2Mode = c.filter2Mode;
        // 25000 is above every cap, so each filter 1 cutoff lands exactly on its mode's cap.
        preset.filter1Cutoff = 25000.0f;
        // In mode 0 filter 2 starts at 20, so the case checks that it is raised to the 80 floor
        // rather than capped.
        preset.filter2Cutoff = c.filter2Mode == 0 ? 20.0f : 25000.0f;
        // Starts off, to show that applyFinalCorrections turns soft clipping on.
        preset.softClipEnabled = false;
        applyFinalCorrections (preset, context);
        EXPECT_EQ (preset.filter1Cutoff, c.filter1Cutoff);
        EXPECT_EQ (preset.filter2Cutoff, c.filter2Cutoff);
        EXPECT_TRUE (preset.softClipEnabled);
    }
}

TEST (ExpressionRoutes, FillTheFirstFreeSlots)
{
    const auto brightness = factory::findTargetRow ("mainBrightness");
    const auto swell = factory::findTargetRow ("gestureSwellDepth");

    // On an empty record the six routes take slots 0..5 in order, and slot 6 stays off.
    PresetData empty;
    SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (empty);
    EXPECT_EQ (empty.matrixSource[0], 10);
    EXPECT_EQ (empty.matrixTarget[0], brightness);
    EXPECT_FLOAT_EQ (empty.matrixAmount[1], 0.82f);
    EXPECT_EQ (empty.matrixSource[5], 11);
    EXPECT_EQ (empty.matrixTarget[5], swell);
    EXPECT_FLOAT_EQ (empty.matrixAmount[5], 0.7f);
    EXPECT_FALSE (empty.matrixEnabled[6]);

    PresetData gaps;
    // Slots 0 and 2 are taken with source 1, so the routes are expected in slots 1, 3, 4, 5, 6 and
    // 7.
    for (const size_t taken : {0u, 2u})
        factory::setMatrixRoute (gaps, static_cast<int> (taken), 1, 3, 0.5f);
    // The slot is free if it has no source, even though its enable flag is set.
    gaps.matrixEnabled[1] = true; // on but sourceless: still free
    SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (gaps);
    const int expectedSlots[] = {1, 3, 4, 5, 6, 7};
    for (int route = 0; route < 6; ++route)
        EXPECT_EQ (gaps.matrixSource[static_cast<size_t> (expectedSlots[route])], route < 3 ? 10 : 11) << route;
    EXPECT_EQ (gaps.matrixSource[2], 1);
    EXPECT_FALSE (gaps.matrixEnabled[8]);

    // A second call adds the routes again while free slots remain.
    SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (gaps);
    for (size_t s = 8; s < 12; ++s)
        EXPECT_EQ (gaps.matrixSource[s], s < 11 ? 10 : 11) << s;

    // With every slot holding a route, the call is expected to change nothing.
    PresetData full;
    for (int s = 0; s < 12; ++s)
        factory::setMatrixRoute (full, s, 2, 7, -0.25f);
    const auto before = full.matrixTarget;
    SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (full);
    EXPECT_EQ (full.matrixTarget, before);
    EXPECT_EQ (full.matrixSource[11], 2);
}
