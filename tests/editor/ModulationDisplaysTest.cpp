/*
 * Tests the pure helpers behind the LFO and random displays. lfoShaping turns shape, phase, bend
 * and bias into a value between -1 and 1. waveformPlot and randomPlot cut a plot box and a label
 * box from an area, and the point and marker helpers place values on that plot so that +1 sits
 * 0.42 of the plot height above centreY. smoothedWaveform runs a one-pole lag along one cycle, the
 * label helpers format percentages, and drawWaveformDisplay paints inside its area only.
 */
#include "pages/ModulationDisplays.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvane;

namespace
{
// One lfoShaping input set with the value expected within 1e-5.
struct ShapingCase
{
    const char* label;
    int shape;
    float phase;
    float bend;
    float bias;
    float expected;
};

// The stepped shape holds sin (2π k / 16) across phases [k/16, (k+1)/16); this is step k = 1, so
// phase 0.0624 still reads step 0 while 0.07 and 0.12 read step 1.
const float sineStepOne = std::sin (juce::MathConstants<float>::twoPi / 16.0f);

// Worked from the rows: the triangle reads -1, 0, 1 at phases 0, 0.25, 0.5, and the saw reads 2 *
// phase - 1, so 0.999 gives 0.998. Bend maps v to (v + 1) / 2, raises it to 1 + 8 * |bend - 0.5|
// and maps back, mirrored below the middle; bend 0.499 gives exponent 1.008. Bias adds (bias -
// 0.5) * 1.2 and clips, so bias 1 moves the trough from -1 to -0.4.
const ShapingCase shapingCases[] = {
    {"sine start", 0, 0.0f, 0.5f, 0.5f, 0.0f},
    {"sine peak", 0, 0.25f, 0.5f, 0.5f, 1.0f},
    {"sine trough", 0, 0.75f, 0.5f, 0.5f, -1.0f},
    {"triangle start", 1, 0.0f, 0.5f, 0.5f, -1.0f},
    {"triangle top", 1, 0.5f, 0.5f, 0.5f, 1.0f},
    {"triangle quarter", 1, 0.25f, 0.5f, 0.5f, 0.0f},
    {"saw quarter", 2, 0.25f, 0.5f, 0.5f, -0.5f},
    {"saw end", 2, 0.999f, 0.5f, 0.5f, 0.998f},
    {"stepped first step", 3, 0.0624f, 0.5f, 0.5f, 0.0f},
    {"stepped second step", 3, 0.07f, 0.5f, 0.5f, sineStepOne},
    {"stepped holds its step", 3, 0.12f, 0.5f, 0.5f, sineStepOne},
    // Bend 1: exponent 5 pulls the middle down; bend 0 pushes it up.
    {"bend 1", 0, 0.0f, 1.0f, 0.5f, 2.0f * std::pow (0.5f, 5.0f) - 1.0f},
    {"bend 0", 0, 0.0f, 0.0f, 0.5f, 1.0f - 2.0f * std::pow (0.5f, 5.0f)},
    {"bend 1 keeps the peak", 0, 0.25f, 1.0f, 0.5f, 1.0f},
    {"bend 0 keeps the trough", 0, 0.75f, 0.0f, 0.5f, -1.0f},
    // Within 0.0005 of the middle no power is applied at all; just outside it is.
    {"bend 0.4995", 0, 0.0f, 0.4995f, 0.5f, 0.0f},
    {"bend 0.5004", 0, 0.0f, 0.5004f, 0.5f, 0.0f},
    {"bend 0.4990", 0, 0.0f, 0.4990f, 0.5f, 1.0f - 2.0f * std::pow (0.5f, 1.008f)},
    {"bend 0.5", 0, 0.1f, 0.5f, 0.5f, std::sin (juce::MathConstants<float>::twoPi * 0.1f)},
    // Bias shifts by up to 0.6 and clips at the rails.
    {"bias 1 lifts", 0, 0.0f, 0.5f, 1.0f, 0.6f},
    {"bias 1 clips the top", 0, 0.25f, 0.5f, 1.0f, 1.0f},
    {"bias 1 at the trough", 0, 0.75f, 0.5f, 1.0f, -0.4f},
    {"bias 0 lowers", 0, 0.0f, 0.5f, 0.0f, -0.6f},
    {"bias 0 clips the bottom", 0, 0.75f, 0.5f, 0.0f, -1.0f},
    {"bias out of range clamps", 0, 0.0f, 0.5f, 3.0f, 0.6f},
    {"bend out of range clamps", 0, 0.0f, -2.0f, 0.5f, 1.0f - 2.0f * std::pow (0.5f, 5.0f)},
    // An out-of-range shape reads as the nearest one: -1 as the sine, 9 as the steps.
    {"shape -1 is the sine", -1, 0.25f, 0.5f, 0.5f, 1.0f},
    {"shape 9 is stepped", 9, 0.07f, 0.5f, 0.5f, sineStepOne},
};
} // namespace

