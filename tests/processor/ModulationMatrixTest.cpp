/*
 * These tests drive the synth's processor through its parameter tree and MIDI to check its
 * modulation matrix. Each test builds a fixture that prepares the processor for 48 kHz stereo
 * output and clears every matrix slot. The test then sets parameters and routes through the
 * helpers and runs blocks through processBlock. It checks the per-target offsets through the LED
 * read-out and the values the engines read through readModulatedParameter. It also checks the LFO,
 * random and envelope snapshots, name and ID lookups, and that a full block allocates nothing.
 */
#include "AllocationCounter.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// Used both for prepareToPlay and for the smoothing coefficient, so the expected one-pole steps
// match what the processor computes per block.
constexpr double testSampleRate = 48000.0;
constexpr int blockSize = 512;
// Matrix source indices, matching the name list checked in NameLookupsClampAndFindRowsByID: 1 is
// "LFO 1", 10 is "Mod Wheel" and the last index is "Aftertouch".
constexpr int modWheel = 10;
constexpr int aftertouch = 11;
constexpr int lfo2 = 2;
constexpr int motionEnv1 = 6;
constexpr int lfo1 = 1;

// One slot's settings; target is a parameter ID that findMatrixTargetIndex turns into a row, and
// "" maps to row 0, which is Off.
struct Route
{
    int source;
    // Raw pointer, so the text it points at must outlive the setRoutes call that reads it.
    const char* target;
    float amount;
    bool enabled = true;
};

class ModulationMatrixFixture : public ::testing::Test
{
protected:
    // No inputs and two outputs, then all slots are cleared so that parameter defaults never leave
    // a route active in a test.
    ModulationMatrixFixture()
    {
        processor.setPlayConfigDetails (0, 2, testSampleRate, blockSize);
        processor.prepareToPlay (testSampleRate, blockSize);
        setRoutes ({});
    }

    ~ModulationMatrixFixture() override { processor.releaseResources(); }

    // Takes a plain value and converts it to the 0..1 host range before setting it, so choice
    // indices and real ranges can be passed directly. The assertion ends only this helper on an
    // unknown ID, and gtest still records the failure.
    void set (const juce::String& id, float plainValue)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Reads the atomic raw value, which is the plain unmodulated value, not the offset one the
    // engines see.
    float plain (const juce::String& id) { return processor.getValueTreeState().getRawParameterValue (id)->load(); }

    // Every slot off with source and target "Off", then the given routes from slot 1 on.
    void setRoutes (const std::vector<Route>& routes)
    {
        for (int slot = 0; slot < SolvaneOrvinXAudioProcessor::matrixSlotCount; ++slot)
        {
            const auto prefix = "matrix" + juce::String (slot + 1);
            // Slots past the end of routes get nullptr and are written as disabled with source and
            // target 0 and amount 1.
            const auto* route = slot < static_cast<int> (routes.size()) ? &routes[static_cast<size_t> (slot)] : nullptr;
            set (prefix + "Enabled", route != nullptr && route->enabled ? 1.0f : 0.0f);
            set (prefix + "Source", route != nullptr ? static_cast<float> (route->source) : 0.0f);
            set (prefix + "Target",
                 route != nullptr ? static_cast<float> (processor.findMatrixTargetIndex (juce::String (route->target))) : 0.0f);
            set (prefix + "Amount", route != nullptr ? route->amount : 1.0f);
        }
    }

    // processBlock takes a non-const buffer it may change, so a copy is passed and the caller's
    // MIDI stays intact for reuse.
    void process (const juce::MidiBuffer& midi = {})
    {
        auto events = midi;
        processor.processBlock (buffer, events);
    }

    // Every message is placed at sample 0 in list order, so a later message in the list follows an
    // earlier one at the same time stamp.
    void processWith (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        for (const auto& message : messages)
            midi.addEvent (message, 0);
        process (midi);
    }

