#pragma once

#include "EngineParameters.h"
#include "VoiceEnvelopes.h"
#include "VoiceFilterLanes.h"
#include "VoiceFilterSetup.h"
#include "VoiceFilters.h"
#include "VoiceInstructionSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// Only referred to here; the voice's AVX2 code is compiled without the framework's headers.
namespace juce
{
class Random;
}

// One sounding note: up to eight ensemble players of one bowed-string tone, its
// envelopes and its two filters. Reached as SolvaneEngine::Voice. A plain record: copied
// and zeroed as a whole, no heap memory; the engine owns 24 of them by value.
struct SolvaneVoice
{
    using AuxiliaryEnvelope = VoiceAuxiliaryEnvelope;
    using StateVariableFilter = VoiceStateVariableFilter;
    using SineTable = std::array<float, 4097>;

    // A value that a library call derives from one input, recomputed only when the input
    // changes, so render keeps per-block results without a stale copy of any field. A record
    // zeroed as a whole starts with nothing known.
    struct DerivedValue
    {
        bool known = false;
        float input = 0.0f;
        float value = 0.0f;

        template <typename Function>
        float get (float x, Function&& derive) noexcept
        {
            if (!known || !(x == input))
            {
                known = true;
                input = x;
                value = derive (x);
            }
            return value;
        }
    };

    // An envelope level through VoiceEnvelope::applyCurve, recomputed only when the level or
    // the curve changes: a held note's level stays put, and the curve's power is costly.
    struct CurvedLevel
    {
        bool known = false;
        float level = 0.0f;
        float curve = 0.0f;
        float value = 0.0f;

        float get (float newLevel, float newCurve) noexcept
        {
            if (!known || !(newLevel == level) || !(newCurve == curve))
            {
                known = true;
                level = newLevel;
                curve = newCurve;
                value = VoiceEnvelope::applyCurve (newLevel, newCurve);
            }
            return value;
        }
    };

    static constexpr int maxPlayers = 8;
    static constexpr int stealFadeLength = 64;

