#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <type_traits>

// Per-block settings of the modulation sources, filled by the processor.
struct SolvaneModulationParameters
{
};

// What the modulation engine hands back once per block.
struct ModulationFrame
{
    std::array<float, 3> lfoValues {};
    std::array<float, 3> lfoPhases {};
    std::array<float, 2> randomValues {};
    std::array<float, 4> motionEnvelopeValues {};
    std::array<std::int32_t, 4> motionEnvelopeStages {};
    std::array<float, 4> motionEnvelopeProgress {};
};

static_assert (std::is_trivially_copyable_v<ModulationFrame>);

// Three LFOs, two smoothed random sources and four motion envelopes.
class SolvaneModulationEngine
{
public:
    void prepare (double newSampleRate);
    void reset();
    ModulationFrame processBlock (int numSamples, const SolvaneModulationParameters& params, const juce::MidiBuffer& midi);

private:
    double sampleRate = 44100.0;
    ModulationFrame lastFrame {};
};
