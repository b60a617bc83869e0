/*
 * Checks SolvaneModulationEngine in two ways: its static shape functions against hand-worked
 * numbers, and processBlock through a fixture prepared at 1000 Hz, where one second is 1000
 * samples. Each fixture run turns (message, position) pairs into a MidiBuffer, and the engine's
 * state carries over from one run to the next. silentParams and steppedEnvelopeParams switch on
 * only the source under test. The last test steps a per-sample ReferenceLfo alongside the engine,
 * and the engine's block loop must match it bit for bit.
 */
#include "SolvaneModulationEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using Engine = SolvaneModulationEngine;
using Params = SolvaneModulationParameters;

// Absolute tolerance for shape results; checks that need exact bits use framesIdentical or
// sameBits instead.
constexpr float tolerance = 1.0e-5f;

juce::MidiMessage noteOn (int note, int velocity = 127)
{
    return juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity));
}
juce::MidiMessage noteOff (int note)
{
    return juce::MidiMessage::noteOff (1, note);
}
juce::MidiMessage controller (int number, int value)
{
    return juce::MidiMessage::controllerEvent (1, number, value);
}

// Every source off except what a test switches on, so each test sees only its own source.
Params silentParams()
{
    Params params;
    for (auto& lfo : params.lfos)
        lfo.enabled = false;
    for (auto& source : params.randomSources)
        source.enabled = false;
    for (auto& envelope : params.motionEnvelopes)
        envelope.enabled = false;
    return params;
}

// A motion envelope with exact per-sample steps at 1000 Hz: attack 0.125 and decay 0.0625
// per sample, sustain 0.5, value equal to level (linear curve, no velocity sensitivity).
Params steppedEnvelopeParams()
{
    // At 1000 Hz, 0.008 s of attack is 8 samples, so the level climbs 1/8 per sample, and 8
    // samples of decay cover the 0.5 drop to sustain. The release of 0.01 s is 10 samples.
    auto params = silentParams();
    auto& envelope = params.motionEnvelopes[0];
    envelope.enabled = true;
    envelope.attack = 0.008f;
    envelope.decay = 0.008f;
    envelope.sustain = 0.5f;
    envelope.release = 0.01f;
    envelope.curve = 0.5f;
    envelope.velocity = 0.0f;
    return params;
}

struct ModulationEngineFixture : ::testing::Test
{
    ModulationEngineFixture() { engine.prepare (1000.0); }

    ModulationFrame run (int numSamples, const Params& params,
                         std::initializer_list<std::pair<juce::MidiMessage, int>> events = {})
    {
        juce::MidiBuffer midi;
        for (const auto& [message, position] : events)
            midi.addEvent (message, position);
        return engine.processBlock (numSamples, params, midi);
    }

    Engine engine;
};

bool framesIdentical (const ModulationFrame& a, const ModulationFrame& b)
{
    // Compares the bytes of the whole frame, so every float must match bit for bit, which is
    // stricter than ==.
    return std::memcmp (&a, &b, sizeof (ModulationFrame)) == 0;
}
} // namespace

TEST (SolvaneModulationEngineShapes, LfoWaveformsAtQuarterPhases)
{
    struct Case
    {
        int shape;
        float phase;
        float expected;
    };
    // Shape 0 is a sine, 1 a triangle from −1 at phase 0 to +1 at 0.5, and 2 a saw 2p − 1. Stepped
    // at phase 0.1 equals the sine at 1/16. Phases 1.25 and −0.25 read the saw at 0.25 and 0.75.
    const Case cases[] = {
        {0, 0.0f, 0.0f},        {0, 0.25f, 1.0f},  {0, 0.5f, 0.0f},        {0, 0.75f, -1.0f}, {0, 0.1f, 0.58778525f},
        {1, 0.0f, -1.0f},       {1, 0.25f, 0.0f},  {1, 0.5f, 1.0f},        {1, 0.75f, 0.0f},  {2, 0.0f, -1.0f},
        {2, 0.25f, -0.5f},      {2, 0.5f, 0.0f},   {2, 0.75f, 0.5f},       {3, 0.0f, 0.0f},   {3, 0.25f, 1.0f},
        {3, 0.5f, 0.0f},        {3, 0.75f, -1.0f}, {3, 0.1f, 0.38268343f}, {2, 1.25f, -0.5f}, {2, -0.25f, 0.5f}, // phase wraps
        {9, 0.1f, 0.38268343f}, {-4, 0.25f, 1.0f}, // shape clamps to Stepped / Sine
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "shape " << c.shape << " phase " << c.phase);
        EXPECT_NEAR (Engine::renderLfoShape (c.phase, c.shape), c.expected, tolerance);
    }
}