    // Mod wheel and aftertouch at full travel, long enough for their smoothing to settle.
    void settlePerformanceSourcesAtFull()
    {
        processWith ({juce::MidiMessage::controllerEvent (1, 1, 127), juce::MidiMessage::channelPressureChange (1, 127)});
        // 80 blocks of 512 samples is about 0.85 s, dozens of 15 ms time constants, so the
        // smoothed values end effectively at 1.
        for (int block = 0; block < 80; ++block)
            process();
    }

    float led (const juce::String& id) const { return processor.getModulationLedAmountForParameter (id); }

    SolvaneOrvinXAudioProcessor processor;
    juce::AudioBuffer<float> buffer{2, blockSize};
};

// Mirrors how a target is moved: plain to normalised, add the offset, clamp to 0..1, then back to
// plain. A plain value already at the top of its range plus a positive offset reads back as the
// range end.
float expectedModulatedRead (juce::RangedAudioParameter& parameter, float plainValue, float offset)
{
    return parameter.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.convertTo0to1 (plainValue) + offset));
}
} // namespace

TEST_F (ModulationMatrixFixture, RoutesSumIntoClampedOffsets)
{
    struct Case
    {
        const char* what;
        std::vector<Route> routes;
        bool bypass;
        // Rows missing from this map must show an offset of exactly 0 within tolerance.
        std::map<std::string, float> expected; // every other target must read 0
    };
    const std::vector<Case> cases = {
        {"mod wheel on a macro", {{modWheel, "mainBrightness", 1.0f}}, false, {{"mainBrightness", 0.7125f}}},
        {"aftertouch at half amount", {{aftertouch, "mainDynamics", 0.5f}}, false, {{"mainDynamics", 2.85f * 0.5f * 0.28f}}},
        {"slots on one target add up",
         {{modWheel, "mainAir", 1.0f}, {aftertouch, "mainAir", -0.5f}},
         false,
         {{"mainAir", 2.85f * 0.25f * 0.5f}}},
        {"five slots clamp at 0.95",
         std::vector<Route> (5, {modWheel, "filter1Cutoff", 1.0f}),
         false,
         {{"filter1Cutoff", 0.95f}}},
        {"negative sums clamp at -0.95",
         {{aftertouch, "filter2Cutoff", -1.0f}, {modWheel, "filter2Cutoff", -1.0f}},
         false,
         {{"filter2Cutoff", -0.95f}}},
        {"disabled slot", {{modWheel, "mainAir", 1.0f, false}}, false, {}},
        {"source Off", {{0, "mainAir", 1.0f}}, false, {}},
        {"target Off", {{modWheel, "", 1.0f}}, false, {}},
        {"zero amount", {{modWheel, "mainAir", 0.0f}}, false, {}},
        {"bypass", {{modWheel, "mainBrightness", 1.0f}, {aftertouch, "mainAir", 1.0f}}, true, {}},
    };

    // Cases run in order on one processor; setRoutes rewrites every slot and bypass is set each
    // time, so no case inherits routes from the one before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setRoutes (c.routes);
        set ("modulationBypass", c.bypass ? 1.0f : 0.0f);
        settlePerformanceSourcesAtFull();

        // Row 0 is Off with an empty ID, so the scan starts at 1 and covers every real target.
        for (int row = 1; row < SolvaneOrvinXAudioProcessor::modulationTargetCount; ++row)
        {
            const auto id = SolvaneOrvinXAudioProcessor::getMatrixTargetParameterID (row);
            const auto found = c.expected.find (id.toStdString());
            const auto expected = found != c.expected.end() ? found->second : 0.0f;
            ASSERT_NEAR (led (id), expected, 1.0e-5f) << id;

            // The engines read the plain value moved by the same offset in normalised space.
            auto* parameter = processor.getValueTreeState().getParameter (id);
            ASSERT_NE (parameter, nullptr);
            // The tolerance is 1e-4 of the parameter's plain range, so wide ranges such as cutoff
            // and narrow ones use the same relative precision.
            EXPECT_NEAR (processor.readModulatedParameter (id.toRawUTF8(), -1.0f),
                         expectedModulatedRead (*parameter, plain (id), led (id)),
                         1.0e-4f * (parameter->getNormalisableRange().end - parameter->getNormalisableRange().start))
                << id;
        }
    }
}

