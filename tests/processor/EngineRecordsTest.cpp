/*
 * Tests solvane::fillEngineRecord and fillFxRecord, which fill the engine's
 * SolvaneEngineParameters and the effects' MarloFxParameters from a solvane::RecordReads source.
 * FakeReads serves as that parameter state: modulated reads arrive as an index into
 * modulatedRecordReadIds() together with a fallback, and raw reads arrive as a RawRecordRead into
 * rawRecordReadIds and may report absence. The cases cover missing IDs, macro shaping, filter
 * bypass, which reads are raw and which modulated, choice rounding, the order and count of reads,
 * fallbacks matching the processor's parameter defaults, and a processBlock that allocates
 * nothing.
 */
#include "AllocationCounter.h"
#include "EngineRecords.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
using solvane::RawRecordRead;

// A parameter state made of a few present values; every other ID is missing. Modulated
// reads add a fixed offset, so a test can tell them from raw reads.
class FakeReads final : public solvane::RecordReads
{
public:
    // Present parameters keyed by ID; any ID absent here counts as missing for both kinds of read.
    std::map<std::string, float> values;
    // This offset is added only on the modulated path, so a nonzero value shows which path a field
    // took; raw reads return the stored value unchanged.
    float modulationOffset = 0.0f;
    // Logs every modulated ID in call order, keeping duplicates, and is mutable because
    // modulated() is const. A probe with no values therefore lists the reader's full read
    // sequence.
    mutable std::vector<std::string> modulatedReads;

    // Returns the caller's fallback for a missing ID, so an empty FakeReads yields the reader's
    // built-in defaults; read must be a valid index into modulatedRecordReadIds().
    float modulated (int read, float fallback) const override
    {
        const auto* parameterID = solvane::modulatedRecordReadIds()[static_cast<size_t> (read)];
        modulatedReads.emplace_back (parameterID);
        const auto found = values.find (parameterID);
        return found == values.end() ? fallback : found->second + modulationOffset;
    }

    // For a missing ID it leaves value untouched and returns false, so the reader has to supply
    // the value itself.
    bool raw (RawRecordRead which, float& value) const override
    {
        const auto found = values.find (solvane::rawRecordReadIds[static_cast<size_t> (which)]);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }

    bool wasRead (const std::string& parameterID) const
    {
        return std::find (modulatedReads.begin(), modulatedReads.end(), parameterID) != modulatedReads.end();
    }
};

SolvaneEngineParameters engineRecord (const FakeReads& reads)
{
    SolvaneEngineParameters record;
    solvane::fillEngineRecord (record, reads);
    return record;
}

constexpr float shapedTolerance = 5.0e-5f; // the expected values are given to four places

TEST (EngineRecords, MissingParametersGiveTheDefaultSound)
{
    const FakeReads none;
    const auto record = engineRecord (none);

    EXPECT_NEAR (record.mainDynamics, 0.5976f, shapedTolerance);
    EXPECT_NEAR (record.mainDensity, 0.6984f, shapedTolerance);
    EXPECT_NEAR (record.mainSpread, 0.7541f, shapedTolerance);
    EXPECT_NEAR (record.mainTension, 0.344f, shapedTolerance);
    EXPECT_NEAR (record.mainBrightness, 0.6789f, shapedTolerance);
    EXPECT_NEAR (record.mainAir, 0.5437f, shapedTolerance);
    EXPECT_NEAR (record.mainAttack, 0.2368f, shapedTolerance);
    // 0.5966 is also what a present mainRelease of 0.62 shapes to in the next test, so the missing
    // default equals a shaped 0.62.
    EXPECT_NEAR (record.mainRelease, 0.5966f, shapedTolerance);
    EXPECT_EQ (record.mainEnsembleCore, 3.0f);
    EXPECT_EQ (record.mainGesture, 0.0f);

    EXPECT_EQ (record.ensemblePhaseDivergence, 1.0f);
    EXPECT_EQ (record.envAmpSustain, 1.0f);
    EXPECT_EQ (record.filter1Cutoff, 10000.0f);
    EXPECT_EQ (record.filterEnvRelease, 2.0f);
    EXPECT_FALSE (record.filter1Enabled);
    EXPECT_EQ (record.performanceMode, 1);
    EXPECT_TRUE (record.softClipEnabled);
    EXPECT_EQ (record.engineGain, 1.0f);
    EXPECT_FALSE (record.holdEnabled || record.sustainEnabled);

    MarloFxParameters fx;
    // The third argument is the performance mode, which comes back unchanged in
    // fx.performanceMode, here 2.
    solvane::fillFxRecord (fx, none, 2);
    EXPECT_TRUE (fx.chorus);
    EXPECT_FALSE (fx.ensemble || fx.dimension || fx.delayEnabled);
    EXPECT_TRUE (fx.reverb);
    EXPECT_TRUE (fx.sparkleGlowEnabled);
    EXPECT_EQ (fx.reverbType, 2);
    EXPECT_EQ (fx.delayType, 0);
    EXPECT_EQ (fx.chorusAmount, 0.64f);
    EXPECT_EQ (fx.reverbMix, 0.32f);
    EXPECT_EQ (fx.glowMix, 0.24f);
    EXPECT_EQ (fx.delayMix, 0.12f);
    EXPECT_EQ (fx.performanceMode, 2);
}