TEST (SolvaneModulationEngineShapes, BendBiasAndEnvelopeCurve)
{
    struct BipolarCase
    {
        float value, bend, bias, expected;
    };
    // The cases fit this model. Value 0 maps to u = 0.5, k = (bend − 0.5)·2 sets the power 1 +
    // 4|k|, and u^5 gives 2·0.5⁵ − 1 = −0.9375. Bias, clamped to [0, 1], adds (bias − 0.5)·1.2,
    // and the sum is clamped to [−1, 1], so 0.7 + 0.6 gives 1.
    const BipolarCase bipolarCases[] = {
        {0.3f, 0.5f, 0.5f, 0.3f},     // neutral
        {0.0f, 1.0f, 0.5f, -0.9375f}, // k = 1: u^5
        {0.0f, 0.0f, 0.5f, 0.9375f},  // k = -1: 1 - (1 - u)^5
        {0.0f, 0.75f, 0.5f, -0.75f},  // k = 0.5: u^3
        {0.0f, -0.3f, 0.5f, 0.9375f}, // negative bend counts as k = -1
        {0.2f, 0.5004f, 0.5f, 0.2f},  // |k| below 0.001 stays straight
        {0.0f, 0.5f, 1.0f, 0.6f},     // full bias offset
        {0.0f, 0.5f, -2.0f, -0.6f},   // negative bias
        {0.7f, 0.5f, 3.0f, 1.0f},     // clamped to 1
        {3.0f, 0.5f, 0.5f, 1.0f},     // input clamped before shaping
    };
    for (const auto& c : bipolarCases)
    {
        SCOPED_TRACE (testing::Message() << "value " << c.value << " bend " << c.bend << " bias " << c.bias);
        EXPECT_NEAR (Engine::shapeBipolar (c.value, c.bend, c.bias), c.expected, tolerance);
    }

    struct CurveCase
    {
        float level, curve, expected;
    };
    // The cases fit level^(2^(1 − 2c)) with c clamped to [0, 1]. Curve 0 squares the level (0.25 →
    // 0.0625), 0.5 is linear and 1 takes the square root. The level is clamped to [0, 1] first.
    const CurveCase curveCases[] = {
        {0.25f, 0.0f, 0.0625f}, {0.25f, 0.5f, 0.25f}, {0.25f, 1.0f, 0.5f}, {0.25f, -1.0f, 0.0625f},
        {0.25f, 4.0f, 0.5f},    {1.5f, 0.5f, 1.0f},   {-0.2f, 0.0f, 0.0f},
    };
    for (const auto& c : curveCases)
    {
        SCOPED_TRACE (testing::Message() << "level " << c.level << " curve " << c.curve);
        EXPECT_NEAR (Engine::shapeEnvelopeValue (c.level, c.curve), c.expected, tolerance);
    }
}

TEST (SolvaneModulationEngineShapes, RandomGeneratorIsXorshift)
{
    // Pins both the returned value and the new state for two draws, so any change to the
    // generator's steps or to its mapping to a float fails here.
    std::uint32_t state = 0x9E3779B9u;
    EXPECT_NEAR (Engine::nextRandomBipolar (state), -0.90411079f, 1.0e-7f);
    EXPECT_EQ (state, 0x510C4619u);
    EXPECT_NEAR (Engine::nextRandomBipolar (state), -0.63802361f, 1.0e-7f);
    EXPECT_EQ (state, 0xE02E553Eu);
}

