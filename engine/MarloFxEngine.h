#pragma once

#include "EngineParameters.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Stereo effects chain run in place after the voices: tone shaper and send, chorus, ensemble,
// dimension, atmosphere (glass and glow), delay, reverb and an output soft limiter. Effects that
// are switched off ring out through a tail tracker before they stop running.
class MarloFxEngine
{
public:
    // One delay line. An empty line reads as silence and ignores pushes.
    struct DelayBuffer
    {
        // Below this a pushed sample counts as quiet (the tail trackers' level threshold).
        static constexpr float quietLevel = 3.0e-5f;

        std::vector<float> samples;
        int writeIndex = 0;
        // Pushes in a row below quietLevel: once it reaches the length, the whole line is quiet.
        std::int64_t quietPushes = 0;

        bool quiet() const noexcept { return quietPushes >= static_cast<std::int64_t> (samples.size()); }

        // The write position and quiet run after `count` pushes of silence.
        void skipSilence (int count) noexcept
        {
            const auto n = static_cast<int> (samples.size());
            if (n <= 0)
                return;
            const auto w = writeIndex >= 0 && writeIndex < n ? writeIndex : 0;
            writeIndex = static_cast<int> ((static_cast<std::int64_t> (w) + count) % n);
            quietPushes += count;
        }

        void prepare (int length);
        void reset();

        // A read before the push of this sample returns the input of `delaySamples` ago;
        // a read after the push returns the input of `delaySamples - 1` ago.
        float read (float delaySamples) const noexcept
        {
            const auto n = static_cast<int> (samples.size());
            if (n < 4)
                return 0.0f;

            const auto size = static_cast<float> (n);
            const auto d = std::isnan (delaySamples) ? size - 2.0f : std::clamp (delaySamples, 1.0f, size - 2.0f);
            auto p = static_cast<float> (writeIndex) - d;
            if (p < 0.0f)
                p += size;
            if (p >= size)
                p -= size;
            if (!(p >= 0.0f && p < size))
                p = 0.0f;

            const auto whole = std::floor (p);
            auto i = static_cast<int> (whole);
            if (i < 0 || i >= n)
                i = ((i % n) + n) % n;
            const auto j = i + 1 < n ? i + 1 : 0;
            const auto f = std::clamp (p - whole, 0.0f, 1.0f);
            const auto* data = samples.data();
            return data[i] + (data[j] - data[i]) * f;
        }

        void push (float sample) noexcept
        {
            const auto n = static_cast<int> (samples.size());
            if (n <= 0)
                return;

            const auto w = writeIndex >= 0 && writeIndex < n ? writeIndex : 0;
            const auto value = std::isfinite (sample) ? sample : 0.0f;
            samples[static_cast<size_t> (w)] = value;
            writeIndex = w + 1 < n ? w + 1 : 0;
            quietPushes = std::abs (value) < quietLevel ? quietPushes + 1 : 0;
        }
    };

    // Decaying peak of an effect's wet output and the mix it had when last switched on.
    struct TailState
    {
        static constexpr float levelThreshold = 3.0e-5f;
        static constexpr float mixThreshold = 1.0e-6f;
        static constexpr float levelDecayPerBlock = 0.94f;

        float level = 0.0f;
        float mix = 0.0f;

        float resolveMix (bool on, float newMix) noexcept;
        bool active() const noexcept { return level > levelThreshold || mix > mixThreshold; }
        void update (float wetPeak, float inputPeak, bool on) noexcept;
        void reset() noexcept { level = mix = 0.0f; }
    };

    struct DelayStyle
    {
        float leftTimeScale, rightTimeScale, feedbackScale, feedbackLimit, crossFeedback, inputCross;
        float highPassHz, lowPassHz, drive, modulationDepthMs, modulationRateHz, width, outputGain;
    };

    struct ReverbStyle
    {
        float sizeMin, sizeMax, dampMin, dampMax, width, preDelayMs, highPassHz, lowPassHz, outputGain;
        float modulationDepthMs, modulationRateHz, feedbackBase;
    };

    // Slots of the smoothed values, in table order.
    enum SmoothedSlot
    {
        chorusAmountSlot,
        chorusRateSlot,
        chorusDepthSlot,
        chorusMixSlot,
        ensembleAmountSlot,
        ensembleRateSlot,
        ensembleDepthSlot,
        ensembleSpreadSlot,
        ensembleMixSlot,
        dimensionAmountSlot,
        dimensionRateSlot,
        dimensionDepthSlot,
        dimensionSpreadSlot,
        dimensionMixSlot,
        delayTimeSlot,
        delayFeedbackSlot,
        delayMixSlot,
        reverbAmountSlot,
        reverbSizeSlot,
        reverbMixSlot,
        glassAmountSlot,
        glassColourSlot,
        glassMotionSlot,
        glassMixSlot,
        glowAmountSlot,
        glowWarmthSlot,
        glowBloomSlot,
        glowMixSlot,
        numSmoothedSlots
    };

