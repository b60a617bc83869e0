#include "ExternalInput.h"
#include "OutsideInputForms.h"
#include "PluginProcessor.h"
#include "UnwritableFolder.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// What the processor makes of outside input once the XML parser has read it: a host's state
// block, the favourites file and the preset folder, from the bytes to the plug-in. Each reports
// its time per megabyte of input or per file, to be read against what the plug-in writes itself.
namespace
{
constexpr int inputBytes = (int)solvane::maximumExternalInputBytes;
constexpr int namesPerPreset = 4000;

void reportTimePer (benchmark::State& state, const char* counter, double units)
{
    state.counters[counter] =
        benchmark::Counter (units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void reportTimePerMegabyte (benchmark::State& state, juce::int64 bytes)
{
    reportTimePer (state, "per_MB", (double)bytes / (1024.0 * 1024.0));
}

void writeBytes (const juce::File& file, const juce::String& text)
{
    file.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::MemoryBlock savedStateBlock()
{
    SolvaneOrvinXAudioProcessor processor;
    processor.loadFactoryPreset (7);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restoreState (benchmark::State& state, const std::function<juce::MemoryBlock()>& makeBlock)
{
    const auto block = makeBlock();
    SolvaneOrvinXAudioProcessor processor;
    for (auto _ : state)
        processor.setStateInformation (block.getData(), (int)block.getSize());
    reportTimePerMegabyte (state, (juce::int64)block.getSize());
}

using StateForm = juce::String (*) (int bytes);

const std::vector<std::pair<const char*, StateForm>> stateForms{
    {"embeddedSoundsThenOtherChildren", testsupport::embeddedSoundsThenOtherChildren},
    {"repeatedRootAttribute", testsupport::repeatedRootAttribute},
    {"manySmallChildren", testsupport::manySmallChildren},
};

// The current sound's favourite id, then those of other factory sounds, `count` in all.
juce::StringArray factoryFavouriteIds (const SolvaneOrvinXAudioProcessor& processor, int count)
{
    const auto current = processor.getCurrentPresetName();
    juce::StringArray ids{processor.makePresetFavouriteId (current, true)};
    for (int i = 0; i < processor.getBuiltInFactoryPresetCount() && ids.size() < count; ++i)
        if (const auto name = processor.getPresetData (i).name; name != current)
            ids.add (processor.makePresetFavouriteId (name, true));
    return ids;
}

using FavouritesForm = juce::String (*) (const juce::String& ids, int bytes);

const std::vector<std::pair<const char*, FavouritesForm>> favouritesForms{
    {"marksBeforeAFavourite", testsupport::marksBeforeAFavourite},
    {"emptyLinesBeforeFavourites", testsupport::emptyLinesBeforeFavourites},
};

void constructProcessor (const juce::File&)
{
    benchmark::DoNotOptimize (std::make_unique<SolvaneOrvinXAudioProcessor>());
}

// What a new instance can't avoid: reading the file.
void readFileAlone (const juce::File& file)
{
    benchmark::DoNotOptimize (solvane::readBoundedTextFile (file));
}

// Times `work` on the favourites file of the form at the bound, or on no file without a form.
void withFavouritesFile (benchmark::State& state, FavouritesForm form, void (*work) (const juce::File&))
{
    SolvaneOrvinXAudioProcessor processor;
    const auto file = processor.getPresetFavouritesFile();
    if (form != nullptr)
    {
        writeBytes (file, form (factoryFavouriteIds (processor, 1)[0], inputBytes));
        reportTimePerMegabyte (state, file.getSize());
    }
    for (auto _ : state)
        work (file);
    file.deleteFile();
}

// One toggle of the current sound, each from the same file: a toggle writes back what it read
// without the current sound's id, however often the file held it.
void toggleFavourite (benchmark::State& state, const std::function<juce::String (const juce::StringArray&)>& makeText)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto file = processor.getPresetFavouritesFile();
    const auto text = makeText (factoryFavouriteIds (processor, 4));
    for (auto _ : state)
    {
        state.PauseTiming();
        writeBytes (file, text);
        state.ResumeTiming();
        benchmark::DoNotOptimize (processor.toggleCurrentPresetFavourite());
    }
    reportTimePerMegabyte (state, (juce::int64)text.getNumBytesAsUTF8());
    file.deleteFile();
}

constexpr int favouritesBytes = 2 * 1024 * 1024;
constexpr int togglesInARow = 200;

// A favourites file of about a million one-character ids, with the ids of the first factory
// sounds ahead of them, and the stars of those sounds taken off one after another by a new
// instance. Where the folder can't be written, every toggle replays the stars taken off before it.
void toggleManyStarsOff (benchmark::State& state, bool readOnly)
{
    SolvaneOrvinXAudioProcessor writer;
    const auto file = writer.getPresetFavouritesFile();
    juce::StringArray starred;
    for (int i = 0; i < togglesInARow; ++i)
        starred.add (writer.makePresetFavouriteId (writer.getPresetData (i).name, true));
    const auto head = starred.joinIntoString ("\n") + "\n";
    const auto text = testsupport::filledText (head, "a\nb\nc\nd\n", {}, favouritesBytes);

    for (auto _ : state)
    {
        state.PauseTiming();
        writeBytes (file, text);
        auto processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
        std::optional<testsupport::UnwritableFolder> locked;
        const auto lockable = !readOnly || locked.emplace (file.getParentDirectory()).holds();
        state.ResumeTiming();
        if (!lockable)
        {
            state.SkipWithError ("the preset folder cannot be made unwritable here");
            break;
        }

        for (int i = 0; i < togglesInARow; ++i)
        {
            state.PauseTiming();
            processor->loadFactoryPreset (i);
            state.ResumeTiming();
            benchmark::DoNotOptimize (processor->toggleCurrentPresetFavourite());
        }

        state.PauseTiming();
        processor.reset();
        locked.reset();
        state.ResumeTiming();
    }
    reportTimePer (state, "per_toggle", togglesInARow);
    file.deleteFile();
}

using PresetFileWriter = std::function<void (SolvaneOrvinXAudioProcessor& processor, const juce::File& file, int index)>;

// Each file's attribute names new to the process, in every case and repetition: JUCE pools the
// names it reads until its next sweep, so the names of files read before would not be new.
PresetFileWriter presetOfNewNames (int names)
{
    return [names] (SolvaneOrvinXAudioProcessor&, const juce::File& file, int)
    {
        static int filesWritten = 0;
        writeBytes (file, testsupport::presetOfNewNames (filesWritten++, names));
    };
}

// A factory sound under a name of its own, written as the plug-in saves a preset.
void writePresetAsSaved (SolvaneOrvinXAudioProcessor& processor, const juce::File& file, int index)
{
    auto preset = processor.getPresetData (index % processor.getBuiltInFactoryPresetCount());
    preset.name = "User Sound " + juce::String (index);
    preset.category = "User";
    processor.presetToValueTree (preset).createXml()->writeTo (file, {});
}

// A small preset file such as a user writes by hand: a name, a category and a few settings.
void writeSmallPreset (SolvaneOrvinXAudioProcessor&, const juce::File& file, int index)
{
    writeBytes (file, "<SolvaneOrvinXPreset name=\"Small " + juce::String (index) +
                          "\" category=\"Pads\" mainAir=\"0.25\" mainDynamics=\"0.5\" output=\"0.8\"/>");
}

// Instances that each hold a state of names of their own, which JUCE keeps in its pool for as long
// as they live; the names of each call are new to the process.
std::vector<std::unique_ptr<SolvaneOrvinXAudioProcessor>> instancesHoldingNames (int count, int names)
{
    static int instancesMade = 0;
    std::vector<std::unique_ptr<SolvaneOrvinXAudioProcessor>> instances;
    for (int i = 0; i < count; ++i)
    {
        juce::MemoryOutputStream text;
        text << "<SolvaneOrvinXParameters currentPresetName=\"Other\"";
        const auto prefix = " I" + juce::String (instancesMade++).paddedLeft ('0', 6) + "n";
        for (int name = 0; name < names; ++name)
            text << prefix << name << "=\"\"";
        text << "/>";
        const auto block = testsupport::blockAroundBytes (text.toString());
        instances.push_back (std::make_unique<SolvaneOrvinXAudioProcessor>());
        instances.back()->setStateInformation (block.getData(), (int)block.getSize());
    }
    return instances;
}

// A new instance with a preset folder of `fileCount` files, beside `others` instances that each
// hold a state of `othersNames` names of their own.
void constructWithPresetFolder (benchmark::State& state, const PresetFileWriter& write, int fileCount, int others,
                                int othersNames)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto folder = processor.getUserPresetDirectory();
    juce::Array<juce::File> files;
    for (int i = 0; i < fileCount; ++i)
    {
        // Numbered to the same width, so the folder is read in the order of the files.
        files.add (folder.getChildFile ("Preset " + juce::String (i).paddedLeft ('0', 6) + ".tkpreset"));
        write (processor, files.getLast(), i);
    }

    auto instances = instancesHoldingNames (others, othersNames);
    for (auto _ : state)
        constructProcessor ({});
    reportTimePer (state, "per_file", (double)fileCount);

    instances.clear();
    juce::StringPool::getGlobalPool().garbageCollect();
    for (const auto& file : files)
        file.deleteFile();
}

[[maybe_unused]] const bool registered = []
{
    benchmark::RegisterBenchmark ("stateBlock/savedState", restoreState, savedStateBlock)->Unit (benchmark::kMillisecond);
    for (const auto& [name, form] : stateForms)
    {
        benchmark::RegisterBenchmark (
            ("stateBlock/" + juce::String (name)).toRawUTF8(), restoreState,
            [form = form] { return testsupport::blockAroundBytes (form (inputBytes - testsupport::stateBlockOverheadBytes)); })
            ->Unit (benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark ("favourites/construct/noFile", withFavouritesFile, nullptr, constructProcessor)
        ->Unit (benchmark::kMillisecond);
    for (const auto& [name, form] : favouritesForms)
    {
        for (const auto& [run, work] : {std::pair{"construct/", constructProcessor}, std::pair{"readAlone/", readFileAlone}})
        {
            benchmark::RegisterBenchmark (("favourites/" + juce::String (run) + name).toRawUTF8(), withFavouritesFile, form, work)
                ->Unit (benchmark::kMillisecond);
        }
    }

    benchmark::RegisterBenchmark ("favourites/toggle/fewIds", toggleFavourite,
                                  [] (const juce::StringArray& ids) { return ids.joinIntoString ("\r\n"); })
        ->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("favourites/toggle/alternatingFavourites", toggleFavourite,
                                  [] (const juce::StringArray& ids)
                                  { return testsupport::alternatingFavourites (ids[0], ids[1], inputBytes); })
        ->Unit (benchmark::kMillisecond);

    for (const auto& [name, readOnly] :
         {std::pair{"favourites/toggle200/writable", false}, std::pair{"favourites/toggle200/readOnly", true}})
        benchmark::RegisterBenchmark (name, toggleManyStarsOff, readOnly)->Iterations (1)->Unit (benchmark::kMillisecond);

    const auto registerFolder = [] (const juce::String& name, const PresetFileWriter& write, int files, int others = 0,
                                    int othersNames = 0)
    {
        benchmark::RegisterBenchmark ((name + "/" + juce::String (files)).toRawUTF8(), constructWithPresetFolder, write, files,
                                      others, othersNames)
            ->Iterations (1)
            ->Unit (benchmark::kMillisecond);
    };
    for (const auto files : {1000, 8000})
    {
        registerFolder ("presetFolder/presetOfNewNames", presetOfNewNames (namesPerPreset), files);
        registerFolder ("presetFolder/asSaved", writePresetAsSaved, files);
    }

    // What other instances hold in JUCE's pool of names changes little what a new instance's scan
    // costs: read each pair as besideOthers against alone.
    constexpr int othersNames = 3000;
    for (const auto& [name, write, files, others] :
         {std::tuple{"presetFolder/presetOf3000NewNames", presetOfNewNames (othersNames), 60, 12},
          std::tuple{"presetFolder/smallPresets", PresetFileWriter (writeSmallPreset), 40000, 16}})
    {
        registerFolder (juce::String (name) + "/alone", write, files);
        registerFolder (juce::String (name) + "/besideOthers", write, files, others, othersNames);
    }
    return true;
}();
} // namespace
