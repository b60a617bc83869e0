/*
 * Renders short phrases and held chords through fresh SolvaneEngine instances and compares their
 * samples. The checks cover a seed fixing the output bit for bit, how mono and stereo buffers
 * fold, soft clip bounding the peak, which voice is stolen when the cap is full, and skipped idle
 * ranges matching a sample-by-sample mix. Phrase plays one fixed twelve-block performance and
 * collects every sample, so two renders compare with a single equality. One test rebuilds the
 * output stage beside the engine from separately run voices and checks every sample against it.
 */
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
    // Channel count passed to prepare; it may differ from bufferChannels, which sizes the buffer,
    // to test how the engine fits its output to the buffer.
    int preparedChannels = 2;
    int bufferChannels = 2;
    SolvaneEngineParameters parameters = noisySound();

    // Each call builds a new engine, so renders with equal seeds and parameters start from the
    // same state; beforeFirstBlock runs after prepare and before any audio.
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
            // Block 0 starts four notes at velocity 110, using each note number as its sample
            // offset, 48 to 64, all inside the 256-sample block.
            if (block == 0)
                for (int note : { 48, 55, 60, 64 })
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (110)), note);
            // Block 6 bends the pitch at sample 10 and releases note 55 at sample 30, so the
            // output covers a bend and a release.
            if (block == 6)
            {
                midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 10);
                midi.addEvent (juce::MidiMessage::noteOff (1, 55), 30);
            }
            engine->process (buffer, midi, parameters);
            // Samples are appended block by block, each block holding all of channel 0 and then
            // channel 1; the mono test indexes into this layout.
            for (int channel = 0; channel < bufferChannels; ++channel)
                samples.insert (samples.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + renderBlock);
        }
        return samples;
    }

    std::vector<float> renderWithSeeds (std::initializer_list<std::int64_t> seeds) const
    {
        // Seeds are posted in the given order before the first block.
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
    // The peak check keeps the equality from passing on two silent renders; a different seed must
    // then change the output.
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
    // The seed is posted after the first prepare, then prepare and reset run again. The output
    // must still match a plain render with seed 9.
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
        // A mono-prepared engine renders into a one-channel and a two-channel buffer, and both are
        // compared with the stereo render of the same seed.
        Phrase mono;
        mono.preparedChannels = 1;
        mono.bufferChannels = bufferChannels;
        const auto monoSamples = mono.renderWithSeeds ({ 7 });

        const size_t blockLength = renderBlock;
        for (size_t block = 0; block < 12; ++block)
        {
            // In the stereo render, block b starts at b × 2 × 256 with left then right; in the
            // mono render a block spans bufferChannels × 256 samples.
            const auto* left = stereoSamples.data() + block * 2 * blockLength;
            const auto* right = left + blockLength;
            const auto* out = monoSamples.data() + block * static_cast<size_t> (bufferChannels) * blockLength;
            for (size_t i = 0; i < blockLength; ++i)
            {
                // Each mono sample must be the mean of the stereo pair to within 1e-6, and a
                // second buffer channel must be exactly zero.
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
    // A stereo-prepared engine writing into a one-channel buffer must match a mono-prepared one
    // bit for bit.
    EXPECT_EQ (folded.renderWithSeeds ({ 3 }), mono.renderWithSeeds ({ 3 }));
}

TEST (SolvaneEngineRender, SoftClipBoundsTheOutput)
{
    Phrase phrase;
    // High gain and full dynamics drive the voices hard enough for the clip to matter.
    phrase.parameters.engineGain = 2.8184f;
    phrase.parameters.mainDynamics = 1.0f;
    const auto clipped = phrase.renderWithSeeds ({ 1 });
    // As in the frame model below, tanh stays below 1 in magnitude. After the 1.2228615 factor and
    // the gain, the peak cannot exceed their product.
    EXPECT_LE (peak (clipped), 2.8184f * 1.2228615f);

    phrase.parameters.softClipEnabled = false;
    // Without the clip the same seed must give different samples, showing the clip was shaping
    // them.
    EXPECT_NE (phrase.renderWithSeeds ({ 1 }), clipped);
}

class SolvaneEngineStealTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Mode 3's 12-voice cap is filled, then ten blocks run so the voices have output to fade
        // from.
        parameters.performanceMode = 3;
        run (chord (12));
        runBlocks (10);
    }
};

