#include "PluginProcessor.h"
#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int samplesPerSecond = 48000;

// Reports CPU time per second of audio: each iteration renders one second with no notes in
// blocks of the given size (the last one shorter where the size does not divide the second),
// so the figure is the block callback's fixed cost: modulation, records, effects, output.
void processBlockNoNotes (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    juce::ScopedNoDenormals noDenormals;
    auto processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
    processor->prepareToPlay (benchSampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        for (int done = 0; done < samplesPerSecond; done += blockSize)
        {
            buffer.setSize (2, std::min (blockSize, samplesPerSecond - done), false, false, true);
            processor->processBlock (buffer, midi);
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

} // namespace

BENCHMARK (processBlockNoNotes)->Arg (32)->Arg (512)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    const testsupport::ScopedTemporaryHome home;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