TEST_F (ModulationMatrixFixture, PerformanceSourcesSmoothOverFifteenMilliseconds)
{
    set ("modulationBypass", 0.0f);
    setRoutes ({{modWheel, "mainBrightness", 1.0f}, {aftertouch, "mainDynamics", 1.0f}});

    // One 15 ms one-pole step per block towards the last position received.
    const auto c = static_cast<float> (1.0 - std::exp (-blockSize / (testSampleRate * 0.015)));
    struct Step
    {
        const char* what;
        std::vector<juce::MidiMessage> events;
        float wheelTarget;
        float pressureTarget;
    };
    // The steps share the processor and the running wheel and pressure values, so each target is
    // applied from where the previous step left off.
    const std::vector<Step> steps = {
        {"wheel up on any channel", {juce::MidiMessage::controllerEvent (3, 1, 127)}, 1.0f, 0.0f},
        {"later event wins",
         {juce::MidiMessage::controllerEvent (1, 1, 127), juce::MidiMessage::controllerEvent (1, 1, 0)},
         0.0f,
         0.0f},
        {"channel pressure",
         {juce::MidiMessage::channelPressureChange (1, 127), juce::MidiMessage::controllerEvent (1, 1, 127)},
         1.0f,
         1.0f},
        {"polyphonic pressure", {juce::MidiMessage::aftertouchChange (2, 60, 64)}, 1.0f, 64.0f / 127.0f},
        {"other controllers ignored",
         {juce::MidiMessage::controllerEvent (1, 7, 0), juce::MidiMessage::pitchWheel (1, 0)},
         1.0f,
         64.0f / 127.0f},
        {"reset all controllers", {juce::MidiMessage::controllerEvent (1, 121, 0)}, 0.0f, 0.0f},
        {"all sound off",
         {juce::MidiMessage::controllerEvent (1, 1, 127), juce::MidiMessage::controllerEvent (1, 120, 0)},
         0.0f,
         0.0f},
    };

    // Model of the processor's smoothed sources, advanced once per processed block with the same
    // coefficient.
    float wheel = 0.0f;
    float pressure = 0.0f;
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        juce::MidiBuffer midi;
        for (const auto& message : step.events)
            midi.addEvent (message, 0);
        process (midi);

        wheel += (step.wheelTarget - wheel) * c;
        pressure += (step.pressureTarget - pressure) * c;
        EXPECT_NEAR (led ("mainBrightness"), 2.85f * wheel * 0.25f, 1.0e-5f);
        EXPECT_NEAR (led ("mainDynamics"), 2.85f * pressure * 0.28f, 1.0e-5f);
    }
}

// Shows that a route whose target is another source's setting changes that source only from the
// next block, because the source has already run with the old value.
TEST_F (ModulationMatrixFixture, RouteToASourceSettingActsOneBlockLater)
{
    // LFO 2 parked at its sine peak with depth 0: its output is exactly the depth it runs with.
    set ("lfo2Enabled", 1.0f);
    // A very low rate keeps the phase at 0.25 across the two blocks, so the sine output stays at
    // its peak.
    set ("lfo2Rate", 0.001f);
    set ("lfo2Phase", 0.25f);
    set ("lfo2Depth", 0.0f);
    set ("lfo2Smooth", 0.0f);
    set ("lfo2Bend", 0.5f);
    set ("lfo2Bias", 0.5f);
    set ("lfo2Shape", 0.0f);
    set ("modulationBypass", 0.0f);
    setRoutes ({{modWheel, "lfo2Depth", 1.0f}, {lfo2, "mainDensity", 1.0f}});

    // After this block the wheel has raised the LFO 2 depth offset, but LFO 2 ran with depth 0, so
    // mainDensity still reads 0.
    processWith ({juce::MidiMessage::controllerEvent (1, 1, 127)});
    const auto depthOffset = led ("lfo2Depth");
    EXPECT_GT (depthOffset, 0.3f);
    EXPECT_NEAR (led ("mainDensity"), 0.0f, 1.0e-6f);

    // Now LFO 2 runs with the offset depth, and the wheel keeps smoothing up, so the depth offset
    // grows beyond the earlier reading.
    process();
    EXPECT_NEAR (led ("mainDensity"), 0.25f * depthOffset, 0.25f * 0.002f);
    EXPECT_GT (led ("lfo2Depth"), depthOffset);
}