TEST_F (SolvaneEngineStealTest, AStolenVoiceFadesItsLastOutputOverSixtyFourSamples)
{
    // A reference into the engine, so it shows voice 0's state after each later run.
    const auto& voice = engine->getVoice (0);
    const float lastLeft = voice.lastOutput[0];
    const float lastRight = voice.lastOutput[1];
    ASSERT_NE (lastLeft, 0.0f);

    // Read after one sample, then 62 more, then one more: the fade counter starts at 64 and counts
    // down once per sample, reaching 0 after the 64th.
    run ({ noteOn (1, 90) }, 1);
    EXPECT_EQ (voice.note, 90);
    EXPECT_EQ (voice.stealFadeSamples, 63);
    // The fade starts from the voice's last output pair, kept from before the new note replaced
    // it.
    EXPECT_EQ (voice.stealFadeOutput[0], lastLeft);
    EXPECT_EQ (voice.stealFadeOutput[1], lastRight);

    run ({}, 62);
    EXPECT_EQ (voice.stealFadeSamples, 1);
    run ({}, 1);
    EXPECT_EQ (voice.stealFadeSamples, 0);
}

TEST_F (SolvaneEngineStealTest, ANoteOnAnIdleVoiceHasNoFade)
{
    // Raising the cap to 24 leaves voice 12 idle, so the new note lands there and starts no fade.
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
        // SetUp runs again for each case so it starts from the held twelve-note chord.
        SetUp();
        if (c.blocksBetween == 0)
        {
            // Released in the same block, the two voices sit at the same level, and the tie goes
            // to the lower index, voice 3.
            run ({ noteOff (1, 40 + c.releasedFirst), noteOff (1, 40 + c.releasedSecond) });
        }
        else
        {
            run ({ noteOff (1, 40 + c.releasedFirst) });
            // Twenty blocks between the releases let the first one decay further, so it is the
            // quieter one and is stolen whichever index it has.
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
    // Voice 9 held note 49 and is releasing, so it is taken ahead of voice 0, the oldest held
    // note.
    EXPECT_EQ (voiceTelemetry (9).note, 100);
    EXPECT_EQ (voiceTelemetry (0).note, 40);
}

TEST_F (SolvaneEngineStealTest, TelemetryCountsTheReleaseTime)
{
    // A note-off at sample 16 leaves blockSize - 16 samples of release in this block. Voice 4
    // still has level, and voice 5, not released, reports zero.
    run ({ noteOff (1, 44, 16) });
    const auto samplePeriod = static_cast<float> (1.0 / sampleRate);
    EXPECT_NEAR (voiceTelemetry (4).releaseSeconds, (blockSize - 16) * samplePeriod, 1e-7f);
    EXPECT_GT (voiceTelemetry (4).ampLevel, 0.0f);
    EXPECT_EQ (voiceTelemetry (5).releaseSeconds, 0.0f);
}
} // namespace

