#include "MarloFxEngine.h"

#include <algorithm>

MarloFxEngine::MarloFxEngine() = default;
MarloFxEngine::~MarloFxEngine() = default;

void MarloFxEngine::prepare (double newSampleRate, int)
{
    sampleRate = std::max (newSampleRate, 8000.0);
    reset();
}

void MarloFxEngine::reset() {}

void MarloFxEngine::process (float*, float*, int, const MarloFxParameters&) {}
