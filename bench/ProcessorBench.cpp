#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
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

juce::File& homeFolder()
{
    static juce::File folder;
    return folder;
}

// The processor reads and writes its preset folder below HOME: point HOME at a fresh folder
// first so that a benchmark run never touches the user's presets.
void useTemporaryHome()
{
    char pattern[] = "/tmp/solvane-bench-home-XXXXXX";
    if (auto* created = ::mkdtemp (pattern))
    {
        ::setenv ("HOME", created, 1);
        homeFolder() = juce::File (juce::String (created));
    }
}
} // namespace

BENCHMARK (processBlockNoNotes)->Arg (32)->Arg (512)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    useTemporaryHome();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();

    if (homeFolder().isDirectory())
        homeFolder().deleteRecursively();
    return 0;
}
