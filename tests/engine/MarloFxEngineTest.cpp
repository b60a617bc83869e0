/*
 * Tests MarloFxEngine, an effects chain that processes stereo or mono float blocks in place under
 * a MarloFxParameters record. The helpers make seeded noise buffers, feed the engine in fixed-size
 * blocks and compare buffers bit for bit. The first group pins the numeric primitives,
 * DelayBuffer, TailState, the style tables and the smoothed targets. The chain tests check bypass,
 * the limiter bound, mono output, tap timing, tail ring-out, silence skipping, allocation-free
 * processing and reverb decay. Each test builds a fresh engine and calls prepare before process,
 * except the test of an unprepared chain.
 */
#include "MarloFxEngine.h"
#include "AllocationCounter.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using Fx = MarloFxEngine;

// Injected into inputs to check that non-finite samples are passed through untouched on bypass and
// never escape or linger once an effect is on.
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Two channels that are always created with the same length, so size() reads only the left one.
struct StereoBuffer
{
    std::vector<float> left, right;

    // The vectors start zeroed, which the impulse tests rely on: only sample 0 is set, so any
    // later non-zero sample is wet signal.
    explicit StereoBuffer (int numSamples) : left (static_cast<size_t> (numSamples)), right (static_cast<size_t> (numSamples)) {}
    int size() const { return static_cast<int> (left.size()); }
};

// Returns uniform noise in [-amplitude, amplitude), because nextFloat lies in [0, 1) and 2x - 1
// lies in [-1, 1). For example, amplitude 0.4 and a draw of 0.75 give 0.4 * 0.5 = 0.2. The fixed
// seed makes every run and both engines in a comparison see the same samples. Left and right take
// alternate draws, so the channels differ.
StereoBuffer noise (int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    StereoBuffer buffer (numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        buffer.left[static_cast<size_t> (i)] = amplitude * (2.0f * random.nextFloat() - 1.0f);
        buffer.right[static_cast<size_t> (i)] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    }
    return buffer;
}

// Runs the chain over the whole buffer in blocks, in place.
void runBlocks (Fx& fx, StereoBuffer& buffer, const MarloFxParameters& parameters, int blockSize)
{
    // The last block is shorter when the size is not a multiple. For example, 44100 samples in
    // blocks of 256 give 172 full blocks (44032 samples) and one of 68.
    for (int start = 0; start < buffer.size(); start += blockSize)
    {
        const auto n = std::min (blockSize, buffer.size() - start);
        fx.process (buffer.left.data() + start, buffer.right.data() + start, n, parameters);
    }
}

