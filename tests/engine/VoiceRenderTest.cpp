/*
 * Exercises SolvaneVoice sample by sample: each test starts a voice with a parameter set and a
 * seeded juce::Random, then calls render, renderFilterSection or the chunked source calls against
 * one shared sine table. The checks cover bounded, finite output, the 64-sample steal fade, the
 * return to idle and the thinning of players in release, when noise draws happen, a closed form
 * for one player, allocation-free rendering, filter routing at DC, exact agreement between the
 * chunked and one-sample source paths, and phase wrapping. A voice must be started before it
 * sounds, and several tests call updateForBlock after editing fields so rendering sees the new
 * block values.
 */
#include "SolvaneVoice.h"

#include "AllocationCounter.h"
#include "SolvaneEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Every start and render here uses this rate, so 48000 samples are one second and 960 samples are
// 20 ms.
constexpr double sampleRate = 48000.0;

// The table is a function-local static, built once on first call and shared by every render in the
// file instead of being rebuilt per sample.
const SolvaneVoice::SineTable& sineTable()
{
    static const auto table = enginetest::makeSineTable();
    return table;
}

// Everything that has a sound path switched on, to run every branch of the renderer.
SolvaneEngineParameters busyParameters()
{
    // The fields not set below keep their default values.
    SolvaneEngineParameters p;
    p.mainEnsembleCore = 3.0f;
    p.mainDensity = 1.0f;
    p.mainField = 1.0f;
    p.mainGesture = 0.5f;
    p.performanceMode = 0;
    p.ensembleOctaveDistribution = -0.6f;
    p.ensembleBowVariation = 0.8f;
    p.ensembleToneVariation = 0.8f;
    p.ensembleResonanceVariation = 0.8f;
    p.ensembleTimingDivergence = 0.7f;
    p.gestureBowNoise = 0.6f;
    p.gestureScrape = 0.5f;
    p.gestureGrain = 0.5f;
    p.gestureSwellDepth = 0.7f;
    p.gesturePulseShape = 0.1f;
    p.shapeInharmonicity = 0.6f;
    p.shapeCavity = 0.5f;
    p.shapeWood = 0.6f;
    p.shapeGlass = 0.6f;
    p.shapeMetal = 0.6f;
    p.shapeCrystal = 0.6f;
    p.shapeGrain = 0.5f;
    p.shapeShimmer = 0.6f;
    p.shapeBreath = 0.6f;
    p.shapeFrost = 0.6f;
    p.shapeDrive = 0.7f;
    p.mainAir = 0.9f;
    p.envGestureAmount = 0.8f;
    p.envBodyAmount = -0.7f;
    p.envSpectralAmount = 0.9f;
    p.filter1Enabled = true;
    p.filter2Enabled = true;
    p.filterRouting = 2;
    p.filter1Model = 1;
    p.filter2Model = 2;
    p.filter1Slope = 1;
    p.filter1Resonance = 0.9f;
    p.filter2Resonance = 0.8f;
    p.filter1Drive = 0.8f;
    p.filter1EnvAmount = 0.7f;
    p.filterStereo = 0.8f;
    p.filterMotion = 0.6f;
    p.filterLowFocus = 0.8f;
    p.filterAirDamping = 0.5f;
    return p;
}

// value is the largest absolute sample seen on either channel; finite turns false at the first NaN
// or infinity.
struct Peak
{
    float value = 0.0f;
    bool finite = true;
};

// Renders `samples` stereo frames, one render call each, advancing both the voice and the random
// generator.
Peak renderPeak (SolvaneVoice& voice, juce::Random& random, int samples)
{
    Peak peak;
    for (int n = 0; n < samples; ++n)
    {
        const auto [l, r] = voice.render (sineTable(), sampleRate, random);
        // The && latches a single non-finite sample, so later finite samples cannot hide it.
        peak.finite = peak.finite && std::isfinite (l) && std::isfinite (r);
        peak.value = std::max ({peak.value, std::abs (l), std::abs (r)});
    }
    return peak;
}
} // namespace