TEST (EngineRecords, MacroShapingAtSinglePoints)
{
    // Each case sets one macro plus mainField and checks the shaped field through the member
    // pointer. Out-of-range input is clamped, so a mainDynamics of -3 gives 0, while mainRelease
    // keeps 1.5 at its upper end.
    const struct
    {
        const char* parameterID;
        float value;
        float mainField;
        float SolvaneEngineParameters::*field;
        float expected;
    } cases[] {
        { "mainDynamics", 0.0f, 0.0f, &SolvaneEngineParameters::mainDynamics, 0.0f },
        { "mainDynamics", 1.0f, 0.0f, &SolvaneEngineParameters::mainDynamics, 1.0f },
        { "mainDynamics", 0.25f, 0.0f, &SolvaneEngineParameters::mainDynamics, 0.195f },
        { "mainDynamics", -3.0f, 0.0f, &SolvaneEngineParameters::mainDynamics, 0.0f },
        { "mainBrightness", 0.5f, 0.0f, &SolvaneEngineParameters::mainBrightness, 0.5434f },
        { "mainAir", 0.5f, 0.0f, &SolvaneEngineParameters::mainAir, 0.5664f },
        { "mainAttack", 0.5f, 0.0f, &SolvaneEngineParameters::mainAttack, 0.4830f },
        { "mainRelease", 0.0f, 0.0f, &SolvaneEngineParameters::mainRelease, 0.0f },
        { "mainRelease", 1.5f, 0.0f, &SolvaneEngineParameters::mainRelease, 1.5f },
        { "mainRelease", 0.62f, 0.0f, &SolvaneEngineParameters::mainRelease, 0.5966f },
        { "mainSpread", 0.5f, 1.0f, &SolvaneEngineParameters::mainSpread, 0.5275f },
        { "mainSpread", 1.0f, 1.0f, &SolvaneEngineParameters::mainSpread, 1.0f },
        { "mainSpread", 0.0f, 0.0f, &SolvaneEngineParameters::mainSpread, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.parameterID << " = " << c.value << ", mainField = " << c.mainField);
        FakeReads reads;
        // Every case also sets mainField, which the mainSpread rows vary; every other ID stays
        // missing and takes its default.
        reads.values = { { c.parameterID, c.value }, { "mainField", c.mainField } };
        EXPECT_NEAR (engineRecord (reads).*c.field, c.expected, shapedTolerance);
    }
}

