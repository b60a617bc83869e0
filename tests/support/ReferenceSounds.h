#pragma once

#include "EngineParameters.h"

// Engine records of two sounds that both the voice's regression digests and the engine
// benchmarks play, so the figures measured are those of the sound that is pinned.
namespace testsupport
{
// The record that the processor fills when every parameter stands at its default: the
// macros arrive shaped, the core is "Grand", the mode "Optimal".
inline SolvaneEngineParameters defaultSound()
{
    SolvaneEngineParameters parameters;
    parameters.mainEnsembleCore = 3.0f;
    parameters.mainDynamics = 0.5976f;
    parameters.mainDensity = 0.6984f;
    parameters.mainSpread = 0.7541f;
    parameters.mainTension = 0.344f;
    parameters.mainBrightness = 0.6789f;
    parameters.mainAir = 0.5437f;
    parameters.mainAttack = 0.2368f;
    parameters.mainRelease = 0.5966f;
    parameters.performanceMode = 1;
    return parameters;
}

// The heaviest sound: "Full" mode, "Grand" at full density (eight players), every optional
// partial, noise layer and colouring switched on, both filters at 24 dB.
inline SolvaneEngineParameters heaviestSound()
{
    auto parameters = defaultSound();
    parameters.performanceMode = 0;
    parameters.mainDensity = 1.0f;
    parameters.mainBrightness = 1.0f;
    parameters.mainAir = 1.0f;
    parameters.ensembleOctaveDistribution = 0.6f;
    parameters.ensembleBowVariation = 0.5f;
    parameters.ensembleToneVariation = 0.5f;
    parameters.ensembleTimingDivergence = 0.4f;
    parameters.gestureBowNoise = 0.6f;
    parameters.gestureScrape = 0.5f;
    parameters.gestureGrain = 0.5f;
    parameters.shapeInharmonicity = 0.4f;
    parameters.shapeCavity = 0.6f;
    parameters.shapeWood = 0.5f;
    parameters.shapeGlass = 0.5f;
    parameters.shapeMetal = 0.5f;
    parameters.shapeCrystal = 0.5f;
    parameters.shapeGrain = 0.5f;
    parameters.shapeShimmer = 0.5f;
    parameters.shapeBreath = 0.5f;
    parameters.shapeFrost = 0.5f;
    parameters.shapeDrive = 0.4f;
    parameters.envGestureAmount = 0.5f;
    parameters.envBodyAmount = 0.5f;
    parameters.envSpectralAmount = 0.5f;
    parameters.filter1Enabled = true;
    parameters.filter2Enabled = true;
    parameters.filter1Slope = 1;
    parameters.filter2Slope = 1;
    parameters.filter1EnvAmount = 0.5f;
    parameters.filterStereo = 0.5f;
    parameters.filterMotion = 0.5f;
    return parameters;
}
} // namespace testsupport
