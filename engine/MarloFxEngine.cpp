/*
 * Runs the effects chain in place over one stereo block, in a fixed order: chorus, ensemble,
 * dimension, sparkle/glow, delay, reverb. The processed signal passes from stage to stage, and a
 * tone-shaped copy of the dry input is the send for the first four. Each block, setTargets turns
 * the parameters into clamped targets that per-sample one-pole smoothers follow, while
 * makeBlockSettings and setFilterCoefficientTargets fix the style rows and filter coefficients the
 * stages read. Each stage's TailState tracks how loud its wet output still is, so a stage switched
 * off keeps running until its tail has died. After a silent block leaves everything quiet, the
 * audio state is cleared, and later silent blocks only advance phases and line positions.
 */
#include "MarloFxEngine.h"

#include "FxStageHelpers.h"
#include "VoiceLanes.h"

#include <array>
#include <limits>

namespace
{
// A smoothed mix at or below this counts as silent, both for running a stage and for the early
// return in process.
constexpr float silentMix = 1.0e-6f;
// The fraction of the gap to its target that each filter coefficient covers per sample,
// independent of sample rate. A gap falls to about 1/e in 400 samples, since 0.9975^400 ≈ e^-1.
constexpr float coefficientGlide = 0.0025f;
// A smoothed value this close to its target is snapped onto it. Without the snap, the value would
// approach the target without ever reaching it exactly, and smoothingAtRest could stay false.
constexpr float smoothingSnap = 1.0e-7f;
// prepare turns this time constant into the per-sample coefficient 1 - exp(-1 / (0.03 × sr)). At
// 48 kHz that is 1 - exp(-1/1440) ≈ 0.000694.
constexpr double smoothingSeconds = 0.03;

// Each pair of lines is sized to hold this many seconds at the prepared sample rate, plus the
// 16-sample margin added by lineLength.
constexpr double chorusLineSeconds = 0.06;
constexpr double ensembleLineSeconds = 0.09;
constexpr double dimensionLineSeconds = 0.11;
constexpr double delayLineSeconds = 1.65;
constexpr double glassLineSeconds = 0.22;
constexpr double glowLineSeconds = 0.36;
constexpr double reverbPreDelaySeconds = 0.10;
constexpr double reverbLineSeconds = 0.52;

// Rows indexed by delay type: Stereo, Tape, Ping Pong, Diffuse, Dub, Cloud.
constexpr std::array<MarloFxEngine::DelayStyle, 6> delayStyles{{
    {1.0f, 0.97f, 1.0f, 0.62f, 0.0f, 0.1f, 20.0f, 20000.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {1.0f, 0.995f, 0.96f, 0.7f, 0.04f, 0.04f, 55.0f, 7200.0f, 1.35f, 2.2f, 0.18f, 0.92f, 0.98f},
    {1.0f, 1.0f, 1.0f, 0.68f, 1.0f, 0.0f, 30.0f, 16000.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {1.0f, 0.82f, 0.93f, 0.7f, 0.36f, 0.06f, 70.0f, 8500.0f, 1.12f, 1.3f, 0.11f, 1.18f, 0.98f},
    {1.0f, 0.75f, 1.08f, 0.78f, 0.22f, 0.08f, 140.0f, 4200.0f, 1.65f, 0.6f, 0.08f, 0.92f, 0.94f},
    {1.0f, 0.93f, 1.0f, 0.76f, 0.46f, 0.05f, 80.0f, 12500.0f, 1.16f, 6.5f, 0.07f, 1.28f, 1.02f},
}};

// Rows indexed by reverb type: Room, Chamber, Hall, Plate, Cathedral, Cloud.
constexpr std::array<MarloFxEngine::ReverbStyle, 6> reverbStyles{{
    {0.18f, 0.62f, 0.42f, 0.88f, 0.72f, 3.5f, 110.0f, 9000.0f, 0.92f, 0.0f, 0.0f, 0.7f},
    {0.38f, 0.78f, 0.32f, 0.78f, 0.9f, 11.0f, 90.0f, 11500.0f, 0.96f, 0.0f, 0.0f, 0.75f},
    {0.62f, 0.98f, 0.25f, 0.72f, 1.0f, 26.0f, 70.0f, 10500.0f, 1.0f, 0.0f, 0.0f, 0.82f},
    {0.52f, 0.9f, 0.08f, 0.52f, 0.94f, 7.0f, 180.0f, 15000.0f, 0.98f, 0.0f, 0.0f, 0.79f},
    {0.82f, 0.995f, 0.38f, 0.84f, 1.0f, 44.0f, 55.0f, 8200.0f, 1.02f, 0.45f, 0.035f, 0.88f},
    {0.74f, 0.995f, 0.16f, 0.62f, 1.0f, 58.0f, 105.0f, 13500.0f, 1.04f, 4.5f, 0.07f, 0.9f},
}};

// Out-of-range types fall back to the nearest table row, so the six-row lookups stay in bounds: 9
// gives 5, and -1 gives 0.
int styleRow (int type)
{
    return std::clamp (type, 0, 5);
}

// For example, 48000 × 0.06 = 2880 samples, plus 16 gives 2896.
int lineLength (double sampleRate, double seconds)
{
    return static_cast<int> (std::ceil (sampleRate * seconds)) + 16;
}

// Modes 2 and above switch off every stage except reverb. The reverb itself is thinned and its mix
// capped instead.
bool savesCpu (int performanceMode)
{
    return performanceMode >= 2;
}

// NaN and infinite samples become 0 so they cannot propagate through feedback lines and filter
// states.
float sanitised (float x)
{
    return std::isfinite (x) ? x : 0.0f;
}

namespace lanes = VoiceLanes;

// The largest |sample| of both channels, non-finite samples counting as zero. Every value
// compared is a non-negative number, so the order of comparison cannot change the result.
float inputPeakOf (const float* left, const float* right, int numSamples) noexcept
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const auto finiteMagnitude = [] (lanes::Float4 v)
    {
        const auto magnitude = lanes::abs (v);
        // NaN magnitudes fail the comparison just as infinities do, so both are replaced by 0.
        return lanes::select (magnitude < infinity, magnitude, lanes::splat (0.0f));
    };

    auto peaks = lanes::splat (0.0f);
    int i = 0;
    // Whole groups of lanes::width samples go through the vector path. The leftover samples are
    // handled one at a time below.
    for (; i + lanes::width <= numSamples; i += lanes::width)
        peaks =
            lanes::max (peaks, lanes::max (finiteMagnitude (lanes::load (left + i)), finiteMagnitude (lanes::load (right + i))));

    float peak = 0.0f;
    // Reduces the vector of per-lane maxima to one scalar before the scalar tail is folded in.
    for (int lane = 0; lane < lanes::width; ++lane)
        peak = std::max (peak, peaks[lane]);
    for (; i < numSamples; ++i)
        peak = std::max ({peak, std::abs (sanitised (left[i])), std::abs (sanitised (right[i]))});
    return peak;
}
} // namespace

// The length is floored at 8 samples. Like reset, prepare leaves an all-zero line with quietPushes
// equal to its length.
void MarloFxEngine::DelayBuffer::prepare (int length)
{
    samples.assign (static_cast<size_t> (std::max (length, 8)), 0.0f);
    writeIndex = 0;
    quietPushes = static_cast<std::int64_t> (samples.size());
}

// Zeroes the existing storage without reallocating, so reset can run without allocation once
// prepare has sized the line.
void MarloFxEngine::DelayBuffer::reset()
{
    std::fill (samples.begin(), samples.end(), 0.0f);
    writeIndex = 0;
    quietPushes = static_cast<std::int64_t> (samples.size());
}

// While on, the clamped new mix is stored and used. While off but still ringing, the last mix is
// held so the tail keeps its level instead of being cut. Only once the tail is inactive does the
// mix drop to 0.
float MarloFxEngine::TailState::resolveMix (bool on, float newMix) noexcept
{
    if (on)
        return mix = clamp01 (newMix);
    if (active())
        return mix;
    return mix = 0.0f;
}

// The level is a peak hold that decays by levelDecayPerBlock each block and rises to the larger of
// the wet peak and, while on, mix × inputPeak. Counting the carried input keeps a freshly fed
// stage active before its wet output has built up. Dropping below levelThreshold zeroes the level,
// and if the stage is off also its mix, which lets resolveMix return 0 afterwards.
void MarloFxEngine::TailState::update (float wetPeak, float inputPeak, bool on) noexcept
{
    const auto wet = std::isfinite (wetPeak) ? wetPeak : 0.0f;
    const auto carried = on ? mix * inputPeak : 0.0f;
    level = std::max (levelDecayPerBlock * level, std::max (carried, wet));
    if (level < levelThreshold)
    {
        level = 0.0f;
        if (!on)
            mix = 0.0f;
    }
}

// Computes 1 - exp(-2π f / s), with s floored at 8000 and f clamped to [1, 0.45 s]. For example,
// 160 Hz at 48 kHz gives 1 - exp(-0.020944) ≈ 0.0207.
float MarloFxEngine::onePoleCoefficient (float frequencyHz, float sampleRateHz) noexcept
{
    const auto s = std::max (sampleRateHz, 8000.0f);
    const auto g = std::clamp (frequencyHz, 1.0f, 0.45f * s);
    const auto c = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * g / s);
    return std::clamp (c, 1.0e-6f, 1.0f);
}