    bool active = false;
    bool gate = false;
    bool sustained = false;
    std::int32_t note = -1;
    std::int32_t channel = 1;
    std::uint64_t noteOnOrder = 0;
    float velocity = 0.0f;
    float ampLevelLinear = 0.0f;
    float ampLevel = 0.0f;
    float transientLevel = 0.0f;
    AuxiliaryEnvelope gestureEnvelope;
    AuxiliaryEnvelope bodyEnvelope;
    AuxiliaryEnvelope spectralEnvelope;
    AuxiliaryEnvelope filterEnvelope;
    std::uint64_t samplesSinceStart = 0;
    std::uint64_t samplesSinceRelease = 0;
    float noiseState[2] {};
    float toneState[2] {};
    float lastOutput[2] {};
    float stealFadeOutput[2] {};
    std::int32_t stealFadeSamples = 0;
    float pulsePhase = 0.0f;
    float motionPhase = 0.0f;
    std::int32_t ampStage = 0;
    float playerPhase[maxPlayers] {};
    float playerPhaseIncrement[maxPlayers] {};
    float playerDetuneCents[maxPlayers] {};
    float playerPanHome[maxPlayers] {};
    float playerPan[maxPlayers] {};
    // The rendered count indexes these tables: a release tail renders the players that sound
    // longest first (the lowest entry thresholds), in the order playerThinningRank gives; the
    // tables for a count hold the players of rank below it.
    float panOffsetByCount[maxPlayers + 1] {};
    float gainLeftByCount[maxPlayers + 1] {};
    float gainRightByCount[maxPlayers + 1] {};
    float playerThinningRank[maxPlayers] {};
    // The step each player's partials make where its phase last wrapped (see VoicePlayers).
    float playerWrapStep[maxPlayers] {};
    // How many leading player slots hold the players of rank below each count.
    std::int32_t playersSpannedByCount[maxPlayers + 1] {};
    // The release thinning: the count it keeps and, while the dropped players fade out, the
    // count they fade from and the samples the fade has left.
    std::int32_t thinnedCount = maxPlayers;
    std::int32_t thinningFrom = maxPlayers;
    std::int32_t thinningSamplesLeft = 0;
    std::int32_t thinningFadeLength = 1;
    // What the players of each thinning group (rank 0, rank 1, ranks 2-3, ranks 4-7) carry, at
    // their own amplitudes before thinning: running means of the products of the groups' sums,
    // row a, column b >= a, every thinningTrackingStride samples while the voice is quiet enough
    // to thin soon. A drop's make-up follows from them, so players that differ in partials or
    // sound in phase keep the voice's level.
    static constexpr int thinningGroups = 4;
    float thinningGroupProducts[thinningGroups][thinningGroups]{};
    bool thinningGroupsTracked = false;
    static constexpr int thinningTrackingStride = 4;
    std::int32_t thinningTrackingCountdown = 0;
    float thinningTrackingCoefficient = 1.0f;
    // The kept players' make-up over the one their share of the players' power predicts, for the
    // rendered count thinningCorrectedCount; and the kept players' gain at the last faded sample.
    float thinningCorrection = 1.0f;
    std::int32_t thinningCorrectedCount = maxPlayers;
    float thinningKeptGain = 1.0f;
    std::int32_t playerThinningGroup[maxPlayers]{};
    // A reference for tests: the release renders all players to the end.
    bool keepsAllPlayers = false;
    float playerLevel[maxPlayers] {};
    float playerEntryRandom[maxPlayers] {};
    float playerBowRandom[maxPlayers] {};
    float playerToneRandom[maxPlayers] {};
    float playerResonanceRandom[maxPlayers] {};
    float playerSeatRandom[maxPlayers] {};
    float playerDepthRandom[maxPlayers] {};
    float ampAttackStep = 1.0f;
    float ampDecayStep = 1.0f;
    float ampSustainLevel = 1.0f;
    float ampReleaseFactor = 0.999f;
    float ampCurve = 0.5f;
    float transientDecay = 0.99f;
    float toneCoefficient = 0.5f;
    float pulsePhaseIncrement = 0.0f;
    float motionPhaseIncrement = 0.0f;
    std::int32_t playerCount = 1;
    std::int32_t gesturePosition = 0;
    std::int32_t fieldPosition = 0;
    float partial2Weight = 0.0f;
    float partial3Weight = 0.0f;
    float tension = 0.0f;
    float airNoiseLevel = 0.0f;
    float bowNoiseLevel = 0.0f;
    float brightPartialWeight = 0.0f;
    float airPartialWeight = 0.0f;
    float pulseDepth = 0.0f;
    float motionDepth = 0.0f;
    float outputGain = 0.2f;
    float pitchBend = 0.0f;
    float timingVariation = 0.0f;
    float bowVariation = 0.0f;
    float toneVariation = 0.0f;
    float resonanceVariation = 0.0f;
    float cohesion = 0.72f;
    float sectionMotion = 0.22f;
    float sectionWeight = 0.58f;
    float fundamentalWeight = 1.0f;
    float partial2Layer = 1.0f;
    float partial3Layer = 1.0f;
    float subOctaveWeight = 0.0f;
    float octaveUpWeight = 0.0f;
    float registerGain = 1.0f;
    float nearFarBalance = 0.5f;
    float stereoDepth = 0.42f;
    float bowPressure = 1.0f;
    float bowSpeed = 0.5f;
    float contactPosition = 0.5f;
    float rosin = 0.35f;
    float friction = 0.2f;
    float bowNoise = 0.0f;
    float attackTransient = 1.0f;
    float bloomTime = 0.45f;
    float swellDepth = 0.0f;
    float tremoloRate = 1.0f;
    float tremoloDepth = 1.0f;
    float pulseShape = 0.5f;
    float pulseShapeDrive = 1.0f;
    float pulseShapeNormaliser = 1.0f;
    float scrape = 0.0f;
    float harmonicExcitation = 1.0f;
    float edge = 0.5f;
    float grain = 0.0f;
    float bodySend = 1.0f;
    float damping = 0.5f;
    float retrigger = 1.0f;
    float humanize = 0.0f;
    float weight = 1.0f;
    float width = 1.0f;
    float motion = 1.0f;
    float velocitySensitivity = 0.5f;
    float fundamental = 1.0f;
    float evenHarmonics = 1.0f;
    float oddHarmonics = 1.0f;
    float spectralTilt = 0.0f;
    float inharmonicity = 0.0f;
    float harmonicFocus = 0.5f;
    float lowBody = 0.5f;
    float midBody = 0.5f;
    float highBody = 0.5f;
    float bodyWeight = 1.0f;
    float cavity = 0.0f;
    float bodyDensity = 1.0f;
    float woodTarget = 0.0f;
    float glassTarget = 0.0f;
    float metalTarget = 0.0f;
    float crystalTarget = 0.0f;
    float shapeGrainTarget = 0.0f;
    float shapeEdgeTarget = 0.5f;
    float airLayer = 1.0f;
    float shimmer = 0.0f;
    float breath = 0.0f;
    float frost = 0.0f;
    float shapeDamping = 0.5f;
    float drive = 0.0f;
    float gestureEnvelopeAmount = 0.0f;
    float bodyEnvelopeAmount = 0.0f;
    float spectralEnvelopeAmount = 0.0f;
    float gestureEnvelopeVelocity = 0.5f;
    float bodyEnvelopeVelocity = 0.5f;
    float spectralEnvelopeVelocity = 0.5f;
    bool gestureEnvelopeActive = false;
    bool bodyEnvelopeActive = false;
    bool spectralEnvelopeActive = false;
    bool smoothersPrimed = false;
    float smoothingCoefficient = 1.0f;
    float wood = 0.0f;
    float glass = 0.0f;
    float metal = 0.0f;
    float crystal = 0.0f;
    float shapeGrain = 0.0f;
    float shapeEdge = 0.5f;
    float partial2WeightTarget = 0.0f;
    float partial3WeightTarget = 0.0f;
    float toneCoefficientTarget = 0.5f;
    StateVariableFilter filter1StageA[2] {};
    StateVariableFilter filter1StageB[2] {};
    StateVariableFilter filter2StageA[2] {};
    StateVariableFilter filter2StageB[2] {};
    float lowFocusState[2] {};
    float airDampingState[2] {};
    float filterMix[2] {};
    float filterMixTarget[2] {};
    float filterSmoothingCoefficient = 1.0f;
    // Where a new voice's filter glides stand.
    static constexpr float initialFilter1Cutoff = 10000.0f;
    static constexpr float initialFilter2Cutoff = 6500.0f;
    static constexpr float initialFilter1Resonance = 0.12f;
    static constexpr float initialFilter2Resonance = 0.08f;
    static constexpr float initialFilter1Drive = 0.05f;
    static constexpr float initialFilter2Drive = 0.0f;
    static constexpr float initialFilterBalance = 0.35f;
    float filter1Cutoff = initialFilter1Cutoff;
    float filter2Cutoff = initialFilter2Cutoff;
    float filter1Resonance = initialFilter1Resonance;
    float filter2Resonance = initialFilter2Resonance;
    float filter1Drive = initialFilter1Drive;
    float filter2Drive = initialFilter2Drive;
    float filterBalance = initialFilterBalance;
    float filter1CutoffTarget = initialFilter1Cutoff;
    float filter2CutoffTarget = initialFilter2Cutoff;
    float filter1ResonanceTarget = initialFilter1Resonance;
    float filter2ResonanceTarget = initialFilter2Resonance;
    float filter1DriveTarget = initialFilter1Drive;
    float filter2DriveTarget = initialFilter2Drive;
    float filterBalanceTarget = initialFilterBalance;
    // The next start puts the filter glides at its own targets instead of gliding from where
    // the last note left them: set for a new voice, by the engine's reset and when a new sound
    // is applied, so no note sweeps from the initial values or from an earlier sound's settings.
    bool filterGlidesFromTargets = true;
    float filter1KeyTrack = 0.25f;
    float filter2KeyTrack = 0.15f;
    float filter1EnvAmount = 0.0f;
    float filter2EnvAmount = 0.0f;
    float filterVelocity = 0.2f;
    float filterEnvVelocity = 0.25f;
    float filterEnvCurve = 0.5f;
    float filterFormantShift = 0.0f;
    float filterAirDamping = 0.0f;
    float filterLowFocus = 0.0f;
    float filterHarmonicTracking = 0.0f;
    float filterStereo = 0.0f;
    float filterMotion = 0.0f;
    std::int32_t filterRouting = 0;
    std::int32_t filter1Model = 0;
    std::int32_t filter1Mode = 0;
    std::int32_t filter1Slope = 0;
    std::int32_t filter2Model = 0;
    std::int32_t filter2Mode = 0;
    std::int32_t filter2Slope = 0;
    std::int32_t filterConfigKey = -1;
    DerivedValue driveTanh;
    DerivedValue filter1DriveTanh;
    DerivedValue filter2DriveTanh;
    DerivedValue lowFocusCoefficientOfRate;
    DerivedValue airCutoffOfDamping;
    DerivedValue airCoefficientOfCutoff;
    // Equal-power gains of the players' pans, kept while their pans stay the same; a flag
    // tells that four players' gains are known.
    struct PanGains
    {
        static constexpr int playersPerFlag = 4;
        bool known[maxPlayers / playersPerFlag] {};
        float pan[maxPlayers] {};
        float left[maxPlayers] {};
        float right[maxPlayers] {};
    };
    PanGains panGains;
    // The players' amplitudes at an amplitude level, kept while the level and the block's values
    // stay the same.
    struct PlayerAmplitudes
    {
        bool known = false;
        float level = 0.0f;
        std::int32_t rendered = 0;
        std::int32_t kept = 0;
        float fade = 0.0f;
        float amplitude[maxPlayers] {};
        // Before the release thinning's gains.
        float unthinned[maxPlayers]{};
    };
    PlayerAmplitudes playerAmplitudes;
    // The players' values that follow from the block's settings alone, one per player, worked
    // out by updateForBlock (and by render) instead of every sample.
    struct PlayerBlockValues
    {
        // Wood, glass, metal and crystal fade out near half the rate, at their partials' ratios.
        static constexpr int fadedMaterials = 4;
        static constexpr float materialAntiAliasRatios[fadedMaterials] { 1.5f, 4.01f, 5.37f, 7.03f };
        float partial2Ratio[maxPlayers] {};
        float partial3Ratio[maxPlayers] {};
        float partial2Balance[maxPlayers] {};
        float partial3Balance[maxPlayers] {};
        float materialFade[fadedMaterials][maxPlayers] {};
        float bowPhaseRate[maxPlayers] {};
        float bowRatio[maxPlayers] {};
        float bowWeight[maxPlayers] {};
        float scrapeRatio[maxPlayers] {};
        float grainRatio[maxPlayers] {};
        float grainPhaseRate[maxPlayers] {};
        float entryThreshold[maxPlayers] {};
        float entryRampLength[maxPlayers] {};
        float depthGain[maxPlayers] {};
    };
    PlayerBlockValues playerBlockValues;
    DerivedValue breathLevelOfBreath;
    DerivedValue materialNormOfPower;
    CurvedLevel curvedAmpLevel;
    CurvedLevel curvedFilterLevel;
    float pendingFilterLevel = 0.0f;
    float pendingGain = 0.0f;

