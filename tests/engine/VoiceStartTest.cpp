/*
 * Pins down how SolvaneVoice::start and updateForBlock derive a voice's per-player state from the
 * note, order, velocity, parameters and a shared juce::Random. The fixture owns one parameter set
 * and one seeded generator, and startVoice builds a fresh voice against both. Every call therefore
 * advances the same generator, so later voices see later draws. Tests change parameters before
 * calling startVoice, then compare the voice's public fields with formulas rebuilt here from the
 * same draws or inputs. Several tests reuse one voice across repeated start calls to check what a
 * restart keeps and what it resets.
 */
#include "SolvaneVoice.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace
{
// Every expectation that multiplies by 48000 or builds a release factor from sr assumes this rate.
constexpr double sampleRate = 48000.0;
// The number of nextFloat calls one start is expected to take: two for the pulse and motion
// phases, then three per player for phase, detune and level, which is 2 + 3 x 8 = 26 for eight
// players.
constexpr int drawsPerStart = 26;

class VoiceStart : public ::testing::Test
{
protected:
    // Starts with channel 1 and the fixture's parameters. Consecutive calls get different draws
    // but, for the same note and order, the same per-player hashes.
    SolvaneVoice startVoice (int note = 60, std::uint64_t order = 1, float velocity = 0.8f)
    {
        SolvaneVoice voice;
        voice.start (note, 1, velocity, order, parameters, sampleRate, random);
        return voice;
    }

    SolvaneEngineParameters parameters;
    // The fixed seed makes every run repeat, and copying the generator lets a test replay the
    // exact draws start will take.
    juce::Random random{1234};
};

// Compares only the six hash arrays, not the draw-based phases, detunes and levels, which differ
// between consecutive starts.
bool sameHashes (const SolvaneVoice& a, const SolvaneVoice& b)
{
    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
        if (a.playerEntryRandom[i] != b.playerEntryRandom[i] || a.playerBowRandom[i] != b.playerBowRandom[i] ||
            a.playerToneRandom[i] != b.playerToneRandom[i] || a.playerResonanceRandom[i] != b.playerResonanceRandom[i] ||
            a.playerSeatRandom[i] != b.playerSeatRandom[i] || a.playerDepthRandom[i] != b.playerDepthRandom[i])
            return false;
    return true;
}
} // namespace

// The cases fit scaling the position by 6 and rounding ties to even, with clamping to 0..6; for
// example 5/12 gives 2.5 and lands on 2, while 7/12 gives 3.5 and lands on 4. Huge magnitudes
// clamp like small ones.
TEST (VoicePositions, QuantiseSevenPosition)
{
    const std::pair<float, int> cases[]{{0.0f, 0},         {1.0f / 12.0f, 0}, {0.25f, 2},  {5.0f / 12.0f, 2},
                                        {7.0f / 12.0f, 4}, {0.5f, 3},         {0.9f, 5},   {1.0f, 6},
                                        {-0.5f, 0},        {1.5f, 6},         {1.0e9f, 6}, {-1.0e9f, 0}};
    for (const auto& [x, expected] : cases)
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (SolvaneVoice::quantiseSevenPosition (x), expected);
    }
    EXPECT_NEAR (SolvaneVoice::midiNoteToHz (69), 440.0f, 1.0e-4f);
    EXPECT_NEAR (SolvaneVoice::midiNoteToHz (57), 220.0f, 1.0e-4f);
    EXPECT_NEAR (SolvaneVoice::centsToRatio (1200.0f), 2.0f, 1.0e-6f);
    EXPECT_NEAR (SolvaneVoice::centsToRatio (-700.0f), std::exp2 (-7.0f / 12.0f), 1.0e-6f);
}

