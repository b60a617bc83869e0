/*
 * Renders a fixed list of scenarios through a fresh SolvaneEngine, block by block in an uneven
 * repeating pattern of lengths with each MIDI event placed at its offset inside a block, and
 * reduces each render to a Digest of sampled left, right pairs plus per-channel energy. The
 * parameterised test runs every scenario on both instruction sets and compares the result with the
 * StoredDigest at the same index, exactly on the baseline and within a relative tolerance
 * otherwise. scenarios() and storedDigests must keep the same order and length, since the index
 * alone ties a scenario to its table. A second test checks which instruction sets the engine
 * accepts.
 */
#include "ReferenceSounds.h"
#include "SolvaneEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

// Pins the voice's sound: fixed scenarios rendered through the engine with a fixed seed,
// compared against a digest (every 97th sample and the energy of each channel) recorded
// from a reference build. Rewrites of the voice for speed must keep it passing; a deliberate
// change of the sound regenerates the digest by running this suite with
// SOLVANE_PRINT_VOICE_DIGEST=1 and pasting the printed tables over the ones below.
namespace
{
using testsupport::defaultSound;
using testsupport::heaviestSound;

// The absolute samples 0, 97, 194 and on go into the digest, so a render of length L stores ceil
// (L / 97) pairs: 9600 samples give 99 pairs, 198 floats. 97 shares no factor with 256, 61, 512 or
// 127, so those positions land at changing offsets inside the blocks. Changing it changes the
// length of every table.
constexpr int digestStride = 97;
// Capacity of the buffer and the block size passed to prepare; it equals the largest entry of
// blockPattern, so no block asks the engine for more than it was prepared for.
constexpr int maxBlockSize = 512;
// Host-like block lengths that do not divide each other, so ranges start anywhere.
constexpr int blockPattern[]{256, 61, 512, 127};

// One three-byte MIDI message at an absolute sample counted from the start of the scenario; render
// turns that into an offset within the block that holds it.
struct MidiEvent
{
    int sample;
    std::uint8_t bytes[3];
};

// Status 0x90 plus the channel less one, so channel 1 gives 0x90 and channel 2 gives 0x91; note
// and velocity pass unchanged, velocity 100 unless given.
MidiEvent noteOn (int sample, int note, int velocity = 100, int channel = 1)
{
    return {
        sample,
        {static_cast<std::uint8_t> (0x90 + channel - 1), static_cast<std::uint8_t> (note), static_cast<std::uint8_t> (velocity)}};
}

// Note-off status 0x80 plus the channel less one, with release velocity 0.
MidiEvent noteOff (int sample, int note, int channel = 1)
{
    return {sample, {static_cast<std::uint8_t> (0x80 + channel - 1), static_cast<std::uint8_t> (note), 0}};
}

// Controller 64 on channel 1 (status 0xb0): value 127 when down, 0 when up.
MidiEvent sustainPedal (int sample, bool down)
{
    return {sample, {0xb0, 64, static_cast<std::uint8_t> (down ? 127 : 0)}};
}

// The 14-bit wheel value goes low seven bits first, then the next seven: 12000 gives 96 and 93,
// 2000 gives 80 and 15, and 8192, the wheel's centre, gives 0 and 64.
MidiEvent pitchWheel (int sample, int value)
{
    return {sample, {0xe0, static_cast<std::uint8_t> (value & 0x7f), static_cast<std::uint8_t> ((value >> 7) & 0x7f)}};
}

// One rendering case. Its name is also the test name and the label of its printed table; the
// defaults give 9600 samples at 48 kHz.
struct Scenario
{
    std::string name;
    double sampleRate = 48000.0;
    int length = 9600;
    SolvaneEngineParameters parameters;
    std::vector<MidiEvent> events;
    // A second set of parameters taking over from this sample on (at the next block start).
    int changeAt = -1;
    // Read only when changeAt is 0 or more.
    SolvaneEngineParameters changed;
};

// A recorded table with its length and, per channel, the sum of squares of every rendered sample,
// not only of the sampled ones, so a change between digest positions still moves the energy.
struct StoredDigest
{
    const float* samples; // left, right of every 97th sample
    size_t count;
    double energy[2];
};

struct Digest
{
    // Left, right of each sampled position, appended in sample order.
    std::vector<float> samples;
    double energy[2]{};
};

// Builds a fresh engine for each call, so no voice, random or filter state carries between
// scenarios or instruction sets. Blocks follow blockPattern cyclically, events are handed over in
// order block by block, and after each block every output sample adds to the energy while
// positions on the 97-sample grid are appended as a left, right pair.
Digest render (const Scenario& scenario, VoiceInstructionSet instructionSet)
{
    // For the length of render denormal values are flushed to zero, so slow decays such as
    // ReleaseTail's reach the same numbers whatever floating-point mode the test runner had set.
    juce::ScopedNoDenormals noDenormals;
    SolvaneEngine engine;
    // A refusal is recorded as a failure but the render still runs; the caller skips sets the
    // processor lacks before getting here.
    if (!engine.setVoiceInstructionSet (instructionSet))
        ADD_FAILURE() << "instruction set not available";
    // Stereo, prepared for the largest block that will ever be passed.
    engine.prepare (scenario.sampleRate, maxBlockSize, 2);
    // The seed is set before the first block, so every random choice in the render repeats from
    // run to run.
    engine.setRandomSeed (1);
    juce::AudioBuffer<float> buffer (2, maxBlockSize);

    Digest digest;
    // Index of the next unsent event. The inner loop stops at the first event beyond the current
    // block, so the list must be sorted by sample; PitchBendAndSteal sorts its events for this.
    size_t nextEvent = 0;
    int blockIndex = 0;
    // blockIndex picks the next pattern length; start only advances at the end of the body, after
    // the block's samples have been read.
    for (int start = 0; start < scenario.length; ++blockIndex)
    {
        // The pattern sums to 956 per cycle, so a 9600-sample render runs ten cycles to 9560 and
        // ends with a 40-sample block instead of 256.
        const auto length = std::min (blockPattern[blockIndex % 4], scenario.length - start);
        juce::MidiBuffer midi;
        // Every remaining event before the block's end joins this block; earlier blocks have
        // already taken the ones before its start.
        while (nextEvent < scenario.events.size() && scenario.events[nextEvent].sample < start + length)
        {
            const auto& event = scenario.events[nextEvent++];
            // The offset is relative to the block: the wheel move at 800 falls in the block from
            // 317 to 828 and is sent at offset 483.
            midi.addEvent (event.bytes, 3, event.sample - start);
        }

        // The final true asks JUCE to avoid reallocating: capacity for 512 samples already exists
        // from construction, and every block fits in it.
        buffer.setSize (2, length, false, false, true);
        // The switch happens per block, not per sample: with changeAt 2400 the block from 2229 to
        // 2740 starts before it and keeps the old set, so the filter scenarios change at sample
        // 2741.
        const auto changed = scenario.changeAt >= 0 && start >= scenario.changeAt;
        // Parameters go with every block; a scenario without a change passes the same set each
        // time.
        engine.process (buffer, midi, changed ? scenario.changed : scenario.parameters);

        for (int i = 0; i < length; ++i)
        {
            // Read after process, channel 0 as left and channel 1 as right.
            const float out[2]{buffer.getSample (0, i), buffer.getSample (1, i)};
            for (int ch = 0; ch < 2; ++ch)
                digest.energy[ch] += static_cast<double> (out[ch]) * static_cast<double> (out[ch]);
            // The grid uses the absolute position start + i, so which samples are kept does not
            // depend on where blocks fall; sample 0 is always the first pair.
            if ((start + i) % digestStride == 0)
                digest.samples.insert (digest.samples.end(), {out[0], out[1]});
        }
        start += length;
    }
    return digest;
}

// The paths the heaviest sound leaves out: sub-octave, pan motion, tremolo with a shaped
// pulse, swell, curved envelopes, strike transient weights, split routing.
SolvaneEngineParameters movingSound()
{
    // Each line below overrides one field of heaviestSound and the rest is inherited, so a change
    // to heaviestSound alters both this scenario and HeaviestFullMode, and the tables at indices 1
    // and 2 must both be printed again.
    auto p = heaviestSound();
    p.mainField = 1.0f;
    p.mainGesture = 0.5f;
    p.ensembleOctaveDistribution = -0.6f;
    p.ensembleResonanceVariation = 0.8f;
    p.ensembleSeatRandomness = 0.6f;
    p.gestureSwellDepth = 0.7f;
    p.gesturePulseShape = 0.1f;
    p.gestureHumanize = 0.5f;
    p.envAmpCurve = 0.3f;
    p.envAmpDecay = 0.4f;
    p.envAmpSustain = 0.7f;
    p.envGestureAmount = 0.8f;
    p.envBodyAmount = -0.7f;
    p.envSpectralAmount = 0.9f;
    p.envGestureAttack = 0.2f;
    p.envSpectralDecay = 0.3f;
    p.envSpectralSustain = 0.4f;
    p.filterRouting = 2;
    p.filter1Model = 1;
    p.filter2Model = 2;
    p.filter1Resonance = 0.9f;
    p.filter2Resonance = 0.8f;
    p.filter1Drive = 0.8f;
    p.filter1EnvAmount = 0.7f;
    p.filterEnvCurve = 0.8f;
    p.filterLowFocus = 0.8f;
    p.filterAirDamping = 0.5f;
    return p;
}

// Builds the list from scratch on every call; its order is the index into storedDigests, and it is
// called at test registration, for test names and inside each test, so it must give the same list
// each time. Five single scenarios come first, then twelve filter scenarios, seventeen in all like
// the table array.
std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;

