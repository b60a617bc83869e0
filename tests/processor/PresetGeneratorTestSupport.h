#pragma once

#include "FactoryPresetBuilder.h"
#include "PluginProcessor.h"
#include "PresetGenerators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Pieces shared by the INSPIRE and EVOLVE generator suites.
namespace generatortest
{
using Preset = solvane::detail::PresetData;

// Target rows straight from the table, so the generators can run without a processor.
inline const solvane::detail::TargetLookup& tableLookup()
{
    static const solvane::detail::TargetLookup lookup = solvane::factory::findTargetRow;
    return lookup;
}

// Output level, bypass and soft-clip switches and the legacy fields: neither generator
// writes them. Scrambled so that a write would show.
inline void scrambleUntouchedFields (Preset& preset, juce::Random& random)
{
    preset.output = random.nextFloat();
    preset.modulationBypass = random.nextBool();
    preset.filterBypass = random.nextBool();
    preset.softClipEnabled = random.nextBool();
    preset.waveType = random.nextInt (4);
    preset.osc2WaveType = random.nextInt (4);
    preset.osc1Coarse = random.nextInt (49) - 24;
    preset.osc2Coarse = random.nextInt (49) - 24;
    preset.oscMix = random.nextFloat();
    preset.cutoff = 20.0f + 19980.0f * random.nextFloat();
    preset.resonance = random.nextFloat();
    preset.filterDrive = random.nextFloat();
    preset.glideTime = random.nextFloat();
    preset.unisonVoices = 1 + random.nextInt (8);
    preset.unisonSpread = 50.0f * random.nextFloat();
    preset.engine1Mode = random.nextInt (4);
    preset.engine2Mode = random.nextInt (4);
    preset.engine3Mode = random.nextInt (4);
}

inline void expectUntouchedFieldsKept (const Preset& result, const Preset& base)
{
    EXPECT_EQ (result.output, base.output);
    EXPECT_EQ (result.modulationBypass, base.modulationBypass);
    EXPECT_EQ (result.filterBypass, base.filterBypass);
    EXPECT_EQ (result.softClipEnabled, base.softClipEnabled);
    EXPECT_EQ (result.waveType, base.waveType);
    EXPECT_EQ (result.osc2WaveType, base.osc2WaveType);
    EXPECT_EQ (result.osc1Coarse, base.osc1Coarse);
    EXPECT_EQ (result.osc2Coarse, base.osc2Coarse);
    EXPECT_EQ (result.oscMix, base.oscMix);
    EXPECT_EQ (result.cutoff, base.cutoff);
    EXPECT_EQ (result.resonance, base.resonance);
    EXPECT_EQ (result.filterDrive, base.filterDrive);
    EXPECT_EQ (result.glideTime, base.glideTime);
    EXPECT_EQ (result.unisonVoices, base.unisonVoices);
    EXPECT_EQ (result.unisonSpread, base.unisonSpread);
    EXPECT_EQ (result.engine1Mode, base.engine1Mode);
    EXPECT_EQ (result.engine2Mode, base.engine2Mode);
    EXPECT_EQ (result.engine3Mode, base.engine3Mode);
}

// Observed share of count in runs against an expected chance, within 4.5 standard
// deviations of the binomial spread (the runs are seeded, so this never flickers).
inline void expectShare (int count, int runs, double expected, const char* what)
{
    const auto spread = std::sqrt (expected * (1.0 - expected) / runs);
    EXPECT_NEAR (static_cast<double> (count) / runs, expected, std::max (4.5 * spread, 0.002)) << what;
}
struct PublicGeneratorRun
{
    Preset current;
    Preset generated;
};

// Runs a public generator twice on a fresh processor: each call names the sound, draws a
// fresh seed and leaves the current preset and the parameters as they were.
template <typename Generate> PublicGeneratorRun runPublicGenerator (Generate generate, const char* expectedName)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto before = processor.captureCurrentPresetData();
    const auto nameBefore = processor.getCurrentPresetName();
    const auto indexBefore = processor.getCurrentPresetIndex();

    const auto first = generate (processor);
    const auto second = generate (processor);

    EXPECT_EQ (first.name, expectedName);
    EXPECT_EQ (first.category, "User");
    EXPECT_NE (first.seed, second.seed) << "each call draws from a freshly seeded generator";

    EXPECT_EQ (processor.getCurrentPresetName(), nameBefore);
    EXPECT_EQ (processor.getCurrentPresetIndex(), indexBefore);
    const auto after = processor.captureCurrentPresetData();
    EXPECT_EQ (after.seed, before.seed);
    EXPECT_EQ (after.mainBrightness, before.mainBrightness);
    EXPECT_EQ (after.matrixSource, before.matrixSource);
    return {before, first};
}
} // namespace generatortest
