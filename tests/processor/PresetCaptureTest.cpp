/*
 * Tests how the processor moves a Preset record into its parameters and back. applyPresetData
 * writes each preset field through its parameter, and captureCurrentPresetData reads the values
 * back, so a capture after an apply holds each value as the parameter snapped and clamped it. The
 * helpers look up parameters by ID, read raw values, predict what a parameter holds for a plain
 * value, and set plain values with host notification. GestureRecorder logs begin, set and end
 * events in the order the processor reports them. The tests cover out-of-range round trips,
 * per-parameter gesture order, non-finite values and the stored versus played seed.
 */
#include "PresetTestSupport.h"

#include <limits>
#include <vector>

using namespace presettest;

namespace
{
// Throws with the ID so a missing parameter fails the test by name.
juce::RangedAudioParameter& parameter (SolvaneOrvinXAudioProcessor& processor, const juce::String& id)
{
    auto* found = processor.getValueTreeState().getParameter (id);
    if (found == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *found;
}

// Returns the plain, not normalised, value held in the state's atomic.
float rawValue (SolvaneOrvinXAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// The default is stored normalised; converting it back gives the plain default.
float defaultValue (juce::RangedAudioParameter& p)
{
    return p.convertFrom0to1 (p.getDefaultValue());
}

// What a parameter makes of a plain value: snapped to its step and clamped to its range.
double heldValue (juce::RangedAudioParameter& p, float plain)
{
    // Example: lfo1Rate with 1.23456 holds 1.2346, and filter1Cutoff with 50000 clamps to
    // normalised 1, which is 20000.
    return p.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, p.convertTo0to1 (plain)));
}

// setValueNotifyingHost takes a normalised value, so the plain value is converted first; notifying
// also reaches listeners such as GestureRecorder.
void setPlain (SolvaneOrvinXAudioProcessor& processor, const juce::String& id, float plain)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (plain));
}

// Logs every gesture and change the processor reports to its host.
struct GestureRecorder : juce::AudioProcessorListener
{
    std::vector<juce::String> events;
    SolvaneOrvinXAudioProcessor& processor;

    explicit GestureRecorder (SolvaneOrvinXAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureRecorder() override { processor.removeListener (this); }

    // Maps a host index back to its parameter ID through the ranged parameter's paramID.
    juce::String idOf (int index) const
    {
        return dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index])->paramID;
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        events.push_back ("set " + idOf (index));
    }
    // Left empty because only parameter events are recorded.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + idOf (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + idOf (index));
    }
};
} // namespace

// Applies three records: the default Preset, a random scatter, and a scatter with ten fields
// pushed out of range or off-grid. After each apply, the capture must keep name, category and
// seed, and hold each field as its parameter does. Before each apply, infinite and breathe are set
// to 1 and performanceMode to 3. The apply must reset the first two to 0, leave performanceMode at
// 3, and leave no current preset index (-1).
TEST (PresetCapture, ApplyThenCaptureHoldsWhatEachParameterHolds)
{
    SolvaneOrvinXAudioProcessor processor;
    // A fixed seed of 77 gives the same scattered records on every run.
    juce::Random random (77);

    auto outOfRange = makeScatteredPreset (random);
    const std::pair<const char*, double> extremes[] = {
        {"mainGesture", 0.42},    {"filter1Cutoff", 50000},      {"matrix1Source", 40}, {"matrix2Target", 300},
        {"matrix3Amount", -3},    {"lfo1Rate", 1.23456},         {"unisonVoices", 40},  {"modEnv1Attack", -2},
        {"mainEnsembleCore", -1}, {"filterFormantShift", 3.333},
    };
    for (const auto& [id, value] : extremes)
        setField (outOfRange, id, value);

    const Preset records[] = {Preset(), makeScatteredPreset (random), outOfRange};
    for (const auto& record : records)
    {
        SCOPED_TRACE (record.name.toStdString());
        setPlain (processor, "infinite", 1.0f);
        setPlain (processor, "breathe", 1.0f);
        setPlain (processor, "performanceMode", 3.0f);

        processor.applyPresetData (record);
        const auto captured = processor.captureCurrentPresetData();

        EXPECT_EQ (captured.name, record.name);
        EXPECT_EQ (captured.category, record.category);
        EXPECT_EQ (captured.seed, record.seed);
        EXPECT_EQ (processor.getCurrentPresetIndex(), -1);
        EXPECT_FALSE (processor.isCurrentPresetFactory());
        EXPECT_EQ (rawValue (processor, "infinite"), 0.0f);
        EXPECT_EQ (rawValue (processor, "breathe"), 0.0f);
        EXPECT_EQ (rawValue (processor, "performanceMode"), 3.0f);

        for (const auto& f : solvane::getPresetFieldTable())
        {
            // Choices are expected at the nearest integer and toggles at 0 or 1, split at 0.5; the
            // tolerance is relative 1e-6 with a floor of 1.
            auto expected = heldValue (parameter (processor, f.parameterID), f.parameterValue (record));
            if (f.kind == Kind::choice)
                expected = std::nearbyint (expected);
            else if (f.kind == Kind::toggle)
                expected = expected >= 0.5 ? 1.0 : 0.0;
            EXPECT_NEAR (fieldValue (captured, f), expected, 1.0e-6 * std::max (1.0, std::abs (expected))) << f.parameterID;
        }
    }

    // The processor now holds outOfRange. For example, mainGesture 0.42 × 6 = 2.52 rounds to 3,
    // giving 0.5. Cutoff 50000 clamps to 20000, source 40 to the last index 11, target 300 to 206,
    // and voices 40 to 16.
    const auto captured = processor.captureCurrentPresetData();
    const std::pair<const char*, double> held[] = {
        {"mainGesture", 0.5},    {"filter1Cutoff", 20000},     {"matrix1Source", 11}, {"matrix2Target", 206},
        {"matrix3Amount", -1},   {"lfo1Rate", 1.2346},         {"unisonVoices", 16},  {"modEnv1Attack", 0.001},
        {"mainEnsembleCore", 0}, {"filterFormantShift", 3.33},
    };
    for (const auto& [id, expected] : held)
        EXPECT_NEAR (fieldValue (captured, id), expected, 1.0e-5) << id;

    // Later automation shows in the next capture; the identity stays.
    setPlain (processor, "mainAir", 0.125f);
    const auto later = processor.captureCurrentPresetData();
    EXPECT_FLOAT_EQ (later.mainAir, 0.125f);
    EXPECT_EQ (later.name, outOfRange.name);
}