MarloFxEngine::DelayStyle MarloFxEngine::getDelayStyle (int type)
{
    return delayStyles[static_cast<size_t> (styleRow (type))];
}

MarloFxEngine::ReverbStyle MarloFxEngine::getReverbStyle (int type)
{
    return reverbStyles[static_cast<size_t> (styleRow (type))];
}

MarloFxEngine::MarloFxEngine() = default;
MarloFxEngine::~MarloFxEngine() = default;

// Allocates every line and the mono scratch buffer, so it must run before process. The block size
// bounds the largest mono block process accepts. The sample rate is floored at 8000.
void MarloFxEngine::prepare (double newSampleRate, int newMaxBlockSize)
{
    sampleRate = std::max (newSampleRate, 8000.0);
    maxBlockSize = std::max (newMaxBlockSize, 1);

    for (auto* line : {&chorusLeft, &chorusRight})
        line->prepare (lineLength (sampleRate, chorusLineSeconds));
    for (auto* line : {&ensembleLeft, &ensembleRight})
        line->prepare (lineLength (sampleRate, ensembleLineSeconds));
    for (auto* line : {&dimensionLeft, &dimensionRight})
        line->prepare (lineLength (sampleRate, dimensionLineSeconds));
    for (auto* line : {&delayLeft, &delayRight})
        line->prepare (lineLength (sampleRate, delayLineSeconds));
    for (auto* line : {&glassLeft, &glassRight})
        line->prepare (lineLength (sampleRate, glassLineSeconds));
    for (auto* line : {&glowLeft, &glowRight})
        line->prepare (lineLength (sampleRate, glowLineSeconds));
    for (auto* line : {&reverbPreDelayLeft, &reverbPreDelayRight})
        line->prepare (lineLength (sampleRate, reverbPreDelaySeconds));
    for (auto& line : reverbLines)
        line.prepare (lineLength (sampleRate, reverbLineSeconds));

    monoScratch.assign (static_cast<size_t> (maxBlockSize), 0.0f);

    const auto sr = static_cast<float> (sampleRate);
    smoothingCoefficient = 1.0f - std::exp (-1.0f / (static_cast<float> (smoothingSeconds) * sr));
    // Clearing this makes the next process call copy the targets straight into the smoothers, so
    // the first block does not glide up from zero.
    smoothersInitialised = false;
    reset();
}