    // Note start: may be called on a sounding voice (a steal), which then fades its last
    // output out over 64 samples under the new note. Draws exactly 26 values from random.
    void start (int noteNumber, int midiChannel, float noteVelocity, std::uint64_t order,
                const SolvaneEngineParameters& parameters, double sampleRate, juce::Random& random);

    // Per-range coefficients from the block's record; allocation-free.
    void updateForBlock (const SolvaneEngineParameters& parameters, double sampleRate, float pitchBendSemitones);

    // One stereo sample (left, right); (0, 0) for an idle voice. Draws from random only
    // while a noise layer is on. The players run on the given instruction set, which the
    // processor must have (see isVoiceInstructionSetAvailable); the sound is the same on each
    // within float rounding. Works out the players' block values first, so fields set by hand
    // since updateForBlock count.
    std::pair<float, float> render (const SineTable& sineTable, double sampleRate, juce::Random& random,
                                    VoiceInstructionSet instructionSet = VoiceInstructionSet::baseline);

    // Works out playerBlockValues from the current settings; updateForBlock calls it.
    void preparePlayersForBlock() noexcept;

    // The source stage (everything before the filter section) of up to sourceChunkLength
    // samples, worked out ahead of the engine's per-sample pass, which runs the filter sections
    // of many voices at once. renderSourceChunk works out the first count samples of an active
    // voice with the players' block values of the last updateForBlock, and returns how many
    // sound: fewer than count where the release ends at that sample, after which the voice
    // must returnToIdle there. finishSource then turns sample i of the chunk (in order, each
    // once, the voices of an engine in their order, since it draws the noise from random)
    // into the filter section's input in toneState, its envelope level in pendingFilterLevel
    // and the output gain in pendingGain, and sets ampLevel and motionPhase to the sample's.
    static constexpr int sourceChunkLength = 32;
    struct SourceChunk
    {
        bool noise = false;
        float playersLeft[sourceChunkLength];
        float playersRight[sourceChunkLength];
        float airNoiseGain[sourceChunkLength];
        float breathNoiseGain[sourceChunkLength];
        float toneAmount[sourceChunkLength];
        float filterLevel[sourceChunkLength];
        float gain[sourceChunkLength];
        float ampLevel[sourceChunkLength];
        float motionPhase[sourceChunkLength];
    };
    int renderSourceChunk (const SineTable& sineTable, VoiceInstructionSet instructionSet, SourceChunk& chunk, int count);
    void finishSource (const SourceChunk& chunk, int sample, juce::Random& random);
    // Whether every envelope holds its level and every glide has settled, so that the source
    // stage's next samples differ only in what moves by itself.
    bool isSteady() const noexcept;
    bool glidesSettled() const noexcept;

