/*
 * Runs the four modulated stages (chorus, ensemble, dimension, and atmosphere with its glass and
 * glow halves) one stereo sample at a time. Each stage reads its delay taps before pushing the new
 * send, because a read before the push returns the input of exactly the requested delay. Each then
 * mixes its wet signal into `running`, raises its entry in `peaks` for the tail trackers, and
 * steps its own phases. Amounts come from `smoothedValues` and `filterCoefficients`, which these
 * functions read but never advance.
 */
#include "FxStageHelpers.h"
#include "MarloFxEngine.h"

using fxstage::bandLimit;
using fxstage::moveToward;

void MarloFxEngine::processChorus (StereoSample& running, StereoSample send, const BlockSettings& s, WetPeaks& peaks) noexcept
{
    // When the stage is off, a zero send lets the lines drain while the wet output still sounds,
    // so the tail rings out instead of cutting off.
    if (!s.chorusOn)
        send = {};

    const auto a = smoothedValues[chorusAmountSlot];
    const auto d = smoothedValues[chorusDepthSlot];
    const auto m = smoothedValues[chorusMixSlot];

    // Example: with amount and depth at 0, taps swing 6.5 ± 0.45 ms. With both at 1, depth is 5.65
    // and base is 12, so taps swing from 6.35 to 17.65 ms.
    const auto depth = 0.45f + d * (2.4f + 2.8f * a);
    const auto base = 6.5f + 5.5f * a;
    const auto offset = 0.22f + 0.28f * a;
    const auto d1 = s.ms (base + depth * fastSin (chorusPhase));
    const auto d2 = s.ms (base + depth * fastSin (chorusPhase + offset));

    // Each side is mostly its own line, with a quarter taken from the other line at a slightly
    // stretched or shrunk delay.
    const StereoSample wet{0.76f * chorusLeft.read (d1) + 0.24f * chorusRight.read (1.07f * d1),
                           0.76f * chorusRight.read (d2) + 0.24f * chorusLeft.read (0.93f * d2)};

    // The smoothed right wet feeds the left line and the left wet feeds the right. At a gain of
    // 0.055 this cross feedback stays faint.
    moveToward (chorusFeedbackState[0], wet.right, 0.08f);
    moveToward (chorusFeedbackState[1], wet.left, 0.08f);
    chorusLeft.push (0.055f * chorusFeedbackState[0] + send.left);
    chorusRight.push (0.055f * chorusFeedbackState[1] + send.right);

    // At full mix the dry signal keeps 0.78 of its level.
    blendWet (running, wet, m, 0.22f, peaks.chorus);

    advanceStagePhases (chorusStage, s);
}

void MarloFxEngine::processEnsemble (StereoSample& running, StereoSample send, const BlockSettings& s, WetPeaks& peaks) noexcept
{
    if (!s.ensembleOn)
        send = {};

    const auto a = smoothedValues[ensembleAmountSlot];
    const auto d = smoothedValues[ensembleDepthSlot];
    const auto sp = smoothedValues[ensembleSpreadSlot];
    const auto m = smoothedValues[ensembleMixSlot];

    const auto depth1 = 0.8f + d * (3.2f + 4.2f * a);
    const auto depth2 = 1.2f + d * (4.3f + 5.6f * a);
    const auto offset = 0.14f + 0.36f * sp;
    const auto p1 = ensemblePhase[0];
    // The fixed 0.31 keeps the second tap pair out of step with the first, on top of the stored
    // phase gap.
    const auto p2 = ensemblePhase[1] + 0.31f;

    const auto a1 = ensembleLeft.read (s.ms (8.5f + depth1 * fastSin (p1)));
    const auto b1 = ensembleRight.read (s.ms (9.3f + depth1 * fastSin (p1 + offset)));
    const auto a2 = ensembleLeft.read (s.ms (15.0f + depth2 * fastSin (p2)));
    const auto b2 = ensembleRight.read (s.ms (16.2f + depth2 * fastSin (p2 + offset)));

    const auto vL = 0.58f * a1 + 0.42f * a2;
    const auto vR = 0.58f * b1 + 0.42f * b2;
    const auto mid = (vL + vR) / 2.0f;
    // Spread widens only the side signal: at spread 1 it is scaled by 1.72.
    const auto side = (vL - vR) / 2.0f * (1.0f + 0.72f * sp);

    moveToward (ensembleLowPassState[0], mid + side, 0.2f);
    moveToward (ensembleLowPassState[1], mid - side, 0.2f);
    const StereoSample wet{0.94f * fastTanh (1.08f * ensembleLowPassState[0]),
                           0.94f * fastTanh (1.08f * ensembleLowPassState[1])};

    // The lines hear only the send, never their own output.
    const auto c = 0.025f + 0.075f * sp;
    // Input crossfeed grows from 0.025 at spread 0 to 0.1 at spread 1.
    ensembleLeft.push ((1.0f - c) * send.left + c * send.right);
    ensembleRight.push ((1.0f - c) * send.right + c * send.left);

    blendWet (running, wet, m, 0.2f, peaks.ensemble);

    advanceStagePhases (ensembleStage, s);
}