TEST (VoiceRender, StartedVoiceIsFiniteAudibleAndBounded)
{
    // Flushes denormals for this scope, so the long decaying tails are not measured as tiny
    // denormal values.
    juce::ScopedNoDenormals noDenormals;
    const std::pair<const char*, SolvaneEngineParameters> cases[]{{"defaults", SolvaneEngineParameters{}},
                                                                  {"every path on", busyParameters()}};
    for (const auto& [name, parameters] : cases)
    {
        SCOPED_TRACE (name);
        // Each case gets its own generator seeded 42, so both cases are reproducible and do not
        // depend on each other.
        juce::Random random (42);
        SolvaneVoice voice;
        voice.start (57, 1, 0.8f, 1, parameters, sampleRate, random);
        // One second of audio. The lower bound means the note was heard and the upper bound caps
        // its peak.
        const auto peak = renderPeak (voice, random, 48000);
        EXPECT_TRUE (peak.finite);
        EXPECT_GT (peak.value, 0.001f);
        EXPECT_LT (peak.value, 2.0f);
    }
}

namespace
{
// Uses the same start arguments as the first test, with default parameters and note 57 unless told
// otherwise. Tests copy the returned voice freely.
SolvaneVoice startedVoice (juce::Random& random, const SolvaneEngineParameters& parameters = {}, int note = 57)
{
    SolvaneVoice voice;
    voice.start (note, 1, 0.8f, 1, parameters, sampleRate, random);
    return voice;
}
} // namespace

TEST (VoiceRender, IdleVoiceRendersSilenceAndStaysPut)
{
    juce::Random random (7);
    SolvaneVoice voice;
    // The seed is captured so the test can show that an idle voice draws no random numbers.
    const auto seed = random.getSeed();
    for (int n = 0; n < 16; ++n)
    {
        const auto [l, r] = voice.render (sineTable(), sampleRate, random);
        EXPECT_EQ (l, 0.0f);
        EXPECT_EQ (r, 0.0f);
    }
    // An idle render does not advance the voice's sample clock.
    EXPECT_EQ (voice.samplesSinceStart, 0u);
    EXPECT_EQ (random.getSeed(), seed);
}

TEST (VoiceRender, StealFadeAddsTheOldOutputOver64Samples)
{
    juce::Random random (11);
    auto stolen = startedVoice (random);
    // After 2000 samples the note is well into its sound. The assert keeps the fade check from
    // passing trivially on a near-silent old output.
    for (int n = 0; n < 2000; ++n)
        stolen.render (sineTable(), sampleRate, random);
    ASSERT_GT (std::abs (stolen.lastOutput[0]) + std::abs (stolen.lastOutput[1]), 1.0e-4f);
    // The old output that the fade is expected to scale.
    const float old[2]{stolen.lastOutput[0], stolen.lastOutput[1]};

    // The same voice started from idle renders the new note alone.
    auto fresh = stolen;
    // The copy differs only in being inactive, so its start is treated as a start from idle with
    // no steal fade.
    fresh.active = false;
    // Both voices draw the same random sequence, so the only difference between their outputs
    // should be the faded old output.
    auto randomForFresh = random;
    stolen.start (64, 1, 0.6f, 2, SolvaneEngineParameters{}, sampleRate, random);
    fresh.start (64, 1, 0.6f, 2, SolvaneEngineParameters{}, sampleRate, randomForFresh);

    for (int n = 0; n < 80; ++n)
    {
        SCOPED_TRACE (n);
        const auto [sl, sr] = stolen.render (sineTable(), sampleRate, random);
        const auto [fl, fr] = fresh.render (sineTable(), sampleRate, randomForFresh);
        // A linear ramp: n = 0 gives 1, n = 16 gives 48/64 = 0.75, n = 63 gives 1/64, and from n =
        // 64 on it is 0. The 16 extra samples check that nothing is left over.
        const auto fade = n < 64 ? static_cast<float> (64 - n) / 64.0f : 0.0f;
        EXPECT_NEAR (sl - fl, old[0] * fade, 1.0e-6f);
        EXPECT_NEAR (sr - fr, old[1] * fade, 1.0e-6f);
    }
    // The fade counter has run down to zero.
    EXPECT_EQ (stolen.stealFadeSamples, 0);
}

