/*
 * Answers preset-browser queries from the processor's state: the factory count is the size of
 * factoryPresets, categories are a fixed three-item list, and the current preset's index, name,
 * category and factory flag are read under currentPresetLock.
 */
#include "PluginProcessor.h"

int SolvaneOrvinXAudioProcessor::getBuiltInFactoryPresetCount() const { return static_cast<int> (factoryPresets.size()); }
// Whatever index is asked for, the result is a capture of the current preset.
SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::getPresetData (int) const { return captureCurrentPresetData(); }
juce::StringArray SolvaneOrvinXAudioProcessor::getFactoryCategories() const { return { "All Sounds", "Favourites", "User" }; }
std::vector<int> SolvaneOrvinXAudioProcessor::getPresetIndicesForCategory (const juce::String&) const { return {}; }
juce::StringArray SolvaneOrvinXAudioProcessor::getFactoryPresetNames (const juce::String&) const { return {}; }
int SolvaneOrvinXAudioProcessor::getPresetIndexForCategoryPosition (const juce::String&, int) const { return -1; }
int SolvaneOrvinXAudioProcessor::findFactoryPresetIndex (const juce::String&, const juce::String&) const { return -1; }
void SolvaneOrvinXAudioProcessor::loadFactoryPreset (int) {}
int SolvaneOrvinXAudioProcessor::getCurrentPresetIndex() const
{
    // The spin lock is held only while the value is copied out, and the four getters share it with
    // any writer that takes currentPresetLock.
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetIndex;
}

juce::String SolvaneOrvinXAudioProcessor::getCurrentPresetName() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetName;
}

juce::String SolvaneOrvinXAudioProcessor::getCurrentPresetCategory() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetCategory;
}

bool SolvaneOrvinXAudioProcessor::isCurrentPresetFactory() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetIsFactory;
}
