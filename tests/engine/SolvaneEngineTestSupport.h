/*
 * Drives a SolvaneEngine in fixed-size blocks for tests. Small helpers pair each MIDI message with
 * a sample position, and EngineFixture turns a list of them into a MidiBuffer, sizes its
 * two-channel buffer to the block length and passes both to process along with the shared
 * parameters. Each test starts from a freshly prepared engine at 48 kHz with a fixed random seed,
 * then reads the engine's envelope telemetry snapshot to see which voices sound, hold or release.
 */
#pragma once

#include "SolvaneEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// Drives one voice engine block by block with MIDI placed at chosen sample positions.
namespace enginetest
{
// The engine's own sine table: one cycle plus the guard entry that continues it.
inline SolvaneVoice::SineTable makeSineTable()
{
    SolvaneVoice::SineTable table{};
    // Entry i is sin(2π·i/4096), so 4096 entries span one cycle and entry 4096, sin(2π) ≈ 0,
    // starts the next one again.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = std::sin (static_cast<float> (i) * (1.0f / 4096.0f) * 6.2831855f);
    return table;
}

struct TimedMessage
{
    juce::MidiMessage message;
    int position = 0;
};

inline TimedMessage noteOn (int channel, int note, int velocity = 100, int position = 0)
{
    return { juce::MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (velocity)), position };
}

inline TimedMessage noteOff (int channel, int note, int position = 0)
{
    return { juce::MidiMessage::noteOff (channel, note), position };
}

inline TimedMessage controller (int channel, int number, int value, int position = 0)
{
    return { juce::MidiMessage::controllerEvent (channel, number, value), position };
}

inline TimedMessage pitchWheel (int value, int position = 0)
{
    // Always on channel 1; the value is the raw 14-bit wheel position.
    return { juce::MidiMessage::pitchWheel (1, value), position };
}

// Note-ons of consecutive notes, all at the start of a block.
inline std::vector<TimedMessage> chord (int count, int firstNote = 40, int channel = 1)
{
    std::vector<TimedMessage> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back (noteOn (channel, firstNote + i));
    return notes;
}

class EngineFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 64;

    void SetUp() override { prepare (2); }

    void prepare (int channels)
    {
        engine = std::make_unique<SolvaneEngine>();
        engine->prepare (sampleRate, blockSize, channels);
        // A fixed seed gives every run of a test the same random draws, so rendered output can be
        // compared exactly.
        engine->setRandomSeed (1);
        // The buffer keeps two channels whatever channel count the engine was prepared with.
        buffer.setSize (2, blockSize);
    }

    void run (const std::vector<TimedMessage>& messages = {}, int numSamples = blockSize)
    {
        juce::MidiBuffer midi;
        for (const auto& timed : messages)
            midi.addEvent (timed.message, timed.position);
        // Only the length changes; old samples are not kept, and storage is reused where it is
        // large enough.
        buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
        engine->process (buffer, midi, parameters);
    }

    void runBlocks (int count)
    {
        for (int i = 0; i < count; ++i)
            run();
    }

    SolvaneEngine::VoiceTelemetry voiceTelemetry (int index) const
    {
        // The index must lie within the snapshot's voice array.
        return engine->getEnvelopeTelemetrySnapshot().voices[static_cast<size_t> (index)];
    }

    int activeVoiceCount() const
    {
        int count = 0;
        for (const auto& voice : engine->getEnvelopeTelemetrySnapshot().voices)
            count += voice.active ? 1 : 0;
        return count;
    }

    // Held by the pedal: sounding, key up, not yet releasing.
    bool isDeferred (int index) const
    {
        const auto voice = voiceTelemetry (index);
        return voice.active && ! voice.gate && ! voice.releasing;
    }

    std::unique_ptr<SolvaneEngine> engine;
    SolvaneEngineParameters parameters;
    juce::AudioBuffer<float> buffer;
};
} // namespace enginetest
