#include "SolvaneVoice.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;

enum Mode : int
{
    lowPass,
    bandPass,
    highPass,
    notch
};

struct FilterSettings
{
    float cutoff;
    float resonance;
    float drive;
    int model;
    int mode;
    int slope;
};

// The models as designed (Silk, Ladder, Ripple): how far drive 1 raises the drive gain and
// resonance 1 lowers the damping from 2. Another model acts as the nearest of them.
struct ModelScales
{
    float drive;
    float resonance;
};
constexpr ModelScales modelScales[]{{3.0f, 1.66f}, {6.0f, 1.92f}, {4.2f, 1.78f}};

const ModelScales& scalesOf (int model)
{
    return modelScales[std::clamp (model, 0, 2)];
}

float dampingOf (float resonance, int model)
{
    return std::clamp (2.0f - scalesOf (model).resonance * std::clamp (resonance, 0.0f, 1.0f), 0.08f, 2.0f);
}

float driveGainOf (float drive, int model)
{
    return 1.0f + scalesOf (model).drive * std::clamp (drive, 0.0f, 1.0f);
}

// The prewarped cutoff: a polynomial tangent of pi f / sr, f held to 18 Hz .. 0.42 sr.
float prewarped (float cutoff)
{
    constexpr float pi = 3.14159265358979f;
    const auto sr = static_cast<float> (std::max (sampleRate, 8000.0));
    const auto w = cutoff < 18.0f ? 18.0f * pi : pi * std::min (cutoff, 0.42f * sr);
    const auto x = w / sr;
    return std::clamp (x * (1.0f + x * x * (0.3333314f + 0.1333924f * x * x)), 0.0001f, 3.0f);
}

// The filter written out one sample at a time: the reference the lane section is held to.
struct ScalarFilter
{
    struct State
    {
        float ic1eq = 0.0f;
        float ic2eq = 0.0f;
    };
    State stages[2];

    float process (float x, const FilterSettings& s)
    {
        const auto g = prewarped (s.cutoff);
        const auto k = dampingOf (s.resonance, s.model);
        const auto a1 = 1.0f / (1.0f + g * (g + k));
        const auto a2 = g * a1;
        const auto a3 = g * a2;

        const auto stage = [&] (State& f, float in)
        {
            const auto d = in - f.ic2eq;
            const auto bp = a1 * f.ic1eq + a2 * d;
            const auto lp = f.ic2eq + a2 * f.ic1eq + a3 * d;
            f.ic1eq = 2.0f * bp - f.ic1eq;
            f.ic2eq = 2.0f * lp - f.ic2eq;
            const auto hp = in - k * bp - lp;
            return s.mode <= lowPass ? lp : s.mode == bandPass ? bp : s.mode == highPass ? hp : hp + lp;
        };

        const auto driveGain = driveGainOf (s.drive, s.model);
        if (driveGain > 1.0001f)
            x = std::tanh (x * driveGain) / std::tanh (driveGain);
        auto y = stage (stages[0], x);
        const auto model = std::clamp (s.model, 0, 2);
        if (model == 1)
            y = 0.88f * y + 0.12f * stages[0].ic2eq;
        else if (model == 2)
            y = 0.86f * y + 0.14f * (x - stages[0].ic2eq);
        return s.slope != 0 ? stage (stages[1], y) : y;
    }
};

// Filter 1 of the engine's lane setup and section, one setting per lane, with the section fully
// wet, its settings settled and no envelope, motion, low focus or air damping, so each lane's
// output is its filter's alone.
struct FilterLanes
{
    using Setup = VoiceFilterSetupLanes<voiceFilterBankLanes>;
    Setup setup{};
    VoiceFilterLanes<voiceFilterBankLanes> bank{};
    SolvaneVoice::SineTable sineTable{};
    int used = 0;

