#pragma once

#include "VoiceFilters.h"
#include "VoiceLanes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The filter section of several voices at once, one voice per lane: both filters (stage A, and
// B for a non-zero slope) on both channels, their routing and mix, the low-focus and air-damping
// one-poles. Each lane runs the same operations in the same order as one voice's section alone;
// what a voice skips (a faded-out filter, a section fully dry, a stage B at slope 0) becomes a
// lane mask that keeps its state and passes its input through.
template <std::size_t laneCount> struct VoiceFilterLanes
{

    static constexpr int channels = 2;
    static constexpr int stageChannels = 4; // left and right of filter 1, then of filter 2

    // Per sample: all bits set where the lane's section runs, or one filter of it.
    std::int32_t runs[laneCount];
    std::int32_t runsFilter[2][laneCount];
    std::int32_t drives[2][laneCount];
    float tone[channels][laneCount];
    float mix[2][laneCount];
    float wet[laneCount];
    float semitones[stageChannels][laneCount];
    float baseCutoff[2][laneCount];
    float damping[2][laneCount];
    float driveGain[2][laneCount];
    float driveNormaliser[2][laneCount];
    float balance[laneCount];

    // Per block, set with the per-sample values.
    std::int32_t mode[2][laneCount];
    std::int32_t secondStage[2][laneCount];
    std::int32_t ladder[2][laneCount];
    std::int32_t ripple[2][laneCount];
    std::int32_t serial[laneCount];
    std::int32_t split[laneCount];
    float lowFocusCoefficient[laneCount];
    float lowFocusAmount[laneCount];
    float airCoefficient[laneCount];

    // State: integrators by filter, stage (A, B) and channel; then the two one-poles per channel.
    float ic1eq[2][2][channels][laneCount];
    float ic2eq[2][2][channels][laneCount];
    float lowFocusState[channels][laneCount];
    float airDampingState[channels][laneCount];

    float output[channels][laneCount];

    // One filter's settings of the range in a lane: its mode, whether a second stage follows (a
    // non-zero slope) and its model's colouring.
    void setFilterShape (int filter, std::size_t lane, int model, int filterMode, int slope) noexcept
    {
        const auto clampedModel = std::clamp (model, 0, 2);
        mode[filter][lane] = filterMode;
        secondStage[filter][lane] = slope != 0 ? -1 : 0;
        ladder[filter][lane] = clampedModel == VoiceFilter::ladder ? -1 : 0;
        ripple[filter][lane] = clampedModel == VoiceFilter::ripple ? -1 : 0;
    }
};

// The engine's bank: a lane for each of its voices.
constexpr std::size_t voiceFilterBankLanes = 24;

