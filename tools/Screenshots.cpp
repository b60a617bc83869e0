// Renders every editor page at its design size, with a held chord playing, into PNG files.
#include "EditorTestAccess.h"
#include "PluginProcessor.h"
#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <memory>

namespace
{
using Editor = SolvaneOrvinXAudioProcessorEditor;
using Page = Editor::Page;

// Pairs an editor page with the base name of its PNG file; run writes each one as that name plus
// ".png" inside the output folder.
struct Shot
{
    Page page;
    const char* fileName;
};

// The order of this table is the order in which run visits the pages and prints the file paths.
constexpr Shot shots[] = {
    {Page::main, "main"}, {Page::ensemble, "ensemble"}, {Page::gesture, "gesture"}, {Page::shape, "shape"},
    {Page::env, "env"},   {Page::filter, "filter"},     {Page::motion, "motion"},   {Page::motionEnv, "motion-env"},
    {Page::fx, "fx"},     {Page::matrix, "matrix"},     {Page::presets, "presets"},
};

// The same rate and block size go to prepareToPlay and to the buffer, so each block in play is 512
// samples, about 10.7 ms at 48 kHz.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Runs whole blocks through the processor. Only when startChord is set does the first block carry
// note-ons for notes 48, 55, 60, 64 and 67 at velocity 0.8, all at sample 0. No note-off is ever
// sent, so the chord keeps sounding through every later call.
void play (SolvaneOrvinXAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blocks, bool startChord)
{
    for (int i = 0; i < blocks; ++i)
    {
        juce::MidiBuffer midi;
        if (startChord && i == 0)
            for (int note : {48, 55, 60, 64, 67})
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        // Clearing before each block keeps the previous block's output from being fed back to the
        // processor as input.
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
}

// Runs the page's own timer a few times, as the window would while the chord sounds.
void tick (Editor& editor, Page page)
{
    // The main page is driven through the editor's own tick and its vision core. Other pages are
    // ticked only if their component is an EditorPage; otherwise dynamic_cast yields null and the
    // page gets no tick.
    if (page == Page::main)
    {
        EditorTestAccess::tick (editor);
        EditorTestAccess::visionCore (editor).tick (true);
    }
    else if (auto* component = dynamic_cast<solvane::EditorPage*> (EditorTestAccess::pageComponent (editor, page)))
        component->tick (true);
}

int run (const juce::File& folder)
{
    if (!folder.createDirectory())
    {
        std::cerr << "Cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    // One block with the chord runs before the editor exists, so voices are already sounding when
    // the first page is drawn.
    play (processor, buffer, 1, true);

    std::unique_ptr<Editor> editor (static_cast<Editor*> (processor.createEditor()));
    for (const auto& shot : shots)
    {
        editor->setActivePage (shot.page);
        // 12 frames of 4 blocks each is 24576 samples, about 0.51 s of audio per page, with the
        // page ticked after each frame.
        for (int frame = 0; frame < 12; ++frame)
        {
            play (processor, buffer, 4, false);
            tick (*editor, shot.page);
        }

        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto file = folder.getChildFile (juce::String (shot.fileName) + ".png");
        // FileOutputStream opens an existing file at its end, so without this delete a new PNG
        // would be appended to the old file's bytes.
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (!out.openedOk() || !juce::PNGImageFormat().writeImageToStream (image, out))
        {
            std::cerr << "Cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFullPathName() << "\n";
    }
    // The editor is destroyed here, while the processor that created it still exists.
    editor.reset();
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Exactly one argument is taken. Bad usage returns 2, while a failure inside run returns 1.
    if (argc != 2)
    {
        std::cerr << "usage: solvane_screenshots <folder>\n";
        return 2;
    }
    // The folder is taken before HOME moves to a scratch folder that holds no user presets.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    // The scratch HOME is set before JUCE starts up. Destruction runs in reverse, so JUCE shuts
    // down before the scratch folder is deleted.
    const testsupport::ScopedTemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    return run (folder);
}