TEST_F (ModulationMatrixFixture, ReadOutsFollowTheProcessedBlock)
{
    set ("lfo1Enabled", 1.0f);
    set ("lfo1Rate", 2.0f);
    set ("lfo1Depth", 1.0f);
    set ("lfo1Phase", 0.25f);
    set ("lfo1Smooth", 0.0f);
    set ("lfo1Bend", 0.5f);
    set ("lfo1Bias", 0.5f);
    set ("lfo1Shape", 2.0f);
    set ("modEnv1Enabled", 1.0f);
    set ("modulationBypass", 0.0f);
    setRoutes ({{lfo1, "filter1Cutoff", 1.0f}, {motionEnv1, "mainSpread", -1.0f}});

    // The note-on gates Motion Env 1, and seven more blocks move both the LFO phase and the
    // envelope away from their start.
    processWith ({juce::MidiMessage::noteOn (1, 60, 1.0f)});
    for (int block = 0; block < 7; ++block)
        process();

    const auto phases = processor.getLfoPhaseSnapshot();
    const auto envelopes = processor.getMotionEnvelopeSnapshot();
    // Index 0 is LFO 1 and Motion Env 1; a nonzero stage means the envelope is running.
    EXPECT_GT (phases.lfoPhases[0], 0.0f);
    // A rising saw read at the running phase plus the 0.25 offset, which the read-out leaves out.
    const auto shifted = phases.lfoPhases[0] + 0.25f;
    EXPECT_NEAR (led ("filter1Cutoff"), 0.34f * (2.0f * (shifted - std::floor (shifted)) - 1.0f), 1.0e-4f);
    EXPECT_NE (envelopes.stages[0], 0);
    EXPECT_GT (envelopes.values[0], 0.0f);
    EXPECT_NEAR (led ("mainSpread"), -0.3f * envelopes.values[0], 1.0e-5f);
    // A parameter that is not a target and an empty ID both read 0 rather than failing.
    EXPECT_EQ (led ("mainGesture"), 0.0f);
    EXPECT_EQ (led (""), 0.0f);

    const auto telemetry = processor.getEnvelopeTelemetrySnapshot();
    // Entries past maxVoices in the telemetry must stay blank: inactive, note -1 and zero levels.
    for (size_t entry = SolvaneEngine::maxVoices; entry < telemetry.voices.size(); ++entry)
    {
        SCOPED_TRACE (entry);
        const auto& voice = telemetry.voices[entry];
        EXPECT_FALSE (voice.active || voice.gate || voice.releasing);
        EXPECT_EQ (voice.note, -1);
        EXPECT_EQ (voice.ampLevel, 0.0f);
        EXPECT_EQ (voice.elapsedSeconds, 0.0f);
    }

    // Bypass clears the offsets and freezes the phases the editor draws.
    set ("modulationBypass", 1.0f);
    // Two blocks under bypass: the first applies it, and the second shows the phase has not moved
    // since.
    process();
    const auto frozen = processor.getLfoPhaseSnapshot().lfoPhases[0];
    process();
    EXPECT_EQ (processor.getLfoPhaseSnapshot().lfoPhases[0], frozen);
    EXPECT_EQ (led ("filter1Cutoff"), 0.0f);
    EXPECT_EQ (processor.getMotionEnvelopeSnapshot().stages[0], 0);

    // A served panic request clears every read-out.
    processor.requestPanic();
    process();
    EXPECT_EQ (processor.getLfoPhaseSnapshot().lfoPhases[0], 0.0f);
}

