/*
 * Moves the processor's current preset name, category and seed into a PresetData and back;
 * applying also marks the preset as non-factory with index -1 and reseeds the engine from the
 * preset's seed.
 */
#include "PluginProcessor.h"

SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::captureCurrentPresetData() const
{
    PresetData preset;
    preset.name = currentPresetName;
    preset.category = currentPresetCategory;
    preset.seed = currentPresetSeed;
    return preset;
}

void SolvaneOrvinXAudioProcessor::applyPresetData (const PresetData& preset)
{
    currentPresetName = preset.name;
    currentPresetCategory = preset.category;
    currentPresetSeed = preset.seed;
    currentPresetIsFactory = false;
    currentPresetIndex = -1;
    engine.setRandomSeed (preset.seed);
}

void SolvaneOrvinXAudioProcessor::writeParameter (const juce::String&, float) {}