// Applying a record must write each parameter as begin, set, end before moving on. infinite and
// breathe come first, then every preset field in table order, giving 306 writes: 304 fields plus
// those two. The record equals the current state, yet a set is still expected for each write.
// performanceMode and cpuSaver must not appear at all.
TEST (PresetCapture, ApplyWritesEachParameterInAGestureOfItsOwn)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto record = processor.captureCurrentPresetData();

    GestureRecorder recorder (processor);
    processor.applyPresetData (record);

    std::vector<juce::String> expected;
    const auto expectWrite = [&] (const juce::String& id)
    {
        for (const auto* step : {"begin ", "set ", "end "})
            expected.push_back (step + id);
    };
    expectWrite ("infinite");
    expectWrite ("breathe");
    for (const auto& f : solvane::getPresetFieldTable())
        expectWrite (f.parameterID);

    ASSERT_EQ (expected.size(), 306u * 3u);
    EXPECT_EQ (recorder.events, expected);
    for (const auto& event : recorder.events)
    {
        EXPECT_FALSE (event.endsWith (" performanceMode"));
        EXPECT_FALSE (event.endsWith (" cpuSaver"));
    }
}

// NaN and ±infinity must leave the parameter at its default. For example, cutoff at -inf ends at
// its default rather than at the bottom of its range.
TEST (PresetCapture, NonFiniteValuesEndAtTheParameterDefault)
{
    SolvaneOrvinXAudioProcessor processor;
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    Preset record;
    const std::pair<const char*, float> poisoned[] = {
        {"mainDynamics", nan},
        {"output", inf},
        {"filter1Cutoff", -inf},
        {"matrix4Amount", nan},
    };
    for (const auto& [id, value] : poisoned)
        setField (record, id, value);

    processor.applyPresetData (record);
    for (const auto& [id, value] : poisoned)
    {
        auto& p = parameter (processor, id);
        EXPECT_FLOAT_EQ (rawValue (processor, id), defaultValue (p)) << id;
    }
}

// Seed 0 is kept as 0 in the capture but must render the same audio as seed 1. Each render builds
// a fresh processor, so no state carries over between seeds.
TEST (PresetCapture, SeedZeroIsKeptButPlaysAsSeedOne)
{
    const auto render = [] (std::int64_t seed, Preset& appliedRecord)
    {
        SolvaneOrvinXAudioProcessor processor;
        auto record = Preset();
        record.seed = seed;
        processor.applyPresetData (record);
        appliedRecord = processor.captureCurrentPresetData();
        return renderTwoNotes (processor);
    };

    Preset zero, one, two;
    const auto withZero = render (0, zero);
    const auto withOne = render (1, one);
    const auto withTwo = render (2, two);

    EXPECT_EQ (zero.seed, 0);
    EXPECT_EQ (one.seed, 1);
    EXPECT_EQ (withZero, withOne);

    // Only a sounding engine can tell two seeds apart.
    if (isSounding (withOne))
    {
        EXPECT_NE (withOne, withTwo);
    }
}
