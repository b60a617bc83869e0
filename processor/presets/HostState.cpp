#include "ExternalInput.h"
#include "ExternalTextHash.h"
#include "PluginProcessor.h"
#include "PresetFields.h"
#include "WrittenXml.h"

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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
const juce::Identifier parameterType{"PARAM"};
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

// The parameter an element of the state names, as the parameter state reads it.
juce::String parameterNamedBy (const juce::ValueTree& child)
{
    return child.getProperty (parameterIdProperty).toString();
}

// Keeps the children the predicate picks, in their order. The children are taken out and those
// kept put back in one pass: removing each where it stands would move every child after it.
template <typename Keeps> void keepChildrenWhere (juce::ValueTree& tree, Keeps keeps)
{
    std::vector<juce::ValueTree> children;
    children.reserve ((size_t)tree.getNumChildren());
    for (const auto& child : tree)
        children.push_back (child);
    tree.removeAllChildren (nullptr);
    for (const auto& child : children)
        if (keeps (child))
            tree.appendChild (child, nullptr);
}

// A damaged block may embed more than one sound; none may stay in the parameter state, where the
// next save would put it ahead of the sound it appends. Of the elements that name one parameter,
// the parameter state connects the last, of whatever type: the others go, so that the migrations
// read the value that plays and the next save holds one value for each parameter.
void keepChildrenThatRestore (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    std::unordered_map<juce::String, int, solvane::ExternalTextHash> lastNaming;
    for (int i = 0; i < state.getNumChildren(); ++i)
        if (const auto child = state.getChild (i); !child.hasType (embeddedPresetType))
            if (const auto id = parameterNamedBy (child); parameters.getParameter (id) != nullptr)
                lastNaming[id] = i;

    int index = 0;
    keepChildrenWhere (state,
                       [&] (const juce::ValueTree& child)
                       {
                           const auto at = index++;
                           if (child.hasType (embeddedPresetType))
                               return false;
                           const auto found = lastNaming.find (parameterNamedBy (child));
                           return found == lastNaming.end() || found->second == at;
                       });
}

// The child of each parameter the restore looks at itself (the source switches, the slots'
// switches and targets, the output level), found for all of them in one pass over the children
// rather than in a pass each. Once keepChildrenThatRestore has run, one child at most names each.
class ParameterChildren
{
public:
    explicit ParameterChildren (const juce::ValueTree& state)
    {
        for (const auto* id : modulationSourceSwitches)
            children.emplace (id, juce::ValueTree());
        for (int slot = 1; slot <= slotCount; ++slot)
            for (const auto* property : {"Enabled", "Target"})
                children.emplace (solvane::makeMatrixParameterID (slot, property), juce::ValueTree());
        children.emplace ("output", juce::ValueTree());

        for (const auto& child : state)
            if (const auto found = children.find (parameterNamedBy (child)); found != children.end())
                found->second = child;
    }

    juce::ValueTree operator[] (const juce::String& parameterID) const
    {
        const auto found = children.find (parameterID);
        jassert (found != children.end());
        return found != children.end() ? found->second : juce::ValueTree();
    }

private:
    std::unordered_map<juce::String, juce::ValueTree, solvane::ExternalTextHash> children;
};

// Renumbers the twelve stored targets; returns which slots pointed at the retired row.
std::array<bool, slotCount> migrateMatrixTargets (juce::ValueTree& state, const ParameterChildren& children)
{
    std::array<bool, slotCount> pointedAtRetiredRow{};

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto child = children[solvane::makeMatrixParameterID (slot + 1, "Target")];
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

void migrateOutputLevel (juce::ValueTree& state, const ParameterChildren& children)
{
    if (auto child = children["output"]; child.isValid())
    {
        const auto stored = (float)(double)child.getProperty (parameterValueProperty, solvane::missingOutputLevel);
        if (std::isfinite (stored))
            child.setProperty (parameterValueProperty, (double)solvane::migrateOlderOutputLevel (stored), nullptr);
    }

    state.setProperty (stateVersionProperty, solvane::presetStateVersion, nullptr);
}

// A stored "nan" or "inf" would reach the parameter (and every block) as it stands; it becomes
// the default. A value beyond the parameter's range becomes the nearest end, as the parameter
// would take it, before the parameter state takes it in: JUCE's range asserts on one beyond.
void bringValuesIntoRange (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        const auto* stored = child.getPropertyPointer (parameterValueProperty);
        if (stored == nullptr)
            continue;
        auto* parameter = parameters.getParameter (parameterNamedBy (child));
        if (parameter == nullptr)
            continue;
        const auto value = (double)*stored;
        const auto& range = parameter->getNormalisableRange();
        if (!std::isfinite (value))
            child.setProperty (parameterValueProperty, (double)parameter->convertFrom0to1 (parameter->getDefaultValue()),
                               nullptr);
        else if (value < range.start || value > range.end)
            child.setProperty (parameterValueProperty, juce::jlimit ((double)range.start, (double)range.end, value), nullptr);
    }
}

