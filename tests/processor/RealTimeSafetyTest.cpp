/*
 * Drives the processor's block callback with dense random MIDI and random automation of every
 * parameter, across three sample-rate and block-size pairs. The heap allocation counter is scoped
 * to each processBlock call, and the call must allocate nothing. Every output sample must also be
 * finite. denseMidi builds each block's events before the counter starts, so the MidiBuffer's own
 * allocations are not counted.
 */
#include "AllocationCounter.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::MidiBuffer denseMidi (juce::Random& random, int blockSize, int block)
{
    juce::MidiBuffer midi;
    // Forty events per block, each at a random position on a random channel 1–16. nextInt (9)
    // makes note-ons three times as likely as each other kind, since cases 0–2 all add one. Value
    // 8 falls to the default, a sysex message.
    for (int i = 0; i < 40; ++i)
    {
        const auto position = random.nextInt (blockSize);
        const auto channel = 1 + random.nextInt (16);
        switch (random.nextInt (9))
        {
            case 0:
            case 1:
            case 2: midi.addEvent (juce::MidiMessage::noteOn (channel, random.nextInt (128), random.nextFloat()), position); break;
            case 3: midi.addEvent (juce::MidiMessage::noteOff (channel, random.nextInt (128)), position); break;
            // CC 64 (sustain pedal) is toggled fully on or fully off, and pitchWheel takes the
            // 14-bit range 0..16383.
            case 4: midi.addEvent (juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : 0), position); break;
            case 5: midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), position); break;
            case 6: midi.addEvent (juce::MidiMessage::channelPressureChange (channel, random.nextInt (128)), position); break;
            case 7: midi.addEvent (juce::MidiMessage::controllerEvent (channel, 1, random.nextInt (128)), position); break;
            default:
            {
                // A 300-byte sysex body whose bytes are all below 128, so each is a valid MIDI
                // data byte.
                juce::uint8 payload[300];
                for (auto& byte : payload)
                    byte = static_cast<juce::uint8> (random.nextInt (128));
                midi.addEvent (juce::MidiMessage::createSysExMessage (payload, static_cast<int> (sizeof (payload))), position);
            }
        }
    }
    // Channel-wide messages are added on block residues 3 mod 7, 5 mod 11 and 9 mod 13, so block 3
    // gets all-notes-off and block 5 gets all-sound-off. CC 121 with value 0 is
    // reset-all-controllers.
    if (block % 7 == 3)
        midi.addEvent (juce::MidiMessage::allNotesOff (1 + random.nextInt (16)), random.nextInt (blockSize));
    if (block % 11 == 5)
        midi.addEvent (juce::MidiMessage::allSoundOff (1 + random.nextInt (16)), random.nextInt (blockSize));
    if (block % 13 == 9)
        midi.addEvent (juce::MidiMessage::controllerEvent (1 + random.nextInt (16), 121, 0), random.nextInt (blockSize));
    return midi;
}
} // namespace

// Everything a host may throw at the block callback, with every parameter automated at
// random between blocks: the callback itself must never touch the heap.
TEST (RealTimeSafety, BlockCallbackNeverAllocates)
{
    juce::ScopedNoDenormals noDenormals;
    SolvaneOrvinXAudioProcessor processor;
    juce::Random random (20261213);
    const auto& parameters = processor.getParameters();

    // The 7-sample block at 22050 Hz also exercises a block size that is neither a power of two
    // nor a common host size.
    const std::pair<double, int> configurations[] = { { 44100.0, 512 }, { 96000.0, 64 }, { 22050.0, 7 } };
    for (const auto& [sampleRate, blockSize] : configurations)
    {
        SCOPED_TRACE (sampleRate);
        processor.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int block = 0; block < 200; ++block)
        {
            // Automation every fifth block happens before the counter is created, so
            // setValueNotifyingHost's own work is not counted.
            if (block % 5 == 0)
                for (auto* parameter : parameters)
                    parameter->setValueNotifyingHost (random.nextFloat());
            // The panic request lands before block 150's callback, so the panic path runs inside a
            // counted processBlock.
            if (block == 150)
                processor.requestPanic();

            auto midi = denseMidi (random, blockSize, block);
            buffer.clear();

            // Only processBlock sits in the counted scope; MIDI generation and buffer clearing
            // come before it.
            testsupport::ScopedAllocationCounter allocations;
            processor.processBlock (buffer, midi);
            // ASSERT stops the test at the first allocating block, and the message reports that
            // block's number.
            ASSERT_EQ (allocations.count(), 0u) << "block " << block;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
        }
        processor.releaseResources();
    }
}
