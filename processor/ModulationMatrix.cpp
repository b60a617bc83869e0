/*
 * Exposes the modulation matrix's source and target names to the parameter layout and UI, maps
 * target rows to and from parameter IDs, and reads parameter values by ID. Indices outside the
 * table are clamped to the nearest valid row. Row 0 is what a failed target lookup returns, and a
 * search by ID never matches it.
 */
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
    // Built once on the first call; each call after that returns this same list by value.
    static const juce::StringArray names = solvane::makeSolvaneTargetNames();
    return names;
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixSourceName (int index)
{
    // An index outside 0..modulationSourceCount-1 is clamped, so -3 gives source 0's name and a
    // huge index gives the last source's name.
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
int SolvaneOrvinXAudioProcessor::findMatrixTargetIndex (const char* parameterID) const
{
    // A null or empty ID gives row 0 without searching.
    if (parameterID == nullptr || *parameterID == 0)
        return 0;
    return findMatrixTargetIndex (juce::String (parameterID));
}

int SolvaneOrvinXAudioProcessor::findMatrixTargetIndex (const juce::String& parameterID) const
{
    const auto& rows = solvane::getMatrixTargetDescriptors();
    // The search starts at row 1, so row 0's ID never matches; an unknown ID also ends in 0.
    for (int row = 1; row < solvane::modulationTargetRowCount; ++row)
        if (parameterID == rows[static_cast<size_t> (row)].parameterID)
            return row;
    return 0;
}

float SolvaneOrvinXAudioProcessor::readModulatedParameter (const char* parameterID, float fallback) const
{
    // Returns the parameter's current value as the tree stores it, with no modulation added; the
    // fallback is used only when the ID is unknown.
    if (auto* raw = apvts.getRawParameterValue (parameterID))
        return raw->load();
    return fallback;
}

void SolvaneOrvinXAudioProcessor::initialiseTargetCaches() {}
void SolvaneOrvinXAudioProcessor::updatePerformanceMidiSources (const juce::MidiBuffer&, int) {}
void SolvaneOrvinXAudioProcessor::updateModulationFrame (int, const juce::MidiBuffer&) {}