    // Both for one sample: false where render returns (0, 0) there (an idle voice, or one whose
    // release has just ended). setFilterInputs then hands the sample's filter input, envelope
    // level and motion phase to the voice's lane of the filter setup, which
    // VoiceFilterSetup::prepare turns into the bank's settings for the sample, and finishSample
    // turns the bank's output into the voice's sample.
    bool renderSource (const SineTable& sineTable, juce::Random& random, VoiceInstructionSet instructionSet);
    template <std::size_t laneCount>
    void setFilterInputs (VoiceFilterSetupLanes<laneCount>& setup, VoiceFilterLanes<laneCount>& bank, int lane,
                          float filterEnvelopeLevel) const noexcept
    {
        const auto at = static_cast<std::size_t> (lane);
        setup.sounding[at] = -1;
        setup.envelopeLevel[at] = filterEnvelopeLevel;
        setup.motionPhase[at] = motionPhase;
        bank.tone[0][at] = toneState[0];
        bank.tone[1][at] = toneState[1];
    }
    std::pair<float, float> finishSample (float filteredLeft, float filteredRight) noexcept
    {
        float out[2]{filteredLeft * pendingGain, filteredRight * pendingGain};
        if (stealFadeSamples > 0)
        {
            const auto fade = static_cast<float> (stealFadeSamples) / static_cast<float> (stealFadeLength);
            out[0] += stealFadeOutput[0] * fade;
            out[1] += stealFadeOutput[1] * fade;
            --stealFadeSamples;
        }

        lastOutput[0] = out[0];
        lastOutput[1] = out[1];
        return {out[0], out[1]};
    }