// For each switch in turn, only that source is off while every other one is on, and one block then
// shows which sources moved.
TEST_F (ModulationMatrixFixture, EachSourceSwitchStopsOnlyItsOwnSource)
{
    const char* const switches[] = {"lfo1Enabled",    "lfo2Enabled",    "lfo3Enabled",    "rnd1Enabled",   "rnd2Enabled",
                                    "modEnv1Enabled", "modEnv2Enabled", "modEnv3Enabled", "modEnv4Enabled"};
    set ("modulationBypass", 0.0f);

    for (size_t off = 0; off < std::size (switches); ++off)
    {
        SCOPED_TRACE (switches[off]);
        for (size_t i = 0; i < std::size (switches); ++i)
            set (switches[i], i == off ? 0.0f : 1.0f);

        // A different note each pass retriggers the envelopes so their stages are nonzero when
        // they are enabled.
        processWith ({juce::MidiMessage::noteOn (1, 60 + static_cast<int> (off), 0.9f)});
        const auto before = processor.getLfoPhaseSnapshot();
        process();
        const auto after = processor.getLfoPhaseSnapshot();
        const auto envelopes = processor.getMotionEnvelopeSnapshot();

        // The switch index maps to sources in order: 0 to 2 are LFOs, 3 and 4 random sources, 5 to
        // 8 motion envelopes.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (after.lfoPhases[i] == before.lfoPhases[i], i == off) << "LFO " << i + 1;
        for (size_t j = 0; j < 2; ++j)
            EXPECT_EQ (after.randomValues[j] == 0.0f, 3 + j == off) << "Random " << j + 1;
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ (envelopes.stages[k] == 0, 5 + k == off) << "Motion Env " << k + 1;
    }
}

// Runs every source, every slot and a long SysEx plus all the performance messages, then counts
// heap allocations during one block.
TEST_F (ModulationMatrixFixture, BlockWithEverySourceAndSysExAllocatesNothing)
{
    for (const auto* id : {"lfo1Enabled", "lfo2Enabled", "lfo3Enabled", "rnd1Enabled", "rnd2Enabled", "modEnv1Enabled",
                           "modEnv2Enabled", "modEnv3Enabled", "modEnv4Enabled"})
        set (id, 1.0f);
    set ("modulationBypass", 0.0f);

    std::vector<juce::String> targets;
    std::vector<Route> routes;
    for (int slot = 0; slot < SolvaneOrvinXAudioProcessor::matrixSlotCount; ++slot)
        targets.push_back (SolvaneOrvinXAudioProcessor::getMatrixTargetParameterID (1 + slot * 17));
    for (int slot = 0; slot < SolvaneOrvinXAudioProcessor::matrixSlotCount; ++slot)
        routes.push_back ({1 + slot % 11, targets[static_cast<size_t> (slot)].toRawUTF8(), 0.7f});
    setRoutes (routes);

    // A 300-byte SysEx framed by the start and end bytes 0xF0 and 0xF7.
    std::vector<juce::uint8> sysEx (300, 0x11);
    sysEx.front() = 0xF0;
    sysEx.back() = 0xF7;

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, 0.8f), 0);
    midi.addEvent (sysEx.data(), static_cast<int> (sysEx.size()), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 20);
    midi.addEvent (juce::MidiMessage::channelPressureChange (1, 70), 30);
    midi.addEvent (juce::MidiMessage::aftertouchChange (1, 62, 50), 40);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 50);
    midi.addEvent (juce::MidiMessage::noteOff (1, 62), 400);

    // The first block is a warm-up so any allocation done only on first use is not counted below.
    auto first = midi;
    processor.processBlock (buffer, first);

    auto events = midi;
    juce::ScopedNoDenormals noDenormals;
    // Only processBlock runs while the counter is live; the MIDI copy above is made before it
    // starts.
    testsupport::ScopedAllocationCounter counter;
    processor.processBlock (buffer, events);
    EXPECT_EQ (counter.count(), 0u);
}