TEST (EngineRecords, FilterBypassForcesBothFiltersOffWithoutReadingThem)
{
    const struct
    {
        const char* name;
        bool bypassPresent;
        float bypass;
        bool filtersOn;
    } cases[] {
        { "bypass on", true, 1.0f, false },
        { "bypass off", true, 0.0f, true },
        { "bypass just below the switch point", true, 0.49f, true },
        { "bypass missing", false, 1.0f, true },
    };

    // Both filter switches are stored on. A bypass of 1.0 must force them off and also skip their
    // modulated reads, which wasRead checks. A bypass of 0.49 lies just below the switch point,
    // and a missing bypass leaves both filters on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeReads reads;
        reads.values = { { "filter1Enabled", 1.0f }, { "filter2Enabled", 1.0f } };
        if (c.bypassPresent)
            reads.values["filterBypass"] = c.bypass;

        const auto record = engineRecord (reads);
        EXPECT_EQ (record.filter1Enabled, c.filtersOn);
        EXPECT_EQ (record.filter2Enabled, c.filtersOn);
        EXPECT_EQ (reads.wasRead ("filter1Enabled"), c.filtersOn);
        EXPECT_EQ (reads.wasRead ("filter2Enabled"), c.filtersOn);
    }
}

TEST (EngineRecords, SwitchesAndTypesOfTheEffectsAreReadRawTheRestModulated)
{
    FakeReads reads;
    reads.modulationOffset = 0.1f;
    // With an offset of 0.1, values ending in .45 land on different sides of a switch or rounding
    // point depending on the path. A raw softClipEnabled of 0.45 stays off, while a modulated
    // filter1Enabled gives 0.45 + 0.1 = 0.55 and turns on. filter1Mode and performanceMode give
    // 2.45 + 0.1 = 2.55 and round to 3, and a raw reverbType of 1.45 rounds to 1.
    reads.values = { { "softClipEnabled", 0.45f }, { "chorus", 0.45f }, { "reverbType", 1.45f },
                     { "delayType", 3.0f },        { "chorusMix", 0.5f }, { "filter1Mode", 2.45f },
                     { "performanceMode", 2.45f }, { "filter1Enabled", 0.45f } };

    const auto record = engineRecord (reads);
    EXPECT_FALSE (record.softClipEnabled);
    EXPECT_EQ (record.filter1Mode, 3);
    EXPECT_EQ (record.performanceMode, 3);
    EXPECT_TRUE (record.filter1Enabled);

    MarloFxParameters fx;
    solvane::fillFxRecord (fx, reads, record.performanceMode);
    EXPECT_FALSE (fx.chorus);
    EXPECT_EQ (fx.reverbType, 1);
    EXPECT_EQ (fx.delayType, 3);
    // chorusMix takes the modulated path: 0.5 + 0.1.
    EXPECT_FLOAT_EQ (fx.chorusMix, 0.6f);
    EXPECT_EQ (fx.performanceMode, 3);
    // Raw reads never go through modulated(), so these IDs are absent from the log.
    EXPECT_FALSE (reads.wasRead ("chorus"));
    EXPECT_FALSE (reads.wasRead ("reverbType"));
}

TEST (EngineRecords, ChoicesRoundHalvesToEven)
{
    // Ties go to the even index, so 0.5 gives 0 and both 1.5 and 2.5 give 2, while 2.51 rounds up
    // to 3. filterRouting is read modulated and reverbType raw, and both must follow this rule.
    const std::pair<float, int> cases[] { { 0.5f, 0 }, { 1.5f, 2 }, { 2.5f, 2 }, { 2.51f, 3 } };
    for (const auto& [value, index] : cases)
    {
        SCOPED_TRACE (value);
        FakeReads reads;
        reads.values = { { "filterRouting", value }, { "reverbType", value } };
        EXPECT_EQ (engineRecord (reads).filterRouting, index);

        MarloFxParameters fx;
        solvane::fillFxRecord (fx, reads, 1);
        EXPECT_EQ (fx.reverbType, index);
    }
}