TEST_F (VoiceStart, ConsumesExactlyTheStartDraws)
{
    // A copy taken before start replays, in order, the draws start is expected to make.
    auto expected = random;
    std::vector<float> draws;
    for (int n = 0; n < drawsPerStart; ++n)
        draws.push_back (expected.nextFloat());

    auto voice = startVoice();
    // Equal seeds afterwards show that start drew exactly drawsPerStart values, no more and no
    // fewer.
    EXPECT_EQ (random.getSeed(), expected.getSeed());
    EXPECT_EQ (voice.pulsePhase, draws[0]);
    EXPECT_EQ (voice.motionPhase, draws[1]);
    // Default divergence 1 and cohesion 0.72 spread the start phases over the whole cycle.
    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
    {
        SCOPED_TRACE (i);
        // Seat runs from -1 for player 0 to +1 for player 7 in steps of 2/7; for example, player 2
        // gives -1.5 / 3.5 ≈ -0.43.
        const auto seat = (static_cast<float> (i) - 3.5f) / 3.5f;
        EXPECT_NEAR (voice.playerPhase[i], draws[2 + 3 * i], 1.0e-6f);
        // Detune is 9 cents per unit of seat plus up to ±1.7 cents from the draw; seat -1 with a
        // draw of 0.5 gives exactly -9 cents.
        EXPECT_NEAR (voice.playerDetuneCents[i], 9.0f * seat + (2.0f * draws[3 + 3 * i] - 1.0f) * 1.7f, 1.0e-5f);
        // Levels fall in 0.88..1.10 and home pans in 0.07..0.93, centred on 0.5.
        EXPECT_NEAR (voice.playerLevel[i], 0.88f + 0.22f * draws[4 + 3 * i], 1.0e-6f);
        EXPECT_NEAR (voice.playerPanHome[i], 0.43f * seat + 0.5f, 1.0e-6f);
    }

    // A steal draws the same number again.
    expected = random;
    for (int n = 0; n < drawsPerStart; ++n)
        expected.nextFloat();
    voice.start (64, 2, 0.5f, 2, parameters, sampleRate, random);
    EXPECT_EQ (random.getSeed(), expected.getSeed());
}

TEST_F (VoiceStart, PhaseDivergenceZeroStartsEveryPlayerMidCycle)
{
    // With no divergence the draw no longer sets the phase, and every player starts at exactly
    // 0.5.
    parameters.ensemblePhaseDivergence = 0.0f;
    const auto voice = startVoice();
    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
        EXPECT_EQ (voice.playerPhase[i], 0.5f);
}

