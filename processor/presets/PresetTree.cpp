/*
 * Turns a preset record into a flat ValueTree of properties and back, driven by the shared field
 * table. Writing stores name, category and both schema versions, then each group's fields through
 * treeValue, with some fields stored a second time under their older key. Reading starts from a
 * default record and overwrites only what the tree holds. The output level and the matrix slots
 * get their own readers, because missing values and older schema versions need extra handling.
 * presetTreeKeys lists every key this reader consults.
 */
#include "ExternalInput.h"
#include "ModulationTargets.h"
#include "PluginProcessor.h"
#include "PresetFields.h"

#include <array>

namespace
{
const juce::Identifier presetTreeType{"SolvaneOrvinXPreset"};
const juce::Identifier nameKey{"name"};
const juce::Identifier categoryKey{"category"};
const juce::Identifier presetSchemaVersionKey{"presetSchemaVersion"};
const juce::Identifier matrixTargetSchemaVersionKey{"matrixTargetSchemaVersion"};
const juce::Identifier seedKey{"seed"};
const juce::String categoryWhenMissing{"User"};

using solvane::PresetFieldDescriptor;
using solvane::PresetFieldGroup;

// Walks the whole table for each group, so fields keep their table order within the group.
template <typename Function> void forEachFieldIn (PresetFieldGroup group, Function&& function)
{
    for (const auto& field : solvane::getPresetFieldTable())
        if (field.group == group)
            function (field);
}

struct MatrixSlotFields
{
    // Pointers into the field table, found by parameter ID.
    const PresetFieldDescriptor *enabled, *source, *target, *amount;
};

// Found in the field table once: every preset read looks them up.
const MatrixSlotFields& matrixSlotFields (int slot)
{
    // Built once, on the first call; every later call only indexes the array.
    static const auto fields = []
    {
        std::array<MatrixSlotFields, SolvaneOrvinXPresetData::matrixSlotCount> slots{};
        for (int i = 0; i < (int)slots.size(); ++i)
        {
            // Parameter IDs number slots from 1, so record entry 0 is looked up as
            // "matrix1Source", "matrix1Target" and so on.
            const auto find = [i] (const char* property)
            {
                const auto* field = solvane::findPresetField (solvane::makeMatrixParameterID (i + 1, property));
                jassert (field != nullptr);
                return field;
            };
            slots[(size_t)i] = {find ("Enabled"), find ("Source"), find ("Target"), find ("Amount")};
        }
        return slots;
    }();
    return fields[(size_t)slot];
}

// A present key, else the older key, else nothing: the field keeps what it holds.
juce::var storedValue (const juce::ValueTree& tree, const PresetFieldDescriptor& field)
{
    // The older key is read only when the current key is missing, so a tree holding both keeps the
    // current value.
    if (tree.hasProperty (field.treeKey))
        return tree.getProperty (field.treeKey);
    if (field.olderTreeKey.isValid() && tree.hasProperty (field.olderTreeKey))
        return tree.getProperty (field.olderTreeKey);
    return {};
}

void readOutputLevel (const juce::ValueTree& tree, const PresetFieldDescriptor& field, int schemaVersion,
                      SolvaneOrvinXPresetData& preset)
{
    // A missing value falls back to missingOutputLevel, which is already on the current mapping,
    // so it is never migrated.
    const auto stored = storedValue (tree, field);
    const auto present = !stored.isVoid();
    auto level = juce::jlimit (0.0f, 1.0f, (float)(double)(present ? stored : juce::var (solvane::missingOutputLevel)));

    // Trees written before schema 3, or with no version at all, hold levels on the older 33 v − 24
    // dB mapping. For example, a stored 0.5 means −7.5 dB, which is (−7.5 + 36) / 39 ≈ 0.73 on the
    // current mapping.
    if (present && schemaVersion < solvane::presetSchemaVersion)
        level = solvane::migrateOlderOutputLevel (level);

    field.number.in (preset) = level;
}

void readMatrixSlot (const juce::ValueTree& tree, int slot, int targetSchemaVersion, SolvaneOrvinXPresetData& preset)
{
    const auto& fields = matrixSlotFields (slot);
    const auto& enabledField = *fields.enabled;
    const auto& sourceField = *fields.source;
    const auto& targetField = *fields.target;
    const auto& amountField = *fields.amount;

    auto& source = sourceField.choice.in (preset);
    auto& target = targetField.choice.in (preset);
    auto& amount = amountField.number.in (preset);
    auto& enabled = enabledField.toggle.in (preset);

    // Only treeKey is read for matrix fields. A missing key keeps the record's default, which is
    // then limited to a valid source index.
    source = juce::jlimit (0, solvane::modulationSourceCount - 1, (int)tree.getProperty (sourceField.treeKey, source));

    // The unconverted target is kept so the retired-row check below can see the number as stored.
    const auto rawTarget = (int)tree.getProperty (targetField.treeKey, target);
    const auto olderNumbering = targetSchemaVersion < solvane::matrixTargetSchemaVersion;
    target = olderNumbering ? solvane::migrateOlderMatrixTarget (rawTarget)
                            : juce::jlimit (0, solvane::modulationTargetRowCount - 1, rawTarget);

    amount = juce::jlimit (-1.0f, 1.0f, (float)(double)tree.getProperty (amountField.treeKey, (double)amount));

    // A slot that pointed at the retired row is switched off whatever it stored.
    if (olderNumbering && rawTarget == solvane::retiredMatrixTarget)
        enabled = false;
    else
        enabled = (bool)tree.getProperty (enabledField.treeKey, solvane::matrixSlotIsActive (source, target, amount));
}
} // namespace

