#pragma once

#include "VoiceFilterLanes.h"
#include "VoiceLanes.h"

#include <cstddef>
#include <cstdint>

// The per-sample setup of the filter sections of several voices, one voice per lane: the
// section's glides, its envelope-driven semitone offsets and its stages' damping and drive,
// written into the lanes of a VoiceFilterLanes bank. The glides and the settings of the range
// stay here for the whole range (SolvaneVoice::loadFilterSetup and storeFilterSetup), so a
// sample only runs the arithmetic that moves, with the same float operations in each lane as
// one voice worked out alone. The filter envelope's curve and the drive's tanh are library
// calls whose values must stay exact: they are cached per lane and recomputed one lane at a
// time, by refreshCaches, only where their input has changed.
template <std::size_t laneCount> struct VoiceFilterSetupLanes
{
    enum Glide : int
    {
        cutoff1,
        cutoff2,
        resonance1,
        resonance2,
        drive1,
        drive2,
        balance,
        mix1,
        mix2,
        glideCount
    };

    // Glides: values, targets and their one-pole coefficient.
    float value[glideCount][laneCount];
    float target[glideCount][laneCount];
    float coefficient[laneCount];
    // All bits set where every glide of the lane is settled for the range: at its target, and a
    // step leaves it bit for bit where it is.
    std::int32_t settled[laneCount];

    // Per sample, set by the voice: all bits set where the voice sounds this sample, the filter
    // envelope's level and the cutoff motion's phase.
    std::int32_t sounding[laneCount];
    float envelopeLevel[laneCount];
    float motionPhase[laneCount];

    // Per range.
    float envelopeCurve[laneCount];
    float envelopeVelocity[laneCount];
    float envelopeSemitones[2][laneCount]; // 48 x the filter's envelope amount
    float keySemitones[2][laneCount];      // the filter's key tracking x the key's offset from 60
    float commonSemitones[laneCount];      // formant shift, harmonic tracking and velocity
    float motionSemitones[laneCount];      // 8 x the cutoff motion's depth
    float stereoSpread[laneCount];
    float resonanceScale[2][laneCount];
    float driveScale[2][laneCount];

    // Caches of VoiceEnvelope::applyCurve (level, curve) and of tanh (drive gain), with the
    // lanes that missed them this sample.
    std::int32_t curveKnown[laneCount];
    float curveLevel[laneCount];
    float curveCurve[laneCount];
    float curveValue[laneCount];
    std::int32_t tanhKnown[2][laneCount];
    float tanhInput[2][laneCount];
    float tanhValue[2][laneCount];
    std::int32_t curveMiss[laneCount];
    std::int32_t tanhMiss[2][laneCount];
};

