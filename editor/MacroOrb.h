#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
class MacroOrb : public juce::Component
{
public:
    MacroOrb (const juce::String& name, juce::Colour colour);
    ~MacroOrb() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String name;
    juce::Colour colour;
    juce::Slider slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroOrb)
};
} // namespace solvane
