/*
 * Renders one note of an ensemble of up to eight players. start seeds each player's random phase,
 * detune, pan and level, plus hash values fixed by the note and its order; updateForBlock turns
 * the engine parameters into rates, weights, envelope steps, filter targets and the number of
 * players. renderSourceChunk steps the amplitude envelope, the four other envelopes, the glides
 * and the tremolo once per sample into factor arrays, then has VoicePlayers render the players;
 * finishSource adds band-passed noise and a tone low-pass. The filter section runs in lane-shaped
 * banks, filled from the voice and written back to it by the load and store methods here, for one
 * voice or for the engine's bank of all voices. In a quiet release the player count is thinned,
 * and per-count tables keep the thinned section centred and balanced.
 */
#include "SolvaneVoice.h"

#include "VoiceLanes.h"
#include "VoicePlayers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float halfPi = juce::MathConstants<float>::halfPi;

// Release factors are built to reach VoiceEnvelope::endLevel = exp (-this) after the release time.
constexpr float releaseEndExponent = 10.8197784f;

// The tables are indexed by the ensemble core (0..6) or by the gesture or field position (0..6);
// performanceCaps holds the player cap for each performance mode 0..3.
constexpr int corePlayers[]{1, 3, 5, 8, 6, 5, 7};
constexpr int performanceCaps[]{8, 6, 4, 2};
constexpr float gestureAttackSeconds[]{0.18f, 0.085f, 0.025f, 0.04f, 0.45f, 0.004f, 0.065f};
constexpr float gestureReleaseScale[]{1.25f, 1.05f, 0.8f, 0.82f, 1.4f, 0.62f, 1.0f};
constexpr float gestureTextureProfile[]{0.34f, 1.0f, 0.42f, 0.66f, 0.48f, 0.38f, 0.76f};
constexpr float gesturePulse[]{0.0f, 0.025f, 0.48f, 0.72f, 0.08f, 0.0f, 0.28f};
constexpr float fieldSpread[]{0.1f, 0.34f, 0.6f, 0.76f, 0.88f, 0.96f, 1.0f};
constexpr float fieldMotion[]{0.0f, 0.02f, 0.06f, 0.11f, 0.22f, 0.34f, 0.48f};

// The per-player offsets that seed the player hash values: 78.233 x (player + 1).
constexpr float playerHashOffsets[]{78.233f, 156.466f, 234.699f, 312.932f, 391.165f, 469.398f, 547.631f, 625.864f};

float clamp01 (float x) noexcept
{
    return std::clamp (x, 0.0f, 1.0f);
}

// One step of a one-pole glide toward a target.
void glide (float& value, float target, float coefficient) noexcept
{
    // Example: value 0, target 1 and coefficient 0.1 give 0.1, then 0.19 on the next step.
    value += coefficient * (target - value);
}

// floor without a library call on targets that lack a rounding instruction; exact for
// every float (the truncation is exact below 2^31, larger values are already integers).
float floorOf (float x) noexcept
{
    if (!(std::abs (x) < 2147483648.0f))
        return std::floor (x);
    const auto truncated = static_cast<float> (static_cast<std::int32_t> (x));
    // Truncation moves toward zero, so a negative non-integer truncates above x and one is taken
    // off: -1.5 truncates to -1, which gives -2.
    return truncated > x ? truncated - 1.0f : truncated;
}

float frac (float x) noexcept
{
    // A phase that has just stepped forward stays below 2: taking 1 off is the same value, and
    // keeps the conversions out of a phase's chain from one sample to the next.
    if (x >= 0.0f && x < 2.0f)
        return x < 1.0f ? x : x - 1.0f;
    // Values outside [0, 2) go through floor: -0.25 gives 0.75.
    return x - floorOf (x);
}

// sin (2 pi x) from the engine's table, linearly interpolated, for any real x.
float sine (const SolvaneVoice::SineTable& table, float x) noexcept
{
    // The index is clamped to 0..4095, so index + 1 reaches at most entry 4096. x = 0.25 gives
    // position 1024, an exact entry.
    const auto position = frac (x) * 4096.0f;
    const auto index = std::clamp (static_cast<int> (position), 0, 4095);
    const auto a = table[static_cast<size_t> (index)];
    const auto b = table[static_cast<size_t> (index) + 1];
    return a + (b - a) * (position - static_cast<float> (index));
}

// Envelope rates from times in seconds; a time of 0 means an instant step (attack, release)
// or no decay at all.
void setEnvelopeTimes (SolvaneVoice::AuxiliaryEnvelope& envelope, float attackSeconds, float decaySeconds, float sustain,
                       float releaseSeconds, float sr) noexcept
{
    // Attack 0 gives a step of 1, so the level is full after one sample; release 0 gives a factor
    // of 0, so the level drops to zero in one sample. A release of 1 s at 48000 Hz gives exp
    // (-10.82 / 48000) per sample.
    envelope.attackStep = attackSeconds > 0.0f ? 1.0f / std::max (1.0f, attackSeconds * sr) : 1.0f;
    envelope.sustainLevel = sustain;
    // The decay step is 0 when sustain is full or decay is 0.
    envelope.decayStep =
        (sustain < 0.99999f && decaySeconds > 0.0f) ? (1.0f - sustain) / std::max (1.0f, decaySeconds * sr) : 0.0f;
    envelope.releaseFactor = releaseSeconds > 0.0f ? std::exp (-releaseEndExponent / std::max (1.0f, releaseSeconds * sr)) : 0.0f;
}

// Seconds of one of the gesture, body and spectral envelopes from their 0..1 (release
// 0..1.5) controls; the second half of the release range stretches toward a long tail.
struct AuxiliaryEnvelopeScale
{
    float attack, decay, release, longReleaseBase, longReleaseExtra;
};

void setAuxiliaryEnvelope (SolvaneVoice::AuxiliaryEnvelope& envelope, const AuxiliaryEnvelopeScale& scale, float attackControl,
                           float decayControl, float sustainControl, float releaseControl, float sr) noexcept
{
    const auto a = clamp01 (attackControl);
    const auto d = clamp01 (decayControl);
    const auto s = clamp01 (sustainControl);
    const auto r = std::clamp (releaseControl, 0.0f, 1.5f);

    // Each time is the scale times the control squared, plus 1 ms, or 0 s (an instant step) for a
    // control of 0. For gesture, attack 0.5 gives 4 x 0.25 + 0.001 = 1.001 s.
    const auto attackSeconds = a > 0.000001f ? scale.attack * a * a + 0.001f : 0.0f;
    const auto decaySeconds = d > 0.000001f ? scale.decay * d * d + 0.001f : 0.0f;
    float releaseSeconds = 0.0f;
    // Above 1, stretch runs 0..1, and the release grows from longReleaseBase by longReleaseExtra
    // times stretch squared.
    if (r > 1.0f)
    {
        const auto stretch = 2.0f * (r - 1.0f);
        releaseSeconds = scale.longReleaseBase + scale.longReleaseExtra * stretch * stretch;
    }
    else if (r > 0.000001f)
    {
        releaseSeconds = scale.release * r * r + 0.001f;
    }

    setEnvelopeTimes (envelope, attackSeconds, decaySeconds, s, releaseSeconds, sr);
}

// Each long-release base equals the scale times 1 plus 1 ms, so the two release ranges meet at
// control 1; the longest releases are 30, 45 and 37.5 s.
constexpr AuxiliaryEnvelopeScale gestureEnvelopeScale{4.0f, 8.0f, 12.0f, 12.001f, 17.999f};
constexpr AuxiliaryEnvelopeScale bodyEnvelopeScale{8.0f, 12.0f, 18.0f, 18.001f, 26.999f};
constexpr AuxiliaryEnvelopeScale spectralEnvelopeScale{6.0f, 10.0f, 15.0f, 15.001f, 22.499f};

// The order in which a release tail keeps its players: lowest entry threshold first (those
// sound longest as the level falls), seat order among equals; needs the block values. Only
// the first playerCount players take part; the others keep their seat as rank.
void updateThinningOrder (SolvaneVoice& v) noexcept
{
    // An insertion sort of seats by entry threshold. The strict comparison leaves equal thresholds
    // in seat order.
    int order[SolvaneVoice::maxPlayers]{};
    const auto count = std::clamp (v.playerCount, 0, SolvaneVoice::maxPlayers);
    const auto key = [&v] (int i) { return v.playerBlockValues.entryThreshold[i]; };
    for (int i = 0; i < count; ++i)
    {
        auto at = i;
        for (; at > 0 && key (order[at - 1]) > key (i); --at)
            order[at] = order[at - 1];
        order[at] = i;
    }
    // Ranks start at the seat index, so seats from playerCount up keep their seat as their rank.
    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
        v.playerThinningRank[i] = static_cast<float> (i);
    v.playersSpannedByCount[0] = 0;
    // playersSpannedByCount[k] is one past the highest seat among the first k ranked players.
    // Example for three players with thresholds 0.5, 0.2, 0.2: the order is 1, 2, 0, so the spans
    // are 2, 3, 3.
    for (int k = 1; k <= SolvaneVoice::maxPlayers; ++k)
    {
        const auto player = k <= count ? order[k - 1] : k - 1;
        v.playerThinningRank[player] = static_cast<float> (k - 1);
        v.playerThinningGroup[player] = VoicePlayers::thinningGroupOfRank (k - 1);
        v.playersSpannedByCount[k] = std::max (v.playersSpannedByCount[k - 1], player + 1);
    }
}

