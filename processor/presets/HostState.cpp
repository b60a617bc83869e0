#include "ExternalInput.h"
#include "PluginProcessor.h"
#include "PresetFields.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
const juce::Identifier presetNameProperty{"currentPresetName"};
const juce::Identifier presetCategoryProperty{"currentPresetCategory"};
const juce::Identifier presetIsFactoryProperty{"currentPresetIsFactory"};
const juce::Identifier presetIndexProperty{"currentPresetIndex"};
const juce::Identifier stateVersionProperty{"presetStateVersion"};
const juce::Identifier matrixTargetSchemaProperty{"matrixTargetSchemaVersion"};
const juce::Identifier embeddedPresetType{"SolvaneOrvinXPreset"};
const juce::Identifier parameterIdProperty{"id"};
const juce::Identifier parameterValueProperty{"value"};
const juce::String userCategory{"User"};

// Source switches that older states lack; a missing one restores as on.
constexpr std::array<const char*, 9> modulationSourceSwitches{"lfo1Enabled",    "lfo2Enabled",    "lfo3Enabled",
                                                              "rnd1Enabled",    "rnd2Enabled",    "modEnv1Enabled",
                                                              "modEnv2Enabled", "modEnv3Enabled", "modEnv4Enabled"};

constexpr int slotCount = SolvaneOrvinXPresetData::matrixSlotCount;

// Bounds a stored target before it becomes an int; the migration clamps to the table anyway.
constexpr float storedTargetLimit = 1.0e6f;

juce::ValueTree parameterChild (const juce::ValueTree& state, const juce::String& parameterID)
{
    return state.getChildWithProperty (parameterIdProperty, parameterID);
}

bool hasParameterChild (const juce::ValueTree& state, const juce::String& parameterID)
{
    return parameterChild (state, parameterID).isValid();
}

// Renumbers the twelve stored targets; returns which slots pointed at the retired row.
std::array<bool, slotCount> migrateMatrixTargets (juce::ValueTree& state)
{
    std::array<bool, slotCount> pointedAtRetiredRow{};

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto child = parameterChild (state, solvane::makeMatrixParameterID (slot + 1, "Target"));
        if (!child.isValid())
            continue;

        const auto stored = (float)(double)child.getProperty (parameterValueProperty, 0.0);
        if (!std::isfinite (stored))
            continue;

        const auto old = (int)std::nearbyint (juce::jlimit (-storedTargetLimit, storedTargetLimit, stored));
        pointedAtRetiredRow[(size_t)slot] = old == solvane::retiredMatrixTarget;
        child.setProperty (parameterValueProperty, (double)solvane::migrateOlderMatrixTarget (old), nullptr);
    }

    state.setProperty (matrixTargetSchemaProperty, solvane::matrixTargetSchemaVersion, nullptr);
    return pointedAtRetiredRow;
}

void migrateOutputLevel (juce::ValueTree& state)
{
    if (auto child = parameterChild (state, "output"); child.isValid())
    {
        const auto stored = (float)(double)child.getProperty (parameterValueProperty, solvane::missingOutputLevel);
        if (std::isfinite (stored))
            child.setProperty (parameterValueProperty, (double)solvane::migrateOlderOutputLevel (stored), nullptr);
    }

    state.setProperty (stateVersionProperty, solvane::presetStateVersion, nullptr);
}

// A stored "nan" or "inf" would reach the parameter (and every block) as it stands.
void replaceNonFiniteValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        if (!child.hasProperty (parameterValueProperty))
            continue;
        if (std::isfinite ((double)child.getProperty (parameterValueProperty)))
            continue;
        if (auto* parameter = parameters.getParameter (child.getProperty (parameterIdProperty).toString()))
            child.setProperty (parameterValueProperty, (double)parameter->convertFrom0to1 (parameter->getDefaultValue()),
                               nullptr);
    }
}

// The XML element of a block written by copyXmlToBinary, read as getXmlFromBinary does but
// through the reader of outside text. JUCE's parser can run past the end of text that is not
// valid UTF-8 (a multi-byte lead byte skips the terminator), and the plug-in never writes such
// text, so a block holding it is refused before parsing.
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 xmlBlockMagic = 0x21324356;
    constexpr int headerBytes = 8;
    if (data == nullptr || sizeInBytes <= headerBytes || juce::ByteOrder::littleEndianInt (data) != xmlBlockMagic)
        return {};

    const auto textBytes =
        juce::jmin (sizeInBytes - headerBytes, (int)juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    const auto* text = static_cast<const char*> (data) + headerBytes;
    if (textBytes <= 0 || !juce::CharPointer_UTF8::isValidString (text, textBytes))
        return {};

    return solvane::parseExternalXml (juce::String::fromUTF8 (text, textBytes));
}

// A damaged block may repeat an attribute. Reading takes the first; the tree would still
// hold both and a later save write the last, so a host's next save would change the sound.
// Keeps only the first of each name, throughout the tree.
void keepFirstOfRepeatedProperties (juce::ValueTree tree)
{
    std::set<const void*> seen; // identifiers are pooled: one address per name
    std::vector<std::pair<juce::Identifier, juce::var>> firsts;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        if (seen.insert (name.getCharPointer().getAddress()).second)
            firsts.emplace_back (name, tree.getProperty (name));
    }

    if (firsts.size() < (size_t)tree.getNumProperties())
    {
        tree.removeAllProperties (nullptr);
        for (const auto& [name, value] : firsts)
            tree.setProperty (name, value, nullptr);
    }

    for (auto child : tree)
        keepFirstOfRepeatedProperties (child);
}