    {
        // Only the name is given; the 48 kHz rate, the 9600-sample length and no parameter change
        // come from the defaults.
        Scenario s{"DefaultChord"};
        s.parameters = defaultSound();
        for (int i = 0; i < 8; ++i)
            s.events.push_back (noteOn (0, 36 + i * 7 % 48, 102));
        list.push_back (s);
    }
    {
        Scenario s{"HeaviestFullMode"};
        s.parameters = heaviestSound();
        // As 7 shares no factor with 48, the 24 values of 7 i mod 48 all differ, giving 24
        // distinct notes between 36 and 83 starting together.
        for (int i = 0; i < 24; ++i)
            s.events.push_back (noteOn (0, 36 + i * 7 % 48, 102));
        list.push_back (s);
    }
    {
        Scenario s{"MovingSound"};
        // The only scenario at 44.1 kHz; its 12000 samples give a table of 124 pairs.
        s.sampleRate = 44100.0;
        s.length = 12000;
        s.parameters = movingSound();
        for (int i = 0; i < 6; ++i)
            s.events.push_back (noteOn (150 * i, 45 + 5 * i, 60 + 10 * i));
        // Both releases fall in one block: six pattern cycles and one 256 block reach 5992, and
        // the 61-sample block from 5992 takes them at offsets 8 and 9.
        s.events.push_back (noteOff (6000, 45));
        s.events.push_back (noteOff (6001, 55));
        list.push_back (s);
    }
    {
        // Pedal-held notes released together: the tail thins its players and ends.
        Scenario s{"ReleaseTail"};
        // 24000 samples, half a second at 48 kHz, leave time after the last note-off at 9000 for
        // the release to run on; the table holds 248 pairs.
        s.length = 24000;
        s.parameters = defaultSound();
        s.parameters.performanceMode = 0;
        s.parameters.mainDensity = 1.0f;
        s.parameters.mainRelease = 0.08f;
        s.parameters.mainGesture = 5.0f / 6.0f;
        s.parameters.filter1Enabled = true;
        // Listed in sample order, as render requires. The pedal goes down at 2000, after all four
        // notes start, so the offs at 3000 and 3100 arrive with it held; it rises at 4000, and
        // note 60 is released last at 9000 with the pedal up.
        s.events = {noteOn (0, 48),
                    noteOn (0, 52),
                    noteOn (10, 55),
                    noteOn (20, 60),
                    sustainPedal (2000, true),
                    noteOff (3000, 48),
                    noteOff (3000, 52),
                    noteOff (3100, 55),
                    sustainPedal (4000, false),
                    noteOff (9000, 60)};
        list.push_back (s);
    }
    {
        // More notes than the mode's twelve voices, while the wheel moves mid-block.
        Scenario s{"PitchBendAndSteal"};
        s.parameters = defaultSound();
        s.parameters.performanceMode = 3;
        s.parameters.mainGesture = 1.0f;
        s.parameters.filter2Enabled = true;
        s.parameters.filter2Drive = 0.6f;
        for (int i = 0; i < 15; ++i)
            s.events.push_back (noteOn (37 + 300 * i, 40 + 3 * i, 50 + 5 * i));
        // The wheel goes up at 800; the move at 2711 lands at offset 482 of the block starting at
        // 2229, and 8192 at 6000 returns it to its centre.
        s.events.push_back (pitchWheel (800, 12000));
        s.events.push_back (pitchWheel (2711, 2000));
        s.events.push_back (pitchWheel (6000, 8192));
        // The wheel events were appended after the notes, so the list is sorted for render; no two
        // events share a sample, so the unstable sort has no ties to reorder.
        std::sort (s.events.begin(), s.events.end(), [] (const MidiEvent& a, const MidiEvent& b) { return a.sample < b.sample; });
        list.push_back (s);
    }

    // Every model in every mode, with routings, slopes, drives and enable fades varied across
    // them; halfway through the second filter fades out or the first one changes shape.
    for (int model = 0; model < 3; ++model)
    {
        for (int mode = 0; mode < 4; ++mode)
        {
            // Names run model-major, so model m with mode d sits at index 5 + 4 m + d:
            // Filter_Model1_Mode2 is index 11 and its table is digest11.
            Scenario s{"Filter_Model" + std::to_string (model) + "_Mode" + std::to_string (mode)};
            // 4800 samples give 50 pairs, 100 floats, per table.
            s.length = 4800;
            auto& p = s.parameters;
            p = defaultSound();
            p.filter1Enabled = true;
            p.filter2Enabled = true;
            p.filter1Model = model;
            p.filter1Mode = mode;
            // Filter 2 is always one model and one mode further on, wrapping, so the two filters
            // never share a model or a mode.
            p.filter2Model = (model + 1) % 3;
            p.filter2Mode = (mode + 1) % 4;
            // Routing cycles 0, 1, 2 with model + mode; model 1 with mode 2 gives 0.
            p.filterRouting = (model + mode) % 3;
            // Filter 1's slope follows the parity of mode and filter 2's the opposite parity of
            // model + mode, so both slope values occur on each filter.
            p.filter1Slope = mode % 2;
            p.filter2Slope = (model + mode + 1) % 2;
            // Filter 1's cutoff steps with mode (700, 1600, 2500, 3400), filter 2's with model
            // (3000, 2500, 2000).
            p.filter1Cutoff = 700.0f + 900.0f * static_cast<float> (mode);
            p.filter2Cutoff = 3000.0f - 500.0f * static_cast<float> (model);
            // Resonance 0.3, 0.5, 0.7, 0.9 by mode on filter 1 and 0.9, 0.7, 0.5 by model on
            // filter 2.
            p.filter1Resonance = 0.3f + 0.2f * static_cast<float> (mode);
            p.filter2Resonance = 0.9f - 0.2f * static_cast<float> (model);
            // Model 0 leaves filter 1 at drive 0 and mode 0 leaves filter 2 at drive 0, so driven
            // and undriven filters both occur; the largest drives are 0.5 and 0.6.
            p.filter1Drive = 0.25f * static_cast<float> (model);
            p.filter2Drive = 0.2f * static_cast<float> (mode);
            p.filter1EnvAmount = 0.6f;
            p.filter2EnvAmount = -0.4f;
            p.filterEnvAttack = 0.02f;
            p.filterEnvDecay = 0.05f;
            p.filterEnvSustain = 0.3f;
            // Curve 0, 0.25, 0.5 or 0.75 by mode.
            p.filterEnvCurve = 0.25f * static_cast<float> (mode);
            p.filterBalance = 0.6f;
            p.filterStereo = 0.4f;
            p.filterMotion = 0.5f;
            // -0.5, 0 or 0.5 by model, so negative, zero and positive values all occur.
            p.filterLowFocus = -0.5f + 0.5f * static_cast<float> (model);
            p.filterAirDamping = 0.3f;
            p.filterHarmonicTracking = 0.5f;
            p.filterFormantShift = 3.0f;
            // Three notes at sample 0, at the default velocity 100, then 70 and 120.
            s.events = {noteOn (0, 48), noteOn (0, 55, 70), noteOn (0, 64, 120)};
            s.changeAt = 2400;
            // p refers to s.parameters, so changed copies the finished set and then differs from
            // it in one field only.
            s.changed = p;
            // Odd modes turn filter 2 off at the switch; even modes move filter 1 two modes on, 0
            // to 2 and 2 to 0.
            if (mode % 2 == 1)
                s.changed.filter2Enabled = false;
            else
                s.changed.filter1Mode = (mode + 2) % 4;
            list.push_back (s);
        }
    }
    return list;
}

// Digests recorded from the reference build; one entry per scenario, in order.
const StoredDigest& storedDigest (size_t index);
// Both are defined after the tables at the end, so the tests can stand above the data they read.
size_t storedDigestCount();

// Each scenario on the baseline and on the AVX2 path. The baseline is the recorded sound bit
// for bit; the AVX2 path may round differently only within 1e-6 of each sample's size (an
// absolute 1e-9 near zero crossings) and of each channel's energy.
class VoiceRegression : public ::testing::TestWithParam<std::tuple<size_t, VoiceInstructionSet>>
{
};

// Renders one scenario on one instruction set and checks it against its table, or prints a new
// table when SOLVANE_PRINT_VOICE_DIGEST is set.
TEST_P (VoiceRegression, MatchesTheRecordedDigest)
{
    const auto [index, instructionSet] = GetParam();
    // A processor without AVX2 skips that half of the suite instead of failing it.
    if (!isVoiceInstructionSetAvailable (instructionSet))
        GTEST_SKIP() << "this processor lacks the instruction set";

    // The list is rebuilt here; index comes from a Range over the size of the same list, so it is
    // in bounds.
    const auto all = scenarios();
    const auto& scenario = all[index];
    const auto digest = render (scenario, instructionSet);
    const auto exact = instructionSet == VoiceInstructionSet::baseline;

    // Only the variable's presence is checked; its value is ignored.
    if (std::getenv ("SOLVANE_PRINT_VOICE_DIGEST") != nullptr)
    {
        if (exact)
        {
            // Printed as a C++ definition named digest plus the index, matching the names below;
            // %.9g keeps nine significant digits, enough to read each float back exactly.
            std::printf ("// %s\nconstexpr float digest%zu[]{", scenario.name.c_str(), index);
            for (size_t i = 0; i < digest.samples.size(); ++i)
                std::printf ("%s%.9g", i == 0 ? "" : i % 8 == 0 ? ",\n" : ", ", static_cast<double> (digest.samples[i]));
            // Energy gets 17 significant digits so the double reads back exactly into
            // storedDigests.
            std::printf ("};\nenergy %.17g, %.17g\n", digest.energy[0], digest.energy[1]);
        }
        // Both instruction sets skip in print mode, so nothing is compared against tables about to
        // be replaced; only the baseline prints.
        GTEST_SKIP();
    }

    // storedDigest does not check its index, so a scenario added without a table stops here
    // instead of reading past the array.
    ASSERT_LT (index, storedDigestCount());
    const auto& stored = storedDigest (index);
    // A changed length, from a new scenario length or stride, fails here before the loop, which
    // indexes both arrays up to stored.count.
    ASSERT_EQ (digest.samples.size(), stored.count);
    for (size_t i = 0; i < stored.count; ++i)
    {
        const auto expected = stored.samples[i];
        // A relative bound with an absolute floor: an expected 0.1 allows 1e-9 + 1e-7, about
        // 1.01e-7, and an expected 0 allows 1e-9.
        const auto tolerance = exact ? 0.0f : 1.0e-9f + 1.0e-6f * std::abs (expected);
        EXPECT_NEAR (digest.samples[i], expected, tolerance)
            << (i % 2 == 0 ? "left" : "right") << " sample " << (i / 2) * digestStride;
    }
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR (digest.energy[ch], stored.energy[ch], exact ? 0.0 : 1.0e-6 * stored.energy[ch]) << "channel " << ch;

    // A scenario that rendered silence would pin nothing.
    EXPECT_GT (stored.energy[0] + stored.energy[1], 1.0e-3);
}

// Checks the engine's starting instruction set and that its setter reports whether it took the set
// asked for.
TEST (VoiceInstructionSet, EngineStartsOnTheFastestAndTakesOnlyAvailableSets)
{
    SolvaneEngine engine;
    // A new engine starts on the fastest set, which must itself be available.
    EXPECT_EQ (engine.getVoiceInstructionSet(), fastestVoiceInstructionSet());
    EXPECT_TRUE (isVoiceInstructionSetAvailable (fastestVoiceInstructionSet()));

    EXPECT_TRUE (engine.setVoiceInstructionSet (VoiceInstructionSet::baseline));
    EXPECT_EQ (engine.getVoiceInstructionSet(), VoiceInstructionSet::baseline);

    // A processor without AVX2 keeps the baseline when asked for it.
    const auto avx2 = isVoiceInstructionSetAvailable (VoiceInstructionSet::avx2);
    // The setter's result equals the processor's support for AVX2.
    EXPECT_EQ (engine.setVoiceInstructionSet (VoiceInstructionSet::avx2), avx2);
    // On refusal the engine keeps the baseline chosen just above rather than changing.
    EXPECT_EQ (engine.getVoiceInstructionSet(), avx2 ? VoiceInstructionSet::avx2 : VoiceInstructionSet::baseline);
}

// Names each instance by scenario and instruction set, such as Filter_Model1_Mode2_Avx2; the names
// hold only letters, digits and underscores, as googletest requires of parameter names, and are
// unique.
std::string scenarioName (const ::testing::TestParamInfo<std::tuple<size_t, VoiceInstructionSet>>& info)
{
    const auto [index, instructionSet] = info.param;
    return scenarios()[index].name + (instructionSet == VoiceInstructionSet::baseline ? "_Baseline" : "_Avx2");
}

