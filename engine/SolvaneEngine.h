#pragma once

#include "EngineParameters.h"
#include "SolvaneVoice.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

// Polyphonic voice engine: 24 voices of up to eight ensemble players each.
class SolvaneEngine
{
public:
    static constexpr int maxVoices = 24;
    static constexpr int midiChannelCount = 16;
    static constexpr int sineTableSize = 4096;

    using Voice = SolvaneVoice;

    struct VoiceTelemetry
    {
        bool active = false;
        bool gate = false;
        bool releasing = false;
        std::int32_t note = -1;
        float elapsedSeconds = 0.0f;
        float releaseSeconds = 0.0f;
        float ampLevel = 0.0f;
        float gestureLevel = 0.0f;
        float bodyLevel = 0.0f;
        float spectralLevel = 0.0f;
        float filterLevel = 0.0f;
        float velocity = 0.0f;
    };

    struct EnvelopeTelemetrySnapshot
    {
        std::array<VoiceTelemetry, maxVoices> voices {};
    };

    // A linear ramp whose retarget is ignored when the new target is within float tolerance of
    // the current one (juce::SmoothedValue compares with ==, which restarts ramps on noise).
    struct LinearSmoother
    {
        float currentValue = 0.0f;
        float targetValue = 0.0f;
        int countdown = 0;
        float step = 0.0f;
        int rampLengthSamples = 0;

        void reset (double rate, double rampSeconds) noexcept;
        void setCurrentAndTargetValue (float value) noexcept;
        void setTargetValue (float newTarget) noexcept;
        float getNextValue() noexcept;
        bool isSmoothing() const noexcept { return countdown > 0; }
    };

    SolvaneEngine();

    void prepare (double newSampleRate, int maximumBlockSize, int outputChannelCount);
    void reset();
    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, const SolvaneEngineParameters& parameters);
    void setRandomSeed (std::int64_t seed);
    // Posts that a new sound has been applied: each voice's next note starts its filter glides
    // at that note's own settings, as after reset, instead of gliding from an earlier sound's.
    // Any thread; taken by the next process.
    void startFilterGlidesAfresh() noexcept;
    EnvelopeTelemetrySnapshot getEnvelopeTelemetrySnapshot() const;

    // Ranges with every voice idle skip the per-sample mixing of nothing (the output is the
    // same); tests switch it off to compare with the path that runs every sample.
    void setSilenceSkipping (bool enabled) noexcept { silenceSkipping = enabled; }

    // Quiet release tails render fewer players (see the voice); tests switch it off, for notes
    // started afterwards, to compare a tail with all its players.
    void setReleaseThinning (bool enabled) noexcept { releaseThinning = enabled; }

    // The instruction set the voices' players and filter sections run on: the fastest this
    // processor has, unless a test or benchmark forces the baseline. A set that is not
    // available is refused (false). Call it between blocks, on the thread that calls process.
    bool setVoiceInstructionSet (VoiceInstructionSet instructionSet) noexcept;
    VoiceInstructionSet getVoiceInstructionSet() const noexcept { return voiceInstructionSet; }

    static int quantiseSevenPosition (float x) noexcept { return Voice::quantiseSevenPosition (x); }
    static float midiNoteToHz (int note) noexcept { return Voice::midiNoteToHz (note); }
    static float centsToRatio (float cents) noexcept { return Voice::centsToRatio (cents); }

    // Read-only view of one voice slot, for diagnostics and tests.
    const Voice& getVoice (int index) const noexcept { return voices[static_cast<size_t> (index)]; }

private:
    // Telemetry of one voice as whole 32-bit words, so the message thread can read it lock-free.
    struct PublishedVoiceTelemetry
    {
        std::atomic<std::int32_t> active { 0 };
        std::atomic<std::int32_t> gate { 0 };
        std::atomic<std::int32_t> releasing { 0 };
        std::atomic<std::int32_t> note { -1 };
        std::atomic<float> elapsedSeconds { 0.0f };
        std::atomic<float> releaseSeconds { 0.0f };
        std::atomic<float> ampLevel { 0.0f };
        std::atomic<float> gestureLevel { 0.0f };
        std::atomic<float> bodyLevel { 0.0f };
        std::atomic<float> spectralLevel { 0.0f };
        std::atomic<float> filterLevel { 0.0f };
        std::atomic<float> velocity { 0.0f };
    };

    static constexpr std::array<int, 4> performanceVoiceCaps { 24, 20, 16, 12 };

    void initialiseSineTable();
    void publishEnvelopeTelemetry();
    void releaseDeferredVoicesIfNeeded (const SolvaneEngineParameters& parameters);
    void renderRange (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const SolvaneEngineParameters& parameters);
    // The state changes of a range rendered with every voice idle, whose output is all zeros.
    void advanceIdle (int numSamples) noexcept;
    // Forgets the DC blocker's tail.
    void clearDcBlocker() noexcept;
    // The filter setup and sections of the voices that sound this sample, a lane group at a time.
    void runFilterBank() noexcept;
    // Takes the raw bytes: building a juce::MidiMessage from a long event would allocate.
    void handleMidiMessage (const juce::uint8* data, int numBytes, const SolvaneEngineParameters& parameters);
    Voice& allocateVoice (int maximumVoiceCount);
    void releaseDeferredVoicesOnChannel (int channel);

    std::array<Voice, maxVoices> voices {};
    VoiceFilterLanes<voiceFilterBankLanes> filterBank {};
    VoiceFilterSetupLanes<voiceFilterBankLanes> filterSetup{};
    std::array<SolvaneVoice::SourceChunk, maxVoices> sourceChunks {};
    static_assert (static_cast<size_t> (maxVoices) == voiceFilterBankLanes && maxVoices % 8 == 0);
    Voice::SineTable sineTable {};
    juce::Random random;
    std::atomic<std::int64_t> pendingSeed { 0 };
    std::atomic<bool> pendingFreshGlides{false};
    double sampleRate = 44100.0;
    int numChannels = 2;
    std::uint64_t noteOnCounter = 0;
    float pitchBendSemitones = 0.0f;
    std::array<bool, midiChannelCount> sustainPedal {};
    bool previousHold = false;
    bool previousSustain = false;
    bool silenceSkipping = true;
    bool releaseThinning = true;
    VoiceInstructionSet voiceInstructionSet = fastestVoiceInstructionSet();
    float voiceCountGain = 1.0f;
    // The DC blocker at the voices' sum, per channel: its last input and output.
    float dcBlockerCoefficient = 1.0f;
    std::array<float, 2> dcBlockerInput {};
    std::array<float, 2> dcBlockerOutput {};
    float voiceGainFallCoefficient = 1.0f;
    float voiceGainRiseCoefficient = 1.0f;
    LinearSmoother gainSmoother;
    LinearSmoother brightnessSmoother;
    LinearSmoother airSmoother;
    LinearSmoother dynamicsSmoother;
    LinearSmoother tensionSmoother;
    std::array<PublishedVoiceTelemetry, maxVoices> publishedTelemetry;

    static_assert (std::atomic<std::int32_t>::is_always_lock_free && std::atomic<float>::is_always_lock_free);
};