// Re-centring and equal-power balance for each number of rendered players 1..playerCount,
// over the players of rank below the count, in seat order.
void updateCountTables (SolvaneVoice& v) noexcept
{
    // A player's weight in the balance is its depth gain times its level.
    float gains[SolvaneVoice::maxPlayers]{};
    for (int i = 0; i < v.playerCount; ++i)
        gains[i] = VoicePlayers::depthGain (v, v.playerDepthRandom[i]) * v.playerLevel[i];

    for (int k = 1; k <= v.playerCount; ++k)
    {
        // For a count k, the players that count are those ranked below k, which are the ones a
        // thinned render of k players keeps.
        const auto counted = [&v, k] (int i) { return v.playerThinningRank[i] < static_cast<float> (k); };
        float gainSum = 0.0f;
        float weightedPanSum = 0.0f;
        for (int i = 0; i < v.playerCount; ++i)
        {
            if (counted (i))
            {
                gainSum += gains[i];
                weightedPanSum += gains[i] * v.playerPan[i];
            }
        }

        // A lone player is moved exactly to the centre: pan 0.8 gets an offset of -0.3.
        if (k == 1)
        {
            for (int i = 0; i < v.playerCount; ++i)
                if (counted (i))
                    v.panOffsetByCount[k] = 0.5f - v.playerPan[i];
        }
        else
        {
            // Larger sections shift their gain-weighted mean pan to 0.5; with no gain at all, the
            // offset is 0.
            v.panOffsetByCount[k] = gainSum > 0.00001f ? 0.5f - weightedPanSum / gainSum : 0.0f;
        }

        float leftPower = 0.0f;
        float rightPower = 0.0f;
        for (int i = 0; i < v.playerCount; ++i)
        {
            if (!counted (i))
                continue;
            const auto pan = clamp01 (v.playerPan[i] + v.panOffsetByCount[k]);
            // The equal-power pan laws give each side's power; each side's gain then brings that
            // power to the mean of the two, clamped to 0.8..1.25. A single centred player has 0.5
            // on each side and gets gains of 1.
            const auto left = std::sin ((1.0f - pan) * halfPi);
            const auto right = std::sin (pan * halfPi);
            const auto gainSquared = gains[i] * gains[i];
            leftPower += gainSquared * left * left;
            rightPower += gainSquared * right * right;
        }

        const auto meanPower = 0.5f * (leftPower + rightPower);
        v.gainLeftByCount[k] = std::clamp (std::sqrt (meanPower / std::max (leftPower, 0.000001f)), 0.8f, 1.25f);
        v.gainRightByCount[k] = std::clamp (std::sqrt (meanPower / std::max (rightPower, 0.000001f)), 0.8f, 1.25f);
    }
}

// How long the players that a release tail drops take to fade out.
constexpr float thinningFadeSeconds = 0.01f;
// What the thinning groups carry is followed over about this time, from a little above the
// first threshold (and all through a release), so it is known when a threshold is crossed.
constexpr float thinningTrackingSeconds = 0.01f;
// Below this linear level, or during a release, thinning is tracked, provided the voice is not
// attacking.
constexpr float thinningTrackingLevel = 0.2f;

// Whether the players' thinning groups are followed at a sample that renders this many players.
bool tracksThinning (const SolvaneVoice& v, int rendered) noexcept
{
    // Tracking needs thinning allowed for this voice, more than one rendered player, and either a
    // release or a level below the tracking level outside the attack.
    return !v.keepsAllPlayers && rendered > 1 &&
           (v.ampStage == VoiceEnvelope::release ||
            (v.ampStage != VoiceEnvelope::attack && v.ampLevelLinear < thinningTrackingLevel));
}

} // namespace

void SolvaneVoice::start (int noteNumber, int midiChannel, float noteVelocity, std::uint64_t order,
                          const SolvaneEngineParameters& parameters, double sampleRate, juce::Random& random)
{
    // A stolen voice keeps its last output and fades it out over stealFadeLength samples; a voice
    // that was idle starts with no fade.
    if (active)
    {
        stealFadeOutput[0] = lastOutput[0];
        stealFadeOutput[1] = lastOutput[1];
        stealFadeSamples = stealFadeLength;
    }
    else
    {
        stealFadeOutput[0] = stealFadeOutput[1] = 0.0f;
        stealFadeSamples = 0;
    }

    // The gate is open and the note is not sustained, whatever state the slot held before.
    active = true;
    gate = true;
    sustained = false;
    note = noteNumber;
    channel = midiChannel;
    noteOnOrder = order;
    velocity = clamp01 (noteVelocity);

    // The amplitude envelope restarts from 0 in attack, while the other four envelopes restart
    // through trigger.
    ampLevelLinear = 0.0f;
    ampLevel = 0.0f;
    for (auto* envelope : {&gestureEnvelope, &bodyEnvelope, &spectralEnvelope, &filterEnvelope})
        envelope->trigger();
    transientLevel = 1.0f;
    ampStage = VoiceEnvelope::attack;
    // Thinning starts over at the full seat count, with no fade in progress and no correction.
    thinnedCount = maxPlayers;
    thinningSamplesLeft = 0;
    thinningGroupsTracked = false;
    thinningTrackingCountdown = 0;
    thinningCorrection = 1.0f;
    thinningCorrectedCount = maxPlayers;
    thinningKeptGain = 1.0f;
    std::fill (std::begin (playerWrapStep), std::end (playerWrapStep), 0.0f);

    // The smoothed filter values are left alone: they glide to the new note's targets.
    smoothersPrimed = false;
    // Both filter mixes fade in from 0 toward their enabled targets on every note.
    filterMix[0] = filterMix[1] = 0.0f;
    samplesSinceStart = 0;
    samplesSinceRelease = 0;
    noiseState[0] = noiseState[1] = 0.0f;
    toneState[0] = toneState[1] = 0.0f;
    filterMixTarget[0] = parameters.filter1Enabled ? 1.0f : 0.0f;
    filterMixTarget[1] = parameters.filter2Enabled ? 1.0f : 0.0f;
    // A key of -1 stops the updateForBlock call below from seeing a change of filter shape and
    // clearing the states again.
    filterConfigKey = -1;
    resetFilterStates();

    // The tremolo and motion phases are random for each note, so voices do not pulse in step.
    pulsePhase = random.nextFloat();
    motionPhase = random.nextFloat();

    // The spread scale is 1 at cohesion 0.72, 1.144 at cohesion 0 or below, and 0.944 at cohesion
    // 1, clamped to 0.78..1.08.
    const auto cohesionForSpread = parameters.ensembleCohesion;
    const auto spreadScale =
        std::clamp (cohesionForSpread < 0.0f ? 1.144f : 1.0f - 0.2f * (std::min (1.0f, cohesionForSpread) - 0.72f), 0.78f, 1.08f);
    // A negative divergence gives 0, and divergence above 1 counts as 1 before the power curve.
    const auto divergence =
        parameters.ensemblePhaseDivergence < 0.0f ? 0.0f : std::pow (std::min (1.0f, parameters.ensemblePhaseDivergence), 0.82f);
    const auto phaseSpread = clamp01 (divergence * spreadScale);

    for (int i = 0; i < maxPlayers; ++i)
    {
        // Seat runs from -1 for player 0 to +1 for player 7, so the detune spreads over about plus
        // or minus 9 cents, plus up to 1.7 cents of random detune, and the home pan spans
        // 0.07..0.93.
        const auto seat = (static_cast<float> (i) - 3.5f) / 3.5f;
        // The phases are centred on 0.5 with a width of phaseSpread: a spread of 0 puts every
        // player at 0.5, and a spread of 0.4 gives 0.3..0.7.
        playerPhase[i] = frac (random.nextFloat() * phaseSpread + (1.0f - phaseSpread) * 0.5f);
        playerDetuneCents[i] = 9.0f * seat + (2.0f * random.nextFloat() - 1.0f) * 1.7f;
        playerPanHome[i] = playerPan[i] = clamp01 (0.43f * seat + 0.5f);
        // Player levels are random in 0.88..1.10.
        playerLevel[i] = 0.88f + 0.22f * random.nextFloat();
    }

    // Deterministic per note and order, so a replayed sequence sounds the same.
    const auto noteTerm = static_cast<float> (noteNumber + 1) * 12.9898f;
    // The order is taken modulo 997, so the float term stays small however many notes have been
    // played.
    const auto orderTerm = static_cast<float> (order % 997) * 0.037f;
    for (int i = 0; i < maxPlayers; ++i)
    {
        const auto base = (playerHashOffsets[i] + noteTerm) + orderTerm;
        // Each player gets six values from the same base at different offsets: five are mapped to
        // -1..1, and the depth value stays in 0..1.
        const auto hash = [base] (float x) { return frac (std::sin (base + x) * 43758.547f); };
        playerEntryRandom[i] = 2.0f * hash (0.13f) - 1.0f;
        playerBowRandom[i] = 2.0f * hash (1.71f) - 1.0f;
        playerToneRandom[i] = 2.0f * hash (3.29f) - 1.0f;
        playerResonanceRandom[i] = 2.0f * hash (4.87f) - 1.0f;
        playerSeatRandom[i] = 2.0f * hash (6.43f) - 1.0f;
        playerDepthRandom[i] = hash (8.03f);
    }

    // The count tables start neutral until updateForBlock fills them.
    std::fill (std::begin (panOffsetByCount), std::end (panOffsetByCount), 0.0f);
    std::fill (std::begin (gainLeftByCount), std::end (gainLeftByCount), 1.0f);
    std::fill (std::begin (gainRightByCount), std::end (gainRightByCount), 1.0f);

    // The first block's values are computed at zero pitch bend.
    updateForBlock (parameters, sampleRate, 0.0f);
    // The transient starts at the retrigger amount, 0.32..1.68, which is known only once
    // updateForBlock has run.
    transientLevel = 1.0f * retrigger;

    // A voice's first note of a sound has no earlier note of that sound to glide from.
    if (filterGlidesFromTargets)
    {
        // Each member-pointer pair copies a target into its smoothed value.
        for (const auto& [value, target] : voiceFilterSettingGlides)
            this->*value = this->*target;
        filterGlidesFromTargets = false;
    }
}