TEST_F (ModulationMatrixFixture, NameLookupsClampAndFindRowsByID)
{
    using P = SolvaneOrvinXAudioProcessor;

    // Indices below 0 read "Off" and indices past the end read the last name, so 99 is
    // "Aftertouch".
    const std::pair<int, const char*> sources[] = {{-3, "Off"},         {0, "Off"},        {1, "LFO 1"},      {5, "Random 2"},
                                                   {9, "Motion Env 4"}, {10, "Mod Wheel"}, {99, "Aftertouch"}};
    for (const auto& [index, name] : sources)
        EXPECT_EQ (P::getMatrixSourceName (index), name) << index;

    struct TargetCase
    {
        int index;
        const char* name;
        const char* id;
    };
    // Targets clamp the same way: negative rows are Off with an empty ID and 500 reads the last
    // row.
    const TargetCase targets[] = {
        {-1, "Off", ""},
        {0, "Off", ""},
        {24, "Near / Far Balance", "ensembleNearFarBalance"},
        {103, "Filter 1 Cutoff", "filter1Cutoff"},
        {149, "Glass Amount", "sparkleAmount"},
        {500, "Motion Env 4 Velocity", "modEnv4Velocity"},
    };
    for (const auto& c : targets)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (P::getMatrixTargetName (c.index), c.name);
        EXPECT_EQ (P::getMatrixTargetParameterID (c.index), c.id);
    }

    // The slot choice lists are the name lists, so a choice index is the source index or the row.
    const auto sourceNames = P::getMatrixSourceNames();
    const auto targetNames = P::getMatrixTargetNames();
    ASSERT_EQ (sourceNames.size(), P::matrixSourceCount);
    ASSERT_EQ (targetNames.size(), P::modulationTargetCount);
    for (int index = 0; index < P::matrixSourceCount; ++index)
        EXPECT_EQ (sourceNames[index], P::getMatrixSourceName (index));
    for (int row = 0; row < P::modulationTargetCount; ++row)
        EXPECT_EQ (targetNames[row], P::getMatrixTargetName (row));
    auto& state = processor.getValueTreeState();
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("matrix7Source"))->choices, sourceNames);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("matrix12Target"))->choices, targetNames);

    // Both lookups find every row, the text-constant one also from a copy at another address.
    for (int row = 1; row < P::modulationTargetCount; ++row)
    {
        const auto id = P::getMatrixTargetParameterID (row);
        const std::string copy = id.toStdString();
        // The text-constant lookup must compare text, not pointers, since the copy lives at
        // another address.
        EXPECT_EQ (processor.findMatrixTargetIndex (copy.c_str()), row) << copy;
        EXPECT_EQ (processor.findMatrixTargetIndex (id), row) << copy;
    }
    // Lookups are exact and case-sensitive: a parameter that is no target, wrong case, a truncated
    // ID and unknown text all give row 0.
    for (const auto* id : {"mainGesture", "", "filter1cutoff", "filter1Cutof", "noSuchParameter"})
    {
        EXPECT_EQ (processor.findMatrixTargetIndex (id), 0) << id;
        EXPECT_EQ (processor.findMatrixTargetIndex (juce::String (id)), 0) << id;
    }
    // A null text pointer gives row 0 rather than a failure.
    EXPECT_EQ (processor.findMatrixTargetIndex (static_cast<const char*> (nullptr)), 0);

    // A parameter that is no target reads its plain value; an unknown ID reads the fallback.
    set ("mainGesture", 0.5f);
    EXPECT_EQ (processor.readModulatedParameter ("mainGesture", -1.0f), plain ("mainGesture"));
    EXPECT_GT (plain ("mainGesture"), 0.0f);
    // Both an unknown ID and an empty one return the fallback passed in.
    EXPECT_EQ (processor.readModulatedParameter ("noSuchParameter", 0.125f), 0.125f);
    EXPECT_EQ (processor.readModulatedParameter ("", 0.25f), 0.25f);
}
