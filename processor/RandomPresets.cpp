/*
 * Produces a preset by capturing the processor's current preset data.
 */
#include "PluginProcessor.h"

SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::createRandomSolvanePreset() { return captureCurrentPresetData(); }