void SolvaneVoice::updateForBlock (const SolvaneEngineParameters& p, double sampleRate, float pitchBendSemitones)
{
    const auto sr = static_cast<float> (sampleRate);

    gesturePosition = quantiseSevenPosition (p.mainGesture);
    fieldPosition = quantiseSevenPosition (p.mainField);
    // The ensemble core is rounded to the nearest of 0..6, after clamping to -1..7.
    const auto core = std::clamp (static_cast<int> (std::nearbyint (std::clamp (p.mainEnsembleCore, -1.0f, 7.0f))), 0, 6);
    pitchBend = pitchBendSemitones;

    cohesion = clamp01 (p.ensembleCohesion);
    humanize = clamp01 (p.gestureHumanize);
    // Cohesion narrows each variation: cohesion 1 scales the timing variation by 0.54.
    timingVariation = (1.0f - 0.46f * cohesion) * clamp01 (p.ensembleTimingDivergence + 0.44f * humanize);
    bowVariation = (1.0f - 0.42f * cohesion) * clamp01 (p.ensembleBowVariation);
    toneVariation = (1.0f - 0.48f * cohesion) * clamp01 (p.ensembleToneVariation);
    resonanceVariation = (1.0f - 0.44f * cohesion) * clamp01 (p.ensembleResonanceVariation);
    sectionMotion = clamp01 (p.ensembleSectionMotion);
    sectionWeight = clamp01 (p.ensembleSectionWeight);
    nearFarBalance = clamp01 (p.ensembleNearFarBalance);
    stereoDepth = clamp01 (p.ensembleStereoDepth);

    bowPressure = (0.72f + 0.84f * clamp01 (p.gestureBowPressure)) / 1.0056f;
    bowSpeed = clamp01 (p.gestureBowSpeed);
    contactPosition = clamp01 (p.gestureContactPosition);
    rosin = clamp01 (p.gestureRosin);
    friction = clamp01 (p.gestureFriction);
    bowNoise = clamp01 (p.gestureBowNoise);
    attackTransient = (0.35f + 1.85f * clamp01 (p.gestureAttackTransient)) / 0.9975f;
    bloomTime = clamp01 (p.gestureBloomTime);
    swellDepth = clamp01 (p.gestureSwellDepth);
    tremoloRate = 0.55f + 0.9f * clamp01 (p.gestureTremoloRate);
    tremoloDepth = 0.45f + 1.1f * clamp01 (p.gestureTremoloDepth);
    pulseShape = clamp01 (p.gesturePulseShape);
    // The drive is 1 at pulse shape 0.5 and 8 at either end; the normaliser makes tanh (drive x s)
    // reach plus or minus 1 at s = plus or minus 1.
    pulseShapeDrive = 1.0f + 14.0f * std::abs (pulseShape - 0.5f);
    pulseShapeNormaliser = 1.0f / std::tanh (pulseShapeDrive);
    scrape = clamp01 (p.gestureScrape);
    harmonicExcitation = 0.55f + 0.9f * clamp01 (p.gestureHarmonicExcitation);
    edge = clamp01 (p.gestureEdge);
    grain = clamp01 (p.gestureGrain);
    bodySend = 0.58f + 0.84f * clamp01 (p.gestureBodySend);
    damping = clamp01 (p.gestureDamping);
    retrigger = 0.32f + 1.36f * clamp01 (p.gestureRetrigger);
    weight = 0.65f + 0.7f * clamp01 (p.gestureWeight);
    width = 0.55f + 0.9f * clamp01 (p.gestureWidth);
    motion = 0.55f + 0.9f * clamp01 (p.gestureMotion);
    // The amplitude envelope's velocity setting shifts the gesture's velocity sensitivity around
    // 0.5.
    velocitySensitivity = clamp01 (p.gestureVelocity + 0.7f * (p.envAmpVelocity - 0.5f));

    fundamental = 1.0f + 1.1f * (clamp01 (p.shapeFundamental) - 0.5f);
    evenHarmonics = 1.0f + 1.25f * (clamp01 (p.shapeEvenHarmonics) - 0.5f);
    oddHarmonics = 1.0f + 1.35f * (clamp01 (p.shapeOddHarmonics) - 0.5f);
    spectralTilt = 2.0f * clamp01 (p.shapeSpectralTilt) - 1.0f;
    inharmonicity = clamp01 (p.shapeInharmonicity);
    harmonicFocus = clamp01 (p.shapeHarmonicFocus);
    lowBody = clamp01 (p.shapeLowBody);
    midBody = clamp01 (p.shapeMidBody);
    highBody = clamp01 (p.shapeHighBody);
    cavity = clamp01 (p.shapeCavity);
    bodyWeight = 1.0f + 0.78f * (clamp01 (p.shapeBodyWeight) - 0.5f);
    bodyDensity = 1.0f + 0.64f * (clamp01 (p.shapeBodyDensity) - 0.5f);
    woodTarget = clamp01 (p.shapeWood);
    glassTarget = clamp01 (p.shapeGlass);
    metalTarget = clamp01 (p.shapeMetal);
    crystalTarget = clamp01 (p.shapeCrystal);
    shapeGrainTarget = clamp01 (p.shapeGrain);
    shapeEdgeTarget = clamp01 (p.shapeEdge);
    // Air layer 0.5 gives 1, and 1 gives 1.85; low or negative settings stop at 0.15.
    airLayer = std::max (std::min (1.0f + 1.7f * (std::min (1.0f, p.shapeAirLayer) - 0.5f), 1.95f), 0.15f);
    shimmer = clamp01 (p.shapeShimmer);
    breath = clamp01 (p.shapeBreath);
    frost = clamp01 (p.shapeFrost);
    shapeDamping = clamp01 (p.shapeDamping);
    drive = clamp01 (p.shapeDrive);

    gestureEnvelopeAmount = std::clamp (p.envGestureAmount, -1.0f, 1.0f);
    bodyEnvelopeAmount = std::clamp (p.envBodyAmount, -1.0f, 1.0f);
    spectralEnvelopeAmount = std::clamp (p.envSpectralAmount, -1.0f, 1.0f);
    // An envelope whose amount is within 1e-5 of 0 is skipped per sample, and its multiplier stays
    // neutral.
    gestureEnvelopeActive = std::abs (gestureEnvelopeAmount) > 0.00001f;
    bodyEnvelopeActive = std::abs (bodyEnvelopeAmount) > 0.00001f;
    spectralEnvelopeActive = std::abs (spectralEnvelopeAmount) > 0.00001f;
    gestureEnvelopeVelocity = clamp01 (p.envGestureVelocity);
    bodyEnvelopeVelocity = clamp01 (p.envBodyVelocity);
    spectralEnvelopeVelocity = clamp01 (p.envSpectralVelocity);

    filter1CutoffTarget = std::clamp (p.filter1Cutoff, 20.0f, 20000.0f);
    filter2CutoffTarget = std::clamp (p.filter2Cutoff, 20.0f, 20000.0f);
    filter1ResonanceTarget = clamp01 (p.filter1Resonance);
    filter2ResonanceTarget = clamp01 (p.filter2Resonance);
    filter1DriveTarget = clamp01 (p.filter1Drive);
    filter2DriveTarget = clamp01 (p.filter2Drive);
    filterBalanceTarget = clamp01 (p.filterBalance);
    filter1KeyTrack = clamp01 (p.filter1KeyTrack);
    filter2KeyTrack = clamp01 (p.filter2KeyTrack);
    filterVelocity = clamp01 (p.filter1Velocity);
    filterEnvVelocity = clamp01 (p.filterEnvVelocity);
    filterEnvCurve = clamp01 (p.filterEnvCurve);
    filterAirDamping = clamp01 (p.filterAirDamping);
    filterStereo = clamp01 (p.filterStereo);
    filterMotion = clamp01 (p.filterMotion);
    filter1EnvAmount = std::clamp (p.filter1EnvAmount, -1.0f, 1.0f);
    filter2EnvAmount = std::clamp (p.filter2EnvAmount, -1.0f, 1.0f);
    filterLowFocus = std::clamp (p.filterLowFocus, -1.0f, 1.0f);
    filterHarmonicTracking = std::clamp (p.filterHarmonicTracking, -1.0f, 1.0f);
    filterFormantShift = std::clamp (p.filterFormantShift, -24.0f, 24.0f);
    filterRouting = std::clamp (p.filterRouting, 0, 2);
    filter1Model = std::clamp (p.filter1Model, 0, 2);
    filter2Model = std::clamp (p.filter2Model, 0, 2);
    filter1Mode = std::clamp (p.filter1Mode, 0, 3);
    filter2Mode = std::clamp (p.filter2Mode, 0, 3);
    filter1Slope = p.filter1Slope > 0 ? 1 : 0;
    filter2Slope = p.filter2Slope > 0 ? 1 : 0;
    // The filter glides have an 18 ms time constant: 1 - exp (-1 / 864) at 48000 Hz.
    filterSmoothingCoefficient = 1.0f - std::exp (-1.0f / std::max (1.0f, 0.018f * sr));
    // At 48000 Hz, the thinning fade lasts 480 samples. The tracking coefficient covers
    // thinningTrackingStride samples per step.
    thinningFadeLength = std::max (1, static_cast<int> (thinningFadeSeconds * sr));
    thinningTrackingCoefficient =
        1.0f - std::exp (-static_cast<float> (thinningTrackingStride) / std::max (1.0f, thinningTrackingSeconds * sr));

    // Each shape field has its own bit range: routing in bits 0-1, model 1 in bits 2-3, mode 1 in
    // bits 4-5, slope 1 in bit 6, model 2 in bits 7-8, mode 2 in bits 9-10 and slope 2 in bit 11,
    // so any change of shape changes the key.
    const auto configKey = filterRouting + 4 * filter1Model + 16 * filter1Mode + 64 * filter1Slope + 128 * filter2Model +
                           512 * filter2Mode + 2048 * filter2Slope;
    // A key of -1 (new note or idle voice) is not a change, so only a shape edit while the note
    // sounds clears the filters.
    if (filterConfigKey >= 0 && filterConfigKey != configKey)
    {
        // A new filter shape starts from silence and fades in, rather than ringing old states.
        resetFilterStates();
        filterMix[0] = filterMix[1] = 0.0f;
    }
    filterConfigKey = configKey;
    filterMixTarget[0] = p.filter1Enabled ? 1.0f : 0.0f;
    filterMixTarget[1] = p.filter2Enabled ? 1.0f : 0.0f;

    // Section size and main density give a density in 0..1, which scales the extra players beyond
    // the first.
    const auto density = clamp01 ((p.ensembleSectionSize - 0.66f) * 0.65f + 1.08f * p.mainDensity - 0.04f);
    const auto extraPlayers = static_cast<int> (std::nearbyint (static_cast<float> (corePlayers[core] - 1) * density));
    // Example: core 3 (8 players) at density 0.5 rounds 3.5 to 4 extra players, so 5 players,
    // under performance mode 1's cap of 6.
    playerCount = std::min (std::max (extraPlayers, 0) + 1, performanceCaps[std::clamp (p.performanceMode, 0, 3)]);

    const auto g = gesturePosition;
    auto attackSeconds =
        (8.2f * p.mainAttack * p.mainAttack + 0.16f) * gestureAttackSeconds[g] * (0.72f + 0.62f * bloomTime) / 0.999f;
    // The attack is kept within 2 ms..4 s.
    attackSeconds = attackSeconds < 0.002f ? 0.002f : std::min (attackSeconds, 4.0f);
    // Body send and damping scale the release by 0.55..1.65; the release is then kept within 35
    // ms..12 s before any stretch.
    const auto releaseScale = std::clamp (bodySend * (1.12f - 0.28f * damping) / 0.98f, 0.55f, 1.65f);
    const auto releaseControl = std::clamp (p.mainRelease, 0.0f, 1.5f);
    const auto shortRelease = std::min (releaseControl, 1.0f);
    auto releaseSeconds =
        std::clamp (releaseScale * (8.7f * shortRelease * shortRelease + 0.055f) * gestureReleaseScale[g], 0.035f, 12.0f);
    // A release control above 1 stretches the release toward 30 s, which control 1.5 reaches
    // exactly.
    if (releaseControl > 1.0f)
    {
        const auto stretch = 2.0f * (releaseControl - 1.0f);
        releaseSeconds += (30.0f - releaseSeconds) * stretch * stretch;
    }
    ampAttackStep = 1.0f / std::max (1.0f, attackSeconds * sr);
    ampSustainLevel = clamp01 (p.envAmpSustain);
    ampCurve = clamp01 (p.envAmpCurve);
    const auto ampDecay = clamp01 (p.envAmpDecay);
    const auto decaySeconds = ampDecay > 0.000001f ? 8.0f * ampDecay * ampDecay + 0.001f : 0.0f;
    // An amplitude decay of 0, or a full sustain, gives a step of 0 (no decay).
    ampDecayStep = (decaySeconds > 0.0f && ampSustainLevel < 0.99999f)
                       ? (1.0f - ampSustainLevel) / std::max (1.0f, decaySeconds * sr)
                       : 0.0f;
    ampReleaseFactor = std::exp (-releaseEndExponent / std::max (1.0f, releaseSeconds * sr));
    // The transient's time constant grows with main attack and with damping.
    transientDecay = std::exp (-1.0f / std::max (1.0f, (0.012f + 0.1f * p.mainAttack) * (0.82f + 0.36f * damping) * sr));

    setAuxiliaryEnvelope (gestureEnvelope, gestureEnvelopeScale, p.envGestureAttack, p.envGestureDecay, p.envGestureSustain,
                          p.envGestureRelease, sr);
    setAuxiliaryEnvelope (bodyEnvelope, bodyEnvelopeScale, p.envBodyAttack, p.envBodyDecay, p.envBodySustain, p.envBodyRelease,
                          sr);
    setAuxiliaryEnvelope (spectralEnvelope, spectralEnvelopeScale, p.envSpectralAttack, p.envSpectralDecay, p.envSpectralSustain,
                          p.envSpectralRelease, sr);
    // Filter envelope times are taken in seconds, with 1 ms minimums, so this envelope never steps
    // instantly.
    setEnvelopeTimes (filterEnvelope, std::clamp (p.filterEnvAttack, 0.001f, 10.0f), std::clamp (p.filterEnvDecay, 0.001f, 20.0f),
                      clamp01 (p.filterEnvSustain), std::clamp (p.filterEnvRelease, 0.001f, 45.0f), sr);

    const auto brightness = clamp01 (p.mainBrightness);
    const auto air = clamp01 (p.mainAir);
    brightPartialWeight = std::pow (brightness, 1.22f) * (0.014f + 0.034f * brightness);
    airPartialWeight =
        airLayer * (1.0f + 1.8f * std::max (0.0f, airLayer - 1.0f)) * (0.01f + 0.038f * air) * std::pow (air, 1.28f);
    tension = clamp01 (p.mainTension);

    const auto toneControl = brightness + 0.25f * (edge - 0.5f) + 0.2f * (contactPosition - 0.5f) + 0.16f * (bowSpeed - 0.5f) +
                             0.13f * (rosin - 0.35f) + 0.11f * (friction - 0.2f) - 0.22f * (damping - 0.5f) +
                             0.18f * spectralTilt + 0.17f * (shapeEdgeTarget - 0.5f) + 0.12f * frost -
                             0.3f * (shapeDamping - 0.5f);
    // A negative tone control gives 500 Hz; 0..1 maps to 500..18000 Hz along a power of 1.6. The
    // coefficient is that of a one-pole low-pass at the cutoff.
    const auto toneCutoff = toneControl < 0.0f ? 500.0f : 500.0f + 17500.0f * std::pow (std::min (1.0f, toneControl), 1.6f);
    toneCoefficientTarget = 1.0f - std::exp (-twoPi * toneCutoff / sr);

    const auto rosinFactor = (0.88f + 0.34f * rosin) / 0.999f;
    const auto frictionFactor = (0.9f + 0.3f * friction) / 0.96f;
    const auto bowSpeedFactor = 0.82f + 0.36f * bowSpeed;
    partial2WeightTarget = bodyDensity * (1.0f + 0.28f * spectralTilt + 0.7f * (harmonicFocus - 0.5f)) * evenHarmonics *
                           (0.88f + 0.12f * rosinFactor) * bowSpeedFactor * (0.55f + 0.45f * bowPressure) * bodySend *
                           harmonicExcitation * (0.045f + 0.34f * brightness + 0.12f * tension) *
                           (1.0f + 0.44f * (contactPosition - 0.5f));
    partial3WeightTarget = (1.0f - 0.72f * (shapeDamping - 0.5f)) *
                           (1.0f + 0.48f * spectralTilt - 0.48f * (harmonicFocus - 0.5f)) * oddHarmonics *
                           (0.84f + 0.1f * rosinFactor + 0.06f * frictionFactor) * (0.84f + 0.16f * bowSpeedFactor) *
                           (0.45f + 0.55f * bowPressure) * (1.0f - 0.42f * (damping - 0.5f)) * harmonicExcitation *
                           (0.012f + 0.155f * air + 0.06f * brightness + 0.095f * tension) * (1.0f + 0.5f * (edge - 0.5f));

    smoothingCoefficient = filterSmoothingCoefficient;
    // On the first block after start or idle, these smoothed values jump to their targets, so a
    // note does not glide from an earlier note's timbre.
    if (!smoothersPrimed)
    {
        wood = woodTarget;
        glass = glassTarget;
        metal = metalTarget;
        crystal = crystalTarget;
        shapeGrain = shapeGrainTarget;
        shapeEdge = shapeEdgeTarget;
        partial2Weight = partial2WeightTarget;
        partial3Weight = partial3WeightTarget;
        toneCoefficient = toneCoefficientTarget;
        smoothersPrimed = true;
    }

    const auto texture = gestureTextureProfile[g];
    const auto noiseShape = std::pow (bowNoise, 1.85f);
    airNoiseLevel = bowPressure * 0.022f * texture * noiseShape * (0.7f + 0.45f * friction);
    bowNoiseLevel = bowPressure * texture * (0.0045f + 0.046f * noiseShape) *
                    std::clamp (0.76f + 0.24f * rosin + 0.22f * friction, 0.55f, 1.35f);
    pulseDepth = std::clamp (gesturePulse[g] * tremoloDepth, 0.0f, 0.98f);

    const auto octave = p.ensembleOctaveDistribution;
    // Each layer mix is divided by its reference level, so the reference gives a weight of 1, with
    // caps of 2, 2.25 and 3.
    fundamentalWeight = std::clamp (p.ensembleLayer1Mix / 0.82f, 0.0f, 2.0f);
    partial2Layer = std::clamp (p.ensembleLayer2Mix / 0.48f, 0.0f, 2.25f);
    partial3Layer = std::clamp (p.ensembleLayer3Mix / 0.22f, 0.0f, 3.0f);
    // A negative octave distribution weights the sub-octave and a positive one the octave above,
    // each capped.
    subOctaveWeight = std::min (0.42f, 0.42f * std::max (0.0f, -octave));
    octaveUpWeight = std::min (0.34f, 0.34f * std::max (0.0f, octave));

    const auto noteValue = static_cast<float> (note);
    // Low weight is full at note 42 and below, mid weight peaks at note 60, and high weight is
    // full at note 84 and above. Note 60 gives weights 0.25, 1 and 0.2, totalling 1.45.
    const auto wl = clamp01 ((66.0f - noteValue) / 24.0f);
    const auto wm = clamp01 (1.0f - std::abs (noteValue - 60.0f) / 30.0f);
    const auto wh = clamp01 ((noteValue - 54.0f) / 30.0f);
    const auto total = std::max (0.001f, wl + wm + wh);
    const auto bodyRegister = (wl * lowBody + wm * midBody + wh * highBody) / total + 0.5f;
    const auto sectionRegister =
        (wl * p.ensembleLowSection + wm * p.ensembleMidSection + wh * p.ensembleHighSection) / total + 0.4f;
    const auto registerNorm = (0.55f * wl + 0.72f * wm + 0.48f * wh) / total + 0.4f;
    registerGain = std::clamp (sectionRegister / registerNorm * bodyRegister * bodyWeight, 0.32f, 2.1f);

    const auto sectionMotionFactor = (0.65f + 1.59f * sectionMotion) / 0.9998f;
    motionDepth = std::clamp (1.04f * p.mainSpread + 0.14f, 0.0f, 1.2f) * fieldMotion[fieldPosition] * sectionMotionFactor *
                  (0.65f + 0.83f * stereoDepth) / 0.9986f * motion;
    // Gesture positions 2 and 3 pulse faster than the others; main tension raises each rate.
    const auto pulseRate = g == 2   ? 2.2f + 3.0f * p.mainTension
                           : g == 3 ? 6.4f + 3.6f * p.mainTension
                                    : 0.45f + 0.75f * p.mainTension;
    pulsePhaseIncrement = tremoloRate * pulseRate / sr;
    motionPhaseIncrement = (0.035f + 0.11f * static_cast<float> (fieldPosition) / 6.0f) * sectionMotionFactor / sr;

    const auto f0 = midiNoteToHz (note) * std::exp2 (pitchBend / 12.0f);
    const auto registerTerm = (p.ensembleRegisterSpread - 0.45f) * std::min (1.0f, std::abs (noteValue - 60.0f) / 36.0f);
    const auto fs = fieldSpread[fieldPosition];
    const auto detuneDepth = (0.12f + 1.72f * p.mainSpread) * (0.82f + 0.45f * fs) * (1.0f + 0.75f * registerTerm) *
                             (1.0f + 0.55f * (0.72f - cohesion)) * (p.ensembleControlledDetune + 0.66f);
    for (int i = 0; i < maxPlayers; ++i)
        playerPhaseIncrement[i] = std::clamp (f0 * centsToRatio (playerDetuneCents[i] * detuneDepth) / sr, 0.0f, 0.45f);

    // Pans are rebuilt each block from the home pans, so width changes do not accumulate.
    const auto panWidth = (0.55f + 0.65f * p.ensembleSectionWidth) * (0.6f + 0.6f * p.ensemblePlayerSpread) / 1.01392806f * width;
    const auto centre = std::clamp (1.0f - 0.82f * p.ensembleCenterWeight, 0.18f, 1.45f);
    const auto scatter = (1.0f - 0.34f * cohesion) * clamp01 (p.ensembleSeatRandomness + 0.34f * humanize);
    for (int i = 0; i < maxPlayers; ++i)
        playerPan[i] = clamp01 (0.5f + (playerPanHome[i] - 0.5f) * centre * (0.28f + 0.9f * fs) * panWidth +
                                0.22f * playerSeatRandom[i] * scatter);

    const auto velocityCurve = std::pow (velocity, 0.74f + 0.55f * (0.5f - velocitySensitivity));
    // Dividing by the square root of the player count keeps the summed level of uncorrelated
    // players about even as players are added.
    outputGain = (0.88f + 0.035f * static_cast<float> (core)) * (0.22f + 0.78f * velocityCurve) /
                 std::sqrt (static_cast<float> (std::max (1, playerCount))) * 0.19f * registerGain *
                 (0.76f + 0.48f * sectionWeight) / 1.0384f * weight;

    // The thinning ranks must be current before updateCountTables, which selects players by rank.
    preparePlayersForBlock();
    updateCountTables (*this);
}

