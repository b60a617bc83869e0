#include "PluginProcessor.h"
#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int samplesPerSecond = 48000;
constexpr int heavyBlockSize = 512;

void setParameter (SolvaneOrvinXAudioProcessor& processor, const char* id, float value)
{
    if (auto* parameter = processor.getValueTreeState().getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The heaviest sound of the engine benchmark (full mode, full density, every optional partial,
// noise and colouring, both filters at 24 dB) with every effect switched on and mixed in.
void setHeaviestSoundEveryEffectOn (SolvaneOrvinXAudioProcessor& processor)
{
    const std::pair<const char*, float> values[]{{"performanceMode", 0.0f},
                                                 {"mainDensity", 1.0f},
                                                 {"mainBrightness", 1.0f},
                                                 {"mainAir", 1.0f},
                                                 {"ensembleOctaveDistribution", 0.6f},
                                                 {"ensembleBowVariation", 0.5f},
                                                 {"ensembleToneVariation", 0.5f},
                                                 {"ensembleTimingDivergence", 0.4f},
                                                 {"gestureBowNoise", 0.6f},
                                                 {"gestureScrape", 0.5f},
                                                 {"gestureGrain", 0.5f},
                                                 {"shapeInharmonicity", 0.4f},
                                                 {"shapeCavity", 0.6f},
                                                 {"shapeWood", 0.5f},
                                                 {"shapeGlass", 0.5f},
                                                 {"shapeMetal", 0.5f},
                                                 {"shapeCrystal", 0.5f},
                                                 {"shapeGrain", 0.5f},
                                                 {"shapeShimmer", 0.5f},
                                                 {"shapeBreath", 0.5f},
                                                 {"shapeFrost", 0.5f},
                                                 {"shapeDrive", 0.4f},
                                                 {"envGestureAmount", 0.5f},
                                                 {"envBodyAmount", 0.5f},
                                                 {"envSpectralAmount", 0.5f},
                                                 {"filter1Enabled", 1.0f},
                                                 {"filter2Enabled", 1.0f},
                                                 {"filter1Slope", 1.0f},
                                                 {"filter2Slope", 1.0f},
                                                 {"filter1EnvAmount", 0.5f},
                                                 {"filterStereo", 0.5f},
                                                 {"filterMotion", 0.5f},
                                                 {"chorus", 1.0f},
                                                 {"ensemble", 1.0f},
                                                 {"dimension", 1.0f},
                                                 {"delayEnabled", 1.0f},
                                                 {"reverb", 1.0f},
                                                 {"sparkleGlowEnabled", 1.0f},
                                                 {"chorusMix", 1.0f},
                                                 {"ensembleMix", 1.0f},
                                                 {"dimensionMix", 1.0f},
                                                 {"delayMix", 0.4f},
                                                 {"delayFeedback", 0.6f},
                                                 {"reverbMix", 0.6f},
                                                 {"reverbAmount", 0.7f},
                                                 {"sparkleMix", 1.0f},
                                                 {"glowMix", 1.0f}};
    for (const auto& [id, value] : values)
        setParameter (processor, id, value);
}

std::unique_ptr<SolvaneOrvinXAudioProcessor> makeProcessor (int blockSize)
{
    auto processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
    processor->prepareToPlay (benchSampleRate, blockSize);
    return processor;
}

// Renders one second in blocks of the given size (the last one shorter where the size does
// not divide the second).
void renderOneSecond (SolvaneOrvinXAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                      int blockSize)
{
    for (int done = 0; done < samplesPerSecond; done += blockSize)
    {
        buffer.setSize (2, std::min (blockSize, samplesPerSecond - done), false, false, true);
        processor.processBlock (buffer, midi);
    }
}

// One block that starts (or ends) the benchmark chord of the given number of notes.
void playNotes (SolvaneOrvinXAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int count,
                bool on)
{
    for (int i = 0; i < count; ++i)
    {
        const auto note = 36 + i * 7 % 48;
        midi.addEvent (on ? juce::MidiMessage::noteOn (1, note, 0.8f) : juce::MidiMessage::noteOff (1, note), 0);
    }
    processor.processBlock (buffer, midi);
    midi.clear();
}

// The timed loop: one second of audio per iteration.
void measureSeconds (benchmark::State& state, SolvaneOrvinXAudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                     juce::MidiBuffer& midi, int blockSize)
{
    for (auto _ : state)
    {
        renderOneSecond (processor, buffer, midi, blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

// All benchmarks report CPU time per second of audio. With no notes ever played the figure is
// the block callback's fixed cost: modulation, records, effects, output.
void processBlockNoNotes (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    juce::ScopedNoDenormals noDenormals;
    auto processor = makeProcessor (blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    measureSeconds (state, *processor, buffer, midi, blockSize);
}

// A processor with the heaviest sound and every effect on, its 24-note chord just started.
struct HeaviestChord
{
    juce::ScopedNoDenormals noDenormals;
    std::unique_ptr<SolvaneOrvinXAudioProcessor> processor = makeProcessor (heavyBlockSize);
    juce::AudioBuffer<float> buffer{2, heavyBlockSize};
    juce::MidiBuffer midi;

    HeaviestChord()
    {
        setHeaviestSoundEveryEffectOn (*processor);
        playNotes (*processor, buffer, midi, 24, true);
    }

    void measure (benchmark::State& state) { measureSeconds (state, *processor, buffer, midi, heavyBlockSize); }
};

// The whole callback at its heaviest: 24 held notes of the heaviest sound through every effect.
void processBlockTwentyFourNotesHeaviestSoundEveryEffect (benchmark::State& state)
{
    HeaviestChord chord;
    chord.measure (state);
}

// The same sound after its chord has been released and every voice and effect tail has died
// away: what an idle instance in a host project costs.
void processBlockSilenceAfterTailsDied (benchmark::State& state)
{
    HeaviestChord chord;
    renderOneSecond (*chord.processor, chord.buffer, chord.midi, heavyBlockSize);
    playNotes (*chord.processor, chord.buffer, chord.midi, 24, false);

    // Long enough for the longest release and the reverb and delay tails to fall silent.
    constexpr int settleSeconds = 60;
    for (int second = 0; second < settleSeconds; ++second)
        renderOneSecond (*chord.processor, chord.buffer, chord.midi, heavyBlockSize);

    chord.measure (state);
}
} // namespace

BENCHMARK (processBlockNoNotes)->Arg (32)->Arg (512)->Unit (benchmark::kMillisecond);
BENCHMARK (processBlockTwentyFourNotesHeaviestSoundEveryEffect)->Unit (benchmark::kMillisecond);
BENCHMARK (processBlockSilenceAfterTailsDied)->Unit (benchmark::kMillisecond);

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
