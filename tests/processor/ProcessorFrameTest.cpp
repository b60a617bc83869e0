/*
 * Tests the processor as a host sees it: its fixed answers to host queries, the output layouts it
 * accepts, and how the output parameter maps to a gain. It also covers panic and all-sound-off
 * handling, the output meters, and the ramp applied when output changes. renderTwins drives two
 * fresh processors with the same held chord, block by block, and changes only the second one, so
 * comparing their channel-0 samples isolates that change. This relies on identically prepared
 * processors rendering identical samples, which the truncated all-sound-off test confirms before
 * its change.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A layout with one output bus of the given set and no input buses, which is the shape
// isBusesLayoutSupported is asked about below.
juce::AudioProcessor::BusesLayout outputLayout (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (set);
    return layout;
}
} // namespace

// There is only one program; even after setCurrentProgram(3) and a rename, any index, including 5,
// still reports the current preset's name.
TEST (ProcessorFrame, AnswersHostQueries)
{
    SolvaneOrvinXAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Solvane Orvin X");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 100.0);
    EXPECT_TRUE (processor.hasEditor());
    // No input channels and two outputs by default, so the processor is driven only by MIDI.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (5), processor.getCurrentPresetName());
    EXPECT_EQ (processor.getProgramName (0), processor.getCurrentPresetName());
}

TEST (ProcessorFrame, SupportsMonoAndStereoOutputOnly)
{
    SolvaneOrvinXAudioProcessor processor;

    // Only one- and two-channel outputs pass; a disabled bus and the three- and six-channel
    // layouts are refused.
    const std::pair<juce::AudioChannelSet, bool> cases[] = {
        { juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::disabled(), false },
        { juce::AudioChannelSet::createLCR(), false },
        { juce::AudioChannelSet::create5point1(), false },
    };
    for (const auto& [set, supported] : cases)
    {
        SCOPED_TRACE (set.getDescription());
        EXPECT_EQ (processor.isBusesLayoutSupported (outputLayout (set)), supported);
    }
}

// The expected gains are -3 dB at 33/39 and about +3 dB at 1, so each 1/39 of the parameter is one
// decibel. Values at or below 0 give true silence, and values above 1 clamp to the +3 dB gain.
TEST (ProcessorFrame, MapsTheOutputParameterToGain)
{
    const std::pair<float, float> cases[] = {
        { -0.5f, 0.0f }, { 0.0f, 0.0f }, { 33.0f / 39.0f, 0.70794576f }, { 1.0f, 1.4125376f }, { 2.0f, 1.4125376f },
    };
    for (const auto& [p, gain] : cases)
    {
        SCOPED_TRACE (p);
        EXPECT_NEAR (SolvaneOrvinXAudioProcessor::outputGainForParameter (p), gain, 1.0e-5f);
    }

    // The smallest positive setting sits just above -36 dB.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (SolvaneOrvinXAudioProcessor::outputGainForParameter (1.0e-6f)), -36.0f, 1.0e-3f);
}

// Warms the processor up with a held note so the meters hold a real level before the panic.
TEST (ProcessorFrame, PanicGivesOneSilentBlockAndDropsItsMidi)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
    for (int block = 0; block < 8; ++block)
    {
        processor.processBlock (buffer, midi);
        // Cleared so the note-on is sent only in the first block and then held.
        midi.clear();
    }
    const auto metersBefore = processor.getOutputMeterLevels();
    ASSERT_GT (metersBefore.left, 1.0e-3f);

    // Two requests and a controller 120: one panic block, nothing else.
    processor.requestPanic();
    // A second request before the block runs still yields a single panic block, since the block
    // after it renders normally.
    processor.requestPanic();
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.9f), 0);
    midi.addEvent (juce::MidiMessage::allSoundOff (1), 1);
    // Prefilled with 0.5, so an exact zero proves the panic block writes silence rather than
    // leaving the input in place.
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, 256);
    processor.processBlock (buffer, midi);

    // The panic block drops every incoming event, the new note-on included.
    EXPECT_TRUE (midi.isEmpty());
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    const auto metersAfter = processor.getOutputMeterLevels();
    // In the panic block the meters neither decay nor take a new peak.
    EXPECT_EQ (metersAfter.left, metersBefore.left);
    EXPECT_EQ (metersAfter.right, metersBefore.right);

    // The voices were reset: the next block runs the engines again, with nothing to play.
    processor.processBlock (buffer, midi);
    // Checked against 1e-6 rather than exactly 0 because the engines render this block; from here
    // the meter only decays.
    EXPECT_LT (buffer.getMagnitude (0, 256), 1.0e-6f);
    EXPECT_LT (processor.getOutputMeterLevels().left, metersBefore.left);
}

// A buffer with no samples and one with no channels are both processed without touching the
// meters, which stay at 0.
TEST (ProcessorFrame, ZeroLengthAndChannelFreeBlocksAreHarmless)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (44100.0, 128);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);

    juce::AudioBuffer<float> noChannels (0, 64);
    processor.processBlock (noChannels, midi);

    const auto meters = processor.getOutputMeterLevels();
    EXPECT_FLOAT_EQ (meters.left, 0.0f);
    EXPECT_FLOAT_EQ (meters.right, 0.0f);
}

// An unknown ID gives back the caller's fallback, and a known ID returns the stored raw value, so
// the -1 fallback is unused for output.
TEST (ProcessorFrame, ReadParameterFallsBackForUnknownIds)
{
    SolvaneOrvinXAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.readParameter ("noSuchParameter", 0.375f), 0.375f);
    EXPECT_FLOAT_EQ (processor.readParameter ("output", -1.0f),
                     processor.getValueTreeState().getRawParameterValue ("output")->load());
}

namespace
{
// Converts a plain value into the parameter's 0..1 range and sets it as a host would. On an
// unknown ID the ASSERT ends only this helper, and the calling test keeps running.
void setParameter (SolvaneOrvinXAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Four note-ons at sample 0 on channel 1 with velocity 0.9; no note-offs follow, so the notes
// hold.
juce::MidiBuffer heldChord()
{
    juce::MidiBuffer midi;
    for (const auto note : { 48, 55, 60, 64 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
    return midi;
}

// Renders the same notes through two identically prepared processors; the second one is
// changed before block `changeBlock` (before its preparation when that is negative).
struct TwinRender
{
    // Channel-0 samples of every block, joined end to end; reference comes from the processor that
    // is never changed.
    std::vector<float> reference, changed;
};

using TwinChange = std::function<void (SolvaneOrvinXAudioProcessor&, juce::MidiBuffer&)>;

// A change that sets the output parameter to the given plain value and ignores the MIDI buffer.
TwinChange outputChange (float newOutput)
{
    return [newOutput] (SolvaneOrvinXAudioProcessor& processor, juce::MidiBuffer&) { setParameter (processor, "output", newOutput); };
}

// Both processors get the same settings and MIDI, and only the second receives change. It runs
// either before prepareToPlay, when changeBlock is negative, or just before that block is
// processed, where it may also edit the block's MIDI.
TwinRender renderTwins (double sampleRate, int blockSize, int blocks, int changeBlock, const TwinChange& change)
{
    SolvaneOrvinXAudioProcessor a, b;
    TwinRender result;
    if (changeBlock < 0)
    {
        juce::MidiBuffer unused;
        change (b, unused);
    }
    for (auto* processor : { &a, &b })
        processor->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> bufferA (2, blockSize), bufferB (2, blockSize);
    for (int block = 0; block < blocks; ++block)
    {
        // The chord is sent only in block 0; later blocks carry no events, so the notes ring on.
        auto midiA = block == 0 ? heldChord() : juce::MidiBuffer {};
        auto midiB = midiA;
        if (block == changeBlock)
            change (b, midiB);
        // Both buffers are cleared before every block, so each block's output comes from the
        // processors and never from the previous block's samples.
        bufferA.clear();
        bufferB.clear();
        a.processBlock (bufferA, midiA);
        b.processBlock (bufferB, midiB);
        result.reference.insert (result.reference.end(), bufferA.getReadPointer (0), bufferA.getReadPointer (0) + blockSize);
        result.changed.insert (result.changed.end(), bufferB.getReadPointer (0), bufferB.getReadPointer (0) + blockSize);
    }
    return result;
}
} // namespace

// At 48 kHz the ramp lasts floor(48000 * 0.025) = 1200 samples, so the change at block 10 starts
// at sample 4800 and completes at 6000.
TEST (ProcessorFrame, OutputLevelRampsLinearlyOver25Milliseconds)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    constexpr int changeBlock = 10;
    const auto twins = renderTwins (sampleRate, blockSize, 16, changeBlock, outputChange (1.0f));

    SolvaneOrvinXAudioProcessor probe;
    // startGain uses a fresh processor's default output, which is the value both twins start from.
    const auto startGain = SolvaneOrvinXAudioProcessor::outputGainForParameter (probe.readParameter ("output", 0.0f));
    const auto endGain = SolvaneOrvinXAudioProcessor::outputGainForParameter (1.0f);
    const int rampSamples = static_cast<int> (std::floor (sampleRate * 0.025));
    const int start = changeBlock * blockSize;

    int compared = 0;
    for (int i = 0; i < static_cast<int> (twins.reference.size()); ++i)
    {
        // Near-silent samples are skipped so that dividing by tiny values cannot dominate the
        // ratio.
        if (std::abs (twins.reference[static_cast<size_t> (i)]) < 1.0e-3f)
            continue;
        const auto ratio = twins.changed[static_cast<size_t> (i)] / twins.reference[static_cast<size_t> (i)];
        // The first sample of the change block already carries part of the step: sample 4800 gives
        // progress 1/1200, and from sample 5999 on the progress is 1.
        const auto progress = juce::jlimit (0.0f, 1.0f, static_cast<float> (i - start + 1) / static_cast<float> (rampSamples));
        const auto expected = i < start ? 1.0f : (startGain + (endGain - startGain) * progress) / startGain;
        ASSERT_NEAR (ratio, expected, 2.0e-3f) << "sample " << i;
        ++compared;
    }
    // Requiring more than 1000 compared samples keeps the check from passing on near-silence.
    EXPECT_GT (compared, 1000);
}

// An output change made before prepareToPlay must apply without a ramp, so the full gain ratio
// holds from the very first sample.
TEST (ProcessorFrame, FirstBlockAfterPreparePlaysAtThePreparedGain)
{
    const auto twins = renderTwins (48000.0, 256, 4, -1, outputChange (1.0f));

    SolvaneOrvinXAudioProcessor probe;
    const auto expected = SolvaneOrvinXAudioProcessor::outputGainForParameter (1.0f)
                          / SolvaneOrvinXAudioProcessor::outputGainForParameter (probe.readParameter ("output", 0.0f));
    int compared = 0;
    for (size_t i = 0; i < twins.reference.size(); ++i)
    {
        if (std::abs (twins.reference[i]) < 1.0e-4f)
            continue;
        ASSERT_NEAR (twins.changed[i] / twins.reference[i], expected, 1.0e-3f) << "sample " << i;
        ++compared;
    }
    EXPECT_GT (compared, 100);
}

TEST (ProcessorFrame, OutputAtZeroIsExactSilenceAfterTheRamp)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 441;
    // At 44.1 kHz the ramp lasts floor(1102.5) = 1102 samples, so from sample 2205 + 1102 = 3307
    // on, every sample must be exactly zero.
    const auto twins = renderTwins (sampleRate, blockSize, 12, 5, outputChange (0.0f));

    const auto silentFrom = 5 * blockSize + static_cast<int> (std::floor (sampleRate * 0.025));
    float before = 0.0f;
    for (int i = 0; i < 5 * blockSize; ++i)
        before = std::max (before, std::abs (twins.changed[static_cast<size_t> (i)]));
    // The changed twin was audible before the change, so the later silence comes from the ramp to
    // zero.
    EXPECT_GT (before, 1.0e-3f);
    for (size_t i = static_cast<size_t> (silentFrom); i < twins.changed.size(); ++i)
        ASSERT_EQ (twins.changed[i], 0.0f) << i;
}

// Meters decay by a factor of e for every 0.4 s of samples rather than per block, checked at three
// block sizes.
TEST (ProcessorFrame, MetersFallByEPerFourTenthsOfASecondWhateverTheBlockSize)
{
    constexpr double sampleRate = 48000.0;
    std::vector<float> fallen;
    for (const int blockSize : { 64, 1000, 4800 })
    {
        SCOPED_TRACE (blockSize);
        SolvaneOrvinXAudioProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);

        auto chord = heldChord();
        processor.processBlock (buffer, chord);
        // Plays the held chord for at least 9600 samples (0.2 s): 150 blocks of 64, 10 of 1000 or
        // 2 of 4800.
        for (int done = blockSize; done < 9600; done += blockSize)
        {
            juce::MidiBuffer none;
            processor.processBlock (buffer, none);
        }

        // Silence the output, wait for the ramp, then watch 0.5 s (a whole number of
        // blocks for every size here) of pure decay: e^-1.25 at e per 0.4 s.
        setParameter (processor, "output", 0.0f);
        // 4800 samples (0.1 s) is well past the 1200-sample ramp, so the output is exactly zero
        // from then on and the meters see no new peaks.
        for (int done = 0; done < 4800; done += blockSize)
        {
            juce::MidiBuffer none;
            processor.processBlock (buffer, none);
        }
        const auto start = processor.getOutputMeterLevels();
        ASSERT_GT (start.left, 1.0e-3f);
        for (int done = 0; done < 24000; done += blockSize)
        {
            juce::MidiBuffer none;
            processor.processBlock (buffer, none);
        }
        const auto end = processor.getOutputMeterLevels();
        // The tight tolerance requires the per-block decay to compound to the same total whether
        // it is applied in 375, 24 or 5 blocks.
        EXPECT_NEAR (end.left / start.left, std::exp (-1.25f), 1.0e-4f);
        EXPECT_NEAR (end.right / start.right, std::exp (-1.25f), 1.0e-4f);
    }
}

// With the output ramp at rest, each block's meter is exactly the larger of the fallen meter and
// the block's largest output sample, for block sizes that do and do not split into fours.
TEST (ProcessorFrame, MetersTakeEachBlocksExactPeak)
{
    constexpr double sampleRate = 48000.0;
    for (const int blockSize : {37, 512})
    {
        SCOPED_TRACE (blockSize);
        SolvaneOrvinXAudioProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        // Per-block factor exp(-blockSize / (0.4 * sampleRate)); for example, 512 samples at 48
        // kHz give exp(-0.02667), about 0.9737.
        const auto decay = std::exp (static_cast<float> (blockSize) / (-0.4f * static_cast<float> (sampleRate)));

        SolvaneOrvinXAudioProcessor::OutputMeterLevels expected;
        for (int block = 0; block < 60; ++block)
        {
            auto midi = block == 0 ? heldChord() : juce::MidiBuffer{};
            processor.processBlock (buffer, midi);
            float peaks[2]{};
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    peaks[channel] = std::max (peaks[channel], std::abs (buffer.getSample (channel, i)));
            // Exact float equality: the meter must use this same decay expression and take the
            // true maximum of each channel, including the leftover samples of a 37-sample block.
            expected = {std::max (expected.left * decay, peaks[0]), std::max (expected.right * decay, peaks[1])};

            const auto meters = processor.getOutputMeterLevels();
            ASSERT_EQ (meters.left, expected.left) << "block " << block;
            ASSERT_EQ (meters.right, expected.right) << "block " << block;
        }
        // Proves the chord actually produced a level, so the loop was not comparing zeros.
        EXPECT_GT (expected.left, 1.0e-3f);
    }
}

// With a one-channel output, the right meter copies the left, which the earlier check shows is
// above 1e-3.
TEST (ProcessorFrame, MonoOutputMetersBothSidesAlike)
{
    SolvaneOrvinXAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (1, 512);
    for (int block = 0; block < 20; ++block)
    {
        auto midi = block == 0 ? heldChord() : juce::MidiBuffer {};
        processor.processBlock (buffer, midi);
    }
    const auto meters = processor.getOutputMeterLevels();
    EXPECT_GT (meters.left, 1.0e-3f);
    EXPECT_EQ (meters.left, meters.right);
}

// The change at block 20 of 24 adds a truncated controller message; twin differences are measured
// on each side of sample 20 * 512.
TEST (ProcessorFrame, AllSoundOffCutShortAfterItsNumberStillResetsTheEffects)
{
    // Two bytes only: the voices ignore it, the effects chain is reset all the same.
    const auto twins = renderTwins (44100.0, 512, 24, 20, [] (SolvaneOrvinXAudioProcessor&, juce::MidiBuffer& midi) {
        // Status 0xb0 is a control change on channel 1 and 120 is all sound off, with the value
        // byte missing.
        const juce::uint8 truncated[] = { 0xb0, 120 };
        midi.addEvent (truncated, 2, 0);
        // Confirms the MIDI buffer stored the two-byte length as given.
        ASSERT_EQ ((*midi.begin()).numBytes, 2);
    });

    float before = 0.0f, after = 0.0f;
    for (size_t i = 0; i < twins.reference.size(); ++i)
    {
        auto& peak = i < 20 * 512 ? before : after;
        peak = std::max (peak, std::abs (twins.changed[i] - twins.reference[i]));
    }
    // A zero difference before the change shows the twins render identically, so any later
    // difference comes from the effects reset.
    EXPECT_EQ (before, 0.0f);
    EXPECT_GT (after, 1.0e-4f);
}

// Sets reverb amount, mix and size to their maximum and plays 40 blocks before the cut.
TEST (ProcessorFrame, AllSoundOffCutsTheEffectTails)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    setParameter (processor, "reverb", 1.0f);
    setParameter (processor, "reverbMix", 1.0f);
    setParameter (processor, "reverbSize", 1.0f);

    juce::AudioBuffer<float> buffer (2, 512);
    for (int block = 0; block < 40; ++block)
    {
        auto midi = block == 0 ? heldChord() : juce::MidiBuffer {};
        processor.processBlock (buffer, midi);
    }

    // Two controller-120 messages: the voices of channel 1 stop and the tails are cut.
    juce::MidiBuffer cut;
    cut.addEvent (juce::MidiMessage::allSoundOff (1), 0);
    cut.addEvent (juce::MidiMessage::allSoundOff (1), 100);
    processor.processBlock (buffer, cut);
    // Four more blocks with no events; the last one must be below 1e-6 on channel 0.
    for (int block = 0; block < 4; ++block)
    {
        juce::MidiBuffer none;
        processor.processBlock (buffer, none);
    }
    EXPECT_LT (buffer.getMagnitude (0, 512), 1.0e-6f);
}

// Needs more than five factory presets so that preset 5 exists to move away from the first one.
TEST (ProcessorFrame, ResetToInitialSoundRestoresTheFirstFactoryPresetAndPanics)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    ASSERT_GT (processor.getBuiltInFactoryPresetCount(), 5);
    const auto first = processor.getPresetData (0);

    processor.loadFactoryPreset (5);
    // Pushes mainDynamics to the opposite side of 0.5 from preset 0's value, so the restored value
    // cannot match by chance.
    setParameter (processor, "mainDynamics", first.mainDynamics > 0.5f ? 0.1f : 0.9f);
    processor.resetToInitialSound();

    // The reset returns to preset index 0 and marks it as factory, undoing the load of preset 5.
    EXPECT_EQ (processor.getCurrentPresetIndex(), 0);
    EXPECT_TRUE (processor.isCurrentPresetFactory());
    EXPECT_EQ (processor.getCurrentPresetName(), first.name);
    EXPECT_NEAR (processor.readParameter ("mainDynamics", -1.0f), first.mainDynamics, 1.0e-3f);

    // The reset also asked for a panic: the next block drops its notes and stays silent.
    juce::AudioBuffer<float> buffer (2, 256);
    auto chord = heldChord();
    processor.processBlock (buffer, chord);
    EXPECT_TRUE (chord.isEmpty());
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
}

// releaseResources sets both meters to zero even though playing the chord had raised them above
// 1e-3.
TEST (ProcessorFrame, ReleaseResourcesClearsTheMeters)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int block = 0; block < 8; ++block)
    {
        auto midi = block == 0 ? heldChord() : juce::MidiBuffer {};
        processor.processBlock (buffer, midi);
    }
    ASSERT_GT (processor.getOutputMeterLevels().left, 1.0e-3f);

    processor.releaseResources();
    const auto meters = processor.getOutputMeterLevels();
    EXPECT_EQ (meters.left, 0.0f);
    EXPECT_EQ (meters.right, 0.0f);
}
