#pragma once

#include "VoiceLanes.h"

#include <algorithm>

// The state of one trapezoidal state-variable filter stage (two integrators); the lane
// section in VoiceFilterLanes.h runs it.
struct VoiceStateVariableFilter
{
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;

    void reset() noexcept
    {
        ic1eq = 0.0f;
        ic2eq = 0.0f;
    }
};

namespace VoiceFilter
{
enum Model : int
{
    silk = 0,
    ladder = 1,
    ripple = 2
};

enum Routing : int
{
    serial = 0,
    parallel = 1,
    split = 2
};

// The prewarped cutoffs g of several stages at once, sr being the rate limited to 8 kHz and up.
template <typename Float> inline Float prewarpedCutoffs (Float cutoff, float sr) noexcept
{
    namespace lanes = VoiceLanes;
    constexpr float pi = 3.14159265358979f;
    const auto w = lanes::select (cutoff < 18.0f, lanes::splat<Float> (18.0f * pi),
                                  pi * lanes::min (cutoff, lanes::splat<Float> (0.42f * sr)));
    const auto x = w / sr;
    // Polynomial tangent: accurate enough below 0.42 of the rate, and never near its pole.
    const auto g = x * (1.0f + x * x * (0.3333314f + 0.1333924f * x * x));
    return lanes::max (lanes::min (g, lanes::splat<Float> (3.0f)), lanes::splat<Float> (0.0001f));
}

inline float stageRate (double sampleRate) noexcept
{
    return static_cast<float> (std::max (sampleRate, 8000.0));
}

// How far drive 1 raises a model's drive gain, and resonance 1 lowers its damping from 2; an
// out-of-range model acts as the nearest valid one.
inline float driveScale (int model) noexcept
{
    constexpr float scales[]{3.0f, 6.0f, 4.2f};
    return scales[std::clamp (model, 0, 2)];
}

inline float resonanceScale (int model) noexcept
{
    constexpr float scales[]{1.66f, 1.92f, 1.78f};
    return scales[std::clamp (model, 0, 2)];
}

// The integrator gains a1, a2, a3 of prewarped cutoffs g and dampings k, for one stage or
// four lanes.
template <typename Value> void integratorGains (Value g, Value k, Value& a1, Value& a2, Value& a3) noexcept
{
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}
} // namespace VoiceFilter
