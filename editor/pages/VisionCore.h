#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SolvaneOrvinXAudioProcessor;

namespace solvane
{
// The Main page's centre control: chooses one of the seven ensemble cores.
class VisionCore : public juce::Component, private juce::Timer
{
public:
    explicit VisionCore (SolvaneOrvinXAudioProcessor& processor);
    ~VisionCore() override;

    juce::Slider& getSlider() noexcept { return slider; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override {}

    SolvaneOrvinXAudioProcessor& processorRef;
    juce::Slider slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisionCore)
};
} // namespace solvane
