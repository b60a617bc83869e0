#include "DisplayDrawing.h"
#include "EditorTestAccess.h"
#include "PageKnob.h"
#include "PluginProcessor.h"
#include "PresetsPageTestAccess.h"
#include "TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
using Editor = SolvaneOrvinXAudioProcessorEditor;
using Page = Editor::Page;

constexpr double benchSampleRate = 48000.0;
constexpr int blockSize = 512;
// The ensemble-core selector's animation rate, the fastest timer of the Main page.
constexpr int mainControlsTimerHz = 30;

struct PageCase
{
    Page page;
    const char* name;
    int timerHz;
};

constexpr PageCase pageCases[] = {
    {Page::main, "Main", 30},       {Page::ensemble, "Ensemble", 20},
    {Page::gesture, "Gesture", 24}, {Page::shape, "Shape", 30},
    {Page::env, "Env", 24},         {Page::filter, "Filter", 30},
    {Page::motion, "Motion", 30},   {Page::motionEnv, "MotionEnv", 24},
    {Page::fx, "Fx", 30},           {Page::matrix, "Matrix", 30},
    {Page::presets, "Presets", 8},
};

// A processor playing a held chord, and its editor showing one page.
struct PlayingEditor
{
    PlayingEditor (Page page, int width, int height)
    {
        processor->prepareToPlay (benchSampleRate, blockSize);
        juce::MidiBuffer midi;
        for (int note : {48, 55, 60, 64, 67})
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        processBlock (midi);
        editor.reset (static_cast<Editor*> (processor->createEditor()));
        editor->setSize (width, height);
        editor->setActivePage (page);
    }

    ~PlayingEditor()
    {
        editor.reset();
        processor.reset();
    }

    void processBlock (juce::MidiBuffer& midi)
    {
        juce::ScopedNoDenormals noDenormals;
        buffer.clear();
        processor->processBlock (buffer, midi);
    }

    // What the message thread does per frame of the page: its timer's tick, then a paint.
    void tickAndPaint (juce::Image& image, Page page)
    {
        if (page == Page::main)
        {
            EditorTestAccess::tick (*editor);
            EditorTestAccess::visionCore (*editor).tick (true);
        }
        else if (auto* component = dynamic_cast<solvane::EditorPage*> (EditorTestAccess::pageComponent (*editor, page)))
            component->tick (true);

        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    juce::AudioBuffer<float> buffer{2, blockSize};
    std::unique_ptr<SolvaneOrvinXAudioProcessor> processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
    std::unique_ptr<Editor> editor;
};

// Times `drawFrame` once per iteration, with an audio block rendered between frames outside the
// timing; reports milliseconds per frame and "core_share", the share of one core at `timerHz`.
// CPU time, not wall time: a machine shared with other work must not inflate the figures.
double cpuMilliseconds()
{
    return 1000.0 * static_cast<double> (std::clock()) / static_cast<double> (CLOCKS_PER_SEC);
}

template <typename DrawFrame>
void timeFrames (benchmark::State& state, PlayingEditor& playing, int timerHz, DrawFrame&& drawFrame)
{
    juce::MidiBuffer noMidi;

    // One frame first: what a page builds once while it shows (cached layers) is not per-frame work.
    drawFrame();

    double paintMilliseconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        playing.processBlock (noMidi);
        state.ResumeTiming();
        const auto start = cpuMilliseconds();
        drawFrame();
        paintMilliseconds += cpuMilliseconds() - start;
    }

    const auto perFrame = paintMilliseconds / static_cast<double> (juce::jmax<benchmark::IterationCount> (state.iterations(), 1));
    state.counters["ms_per_frame"] = perFrame;
    state.counters["core_share"] = perFrame * timerHz / 1000.0;
}

// Milliseconds per frame of one page at a window scale, drawn with the software renderer as
// JUCE draws on Linux.
void renderPage (benchmark::State& state, PageCase pageCase, int scale)
{
    const auto width = Editor::designWidth * scale;
    const auto height = Editor::designHeight * scale;
    PlayingEditor playing (pageCase.page, width, height);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    timeFrames (state, playing, pageCase.timerHz,
                [&]
                {
                    playing.tickAndPaint (image, pageCase.page);
                    benchmark::DoNotOptimize (image.getPixelAt (0, 0));
                });
}

// The Main page's own controls (the two orbs, the ensemble-core selector and the thirteen small
// knobs) drawn alone, each through its page-area transform, with the selector animating.
void renderMainControls (benchmark::State& state, int scale)
{
    const auto width = Editor::designWidth * scale;
    const auto height = Editor::designHeight * scale;
    PlayingEditor playing (Page::main, width, height);
    auto& editor = *playing.editor;
    std::vector<juce::Component*> controls{&EditorTestAccess::gestureOrb (editor), &EditorTestAccess::fieldOrb (editor),
                                           &EditorTestAccess::visionCore (editor)};
    for (auto* knob : EditorTestAccess::macroKnobs (editor))
        controls.push_back (knob);

    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    timeFrames (state, playing, mainControlsTimerHz,
                [&]
                {
                    EditorTestAccess::tick (editor);
                    EditorTestAccess::visionCore (editor).tick (true);
                    juce::Graphics g (image);
                    for (auto* control : controls)
                    {
                        // As the editor paints a child: its transform, its bounds as the clip, then its
                        // cached image where it keeps one.
                        const juce::Graphics::ScopedSaveState saved (g);
                        g.addTransform (control->getTransform());
                        g.reduceClipRegion (control->getBounds());
                        g.setOrigin (control->getPosition());
                        if (auto* cached = control->getCachedComponentImage())
                            cached->paint (g);
                        else
                            control->paintEntireComponent (g, true);
                    }
                    benchmark::DoNotOptimize (image.getPixelAt (0, 0));
                });
}