TEST_F (ModulationEngineFixture, MotionEnvelopeWalksThroughItsStages)
{
    const auto params = steppedEnvelopeParams();
    // The expected values assume release multiplies the level by this factor each sample, so over
    // its 10 samples the level falls by a factor of 0.00001.
    const auto releaseStep = std::pow (0.00001f, 0.1f);

    struct Step
    {
        const char* what;
        std::vector<std::pair<juce::MidiMessage, int>> events;
        int numSamples;
        int stage;
        float value;
        float progress;
    };
    // Block lengths add up on one timeline. 4 samples reach half the attack, 8 reach the peak and
    // switch to decay with progress 0, 12 give 1 − 4·0.0625 = 0.75, and 16 land on sustain. Stages
    // are 0 idle, 1 attack, 2 decay, 3 sustain and 4 release.
    const std::vector<Step> steps = {
        {"half-way up the attack", {{noteOn (60), 0}}, 4, 1, 0.5f, 0.5f},
        {"peak reached, decay starts", {}, 4, 2, 1.0f, 0.0f},
        {"half-way down the decay", {}, 4, 2, 0.75f, 0.5f},
        {"sustain reached", {}, 4, 3, 0.5f, 0.5f},
        {"sustain holds", {}, 50, 3, 0.5f, 0.5f},
        {"releasing", {{noteOff (60), 0}}, 4, 4, 0.5f * std::pow (releaseStep, 4.0f), 1.0f - std::pow (releaseStep, 4.0f)},
        {"released to idle", {}, 10, 0, 0.0f, 0.0f},
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        juce::MidiBuffer midi;
        for (const auto& [message, position] : step.events)
            midi.addEvent (message, position);
        const auto frame = engine.processBlock (step.numSamples, params, midi);
        EXPECT_EQ (frame.motionEnvelopeStages[0], step.stage);
        EXPECT_NEAR (frame.motionEnvelopeValues[0], step.value, 1.0e-4f);
        EXPECT_NEAR (frame.motionEnvelopeProgress[0], step.progress, 1.0e-4f);
    }
}

TEST_F (ModulationEngineFixture, SustainExtremesAndRetrigger)
{
    struct Case
    {
        float sustain;
        int stageAfterPeak;
        float valueAfterPeak;
    };
    // Attack 8 samples: after 9 the envelope has just left the peak.
    const Case cases[] = {{1.0f, 3, 1.0f}, {0.0f, 2, 0.9375f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "sustain " << c.sustain);
        engine.reset();
        auto params = steppedEnvelopeParams();
        params.motionEnvelopes[0].sustain = c.sustain;
        // 16 decay samples make one decay step 1/16 at sustain 0, so 8 attack samples plus one
        // decay sample leave 0.9375. At sustain 1 the envelope goes from the peak straight to
        // sustain.
        params.motionEnvelopes[0].decay = 0.016f;
        auto frame = run (9, params, {{noteOn (60), 0}});
        EXPECT_EQ (frame.motionEnvelopeStages[0], c.stageAfterPeak);
        EXPECT_NEAR (frame.motionEnvelopeValues[0], c.valueAfterPeak, tolerance);

        // A zero sustain settles in the sustain stage at 0, not idle.
        frame = run (100, params);
        EXPECT_EQ (frame.motionEnvelopeStages[0], 3);
        EXPECT_NEAR (frame.motionEnvelopeValues[0], c.sustain, tolerance);
    }

    // A note during the release climbs again from where the level stands.
    const auto params = steppedEnvelopeParams();
    // Attack and decay take 16 of these 20 samples, then the note off runs one release sample.
    run (20, params, {{noteOn (60), 0}});
    auto frame = run (1, params, {{noteOff (60), 0}});
    const auto releasing = frame.motionEnvelopeValues[0];
    ASSERT_EQ (frame.motionEnvelopeStages[0], 4);
    // A different note retriggers the attack, which adds one 0.125 step to the released level
    // instead of restarting from 0.
    frame = run (1, params, {{noteOn (64), 0}});
    EXPECT_EQ (frame.motionEnvelopeStages[0], 1);
    EXPECT_NEAR (frame.motionEnvelopeValues[0], releasing + 0.125f, tolerance);
}

