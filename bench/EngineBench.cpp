/*
 * Measures how long the voice engine takes to render held chords under two reference sounds and
 * two voice instruction sets. Each case builds and primes its own engine outside the timed loop.
 * It then times whole runs of blocks with no new MIDI, so the figure is steady-state rendering of
 * notes already sounding.
 */
#include "EngineParameters.h"
#include "ReferenceSounds.h"
#include "SolvaneEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using testsupport::defaultSound;
using testsupport::heaviestSound;

constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Reports CPU time per second of audio: each iteration renders one second in host-sized blocks.
// The fastest instruction set runs unless the baseline is asked for (what a machine without
// AVX2 runs).
void renderOneSecond (benchmark::State& state, int heldNotes, const SolvaneEngineParameters& parameters,
                      VoiceInstructionSet instructionSet)
{
    juce::ScopedNoDenormals noDenormals;
    auto engine = std::make_unique<SolvaneEngine>();
    // Returns false when the requested set can't run on this machine; the case is then skipped
    // rather than timed on some other set.
    if (!engine->setVoiceInstructionSet (instructionSet))
    {
        state.SkipWithError ("instruction set not available");
        return;
    }
    engine->prepare (benchSampleRate, benchBlockSize, 2);
    // A fixed seed keeps whatever the engine draws at random identical from run to run, so figures
    // stay comparable.
    engine->setRandomSeed (1);

    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    juce::MidiBuffer notes;
    for (int i = 0; i < heldNotes; ++i)
        notes.addEvent (juce::MidiMessage::noteOn (1, 36 + i * 7 % 48, 0.8f), 0);
    engine->process (buffer, notes, parameters);

    const juce::MidiBuffer empty;
    // Integer division: 48000 / 512 is 93 blocks, 47,616 samples per iteration.
    const int blocksPerSecond = static_cast<int> (benchSampleRate) / benchBlockSize;
    for (auto _ : state)
    {
        for (int block = 0; block < blocksPerSecond; ++block)
            engine->process (buffer, empty, parameters);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

void defaultSoundEightNoteChord (benchmark::State& state, VoiceInstructionSet instructionSet)
{
    renderOneSecond (state, 8, defaultSound(), instructionSet);
}

void fullModeTwentyFourNotesHeaviestSound (benchmark::State& state, VoiceInstructionSet instructionSet)
{
    renderOneSecond (state, 24, heaviestSound(), instructionSet);
}
} // namespace

BENCHMARK_CAPTURE (defaultSoundEightNoteChord, fastest, fastestVoiceInstructionSet())->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (defaultSoundEightNoteChord, baseline, VoiceInstructionSet::baseline)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (fullModeTwentyFourNotesHeaviestSound, fastest, fastestVoiceInstructionSet())->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (fullModeTwentyFourNotesHeaviestSound, baseline, VoiceInstructionSet::baseline)->Unit (benchmark::kMillisecond);
