#include "PluginProcessor.h"

#include "ModulationTargets.h"

juce::StringArray SolvaneOrvinXAudioProcessor::getMatrixSourceNames()
{
    juce::StringArray names;
    for (const auto* name : solvane::getMatrixSourceNameTable())
        names.add (name);
    return names;
}

juce::StringArray SolvaneOrvinXAudioProcessor::getMatrixTargetNames()
{
    static const juce::StringArray names = solvane::makeSolvaneTargetNames();
    return names;
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixSourceName (int index)
{
    return solvane::getMatrixSourceNameTable()[static_cast<size_t> (juce::jlimit (0, solvane::modulationSourceCount - 1, index))];
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixTargetName (int index)
{
    const auto row = static_cast<size_t> (juce::jlimit (0, solvane::modulationTargetRowCount - 1, index));
    return juce::String::fromUTF8 (solvane::getMatrixTargetDescriptors()[row].displayName);
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixTargetParameterID (int index)
{
    const auto row = static_cast<size_t> (juce::jlimit (0, solvane::modulationTargetRowCount - 1, index));
    return solvane::getMatrixTargetDescriptors()[row].parameterID;
}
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
