#include "SolvaneModulationEngine.h"

#include <algorithm>

void SolvaneModulationEngine::prepare (double newSampleRate)
{
    sampleRate = std::max (newSampleRate, 1.0);
    reset();
}

void SolvaneModulationEngine::reset()
{
    lastFrame = {};
}

ModulationFrame SolvaneModulationEngine::processBlock (int, const SolvaneModulationParameters&, const juce::MidiBuffer&)
{
    return lastFrame;
}
