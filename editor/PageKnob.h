#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
// The rotary control of the sound-shaping pages: caption, custom-drawn knob, value read-out.
// The slider is the invisible value holder that a page attaches to a parameter.
class PageKnob : public juce::Component
{
public:
    enum class ValueStyle
    {
        Percent,
        Semitones,
        Cents,
        Frequency,
        Time,
        Integer,
        RateHz,
        ReverbType,
        DelayType,
        ExciterType,
        VariantNumber,
        ShapeNumber,
        StringMode,
        SignedPercent,
        BipolarPercent
    };

    PageKnob (const juce::String& name, juce::Colour colour, ValueStyle valueStyle);
    ~PageKnob() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    void updateValueLabel();
    void setCompactLayout (bool compact);
    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }
    bool isCompactLayout() const noexcept { return compactLayout; }
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }
    const juce::Label& getValueLabel() const noexcept { return valueLabel; }
    juce::Colour getColour() const noexcept { return colour; }

    juce::String formatValue (double value) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String name;
    juce::Colour colour;
    ValueStyle valueStyle;
    juce::Slider slider;
    juce::Label nameLabel;
    juce::Label valueLabel;
    bool compactLayout = false;
    float modulationAmount = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageKnob)
};

// The read-out text of a value in one of the knob styles.
juce::String formatKnobValue (PageKnob::ValueStyle style, double value);
} // namespace solvane