TEST (ModulationDisplays, ShapingTable)
{
    for (const auto& c : shapingCases)
    {
        SCOPED_TRACE (c.label);
        // Sine, triangle and saw are exact at these phases, so a tight tolerance holds.
        EXPECT_NEAR (lfoShaping (c.shape, c.phase, c.bend, c.bias), c.expected, 1.0e-5f);
    }
}

TEST (ModulationDisplays, DepthScalesTheCurveAroundTheCentreLine)
{
    // This area gives a plot 46 high centred at y 96, so swing is 0.42 * 46 = 19.32.
    const auto plot = waveformPlot ({330, 64, 235, 80});
    const auto swing = 0.42f * static_cast<float> (plot.height);

    // Depth 0 flattens every point and the marker onto the centre line.
    const auto flat = waveformPoints (plot, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    for (const auto& point : flat)
        EXPECT_FLOAT_EQ (point.y, plot.centreY);
    EXPECT_FLOAT_EQ (waveformMarker (plot, 0, 0.0f, 0.5f, 0.5f, 0.0f, 0.25f).y, plot.centreY);

    const auto full = waveformPoints (plot, 0, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    float highest = full.front().y, lowest = full.front().y;
    for (const auto& point : full)
    {
        // Y grows downward, so the sine's peak is the smallest y.
        highest = std::min (highest, point.y);
        lowest = std::max (lowest, point.y);
    }
    EXPECT_NEAR (highest, plot.centreY - swing, 0.01f);
    EXPECT_NEAR (lowest, plot.centreY + swing, 0.01f);
    // The points span the plot's full width, from plot.left through plot.left + width.
    EXPECT_FLOAT_EQ (full.front().x, static_cast<float> (plot.left));
    EXPECT_FLOAT_EQ (full.back().x, static_cast<float> (plot.left + plot.width));
    EXPECT_FLOAT_EQ (full.front().y, plot.centreY);

    // Depth above 1 is used as 1.
    EXPECT_FLOAT_EQ (waveformPoints (plot, 0, 0.0f, 0.0f, 0.5f, 0.5f, 4.0f)[40].y, full[40].y);
}

TEST (ModulationDisplays, SmoothingIsAOnePoleLagAlongTheCycle)
{
    // Without smoothing the values are the shaped curve itself.
    const auto raw = smoothedWaveform (2, 0.1f, 0.0f, 0.5f, 0.5f);
    for (int j = 0; j < waveformPointCount; ++j)
    {
        // Point j sits at phase offset + j / 159, wrapped into [0, 1).
        const auto phase = 0.1f + static_cast<float> (j) / 159.0f;
        EXPECT_NEAR (raw[static_cast<size_t> (j)], lfoShaping (2, phase - std::floor (phase), 0.5f, 0.5f), 1.0e-6f) << j;
    }

    // Smooth 1 (follow 0.14) on the saw from phase 0: starts on the curve, settles to a lag of
    // slope (1 - a) / a behind the ramp, and rounds the drop at the cycle's end.
    const auto lagged = smoothedWaveform (2, 0.0f, 1.0f, 0.5f, 0.5f);
    // The saw rises 2 over the cycle, so 2 / 159 per point.
    const auto slope = 2.0f / 159.0f;
    EXPECT_FLOAT_EQ (lagged[0], -1.0f);
    // The first step covers 0.14 of the gap to the next curve value.
    EXPECT_NEAR (lagged[1], -1.0f + 0.14f * slope, 1.0e-6f);
    // A lag with follow a trails a ramp of slope s by s (1 - a) / a, here about 0.077 below the
    // curve.
    EXPECT_NEAR (lagged[158], (2.0f * 158.0f / 159.0f - 1.0f) - slope * 0.86f / 0.14f, 1.0e-4f);
    // At j = 159 the phase wraps to 0, where the saw is -1; the lag moves only 0.14 of the way
    // there, e.g. about 0.91 to about 0.64, which stays above 0.5.
    EXPECT_NEAR (lagged[159], lagged[158] + (-1.0f - lagged[158]) * 0.14f, 1.0e-6f);
    EXPECT_GT (lagged[159], 0.5f);

    // Half smoothing follows by 0.57 a step.
    const auto half = smoothedWaveform (0, 0.0f, 0.5f, 0.5f, 0.5f);
    // Reference lag starting from 0, which is also the sine's value at phase 0.
    auto m = 0.0f;
    for (int j = 0; j < waveformPointCount; ++j)
    {
        const auto phase = static_cast<float> (j) / 159.0f;
        m += (lfoShaping (0, phase - std::floor (phase), 0.5f, 0.5f) - m) * 0.57f;
        ASSERT_NEAR (half[static_cast<size_t> (j)], m, 1.0e-5f) << j;
    }

    // The phase offset starts the cycle there: 0.25 on the sine starts at the peak.
    EXPECT_NEAR (smoothedWaveform (0, 0.25f, 0.0f, 0.5f, 0.5f)[0], 1.0f, 1.0e-6f);
}

TEST (ModulationDisplays, MarkerRidesTheUnsmoothedCurveAtTheLivePhase)
{
    const auto plot = waveformPlot ({330, 64, 235, 80});
    const auto swing = 0.42f * static_cast<float> (plot.height);

    // Offset 0.25 starts the sine at its peak, so live phase 0 puts the marker at plot.left, one
    // swing above centreY.
    const auto atStart = waveformMarker (plot, 0, 0.25f, 0.5f, 0.5f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (atStart.x, static_cast<float> (plot.left));
    EXPECT_NEAR (atStart.y, plot.centreY - swing, 1.0e-4f);

    // Only the fractional part of the live phase counts.
    const auto wrapped = waveformMarker (plot, 0, 0.25f, 0.5f, 0.5f, 1.0f, 3.25f);
    // 3.25 keeps 0.25: x is left + 0.25 * 211, and the curve phase is 0.25 + 0.25 = 0.5, where the
    // sine crosses zero.
    EXPECT_NEAR (wrapped.x, static_cast<float> (plot.left) + 0.25f * static_cast<float> (plot.width), 1.0e-4f);
    EXPECT_NEAR (wrapped.y, plot.centreY, 1.0e-4f);
}

TEST (ModulationDisplays, PlotGeometry)
{
    const auto wave = waveformPlot ({330, 64, 235, 80});
    // The waveform plot is inset 12 at the sides, 9 at the top and 25 at the bottom: 330 + 12, 64
    // + 9, 235 - 24, 80 - 34. centreY is 73 + 46 / 2, and the label sits 2 below the plot, 10 in
    // from each side.
    EXPECT_EQ (wave.left, 342);
    EXPECT_EQ (wave.top, 73);
    EXPECT_EQ (wave.width, 211);
    EXPECT_EQ (wave.height, 46);
    EXPECT_FLOAT_EQ (wave.centreY, 96.0f);
    EXPECT_EQ (wave.labelBox, juce::Rectangle<int> (340, 121, 215, 16));

    const auto random = randomPlot ({468, 431, 324, 72});
    // The random plot uses insets of 11 at the sides and 9 inside each label box: 468 + 11, 324 -
    // 22, 72 - 34 = 38, centreY 440 + 19, label y 440 + 38 + 2.
    EXPECT_EQ (random.left, 479);
    EXPECT_EQ (random.top, 440);
    EXPECT_EQ (random.width, 302);
    EXPECT_EQ (random.height, 38);
    EXPECT_FLOAT_EQ (random.centreY, 459.0f);
    EXPECT_EQ (random.labelBox, juce::Rectangle<int> (477, 480, 306, 16));

    // Too small for a plot: zero-size plot and label boxes, never negative ones.
    const auto tiny = waveformPlot ({5, 5, 10, 10});
    // A 10 by 10 area is smaller than the insets, so sizes clamp to zero.
    EXPECT_EQ (tiny.width, 0);
    EXPECT_EQ (tiny.height, 0);
    EXPECT_EQ (tiny.labelBox.getWidth(), 0);
    EXPECT_EQ (tiny.labelBox.getHeight(), 0);
}

TEST (ModulationDisplays, HistoryIsDrawnOldestLeftAndClamped)
{
    const auto plot = randomPlot ({468, 431, 324, 72});
    const auto swing = 0.42f * static_cast<float> (plot.height);

    RandomHistory history{};
    // Index 0 is the oldest value and is drawn at the left; 3.0 clips to 1, a full swing up.
    history[0] = 3.0f;
    history[95] = -0.5f;
    const auto points = historyPoints (plot, history);
    EXPECT_FLOAT_EQ (points[0].x, static_cast<float> (plot.left));
    EXPECT_FLOAT_EQ (points[0].y, plot.centreY - swing);
    EXPECT_FLOAT_EQ (points[1].y, plot.centreY);
    EXPECT_FLOAT_EQ (points[95].x, static_cast<float> (plot.left + plot.width));
    // With swing 0.42 * 38 = 15.96, -0.5 lies 7.98 below centre at the right edge.
    EXPECT_FLOAT_EQ (points[95].y, plot.centreY + 0.5f * swing);

    const auto marker = randomMarker (plot, 1.5f);
    // The live marker sits one pixel in from the right edge, and 1.5 clips to the top.
    EXPECT_FLOAT_EQ (marker.x, static_cast<float> (plot.left + plot.width - 1));
    EXPECT_FLOAT_EQ (marker.y, plot.centreY - swing);
}

TEST (ModulationDisplays, Labels)
{
    // Depth is clipped to 100% and rounded, with ties going to the even percent (12.5 gives 12,
    // 37.5 gives 38); shape numbers out of range take the nearest name.
    const struct
    {
        int shape;
        float depth;
        const char* expected;
    } waveformCases[] = {
        {1, 0.35f, "LFO 1 / TRIANGLE / AMP 35%"}, {0, 0.0f, "LFO 1 / SINE / AMP 0%"},    {2, 1.0f, "LFO 1 / SAW / AMP 100%"},
        {3, 0.5f, "LFO 1 / STEPPED / AMP 50%"},   {-1, 0.5f, "LFO 1 / SINE / AMP 50%"},  {7, 0.5f, "LFO 1 / STEPPED / AMP 50%"},
        {0, 0.125f, "LFO 1 / SINE / AMP 12%"},    {0, 0.375f, "LFO 1 / SINE / AMP 38%"}, {0, 2.0f, "LFO 1 / SINE / AMP 100%"},
    };
    for (const auto& c : waveformCases)
        EXPECT_EQ (waveformLabel ("LFO 1", c.shape, c.depth), c.expected);

    // Live values are not clipped; positives get a plus, and zero gets no sign, including -0.004,
    // which rounds to 0.
    const struct
    {
        float value;
        const char* expected;
    } randomCases[] = {
        {0.37f, "RANDOM 1 / LIVE +37%"},  {-0.05f, "RANDOM 1 / LIVE -5%"}, {0.0f, "RANDOM 1 / LIVE 0%"},
        {1.5f, "RANDOM 1 / LIVE +150%"},  {-0.004f, "RANDOM 1 / LIVE 0%"}, {0.125f, "RANDOM 1 / LIVE +12%"},
        {-1.0f, "RANDOM 1 / LIVE -100%"},
    };
    for (const auto& c : randomCases)
        EXPECT_EQ (randomLabel ("RANDOM 1", c.value), c.expected);
}

TEST (ModulationDisplays, DrawingStaysInsideItsAreaAndDimsASwitchedOffMarker)
{
    const juce::Rectangle<int> area (20, 20, 235, 80);
    const juce::Colour accent (164, 82, 104);
    const auto render = [&] (juce::Rectangle<int> where, bool enabled)
    {
        // A cleared RGB image starts black, so any pixel still black was never painted.
        juce::Image image (juce::Image::RGB, 280, 120, true);
        juce::Graphics g (image);
        // Arguments: sine, phase offset 0.25, no smoothing, neutral bend and bias, depth 1, live
        // phase 0.5.
        drawWaveformDisplay (g, where, 0, 0.25f, 0.0f, 0.5f, 0.5f, 1.0f, 0.5f, enabled, "LFO 1", accent);
        return image;
    };

    const auto black = juce::Colours::black;
    // A zero-width area must paint nothing; every fourth pixel in each direction is sampled.
    const auto empty = render ({20, 20, 0, 80}, true);
    for (int y = 0; y < empty.getHeight(); y += 4)
        for (int x = 0; x < empty.getWidth(); x += 4)
            ASSERT_EQ (empty.getPixelAt (x, y), black) << x << "," << y;

    const auto on = render (area, true);
    const auto off = render (area, false);
    // Corner pixels outside the area stay black.
    EXPECT_EQ (on.getPixelAt (5, 5), black);
    EXPECT_EQ (on.getPixelAt (270, 110), black);

    // Live phase 0.5 with the cycle starting at the peak: the marker sits at the trough; its
    // glow, dot and ring are fainter when the LFO is off.
    const auto marker = waveformMarker (waveformPlot (area), 0, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f);
    const auto markerLight = [&marker] (const juce::Image& image)
    {
        // Sums the perceived brightness over a 9 by 9 square around the marker.
        float sum = 0.0f;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                sum += image.getPixelAt (juce::roundToInt (marker.x) + dx, juce::roundToInt (marker.y) + dy)
                           .getPerceivedBrightness();
        return sum;
    };
    EXPECT_GT (markerLight (on), markerLight (off) * 1.5f);
}