namespace solvane
{
juce::StringArray presetTreeKeys()
{
    juce::StringArray keys{nameKey.toString(), categoryKey.toString(), presetSchemaVersionKey.toString(),
                           matrixTargetSchemaVersionKey.toString(), seedKey.toString()};
    for (const auto& field : getPresetFieldTable())
    {
        keys.add (field.treeKey.toString());
        if (field.olderTreeKey.isValid())
            keys.add (field.olderTreeKey.toString());
    }
    // Duplicates are compared case-sensitively, so a key shared by several fields is listed once.
    keys.removeDuplicates (false);
    return keys;
}
} // namespace solvane

juce::ValueTree SolvaneOrvinXAudioProcessor::presetToValueTree (const PresetData& preset) const
{
    juce::ValueTree tree{presetTreeType};

    tree.setProperty (nameKey, preset.name, nullptr);
    tree.setProperty (categoryKey, preset.category, nullptr);
    // The current schema versions are written, so reading this tree back skips both the level
    // migration and the target renumbering.
    tree.setProperty (presetSchemaVersionKey, solvane::presetSchemaVersion, nullptr);
    tree.setProperty (matrixTargetSchemaVersionKey, solvane::matrixTargetSchemaVersion, nullptr);

    const auto write = [&] (const PresetFieldDescriptor& field)
    {
        const auto value = field.treeValue (preset);
        tree.setProperty (field.treeKey, value, nullptr);
        // The same value goes under both names, so a reader looking for either key finds it.
        if (field.writesOlderTreeKey)
            tree.setProperty (field.olderTreeKey, value, nullptr);
    };

    // Properties keep their insertion order, and that order becomes the attribute order of the
    // written XML.
    forEachFieldIn (PresetFieldGroup::output, write);
    forEachFieldIn (PresetFieldGroup::legacy, write);
    tree.setProperty (seedKey, (juce::int64)preset.seed, nullptr);
    forEachFieldIn (PresetFieldGroup::sound, write);
    forEachFieldIn (PresetFieldGroup::effects, write);
    forEachFieldIn (PresetFieldGroup::matrix, write);
    return tree;
}

SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::presetFromValueTree (const juce::ValueTree& tree) const
{
    // Starts from the record's defaults. Any field the tree lacks keeps its default value.
    PresetData preset;

    // Every tree read comes from outside (a preset file, a state block), so its name and category
    // are taken in cut to the length the plug-in keeps.
    if (tree.hasProperty (nameKey))
        preset.name = solvane::cutExternalName (tree.getProperty (nameKey).toString());
    preset.category = tree.hasProperty (categoryKey) ? solvane::cutExternalName (tree.getProperty (categoryKey).toString())
                                                     : categoryWhenMissing;

    // A missing version counts as 1, the oldest schema, so unversioned trees get every migration.
    const auto schemaVersion = (int)tree.getProperty (presetSchemaVersionKey, 1);
    const auto targetSchemaVersion = (int)tree.getProperty (matrixTargetSchemaVersionKey, 1);

    // The output group is read on its own, because a missing level needs a substitute value and
    // older levels need converting.
    forEachFieldIn (PresetFieldGroup::output,
                    [&] (const PresetFieldDescriptor& field) { readOutputLevel (tree, field, schemaVersion, preset); });

    const auto read = [&] (const PresetFieldDescriptor& field)
    {
        const auto value = storedValue (tree, field);
        if (!value.isVoid())
            field.storeTreeValue (preset, value);
    };

    forEachFieldIn (PresetFieldGroup::legacy, read);
    // A missing seed keeps the default record's seed.
    preset.seed = (juce::int64)tree.getProperty (seedKey, (juce::int64)preset.seed);
    forEachFieldIn (PresetFieldGroup::sound, read);
    forEachFieldIn (PresetFieldGroup::effects, read);

    // Matrix fields bypass the generic reader: each slot's switch depends on its other three
    // values, and targets may need renumbering.
    for (int slot = 0; slot < PresetData::matrixSlotCount; ++slot)
        readMatrixSlot (tree, slot, targetSchemaVersion, preset);

    return preset;
}
