#include "PluginEditor.h"

#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessorEditor::configurePerformanceModeControls() {}

void SolvaneOrvinXAudioProcessorEditor::updatePerformanceSegmentButtons() {}

void SolvaneOrvinXAudioProcessorEditor::updatePerformanceRestrictedGui() {}
