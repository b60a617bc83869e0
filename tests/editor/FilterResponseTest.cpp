#include "pages/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvane;

namespace
{
FilterResponseSettings settingsFor (int mode, int order, int model, float resonance, float cutoff = 1000.0f)
{
    FilterResponseSettings settings;
    settings.cutoff = cutoff;
    settings.resonance = resonance;
    settings.mode = mode;
    settings.order = order;
    settings.model = model;
    settings.enabled = true;
    return settings;
}

constexpr float cutoffHz = 1000.0f;
} // namespace

// Every mode, slope and model at the two ends of the axis (20 Hz and 20 kHz with the cutoff at
// 1 kHz, about 5.6 and 4.3 octaves away) and at the cutoff, with full resonance.
TEST (FilterResponseTest, MagnitudeOfEveryModeSlopeAndModel)
{
    const auto peakAt = [] (int model) { return 0.34f + 0.08f * static_cast<float> (model); };
    for (int mode = 0; mode < 4; ++mode)
        for (int order : {2, 4})
            for (int model = 0; model < 3; ++model)
            {
                SCOPED_TRACE (testing::Message() << "mode " << mode << " order " << order << " model " << model);
                const auto settings = settingsFor (mode, order, model, 1.0f, cutoffHz);
                const auto n = static_cast<double> (order);
                const auto expectedAt = [&] (double f)
                {
                    const auto r = f / cutoffHz;
                    const auto o = std::abs (std::log2 (r));
                    double base = 0.0;
                    switch (mode)
                    {
                        case 0:
                            base = 1.0 / std::sqrt (1.0 + std::pow (r, 2.0 * n));
                            break;
                        case 1:
                            base = std::exp (-(1.8 + 0.25 * n) * o);
                            break;
                        case 2:
                            base = 1.0 / std::sqrt (1.0 + std::pow (1.0 / r, 2.0 * n));
                            break;
                        default:
                            base = 1.0 - 0.88 * std::exp (-(2.8 + 0.25 * n) * o);
                            break;
                    }
                    return base + std::exp (-6.0 * o) * peakAt (model);
                };
                for (double f : {20.0, 20000.0, 1000.0})
                {
                    SCOPED_TRACE (f);
                    EXPECT_NEAR (filterMagnitude (static_cast<float> (f), settings), expectedAt (f), 1e-5);
                    EXPECT_NEAR (filterResponseValue (static_cast<float> (f), settings),
                                 juce::jlimit (0.0, 1.35, expectedAt (f)) / 1.35, 1e-5);
                }
            }

    // What the ends look like: a low pass passes the bottom and stops the top, a high pass the
    // reverse, a band pass stops both, a notch passes both; the steeper slope stops more.
    const auto at = [] (int mode, int order, float f) { return filterMagnitude (f, settingsFor (mode, order, 0, 0.0f)); };
    EXPECT_NEAR (at (0, 2, 20.0f), 1.0f, 1e-3f);
    EXPECT_LT (at (0, 4, 20000.0f), at (0, 2, 20000.0f));
    EXPECT_LT (at (0, 2, 20000.0f), 0.003f);
    EXPECT_NEAR (at (2, 2, 20000.0f), 1.0f, 1e-3f);
    EXPECT_LT (at (2, 4, 20.0f), at (2, 2, 20.0f));
    EXPECT_LT (at (1, 2, 20.0f), 0.001f);
    EXPECT_NEAR (at (3, 4, 20000.0f), 1.0f, 1e-3f);
}

