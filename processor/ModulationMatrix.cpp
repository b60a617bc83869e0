#include "PluginProcessor.h"

juce::StringArray SolvaneOrvinXAudioProcessor::getMatrixSourceNames() { return { "Off" }; }
juce::StringArray SolvaneOrvinXAudioProcessor::getMatrixTargetNames() { return { "Off" }; }
juce::String SolvaneOrvinXAudioProcessor::getMatrixSourceName (int) { return "Off"; }
juce::String SolvaneOrvinXAudioProcessor::getMatrixTargetName (int) { return "Off"; }
juce::String SolvaneOrvinXAudioProcessor::getMatrixTargetParameterID (int) { return {}; }
int SolvaneOrvinXAudioProcessor::findMatrixTargetIndex (const char*) const { return 0; }
int SolvaneOrvinXAudioProcessor::findMatrixTargetIndex (const juce::String&) const { return 0; }

float SolvaneOrvinXAudioProcessor::readModulatedParameter (const char* parameterID, float fallback) const
{
    if (auto* raw = apvts.getRawParameterValue (parameterID))
        return raw->load();
    return fallback;
}

void SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (PresetData&) {}
void SolvaneOrvinXAudioProcessor::initialiseTargetCaches() {}
void SolvaneOrvinXAudioProcessor::updatePerformanceMidiSources (const juce::MidiBuffer&, int) {}
void SolvaneOrvinXAudioProcessor::updateModulationFrame (int, const juce::MidiBuffer&) {}
