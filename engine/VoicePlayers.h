#pragma once

#include "SolvaneVoice.h"
#include "VoiceLanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

// The per-sample values of a voice that all its players share: envelope factors, the glided
// settings and the amplitude level of the sample, and how many players it renders (those of
// rank below the count). Of those, the ones of rank kept and above fade out, with fade the
// share they have left, while the kept ones take over their level; tracksThinning tells that
// what the players' thinning groups carry is followed at the sample.
struct VoicePlayerFactors
{
    float phaseB, m1, transient, materialNorm;
    float gestureFactor, bodyFundamental, bodyPartials, spectral;
    float wood, glass, metal, crystal, shapeGrain, shapeEdge, partial2Weight, partial3Weight;
    float level;
    int rendered;
    int kept;
    float fade;
    bool tracksThinning;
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

// How many leading player slots hold the players that a range's samples render.
inline int playersSpanned (const SolvaneVoice& v, const VoicePlayerFactors* factors, int count) noexcept
{
    auto most = 0;
    for (int s = 0; s < count; ++s)
        most = std::max (most, factors[s].rendered);
    return v.playersSpannedByCount[std::clamp (most, 0, SolvaneVoice::maxPlayers)];
}

// The share of a player's cycle over which the step at its phase's wrap fades out, and the phase
// increments below which a player's wraps glide: cycles of 256 samples and more (notes below
// about 190 Hz at 48 kHz), where the step stands out of the wave as a click; in a voice of one
// or two players, whose steps no others blur, cycles of 64 samples and more (below 750 Hz).
constexpr float wrapGlide = 0.125f;
constexpr float wrapGlideMaxIncrement = 1.0f / 256.0f;
constexpr int fewPlayers = 2;
constexpr float fewPlayersWrapGlideMaxIncrement = 1.0f / 64.0f;

// The kept players' gain that keeps a thinning release tail at the level of all its players,
// within this limit where the kept ones are nearly silent.
constexpr float maxThinningGain = 8.0f;

// A release drops players down to 4, 2 and 1; the players between two of these counts form a
// thinning group: rank 0, rank 1, ranks 2-3 and ranks 4-7.
constexpr int thinningGroups = SolvaneVoice::thinningGroups;
constexpr int thinningGroupEnd[thinningGroups]{1, 2, 4, SolvaneVoice::maxPlayers};

constexpr int thinningGroupOfRank (int rank) noexcept
{
    auto group = 0;
    while (group < thinningGroups - 1 && rank >= thinningGroupEnd[group])
        ++group;
    return group;
}

// Follows the running means of the products of the thinning groups' sums (each player at its
// amplitude before thinning) with one sample's sums.
inline void trackThinningGroups (SolvaneVoice& v, const float (&sums)[thinningGroups]) noexcept
{
    auto& products = v.thinningGroupProducts;
    if (!v.thinningGroupsTracked)
    {
        v.thinningGroupsTracked = true;
        for (auto& row : products)
            std::fill (std::begin (row), std::end (row), 0.0f);
    }
    const auto c = v.thinningTrackingCoefficient;
    for (int a = 0; a < thinningGroups; ++a)
        for (int b = a; b < thinningGroups; ++b)
            products[a][b] += (sums[a] * sums[b] - products[a][b]) * c;
}

// The factor by which the kept players rise over the rendered ones' gain while the dropped ones
// fade to the given share, so that the sum keeps the power of all rendered players: worked out
// from what the groups carry (their powers and how far they sound together), or, before that is
// known, from the players' amplitudes alone. It reaches its end value as the fade does, from 1.
inline float fadeMakeUp (const SolvaneVoice& v, int kept, int rendered, float fade, float keptPower, float droppedPower) noexcept
{
    auto keptLevel = 0.0f;
    auto droppedLevel = 0.0f;
    auto together = 0.0f;
    const auto renders = [rendered] (int group) { return group == 0 || thinningGroupEnd[group - 1] < rendered; };
    for (int a = 0; a < thinningGroups; ++a)
        for (int b = a; b < thinningGroups; ++b)
        {
            if (!renders (b))
                continue;
            const auto product = v.thinningGroupProducts[a][b] * (a == b ? 1.0f : 2.0f);
            const auto keptA = thinningGroupEnd[a] <= kept;
            const auto keptB = thinningGroupEnd[b] <= kept;
            if (keptA && keptB)
                keptLevel += product;
            else if (!keptA && !keptB)
                droppedLevel += product;
            else
                together += 0.5f * product;
        }
    if (!v.thinningGroupsTracked || !(keptLevel > 1.0e-12f))
    {
        keptLevel = keptPower;
        droppedLevel = droppedPower;
        together = 0.0f;
    }
    if (!(keptLevel > 0.0f))
        return maxThinningGain;

    // The kept gain x solves keptLevel x^2 + 2 fade together x + fade^2 droppedLevel = allLevel:
    // its larger root runs from 1 to the end value as long as the dropped players cancel less
    // than the kept ones carry; where they cancel more, no gain holds the level all through, and
    // it glides straight to the end value.
    const auto allLevel = std::max (0.0f, keptLevel + 2.0f * together + droppedLevel);
    const auto end = std::sqrt (allLevel / keptLevel);
    const auto glided = end + fade * (1.0f - end);
    const auto half = fade * together / keptLevel;
    const auto discriminant = half * half + (allLevel - fade * fade * droppedLevel) / keptLevel;
    if (together < -keptLevel || discriminant < 0.0f)
        return glided;
    return std::max (0.0f, std::sqrt (discriminant) - half);
}

// Scales the players' amplitudes of a sample that renders fewer than all players. The rendered
// ones carry the level of all the voice's players, their gain predicted from their share of the
// players' power (which follows the players' entry fades) and corrected by what the last drop
// measured; through a fade, the dropped ones fade out at that gain while the kept ones rise by
// fadeMakeUp.
inline void applyThinning (SolvaneVoice& v, const VoicePlayerFactors& f) noexcept
{
    auto& amplitude = v.playerAmplitudes.amplitude;
    const auto rendered = static_cast<float> (f.rendered);
    const auto kept = static_cast<float> (f.kept);
    float allPower = 0.0f;
    float renderedPower = 0.0f;
    float keptPower = 0.0f;
    for (int i = 0; i < v.playerCount; ++i)
    {
        const auto power = amplitude[i] * amplitude[i];
        allPower += power;
        renderedPower += v.playerThinningRank[i] < rendered ? power : 0.0f;
        keptPower += v.playerThinningRank[i] < kept ? power : 0.0f;
    }
    const auto predicted = renderedPower > 0.0f ? std::sqrt (allPower / renderedPower) : 0.0f;
    if (f.rendered != v.thinningCorrectedCount)
    {
        // A new count takes over from the kept players' gain at the end of the last fade.
        v.thinningCorrection = f.rendered < v.playerCount && predicted > 0.0f ? v.thinningKeptGain / predicted : 1.0f;
        v.thinningCorrectedCount = f.rendered;
    }
    const auto renderedGain = std::min (maxThinningGain, v.thinningCorrection * predicted);
    auto keptGain = renderedGain;
    if (f.kept < f.rendered)
    {
        keptGain = std::min (maxThinningGain,
                             renderedGain * fadeMakeUp (v, f.kept, f.rendered, f.fade, keptPower, renderedPower - keptPower));
        v.thinningKeptGain = keptGain;
    }
    const auto dropped = renderedGain * f.fade;
    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
        amplitude[i] *= v.playerThinningRank[i] < kept ? keptGain : dropped;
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
        Float fi{};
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

// How renderRange lays players and samples over a vector's lanes: rowsPerVector samples side by
// side, each a Row of one lane per player. With one sample a vector, a Row is the vector itself;
// with two, each half of an eight-lane vector holds four players of one sample, so up to four
// players fill a whole vector with the same per-lane work.
template <typename V, int rowsPerVector> struct PlayerRows;

template <typename V> struct PlayerRows<V, 1>
{
    using Row = V;
    static V perPlayer (Row row) noexcept { return row; }
    // The value of each of the vector's samples across its lanes; sample indices past the last
    // repeat the last sample.
    template <typename ValueOf> static V perSample (int vector, int count, ValueOf valueOf) noexcept
    {
        return VoiceLanes::splat<V> (valueOf (std::min (vector, count - 1)));
    }
    // Whether each of the vector's samples is on: here a single flag.
    template <typename IsOn> static bool perSampleMask (int vector, int count, IsOn isOn) noexcept
    {
        return isOn (std::min (vector, count - 1));
    }
    static Row row (V vector, int) noexcept { return vector; }
    static void setRow (V& vector, int, Row row) noexcept { vector = row; }
};

#if defined(__AVX2__)
template <> struct PlayerRows<VoiceLanes::Float8, 2>
{
    using Row = VoiceLanes::Float4;
    using V = VoiceLanes::Float8;
    static V perPlayer (Row row) noexcept { return __builtin_shufflevector (row, row, 0, 1, 2, 3, 0, 1, 2, 3); }
    template <typename ValueOf> static V perSample (int vector, int count, ValueOf valueOf) noexcept
    {
        const auto first = VoiceLanes::splat<Row> (valueOf (std::min (2 * vector, count - 1)));
        const auto second = VoiceLanes::splat<Row> (valueOf (std::min (2 * vector + 1, count - 1)));
        return __builtin_shufflevector (first, second, 0, 1, 2, 3, 4, 5, 6, 7);
    }
    template <typename IsOn> static VoiceLanes::Int8 perSampleMask (int vector, int count, IsOn isOn) noexcept
    {
        const auto first = isOn (std::min (2 * vector, count - 1)) ? ~VoiceLanes::Int4{} : VoiceLanes::Int4{};
        const auto second = isOn (std::min (2 * vector + 1, count - 1)) ? ~VoiceLanes::Int4{} : VoiceLanes::Int4{};
        return __builtin_shufflevector (first, second, 0, 1, 2, 3, 4, 5, 6, 7);
    }
    static Row row (V vector, int index) noexcept
    {
        return index == 0 ? __builtin_shufflevector (vector, vector, 0, 1, 2, 3)
                          : __builtin_shufflevector (vector, vector, 4, 5, 6, 7);
    }
    static void setRow (V& vector, int index, Row row) noexcept
    {
        const auto wide = __builtin_shufflevector (row, row, 0, 1, 2, 3, 0, 1, 2, 3);
        vector = index == 0 ? __builtin_shufflevector (vector, wide, 8, 9, 10, 11, 4, 5, 6, 7)
                            : __builtin_shufflevector (vector, wide, 0, 1, 2, 3, 12, 13, 14, 15);
    }
};
#endif

// The index of a vector that holds wrap rows (see renderRange); it counts on from the range's own
// vectors.
struct WrapVector
{
    int index;
    operator int() const noexcept { return index; }
};

// The players' sums of count samples (at most the source chunk's length), with each sample's
// factors, into left and right, each scaled by the balance gains of its rendered count. One lane
// per player and sample, in rows of the Row's width (four or eight players), rowsPerVector
// samples to a vector V; a player whose thinning rank is at or above a sample's rendered count
// keeps its phase and adds nothing. The values that only the block's settings decide come from v.playerBlockValues.
// Partial by partial, each lane runs the scalar expressions of one player, with the factors
// that all players share multiplied together first; the work goes partial by partial over the
// samples, so what a partial needs is fetched once, and each sample's partials still add up in
// the same order. The lanes are summed in player order.
template <typename V, int rowsPerVector = 1>
inline void renderRange (SolvaneVoice& v, const float* table, const VoicePlayerFactors* factors, int count, float* left,
                         float* right) noexcept
{
    namespace lanes = VoiceLanes;
    using Rows = PlayerRows<V, rowsPerVector>;
    using Row = typename Rows::Row;
    constexpr int width = lanes::widthOf<Row>;
    constexpr int groupCount = SolvaneVoice::maxPlayers / width;
    // Array bounds are sizes: GCC takes a bound of int that depends on the template arguments
    // for a sign conversion.
    constexpr auto groupSlots = static_cast<std::size_t> (groupCount);
    constexpr int rows = SolvaneVoice::sourceChunkLength;
    static_assert (rows % rowsPerVector == 0);
    count = std::clamp (count, 0, rows);
    const auto vectors = (count + rowsPerVector - 1) / rowsPerVector;

    // The groups that the range's rendered players need; a player of rank at or above a sample's
    // count keeps its phase and adds -0 at that sample.
    const auto groups = (playersSpanned (v, factors, count) + width - 1) / width;

    // A player's partials restart with its phase each cycle, so those at ratios that are not whole
    // numbers jump there, which a low note's long cycle lets one hear as a click. At each sample
    // where such a player's phase wraps, two more rows render the partials at the cycle's end and
    // start with that sample's factors; their difference is kept as the player's wrap step, which
    // is added back after the wrap and fades out over the start of the cycle, so the wave glides
    // across it. A glided player wraps at most once a range.
    constexpr int endRows = 2;
    constexpr int endVectors = endRows / rowsPerVector;
    static_assert (endRows % rowsPerVector == 0 && rows * fewPlayersWrapGlideMaxIncrement <= 1.0f);
    const auto glideBelow = v.playerCount <= fewPlayers ? fewPlayersWrapGlideMaxIncrement : wrapGlideMaxIncrement;
    using Mask = lanes::IntOf<Row>;
    // Entries past wrapCount are set as the wraps come: most ranges have none.
    int wrapSamples[SolvaneVoice::maxPlayers];
    Mask wrapLanes[SolvaneVoice::maxPlayers][groupSlots];
    auto wrapCount = 0;
    const auto noteWrap = [&] (int sample, int group, Mask lanesWrapping)
    {
        auto at = 0;
        while (at < wrapCount && wrapSamples[at] != sample)
            ++at;
        if (at == wrapCount)
        {
            wrapSamples[wrapCount++] = sample;
            for (auto& lanesOfGroup : wrapLanes[at])
                lanesOfGroup = Mask{};
        }
        wrapLanes[at][group] |= lanesWrapping;
    };

    // Phases in table steps from here on (see VoiceLanes::sineAtPosition).
    constexpr float steps = 4096.0f;
    const auto t = v.inharmonicity * v.inharmonicity;
    const auto& b = v.playerBlockValues;

    Row fi[groupSlots]{};
    Row rank[groupSlots]{};
    for (int g = 0; g < groupCount; ++g)
    {
        for (int lane = 0; lane < width; ++lane)
            fi[g][lane] = static_cast<float> (g * width + lane);
        rank[g] = lanes::load<Row> (v.playerThinningRank + g * width);
    }
    const auto perPlayer = [] (const float* values) { return Rows::perPlayer (lanes::load<Row> (values)); };
    // The vectors past the range's own hold the wrap rows, each pair with its wrap sample's values;
    // their index has a type of its own, so the range's own vectors run without asking which kind
    // they are.
    const auto wrapSampleOf = [vectors, &wrapSamples] (WrapVector vector)
    { return wrapSamples[(vector - vectors) / endVectors]; };
    const auto perSample = [count, &wrapSampleOf] (auto vector, auto valueOf)
    {
        if constexpr (std::is_same_v<decltype (vector), WrapVector>)
            return Rows::perSample (0, 1, [&valueOf, sample = wrapSampleOf (vector)] (int) { return valueOf (sample); });
        else
            return Rows::perSample (vector, count, valueOf);
    };
    const auto perSampleMask = [count, &wrapSampleOf] (auto vector, auto isOn)
    {
        if constexpr (std::is_same_v<decltype (vector), WrapVector>)
            return Rows::perSampleMask (0, 1, [&isOn, sample = wrapSampleOf (vector)] (int) { return isOn (sample); });
        else
            return Rows::perSampleMask (vector, count, isOn);
    };
    const auto perSampleFactor = [&perSample, factors] (auto vector, auto valueOf)
    { return perSample (vector, [factors, &valueOf] (int s) { return valueOf (factors[s]); }); };

    float phaseB[rows];
    constexpr auto vectorCapacity = static_cast<std::size_t> (rows / rowsPerVector + SolvaneVoice::maxPlayers * endVectors);
    V phaseBs[vectorCapacity];
    V q[vectorCapacity][groupSlots];
    V sum[vectorCapacity][groupSlots];
    // Phases and core partials, group by group. Each phase steps from the last, so the wrap sits
    // in a chain through the range; each vector's core partials are worked out as soon as its
    // phases are known, so that their table reads run alongside the chain. A phase below 1
    // stepping by less than 1 stays below 2, where taking 1 off is exactly frac; should a lane
    // ever leave that range, the range is stepped again with frac itself.
    const auto corePartials = [&] (auto k, int g)
    {
        const auto first = g * width;
        const auto r2 = perPlayer (b.partial2Ratio + first);
        const auto r3 = perPlayer (b.partial3Ratio + first);
        const auto balance2 = perPlayer (b.partial2Balance + first);
        const auto balance3 = perPlayer (b.partial3Balance + first);
        const auto fundamentalGain =
            perSampleFactor (k, [&v] (const auto& f) { return v.fundamentalWeight * v.fundamental * f.bodyFundamental; });
        const auto partial2Gain =
            perSampleFactor (k,
                             [&v] (const auto& f)
                             {
                                 const auto spectralSecond = 1.0f + 0.48f * (f.spectral - 1.0f);
                                 return f.partial2Weight * v.partial2Layer * f.bodyPartials * f.gestureFactor * spectralSecond;
                             });
        const auto partial3Gain =
            perSampleFactor (k, [&v] (const auto& f)
                             { return f.partial3Weight * v.partial3Layer * f.bodyPartials * f.gestureFactor * f.spectral; });
        const auto x = q[k][g];
        sum[k][g] = lanes::sineAtPosition (table, x) * fundamentalGain +
                    lanes::sineAtPosition (table, r2 * x) * (balance2 * partial2Gain) +
                    lanes::sineAtPosition (table, r3 * x) * (balance3 * partial3Gain);
    };
    // Whether a group has a glided player at the start of its cycle as the range begins.
    bool startsInGlide[SolvaneVoice::maxPlayers]{};
    for (int g = 0; g < groups; ++g)
    {
        const auto first = g * width;
        const auto inc = lanes::load<Row> (v.playerPhaseIncrement + first);
        const auto start = lanes::load<Row> (v.playerPhase + first);
        const auto glided = inc < glideBelow;
        startsInGlide[g] = lanes::anySet (glided & (start < wrapGlide));
        // Only a glided player whose phase can reach the cycle's end within the range wraps in it;
        // the margin is far above the rounding of the range's steps.
        const auto mayWrap = lanes::anySet (glided & (start + inc * static_cast<float> (count) >= 1.0f - 1.0e-3f));

        // Steps the range's phases, and hands each vector of them to vectorDone once it is
        // complete. A vector's rows past the last sample repeat it; what they render is never used.
        const auto stepAll = [&] (auto wrap, auto vectorDone, bool noteWraps)
        {
            auto phase = start;
            for (int s = 0; s < count; ++s)
            {
                const auto stepped = phase + inc;
                const auto p = wrap (stepped);
                const auto on = rank[g] < static_cast<float> (factors[s].rendered);
                if (noteWraps)
                    if (const auto wrapping = on & glided & (stepped >= 1.0f); lanes::anySet (wrapping))
                        noteWrap (s, g, wrapping);
                phase = lanes::select (on, p, phase);
                Rows::setRow (q[s / rowsPerVector][g], s % rowsPerVector, p * steps);
                if (s % rowsPerVector == rowsPerVector - 1)
                    vectorDone (s / rowsPerVector);
            }
            if (count % rowsPerVector != 0)
            {
                for (int s = count; s < vectors * rowsPerVector; ++s)
                    Rows::setRow (q[s / rowsPerVector][g], s % rowsPerVector,
                                  Rows::row (q[(count - 1) / rowsPerVector][g], (count - 1) % rowsPerVector));
                vectorDone (vectors - 1);
            }
            return phase;
        };
        auto inRange = fi[g] == fi[g];
        auto phase = stepAll (
            [&inRange] (Row stepped)
            {
                inRange &= (stepped >= 0.0f) & (stepped < 2.0f);
                return lanes::select (stepped < 1.0f, stepped, stepped - 1.0f);
            },
            [&corePartials, g] (int k) { corePartials (k, g); }, mayWrap);
        if (!lanes::allSet (inRange))
        {
            phase = stepAll ([] (Row stepped) { return lanes::frac (stepped); }, [] (int) {}, false);
            for (int k = 0; k < vectors; ++k)
                corePartials (k, g);
        }
        lanes::store (v.playerPhase + first, phase);
    }

    // The wrap rows: each player's cycle end (phase 1) and start (phase 0).
    const auto vectorsWithEnds = vectors + wrapCount * endVectors;
    for (int g = 0; g < groups; ++g)
        for (int row = 0; row < wrapCount * endRows; ++row)
        {
            Rows::setRow (q[vectors + row / rowsPerVector][g], row % rowsPerVector,
                          lanes::splat<Row> (row % endRows == 0 ? steps : 0.0f));
            if (row % rowsPerVector == rowsPerVector - 1)
                corePartials (WrapVector{vectors + row / rowsPerVector}, g);
        }
    // Runs body for each of the range's own vectors, then for each wrap vector.
    const auto forEachVector = [vectors, vectorsWithEnds] (auto body)
    {
        for (int k = 0; k < vectors; ++k)
            body (k);
        for (int k = vectors; k < vectorsWithEnds; ++k)
            body (WrapVector{k});
    };
    for (int s = 0; s < count; ++s)
        phaseB[s] = factors[s].phaseB * steps;
    forEachVector ([&] (auto k) { phaseBs[k] = perSample (k, [&phaseB] (int s) { return phaseB[s]; }); });

    // Whether a partial is on at any of a vector's samples; where it is, addWhereOn adds its
    // contribution at the samples where it is on and leaves the others' sums as they are.
    const auto anyOn = [] (auto on)
    {
        if constexpr (std::is_same_v<decltype (on), bool>)
            return on;
        else
            return lanes::anySet (on);
    };
    const auto addWhereOn = [] (V& total, V contribution, auto on)
    {
        if constexpr (std::is_same_v<decltype (on), bool>)
        {
            total += contribution;
        }
        else
        {
            const auto added = total + contribution;
            total = lanes::allSet (on) ? added : lanes::select (on, added, total);
        }
    };

    // One optional partial at phase ratio x p + (step x player + offsetScale x phaseB), at the
    // samples where it is on; a material's partial fades out near half the rate by its
    // per-player fade.
    // Whether a partial is on at none of the range's samples (0), at all (1) or at some (-1); the
    // wrap rows take their samples' values, so they follow.
    const auto onAt = [factors, count] (auto isOn)
    {
        auto on = 0;
        for (int s = 0; s < count; ++s)
            on += isOn (factors[s]) ? 1 : 0;
        return on == 0 ? 0 : on == count ? 1 : -1;
    };
    // Runs body (vector, on) for each vector where a partial is on at some sample, with where it
    // is on; a partial on all through the range is not asked vector by vector.
    const auto forEachVectorWhereOn = [&] (auto isOn, auto body)
    {
        const auto on = onAt (isOn);
        if (on == 1)
            forEachVector ([&] (auto k) { body (k, true); });
        else if (on == -1)
            forEachVector (
                [&] (auto k)
                {
                    const auto onHere = perSampleMask (k, [factors, &isOn] (int s) { return isOn (factors[s]); });
                    if (anyOn (onHere))
                        body (k, onHere);
                });
    };
    const auto addPartial =
        [&] (float ratio, float step, float offsetScale, auto isOn, auto amplitudeOf, const float* fade = nullptr)
    {
        for (int g = 0; g < groups; ++g)
        {
            const auto stepOffset = Rows::perPlayer ((step * fi[g]) * steps);
            const auto fades = fade != nullptr ? perPlayer (fade + g * width) : lanes::splat<V> (1.0f);
            forEachVectorWhereOn (isOn,
                                  [&] (auto k, auto on)
                                  {
                                      auto x = lanes::sineAtPosition (table,
                                                                      ratio * q[k][g] + (stepOffset + offsetScale * phaseBs[k]));
                                      if (fade != nullptr)
                                          x *= fades;
                                      addWhereOn (sum[k][g], x * perSampleFactor (k, amplitudeOf), on);
                                  });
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
            forEachVector (
                [&] (auto k)
                {
                    const auto amplitude = perSampleFactor (
                        k, [&v] (const auto& f) { return v.airPartialWeight * (0.78f + 0.22f * v.shimmer) * f.spectral; });
                    const auto offset1 = 0.27f * phaseBs[k];
                    const auto offset2 = -0.18f * phaseBs[k];
                    sum[k][g] += (0.64f * lanes::sineAtPosition (table, ratio1 * q[k][g] + offset1) +
                                  0.36f * lanes::sineAtPosition (table, ratio2 * q[k][g] + offset2)) *
                                 amplitude;
                });
    }

    const auto bowAmount = v.bowVariation * 0.036f * v.bowPressure + v.bowNoiseLevel;
    if (bowAmount > 0.00001f)
    {
        const auto speed = 0.75f + 0.5f * v.bowSpeed;
        for (int g = 0; g < groups; ++g)
        {
            const auto first = g * width;
            const auto rate = perPlayer (b.bowPhaseRate + first);
            const auto ratio = perPlayer (b.bowRatio + first);
            const auto weight = perPlayer (b.bowWeight + first);
            forEachVector (
                [&] (auto k)
                {
                    const auto amplitude = perSampleFactor (k, [bowAmount] (const auto& f) { return bowAmount * f.m1; });
                    const auto x = lanes::sineAtPosition (table, rate * phaseBs[k] + ratio * q[k][g] * speed);
                    sum[k][g] += x * weight * amplitude;
                });
        }
    }
    if (v.scrape > 0.00001f)
    {
        const auto offsetScale = 2.0f + 3.0f * v.bowSpeed;
        for (int g = 0; g < groups; ++g)
        {
            const auto ratio = perPlayer (b.scrapeRatio + g * width);
            forEachVector (
                [&] (auto k)
                {
                    const auto amplitude =
                        perSampleFactor (k, [&v] (const auto& f) { return v.scrape * (0.026f + 0.064f * v.friction) * f.m1; });
                    sum[k][g] += lanes::sineAtPosition (table, ratio * q[k][g] + offsetScale * phaseBs[k]) * amplitude;
                });
        }
    }
    for (int g = 0; g < groups; ++g)
    {
        const auto ratio = perPlayer (b.grainRatio + g * width);
        const auto rate = perPlayer (b.grainPhaseRate + g * width);
        forEachVectorWhereOn (
            [&v] (const VoicePlayerFactors& f) { return v.grain > 0.00001f || f.shapeGrain > 0.00001f; },
            [&] (auto k, auto on)
            {
                const auto amplitude =
                    perSampleFactor (k,
                                     [&v] (const auto& f)
                                     {
                                         return v.grain * (0.018f + 0.04f * v.edge) * f.m1 +
                                                f.shapeGrain * v.airLayer * (0.014f + 0.036f * f.shapeEdge) * f.spectral;
                                     });
                addWhereOn (sum[k][g], lanes::sineAtPosition (table, ratio * q[k][g] - rate * phaseBs[k]) * amplitude, on);
            });
    }
    for (int g = 0; g < groups; ++g)
    {
        const auto first = g * width;
        auto wrapStep = lanes::load<Row> (v.playerWrapStep + first);
        auto glides = startsInGlide[g];
        for (int w = 0; w < wrapCount; ++w)
        {
            const auto end = vectors * rowsPerVector + w * endRows;
            const auto cycleEnd = Rows::row (sum[end / rowsPerVector][g], end % rowsPerVector);
            const auto cycleStart = Rows::row (sum[(end + 1) / rowsPerVector][g], (end + 1) % rowsPerVector);
            wrapStep = lanes::select (wrapLanes[w][g], cycleEnd - cycleStart, wrapStep);
            glides = glides || lanes::anySet (wrapLanes[w][g]);
        }
        // A player whose pitch has left the glided range drops its step.
        wrapStep =
            lanes::select (lanes::load<Row> (v.playerPhaseIncrement + first) < glideBelow, wrapStep, lanes::splat<Row> (0.0f));
        lanes::store (v.playerWrapStep + first, wrapStep);
        // The step fades out over the start of a cycle; a group with no player there adds nothing.
        if (!glides || !lanes::anySet (wrapStep != 0.0f))
            continue;
        const auto step = Rows::perPlayer (wrapStep);
        for (int k = 0; k < vectors; ++k)
            sum[k][g] += step * lanes::max (lanes::splat<V> (0.0f), 1.0f - q[k][g] * (1.0f / (wrapGlide * steps)));
    }

    if (v.drive > 0.000001f)
    {
        const auto driveAmount = 1.0f + 4.2f * v.drive;
        const auto normaliser = 1.0f / v.driveTanh.get (driveAmount, [] (float x) { return std::tanh (x); });
        for (int k = 0; k < vectors; ++k)
            for (int g = 0; g < groups; ++g)
                sum[k][g] = lanes::tanh (driveAmount * sum[k][g]) * normaliser;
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

        Row motionOffset[groupSlots]{};
        auto motionMean = 0.0f;
        auto keptMotionMean = 0.0f;
        if (v.motionDepth > 0.000001f)
        {
            for (int g = 0; g < groups; ++g)
            {
                motionOffset[g] = lanes::sineAtPosition (table, phaseB[s] + (0.127f * fi[g]) * steps) * v.motionDepth;
                for (int lane = 0; lane < width; ++lane)
                {
                    if (rank[g][lane] < static_cast<float> (rendered))
                        motionMean += motionOffset[g][lane];
                    if (rank[g][lane] < static_cast<float> (f.kept))
                        keptMotionMean += motionOffset[g][lane];
                }
            }
            motionMean /= static_cast<float> (std::max (rendered, 1));
            // Through a fade the players' centre glides from the rendered ones' to the kept ones'.
            if (f.kept < rendered)
            {
                keptMotionMean /= static_cast<float> (std::max (f.kept, 1));
                motionMean = keptMotionMean + f.fade * (motionMean - keptMotionMean);
            }
        }

        // The players' amplitudes follow the level and the thinning alone while the block's values
        // stay; a held note keeps its level, so they are kept with the level they belong to.
        auto& amplitudes = v.playerAmplitudes;
        if (!amplitudes.known || !(amplitudes.level == f.level) || amplitudes.rendered != rendered || amplitudes.kept != f.kept ||
            !(amplitudes.fade == f.fade))
        {
            const auto level = f.level;
            amplitudes.known = true;
            amplitudes.level = level;
            amplitudes.rendered = rendered;
            amplitudes.kept = f.kept;
            amplitudes.fade = f.fade;
            for (int g = 0; g < groupCount; ++g)
            {
                const auto first = g * width;
                const auto ramp = level > 0.00001f ? lanes::clamp ((level - lanes::load<Row> (b.entryThreshold + first)) /
                                                                       lanes::load<Row> (b.entryRampLength + first),
                                                                   0.0f, 1.0f) /
                                                         level
                                                   : lanes::splat<Row> (0.0f);
                const auto amplitude = ramp * lanes::load<Row> (v.playerLevel + first) * lanes::load<Row> (b.depthGain + first);
                lanes::store (amplitudes.amplitude + first, amplitude);
                lanes::store (amplitudes.unthinned + first, amplitude);
            }
            if (f.kept < v.playerCount)
                applyThinning (v, f);
        }

        // Through a fade the re-centring and balance glide from the rendered count's to the kept count's.
        auto panOffset = v.panOffsetByCount[rendered];
        auto gainLeft = v.gainLeftByCount[rendered];
        auto gainRight = v.gainRightByCount[rendered];
        if (f.kept < rendered)
        {
            const auto towardKept = [&f] (float atKept, float atRendered) { return atKept + f.fade * (atRendered - atKept); };
            panOffset = towardKept (v.panOffsetByCount[f.kept], panOffset);
            gainLeft = towardKept (v.gainLeftByCount[f.kept], gainLeft);
            gainRight = towardKept (v.gainRightByCount[f.kept], gainRight);
        }

        // The contributions summed lane by lane in player order, left and right side by side; a
        // player of rank at or above the rendered count adds -0, which leaves every sum as it is.
        lanes::Float4 sums{0.0f, 0.0f, 0.0f, 0.0f};
        for (int g = 0; g < groups; ++g)
        {
            const auto first = g * width;
            const auto amp = lanes::load<Row> (amplitudes.amplitude + first);

            const auto pan =
                lanes::clamp (lanes::load<Row> (v.playerPan + first) + panOffset + (motionOffset[g] - motionMean), 0.0f, 1.0f);
            auto& gains = v.panGains;
            constexpr int flagsPerGroup = width / SolvaneVoice::PanGains::playersPerFlag;
            auto known = true;
            for (int flag = g * flagsPerGroup; flag < (g + 1) * flagsPerGroup; ++flag)
                known = known && gains.known[flag];
            if (!known || !lanes::allEqual (pan, lanes::load<Row> (gains.pan + first)))
            {
                for (int flag = g * flagsPerGroup; flag < (g + 1) * flagsPerGroup; ++flag)
                    gains.known[flag] = true;
                lanes::store (gains.pan + first, pan);
                lanes::store (gains.left + first, lanes::sineAtPosition (table, (1.0f - pan) * (0.25f * steps)));
                lanes::store (gains.right + first, lanes::sineAtPosition (table, pan * (0.25f * steps)));
            }

            const auto signal = amp * Rows::row (sum[s / rowsPerVector][g], s % rowsPerVector);
            const auto rendering = rank[g] < static_cast<float> (rendered);
            const auto contributionLeft =
                lanes::select (rendering, signal * lanes::load<Row> (gains.left + first), lanes::splat<Row> (-0.0f));
            const auto contributionRight =
                lanes::select (rendering, signal * lanes::load<Row> (gains.right + first), lanes::splat<Row> (-0.0f));
            addInPlayerOrder (sums, contributionLeft, contributionRight);
        }
        // What the groups carry stays as it was through a fade, so the make-up glides smoothly.
        // Every few samples are enough to follow what the groups carry. The lanes are read from
        // the registers: a lane read back from memory just written as a whole vector waits for
        // the store.
        if (f.tracksThinning && f.kept == rendered && --v.thinningTrackingCountdown <= 0)
        {
            v.thinningTrackingCountdown = SolvaneVoice::thinningTrackingStride;
            float groupSums[thinningGroups]{};
            for (int g = 0; g < groups; ++g)
            {
                const auto first = g * width;
                const auto carried =
                    lanes::load<Row> (amplitudes.unthinned + first) * Rows::row (sum[s / rowsPerVector][g], s % rowsPerVector);
                for (int lane = 0; lane < width; ++lane)
                    if (rank[g][lane] < static_cast<float> (rendered))
                        groupSums[v.playerThinningGroup[first + lane]] += carried[lane];
            }
            trackThinningGroups (v, groupSums);
        }
        else if (!f.tracksThinning)
        {
            v.thinningGroupsTracked = false;
        }
        left[s] = sums[0] * gainLeft;
        right[s] = sums[1] * gainRight;
    }
}
} // namespace SOLVANE_VOICE_ISA_NAMESPACE
} // namespace VoicePlayers
