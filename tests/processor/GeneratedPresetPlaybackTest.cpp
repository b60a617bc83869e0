/*
 * Checks that sounds from the two generator methods, applied in turn over six rounds, each become
 * the current non-factory "User" preset under their generator's name and seed, and then play a
 * finite, audible, bounded chord. Each round generates a record, applies it, checks the identity,
 * renders 60 blocks with a chord entering at block 1, and ends with all-notes-off so the next
 * round starts with no held notes.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

// INSPIRE and EVOLVE hand back a record; once the editor applies it, it is the current
// sound under its own name and seed, and it plays.
TEST (GeneratedPresetPlayback, AppliedGeneratedSoundsAreCurrentAndAudible)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    using Generator = SolvaneOrvinXAudioProcessor::PresetData (SolvaneOrvinXAudioProcessor::*)();
    const std::pair<Generator, const char*> generators[] = {
        { &SolvaneOrvinXAudioProcessor::createRandomSolvanePreset, "Inspired Solvane" },
        { &SolvaneOrvinXAudioProcessor::evolveCurrentSolvanePreset, "Evolved Solvane" },
    };

    for (int round = 0; round < 6; ++round)
    {
        // round % 2 alternates the generators: rounds 0, 2 and 4 inspire and rounds 1, 3 and 5
        // evolve, so each evolve round follows an applied inspired sound.
        const auto& [generate, name] = generators[round % 2];
        SCOPED_TRACE (name);

        const auto preset = (processor.*generate)();
        processor.applyPresetData (preset);

        EXPECT_EQ (processor.getCurrentPresetName(), name);
        EXPECT_EQ (processor.getCurrentPresetCategory(), "User");
        EXPECT_FALSE (processor.isCurrentPresetFactory());
        EXPECT_EQ (processor.getCurrentPresetIndex(), -1);
        EXPECT_EQ (processor.captureCurrentPresetData().seed, preset.seed);

        processor.requestPanic();
        juce::AudioBuffer<float> buffer (2, 512);
        float peak = 0.0f;
        for (int block = 0; block < 60; ++block)
        {
            juce::MidiBuffer midi;
            // Block 0 renders with no notes, and the chord runs from block 1 through block 59: 59
            // × 512 = 30208 samples, about 0.63 s at 48 kHz.
            if (block == 1)
                for (const auto note : { 45, 52, 57, 64 })
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.85f), 0);
            buffer.clear();
            processor.processBlock (buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                {
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
                    peak = std::max (peak, std::abs (buffer.getSample (channel, i)));
                }
        }
        EXPECT_GT (peak, 1.0e-3f);
        // The peak may not exceed the product of these two constants.
        EXPECT_LE (peak, 1.2228615f * 1.4125376f);

        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        processor.processBlock (buffer, off);
    }
}