std::pair<float, float> SolvaneVoice::render (const SineTable& sineTable, double sampleRate, juce::Random& random,
                                              VoiceInstructionSet instructionSet)
{
    // render produces one sample, refreshing the players' block values and thinning order before
    // it.
    preparePlayersForBlock();
    // renderSource renders a chunk of one sample; when the release ends there, the voice is
    // returned to idle and outputs silence.
    if (!renderSource (sineTable, random, instructionSet))
        return {0.0f, 0.0f};
    // The filter envelope level comes from finishSource, through pendingFilterLevel.
    const auto filtered = renderFilterSection (sineTable, sampleRate, pendingFilterLevel);
    return finishSample (filtered.first, filtered.second);
}

void SolvaneVoice::preparePlayersForBlock() noexcept
{
    VoicePlayers::prepareBlock<VoiceLanes::Float4> (*this);
    updateThinningOrder (*this);
    playerAmplitudes.known = false;
}

bool SolvaneVoice::renderSource (const SineTable& sineTable, juce::Random& random, VoiceInstructionSet instructionSet)
{
    if (!active)
        return false;

    SourceChunk chunk;
    if (renderSourceChunk (sineTable, instructionSet, chunk, 1) == 0)
    {
        returnToIdle();
        return false;
    }
    finishSource (chunk, 0, random);
    return true;
}

