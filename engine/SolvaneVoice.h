#pragma once

#include "EngineParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <utility>

// One sounding note: up to eight ensemble players of one bowed-string tone, its
// envelopes and its two filters. Reached as SolvaneEngine::Voice.
struct SolvaneVoice
{
    struct AuxiliaryEnvelope
    {
        float level = 0.0f;
        float attackStep = 1.0f;
        float decayStep = 1.0f;
        float sustainLevel = 1.0f;
        float releaseFactor = 0.999f;
        std::int32_t stage = 0;
    };

    struct StateVariableFilter
    {
        float ic1eq = 0.0f;
        float ic2eq = 0.0f;
    };

    using SineTable = std::array<float, 4097>;

    bool active = false;
    bool gate = false;
    bool sustained = false;
    std::int32_t note = -1;
    std::int32_t channel = 1;
    std::uint64_t noteOnOrder = 0;
    float velocity = 0.0f;
    float ampLevelLinear = 0.0f;
    float ampLevel = 0.0f;
    float transientLevel = 0.0f;
    AuxiliaryEnvelope gestureEnvelope;
    AuxiliaryEnvelope bodyEnvelope;
    AuxiliaryEnvelope spectralEnvelope;
    AuxiliaryEnvelope filterEnvelope;
    std::uint64_t samplesSinceStart = 0;
    std::uint64_t samplesSinceRelease = 0;
    float lastOutput[2] {};
    float stealFadeOutput[2] {};
    std::int32_t stealFadeSamples = 0;
    std::int32_t ampStage = 0;
    bool smoothersPrimed = false;
    StateVariableFilter filter1StageA[2] {};
    StateVariableFilter filter1StageB[2] {};
    StateVariableFilter filter2StageA[2] {};
    StateVariableFilter filter2StageB[2] {};
    float lowFocusState[2] {};
    float filterMix[2] {};
    float filterMixTarget[2] {};
    std::int32_t filterConfigKey = -1;

    void start (int noteNumber, int midiChannel, float noteVelocity, std::uint64_t order,
                const SolvaneEngineParameters& parameters, double sampleRate, juce::Random& random);
    void updateForBlock (const SolvaneEngineParameters& parameters, double sampleRate, float pitchBendSemitones);
    std::pair<float, float> render (const SineTable& sineTable, double sampleRate, juce::Random& random);
    void release (bool deferred);
    void forceStop();
};