TEST_F (ModulationEngineFixture, NotesAndPedalDecideWhenTheReleaseStarts)
{
    auto params = steppedEnvelopeParams();
    // A 10 s release holds a released envelope in stage 4 for the whole check, so stage 4 against
    // stage 3 shows whether the release began.
    params.motionEnvelopes[0].release = 10.0f;

    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> events;
        int stage;
    };
    // CC 64 counts as down at 64 and above and up at 63 and below. CC 123 is all notes off, 121
    // resets controllers and 120 is all sound off. Repeated note-ons of one key hold it once.
    const Case cases[] = {
        {"note off releases", {noteOn (60), noteOff (60)}, 4},
        {"velocity 0 is a note off", {noteOn (60), noteOn (60, 0)}, 4},
        {"same note twice counts once", {noteOn (60), noteOn (60), noteOff (60)}, 4},
        {"another note still held", {noteOn (60), noteOn (62), noteOff (60)}, 3},
        {"note off of an unheld note", {noteOn (60), noteOff (61)}, 3},
        {"pedal holds the sustain", {controller (64, 127), noteOn (60), noteOff (60)}, 3},
        {"pedal up releases", {controller (64, 127), noteOn (60), noteOff (60), controller (64, 0)}, 4},
        {"pedal up with a note held", {controller (64, 100), noteOn (60), controller (64, 63)}, 3},
        {"all notes off waits for the pedal", {noteOn (60), controller (64, 64), controller (123, 0)}, 3},
        {"all notes off, then pedal up", {noteOn (60), controller (64, 64), controller (123, 0), controller (64, 0)}, 4},
        {"all notes off without pedal", {noteOn (60), noteOn (62), controller (123, 0)}, 4},
        {"reset controllers lifts the pedal", {controller (64, 127), noteOn (60), noteOff (60), controller (121, 0)}, 4},
        {"all sound off stops at once", {noteOn (60), controller (120, 0)}, 0},
        {"all sound off clears the pedal",
         {controller (64, 127), noteOn (60), controller (120, 0), noteOn (62), noteOff (62)},
         4},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        engine.reset();
        ModulationFrame frame;
        for (const auto& message : c.events)
            frame = run (20, params, {{message, 0}});
        EXPECT_EQ (frame.motionEnvelopeStages[0], c.stage);
    }
}

TEST_F (ModulationEngineFixture, LowVelocitiesShareOneGain)
{
    struct Case
    {
        int velocity;
        float sensitivity;
        float expected;
    };
    // The cases fit a gain of 1 + (v − 1)·sensitivity, with v = velocity/127 floored at 0.05.
    // Velocity 1 at sensitivity 0.5 gives 1 − 0.95·0.5 = 0.525.
    const Case cases[] = {
        {127, 0.35f, 1.0f}, {64, 1.0f, 64.0f / 127.0f}, {64, 0.5f, 1.0f + (64.0f / 127.0f - 1.0f) * 0.5f},
        {6, 1.0f, 0.05f}, // 6/127 is below 0.05
        {1, 0.5f, 0.525f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "velocity " << c.velocity << " sensitivity " << c.sensitivity);
        engine.reset();
        auto params = steppedEnvelopeParams();
        // With sustain 1 the level stays at 1 after the 8-sample attack, so the value at sample 20
        // is the velocity gain alone.
        params.motionEnvelopes[0].sustain = 1.0f;
        params.motionEnvelopes[0].velocity = c.sensitivity;
        const auto frame = run (20, params, {{noteOn (60, c.velocity), 0}});
        EXPECT_NEAR (frame.motionEnvelopeValues[0], c.expected, tolerance);
    }

    // At full level and full sensitivity the output is the note's float velocity itself,
    // exactly (velocities whose quotient by 127 rounds differently from the product).
    for (const int velocity : {72, 104})
    {
        SCOPED_TRACE (testing::Message() << "velocity " << velocity);
        engine.reset();
        auto params = steppedEnvelopeParams();
        params.motionEnvelopes[0].sustain = 1.0f;
        params.motionEnvelopes[0].velocity = 1.0f;
        const auto frame = run (20, params, {{noteOn (60, velocity), 0}});
        EXPECT_EQ (frame.motionEnvelopeValues[0], noteOn (60, velocity).getFloatVelocity());
    }
}

TEST_F (ModulationEngineFixture, EventsOutsideTheBlockActAtItsEdges)
{
    const auto params = steppedEnvelopeParams();

    // A position past the 4-sample block takes effect only at its end: the stage is attack, but no
    // sample has advanced yet.
    auto frame = run (4, params, {{noteOn (60), 1000}});
    EXPECT_EQ (frame.motionEnvelopeStages[0], 1);
    EXPECT_EQ (frame.motionEnvelopeValues[0], 0.0f);

    engine.reset();
    // A negative position acts at sample 0, so four 0.125 attack steps reach 0.5.
    frame = run (4, params, {{noteOn (60), -5}});
    EXPECT_NEAR (frame.motionEnvelopeValues[0], 0.5f, tolerance);

    engine.reset();
    // Position 2 leaves 2 attack samples in the block.
    frame = run (4, params, {{noteOn (60), 2}});
    EXPECT_NEAR (frame.motionEnvelopeValues[0], 0.25f, tolerance);
}