TEST (VoiceRender, ReleaseBelowTheEndLevelReturnsToIdle)
{
    juce::Random random (3);
    auto voice = startedVoice (random);
    for (int n = 0; n < 100; ++n)
        voice.render (sineTable(), sampleRate, random);

    // The envelope is forced into release just below where the voice ends. A factor of 0.5 halves
    // the level, taking 0.00003 to 0.000015 in one step.
    voice.ampStage = VoiceEnvelope::release;
    voice.ampLevelLinear = 0.00003f;
    voice.ampReleaseFactor = 0.5f;
    const auto [l, r] = voice.render (sineTable(), sampleRate, random);
    // On ending, the voice outputs silence and resets every per-note field checked here, so a
    // later start begins from a clean idle state.
    EXPECT_EQ (l, 0.0f);
    EXPECT_EQ (r, 0.0f);
    EXPECT_FALSE (voice.active);
    EXPECT_EQ (voice.note, -1);
    EXPECT_EQ (voice.ampStage, VoiceEnvelope::idle);
    EXPECT_EQ (voice.samplesSinceStart, 0u);
    EXPECT_EQ (voice.filterConfigKey, -1);
    EXPECT_FALSE (voice.smoothersPrimed);
}

TEST (VoiceRender, QuietReleaseRendersFewerPlayers)
{
    SolvaneEngineParameters parameters;
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDensity = 1.0f;
    parameters.performanceMode = 0;

    struct ReductionCase
    {
        float level;
        int rendered;
    };
    // Each case pairs a held release level with the number of players expected to keep rendering:
    // 0.005 gives 1, 0.03 gives 2, 0.1 gives 4 and 0.5 gives 8.
    for (const auto& c : {ReductionCase{0.005f, 1}, ReductionCase{0.03f, 2}, ReductionCase{0.1f, 4}, ReductionCase{0.5f, 8}})
    {
        SCOPED_TRACE (c.level);
        juce::Random random (5);
        auto voice = startedVoice (random, parameters);
        // A full core at full density gives eight players in performance mode 0.
        ASSERT_EQ (voice.playerCount, 8);
        voice.ampStage = VoiceEnvelope::release;
        voice.ampLevelLinear = c.level;
        // A factor of 1 holds the level steady, so the number of rendered players cannot change
        // during the test.
        voice.ampReleaseFactor = 1.0f;
        // The dropped players fade out first; then only those of the lowest ranks step.
        for (int n = 0; n <= voice.thinningFadeLength; ++n)
            voice.render (sineTable(), sampleRate, random);
        // A snapshot taken before one more render, to see which players' phases moved.
        const auto before = voice;
        voice.render (sineTable(), sampleRate, random);
        // A player counts as rendered exactly when its phase advanced. That must hold just for
        // ranks below the expected count; for example, at level 0.03 only ranks 0 and 1 step.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (voice.playerPhase[i] != before.playerPhase[i],
                       voice.playerThinningRank[i] < static_cast<float> (c.rendered))
                << "player " << i;
    }
}

// The players that a release tail renders are those that sound longest: the lowest entry
// thresholds first, seat order among equals.
TEST (VoiceRender, ReleaseTailKeepsThePlayersWithTheLowestEntryThresholds)
{
    SolvaneEngineParameters parameters;
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDensity = 1.0f;
    parameters.performanceMode = 0;
    parameters.ensembleTimingDivergence = 1.0f;
    juce::Random random (5);
    const auto voice = startedVoice (random, parameters);
    ASSERT_EQ (voice.playerCount, 8);
    // Checks every ordered pair. A lower threshold, or an equal threshold at a lower seat index,
    // must give a strictly lower rank, so the ranks form a strict order.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
        {
            const auto a = voice.playerBlockValues.entryThreshold[i];
            const auto b = voice.playerBlockValues.entryThreshold[j];
            if (a < b || (a == b && i < j))
                EXPECT_LT (voice.playerThinningRank[i], voice.playerThinningRank[j]) << i << " before " << j;
        }
}

