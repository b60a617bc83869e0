#include "PluginProcessor.h"
#include "PresetFields.h"

#include <cmath>

SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::captureCurrentPresetData() const
{
    PresetData preset;
    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        preset.name = currentPresetName;
        preset.category = currentPresetCategory;
        preset.seed = currentPresetSeed;
    }

    for (const auto& field : solvane::getPresetFieldTable())
        if (const auto* raw = apvts.getRawParameterValue (field.parameterID))
            field.storeParameterValue (preset, raw->load());

    return preset;
}

void SolvaneOrvinXAudioProcessor::applyPresetData (const PresetData& preset)
{
    {
        const juce::SpinLock::ScopedLockType lock (currentPresetLock);
        currentPresetName = preset.name;
        currentPresetCategory = preset.category;
        currentPresetIsFactory = false;
        currentPresetIndex = -1;
        currentPresetSeed = preset.seed;
    }
    currentPresetChanges.fetch_add (1, std::memory_order_release);
    engine.setRandomSeed (preset.seed);

    for (const auto* id : solvane::legacySwitchesForcedOff)
        writeParameter (id, 0.0f);

    for (const auto& field : solvane::getPresetFieldTable())
        writeParameter (field.parameterID, field.parameterValue (preset));

    // The new sound's first notes don't sweep from the last sound's filter settings.
    engine.startFilterGlidesAfresh();
}

void SolvaneOrvinXAudioProcessor::writeParameter (const juce::String& parameterID, float value)
{
    auto* parameter = apvts.getParameter (parameterID);
    if (parameter == nullptr)
        return;

    // A non-finite value would poison the parameter and every block that reads it. One beyond
    // the range is taken at its nearest end, as the parameter would take it: JUCE's range asserts
    // on one beyond.
    const auto& range = parameter->getNormalisableRange();
    const auto normalised = std::isfinite (value) ? parameter->convertTo0to1 (juce::jlimit (range.start, range.end, value))
                                                  : parameter->getDefaultValue();

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    parameter->endChangeGesture();
}

void SolvaneOrvinXAudioProcessor::setCurrentPresetListing (int index, bool isFactory)
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    currentPresetIndex = index;
    currentPresetIsFactory = isFactory;
    currentPresetChanges.fetch_add (1, std::memory_order_release);
}
