#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class SolvaneOrvinXAudioProcessor;

class SolvaneOrvinXAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 1180;
    static constexpr int designHeight = 772;

    explicit SolvaneOrvinXAudioProcessorEditor (SolvaneOrvinXAudioProcessor& processorToEdit);
    ~SolvaneOrvinXAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    SolvaneOrvinXAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneOrvinXAudioProcessorEditor)
};