// Every scenario index crossed with both sets, 17 × 2 = 34 instances; scenarios() runs here while
// tests register, so the list must not depend on anything set up later.
INSTANTIATE_TEST_SUITE_P (Scenarios, VoiceRegression,
                          ::testing::Combine (::testing::Range (size_t{0}, scenarios().size()),
                                              ::testing::Values (VoiceInstructionSet::baseline, VoiceInstructionSet::avx2)),
                          scenarioName);

// Digests recorded from the reference build, in scenario order.
// DefaultChord
constexpr float digest0[]{
    -1.85416582e-06f, -4.03132299e-06f, 0.00207217713f, 0.000267016876f, -0.00141878019f, 0.000185009631f, 0.0150292693f,
    0.00663487474f,   -0.0429488085f,   -0.0456503741f, 0.0157279782f,   0.0217659101f,   -0.0393316485f,  -0.039116323f,
    0.00290655252f,   0.0124330064f,    0.0207420215f,  0.00559379952f,  -0.0107398415f,  -0.0249175169f,  -0.0347531885f,
    -0.0540141352f,   0.0352421962f,    0.0421021022f,  -0.0636541322f,  -0.0596229844f,  -0.039718587f,   -0.0370889828f,
    -0.00784118008f,  -0.0231397022f,   0.00691343518f, -0.0285414215f,  -0.0482558645f,  -0.033946082f,   0.0789695531f,
    0.0686893016f,    -0.0602508262f,   -0.0886432752f, -0.15346691f,    -0.148247972f,   0.0358748622f,   0.0476850048f,
    -0.0961904824f,   -0.128152773f,    -0.0184448175f, -0.0324627459f,  0.109003782f,    0.116716795f,    -0.0719495267f,
    -0.151593879f,    -0.150106937f,    -0.140972689f,  0.0826739892f,   0.0975533128f,   -0.156064153f,   -0.0973715931f,
    -0.0939410552f,   -0.154662624f,    0.0165860299f,  0.0126008783f,   0.036115732f,    -0.0373853892f,  -0.105214335f,
    -0.106071696f,    0.126051381f,     0.123111404f,   -0.10708759f,    -0.09672755f,    -0.105019554f,   -0.104914576f,
    -0.064362973f,    -0.069272697f,    0.00131213653f, -0.0267594364f,  -0.0217719395f,  -0.0396409035f,  0.192544371f,
    0.150395855f,     -0.159036621f,    -0.185268551f,  0.0563758686f,   0.0184753314f,   0.0244543478f,   0.068600975f,
    -0.0728828907f,   -0.090880923f,    -0.107438877f,  -0.0888689235f,  0.198003396f,    0.102142237f,    -0.106579989f,
    -0.127488405f,    0.0185345281f,    -0.0149980457f, 0.185349748f,    0.228198916f,    -0.0327443182f,  -0.0774139538f,
    -0.159157336f,    -0.147857457f,    0.112044163f,   0.0857662484f,   -0.0941119045f,  -0.142612219f,   0.0293585099f,
    0.0160893127f,    0.0506731905f,    0.0662949905f,  0.00397060625f,  -0.00717984512f, -0.0958489105f,  -0.120406382f,
    0.0832112879f,    0.119736649f,     -0.0803986639f, -0.0674180314f,  -0.0752928033f,  -0.123993933f,   0.0380815826f,
    0.0226270687f,    -0.170942023f,    -0.19407627f,   -0.0385851786f,  0.0027507334f,   0.0919194594f,   0.122932091f,
    -0.138652161f,    -0.0901628807f,   -0.0834432617f, -0.103407711f,   0.0569628291f,   0.0259994511f,   -0.200380802f,
    -0.21526736f,     0.0267639328f,    0.028638741f,   -0.0863577351f,  -0.0381115153f,  -0.0418747887f,  -0.0347963236f,
    -0.221800894f,    -0.185636878f,    0.129395038f,   0.135322303f,    -0.0945669934f,  -0.0884993374f,  -0.0562833063f,
    -0.0829311013f,   0.031610433f,     0.0273493603f,  -0.170628771f,   -0.198112279f,   -0.0547636822f,  -0.0117812417f,
    0.0801068097f,    0.147006527f,     -0.209467337f,  -0.205539942f,   0.088304773f,    0.0567985848f,   -0.0807772353f,
    -0.101210997f,    0.0211906396f,    0.00155145407f, -0.0967505723f,  -0.110964134f,   0.133864999f,    0.196639538f,
    -0.159372538f,    -0.133335784f,    -0.0697474852f, -0.0966459736f,  0.0443496965f,   0.0575582869f,   0.0119329961f,
    -0.00726910494f,  -0.0919173583f,   -0.102544434f,  0.0639513135f,   0.0412364565f,   -0.130256221f,   -0.107864015f,
    0.0596867427f,    0.0783230439f,    0.0191650353f,  0.0654684231f,   -0.069646962f,   -0.0688898787f,  0.0782132074f,
    0.027482843f,     -0.0632892549f,   -0.077756241f,  -0.0802993029f,  -0.113997974f,   0.0186688099f,   0.0551015176f,
    0.0781607181f,    0.110492103f};
// HeaviestFullMode
constexpr float digest1[]{
    -3.74224473e-05f, -1.63965015e-05f, -0.0025571126f,  -0.0058988845f,  0.00521639735f,   0.00755982799f,  0.0273329522f,
    0.0224502292f,    0.0207924321f,    0.0233982299f,   0.0264916141f,   0.0348024257f,    -0.0712551847f,  -0.0605004206f,
    -0.0527280532f,   -0.0768240616f,   0.0681487098f,   0.0321434438f,   -0.00171095633f,  0.0106075937f,   -0.0267789066f,
    -0.0372839831f,   0.093913056f,     0.0710518286f,   -0.0440902971f,  -0.00593419001f,  -0.0652541891f,  -0.0752643049f,
    0.0821229666f,    0.0465036258f,    -0.0881515965f,  -0.12443614f,    0.107698835f,     0.0715391263f,   0.0771309808f,
    0.0781574696f,    0.123644873f,     0.138956711f,    0.0292278305f,   0.0770921484f,    -0.0516957119f,  -0.0457007363f,
    -0.0795841739f,   -0.147397503f,    0.0403083302f,   0.0434701294f,   0.126730576f,     0.106033258f,    0.033696413f,
    -0.00468916493f,  0.0334684737f,    0.00605554972f,  -0.0667198375f,  0.0194791518f,    -0.110771246f,   -0.0691401139f,
    -0.00382003561f,  -0.0291940235f,   0.0264595561f,   0.001361973f,    -0.0384308994f,   -0.0947689116f,  0.0998384729f,
    0.0134092458f,    0.103791244f,     0.125722513f,    -0.00542144291f, 0.00642005121f,   0.0387754105f,   0.0831368491f,
    -0.0338868424f,   -0.0381195061f,   0.0211847872f,   0.0566716306f,   0.158343479f,     0.10122364f,     -0.11716222f,
    -0.126145646f,    -0.123249494f,    -0.158720881f,   0.134749115f,    0.127133816f,     -0.0533693731f,  -0.00149142125f,
    0.0646233931f,    0.0638450086f,    -0.0260794777f,  0.00618866878f,  0.0705283508f,    -0.00713353278f, -0.123467863f,
    -0.142204791f,    -0.0116937403f,   0.00777874887f,  0.0422649123f,   -0.0174143706f,   0.0187301487f,   0.0261427201f,
    0.103973515f,     0.0890574157f,    0.155088529f,    0.162491307f,    -0.0270871725f,   -0.0956283584f,  0.0561295412f,
    0.0390755124f,    0.0549293496f,    0.0461306162f,   -0.0503783748f,  -0.0767465383f,   -0.0352659076f,  -0.0139960432f,
    0.140235707f,     0.161967248f,     -0.0419029221f,  -0.0901294649f,  -0.11973577f,     -0.11285831f,    0.171716675f,
    0.147600755f,     -0.190494895f,    -0.188749298f,   -0.00971620716f, -0.0677700713f,   0.0631283149f,   0.0466704965f,
    -0.0497574396f,   -0.0117746582f,   -0.0347527638f,  0.00462822942f,  0.106120177f,     0.0957302749f,   -0.172641814f,
    -0.174248964f,    0.115218684f,     0.108622871f,    0.0582408793f,   0.0860358998f,    -0.0344601683f,  -0.105625644f,
    -0.056712307f,    -0.0159239098f,   0.0776729286f,   0.0362113826f,   0.0206911787f,    -0.0014270962f,  -0.0468106829f,
    0.0114314249f,    0.0573309064f,    0.0507115871f,   -0.0917381868f,  -0.0806655362f,   0.0345461257f,   -0.0139810042f,
    -0.0247519054f,   -0.0275628679f,   -0.109567314f,   -0.145524949f,   0.188826337f,     0.120490044f,    0.00908506662f,
    0.0821477473f,    -0.0189860035f,   -0.0165144093f,  0.0288650095f,   0.0615125485f,    0.0195272975f,   0.0157419574f,
    0.0119012706f,    0.0471107736f,    0.0344629176f,   0.00643293886f,  0.0870848671f,    0.0329596661f,   0.0264980495f,
    -0.00390524021f,  0.0735283196f,    0.0732578412f,   0.01822103f,     -0.000369302608f, -0.119443424f,   -0.0782272741f,
    0.136368826f,     0.114853755f,     -0.0852446035f,  -0.118421569f,   0.018056279f,     -0.00933598354f, 0.0972545967f,
    0.0780792981f,    -0.00501704263f,  -0.00127052597f, 0.0257709213f,   -0.0335266776f,   0.0402243398f,   0.0303364359f,
    0.0430408306f,    0.0311583485f};
