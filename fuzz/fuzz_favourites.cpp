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
//   - every id on a line of the fuzzed file that is UTF-8 (and holds no NUL) is in the file the
//     first toggle writes, as the line holds it, unless it is the toggled id: a damaged line
//     costs no other;
//   - the file each toggle writes passes the reader it was read with, and is UTF-8;
//   - no parameter and nothing of the current preset changes.
#include "FuzzSupport.h"
#include "StrictUtf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

using namespace fuzzsupport;

namespace
{
// A file that is UTF-8 reads as a whole as it reads line by line.
juce::StringArray idsInFile (const juce::File& file)
{
    const auto bytes = solvane::readBoundedFile (file);
    require (bytes.has_value(), "the file a toggle writes reads back");
    require (testsupport::isStrictUtf8WithoutNul (*bytes), "the file a toggle writes is UTF-8");
    juce::StringArray ids;
    ids.addLines (juce::String::fromUTF8 (static_cast<const char*> (bytes->getData()), (int)bytes->getSize()));
    return ids;
}

// The ids of the lines of a file that are UTF-8 and hold no NUL, each as the reader takes it:
// without marks and spaces at its start and spaces at its end. A UTF-16 file holds none.
juce::StringArray idsOfUtf8Lines (const std::uint8_t* data, std::size_t size)
{
    juce::StringArray ids;
    if (size >= 2 &&
        (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return ids;

    const auto* text = reinterpret_cast<const char*> (data);
    const auto* const end = text + size;
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
        text += 3;
    while (text < end)
    {
        const auto* lineEnd = std::find_if (text, end, [] (char c) { return c == '\r' || c == '\n'; });
        const auto lineBytes = static_cast<std::size_t> (lineEnd - text);
        if (testsupport::isStrictUtf8WithoutNul (text, lineBytes))
        {
            const auto line = juce::String::fromUTF8 (text, (int)lineBytes);
            auto start = line.getCharPointer();
            while (*start == 0xfeff || start.isWhitespace())
                ++start;
            if (const auto id = juce::String (start).trimEnd(); id.isNotEmpty())
                ids.add (id);
        }
        text = lineEnd + (lineEnd < end ? 1 : 0);
    }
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
    const std::set<juce::String> written (afterFirst.begin(), afterFirst.end());
    for (const auto& lineId : idsOfUtf8Lines (data, size))
        require (lineId == id || written.count (lineId) > 0, "every id on a line that is UTF-8 reads back after a toggle");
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
