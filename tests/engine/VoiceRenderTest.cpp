#include "SolvaneVoice.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;

// The engine's own table: one sine cycle plus the guard entry that continues it.
SolvaneVoice::SineTable makeSineTable()
{
    SolvaneVoice::SineTable table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = std::sin (static_cast<float> (i) * (1.0f / 4096.0f) * 6.2831855f);
    return table;
}

const SolvaneVoice::SineTable& sineTable()
{
    static const auto table = makeSineTable();
    return table;
}

// Everything that has a sound path switched on, to run every branch of the renderer.
SolvaneEngineParameters busyParameters()
{
    SolvaneEngineParameters p;
    p.mainEnsembleCore = 3.0f;
    p.mainDensity = 1.0f;
    p.mainField = 1.0f;
    p.mainGesture = 0.5f;
    p.performanceMode = 0;
    p.ensembleOctaveDistribution = -0.6f;
    p.ensembleBowVariation = 0.8f;
    p.ensembleToneVariation = 0.8f;
    p.ensembleResonanceVariation = 0.8f;
    p.ensembleTimingDivergence = 0.7f;
    p.gestureBowNoise = 0.6f;
    p.gestureScrape = 0.5f;
    p.gestureGrain = 0.5f;
    p.gestureSwellDepth = 0.7f;
    p.gesturePulseShape = 0.1f;
    p.shapeInharmonicity = 0.6f;
    p.shapeCavity = 0.5f;
    p.shapeWood = 0.6f;
    p.shapeGlass = 0.6f;
    p.shapeMetal = 0.6f;
    p.shapeCrystal = 0.6f;
    p.shapeGrain = 0.5f;
    p.shapeShimmer = 0.6f;
    p.shapeBreath = 0.6f;
    p.shapeFrost = 0.6f;
    p.shapeDrive = 0.7f;
    p.mainAir = 0.9f;
    p.envGestureAmount = 0.8f;
    p.envBodyAmount = -0.7f;
    p.envSpectralAmount = 0.9f;
    p.filter1Enabled = true;
    p.filter2Enabled = true;
    p.filterRouting = 2;
    p.filter1Model = 1;
    p.filter2Model = 2;
    p.filter1Slope = 1;
    p.filter1Resonance = 0.9f;
    p.filter2Resonance = 0.8f;
    p.filter1Drive = 0.8f;
    p.filter1EnvAmount = 0.7f;
    p.filterStereo = 0.8f;
    p.filterMotion = 0.6f;
    p.filterLowFocus = 0.8f;
    p.filterAirDamping = 0.5f;
    return p;
}

struct Peak
{
    float value = 0.0f;
    bool finite = true;
};

Peak renderPeak (SolvaneVoice& voice, juce::Random& random, int samples)
{
    Peak peak;
    for (int n = 0; n < samples; ++n)
    {
        const auto [l, r] = voice.render (sineTable(), sampleRate, random);
        peak.finite = peak.finite && std::isfinite (l) && std::isfinite (r);
        peak.value = std::max ({peak.value, std::abs (l), std::abs (r)});
    }
    return peak;
}
} // namespace

TEST (VoiceRender, StartedVoiceIsFiniteAudibleAndBounded)
{
    juce::ScopedNoDenormals noDenormals;
    const std::pair<const char*, SolvaneEngineParameters> cases[]{{"defaults", SolvaneEngineParameters{}},
                                                                  {"every path on", busyParameters()}};
    for (const auto& [name, parameters] : cases)
    {
        SCOPED_TRACE (name);
        juce::Random random (42);
        SolvaneVoice voice;
        voice.start (57, 1, 0.8f, 1, parameters, sampleRate, random);
        const auto peak = renderPeak (voice, random, 48000);
        EXPECT_TRUE (peak.finite);
        EXPECT_GT (peak.value, 0.001f);
        EXPECT_LT (peak.value, 2.0f);
    }
}