// The root attributes the state is written with; each is set afresh at every save.
const std::array<const juce::Identifier*, 6> ownRootProperties{&presetNameProperty,      &presetCategoryProperty,
                                                               &presetIsFactoryProperty, &presetIndexProperty,
                                                               &stateVersionProperty,    &matrixTargetSchemaProperty};

// Every name the plug-in writes a state with: its root's and its parameters', and the embedded
// sound's.
const solvane::KnownXmlNames& stateNames (const juce::Identifier& stateType)
{
    static const solvane::KnownXmlNames names = [&stateType]
    {
        auto all = solvane::presetTreeKeys();
        for (const auto* name : ownRootProperties)
            all.add (name->toString());
        for (const auto* name : {&stateType, &parameterType, &parameterIdProperty, &parameterValueProperty, &embeddedPresetType})
            all.add (name->toString());
        return solvane::KnownXmlNames (all);
    }();
    return names;
}

// What a restored state holds beyond the plug-in's own stays, so that a newer version's state
// passes through this one, as long as the state the plug-in writes next reads back whole, in any
// locale. Work out before the restore keeps it:
//  - an attribute that would not read back as itself (writtenAttributeReadsBack) is left out: a
//    value that the writer would give references and that would read back longer than the
//    reader's bound, a "base64:" text that it would give references or that holds a '.', a name
//    beyond ASCII. A parameter's value becomes the number it stands for, so the sound stays;
//  - an element whose name is beyond ASCII goes with all it holds;
//  - where the state, written with the plug-in's own part at its largest, would be larger than
//    the reader takes, or name more different names, all that the plug-in doesn't write itself
//    goes: the state keeps its own attributes and, for each parameter, the element that sets it
//    (the last that names it), with its id and its value as a number. Leaving out all of it,
//    rather than the largest parts first, keeps the rule plain and the cost linear; a state of
//    the plug-in's own takes about a hundredth of the bound.
// The written length is worked out from the tree, not written. Like JUCE's writer, which finds
// each attribute of an element by walking those before it, the work per element grows with the
// square of its attributes, which the reader bounds (maximumExternalXmlNames); otherwise it takes
// time in proportion to the state.
class StateThatReadsBack
{
public:
    StateThatReadsBack (const juce::AudioProcessorValueTreeState& parametersToKeep, const solvane::KnownXmlNames& ownNames)
        : parameters (parametersToKeep), names (ownNames)
    {
    }

    void keepIn (juce::ValueTree& state)
    {
        leaveOutValuesThatDoNotReadBack (state, false);

        auto writtenBytes = solvane::writtenXmlBytes (state);
        for (const auto* name : ownRootProperties)
            if (const auto* value = state.getPropertyPointer (*name))
                writtenBytes -= solvane::writtenAttributeBytes (*name, *value);

        const auto fits =
            writtenBytes <= static_cast<size_t> (solvane::maximumExternalInputBytes) - solvane::maximumOwnStateBytes;
        const auto namesFit = otherNames.size() + names.size() <= solvane::maximumExternalXmlNames;
        if (!fits || !namesFit)
            keepOnlyTheParameters (state);
    }

private:
    bool setsParameter (const juce::ValueTree& child) const
    {
        return parameters.getParameter (parameterNamedBy (child)) != nullptr;
    }

    void noteName (const juce::String& name)
    {
        if (!names.contains (std::string_view (name.toRawUTF8(), name.getNumBytesAsUTF8())))
            otherNames.insert (name);
    }