__attribute__ ((flatten)) int SolvaneVoice::renderSourceChunk (const SineTable& sineTable, VoiceInstructionSet instructionSet,
                                                               SourceChunk& chunk, int count)
{
    // count is kept within the chunk arrays.
    count = std::clamp (count, 0, sourceChunkLength);
    VoicePlayerFactors factors[sourceChunkLength];
    const auto breathLevel = breathLevelOfBreath.get (breath, [] (float b) { return b > 0.0f ? std::pow (b, 1.35f) : 0.0f; });
    // The noise layers run in finishSource only when one of them can be heard.
    chunk.noise = airNoiseLevel > 0.000001f || breathLevel > 0.000001f;

    // The tremolo's gain at the current pulse phase.
    const auto pulseGainAt = [this, &sineTable] (float phase)
    {
        // The negated test also returns 1 for a depth that is not a number. w blends the sine with
        // its tanh-shaped form by k; the gain is 1 at w = 1 and 1 - pulseDepth at w = -1.
        if (!(pulseDepth > 0.0f))
            return 1.0f;
        const auto s = sine (sineTable, phase);
        const auto k = 2.0f * std::abs (pulseShape - 0.5f);
        const auto w = s + (std::tanh (pulseShapeDrive * s) * pulseShapeNormaliser - s) * k;
        return 1.0f - (0.5f - 0.5f * w) * pulseDepth;
    };

    // How far the note's velocity scales each envelope's depth, by the envelope's sensitivity.
    const auto velocityFactor = [this] (float sensitivity)
    { return std::clamp (1.0f + 2.0f * (velocity - 0.5f) * (sensitivity - 0.5f), 0.35f, 1.65f); };
    // Velocity 1 with sensitivity 1 gives 1 + 2 x 0.5 x 0.5 = 1.5; sensitivity 0.5 always gives 1.
    const auto gestureVelocityFactor = velocityFactor (gestureEnvelopeVelocity);
    const auto bodyVelocityFactor = velocityFactor (bodyEnvelopeVelocity);
    const auto spectralVelocityFactor = velocityFactor (spectralEnvelopeVelocity);

    // Once every envelope holds and every glide has settled, a sample differs from the one
    // before only in its transient, its two phases and the tremolo; the rest of the chunk then
    // copies what stays, with what moves kept in locals for the run.
    auto steady = false;
    // Targets hold through the chunk, so glides settled at its start stay where they are.
    const auto settledGlides = glidesSettled();
    // swellBump persists between samples, so the steady run reuses the last computed value.
    auto swellBump = 1.0f;
    auto sounding = 0;
    for (; sounding < count; ++sounding)
    {
        if (steady)
        {
            // In the steady run, each sample copies the previous sample's factors and gains, and
            // changes only the transient, the motion phase and the tremolo gain.
            const auto previous = sounding - 1;
            const auto held = factors[previous];
            const auto airNoiseGain = chunk.airNoiseGain[previous];
            const auto breathNoiseGain = chunk.breathNoiseGain[previous];
            const auto toneAmount = chunk.toneAmount[previous];
            const auto filterLevel = chunk.filterLevel[previous];
            const auto level = ampLevel;
            const auto gain = outputGain;
            const auto decay = transientDecay;
            auto sinceStart = samplesSinceStart;
            auto transient = transientLevel;
            auto pulse = pulsePhase;
            auto motionNow = motionPhase;
            for (; sounding < count; ++sounding)
            {
                ++sinceStart;
                transient = transient * decay;
                pulse = frac (pulse + pulsePhaseIncrement);
                motionNow = frac (motionNow + motionPhaseIncrement);

                auto sampleFactors = held;
                sampleFactors.phaseB = motionNow;
                sampleFactors.transient = transient;
                factors[sounding] = sampleFactors;
                chunk.airNoiseGain[sounding] = airNoiseGain;
                chunk.breathNoiseGain[sounding] = breathNoiseGain;
                chunk.toneAmount[sounding] = toneAmount;
                chunk.filterLevel[sounding] = filterLevel;
                chunk.gain[sounding] = pulseGainAt (pulse) * level * swellBump * gain;
                chunk.ampLevel[sounding] = level;
                chunk.motionPhase[sounding] = motionNow;
            }
            samplesSinceStart = sinceStart;
            transientLevel = transient;
            pulsePhase = pulse;
            motionPhase = motionNow;
            break;
        }

        ++samplesSinceStart;

        // When a release ends inside this sample, the loop stops before writing it, so the
        // returned count is the number of samples that sound; a count of 0 lets renderSource
        // return the voice to idle.
        const auto wasReleasing = ampStage == VoiceEnvelope::release;
        if (wasReleasing)
            ++samplesSinceRelease;
        VoiceEnvelope::advance (ampLevelLinear, ampStage, ampAttackStep, ampDecayStep, ampSustainLevel, ampReleaseFactor);
        if (wasReleasing && ampStage == VoiceEnvelope::idle)
            break;
        ampLevel = curvedAmpLevel.get (ampLevelLinear, ampCurve);

        const auto gestureLevel = gestureEnvelope.advance();
        const auto bodyLevel = bodyEnvelope.advance();
        const auto spectralLevel = spectralEnvelope.advance();
        const auto filterLevel = filterEnvelope.advance();

        const auto envelopeMultiplier = [] (float level, float amount, float velocityScale)
        {
            // The multiplier is 1 + 0.76 (2 level - 1) x amount x velocity factor, clamped to
            // 0.12..1.88: level 1, amount 1 and factor 1 give 1.76. The body and spectral
            // multipliers are then taken as offsets from 1.
            const auto x = 2.0f * level - 1.0f;
            return std::clamp (1.0f + 0.76f * x * amount * velocityScale, 0.12f, 1.88f);
        };
        const auto m1 =
            gestureEnvelopeActive ? envelopeMultiplier (gestureLevel, gestureEnvelopeAmount, gestureVelocityFactor) : 1.0f;
        const auto m2 = bodyEnvelopeActive ? envelopeMultiplier (bodyLevel, bodyEnvelopeAmount, bodyVelocityFactor) - 1.0f : 0.0f;
        const auto m3 = spectralEnvelopeActive
                            ? envelopeMultiplier (spectralLevel, spectralEnvelopeAmount, spectralVelocityFactor) - 1.0f
                            : 0.0f;

        const auto transient = transientLevel * transientDecay;
        transientLevel = transient;

        // Glides that had settled at the start of the chunk are not stepped.
        if (!settledGlides)
        {
            const auto c = smoothingCoefficient;
            glide (wood, woodTarget, c);
            glide (glass, glassTarget, c);
            glide (metal, metalTarget, c);
            glide (crystal, crystalTarget, c);
            glide (shapeGrain, shapeGrainTarget, c);
            glide (shapeEdge, shapeEdgeTarget, c);
            glide (partial2Weight, partial2WeightTarget, c);
            glide (partial3Weight, partial3WeightTarget, c);
            glide (toneCoefficient, toneCoefficientTarget, c);
        }

        pulsePhase = frac (pulsePhase + pulsePhaseIncrement);
        motionPhase = frac (motionPhase + motionPhaseIncrement);
        const auto phaseB = motionPhase;

        const auto pulseGain = pulseGainAt (pulsePhase);
        // The swell is sin (pi x level), largest at half level: level 0.5 and swell depth 1 give
        // 1.35, and levels 0 and 1 give 1.
        swellBump = swellDepth > 0.0f ? 1.0f + 0.35f * swellDepth * sine (sineTable, 0.5f * clamp01 (ampLevelLinear)) : 1.0f;

        // Quiet release tails need fewer players; the per-count tables keep them centred and balanced.
        auto rendered = playerCount;
        // Outside a thinned release, every player is rendered and kept.
        auto kept = playerCount;
        auto dropFade = 0.0f;
        if (ampStage == VoiceEnvelope::release && !keepsAllPlayers)
        {
            // Release thinning thresholds: below a linear level of 0.14 keep at most 4 players,
            // below 0.04 at most 2, and below 0.01 only 1.
            auto target = playerCount;
            if (ampLevelLinear < 0.01f)
                target = 1;
            else if (ampLevelLinear < 0.04f)
                target = std::min (target, 2);
            else if (ampLevelLinear < 0.14f)
                target = std::min (target, 4);

            // The dropped players fade out over a short ramp while the kept ones take over their
            // level; a further drop waits for the ramp to end, then fades from there.
            kept = std::min (thinnedCount, playerCount);
            // Example with 6 players falling to 0.1: the target is 4, so 6 players render through
            // the fade, with dropFade falling from 1 toward 0; after the fade, 4 render.
            if (target < kept && thinningSamplesLeft == 0)
            {
                thinningFrom = kept;
                thinningSamplesLeft = thinningFadeLength;
                kept = thinnedCount = target;
            }
            if (thinningSamplesLeft > 0)
            {
                rendered = std::min (thinningFrom, playerCount);
                dropFade = static_cast<float> (thinningSamplesLeft) / static_cast<float> (thinningFadeLength);
                --thinningSamplesLeft;
            }
            else
            {
                rendered = kept;
            }
        }

        const auto materialPower = wood * wood + glass * glass + metal * metal + crystal * crystal;
        // All four materials at 1 give a power of 4 and a norm of 1 / sqrt (2.52); with no
        // material, the norm is 1.
        const auto materialNorm = materialNormOfPower.get (
            materialPower, [] (float power) { return power > 0.000001f ? 1.0f / std::sqrt (1.0f + 0.38f * power) : 1.0f; });

        const auto spectral = 1.0f + 0.86f * m3;
        // Aggregate initialisation, so the values must stay in VoicePlayerFactors' field order.
        factors[sounding] = {phaseB,
                             m1,
                             transient,
                             materialNorm,
                             1.0f + 0.58f * (m1 - 1.0f),
                             1.0f + 0.72f * m2,
                             1.0f + 0.92f * m2,
                             spectral,
                             wood,
                             glass,
                             metal,
                             crystal,
                             shapeGrain,
                             shapeEdge,
                             partial2Weight,
                             partial3Weight,
                             ampLevelLinear,
                             rendered,
                             kept,
                             dropFade,
                             tracksThinning (*this, rendered)};

        // The noise layers' gains, each still to be multiplied by the band-passed noise.
        chunk.airNoiseGain[sounding] = m1 * (0.28f + 0.72f * ampLevelLinear) * (0.92f + 0.16f * bowVariation) * airNoiseLevel;
        // The breath layer follows the spectral multiplier and the shape edge, where the air layer
        // follows the gesture multiplier and bow variation.
        chunk.breathNoiseGain[sounding] =
            spectral * (0.25f + 0.75f * ampLevelLinear) * (0.045f + 0.105f * shapeEdge) * airLayer * breathLevel;
        // The tone amount stays at or above 1e-5, so the tone low-pass never freezes, and at 1 it
        // passes its input straight through.
        chunk.toneAmount[sounding] = std::clamp ((1.0f + 0.32f * m3) * toneCoefficient, 0.00001f, 1.0f);
        chunk.filterLevel[sounding] = filterLevel;
        chunk.gain[sounding] = pulseGain * ampLevel * swellBump * outputGain;
        chunk.ampLevel[sounding] = ampLevel;
        chunk.motionPhase[sounding] = motionPhase;

        // Steadiness is checked after each fully computed sample, so the copying run starts on the
        // next sample.
        steady = isSteady();
    }

#if SOLVANE_VOICE_AVX2
    // Players are rendered only for the sounding samples, with the AVX2 path when it is built in
    // and selected.
    if (instructionSet == VoiceInstructionSet::avx2)
        VoicePlayers::renderRangeAvx2 (*this, sineTable.data(), factors, sounding, chunk.playersLeft, chunk.playersRight);
    else
        VoicePlayers::renderRange<VoiceLanes::Float4> (*this, sineTable.data(), factors, sounding, chunk.playersLeft,
                                                       chunk.playersRight);
#else
    juce::ignoreUnused (instructionSet);
    VoicePlayers::renderRange<VoiceLanes::Float4> (*this, sineTable.data(), factors, sounding, chunk.playersLeft,
                                                   chunk.playersRight);
#endif
    return sounding;
}