TEST (EngineRecords, EveryEngineFieldFollowsItsParameter)
{
    // A distinctive value per ID shows that each field reads its own parameter.
    FakeReads probe;
    // An empty probe records the complete sequence of modulated IDs the engine reader asks for.
    engineRecord (probe);
    const auto ids = probe.modulatedReads;
    // That is 139 reads in runs of 11, 94, 2, 31 and 1, and the checks below index at the
    // boundaries of these runs.
    ASSERT_EQ (ids.size(), 11u + 94u + 2u + 31u + 1u);

    FakeReads reads;
    for (size_t i = 0; i < ids.size(); ++i)
        reads.values[ids[i]] = 100.0f + static_cast<float> (i);
    const auto record = engineRecord (reads);

    // The fields are read at these positions: ensembleSectionSize at index 11, envSpectralVelocity
    // at 104, filterRouting at 107 (so it equals 207) and filterMotion at 137.
    EXPECT_EQ (record.ensembleSectionSize, 100.0f + 11.0f);
    EXPECT_EQ (record.envSpectralVelocity, 100.0f + 11.0f + 93.0f);
    EXPECT_EQ (record.filterRouting, 100 + 11 + 94 + 2);
    EXPECT_EQ (record.filterMotion, 100.0f + 11.0f + 94.0f + 2.0f + 30.0f);
    EXPECT_EQ (ids.front(), "mainGesture");
    EXPECT_EQ (ids[3], "mainDynamics");
    EXPECT_EQ (ids.back(), "performanceMode");
}

TEST (EngineRecords, EveryModulatedFallbackIsTheParametersOwnDefault)
{
    // Every parameter missing: each read reports the fallback it carries.
    struct FallbackReads final : public solvane::RecordReads
    {
        mutable std::vector<std::pair<std::string, float>> fallbacks;

        // Returns the fallback itself, so the record ends up holding every fallback; each one is
        // logged with its ID for the comparison below.
        float modulated (int read, float fallback) const override
        {
            fallbacks.emplace_back (solvane::modulatedRecordReadIds()[static_cast<size_t> (read)], fallback);
            return fallback;
        }
        bool raw (RawRecordRead, float&) const override { return false; }
    } reads;

    SolvaneEngineParameters record;
    solvane::fillEngineRecord (record, reads);
    MarloFxParameters fx;
    solvane::fillFxRecord (fx, reads, 1);
    // 139 engine reads plus 30 effect reads.
    ASSERT_EQ (reads.fallbacks.size(), 139u + 30u);

    SolvaneOrvinXAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    for (const auto& [id, fallback] : reads.fallbacks)
    {
        SCOPED_TRACE (id);
        auto* parameter = state.getParameter (id);
        ASSERT_NE (parameter, nullptr);
        // Each fallback must equal the processor parameter's default, converted from its
        // normalised 0..1 value into the parameter's own range.
        EXPECT_FLOAT_EQ (fallback, parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }

    // The raw reads fall back to their parameters' defaults too.
    const std::pair<const char*, bool> switches[] { { "softClipEnabled", record.softClipEnabled },
                                                    { "chorus", fx.chorus },
                                                    { "ensemble", fx.ensemble },
                                                    { "dimension", fx.dimension },
                                                    { "delayEnabled", fx.delayEnabled },
                                                    { "reverb", fx.reverb },
                                                    { "sparkleGlowEnabled", fx.sparkleGlowEnabled } };
    // With every raw read reporting missing, each switch must match its parameter's default, taken
    // as on at 0.5 or above.
    for (const auto& [id, on] : switches)
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (on, state.getParameter (id)->getDefaultValue() >= 0.5f);
    }
    // The raw choice reads fall back to their parameters' defaults, denormalised and rounded.
    EXPECT_EQ (fx.delayType, juce::roundToInt (state.getParameter ("delayType")->convertFrom0to1 (state.getParameter ("delayType")->getDefaultValue())));
    EXPECT_EQ (fx.reverbType, juce::roundToInt (state.getParameter ("reverbType")->convertFrom0to1 (state.getParameter ("reverbType")->getDefaultValue())));
}

TEST (EngineRecords, TheProcessorsBlockFillsBothRecordsWithoutAllocating)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, 0.9f), 3);

    juce::ScopedNoDenormals noDenormals;
    // The counter is created after construction and prepareToPlay, so only the four processBlock
    // calls fall within its scope; each block receives the same two note-ons.
    testsupport::ScopedAllocationCounter counter;
    for (int block = 0; block < 4; ++block)
        processor.processBlock (buffer, midi);
    EXPECT_EQ (counter.count(), 0u);
}
} // namespace
