#include "SmallMacroKnob.h"

namespace solvane
{
SmallMacroKnob::SmallMacroKnob (const juce::String& nameToShow, juce::Colour accent) : name (nameToShow), colour (accent)
{
    addChildComponent (slider);
}

SmallMacroKnob::~SmallMacroKnob() = default;

void SmallMacroKnob::setModulationAmount (float amount)
{
    modulationAmount = juce::jlimit (-1.0f, 1.0f, amount);
}

void SmallMacroKnob::paint (juce::Graphics&) {}

void SmallMacroKnob::resized() {}
} // namespace solvane
