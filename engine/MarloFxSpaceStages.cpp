/*
 * Two stereo effect stages: a delay whose cross-fed repeats are band-limited and saturated before
 * they return, and a reverb built from up to eight modulated, damped lines mixed through a
 * Householder matrix. Each stage reads its smoothed controls from smoothedValues and its fixed
 * character from the block's style settings. It mixes its wet signal into running through
 * blendWet, which also updates that stage's entry in peaks. It then calls advanceStagePhases so
 * its modulation phase moves on for the next sample.
 */
#include "FxStageHelpers.h"
#include "MarloFxEngine.h"

using fxstage::bandLimit;
using fxstage::moveToward;

namespace
{
// Type numbers compared against s.delayType and s.reverbType to choose the special cases below.
constexpr int pingPongType = 2;
constexpr int plateType = 3;
constexpr int cloudType = 5;

constexpr float reverbBaseSeconds[MarloFxEngine::numReverbLines]{0.0297f, 0.0371f, 0.0411f, 0.0531f,
                                                                 0.0617f, 0.0713f, 0.0797f, 0.0893f};
// Output weight of each line in the left channel; the right table uses other signs and another
// order, so the two channels hear different mixes of the same lines.
constexpr float reverbLeftSigns[MarloFxEngine::numReverbLines]{1.0f, 0.7f, -0.8f, 0.55f, -0.65f, 0.9f, 0.5f, -0.75f};
constexpr float reverbRightSigns[MarloFxEngine::numReverbLines]{-0.65f, 0.9f, 0.55f, -0.8f, 1.0f, 0.7f, -0.75f, 0.5f};
} // namespace

// One delay sample: reads both taps, cross-feeds and band-limits them for feedback, writes the new
// input plus feedback, then blends the widened taps into running.
void MarloFxEngine::processDelay (StereoSample& running, const BlockSettings& s, WetPeaks& peaks) noexcept
{
    const auto& style = s.delayStyle;
    const auto time = smoothedValues[delayTimeSlot];
    const auto feedback = smoothedValues[delayFeedbackSlot];
    const auto m = smoothedValues[delayMixSlot];

    // The modulation in milliseconds moves the left tap forward and the right tap back by 0.73 of
    // that amount, so the two sides drift apart.
    const auto mod = fastSin (delayPhase) * style.modulationDepthMs;
    const auto tL = delayLeft.read (time * s.sr * style.leftTimeScale + s.ms (mod));
    const auto tR = delayRight.read (time * s.sr * style.rightTimeScale - 0.73f * s.ms (mod));

    // crossFeedback 0 keeps the channels apart; at 0.5 both repeats become the average of the two
    // taps.
    const auto keep = 1.0f - style.crossFeedback;
    const float v[2]{keep * tL + style.crossFeedback * tR, keep * tR + style.crossFeedback * tL};

    // Every repeat after the first passes the style's band-pass once more.
    float fb[2];
    for (int ch = 0; ch < 2; ++ch)
        fb[ch] = bandLimit (v[ch], delayHighPassState[ch], delayLowPassState[ch], filterCoefficients[delayHighPassFilter],
                            filterCoefficients[delayLowPassFilter]);

    StereoSample input;
    // Ping-pong feeds only the mono sum into the left line; the cross-feedback then carries the
    // repeats across to the right.
    if (s.delayOn && s.delayType == pingPongType)
        input = {(running.left + running.right) / 2.0f, 0.0f};
    else if (s.delayOn)
        input = {running.left + style.inputCross * running.right, running.right + style.inputCross * running.left};

    // With feedbackScale 1.2 and feedback 0.9 the gain would be 1.08, so feedbackLimit sets the
    // ceiling.
    const auto g = std::min (style.feedbackScale * feedback, style.feedbackLimit);
    delayLeft.push (saturateFeedback (fb[0] * g + input.left, style.drive));
    delayRight.push (saturateFeedback (fb[1] * g + input.right, style.drive));

    // The wet output is rebuilt from mid and side, with style.width scaling only the side; a width
    // of 0 gives a mono wet signal.
    const auto mid = (tL + tR) / 2.0f;
    const auto side = (tL - tR) / 2.0f * style.width;
    blendWet (running, {(mid + side) * style.outputGain, (mid - side) * style.outputGain}, m, 0.1f, peaks.delay);

    advanceStagePhases (delayStage, s);
}

