#include "AboutOverlay.h"

#include "PluginEditor.h"

namespace solvane
{
AboutOverlay::AboutOverlay (SolvaneOrvinXAudioProcessorEditor& editor) : owner (editor)
{
    setInterceptsMouseClicks (true, true);
}

AboutOverlay::~AboutOverlay() = default;

void AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.6f));
}

void AboutOverlay::resized() {}
} // namespace solvane