// The frame around the voices, worked out beside the engine from voices started and updated
// as the engine does: per sample the voice sums, the energy of their amplitude levels, the
// voice-count compensation (4 ms down, 120 ms up), the macro level, the optional soft clip
// and the engine gain, with the smoothers leaving their resting values (gain 1, macros 0.5).
TEST (SolvaneEngineRender, FrameScalesTheVoiceSumsByCompensationLevelClipAndGain)
{
    // Rates below 8000 Hz run at 8000 Hz; channel counts are limited to 1..2.
    struct FrameCase
    {
        int channels;
        int voiceCount;
        bool softClip;
        float engineGain;
        double preparedRate = renderRate;
        int preparedChannels = channels;
    };
    // The last two rows prepare 4000 Hz with 3 channels and renderRate with 0 channels. The model
    // runs the first at 8000 Hz, and their buffers have 2 and 1 channels.
    const FrameCase cases[]{{2, 1, false, 1.0f},           {2, 4, true, 2.0f},
                            {1, 4, false, 0.6f},           {2, 12, true, 1.0f},
                            {2, 3, true, 1.0f, 4000.0, 3}, {1, 3, false, 1.0f, renderRate, 0}};

    constexpr std::int64_t seed = 99;
    constexpr int blocks = 9;

    const auto table = makeSineTable();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.channels << " channels, " << c.voiceCount << " voices, soft clip " << c.softClip
                                         << ", gain " << c.engineGain << ", prepared at " << c.preparedRate);
        const auto sampleRate = std::max (c.preparedRate, 8000.0);
        const auto rate = static_cast<float> (sampleRate);
        SolvaneEngineParameters parameters; // no noise layer: the voices draw nothing while rendering
        parameters.performanceMode = 0;
        parameters.softClipEnabled = c.softClip;
        parameters.engineGain = c.engineGain;
        parameters.mainDynamics = 0.9f;
        parameters.mainBrightness = 0.2f;
        parameters.mainAir = 0.7f;
        parameters.mainTension = 0.8f;
        parameters.mainAttack = 0.0f;
        parameters.envAmpCurve = 1.0f;

        SolvaneEngine engine;
        engine.prepare (c.preparedRate, renderBlock, c.preparedChannels);
        engine.setRandomSeed (seed);

        // The model's generator gets the same seed as the engine, so draws made while starting the
        // voices can line up with the engine's.
        juce::Random random{seed};
        std::vector<SolvaneVoice> voices (static_cast<size_t> (c.voiceCount));
        juce::MidiBuffer firstMidi;
        for (int v = 0; v < c.voiceCount; ++v)
        {
            const auto note = 40 + 3 * v;
            firstMidi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (127)), 0);
            // For each note sent to the engine, the model starts a matching voice with the same
            // parameters and rate.
            voices[static_cast<size_t> (v)].start (note, 1, 1.0f, static_cast<std::uint64_t> (v + 1), parameters, sampleRate,
                                                   random);
        }

        SolvaneEngine::LinearSmoother gain, dynamics, brightness, air, tension;
        // The gain glides from 1 to engineGain over 25 ms, and each macro glides from 0.5 to its
        // parameter over 35 ms.
        gain.reset (sampleRate, 0.025);
        gain.setCurrentAndTargetValue (1.0f);
        gain.setTargetValue (c.engineGain);
        for (auto [smoother, target] :
             {std::pair{&dynamics, parameters.mainDynamics}, std::pair{&brightness, parameters.mainBrightness},
              std::pair{&air, parameters.mainAir}, std::pair{&tension, parameters.mainTension}})
        {
            smoother->reset (sampleRate, 0.035);
            smoother->setCurrentAndTargetValue (0.5f);
            smoother->setTargetValue (target);
        }
        // One-pole coefficients with 4 ms and 120 ms time constants. At 48000 Hz, fall is 1 -
        // exp(-1/192) ≈ 0.0052 and rise is 1 - exp(-1/5760) ≈ 0.00017, so compensation drops fast
        // and recovers slowly.
        const auto fall = 1.0f - std::exp (-1.0f / (rate * 0.004f));
        const auto rise = 1.0f - std::exp (-1.0f / (rate * 0.12f));
        auto compensation = 1.0f;
        auto lowestCompensation = 1.0f;
        // The first-order DC blocker at 3 Hz on the voices' sum.
        const auto blockerCoefficient = std::exp (-juce::MathConstants<float>::twoPi * 3.0f / rate);
        float blockerInput[2]{}, blockerOutput[2]{};
        // Each channel keeps its own last input and output, so left and right are filtered
        // independently.
        const auto blockDc = [&] (float x, int channel)
        {
            blockerOutput[channel] = x - blockerInput[channel] + blockerCoefficient * blockerOutput[channel];
            blockerInput[channel] = x;
            return blockerOutput[channel];
        };

        juce::AudioBuffer<float> buffer (c.channels, renderBlock);
        for (int block = 0; block < blocks; ++block)
        {
            engine.process (buffer, block == 0 ? firstMidi : juce::MidiBuffer{}, parameters);
            // Model voices get one block update per block, then render sample by sample, the way
            // the engine steps its own voices.
            for (auto& voice : voices)
                if (voice.active)
                    voice.updateForBlock (parameters, sampleRate, 0.0f);

            for (int i = 0; i < renderBlock; ++i)
            {
                float left = 0.0f, right = 0.0f, energy = 0.0f;
                for (auto& voice : voices)
                {
                    const auto [l, r] = voice.render (table, sampleRate, random);
                    left += l;
                    right += r;
                    energy += voice.ampLevel * voice.ampLevel;
                }
                // Up to an energy of 1 the target stays 1; above that, an energy of 2 gives 1 /
                // sqrt(1 × 0.7 + 1) ≈ 0.767.
                const auto target = energy <= 1.0f ? 1.0f : 1.0f / std::sqrt ((energy - 1.0f) * 0.7f + 1.0f);
                // Moving up toward a higher target uses the slow rise; moving down uses the fast
                // fall.
                compensation += (target - compensation) * (compensation <= target ? rise : fall);
                lowestCompensation = std::min (lowestCompensation, compensation);

                const auto d = dynamics.getNextValue();
                const auto b = brightness.getNextValue();
                const auto a = air.getNextValue();
                const auto t = tension.getNextValue();
                const auto g = gain.getNextValue();
                // With the macros settled at 0.9, 0.2, 0.7 and 0.8, level is compensation × 1.048
                // × 0.929 ≈ 0.974 × compensation; at the resting 0.5 it is 0.84 × 0.9475 ≈ 0.796.
                const auto level = compensation * (0.58f + 0.52f * d) * (0.9f + 0.07f * b + 0.05f * a - 0.025f * t);
                // Level goes before the DC blocker, the clip after it and the gain last, so the
                // expected sample follows that order.
                left = blockDc (left * level, 0);
                right = blockDc (right * level, 1);
                if (c.softClip)
                {
                    left = std::tanh (1.15f * left) * 1.2228615f;
                    right = std::tanh (1.15f * right) * 1.2228615f;
                }

                const auto expectedLeft = c.channels == 2 ? g * left : (g * left + g * right) * 0.5f;
                // The tolerance is 1e-6 absolute up to magnitude 1 and relative above it.
                ASSERT_NEAR (buffer.getSample (0, i), expectedLeft, 1.0e-6f * std::max (1.0f, std::abs (expectedLeft)))
                    << "block " << block << " sample " << i;
                if (c.channels == 2)
                    ASSERT_NEAR (buffer.getSample (1, i), g * right, 1.0e-6f * std::max (1.0f, std::abs (g * right)))
                        << "block " << block << " sample " << i;
            }
        }

        // Voice 0 started at sample 0 and has run all nine blocks: 9 × 256 / rate seconds.
        EXPECT_NEAR (engine.getEnvelopeTelemetrySnapshot().voices[0].elapsedSeconds, blocks * renderBlock / rate, 1.0e-6f);

        // Full-level voices pile up: four settle toward 1 / sqrt (3.1), one is left alone.
        if (c.voiceCount == 1)
            EXPECT_EQ (lowestCompensation, 1.0f);
        else
            EXPECT_LT (lowestCompensation, 0.75f);
    }
}