// A page-sized grid of 24 knobs (6 x 4 in the 1180 x 720 page area) with values across their
// range and live modulation arcs: the control every sound-shaping page is built from.
void renderKnobGrid (benchmark::State& state, int scale)
{
    constexpr int columns = 6, rows = 4;
    constexpr int pageWidth = Editor::designWidth, pageHeight = Editor::pageAreaHeight;
    juce::Component page;
    page.setBounds (0, 0, pageWidth, pageHeight);
    std::vector<std::unique_ptr<solvane::PageKnob>> knobs;
    for (int i = 0; i < columns * rows; ++i)
    {
        const auto style = i % 6 == 5 ? solvane::PageKnob::ValueStyle::ReverbType : solvane::PageKnob::ValueStyle::Percent;
        auto& knob = *knobs.emplace_back (std::make_unique<solvane::PageKnob> (
            "KNOB " + juce::String (i), juce::Colour::fromHSV (static_cast<float> (i) / 24.0f, 0.55f, 0.9f, 1.0f), style));
        if (style == solvane::PageKnob::ValueStyle::ReverbType)
            knob.getSlider().setRange (0.0, 5.0, 1.0);
        knob.getSlider().setValue (knob.getSlider().proportionOfLengthToValue ((i % 7) / 6.0), juce::dontSendNotification);
        knob.setModulationAmount (i % 3 == 0 ? 0.0f : (i % 2 == 0 ? 0.25f : -0.2f));
        knob.setBounds ((i % columns) * (pageWidth / columns) + 48, (i / columns) * (pageHeight / rows) + 24, 100, 124);
        page.addAndMakeVisible (knob);
    }

    juce::Image image (juce::Image::ARGB, pageWidth * scale, pageHeight * scale, true, juce::SoftwareImageType());
    double paintMilliseconds = 0.0;
    for (auto _ : state)
    {
        const auto start = cpuMilliseconds();
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
            page.paintEntireComponent (g, true);
        }
        paintMilliseconds += cpuMilliseconds() - start;
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }

    constexpr int knobTimerHz = 30;
    const auto perFrame = paintMilliseconds / static_cast<double> (juce::jmax<benchmark::IterationCount> (state.iterations(), 1));
    state.counters["ms_per_frame"] = perFrame;
    state.counters["core_share"] = perFrame * knobTimerHz / 1000.0;
}

// One smoke display of the mapping pages (538 x 92 units, six busy layers), split into its frame
// and its smoke field, at a window scale.
void renderSmokeDisplay (benchmark::State& state, int scale, bool frame, bool smoke, bool cached = false)
{
    const juce::Rectangle<float> bounds (32.0f, 60.0f, 538.0f, 92.0f);
    juce::Image image (juce::Image::ARGB, 600 * scale, 160 * scale, true, juce::SoftwareImageType());
    solvane::PremiumSmokeLayers layers;
    for (size_t i = 0; i < layers.size(); ++i)
        layers[i] = {0.8f, 0.2f + 0.12f * static_cast<float> (i), 0.2f + 0.12f * static_cast<float> (i), 0.9f, 0.9f,
                     1.0f, juce::Colour (200, 160, 220)};
    float phase = 0.0f;
    solvane::PremiumDisplayCache cache;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
        auto plot = solvane::premiumDisplayPlotArea (bounds);
        if (frame && cached)
            plot = solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (164, 82, 104), 0.6f, 0.8f, "ARTICULATION BLOOM",
                                                     cache);
        else if (frame)
            plot = solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (164, 82, 104), 0.6f, 0.8f, "ARTICULATION BLOOM");
        if (smoke)
            solvane::drawPremiumSmokeField (g, plot, layers, phase, 0.8f, 1);
        phase += 0.05f;
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