    explicit FilterLanes (const std::vector<FilterSettings>& settings)
    {
        used = static_cast<int> (settings.size());
        for (std::size_t lane = 0; lane < settings.size(); ++lane)
        {
            const auto& s = settings[lane];
            const std::pair<Setup::Glide, float> glides[]{
                {Setup::cutoff1, s.cutoff}, {Setup::resonance1, s.resonance}, {Setup::drive1, s.drive}, {Setup::mix1, 1.0f}};
            for (const auto& [glide, value] : glides)
                setup.value[glide][lane] = setup.target[glide][lane] = value;
            setup.sounding[lane] = -1;
            setup.envelopeCurve[lane] = 0.5f;
            for (int filter = 0; filter < 2; ++filter)
            {
                setup.resonanceScale[filter][lane] = VoiceFilter::resonanceScale (s.model);
                setup.driveScale[filter][lane] = VoiceFilter::driveScale (s.model);
                bank.setFilterShape (filter, lane, s.model, s.mode, s.slope);
            }
            bank.serial[lane] = -1;
            bank.airCoefficient[lane] = 1.0f;
        }
    }

    // One sample, input (lane) on the left channel of every lane used.
    template <typename Input> void step (Input&& input)
    {
        for (int lane = 0; lane < used; ++lane)
            bank.tone[0][lane] = input (lane);
        for (int first = 0; first < used; first += VoiceLanes::width)
            if (VoiceFilterSetup::prepare<VoiceLanes::Float4> (setup, bank, first, sineTable.data()))
                VoiceFilterSection::run<VoiceLanes::Float4> (bank, first, 0.42f * static_cast<float> (sampleRate),
                                                             VoiceFilter::stageRate (sampleRate));
    }

    float output (int lane) const { return bank.output[0][lane]; }
};

float testSignal (int n, int lane)
{
    return 0.7f * std::sin (0.031f * static_cast<float> (n * (lane + 1))) + (n % 17 == 0 ? 0.4f : 0.0f);
}

// Steady-state amplitude of filters at the given input frequencies, a case per lane.
std::vector<float> steadyStateGains (const std::vector<FilterSettings>& settings, const std::vector<float>& frequencies)
{
    FilterLanes lanes (settings);
    std::vector<float> peaks (settings.size(), 0.0f);
    const int total = 48000;
    for (int n = 0; n < total; ++n)
    {
        lanes.step (
            [&] (int lane)
            {
                const auto f = frequencies[static_cast<std::size_t> (lane)];
                return f > 0.0f ? static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * f * n / sampleRate))
                                : 1.0f;
            });
        if (n > total - 4800)
            for (std::size_t lane = 0; lane < settings.size(); ++lane)
                peaks[lane] = std::max (peaks[lane], std::abs (lanes.output (static_cast<int> (lane))));
    }
    return peaks;
}
} // namespace

TEST (VoiceFilter, SteadyStateGainsPerMode)
{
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
    std::vector<FilterSettings> settings;
    std::vector<float> frequencies;
    for (const auto& c : cases)
    {
        settings.push_back ({1000.0f, c.resonance, 0.0f, 0, c.mode, c.slope});
        frequencies.push_back (c.frequency);
    }
    const auto gains = steadyStateGains (settings, frequencies);
    for (std::size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].name);
        EXPECT_NEAR (gains[i], cases[i].expected, cases[i].tolerance);
    }
}

