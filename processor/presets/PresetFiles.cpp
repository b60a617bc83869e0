#include "ExternalInput.h"
#include "FileReplacement.h"
#include "PluginProcessor.h"
#include "PresetFields.h"

namespace
{
const juce::String presetExtension { ".tkpreset" };
const juce::String currentRootType { "SolvaneOrvinXPreset" };
const juce::String olderRootType { "SolvaneOrvinPreset" };

bool hasPresetExtension (const juce::File& file)
{
    return file.getFileExtension().equalsIgnoreCase (presetExtension);
}

// What the reader of a preset file reads: the root element, by either name, and its attributes
// that the preset record reads.
const solvane::KnownXmlNames& presetFileNames()
{
    static const solvane::KnownXmlNames names = []
    {
        auto keys = solvane::presetTreeKeys();
        keys.addArray (juce::StringArray{currentRootType, olderRootType});
        return solvane::KnownXmlNames (keys);
    }();
    return names;
}
} // namespace

juce::File SolvaneOrvinXAudioProcessor::getUserPresetDirectory() const
{
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile ("Marlo Audio")
                      .getChildFile ("Solvane Orvin X")
                      .getChildFile ("Presets");
    folder.createDirectory();
    return folder;
}

// One file costs time in proportion to its size, and brings no name into JUCE's pool of names:
// the preset record reads only the root's attributes, and the reader leaves the rest out. So a
// scan of the folder costs the sum of its files, whatever names other instances hold.
std::optional<SolvaneOrvinXAudioProcessor::PresetData> SolvaneOrvinXAudioProcessor::readUserPresetFile (const juce::File& file) const
{
    const auto text = solvane::readBoundedTextFile (file);
    if (! text.has_value())
        return std::nullopt;

    const auto element = solvane::parseExternalXmlRoot (*text, presetFileNames());
    if (element == nullptr)
        return std::nullopt;

    const auto tree = juce::ValueTree::fromXml (*element);
    if (! tree.isValid() || ! (tree.hasType (currentRootType) || tree.hasType (olderRootType)))
        return std::nullopt;

    auto preset = presetFromValueTree (tree);
    if (! tree.hasProperty ("name") || preset.name.trim().isEmpty())
        preset.name = solvane::cutExternalName (file.getFileNameWithoutExtension());
    if (! tree.hasProperty ("category") || preset.category.trim().isEmpty())
        preset.category = "User";
    return preset;
}

// Found by name through a hash that ignores case as the names' comparison does, so a folder of
// many presets is taken in time in proportion to their count.
int SolvaneOrvinXAudioProcessor::addOrReplaceUserPreset (const PresetData& preset)
{
    const auto [entry, added] = userPresetIndexByName.emplace (preset.name, userPresets.size());
    if (!added)
    {
        userPresets[entry->second] = preset;
        return static_cast<int> (entry->second);
    }

    userPresets.push_back (preset);
    return static_cast<int> (entry->second);
}

void SolvaneOrvinXAudioProcessor::reloadUserPresetsFromDisk()
{
    userPresets.clear();
    userPresetIndexByName.clear();

    // The extension is matched ignoring case, so "X.TKPRESET" is found on case-sensitive
    // file systems too; paths that differ only in case keep a fixed order.
    auto files = getUserPresetDirectory().findChildFiles (juce::File::findFiles, false, "*");
    files.removeIf ([] (const juce::File& file) { return ! hasPresetExtension (file); });
    std::sort (files.begin(), files.end(),
               [] (const juce::File& a, const juce::File& b)
               {
                   const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
                   return order != 0 ? order < 0 : a.getFullPathName().compare (b.getFullPathName()) < 0;
               });

    for (const auto& file : files)
        if (const auto preset = readUserPresetFile (file))
            addOrReplaceUserPreset (*preset);
}

bool SolvaneOrvinXAudioProcessor::saveCurrentPresetToFile (const juce::File& file, const juce::String& name,
                                                          const juce::String& category)
{
    auto preset = captureCurrentPresetData();
    preset.name = name.trim().isEmpty() ? juce::String ("Solvane User Preset") : solvane::cutExternalName (name.trim());
    preset.category = category.trim().isEmpty() ? juce::String ("User") : solvane::cutExternalName (category.trim());

    const auto target = file.hasFileExtension (presetExtension) ? file : file.withFileExtension (presetExtension);
    target.getParentDirectory().createDirectory();

    const auto element = presetToValueTree (preset).createXml();
    if (element == nullptr)
        return false;
    juce::MemoryOutputStream bytes;
    element->writeTo (bytes, {});
    if (! solvane::replaceFileFollowingLinks (target, bytes.getData(), bytes.getDataSize()))
        return false;

    const auto userIndex = addOrReplaceUserPreset (preset);
    applyPresetData (preset);
    setCurrentPresetListing (getBuiltInFactoryPresetCount() + userIndex, false);
    return true;
}

bool SolvaneOrvinXAudioProcessor::loadUserPresetFromFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto preset = readUserPresetFile (file);
    if (! preset.has_value())
        return false;

    const auto userIndex = addOrReplaceUserPreset (*preset);
    applyPresetData (*preset);
    setCurrentPresetListing (getBuiltInFactoryPresetCount() + userIndex, false);
    return true;
}