// A sub-octave layer holds a DC offset of its own (a half cycle per period), which adds up over a
// chord; the output holds none of it once the notes have settled, and keeps their level.
TEST (SolvaneEngineRender, HeldNotesCarryNoDcOffset)
{
    SolvaneEngineParameters parameters;
    parameters.performanceMode = 0;
    parameters.ensembleOctaveDistribution = -1.0f;
    SolvaneEngine engine;
    engine.prepare (renderRate, renderBlock, 2);
    engine.setRandomSeed (3);

    juce::AudioBuffer<float> buffer (2, renderBlock);
    double sum[2]{}, squares = 0.0;
    int counted = 0;
    for (int block = 0; block < 160; ++block)
    {
        juce::MidiBuffer midi;
        if (block == 0)
            for (int note : { 36, 43, 48, 55 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (110)), 0);
        engine.process (buffer, midi, parameters);
        // The first 100 blocks are skipped so the notes and the DC blocker have settled before
        // measuring.
        if (block < 100)
            continue;
        // counted advances once per frame while squares sums both channels, hence the 2 × counted
        // in the RMS.
        for (int i = 0; i < renderBlock; ++i, ++counted)
            for (int channel = 0; channel < 2; ++channel)
            {
                const double x = buffer.getSample (channel, i);
                sum[channel] += x;
                squares += x * x;
            }
    }
    const auto rms = std::sqrt (squares / (2.0 * counted));
    // The RMS floor keeps the DC check from passing on near-silence; each channel's mean must then
    // stay under 1% of that RMS.
    EXPECT_GT (rms, 0.02);
    for (auto s : sum)
        EXPECT_LT (std::abs (s / counted), 0.01 * rms);
}