// The same display drawn as the mapping pages draw it: frame and smoke composed in the kept image,
// with the level moving every frame.
void renderComposedDisplay (benchmark::State& state, int scale)
{
    juce::Image image (juce::Image::ARGB, 600 * scale, 160 * scale, true, juce::SoftwareImageType());
    solvane::PremiumDisplayContent content;
    content.bounds = {32.0f, 60.0f, 538.0f, 92.0f};
    content.colour = juce::Colour (164, 82, 104);
    content.activity = 0.6f;
    content.level = 0.8f;
    content.caption = "ARTICULATION BLOOM";
    for (size_t i = 0; i < content.layers.size(); ++i)
        content.layers[i] = {0.8f, 0.2f + 0.12f * static_cast<float> (i), 0.2f + 0.12f * static_cast<float> (i), 0.9f, 0.9f,
                             1.0f, juce::Colour (200, 160, 220)};
    content.style = 1;
    solvane::PremiumDisplayCache cache;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
        solvane::drawPremiumDisplay (g, content, cache);
        content.phase += 0.05f;
        content.level = 0.6f + 0.3f * std::sin (content.phase);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

// User presets written into the preset folder under the benchmark's HOME, before any processor
// scans it; removed again with the object.
class UserPresetsOnDisk
{
public:
    explicit UserPresetsOnDisk (int count)
    {
        folder.createDirectory();
        const auto seedFile = folder.getChildFile ("seed.tkpreset");
        {
            SolvaneOrvinXAudioProcessor writer;
            writer.saveCurrentPresetToFile (seedFile, nameToken, categoryToken);
        }
        const auto text = seedFile.loadFileAsString();
        seedFile.deleteFile();

        const char* categories[] = {"Pads", "Leads", "Bench Strings", "Bench Textures"};
        for (int i = 0; i < count; ++i)
        {
            const auto name = juce::String::formatted ("Bench Preset %04d", i);
            folder.getChildFile (name + ".tkpreset")
                .replaceWithText (text.replace (nameToken, name).replace (categoryToken, categories[i % 4]));
        }
    }

    ~UserPresetsOnDisk() { folder.deleteRecursively(); }

private:
    static constexpr const char* nameToken = "QQNAMEQQ";
    static constexpr const char* categoryToken = "QQCATEGORYQQ";
    const juce::File folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("Marlo Audio")
                                  .getChildFile ("Solvane Orvin X")
                                  .getChildFile ("Presets");
};

// One keystroke in the preset browser's search field with 2,000 user presets on disk: the list
// is filtered again on every edit. The typed text runs through "preset 1" and back to empty.
void rebuildPerKeystroke (benchmark::State& state)
{
    constexpr int userPresetCount = 2000;
    const UserPresetsOnDisk presets (userPresetCount);
    PlayingEditor playing (Page::presets, Editor::designWidth, Editor::designHeight);
    auto& page = EditorTestAccess::presetsPage (*playing.editor);
    auto& search = solvane::PresetsPageTestAccess::searchEditor (page);

    const juce::String word ("preset 1");
    int typed = 0;
    for (auto _ : state)
    {
        typed = (typed + 1) % (word.length() + 1);
        search.setText (word.substring (0, typed), false);
        search.onTextChange();
        benchmark::DoNotOptimize (page.getNumRows());
    }
    state.counters["user_presets"] = userPresetCount;
}

void registerPageBenchmarks()
{
    for (int scale : {1, 2})
    {
        benchmark::RegisterBenchmark ((juce::String ("renderKnobGrid/scale") + juce::String (scale)).toRawUTF8(),
                                      [scale] (benchmark::State& state) { renderKnobGrid (state, scale); })
            ->Unit (benchmark::kMillisecond)
            ->MinTime (0.5);
        benchmark::RegisterBenchmark ((juce::String ("renderMainControls/scale") + juce::String (scale)).toRawUTF8(),
                                      [scale] (benchmark::State& state) { renderMainControls (state, scale); })
            ->Unit (benchmark::kMillisecond)
            ->MinTime (0.5);
        benchmark::RegisterBenchmark ((juce::String ("smokeDisplay/frame/scale") + juce::String (scale)).toRawUTF8(),
                                      [scale] (benchmark::State& state) { renderSmokeDisplay (state, scale, true, false); })
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((juce::String ("smokeDisplay/cachedFrame/scale") + juce::String (scale)).toRawUTF8(),
                                      [scale] (benchmark::State& state) { renderSmokeDisplay (state, scale, true, false, true); })
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((juce::String ("smokeDisplay/smoke/scale") + juce::String (scale)).toRawUTF8(),
                                      [scale] (benchmark::State& state) { renderSmokeDisplay (state, scale, false, true); })
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((juce::String ("smokeDisplay/composed/scale") + juce::String (scale)).toRawUTF8(),
                                      [scale] (benchmark::State& state) { renderComposedDisplay (state, scale); })
            ->Unit (benchmark::kMillisecond);
    }

    for (const auto& pageCase : pageCases)
        for (int scale : {1, 2})
            benchmark::RegisterBenchmark (
                (juce::String ("renderPage/") + pageCase.name + "/scale" + juce::String (scale)).toRawUTF8(),
                [pageCase, scale] (benchmark::State& state) { renderPage (state, pageCase, scale); })
                ->Unit (benchmark::kMillisecond)
                ->MinTime (0.5);

    benchmark::RegisterBenchmark ("presetBrowserRebuildPerKeystroke", rebuildPerKeystroke)
        ->Unit (benchmark::kMillisecond)
        ->MinTime (1.0);
}
} // namespace

int main (int argc, char** argv)
{
    const testsupport::ScopedTemporaryHome home;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        registerPageBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
