/*
 * Opens the plug-in's editor twenty times while an AudioThread renders a held chord, and checks
 * that each editor shows, closes and leaves no active editor behind. On the first round it clicks
 * every header tab through the native child window, then clicks FULL and checks that the
 * performance mode parameter drops to zero. The AudioThread is built before the loop and outlives
 * it, so every open and close races real processBlock calls.
 */
#include "HostFixture.h"

#include "ChildWindow.h"

#include <atomic>
#include <thread>

using hosttest::HostedPlugin;

namespace
{
// Pumps the message loop so the native window's queued events and repaints are handled before the
// test checks anything.
void settle (int milliseconds = 120)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Plays a held chord on its own thread, as a host's audio thread does, until stopped.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& pluginToPlay) : plugin (pluginToPlay)
    {
        plugin.prepareToPlay (48000.0, 256);
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        // Must be cleared before join, or run never leaves its loop and join blocks forever.
        running = false;
        thread.join();
        // Comes after join, so resources are never released while processBlock is still running.
        plugin.releaseResources();
    }

    int blocks() const { return blocksDone.load(); }
    bool finite() const { return allFinite.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (const auto note : {48, 55, 60, 64, 67})
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        while (running)
        {
            buffer.clear();
            plugin.processBlock (buffer, midi);
            // The chord goes out only in the first block; later blocks send nothing, so the notes
            // stay held.
            midi.clear();
            if (!hosttest::allFinite (buffer))
                allFinite = false;
            ++blocksDone;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running{true};
    std::atomic<bool> allFinite{true};
    std::atomic<int> blocksDone{0};
    std::thread thread;
};

} // namespace

TEST (HostEditor, ShowsEveryPageAndClosesWhileAudioPlaysOnAnotherThread)
{
    auto plugin = HostedPlugin::instantiate (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    AudioThread audio (*plugin);

    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        settle();
        ASSERT_TRUE (editor->isShowing());

        if (round == 0)
        {
            // Every tab of the header, left to right, then Main again.
            const auto host = reinterpret_cast<std::uintptr_t> (editor->getPeer()->getNativeHandle());
            for (int tab = 1; tab <= 11; ++tab)
            {
                // tab % 11 sends the eleventh click to slot 0 (x = 26 + 49 = 75), the first tab
                // again; tab 1 lands at x = 178.
                ASSERT_TRUE (hosttest::clickInsideChildWindow (host, 1180, 772, 26 + 103 * (tab % 11) + 49, 30));
                settle (80);
            }

            // Back on Main, the clicks reach the controls: FULL sets the performance mode.
            juce::AudioProcessorParameter* mode = nullptr;
            for (auto* parameter : plugin->getParameters())
                if (parameter->getName (64) == "Performance Mode")
                    mode = parameter;
            ASSERT_NE (mode, nullptr);
            // A nonzero start is required, so reading zero later proves the click changed the
            // mode.
            EXPECT_GT (mode->getValue(), 0.0f);
            ASSERT_TRUE (hosttest::clickInsideChildWindow (host, 1180, 772, 742 + 27, 52 + 32 + 13));
            settle (150);
            EXPECT_EQ (mode->getValue(), 0.0f);
        }

        editor->setVisible (false);
        settle (40);
        // The editor is hidden and the queue settled before deletion, so no pending paint touches
        // a destroyed editor.
        editor.reset();
        settle (40);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }

    // A positive count shows rendering really overlapped the editor rounds.
    EXPECT_GT (audio.blocks(), 0);
    EXPECT_TRUE (audio.finite());
}