TEST_F (ModulationEngineFixture, EmptyBlockReturnsThePreviousFrameAndIgnoresMidi)
{
    const auto params = steppedEnvelopeParams();
    const auto before = run (4, params, {{noteOn (60), 0}});
    // In an empty block the MIDI is dropped, not kept for the next block.
    const auto empty = run (0, params, {{controller (120, 0), 0}, {noteOff (60), 0}});
    EXPECT_TRUE (framesIdentical (before, empty));

    const auto after = run (4, params);
    // Only 4 + 4 attack samples reach the peak and stage 2, which shows that neither the
    // all-sound-off nor the note off was applied.
    EXPECT_EQ (after.motionEnvelopeStages[0], 2);
}

TEST_F (ModulationEngineFixture, LfoAndRandomRatesAreClamped)
{
    struct Case
    {
        float rate;
        float expectedPhase;
    };
    // Phase after 10 samples is rate·10/1000, with the rate clamped to [0.001, 20] Hz, so 50 Hz
    // gives 0.2.
    const Case cases[] = {{0.0f, 0.00001f}, {0.25f, 0.0025f}, {50.0f, 0.2f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "LFO rate " << c.rate);
        engine.reset();
        auto params = silentParams();
        params.lfos[1].enabled = true;
        params.lfos[1].rate = c.rate;
        const auto frame = run (10, params);
        EXPECT_NEAR (frame.lfoPhases[1], c.expectedPhase, 1.0e-6f);
    }

    // Above 1 Hz a random source still draws one new target per second.
    engine.reset();
    auto params = silentParams();
    params.randomSources[0].enabled = true;
    // With smooth 0 and depth 1 the output is the held target itself.
    params.randomSources[0].rate = 5.0f;
    params.randomSources[0].smooth = 0.0f;
    params.randomSources[0].depth = 1.0f;
    // The first target still holds at sample 990. It is the same value a fresh engine shows at its
    // first sample.
    auto frame = run (990, params);
    EXPECT_NEAR (frame.randomValues[0], -0.0160847306f, 1.0e-6f);
    // By sample 1010 a second has passed, and the next target, drawn from the generator at the
    // state given below, is in place.
    frame = run (20, params);
    std::uint32_t state = 0xC87DF0EFu;
    EXPECT_NEAR (frame.randomValues[0], Engine::nextRandomBipolar (state), 1.0e-6f);
}

TEST_F (ModulationEngineFixture, LfoOutputFollowsShapeOffsetAndDepth)
{
    auto params = silentParams();
    auto& lfo = params.lfos[0];
    lfo.enabled = true;
    lfo.rate = 1.0f;
    lfo.shape = 1;
    lfo.phase = 0.25f;
    lfo.depth = 0.5f;
    lfo.smooth = 0.0f;

    // Phase 0.25 plus offset 0.25 is the triangle's peak.
    auto frame = run (250, params);
    // lfoPhases reports the running phase without the offset: 250 samples at 1 Hz. The triangle's
    // peak of 1 times depth 0.5 gives the value.
    EXPECT_NEAR (frame.lfoPhases[0], 0.25f, 1.0e-5f);
    EXPECT_NEAR (frame.lfoValues[0], 0.5f, 1.0e-4f);

    // With smoothing the output lags behind the rising waveform.
    engine.reset();
    // Smooth 1 gives a 0.35 s time constant (smooth² · 0.35, as in ReferenceLfo), which leaves the
    // output well short of the target after 0.25 s.
    lfo.smooth = 1.0f;
    frame = run (250, params);
    EXPECT_GT (frame.lfoValues[0], 0.0f);
    EXPECT_LT (frame.lfoValues[0], 0.4f);
}

