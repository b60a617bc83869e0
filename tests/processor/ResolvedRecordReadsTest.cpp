/*
 * Checks that the processor fills SolvaneEngineParameters and MarloFxParameters through its reads
 * resolved at construction exactly as a reference that looks every read up by ID on each call. The
 * fixture prepares the processor, and modulateManyTargets routes every matrix slot with all
 * sources running fast and deep. After each processed block, both ways fill records built on
 * zeroed storage, and the two are compared byte for byte. A final check confirms the routes really
 * moved twelve targets and that several unmodulated reads kept the plain values set earlier.
 */
#include "EngineRecords.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

// Fills the two records as the block callback does, through the reads resolved at construction.
struct EngineRecordsTestAccess
{
    // The fx record is filled second because fillFxParameters takes engine.performanceMode, so the
    // engine record must already be complete.
    static void fill (const SolvaneOrvinXAudioProcessor& processor, SolvaneEngineParameters& engine, MarloFxParameters& fx)
    {
        processor.fillEngineParameters (engine);
        processor.fillFxParameters (fx, engine.performanceMode);
    }
};

namespace
{
constexpr double testSampleRate = 48000.0;
constexpr int blockSize = 128;

// The reference: every read looked up by its ID on each call, as readModulatedParameter does.
class ReadsByID final : public solvane::RecordReads
{
public:
    explicit ReadsByID (SolvaneOrvinXAudioProcessor& p) : processor (p) {}

    float modulated (int read, float fallback) const override
    {
        // Each call looks the read's ID up again through readModulatedParameter, passing the
        // fallback through unchanged.
        return processor.readModulatedParameter (solvane::modulatedRecordReadIds()[static_cast<size_t> (read)], fallback);
    }

    bool raw (solvane::RawRecordRead which, float& value) const override
    {
        // Returns false when the tree has no parameter with that ID, and in that case value is
        // left as it was.
        const auto* pointer =
            processor.getValueTreeState().getRawParameterValue (solvane::rawRecordReadIds[static_cast<size_t> (which)]);
        if (pointer == nullptr)
            return false;
        value = pointer->load();
        return true;
    }

private:
    SolvaneOrvinXAudioProcessor& processor;
};

// Records built on zeroed storage, so that padding compares equal and the whole record can
// be compared bit for bit.
template <typename Record> class ZeroedRecord
{
public:
    ZeroedRecord()
    {
        // Zeroing before placement new means padding bytes, which the constructor does not write,
        // start equal in every record. Without it, firstDifference could report padding rather
        // than a field.
        std::memset (storage, 0, sizeof (storage));
        record = new (storage) Record();
    }

    Record& operator*() { return *record; }

    // The byte offset of the first difference, or -1 when both are identical.
    int firstDifference (const ZeroedRecord& other) const
    {
        // Compares the raw bytes of sizeof (Record), padding included. A mismatch in any field's
        // bit pattern shows up, for example -0.0 against 0.0.
        for (size_t i = 0; i < sizeof (Record); ++i)
            if (storage[i] != other.storage[i])
                return static_cast<int> (i);
        return -1;
    }

private:
    alignas (Record) unsigned char storage[sizeof (Record)];
    Record* record = nullptr;
};

struct Route
{
    // source is the plain value written to the slot's Source parameter. target is a parameter ID,
    // turned into a matrix target index through findMatrixTargetIndex.
    int source;
    const char* target;
    float amount;
};

class ResolvedRecordReads : public ::testing::Test
{
protected:
    ResolvedRecordReads()
    {
        // Zero inputs and two outputs are set before prepareToPlay, matching the two-channel
        // buffer used by process.
        processor.setPlayConfigDetails (0, 2, testSampleRate, blockSize);
        processor.prepareToPlay (testSampleRate, blockSize);
    }

    ~ResolvedRecordReads() override { processor.releaseResources(); }

    void setNormalised (const juce::String& id, float value)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (value);
    }

