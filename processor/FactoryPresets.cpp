/*
 * Initialising factory presets only empties the factory preset list, adding none.
 */
#include "PluginProcessor.h"

void SolvaneOrvinXAudioProcessor::initialiseFactoryPresets() { factoryPresets.clear(); }