void MarloFxEngine::reset()
{
    // Each reset helper zeroes its lines and filter states and restarts its phases and tails.
    resetChorus();
    resetEnsemble();
    resetDimension();
    resetDelay();
    resetReverb();
    resetAtmosphere();
    resetToneShaper();

    std::fill (monoScratch.begin(), monoScratch.end(), 0.0f);
    smoothersInitialised = false;
    coefficientsInitialised = false;
    settled = false;
    // Values and targets are zeroed, but the next process call rebuilds the targets and then snaps
    // the values to them.
    std::fill (std::begin (smoothedValues), std::end (smoothedValues), 0.0f);
    std::fill (std::begin (smoothedTargets), std::end (smoothedTargets), 0.0f);
}

void MarloFxEngine::resetChorus()
{
    chorusLeft.reset();
    chorusRight.reset();
    chorusPhase = 0.0f;
    chorusFeedbackState[0] = chorusFeedbackState[1] = 0.0f;
    chorusTail.reset();
}

void MarloFxEngine::resetEnsemble()
{
    ensembleLeft.reset();
    ensembleRight.reset();
    // The two modulators start from different phases rather than in unison.
    ensemblePhase[0] = 0.0f;
    ensemblePhase[1] = 0.37f;
    ensembleLowPassState[0] = ensembleLowPassState[1] = 0.0f;
    ensembleTail.reset();
}

void MarloFxEngine::resetDimension()
{
    dimensionLeft.reset();
    dimensionRight.reset();
    dimensionPhase[0] = 0.19f;
    dimensionPhase[1] = 0.63f;
    dimensionLowCutState[0] = dimensionLowCutState[1] = 0.0f;
    dimensionToneState[0] = dimensionToneState[1] = 0.0f;
    dimensionTail.reset();
}

void MarloFxEngine::resetDelay()
{
    delayLeft.reset();
    delayRight.reset();
    delayPhase = 0.0f;
    delayHighPassState[0] = delayHighPassState[1] = 0.0f;
    delayLowPassState[0] = delayLowPassState[1] = 0.0f;
    delayTail.reset();
}

void MarloFxEngine::resetReverb()
{
    reverbPreDelayLeft.reset();
    reverbPreDelayRight.reset();
    for (auto& line : reverbLines)
        line.reset();
    reverbPhase = 0.0f;
    reverbTail.reset();
    reverbHighPassState[0] = reverbHighPassState[1] = 0.0f;
    reverbLowPassState[0] = reverbLowPassState[1] = 0.0f;
    std::fill (std::begin (reverbDampingState), std::end (reverbDampingState), 0.0f);
}

void MarloFxEngine::resetAtmosphere()
{
    glassLeft.reset();
    glassRight.reset();
    glowLeft.reset();
    glowRight.reset();
    // Restarts the sparkle/glow modulator at the same phase offset on every reset.
    atmospherePhase = 0.31f;
    glassTail.reset();
    glowTail.reset();
    glassColourState[0] = glassColourState[1] = 0.0f;
    glowWarmthState[0] = glowWarmthState[1] = 0.0f;
    glowTapState[0] = glowTapState[1] = 0.0f;
}

void MarloFxEngine::resetToneShaper()
{
    toneLowState[0] = toneLowState[1] = 0.0f;
    toneMidState[0] = toneMidState[1] = 0.0f;
}

