#include "SolvaneVoice.h"

#include <algorithm>
#include <cmath>

float SolvaneVoice::processFilterStage (float input, StateVariableFilter& stageA, StateVariableFilter& stageB,
                                        float cutoffHz, float resonanceAmount, float driveAmount, int model, int mode,
                                        int slope, double sampleRate) const
{
    const auto coefficients = VoiceFilter::makeStageCoefficients (cutoffHz, resonanceAmount, driveAmount, model, sampleRate);
    return VoiceFilter::processStage (input, stageA, stageB, coefficients, mode, slope);
}

void SolvaneVoice::resetFilterStates() noexcept
{
    for (auto* stages : { filter1StageA, filter1StageB, filter2StageA, filter2StageB })
    {
        stages[0].reset();
        stages[1].reset();
    }

    std::fill (std::begin (lowFocusState), std::end (lowFocusState), 0.0f);
    std::fill (std::begin (airDampingState), std::end (airDampingState), 0.0f);
}

void SolvaneVoice::returnToIdle() noexcept
{
    active = false;
    gate = false;
    sustained = false;
    note = -1;
    ampLevelLinear = 0.0f;
    ampLevel = 0.0f;
    transientLevel = 0.0f;
    for (auto* envelope : { &gestureEnvelope, &bodyEnvelope, &spectralEnvelope, &filterEnvelope })
        envelope->forceStop();
    ampStage = VoiceEnvelope::idle;
    samplesSinceStart = 0;
    samplesSinceRelease = 0;
    lastOutput[0] = lastOutput[1] = 0.0f;
    stealFadeOutput[0] = stealFadeOutput[1] = 0.0f;
    stealFadeSamples = 0;
    resetFilterStates();
    filterMix[0] = filterMix[1] = 0.0f;
    filterMixTarget[0] = filterMixTarget[1] = 0.0f;
    filterConfigKey = -1;
    smoothersPrimed = false;
}

int SolvaneVoice::quantiseSevenPosition (float x) noexcept
{
    return std::clamp (juce::roundToInt (std::clamp (x, 0.0f, 1.0f) * 6.0f), 0, 6);
}

float SolvaneVoice::midiNoteToHz (int noteNumber) noexcept
{
    return std::exp2 (static_cast<float> (noteNumber - 69) / 12.0f) * 440.0f;
}

float SolvaneVoice::centsToRatio (float cents) noexcept
{
    return std::exp2 (cents / 1200.0f);
}
