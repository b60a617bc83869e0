#include "PluginEditor.h"

#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0d1117));
}
