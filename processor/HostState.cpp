/*
 * Saves and restores the plugin state as the parameter tree's XML, wrapped in the host's binary
 * format.
 */
#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void SolvaneOrvinXAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Data that fails to parse, or whose root tag differs from the tree's type, is ignored and the
    // current state is kept.
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (apvts.state.getType()))
            apvts.replaceState (juce::ValueTree::fromXml (*xml));
}