// MovingSound
constexpr float digest2[]{
    // Interleaved left, right pairs at samples 0, 97, 194 and on; MovingSound's 12000 samples give
    // 124 pairs, 248 floats, the last at sample 11931.
    2.27817532e-06f, 1.51064125e-06f, 0.00234001852f,  0.000744746998f, -0.00463889167f,  0.00345907151f,  -0.00151516171f,
    0.00753172673f,  0.0122916307f,   -0.00911299232f, 0.0473637767f,   -0.000499021262f, 0.0346018486f,   0.0830198452f,
    0.00606492767f,  0.00984665286f,  0.0783664882f,   0.0295124184f,   0.116787195f,     0.0346349627f,   0.0487917215f,
    0.145224318f,    0.0746281892f,   0.055287607f,    0.146383688f,    0.041303169f,     0.0220808387f,   -0.0284556895f,
    0.115569614f,    0.172474667f,    0.0649205968f,   0.145272493f,    -0.0134625407f,   -0.145568371f,   0.161981329f,
    0.0797005221f,   0.036364045f,    0.033149831f,    0.0756330639f,   0.178206757f,     -0.0666937754f,  -0.100287884f,
    0.0889633372f,   -0.0025316861f,  0.0613538884f,   0.139468789f,    -0.0556868501f,   -0.00477515673f, 0.0655477569f,
    0.0319023356f,   -0.023450017f,   -0.14962028f,    0.115613468f,    0.186341882f,     -0.0137674566f,  0.0391901173f,
    0.0460639969f,   0.029186558f,    0.00308333966f,  -0.0306782331f,  0.0406452678f,    0.0204924643f,   0.113899f,
    0.207315058f,    -0.0516754463f,  -0.0639492795f,  0.116318867f,    0.148504615f,     0.0114020286f,   0.0155583927f,
    0.0577001572f,   0.142393604f,    0.0305287857f,   0.0365639068f,   -0.0430858657f,   -0.0118336128f,  0.0714471191f,
    0.0974328443f,   -0.0886461884f,  -0.0365114324f,  0.0428673849f,   0.161309361f,     -0.0659691989f,  -0.132834196f,
    -0.0757523775f,  0.125764668f,    0.0390101224f,   0.0380713381f,   -0.103411227f,    0.0501987971f,   -0.0305285156f,
    0.117539644f,    0.00183254702f,  -0.00024760075f, 0.0299988836f,   0.0930310711f,    -0.0954475179f,  -0.0632738173f,
    -0.0195686799f,  0.083758004f,    0.0345466845f,   -0.0997835398f,  -0.161391661f,    -0.138176501f,   0.0768061876f,
    0.139398858f,    0.0402000435f,   0.033243224f,    -0.0497319251f,  0.0442640856f,    0.0113006821f,   -0.058665432f,
    0.0308488049f,   0.136106148f,    -0.0410363041f,  -0.0464401059f,  -0.0332824923f,   0.0367026441f,   0.135251835f,
    0.0684630275f,   -0.00104346813f, -0.0490364879f,  0.0833246931f,   0.109591901f,     0.0925940126f,   -0.0342146046f,
    -0.0138735268f,  -0.005579961f,   -0.0121026039f,  0.0561856292f,   -0.0275787208f,   0.0333835632f,   0.0147610335f,
    -0.0409032963f,  -0.0214103404f,  0.0355649143f,   0.0922066793f,   0.100725815f,     -0.0657291263f,  -0.111296475f,
    -0.00483355811f, 0.00535543449f,  0.057776466f,    0.131707326f,    -0.0231525693f,   -0.0220954847f,  -0.00230409065f,
    0.0734203309f,   -0.042404715f,   -0.0944301635f,  0.107419789f,    0.167281836f,     -0.102902479f,   -0.040829584f,
    0.0343447924f,   0.0810158029f,   -0.046053689f,   -0.0799556971f,  0.0139990682f,    0.0475493334f,   0.0606181324f,
    0.0875026286f,   -0.0540439561f,  -0.0967575833f,  -0.0094855465f,  -0.0263334475f,   -0.0428457744f,  -0.102099441f,
    0.056481801f,    0.100274421f,    -0.0600314587f,  -0.103164293f,   -0.00356174726f,  -0.0496598482f,  0.0469637252f,
    -0.0514322147f,  0.0146920206f,   -0.0448342375f,  0.0212240331f,   0.0225651972f,    -0.0834430605f,  -0.092015855f,
    0.0128480894f,   0.0419620909f,   -0.0283497088f,  -0.0415749513f,  -0.0653014928f,   0.00333208498f,  -0.0950350985f,
    -0.128735527f,   -0.04082698f,    -0.0586306415f,  0.0210387837f,   0.032832738f,     -0.0845220983f,  -0.0761913583f,
    -0.0977512747f,  -0.0305404514f,  -0.0257209167f,  -0.0174739882f,  -0.0814444721f,   -0.0191931576f,  -0.108064651f,
    -0.0175841823f,  0.0141715091f,   0.11196395f,     -0.0311128609f,  0.0280879978f,    0.0228515584f,   0.0667028874f,
    0.0137959728f,   0.109579258f,    0.0577654317f,   0.0476741791f,   -0.066641964f,    -0.0064885891f,  0.103463985f,
    0.0773782507f,   0.130627707f,    0.097693406f,    -0.101387732f,   0.0564264767f,    0.120378606f,    0.163258463f,
    0.0346084125f,   -0.0208729748f,  0.0291034803f,   -0.0789155364f,  -0.000753328321f, 0.139050141f,    0.0310419276f,
    0.00510344841f,  0.0474810861f,   -0.0829401165f,  0.0398956761f,   0.060066551f,     0.0280586891f,   0.0801011622f,
    -0.114416741f,   -0.0156581681f,  0.0470473021f,   0.0269750599f,   0.105029561f,     0.126149744f,    -0.136955395f,
    -0.137276113f,   0.00202779891f,  0.0512574539f};
// ReleaseTail
constexpr float digest3[]{
    -0.000111992282f, -0.000332333875f, -0.00938825775f,  -0.0845182091f,   0.137714356f,     0.225551203f,     -0.0635087639f,
    -0.158730716f,    -0.00792059582f,  0.0227493215f,    0.136998057f,     0.127765343f,     -0.0797026008f,   -0.07811784f,
    -0.0229145959f,   0.00157117122f,   -0.0548269264f,   -0.0816092193f,   0.100228481f,     0.124310724f,     -0.0138165057f,
    0.0110575669f,    -0.049044922f,    -0.05644105f,     0.00688709645f,   0.0132687427f,    -0.0220454708f,   -0.0138545074f,
    0.0468831547f,    0.0609016046f,    0.0424057432f,    0.0229538698f,    -0.00150725129f,  -0.0349509865f,   0.0576443076f,
    0.131550834f,     -0.0449883342f,   -0.108865134f,    0.0167652387f,    0.0351423956f,    0.160818726f,     0.126114383f,
    -0.0220035017f,   -0.00764340721f,  -0.0515499599f,   -0.00856583379f,  -0.0427000709f,   -0.0570422858f,   0.138898626f,
    0.131292418f,     -0.0200189818f,   0.0161371883f,    -0.0116147641f,   -0.0230089799f,   -0.0591560118f,   -0.032105986f,
    0.0114067839f,    0.0136303725f,    0.0156496894f,    0.0377513804f,    0.0266294535f,    -0.00397314504f,  -0.0380499065f,
    -0.0362586789f,   0.0766697749f,    0.120128289f,     -0.0539883152f,   -0.101609044f,    0.0326429978f,    0.0397445522f,
    0.130610183f,     0.108306162f,     0.0152136274f,    0.0134724183f,    -0.00472788094f,  0.0178731997f,    0.0315623693f,
    -0.00156310201f,  0.13599363f,      0.116712362f,     0.0124394158f,    0.0574884377f,    6.00558633e-05f,  -0.0112876464f,
    -0.0254571773f,   -0.0218244307f,   0.0724051446f,    0.0630484819f,    -0.0180589985f,   -0.00424753362f,  -0.00640740572f,
    -0.0169966705f,   -0.0428735577f,   -0.0302212294f,   0.00537541322f,   -0.00217611971f,  -0.0411449634f,   -0.041624222f,
    0.00957006402f,   -0.00196919893f,  -0.0392493457f,   -0.0410702229f,   0.0261018276f,    0.0180565733f,    -0.0293412749f,
    -0.0319199301f,   0.0341590904f,    0.0242967624f,    0.0291858073f,    0.0261435341f,    0.017490074f,     0.00319765578f,
    0.050947018f,     0.048636131f,     0.00360807683f,   -0.005163603f,    0.0520771593f,    0.0485852435f,    -0.00483545242f,
    0.000518790679f,  0.0348863229f,    0.023326315f,     -0.0218194854f,   -0.00369757181f,  -0.0023979086f,   -0.0205731206f,
    -0.0424551368f,   -0.0293344539f,   -0.00924164709f,  -0.0247600488f,   -0.0535321571f,   -0.0492544211f,   0.00924381334f,
    -0.00509067671f,  -0.0548796877f,   -0.0504090041f,   0.0290737934f,    0.013687483f,     -0.0459088869f,   -0.0292441659f,
    0.0299741477f,    0.00748151867f,   0.000338912418f,  0.0270751808f,    0.0264959112f,    0.00179121154f,   0.0446910262f,
    0.0509938002f,    0.0248539448f,    0.0109922597f,    0.0513635091f,    0.0491089821f,    0.0218804646f,    0.0242558997f,
    0.0390528105f,    0.0211272873f,    -0.00238014502f,  0.011899963f,     0.0101982933f,    -0.0178031847f,   -0.040907342f,
    -0.0244966503f,   0.000255619845f,  -0.0229671784f,   -0.0587724224f,   -0.0467037149f,   0.0116280066f,    -0.0101775741f,
    -0.0619063862f,   -0.0463180803f,   0.0221064091f,    -0.00556545099f,  -0.0573062003f,   -0.0247227475f,   0.0253913999f,
    -0.00936613698f,  -0.0341085494f,   0.0158557594f,    0.0329205431f,    0.00138549402f,   0.00603720127f,   0.0357652009f,
    0.0413675532f,    0.0261671077f,    0.0245966166f,    0.029215863f,     0.0396863148f,    0.0365559869f,    0.0162581019f,
    0.00395470997f,   0.0121509358f,    0.0160014648f,    0.00393661298f,   -0.00604509143f,  -0.00616820995f,  0.000782926276f,
    0.00078836811f,   -0.00395612f,     -0.008572625f,    -0.00238625659f,  -0.000444758625f, -0.0019234356f,   -0.00597389461f,
    -0.00241669663f,  -0.00110352749f,  -0.00100247783f,  -0.00374980038f,  -0.00154083723f,  -0.000967520231f, 0.000156677925f,
    -0.00259513361f,  -0.000944049447f, -0.00107105158f,  0.000308911811f,  -0.00176608621f,  -0.000314283301f, -0.00132419646f,
    1.75645164e-05f,  -0.00135062577f,  -3.40837505e-05f, -0.00132325548f,  -8.33277809e-05f, -0.00124662346f,  -4.0227842e-05f,
    -0.00122700771f,  -7.41903859e-05f, -0.00113439688f,  -2.24320702e-05f, -0.00113930309f,  -6.94561531e-05f, -0.00105001952f,
    -2.01572748e-05f, -0.00105549721f,  -6.4125612e-05f,  -0.000982637051f, -2.83173795e-05f, -0.000974531227f, -5.58790853e-05f,
    -0.000919303857f, -3.49859874e-05f, -0.000900335668f, -4.90690218e-05f, -0.000856676197f, -3.72261129e-05f, -0.000832638296f,
    -4.38147836e-05f, -0.000796216133f, -3.68748952e-05f, -0.00077061652f,  -3.96553696e-05f, -0.000738854054f, -3.52124152e-05f,
    -0.00071331748f,  -3.59745391e-05f, -0.000685509993f, -3.34827018e-05f, -0.000659888959f, -3.22312808e-05f, -0.000635225675f,
    -3.10266441e-05f, -0.000611484167f, -2.98670238e-05f, -0.000588630093f, -2.87507391e-05f, -0.000566630217f, -2.76761821e-05f,
    -0.000545452582f, -2.66417792e-05f, -0.000525065523f, -2.5646048e-05f,  -0.000505441334f, -2.46875097e-05f, -0.000486550416f,
    -2.37648183e-05f, -0.000468365644f, -2.28766112e-05f, -0.000450860447f, -2.20215952e-05f, -0.000434009446f, -2.11985425e-05f,
    -0.000417788426f, -2.04062508e-05f, -0.000402173639f, -1.96435703e-05f, -0.000387142558f, -1.89093953e-05f, -0.00037267321f,
    -1.82026579e-05f, -0.000358744612f, -1.7522334e-05f,  -0.000345336623f, -1.68674414e-05f, -0.000332429743f, -1.62370306e-05f,
    -0.00032000526f,  -1.56301758e-05f, -0.00030804507f,  -1.5046e-05f,     -0.000296531973f, -1.44836522e-05f, -0.000285449147f,
    -1.39423282e-05f, -0.000274780556f, -1.34212387e-05f, -0.000264510571f, -1.29196233e-05f, -0.000254624494f, -1.24367552e-05f,
    -0.000245107978f, -1.19719325e-05f, -0.000235947067f, -1.15244811e-05f, -0.000227128636f, -1.10937572e-05f, -0.000218639791f,
    -1.06791304e-05f, -0.000210468148f, -1.0279995e-05f,  -0.000202601906f, -9.89578166e-06f, -0.00019502973f,  -9.52592745e-06f,
    -0.000187740545f, -9.16989666e-06f, -0.000180723757f, -8.8271745e-06f,  -0.000173969165f, -8.49725984e-06f, -0.000167467108f,
    -8.17968248e-06f, -0.000161208023f, -7.87396766e-06f, -0.00015518289f,  -7.57967928e-06f, -0.000149382933f, -7.2963885e-06f,
    -0.000143799756f, -7.02368743e-06f, -0.000138425254f, -6.76117588e-06f, -0.000133251669f, -6.50847869e-06f, -0.000128271407f,
    -6.26522433e-06f, -0.000123477279f, -6.03106491e-06f, -0.000118862343f, -5.80565438e-06f, -0.000114419898f, -5.58866896e-06f,
    -0.000110143461f, -5.37979213e-06f, -0.000106026862f, -5.17872331e-06f, -0.000102064114f, -4.98516965e-06f, -9.8249453e-05f,
    -4.79884875e-06f, -9.45774009e-05f, -4.61949276e-06f, -9.10425952e-05f, -4.44683928e-06f, -8.7639899e-05f,  -4.28063913e-06f,
    -8.43643575e-05f, -4.12064537e-06f, -8.12112557e-05f, -3.96663609e-06f, -7.81759954e-05f, -3.81838345e-06f, -7.52541819e-05f,
    -3.67567168e-06f, -7.24415659e-05f, -3.5382941e-06f,  -6.97340729e-05f, -3.40605129e-06f, -6.71277667e-05f, -3.27875091e-06f,
    -6.46189292e-05f, -3.15620764e-06f, -6.22038133e-05f, -3.03824231e-06f, -5.9878952e-05f,  -2.92468826e-06f, -5.76409875e-05f,
    -2.81537837e-06f, -5.54866638e-05f, -2.71015438e-06f, -5.34128667e-05f, -2.60886327e-06f, -5.14165658e-05f, -2.51135612e-06f,
    -4.94948872e-05f, -2.4174949e-06f,  -4.76450223e-05f, -2.32714137e-06f, -4.58643117e-05f, -2.24016458e-06f, -4.41501397e-05f,
    -2.15643854e-06f, -4.25000289e-05f, -2.07584185e-06f, -4.09116001e-05f, -1.99825672e-06f, -3.93825394e-05f, -1.92357197e-06f,
    -3.79106241e-05f, -1.85167869e-06f, -3.64937223e-05f, -1.7824724e-06f,  -3.51297786e-05f, -1.71585259e-06f, -3.38168065e-05f,
    -1.65172276e-06f, -3.25529109e-05f, -1.58998967e-06f, -3.13362507e-05f, -1.53056419e-06f, -3.01650562e-05f, -1.47335959e-06f,
    -2.90376429e-05f, -1.41829321e-06f, -2.79523665e-05f, -1.36528388e-06f, -2.690765e-05f,   -1.31425656e-06f, -2.59019798e-05f,
    -1.26513658e-06f, -2.49338937e-05f, -1.21785229e-06f, -2.40019945e-05f, -1.17233549e-06f, -2.31049253e-05f, -1.12851956e-06f,
    -2.22413855e-05f, -1.08634117e-06f, -2.14101165e-05f, -1.04573951e-06f, -2.06099176e-05f, -1.00665522e-06f, -1.98396247e-05f,
    -9.69031703e-07f, -1.90981209e-05f, -9.32814146e-07f, -1.83843295e-05f, -8.97950144e-07f, -1.76972226e-05f, -8.64389449e-07f,
    -1.70357889e-05f, -8.32083117e-07f, -1.63990644e-05f, -8.00984196e-07f, -1.57861541e-05f, -7.71047894e-07f, -1.51961494e-05f,
    -7.42229872e-07f, -1.46281964e-05f, -7.14489147e-07f, -1.40814673e-05f, -6.87785246e-07f, -1.35551682e-05f, -6.62079572e-07f,
    -1.3048545e-05f,  -6.37334438e-07f, -1.25608585e-05f, -6.13514089e-07f, -1.20913919e-05f, -5.90583966e-07f, -1.16394776e-05f,
    -5.68511041e-07f, -1.12044527e-05f, -5.47263028e-07f, -1.07856904e-05f, -5.26809117e-07f, -1.03825778e-05f, -5.07120092e-07f,
    -9.99453096e-06f, -4.88166506e-07f, -9.6209842e-06f,  -4.69921304e-07f, -9.26140183e-06f, -4.52358023e-07f, -8.91525815e-06f,
    -4.35451113e-07f, -8.58205112e-06f, -4.19176189e-07f, -8.26129781e-06f, -4.03509517e-07f, -7.95253345e-06f, -3.88428276e-07f,
    -7.65530785e-06f, -3.73910666e-07f, -7.36919264e-06f, -3.5993574e-07f,  -7.09377036e-06f, -3.46483148e-07f};
