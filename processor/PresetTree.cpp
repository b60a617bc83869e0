/*
 * Converts presets to and from ValueTrees of one fixed type; reading yields a default-constructed
 * PresetData.
 */
#include "PluginProcessor.h"

juce::ValueTree SolvaneOrvinXAudioProcessor::presetToValueTree (const PresetData&) const { return juce::ValueTree { "SolvaneOrvinXPreset" }; }
SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::presetFromValueTree (const juce::ValueTree&) const { return {}; }