    void setPlain (const juce::String& id, float value)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        // Converts a plain value through the parameter's own range. A choice index such as
        // delayType 4, or an amount such as -0.8, lands at its normalised position. setNormalised
        // instead passes 0..1 straight through.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Every source running fast and deep, all twelve slots routed to targets across the
    // macros, the sound, the filters, the effects and a source's own setting.
    void modulateManyTargets()
    {
        const Route routes[]{
            {1, "mainBrightness", 1.0f},     {2, "filter1Cutoff", -0.8f},     {3, "ensembleSectionSize", 0.7f},
            {4, "gestureBowPressure", 1.0f}, {5, "shapeSpectralTilt", -1.0f}, {6, "envAmpSustain", 0.9f},
            {7, "reverbMix", 1.0f},          {10, "chorusAmount", 0.6f},      {1, "delayTime", 0.5f},
            {2, "filterEnvRelease", 1.0f},   {3, "lfo1Rate", 0.8f},           {10, "mainRelease", -0.7f},
        };
        // Ties the route list to the slot count, so each slot gets exactly one route.
        static_assert (std::size (routes) == SolvaneOrvinXAudioProcessor::matrixSlotCount);

        for (size_t slot = 0; slot < std::size (routes); ++slot)
        {
            // Slot parameters are numbered from 1, so slot 0 writes matrix1Enabled, matrix1Source,
            // matrix1Target and matrix1Amount.
            const auto prefix = "matrix" + juce::String (static_cast<int> (slot) + 1);
            const auto& route = routes[slot];
            setPlain (prefix + "Enabled", 1.0f);
            setPlain (prefix + "Source", static_cast<float> (route.source));
            setPlain (prefix + "Target", static_cast<float> (processor.findMatrixTargetIndex (route.target)));
            setPlain (prefix + "Amount", route.amount);
        }

        setPlain ("modulationBypass", 0.0f);
        for (const auto* source : {"lfo1", "lfo2", "lfo3", "rnd1", "rnd2"})
        {
            setPlain (juce::String (source) + "Enabled", 1.0f);
            setNormalised (juce::String (source) + "Rate", 0.9f);
            setNormalised (juce::String (source) + "Depth", 1.0f);
        }
        setPlain ("modEnv1Enabled", 1.0f);
        setPlain ("modEnv2Enabled", 1.0f);
        setPlain ("modEnv1Attack", 0.01f);
        setPlain ("modEnv2Attack", 0.05f);

        // Reads that are no targets, away from their defaults.
        setNormalised ("mainGesture", 0.5f);
        setNormalised ("mainField", 1.0f);
        setPlain ("filterRouting", 2.0f);
        setPlain ("filter1Enabled", 1.0f);
        setPlain ("filter2Model", 1.0f);
        setPlain ("performanceMode", 0.0f);
        setPlain ("delayEnabled", 1.0f);
        setPlain ("delayType", 4.0f);
    }

    void process (juce::MidiBuffer midi = {}) { processor.processBlock (buffer, midi); }

    SolvaneOrvinXAudioProcessor processor;
    juce::AudioBuffer<float> buffer{2, blockSize};
};

TEST_F (ResolvedRecordReads, FillTheRecordsBitForBitAsReadsByID)
{
    modulateManyTargets();

    juce::MidiBuffer start;
    // A mod-wheel message and a note-on at the first sample, so controller- and note-driven state
    // is active before any comparison.
    start.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 0);
    start.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    process (start);

    // Comparing after each of twelve more blocks covers records taken as the LFOs, random sources
    // and envelopes move.
    for (int block = 1; block <= 12; ++block)
    {
        SCOPED_TRACE (testing::Message() << "after block " << block);
        process();

        // Fresh zeroed records on every block, so nothing from an earlier fill can mask a
        // difference.
        ZeroedRecord<SolvaneEngineParameters> engineResolved, engineByID;
        ZeroedRecord<MarloFxParameters> fxResolved, fxByID;
        EngineRecordsTestAccess::fill (processor, *engineResolved, *fxResolved);

        const ReadsByID byID (processor);
        solvane::fillEngineRecord (*engineByID, byID);
        // The by-ID fx fill takes performanceMode from the by-ID engine record, in the same order
        // as EngineRecordsTestAccess::fill.
        solvane::fillFxRecord (*fxByID, byID, (*engineByID).performanceMode);

        EXPECT_EQ (engineResolved.firstDifference (engineByID), -1) << "byte offset in SolvaneEngineParameters";
        EXPECT_EQ (fxResolved.firstDifference (fxByID), -1) << "byte offset in MarloFxParameters";
    }

    // The comparison means something only while the routes move their targets.
    int modulatedTargets = 0;
    // Starts at row 1 and counts each target whose LED amount exceeds 1e-4. The total must equal
    // matrixSlotCount, so all twelve routed targets are moving.
    for (int row = 1; row < SolvaneOrvinXAudioProcessor::modulationTargetCount; ++row)
        if (std::abs (processor.getModulationLedAmountForParameter (
                SolvaneOrvinXAudioProcessor::getMatrixTargetParameterID (row))) > 1.0e-4f)
            ++modulatedTargets;
    EXPECT_EQ (modulatedTargets, SolvaneOrvinXAudioProcessor::matrixSlotCount);

    ZeroedRecord<SolvaneEngineParameters> engine;
    ZeroedRecord<MarloFxParameters> fx;
    EngineRecordsTestAccess::fill (processor, *engine, *fx);
    const auto& state = processor.getValueTreeState();
    // Modulated targets must differ from their stored raw values, showing the records hold
    // modulated values. The unmodulated choices must equal the plain values set in
    // modulateManyTargets.
    EXPECT_NE ((*engine).filter1Cutoff, state.getRawParameterValue ("filter1Cutoff")->load());
    EXPECT_NE ((*fx).reverbMix, state.getRawParameterValue ("reverbMix")->load());
    EXPECT_EQ ((*engine).filterRouting, 2);
    EXPECT_EQ ((*engine).performanceMode, 0);
    EXPECT_EQ ((*fx).delayType, 4);
}
} // namespace