TEST_F (ModulationEngineFixture, SmoothingTimeConstantsBiasAndDepth)
{
    // LFO 1 parked on a Stepped step whose value is 1 (phase offset 0.26, slowest rate), and
    // random source 2 on its first target after a reset (0.745655179; no new draw this soon):
    // each smoothed output then rises as 1 - exp(-n / (rate x t)) towards its target.
    constexpr float randomTarget = 0.745655179f;
    struct Case
    {
        const char* what;
        bool lfo;
        float smooth, bias, depth;
        int samples;
        float expected;
    };
    // Rise of a one-pole smoother after the given samples at 1000 Hz, with a time constant in
    // seconds.
    const auto rise = [] (int samples, double seconds)
    { return static_cast<float> (1.0 - std::exp (-samples / (1000.0 * seconds))); };
    // LFO time constants are smooth² · 0.35 s and random ones smooth² · 2.4 + 0.0015 s; smooth
    // 0.0001 jumps straight to the target. Bias 1 gives min(0.7457 + 0.6, 1)·0.5 = 0.5.
    const Case cases[] = {
        {"LFO unsmoothed", true, 0.0f, 0.5f, 1.0f, 1, 1.0f},
        {"LFO smooth 1", true, 1.0f, 0.5f, 1.0f, 100, rise (100, 0.35)},
        {"LFO smooth 0.5 at half depth", true, 0.5f, 0.5f, 0.5f, 100, 0.5f * rise (100, 0.25 * 0.35)},
        {"random smooth at the threshold is instant", false, 0.0001f, 0.5f, 1.0f, 1, randomTarget},
        {"random smooth just above it", false, 0.0002f, 0.5f, 1.0f, 1, randomTarget * rise (1, 0.0002 * 0.0002 * 2.4 + 0.0015)},
        {"random smooth 0.5", false, 0.5f, 0.5f, 1.0f, 100, randomTarget * rise (100, 0.25 * 2.4 + 0.0015)},
        {"random bias clamps before depth", false, 0.0f, 1.0f, 0.5f, 1, 0.5f},
        {"random negative bias", false, 0.0f, 0.0f, 0.5f, 1, (randomTarget - 0.6f) * 0.5f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        engine.reset();
        auto params = silentParams();
        if (c.lfo)
        {
            auto& lfo = params.lfos[0];
            // Fields are enabled, rate, depth, phase offset, smooth, bend, bias and shape.
            lfo = {true, 0.0f, c.depth, 0.26f, c.smooth, 0.5f, c.bias, 3};
        }
        else
        {
            // Fields are enabled, rate, depth, smooth and bias.
            params.randomSources[1] = {true, 0.0f, c.depth, c.smooth, c.bias};
        }
        const auto frame = run (c.samples, params);
        EXPECT_NEAR (c.lfo ? frame.lfoValues[0] : frame.randomValues[1], c.expected, 1.0e-4f);
    }
}

TEST_F (ModulationEngineFixture, SourcesSwitchedOffPauseAndResume)
{
    // Off for a while and on again equals never switched off: phase, smoothed value and
    // generator state wait; the envelope, in contrast, is stopped.
    auto on = steppedEnvelopeParams();
    on.lfos[2] = {true, 1.7f, 0.9f, 0.1f, 0.5f, 0.3f, 0.6f, 0};
    on.randomSources[0] = {true, 1.0f, 1.0f, 0.3f, 0.5f};
    auto off = on;
    off.lfos[2].enabled = false;
    off.randomSources[0].enabled = false;
    off.motionEnvelopes[0].enabled = false;

    // The reference never pauses and gets no notes: it runs the same 800 + 700 samples.
    Engine reference;
    reference.prepare (1000.0);
    reference.processBlock (800, on, {});
    const auto expected = reference.processBlock (700, on, {});

    // This note starts envelope 0, which the test expects to be idle after the pause even though
    // the note is never released.
    run (800, on, {{noteOn (60), 0}});
    const auto paused = run (50, off);
    EXPECT_EQ (paused.lfoValues[2], 0.0f);
    EXPECT_EQ (paused.randomValues[0], 0.0f);
    const auto resumed = run (700, on);

    EXPECT_EQ (resumed.lfoValues[2], expected.lfoValues[2]);
    EXPECT_EQ (resumed.lfoPhases[2], expected.lfoPhases[2]);
    EXPECT_EQ (resumed.randomValues[0], expected.randomValues[0]);
    EXPECT_EQ (resumed.motionEnvelopeStages[0], 0);
}

TEST_F (ModulationEngineFixture, BypassFreezesPhasesAndGivesAZeroFrame)
{
    auto params = steppedEnvelopeParams();
    for (auto& lfo : params.lfos)
    {
        lfo.enabled = true;
        lfo.rate = 3.0f;
        lfo.depth = 1.0f;
    }
    for (auto& source : params.randomSources)
    {
        source.enabled = true;
        source.depth = 1.0f;
        source.smooth = 0.0f;
    }

    // All sources run at depth 1 and a note starts the envelope, so every check below starts from
    // non-zero output.
    const auto running = run (100, params, {{noteOn (60), 0}});
    ASSERT_NE (running.lfoValues[0], 0.0f);
    ASSERT_NE (running.randomValues[0], 0.0f);
    ASSERT_NE (running.motionEnvelopeStages[0], 0);

    auto bypassed = params;
    bypassed.modulationBypass = true;
    const auto frame = run (100, bypassed, {{noteOn (62), 10}});

    // Bypass leaves only the phases in the frame, standing where they stopped, and zeros
    // everywhere else.
    ModulationFrame expected;
    expected.lfoPhases = running.lfoPhases;
    EXPECT_TRUE (framesIdentical (frame, expected));

    // Switched back on, the LFO goes on from its frozen phase; the envelope stayed stopped.
    const auto resumed = run (100, params);
    // 100 samples at 3 Hz add 0.3 to the frozen phase.
    EXPECT_NEAR (resumed.lfoPhases[0], running.lfoPhases[0] + 0.3f, 1.0e-5f);
    EXPECT_EQ (resumed.motionEnvelopeStages[0], 0);
}

TEST (SolvaneModulationEngineReset, TwoEnginesAfterResetGiveIdenticalFrames)
{
    Params params;
    for (auto& lfo : params.lfos)
        lfo.depth = 0.8f;
    for (auto& source : params.randomSources)
    {
        source.depth = 1.0f;
        source.rate = 1.0f;
        source.smooth = 0.0f;
    }
    params.lfos[1].shape = 3;
    params.lfos[2].shape = 2;

    Engine fresh;
    fresh.prepare (48000.0);

    Engine used;
    used.prepare (48000.0);
    juce::MidiBuffer noise;
    noise.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8)90), 3);
    noise.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 5);
    // 200 blocks of notes, pedal and random draws leave state for reset to clear.
    for (int block = 0; block < 200; ++block)
        used.processBlock (512, params, noise);
    used.reset();

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 67, (juce::uint8)100), 17);
    for (int block = 0; block < 120; ++block)
    {
        SCOPED_TRACE (block);
        // Both engines get the same channel-2 note at sample 17 of block 3, and every frame must
        // match byte for byte.
        const auto a = fresh.processBlock (480, params, block == 3 ? midi : juce::MidiBuffer{});
        const auto b = used.processBlock (480, params, block == 3 ? midi : juce::MidiBuffer{});
        ASSERT_TRUE (framesIdentical (a, b));
    }

    // The first random segment after a reset starts from fixed targets.
    Engine engine;
    engine.prepare (1000.0);
    // Other tests rely on these first targets of random sources 0 and 1.
    const auto frame = engine.processBlock (1, params, {});
    EXPECT_NEAR (frame.randomValues[0], -0.0160847306f, 1.0e-7f);
    EXPECT_NEAR (frame.randomValues[1], 0.745655179f, 1.0e-7f);
}

