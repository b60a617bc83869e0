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

// The players' sum into (left, right), one lane per player in groups of the vector's width
// (four or eight); a player at or above the rendered count keeps its phase and adds nothing.
// The values that only the block's settings decide come from v.playerBlockValues. Partial by
// partial, each lane runs the scalar expressions of one player, with the factors that all
// players share multiplied together first; the lanes are summed in player order.
template <typename Float>
inline std::pair<float, float> render (SolvaneVoice& v, const float* table, const VoicePlayerFactors& f) noexcept
{
    const auto rendered = f.rendered;
    namespace lanes = VoiceLanes;
    constexpr int width = lanes::widthOf<Float>;
    constexpr std::size_t groupCount = SolvaneVoice::maxPlayers / width;
    const auto groups = (rendered + width - 1) / width;

    // Phases in table steps from here on (see VoiceLanes::sineAtPosition).
    constexpr float steps = 4096.0f;
    const auto phaseB = f.phaseB * steps;
    const auto m1 = f.m1;
    const auto bodyPartials = f.bodyPartials;
    const auto spectral = f.spectral;
    const auto spectralSecond = 1.0f + 0.48f * (spectral - 1.0f);
    const auto t = v.inharmonicity * v.inharmonicity;
    const auto& b = v.playerBlockValues;

    Float fi[groupCount]{};
    Float inc[groupCount]{};
    Float p[groupCount]{};
    Float q[groupCount]{};
    Float sum[groupCount]{};
    for (int g = 0; g < groups; ++g)
    {
        const auto first = g * width;
        const auto base = static_cast<float> (first);
        for (int lane = 0; lane < width; ++lane)
            fi[g][lane] = base + static_cast<float> (lane);
        inc[g] = lanes::load<Float> (v.playerPhaseIncrement + first);
        const auto previous = lanes::load<Float> (v.playerPhase + first);
        p[g] = lanes::frac (previous + inc[g]);
        lanes::store (v.playerPhase + first, lanes::select (fi[g] < static_cast<float> (rendered), p[g], previous));
        q[g] = p[g] * steps;
    }

    // Core partials.
    {
        const auto fundamentalGain = v.fundamentalWeight * v.fundamental * f.bodyFundamental;
        const auto partial2Gain = f.partial2Weight * v.partial2Layer * bodyPartials * f.gestureFactor * spectralSecond;
        const auto partial3Gain = f.partial3Weight * v.partial3Layer * bodyPartials * f.gestureFactor * spectral;
        for (int g = 0; g < groups; ++g)
        {
            const auto first = g * width;
            const auto r2 = lanes::load<Float> (b.partial2Ratio + first);
            const auto r3 = lanes::load<Float> (b.partial3Ratio + first);
            sum[g] = lanes::sineAtPosition (table, q[g]) * fundamentalGain +
                     lanes::sineAtPosition (table, r2 * q[g]) * (lanes::load<Float> (b.partial2Balance + first) * partial2Gain) +
                     lanes::sineAtPosition (table, r3 * q[g]) * (lanes::load<Float> (b.partial3Balance + first) * partial3Gain);
        }
    }

    // One optional partial at phase ratio x p + (step x player + offset); a material's partial
    // fades out near half the rate by its per-player fade.
    const auto addPartial = [&] (float ratio, float step, float offset, float amplitude, const float* fade = nullptr)
    {
        for (int g = 0; g < groups; ++g)
        {
            auto s = lanes::sineAtPosition (table, ratio * q[g] + ((step * fi[g]) * steps + offset));
            if (fade != nullptr)
                s *= lanes::load<Float> (fade + g * width);
            sum[g] += s * amplitude;
        }
    };

    if (v.subOctaveWeight > 0.000001f)
        addPartial (0.5f, 0.0f, 0.0f, v.subOctaveWeight * v.fundamentalWeight * f.bodyFundamental);
    if (v.octaveUpWeight > 0.000001f)
        addPartial (2.0f, 0.13f, 0.0f, v.octaveUpWeight * v.partial3Layer * spectral);
    if (v.cavity > 0.000001f)
        addPartial (0.5f + 0.006f * t, 0.031f, 0.0f, v.cavity * 0.105f * v.bodyWeight * bodyPartials);
    if (f.wood > 0.00001f)
        addPartial (1.5f + 0.018f * t, 0.0f, 0.08f * phaseB,
                    f.wood * 0.12f * (1.18f - 0.12f * v.spectralTilt) * f.materialNorm * bodyPartials, b.materialFade[0]);
    if (f.glass > 0.00001f)
        addPartial (4.01f + 0.085f * t, 0.07f, 0.0f, f.glass * 0.092f * v.airLayer * f.materialNorm * spectral,
                    b.materialFade[1]);
    if (f.metal > 0.00001f)
        addPartial (5.37f + 0.18f * t, 0.0f, -0.13f * phaseB,
                    f.metal * 0.084f * (0.72f + 0.56f * f.shapeEdge) * f.materialNorm * spectral, b.materialFade[2]);
    if (f.crystal > 0.00001f)
        addPartial (7.03f + 0.24f * t, 0.0f, 0.21f * phaseB,
                    f.crystal * 0.074f * (0.7f + 0.3f * v.airLayer) * f.materialNorm * spectral, b.materialFade[3]);
    if (v.shimmer > 0.00001f)
        addPartial (9.02f + 3.0f * v.frost, 0.0f, 0.34f * phaseB, v.shimmer * 0.066f * v.airLayer * spectral);
    if (v.frost > 0.00001f)
        addPartial (13.07f + 0.35f * t, 0.0f, -0.19f * phaseB, v.frost * 0.058f * (0.72f + 0.44f * f.shapeEdge) * spectral);
    if (v.brightPartialWeight > 0.00001f)
        addPartial (4.03f + 0.03f * t, 0.0f, 0.11f * phaseB, v.brightPartialWeight * (0.82f + 0.18f * f.shapeEdge) * spectral);
    if (v.airPartialWeight > 0.00001f)
    {
        const auto amplitude = v.airPartialWeight * (0.78f + 0.22f * v.shimmer) * spectral;
        const auto ratio1 = 7.97f + 0.075f * t;
        const auto ratio2 = 11.09f + 0.125f * t;
        const auto offset1 = 0.27f * phaseB;
        const auto offset2 = -0.18f * phaseB;
        for (int g = 0; g < groups; ++g)
            sum[g] += (0.64f * lanes::sineAtPosition (table, ratio1 * q[g] + offset1) +
                       0.36f * lanes::sineAtPosition (table, ratio2 * q[g] + offset2)) *
                      amplitude;
    }

    const auto bowAmount = v.bowVariation * 0.036f * v.bowPressure + v.bowNoiseLevel;
    if (bowAmount > 0.00001f)
    {
        const auto amplitude = bowAmount * m1;
        const auto speed = 0.75f + 0.5f * v.bowSpeed;
        for (int g = 0; g < groups; ++g)
        {
            const auto first = g * width;
            const auto s = lanes::sineAtPosition (table, lanes::load<Float> (b.bowPhaseRate + first) * phaseB +
                                                             lanes::load<Float> (b.bowRatio + first) * q[g] * speed);
            sum[g] += s * lanes::load<Float> (b.bowWeight + first) * amplitude;
        }
    }
    if (v.scrape > 0.00001f)
    {
        const auto amplitude = v.scrape * (0.026f + 0.064f * v.friction) * m1;
        const auto offset = (2.0f + 3.0f * v.bowSpeed) * phaseB;
        for (int g = 0; g < groups; ++g)
            sum[g] += lanes::sineAtPosition (table, lanes::load<Float> (b.scrapeRatio + g * width) * q[g] + offset) * amplitude;
    }
    if (v.grain > 0.00001f || f.shapeGrain > 0.00001f)
    {
        const auto amplitude =
            v.grain * (0.018f + 0.04f * v.edge) * m1 + f.shapeGrain * v.airLayer * (0.014f + 0.036f * f.shapeEdge) * spectral;
        for (int g = 0; g < groups; ++g)
            sum[g] += lanes::sineAtPosition (table, lanes::load<Float> (b.grainRatio + g * width) * q[g] -
                                                        lanes::load<Float> (b.grainPhaseRate + g * width) * phaseB) *
                      amplitude;
    }
    if (v.drive > 0.000001f)
    {
        const auto driveAmount = 1.0f + 4.2f * v.drive;
        const auto normaliser = 1.0f / v.driveTanh.get (driveAmount, [] (float x) { return std::tanh (x); });
        for (int g = 0; g < groups; ++g)
            sum[g] = lanes::tanh (driveAmount * sum[g]) * normaliser;
    }
    if (f.transient > 0.0001f)
    {
        const auto weight = v.gesturePosition == strikePosition ? 0.22f : v.gesturePosition == hybridPosition ? 0.1f : 0.035f;
        addPartial (5.0f, 0.17f, 0.0f, f.transient * weight * v.attackTransient * (0.82f + 0.36f * v.edge) * m1);
    }

    Float motionOffset[groupCount]{};
    auto motionMean = 0.0f;
    if (v.motionDepth > 0.000001f)
    {
        for (int g = 0; g < groups; ++g)
        {
            motionOffset[g] = lanes::sineAtPosition (table, phaseB + (0.127f * fi[g]) * steps) * v.motionDepth;
            for (int lane = 0; lane < width && g * width + lane < rendered; ++lane)
                motionMean += motionOffset[g][lane];
        }
        motionMean /= static_cast<float> (std::max (rendered, 1));
    }

    // The players' amplitudes follow the level alone while the block's values stay; a held note
    // keeps its level, so they are kept with the level they belong to.
    auto& amplitudes = v.playerAmplitudes;
    if (!amplitudes.known || !(amplitudes.level == f.level))
    {
        const auto level = f.level;
        amplitudes.known = true;
        amplitudes.level = level;
        for (int g = 0; g < groups; ++g)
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

        const auto pan = lanes::clamp (
            lanes::load<Float> (v.playerPan + first) + v.panOffsetByCount[rendered] + (motionOffset[g] - motionMean), 0.0f, 1.0f);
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

        const auto signal = amp * sum[g];
        const auto rendering = fi[g] < static_cast<float> (rendered);
        const auto contributionLeft =
            lanes::select (rendering, signal * lanes::load<Float> (gains.left + first), lanes::splat<Float> (-0.0f));
        const auto contributionRight =
            lanes::select (rendering, signal * lanes::load<Float> (gains.right + first), lanes::splat<Float> (-0.0f));
        addInPlayerOrder (sums, contributionLeft, contributionRight);
    }
    const auto left = sums[0];
    const auto right = sums[1];
    return {left, right};
}

// The players' sums of count samples, with each sample's factors, into left and right, each
// scaled by the balance gains of its rendered count.
template <typename Float>
inline void renderRange (SolvaneVoice& v, const float* table, const VoicePlayerFactors* factors, int count, float* left,
                         float* right) noexcept
{
    for (int s = 0; s < count; ++s)
    {
        const auto [l, r] = render<Float> (v, table, factors[s]);
        left[s] = l * v.gainLeftByCount[factors[s].rendered];
        right[s] = r * v.gainRightByCount[factors[s].rendered];
    }
}
} // namespace SOLVANE_VOICE_ISA_NAMESPACE
} // namespace VoicePlayers