TEST (FilterResponseTest, ExampleValues)
{
    // Low pass, 12 dB, no resonance: 0.7071 at the cutoff, 1/sqrt(17) an octave above.
    const auto lowPass = settingsFor (0, 2, 0, 0.0f, cutoffHz);
    EXPECT_NEAR (filterResponseValue (cutoffHz, lowPass), 0.7071f / 1.35f, 1e-4f);
    EXPECT_NEAR (filterResponseValue (cutoffHz, lowPass), 0.524f, 1e-3f);
    EXPECT_NEAR (filterMagnitude (2.0f * cutoffHz, lowPass), 1.0f / std::sqrt (17.0f), 1e-5f);
    EXPECT_NEAR (filterResponseValue (2.0f * cutoffHz, lowPass), 0.180f, 1e-3f);

    // Notch without resonance: dips to 0.12 at the cutoff, nearly 1 far from it.
    const auto notch = settingsFor (3, 2, 0, 0.0f, cutoffHz);
    EXPECT_NEAR (filterResponseValue (cutoffHz, notch), 0.12f / 1.35f, 1e-5f);
    EXPECT_NEAR (filterResponseValue (20.0f, notch), 1.0f / 1.35f, 1e-3f);

    // Band pass, Ripple, full resonance: 1 + 0.5 clamps to the top of the plot.
    EXPECT_FLOAT_EQ (filterResponseValue (cutoffHz, settingsFor (1, 2, 2, 1.0f, cutoffHz)), 1.0f);

    // The peak height at the cutoff per model.
    for (int model = 0; model < 3; ++model)
    {
        const auto withPeak = filterMagnitude (cutoffHz, settingsFor (1, 2, model, 0.5f, cutoffHz));
        EXPECT_NEAR (withPeak - 1.0f, 0.5f * (0.34f + 0.08f * static_cast<float> (model)), 1e-6f);
    }
}