namespace
{
// One LFO stepped sample by sample through the public shape functions, with its increment and
// smoothing step worked out as the engine documents them.
struct ReferenceLfo
{
    // Follows the engine's clamps for rate and smooth. The phase and increment are doubles, and
    // the engine's must round the same way.
    ReferenceLfo (const Params::LfoSettings& settings, double sampleRate) : lfo (settings)
    {
        increment = static_cast<double> (juce::jlimit (0.001f, 20.0f, lfo.rate)) / sampleRate;
        const auto s = juce::jlimit (0.0f, 1.0f, lfo.smooth);
        const auto seconds = s * s * 0.35f;
        // When the time is a microsecond or less, the coefficient stays 1 and the output follows
        // the shaped value with no lag.
        if (seconds > 0.000001f)
            coefficient = static_cast<float> (1.0 - std::exp (-1.0 / (sampleRate * static_cast<double> (seconds))));
    }

    void step (int numSamples)
    {
        // Offset, bend and bias are clamped once per call; the shape index goes in unclamped
        // because renderLfoShape clamps it.
        const auto offset = juce::jlimit (0.0f, 1.0f, lfo.phase);
        const auto bend = juce::jlimit (0.0f, 1.0f, lfo.bend);
        const auto bias = juce::jlimit (0.0f, 1.0f, lfo.bias);
        for (int n = 0; n < numSamples; ++n)
        {
            phase += increment;
            // The phase wraps in double; the float offset is added afterwards and wrapped again,
            // so an offset of 1 reads as 0.
            phase -= std::floor (phase);
            auto p = static_cast<float> (phase) + offset;
            p -= std::floor (p);
            const auto shaped = Engine::shapeBipolar (Engine::renderLfoShape (p, lfo.shape), bend, bias);
            smoothed += (shaped - smoothed) * coefficient;
        }
    }

