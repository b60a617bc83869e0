#include "EditorTestKit.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace editortest;
using Access = EditorTestAccess;

namespace
{
// Every Main-page control that moves a parameter or acts on the processor, as the user works
// them from the message thread.
struct MainPageHands
{
    explicit MainPageHands (Editor& e) : editor (e)
    {
        sliders = {&Access::gestureOrb (e).getSlider(), &Access::fieldOrb (e).getSlider(), &Access::visionCore (e).getSlider(),
                   &Access::outputSlider (e)};
        for (auto* knob : Access::macroKnobs (e))
            sliders.push_back (&knob->getSlider());
        toggles = {&Access::chorusToggle (e), &Access::ensembleToggle (e), &Access::dimensionToggle (e),
                   &Access::reverbToggle (e)};
        modes = {&Access::fullModeButton (e), &Access::optimalModeButton (e), &Access::cpuSaverModeButton (e),
                 &Access::ultraSaverModeButton (e)};
        actions = {&Access::inspireButton (e), &Access::evolveButton (e), &Access::resetButton (e), &Access::panicButton (e)};
    }

    void move (int round)
    {
        for (size_t i = 0; i < sliders.size(); ++i)
        {
            auto& slider = *sliders[i];
            const auto proportion = std::fmod (0.37 * static_cast<double> (round) + 0.11 * static_cast<double> (i), 1.0);
            // The output knob stays audible so the chord can be heard throughout.
            const auto lowest = slider.getMinimum() + (&slider == sliders[3] ? 0.5 * slider.getRange().getLength() : 0.0);
            slider.setValue (lowest + proportion * (slider.getMaximum() - lowest), juce::sendNotificationSync);
        }
        auto& toggle = *toggles[static_cast<size_t> (round) % toggles.size()];
        toggle.setToggleState (!toggle.getToggleState(), juce::sendNotificationSync);
        modes[static_cast<size_t> (round) % modes.size()]->onClick();
        if (round % 3 == 0)
            actions[static_cast<size_t> (round / 3) % actions.size()]->onClick();

        editor.setActivePage (round % 5 == 4 ? Page::fx : Page::main);
        Access::tick (editor);
    }

    Editor& editor;
    std::vector<juce::Slider*> sliders;
    std::vector<juce::TextButton*> toggles;
    std::vector<juce::TextButton*> modes;
    std::vector<juce::TextButton*> actions;
};
} // namespace

// The host's audio thread plays a held chord while the message thread works every Main-page
// control and paints the editor. Under ThreadSanitizer this proves editor and processor share
// nothing but what they exchange safely.
TEST (CrossThreadMainPage, AHeldChordStaysFiniteWhileEveryMainControlMoves)
{
    constexpr int blockSize = 256;
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    std::unique_ptr<Editor> editor (static_cast<Editor*> (processor.createEditor()));
    MainPageHands hands (*editor);

    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::atomic<int> nonFiniteSamples{0};
    std::atomic<float> loudest{0.0f};

    std::thread audio (
        [&]
        {
            juce::ScopedNoDenormals noDenormals;
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (int block = 0; running.load(); ++block)
            {
                midi.clear();
                // Struck again now and then: RESET and PANIC silence the voices.
                if (block % 24 == 0)
                    for (int note : {48, 55, 60, 64, 67})
                        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
                buffer.clear();
                processor.processBlock (buffer, midi);

                int bad = 0;
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        bad += std::isfinite (buffer.getSample (channel, i)) ? 0 : 1;
                nonFiniteSamples.fetch_add (bad);
                if (bad == 0)
                    loudest.store (std::max (loudest.load(), buffer.getMagnitude (0, blockSize)));
                blocks.fetch_add (1);
            }
        });

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
    constexpr int rounds = 24;
    for (int round = 0; round < rounds; ++round)
    {
        hands.move (round);
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }
        // Let the audio thread render a few blocks with these values.
        const auto target = blocks.load() + 3;
        for (int wait = 0; wait < 2000 && blocks.load() < target; ++wait)
            juce::Thread::sleep (1);
    }

    running.store (false);
    audio.join();
    editor.reset();

    EXPECT_GT (blocks.load(), rounds);
    EXPECT_EQ (nonFiniteSamples.load(), 0);
    EXPECT_GT (loudest.load(), 1.0e-3f);
}