    static constexpr int numFilterCoefficients = 9;
    static constexpr int numReverbLines = 8;

    MarloFxEngine();
    ~MarloFxEngine();

    // Sizes every line and the mono scratch buffer; the only operation that allocates.
    void prepare (double newSampleRate, int newMaxBlockSize);
    void reset();
    void process (float* left, float* right, int numSamples, const MarloFxParameters& parameters);

    void resetChorus();
    void resetEnsemble();
    void resetDimension();
    void resetDelay();
    void resetReverb();
    void resetAtmosphere();
    void resetToneShaper();

    void setTargets (const MarloFxParameters& parameters);
    void initialiseSmoothers();
    float nextSmoothed (int slotIndex);

    // Silent blocks after every tail has died skip the stages' arithmetic on zeros (the output
    // is the same); tests switch it off to compare with the path that runs every stage.
    void setSilenceSkipping (bool enabled) noexcept { silenceSkipping = enabled; }
    // Whether every line and state holds exact zeros after a silent block with every tail dead.
    bool isSettled() const noexcept { return settled; }

    bool hasActiveTail() const;
    float getTailLevel() const;

    static DelayStyle getDelayStyle (int type);
    static ReverbStyle getReverbStyle (int type);

    static float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }

    // Parabolic sine of a phase in cycles, close to -sin (2 pi phase).
    static float fastSin (float phase) noexcept
    {
        const auto t = 2.0f * (phase - std::floor (phase)) - 1.0f;
        const auto y = 4.0f * t * (1.0f - std::abs (t));
        return y + 0.225f * (y * std::abs (y) - y);
    }

    // Identity up to 0.98, then an exponential knee that never exceeds 1.2.
    static float softLimit (float x) noexcept
    {
        if (!std::isfinite (x))
            return 0.0f;
        const auto magnitude = std::abs (x);
        if (magnitude <= 0.98f)
            return x;
        const auto limited = 0.98f + 0.22f * (1.0f - std::exp (-4.0f * (magnitude - 0.98f)));
        return x < 0.0f ? -limited : limited;
    }

    static float fastTanh (float x) noexcept
    {
        const auto c = std::clamp (x, -4.0f, 4.0f);
        const auto c2 = c * c;
        return c * (c2 + 27.0f) / (9.0f * c2 + 27.0f);
    }

    static float saturateFeedback (float x, float drive) noexcept
    {
        const auto d = std::max (drive, 1.0f);
        return fastTanh (x * d) / d;
    }

    static float onePoleCoefficient (float frequencyHz, float sampleRateHz) noexcept;

