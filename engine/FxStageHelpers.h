#pragma once

#include <cmath>

// Small per-sample steps shared by the effect stages.
namespace fxstage
{
// One-pole step: the state moves toward x by the factor k.
inline void moveToward (float& state, float x, float k) noexcept
{
    state += (x - state) * k;
}

// A one-pole high-pass (the input minus its low-passed state) followed by a one-pole low-pass;
// returns the low-pass state.
inline float bandLimit (float x, float& highPassState, float& lowPassState, float highPassK, float lowPassK) noexcept
{
    moveToward (highPassState, x, highPassK);
    moveToward (lowPassState, x - highPassState, lowPassK);
    return lowPassState;
}

// Advances a phase in cycles by frequencyHz for one sample and keeps its fractional part.
inline void advancePhase (float& phase, float frequencyHz, float invSampleRate) noexcept
{
    phase += frequencyHz * invSampleRate;
    // floor by truncation, exact below 2^31 (and without a library call on the baseline).
    const auto truncated = std::abs (phase) < 2147483648.0f ? static_cast<float> (static_cast<int> (phase)) : std::floor (phase);
    phase -= truncated > phase ? truncated - 1.0f : truncated;
}
} // namespace fxstage