// One reverb sample: pre-delay, band-limit, read and damp the active lines, feed them back through
// the matrix with the new input, then sum the lines with fixed per-channel weights.
void MarloFxEngine::processReverb (StereoSample& running, const BlockSettings& s, WetPeaks& peaks) noexcept
{
    const auto& style = s.reverbStyle;
    const auto amount = smoothedValues[reverbAmountSlot];
    const auto size = smoothedValues[reverbSizeSlot];
    const auto m = smoothedValues[reverbMixSlot];
    const auto lineCount = s.reverbLineCount;

    // When the stage is off, silence enters while the lines keep running, so the existing tail
    // decays instead of stopping.
    const auto in = s.reverbOn ? running : StereoSample{};

    auto preDelayMs = style.preDelayMs;
    // The pre-delay wobble runs only in performance modes 0 and 1.
    if (s.performanceMode <= 1)
        preDelayMs += fastSin (reverbPhase) * style.modulationDepthMs;

    reverbPreDelayLeft.push (in.left);
    reverbPreDelayRight.push (in.right);
    const float p[2]{reverbPreDelayLeft.read (s.ms (preDelayMs)), reverbPreDelayRight.read (s.ms (preDelayMs))};

    float u[2];
    for (int ch = 0; ch < 2; ++ch)
        u[ch] = bandLimit (p[ch], reverbHighPassState[ch], reverbLowPassState[ch], filterCoefficients[reverbHighPassFilter],
                           filterCoefficients[reverbLowPassFilter]);

    // Size is mapped into the style's range and then to a scale of 0.62 at range value 0 and 1.80
    // at range value 1.
    const auto scale = 0.62f + 1.18f * (style.sizeMin + size * (style.sizeMax - style.sizeMin));
    // Cloud and any higher type move each line's read point by 2 samples at amount 0 and by up to
    // 9 samples at amount 1.
    const auto modulationSamples = s.reverbType >= cloudType ? 2.0f + 7.0f * amount : 0.0f;

    // Read and damp every active line before any of them is written.
    float damped[numReverbLines]{};
    float sum = 0.0f;
    const auto damping = filterCoefficients[reverbDampingFilter];
    for (int i = 0; i < lineCount; ++i)
    {
        const auto mod =
            modulationSamples != 0.0f ? fastSin (reverbPhase + 0.117f * static_cast<float> (i)) * modulationSamples : 0.0f;
        const auto tap = reverbLines[i].read (reverbBaseSeconds[i] * scale * s.sr + mod);
        moveToward (reverbDampingState[i], tap, damping);
        damped[i] = reverbDampingState[i];
        sum += damped[i];
    }

    // Householder feedback (e - 2 mean), scaled and saturated; mono input enters every line,
    // the side part with alternating sign.
    const auto g = std::min (style.feedbackBase + 0.045f * amount + 0.025f * size, 0.935f);
    // When the stage is off, the injection gain is 0, so nothing new enters the lines. When it is
    // on, the gain runs from 0.13 at amount 0 to 0.31 at amount 1.
    const auto injection = s.reverbOn ? 0.13f + 0.18f * amount : 0.0f;
    const auto midIn = (u[0] + u[1]) / 2.0f * injection;
    const auto sideIn = (u[0] - u[1]) / 2.0f;
    // The mean is taken only over the active lines, so the matrix stays a reflection over the
    // lines that are actually in use.
    const auto mean = sum / static_cast<float> (lineCount);
    for (int i = 0; i < lineCount; ++i)
    {
        // Even lines take the side signal with a positive sign and odd lines with a negative one,
        // so the stereo difference spreads across the network.
        const auto sideSign = (i % 2 == 0) ? 0.08f : -0.08f;
        reverbLines[i].push (fastTanh ((damped[i] - 2.0f * mean) * g + midIn + sideSign * sideIn));
    }

    // Idle lines fill with silence so that they come back clean.
    if (s.performanceMode >= 2)
        for (int i = lineCount; i < numReverbLines; ++i)
            reverbLines[i].push (0.0f);

    float oL = 0.0f;
    float oR = 0.0f;
    for (int i = 0; i < lineCount; ++i)
    {
        oL += damped[i] * reverbLeftSigns[i];
        oR += damped[i] * reverbRightSigns[i];
    }
    oL *= s.reverbOutputFactor;
    oR *= s.reverbOutputFactor;

    auto mid = (oL + oR) / 2.0f;
    auto side = (oL - oR) / 2.0f * style.width;
    StereoSample out{mid + side, mid - side};

    // Clamping the type keeps the plate and cloud checks from matching values outside rows 0 to 5.
    const auto typeRow = std::clamp (s.reverbType, 0, 5);
    if (typeRow == plateType)
    {
        // Plate softly saturates its output: 1.1 times the signal goes into tanh, and the result
        // is scaled by 0.94.
        out = {0.94f * fastTanh (1.1f * out.left), 0.94f * fastTanh (1.1f * out.right)};
    }
    else if (typeRow == cloudType)
    {
        mid = (out.left + out.right) / 2.0f;
        // Cloud widens its stereo image further by raising the side part by 16 percent.
        side = (out.left - out.right) / 2.0f * 1.16f;
        out = {mid + side, mid - side};
    }

    blendWet (running, out, m, 0.18f, peaks.reverb);

    advanceStagePhases (reverbStage, s);
}