TEST (VoiceFilter, LanesFollowTheScalarFilter)
{
    // Every model, mode and slope, with and without drive, from a resonant low cutoff to the
    // clamp near half the rate; each lane runs its own setting beside the others.
    std::vector<FilterSettings> settings;
    for (int model = 0; model < 3; ++model)
        for (int mode = 0; mode < 4; ++mode)
            settings.push_back ({model == 1   ? 180.0f
                                 : model == 2 ? 30000.0f
                                              : 2500.0f,
                                 0.35f * static_cast<float> (mode), mode % 2 == 0 ? 0.0f : 0.7f, model, mode,
                                 (model + mode) % 2});
    ASSERT_LE (settings.size(), voiceFilterBankLanes);

    FilterLanes lanes (settings);
    std::vector<ScalarFilter> references (settings.size());
    for (int n = 0; n < 2000; ++n)
    {
        lanes.step ([n] (int lane) { return testSignal (n, lane); });
        for (std::size_t lane = 0; lane < settings.size(); ++lane)
        {
            const auto expected = references[lane].process (testSignal (n, static_cast<int> (lane)), settings[lane]);
            const auto actual = lanes.output (static_cast<int> (lane));
            if (std::abs (actual - expected) > 2.0e-5f * std::max (1.0f, std::abs (expected)))
            {
                ADD_FAILURE() << "lane " << lane << " (model " << settings[lane].model << ", mode " << settings[lane].mode
                              << ", slope " << settings[lane].slope << ") sample " << n << ": " << actual << " against "
                              << expected;
                return;
            }
        }
    }
}

TEST (VoiceFilter, DampingAndDriveGainClampPerModel)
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
        // Lanes: full, beyond full, zero and negative resonance, with half, beyond full, no and
        // negative drive.
        FilterLanes lanes ({{1000.0f, 1.0f, 0.5f, c.model, 0, 0},
                            {1000.0f, 3.0f, 2.0f, c.model, 0, 0},
                            {1000.0f, 0.0f, 0.0f, c.model, 0, 0},
                            {1000.0f, -1.0f, -1.0f, c.model, 0, 0}});
        lanes.step ([] (int) { return 0.1f; });
        const auto& bank = lanes.bank;
        EXPECT_NEAR (bank.damping[0][0], c.kAtFullResonance, 1.0e-6f);
        EXPECT_NEAR (bank.damping[0][1], c.kAtFullResonance, 1.0e-6f);
        EXPECT_EQ (bank.damping[0][2], 2.0f);
        EXPECT_EQ (bank.damping[0][3], 2.0f);
        EXPECT_NEAR (bank.driveGain[0][0], 1.0f + 0.5f * c.driveScale, 1.0e-6f);
        EXPECT_NEAR (bank.driveGain[0][1], 1.0f + c.driveScale, 1.0e-6f);
        EXPECT_EQ (bank.driveGain[0][2], 1.0f);
        EXPECT_EQ (bank.driveGain[0][3], 1.0f);
        EXPECT_NE (bank.drives[0][0], 0);
        EXPECT_EQ (bank.drives[0][2], 0);
    }

    const auto gAt = [] (float cutoff, double rate)
    { return VoiceFilter::prewarpedCutoffs (VoiceLanes::splat (cutoff), VoiceFilter::stageRate (rate))[0]; };
    EXPECT_EQ (gAt (10.0f, sampleRate), gAt (18.0f, sampleRate));
    EXPECT_EQ (gAt (30000.0f, sampleRate), gAt (20160.0f, sampleRate));
    EXPECT_EQ (gAt (1.0e9f, 4000.0), gAt (3360.0f, 8000.0));
    EXPECT_LE (gAt (1.0e9f, 8000.0), 3.0f);
    EXPECT_NEAR (gAt (1000.0f, sampleRate), std::tan (juce::MathConstants<float>::pi * 1000.0f / 48000.0f), 1.0e-6f);
}

TEST (VoiceFilter, OutOfRangeSettingsActAsNearestValid)
{
    // Pairs of lanes: an out-of-range setting, then the valid one it must act as.
    const std::vector<FilterSettings> settings{
        {2000.0f, 0.6f, 0.4f, 0, -2, 0}, {2000.0f, 0.6f, 0.4f, 0, 0, 0}, {2000.0f, 0.6f, 0.4f, 0, 9, 0},
        {2000.0f, 0.6f, 0.4f, 0, 3, 0},  {2000.0f, 0.6f, 0.4f, 7, 1, 0}, {2000.0f, 0.6f, 0.4f, 2, 1, 0},
        {2000.0f, 0.6f, 0.4f, 1, 2, 5},  {2000.0f, 0.6f, 0.4f, 1, 2, 1}, {2000.0f, 0.6f, 0.4f, 1, 2, 0},
    };
    FilterLanes lanes (settings);
    for (int n = 0; n < 64; ++n)
        lanes.step ([n] (int) { return n == 0 ? 1.0f : 0.3f; });
    for (int pair = 0; pair < 4; ++pair)
    {
        SCOPED_TRACE (pair);
        EXPECT_EQ (lanes.output (2 * pair), lanes.output (2 * pair + 1));
    }
    EXPECT_NE (lanes.output (7), lanes.output (8));
}

