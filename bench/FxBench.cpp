/*
 * Times the effects chain with every effect switched on, comparing performance mode 0 against mode
 * 3. Each iteration runs one second of stereo noise through the chain.
 */
#include "EngineParameters.h"
#include "MarloFxEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

namespace
{
constexpr double fxBenchSampleRate = 48000.0;
constexpr int fxBenchBlockSize = 512;

MarloFxParameters everyEffectOn (int performanceMode)
{
    MarloFxParameters p;
    // Switches on all six effect flags, each with a nonzero amount and mix; the type and mode
    // numbers are passed through as they stand.
    p.chorus = p.ensemble = p.dimension = p.delayEnabled = p.reverb = p.sparkleGlowEnabled = true;
    p.chorusAmount = p.ensembleAmount = p.dimensionAmount = 0.5f;
    p.chorusMix = p.ensembleMix = p.dimensionMix = 1.0f;
    p.delayType = 5;
    p.delayFeedback = 0.6f;
    p.delayMix = 0.4f;
    p.reverbType = 5;
    p.reverbAmount = 0.7f;
    p.reverbMix = 0.6f;
    p.sparkleAmount = p.glowAmount = 0.5f;
    p.sparkleMix = p.glowMix = 1.0f;
    p.performanceMode = performanceMode;
    return p;
}

// Reports CPU time per second of audio: each iteration runs the chain over one second of noise.
void fxChainOneSecond (benchmark::State& state, int performanceMode)
{
    juce::ScopedNoDenormals noDenormals;
    MarloFxEngine fx;
    fx.prepare (fxBenchSampleRate, fxBenchBlockSize);
    const auto parameters = everyEffectOn (performanceMode);

    juce::AudioBuffer<float> source (2, fxBenchBlockSize);
    // Seed 1 makes the noise the same in every run; nextFloat is in [0, 1), so samples lie in
    // [-0.3, 0.3).
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < fxBenchBlockSize; ++i)
            source.setSample (ch, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));

    juce::AudioBuffer<float> buffer (2, fxBenchBlockSize);
    // 48000 / 512 truncates to 93 blocks per iteration.
    const int blocksPerSecond = static_cast<int> (fxBenchSampleRate) / fxBenchBlockSize;
    for (auto _ : state)
    {
        for (int block = 0; block < blocksPerSecond; ++block)
        {
            // Restoring the same noise before each block keeps the chain's input fixed rather than
            // feeding it its own output; this copy falls inside the timing.
            buffer.makeCopyOf (source, true);
            fx.process (buffer.getWritePointer (0), buffer.getWritePointer (1), fxBenchBlockSize, parameters);
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
}

void fxFullChainEveryEffectOn (benchmark::State& state)
{
    fxChainOneSecond (state, 0);
}
void fxUltraSaverEveryEffectOn (benchmark::State& state)
{
    fxChainOneSecond (state, 3);
}
} // namespace

BENCHMARK (fxFullChainEveryEffectOn)->Unit (benchmark::kMillisecond);
BENCHMARK (fxUltraSaverEveryEffectOn)->Unit (benchmark::kMillisecond);