void setPlainValueNotifyingHost (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID, float value)
{
    if (auto* parameter = parameters.getParameter (parameterID))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float rawValueOr (const juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID, float fallback)
{
    if (const auto* raw = parameters.getRawParameterValue (parameterID))
        return raw->load();
    return fallback;
}
} // namespace

void SolvaneOrvinXAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();

    // One snapshot, so that the attributes and the embedded sound agree.
    auto preset = captureCurrentPresetData();
    bool isFactory = false;
    int index = -1;
    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        preset.name = currentPresetName;
        preset.category = currentPresetCategory;
        preset.seed = currentPresetSeed;
        isFactory = currentPresetIsFactory;
        index = currentPresetIndex;
    }

    state.setProperty (presetNameProperty, preset.name, nullptr);
    state.setProperty (presetCategoryProperty, preset.category, nullptr);
    state.setProperty (presetIsFactoryProperty, isFactory, nullptr);
    state.setProperty (presetIndexProperty, index, nullptr);
    state.setProperty (stateVersionProperty, solvane::presetStateVersion, nullptr);
    state.setProperty (matrixTargetSchemaProperty, solvane::matrixTargetSchemaVersion, nullptr);
    state.appendChild (presetToValueTree (preset), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void SolvaneOrvinXAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName (apvts.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    if (!state.isValid())
        return;
    keepFirstOfRepeatedProperties (state);

    auto index = (int)state.getProperty (presetIndexProperty, -1);
    const auto isFactory = (bool)state.getProperty (presetIsFactoryProperty, false);
    const auto stateVersion = (int)state.getProperty (stateVersionProperty, 1);

    juce::String name, category;
    std::int64_t seed = 1;
    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        name = currentPresetName;
        category = currentPresetCategory;
        seed = currentPresetSeed;
    }

    // The embedded sound supplies only the identity; the parameters come from the tree.
    if (auto embedded = state.getChildWithName (embeddedPresetType); embedded.isValid())
    {
        const auto preset = presetFromValueTree (embedded);
        name = preset.name;
        category = preset.category;
        seed = preset.seed;
    }
    else
    {
        name = state.getProperty (presetNameProperty, name).toString();
        category = state.getProperty (presetCategoryProperty, category).toString();
    }

    // A damaged block may embed more than one; none may stay in the parameter state, where
    // the next save would put it ahead of the sound it appends.
    for (auto i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).hasType (embeddedPresetType))
            state.removeChild (i, nullptr);

    std::array<bool, slotCount> pointedAtRetiredRow{};
    if ((int)state.getProperty (matrixTargetSchemaProperty, 1) < solvane::matrixTargetSchemaVersion)
        pointedAtRetiredRow = migrateMatrixTargets (state);

    if (stateVersion < solvane::presetStateVersion)
        migrateOutputLevel (state);

    std::array<bool, modulationSourceSwitches.size()> sourceSwitchMissing{};
    for (size_t i = 0; i < modulationSourceSwitches.size(); ++i)
        sourceSwitchMissing[i] = !hasParameterChild (state, modulationSourceSwitches[i]);

    std::array<bool, slotCount> slotSwitchMissing{};
    for (int slot = 0; slot < slotCount; ++slot)
        slotSwitchMissing[(size_t)slot] = !hasParameterChild (state, solvane::makeMatrixParameterID (slot + 1, "Enabled"));

    replaceNonFiniteValues (state, apvts);
    apvts.replaceState (state);

    for (size_t i = 0; i < modulationSourceSwitches.size(); ++i)
        if (sourceSwitchMissing[i])
            setPlainValueNotifyingHost (apvts, modulationSourceSwitches[i], 1.0f);

    for (int slot = 0; slot < slotCount; ++slot)
    {
        if (!slotSwitchMissing[(size_t)slot])
            continue;
        const auto slotID = [slot] (const char* property) { return solvane::makeMatrixParameterID (slot + 1, property); };
        const auto source = (int)std::nearbyint (rawValueOr (apvts, slotID ("Source"), 0.0f));
        const auto target = (int)std::nearbyint (rawValueOr (apvts, slotID ("Target"), 0.0f));
        const auto amount = rawValueOr (apvts, slotID ("Amount"), 0.0f);
        setPlainValueNotifyingHost (apvts, slotID ("Enabled"),
                                    solvane::matrixSlotIsActive (source, target, amount) ? 1.0f : 0.0f);
    }

    for (int slot = 0; slot < slotCount; ++slot)
        if (pointedAtRetiredRow[(size_t)slot])
            setPlainValueNotifyingHost (apvts, solvane::makeMatrixParameterID (slot + 1, "Enabled"), 0.0f);

    for (const auto* id : solvane::legacySwitchesForcedOff)
        setPlainValueNotifyingHost (apvts, id, 0.0f);

    const auto listedCount = (int)(factoryPresets.size() + userPresets.size());
    if (index < -1 || index >= listedCount)
        index = -1;
    if (index == -1 && name.isNotEmpty())
        index = findFactoryPresetIndex (isFactory ? category : userCategory, name);

    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        currentPresetName = name;
        currentPresetCategory = category;
        currentPresetSeed = seed;
        currentPresetIsFactory = isFactory;
        currentPresetIndex = index;
    }
    currentPresetChanges.fetch_add (1, std::memory_order_release);
    engine.setRandomSeed (seed);
    engine.startFilterGlidesAfresh();
}