private:
    // Indices of the gliding one-pole coefficients.
    enum FilterSlot
    {
        dimensionLowCutFilter,
        dimensionToneFilter,
        delayHighPassFilter,
        delayLowPassFilter,
        glassColourFilter,
        glowWarmthFilter,
        reverbHighPassFilter,
        reverbLowPassFilter,
        reverbDampingFilter
    };

    struct StereoSample
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    // Values fixed for one block: on-states, styles and the reverb's line count.
    struct BlockSettings
    {
        float sr = 44100.0f;
        float invSr = 1.0f / 44100.0f;
        bool chorusOn = false, ensembleOn = false, dimensionOn = false;
        bool delayOn = false, reverbOn = false, atmosphereOn = false;
        int delayType = 0;
        int reverbType = 0;
        int performanceMode = 0;
        DelayStyle delayStyle{};
        ReverbStyle reverbStyle{};
        int reverbLineCount = numReverbLines;
        float reverbOutputFactor = 0.0f;
        float toneLowCoefficient = 0.0f;
        float toneMidCoefficient = 0.0f;

        float ms (float milliseconds) const noexcept { return milliseconds * 0.001f * sr; }
    };

    // Largest |wet| of each stage over the block, one per tail tracker.
    struct WetPeaks
    {
        float chorus = 0.0f, ensemble = 0.0f, dimension = 0.0f, delay = 0.0f, reverb = 0.0f, glass = 0.0f, glow = 0.0f;
    };

    // A stage's output replaces the running signal: running (1 - k m) + m wet.
    static void blendWet (StereoSample& running, StereoSample wet, float mix, float dryReduction, float& peak) noexcept
    {
        const auto dry = 1.0f - dryReduction * mix;
        running = {running.left * dry + mix * wet.left, running.right * dry + mix * wet.right};
        peak = std::max ({peak, std::abs (wet.left), std::abs (wet.right)});
    }

    BlockSettings makeBlockSettings (const MarloFxParameters& parameters) const;
    void setFilterCoefficientTargets (const MarloFxParameters& parameters, const BlockSettings& settings);
    bool everyMixSilent() const;
    float smoothStep (int slotIndex) noexcept;
    StereoSample shapeTone (StereoSample x, const BlockSettings& settings) noexcept;

    void processChorus (StereoSample& running, StereoSample send, const BlockSettings& settings, WetPeaks& peaks) noexcept;
    void processEnsemble (StereoSample& running, StereoSample send, const BlockSettings& settings, WetPeaks& peaks) noexcept;
    void processDimension (StereoSample& running, StereoSample send, const BlockSettings& settings, WetPeaks& peaks) noexcept;
    void processAtmosphere (StereoSample& running, StereoSample send, const BlockSettings& settings, WetPeaks& peaks) noexcept;
    void processDelay (StereoSample& running, const BlockSettings& settings, WetPeaks& peaks) noexcept;
    void processReverb (StereoSample& running, const BlockSettings& settings, WetPeaks& peaks) noexcept;

    // Stages in processing order, for the silent path.
    enum Stage
    {
        chorusStage,
        ensembleStage,
        dimensionStage,
        atmosphereStage,
        delayStage,
        reverbStage,
        numStages
    };

    // One sample's smoothing step of every value and glide of every filter coefficient.
    void stepSmoothing() noexcept;
    // Whether a smoothing step and a coefficient glide would leave every value where it is.
    bool smoothingAtRest() const noexcept;
    // Whether each stage runs on this sample (after its smoothing step), given which tails ring.
    void stagesRunning (const bool (&ringing)[numStages], bool (&running)[numStages]) const noexcept;
    // A stage's modulation phases (none, one or two) and their rates in Hz at this sample.
    int stagePhases (int stage, const BlockSettings& settings, float* (&phases)[2], float (&rates)[2]) noexcept;
    // Each running stage's phase step at the end of its sample.
    void advanceStagePhases (int stage, const BlockSettings& settings) noexcept;
    void skipStageLines (int stage, int count) noexcept;
    // Whether every line and filter state is below the quiet level, then zeroes them all.
    bool everyStateQuiet() const noexcept;
    void clearAudioState() noexcept;
    // A block of silent input while every line and state is exactly zero: every stage that runs
    // would write and output exact zeros, so only phases, smoothers, coefficients and write
    // positions move on.
    void processSilence (float* left, float* right, int numSamples, const BlockSettings& settings,
                         const bool (&ringing)[numStages]) noexcept;

    double sampleRate = 44100.0;
    int maxBlockSize = 0;
    bool smoothersInitialised = false;
    float smoothingCoefficient = 1.0f;
    float smoothedValues[numSmoothedSlots]{};
    float smoothedTargets[numSmoothedSlots]{};

    DelayBuffer chorusLeft, chorusRight;
    DelayBuffer ensembleLeft, ensembleRight;
    DelayBuffer dimensionLeft, dimensionRight;
    DelayBuffer delayLeft, delayRight;
    DelayBuffer glassLeft, glassRight;
    DelayBuffer glowLeft, glowRight;
    DelayBuffer reverbPreDelayLeft, reverbPreDelayRight;
    DelayBuffer reverbLines[numReverbLines];
    std::vector<float> monoScratch;

    TailState chorusTail, ensembleTail, dimensionTail, delayTail, reverbTail, glassTail, glowTail;

    float chorusPhase = 0.0f;
    float ensemblePhase[2]{0.0f, 0.37f};
    float dimensionPhase[2]{0.19f, 0.63f};
    float delayPhase = 0.0f;
    float atmospherePhase = 0.31f;
    float reverbPhase = 0.0f;

    float toneLowState[2]{};
    float toneMidState[2]{};
    float chorusFeedbackState[2]{};
    float ensembleLowPassState[2]{};
    float dimensionLowCutState[2]{};
    float dimensionToneState[2]{};
    float delayHighPassState[2]{};
    float delayLowPassState[2]{};
    float glassColourState[2]{};
    float glowWarmthState[2]{};
    float glowTapState[2]{};
    float reverbHighPassState[2]{};
    float reverbLowPassState[2]{};
    float reverbDampingState[numReverbLines]{};

    float filterCoefficients[numFilterCoefficients]{0.01f, 0.1f, 0.01f, 0.1f, 0.1f, 0.1f, 0.01f, 0.1f, 0.1f};
    float filterCoefficientTargets[numFilterCoefficients]{0.01f, 0.1f, 0.01f, 0.1f, 0.1f, 0.1f, 0.01f, 0.1f, 0.1f};
    bool coefficientsInitialised = false;
    // Every line and state holds exact zeros after a quiet, silent block (see process).
    bool settled = false;
    bool silenceSkipping = true;

    JUCE_DECLARE_NON_COPYABLE (MarloFxEngine)
};
