#include "PluginEditor.h"

#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessorEditor::saveCurrentPreset() {}

void SolvaneOrvinXAudioProcessorEditor::loadPresetFromDisk() {}
