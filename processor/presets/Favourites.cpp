#include "ExternalInput.h"
#include "FileReplacement.h"
#include "PluginProcessor.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace
{
// The file holds one id per line and is trimmed on reading, so ids are built from the
// same trimmed, single-line form of the name: a name with outer spaces still matches
// after a restart, and a name with a line break cannot turn into two entries. Ids hold
// Unicode scalar values alone, so the file is always UTF-8: one character that is none (a
// surrogate, one beyond U+10FFFF) would make JUCE read a whole file as Windows-1252.
juce::String favouriteNameForm (const juce::String& name)
{
    return solvane::asUnicodeScalarValues (name).replaceCharacters ("\r\n", "  ").trim();
}

// The text with each character in its shortest UTF-8 form. JUCE takes in bytes that decode to a
// character of a shorter form (an overlong sequence) as they are, but compares strings by their
// characters: an id holding such bytes would equal the plug-in's own id for that name, yet hash
// apart from it, and a line end or a mark held that way would not be seen as one. A character 0
// is left out, as no id can hold it.
juce::String inShortestForm (const juce::String& text)
{
    const auto* const bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    if (juce::CharPointer_UTF8::getBytesRequiredFor (text.getCharPointer()) == size)
        return text;

    std::vector<juce::juce_wchar> characters;
    characters.reserve (size + 1);
    for (juce::CharPointer_UTF8 p (bytes); p.getAddress() < bytes + size;)
        if (const auto c = p.getAndAdvance(); c != 0)
            characters.push_back (c);
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

// The ids of the file's text, in one pass over its bytes: each line trimmed, empty ones dropped.
// A line can begin with a byte-order mark's character (after spaces, too) only in a damaged
// file; written first, it would read back as a mark and vanish, so no id begins with one: marks
// and spaces at a line's start go together.
juce::StringArray favouriteIdsOf (const juce::String& fileText)
{
    using Characters = juce::CharPointer_UTF8;
    const auto text = inShortestForm (fileText);
    juce::StringArray ids;
    const auto* const textEnd = text.toRawUTF8() + std::strlen (text.toRawUTF8());
    for (const auto* line = text.toRawUTF8(); line < textEnd;)
    {
        // Line ends are single bytes that no other character of UTF-8 text holds; a run of them
        // ends empty lines, which hold no id.
        while (line < textEnd && (*line == '\n' || *line == '\r'))
            ++line;
        const auto* lineEnd = line;
        while (lineEnd < textEnd && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;

        Characters first (line);
        for (;;)
        {
            if (lineEnd - first.getAddress() >= 3 && Characters::isByteOrderMark (first.getAddress()))
                first = Characters (first.getAddress() + 3);
            else if (first.getAddress() < lineEnd && first.isWhitespace())
                ++first;
            else
                break;
        }
        Characters last (lineEnd);
        while (last.getAddress() > first.getAddress() && (last - 1).isWhitespace())
            --last;
        if (last.getAddress() > first.getAddress())
            ids.add (juce::String (first, last));

        line = lineEnd;
    }
    return ids;
}

// Every id the predicate picks goes in one pass, keeping the others in their order.
template <typename Predicate> void removeIdsWhere (juce::StringArray& ids, Predicate picks)
{
    auto& strings = ids.strings;
    const auto kept = std::remove_if (strings.begin(), strings.end(), picks);
    strings.removeRange ((int)(kept - strings.begin()), (int)(strings.end() - kept));
}
} // namespace

juce::File SolvaneOrvinXAudioProcessor::getPresetFavouritesFile() const
{
    return getUserPresetDirectory().getChildFile ("Favourites.txt");
}

juce::String SolvaneOrvinXAudioProcessor::makePresetFavouriteId (const juce::String& name, bool isFactory) const
{
    return (isFactory ? "F:" : "U:") + favouriteNameForm (name);
}

bool SolvaneOrvinXAudioProcessor::isPresetFavourite (const juce::String& name, bool isFactory) const
{
    return favouriteIdLookup.count (makePresetFavouriteId (name, isFactory)) > 0;
}

// Where the file can't be written, the changes pile up and each toggle makes them all again, so
// the ids taken off are dropped in the one pass that builds the lookup, with no pass of their
// own and no second hash of each id: they go into the lookup first, and an id of the file that
// lands on one of their elements is dropped. The list holds one change per id, so removals and
// additions touch different ids; the additions keep their order.
void SolvaneOrvinXAudioProcessor::replaceFavouriteIds (juce::StringArray ids)
{
    favouriteIdLookup.clear();
    favouriteIdLookup.reserve ((size_t)ids.size());

    // An element of an unordered set stays where it is when the set grows.
    std::unordered_set<const juce::String*> takenOff;
    for (const auto& [id, added] : unsavedFavouriteChanges)
        if (!added)
            takenOff.insert (&*favouriteIdLookup.insert (id).first);
    removeIdsWhere (ids, [this, &takenOff] (const juce::String& id)
                    { return takenOff.count (&*favouriteIdLookup.insert (id).first) > 0; });
    for (const auto& [id, added] : unsavedFavouriteChanges)
        if (!added)
            favouriteIdLookup.erase (id);
    favouritePresetIds = std::move (ids);

    for (const auto& [id, added] : unsavedFavouriteChanges)
        if (added)
            applyFavouriteChange (id, true);
}

// Every copy of a removed id goes.
void SolvaneOrvinXAudioProcessor::applyFavouriteChange (const juce::String& id, bool add)
{
    if (add)
    {
        if (favouriteIdLookup.insert (id).second)
            favouritePresetIds.add (id);
        return;
    }

    if (favouriteIdLookup.erase (id) > 0)
        removeIdsWhere (favouritePresetIds, [&id] (const juce::String& listed) { return listed == id; });
}

bool SolvaneOrvinXAudioProcessor::isCurrentPresetFavourite() const
{
    return isPresetFavourite (getCurrentPresetName(), isCurrentPresetFactory());
}

bool SolvaneOrvinXAudioProcessor::toggleCurrentPresetFavourite()
{
    const auto name = getCurrentPresetName();
    if (name.isEmpty())
        return false;

    // Another instance may have changed the file since we read it: start from what it
    // holds now, so its changes survive this toggle, and then make this instance's own
    // changes again where a failed write kept them off the file.
    const auto file = getPresetFavouritesFile();
    const auto text = solvane::readBoundedTextFile (file);
    if (text.has_value())
        replaceFavouriteIds (favouriteIdsOf (*text));

    const auto id = makePresetFavouriteId (name, isCurrentPresetFactory());
    const bool adding = favouriteIdLookup.count (id) == 0;
    applyFavouriteChange (id, adding);

    unsavedFavouriteChanges.erase (std::remove_if (unsavedFavouriteChanges.begin(), unsavedFavouriteChanges.end(),
                                                   [&id] (const auto& change) { return change.first == id; }),
                                   unsavedFavouriteChanges.end());
    unsavedFavouriteChanges.emplace_back (id, adding);
    // A file that is there but refused may hold favourites that no instance can read; one
    // written over it would lose them all. The change waits, as after a failed write.
    if ((text.has_value() || solvane::isMissingFile (file)) && savePresetFavouritesToDisk())
        unsavedFavouriteChanges.clear();
    return adding;
}

void SolvaneOrvinXAudioProcessor::loadPresetFavouritesFromDisk()
{
    // Only a regular file of bounded size: a pipe, a device or a huge file reads as no favourites.
    const auto text = solvane::readBoundedTextFile (getPresetFavouritesFile());
    replaceFavouriteIds (text.has_value() ? favouriteIdsOf (*text) : juce::StringArray());
}

// No id holds a line end, so the ids joined by CR LF are the file's exact bytes, counted as bytes
// rather than as JUCE counts the characters it decodes. A file past the reader's bound is not
// written: it would read as no favourites, and the next toggle would replace it with the few it
// holds.
bool SolvaneOrvinXAudioProcessor::savePresetFavouritesToDisk() const
{
    const auto text = favouritePresetIds.joinIntoString ("\r\n");
    const auto* const bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    if (size > static_cast<size_t> (solvane::maximumExternalInputBytes))
        return false;
    return solvane::replaceFileFollowingLinks (getPresetFavouritesFile(), bytes, size);
}