// PitchBendAndSteal
constexpr float digest4[]{0.0f,
                          0.0f,
                          -0.000531694037f,
                          -0.000449601124f,
                          0.00349912723f,
                          0.00299485424f,
                          -0.00296482025f,
                          -0.00404980639f,
                          -0.00286342134f,
                          -0.00334539544f,
                          0.00856162142f,
                          0.0105846338f,
                          -0.0147601254f,
                          -0.0122962119f,
                          -0.0114886947f,
                          -0.0124214524f,
                          0.0334282629f,
                          0.0299924854f,
                          -0.00364861218f,
                          -0.00742456969f,
                          -0.0260284469f,
                          -0.0233426634f,
                          0.0278553497f,
                          0.0308864973f,
                          -0.026859086f,
                          -0.0310663171f,
                          0.00258758478f,
                          0.00121627329f,
                          0.0966197252f,
                          0.0972065702f,
                          -0.090238519f,
                          -0.0859686658f,
                          0.0558640845f,
                          0.0481958129f,
                          -0.0709920526f,
                          -0.070858337f,
                          0.0327216499f,
                          0.0443839058f,
                          0.078475289f,
                          0.087733984f,
                          -0.0488711447f,
                          -0.0655119866f,
                          -0.0442737564f,
                          -0.0549973957f,
                          0.103297278f,
                          0.108748138f,
                          -0.0672656447f,
                          -0.04543918f,
                          -0.0167020112f,
                          0.011785483f,
                          0.006778209f,
                          -0.00353174214f,
                          -0.0152721107f,
                          -0.0295912009f,
                          -0.101633802f,
                          -0.0991885588f,
                          0.198854685f,
                          0.198495194f,
                          -0.0861239284f,
                          -0.0680359676f,
                          -0.155907378f,
                          -0.149351656f,
                          0.112776279f,
                          0.115347259f,
                          -0.0159050133f,
                          -0.0269995686f,
                          0.0796105266f,
                          0.0649644807f,
                          -0.0532039963f,
                          -0.0398604274f,
                          0.00720987096f,
                          0.0169452988f,
                          -0.138790876f,
                          -0.129213855f,
                          0.219609976f,
                          0.22409752f,
                          -0.0507700108f,
                          -0.0666601434f,
                          -0.0776283965f,
                          -0.0810572281f,
                          0.100063801f,
                          0.120293342f,
                          0.0907068625f,
                          0.0927568451f,
                          -0.121500537f,
                          -0.109299637f,
                          -0.0713281482f,
                          -0.0582661033f,
                          0.163314506f,
                          0.152535334f,
                          0.100220226f,
                          0.105887026f,
                          -0.075086683f,
                          -0.092309095f,
                          0.148352966f,
                          0.159877196f,
                          -0.116736785f,
                          -0.103273645f,
                          0.0805120915f,
                          0.068824552f,
                          -0.0704856664f,
                          -0.0722655356f,
                          0.28400892f,
                          0.272945642f,
                          -0.0120262476f,
                          -0.00710806297f,
                          -0.119018026f,
                          -0.123992831f,
                          0.0214992855f,
                          -0.000984380022f,
                          0.0346466452f,
                          0.0289186127f,
                          -0.0370119177f,
                          -0.0429996252f,
                          -0.163043439f,
                          -0.163752943f,
                          0.021576792f,
                          -0.00675798161f,
                          0.0845090821f,
                          0.0889006555f,
                          0.0048838756f,
                          0.00829898473f,
                          -0.0252298433f,
                          -0.0375021584f,
                          -0.288881093f,
                          -0.278875858f,
                          0.128805488f,
                          0.127981573f,
                          0.109903991f,
                          0.109721348f,
                          -0.266853631f,
                          -0.243931055f,
                          -0.00229286379f,
                          0.000450500025f,
                          0.06099746f,
                          0.0719121993f,
                          -0.0514924712f,
                          -0.0531690866f,
                          -0.0139754927f,
                          -0.0331191942f,
                          0.23715435f,
                          0.223808676f,
                          0.0159889534f,
                          0.00410974817f,
                          0.0747829527f,
                          0.106981456f,
                          0.18107599f,
                          0.189334393f,
                          -0.20626846f,
                          -0.200031012f,
                          0.100397147f,
                          0.0975070447f,
                          0.0256749578f,
                          0.00207008515f,
                          -0.0508046485f,
                          -0.0390012451f,
                          0.103868969f,
                          0.0918932781f,
                          -0.0121470066f,
                          -0.0337696709f,
                          -0.179076061f,
                          -0.161443412f,
                          -0.00329361344f,
                          0.0184776224f,
                          0.164453134f,
                          0.172058433f,
                          -0.356754303f,
                          -0.34511736f,
                          0.0105982749f,
                          0.0171764456f,
                          0.247739777f,
                          0.237419367f,
                          0.089808628f,
                          0.0982827246f,
                          -0.0123172561f,
                          -0.00905876514f,
                          0.102331392f,
                          0.0970941335f,
                          0.0367550477f,
                          0.0524139516f,
                          -0.109619983f,
                          -0.0911683589f,
                          0.137052491f,
                          0.145940512f,
                          -0.180528939f,
                          -0.173433945f,
                          -0.0789211839f,
                          -0.0822914094f,
                          0.103353076f,
                          0.089378722f,
                          0.0264367461f,
                          0.0546931587f,
                          -0.152951375f,
                          -0.143598229f,
                          0.0430040359f,
                          0.037036404f,
                          -0.24711597f,
                          -0.237500012f};