    // Depth, clamped to [0, 1], scales the smoothed value, and the product is clamped to [−1, 1].
    float value() const { return juce::jlimit (-1.0f, 1.0f, smoothed * juce::jlimit (0.0f, 1.0f, lfo.depth)); }

    Params::LfoSettings lfo;
    double increment = 0.0;
    float coefficient = 1.0f;
    // Running phase in [0, 1) without the offset; cast to float, it must equal the frame's
    // lfoPhases.
    double phase = 0.0;
    float smoothed = 0.0f;
};

bool sameBits (float a, float b)
{
    // Compares stored bits, so −0 and +0 count as different.
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

// The engine's LFO loop gives every block's value and phase bit for bit as the per-sample
// reference: every shape, both bends, offsets that carry the phase past 1, phases that land
// exactly on 0 and 1, the slowest and fastest rates, with and without smoothing.
TEST (SolvaneModulationEngineLfoLoop, MatchesThePerSampleReferenceBitForBit)
{
    struct Case
    {
        const char* what;
        double sampleRate;
        Params::LfoSettings lfo;
        int blockSize = 0; // 0: blocks of changing lengths
    };
    // At 1024 Hz a 16 Hz rate steps by exactly 1/64, so phases land on 0 and 1. The last case
    // clamps every setting, e.g. rate 50 → 20, offset 3 → 1 and shape 9 → 3.
    const Case cases[] = {
        {"sine, neutral, smoothed", 48000.0, {true, 0.06f, 0.192f, 0.0f, 0.6f, 0.5f, 0.5f, 0}},
        {"sine, rising bend, bias, offset", 48000.0, {true, 3.0f, 1.0f, 0.7f, 0.3f, 0.8f, 0.4f, 0}},
        {"triangle, falling bend", 48000.0, {true, 20.0f, 0.8f, 0.25f, 0.0f, 0.1f, 0.9f, 1}},
        {"saw, negative bend, full offset", 44100.0, {true, 7.5f, 1.0f, 1.0f, 0.2f, -0.4f, 0.5f, 2}},
        {"stepped, bend just off straight", 48000.0, {true, 0.9f, 0.6f, 0.5f, 1.0f, 0.5004f, 0.0f, 3}},
        {"stepped, rising bend, offset", 44100.0, {true, 11.0f, 1.0f, 0.3f, 0.1f, 0.9f, 0.7f, 3}},
        {"stepped, falling bend, steps landing on 0 and 1", 1024.0, {true, 16.0f, 0.9f, 0.75f, 0.0f, 0.2f, 0.5f, 3}, 96},
        {"exact steps onto 0 and 1", 1024.0, {true, 16.0f, 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 2}, 96},
        {"slowest rate", 48000.0, {true, 0.0f, 1.0f, 0.999f, 0.0f, 0.7f, 0.5f, 0}},
        {"settings out of range", 1000.0, {true, 50.0f, 2.0f, 3.0f, -1.0f, 2.0f, -1.0f, 9}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto params = silentParams();
        params.lfos[1] = c.lfo;
        Engine engine;
        engine.prepare (c.sampleRate);
        ReferenceLfo reference (c.lfo, c.sampleRate);

        for (int block = 0; block < 40; ++block)
        {
            // Lengths run 1, 390, 79, …, so block edges fall at varied phases.
            const auto numSamples = c.blockSize > 0 ? c.blockSize : 1 + (block * 389) % 700;
            const auto frame = engine.processBlock (numSamples, params, {});
            reference.step (numSamples);
            ASSERT_TRUE (sameBits (frame.lfoValues[1], reference.value())) << "block " << block;
            ASSERT_TRUE (sameBits (frame.lfoPhases[1], static_cast<float> (reference.phase))) << "block " << block;
        }
    }
}