// Writes only targets; the smoothers reach them sample by sample. Each mix target passes through
// its tail's resolveMix, so a switched-off stage holds its mix while its tail rings. Reverb is
// gated only by its own switch. For example, amount 1 and mix 1 give 1.0, clamped to 0.72, then
// capped at 0.3 in mode 3.
void MarloFxEngine::setTargets (const MarloFxParameters& p)
{
    const auto modulationOn = !savesCpu (p.performanceMode);
    auto* t = smoothedTargets;

    t[chorusAmountSlot] = clamp01 (p.chorusAmount);
    t[chorusRateSlot] = std::clamp (p.chorusRate, 0.01f, 1.2f);
    t[chorusDepthSlot] = clamp01 (p.chorusDepth);
    t[chorusMixSlot] = chorusTail.resolveMix (p.chorus && modulationOn,
                                              std::clamp ((0.3f + 0.7f * clamp01 (p.chorusAmount)) * p.chorusMix, 0.0f, 0.72f));

    t[ensembleAmountSlot] = clamp01 (p.ensembleAmount);
    t[ensembleRateSlot] = std::clamp (p.ensembleRate, 0.01f, 1.2f);
    t[ensembleDepthSlot] = clamp01 (p.ensembleDepth);
    t[ensembleSpreadSlot] = clamp01 (p.ensembleSpread);
    t[ensembleMixSlot] = ensembleTail.resolveMix (
        p.ensemble && modulationOn, std::clamp ((0.28f + 0.72f * clamp01 (p.ensembleAmount)) * p.ensembleMix, 0.0f, 0.68f));

    t[dimensionAmountSlot] = clamp01 (p.dimensionAmount);
    t[dimensionRateSlot] = std::clamp (p.dimensionRate, 0.01f, 1.2f);
    t[dimensionDepthSlot] = clamp01 (p.dimensionDepth);
    t[dimensionSpreadSlot] = clamp01 (p.dimensionSpread);
    t[dimensionMixSlot] = dimensionTail.resolveMix (
        p.dimension && modulationOn, std::clamp ((0.3f + 0.7f * clamp01 (p.dimensionAmount)) * p.dimensionMix, 0.0f, 0.64f));

    t[delayTimeSlot] = std::clamp (p.delayTime, 0.02f, 1.2f);
    t[delayFeedbackSlot] = std::clamp (p.delayFeedback, 0.0f, 0.9f);
    t[delayMixSlot] = delayTail.resolveMix (p.delayEnabled && modulationOn, std::clamp (p.delayMix, 0.0f, 0.65f));

    t[reverbAmountSlot] = clamp01 (p.reverbAmount);
    t[reverbSizeSlot] = clamp01 (p.reverbSize);
    auto reverbMix = std::clamp ((0.28f + 0.72f * clamp01 (p.reverbAmount)) * p.reverbMix, 0.0f, 0.72f);
    if (p.performanceMode == 2)
        reverbMix = std::min (reverbMix, 0.48f);
    else if (p.performanceMode >= 3)
        reverbMix = std::min (reverbMix, 0.3f);
    t[reverbMixSlot] = reverbTail.resolveMix (p.reverb, reverbMix);

    const auto atmosphereOn = p.sparkleGlowEnabled && modulationOn;
    t[glassAmountSlot] = clamp01 (p.sparkleAmount);
    t[glassColourSlot] = clamp01 (p.sparkleColor);
    t[glassMotionSlot] = clamp01 (p.sparkleMotion);
    t[glassMixSlot] =
        glassTail.resolveMix (atmosphereOn, std::clamp ((0.2f + 0.8f * clamp01 (p.sparkleAmount)) * p.sparkleMix, 0.0f, 0.42f));

    t[glowAmountSlot] = clamp01 (p.glowAmount);
    t[glowWarmthSlot] = clamp01 (p.glowWarmth);
    t[glowBloomSlot] = clamp01 (p.glowBloom);
    t[glowMixSlot] =
        glowTail.resolveMix (atmosphereOn, std::clamp ((0.22f + 0.78f * clamp01 (p.glowAmount)) * p.glowMix, 0.0f, 0.44f));
}

// Jumps every smoothed value to its target, so the first block after a reset starts at the
// requested settings.
void MarloFxEngine::initialiseSmoothers()
{
    std::copy (std::begin (smoothedTargets), std::end (smoothedTargets), std::begin (smoothedValues));
    smoothersInitialised = true;
}

// One step of a one-pole glide of the value toward the target, followed by the snap.
float MarloFxEngine::smoothStep (int slotIndex) noexcept
{
    auto& value = smoothedValues[slotIndex];
    const auto target = smoothedTargets[slotIndex];
    value += (target - value) * smoothingCoefficient;
    if (std::abs (target - value) < smoothingSnap)
        value = target;
    return value;
}

// An out-of-range slot reads as 0 instead of indexing past the arrays.
float MarloFxEngine::nextSmoothed (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= numSmoothedSlots)
        return 0.0f;
    return smoothStep (slotIndex);
}

bool MarloFxEngine::hasActiveTail() const
{
    for (const auto* tail : {&chorusTail, &ensembleTail, &dimensionTail, &delayTail, &reverbTail, &glassTail, &glowTail})
        if (tail->active())
            return true;
    return false;
}

// The loudest tail. process settles only when this is exactly 0, which TailState::update produces
// once a level falls below its threshold.
float MarloFxEngine::getTailLevel() const
{
    return std::max ({chorusTail.level, ensembleTail.level, dimensionTail.level, delayTail.level, reverbTail.level,
                      glassTail.level, glowTail.level});
}