// Filter_Model0_Mode0
constexpr float digest5[]{
    // 100 floats, 50 pairs from sample 0 to 4753. The changed parameters start at 2741, so pairs 0
    // to 28, up to sample 2716, come from the first set and pairs 29 on, from sample 2813, from
    // the second.
    9.98481482e-06f,  1.33484737e-05f,  -0.000632393232f, -6.7752153e-05f,  -0.00550811645f, -0.0072080018f,   0.00138531951f,
    0.00179123611f,   -0.00208005519f,  -0.000682940241f, -0.000980552868f, -0.00484282291f, 0.00128143269f,   0.00316335447f,
    -0.015066376f,    -0.0151261063f,   0.00358243426f,   0.00368993147f,   0.00969735067f,  0.00792972464f,   -0.0177526288f,
    -0.0113594616f,   -0.000483638898f, 0.00135722244f,   0.00976317748f,   0.00269809389f,  -0.00875349995f,  0.00131479627f,
    -0.00885814708f,  -0.0182879623f,   0.00808686484f,   0.0102224452f,    -0.0021251298f,  0.00184680824f,   -0.0123898257f,
    -0.019593602f,    0.0110698156f,    0.00838248245f,   -0.011678136f,    -0.00306376233f, -0.00653623883f,  -0.0175791569f,
    0.0126384161f,    0.0144273303f,    -0.0223738402f,   -0.0244769491f,   0.0100067453f,   0.00799861271f,   0.0274560917f,
    0.0247706696f,    -0.0447281301f,   -0.0462913476f,   -0.00311213802f,  -0.00396112772f, 0.0332272127f,    0.0284007769f,
    0.00705989823f,   0.00859516859f,   -0.050069239f,    -0.0646469593f,   0.00754335942f,  0.00237091049f,   0.0051410608f,
    0.0169656463f,    0.000651206472f,  -0.0140830716f,   0.0107551944f,    0.0114106769f,   -0.00820573233f,  0.00114534784f,
    -0.00129738904f,  -0.0120236911f,   0.00654320465f,   0.0110057667f,    -0.00900474004f, -0.0120343268f,   0.00693029724f,
    0.00737938797f,   0.00354510546f,   0.0062006535f,    -0.00627797609f,  -0.00765799964f, 0.00679462822f,   0.00382927922f,
    0.000314197008f,  0.00109390635f,   0.000643466017f,  0.001319565f,     0.00298164249f,  0.000186434845f,  -0.00392867252f,
    -0.00233964692f,  0.00361466804f,   0.00475341361f,   0.00731461681f,   0.00294363778f,  -0.000763980323f, -0.0025672128f,
    -0.000783910509f, 0.001677786f};
// Filter_Model0_Mode1
constexpr float digest6[]{
    // Model 0, mode 1: routing 1, filter 1 undriven, filter 2 at model 1, mode 2 with drive 0.2;
    // the mode is odd, so filter 2 is off from 2741 on.
    9.99795429e-06f,  1.3365594e-05f,   -0.000615779252f, -6.97176001e-05f, -0.00483236136f,  -0.00603178935f,  0.00032395593f,
    0.000946938351f,  -0.00120204093f,  -0.000408862659f, -0.000151178261f, -0.00170856633f,  -0.000399234501f, 0.00182269351f,
    -0.00773857301f,  -0.00862657093f,  0.00124442624f,   0.000339802675f,  0.00094449654f,   0.00393409887f,   -0.00593998283f,
    -0.000226292919f, 0.000969340384f,  -0.00213010027f,  0.00295381644f,   0.00425629737f,   -0.00548347225f,  0.00907143205f,
    -0.000275873783f, -0.00362080499f,  -0.0021739793f,   0.0052626878f,    -0.00356533867f,  0.00129568309f,   -0.000177875496f,
    0.00171501457f,   -0.00409137784f,  -0.000317057129f, -0.00269479677f,  -0.000852312485f, -0.000339326129f, -0.00156140537f,
    0.000757400005f,  -0.00324962847f,  -0.00721995626f,  -0.00490213977f,  0.00313039636f,   0.000739011506f,  0.0071772635f,
    0.00224638148f,   -0.00713605247f,  -0.00864011794f,  0.00199590134f,   -0.00258901832f,  0.00594554888f,   0.00644980185f,
    0.000995579059f,  -0.00635135826f,  -0.00223034923f,  -0.00408363855f,  0.0028105313f,    0.00442781765f,   0.00119011651f,
    -0.000218854359f, -0.000420543394f, -0.00179327442f,  0.000526149641f,  0.00106469437f,   -0.000843043381f, -0.00057374785f,
    0.000692152651f,  -0.00039444404f,  0.000351274764f,  0.00186287321f,   -0.00266327197f,  -0.00405685278f,  0.000506200595f,
    0.00366654573f,   0.00115805829f,   0.00243257289f,   -0.00167577353f,  -0.00265171728f,  0.00168389012f,   0.00103962212f,
    -0.000552378013f, 9.61390397e-05f,  -0.000328628259f, 0.000598998391f,  0.000184153629f,  -0.000266617688f, -0.00090907776f,
    -0.000357923767f, 0.00139801728f,   0.00131199905f,   0.00242798706f,   0.000684995379f,  -0.00131325284f,  -0.00229306449f,
    -0.0010615756f,   0.000208568119f};
// Filter_Model0_Mode2
constexpr float digest7[]{
    // Model 0, mode 2: routing 2, filter 2 at model 1, mode 3; the mode is even, so from 2741
    // filter 1 switches to mode 0 and filter 2 stays on.
    1.00104453e-05f, 1.33789108e-05f,  -0.000602779328f, -2.27052187e-05f, -0.00610373029f, -0.00716895191f, 0.00118686864f,
    0.00163603481f,  -0.000495260407f, 0.000434649119f,  -0.000374688563f, -0.00357594737f, 0.00130095601f,  0.0031421918f,
    -0.0160335768f,  -0.0162961371f,   0.00297235581f,   0.00324428058f,   0.0150869219f,   0.0105815092f,   -0.0207418296f,
    -0.0202639494f,  -0.00179801893f,  0.00163940794f,   0.00796287227f,   0.00467453804f,  -0.0062796087f,  -0.0059327716f,
    -0.0129961334f,  -0.0117645934f,   0.0100233471f,    0.0107598407f,    0.00168513681f,  0.000359985745f, -0.0347452052f,
    -0.0258490108f,  0.0113272415f,    0.00866502058f,   -0.0015238343f,   -0.00188430329f, -0.0138223004f,  -0.0107006868f,
    0.00999948476f,  0.00746697327f,   -0.0426324196f,   -0.0398522355f,   0.0133471051f,   0.00638373662f,  0.039047502f,
    0.0277264919f,   -0.0579807162f,   -0.0438265763f,   -7.01209065e-05f, -0.00284816651f, 0.0456541516f,   0.0171508975f,
    0.00870128535f,  -0.00133144157f,  -0.0621585511f,   -0.0772228837f,   0.0182430893f,   0.011525101f,    0.00793408602f,
    0.0246084258f,   -0.00144526886f,  -0.0442833044f,   0.0504403375f,    0.0446581058f,   -0.0302976035f,  0.0048034275f,
    -0.0326259099f,  -0.0670785755f,   0.0507091917f,    0.0625652373f,    -0.0697535127f,  -0.0953545347f,  0.0398271941f,
    0.0473556221f,   0.0893542171f,    0.0967781693f,    -0.142034128f,    -0.145274073f,   -0.016850071f,   -0.0213717502f,
    0.0926963612f,   0.0724913925f,    0.0356729142f,    0.0416707806f,    -0.0778414831f,  -0.0730112568f,  0.0391656235f,
    0.0249161888f,   0.0174356308f,    0.0358868018f,    -0.0125466967f,   -0.036784973f,   0.0441267118f,   0.0285619125f,
    0.0132064596f,   0.0396598838f};
// Filter_Model0_Mode3
constexpr float digest8[]{
    // Model 0, mode 3: routing 0, filter 2 at model 1, mode 0 with drive 0.6; filter 2 goes off at
    // 2741.
    9.99402891e-06f, 1.33585945e-05f, -0.000689174689f, -8.17907712e-05f, -0.00743083796f, -0.00880312547f, 0.00161663664f,
    0.00185539492f,  -0.00170128839f, 0.00148870703f,   -0.000397005613f, -0.00640864763f, 0.00133670273f,  0.00602609525f,
    -0.0222756658f,  -0.027445117f,   0.00479270751f,   0.00653438549f,   0.0240237731f,   0.0177462082f,   -0.029794028f,
    -0.0468452536f,  -0.00336927176f, 0.00829513837f,   0.00909435377f,   0.00733815739f,  -0.0043095923f,  -0.030478349f,
    -0.0283353645f,  -0.0246989131f,  0.0188681204f,    0.0187732335f,    0.00537596783f,  -0.0171448532f,  -0.0711687356f,
    -0.062749818f,   0.0270165801f,   0.00497397408f,   -0.000649804191f, -0.00988640171f, -0.0192941017f,  -0.0289814062f,
    0.0270370748f,   0.0170049109f,   -0.060657531f,    -0.0946275666f,   0.0271660164f,   -0.00112658227f, 0.0704257637f,
    0.0607019588f,   -0.0909226611f,  -0.105675958f,    0.00129947835f,   -0.0146701429f,  0.0876153111f,   0.0432350077f,
    0.0270483457f,   -0.00704365689f, -0.0653504431f,   -0.0715526715f,   0.0399273634f,   0.0373953879f,   0.0181362759f,
    0.013733455f,    0.00162970682f,  -0.0523087643f,   0.0530015007f,    0.0419562683f,   -0.0279399026f,  0.00398459844f,
    -0.0378908589f,  -0.067352064f,   0.0496290289f,    0.0581528544f,    -0.0649555698f,  -0.0882674083f,  0.0380221494f,
    0.0497386754f,   0.0895671844f,   0.0877569094f,    -0.139676809f,    -0.146050155f,   -0.00723710004f, -0.0100404639f,
    0.0838756263f,   0.0709940046f,   0.0383027419f,    0.0452163853f,    -0.0724231973f,  -0.0734573305f,  0.020296162f,
    0.00386950094f,  0.0141255604f,   0.0384656489f,    -0.00496509019f,  -0.0277311411f,  0.0288587268f,   0.0198538993f,
    0.00921975169f,  0.0392126851f};