TEST (FilterResponseTest, SettingsFromRawValuesClampRoundAndFallBack)
{
    struct Case
    {
        const char* name;
        FilterResponseRawValues raw;
        float cutoff, resonance;
        int mode, order, model;
        bool enabled;
    };
    const Case cases[] = {
        {"all missing", {}, 6500.0f, 0.08f, 0, 2, 0, false},
        {"in range", {440.0f, 0.3f, 2.0f, 1.0f, 1.0f, 1.0f}, 440.0f, 0.3f, 2, 4, 1, true},
        {"cutoff below", {5.0f, -0.2f, -1.0f, 0.0f, -3.0f, 0.49f}, 20.0f, 0.0f, 0, 2, 0, false},
        {"cutoff above", {50000.0f, 1.4f, 7.0f, 3.0f, 9.0f, 0.5f}, 20000.0f, 1.0f, 3, 4, 2, true},
        // Halves go to the even neighbour.
        {"halves", {1000.0f, 0.5f, 2.5f, 0.5f, 1.5f, 1.0f}, 1000.0f, 0.5f, 2, 2, 2, true},
        {"not a number",
         {std::nanf (""), std::nanf (""), std::nanf (""), std::nanf (""), std::nanf (""), std::nanf ("")},
         6500.0f,
         0.08f,
         0,
         2,
         0,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto s = filterResponseSettings (c.raw, 6500.0f, 0.08f);
        EXPECT_FLOAT_EQ (s.cutoff, c.cutoff);
        EXPECT_FLOAT_EQ (s.resonance, c.resonance);
        EXPECT_EQ (s.mode, c.mode);
        EXPECT_EQ (s.order, c.order);
        EXPECT_EQ (s.model, c.model);
        EXPECT_EQ (s.enabled, c.enabled);
    }
}

TEST (FilterResponseTest, CurveHandleAndCaption)
{
    const juce::Rectangle<int> display (30, 114, 542, 91);
    const auto plot = filterResponsePlot (display);
    EXPECT_EQ (plot, juce::Rectangle<float> (44.0f, 132.0f, 514.0f, 55.0f));
    EXPECT_EQ (filterResponsePlot ({0, 0, 20, 30}), juce::Rectangle<float> (14.0f, 18.0f, 0.0f, 0.0f));

    const auto settings = settingsFor (0, 2, 0, 0.0f, 200.0f);
    const auto curve = filterResponseCurve (plot, settings);
    EXPECT_FLOAT_EQ (curve.front().x, plot.getX());
    EXPECT_NEAR (curve.back().x, plot.getRight(), 1e-3f);
    for (size_t j : {size_t (0), size_t (40), size_t (119)})
    {
        SCOPED_TRACE (j);
        const auto u = static_cast<float> (j) / 119.0f;
        EXPECT_NEAR (curve[j].y,
                     plot.getBottom() - filterResponseValue (20.0f * std::pow (1000.0f, u), settings) * plot.getHeight(), 1e-3f);
    }

    // 200 Hz sits at a third of the axis; resonance 0.75 a quarter down from the top.
    auto handleSettings = settings;
    handleSettings.resonance = 0.75f;
    const auto handle = filterResponseHandle (plot, handleSettings);
    EXPECT_NEAR (handle.x, plot.getX() + plot.getWidth() / 3.0f, 1e-3f);
    EXPECT_NEAR (handle.y, plot.getY() + 0.25f * plot.getHeight(), 1e-3f);

    EXPECT_EQ (filterResponseCaption (settingsFor (0, 2, 0, 0.0f)), "SILK  /  LP  /  12 dB");
    EXPECT_EQ (filterResponseCaption (settingsFor (3, 4, 2, 0.0f)), "RIPPLE  /  NOTCH  /  24 dB");
    EXPECT_EQ (filterResponseCaption (settingsFor (1, 4, 1, 0.0f)), "LADDER  /  BP  /  24 dB");
    EXPECT_EQ (filterResponseCaption (settingsFor (2, 2, 0, 0.0f)), "SILK  /  HP  /  12 dB");
}

TEST (FilterResponseTest, DragMappingAndPlotEdges)
{
    const juce::Rectangle<float> plot (44.0f, 132.0f, 514.0f, 55.0f);
    struct Case
    {
        const char* name;
        juce::Point<float> position;
        float cutoff, resonance;
    };
    const Case cases[] = {
        {"left edge, a quarter down", {44.0f, 132.0f + 0.25f * 55.0f}, 20.0f, 0.75f},
        {"right edge", {558.0f, 150.0f}, 20000.0f, 1.0f - 18.0f / 55.0f},
        {"middle", {44.0f + 257.0f, 132.0f + 27.5f}, 20.0f * std::sqrt (1000.0f), 0.5f},
        {"bottom edge", {100.0f, 187.0f}, 20.0f * std::pow (1000.0f, 56.0f / 514.0f), 0.0f},
        {"far left and above", {-500.0f, -400.0f}, 20.0f, 1.0f},
        {"far right and below", {5000.0f, 900.0f}, 20000.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto values = responseDragValues (plot, c.position);
        ASSERT_TRUE (values.has_value());
        EXPECT_NEAR (values->cutoff, c.cutoff, c.cutoff * 1e-5f);
        EXPECT_NEAR (values->resonance, c.resonance, 1e-5f);
    }
    EXPECT_FALSE (responseDragValues ({10.0f, 10.0f, 0.0f, 30.0f}, {10.0f, 20.0f}).has_value());
    EXPECT_FALSE (responseDragValues ({10.0f, 10.0f, 30.0f, 0.0f}, {20.0f, 10.0f}).has_value());

    // The left and top edges are on the plot, the right and bottom edges are not; plot 0 wins.
    EXPECT_TRUE (isOnResponsePlot (plot, {44.0f, 132.0f}));
    EXPECT_FALSE (isOnResponsePlot (plot, {558.0f, 150.0f}));
    EXPECT_FALSE (isOnResponsePlot (plot, {100.0f, 187.0f}));
    EXPECT_TRUE (isOnResponsePlot (plot, {557.9f, 186.9f}));
    const juce::Rectangle<float> second (622.0f, 132.0f, 514.0f, 55.0f);
    EXPECT_EQ (responsePlotAt ({plot, second}, {50.0f, 140.0f}), 0);
    EXPECT_EQ (responsePlotAt ({plot, second}, {630.0f, 140.0f}), 1);
    EXPECT_EQ (responsePlotAt ({plot, second}, {590.0f, 140.0f}), -1);
    EXPECT_EQ (responsePlotAt ({plot, plot}, {50.0f, 140.0f}), 0);
}

// The strands' edge values: each input moves the strands by what the display promises.
TEST (FilterResponseTest, CharacterStrandsAtTheirEdgeValues)
{
    const juce::Rectangle<float> plot (620.0f, 469.0f, 518.0f, 71.0f);
    EXPECT_EQ (characterPlot ({608, 459, 542, 91}), plot);

    const CharacterValues rest;
    const auto y = [&] (const CharacterValues& values, int strand, float u, float phase = 0.0f)
    { return characterStrandY (plot, strand, u, values, phase); };
    const auto ripple = [] (const CharacterValues& v, int strand, float u, float phase)
    {
        return (5.0f * v.motion + 2.0f) * std::sin (juce::MathConstants<float>::twoPi * u * (0.55f * v.harmonic + 1.2f) +
                                                    0.41f * static_cast<float> (strand) + phase);
    };

    // All zero: seven strands spread evenly over the plot, each a ripple of amplitude 2 with 1.2
    // cycles across the width.
    for (int strand = 0; strand < 7; ++strand)
        for (float u : {0.0f, 0.3f, 1.0f})
        {
            SCOPED_TRACE (testing::Message() << strand << " at " << u);
            EXPECT_NEAR (y (rest, strand, u, 0.7f),
                         plot.getY() + static_cast<float> (strand) / 6.0f * plot.getHeight() + ripple (rest, strand, u, 0.7f),
                         1e-4f);
        }
    EXPECT_NEAR (characterStrandThickness (0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (characterStrandColour (0, 0.0f).getFloatAlpha(), 0.26f, 0.003f);
    EXPECT_EQ (characterStrandColour (0, 0.0f).withAlpha (1.0f), juce::Colour (178, 188, 216));
    EXPECT_EQ (characterStrandColour (6, 0.0f).withAlpha (1.0f), juce::Colour (208, 212, 234));

    const auto offset = [&] (CharacterValues values, int strand, float u) { return y (values, strand, u) - y (rest, strand, u); };

    // Formant +24 bows the strands up by 7 at 0.32 of the width, -24 down by 7 at 0.68.
    CharacterValues up;
    up.formantSemitones = 24.0f;
    CharacterValues down;
    down.formantSemitones = -24.0f;
    EXPECT_NEAR (offset (up, 3, 0.32f), -7.0f, 1e-3f);
    EXPECT_NEAR (offset (down, 3, 0.68f), 7.0f, 1e-3f);
    for (float u : {0.0f, 0.2f, 0.5f, 1.0f})
        EXPECT_GT (offset (up, 3, u), -7.0f);

    // Low Focus lifts the left ends by 8, tapering to nothing on the right.
    CharacterValues focus;
    focus.lowFocus = 1.0f;
    EXPECT_NEAR (offset (focus, 2, 0.0f), -8.0f, 1e-4f);
    EXPECT_NEAR (offset (focus, 2, 0.5f), -4.0f, 1e-4f);
    EXPECT_NEAR (offset (focus, 2, 1.0f), 0.0f, 1e-4f);

    // Air Damping drops the right ends by 10 and fades the strands to 0.18.
    CharacterValues air;
    air.airDamping = 1.0f;
    EXPECT_NEAR (offset (air, 5, 0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR (offset (air, 5, 1.0f), 10.0f, 1e-4f);
    EXPECT_NEAR (characterStrandColour (5, 1.0f).getFloatAlpha(), 0.18f, 0.003f);

    // Stereo spreads the outer strands 6 further out each and thickens all of them to 1.7.
    CharacterValues stereo;
    stereo.stereo = 1.0f;
    EXPECT_NEAR (offset (stereo, 0, 0.4f), -6.0f, 1e-4f);
    EXPECT_NEAR (offset (stereo, 3, 0.4f), 0.0f, 1e-4f);
    EXPECT_NEAR (offset (stereo, 6, 0.4f), 6.0f, 1e-4f);
    EXPECT_NEAR (characterStrandThickness (1.0f), 1.7f, 1e-6f);

    // Motion deepens the ripple to 7; Harmonic changes its frequency.
    CharacterValues moving;
    moving.motion = 1.0f;
    moving.harmonic = 1.0f;
    for (float u : {0.1f, 0.45f, 0.9f})
        EXPECT_NEAR (offset (moving, 1, u), ripple (moving, 1, u, 0.0f) - ripple (rest, 1, u, 0.0f), 1e-4f);
}

// After a million seconds of uptime a 30 Hz frame still moves the drift by the same small step
// as at start-up; a float clock could no longer tell the frames apart.
TEST (FilterResponseTest, DriftPhaseStaysSmoothAfterLongUptime)
{
    for (float motion : {0.0f, 1.0f})
    {
        const auto rate = 0.65 * motion + 0.2;
        for (double start : {0.0, 1.0e6, 1.0e6 + 0.123, 8.64e6})
        {
            SCOPED_TRACE (testing::Message() << "motion " << motion << " from " << start);
            auto previous = characterDriftPhase (start, motion);
            for (int frame = 1; frame <= 90; ++frame)
            {
                const auto phase = characterDriftPhase (start + frame / 30.0, motion);
                ASSERT_GE (phase, 0.0f);
                ASSERT_LT (phase, juce::MathConstants<float>::twoPi);
                auto step = static_cast<double> (phase - previous);
                if (step < 0.0)
                    step += juce::MathConstants<double>::twoPi;
                EXPECT_NEAR (step, rate / 30.0, 1e-5);
                previous = phase;
            }
        }
    }
    EXPECT_NEAR (characterDriftPhase (10.0, 0.0f), 2.0f, 1e-6f);
}