namespace VoiceFilterSetup
{
// Recomputes the caches of lanes firstLane .. firstLane + width - 1 that missed; the drive
// gains are read from the bank. Compiled once, for the baseline, so the library calls round
// the same on every path.
template <std::size_t laneCount>
void refreshCaches (VoiceFilterSetupLanes<laneCount>& setup, const VoiceFilterLanes<laneCount>& bank, int firstLane,
                    int width) noexcept;

// The eight-lane prepare compiled for AVX2 (SOLVANE_VOICE_AVX2 builds only), on lanes
// firstLane .. firstLane + 7 of the engine's banks.
bool prepareAvx2 (VoiceFilterSetupLanes<voiceFilterBankLanes>& setup, VoiceFilterLanes<voiceFilterBankLanes>& bank, int firstLane,
                  const float* sineTable) noexcept;

inline namespace SOLVANE_VOICE_ISA_NAMESPACE
{
// std::clamp (v, lo, hi) lane by lane, NaN included.
template <typename Float> inline Float clampLanes (Float v, float lo, float hi) noexcept
{
    namespace lanes = VoiceLanes;
    return lanes::select (v < lo, lanes::splat<Float> (lo), lanes::select (hi < v, lanes::splat<Float> (hi), v));
}

// One sample of lanes firstLane .. firstLane + width - 1: moves the glides of the sounding
// lanes and sets the bank's per-sample fields. A lane whose section is dry (or whose voice is
// silent) gets its tone as output and no run bit. Returns whether any lane's section runs.
template <typename Float, std::size_t laneCount>
inline bool prepare (VoiceFilterSetupLanes<laneCount>& s, VoiceFilterLanes<laneCount>& bank, int firstLane,
                     const float* sineTable) noexcept
{
    namespace lanes = VoiceLanes;
    using Int = lanes::IntOf<Float>;
    using Setup = VoiceFilterSetupLanes<laneCount>;
    const auto f = firstLane;
    const auto load = [f] (const float* source) { return lanes::load<Float> (source + f); };
    const auto loadInt = [f] (const std::int32_t* source) { return lanes::load<Int> (source + f); };
    const auto store = [f] (auto* destination, auto v) { lanes::store (destination + f, v); };

    const auto sounding = loadInt (s.sounding);
    Float v[Setup::glideCount];
    for (int g = 0; g < Setup::glideCount; ++g)
        v[g] = load (s.value[g]);
    if (VoiceLanes::anySet (sounding & ~loadInt (s.settled)))
    {
        const auto c = load (s.coefficient);
        for (int g = 0; g < Setup::glideCount; ++g)
        {
            v[g] = lanes::select (sounding, v[g] + c * (load (s.target[g]) - v[g]), v[g]);
            store (s.value[g], v[g]);
        }
    }

    const auto e1 = clampLanes (v[Setup::mix1], 0.0f, 1.0f);
    const auto e2 = clampLanes (v[Setup::mix2], 0.0f, 1.0f);
    const auto wet = 1.0f - (1.0f - e1) * (1.0f - e2);
    const Int runs = sounding & (wet > 0.00001f);
    store (bank.mix[0], e1);
    store (bank.mix[1], e2);
    store (bank.wet, wet);
    store (bank.runs, runs);
    store (bank.output[0], load (bank.tone[0]));
    store (bank.output[1], load (bank.tone[1]));
    if (!VoiceLanes::anySet (runs))
        return false;

    // Each filter's stage settings: drive gain, whether it drives, and damping from resonance.
    Float driveGain[2];
    Int drives[2];
    const Float mix[2]{e1, e2};
    for (int filter = 0; filter < 2; ++filter)
    {
        const auto r = clampLanes (v[Setup::resonance1 + filter], 0.0f, 1.0f);
        const auto d = clampLanes (v[Setup::drive1 + filter], 0.0f, 1.0f);
        driveGain[filter] = 1.0f + load (s.driveScale[filter]) * d;
        drives[filter] = driveGain[filter] > 1.0001f;
        store (bank.driveGain[filter], driveGain[filter]);
        store (bank.drives[filter], drives[filter]);
        store (bank.damping[filter], clampLanes (2.0f - load (s.resonanceScale[filter]) * r, 0.08f, 2.0f));
        store (bank.runsFilter[filter], (Int)(mix[filter] > 0.00001f));
        const auto tanhHit = loadInt (s.tanhKnown[filter]) & (driveGain[filter] == load (s.tanhInput[filter]));
        store (s.tanhMiss[filter], runs & drives[filter] & ~tanhHit);
    }

    const auto level = load (s.envelopeLevel);
    const auto curve = load (s.envelopeCurve);
    const auto curveHit = loadInt (s.curveKnown) & (level == load (s.curveLevel)) & (curve == load (s.curveCurve));
    const Int curveMiss = runs & ~curveHit;
    store (s.curveMiss, curveMiss);
    if (VoiceLanes::anySet (curveMiss | loadInt (s.tanhMiss[0]) | loadInt (s.tanhMiss[1])))
        refreshCaches (s, bank, f, lanes::widthOf<Float>);

    for (int filter = 0; filter < 2; ++filter)
        store (bank.driveNormaliser[filter],
               lanes::select (drives[filter], load (s.tanhValue[filter]), lanes::splat<Float> (1.0f)));

    const auto envelope = clampLanes (load (s.curveValue) * load (s.envelopeVelocity), 0.0f, 1.0f);
    // The motion phase stays in 0 .. 1, where the lane lookup gives the scalar one's values.
    const auto cutoffMotion = lanes::sine (sineTable, 0.37f * load (s.motionPhase) + 0.13f);
    const auto common = load (s.commonSemitones) + load (s.motionSemitones) * cutoffMotion;
    const auto spread = load (s.stereoSpread);
    const auto semitones1 = load (s.envelopeSemitones[0]) * envelope + load (s.keySemitones[0]) + common;
    const auto semitones2 = load (s.envelopeSemitones[1]) * envelope + load (s.keySemitones[1]) + common;
    store (bank.semitones[0], semitones1 - spread);
    store (bank.semitones[1], semitones1 + spread);
    store (bank.semitones[2], semitones2 + 0.72f * spread);
    store (bank.semitones[3], semitones2 - 0.72f * spread);
    store (bank.baseCutoff[0], v[Setup::cutoff1]);
    store (bank.baseCutoff[1], v[Setup::cutoff2]);
    store (bank.balance, v[Setup::balance]);
    return true;
}
} // namespace SOLVANE_VOICE_ISA_NAMESPACE
} // namespace VoiceFilterSetup