void MarloFxEngine::processDimension (StereoSample& running, StereoSample send, const BlockSettings& s, WetPeaks& peaks) noexcept
{
    if (!s.dimensionOn)
        send = {};

    const auto a = smoothedValues[dimensionAmountSlot];
    const auto d = smoothedValues[dimensionDepthSlot];
    const auto sp = smoothedValues[dimensionSpreadSlot];
    const auto m = smoothedValues[dimensionMixSlot];

    // Depth ranges from 0.4 ms up to 5.0 ms at full depth and amount.
    const auto depth = 0.4f + d * (1.8f + 2.8f * a);
    const auto offset = 0.18f + 0.42f * sp;
    const auto p1 = dimensionPhase[0];
    const auto p2 = dimensionPhase[1];

    // Each output takes most of its signal from the opposite line.
    const auto t1 = dimensionRight.read (s.ms (5.0f + 7.5f * sp + depth * fastSin (p1)));
    // The longer taps use 0.65 of the depth, so they move less than the short ones.
    const auto t2 = dimensionLeft.read (s.ms (13.0f + 11.0f * sp + 0.65f * depth * fastSin (p2)));
    const auto t3 = dimensionLeft.read (s.ms (6.5f + 9.0f * sp + depth * fastSin (p1 + offset)));
    const auto t4 = dimensionRight.read (s.ms (15.0f + 12.0f * sp + 0.65f * depth * fastSin (p2 + offset)));
    const float w[2]{0.68f * t1 + 0.32f * t2, 0.68f * t3 + 0.32f * t4};

    float wet[2];
    // Both channels pass through the dimension low-cut and tone coefficient pair, each with its
    // own filter state.
    for (int ch = 0; ch < 2; ++ch)
        wet[ch] = bandLimit (w[ch], dimensionLowCutState[ch], dimensionToneState[ch], filterCoefficients[dimensionLowCutFilter],
                             filterCoefficients[dimensionToneFilter]);

    dimensionLeft.push (send.left);
    dimensionRight.push (send.right);

    blendWet (running, {wet[0], wet[1]}, m, 0.16f, peaks.dimension);

    advanceStagePhases (dimensionStage, s);
}

void MarloFxEngine::processAtmosphere (StereoSample& running, StereoSample send, const BlockSettings& s, WetPeaks& peaks) noexcept
{
    // Off is handled by zeroing the input. The filter states and lines then still run on zeros, so
    // both halves decay.
    const auto in = s.atmosphereOn ? send : StereoSample{};

    const auto g = smoothedValues[glassAmountSlot];
    const auto c = smoothedValues[glassColourSlot];
    const auto v = smoothedValues[glassMotionSlot];
    const auto gm = smoothedValues[glassMixSlot];
    const auto ga = smoothedValues[glowAmountSlot];
    const auto wa = smoothedValues[glowWarmthSlot];
    const auto b = smoothedValues[glowBloomSlot];
    const auto wm = smoothedValues[glowMixSlot];

    // Glass: the part of the send above the colour split, cross-fed between the lines.
    const auto glassK = filterCoefficients[glassColourFilter];
    moveToward (glassColourState[0], in.left, glassK);
    moveToward (glassColourState[1], in.right, glassK);
    // Subtracting the followed state from the input leaves the part above the colour split.
    const StereoSample hp{in.left - glassColourState[0], in.right - glassColourState[1]};

    // Motion swings the glass taps by up to 2.8 ms. The right tap moves opposite to the left and
    // by less, 0.73 of the swing.
    const auto mod = fastSin (atmospherePhase) * 2.8f * v;
    const auto tR = glassRight.read (s.ms (18.0f + 42.0f * c + mod));
    const auto tL = glassLeft.read (s.ms (23.0f + 47.0f * c - 0.73f * mod));

    const auto direct = 0.45f + 0.55f * g;
    const auto cross = 0.12f + 0.32f * g;
    glassLeft.push (hp.left * direct + cross * tR);
    glassRight.push (hp.right * direct + cross * tL);

    // Drive runs from 1.1 to 2.5. The left output comes from the right line's tap and the right
    // output from the left's.
    const auto glassDrive = 1.1f + 1.4f * g;
    const StereoSample glassWet{fastTanh (glassDrive * tR), fastTanh (glassDrive * tL)};

    // Glow: the warm part of the send, recirculated through saturation.
    const auto glowK = filterCoefficients[glowWarmthFilter];
    moveToward (glowWarmthState[0], in.left, glowK);
    moveToward (glowWarmthState[1], in.right, glowK);

    // Bloom stretches the taps from 52 and 61 ms up to 197 and 222 ms.
    const auto uL = glowLeft.read (s.ms (52.0f + 145.0f * b));
    const auto uR = glowRight.read (s.ms (61.0f + 161.0f * b));
    const auto tapFactor = 0.06f + 0.18f * wa;
    moveToward (glowTapState[0], uL, tapFactor);
    moveToward (glowTapState[1], uR, tapFactor);

    // Feedback crosses channels and passes through fastTanh. Because fastTanh clamps its input to
    // ±4, pushed glow samples stay within about ±1.006 whatever the feedback.
    const auto fb = 0.18f + 0.43f * b;
    const auto gain = 0.35f + 0.65f * ga;
    glowLeft.push (fastTanh (glowWarmthState[0] * gain + glowTapState[1] * fb));
    glowRight.push (fastTanh (glowWarmthState[1] * gain + glowTapState[0] * fb));

    const StereoSample glowWet{0.72f * uL + 0.28f * glowTapState[1], 0.72f * uR + 0.28f * glowTapState[0]};

    // Both wets are added to the full dry signal instead of going through blendWet. The sum is
    // then divided down: with both mixes at 1, norm is 1.4.
    const auto norm = 1.0f + 0.18f * gm + 0.22f * wm;
    running = {(running.left + gm * glassWet.left + wm * glowWet.left) / norm,
               (running.right + gm * glassWet.right + wm * glowWet.right) / norm};

    peaks.glass = std::max ({peaks.glass, std::abs (glassWet.left), std::abs (glassWet.right)});
    peaks.glow = std::max ({peaks.glow, std::abs (glowWet.left), std::abs (glowWet.right)});

    advanceStagePhases (atmosphereStage, s);
}