// Both the value and the target must be silent, so a mix still gliding down, or about to rise,
// keeps the block processing.
bool MarloFxEngine::everyMixSilent() const
{
    for (const auto slot :
         {chorusMixSlot, ensembleMixSlot, dimensionMixSlot, delayMixSlot, reverbMixSlot, glassMixSlot, glowMixSlot})
        if (smoothedValues[slot] > silentMix || smoothedTargets[slot] > silentMix)
            return false;
    return true;
}

// Fixed for the whole block. The stage switches mirror setTargets' gating, with reverb on in every
// mode.
MarloFxEngine::BlockSettings MarloFxEngine::makeBlockSettings (const MarloFxParameters& p) const
{
    BlockSettings s;
    s.sr = static_cast<float> (sampleRate);
    s.invSr = 1.0f / s.sr;

    const auto modulationOn = !savesCpu (p.performanceMode);
    s.chorusOn = p.chorus && modulationOn;
    s.ensembleOn = p.ensemble && modulationOn;
    s.dimensionOn = p.dimension && modulationOn;
    s.delayOn = p.delayEnabled && modulationOn;
    s.reverbOn = p.reverb;
    s.atmosphereOn = p.sparkleGlowEnabled && modulationOn;

    s.delayType = p.delayType;
    s.reverbType = p.reverbType;
    s.performanceMode = p.performanceMode;
    s.delayStyle = getDelayStyle (p.delayType);
    s.reverbStyle = getReverbStyle (p.reverbType);

    // Fewer reverb lines is the saver modes' main cost cut; the output factor keeps the level.
    s.reverbLineCount = p.performanceMode <= 1 ? 8 : (p.performanceMode == 2 ? 6 : 4);
    const auto factor = p.performanceMode <= 1 ? 0.24f : (p.performanceMode == 2 ? 0.285f : 0.34f);
    s.reverbOutputFactor = factor * s.reverbStyle.outputGain;

    // The tone shaper's band splits sit at 160 Hz and 2100 Hz.
    s.toneLowCoefficient = onePoleCoefficient (160.0f, s.sr);
    s.toneMidCoefficient = onePoleCoefficient (2100.0f, s.sr);
    return s;
}

// damp interpolates between the reverb style's dampMin and dampMax, and the damping cutoff is (1 -
// damp) × 16000 + 700 Hz; damp 0.5 gives 8700 Hz. The other cutoffs span 120–240 Hz for the
// dimension low cut, 3800–16500 Hz for its tone, 900–7700 Hz for glass and 450–5050 Hz for glow.
// These are targets that filterCoefficients glide toward.
void MarloFxEngine::setFilterCoefficientTargets (const MarloFxParameters& p, const BlockSettings& s)
{
    const auto& reverbStyle = s.reverbStyle;
    const auto damp = reverbStyle.dampMin + clamp01 (p.reverbDamp) * (reverbStyle.dampMax - reverbStyle.dampMin);

    auto* t = filterCoefficientTargets;
    t[dimensionLowCutFilter] = onePoleCoefficient (120.0f + 120.0f * clamp01 (p.dimensionSpread), s.sr);
    t[dimensionToneFilter] = onePoleCoefficient (3800.0f + 12700.0f * clamp01 (p.dimensionTone), s.sr);
    t[delayHighPassFilter] = onePoleCoefficient (s.delayStyle.highPassHz, s.sr);
    t[delayLowPassFilter] = onePoleCoefficient (s.delayStyle.lowPassHz, s.sr);
    t[glassColourFilter] = onePoleCoefficient (900.0f + 6800.0f * clamp01 (p.sparkleColor), s.sr);
    t[glowWarmthFilter] = onePoleCoefficient (450.0f + 4600.0f * clamp01 (p.glowWarmth), s.sr);
    t[reverbHighPassFilter] = onePoleCoefficient (reverbStyle.highPassHz, s.sr);
    t[reverbLowPassFilter] = onePoleCoefficient (reverbStyle.lowPassHz, s.sr);
    t[reverbDampingFilter] = onePoleCoefficient ((1.0f - damp) * 16000.0f + 700.0f, s.sr);
}

// Splits each channel into a low band below the 160 Hz one-pole, a mid band from the remainder's
// 2100 Hz one-pole, and what is left as high. Each band is saturated by fastTanh with its own
// drive and weight, and the three are summed. The result only feeds the sends; the running signal
// starts from the sanitised input.
MarloFxEngine::StereoSample MarloFxEngine::shapeTone (StereoSample x, const BlockSettings& s) noexcept
{
    const auto shape = [&s] (float in, float& low, float& mid)
    {
        low += (in - low) * s.toneLowCoefficient;
        const auto h = in - low;
        mid += (h - mid) * s.toneMidCoefficient;
        const auto high = h - mid;
        return 0.98f * fastTanh (1.12f * low) + 0.96f * fastTanh (1.34f * mid) + 0.84f * fastTanh (1.54f * high);
    };
    return {shape (x.left, toneLowState[0], toneMidState[0]), shape (x.right, toneLowState[1], toneMidState[1])};
}

