/*
 * Times the modulation engine's block processing over one second per iteration, with every LFO and
 * random source set active and one note held.
 */
#include "SolvaneModulationEngine.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// One second of all nine sources running, bent and biased, with a note held: CPU time per
// second of audio.
void allSourcesOneSecond (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    SolvaneModulationParameters parameters;
    for (size_t i = 0; i < parameters.lfos.size(); ++i)
    {
        auto& lfo = parameters.lfos[i];
        lfo.rate = 3.0f;
        lfo.depth = 1.0f;
        lfo.smooth = 0.3f;
        lfo.bend = 0.8f;
        lfo.bias = 0.4f;
        // Each LFO takes its own index as its shape, so shape indices 0 up to the LFO count minus
        // one are all exercised.
        lfo.shape = static_cast<std::int32_t> (i);
    }
    for (auto& source : parameters.randomSources)
    {
        source.rate = 1.0f;
        source.depth = 1.0f;
    }

    SolvaneModulationEngine engine;
    engine.prepare (benchSampleRate);
    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    // This first block delivers the note-on outside the timing; the timed blocks then get no MIDI.
    engine.processBlock (benchBlockSize, parameters, note);

    const juce::MidiBuffer empty;
    const int blocksPerSecond = static_cast<int> (benchSampleRate) / benchBlockSize;
    for (auto _ : state)
        for (int block = 0; block < blocksPerSecond; ++block)
            benchmark::DoNotOptimize (engine.processBlock (benchBlockSize, parameters, empty));
}
} // namespace

BENCHMARK (allSourcesOneSecond)->Unit (benchmark::kMicrosecond);