// Filter_Model1_Mode0
constexpr float digest9[]{
    // Model 1, mode 0: routing 1, filter 1 at drive 0.25, filter 2 at model 2, mode 1, undriven;
    // filter 1 moves to mode 2 at 2741.
    9.98694577e-06f, 1.33513404e-05f,  -0.000584087102f, 5.45024659e-06f, -0.00588030461f,  -0.00724430243f, 0.00109575479f,
    0.00154636567f,  -0.000746680831f, 0.000439236668f,  -0.00137062906f, -0.00388971553f,  0.000266858435f, 0.00216590636f,
    -0.0162892304f,  -0.0164286196f,   0.00407468434f,   0.00436321832f,  0.01140441f,      0.00701321801f,  -0.0183733366f,
    -0.0201517064f,  -0.00239650207f,  0.00243783882f,   0.00288469368f,  -0.00159533368f,  -0.00721908081f, -0.00859733578f,
    -0.0114876367f,  -0.0151875401f,   0.00667363824f,   0.00913122296f,  0.000480333925f,  0.00217883289f,  -0.0252871942f,
    -0.0294938534f,  0.00496590463f,   0.00342172477f,   -0.00507109007f, 0.00052927353f,   -0.00514350506f, -0.00724117411f,
    0.00405322993f,  0.00558010628f,   -0.0301128719f,   -0.0404343158f,  0.009762845f,     0.0116209816f,   0.0255350936f,
    0.0269542076f,   -0.0459245257f,   -0.0448880978f,   -0.00663326029f, -0.00281733717f,  0.0356481858f,   0.0208065454f,
    0.00611818815f,  0.00280484767f,   -0.0518141054f,   -0.0673529878f,  0.00679622171f,   0.000986577477f, 0.00555253448f,
    0.0170713663f,   -0.000952354225f, -0.0183044355f,   0.0128310155f,   0.0125955297f,    -0.00814016722f, 0.00160852191f,
    -0.00184615597f, -0.016711222f,    0.00931041688f,   0.0130750732f,   -0.0126254233f,   -0.0171375461f,  0.0102047706f,
    0.00984577369f,  0.00833257847f,   0.010580658f,     -0.0102741513f,  -0.0170399584f,   0.011224932f,    0.00825174619f,
    0.00539993867f,  0.00552026276f,   0.00324188895f,   0.0022799978f,   -0.000944189553f, -0.00378768216f, -0.00319208042f,
    -0.00322255027f, 0.00533863064f,   0.0047657094f,    0.0109240431f,   0.00487873191f,   0.000834427134f, 0.0029640696f,
    -0.00256715529f, 0.00176816969f};
// Filter_Model1_Mode1
constexpr float digest10[]{
    // Model 1, mode 1: routing 2, filter 2 at model 2, mode 2; filter 2 goes off at 2741.
    9.99436088e-06f,  1.33624335e-05f,  -0.000635174511f, -8.89615476e-05f, -0.00468453113f,  -0.00588850072f,  0.000304591958f,
    0.000736048853f,  -0.00131134188f,  -0.000389847875f, -3.85628337e-05f, -0.0017547434f,   -0.000116122901f, 0.00113558758f,
    -0.00668010255f,  -0.00820820499f,  0.000210359198f,  0.000249979086f,  -0.000178257076f, 0.000555472507f,  -0.00687360717f,
    -0.00257767132f,  0.000515240128f,  -0.00124835386f,  -0.000915379263f, -0.000133886686f, -0.00790381245f,  0.00140973472f,
    0.000843733025f,  -0.00156956282f,  -0.00407438725f,  -0.000352768635f, -0.00434760517f,  -0.00322705135f,  0.00162528886f,
    0.00167584361f,   -0.00609126873f,  -0.00436919322f,  -0.00257487362f,  -0.00533182686f,  -0.000466364756f, 0.00116710772f,
    -0.00159061293f,  -0.00372147281f,  -0.00129114348f,  -0.00371823879f,  -0.000399671233f, -0.00171079475f,  0.00169432652f,
    -0.0019195301f,   -0.000526997435f, -0.00334634585f,  0.000934054377f,  -0.00063831266f,  0.00110805174f,   0.000658288714f,
    0.000126184532f,  -0.00495157903f,  0.00134912052f,   -0.000730326632f, 0.000899736711f,  0.000749350176f,  0.000551428064f,
    -0.000836353167f, -5.98294282e-05f, -0.000699429016f, 0.00118674291f,   -0.000108342596f, 0.00100020168f,   -0.000923224725f,
    0.00185317395f,   -0.000109762354f, 0.000633150339f,  0.000384361076f,  -0.000569739845f, -0.00219448749f,  -0.00229206053f,
    0.00312122097f,   0.000930331531f,  0.000484572229f,  0.000682725571f,  -0.000778137648f, 0.00513213733f,   0.00266168616f,
    0.00168259128f,   2.47789012e-05f,  -0.00600095885f,  -0.0042694821f,   0.000450070133f,  6.40084108e-05f,  -0.000811695121f,
    -0.00141952652f,  0.00127820228f,   0.0011460043f,    0.00391757861f,   0.000934142154f,  0.00336869317f,   -0.00485724863f,
    -0.00116008951f,  0.000366219785f};
// Filter_Model1_Mode2
constexpr float digest11[]{
    // Model 1, mode 2: routing 0, filter 2 at model 2, mode 3; filter 1 moves to mode 0 at 2741.
    1.00171083e-05f, 1.33867834e-05f,  -0.000606756425f, -4.43904037e-06f, -0.00605459837f, -0.00720849121f, 0.000901419087f,
    0.00160682586f,  -0.000856718456f, 7.15774659e-05f,  -0.00060110644f,  -0.00395314675f, 0.000597061124f, 0.00315920287f,
    -0.0156513583f,  -0.0156066958f,   0.00376722962f,   0.00399770308f,   0.0129327616f,   0.0115684848f,   -0.0180136114f,
    -0.0174797717f,  -0.00194433145f,  -0.000808971352f, 0.0105316518f,    0.00993369054f,  -0.00462595792f, 0.000206735771f,
    -0.00989207439f, -0.0142174f,      0.00736230845f,   0.00953630172f,   0.0011625659f,   0.00661659753f,  -0.0138477385f,
    -0.0185281001f,  0.0073224348f,    0.00883055292f,   -0.0044260947f,   0.00184388238f,  -0.00494861417f, -0.0111174788f,
    0.00681657996f,  0.0105378302f,    -0.0213430189f,   -0.0244049802f,   0.0079748258f,   0.00763973361f,  0.0198024716f,
    0.0205448046f,   -0.0311570857f,   -0.0311064031f,   -8.46585244e-05f, -0.00181381451f, 0.0208422914f,   0.0156244002f,
    0.00347111723f,  0.00303067453f,   -0.0616396517f,   -0.0758672729f,   0.0217203163f,   0.0174952373f,   0.0141320964f,
    0.029099727f,    0.00374228554f,   -0.0452308953f,   0.0438346006f,    0.0424260348f,   -0.0242607556f,  0.0138093671f,
    -0.0284176208f,  -0.0517882146f,   0.051802922f,     0.0628653541f,    -0.0739038363f,  -0.113961644f,   0.037559282f,
    0.0386648253f,   0.0969619527f,    0.12019033f,      -0.142001808f,    -0.14236711f,    -0.0385806561f,  -0.0478943363f,
    0.101349756f,    0.0729934126f,    0.0333352536f,    0.0277771428f,    -0.080644846f,   -0.069518514f,   0.0447680093f,
    0.0467523001f,   0.0270632412f,    0.0353832133f,    -0.0225030668f,   -0.0456178114f,  0.0302407667f,   0.0235074032f,
    0.0228810981f,   0.0384917408f};
// Filter_Model1_Mode3
constexpr float digest12[]{
    // Model 1, mode 3: routing 1, filter 2 at model 2, mode 0; filter 2 goes off at 2741.
    1.00000807e-05f, 1.33664071e-05f, -0.000572295161f, 0.000100773796f, -0.00725516584f, -0.00837536249f, 0.00175775378f,
    0.00264299288f,  0.000245932169f, 9.94579605e-05f,  -0.00266629201f, -0.00573023036f, 0.00147534639f,  0.00504776975f,
    -0.0293881185f,  -0.0279345401f,  0.00624532811f,   0.00634198822f,  0.0285307001f,   0.0275656916f,   -0.0401003174f,
    -0.0333861113f,  -0.00464403955f, -0.00439756969f,  0.0223288536f,   0.0228151809f,   -0.0102389064f,  0.00761655113f,
    -0.0222569164f,  -0.0311675407f,  0.0226247516f,    0.0357012637f,   -0.001000455f,   0.0219854005f,   -0.0398120172f,
    -0.0547549836f,  0.0205854923f,   0.0342552736f,    -0.0166676324f,  0.0117979553f,   -0.0170115251f,  -0.0294838622f,
    0.016148176f,    0.02836762f,     -0.0738186613f,   -0.082764335f,   0.0233792868f,   0.0329143107f,   0.0610013865f,
    0.0772622004f,   -0.112101071f,   -0.111708425f,    -0.011689228f,   -0.0154290404f,  0.0776851773f,   0.0562169962f,
    0.00547762774f,  0.00988871884f,  -0.0763293952f,   -0.0571233891f,  0.036849618f,    0.0484555997f,   0.0127482843f,
    0.017055463f,    0.00166049844f,  -0.0460883938f,   0.0370535664f,   0.0433059447f,   -0.0303042512f,  0.00897574797f,
    -0.0275981575f,  -0.0467295684f,  0.0482104458f,    0.0601520203f,   -0.0858366117f,  -0.120088033f,   0.0379723087f,
    0.0385132544f,   0.0959711596f,   0.11889948f,      -0.150647745f,   -0.148141772f,   -0.0294619445f,  -0.0448286794f,
    0.0973455831f,   0.0792652443f,   0.03457487f,      0.0305388533f,   -0.0853569359f,  -0.0751284137f,  0.0412148833f,
    0.0466386937f,   0.0281437077f,   0.0427218415f,    -0.0113368165f,  -0.0451360829f,  0.038729161f,    0.0351407193f,
    0.0178611353f,   0.0472202413f};
