#include "PluginEditor.h"

#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessorEditor::refreshPresetControls() {}

void SolvaneOrvinXAudioProcessorEditor::updatePresetFavouriteButton() {}

void SolvaneOrvinXAudioProcessorEditor::stepVisiblePreset (int) {}

void SolvaneOrvinXAudioProcessorEditor::loadSelectedPreset() {}
