/*
 * Drives a prepared processor from four threads at once: an audio thread feeding it scripted MIDI,
 * a read-out poller, a state saver, and the test's own thread switching presets, moving
 * mainDynamics and requesting panics. One shared atomic flag stops the three helper threads. They
 * are joined before the processor goes out of scope.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The host's audio thread plays, an editor-like reader polls every read-out and a host
// saves state from its own thread while the message thread switches presets. Under
// ThreadSanitizer this proves the shared values are exchanged without data races.
TEST (CrossThread, ReadOutsStateAndPresetsWhilePlaying)
{
    SolvaneOrvinXAudioProcessor processor;
    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);

    std::atomic<bool> running { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; running.load(); ++block)
        {
            midi.clear();
            // Blocks 0, 16, 32 and so on start a note whose pitch cycles through 48, 64 and 56.
            // Eight blocks later all notes are released at sample 3. Every 64 blocks, offset by
            // 32, controller 1 is sent at sample 5 with value 32 or 96.
            if (block % 16 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 24, 0.8f), 0);
            if (block % 16 == 8)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 3);
            if (block % 64 == 32)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), 5);
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    });

    std::atomic<float> observed { 0.0f };
    std::thread reader ([&]
    {
        float sink = 0.0f;
        while (running.load())
        {
            const auto meters = processor.getOutputMeterLevels();
            const auto lfo = processor.getLfoPhaseSnapshot();
            const auto motion = processor.getMotionEnvelopeSnapshot();
            const auto telemetry = processor.getEnvelopeTelemetrySnapshot();
            sink += meters.left + lfo.lfoPhases[0] + motion.values[0] + telemetry.voices[0].ampLevel
                    + processor.getModulationLedAmountForParameter ("filter1Cutoff");
        }
        // The sum goes into an atomic so the polling loop's reads have an observable result.
        observed.store (sink, std::memory_order_relaxed);
    });

    std::thread stateSaver ([&]
    {
        while (running.load())
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            EXPECT_GT (state.getSize(), 0u);
        }
    });

    const auto factoryCount = processor.getBuiltInFactoryPresetCount();
    for (int round = 0; round < 24; ++round)
    {
        // The guard keeps round % factoryCount from dividing by zero when no factory presets
        // exist.
        if (factoryCount > 0)
            processor.loadFactoryPreset (round % factoryCount);
        if (auto* dynamics = processor.getValueTreeState().getParameter ("mainDynamics"))
            dynamics->setValueNotifyingHost (static_cast<float> (round % 10) / 10.0f);
        if (round % 8 == 0)
            processor.requestPanic();
        juce::Thread::sleep (5);
    }

    // Every thread must be joined after the flag drops, because a joinable std::thread destroyed
    // at scope end terminates the program.
    running.store (false);
    audio.join();
    reader.join();
    stateSaver.join();
}
