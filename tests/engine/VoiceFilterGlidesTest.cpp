#include "SolvaneEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

// A voice's filter glides (cutoffs, resonances, drives, balance) across its notes: a later note
// glides on from where the voice's last note left them, while the first note of a voice, of a
// reset engine or of a newly applied sound starts them at its own settings.
namespace
{
using enginetest::noteOff;
using enginetest::noteOn;

constexpr auto glideCount = std::size (voiceFilterSettingGlides);
using Glides = std::array<float, glideCount>;

Glides glidesOf (const SolvaneVoice& voice)
{
    Glides glides{};
    for (size_t g = 0; g < glideCount; ++g)
        glides[g] = voice.*voiceFilterSettingGlides[g].first;
    return glides;
}

Glides targetsOf (const SolvaneVoice& voice)
{
    Glides targets{};
    for (size_t g = 0; g < glideCount; ++g)
        targets[g] = voice.*voiceFilterSettingGlides[g].second;
    return targets;
}

class VoiceFilterGlides : public enginetest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        parameters.mainRelease = 0.0f;
        parameters.filter1Enabled = true;
        parameters.filter2Enabled = true;
        parameters.filter1Cutoff = 2000.0f;
        parameters.filter2Cutoff = 900.0f;
        parameters.filter1Resonance = 0.7f;
        parameters.filter2Resonance = 0.5f;
        parameters.filter1Drive = 0.4f;
        parameters.filter2Drive = 0.3f;
        parameters.filterBalance = 0.8f;
    }

    const SolvaneVoice& voice() const { return engine->getVoice (0); }

    // Holds the note a while, releases it and renders until its release has ended.
    void playToTheEnd (int note = 60)
    {
        run ({noteOn (1, note)});
        runBlocks (40);
        run ({noteOff (1, note)});
        for (int block = 0; block < 2000 && voice().active; ++block)
            run();
        ASSERT_FALSE (voice().active);
    }
};

// One step of a glide from v toward t leaves v where it is.
bool settled (float value, float target, float coefficient)
{
    return value + coefficient * (target - value) == value;
}
} // namespace

TEST_F (VoiceFilterGlides, AVoiceThatEndedOpensItsNextNoteOfTheSameSoundWithoutASweep)
{
    playToTheEnd();

    // The glides stand where the note left them, at its settings, not back at a new voice's.
    const auto& ended = voice();
    const auto idle = glidesOf (ended);
    const auto targets = targetsOf (ended);
    for (size_t g = 0; g < glideCount; ++g)
        EXPECT_TRUE (settled (idle[g], targets[g], ended.filterSmoothingCoefficient)) << "glide " << g;
    EXPECT_NE (ended.filter1Cutoff, SolvaneVoice::initialFilter1Cutoff);

    // Its next note, sample for sample, against a new voice whose glides already sat there.
    auto again = ended;
    SolvaneVoice sat;
    for (size_t g = 0; g < glideCount; ++g)
        sat.*voiceFilterSettingGlides[g].first = idle[g];
    sat.filterGlidesFromTargets = false;

    const auto table = enginetest::makeSineTable();
    juce::Random randomAgain (5), randomSat (5);
    again.start (60, 1, 0.8f, 2, parameters, sampleRate, randomAgain);
    sat.start (60, 1, 0.8f, 2, parameters, sampleRate, randomSat);
    auto peak = 0.0f;
    for (int n = 0; n < 4800; ++n)
    {
        const auto a = again.render (table, sampleRate, randomAgain);
        const auto b = sat.render (table, sampleRate, randomSat);
        ASSERT_EQ (a, b) << "sample " << n;
        peak = std::max (peak, std::abs (a.first));
    }
    EXPECT_GT (peak, 0.001f);
}

TEST_F (VoiceFilterGlides, ACutoffMovedWhileTheVoiceWasIdleGlidesAtItsNextNote)
{
    playToTheEnd();
    const auto before = voice().filter1Cutoff;

    parameters.filter1Cutoff = 500.0f;
    runBlocks (20);
    EXPECT_EQ (voice().filter1Cutoff, before) << "an idle voice's glides stand still";

    run ({noteOn (1, 60)});
    const auto c = voice().filterSmoothingCoefficient;
    const auto expected = 500.0f + (before - 500.0f) * std::pow (1.0f - c, static_cast<float> (blockSize));
    EXPECT_NEAR (voice().filter1Cutoff, expected, 0.001f * expected);
    EXPECT_GT (voice().filter1Cutoff, 1.5f * 500.0f);
}

TEST_F (VoiceFilterGlides, TheFirstNoteAfterAResetOrANewSoundStartsAtItsOwnSettings)
{
    struct Case
    {
        const char* what;
        bool afterANote;
        void (*apply) (SolvaneEngine&);
    };
    const Case cases[]{
        {"a new voice", false, [] (SolvaneEngine&) {}},
        {"after reset", true, [] (SolvaneEngine& e) { e.reset(); }},
        {"after prepare", true, [] (SolvaneEngine& e) { e.prepare (sampleRate, blockSize, 2); }},
        {"after a new sound", true, [] (SolvaneEngine& e) { e.startFilterGlidesAfresh(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SetUp();
        if (c.afterANote)
            playToTheEnd();

        parameters.filter1Cutoff = 500.0f;
        parameters.filterBalance = 0.1f;
        c.apply (*engine);
        run ({noteOn (1, 60)});
        // At its targets from the first sample, a glide never moves.
        EXPECT_EQ (glidesOf (voice()), targetsOf (voice()));
        EXPECT_EQ (voice().filter1Cutoff, 500.0f);
    }
}

TEST_F (VoiceFilterGlides, ANoteSoundingWhenANewSoundArrivesGlidesToItAndItsVoiceStartsAfreshLater)
{
    run ({noteOn (1, 60)});
    runBlocks (10);

    parameters.filter1Cutoff = 500.0f;
    engine->startFilterGlidesAfresh();
    run();
    EXPECT_GT (voice().filter1Cutoff, 1000.0f) << "the sounding note glides";

    // Released at once, it ends before its glide has reached the new cutoff; its next note
    // starts on the new sound's.
    run ({noteOff (1, 60)});
    for (int block = 0; block < 2000 && voice().active; ++block)
        run();
    ASSERT_FALSE (voice().active);
    EXPECT_GT (voice().filter1Cutoff, 510.0f);
    run ({noteOn (1, 64)});
    EXPECT_EQ (voice().note, 64);
    EXPECT_EQ (voice().filter1Cutoff, 500.0f);
}