// Dropped players that sound in phase with the kept ones carry more than their share of the
// players' power; across the drop the kept ones take over the level they actually carried.
TEST (VoiceRender, ReleaseDropKeepsTheLevelOfAllPlayers)
{
    SolvaneEngineParameters parameters;
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDensity = 1.0f;
    parameters.performanceMode = 0;
    juce::Random random (5);
    auto voice = startedVoice (random, parameters);
    ASSERT_EQ (voice.playerCount, 8);
    // One pitch, one seat, one phase: the players differ only in level and partial balance, so
    // the kept half must double its amplitude, where its share of the power would give it 1.4.
    for (int i = 0; i < SolvaneVoice::maxPlayers; ++i)
    {
        // With no detune and every player centred, the players differ only in level and partial
        // balance.
        voice.playerDetuneCents[i] = 0.0f;
        voice.playerPanHome[i] = 0.5f;
    }
    // The block values are recomputed from the edited player fields. motionDepth is zeroed after
    // the update, so rendering sees 0.
    voice.updateForBlock (parameters, sampleRate, 0.0f);
    voice.motionDepth = 0.0f;
    // Every player starts at the same phase, so all of them sound in phase.
    std::fill (std::begin (voice.playerPhase), std::end (voice.playerPhase), 0.1f);

    // A release from above the first threshold, crossing it after 20 ms.
    constexpr int crossing = 960;
    voice.ampStage = VoiceEnvelope::release;
    voice.ampLevelLinear = 0.16f;
    // A per-sample factor of (0.14/0.16)^(1/960) takes 0.16 down to 0.16 × 0.875 = 0.14 after
    // exactly 960 samples.
    voice.ampReleaseFactor = std::pow (0.14f / 0.16f, 1.0f / static_cast<float> (crossing));
    // The reference copy never thins and starts from identical state.
    auto allPlayers = voice;
    allPlayers.keepsAllPlayers = true;

    // The output's energy through the fade and over the 10 ms after it.
    const auto fade = voice.thinningFadeLength;
    // Both runs use a noise generator seeded 7, so their random draws match. Energy sums L² + R²
    // in double: window 0 is the fade length from the crossing, window 1 the fade length after
    // that.
    const auto energies = [fade] (SolvaneVoice& v)
    {
        juce::Random noise (7);
        std::array<double, 2> energy{};
        for (int n = 0; n < crossing + 2 * fade; ++n)
        {
            const auto [l, r] = v.render (sineTable(), sampleRate, noise);
            if (n >= crossing)
                energy[n < crossing + fade ? 0 : 1] += static_cast<double> (l) * l + static_cast<double> (r) * r;
        }
        return energy;
    };
    const auto thinned = energies (voice);
    const auto reference = energies (allPlayers);
    // Half of the eight players were dropped.
    ASSERT_EQ (voice.thinnedCount, 4);
    for (size_t window = 0; window < 2; ++window)
    {
        SCOPED_TRACE (window == 0 ? "through the fade" : "after it");
        ASSERT_GT (reference[window], 0.0);
        // The thinned energy must stay within 0.5 dB of the reference. For example, a ratio of 0.9
        // gives about −0.46 dB and passes.
        EXPECT_NEAR (10.0 * std::log10 (thinned[window] / reference[window]), 0.0, 0.5);
    }
}

