#include "SolvaneEngineTestSupport.h"

#include <cmath>
#include <functional>

using namespace enginetest;

namespace
{
constexpr double renderRate = 48000.0;
constexpr int renderBlock = 256;

// A sound that draws from the random generator every sample (bow noise and breath), so
// seeds show in the output.
SolvaneEngineParameters noisySound()
{
    SolvaneEngineParameters parameters;
    parameters.gestureBowNoise = 0.8f;
    parameters.shapeBreath = 0.6f;
    parameters.ensembleTimingDivergence = 0.5f;
    return parameters;
}

// Renders a short phrase (a chord, a release, a pitch bend) through a fresh engine and
// returns every output sample, channel after channel.
struct Phrase
{
    int preparedChannels = 2;
    int bufferChannels = 2;
    SolvaneEngineParameters parameters = noisySound();

    std::vector<float> render (const std::function<void (SolvaneEngine&)>& beforeFirstBlock) const
    {
        auto engine = std::make_unique<SolvaneEngine>();
        engine->prepare (renderRate, renderBlock, preparedChannels);
        beforeFirstBlock (*engine);

        juce::AudioBuffer<float> buffer (bufferChannels, renderBlock);
        std::vector<float> samples;
        for (int block = 0; block < 12; ++block)
        {
            juce::MidiBuffer midi;
            if (block == 0)
                for (int note : { 48, 55, 60, 64 })
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (110)), note);
            if (block == 6)
            {
                midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 10);
                midi.addEvent (juce::MidiMessage::noteOff (1, 55), 30);
            }
            engine->process (buffer, midi, parameters);
            for (int channel = 0; channel < bufferChannels; ++channel)
                samples.insert (samples.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + renderBlock);
        }
        return samples;
    }

    std::vector<float> renderWithSeeds (std::initializer_list<std::int64_t> seeds) const
    {
        return render ([seeds] (SolvaneEngine& engine) {
            for (auto seed : seeds)
                engine.setRandomSeed (seed);
        });
    }
};

float peak (const std::vector<float>& samples)
{
    float result = 0.0f;
    for (auto sample : samples)
        result = std::max (result, std::abs (sample));
    return result;
}

TEST (SolvaneEngineRender, AFixedSeedRendersBitIdentically)
{
    const Phrase phrase;
    const auto first = phrase.renderWithSeeds ({ 42 });
    ASSERT_GT (peak (first), 0.01f);
    EXPECT_EQ (first, phrase.renderWithSeeds ({ 42 }));
    EXPECT_NE (first, phrase.renderWithSeeds ({ 43 }));
}

TEST (SolvaneEngineRender, SeedZeroActsAsSeedOne)
{
    const Phrase phrase;
    EXPECT_EQ (phrase.renderWithSeeds ({ 0 }), phrase.renderWithSeeds ({ 1 }));
}

TEST (SolvaneEngineRender, TheLaterOfTwoPostedSeedsWins)
{
    const Phrase phrase;
    EXPECT_EQ (phrase.renderWithSeeds ({ 5, 9 }), phrase.renderWithSeeds ({ 9 }));
}

TEST (SolvaneEngineRender, APostedSeedSurvivesPrepareAndReset)
{
    const Phrase phrase;
    const auto reference = phrase.renderWithSeeds ({ 9 });
    EXPECT_EQ (phrase.render ([] (SolvaneEngine& engine) {
        engine.setRandomSeed (9);
        engine.prepare (renderRate, renderBlock, 2);
        engine.reset();
    }),
               reference);
}

TEST (SolvaneEngineRender, MonoOutputIsTheMeanOfBothSides)
{
    Phrase stereo;
    const auto stereoSamples = stereo.renderWithSeeds ({ 7 });

    for (const int bufferChannels : { 1, 2 })
    {
        SCOPED_TRACE (testing::Message() << bufferChannels << " buffer channels");
        Phrase mono;
        mono.preparedChannels = 1;
        mono.bufferChannels = bufferChannels;
        const auto monoSamples = mono.renderWithSeeds ({ 7 });

        const size_t blockLength = renderBlock;
        for (size_t block = 0; block < 12; ++block)
        {
            const auto* left = stereoSamples.data() + block * 2 * blockLength;
            const auto* right = left + blockLength;
            const auto* out = monoSamples.data() + block * static_cast<size_t> (bufferChannels) * blockLength;
            for (size_t i = 0; i < blockLength; ++i)
            {
                ASSERT_NEAR (out[i], (left[i] + right[i]) * 0.5f, 1.0e-6f);
                if (bufferChannels == 2)
                    ASSERT_EQ (out[blockLength + i], 0.0f);
            }
        }
    }
}

