/*
 * Serves UI readouts: output meter levels come from two atomics, while LFO, envelope and telemetry
 * snapshots are default-constructed and LED amounts are zero.
 */
#include "PluginProcessor.h"

SolvaneOrvinXAudioProcessor::LfoPhaseSnapshot SolvaneOrvinXAudioProcessor::getLfoPhaseSnapshot() const { return {}; }
SolvaneOrvinXAudioProcessor::MotionEnvelopeSnapshot SolvaneOrvinXAudioProcessor::getMotionEnvelopeSnapshot() const { return {}; }
float SolvaneOrvinXAudioProcessor::getModulationLedAmountForParameter (const juce::String&) const { return 0.0f; }

SolvaneOrvinXAudioProcessor::OutputMeterLevels SolvaneOrvinXAudioProcessor::getOutputMeterLevels() const
{
    // Relaxed loads keep each channel atomic but do not pair them, so left and right may come from
    // different updates.
    return { outputMeterLeft.load (std::memory_order_relaxed), outputMeterRight.load (std::memory_order_relaxed) };
}

SolvaneOrvinXAudioProcessor::EnvelopeTelemetrySnapshot SolvaneOrvinXAudioProcessor::getEnvelopeTelemetrySnapshot() const { return {}; }