TEST (VoiceRender, NoiseDrawsOnlyWhileANoiseLayerIsOn)
{
    struct NoiseCase
    {
        const char* name;
        float bowNoise, breath;
        bool draws;
    };
    for (const auto& c :
         {NoiseCase{"none", 0.0f, 0.0f, false}, NoiseCase{"bow noise", 0.5f, 0.0f, true}, NoiseCase{"breath", 0.0f, 0.5f, true}})
    {
        SCOPED_TRACE (c.name);
        SolvaneEngineParameters parameters;
        parameters.gestureBowNoise = c.bowNoise;
        parameters.shapeBreath = c.breath;
        juce::Random random (9);
        auto voice = startedVoice (random, parameters);
        // The expected generator advances one nextFloat per rendered sample when a noise layer is
        // on, and not at all otherwise. Equal seeds then show one draw per sample, or none.
        auto expected = random;
        for (int n = 0; n < 32; ++n)
        {
            voice.render (sineTable(), sampleRate, random);
            if (c.draws)
                expected.nextFloat();
        }
        EXPECT_EQ (random.getSeed(), expected.getSeed());
    }
}

TEST (VoiceRender, SinglePlayerCoreIsTheThreePartialSum)
{
    juce::Random random (13);
    auto voice = startedVoice (random, {}, 69);
    // These lines strip the voice to one player with only the fundamental and partials 2 and 3.
    // Every other layer, every variation and every envelope is off, the tone coefficient is 1, the
    // player is panned to the centre and the count-1 gains are 1.
    voice.playerCount = 1;
    voice.subOctaveWeight = voice.octaveUpWeight = voice.cavity = 0.0f;
    voice.wood = voice.glass = voice.metal = voice.crystal = 0.0f;
    voice.woodTarget = voice.glassTarget = voice.metalTarget = voice.crystalTarget = 0.0f;
    voice.shimmer = voice.frost = voice.brightPartialWeight = voice.airPartialWeight = 0.0f;
    voice.scrape = voice.grain = voice.shapeGrain = voice.shapeGrainTarget = voice.drive = 0.0f;
    voice.bowNoiseLevel = voice.bowVariation = voice.toneVariation = voice.transientLevel = 0.0f;
    voice.airNoiseLevel = voice.breath = voice.pulseDepth = voice.swellDepth = voice.motionDepth = 0.0f;
    voice.timingVariation = 0.0f;
    voice.toneCoefficient = voice.toneCoefficientTarget = 1.0f;
    voice.gestureEnvelopeActive = voice.bodyEnvelopeActive = voice.spectralEnvelopeActive = false;
    voice.panOffsetByCount[1] = 0.5f - voice.playerPan[0];
    voice.gainLeftByCount[1] = voice.gainRightByCount[1] = 1.0f;

    const auto sine = [] (float x) { return std::sin (juce::MathConstants<float>::twoPi * x); };
    // The phase is stepped and then wrapped with floor before sampling. For example, 0.95 + 0.1 =
    // 1.05 becomes 0.05.
    const auto p = voice.playerPhase[0] + voice.playerPhaseIncrement[0];
    const auto phase = p - std::floor (p);
    const auto spread = -0.5f * voice.tension * 0.018f;
    const auto body = (voice.contactPosition - 0.5f) * 0.052f;
    const auto t = voice.inharmonicity * voice.inharmonicity;
    const auto rnd = voice.playerResonanceRandom[0] * voice.resonanceVariation * 0.068f;
    // Partial ratios start near 2 and 3 and are shifted by tension spread, contact position and
    // inharmonicity squared; partial 3 moves 1.7 times as far on spread and body. The resonance
    // random term lowers partial 3 by 0.75 of its amount.
    const auto r2 = 2.0f + spread + rnd + body + 0.012f * t;
    const auto r3 = 3.0f + 1.7f * spread - 0.75f * rnd + 1.7f * body + 0.031f * t;
    const auto sum = sine (phase) * voice.fundamentalWeight * voice.fundamental +
                     sine (r2 * phase) * voice.partial2Weight * voice.partial2Layer +
                     sine (r3 * phase) * voice.partial3Weight * voice.partial3Layer;
    const auto d = voice.playerDepthRandom[0];
    // The near/far depth gain is clamped to the range 0.54 to 1.46.
    const auto depthGain = std::clamp (
        1.0f + 0.42f * (0.5f - d) * 2.0f * (voice.nearFarBalance - 0.5f) - 0.34f * d * (voice.stereoDepth - 0.42f), 0.54f, 1.46f);
    // After one sample the attack has moved the level from zero by one step.
    const auto ampLevel = voice.ampAttackStep;
    // The factor sqrt(0.5) is the centre-pan gain, so both channels expect the same value.
    const auto expected = sum * voice.playerLevel[0] * depthGain * std::sqrt (0.5f) * ampLevel * voice.outputGain;

    const auto [l, r] = voice.render (sineTable(), sampleRate, random);
    // A relative tolerance of 1e-4 plus an absolute 1e-9, so an expected value near zero still
    // passes.
    EXPECT_NEAR (l, expected, 1.0e-4f * std::abs (expected) + 1.0e-9f);
    EXPECT_NEAR (r, expected, 1.0e-4f * std::abs (expected) + 1.0e-9f);
}