TEST (VoiceFilter, ModelColouringUsesTheUpdatedState)
{
    // One sample from rest: with zero states, lp = a3 x, bp = a2 x, and ic2eq becomes 2 lp.
    const float x = 0.5f;
    const std::vector<FilterSettings> settings{
        {3000.0f, 0.4f, 0.0f, 0, 0, 0}, {3000.0f, 0.4f, 0.0f, 1, 0, 0}, {3000.0f, 0.4f, 0.0f, 2, 0, 0}};
    FilterLanes lanes (settings);
    lanes.step ([x] (int) { return x; });
    for (int model = 0; model < 3; ++model)
    {
        SCOPED_TRACE (model);
        const auto k = dampingOf (0.4f, model);
        const auto g = prewarped (3000.0f);
        const auto a1 = 1.0f / (1.0f + g * (g + k));
        const auto a2 = g * a1;
        const auto lp = g * a2 * x;
        const auto ic2 = 2.0f * lp;
        const float expected[]{lp, 0.88f * lp + 0.12f * ic2, 0.86f * lp + 0.14f * (x - ic2)};
        EXPECT_NEAR (lanes.output (model), expected[model], 1.0e-7f);
        EXPECT_EQ (lanes.bank.ic1eq[0][1][0][model], 0.0f);
    }
}

TEST (VoiceFilter, DriveSaturatesAndIsNormalised)
{
    // A drive gain of 1 + 3 x 1 for "Silk": the driven input is tanh (4 x) / tanh (4). Lane 0
    // drives, lane 1 is fed that input undriven.
    FilterLanes lanes ({{1000.0f, 0.0f, 1.0f, 0, 0, 0}, {1000.0f, 0.0f, 0.0f, 0, 0, 0}});
    for (int n = 0; n < 32; ++n)
    {
        const auto x = n % 2 == 0 ? 0.8f : -0.3f;
        lanes.step ([x] (int lane) { return lane == 0 ? x : std::tanh (4.0f * x) / std::tanh (4.0f); });
        EXPECT_NEAR (lanes.output (0), lanes.output (1), 1.0e-6f);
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

// Voices of one sound share a filter's model and mode, and the section then takes them without
// choosing lane by lane; a lane must come out the same, bit for bit, as beside lanes of other
// shapes.
TEST (VoiceFilter, SharedShapeMatchesMixedShapes)
{
    for (int model = 0; model < 3; ++model)
        for (int mode = 0; mode < 4; ++mode)
        {
            SCOPED_TRACE (testing::Message() << "model " << model << ", mode " << mode);
            const FilterSettings shared{1200.0f, 0.6f, 0.5f, model, mode, 1};
            const FilterSettings other{700.0f, 0.3f, 0.2f, (model + 1) % 3, (mode + 1) % 4, 1};
            FilterLanes alike (std::vector<FilterSettings> (8, shared));
            FilterLanes mixed ({shared, other, other, other, shared, other, other, other});
            for (int n = 0; n < 500; ++n)
            {
                alike.step ([n] (int) { return testSignal (n, 0); });
                mixed.step ([n] (int) { return testSignal (n, 0); });
                for (const auto lane : {0, 4})
                    ASSERT_EQ (alike.output (lane), mixed.output (lane)) << "sample " << n << ", lane " << lane;
            }
        }
}