TEST_F (VoiceStart, IdentityVelocityAndStealFade)
{
    // Velocity is clamped to 0..1, so 1.5 is stored as 1 and -0.3 as 0.
    const std::pair<float, float> velocities[]{{1.5f, 1.0f}, {-0.3f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& [given, stored] : velocities)
        EXPECT_EQ (startVoice (60, 1, given).velocity, stored);

    // On a voice's first start there is no earlier output to fade, so stealFadeSamples stays 0.
    auto voice = startVoice (62, 7);
    EXPECT_TRUE (voice.active);
    EXPECT_TRUE (voice.gate);
    EXPECT_EQ (voice.note, 62);
    EXPECT_EQ (voice.noteOnOrder, 7u);
    EXPECT_EQ (voice.stealFadeSamples, 0);
    EXPECT_EQ (voice.ampStage, VoiceEnvelope::attack);
    EXPECT_EQ (voice.gestureEnvelope.stage, VoiceEnvelope::attack);
    EXPECT_NEAR (voice.transientLevel, voice.retrigger, 1.0e-7f);

    // Fakes a last output for the restart below to capture. Restarting this active voice stores
    // that output and arms a fade of stealFadeLength samples.
    voice.lastOutput[0] = 0.3f;
    voice.lastOutput[1] = -0.2f;
    voice.start (65, 1, 0.5f, 8, parameters, sampleRate, random);
    EXPECT_EQ (voice.stealFadeSamples, SolvaneVoice::stealFadeLength);
    EXPECT_EQ (voice.stealFadeOutput[0], 0.3f);
    EXPECT_EQ (voice.stealFadeOutput[1], -0.2f);
}

TEST_F (VoiceStart, PlayerHashesDependOnNoteAndOrderModulo997)
{
    // The hashes are a function of the note and of the order modulo 997. Repeated starts with the
    // same inputs match even though the shared generator has moved on.
    const auto first = startVoice (60, 5);
    EXPECT_TRUE (sameHashes (first, startVoice (60, 5)));
    EXPECT_TRUE (sameHashes (first, startVoice (60, 5 + 997)));
    EXPECT_FALSE (sameHashes (first, startVoice (60, 6)));
    EXPECT_FALSE (sameHashes (first, startVoice (61, 5)));

    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
    {
        // Entry hashes lie in -1..1 and depth hashes in [0, 1).
        EXPECT_GE (first.playerEntryRandom[i], -1.0f);
        EXPECT_LE (first.playerEntryRandom[i], 1.0f);
        EXPECT_GE (first.playerDepthRandom[i], 0.0f);
        EXPECT_LT (first.playerDepthRandom[i], 1.0f);
    }
    // frac (sinf (78.233 + 12.9898 x 61 + 0.037 x 5 + 0.13) x 43758.547), the first player's onset hash.
    const auto base = (78.233f + 61.0f * 12.9898f) + 5.0f * 0.037f;
    const auto h = std::sin (base + 0.13f) * 43758.547f;
    // h - floor(h) takes the fractional part in [0, 1), and 2x - 1 maps it onto the -1..1 range
    // checked above.
    EXPECT_NEAR (first.playerEntryRandom[0], 2.0f * (h - std::floor (h)) - 1.0f, 1.0e-6f);
}

TEST_F (VoiceStart, PlayerCountPerCoreDensityAndMode)
{
    struct CountCase
    {
        float core, density;
        int mode, expected;
    };
    // For core 3 at full density, modes 1 to 3 lower the count from 8 to 6, 4 and 2. A core and
    // mode far above range still give 2, and negative values give a single player.
    const CountCase cases[]{
        {0.0f, 0.0f, 0, 1}, {0.0f, 1.0f, 0, 1}, // "Solo Seed" always one
        {3.0f, 1.0f, 0, 8}, {3.0f, 1.0f, 1, 6},   {3.0f, 1.0f, 2, 4},
        {3.0f, 1.0f, 3, 2}, {3.0f, 0.0f, 0, 1},   {2.0f, 0.5f, 0, 3}, // density 0.5: 4 x 0.5 extra players
        {4.0f, 0.5f, 0, 3},                                           // 5 x 0.5 = 2.5 rounds to even
        {5.5f, 1.0f, 0, 7},                                           // core index 5.5 rounds to 6, "Otherworld"
        {4.5f, 1.0f, 0, 6},                                           // 4.5 rounds to 4, "Divisi"
        {9.0f, 1.0f, 9, 2}, {-3.0f, 1.0f, -1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "core " << c.core << " density " << c.density << " mode " << c.mode);
        parameters.mainEnsembleCore = c.core;
        parameters.mainDensity = c.density;
        parameters.performanceMode = c.mode;
        EXPECT_EQ (startVoice().playerCount, c.expected);
    }
}

TEST_F (VoiceStart, PitchBendScalesEveryPlayerAndIncrementsAreCapped)
{
    auto voice = startVoice (60);
    // Unbent, the middle players sit close to the note's own pitch.
    EXPECT_NEAR (voice.playerPhaseIncrement[3] * 48000.0f / SolvaneVoice::midiNoteToHz (60), 1.0f, 0.01f);

    float unbent[SolvaneVoice::maxPlayers];
    // The unbent increments are snapshotted so each bend is checked as a ratio, which cancels
    // every player's own detune.
    std::copy (std::begin (voice.playerPhaseIncrement), std::end (voice.playerPhaseIncrement), unbent);

    for (const auto bend : {2.0f, -2.0f, 0.5f})
    {
        SCOPED_TRACE (bend);
        voice.updateForBlock (parameters, sampleRate, bend);
        EXPECT_EQ (voice.pitchBend, bend);
        for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
            EXPECT_NEAR (voice.playerPhaseIncrement[i] / unbent[i], std::exp2 (bend / 12.0f), 2.0e-6f);
    }

    // Note 127 (about 12.5 kHz) bent up 2 semitones at 8 kHz would need about 1.76 cycles per
    // sample, so every player is held at the 0.45 cap.
    voice.start (127, 1, 1.0f, 2, parameters, 8000.0, random);
    voice.updateForBlock (parameters, 8000.0, 2.0f);
    for (const auto increment : voice.playerPhaseIncrement)
        EXPECT_EQ (increment, 0.45f);
}

TEST_F (VoiceStart, ReleaseTimes)
{
    const auto sr = static_cast<float> (sampleRate);
    for (int gesture = 0; gesture < 7; ++gesture)
    {
        SCOPED_TRACE (gesture);
        // Gestures are stepped from 0 to 1 in sixths. At mainRelease 1.5 each gesture gives the
        // factor built from 30 x sr samples, while at 1.0 the factor may not exceed the one for 12
        // x sr.
        parameters.mainGesture = static_cast<float> (gesture) / 6.0f;
        parameters.mainRelease = 1.5f;
        EXPECT_NEAR (startVoice().ampReleaseFactor, std::exp (-10.8197784f / (30.0f * sr)), 1.0e-7f);

        parameters.mainRelease = 1.0f;
        EXPECT_LE (startVoice().ampReleaseFactor, std::exp (-10.8197784f / (12.0f * sr)) + 1.0e-7f);
    }

    // Zero gesture and body release give a factor of 0. The spectral envelope, left at its
    // default, keeps a positive factor.
    parameters.envGestureRelease = 0.0f;
    parameters.envBodyRelease = 0.0f;
    const auto voice = startVoice();
    EXPECT_EQ (voice.gestureEnvelope.releaseFactor, 0.0f);
    EXPECT_EQ (voice.bodyEnvelope.releaseFactor, 0.0f);
    EXPECT_GT (voice.spectralEnvelope.releaseFactor, 0.0f);
}

TEST_F (VoiceStart, DecayZeroIgnoresSustain)
{
    // With no decay the step is 0 whatever the sustain is.
    parameters.envAmpDecay = 0.0f;
    parameters.envAmpSustain = 0.3f;
    EXPECT_EQ (startVoice().ampDecayStep, 0.0f);

    parameters.envAmpDecay = 0.5f;
    const auto voice = startVoice();
    // The expected step is (1 - 0.3) / ((8 x 0.5² + 0.001) x 48000) = 0.7 / 96048 ≈ 7.29e-6 per
    // sample, so the decay time grows with the square of the parameter.
    EXPECT_NEAR (voice.ampDecayStep, 0.7f / ((8.0f * 0.25f + 0.001f) * 48000.0f), 1.0e-9f);
    EXPECT_NEAR (voice.ampSustainLevel, 0.3f, 1.0e-7f);
}

TEST_F (VoiceStart, FilterConfigurationChangeClearsStatesButSettingsDoNot)
{
    parameters.filter1Enabled = true;
    auto voice = startVoice();
    // Writes nonzero filter, low-focus and mix state so the test can see which updates clear it.
    const auto dirty = [&voice]
    {
        voice.filter1StageA[0] = {0.4f, 0.2f};
        voice.lowFocusState[1] = 0.1f;
        voice.filterMix[0] = 0.9f;
    };

    dirty();
    parameters.filter1Cutoff = 300.0f;
    parameters.filter1Resonance = 0.9f;
    parameters.filter1Drive = 0.7f;
    // Changing cutoff, resonance and drive only retargets; the stored states and the mix survive.
    voice.updateForBlock (parameters, sampleRate, 0.0f);
    EXPECT_EQ (voice.filter1StageA[0].ic1eq, 0.4f);
    EXPECT_EQ (voice.filterMix[0], 0.9f);
    EXPECT_EQ (voice.filter1CutoffTarget, 300.0f);

    // Each pointer to member names one configuration field, and each is flipped between 0 and 1 in
    // turn. Any such change must zero the states and restart the mix at 0, aiming for 1.
    for (auto field : {&SolvaneEngineParameters::filterRouting, &SolvaneEngineParameters::filter1Model,
                       &SolvaneEngineParameters::filter2Mode, &SolvaneEngineParameters::filter2Slope})
    {
        dirty();
        parameters.*field = parameters.*field == 0 ? 1 : 0;
        voice.updateForBlock (parameters, sampleRate, 0.0f);
        EXPECT_EQ (voice.filter1StageA[0].ic1eq, 0.0f);
        EXPECT_EQ (voice.lowFocusState[1], 0.0f);
        EXPECT_EQ (voice.filterMix[0], 0.0f);
        EXPECT_EQ (voice.filterMixTarget[0], 1.0f);
    }
}

TEST_F (VoiceStart, FirstUpdateSnapsSmoothersLaterUpdatesLeaveThemGliding)
{
    parameters.shapeWood = 0.8f;
    auto voice = startVoice();
    // Right after start every smoother sits on its target.
    EXPECT_EQ (voice.wood, voice.woodTarget);
    EXPECT_EQ (voice.partial2Weight, voice.partial2WeightTarget);
    EXPECT_EQ (voice.toneCoefficient, voice.toneCoefficientTarget);

    parameters.shapeWood = 0.2f;
    parameters.mainBrightness = 0.9f;
    // A later update only moves targets, so wood still reads 0.8 while its target is 0.2.
    voice.updateForBlock (parameters, sampleRate, 0.0f);
    EXPECT_NEAR (voice.wood, 0.8f, 1.0e-7f);
    EXPECT_NEAR (voice.woodTarget, 0.2f, 1.0e-7f);
    EXPECT_NE (voice.toneCoefficient, voice.toneCoefficientTarget);

    // A voice's first start puts the filter glides at their targets; later starts leave them to
    // glide from where they were, through a stop too.
    EXPECT_EQ (voice.filter1Cutoff, voice.filter1CutoffTarget);
    EXPECT_FALSE (voice.filterGlidesFromTargets);
    voice.filter1Cutoff = 500.0f;
    voice.start (60, 1, 0.5f, 3, parameters, sampleRate, random);
    EXPECT_EQ (voice.filter1Cutoff, 500.0f);

    voice.filter2Resonance = 0.9f;
    voice.forceStop();
    voice.start (60, 1, 0.5f, 4, parameters, sampleRate, random);
    EXPECT_EQ (voice.filter1Cutoff, 500.0f);
    EXPECT_EQ (voice.filter2Resonance, 0.9f);
}

TEST_F (VoiceStart, CountTablesCentreAndBalanceThePlayers)
{
    // Core 3, full density and mode 0 give all eight players, so every count from 1 to 8 has table
    // entries to check.
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDensity = 1.0f;
    parameters.performanceMode = 0;
    parameters.ensembleCenterWeight = 0.6f;
    const auto voice = startVoice();
    ASSERT_EQ (voice.playerCount, 8);

    // With a count of one, the offset puts player 0 exactly at the centre pan of 0.5.
    EXPECT_NEAR (voice.playerPan[0] + voice.panOffsetByCount[1], 0.5f, 1.0e-6f);
    for (int k = 1; k <= voice.playerCount; ++k)
    {
        SCOPED_TRACE (k);
        EXPECT_GE (voice.gainLeftByCount[k], 0.8f);
        EXPECT_LE (voice.gainLeftByCount[k], 1.25f);
        // Rebuilds each player's gain: depth tilts near and far players against each other by the
        // near/far balance, stereo depth away from 0.42 lowers deeper players, and the result is
        // clamped to 0.54..1.46 and scaled by the player's level.
        const auto gainOf = [&voice] (int i)
        {
            const auto d = voice.playerDepthRandom[i];
            return std::clamp (1.0f + 0.42f * (0.5f - d) * 2.0f * (voice.nearFarBalance - 0.5f) -
                                   0.34f * d * (voice.stereoDepth - 0.42f),
                               0.54f, 1.46f) *
                   voice.playerLevel[i];
        };
        // The rendered players (those of rank below the count) are re-centred on their
        // gain-weighted mean pan.
        const auto counted = [&voice, k] (int i) { return voice.playerThinningRank[i] < static_cast<float> (k); };
        float gainSum = 0.0f, weightedPan = 0.0f;
        for (int i = 0; i < voice.playerCount; ++i)
        {
            if (!counted (i))
                continue;
            gainSum += gainOf (i);
            weightedPan += gainOf (i) * voice.playerPan[i];
        }
        // For example, two equal-gain players at pans 0.3 and 0.5 have a mean of 0.4, which gives
        // an offset of 0.1.
        EXPECT_NEAR (voice.panOffsetByCount[k], 0.5f - weightedPan / gainSum, 1.0e-6f);

        // Equal power on both sides after the normalisation, unless a limit was reached.
        float left = 0.0f, right = 0.0f;
        for (int i = 0; i < voice.playerCount; ++i)
        {
            if (!counted (i))
                continue;
            const auto gain = gainOf (i);
            const auto pan = std::clamp (voice.playerPan[i] + voice.panOffsetByCount[k], 0.0f, 1.0f);
            // Constant-power pan law: sin² of the pan angle for the right side and of its
            // complement for the left, each weighted by the squared gain.
            left += gain * gain * std::pow (std::sin ((1.0f - pan) * juce::MathConstants<float>::halfPi), 2.0f);
            right += gain * gain * std::pow (std::sin (pan * juce::MathConstants<float>::halfPi), 2.0f);
        }
        // The balancing gains are limited to 0.8..1.25, and at a limit the equal-power match
        // cannot hold, so only values strictly inside are compared.
        const auto inRange = [] (float g) { return g > 0.8f && g < 1.25f; };
        if (inRange (voice.gainLeftByCount[k]) && inRange (voice.gainRightByCount[k]))
        {
            EXPECT_NEAR (left * voice.gainLeftByCount[k] * voice.gainLeftByCount[k], 0.5f * (left + right), 1.0e-4f);
            EXPECT_NEAR (right * voice.gainRightByCount[k] * voice.gainRightByCount[k], 0.5f * (left + right), 1.0e-4f);
        }
    }
}
