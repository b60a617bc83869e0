// A user preset file's text, read as the open dialog reads it and, now and then, by the
// folder scan at start-up with the fuzzed file among valid ones.
//
// Invariants:
//   - a refused file changes nothing: every parameter and the current preset stay, and the
//     user list is as it was (the file is not listed);
//   - an accepted file becomes the current sound, listed under "User" at the current index,
//     with every parameter inside its range;
//   - the accepted sound, saved by the plug-in and opened again, gives the same parameters;
//   - the folder scan lists the fuzzed file exactly when opening it succeeded;
//   - what the reader of outside XML lets through nests within its bound;
//   - the file opens exactly where the whole reader of outside XML gives a preset's root element,
//     and as the preset record read from that element's whole tree: the reader of the root's
//     attributes alone, which leaves the rest out of the text, reads what the record reads.
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace
{
juce::StringArray userPresetNames (SolvaneOrvinXAudioProcessor& processor)
{
    juce::StringArray names;
    for (const auto index : processor.getPresetIndicesForCategory ("User"))
        names.add (processor.getPresetData (index).name);
    return names;
}

juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Marlo Audio")
        .getChildFile ("Solvane Orvin X")
        .getChildFile ("Presets");
}

// Two valid user presets lie in the folder before the first processor scans it.
juce::StringArray writeValidPresets()
{
    SolvaneOrvinXAudioProcessor writer;
    const juce::StringArray names{"Valid Keeper", "Valid Other"};
    writer.saveCurrentPresetToFile (presetFolder().getChildFile ("Valid Keeper.tkpreset"), names[0], "User");
    writer.loadFactoryPreset (writer.getBuiltInFactoryPresetCount() / 2);
    writer.saveCurrentPresetToFile (presetFolder().getChildFile ("Valid Other.tkpreset"), names[1], "Pads");
    return names;
}

constexpr int scanEvery = 16;
constexpr int userListLimit = 256;
} // namespace

int fuzzsupport::testOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto validNames = writeValidPresets();
    static const auto fuzzedFile = presetFolder().getChildFile ("Fuzzed.tkpreset");
    static const auto roundTripFile = presetFolder().getSiblingFile ("Round Trip.tkpreset");

    auto& baseline = Baseline::get();
    baseline.changed = true; // the user list may have grown; the restore re-checks the sound
    baseline.reset();
    auto& processor = *baseline.processor;
    const auto& view = *baseline.view;

    require (fuzzedFile.replaceWithData (data, size), "the fuzzed file is written");
    const auto text = solvane::textOfFileBytes (data, size);
    requireBoundedNesting (text);
    const auto whole =
        size <= static_cast<std::size_t> (solvane::maximumExternalInputBytes) ? solvane::parseExternalXml (text) : nullptr;
    const auto isPreset =
        whole != nullptr && (whole->getTagName() == "SolvaneOrvinXPreset" || whole->getTagName() == "SolvaneOrvinPreset");

    const auto namesBefore = userPresetNames (processor);
    const auto accepted = processor.loadUserPresetFromFile (fuzzedFile);
    const auto namesAfter = userPresetNames (processor);
    const auto openedName = processor.getCurrentPresetName();

    require (accepted == isPreset, "a file opens exactly where the whole reader gives a preset");
    if (!accepted)
    {
        baseline.requireUnchanged (baseline.snapshot, "a refused file changes no parameter and not the preset");
        require (namesAfter == namesBefore, "a refused file is not listed");
    }
    else
    {
        view.requireInRange();
        requireListedIndex (processor);
        const auto index = processor.getCurrentPresetIndex();
        require (!processor.isCurrentPresetFactory() && index >= processor.getBuiltInFactoryPresetCount(),
                 "an opened file is the current user preset");
        require (processor.getPresetData (index).name == processor.getCurrentPresetName(),
                 "the current index lists the opened file");
        require (namesAfter.size() - namesBefore.size() <= 1, "an opened file adds at most one entry");

        const auto opened = Snapshot::take (processor, view);
        processor.applyPresetData (processor.presetFromValueTree (juce::ValueTree::fromXml (*whole)));
        require (Snapshot::take (processor, view).values == opened.values, "the file opens as its whole tree reads");
        require (processor.saveCurrentPresetToFile (roundTripFile, processor.getCurrentPresetName(),
                                                    processor.getCurrentPresetCategory()),
                 "the opened sound can be saved");
        require (processor.loadUserPresetFromFile (roundTripFile), "a file the plug-in wrote opens");
        require (Snapshot::take (processor, view).values == opened.values, "a saved sound opens with the same parameters");
    }

    const auto scan = size % scanEvery == 0 || namesAfter.size() > userListLimit;
    if (!scan)
        return 0;

    roundTripFile.deleteFile();
    baseline.rebuild();
    const auto scanned = userPresetNames (*baseline.processor);
    baseline.view->requireInRange();
    if (accepted)
        require (scanned.contains (openedName, true) && scanned.size() >= validNames.size() &&
                     scanned.size() <= validNames.size() + 1,
                 "the scan lists the fuzzed file with the valid ones");
    else
        require (scanned == validNames, "the scan skips a refused file and keeps the valid ones");
    return 0;
}