TEST (VoiceRender, AllocatesNothing)
{
    juce::ScopedNoDenormals noDenormals;
    juce::Random random (17);
    auto voice = startedVoice (random, busyParameters());
    // Counting starts after the voice is built, so only render, updateForBlock and the restart of
    // a sounding voice are counted.
    testsupport::ScopedAllocationCounter counter;
    for (int n = 0; n < 4096; ++n)
    {
        voice.render (sineTable(), sampleRate, random);
        // The block parameters are refreshed every 512 samples, as at block boundaries.
        if (n % 512 == 0)
            voice.updateForBlock (busyParameters(), sampleRate, 0.5f);
    }
    voice.start (60, 1, 0.5f, 3, busyParameters(), sampleRate, random);
    EXPECT_EQ (counter.count(), 0u);
}

namespace
{
// Steady output of the filter section for a constant tone of 0.5 on both channels.
std::pair<float, float> filterSectionDc (SolvaneVoice& voice)
{
    // The tone is reset to 0.5 before every call, so after 20000 samples the filters have settled
    // and the last output is their DC response.
    std::pair<float, float> out;
    for (int n = 0; n < 20000; ++n)
    {
        voice.toneState[0] = voice.toneState[1] = 0.5f;
        out = voice.renderFilterSection (sineTable(), sampleRate, 0.0f);
    }
    return out;
}
} // namespace

TEST (VoiceFilterSection, DisabledFiltersLeaveTheToneUntouched)
{
    juce::Random random (19);
    auto voice = startedVoice (random);
    voice.toneState[0] = 0.25f;
    voice.toneState[1] = -0.5f;
    voice.lowFocusState[0] = 0.125f;
    // With both filters off, the tone passes bit for bit, and the low-focus and air-damping states
    // are neither read nor written.
    const auto [l, r] = voice.renderFilterSection (sineTable(), sampleRate, 0.5f);
    EXPECT_EQ (l, 0.25f);
    EXPECT_EQ (r, -0.5f);
    EXPECT_EQ (voice.lowFocusState[0], 0.125f);
    EXPECT_EQ (voice.airDampingState[0], 0.0f);
}

