#include "EngineParameters.h"
#include "SolvaneEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Reports CPU time per second of audio: each iteration renders one second in host-sized blocks.
void renderOneSecond (benchmark::State& state, int heldNotes, const SolvaneEngineParameters& parameters)
{
    juce::ScopedNoDenormals noDenormals;
    auto engine = std::make_unique<SolvaneEngine>();
    engine->prepare (benchSampleRate, benchBlockSize, 2);
    engine->setRandomSeed (1);

    juce::AudioBuffer<float> buffer (2, benchBlockSize);
    juce::MidiBuffer notes;
    for (int i = 0; i < heldNotes; ++i)
        notes.addEvent (juce::MidiMessage::noteOn (1, 36 + i * 7 % 48, 0.8f), 0);
    engine->process (buffer, notes, parameters);

    const juce::MidiBuffer empty;
    const int blocksPerSecond = static_cast<int> (benchSampleRate) / benchBlockSize;
    for (auto _ : state)
    {
        for (int block = 0; block < blocksPerSecond; ++block)
            engine->process (buffer, empty, parameters);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

// The record that the processor fills when every parameter stands at its default: the
// macros arrive shaped, the core is "Grand", the mode "Optimal".
SolvaneEngineParameters defaultSound()
{
    SolvaneEngineParameters parameters;
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDynamics = 0.5976f;
    parameters.mainDensity = 0.6984f;
    parameters.mainSpread = 0.7541f;
    parameters.mainTension = 0.344f;
    parameters.mainBrightness = 0.6789f;
    parameters.mainAir = 0.5437f;
    parameters.mainAttack = 0.2368f;
    parameters.mainRelease = 0.5966f;
    parameters.performanceMode = 1;
    return parameters;
}

// The heaviest sound: "Full" mode, "Grand" at full density (eight players), every optional
// partial, noise layer and colouring switched on, both filters at 24 dB.
SolvaneEngineParameters heaviestSound()
{
    auto parameters = defaultSound();
    parameters.performanceMode = 0;
    parameters.mainDensity = 1.0f;
    parameters.mainBrightness = 1.0f;
    parameters.mainAir = 1.0f;
    parameters.ensembleOctaveDistribution = 0.6f;
    parameters.ensembleBowVariation = 0.5f;
    parameters.ensembleToneVariation = 0.5f;
    parameters.ensembleTimingDivergence = 0.4f;
    parameters.gestureBowNoise = 0.6f;
    parameters.gestureScrape = 0.5f;
    parameters.gestureGrain = 0.5f;
    parameters.shapeInharmonicity = 0.4f;
    parameters.shapeCavity = 0.6f;
    parameters.shapeWood = 0.5f;
    parameters.shapeGlass = 0.5f;
    parameters.shapeMetal = 0.5f;
    parameters.shapeCrystal = 0.5f;
    parameters.shapeGrain = 0.5f;
    parameters.shapeShimmer = 0.5f;
    parameters.shapeBreath = 0.5f;
    parameters.shapeFrost = 0.5f;
    parameters.shapeDrive = 0.4f;
    parameters.envGestureAmount = 0.5f;
    parameters.envBodyAmount = 0.5f;
    parameters.envSpectralAmount = 0.5f;
    parameters.filter1Enabled = true;
    parameters.filter2Enabled = true;
    parameters.filter1Slope = 1;
    parameters.filter2Slope = 1;
    parameters.filter1EnvAmount = 0.5f;
    parameters.filterStereo = 0.5f;
    parameters.filterMotion = 0.5f;
    return parameters;
}

void defaultSoundEightNoteChord (benchmark::State& state)
{
    renderOneSecond (state, 8, defaultSound());
}

void fullModeTwentyFourNotesHeaviestSound (benchmark::State& state)
{
    renderOneSecond (state, 24, heaviestSound());
}
} // namespace

BENCHMARK (defaultSoundEightNoteChord)->Unit (benchmark::kMillisecond);
BENCHMARK (fullModeTwentyFourNotesHeaviestSound)->Unit (benchmark::kMillisecond);
