#pragma once

#include "SolvaneVoice.h"
#include "VoiceLanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// The per-sample values of a voice that all its players share: envelope factors, the glided
// settings and the amplitude level of the sample, and how many players it renders.
struct VoicePlayerFactors
{
    float phaseB, m1, transient, materialNorm;
    float gestureFactor, bodyFundamental, bodyPartials, spectral;
    float wood, glass, metal, crystal, shapeGrain, shapeEdge, partial2Weight, partial3Weight;
    float level;
    int rendered;
};

namespace VoicePlayers
{
constexpr int strikePosition = 5;
constexpr int hybridPosition = 6;

// renderRange compiled for AVX2 with eight players per vector; only in builds that have that
// copy (SOLVANE_VOICE_AVX2), and only to be called where the processor runs AVX2.
void renderRangeAvx2 (SolvaneVoice& v, const float* table, const VoicePlayerFactors* factors, int count, float* left,
                      float* right) noexcept;

inline namespace SOLVANE_VOICE_ISA_NAMESPACE
{
// A player's near / far and stereo-depth gain from its depth random value, the same in the
// per-count tables and in the block values (there a lane group at a time).
template <typename Value> inline Value depthGain (const SolvaneVoice& voice, Value depth) noexcept
{
    using std::clamp;
    using VoiceLanes::clamp;
    return clamp (1.0f + 0.42f * (0.5f - depth) * 2.0f * (voice.nearFarBalance - 0.5f) -
                      0.34f * depth * (voice.stereoDepth - 0.42f),
                  0.54f, 1.46f);
}

// Fills v.playerBlockValues from the voice's settings, each value by the expression render
// would otherwise evaluate every sample.
template <typename Float> inline void prepareBlock (SolvaneVoice& v) noexcept
{
    namespace lanes = VoiceLanes;
    constexpr int width = lanes::widthOf<Float>;
    auto& b = v.playerBlockValues;
    const auto t = v.inharmonicity * v.inharmonicity;
    const auto seatDenominator = static_cast<float> (std::max (v.playerCount, 2) - 1);
    const auto bodyShift = (v.contactPosition - 0.5f) * 0.052f;
    for (int first = 0; first < SolvaneVoice::maxPlayers; first += width)
    {
        Float fi;
        for (int lane = 0; lane < width; ++lane)
            fi[lane] = static_cast<float> (first + lane);
        const auto inc = lanes::load<Float> (v.playerPhaseIncrement + first);
        const auto toneRandom = lanes::load<Float> (v.playerToneRandom + first);

        const auto spread = (fi / seatDenominator - 0.5f) * v.tension * 0.018f;
        const auto rnd = lanes::load<Float> (v.playerResonanceRandom + first) * v.resonanceVariation * 0.068f;
        const auto toneBalance = 1.0f + 0.3f * v.toneVariation * toneRandom;
        lanes::store (b.partial2Ratio + first, 2.0f + spread + rnd + bodyShift + (0.012f + 0.004f * fi) * t);
        lanes::store (b.partial3Ratio + first,
                      3.0f + 1.7f * spread - 0.75f * rnd + 1.7f * bodyShift + (0.031f + 0.006f * fi) * t);
        lanes::store (b.partial2Balance + first, toneBalance);
        lanes::store (b.partial3Balance + first, 2.0f - toneBalance);

        for (int material = 0; material < SolvaneVoice::PlayerBlockValues::fadedMaterials; ++material)
        {
            const auto ratio = SolvaneVoice::PlayerBlockValues::materialAntiAliasRatios[material];
            lanes::store (b.materialFade[material] + first, lanes::clamp ((0.48f - lanes::abs (inc * ratio)) / 0.1f, 0.0f, 1.0f));
        }

        const auto bowRandom = lanes::load<Float> (v.playerBowRandom + first);
        lanes::store (b.bowPhaseRate + first, 0.7f + 0.2f * fi);
        lanes::store (b.bowRatio + first, 6.0f + 2.0f * lanes::abs (bowRandom));
        lanes::store (b.bowWeight + first, bowRandom * (0.62f + 0.38f * lanes::abs (bowRandom)));
        lanes::store (b.scrapeRatio + first, 10.0f + 8.0f * v.edge + 1.5f * fi);
        lanes::store (b.grainRatio + first, 17.0f + 13.0f * lanes::abs (toneRandom));
        lanes::store (b.grainPhaseRate + first, 1.3f + 0.4f * fi);

        const auto threshold =
            lanes::max (lanes::splat<Float> (0.0f), lanes::load<Float> (v.playerEntryRandom + first)) * v.timingVariation * 0.66f;
        lanes::store (b.entryThreshold + first, threshold);
        lanes::store (b.entryRampLength + first, lanes::max (1.0f - threshold, lanes::splat<Float> (0.05f)));
        lanes::store (b.depthGain + first, depthGain (v, lanes::load<Float> (v.playerDepthRandom + first)));
    }
}

// Adds each lane of left to sums[0] and of right to sums[1], lane by lane in order, the two
// sums side by side (sums[2] and sums[3] collect nothing of use).
inline void addInPlayerOrder (VoiceLanes::Float4& sums, VoiceLanes::Float4 left, VoiceLanes::Float4 right) noexcept
{
    const auto first = __builtin_shufflevector (left, right, 0, 4, 1, 5);
    const auto second = __builtin_shufflevector (left, right, 2, 6, 3, 7);
    for (const auto pairs : {first, second})
    {
        sums += pairs;
        sums += __builtin_shufflevector (pairs, pairs, 2, 3, 2, 3);
    }
}

inline void addInPlayerOrder (VoiceLanes::Float4& sums, VoiceLanes::Float8 left, VoiceLanes::Float8 right) noexcept
{
    addInPlayerOrder (sums, __builtin_shufflevector (left, left, 0, 1, 2, 3), __builtin_shufflevector (right, right, 0, 1, 2, 3));
    addInPlayerOrder (sums, __builtin_shufflevector (left, left, 4, 5, 6, 7), __builtin_shufflevector (right, right, 4, 5, 6, 7));
}

// The players' sums of count samples (at most the source chunk's length), with each sample's
// factors, into left and right, each scaled by the balance gains of its rendered count. One lane
// per player in groups of the vector's width (four or eight); a player at or above a sample's
// rendered count keeps its phase and adds nothing. The values that only the block's settings
// decide come from v.playerBlockValues. Partial by partial, each lane runs the scalar
// expressions of one player, with the factors that all players share multiplied together
// first; the work goes partial by partial over the samples, so what a partial needs is fetched
// once, and each sample's partials still add up in the same order. The lanes are summed in
// player order.
template <typename Float>
inline void renderRange (SolvaneVoice& v, const float* table, const VoicePlayerFactors* factors, int count, float* left,
                         float* right) noexcept
{
    namespace lanes = VoiceLanes;
    constexpr int width = lanes::widthOf<Float>;
    constexpr int groupCount = SolvaneVoice::maxPlayers / width;
    constexpr int rows = SolvaneVoice::sourceChunkLength;
    count = std::clamp (count, 0, rows);

    // The groups that the range's largest rendered count needs; a group above a sample's own
    // count keeps its phases and adds -0 at that sample.
    auto mostRendered = 0;
    for (int s = 0; s < count; ++s)
        mostRendered = std::max (mostRendered, factors[s].rendered);
    const auto groups = (mostRendered + width - 1) / width;

    // Phases in table steps from here on (see VoiceLanes::sineAtPosition).
    constexpr float steps = 4096.0f;
    const auto t = v.inharmonicity * v.inharmonicity;
    const auto& b = v.playerBlockValues;

    Float fi[groupCount]{};
    for (int g = 0; g < groupCount; ++g)
        for (int lane = 0; lane < width; ++lane)
            fi[g][lane] = static_cast<float> (g * width + lane);

    float phaseB[rows];
    Float q[rows][groupCount];
    Float sum[rows][groupCount];
    for (int g = 0; g < groups; ++g)
    {
        const auto first = g * width;
        const auto inc = lanes::load<Float> (v.playerPhaseIncrement + first);
        const auto start = lanes::load<Float> (v.playerPhase + first);
        // Each phase steps from the last, so the wrap sits in a chain through the range. A phase
        // below 1 stepping by less than 1 stays below 2, where taking 1 off is exactly frac;
        // should a lane ever leave that range, the range is stepped again with frac itself.
        const auto stepAll = [&] (auto wrap)
        {
            auto phase = start;
            for (int s = 0; s < count; ++s)
            {
                const auto p = wrap (phase + inc);
                phase = lanes::select (fi[g] < static_cast<float> (factors[s].rendered), p, phase);
                q[s][g] = p * steps;
            }
            return phase;
        };
        auto inRange = fi[g] == fi[g];
        auto phase = stepAll (
            [&inRange] (Float stepped)
            {
                inRange &= (stepped >= 0.0f) & (stepped < 2.0f);
                return lanes::select (stepped < 1.0f, stepped, stepped - 1.0f);
            });
        if (!lanes::allSet (inRange))
            phase = stepAll ([] (Float stepped) { return lanes::frac (stepped); });
        lanes::store (v.playerPhase + first, phase);
    }
    for (int s = 0; s < count; ++s)
        phaseB[s] = factors[s].phaseB * steps;

    // Core partials.
    for (int g = 0; g < groups; ++g)
    {
        const auto first = g * width;
        const auto r2 = lanes::load<Float> (b.partial2Ratio + first);
        const auto r3 = lanes::load<Float> (b.partial3Ratio + first);
        const auto balance2 = lanes::load<Float> (b.partial2Balance + first);
        const auto balance3 = lanes::load<Float> (b.partial3Balance + first);
        for (int s = 0; s < count; ++s)
        {
            const auto& f = factors[s];
            const auto spectralSecond = 1.0f + 0.48f * (f.spectral - 1.0f);
            const auto fundamentalGain = v.fundamentalWeight * v.fundamental * f.bodyFundamental;
            const auto partial2Gain = f.partial2Weight * v.partial2Layer * f.bodyPartials * f.gestureFactor * spectralSecond;
            const auto partial3Gain = f.partial3Weight * v.partial3Layer * f.bodyPartials * f.gestureFactor * f.spectral;
            const auto x = q[s][g];
            sum[s][g] = lanes::sineAtPosition (table, x) * fundamentalGain +
                        lanes::sineAtPosition (table, r2 * x) * (balance2 * partial2Gain) +
                        lanes::sineAtPosition (table, r3 * x) * (balance3 * partial3Gain);
        }
    }

    // One optional partial at phase ratio x p + (step x player + offsetScale x phaseB), at the
    // samples where it is on; a material's partial fades out near half the rate by its
    // per-player fade.
    const auto addPartial =
        [&] (float ratio, float step, float offsetScale, auto isOn, auto amplitudeOf, const float* fade = nullptr)
    {
        for (int g = 0; g < groups; ++g)
        {
            const auto stepOffset = (step * fi[g]) * steps;
            const auto fades = fade != nullptr ? lanes::load<Float> (fade + g * width) : lanes::splat<Float> (1.0f);
            for (int s = 0; s < count; ++s)
            {
                const auto& f = factors[s];
                if (!isOn (f))
                    continue;
                auto x = lanes::sineAtPosition (table, ratio * q[s][g] + (stepOffset + offsetScale * phaseB[s]));
                if (fade != nullptr)
                    x *= fades;
                sum[s][g] += x * amplitudeOf (f);
            }
        }
    };
    const auto always = [] (const VoicePlayerFactors&) { return true; };

    if (v.subOctaveWeight > 0.000001f)
        addPartial (0.5f, 0.0f, 0.0f, always,
                    [&v] (const auto& f) { return v.subOctaveWeight * v.fundamentalWeight * f.bodyFundamental; });
    if (v.octaveUpWeight > 0.000001f)
        addPartial (2.0f, 0.13f, 0.0f, always, [&v] (const auto& f) { return v.octaveUpWeight * v.partial3Layer * f.spectral; });
    if (v.cavity > 0.000001f)
        addPartial (0.5f + 0.006f * t, 0.031f, 0.0f, always,
                    [&v] (const auto& f) { return v.cavity * 0.105f * v.bodyWeight * f.bodyPartials; });
    addPartial (
        1.5f + 0.018f * t, 0.0f, 0.08f, [] (const auto& f) { return f.wood > 0.00001f; },
        [&v] (const auto& f) { return f.wood * 0.12f * (1.18f - 0.12f * v.spectralTilt) * f.materialNorm * f.bodyPartials; },
        b.materialFade[0]);
    addPartial (
        4.01f + 0.085f * t, 0.07f, 0.0f, [] (const auto& f) { return f.glass > 0.00001f; },
        [&v] (const auto& f) { return f.glass * 0.092f * v.airLayer * f.materialNorm * f.spectral; }, b.materialFade[1]);
    addPartial (
        5.37f + 0.18f * t, 0.0f, -0.13f, [] (const auto& f) { return f.metal > 0.00001f; },
        [] (const auto& f) { return f.metal * 0.084f * (0.72f + 0.56f * f.shapeEdge) * f.materialNorm * f.spectral; },
        b.materialFade[2]);
    addPartial (
        7.03f + 0.24f * t, 0.0f, 0.21f, [] (const auto& f) { return f.crystal > 0.00001f; },
        [&v] (const auto& f) { return f.crystal * 0.074f * (0.7f + 0.3f * v.airLayer) * f.materialNorm * f.spectral; },
        b.materialFade[3]);
    if (v.shimmer > 0.00001f)
        addPartial (9.02f + 3.0f * v.frost, 0.0f, 0.34f, always,
                    [&v] (const auto& f) { return v.shimmer * 0.066f * v.airLayer * f.spectral; });
    if (v.frost > 0.00001f)
        addPartial (13.07f + 0.35f * t, 0.0f, -0.19f, always,
                    [&v] (const auto& f) { return v.frost * 0.058f * (0.72f + 0.44f * f.shapeEdge) * f.spectral; });
    if (v.brightPartialWeight > 0.00001f)
        addPartial (4.03f + 0.03f * t, 0.0f, 0.11f, always,
                    [&v] (const auto& f) { return v.brightPartialWeight * (0.82f + 0.18f * f.shapeEdge) * f.spectral; });
    if (v.airPartialWeight > 0.00001f)
    {
        const auto ratio1 = 7.97f + 0.075f * t;
        const auto ratio2 = 11.09f + 0.125f * t;
        for (int g = 0; g < groups; ++g)
            for (int s = 0; s < count; ++s)
            {
                const auto amplitude = v.airPartialWeight * (0.78f + 0.22f * v.shimmer) * factors[s].spectral;
                const auto offset1 = 0.27f * phaseB[s];
                const auto offset2 = -0.18f * phaseB[s];
                sum[s][g] += (0.64f * lanes::sineAtPosition (table, ratio1 * q[s][g] + offset1) +
                              0.36f * lanes::sineAtPosition (table, ratio2 * q[s][g] + offset2)) *
                             amplitude;
            }
    }

    const auto bowAmount = v.bowVariation * 0.036f * v.bowPressure + v.bowNoiseLevel;
    if (bowAmount > 0.00001f)
    {
        const auto speed = 0.75f + 0.5f * v.bowSpeed;
        for (int g = 0; g < groups; ++g)
        {
            const auto first = g * width;
            const auto rate = lanes::load<Float> (b.bowPhaseRate + first);
            const auto ratio = lanes::load<Float> (b.bowRatio + first);
            const auto weight = lanes::load<Float> (b.bowWeight + first);
            for (int s = 0; s < count; ++s)
            {
                const auto amplitude = bowAmount * factors[s].m1;
                const auto x = lanes::sineAtPosition (table, rate * phaseB[s] + ratio * q[s][g] * speed);
                sum[s][g] += x * weight * amplitude;
            }
        }
    }
    if (v.scrape > 0.00001f)
    {
        const auto offsetScale = 2.0f + 3.0f * v.bowSpeed;
        for (int g = 0; g < groups; ++g)
        {
            const auto ratio = lanes::load<Float> (b.scrapeRatio + g * width);
            for (int s = 0; s < count; ++s)
            {
                const auto amplitude = v.scrape * (0.026f + 0.064f * v.friction) * factors[s].m1;
                sum[s][g] += lanes::sineAtPosition (table, ratio * q[s][g] + offsetScale * phaseB[s]) * amplitude;
            }
        }
    }
    for (int g = 0; g < groups; ++g)
    {
        const auto ratio = lanes::load<Float> (b.grainRatio + g * width);
        const auto rate = lanes::load<Float> (b.grainPhaseRate + g * width);
        for (int s = 0; s < count; ++s)
        {
            const auto& f = factors[s];
            if (!(v.grain > 0.00001f || f.shapeGrain > 0.00001f))
                continue;
            const auto amplitude = v.grain * (0.018f + 0.04f * v.edge) * f.m1 +
                                   f.shapeGrain * v.airLayer * (0.014f + 0.036f * f.shapeEdge) * f.spectral;
            sum[s][g] += lanes::sineAtPosition (table, ratio * q[s][g] - rate * phaseB[s]) * amplitude;
        }
    }
    if (v.drive > 0.000001f)
    {
        const auto driveAmount = 1.0f + 4.2f * v.drive;
        const auto normaliser = 1.0f / v.driveTanh.get (driveAmount, [] (float x) { return std::tanh (x); });
        for (int s = 0; s < count; ++s)
            for (int g = 0; g < groups; ++g)
                sum[s][g] = lanes::tanh (driveAmount * sum[s][g]) * normaliser;
    }
    {
        const auto weight = v.gesturePosition == strikePosition ? 0.22f : v.gesturePosition == hybridPosition ? 0.1f : 0.035f;
        addPartial (
            5.0f, 0.17f, 0.0f, [] (const auto& f) { return f.transient > 0.0001f; },
            [&v, weight] (const auto& f) { return f.transient * weight * v.attackTransient * (0.82f + 0.36f * v.edge) * f.m1; });
    }

    for (int s = 0; s < count; ++s)
    {
        const auto& f = factors[s];
        const auto rendered = f.rendered;

        Float motionOffset[groupCount]{};
        auto motionMean = 0.0f;
        if (v.motionDepth > 0.000001f)
        {
            for (int g = 0; g < groups; ++g)
            {
                motionOffset[g] = lanes::sineAtPosition (table, phaseB[s] + (0.127f * fi[g]) * steps) * v.motionDepth;
                for (int lane = 0; lane < width && g * width + lane < rendered; ++lane)
                    motionMean += motionOffset[g][lane];
            }
            motionMean /= static_cast<float> (std::max (rendered, 1));
        }

        // The players' amplitudes follow the level alone while the block's values stay; a held
        // note keeps its level, so they are kept with the level they belong to.
        auto& amplitudes = v.playerAmplitudes;
        if (!amplitudes.known || !(amplitudes.level == f.level))
        {
            const auto level = f.level;
            amplitudes.known = true;
            amplitudes.level = level;
            for (int g = 0; g < groupCount; ++g)
            {
                const auto first = g * width;
                const auto ramp = level > 0.00001f ? lanes::clamp ((level - lanes::load<Float> (b.entryThreshold + first)) /
                                                                       lanes::load<Float> (b.entryRampLength + first),
                                                                   0.0f, 1.0f) /
                                                         level
                                                   : lanes::splat<Float> (0.0f);
                lanes::store (amplitudes.amplitude + first,
                              ramp * lanes::load<Float> (v.playerLevel + first) * lanes::load<Float> (b.depthGain + first));
            }
        }

        // The contributions summed lane by lane in player order, left and right side by side; a
        // player at or above the rendered count adds -0, which leaves every sum as it is.
        lanes::Float4 sums{0.0f, 0.0f, 0.0f, 0.0f};
        for (int g = 0; g < groups; ++g)
        {
            const auto first = g * width;
            const auto amp = lanes::load<Float> (amplitudes.amplitude + first);

            const auto pan = lanes::clamp (lanes::load<Float> (v.playerPan + first) + v.panOffsetByCount[rendered] +
                                               (motionOffset[g] - motionMean),
                                           0.0f, 1.0f);
            auto& gains = v.panGains;
            constexpr int flagsPerGroup = width / SolvaneVoice::PanGains::playersPerFlag;
            auto known = true;
            for (int flag = g * flagsPerGroup; flag < (g + 1) * flagsPerGroup; ++flag)
                known = known && gains.known[flag];
            if (!known || !lanes::allEqual (pan, lanes::load<Float> (gains.pan + first)))
            {
                for (int flag = g * flagsPerGroup; flag < (g + 1) * flagsPerGroup; ++flag)
                    gains.known[flag] = true;
                lanes::store (gains.pan + first, pan);
                lanes::store (gains.left + first, lanes::sineAtPosition (table, (1.0f - pan) * (0.25f * steps)));
                lanes::store (gains.right + first, lanes::sineAtPosition (table, pan * (0.25f * steps)));
            }

            const auto signal = amp * sum[s][g];
            const auto rendering = fi[g] < static_cast<float> (rendered);
            const auto contributionLeft =
                lanes::select (rendering, signal * lanes::load<Float> (gains.left + first), lanes::splat<Float> (-0.0f));
            const auto contributionRight =
                lanes::select (rendering, signal * lanes::load<Float> (gains.right + first), lanes::splat<Float> (-0.0f));
            addInPlayerOrder (sums, contributionLeft, contributionRight);
        }
        left[s] = sums[0] * v.gainLeftByCount[rendered];
        right[s] = sums[1] * v.gainRightByCount[rendered];
    }
}
} // namespace SOLVANE_VOICE_ISA_NAMESPACE
} // namespace VoicePlayers