// Filter_Model2_Mode0
constexpr float digest13[]{
    // Model 2, mode 0: routing 2, filter 1 at drive 0.5, filter 2 at model 0, mode 1, undriven;
    // filter 1 moves to mode 2 at 2741.
    9.98768883e-06f, 1.33519288e-05f,  -0.000561769411f, 3.46617126e-05f,  -0.0057089366f,  -0.00712538511f,  0.00106464431f,
    0.00161986286f,  -0.000531514641f, 0.000827799493f,  -0.000991529785f, -0.00391519116f, 0.00109146407f,   0.00342279347f,
    -0.015189304f,   -0.0171362776f,   0.00419447152f,   0.00459664641f,   0.0123531185f,   0.0117013026f,    -0.0186945759f,
    -0.0244164076f,  -0.00270303758f,  0.00344055542f,   0.00405528629f,   0.00592910126f,  -0.00403628265f,  -0.0074007255f,
    -0.0117894113f,  -0.0158892609f,   0.00383843947f,   0.00872811023f,   0.00424485374f,  0.00751254288f,   -0.0216260552f,
    -0.0323287621f,  0.00437037461f,   0.00569151528f,   -2.04935695e-05f, 0.00739105139f,  -0.00722668832f,  -0.0132241622f,
    0.00748125091f,  0.0139212962f,    -0.0259472337f,   -0.0500757396f,   0.00800071191f,  0.0124462526f,    0.0282939542f,
    0.0477542244f,   -0.0407010056f,   -0.0589579605f,   -0.00967131648f,  -0.0119232666f,  0.0360313021f,    0.0348207317f,
    0.010145939f,    0.0090923151f,    -0.0513832346f,   -0.0678098872f,   0.00599689782f,  -0.000980720739f, 0.00509992149f,
    0.0164551735f,   -0.00237266882f,  -0.020101577f,    0.0111034056f,    0.00923791807f,  -0.00850357581f,  0.00163106783f,
    -0.00029255572f, -0.0171269141f,   0.00423354004f,   0.00885151513f,   -0.00916304346f, -0.0133684734f,   0.00806878135f,
    0.00139433949f,  0.0010352846f,    0.00485058734f,   -0.00167288014f,  -0.00551080611f, 0.0119085647f,    0.00617198367f,
    0.00229031453f,  0.00106739195f,   0.00182949204f,   -0.00184674386f,  0.00112278888f,  -0.00174460118f,  -0.00114870968f,
    -0.00370626897f, 0.00246513728f,   0.00381879066f,   0.0113437353f,    0.00333310943f,  0.000594207027f,  -0.000256581261f,
    -0.00624128012f, -0.000256233528f};
// Filter_Model2_Mode1
constexpr float digest14[]{
    // Model 2, mode 1: routing 0, filter 2 at model 0, mode 2; filter 2 goes off at 2741.
    9.99609983e-06f,  1.33641433e-05f,  -0.000635008502f, -9.37161458e-05f, -0.00468778657f,  -0.00587147567f,  0.000253258855f,
    0.000719794945f,  -0.00133872742f,  -0.000329472328f, 0.000218788147f,  -0.00148065866f,  -0.000380435464f, 0.000642077881f,
    -0.00538430922f,  -0.00487886649f,  0.00148119358f,   0.00167548284f,   0.00161806867f,   0.00054503337f,   -0.0023947265f,
    -0.00210528192f,  -0.000303567504f, 0.000264849863f,  -0.000164131648f, -0.00162304984f,  -0.000491913583f, -0.000438967167f,
    -0.000627923524f, -0.000694376591f, 0.000150605221f,  -0.000450181047f, 0.000292747602f,  0.000666974403f,  -0.000529327779f,
    -0.000799083384f, -0.000380257639f, -0.000911366253f, 0.000194928216f,  0.000514098734f,  0.000466118683f,  0.000628565846f,
    -0.000236846288f, -0.000352351897f, 0.000736282498f,  -0.000379691046f, 0.000245215953f,  0.000215887776f,  0.000241945818f,
    -4.65794474e-05f, 0.000199584087f,  2.32289494e-05f,  0.000284831971f,  -0.000537345593f, -0.00117191335f,  0.000364135281f,
    -0.00092862884f,  -0.000463848643f, 0.000958774355f,  -0.0001765997f,   0.000234594845f,  -3.33293174e-05f, -0.000749584171f,
    0.00030252384f,   3.53188734e-05f,  9.78922526e-06f,  0.00160992541f,   -0.000451653381f, -0.00107859506f,  -0.00092725514f,
    0.00216546655f,   -0.000472717249f, 0.00111722201f,   0.00102992519f,   -0.00232405006f,  -0.00248716469f,  0.00107395253f,
    0.00476816716f,   0.000762337353f,  0.000614660501f,  0.00101754838f,   -0.00103557075f,  0.00464562466f,   0.00204693992f,
    7.90514896e-05f,  -0.000220635848f, -0.00860052649f,  -0.00422624638f,  1.86057441e-05f,  -0.000138807431f, -0.00315274834f,
    -0.0027227127f,   0.00279856799f,   0.00145773566f,   0.003448918f,     0.000609281182f,  -0.000714741123f, -0.00989318173f,
    0.000662760343f,  0.000951118476f};
// Filter_Model2_Mode2
constexpr float digest15[]{
    // Model 2, mode 2: routing 1, filter 2 at model 0, mode 3; filter 1 moves to mode 0 at 2741.
    1.00159332e-05f, 1.3385009e-05f,   -0.000594682468f, 2.53561539e-05f,  -0.00608831644f, -0.00727892853f, 0.0010328528f,
    0.00170262367f,  -0.000764008611f, 0.00122094003f,   -0.000766621379f, -0.00399041269f, 0.00194303156f,  0.00498882215f,
    -0.0153409215f,  -0.0149744311f,   0.00653651124f,   0.00601274008f,   0.0176191516f,   0.015691679f,    -0.0218765512f,
    -0.0207959544f,  -0.00476895412f,  -0.00330870459f,  0.0198089853f,    0.0157514345f,   0.00558201596f,  0.00460512284f,
    -0.0161816366f,  -0.0141559513f,   0.00344046811f,   -0.000463866774f, 0.0146338996f,   0.0213140212f,   -0.00767655624f,
    -0.0136226136f,  0.00994143449f,   0.00251662638f,   0.00398498168f,   0.0198825151f,   -0.0116924057f,  -0.0158133321f,
    0.0202915408f,   0.0256859139f,    -0.027066052f,    -0.0297625996f,   0.0103709837f,   0.00897416845f,  0.0501183271f,
    0.0562971495f,   -0.0595476143f,   -0.0496417694f,   -0.0182693619f,   -0.0223765839f,  0.0580477007f,   0.0498708263f,
    0.0224151965f,   0.0209518187f,    -0.064312607f,    -0.0779504701f,   0.0181699228f,   0.012143001f,    0.0206371974f,
    0.0402237065f,   0.0043834406f,    -0.041959852f,    0.0400472879f,    0.0331985801f,   -0.0143559799f,  0.0302916858f,
    -0.0311463997f,  -0.0551562794f,   0.0711762458f,    0.0838009641f,    -0.0816293731f,  -0.103777662f,   0.0253954586f,
    0.0221925639f,   0.115540944f,     0.136975348f,     -0.135533214f,    -0.126335248f,   -0.0459649004f,  -0.057606943f,
    0.0918253735f,   0.0878179595f,    0.0372701548f,    0.0314044729f,    -0.0845417976f,  -0.0745362267f,  0.0200548731f,
    0.0185283478f,   0.0499171317f,    0.0679821745f,    -0.0185692851f,   -0.0403395891f,  0.000651732436f, -0.00596115133f,
    0.0418722369f,   0.0663606524f};
// Filter_Model2_Mode3
constexpr float digest16[]{
    // Model 2, mode 3: routing 2, filter 2 at model 0, mode 0 with drive 0.6; filter 2 goes off at
    // 2741.
    1.00039761e-05f, 1.3369031e-05f,  -0.000536251406f, 0.000127696243f, -0.00746242749f, -0.00861832965f, 0.00180798536f,
    0.00251450879f,  0.000319984392f, 0.00164260122f,   -0.00134288776f, -0.0060376809f,  0.00275836326f,  0.00684085814f,
    -0.0285007395f,  -0.0281112678f,  0.00855809171f,   0.00837213546f,  0.0330591425f,   0.0296112224f,   -0.0411826335f,
    -0.0404588282f,  -0.00552901905f, -0.000881269574f, 0.0274298321f,   0.0247298349f,   -0.00105148263f, 0.00136466848f,
    -0.027855942f,   -0.0308348387f,  0.0192250647f,    0.0255204458f,   0.012004815f,    0.022251714f,    -0.0434778109f,
    -0.0540444031f,  0.0228498746f,   0.0241285693f,    -0.00425382424f, 0.017805215f,    -0.0213103257f,  -0.0297719352f,
    0.0258326624f,   0.0341855176f,   -0.0729670525f,   -0.0859943926f,  0.0239876583f,   0.0236579143f,   0.0793232396f,
    0.0896108896f,   -0.114985339f,   -0.109497905f,    -0.0168109592f,  -0.0175477266f,  0.0960012376f,   0.0646225065f,
    0.0224603731f,   0.0169388559f,   -0.0835826993f,   -0.068742685f,   0.037889652f,    0.0437570103f,   0.0281694885f,
    0.0347136036f,   0.00718683004f,  -0.0518247411f,   0.0339988358f,   0.0337036103f,   -0.0194971766f,  0.0222782288f,
    -0.0289064907f,  -0.0471554846f,  0.0564801581f,    0.0654419437f,   -0.0852465779f,  -0.120699555f,   0.030684201f,
    0.0292302463f,   0.102078222f,    0.128799424f,     -0.144642264f,   -0.14314115f,    -0.0408981666f,  -0.0548961423f,
    0.0976446494f,   0.0796799138f,   0.0338764898f,    0.0299196243f,   -0.0842268467f,  -0.072187528f,   0.0323191211f,
    0.0383047946f,   0.035828393f,    0.0455736741f,    -0.0132138077f,  -0.041601412f,   0.0244837068f,   0.0242893789f,
    0.0249910001f,   0.0469773933f};

// One entry per scenario in the order of scenarios(). Each count comes from its array through
// std::size, so the length check compares against the table as written, and the energies are the
// 17-digit values printed with each table.
const StoredDigest storedDigests[]{
    {digest0, std::size (digest0), {76.708603951792838, 82.591283497371137}},
    {digest1, std::size (digest1), {55.55632639378036, 54.787770373967305}},
    {digest2, std::size (digest2), {55.385634956415423, 82.00858084694103}},
    {digest3, std::size (digest3), {23.794206093971695, 28.561459749857033}},
    {digest4, std::size (digest4), {94.690405551588555, 93.925852517219212}},
    {digest5, std::size (digest5), {0.92066209285147815, 1.2694203582928956}},
    {digest6, std::size (digest6), {0.049032928882732953, 0.083429653582059005}},
    {digest7, std::size (digest7), {8.3900933764107961, 8.989588945621259}},
    {digest8, std::size (digest8), {9.4149392201521245, 11.657839161335323}},
    {digest9, std::size (digest9), {1.2252465337481895, 1.6443198014484548}},
    {digest10, std::size (digest10), {0.052333926600250859, 0.046850115329476548}},
    {digest11, std::size (digest11), {9.1410611816784808, 9.9893379499790242}},
    {digest12, std::size (digest12), {12.167724645966777, 13.321194510150177}},
    {digest13, std::size (digest13), {1.1330070671609953, 1.888139765479699}},
    {digest14, std::size (digest14), {0.049886293722015244, 0.028690499332373727}},
    {digest15, std::size (digest15), {9.5111810998969819, 10.515883411739132}},
    {digest16, std::size (digest16), {12.686993243195943, 13.528848494337621}},
};

// Plain array access; the test checks the index against storedDigestCount before calling.
const StoredDigest& storedDigest (size_t index)
{
    return storedDigests[index];
}

size_t storedDigestCount()
{
    // Seventeen, the count scenarios() must also give.
    return std::size (storedDigests);
}
} // namespace
