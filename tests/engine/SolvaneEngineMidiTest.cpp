/*
 * Plays MIDI into a SolvaneEngine through the EngineFixture helpers and checks the telemetry of
 * each voice. It covers note-offs deferred by the sustain pedal and the hold flags, and
 * controllers 120, 121 and 123. It also covers matching by note and channel, velocity-zero
 * note-offs, event times clamped to the block, ignored messages, voice caps and stealing per
 * performance mode, pitch bend and reset. The assertions read voices by index, so they rely on an
 * empty engine handing out voices from index 0 upward. The last test wraps two process calls in an
 * allocation counter.
 */
#include "AllocationCounter.h"
#include "SolvaneEngineTestSupport.h"

#include <cmath>

using namespace enginetest;

namespace
{
class SolvaneEngineMidiTest : public EngineFixture
{
};

TEST_F (SolvaneEngineMidiTest, SustainPedalDefersNoteOffUntilItIsLifted)
{
    struct Case
    {
        int pedalChannel;
        int liftValue;
        bool heldAfterNoteOff;
        bool releasedAfterLift;
    };

    // The rows bracket the pedal threshold: 63 must release and 64 must hold. The channel-2 row
    // checks that a pedal holds only notes on its own channel.
    const Case cases[] {
        { 1, 0, true, true },     // pedal up releases
        { 1, 63, true, true },    // 63 is up
        { 1, 64, true, false },   // 64 counts as down
        { 1, 127, true, false },  // still down
        { 2, 0, false, true },    // another channel's pedal does not hold this note
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "pedal channel " << c.pedalChannel << ", lift value " << c.liftValue);
        prepare (2);
        run ({ noteOn (1, 60), controller (c.pedalChannel, 64, 127) });
        run ({ noteOff (1, 60) });
        EXPECT_EQ (isDeferred (0), c.heldAfterNoteOff);

        run ({ controller (c.pedalChannel, 64, c.liftValue) });
        EXPECT_EQ (voiceTelemetry (0).releasing, c.releasedAfterLift);
    }
}

TEST_F (SolvaneEngineMidiTest, HoldFlagsDeferNoteOffsUntilBothTurnOff)
{
    parameters.sustainEnabled = true;
    run ({ noteOn (1, 60) });
    run ({ noteOff (1, 60) });
    EXPECT_TRUE (isDeferred (0));

    // With sustain off but hold on, the note stays deferred; it releases only once both flags are
    // off.
    parameters.sustainEnabled = false;
    parameters.holdEnabled = true;
    run();
    EXPECT_TRUE (isDeferred (0));

    parameters.holdEnabled = false;
    run();
    EXPECT_TRUE (voiceTelemetry (0).releasing);
}

TEST_F (SolvaneEngineMidiTest, AllSoundOffStopsOnlyItsChannelAndLiftsItsPedal)
{
    run ({ noteOn (3, 60), noteOn (4, 62), controller (3, 64, 127), controller (4, 64, 127) });
    // Controller 120 on channel 3 silences voice 0 outright, leaving it inactive with note -1
    // instead of releasing, while voice 1 on channel 4 sounds on.
    run ({ controller (3, 120, 0) });

    EXPECT_FALSE (voiceTelemetry (0).active);
    EXPECT_EQ (voiceTelemetry (0).note, -1);
    EXPECT_TRUE (voiceTelemetry (1).active);

    // Channel 3's pedal is up now: a new note there releases at once, channel 4 still holds.
    run ({ noteOn (3, 64), noteOn (4, 65) });
    run ({ noteOff (3, 64), noteOff (4, 65) });
    EXPECT_TRUE (voiceTelemetry (0).releasing);
    EXPECT_TRUE (isDeferred (2));
}