void MarloFxEngine::process (float* left, float* right, int numSamples, const MarloFxParameters& parameters)
{
    // An early return leaves the buffers as they are.
    if (numSamples <= 0 || left == nullptr || sampleRate <= 0.0)
        return;

    // A missing or aliased right channel is processed as a copy of the left in monoScratch, and
    // the two results are averaged back into left at the end.
    const auto mono = right == nullptr || right == left;
    if (mono)
    {
        // Without room to stand in for the right channel the block passes untouched.
        if (static_cast<size_t> (numSamples) > monoScratch.size())
            return;
        std::copy (left, left + numSamples, monoScratch.begin());
        right = monoScratch.data();
    }

    // Non-finite samples count as silence here too, so one bad sample cannot pin a tail open.
    const auto inputPeak = inputPeakOf (left, right, numSamples);

    // Targets must be set before everyMixSilent, which reads them.
    setTargets (parameters);
    if (!smoothersInitialised)
        initialiseSmoothers();

    // With nothing to add and nothing ringing, the dry block passes unchanged and the tails are
    // not updated.
    if (everyMixSilent() && !hasActiveTail())
        return;

    const auto settings = makeBlockSettings (parameters);
    setFilterCoefficientTargets (parameters, settings);
    // The first block takes its coefficients directly instead of gliding from zero.
    if (!coefficientsInitialised)
    {
        std::copy (std::begin (filterCoefficientTargets), std::end (filterCoefficientTargets), std::begin (filterCoefficients));
        coefficientsInitialised = true;
    }

    // Tail activity only changes between blocks.
    const bool ringing[numStages]{chorusTail.active(),    ensembleTail.active(),
                                  dimensionTail.active(), glassTail.active() || glowTail.active(),
                                  delayTail.active(),     reverbTail.active()};

    WetPeaks peaks;

    // The silent path needs settled, which is set only after clearAudioState, and an input peak of
    // exactly 0. Its output is zeros, matching the input.
    if (settled && silenceSkipping && inputPeak == 0.0f)
    {
        processSilence (left, right, numSamples, settings, ringing);
    }
    else
    {
        // Any block that does real work invalidates the cleared state.
        settled = false;
        // Targets change only between blocks: smoothers that one step leaves where they are stay
        // there for the whole block.
        const auto smoothing = !smoothingAtRest();
        // Each stage reads and updates running, so delay and reverb hear the output of the earlier
        // stages.
        for (int i = 0; i < numSamples; ++i)
        {
            if (smoothing)
                stepSmoothing();

            const StereoSample input{sanitised (left[i]), sanitised (right[i])};
            auto running = input;
            const auto send = shapeTone (input, settings);

            bool runs[numStages];
            // Re-evaluated per sample, because a gliding mix can cross silentMix within a block.
            stagesRunning (ringing, runs);
            if (runs[chorusStage])
                processChorus (running, send, settings, peaks);
            if (runs[ensembleStage])
                processEnsemble (running, send, settings, peaks);
            if (runs[dimensionStage])
                processDimension (running, send, settings, peaks);
            if (runs[atmosphereStage])
                processAtmosphere (running, send, settings, peaks);
            if (runs[delayStage])
                processDelay (running, settings, peaks);
            if (runs[reverbStage])
                processReverb (running, settings, peaks);

            left[i] = softLimit (running.left);
            right[i] = softLimit (running.right);
        }
    }

    // Input below the tail threshold counts as unfed, so a stage fed only near-silence lets its
    // tail decay.
    const auto fed = inputPeak > TailState::levelThreshold;
    chorusTail.update (peaks.chorus, inputPeak, settings.chorusOn && fed);
    ensembleTail.update (peaks.ensemble, inputPeak, settings.ensembleOn && fed);
    dimensionTail.update (peaks.dimension, inputPeak, settings.dimensionOn && fed);
    delayTail.update (peaks.delay, inputPeak, settings.delayOn && fed);
    reverbTail.update (peaks.reverb, inputPeak, settings.reverbOn && fed);
    glassTail.update (peaks.glass, inputPeak, settings.atmosphereOn && fed);
    glowTail.update (peaks.glow, inputPeak, settings.atmosphereOn && fed);

    // A silent block after which every tail is dead and every line and state is below the quiet
    // level leaves nothing audible behind: the remainder is cleared, so that silent blocks from
    // here on can skip the stages' arithmetic on zeros.
    if (!settled && inputPeak == 0.0f && getTailLevel() == 0.0f && everyStateQuiet())
    {
        clearAudioState();
        settled = true;
    }

    // left holds the processed left and monoScratch the processed copy; their average is the mono
    // result.
    if (mono)
        for (int i = 0; i < numSamples; ++i)
            left[i] = (left[i] + monoScratch[static_cast<size_t> (i)]) * 0.5f;
}

