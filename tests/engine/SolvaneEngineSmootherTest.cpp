/*
 * Checks SolvaneEngine::LinearSmoother through its public fields. Ramp length is the floor of
 * seconds times rate, steps are linear and land exactly on the target, and a retarget within float
 * tolerance leaves a running ramp alone. A smoother never given a ramp length jumps straight to
 * its target.
 */
#include "SolvaneEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Smoother = SolvaneEngine::LinearSmoother;

TEST (SolvaneEngineSmoother, RampLengthIsTheFloorOfSecondsTimesRate)
{
    const struct
    {
        double rate;
        double seconds;
        int samples;
    } cases[] { { 44100.0, 0.025, 1102 }, { 44100.0, 0.035, 1543 }, { 48000.0, 0.025, 1200 }, { 8000.0, 0.035, 280 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.seconds << " s");
        Smoother smoother;
        smoother.reset (c.rate, c.seconds);
        // 44100 × 0.025 = 1102.5 and 44100 × 0.035 = 1543.5 both round down.
        EXPECT_EQ (smoother.rampLengthSamples, c.samples);
    }
}

TEST (SolvaneEngineSmoother, RampsLinearlyAndLandsExactlyOnTheTarget)
{
    Smoother smoother;
    // A four-sample ramp: the step is (0.3 - 1) / 4 = -0.175, giving 0.825, 0.65 and 0.475.
    smoother.reset (1000.0, 0.004);
    smoother.setCurrentAndTargetValue (1.0f);
    smoother.setTargetValue (0.3f);

    EXPECT_FLOAT_EQ (smoother.getNextValue(), 0.825f);
    EXPECT_FLOAT_EQ (smoother.getNextValue(), 0.65f);
    EXPECT_FLOAT_EQ (smoother.getNextValue(), 0.475f);
    // The last value is compared exactly: it is the target itself, not the sum of four rounded
    // steps.
    EXPECT_EQ (smoother.getNextValue(), 0.3f);
    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getNextValue(), 0.3f);
}

TEST (SolvaneEngineSmoother, RetargetWithinFloatToleranceLeavesTheRampAlone)
{
    const auto target = 0.7f;
    const struct
    {
        const char* name;
        float newTarget;
        bool restarts;
    } cases[] {
        { "same target", target, false },
        { "one ulp above", std::nextafter (target, 1.0f), false },
        { "one ulp below", std::nextafter (target, 0.0f), false },
        { "clearly different", target + 1.0e-4f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Smoother smoother;
        smoother.reset (1000.0, 0.01);
        smoother.setCurrentAndTargetValue (0.0f);
        smoother.setTargetValue (target);
        for (int i = 0; i < 4; ++i)
            smoother.getNextValue();

        smoother.setTargetValue (c.newTarget);
        // A 10-sample ramp with four samples taken has 6 left. A retarget one ulp away keeps that
        // count, while a real change restarts it at 10.
        EXPECT_EQ (smoother.countdown, c.restarts ? 10 : 6);
    }
}

TEST (SolvaneEngineSmoother, ZeroLengthRampJumps)
{
    Smoother smoother;
    smoother.setTargetValue (0.4f);
    EXPECT_EQ (smoother.currentValue, 0.4f);
    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getNextValue(), 0.4f);
}

TEST (SolvaneEngineSmoother, TinyValuesNearZeroCountAsEqual)
{
    Smoother smoother;
    smoother.reset (1000.0, 0.01);
    smoother.setCurrentAndTargetValue (0.0f);
    // denorm_min counts as equal to 0, so no ramp starts.
    smoother.setTargetValue (std::numeric_limits<float>::denorm_min());
    EXPECT_FALSE (smoother.isSmoothing());
}
} // namespace
