#pragma once

#include "EngineParameters.h"

// Stereo effects chain run in place after the voices.
class MarloFxEngine
{
public:
    MarloFxEngine();
    ~MarloFxEngine();

    void prepare (double newSampleRate, int maxBlockSize);
    void reset();
    void process (float* left, float* right, int numSamples, const MarloFxParameters& parameters);

private:
    double sampleRate = 44100.0;
};