TEST_F (SolvaneEngineMidiTest, AllNotesOffReleasesOrDefersByThePedal)
{
    for (const bool pedalDown : { false, true })
    {
        SCOPED_TRACE (pedalDown ? "pedal down" : "pedal up");
        prepare (2);
        run ({ noteOn (5, 60), noteOn (5, 64), noteOn (6, 67), controller (5, 64, pedalDown ? 127 : 0) });
        // Controller 123 closes the gates of channel 5's voices 0 and 1 only; they release when
        // the pedal is up and stay deferred when it is down.
        run ({ controller (5, 123, 0) });

        for (int voice = 0; voice < 2; ++voice)
        {
            EXPECT_FALSE (voiceTelemetry (voice).gate);
            EXPECT_EQ (voiceTelemetry (voice).releasing, ! pedalDown);
        }
        EXPECT_TRUE (voiceTelemetry (2).gate);
    }
}

TEST_F (SolvaneEngineMidiTest, ResetAllControllersReleasesDeferredVoices)
{
    run ({ noteOn (2, 60), noteOn (2, 62), controller (2, 64, 127) });
    run ({ noteOff (2, 60) });
    ASSERT_TRUE (isDeferred (0));

    // Controller 121 releases the deferred voice 0 but leaves voice 1, whose key is still down,
    // gated.
    run ({ controller (2, 121, 0) });
    EXPECT_TRUE (voiceTelemetry (0).releasing);
    EXPECT_TRUE (voiceTelemetry (1).gate);

    // The pedal was lifted with it.
    run ({ noteOff (2, 62) });
    EXPECT_TRUE (voiceTelemetry (1).releasing);
}

TEST_F (SolvaneEngineMidiTest, IdenticalNoteOnsTakeTwoVoicesAndOneNoteOffReleasesBoth)
{
    // A repeated note-on for the same note and channel takes a second voice instead of
    // retriggering the first.
    run ({ noteOn (1, 60), noteOn (1, 60) });
    EXPECT_EQ (activeVoiceCount(), 2);
    EXPECT_EQ (voiceTelemetry (1).note, 60);

    run ({ noteOff (1, 60) });
    EXPECT_TRUE (voiceTelemetry (0).releasing);
    EXPECT_TRUE (voiceTelemetry (1).releasing);
}

TEST_F (SolvaneEngineMidiTest, NoteOffMatchesNoteAndChannel)
{
    // Only voice 0 matches both note 60 and channel 1; voice 1 differs by channel and voice 2 by
    // note.
    run ({ noteOn (1, 60), noteOn (2, 60), noteOn (1, 61) });
    run ({ noteOff (1, 60) });
    EXPECT_TRUE (voiceTelemetry (0).releasing);
    EXPECT_TRUE (voiceTelemetry (1).gate);
    EXPECT_TRUE (voiceTelemetry (2).gate);
}

TEST_F (SolvaneEngineMidiTest, VelocityZeroIsANoteOff)
{
    run ({ noteOn (1, 60, 0) });
    EXPECT_EQ (activeVoiceCount(), 0);

    // Velocity is stored scaled to 0..1, so 127 reads back as 1; a later zero-velocity note-on
    // then releases the voice like a note-off.
    run ({ noteOn (1, 60, 127) });
    EXPECT_FLOAT_EQ (voiceTelemetry (0).velocity, 1.0f);
    run ({ noteOn (1, 60, 0) });
    EXPECT_TRUE (voiceTelemetry (0).releasing);
}

TEST_F (SolvaneEngineMidiTest, EventsOutsideTheBlockAreClampedToItsEdges)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), -20);
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, static_cast<juce::uint8> (100)), 10);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, static_cast<juce::uint8> (100)), blockSize + 30);
    engine->process (buffer, midi, parameters);

    const auto samplePeriod = static_cast<float> (1.0 / sampleRate);
    // The event before the block is moved to sample 0, so its note has run the whole block; the
    // one at sample 10 has run blockSize - 10 samples.
    EXPECT_NEAR (voiceTelemetry (0).elapsedSeconds, blockSize * samplePeriod, 1e-7f);
    EXPECT_NEAR (voiceTelemetry (1).elapsedSeconds, (blockSize - 10) * samplePeriod, 1e-7f);
    // The event past the end is moved to the block's end, so its voice is active with no elapsed
    // time.
    EXPECT_TRUE (voiceTelemetry (2).active);
    EXPECT_EQ (voiceTelemetry (2).elapsedSeconds, 0.0f);
}