TEST (VoiceFilterSection, RoutingAndLowFocusAtDc)
{
    struct SectionCase
    {
        const char* name;
        int routing;
        int mode1;
        int mode2;
        bool enable2;
        float lowFocus;
        float expectedLeft;
        float expectedRight;
    };
    // The mode numbers this test uses for low pass and high pass.
    constexpr int lowPass = 0, highPass = 2;
    // At DC a low pass passes 0.5 and a high pass gives 0. Split sends filter 1 (high pass) to the
    // left and filter 2 (low pass) to the right. Serial high pass then low pass gives 0. Parallel
    // at balance 0.5 gives (0 + 0.5)/2 = 0.25.
    const SectionCase cases[]{
        {"one low pass", 0, lowPass, lowPass, false, 0.0f, 0.5f, 0.5f},
        {"low focus lifts the lows", 0, lowPass, lowPass, false, 1.0f, 0.69f, 0.69f},
        {"split: filter 1 left, filter 2 right", 2, highPass, lowPass, true, 0.0f, 0.0f, 0.5f},
        {"serial high pass then low pass", 0, highPass, lowPass, true, 0.0f, 0.0f, 0.0f},
        {"parallel mixes by balance", 1, highPass, lowPass, true, 0.0f, 0.25f, 0.25f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SolvaneEngineParameters parameters;
        parameters.filter1Enabled = true;
        parameters.filter2Enabled = c.enable2;
        parameters.filterRouting = c.routing;
        parameters.filter1Mode = c.mode1;
        parameters.filter2Mode = c.mode2;
        parameters.filter1Drive = 0.0f;
        parameters.filter2Cutoff = 10000.0f;
        parameters.filterBalance = c.routing == 1 ? 0.5f : 0.0f;
        parameters.filterLowFocus = c.lowFocus;
        juce::Random random (23);
        auto voice = startedVoice (random, parameters);
        // The balance starts at its target, so it does not move while the DC response is measured.
        voice.filterBalance = voice.filterBalanceTarget;
        const auto [l, r] = filterSectionDc (voice);
        EXPECT_NEAR (l, c.expectedLeft, 1.0e-3f);
        EXPECT_NEAR (r, c.expectedRight, 1.0e-3f);
    }
}

// The engine works out each voice's source stage ahead, a chunk at a time, and skips what a
// settled voice would recompute; sample by sample that must give exactly what the one-sample
// path gives: through the attack, while the note holds with every envelope and glide settled,
// and through a release that ends inside a chunk.
TEST (VoiceSourceChunk, MatchesTheOneSamplePathExactly)
{
    // Short attack, release and decays let every envelope settle before block 100, about 50900
    // samples, so the steady branch is reached before the release.
    auto settling = busyParameters();
    settling.mainAttack = 0.05f;
    settling.mainRelease = 0.2f;
    for (auto* decay : {&settling.envGestureDecay, &settling.envBodyDecay, &settling.envSpectralDecay})
        *decay = 0.1f;
    settling.filterEnvDecay = 0.2f;
    // Removes swell and gesture to cover the steady case without tremolo.
    auto steadyTone = settling;
    steadyTone.gestureSwellDepth = 0.0f;
    steadyTone.mainGesture = 0.0f;

    const struct
    {
        const char* name;
        SolvaneEngineParameters parameters;
    } cases[]{{"tremolo and swell", settling}, {"no tremolo", steadyTone}};

    // 509 is prime, so unless sourceChunkLength is 1 or 509 each block ends in a shorter chunk.
    constexpr int blockLength = 509;
    for (const auto& c : cases)
    {
        // Each instruction set's chunked path is compared with the one-sample path of the same
        // set.
        for (const auto instructionSet : {VoiceInstructionSet::baseline, fastestVoiceInstructionSet()})
        {
            SCOPED_TRACE (std::string (c.name) + (instructionSet == VoiceInstructionSet::baseline ? ", baseline" : ", fastest"));
            juce::Random startRandom{5};
            SolvaneVoice chunked{};
            chunked.start (50, 1, 0.7f, 1, c.parameters, sampleRate, startRandom);
            // The copy is taken after start so both voices begin identical. Their separate
            // generators share seed 9, so their draws match.
            auto single = chunked;
            juce::Random chunkedRandom{9};
            juce::Random singleRandom{9};

            SolvaneVoice::SourceChunk chunk;
            auto wasSteady = false;
            auto sample = 0;
            // The 400-block cap ends the loop if the release never finishes; the checks after the
            // loop then fail.
            for (int block = 0; chunked.active && block < 400; ++block)
            {
                // The release comes only after the steady state has been seen at least once.
                if (block == 100)
                {
                    EXPECT_TRUE (wasSteady);
                    chunked.release (false);
                    single.release (false);
                }
                chunked.updateForBlock (c.parameters, sampleRate, 0.0f);
                single.updateForBlock (c.parameters, sampleRate, 0.0f);

                for (int first = 0; first < blockLength && chunked.active; first += SolvaneVoice::sourceChunkLength)
                {
                    const auto count = std::min (SolvaneVoice::sourceChunkLength, blockLength - first);
                    // Returns how many of the chunk's `count` samples sound.
                    const auto sounding = chunked.renderSourceChunk (sineTable(), instructionSet, chunk, count);
                    wasSteady = wasSteady || chunked.isSteady();
                    for (int i = 0; i < count; ++i, ++sample)
                    {
                        const auto singleSounds = single.renderSource (sineTable(), singleRandom, instructionSet);
                        // The one-sample path must sound for exactly the first `sounding` samples
                        // of the chunk.
                        ASSERT_EQ (singleSounds, i < sounding) << "sample " << sample;
                        if (!singleSounds)
                        {
                            // Where the one-sample path ends, the chunked voice is sent to idle
                            // explicitly, keeping both voices' active flags equal.
                            chunked.returnToIdle();
                            break;
                        }
                        chunked.finishSource (chunk, i, chunkedRandom);
                        const float got[]{chunked.toneState[0], chunked.toneState[1], chunked.pendingFilterLevel,
                                          chunked.pendingGain,  chunked.ampLevel,     chunked.motionPhase};
                        const float expected[]{single.toneState[0], single.toneState[1], single.pendingFilterLevel,
                                               single.pendingGain,  single.ampLevel,     single.motionPhase};
                        // memcmp demands bitwise equality of every compared value, not closeness.
                        ASSERT_EQ (0, std::memcmp (got, expected, sizeof (got))) << "sample " << sample;
                    }
                }
            }
            EXPECT_FALSE (chunked.active);
            EXPECT_FALSE (single.active);
        }
    }
}

// The players' phases wrap by taking 1 off while they step inside (0, 2) and by the floor
// otherwise; either way each one ends where stepping it with frac sample by sample ends.
TEST (VoicePlayers, PhasesStepLikeFracFromAnyStart)
{
    for (const auto instructionSet : {VoiceInstructionSet::baseline, fastestVoiceInstructionSet()})
    {
        // Start phases inside (0, 1), just under 1, inside [1, 2), negative, and far above 2, to
        // cover both ways a phase can wrap.
        for (const auto startPhase : {0.3f, 0.9999999f, 1.5f, -0.25f, 7.75f})
        {
            SCOPED_TRACE (testing::Message() << "start " << startPhase
                                             << (instructionSet == VoiceInstructionSet::baseline ? ", baseline" : ", fastest"));
            juce::Random random{3};
            SolvaneVoice voice{};
            voice.start (64, 1, 0.8f, 1, busyParameters(), sampleRate, random);
            std::fill (std::begin (voice.playerPhase), std::end (voice.playerPhase), startPhase);

            SolvaneVoice::SourceChunk chunk;
            const auto count = SolvaneVoice::sourceChunkLength;
            // The whole chunk must sound, so every player steps count times.
            ASSERT_EQ (voice.renderSourceChunk (sineTable(), instructionSet, chunk, count), count);
            for (int player = 0; player < voice.playerCount; ++player)
            {
                auto expected = startPhase;
                for (int s = 0; s < count; ++s)
                {
                    // The reference steps with frac each sample. For example, 7.75 + 0.01 = 7.76
                    // becomes 0.76.
                    const auto stepped = expected + voice.playerPhaseIncrement[player];
                    expected = stepped - std::floor (stepped);
                }
                // Exact equality: the chunked wrap must give the same float as frac.
                EXPECT_EQ (voice.playerPhase[player], expected) << "player " << player;
            }
        }
    }
}
