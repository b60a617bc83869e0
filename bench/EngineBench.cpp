#include "EngineParameters.h"
#include "MarloFxEngine.h"
#include "SolvaneEngine.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Reports CPU time per second of audio: each iteration renders one second.
void renderOneSecond (benchmark::State& state, int heldNotes, const SolvaneEngineParameters& parameters)
{
    juce::ScopedNoDenormals noDenormals;
    SolvaneEngine engine;
    engine.prepare (benchSampleRate, benchBlockSize, 2);
    engine.setRandomSeed (1);

    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    juce::MidiBuffer notes;
    for (int i = 0; i < heldNotes; ++i)
        notes.addEvent (juce::MidiMessage::noteOn (1, 48 + i * 3 % 36, 0.8f), 0);
    engine.process (buffer, notes, parameters);

    const juce::MidiBuffer empty;
    const int blocksPerSecond = static_cast<int> (benchSampleRate) / benchBlockSize;
    for (auto _ : state)
    {
        for (int block = 0; block < blocksPerSecond; ++block)
            engine.process (buffer, empty, parameters);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

void defaultSoundEightNoteChord (benchmark::State& state)
{
    renderOneSecond (state, 8, SolvaneEngineParameters {});
}

void fullModeTwentyFourNotes (benchmark::State& state)
{
    SolvaneEngineParameters parameters;
    parameters.performanceMode = 0;
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDensity = 1.0f;
    parameters.filter1Enabled = true;
    parameters.filter2Enabled = true;
    renderOneSecond (state, 24, parameters);
}
} // namespace

BENCHMARK (defaultSoundEightNoteChord)->Unit (benchmark::kMillisecond);
BENCHMARK (fullModeTwentyFourNotes)->Unit (benchmark::kMillisecond);
