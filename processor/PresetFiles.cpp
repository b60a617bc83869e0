/*
 * Resolves the user preset folder beneath the platform's per-user application-data directory and
 * holds the entry points for loading, saving and reloading user presets.
 */
#include "PluginProcessor.h"

juce::File SolvaneOrvinXAudioProcessor::getUserPresetDirectory() const
{
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile ("Marlo Audio")
                      .getChildFile ("Solvane Orvin X")
                      .getChildFile ("Presets");
    // Runs on every call; an existing folder is left untouched, so repeated lookups change nothing
    // on disk.
    folder.createDirectory();
    return folder;
}

int SolvaneOrvinXAudioProcessor::addOrReplaceUserPreset (const PresetData&) { return -1; }
void SolvaneOrvinXAudioProcessor::reloadUserPresetsFromDisk() { userPresets.clear(); }
bool SolvaneOrvinXAudioProcessor::saveCurrentPresetToFile (const juce::File&, const juce::String&, const juce::String&) { return false; }
bool SolvaneOrvinXAudioProcessor::loadUserPresetFromFile (const juce::File&) { return false; }
