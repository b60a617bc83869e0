#include "PluginEditor.h"

#include "PluginProcessor.h"

namespace
{
constexpr int minimumWidth = 885;
constexpr int minimumHeight = 579;
constexpr int maximumWidth = 2360;
constexpr int maximumHeight = 1544;
} // namespace

SolvaneOrvinXAudioProcessorEditor::SolvaneOrvinXAudioProcessorEditor (SolvaneOrvinXAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), processor (processorToEdit)
{
    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    if (auto* sizeLimits = getConstrainer())
        sizeLimits->setFixedAspectRatio (static_cast<double> (designWidth) / static_cast<double> (designHeight));
    setSize (designWidth, designHeight);
}

SolvaneOrvinXAudioProcessorEditor::~SolvaneOrvinXAudioProcessorEditor() = default;

void SolvaneOrvinXAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0d1117));
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (28.0f));
    g.drawText (processor.getName(), getLocalBounds(), juce::Justification::centred);
}
