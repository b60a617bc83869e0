/*
 * Evolving the current preset returns an unaltered capture of the present preset data.
 */
#include "PluginProcessor.h"

SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::evolveCurrentSolvanePreset() { return captureCurrentPresetData(); }
