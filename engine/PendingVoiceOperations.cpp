#include "SolvaneVoice.h"

// Stand-in for the voice's start, update and render until the voice itself is built: a
// started voice sounds silently and holds its envelope stages.
void SolvaneVoice::start (int noteNumber, int midiChannel, float noteVelocity, std::uint64_t order,
                          const SolvaneEngineParameters&, double, juce::Random&)
{
    stealFadeSamples = active ? 64 : 0;
    active = true;
    gate = true;
    sustained = false;
    note = noteNumber;
    channel = midiChannel;
    noteOnOrder = order;
    velocity = juce::jlimit (0.0f, 1.0f, noteVelocity);
    ampLevelLinear = ampLevel = 0.0f;
    ampStage = 1;
    samplesSinceStart = samplesSinceRelease = 0;
}

void SolvaneVoice::updateForBlock (const SolvaneEngineParameters&, double, float pitchBendSemitones)
{
    pitchBend = pitchBendSemitones;
}

std::pair<float, float> SolvaneVoice::render (const SineTable&, double, juce::Random&)
{
    if (active)
        ++samplesSinceStart;
    return { 0.0f, 0.0f };
}
