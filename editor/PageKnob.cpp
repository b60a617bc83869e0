#include "PageKnob.h"

namespace solvane
{
PageKnob::PageKnob (const juce::String& nameToShow, juce::Colour accent, ValueStyle style)
    : name (nameToShow), colour (accent), valueStyle (style)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0, 0.001);
    slider.setValue (0.5, juce::sendNotificationAsync);
    slider.onValueChange = [this]
    {
        valueLabel.setText (formatValue (slider.getValue()), juce::dontSendNotification);
        repaint();
    };
    nameLabel.setText (name, juce::dontSendNotification);
    addAndMakeVisible (slider);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);
    updateValueLabel();
}

PageKnob::~PageKnob() = default;

void PageKnob::updateValueLabel()
{
    valueLabel.setText (formatValue (slider.getValue()), juce::dontSendNotification);
}

void PageKnob::setCompactLayout (bool compact)
{
    compactLayout = compact;
    resized();
    repaint();
}

void PageKnob::setModulationAmount (float amount)
{
    modulationAmount = juce::jlimit (-1.0f, 1.0f, amount);
}

juce::String PageKnob::formatValue (double value) const
{
    return formatKnobValue (valueStyle, value);
}

juce::String formatKnobValue (PageKnob::ValueStyle, double value)
{
    return juce::String (value, 2);
}

void PageKnob::paint (juce::Graphics&) {}

void PageKnob::resized()
{
    slider.setBounds (getLocalBounds());
}
} // namespace solvane