// memcmp rather than == makes a NaN equal to an identical NaN and tells +0 from -0, so "untouched"
// means every bit is kept.
bool bitIdentical (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

// Every stage is on with a non-zero amount and mix in performance mode 0. Tests start from this
// and zero or change single fields.
MarloFxParameters everyEffectOn()
{
    MarloFxParameters p;
    p.chorus = true;
    p.chorusAmount = 0.6f;
    p.chorusMix = 1.0f;
    p.ensemble = true;
    p.ensembleAmount = 0.5f;
    p.ensembleMix = 1.0f;
    p.dimension = true;
    p.dimensionAmount = 0.5f;
    p.dimensionMix = 1.0f;
    p.delayEnabled = true;
    p.delayType = 1;
    p.delayTime = 0.3f;
    p.delayFeedback = 0.6f;
    p.delayMix = 0.5f;
    p.reverb = true;
    p.reverbType = 2;
    p.reverbAmount = 0.7f;
    p.reverbMix = 0.6f;
    p.sparkleGlowEnabled = true;
    p.sparkleAmount = 0.6f;
    p.sparkleMix = 1.0f;
    p.glowAmount = 0.6f;
    p.glowMix = 1.0f;
    p.performanceMode = 0;
    return p;
}

// Starts at index 1 because sample 0 holds the dry impulse. Returns -1 when the rest of the
// channel is exactly zero.
int firstNonZeroAfterStart (const std::vector<float>& channel)
{
    for (size_t i = 1; i < channel.size(); ++i)
        if (channel[i] != 0.0f)
            return static_cast<int> (i);
    return -1;
}

// Holding ScopedNoDenormals for each test's lifetime flushes denormals. The silence comparisons
// and tiny thresholds below run under this mode.
class FxTest : public ::testing::Test
{
protected:
    juce::ScopedNoDenormals noDenormals;
};

using FxHelperTest = FxTest;

// fastSin takes a phase in cycles and returns -sin(2π·phase), so 0.25 gives -1. Phases from -1 to
// 2 check that it wraps outside one cycle. softLimit passes values up to 0.98 unchanged, is
// continuous at that knee, tends to ±1.2 and maps NaN and infinity to 0.
TEST_F (FxHelperTest, NumericFunctionsMatchTheirDefinitions)
{
    EXPECT_FLOAT_EQ (Fx::fastSin (0.25f), -1.0f);
    EXPECT_FLOAT_EQ (Fx::fastSin (0.75f), 1.0f);
    for (float phase = -1.0f; phase <= 2.0f; phase += 0.01f)
        EXPECT_NEAR (Fx::fastSin (phase), -std::sin (juce::MathConstants<float>::twoPi * phase), 0.0012f) << phase;

    EXPECT_EQ (Fx::softLimit (0.98f), 0.98f);
    EXPECT_NEAR (Fx::softLimit (-5.0f), -1.2f, 1.0e-6f);
    EXPECT_EQ (Fx::softLimit (notANumber), 0.0f);
    EXPECT_EQ (Fx::softLimit (infinity), 0.0f);
    EXPECT_NEAR (Fx::softLimit (0.9801f), 0.98f, 1.0e-4f);

    // fastTanh stops rising at 4, where it sits slightly above 1, so 10 gives the same value.
    EXPECT_EQ (Fx::fastTanh (10.0f), Fx::fastTanh (4.0f));
    EXPECT_FLOAT_EQ (Fx::fastTanh (4.0f), 172.0f / 171.0f);
    EXPECT_FLOAT_EQ (Fx::saturateFeedback (0.5f, 0.5f), Fx::fastTanh (0.5f));

    // onePoleCoefficient is 1 - exp(-2π·f/fs). At 1000 Hz and 48 kHz the exponent is -2π/48.
    // Frequencies are capped at 0.45·fs, and a 10 Hz rate is treated like 8000 Hz.
    EXPECT_NEAR (Fx::onePoleCoefficient (1000.0f, 48000.0f), 1.0f - std::exp (-juce::MathConstants<float>::twoPi / 48.0f),
                 1.0e-6f);
    EXPECT_EQ (Fx::onePoleCoefficient (1.0e9f, 48000.0f), Fx::onePoleCoefficient (0.45f * 48000.0f, 48000.0f));
    EXPECT_EQ (Fx::onePoleCoefficient (100.0f, 10.0f), Fx::onePoleCoefficient (100.0f, 8000.0f));
}

// An unprepared line ignores pushes and reads 0, so calling it before prepare yields silence.
TEST_F (FxHelperTest, DelayBufferReadsClampedAndPushesOnlyFiniteSamples)
{
    Fx::DelayBuffer unprepared;
    unprepared.push (1.0f);
    EXPECT_EQ (unprepared.read (1.0f), 0.0f);

    Fx::DelayBuffer line;
    line.prepare (3);
    // Asking for 3 samples yields a buffer of 8, which the clamping checks below depend on (n =
    // 8).
    ASSERT_EQ (line.samples.size(), 8u);

    for (int i = 1; i <= 8; ++i)
        line.push (static_cast<float> (i)); // the line now holds 1..8, 8 pushed last
    // A delay counts samples back from the newest: 1 back is the 8 just pushed. Delays are clamped
    // to [1, n - 2], so 0.2 reads like 1, and 100 and NaN read 6 back, which is 3.
    EXPECT_EQ (line.read (1.0f), 8.0f);
    EXPECT_EQ (line.read (0.2f), 8.0f);   // at least one sample back
    EXPECT_EQ (line.read (100.0f), 3.0f); // at most n - 2 back
    EXPECT_EQ (line.read (notANumber), 3.0f);
    // Fractional delays interpolate linearly. 2.25 lies a quarter of the way from 2 back (7) to 3
    // back (6), giving 6.75.
    EXPECT_FLOAT_EQ (line.read (2.25f), 6.75f);

    // Non-finite pushes still advance writeIndex, modulo 8, but store 0, so reads stay finite and
    // the timing of later samples is kept.
    const auto before = line.writeIndex;
    line.push (infinity);
    line.push (notANumber);
    EXPECT_EQ (line.writeIndex, (before + 2) % 8);
    EXPECT_EQ (line.read (1.0f), 0.0f);
    EXPECT_EQ (line.read (2.0f), 0.0f);
}

// With a zero input and the stage off, update multiplies level by 0.94 and keeps the held mix, so
// the tail fades at the mix it had.
TEST_F (FxHelperTest, TailStateHoldsTheMixUntilTheLevelDies)
{
    Fx::TailState tail{1.0f, 0.4f};
    tail.update (0.0f, 1.0f, false);
    EXPECT_FLOAT_EQ (tail.level, 0.94f);
    EXPECT_FLOAT_EQ (tail.mix, 0.4f);

    // A level this small falls below the cut-off after one step. It snaps to exactly 0 and clears
    // the mix, so the tail ends in finite time rather than decaying forever.
    tail = {3.0e-5f, 0.4f};
    tail.update (0.0f, 1.0f, false);
    EXPECT_EQ (tail.level, 0.0f);
    EXPECT_EQ (tail.mix, 0.0f);

    tail = {0.0f, 0.4f};
    // With the effect off, resolveMix returns the held tail mix; once that is cleared it returns
    // 0. With the effect on it returns the target clamped to 1, so 1.5 gives 1.
    EXPECT_FLOAT_EQ (tail.resolveMix (false, 0.5f), 0.4f);
    tail = {};
    EXPECT_EQ (tail.resolveMix (false, 0.5f), 0.0f);
    EXPECT_EQ (tail.resolveMix (true, 1.5f), 1.0f);

    tail = {};
    // A non-finite first argument leaves a zero level at zero, so a bad sample cannot open a tail.
    tail.update (infinity, 0.0f, false);
    EXPECT_EQ (tail.level, 0.0f);
}

// Out-of-range types clamp to the first or last row of each table, so -3, -1 and 9 all pick valid
// rows.
TEST_F (FxHelperTest, StyleRowsClampTheType)
{
    EXPECT_EQ (Fx::getDelayStyle (-3).rightTimeScale, 0.97f);
    EXPECT_EQ (Fx::getDelayStyle (4).feedbackLimit, 0.78f);
    EXPECT_EQ (Fx::getDelayStyle (9).modulationDepthMs, 6.5f);
    EXPECT_EQ (Fx::getReverbStyle (9).preDelayMs, 58.0f);
    EXPECT_EQ (Fx::getReverbStyle (-1).sizeMin, 0.18f);
    EXPECT_EQ (Fx::getReverbStyle (3).dampMin, 0.08f);
}

// Modes 0 and 1 give the same targets. Mode 2 cuts the reverb mix target and zeroes chorus, and
// mode 3 cuts the reverb further.
TEST_F (FxHelperTest, TargetsFollowTheRecordAndTheSaverModes)
{
    struct Case
    {
        int performanceMode;
        float reverbTarget;
        float chorusTarget;
    };
    for (const auto c : {Case{0, 0.72f, 0.72f}, Case{1, 0.72f, 0.72f}, Case{2, 0.48f, 0.0f}, Case{3, 0.3f, 0.0f}})
    {
        SCOPED_TRACE (c.performanceMode);
        Fx fx;
        MarloFxParameters p;
        p.reverb = true;
        p.reverbAmount = 1.0f;
        p.reverbMix = 1.0f;
        p.chorus = true;
        p.chorusAmount = 1.0f;
        p.chorusMix = 1.0f;
        p.performanceMode = c.performanceMode;
        // setTargets must come before initialiseSmoothers so the smoothers start on the targets.
        // The first nextSmoothed call then returns the target itself, not a glide towards it.
        fx.setTargets (p);
        fx.initialiseSmoothers();
        EXPECT_FLOAT_EQ (fx.nextSmoothed (Fx::reverbMixSlot), c.reverbTarget);
        EXPECT_FLOAT_EQ (fx.nextSmoothed (Fx::chorusMixSlot), c.chorusTarget);
        // Slot indices outside [0, numSmoothedSlots) return 0 rather than reading out of range.
        EXPECT_EQ (fx.nextSmoothed (Fx::numSmoothedSlots), 0.0f);
        EXPECT_EQ (fx.nextSmoothed (-1), 0.0f);
    }
}

// parameters is a factory, so each pass gets a fresh record.
struct BypassCase
{
    const char* name;
    std::function<MarloFxParameters()> parameters;
    bool mono;
    int numSamples;
};

// Bypassed blocks keep every bit, including values beyond the limiter and non-finite samples.
TEST_F (FxTest, SilentChainLeavesTheBlockBitIdentical)
{
    // The last case feeds a mono block of 1024 samples, twice the size given to prepare, with
    // every effect on, and still expects the block untouched.
    const std::vector<BypassCase> cases{
        {"default record", [] { return MarloFxParameters{}; }, false, 512},
        {"every effect on, every mix 0",
         []
         {
             auto p = everyEffectOn();
             p.chorusMix = p.ensembleMix = p.dimensionMix = p.delayMix = p.reverbMix = p.sparkleMix = p.glowMix = 0.0f;
             return p;
         },
         false, 512},
        {"mono, every effect off", [] { return MarloFxParameters{}; }, true, 512},
        {"mono block longer than prepared", everyEffectOn, true, 1024},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Fx fx;
        fx.prepare (48000.0, 512);

        // Amplitude 3, a NaN, an infinity and a 40 all lie outside what the limiter would pass.
        // Any processing at all would therefore change bits.
        auto buffer = noise (c.numSamples, 3.0f, 7);
        buffer.left[3] = notANumber;
        buffer.right[5] = infinity;
        buffer.left[9] = 40.0f;
        const auto original = buffer;

        // Three passes, so any state kept from an earlier pass would show in a later one.
        for (int pass = 0; pass < 3; ++pass)
            fx.process (buffer.left.data(), c.mono ? nullptr : buffer.right.data(), c.numSamples, c.parameters());

        EXPECT_TRUE (bitIdentical (buffer.left, original.left));
        EXPECT_TRUE (bitIdentical (buffer.right, original.right));
        EXPECT_FALSE (fx.hasActiveTail());
    }
}

// Amplitude-30 noise with ±infinity and NaN injected, delay feedback 0.9 and a maximum-size reverb
// drive every stage hard in each performance mode.
TEST_F (FxTest, OutputStaysWithinTheLimiterBoundAndMonoIsTheMeanOfBothChannels)
{
    for (int mode = 0; mode < 4; ++mode)
    {
        SCOPED_TRACE (mode);
        auto parameters = everyEffectOn();
        parameters.performanceMode = mode;
        parameters.delayFeedback = 0.9f;
        parameters.reverbAmount = parameters.reverbSize = 1.0f;

        // Two engines with the same settings, one fed stereo and one fed mono (a null right
        // pointer).
        Fx stereo, mono;
        stereo.prepare (44100.0, 256);
        mono.prepare (44100.0, 256);

        auto buffer = noise (44100, 30.0f, 11 + mode);
        buffer.left[100] = infinity;
        buffer.left[200] = -infinity;
        buffer.left[300] = notANumber;
        // Both stereo channels carry the same signal as the mono buffer, so mono output can be
        // checked against the stereo pair.
        buffer.right = buffer.left;
        auto monoBuffer = buffer.left;

        runBlocks (stereo, buffer, parameters, 256);
        for (int start = 0; start < 44100; start += 256)
            mono.process (monoBuffer.data() + start, nullptr, std::min (256, 44100 - start), parameters);

        float peak = 0.0f;
        for (int i = 0; i < buffer.size(); ++i)
        {
            const auto index = static_cast<size_t> (i);
            ASSERT_TRUE (std::isfinite (buffer.left[index]) && std::isfinite (buffer.right[index])) << i;
            peak = std::max ({peak, std::abs (buffer.left[index]), std::abs (buffer.right[index])});
            // Exact equality: the mono path must produce (left + right) * 0.5 of the stereo path,
            // sample for sample.
            ASSERT_EQ (monoBuffer[index], (buffer.left[index] + buffer.right[index]) * 0.5f) << i;
        }
        // A peak above 1 but no more than 1.2 shows the signal reached the limiter's soft region
        // and was still held to its bound.
        EXPECT_LE (peak, 1.2f);
        EXPECT_GT (peak, 1.0f);
    }
}

// Each case sets one stage, places an impulse on one or both channels, and gives the index of the
// first non-zero output sample per channel.
struct TapCase
{
    const char* name;
    std::function<void (MarloFxParameters&)> configure;
    float leftImpulse, rightImpulse;
    int numSamples;
    int firstLeft, firstRight; // first non-zero output after the impulse, -1 for none
};

// The wet part arrives after each tap's delay; the dry impulse only occupies sample 0.
TEST_F (FxTest, ImpulsesArriveAfterTheTapDelays)
{
    const std::vector<TapCase> cases{
        // Chorus at amount 0 and depth 0: main taps near 6.5 ms, the cross tap into the left at 1.07 times that.
        {"chorus, right impulse",
         [] (MarloFxParameters& p)
         {
             // Only the right channel gets an impulse, so the left sees nothing but the cross tap
             // and its first sample arrives later than the right's.
             p.chorus = true;
             p.chorusAmount = p.chorusDepth = p.chorusRate = 0.0f;
             p.chorusMix = 1.0f;
         },
         0.0f, 0.5f, 1024, 333, 290},
        {"stereo delay: right tap at 0.97 T",
         [] (MarloFxParameters& p)
         {
             // At 48 kHz a delayTime of 0.5 gives 24000 samples on the left. The right tap is 0.97
             // of that, 23280.
             p.delayEnabled = true;
             p.delayType = 0;
             p.delayTime = 0.5f;
             p.delayFeedback = 0.0f;
             p.delayMix = 0.65f;
         },
         0.5f, 0.5f, 25000, 24000, 23280},
        {"ping pong without feedback: one echo, on the left",
         [] (MarloFxParameters& p)
         {
             p.delayEnabled = true;
             // Without feedback, ping-pong gives a single echo on the left, and the right stays
             // silent even though it also had an impulse.
             p.delayType = 2;
             p.delayTime = 0.5f;
             p.delayFeedback = 0.0f;
             p.delayMix = 0.65f;
         },
         0.5f, 0.5f, 60000, 24000, -1},
        {"ping pong with feedback: the second echo on the right",
         [] (MarloFxParameters& p)
         {
             // With feedback 0.5 the echo bounces to the right one delay later, at 48000.
             p.delayEnabled = true;
             p.delayType = 2;
             p.delayTime = 0.5f;
             p.delayFeedback = 0.5f;
             p.delayMix = 0.65f;
         },
         0.5f, 0.5f, 50000, 24000, 48000},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Fx fx;
        fx.prepare (48000.0, 512);
        MarloFxParameters parameters;
        c.configure (parameters);

        StereoBuffer buffer (c.numSamples);
        buffer.left[0] = c.leftImpulse;
        buffer.right[0] = c.rightImpulse;
        runBlocks (fx, buffer, parameters, 512);

        EXPECT_EQ (firstNonZeroAfterStart (buffer.left), c.firstLeft);
        EXPECT_EQ (firstNonZeroAfterStart (buffer.right), c.firstRight);
    }
}

// With the default delay type and no feedback, the first echo is the saturated input scaled by the
// mix. No feedback-path filtering has touched it yet.
TEST_F (FxTest, FirstEchoIsTheSaturatedInputWithoutTheFeedbackFilters)
{
    Fx fx;
    fx.prepare (48000.0, 512);
    MarloFxParameters parameters;
    parameters.delayEnabled = true;
    parameters.delayTime = 0.5f;
    parameters.delayFeedback = 0.0f;
    parameters.delayMix = 0.65f;

    StereoBuffer buffer (24100);
    buffer.left[0] = buffer.right[0] = 0.5f;
    runBlocks (fx, buffer, parameters, 512);

    // The Stereo style crosses 10 % of the other input into each line.
    EXPECT_NEAR (buffer.left[24000], 0.65f * Fx::fastTanh (1.1f * 0.5f), 1.0e-6f);
    // Each line gets 0.5 + 0.1 · 0.5 = 0.55 = 1.1 · 0.5, saturated by fastTanh, times mix 0.65.
    // The right line reads at 0.97 T, which is sample 23280.
    EXPECT_NEAR (buffer.right[23280], 0.65f * Fx::fastTanh (1.1f * 0.5f), 1.0e-6f);
}

// With no path from its output back into its lines, the ensemble falls silent once the
// send has died and the longest tap has passed.
TEST_F (FxTest, EnsembleHasNoFeedback)
{
    // Noise lasts the first 1/20 s (2400 samples) and zeros follow. From 1/4 s (12000 samples) the
    // output must be under 1e-20.
    constexpr int sampleRate = 48000;
    Fx fx;
    fx.prepare (sampleRate, 512);
    MarloFxParameters parameters;
    parameters.ensemble = true;
    parameters.ensembleAmount = parameters.ensembleDepth = parameters.ensembleSpread = 1.0f;
    parameters.ensembleMix = 1.0f;

    auto buffer = noise (sampleRate / 2, 0.5f, 3);
    std::fill (buffer.left.begin() + sampleRate / 20, buffer.left.end(), 0.0f);
    std::fill (buffer.right.begin() + sampleRate / 20, buffer.right.end(), 0.0f);
    runBlocks (fx, buffer, parameters, 512);

    const auto silentFrom = static_cast<size_t> (sampleRate / 4);
    float late = 0.0f;
    for (auto i = silentFrom; i < buffer.left.size(); ++i)
        late = std::max ({late, std::abs (buffer.left[i]), std::abs (buffer.right[i])});
    EXPECT_LT (late, 1.0e-20f);
    // 100 samples after the input stops, the wet taps must still sound, so the silence later is a
    // real decay.
    EXPECT_GT (std::abs (buffer.left[static_cast<size_t> (sampleRate / 20 + 100)]), 0.0f);
}

struct RingOutCase
{
    const char* name;
    std::function<void (MarloFxParameters&)> switchOn;
    std::function<void (MarloFxParameters&)> switchOff;
};

// Built once and kept as a static. The last two cases switch a stage off by raising the
// performance mode, not by clearing its flag; mode 2 zeroes the chorus target, as shown earlier.
const std::vector<RingOutCase>& ringOutCases()
{
    static const std::vector<RingOutCase> cases{
        {"chorus",
         [] (MarloFxParameters& p)
         {
             p.chorus = true;
             p.chorusAmount = 0.7f;
             p.chorusMix = 1.0f;
         },
         [] (MarloFxParameters& p) { p.chorus = false; }},
        {"ensemble",
         [] (MarloFxParameters& p)
         {
             p.ensemble = true;
             p.ensembleMix = 1.0f;
         },
         [] (MarloFxParameters& p) { p.ensemble = false; }},
        {"dimension",
         [] (MarloFxParameters& p)
         {
             p.dimension = true;
             p.dimensionMix = 1.0f;
         },
         [] (MarloFxParameters& p) { p.dimension = false; }},
        {"glass and glow",
         [] (MarloFxParameters& p)
         {
             p.sparkleGlowEnabled = true;
             p.sparkleMix = p.glowMix = 1.0f;
             p.glowBloom = 1.0f;
         },
         [] (MarloFxParameters& p) { p.sparkleGlowEnabled = false; }},
        {"delay",
         [] (MarloFxParameters& p)
         {
             p.delayEnabled = true;
             p.delayType = 4;
             p.delayTime = 0.1f;
             p.delayFeedback = 0.9f;
             p.delayMix = 0.6f;
         },
         [] (MarloFxParameters& p) { p.delayEnabled = false; }},
        {"reverb",
         [] (MarloFxParameters& p)
         {
             p.reverb = true;
             p.reverbType = 1;
             p.reverbMix = 1.0f;
         },
         [] (MarloFxParameters& p) { p.reverb = false; }},
        {"chorus gated by CPU Saver",
         [] (MarloFxParameters& p)
         {
             p.chorus = true;
             p.chorusMix = 1.0f;
             p.performanceMode = 0;
         },
         [] (MarloFxParameters& p) { p.performanceMode = 2; }},
        {"delay and glow gated by Ultra Saver",
         [] (MarloFxParameters& p)
         {
             p.delayEnabled = true;
             p.delayFeedback = 0.6f;
             p.delayTime = 0.05f;
             p.delayMix = 0.5f;
             p.sparkleGlowEnabled = true;
             p.glowMix = 1.0f;
             p.performanceMode = 1;
         },
         [] (MarloFxParameters& p) { p.performanceMode = 3; }},
    };
    return cases;
}

// A switched-off effect keeps running on its own tail, then stops, and the chain falls back to
// its early exit; input that keeps arriving never re-enters the stage.
TEST_F (FxTest, SwitchedOffEffectsRingOutThenStop)
{
    constexpr int sampleRate = 32000;
    constexpr int blockSize = 256;

    for (const auto& c : ringOutCases())
    {
        SCOPED_TRACE (c.name);
        Fx fx;
        fx.prepare (sampleRate, blockSize);
        MarloFxParameters parameters;
        c.switchOn (parameters);

        auto sounding = noise (sampleRate / 2, 0.4f, 5);
        runBlocks (fx, sounding, parameters, blockSize);
        ASSERT_TRUE (fx.hasActiveTail());

        c.switchOff (parameters);
        const auto input = noise (blockSize, 0.4f, 6);

        auto block = input;
        fx.process (block.left.data(), block.right.data(), blockSize, parameters);
        // The first block after switch-off must still differ from its input, which shows the tail
        // is kept and not cut.
        EXPECT_FALSE (bitIdentical (block.left, input.left)) << "the tail must still sound";

        int blocksUntilQuiet = 0;
        // At most 60 s of blocks: 60 · 32000 / 256 = 7500.
        constexpr int blockLimit = 60 * sampleRate / blockSize;
        while (fx.hasActiveTail() && blocksUntilQuiet < blockLimit)
        {
            block = input;
            fx.process (block.left.data(), block.right.data(), blockSize, parameters);
            ++blocksUntilQuiet;
        }
        EXPECT_FALSE (fx.hasActiveTail());
        // The engine must report its tail level as exactly 0, not just small.
        EXPECT_EQ (fx.getTailLevel(), 0.0f);

        // The smoothed mix falls to nothing within half a second; then the block is untouched.
        for (int i = 0; i < sampleRate / 2 / blockSize; ++i)
        {
            block = input;
            fx.process (block.left.data(), block.right.data(), blockSize, parameters);
        }
        block = input;
        fx.process (block.left.data(), block.right.data(), blockSize, parameters);
        // After 62 more blocks (about 0.5 s), the block must be untouched: the chain has fallen
        // back to its early exit.
        EXPECT_TRUE (bitIdentical (block.left, input.left));
        EXPECT_TRUE (bitIdentical (block.right, input.right));
    }
}

// The saver modes reduce the reverb mix but do not gate it. A quarter second of noise must leave a
// live tail and changed output.
TEST_F (FxTest, SaverModesKeepTheReverbRunning)
{
    for (int mode : {2, 3})
    {
        SCOPED_TRACE (mode);
        Fx fx;
        fx.prepare (32000.0, 256);
        MarloFxParameters parameters;
        parameters.reverb = true;
        parameters.reverbMix = 1.0f;
        parameters.performanceMode = mode;

        auto buffer = noise (8000, 0.4f, 9);
        const auto input = buffer;
        runBlocks (fx, buffer, parameters, 256);
        EXPECT_TRUE (fx.hasActiveTail());
        EXPECT_FALSE (bitIdentical (buffer.left, input.left));
    }
}

// One non-finite sample while an effect is on must not pin its tail open for ever.
TEST_F (FxTest, NonFiniteInputCannotKeepATailAlive)
{
    constexpr int sampleRate = 32000;
    constexpr int blockSize = 256;

    for (const auto bad : {infinity, -infinity, notANumber})
    {
        SCOPED_TRACE (bad);
        Fx fx;
        fx.prepare (sampleRate, blockSize);
        MarloFxParameters parameters;
        parameters.chorus = true;
        parameters.chorusMix = 1.0f;

        auto buffer = noise (blockSize * 4, 0.3f, 2);
        // A single bad sample lands in the second block, at index 273.
        buffer.left[static_cast<size_t> (blockSize + 17)] = bad;
        runBlocks (fx, buffer, parameters, blockSize);
        // The tail level must stay finite, or it could never fall to the cut-off.
        EXPECT_TRUE (std::isfinite (fx.getTailLevel()));

        parameters.chorus = false;
        StereoBuffer silence (blockSize);
        // 2 s of silence (250 blocks) must be enough to end the tail once the chorus is off.
        for (int i = 0; i < 2 * sampleRate / blockSize; ++i)
            fx.process (silence.left.data(), silence.right.data(), blockSize, parameters);
        EXPECT_FALSE (fx.hasActiveTail());

        auto block = noise (blockSize, 0.3f, 4);
        const auto input = block;
        fx.process (block.left.data(), block.right.data(), blockSize, parameters);
        EXPECT_TRUE (bitIdentical (block.left, input.left));
    }
}

// prepare runs before the counter is created. The test expects count() to stay 0 across 20 stereo
// and mono passes, a reset and one more pass.
TEST_F (FxTest, ProcessAndResetAllocateNothing)
{
    Fx fx;
    fx.prepare (48000.0, 512);
    const auto parameters = everyEffectOn();
    auto buffer = noise (512, 0.5f, 1);

    testsupport::ScopedAllocationCounter counter;
    for (int i = 0; i < 20; ++i)
    {
        fx.process (buffer.left.data(), buffer.right.data(), 512, parameters);
        fx.process (buffer.left.data(), nullptr, 512, parameters);
    }
    fx.reset();
    fx.process (buffer.left.data(), buffer.right.data(), 512, parameters);
    EXPECT_EQ (counter.count(), 0u);
}

// Before prepare, a mono block is untouched even with every effect on.
TEST_F (FxTest, UnpreparedChainAddsNoWetSignal)
{
    Fx fx;
    auto buffer = noise (256, 0.5f, 8);
    const auto input = buffer;
    fx.process (buffer.left.data(), nullptr, 256, everyEffectOn());
    EXPECT_TRUE (bitIdentical (buffer.left, input.left));

    // Stereo blocks run the stages on empty lines: the dry part may only shrink.
    fx.process (buffer.left.data(), buffer.right.data(), 256, everyEffectOn());
    // Stereo blocks run the stages on empty lines, so only a lower magnitude is allowed per
    // sample, never a higher one.
    for (size_t i = 0; i < 256; ++i)
    {
        EXPECT_LE (std::abs (buffer.left[i]), std::abs (input.left[i]));
        EXPECT_LE (std::abs (buffer.right[i]), std::abs (input.right[i]));
    }
}

// sound adjusts the record before the run starts.
struct SilenceCase
{
    const char* name;
    std::function<void (MarloFxParameters&)> sound;
    // Changed while the chain is silent, so that smoothers glide through skipped blocks.
    std::function<void (MarloFxParameters&)> changeInSilence;
};

// Bursts with long silences between them: once every tail has died, silent blocks skip the
// stages' arithmetic, and the output must match the chain that runs every stage on the zeros,
// through the silence and in the bursts that follow it.
TEST_F (FxTest, SkippedSilenceMatchesTheChainRunOnZeros)
{
    // Each burst is 0.1 s of noise followed by 30 s of zeros. The reference engine has skipping
    // off and so computes every silent block. Both engines get the same record and block
    // boundaries, so any difference comes from skipping.
    constexpr double sampleRate = 16000.0;
    constexpr int blockSize = 256;
    constexpr int silenceSamples = 30 * 16000;
    const auto noChange = [] (MarloFxParameters&) {};
    const SilenceCase cases[]{
        {"every effect on", noChange, noChange},
        {"every effect on, rates and styles change in the silence", noChange,
         [] (MarloFxParameters& p)
         {
             p.chorusRate = 0.9f;
             p.ensembleSpread = 0.8f;
             p.dimensionRate = 0.2f;
             p.sparkleMotion = 0.9f;
             p.delayType = 5;
             p.reverbType = 5;
             p.reverbSize = 0.2f;
             p.dimensionTone = 0.1f;
         }},
        {"ultra saver", [] (MarloFxParameters& p) { p.performanceMode = 3; }, noChange},
        {"effects switched off in the silence", noChange,
         [] (MarloFxParameters& p) { p.chorus = p.ensemble = p.dimension = p.delayEnabled = p.sparkleGlowEnabled = false; }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Fx skipping, running;
        running.setSilenceSkipping (false);
        auto parameters = everyEffectOn();
        c.sound (parameters);
        for (auto* fx : {&skipping, &running})
            fx->prepare (sampleRate, blockSize);

        bool everSettled = false;
        for (int burst = 0; burst < 2; ++burst)
        {
            auto sound = noise (1600, 0.4f, burst + 1);
            sound.left.resize (sound.left.size() + silenceSamples);
            sound.right.resize (sound.right.size() + silenceSamples);
            auto reference = sound;
            for (int start = 0; start < sound.size(); start += blockSize)
            {
                if (start == 1600 + silenceSamples / 2)
                    c.changeInSilence (parameters);
                const auto n = std::min (blockSize, sound.size() - start);
                skipping.process (sound.left.data() + start, sound.right.data() + start, n, parameters);
                running.process (reference.left.data() + start, reference.right.data() + start, n, parameters);
                // Both engines must settle at least once, and must be settled at the end of each
                // burst, so the skipping path is really used.
                everSettled = everSettled || skipping.isSettled();
            }
            EXPECT_TRUE (bitIdentical (sound.left, reference.left));
            EXPECT_TRUE (bitIdentical (sound.right, reference.right));
            EXPECT_TRUE (skipping.isSettled());
        }
        EXPECT_TRUE (everSettled);
    }
}

struct ReverbCase
{
    int type;
    int performanceMode;
};

// Runs once per reverb type and performance mode, with denormals flushed as in FxTest.
class ReverbStabilityTest : public ::testing::TestWithParam<ReverbCase>
{
protected:
    juce::ScopedNoDenormals noDenormals;
};

// After a burst, the reverberation alone decays window by window to 120 dB below its peak
// within 30 s, for every type, size and amount extreme, in every performance mode.
TEST_P (ReverbStabilityTest, DecaysMonotonicallyBelowMinus120Decibels)
{
    // 4000-sample windows at 16 kHz are a quarter second. The window limit of 30 · 16000 / 4000 =
    // 120 covers 30 s.
    constexpr int sampleRate = 16000;
    constexpr int blockSize = 4000;
    constexpr int windowsLimit = 30 * sampleRate / blockSize;
    const auto [type, mode] = GetParam();

    for (const auto size : {0.0f, 1.0f})
    {
        for (const auto amount : {0.0f, 1.0f})
        {
            SCOPED_TRACE ("size " + std::to_string (size) + ", amount " + std::to_string (amount));
            Fx fx;
            fx.prepare (sampleRate, blockSize);
            MarloFxParameters parameters;
            parameters.reverb = true;
            parameters.reverbType = type;
            parameters.reverbSize = size;
            parameters.reverbAmount = amount;
            // Damping is 0 so the reverb holds its energy as long as the settings allow.
            parameters.reverbDamp = 0.0f;
            parameters.reverbMix = 1.0f;
            parameters.performanceMode = mode;

            auto burst = noise (blockSize, 0.5f, 13);
            fx.process (burst.left.data(), burst.right.data(), blockSize, parameters);

            // With a silent input the output is the wet signal alone. Window energy smooths
            // over the beating of neighbouring modes; the peaks give the -120 dB criterion.
            std::vector<float> windowPeaks;
            // Starts at the largest double so the first window always passes the energy check.
            double previousEnergy = std::numeric_limits<double>::max();
            StereoBuffer block (blockSize);
            while (static_cast<int> (windowPeaks.size()) < windowsLimit)
            {
                std::fill (block.left.begin(), block.left.end(), 0.0f);
                std::fill (block.right.begin(), block.right.end(), 0.0f);
                fx.process (block.left.data(), block.right.data(), blockSize, parameters);

                float peak = 0.0f;
                double energy = 0.0;
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto l = block.left[static_cast<size_t> (i)];
                    const auto r = block.right[static_cast<size_t> (i)];
                    ASSERT_TRUE (std::isfinite (l) && std::isfinite (r));
                    peak = std::max ({peak, std::abs (l), std::abs (r)});
                    energy += static_cast<double> (l) * l + static_cast<double> (r) * r;
                }
                // Each window's energy may not exceed the one before, so a late swell fails here.
                ASSERT_LE (energy, previousEnergy) << "window " << windowPeaks.size();
                previousEnergy = energy;
                windowPeaks.push_back (peak);
                // A factor of 1e-6 in amplitude is -120 dB, since 20·log10(1e-6) = -120.
                if (peak < windowPeaks.front() * 1.0e-6f)
                    break;
            }
            // The first window must be loud enough that the -120 dB check means something.
            ASSERT_GT (windowPeaks.front(), 1.0e-3f);
            EXPECT_LT (windowPeaks.back(), windowPeaks.front() * 1.0e-6f) << "after " << windowPeaks.size() << " windows";
        }
    }
}

// 6 types times 4 modes gives 24 parameter cases.
std::vector<ReverbCase> everyReverbCase()
{
    std::vector<ReverbCase> cases;
    for (int type = 0; type < 6; ++type)
        for (int mode = 0; mode < 4; ++mode)
            cases.push_back ({type, mode});
    return cases;
}

// Names each instance from its parameters, for example type3_mode1.
INSTANTIATE_TEST_SUITE_P (EveryTypeAndMode, ReverbStabilityTest, ::testing::ValuesIn (everyReverbCase()),
                          [] (const auto& info) {
                              return "type" + std::to_string (info.param.type) + "_mode" +
                                     std::to_string (info.param.performanceMode);
                          });
} // namespace
