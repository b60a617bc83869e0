#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The envelope step shared by a voice's amplitude envelope and its four auxiliary
// envelopes, and the curve that bends a linear envelope level.
namespace VoiceEnvelope
{
constexpr std::int32_t idle = 0;
constexpr std::int32_t attack = 1;
constexpr std::int32_t decay = 2;
constexpr std::int32_t sustain = 3;
constexpr std::int32_t release = 4;

// A release ends here: exp (-10.8197784), the level the release factors are built to reach.
constexpr float endLevel = 0.00002f;

// One sample of an attack / decay / sustain / release envelope whose state may live in
// separate fields. Returns the new level limited to 0..1.
inline float advance (float& level, std::int32_t& stage, float attackStep, float decayStep, float sustainLevel,
                      float releaseFactor) noexcept
{
    switch (stage)
    {
        case attack:
            level += attackStep;
            if (level >= 1.0f)
            {
                level = 1.0f;
                // Without a decay the level stays at full, whatever the sustain says.
                stage = (sustainLevel >= 0.99999f || !(decayStep > 0.0f)) ? sustain : decay;
            }
            break;
        case decay:
            level -= decayStep;
            if (level <= sustainLevel)
            {
                level = sustainLevel;
                stage = sustain;
            }
            break;
        case release:
            level *= releaseFactor;
            if (level < endLevel)
            {
                level = 0.0f;
                stage = idle;
            }
            break;
        default:
            break;
    }

    return std::clamp (level, 0.0f, 1.0f);
}

// Bends a level in 0..1: curve 0.5 leaves it linear, 0 squares it (slow start), 1 takes
// its square root (fast start).
inline float applyCurve (float level, float curve) noexcept
{
    if (std::abs (curve - 0.5f) < 0.000001f)
        return level;

    const auto exponent = curve < 0.0f ? 2.0f : std::exp2 (2.0f * (0.5f - std::min (curve, 1.0f)));
    return std::pow (std::clamp (level, 0.0f, 1.0f), exponent);
}
} // namespace VoiceEnvelope

// One of the voice's gesture, body, spectral and filter envelopes.
struct VoiceAuxiliaryEnvelope
{
    float level = 0.0f;
    float attackStep = 1.0f;
    float decayStep = 1.0f;
    float sustainLevel = 1.0f;
    float releaseFactor = 0.999f;
    std::int32_t stage = VoiceEnvelope::idle;

    void trigger() noexcept
    {
        level = 0.0f;
        stage = VoiceEnvelope::attack;
    }

    void beginRelease() noexcept
    {
        if (stage != VoiceEnvelope::idle)
            stage = VoiceEnvelope::release;
    }

    void forceStop() noexcept
    {
        level = 0.0f;
        stage = VoiceEnvelope::idle;
    }

    float advance() noexcept { return VoiceEnvelope::advance (level, stage, attackStep, decayStep, sustainLevel, releaseFactor); }
};
