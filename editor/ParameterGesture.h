#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

namespace solvane
{
// One change gesture on one parameter, as a host must see it: every begin is paired with
// exactly one end, also when the owner goes away mid-gesture.
class ParameterGesture
{
public:
    ParameterGesture() = default;
    ~ParameterGesture() { end(); }

    // Opens a gesture on `parameter`, first ending any gesture still open. A null parameter
    // opens nothing; returns whether a gesture is open.
    bool begin (juce::RangedAudioParameter* parameter)
    {
        end();
        current = parameter;
        if (current != nullptr)
            current->beginChangeGesture();
        return isActive();
    }

    // Sends a value in the parameter's own units, kept inside its range; nothing without an
    // open gesture.
    void set (float plainValue)
    {
        if (current != nullptr)
            current->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, current->convertTo0to1 (plainValue)));
    }

    void end()
    {
        if (auto* parameter = std::exchange (current, nullptr))
            parameter->endChangeGesture();
    }

    bool isActive() const noexcept { return current != nullptr; }
    juce::RangedAudioParameter* getParameter() const noexcept { return current; }

private:
    juce::RangedAudioParameter* current = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ParameterGesture)
};
} // namespace solvane