bool SolvaneVoice::isSteady() const noexcept
{
    // An envelope holds when it is in sustain or idle; the amplitude envelope must be in sustain.
    const auto holds = [] (const AuxiliaryEnvelope& envelope)
    { return envelope.stage == VoiceEnvelope::sustain || envelope.stage == VoiceEnvelope::idle; };
    return ampStage == VoiceEnvelope::sustain && holds (gestureEnvelope) && holds (bodyEnvelope) && holds (spectralEnvelope) &&
           holds (filterEnvelope) && glidesSettled();
}

bool SolvaneVoice::glidesSettled() const noexcept
{
    // A glide has settled where one more step leaves its value where it is.
    const auto c = smoothingCoefficient;
    // A glide counts as settled only when one more step leaves it unchanged after float rounding,
    // not merely close to its target.
    const auto settled = [c] (float value, float target) { return value + c * (target - value) == value; };
    return settled (wood, woodTarget) && settled (glass, glassTarget) && settled (metal, metalTarget) &&
           settled (crystal, crystalTarget) && settled (shapeGrain, shapeGrainTarget) && settled (shapeEdge, shapeEdgeTarget) &&
           settled (partial2Weight, partial2WeightTarget) && settled (partial3Weight, partial3WeightTarget) &&
           settled (toneCoefficient, toneCoefficientTarget);
}

