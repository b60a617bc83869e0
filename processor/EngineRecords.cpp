#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessor::fillEngineParameters (SolvaneEngineParameters&) const {}
void SolvaneOrvinXAudioProcessor::fillFxParameters (MarloFxParameters& record, int performanceMode) const
{
    record.performanceMode = performanceMode;
}