    // The filter section's glides, the settings of the range (after updateForBlock) and its
    // caches into a lane of a filter setup and its bank, with the lane marked silent; and the
    // glides and caches back. A voice that ended inside the range keeps the section's mix it
    // was reset to.
    template <std::size_t laneCount>
    void loadFilterSetup (VoiceFilterSetupLanes<laneCount>& setup, VoiceFilterLanes<laneCount>& bank, int lane,
                          double sampleRate);
    template <std::size_t laneCount> void storeFilterSetup (const VoiceFilterSetupLanes<laneCount>& setup, int lane) noexcept;

    // Copy the filter section's state into a bank's lane and back.
    template <std::size_t laneCount> void loadFilterStates (VoiceFilterLanes<laneCount>& bank, int lane) const noexcept;
    template <std::size_t laneCount> void storeFilterStates (const VoiceFilterLanes<laneCount>& bank, int lane) noexcept;

    // Defined with the engine frame.
    void release (bool deferred);
    void forceStop();

    // Zeroes both filters' stage states on both channels and the two post-filter states.
    void resetFilterStates() noexcept;

    // Returns the voice to idle at once, without a fade: everything forceStop clears. The filter
    // glides stay where they are; the next note glides on from them. The end of a release inside
    // render uses it; forceStop forwards to it.
    void returnToIdle() noexcept;

    // The filter section on the tone-lowpassed signal of the current sample.
    std::pair<float, float> renderFilterSection (const SineTable& sineTable, double sampleRate, float filterEnvelopeLevel);

    static int quantiseSevenPosition (float x) noexcept;
    static float midiNoteToHz (int noteNumber) noexcept;
    static float centsToRatio (float cents) noexcept;
};

static_assert (std::is_trivially_copyable_v<SolvaneVoice>);

// The filter settings that glide per sample, each with its target, in the order of the filter
// setup's glides (the enable amounts, filterMix, follow them there).
inline constexpr std::pair<float SolvaneVoice::*, float SolvaneVoice::*> voiceFilterSettingGlides[]{
    {&SolvaneVoice::filter1Cutoff, &SolvaneVoice::filter1CutoffTarget},
    {&SolvaneVoice::filter2Cutoff, &SolvaneVoice::filter2CutoffTarget},
    {&SolvaneVoice::filter1Resonance, &SolvaneVoice::filter1ResonanceTarget},
    {&SolvaneVoice::filter2Resonance, &SolvaneVoice::filter2ResonanceTarget},
    {&SolvaneVoice::filter1Drive, &SolvaneVoice::filter1DriveTarget},
    {&SolvaneVoice::filter2Drive, &SolvaneVoice::filter2DriveTarget},
    {&SolvaneVoice::filterBalance, &SolvaneVoice::filterBalanceTarget}};