void SolvaneVoice::finishSource (const SourceChunk& chunk, int sample, juce::Random& random)
{
    auto left = chunk.playersLeft[sample];
    auto right = chunk.playersRight[sample];
    if (chunk.noise)
    {
        // Two one-pole low-passes of the same white noise, subtracted, band-pass it; bow speed
        // raises both corners. Both channels get the same noise.
        const auto w = 2.0f * random.nextFloat() - 1.0f;
        noiseState[0] += (w - noiseState[0]) * (0.055f + 0.095f * bowSpeed);
        noiseState[1] += (w - noiseState[1]) * (0.006f + 0.012f * bowSpeed);
        const auto band = noiseState[0] - noiseState[1];
        const auto noise = chunk.airNoiseGain[sample] * band + chunk.breathNoiseGain[sample] * band;
        left += noise;
        right += noise;
    }

    const auto toneAmount = chunk.toneAmount[sample];
    // The tone low-pass keeps its output in toneState, per channel.
    toneState[0] += toneAmount * (left - toneState[0]);
    toneState[1] += toneAmount * (right - toneState[1]);

    // These values are passed to the filter section and to finishSample through members, because
    // the source and the filter may run apart.
    pendingFilterLevel = chunk.filterLevel[sample];
    pendingGain = chunk.gain[sample];
    ampLevel = chunk.ampLevel[sample];
    motionPhase = chunk.motionPhase[sample];
}

std::pair<float, float> SolvaneVoice::renderFilterSection (const SineTable& sineTable, double sampleRate,
                                                           float filterEnvelopeLevel)
{
    // The single-voice path fills lane 0 of a bank of VoiceLanes::width lanes, runs it, and stores
    // the lane back; the section runs only when setup preparation says it should.
    VoiceFilterLanes<VoiceLanes::width> bank{};
    VoiceFilterSetupLanes<VoiceLanes::width> setup{};
    loadFilterStates (bank, 0);
    loadFilterSetup (setup, bank, 0, sampleRate);
    setFilterInputs (setup, bank, 0, filterEnvelopeLevel);
    if (VoiceFilterSetup::prepare<VoiceLanes::Float4> (setup, bank, 0, sineTable.data()))
        VoiceFilterSection::run<VoiceLanes::Float4> (bank, 0, 0.42f * static_cast<float> (sampleRate),
                                                     VoiceFilter::stageRate (sampleRate));
    storeFilterStates (bank, 0);
    storeFilterSetup (setup, 0);
    return {bank.output[0][0], bank.output[1][0]};
}

template <std::size_t laneCount>
void SolvaneVoice::loadFilterSetup (VoiceFilterSetupLanes<laneCount>& setup, VoiceFilterLanes<laneCount>& bank, int lane,
                                    double sampleRate)
{
    using Setup = VoiceFilterSetupLanes<laneCount>;
    const auto at = static_cast<size_t> (lane);
    // The pairs are listed in the setup's glide order, and storeFilterSetup's pointer list must
    // match it.
    const std::pair<float, float> glides[Setup::glideCount]{
        {filter1Cutoff, filter1CutoffTarget},       {filter2Cutoff, filter2CutoffTarget},
        {filter1Resonance, filter1ResonanceTarget}, {filter2Resonance, filter2ResonanceTarget},
        {filter1Drive, filter1DriveTarget},         {filter2Drive, filter2DriveTarget},
        {filterBalance, filterBalanceTarget},       {filterMix[0], filterMixTarget[0]},
        {filterMix[1], filterMixTarget[1]}};
    auto settled = true;
    for (int g = 0; g < Setup::glideCount; ++g)
    {
        auto value = glides[g].first;
        const auto target = glides[g].second;
        setup.value[g][at] = value;
        setup.target[g][at] = target;
        const auto before = value;
        glide (value, target, filterSmoothingCoefficient);
        // A glide is settled only if its value already equals the target and a step leaves the
        // bits unchanged; memcmp also counts a zero whose sign the step would flip as moving.
        settled = settled && before == target && std::memcmp (&value, &before, sizeof (value)) == 0;
    }
    setup.coefficient[at] = filterSmoothingCoefficient;
    // Lane flags use -1 (all bits set) for true and 0 for false.
    setup.settled[at] = settled ? -1 : 0;
    setup.sounding[at] = 0;

    // The terms below group as the per-sample sums do, so each sample adds the same values.
    const auto keyOffset = static_cast<float> (note - 60);
    // Key tracking is measured in semitones from note 60.
    setup.envelopeCurve[at] = filterEnvCurve;
    // Filter envelope velocity scales the envelope depth by 0.35..1.65.
    setup.envelopeVelocity[at] = std::clamp (1.0f + 1.3f * filterEnvVelocity * (velocity - 0.5f), 0.35f, 1.65f);
    // An envelope amount of plus or minus 1 moves the cutoff by plus or minus 48 semitones.
    setup.envelopeSemitones[0][at] = 48.0f * filter1EnvAmount;
    setup.envelopeSemitones[1][at] = 48.0f * filter2EnvAmount;
    setup.keySemitones[0][at] = filter1KeyTrack * keyOffset;
    setup.keySemitones[1][at] = filter2KeyTrack * keyOffset;
    setup.commonSemitones[at] =
        filterFormantShift + 0.2f * filterHarmonicTracking * keyOffset + 24.0f * filterVelocity * (velocity - 0.5f);
    setup.motionSemitones[at] = 8.0f * filterMotion;
    setup.stereoSpread[at] = 7.0f * filterStereo;

    const DerivedValue* const tanhCaches[2]{&filter1DriveTanh, &filter2DriveTanh};
    const int models[2]{filter1Model, filter2Model};
    const int modes[2]{filter1Mode, filter2Mode};
    const int slopes[2]{filter1Slope, filter2Slope};
    for (int filter = 0; filter < 2; ++filter)
    {
        setup.resonanceScale[filter][at] = VoiceFilter::resonanceScale (models[filter]);
        setup.driveScale[filter][at] = VoiceFilter::driveScale (models[filter]);
        // The cached tanh of each drive is carried through the lanes, so refreshCaches can fill a
        // miss and storeFilterSetup can bring it back.
        setup.tanhKnown[filter][at] = tanhCaches[filter]->known ? -1 : 0;
        setup.tanhInput[filter][at] = tanhCaches[filter]->input;
        setup.tanhValue[filter][at] = tanhCaches[filter]->value;
        bank.setFilterShape (filter, at, models[filter], modes[filter], slopes[filter]);
    }
    setup.curveKnown[at] = curvedFilterLevel.known ? -1 : 0;
    setup.curveLevel[at] = curvedFilterLevel.level;
    setup.curveCurve[at] = curvedFilterLevel.curve;
    setup.curveValue[at] = curvedFilterLevel.value;

    // Routing becomes lane masks: serial, split, or neither.
    bank.serial[at] = filterRouting == VoiceFilter::serial ? -1 : 0;
    bank.split[at] = filterRouting == VoiceFilter::split ? -1 : 0;
    // The low-focus one-pole coefficient is for 240 Hz.
    bank.lowFocusCoefficient[at] = lowFocusCoefficientOfRate.get (-twoPi * 240.0f / static_cast<float> (sampleRate),
                                                                  [] (float x) { return 1.0f - std::exp (x); });
    // Air damping 0 gives an 18 kHz air cutoff, and 1 gives 3960 Hz.
    const auto airCutoff = airCutoffOfDamping.get (filterAirDamping, [] (float d) { return 18000.0f * std::pow (0.22f, d); });
    bank.airCoefficient[at] = airCoefficientOfCutoff.get (-twoPi * airCutoff / static_cast<float> (sampleRate),
                                                          [] (float x) { return 1.0f - std::exp (x); });
    bank.lowFocusAmount[at] = 0.38f * filterLowFocus;
    bank.runs[at] = 0;
}