    void leaveOutValuesThatDoNotReadBack (juce::ValueTree& node, bool isRootChild)
    {
        noteName (node.getType().toString());
        std::vector<juce::Identifier> leftOut;
        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);
            const auto& value = node.getProperty (name);
            if (solvane::writtenAttributeReadsBack (name, value))
                noteName (solvane::writtenAttributeName (name, value));
            else
                leftOut.push_back (name);
        }
        for (const auto& name : leftOut)
        {
            if (name == parameterValueProperty && isRootChild && setsParameter (node))
                node.setProperty (name, (double)node.getProperty (name), nullptr);
            else
                node.removeProperty (name, nullptr);
        }

        // The plug-in's own elements have names that read back; another's name that would not
        // goes with all the element holds.
        const auto isRoot = !node.getParent().isValid();
        const auto readsBack = [] (const juce::ValueTree& child)
        { return solvane::writtenNameReadsBack (child.getType().toString()); };
        if (!std::all_of (node.begin(), node.end(), readsBack))
            keepChildrenWhere (node, readsBack);
        for (auto child : node)
            leaveOutValuesThatDoNotReadBack (child, isRoot);
    }

    void keepOnlyTheParameters (juce::ValueTree& state) const
    {
        std::vector<std::pair<juce::Identifier, juce::var>> own;
        for (const auto* name : ownRootProperties)
            if (const auto* value = state.getPropertyPointer (*name))
                own.emplace_back (*name, *value);

        // As the parameter state connects them: each parameter to the last element naming it.
        std::vector<juce::ValueTree> kept;
        std::unordered_map<juce::String, size_t, solvane::ExternalTextHash> keptById;
        for (const auto& child : state)
        {
            if (!setsParameter (child))
                continue;
            juce::ValueTree parameter (parameterType);
            const auto id = child.getProperty (parameterIdProperty).toString();
            parameter.setProperty (parameterIdProperty, id, nullptr);
            if (const auto* value = child.getPropertyPointer (parameterValueProperty))
                parameter.setProperty (parameterValueProperty, (double)*value, nullptr);

            if (const auto [entry, added] = keptById.emplace (id, kept.size()); added)
                kept.push_back (parameter);
            else
                kept[entry->second] = parameter;
        }

        state.removeAllProperties (nullptr);
        state.removeAllChildren (nullptr);
        for (const auto& [name, value] : own)
            state.setProperty (name, value, nullptr);
        for (const auto& parameter : kept)
            state.appendChild (parameter, nullptr);
    }

    const juce::AudioProcessorValueTreeState& parameters;
    const solvane::KnownXmlNames& names;
    std::unordered_set<juce::String, solvane::ExternalTextHash> otherNames;
};

// The XML element of a block written by copyXmlToBinary, read as getXmlFromBinary does but
// through the reader of outside text; a block larger than any input the plug-in reads is refused.
solvane::ExternalXml readStateXml (const void* data, int sizeInBytes, const solvane::KnownXmlNames& names)
{
    constexpr juce::uint32 xmlBlockMagic = 0x21324356;
    constexpr int headerBytes = 8;
    if (data == nullptr || sizeInBytes <= headerBytes || sizeInBytes > solvane::maximumExternalInputBytes ||
        juce::ByteOrder::littleEndianInt (data) != xmlBlockMagic)
        return {};

    const auto textBytes =
        juce::jmin (sizeInBytes - headerBytes, (int)juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (textBytes <= 0)
        return {};

    // The bytes as they are; the reader refuses them unless they are valid UTF-8.
    const auto* text = static_cast<const char*> (data) + headerBytes;
    return solvane::parseExternalXml (juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + textBytes)),
                                      names);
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

// A restore takes time in proportion to the block, which is no larger than any outside input: the
// reader of outside text parses it, the tree is built once, the embedded sounds and the elements
// that another names the same parameter after leave it in one pass, the migrations find all their
// parameters in one pass over the children, what would not read back is found in one pass, and the
// parameter state takes the tree in one pass. The reader keeps only the first of a repeated
// attribute: it is the one a restore reads, and a tree holding both would be saved with the last.
void SolvaneOrvinXAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto& ownNames = stateNames (apvts.state.getType());
    auto xml = readStateXml (data, sizeInBytes, ownNames);
    // Names of the block's own leave JUCE's pool with the state that holds them.
    const solvane::ScopedExternalNames names (xml.namesOthers);
    // The root's name as the plug-in writes it: JUCE's hasTagName ignores case, and asserts where
    // that alone makes it match.
    if (xml.element == nullptr || xml.element->getTagName() != apvts.state.getType().toString())
        return;

    auto state = juce::ValueTree::fromXml (*xml.element);
    xml.element.reset();
    if (!state.isValid())
        return;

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
        name = solvane::cutExternalName (state.getProperty (presetNameProperty, name).toString());
        category = solvane::cutExternalName (state.getProperty (presetCategoryProperty, category).toString());
    }
    keepChildrenThatRestore (state, apvts);

    const ParameterChildren children (state);
    std::array<bool, slotCount> pointedAtRetiredRow{};
    if ((int)state.getProperty (matrixTargetSchemaProperty, 1) < solvane::matrixTargetSchemaVersion)
        pointedAtRetiredRow = migrateMatrixTargets (state, children);

    if (stateVersion < solvane::presetStateVersion)
        migrateOutputLevel (state, children);

    std::array<bool, modulationSourceSwitches.size()> sourceSwitchMissing{};
    for (size_t i = 0; i < modulationSourceSwitches.size(); ++i)
        sourceSwitchMissing[i] = !children[modulationSourceSwitches[i]].isValid();

    std::array<bool, slotCount> slotSwitchMissing{};
    for (int slot = 0; slot < slotCount; ++slot)
        slotSwitchMissing[(size_t)slot] = !children[solvane::makeMatrixParameterID (slot + 1, "Enabled")].isValid();

    bringValuesIntoRange (state, apvts);
    StateThatReadsBack (apvts, ownNames).keepIn (state);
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
