// The favourites file, as another instance or the user may have left it: read when the
// current preset's favourite is toggled (the same reading as at start-up).
//
// Invariants:
//   - toggling twice answers "added" then "removed" (or the reverse), and the current
//     preset's favourite state follows each answer;
//   - the file written holds the current preset's id exactly once after an add and never
//     after a removal;
//   - every other id in the file survives both toggles, and each id read from the file is a
//     favourite in memory;
//   - the file each toggle writes passes the reader it was read with;
//   - no parameter and nothing of the current preset changes.
#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace
{
juce::StringArray idsInFile (const juce::File& file)
{
    require (solvane::readBoundedTextFile (file).has_value(), "the file a toggle writes reads back");
    juce::StringArray ids;
    ids.addLines (file.loadFileAsString());
    return ids;
}

juce::StringArray withoutId (juce::StringArray ids, const juce::String& id)
{
    ids.removeString (id);
    return ids;
}

void requireFileMatchesMemory (SolvaneOrvinXAudioProcessor& processor, const juce::StringArray& ids)
{
    for (const auto& id : ids)
    {
        // Only ids in the form the plug-in writes (a trimmed name) can name a preset.
        const auto isFactory = id.startsWith ("F:");
        const auto name = id.substring (2);
        if ((isFactory || id.startsWith ("U:")) && name == name.trim())
            require (processor.isPresetFavourite (name, isFactory), "every id in the file is a favourite in memory");
    }
}
} // namespace

int fuzzsupport::testOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& baseline = Baseline::get();
    auto& processor = *baseline.processor;
    const auto file = processor.getPresetFavouritesFile();
    require (file.replaceWithData (data, size), "the fuzzed file is written");

    const auto id = processor.makePresetFavouriteId (processor.getCurrentPresetName(), processor.isCurrentPresetFactory());

    const auto first = processor.toggleCurrentPresetFavourite();
    require (processor.isCurrentPresetFavourite() == first, "the favourite state follows the first toggle");
    const auto afterFirst = idsInFile (file);
    require ((afterFirst.indexOf (id) >= 0) == first, "the file holds the id after an add only");
    if (first)
        require (std::count (afterFirst.begin(), afterFirst.end(), id) == 1, "an added id is in the file once");
    requireFileMatchesMemory (processor, afterFirst);

    const auto second = processor.toggleCurrentPresetFavourite();
    require (second != first, "a second toggle undoes the first");
    require (processor.isCurrentPresetFavourite() == second, "the favourite state follows the second toggle");
    const auto afterSecond = idsInFile (file);
    require (afterSecond.contains (id) == second, "the file holds the id after an add only");
    require (withoutId (afterFirst, id) == withoutId (afterSecond, id), "every other favourite survives the toggles");
    requireFileMatchesMemory (processor, afterSecond);

    baseline.requireUnchanged (baseline.snapshot, "toggling a favourite changes no parameter and not the preset");
    return 0;
}
