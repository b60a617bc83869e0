/*
 * Compares the four-lane math in VoiceLanes with one-value references: the table sine against a
 * plain interpolated lookup, floor against std::floor, and tanh, exp and exp2 against the standard
 * library within two units in the last place. Each test fills or splats a Float4, runs one lane
 * function and reads lanes back by index.
 */
#include "VoiceLanes.h"
#include "SolvaneEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace
{
namespace lanes = VoiceLanes;

using enginetest::makeSineTable;

// The plain one-value lookup the lanes must match: frac, index limited to 4095, linear step.
float scalarSine (const std::array<float, 4097>& table, float x)
{
    const auto f = x - std::floor (x);
    const auto position = f * 4096.0f;
    // Holding index at 4095 keeps table[index + 1] inside the 4097 entries; when the fraction
    // rounds up to 1, as for -1e-9, position is 4096, index 4095 and the weight 1, so the result
    // is table[4096].
    const auto index = std::clamp (static_cast<int> (position), 0, 4095);
    const auto a = table[static_cast<size_t> (index)];
    const auto b = table[static_cast<size_t> (index) + 1];
    return a + (b - a) * (position - static_cast<float> (index));
}

float ulpsBetween (float value, float reference)
{
    // One unit in the last place at the reference, 2^-23 at 1.0; a zero reference would make it
    // the smallest denormal, which the caller handles apart.
    const auto ulp = std::nextafter (std::abs (reference), INFINITY) - std::abs (reference);
    return std::abs (value - reference) / ulp;
}
} // namespace

TEST (VoiceLanes, SineMatchesTheScalarLookup)
{
    const auto table = makeSineTable();
    // Phase arguments as the voice forms them, exact integers and negative ones included. For
    // x >= 0 every step of the scalar lookup is exact, so the two agree bit for bit; below 0
    // the scalar x - floor (x) may round (-1e-9 even rounds up to 1) where the lanes do not.
    const float specials[]{0.0f, -0.0f, 1.0f, -1.0f, 3.0f, -1.0e-9f, 0.99999994f, 29.75f, -4.1f, 0.25f};
    for (int i = 0; i < 40000; i += 4)
    {
        lanes::Float4 x;
        for (int lane = 0; lane < 4; ++lane)
        {
            const auto n = i + lane;
            // Past the specials n runs 10 to 39999, so x sweeps from about -30.5 to about 148.4
            // and crosses zero near n = 6820.
            x[lane] = n < 10 ? specials[n] : (static_cast<float> (n) * 0.0007331f - 5.0f) * 6.1f;
        }
        const auto y = lanes::sine (table.data(), x);
        for (int lane = 0; lane < 4; ++lane)
        {
            if (x[lane] >= 0.0f)
                ASSERT_EQ (y[lane], scalarSine (table, x[lane])) << "x = " << x[lane];
            else
                ASSERT_NEAR (y[lane], scalarSine (table, x[lane]), 1.0e-6f) << "x = " << x[lane];
        }
    }
}

TEST (VoiceLanes, FloorIsExact)
{
    for (const auto x : {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.9999998f, -2.9999998f, 1.0e-30f, -1.0e-30f, 8388607.5f,
                         -8388607.5f, 1.0e9f, -1.0e9f})
        EXPECT_EQ (lanes::floor (lanes::splat (x))[0], std::floor (x)) << x;
}

TEST (VoiceLanes, TranscendentalsStayWithinTwoUlps)
{
    struct Case
    {
        const char* name;
        std::function<lanes::Float4 (lanes::Float4)> lanes;
        std::function<float (float)> reference;
        float from, to;
    };
    const Case cases[]{
        {"tanh", [] (lanes::Float4 x) { return lanes::tanh (x); }, [] (float x) { return std::tanh (x); }, -12.0f, 12.0f},
        {"exp", [] (lanes::Float4 x) { return lanes::exp (x); }, [] (float x) { return std::exp (x); }, -80.0f, 80.0f},
        {"exp2", [] (lanes::Float4 x) { return lanes::exp2 (x); }, [] (float x) { return std::exp2 (x); }, -20.0f, 20.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        constexpr int steps = 200001;
        for (int i = 0; i < steps; ++i)
        {
            const auto x = c.from + (c.to - c.from) * static_cast<float> (i) / static_cast<float> (steps - 1);
            const auto reference = c.reference (x);
            const auto value = c.lanes (lanes::splat (x))[0];
            // Only tanh meets a zero reference: at i = 100000, x = -12 + 24 × 100000 / 200000 is
            // exactly 0, so an exact zero is required instead of a unit count.
            if (reference == 0.0f)
                ASSERT_EQ (value, 0.0f) << "x = " << x;
            else
                ASSERT_LE (ulpsBetween (value, reference), 2.0f) << "x = " << x;
        }
    }
    EXPECT_EQ (lanes::tanh (lanes::splat (50.0f))[0], 1.0f);
    EXPECT_EQ (lanes::tanh (lanes::splat (-50.0f))[0], -1.0f);
    EXPECT_EQ (lanes::tanh (lanes::splat (1.0e-20f))[0], 1.0e-20f);
}
