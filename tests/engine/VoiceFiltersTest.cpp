#include "SolvaneVoice.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;

// Steady-state amplitude of one filter stage driven by a sine at the given frequency.
float steadyStateGain (float frequency, float cutoff, float resonance, int model, int mode, int slope)
{
    const auto coefficients = VoiceFilter::makeStageCoefficients (cutoff, resonance, 0.0f, model, sampleRate);
    VoiceStateVariableFilter a, b;
    float peak = 0.0f;
    const int total = 48000;
    for (int n = 0; n < total; ++n)
    {
        const auto x = frequency > 0.0f ? std::sin (2.0 * juce::MathConstants<double>::pi * frequency * n / sampleRate) : 1.0;
        const auto y = VoiceFilter::processStage (static_cast<float> (x), a, b, coefficients, mode, slope);
        if (n > total - 4800)
            peak = std::max (peak, std::abs (y));
    }
    return peak;
}
} // namespace

TEST (VoiceFilter, SteadyStateGainsPerMode)
{
    using Mode = VoiceStateVariableFilter::Mode;
    struct GainCase
    {
        const char* name;
        float frequency;
        float resonance;
        int mode;
        int slope;
        float expected;
        float tolerance;
    };
    // Resonance 0 gives k = 2 and resonance 1 in "Silk" k = 0.34: at the cutoff the low, band
    // and high outputs all have gain 1 / k and the notch has none.
    const GainCase cases[]{
        {"low pass at DC", 0.0f, 0.0f, Mode::lowPass, 0, 1.0f, 1.0e-4f},
        {"band pass at DC", 0.0f, 0.0f, Mode::bandPass, 0, 0.0f, 1.0e-4f},
        {"high pass at DC", 0.0f, 0.0f, Mode::highPass, 0, 0.0f, 1.0e-4f},
        {"notch at DC", 0.0f, 0.0f, Mode::notch, 0, 1.0f, 1.0e-4f},
        {"low pass at cutoff", 1000.0f, 0.0f, Mode::lowPass, 0, 0.5f, 0.005f},
        {"band pass at cutoff", 1000.0f, 0.0f, Mode::bandPass, 0, 0.5f, 0.005f},
        {"high pass at cutoff", 1000.0f, 0.0f, Mode::highPass, 0, 0.5f, 0.005f},
        {"notch at cutoff", 1000.0f, 0.0f, Mode::notch, 0, 0.0f, 0.005f},
        {"resonant low pass at cutoff", 1000.0f, 1.0f, Mode::lowPass, 0, 1.0f / 0.34f, 0.03f},
        {"24 dB low pass at cutoff", 1000.0f, 0.0f, Mode::lowPass, 1, 0.25f, 0.005f},
        // Three octaves up the bilinear map warps 8 kHz to 8.8 times the cutoff: 1 / 78.6.
        {"low pass three octaves above", 8000.0f, 0.0f, Mode::lowPass, 0, 0.0127f, 0.0008f},
        {"high pass four octaves below", 62.5f, 0.0f, Mode::highPass, 0, 0.0039f, 0.0005f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (steadyStateGain (c.frequency, 1000.0f, c.resonance, VoiceFilter::silk, c.mode, c.slope), c.expected,
                     c.tolerance);
    }
}

TEST (VoiceFilter, CoefficientClampsPerModel)
{
    struct ModelCase
    {
        int model;
        float kAtFullResonance;
        float driveScale;
    };
    const ModelCase cases[]{{0, 0.34f, 3.0f}, {1, 0.08f, 6.0f}, {2, 0.22f, 4.2f}, {5, 0.22f, 4.2f}, {-1, 0.34f, 3.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "model " << c.model);
        EXPECT_NEAR (VoiceFilter::makeStageCoefficients (1000.0f, 1.0f, 0.0f, c.model, sampleRate).k, c.kAtFullResonance,
                     1.0e-6f);
        EXPECT_NEAR (VoiceFilter::makeStageCoefficients (1000.0f, 3.0f, 0.0f, c.model, sampleRate).k, c.kAtFullResonance,
                     1.0e-6f);
        EXPECT_EQ (VoiceFilter::makeStageCoefficients (1000.0f, 0.0f, 0.0f, c.model, sampleRate).k, 2.0f);
        EXPECT_EQ (VoiceFilter::makeStageCoefficients (1000.0f, -1.0f, 0.0f, c.model, sampleRate).k, 2.0f);
        EXPECT_NEAR (VoiceFilter::makeStageCoefficients (1000.0f, 0.0f, 0.5f, c.model, sampleRate).driveGain,
                     1.0f + 0.5f * c.driveScale, 1.0e-6f);
        EXPECT_NEAR (VoiceFilter::makeStageCoefficients (1000.0f, 0.0f, 2.0f, c.model, sampleRate).driveGain, 1.0f + c.driveScale,
                     1.0e-6f);
    }

    const auto gAt = [] (float cutoff, double rate)
    { return VoiceFilter::makeStageCoefficients (cutoff, 0.0f, 0.0f, 0, rate).g; };
    EXPECT_EQ (gAt (10.0f, sampleRate), gAt (18.0f, sampleRate));
    EXPECT_EQ (gAt (30000.0f, sampleRate), gAt (20160.0f, sampleRate));
    EXPECT_EQ (gAt (1.0e9f, 4000.0), gAt (3360.0f, 8000.0));
    EXPECT_LE (gAt (1.0e9f, 8000.0), 3.0f);
    EXPECT_NEAR (gAt (1000.0f, sampleRate), std::tan (juce::MathConstants<float>::pi * 1000.0f / 48000.0f), 1.0e-6f);
}

TEST (VoiceFilter, OutOfRangeSettingsActAsNearestValid)
{
    const auto runStage = [] (int model, int mode, int slope)
    {
        SolvaneVoice voice;
        float out = 0.0f;
        for (int n = 0; n < 64; ++n)
            out = voice.processFilterStage (n == 0 ? 1.0f : 0.3f, voice.filter1StageA[0], voice.filter1StageB[0], 2000.0f, 0.6f,
                                            0.4f, model, mode, slope, sampleRate);
        return out;
    };
    EXPECT_EQ (runStage (0, -2, 0), runStage (0, 0, 0));
    EXPECT_EQ (runStage (0, 9, 0), runStage (0, 3, 0));
    EXPECT_EQ (runStage (7, 1, 0), runStage (2, 1, 0));
    EXPECT_EQ (runStage (1, 2, 5), runStage (1, 2, 1));
    EXPECT_NE (runStage (1, 2, 1), runStage (1, 2, 0));
}

TEST (VoiceFilter, ModelColouringUsesTheUpdatedState)
{
    // One sample from rest: with zero states, lp = a3 x, bp = a2 x, and ic2eq becomes 2 lp.
    const float x = 0.5f;
    for (int model = 0; model < 3; ++model)
    {
        SCOPED_TRACE (model);
        const auto c = VoiceFilter::makeStageCoefficients (3000.0f, 0.4f, 0.0f, model, sampleRate);
        const auto a1 = 1.0f / (1.0f + c.g * (c.g + c.k));
        const auto a2 = c.g * a1;
        const auto lp = c.g * a2 * x;
        const auto ic2 = 2.0f * lp;
        const float expected[]{lp, 0.88f * lp + 0.12f * ic2, 0.86f * lp + 0.14f * (x - ic2)};

        VoiceStateVariableFilter a, b;
        EXPECT_NEAR (VoiceFilter::processStage (x, a, b, c, 0, 0), expected[model], 1.0e-7f);
        EXPECT_EQ (b.ic1eq, 0.0f);
    }
}

TEST (VoiceFilter, DriveSaturatesAndIsNormalised)
{
    // A drive gain of 1 + 3 x 1 for "Silk": the driven input is tanh (4 x) / tanh (4).
    const auto c = VoiceFilter::makeStageCoefficients (1000.0f, 0.0f, 1.0f, 0, sampleRate);
    VoiceStateVariableFilter a, b, reference, unused;
    const auto plain = VoiceFilter::makeStageCoefficients (1000.0f, 0.0f, 0.0f, 0, sampleRate);
    for (int n = 0; n < 32; ++n)
    {
        const auto x = n % 2 == 0 ? 0.8f : -0.3f;
        EXPECT_NEAR (VoiceFilter::processStage (x, a, b, c, 0, 0),
                     VoiceFilter::processStage (std::tanh (4.0f * x) / std::tanh (4.0f), reference, unused, plain, 0, 0),
                     1.0e-6f);
    }
}

TEST (VoiceFilter, ResetClearsEveryFilterState)
{
    SolvaneVoice voice;
    for (auto* stages : {voice.filter1StageA, voice.filter1StageB, voice.filter2StageA, voice.filter2StageB})
        for (int ch = 0; ch < 2; ++ch)
            stages[ch] = {0.5f, -0.25f};
    for (int ch = 0; ch < 2; ++ch)
        voice.lowFocusState[ch] = voice.airDampingState[ch] = 0.3f;

    voice.resetFilterStates();

    for (auto* stages : {voice.filter1StageA, voice.filter1StageB, voice.filter2StageA, voice.filter2StageB})
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (stages[ch].ic1eq, 0.0f);
            EXPECT_EQ (stages[ch].ic2eq, 0.0f);
        }
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (voice.lowFocusState[ch], 0.0f);
        EXPECT_EQ (voice.airDampingState[ch], 0.0f);
    }
}
