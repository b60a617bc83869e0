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

    SolvaneEngine();

    void prepare (double newSampleRate, int maximumBlockSize, int outputChannelCount);
    void reset();
    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, const SolvaneEngineParameters& parameters);
    void setRandomSeed (std::int64_t seed);
    EnvelopeTelemetrySnapshot getEnvelopeTelemetrySnapshot() const;

private:
    std::atomic<std::int64_t> pendingSeed { 0 };
    double sampleRate = 44100.0;
    int numChannels = 2;
};