// Sparkle and glow share one stage, which runs if either mix is audible or either tail rings.
void MarloFxEngine::stagesRunning (const bool (&ringing)[numStages], bool (&running)[numStages]) const noexcept
{
    const auto* v = smoothedValues;
    running[chorusStage] = v[chorusMixSlot] > silentMix || ringing[chorusStage];
    running[ensembleStage] = v[ensembleMixSlot] > silentMix || ringing[ensembleStage];
    running[dimensionStage] = v[dimensionMixSlot] > silentMix || ringing[dimensionStage];
    running[atmosphereStage] = v[glassMixSlot] > silentMix || v[glowMixSlot] > silentMix || ringing[atmosphereStage];
    running[delayStage] = v[delayMixSlot] > silentMix || ringing[delayStage];
    running[reverbStage] = v[reverbMixSlot] > silentMix || ringing[reverbStage];
}

// Steps every slot and coefficient, not only those of running stages, so idle stages are up to
// date when they start.
void MarloFxEngine::stepSmoothing() noexcept
{
    for (int slot = 0; slot < numSmoothedSlots; ++slot)
        smoothStep (slot);
    for (int k = 0; k < numFilterCoefficients; ++k)
        filterCoefficients[k] += (filterCoefficientTargets[k] - filterCoefficients[k]) * coefficientGlide;
}

// Simulates one smoothing step without writing it, and returns true only if that step would leave
// every value and coefficient bit-identical. A NaN fails the equality test and so counts as not at
// rest.
bool MarloFxEngine::smoothingAtRest() const noexcept
{
    for (int slot = 0; slot < numSmoothedSlots; ++slot)
    {
        const auto value = smoothedValues[slot];
        const auto target = smoothedTargets[slot];
        auto next = value + (target - value) * smoothingCoefficient;
        if (std::abs (target - next) < smoothingSnap)
            next = target;
        if (!(next == value))
            return false;
    }
    for (int k = 0; k < numFilterCoefficients; ++k)
    {
        const auto c = filterCoefficients[k];
        if (!(c + (filterCoefficientTargets[k] - c) * coefficientGlide == c))
            return false;
    }
    return true;
}

int MarloFxEngine::stagePhases (int stage, const BlockSettings& s, float* (&phases)[2], float (&rates)[2]) noexcept
{
    const auto* v = smoothedValues;
    switch (stage)
    {
        case chorusStage:
            phases[0] = &chorusPhase;
            rates[0] = v[chorusRateSlot];
            return 1;
        case ensembleStage:
            phases[0] = &ensemblePhase[0];
            phases[1] = &ensemblePhase[1];
            rates[0] = v[ensembleRateSlot];
            rates[1] = v[ensembleRateSlot] * (0.61f + 0.22f * v[ensembleSpreadSlot]);
            return 2;
        case dimensionStage:
            phases[0] = &dimensionPhase[0];
            phases[1] = &dimensionPhase[1];
            rates[0] = v[dimensionRateSlot];
            rates[1] = 0.617f * v[dimensionRateSlot];
            return 2;
        case atmosphereStage:
            phases[0] = &atmospherePhase;
            rates[0] = 0.025f + 0.24f * v[glassMotionSlot];
            return 1;
        case delayStage:
            phases[0] = &delayPhase;
            rates[0] = s.delayStyle.modulationRateHz;
            return 1;
        case reverbStage:
            phases[0] = &reverbPhase;
            rates[0] = s.reverbStyle.modulationRateHz;
            return 1;
        default:
            return 0;
    }
}

// The path for single samples, used while smoothing glides, because rates can change from sample
// to sample.
void MarloFxEngine::advanceStagePhases (int stage, const BlockSettings& s) noexcept
{
    float* phases[2]{};
    float rates[2]{};
    const auto count = stagePhases (stage, s, phases, rates);
    for (int k = 0; k < count; ++k)
        fxstage::advancePhase (*phases[k], rates[k], s.invSr);
}

// Advances a stage's lines as if count silent samples had been pushed. The default branch covers
// the reverb stage.
void MarloFxEngine::skipStageLines (int stage, int count) noexcept
{
    const auto skip = [count] (std::initializer_list<DelayBuffer*> lines)
    {
        for (auto* line : lines)
            line->skipSilence (count);
    };
    switch (stage)
    {
        case chorusStage:
            skip ({&chorusLeft, &chorusRight});
            break;
        case ensembleStage:
            skip ({&ensembleLeft, &ensembleRight});
            break;
        case dimensionStage:
            skip ({&dimensionLeft, &dimensionRight});
            break;
        case atmosphereStage:
            skip ({&glassLeft, &glassRight, &glowLeft, &glowRight});
            break;
        case delayStage:
            skip ({&delayLeft, &delayRight});
            break;
        default:
            // A running reverb pushes every line, the idle ones included.
            skip ({&reverbPreDelayLeft, &reverbPreDelayRight});
            for (auto& line : reverbLines)
                line.skipSilence (count);
            break;
    }
}