// With every voice idle a range is only mixed silence; skipping it must leave the gain glide and
// the smoothers where running every sample leaves them, so the notes that follow (and the
// silence itself) match bit for bit. The macros and the gain change while nothing sounds.
TEST (SolvaneEngineRender, SkippedIdleRangesMatchTheSampleBySampleMix)
{
    std::vector<float> outputs[2];
    for (const auto skipping : { true, false })
    {
        SolvaneEngine engine;
        engine.prepare (renderRate, renderBlock, 2);
        engine.setRandomSeed (7);
        engine.setSilenceSkipping (skipping);
        auto parameters = noisySound();
        // A 0.05 release lets the voices die out after the note-offs at block 10, well before
        // block 100; the check at block 110 confirms voice 0 is idle.
        parameters.mainRelease = 0.05f;
        parameters.softClipEnabled = true;

        juce::AudioBuffer<float> buffer (2, renderBlock);
        // Renders with skipping go to outputs[0] and sample-by-sample renders go to outputs[1].
        auto& samples = outputs[skipping ? 0 : 1];
        for (int block = 0; block < 160; ++block)
        {
            juce::MidiBuffer midi;
            if (block == 0 || block == 120)
                for (int note : { 36, 48, 55, 60, 64, 71, 76, 84 })
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (120)), note);
            if (block == 10)
                for (int note : { 36, 48, 55, 60, 64, 71, 76, 84 })
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 3);
            if (block == 100)
            {
                // These changes land in silence, so gain and macros glide through the skipped
                // range and must end where the full mix leaves them when the notes return at block
                // 120.
                parameters.engineGain = 1.8f;
                parameters.mainDynamics = 0.9f;
                parameters.mainTension = 0.1f;
            }
            engine.process (buffer, midi, parameters);
            if (block == 110)
                EXPECT_EQ (engine.getEnvelopeTelemetrySnapshot().voices[0].active, false);
            for (int channel = 0; channel < 2; ++channel)
                samples.insert (samples.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + renderBlock);
        }
        ASSERT_GT (peak (samples), 0.01f);
    }
    EXPECT_EQ (outputs[0], outputs[1]);
}
