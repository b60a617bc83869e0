#include "PluginProcessor.h"

juce::AudioProcessorValueTreeState::ParameterLayout SolvaneOrvinXAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "output", 0 }, "Output",
                                                                       juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), 33.0f / 39.0f));
    return { parameters.begin(), parameters.end() };
}
