#include "SolvaneEngine.h"

#include <algorithm>

SolvaneEngine::SolvaneEngine() = default;

void SolvaneEngine::prepare (double newSampleRate, int, int outputChannelCount)
{
    sampleRate = std::max (newSampleRate, 8000.0);
    numChannels = std::clamp (outputChannelCount, 1, 2);
    reset();
}

void SolvaneEngine::reset() {}

void SolvaneEngine::process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer&, const SolvaneEngineParameters&)
{
    buffer.clear();
}

void SolvaneEngine::setRandomSeed (std::int64_t seed)
{
    pendingSeed.store (seed == 0 ? 1 : seed);
}

SolvaneEngine::EnvelopeTelemetrySnapshot SolvaneEngine::getEnvelopeTelemetrySnapshot() const
{
    return {};
}
