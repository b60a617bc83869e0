#pragma once

#include "PresetData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <vector>

// One table describes every parameter field of the preset record: its parameter ID, its
// key in the preset tree, its type and where it stands. Capture, apply and both
// directions of the preset tree walk this table, so a field is named in one place only.
namespace solvane
{
using PresetRecord = SolvaneOrvinXPresetData;

constexpr int presetSchemaVersion = 3;
constexpr int matrixTargetSchemaVersion = 2;
constexpr int presetStateVersion = 3;

// The output level's stored value when a tree has none: the parameter default, 33/39.
constexpr double missingOutputLevel = 0.8461538553237915;

// The older matrix target numbering had one more row at this index.
constexpr int retiredMatrixTarget = 127;

// A slot without a stored switch counts as on when its amount exceeds this.
constexpr float matrixAmountThreshold = 1.0e-6f;

// Legacy switches that applying a preset and restoring a state always turn off.
inline constexpr std::array<const char*, 2> legacySwitchesForcedOff{"infinite", "breathe"};

enum class PresetFieldKind
{
    number, // float field, float parameter
    choice, // int field: a choice index or an integer value
    toggle  // bool field, switch parameter
};

// Capture and apply walk the groups in the order sound, matrix, output with legacy,
// effects; the preset tree writes output, legacy, seed, sound, effects, matrix.
enum class PresetFieldGroup
{
    sound,
    matrix,
    output,
    legacy,
    effects
};

template <typename T> struct PresetFieldMember
{
    T PresetRecord::*single = nullptr;
    std::array<T, PresetRecord::matrixSlotCount> PresetRecord::*slots = nullptr;
    int slot = 0;

    T& in (PresetRecord& preset) const { return single != nullptr ? preset.*single : (preset.*slots)[(size_t)slot]; }
    const T& in (const PresetRecord& preset) const { return single != nullptr ? preset.*single : (preset.*slots)[(size_t)slot]; }
};

struct PresetFieldDescriptor
{
    juce::String parameterID;
    // Held as JUCE's pooled names, so a lookup in a tree never asks the process-wide pool.
    juce::Identifier treeKey;
    juce::Identifier olderTreeKey;   // read when treeKey is missing
    bool writesOlderTreeKey = false; // written a second time under olderTreeKey
    PresetFieldKind kind = PresetFieldKind::number;
    PresetFieldGroup group = PresetFieldGroup::sound;
    int matrixSlot = -1; // 0-based record entry of a matrix field
    PresetFieldMember<float> number;
    PresetFieldMember<int> choice;
    PresetFieldMember<bool> toggle;
    bool limitedOnApply = false; // matrix fields are brought into range before the write
    float lowestOnApply = 0.0f;
    float highestOnApply = 0.0f;

    // The plain value handed to the parameter on apply.
    float parameterValue (const PresetRecord& preset) const;
    // Stores a parameter's raw value: floats as they are, ints rounded (halves to even),
    // switches on at 0.5.
    void storeParameterValue (PresetRecord& preset, float raw) const;

    juce::var treeValue (const PresetRecord& preset) const;
    void storeTreeValue (PresetRecord& preset, const juce::var& value) const;
};

// The 304 parameter fields in capture and apply order.
const std::vector<PresetFieldDescriptor>& getPresetFieldTable();

// Every key of a preset tree that the preset record reads: its name, category, versions and
// seed, and each field's key and older key.
juce::StringArray presetTreeKeys();

// The field that mirrors a parameter, or null.
const PresetFieldDescriptor* findPresetField (const juce::String& parameterID);

// "matrix" + slot number (1..12) + "Enabled", "Source", "Target" or "Amount".
juce::String makeMatrixParameterID (int slotNumber, const char* property);

// The output level of an older mapping (33 v - 24 dB) moved to the current one
// (39 v - 36 dB), limited to +3 dB.
float migrateOlderOutputLevel (float value);

// A matrix target of the older 208-row numbering in the current one.
int migrateOlderMatrixTarget (int target);

// Would a slot with these values, but no stored switch, be on?
bool matrixSlotIsActive (int source, int target, float amount);
} // namespace solvane