// Keeps phases and line positions exactly where normal processing of a silent block would leave
// them, without computing any audio, so sound resuming after silence continues seamlessly.
void MarloFxEngine::processSilence (float* left, float* right, int numSamples, const BlockSettings& settings,
                                    const bool (&ringing)[numStages]) noexcept
{
    int pushes[numStages]{};
    if (smoothingAtRest())
    {
        // Nothing glides, so the same stages run on every sample with fixed phase steps: the
        // phases advance side by side, each lane exactly as advancePhase would.
        bool runs[numStages];
        stagesRunning (ringing, runs);
        // Eight slots hold every phase at once: chorus 1, ensemble 2, dimension 2, sparkle/glow 1,
        // delay 1 and reverb 1. Unused slots keep phase and step 0 and stay at 0.
        constexpr int maxPhases = 8;
        float* phases[maxPhases]{};
        float steps[maxPhases]{};
        int phaseCount = 0;
        for (int stage = 0; stage < numStages; ++stage)
        {
            if (!runs[stage])
                continue;
            float* stagePhasePointers[2]{};
            float rates[2]{};
            const auto count = stagePhases (stage, settings, stagePhasePointers, rates);
            for (int k = 0; k < count; ++k)
            {
                phases[phaseCount] = stagePhasePointers[k];
                steps[phaseCount++] = rates[k] * settings.invSr;
            }
            pushes[stage] = numSamples;
        }

        float values[maxPhases]{};
        for (int k = 0; k < phaseCount; ++k)
            values[k] = *phases[k];
        // The eight phases are loaded as two groups of four, the low and high halves.
        auto low = lanes::load (values);
        auto high = lanes::load (values + 4);
        const auto lowSteps = lanes::load (steps);
        const auto highSteps = lanes::load (steps + 4);
        for (int i = 0; i < numSamples; ++i)
        {
            low += lowSteps;
            high += highSteps;
            // frac leaves a value in [0, 1) as it is: only a wrap (or a stray value) needs it.
            if (!lanes::allSet ((low >= 0.0f) & (low < 1.0f) & (high >= 0.0f) & (high < 1.0f)))
            {
                low = lanes::frac (low);
                high = lanes::frac (high);
            }
        }
        lanes::store (values, low);
        lanes::store (values + 4, high);
        for (int k = 0; k < phaseCount; ++k)
            *phases[k] = values[k];
    }
    else
    {
        // While values glide, the running set and the rates can change each sample, so phases
        // advance one sample at a time and pushes counts the samples each stage ran.
        for (int i = 0; i < numSamples; ++i)
        {
            stepSmoothing();

            bool runs[numStages];
            stagesRunning (ringing, runs);
            for (int stage = 0; stage < numStages; ++stage)
            {
                if (!runs[stage])
                    continue;
                advanceStagePhases (stage, settings);
                ++pushes[stage];
            }
        }
    }

    // Each stage's lines advance by the number of samples it would have pushed.
    for (int stage = 0; stage < numStages; ++stage)
        skipStageLines (stage, pushes[stage]);

    std::fill (left, left + numSamples, 0.0f);
    std::fill (right, right + numSamples, 0.0f);
}

// True only if every delay line reports quiet and every filter and damping state on both channels
// is below DelayBuffer::quietLevel.
bool MarloFxEngine::everyStateQuiet() const noexcept
{
    for (const auto* line :
         {&chorusLeft, &chorusRight, &ensembleLeft, &ensembleRight, &dimensionLeft, &dimensionRight, &delayLeft, &delayRight,
          &glassLeft, &glassRight, &glowLeft, &glowRight, &reverbPreDelayLeft, &reverbPreDelayRight})
        if (!line->quiet())
            return false;
    for (const auto& line : reverbLines)
        if (!line.quiet())
            return false;

    // Each entry points to a two-element state, left and right.
    const float* pairs[]{toneLowState,       toneMidState,        chorusFeedbackState, ensembleLowPassState, dimensionLowCutState,
                         dimensionToneState, delayHighPassState,  delayLowPassState,   glassColourState,     glowWarmthState,
                         glowTapState,       reverbHighPassState, reverbLowPassState};
    for (const auto* pair : pairs)
        if (!(std::abs (pair[0]) < DelayBuffer::quietLevel && std::abs (pair[1]) < DelayBuffer::quietLevel))
            return false;
    for (const auto state : reverbDampingState)
        if (!(std::abs (state) < DelayBuffer::quietLevel))
            return false;
    return true;
}

// Zeroes line contents and filter states but keeps phases and write positions, so settling leaves
// the modulators' timing where it was.
void MarloFxEngine::clearAudioState() noexcept
{
    for (auto* line : {&chorusLeft, &chorusRight, &ensembleLeft, &ensembleRight, &dimensionLeft, &dimensionRight, &delayLeft,
                       &delayRight, &glassLeft, &glassRight, &glowLeft, &glowRight, &reverbPreDelayLeft, &reverbPreDelayRight})
        std::fill (line->samples.begin(), line->samples.end(), 0.0f);
    for (auto& line : reverbLines)
        std::fill (line.samples.begin(), line.samples.end(), 0.0f);

    float* pairs[]{toneLowState,       toneMidState,        chorusFeedbackState, ensembleLowPassState, dimensionLowCutState,
                   dimensionToneState, delayHighPassState,  delayLowPassState,   glassColourState,     glowWarmthState,
                   glowTapState,       reverbHighPassState, reverbLowPassState};
    for (auto* pair : pairs)
        pair[0] = pair[1] = 0.0f;
    std::fill (std::begin (reverbDampingState), std::end (reverbDampingState), 0.0f);
}
