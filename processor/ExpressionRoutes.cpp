/*
 * Adding default performance expression routes leaves the given preset data untouched.
 */
#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (PresetData&) {}