TEST_F (SolvaneEngineMidiTest, SystemAndTruncatedMessagesAreIgnored)
{
    juce::MidiBuffer midi;
    const juce::uint8 sysEx[] { 0xf0, 0x90, 0x40, 0x40, 0xf7 };
    const juce::uint8 truncatedNoteOn[] { 0x90, 0x40 };
    midi.addEvent (sysEx, sizeof (sysEx), 0);
    midi.addEvent (truncatedNoteOn, sizeof (truncatedNoteOn), 0);
    midi.addEvent (juce::MidiMessage::programChange (1, 5), 0);
    midi.addEvent (juce::MidiMessage::channelPressureChange (1, 90), 0);
    // A system exclusive message, a message cut short after two bytes, a program change and a
    // channel pressure message must all leave every voice idle.
    engine->process (buffer, midi, parameters);
    EXPECT_EQ (activeVoiceCount(), 0);
}

TEST_F (SolvaneEngineMidiTest, VoiceCapOfEachPerformanceMode)
{
    // Modes 0 to 3 cap at 24, 20, 16 and 12 voices; the out-of-range modes 7 and -1 get the caps
    // of modes 3 and 0.
    const std::pair<int, int> modes[] { { 0, 24 }, { 1, 20 }, { 2, 16 }, { 3, 12 }, { 7, 12 }, { -1, 24 } };
    for (const auto& [mode, cap] : modes)
    {
        SCOPED_TRACE (testing::Message() << "performance mode " << mode);
        prepare (2);
        parameters.performanceMode = mode;
        run (chord (30));
        EXPECT_EQ (activeVoiceCount(), cap);
    }
}

TEST_F (SolvaneEngineMidiTest, StealingTakesTheOldestHeldNote)
{
    parameters.performanceMode = 3;
    run (chord (12));

    // With all 12 voices held, each new note steals the oldest remaining one: voice 0, then 1,
    // then 2.
    run ({ noteOn (1, 80) });
    EXPECT_EQ (voiceTelemetry (0).note, 80);
    run ({ noteOn (1, 81) });
    EXPECT_EQ (voiceTelemetry (1).note, 81);
    run ({ noteOn (1, 82) });
    EXPECT_EQ (voiceTelemetry (2).note, 82);
    EXPECT_EQ (activeVoiceCount(), 12);
}

TEST_F (SolvaneEngineMidiTest, UltraSaverStealsAmongItsFirstTwelveVoicesOnly)
{
    parameters.performanceMode = 0;
    run (chord (14));

    // After dropping to mode 3 with 14 voices sounding, the new note steals voice 0 within the
    // 12-voice range rather than taking the free voice 14.
    parameters.performanceMode = 3;
    run ({ noteOn (1, 90) });
    EXPECT_EQ (voiceTelemetry (0).note, 90);
    EXPECT_FALSE (voiceTelemetry (14).active);

    // Voices above the cap keep sounding and still answer note-offs.
    EXPECT_EQ (voiceTelemetry (13).note, 53);
    run ({ noteOff (1, 53) });
    EXPECT_TRUE (voiceTelemetry (13).releasing);
}

TEST_F (SolvaneEngineMidiTest, AnIdleVoiceIsTakenBeforeAnyIsStolen)
{
    parameters.performanceMode = 3;
    auto notes = chord (12);
    // Moving the sixth note to channel 2 lets controller 120 free voice 5 alone. The next note
    // then finds exactly one idle voice, and voice 0 keeps note 40.
    notes[5] = noteOn (2, 45);
    run (notes);

    run ({ controller (2, 120, 0) });
    ASSERT_FALSE (voiceTelemetry (5).active);
    run ({ noteOn (1, 90) });
    EXPECT_EQ (voiceTelemetry (5).note, 90);
    EXPECT_EQ (voiceTelemetry (0).note, 40);
}