TEST (SolvaneEngineRender, AStereoEngineFoldsIntoAOneChannelBuffer)
{
    Phrase mono;
    mono.preparedChannels = 1;
    mono.bufferChannels = 1;
    Phrase folded;
    folded.bufferChannels = 1;
    EXPECT_EQ (folded.renderWithSeeds ({ 3 }), mono.renderWithSeeds ({ 3 }));
}

TEST (SolvaneEngineRender, SoftClipBoundsTheOutput)
{
    Phrase phrase;
    phrase.parameters.engineGain = 2.8184f;
    phrase.parameters.mainDynamics = 1.0f;
    const auto clipped = phrase.renderWithSeeds ({ 1 });
    EXPECT_LE (peak (clipped), 2.8184f * 1.2228615f);

    phrase.parameters.softClipEnabled = false;
    EXPECT_NE (phrase.renderWithSeeds ({ 1 }), clipped);
}

class SolvaneEngineStealTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        parameters.performanceMode = 3;
        run (chord (12));
        runBlocks (10);
    }
};

TEST_F (SolvaneEngineStealTest, AStolenVoiceFadesItsLastOutputOverSixtyFourSamples)
{
    const auto& voice = engine->getVoice (0);
    const float lastLeft = voice.lastOutput[0];
    const float lastRight = voice.lastOutput[1];
    ASSERT_NE (lastLeft, 0.0f);

    run ({ noteOn (1, 90) }, 1);
    EXPECT_EQ (voice.note, 90);
    EXPECT_EQ (voice.stealFadeSamples, 63);
    EXPECT_EQ (voice.stealFadeOutput[0], lastLeft);
    EXPECT_EQ (voice.stealFadeOutput[1], lastRight);

    run ({}, 62);
    EXPECT_EQ (voice.stealFadeSamples, 1);
    run ({}, 1);
    EXPECT_EQ (voice.stealFadeSamples, 0);
}

TEST_F (SolvaneEngineStealTest, ANoteOnAnIdleVoiceHasNoFade)
{
    parameters.performanceMode = 0;
    run ({ noteOn (1, 90) }, 1);
    EXPECT_EQ (voiceTelemetry (12).note, 90);
    EXPECT_EQ (engine->getVoice (12).stealFadeSamples, 0);
}

TEST_F (SolvaneEngineStealTest, TheQuietestReleasingVoiceIsStolenFirst)
{
    const struct
    {
        const char* name;
        int releasedFirst;
        int releasedSecond;
        int blocksBetween; // 0: both in one block
        int stolen;
    } cases[] {
        { "the earlier release is quieter", 7, 3, 20, 7 },
        { "the earlier release is quieter, other order", 3, 7, 20, 3 },
        { "equal levels go to the lower index", 7, 3, 0, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetUp();
        if (c.blocksBetween == 0)
        {
            run ({ noteOff (1, 40 + c.releasedFirst), noteOff (1, 40 + c.releasedSecond) });
        }
        else
        {
            run ({ noteOff (1, 40 + c.releasedFirst) });
            runBlocks (c.blocksBetween);
            run ({ noteOff (1, 40 + c.releasedSecond) });
        }
        runBlocks (2);
        ASSERT_TRUE (voiceTelemetry (c.releasedFirst).releasing);
        ASSERT_TRUE (voiceTelemetry (c.releasedSecond).releasing);

        run ({ noteOn (1, 100) });
        EXPECT_EQ (voiceTelemetry (c.stolen).note, 100);
    }
}

TEST_F (SolvaneEngineStealTest, AReleasingVoiceIsStolenBeforeTheOldestHeldOne)
{
    run ({ noteOff (1, 49) });
    runBlocks (2);
    run ({ noteOn (1, 100) });
    EXPECT_EQ (voiceTelemetry (9).note, 100);
    EXPECT_EQ (voiceTelemetry (0).note, 40);
}

TEST_F (SolvaneEngineStealTest, TelemetryCountsTheReleaseTime)
{
    run ({ noteOff (1, 44, 16) });
    const auto samplePeriod = static_cast<float> (1.0 / sampleRate);
    EXPECT_NEAR (voiceTelemetry (4).releaseSeconds, (blockSize - 16) * samplePeriod, 1e-7f);
    EXPECT_GT (voiceTelemetry (4).ampLevel, 0.0f);
    EXPECT_EQ (voiceTelemetry (5).releaseSeconds, 0.0f);
}
} // namespace