template <std::size_t laneCount>
void SolvaneVoice::storeFilterSetup (const VoiceFilterSetupLanes<laneCount>& setup, int lane) noexcept
{
    using Setup = VoiceFilterSetupLanes<laneCount>;
    const auto at = static_cast<size_t> (lane);
    float* const glides[Setup::glideCount]{&filter1Cutoff, &filter2Cutoff, &filter1Resonance, &filter2Resonance, &filter1Drive,
                                           &filter2Drive,  &filterBalance, &filterMix[0],     &filterMix[1]};
    // returnToIdle has reset the mix of a voice that ended; the other glides carry on.
    const auto glidesKept = active ? Setup::glideCount : Setup::mix1;
    // The first glides, up to mix1, are stored for every voice; the two mix values only while the
    // voice is active.
    for (int g = 0; g < glidesKept; ++g)
        *glides[g] = setup.value[g][at];

    DerivedValue* const tanhCaches[2]{&filter1DriveTanh, &filter2DriveTanh};
    for (int filter = 0; filter < 2; ++filter)
    {
        tanhCaches[filter]->known = setup.tanhKnown[filter][at] != 0;
        tanhCaches[filter]->input = setup.tanhInput[filter][at];
        tanhCaches[filter]->value = setup.tanhValue[filter][at];
    }
    curvedFilterLevel.known = setup.curveKnown[at] != 0;
    curvedFilterLevel.level = setup.curveLevel[at];
    curvedFilterLevel.curve = setup.curveCurve[at];
    curvedFilterLevel.value = setup.curveValue[at];
}

template <std::size_t laneCount>
void VoiceFilterSetup::refreshCaches (VoiceFilterSetupLanes<laneCount>& setup, const VoiceFilterLanes<laneCount>& bank,
                                      int firstLane, int width) noexcept
{
    // Lanes flagged as misses get their curved-level and tanh caches recomputed and marked known,
    // so storeFilterSetup copies them back to the voice.
    for (auto at = static_cast<size_t> (firstLane); at < static_cast<size_t> (firstLane + width); ++at)
    {
        if (setup.curveMiss[at] != 0)
        {
            setup.curveKnown[at] = -1;
            setup.curveLevel[at] = setup.envelopeLevel[at];
            setup.curveCurve[at] = setup.envelopeCurve[at];
            setup.curveValue[at] = VoiceEnvelope::applyCurve (setup.envelopeLevel[at], setup.envelopeCurve[at]);
        }
        for (int filter = 0; filter < 2; ++filter)
        {
            if (setup.tanhMiss[filter][at] != 0)
            {
                setup.tanhKnown[filter][at] = -1;
                setup.tanhInput[filter][at] = bank.driveGain[filter][at];
                setup.tanhValue[filter][at] = std::tanh (bank.driveGain[filter][at]);
            }
        }
    }
}

template <std::size_t laneCount> void SolvaneVoice::loadFilterStates (VoiceFilterLanes<laneCount>& bank, int lane) const noexcept
{
    const auto at = static_cast<size_t> (lane);
    // Each stage holds two channels, so each voice lane carries 2 x 2 x 2 pairs of integrator
    // states.
    const StateVariableFilter* const stages[2][2]{{filter1StageA, filter1StageB}, {filter2StageA, filter2StageB}};
    for (int filter = 0; filter < 2; ++filter)
        for (int stage = 0; stage < 2; ++stage)
            for (int ch = 0; ch < 2; ++ch)
            {
                bank.ic1eq[filter][stage][ch][at] = stages[filter][stage][ch].ic1eq;
                bank.ic2eq[filter][stage][ch][at] = stages[filter][stage][ch].ic2eq;
            }
    for (int ch = 0; ch < 2; ++ch)
    {
        bank.lowFocusState[ch][at] = lowFocusState[ch];
        bank.airDampingState[ch][at] = airDampingState[ch];
    }
}

template <std::size_t laneCount> void SolvaneVoice::storeFilterStates (const VoiceFilterLanes<laneCount>& bank, int lane) noexcept
{
    const auto at = static_cast<size_t> (lane);
    StateVariableFilter* const stages[2][2]{{filter1StageA, filter1StageB}, {filter2StageA, filter2StageB}};
    for (int filter = 0; filter < 2; ++filter)
        for (int stage = 0; stage < 2; ++stage)
            for (int ch = 0; ch < 2; ++ch)
            {
                stages[filter][stage][ch].ic1eq = bank.ic1eq[filter][stage][ch][at];
                stages[filter][stage][ch].ic2eq = bank.ic2eq[filter][stage][ch][at];
            }
    for (int ch = 0; ch < 2; ++ch)
    {
        lowFocusState[ch] = bank.lowFocusState[ch][at];
        airDampingState[ch] = bank.airDampingState[ch][at];
    }
}

// The single voice's section above and the engine's banks of all voices.
template void SolvaneVoice::loadFilterSetup (VoiceFilterSetupLanes<VoiceLanes::width>&, VoiceFilterLanes<VoiceLanes::width>&, int,
                                             double);
template void SolvaneVoice::storeFilterSetup (const VoiceFilterSetupLanes<VoiceLanes::width>&, int) noexcept;
template void VoiceFilterSetup::refreshCaches (VoiceFilterSetupLanes<VoiceLanes::width>&,
                                               const VoiceFilterLanes<VoiceLanes::width>&, int, int) noexcept;
template void SolvaneVoice::loadFilterStates (VoiceFilterLanes<VoiceLanes::width>&, int) const noexcept;
template void SolvaneVoice::storeFilterStates (const VoiceFilterLanes<VoiceLanes::width>&, int) noexcept;
template void SolvaneVoice::loadFilterSetup (VoiceFilterSetupLanes<voiceFilterBankLanes>&,
                                             VoiceFilterLanes<voiceFilterBankLanes>&, int, double);
template void SolvaneVoice::storeFilterSetup (const VoiceFilterSetupLanes<voiceFilterBankLanes>&, int) noexcept;
template void VoiceFilterSetup::refreshCaches (VoiceFilterSetupLanes<voiceFilterBankLanes>&,
                                               const VoiceFilterLanes<voiceFilterBankLanes>&, int, int) noexcept;
template void SolvaneVoice::loadFilterStates (VoiceFilterLanes<voiceFilterBankLanes>&, int) const noexcept;
template void SolvaneVoice::storeFilterStates (const VoiceFilterLanes<voiceFilterBankLanes>&, int) noexcept;

void SolvaneVoice::resetFilterStates() noexcept
{
    // Both channels of each of the four stages are cleared.
    for (auto* stages : {filter1StageA, filter1StageB, filter2StageA, filter2StageB})
    {
        stages[0].reset();
        stages[1].reset();
    }

    std::fill (std::begin (lowFocusState), std::end (lowFocusState), 0.0f);
    std::fill (std::begin (airDampingState), std::end (airDampingState), 0.0f);
}

void SolvaneVoice::returnToIdle() noexcept
{
    // Every note and envelope state is cleared, so the next start begins fresh. The filter key of
    // -1 and the unprimed smoothers make the next note neither fade from an old shape nor glide
    // from an old timbre.
    active = false;
    gate = false;
    sustained = false;
    note = -1;
    ampLevelLinear = 0.0f;
    ampLevel = 0.0f;
    transientLevel = 0.0f;
    for (auto* envelope : {&gestureEnvelope, &bodyEnvelope, &spectralEnvelope, &filterEnvelope})
        envelope->forceStop();
    ampStage = VoiceEnvelope::idle;
    samplesSinceStart = 0;
    samplesSinceRelease = 0;
    lastOutput[0] = lastOutput[1] = 0.0f;
    stealFadeOutput[0] = stealFadeOutput[1] = 0.0f;
    stealFadeSamples = 0;
    resetFilterStates();
    filterMix[0] = filterMix[1] = 0.0f;
    filterMixTarget[0] = filterMixTarget[1] = 0.0f;
    filterConfigKey = -1;
    smoothersPrimed = false;
}

int SolvaneVoice::quantiseSevenPosition (float x) noexcept
{
    // 0..1 maps to 0..6 with rounding: 0.5 gives 3, and 0.58 gives 3.48, which rounds to 3.
    return std::clamp (juce::roundToInt (std::clamp (x, 0.0f, 1.0f) * 6.0f), 0, 6);
}

float SolvaneVoice::midiNoteToHz (int noteNumber) noexcept
{
    // Note 69 gives 440 Hz, and note 60 about 261.63 Hz.
    return std::exp2 (static_cast<float> (noteNumber - 69) / 12.0f) * 440.0f;
}

float SolvaneVoice::centsToRatio (float cents) noexcept
{
    // 1200 cents is a ratio of 2, and 100 cents is 2^(1/12).
    return std::exp2 (cents / 1200.0f);
}

bool isVoiceInstructionSetAvailable (VoiceInstructionSet instructionSet) noexcept
{
    // The baseline is always available. AVX2 needs both the build flag and a processor that
    // reports AVX2 at run time.
    if (instructionSet == VoiceInstructionSet::baseline)
        return true;
#if SOLVANE_VOICE_AVX2
    // Also false where the operating system does not keep the AVX registers.
    __builtin_cpu_init();
    return instructionSet == VoiceInstructionSet::avx2 && __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}

VoiceInstructionSet fastestVoiceInstructionSet() noexcept
{
    // Picks AVX2 when it is available, and the baseline otherwise.
    return isVoiceInstructionSetAvailable (VoiceInstructionSet::avx2) ? VoiceInstructionSet::avx2 : VoiceInstructionSet::baseline;
}
