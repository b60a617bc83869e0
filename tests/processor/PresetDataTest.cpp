/*
 * Tests the Preset record and the field table that ties each record field to a parameter ID, a
 * tree key, a kind and a group. A default record must carry its own name, category, seed and the
 * listed values, with every matrix slot zeroed and only the listed switches on. The table must
 * hold 304 unique fields in a fixed capture order, leave out the performance and session
 * parameters, and name a processor parameter of matching kind for every entry.
 */
#include "PresetTestSupport.h"

#include <map>
#include <set>

using namespace presettest;

// Needs no processor: the values come from the default-constructed record itself.
TEST (PresetRecord, DefaultsAreTheRecordsOwn)
{
    const Preset preset;
    EXPECT_EQ (preset.name, "Aurelium Thread");
    EXPECT_EQ (preset.category, "Leads");
    EXPECT_EQ (preset.seed, 1);

    const std::pair<const char*, double> defaults[] = {
        {"mainGesture", 0.42},    {"mainField", 0.34},     {"mainDynamics", 0.5},
        {"mainEnsembleCore", 3},  {"reverbType", 2},       {"osc2WaveType", 2},
        {"unisonVoices", 8},      {"engine1Mode", 1},      {"engine2Mode", 2},
        {"engine3Mode", 3},       {"output", 9.0 / 11.0},  {"cutoff", 6200},
        {"filter1Cutoff", 10000}, {"filterEnvRelease", 2}, {"modEnv4Release", 12},
        {"lfo2Depth", 0.03},      {"rnd2Smooth", 0.34},    {"ensemblePhaseDivergence", 1},
        {"unisonSpread", 18},     {"sparkleMix", 0.24},    {"glowMix", 0.24},
    };
    for (const auto& [id, expected] : defaults)
        EXPECT_NEAR (fieldValue (preset, id), expected, 1.0e-6) << id;

    // IDs are built per slot and property, for example matrix1Enabled, the anchor at table index
    // 203.
    for (int slot = 1; slot <= Preset::matrixSlotCount; ++slot)
        for (const auto* property : {"Enabled", "Source", "Target", "Amount"})
            EXPECT_EQ (fieldValue (preset, solvane::makeMatrixParameterID (slot, property)), 0.0) << slot << property;

    const std::set<juce::String> switchesOn{
        "chorus",      "reverb",      "sparkleGlowEnabled", "softClipEnabled", "lfo1Enabled",    "lfo2Enabled",   "lfo3Enabled",
        "rnd1Enabled", "rnd2Enabled", "modEnv1Enabled",     "modEnv2Enabled",  "modEnv3Enabled", "modEnv4Enabled"};
    // Every toggle outside switchesOn must default to 0.
    for (const auto& f : solvane::getPresetFieldTable())
    {
        if (f.kind == Kind::toggle)
        {
            EXPECT_EQ (fieldValue (preset, f), switchesOn.count (f.parameterID) != 0 ? 1.0 : 0.0) << f.parameterID;
        }
    }
}

TEST (PresetFieldTable, MirrorsEachParameterOnceInCaptureOrder)
{
    const auto& table = solvane::getPresetFieldTable();
    // Group sizes 203 + 48 + 1 + 14 + 38 add up to this total.
    ASSERT_EQ (table.size(), 304u);

    std::set<juce::String> ids, keys;
    std::map<solvane::PresetFieldGroup, int> groupSizes;
    for (const auto& f : table)
    {
        // A failed set insert means a repeated ID or tree key, which is reported by name.
        EXPECT_TRUE (ids.insert (f.parameterID).second) << f.parameterID;
        EXPECT_TRUE (keys.insert (f.treeKey.toString()).second) << f.treeKey.toString();
        ++groupSizes[f.group];
    }
    EXPECT_EQ (groupSizes[solvane::PresetFieldGroup::sound], 203);
    EXPECT_EQ (groupSizes[solvane::PresetFieldGroup::matrix], 48);
    EXPECT_EQ (groupSizes[solvane::PresetFieldGroup::output], 1);
    EXPECT_EQ (groupSizes[solvane::PresetFieldGroup::legacy], 14);
    EXPECT_EQ (groupSizes[solvane::PresetFieldGroup::effects], 38);

    // Anchors of the capture order: sound, matrix, legacy with output, effects.
    const std::pair<size_t, const char*> anchors[] = {
        {0, "mainGesture"},       {10, "mainEnsembleCore"}, {11, "ensembleSectionSize"}, {105, "filter1Enabled"},
        {137, "filterMotion"},    {138, "lfo1Enabled"},     {199, "modEnv4Velocity"},    {200, "modulationBypass"},
        {202, "softClipEnabled"}, {203, "matrix1Enabled"},  {206, "matrix1Amount"},      {250, "matrix12Amount"},
        {251, "waveType"},        {256, "output"},          {265, "engine3Mode"},        {266, "chorus"},
        {303, "glowMix"},
    };
    for (const auto& [index, id] : anchors)
        EXPECT_EQ (table[index].parameterID, juce::String (id)) << index;

    // These five IDs have no field, so presets never store or restore them.
    for (const auto* excluded : {"performanceMode", "cpuSaver", "infinite", "breathe", "gain"})
        EXPECT_EQ (solvane::findPresetField (excluded), nullptr) << excluded;
}

// Each field must name an existing parameter: toggles must be bools, numbers must be floats, and
// choices must be choice parameters or floats with a step of 1.
TEST (PresetFieldTable, EveryFieldNamesAParameterOfMatchingKind)
{
    SolvaneOrvinXAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();

    for (const auto& f : solvane::getPresetFieldTable())
    {
        SCOPED_TRACE (f.parameterID.toStdString());
        auto* parameter = parameters.getParameter (f.parameterID);
        ASSERT_NE (parameter, nullptr);
        switch (f.kind)
        {
            case Kind::toggle:
                EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr);
                break;
            case Kind::number:
                EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);
                break;
            case Kind::choice:
                // Integer legacy values are stepped floats; the rest are choices.
                EXPECT_TRUE (dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr ||
                             parameter->getNormalisableRange().interval == 1.0f);
                break;
        }
    }
}
