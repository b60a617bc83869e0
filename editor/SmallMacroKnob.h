#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
class SmallMacroKnob : public juce::Component
{
public:
    SmallMacroKnob (const juce::String& name, juce::Colour colour);
    ~SmallMacroKnob() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String name;
    juce::Colour colour;
    juce::Slider slider;
    float modulationAmount = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallMacroKnob)
};
} // namespace solvane