namespace VoiceFilterSection
{
// The eight-lane form compiled for AVX2 (SOLVANE_VOICE_AVX2 builds only), on lanes
// firstLane .. firstLane + 7 of the engine's bank.
void runAvx2 (VoiceFilterLanes<voiceFilterBankLanes>& bank, int firstLane, float maxCutoff, float stageRate) noexcept;

inline namespace SOLVANE_VOICE_ISA_NAMESPACE
{
// One trapezoidal state-variable stage lane by lane, with integrator gains a1, a2, a3 and damping
// k; mode 0 (or below) is low pass, 1 band pass, 2 high pass and 3 (or above) notch. The state
// moves only where update is set.
// A mode of 0 to 3 in sharedMode stands for every lane's (clamped) mode, -1 for modes that differ.
template <typename Float>
inline Float processStage (Float x, float* ic1eqOut, float* ic2eqOut, Float a1, Float a2, Float a3, Float k,
                           VoiceLanes::IntOf<Float> mode, int sharedMode, VoiceLanes::IntOf<Float> update,
                           Float& ic2eqAfter) noexcept
{
    namespace lanes = VoiceLanes;
    const auto ic1eq = lanes::load<Float> (ic1eqOut);
    const auto ic2eq = lanes::load<Float> (ic2eqOut);
    const auto d = x - ic2eq;
    const auto bp = a1 * ic1eq + a2 * d;
    const auto lp = ic2eq + a2 * ic1eq + a3 * d;
    lanes::store (ic1eqOut, lanes::select (update, 2.0f * bp - ic1eq, ic1eq));
    ic2eqAfter = 2.0f * lp - ic2eq;
    lanes::store (ic2eqOut, lanes::select (update, ic2eqAfter, ic2eq));

    switch (sharedMode)
    {
        case 0:
            return lp;
        case 1:
            return bp;
        case 2:
            return x - k * bp - lp;
        case 3:
            return (x - k * bp - lp) + lp;
        default:
            break;
    }
    const auto hp = x - k * bp - lp;
    return lanes::select (mode <= 0, lp, lanes::select (mode == 1, bp, lanes::select (mode == 2, hp, hp + lp)));
}

// Lanes firstLane .. firstLane + width - 1 of the bank, one sample.
template <typename Float, std::size_t laneCount>
inline void run (VoiceFilterLanes<laneCount>& l, int firstLane, float maxCutoff, float stageRate) noexcept
{
    namespace lanes = VoiceLanes;
    using Int = lanes::IntOf<Float>;
    const auto f = firstLane;
    const auto loadInt = [f] (const std::int32_t* source) { return lanes::load<Int> (source + f); };
    const auto load = [f] (const float* source) { return lanes::load<Float> (source + f); };

    const auto runs = loadInt (l.runs);
    const Float tone[2]{load (l.tone[0]), load (l.tone[1])};
    const Float e[2]{load (l.mix[0]), load (l.mix[1])};

    // One filter on both channels: the drive's tanh, stage A with the model's colouring, stage B.
    const auto runFilter = [&] (int filter, const Float (&input)[2], Float (&output)[2])
    {
        const auto update = runs & loadInt (l.runsFilter[filter]);
        // A filter off in every lane keeps its states and passes its input, as the selects would.
        if (!lanes::anySet (update))
        {
            output[0] = input[0];
            output[1] = input[1];
            return;
        }
        const auto drives = loadInt (l.drives[filter]);
        const auto driveGain = load (l.driveGain[filter]);
        const auto driveNormaliser = load (l.driveNormaliser[filter]);
        const auto k = load (l.damping[filter]);
        const auto mode = loadInt (l.mode[filter]);
        const auto secondStage = update & loadInt (l.secondStage[filter]);
        const auto ladder = loadInt (l.ladder[filter]);
        const auto ripple = loadInt (l.ripple[filter]);
        // The voices of one sound share a filter's shape: where every lane does, the stages take
        // it directly rather than select among all of them.
        const auto sharedMode = lanes::anySet (mode != mode[0]) ? -1 : std::clamp (static_cast<int> (mode[0]), 0, 3);
        const auto plainModel = !lanes::anySet (ladder | ripple);
        const auto ladderModel = lanes::allSet (ladder);
        const auto rippleModel = lanes::allSet (ripple) && !lanes::anySet (ladder);
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto cutoffs =
                lanes::max (lanes::min (load (l.baseCutoff[filter]) * lanes::exp2 (load (l.semitones[2 * filter + ch]) / 12.0f),
                                        lanes::splat<Float> (maxCutoff)),
                            lanes::splat<Float> (20.0f));
            const auto g = VoiceFilter::prewarpedCutoffs (cutoffs, stageRate);
            Float a1, a2, a3;
            VoiceFilter::integratorGains (g, k, a1, a2, a3);
            // With no lane driving, the select below would keep every input.
            const auto driven = lanes::anySet (drives)
                                    ? lanes::select (drives, lanes::tanh (input[ch] * driveGain) / driveNormaliser, input[ch])
                                    : input[ch];
            Float ic2eqAfter;
            auto y = processStage (driven, l.ic1eq[filter][0][ch] + f, l.ic2eq[filter][0][ch] + f, a1, a2, a3, k, mode,
                                   sharedMode, update, ic2eqAfter);
            if (ladderModel)
                y = 0.88f * y + 0.12f * ic2eqAfter;
            else if (rippleModel)
                y = 0.86f * y + 0.14f * (driven - ic2eqAfter);
            else if (!plainModel)
                y = lanes::select (ladder, 0.88f * y + 0.12f * ic2eqAfter,
                                   lanes::select (ripple, 0.86f * y + 0.14f * (driven - ic2eqAfter), y));
            // Stage B only where a lane has it; the others take stage A's output.
            if (lanes::anySet (secondStage))
            {
                Float unused;
                y = lanes::select (secondStage,
                                   processStage (y, l.ic1eq[filter][1][ch] + f, l.ic2eq[filter][1][ch] + f, a1, a2, a3, k, mode,
                                                 sharedMode, secondStage, unused),
                                   y);
            }
            output[ch] = lanes::select (update, y, input[ch]);
        }
    };

    Float f1[2];
    runFilter (0, tone, f1);
    const auto serial = loadInt (l.serial);
    const Float in2[2]{lanes::select (serial, tone[0] + e[0] * (f1[0] - tone[0]), tone[0]),
                       lanes::select (serial, tone[1] + e[0] * (f1[1] - tone[1]), tone[1])};
    Float f2[2];
    runFilter (1, in2, f2);

    // At balance 0 a split routing feeds the left channel from filter 1 and the right from filter 2.
    const auto balance = load (l.balance);
    const auto split = loadInt (l.split);
    const Float parallel[2]{
        (1.0f - balance) * f1[0] + balance * f2[0],
        lanes::select (split, (1.0f - balance) * f2[1] + balance * f1[1], (1.0f - balance) * f1[1] + balance * f2[1])};

    const auto wet = load (l.wet);
    const auto lowFocusCoefficient = load (l.lowFocusCoefficient);
    const auto lowFocusAmount = load (l.lowFocusAmount);
    const auto airCoefficient = load (l.airCoefficient);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto mix = (e[0] * (1.0f - e[1]) * f1[ch] + (1.0f - e[0]) * e[1] * f2[ch] + e[0] * e[1] * parallel[ch]) / wet;
        const auto lowFocusBefore = load (l.lowFocusState[ch]);
        const auto lowFocus = lowFocusBefore + lowFocusCoefficient * (mix - lowFocusBefore);
        const auto z = mix + lowFocusAmount * lowFocus;
        const auto airBefore = load (l.airDampingState[ch]);
        const auto air = airBefore + airCoefficient * (z - airBefore);
        lanes::store (l.lowFocusState[ch] + f, lanes::select (runs, lowFocus, lowFocusBefore));
        lanes::store (l.airDampingState[ch] + f, lanes::select (runs, air, airBefore));
        lanes::store (l.output[ch] + f, lanes::select (runs, tone[ch] + wet * (air - tone[ch]), tone[ch]));
    }
}
} // namespace SOLVANE_VOICE_ISA_NAMESPACE
} // namespace VoiceFilterSection
