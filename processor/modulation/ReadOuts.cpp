#include "PluginProcessor.h"

#include <algorithm>

// The editor's read-outs run on the message thread while the audio thread writes the same
// values once per block: every value is a relaxed atomic, and a record may mix two blocks.

namespace
{
template <typename Value, size_t size>
std::array<Value, size> loadAll (const std::array<std::atomic<Value>, size>& values) noexcept
{
    std::array<Value, size> copy{};
    for (size_t i = 0; i < size; ++i)
        copy[i] = values[i].load (std::memory_order_relaxed);
    return copy;
}
} // namespace

SolvaneOrvinXAudioProcessor::LfoPhaseSnapshot SolvaneOrvinXAudioProcessor::getLfoPhaseSnapshot() const
{
    LfoPhaseSnapshot snapshot;
    snapshot.lfoPhases = loadAll (lfoPhaseSnapshot.lfoPhases);
    snapshot.randomValues = loadAll (lfoPhaseSnapshot.randomValues);
    return snapshot;
}

SolvaneOrvinXAudioProcessor::MotionEnvelopeSnapshot SolvaneOrvinXAudioProcessor::getMotionEnvelopeSnapshot() const
{
    MotionEnvelopeSnapshot snapshot;
    snapshot.values = loadAll (motionEnvelopeSnapshot.values);
    snapshot.stages = loadAll (motionEnvelopeSnapshot.stages);
    snapshot.progress = loadAll (motionEnvelopeSnapshot.progress);
    return snapshot;
}

float SolvaneOrvinXAudioProcessor::getModulationLedAmountForParameter (const juce::String& parameterID) const
{
    const auto row = findMatrixTargetIndex (parameterID);
    if (row <= 0)
        return 0.0f;
    return modulationLedAmounts[static_cast<size_t> (row)].load (std::memory_order_relaxed);
}

SolvaneOrvinXAudioProcessor::OutputMeterLevels SolvaneOrvinXAudioProcessor::getOutputMeterLevels() const
{
    return {outputMeterLeft.load (std::memory_order_relaxed), outputMeterRight.load (std::memory_order_relaxed)};
}

SolvaneOrvinXAudioProcessor::EnvelopeTelemetrySnapshot SolvaneOrvinXAudioProcessor::getEnvelopeTelemetrySnapshot() const
{
    // Entries past the engine's voices keep their idle defaults (note -1).
    EnvelopeTelemetrySnapshot snapshot;
    const auto voices = engine.getEnvelopeTelemetrySnapshot();
    static_assert (SolvaneEngine::maxVoices <= telemetryEntryCount);
    std::copy (voices.voices.begin(), voices.voices.end(), snapshot.voices.begin());
    return snapshot;
}
