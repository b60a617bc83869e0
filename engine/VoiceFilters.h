#pragma once

#include "VoiceLanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// One trapezoidal state-variable filter stage (two integrators).
struct VoiceStateVariableFilter
{
    enum Mode : int
    {
        lowPass = 0,
        bandPass = 1,
        highPass = 2,
        notch = 3
    };

    float ic1eq = 0.0f;
    float ic2eq = 0.0f;

    void reset() noexcept
    {
        ic1eq = 0.0f;
        ic2eq = 0.0f;
    }

    // One sample with coefficients g (prewarped cutoff) and k (damping); returns the output
    // of the mode, an out-of-range mode acting as the nearest valid one.
    float process (float x, float g, float k, int mode) noexcept
    {
        const auto a1 = 1.0f / (1.0f + g * (g + k));
        const auto a2 = g * a1;
        const auto a3 = g * a2;
        return processWithGains (x, a1, a2, a3, k, mode);
    }

    // process with the integrator gains a1 = 1 / (1 + g (g + k)), a2 = g a1 and a3 = g a2
    // worked out beforehand, for a caller that runs several samples or channels with them.
    float processWithGains (float x, float a1, float a2, float a3, float k, int mode) noexcept
    {
        const auto d = x - ic2eq;
        const auto bp = a1 * ic1eq + a2 * d;
        const auto lp = ic2eq + a2 * ic1eq + a3 * d;
        ic1eq = 2.0f * bp - ic1eq;
        ic2eq = 2.0f * lp - ic2eq;

        switch (std::clamp (mode, 0, 3))
        {
            case lowPass:
                return lp;
            case bandPass:
                return bp;
            case highPass:
                return x - k * bp - lp;
            default:
                return (x - k * bp - lp) + lp;
        }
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

// Filter coefficients that depend only on cutoff, resonance, drive, model and rate; a
// caller that runs several samples or channels with the same settings computes them once.
struct StageCoefficients
{
    float g = 0.0001f;
    float k = 2.0f;
    float a1 = 1.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float driveGain = 1.0f;
    float driveTanh = 1.0f;
    int model = silk;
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

// A stage's model, damping and drive gain; its drive normaliser stays 1 and its cutoff unset.
inline StageCoefficients makeStageSettings (float resonance, float drive, int model) noexcept
{
    constexpr float driveScales[]{3.0f, 6.0f, 4.2f};
    constexpr float resonanceScales[]{1.66f, 1.92f, 1.78f};

    StageCoefficients c;
    c.model = std::clamp (model, 0, 2);
    const auto d = std::clamp (drive, 0.0f, 1.0f);
    const auto r = std::clamp (resonance, 0.0f, 1.0f);
    c.driveGain = 1.0f + driveScales[c.model] * d;
    c.k = std::clamp (2.0f - resonanceScales[c.model] * r, 0.08f, 2.0f);
    return c;
}

inline bool hasDrive (const StageCoefficients& c) noexcept
{
    return c.driveGain > 1.0001f;
}

// The integrator gains a1, a2, a3 of prewarped cutoffs g and dampings k, for one stage or
// four lanes.
template <typename Value> void integratorGains (Value g, Value k, Value& a1, Value& a2, Value& a3) noexcept
{
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// Sets g and the integrator gains that follow from it and k.
inline void setPrewarpedCutoff (StageCoefficients& c, float g) noexcept
{
    c.g = g;
    integratorGains (g, c.k, c.a1, c.a2, c.a3);
}

inline StageCoefficients makeStageCoefficients (float cutoff, float resonance, float drive, int model, double sampleRate) noexcept
{
    auto c = makeStageSettings (resonance, drive, model);
    if (hasDrive (c))
        c.driveTanh = std::tanh (c.driveGain);
    setPrewarpedCutoff (c, prewarpedCutoffs (VoiceLanes::splat (cutoff), stageRate (sampleRate))[0]);
    return c;
}

// Stage A with the model's colouring, then for a non-zero slope a second identical stage B,
// on an input that has been through the drive already.
inline float processDrivenStage (float input, VoiceStateVariableFilter& stageA, VoiceStateVariableFilter& stageB,
                                 const StageCoefficients& c, int mode, int slope) noexcept
{
    auto y = stageA.processWithGains (input, c.a1, c.a2, c.a3, c.k, mode);
    if (c.model == ladder)
        y = 0.88f * y + 0.12f * stageA.ic2eq;
    else if (c.model == ripple)
        y = 0.86f * y + 0.14f * (input - stageA.ic2eq);

    if (slope != 0)
        y = stageB.processWithGains (y, c.a1, c.a2, c.a3, c.k, mode);

    return y;
}

// One filter of a voice on one channel: optional drive, stage A with the model's colouring,
// and for a non-zero slope a second identical stage B.
inline float processStage (float input, VoiceStateVariableFilter& stageA, VoiceStateVariableFilter& stageB,
                           const StageCoefficients& c, int mode, int slope) noexcept
{
    if (hasDrive (c))
        input = std::tanh (input * c.driveGain) / c.driveTanh;
    return processDrivenStage (input, stageA, stageB, c, mode, slope);
}
} // namespace VoiceFilter
