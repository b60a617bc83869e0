#include "MacroOrb.h"

namespace solvane
{
MacroOrb::MacroOrb (const juce::String& nameToShow, juce::Colour accent) : name (nameToShow), colour (accent)
{
    addChildComponent (slider);
}

MacroOrb::~MacroOrb() = default;

void MacroOrb::paint (juce::Graphics&) {}

void MacroOrb::resized() {}
} // namespace solvane