TEST_F (SolvaneEngineMidiTest, PitchWheelReachesTheVoices)
{
    // Wheel values map to ±2 semitones around 8192; for 16383 that is (16383 - 8192) / 8192 × 2 =
    // 8191 / 4096 ≈ 1.99976.
    const std::pair<int, float> cases[] { { 0, -2.0f }, { 8192, 0.0f }, { 16383, 1.99976f } };
    run ({ noteOn (1, 60) });
    for (const auto& [value, semitones] : cases)
    {
        SCOPED_TRACE (value);
        run ({ pitchWheel (value) });
        EXPECT_NEAR (engine->getVoice (0).pitchBend, semitones, 1e-5f);
    }
}

TEST_F (SolvaneEngineMidiTest, TelemetryReflectsTheSoundingVoices)
{
    // The second note has velocity 64 and starts 16 samples into the block, which its elapsed time
    // below reflects.
    run ({ noteOn (1, 60, 127), noteOn (2, 67, 64, 16) });
    run ({ noteOff (1, 60) });

    const auto snapshot = engine->getEnvelopeTelemetrySnapshot();
    const auto samplePeriod = static_cast<float> (1.0 / sampleRate);

    EXPECT_TRUE (snapshot.voices[0].active);
    EXPECT_FALSE (snapshot.voices[0].gate);
    EXPECT_TRUE (snapshot.voices[0].releasing);
    EXPECT_EQ (snapshot.voices[0].note, 60);
    EXPECT_FLOAT_EQ (snapshot.voices[0].velocity, 1.0f);
    EXPECT_NEAR (snapshot.voices[0].elapsedSeconds, 2 * blockSize * samplePeriod, 1e-7f);

    EXPECT_TRUE (snapshot.voices[1].gate);
    EXPECT_FALSE (snapshot.voices[1].releasing);
    EXPECT_EQ (snapshot.voices[1].note, 67);
    EXPECT_FLOAT_EQ (snapshot.voices[1].velocity, 64.0f / 127.0f);
    EXPECT_NEAR (snapshot.voices[1].elapsedSeconds, (2 * blockSize - 16) * samplePeriod, 1e-7f);
    EXPECT_EQ (snapshot.voices[1].releaseSeconds, 0.0f);

    for (size_t i = 2; i < snapshot.voices.size(); ++i)
    {
        EXPECT_FALSE (snapshot.voices[i].active);
        EXPECT_EQ (snapshot.voices[i].note, -1);
    }

    engine->reset();
    EXPECT_EQ (activeVoiceCount(), 0);
    EXPECT_EQ (voiceTelemetry (0).note, -1);
}

TEST_F (SolvaneEngineMidiTest, ABlockAllocatesNothing)
{
    juce::MidiBuffer midi;
    std::vector<juce::uint8> sysEx (64, 0x11);
    sysEx.front() = 0xf0;
    sysEx.back() = 0xf7;
    midi.addEvent (sysEx.data(), static_cast<int> (sysEx.size()), 0);
    // Thirty note-ons on channels 1 to 3, one per sample, are followed by pitch wheel, pedal, a
    // pedalled note-off and controllers 123 and 120, so all these paths run inside the counted
    // span.
    for (int i = 0; i < 30; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1 + i % 3, 40 + i, static_cast<juce::uint8> (90)), i);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 40);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 41);
    midi.addEvent (juce::MidiMessage::noteOff (1, 40), 42);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 123, 0), 43);
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 120, 0), 44);
    parameters.filter1Enabled = true;
    parameters.filter2Enabled = true;

    juce::ScopedNoDenormals noDenormals;
    // The counter starts after all setup, so it measures only the two process calls, the second of
    // them with an empty MIDI buffer.
    testsupport::ScopedAllocationCounter counter;
    engine->process (buffer, midi, parameters);
    engine->process (buffer, juce::MidiBuffer(), parameters);
    EXPECT_EQ (counter.count(), 0u);
}
} // namespace
