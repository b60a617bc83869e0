#include "pages/VisionCore.h"

#include "PluginProcessor.h"

namespace solvane
{
VisionCore::VisionCore (SolvaneOrvinXAudioProcessor& processor) : processorRef (processor)
{
    slider.setRange (0.0, 6.0, 1.0);
    addChildComponent (slider);
}

VisionCore::~VisionCore() = default;

void VisionCore::paint (juce::Graphics&) {}

void VisionCore::resized() {}
} // namespace solvane
