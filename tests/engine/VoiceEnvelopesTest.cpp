/*
 * Checks VoiceAuxiliaryEnvelope by setting its stage, level and per-sample steps directly and
 * calling advance a set number of times. It then compares the stage and level reached, and also
 * covers trigger, beginRelease, forceStop and VoiceEnvelope::applyCurve.
 */
#include "VoiceEnvelopes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct EnvelopeCase
{
    const char* name;
    VoiceAuxiliaryEnvelope envelope;
    int samples;
    std::int32_t expectedStage;
    float expectedLevel;
};

// Sets the fields directly, so a case can start in any stage at any level without trigger.
VoiceAuxiliaryEnvelope makeEnvelope (std::int32_t stage, float level, float attackStep, float decayStep, float sustain,
                                     float releaseFactor)
{
    VoiceAuxiliaryEnvelope e;
    e.stage = stage;
    e.level = level;
    e.attackStep = attackStep;
    e.decayStep = decayStep;
    e.sustainLevel = sustain;
    e.releaseFactor = releaseFactor;
    return e;
}
} // namespace

TEST (VoiceEnvelope, StageTransitions)
{
    using namespace VoiceEnvelope;
    // Attack caps at 1 and goes to sustain when sustain is 1 or decayStep is 0, else to decay.
    // Decay stops at sustainLevel rather than the 0.4 it would reach. In release, 0.5¹⁵ still
    // releases and 0.5¹⁶ ends in idle at 0.
    const EnvelopeCase cases[]{
        {"attack still rising", makeEnvelope (attack, 0.0f, 0.25f, 0.1f, 0.5f, 0.9f), 3, attack, 0.75f},
        {"attack to sustain at full sustain", makeEnvelope (attack, 0.0f, 0.5f, 0.1f, 1.0f, 0.9f), 2, sustain, 1.0f},
        {"attack to decay", makeEnvelope (attack, 0.0f, 0.5f, 0.1f, 0.5f, 0.9f), 2, decay, 1.0f},
        {"no decay step holds full level", makeEnvelope (attack, 0.0f, 0.5f, 0.0f, 0.5f, 0.9f), 2, sustain, 1.0f},
        {"attack overshoot is capped", makeEnvelope (attack, 0.9f, 0.3f, 0.1f, 1.0f, 0.9f), 1, sustain, 1.0f},
        {"decay lands on sustain", makeEnvelope (decay, 1.0f, 0.2f, 0.2f, 0.5f, 0.9f), 3, sustain, 0.5f},
        {"sustain holds", makeEnvelope (sustain, 0.5f, 0.2f, 0.2f, 0.5f, 0.9f), 100, sustain, 0.5f},
        {"idle holds", makeEnvelope (idle, 0.0f, 0.2f, 0.2f, 0.5f, 0.9f), 10, idle, 0.0f},
        {"release above the end level", makeEnvelope (release, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f), 15, release, 1.0f / 32768.0f},
        {"release ends below the end level", makeEnvelope (release, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f), 16, idle, 0.0f},
        {"release factor 0 ends at once", makeEnvelope (release, 0.7f, 1.0f, 1.0f, 1.0f, 0.0f), 1, idle, 0.0f},
    };

    // Each case is copied because advance changes it and cases is const.
    for (auto c : cases)
    {
        SCOPED_TRACE (c.name);
        float returned = -1.0f;
        for (int n = 0; n < c.samples; ++n)
            returned = c.envelope.advance();
        EXPECT_EQ (c.envelope.stage, c.expectedStage);
        EXPECT_NEAR (c.envelope.level, c.expectedLevel, 1.0e-6f);
        // advance returns the level it has just set.
        EXPECT_EQ (returned, c.envelope.level);
    }
}

TEST (VoiceEnvelope, TriggerReleaseAndStop)
{
    using namespace VoiceEnvelope;
    auto e = makeEnvelope (idle, 0.0f, 0.1f, 0.1f, 0.5f, 0.9f);
    e.beginRelease();
    EXPECT_EQ (e.stage, idle);

    e.trigger();
    EXPECT_EQ (e.stage, attack);
    EXPECT_EQ (e.level, 0.0f);
    e.advance();
    e.advance();
    // beginRelease keeps the current level of 0.2 from two steps, and the next sample multiplies
    // it by 0.9.
    e.beginRelease();
    EXPECT_EQ (e.stage, release);
    EXPECT_NEAR (e.level, 0.2f, 1.0e-7f);
    e.advance();
    EXPECT_NEAR (e.level, 0.18f, 1.0e-7f);

    e.forceStop();
    EXPECT_EQ (e.stage, idle);
    EXPECT_EQ (e.level, 0.0f);
}

TEST (VoiceEnvelope, Curve)
{
    struct CurveCase
    {
        float curve, level, expected;
    };
    // The cases fit level^(2^(1 − 2c)) with c clamped to [0, 1]: c 0.25 gives the exponent √2, and
    // c −3 reads as 0, so 0.5² = 0.25.
    const CurveCase cases[]{
        {0.5f, 0.25f, 0.25f},
        {0.5f, 0.7f, 0.7f},
        {0.0f, 0.25f, 0.0625f},
        {1.0f, 0.25f, 0.5f},
        {-3.0f, 0.5f, 0.25f},
        {7.0f, 0.25f, 0.5f},
        {0.25f, 0.25f, std::pow (0.25f, std::sqrt (2.0f))},
        {0.0f, 1.5f, 1.0f},
        {0.5000001f, 0.3f, 0.3f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "curve " << c.curve << " level " << c.level);
        EXPECT_NEAR (VoiceEnvelope::applyCurve (c.level, c.curve), c.expected, 1.0e-6f);
    }
}
