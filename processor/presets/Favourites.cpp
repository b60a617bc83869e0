#include "ExternalInput.h"
#include "FileReplacement.h"
#include "PluginProcessor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
using juce::juce_wchar;

// The file holds one id per line and is trimmed on reading, so ids are built from the
// same trimmed, single-line form of the name: a name with outer spaces still matches
// after a restart, and a name with a line break cannot turn into two entries. Ids hold
// Unicode scalar values alone, as the reader gives them, so every line written is UTF-8 and
// reads back as it was written; a line that is not reads as Windows-1252.
juce::String favouriteNameForm (const juce::String& name)
{
    return solvane::asUnicodeScalarValues (name).replaceCharacters ("\r\n", "  ").trim();
}

void appendCharacter (std::string& text, juce_wchar c)
{
    char bytes[4];
    juce::CharPointer_UTF8 end (bytes);
    end.write (c);
    text.append (bytes, static_cast<size_t> (end.getAddress() - bytes));
}

bool isLineEnd (juce::uint32 c)
{
    return c == '\n' || c == '\r';
}

// Appends the line's characters in their shortest form where the line is UTF-8 as JUCE's decoder
// takes it (which allows a character in a longer form than its shortest) and each character is a
// Unicode scalar value; a character 0 is left out, as no id can hold it. Otherwise gives false,
// and what it appended is to be dropped.
bool appendUtf8Line (std::string& text, const unsigned char* line, size_t size)
{
    for (size_t i = 0; i < size;)
    {
        const auto lead = line[i];
        if (lead < 0x80)
        {
            text += static_cast<char> (lead);
            ++i;
            continue;
        }
        const size_t length = lead >= 0xc0 && lead <= 0xdf   ? 2
                              : lead >= 0xe0 && lead <= 0xef ? 3
                              : lead >= 0xf0 && lead <= 0xf7 ? 4
                                                             : 0;
        if (length == 0 || size - i < length)
            return false;
        juce::uint32 c = lead & (0x7fu >> length);
        for (size_t k = 1; k < length; ++k)
        {
            if ((line[i + k] & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (line[i + k] & 0x3fu);
        }
        if (!solvane::isUnicodeScalarValue (c))
            return false;
        if (c != 0)
            appendCharacter (text, static_cast<juce_wchar> (c));
        i += length;
    }
    return true;
}

// A line that is not UTF-8 (a Latin-1 id, a last line cut inside a character) reads as JUCE reads
// a whole file that is not: as Windows-1252, every byte a character.
void appendUtf8OrWindows1252Line (std::string& text, const unsigned char* line, size_t size)
{
    const auto before = text.size();
    if (appendUtf8Line (text, line, size))
        return;
    text.resize (before);
    for (size_t i = 0; i < size; ++i)
        appendCharacter (text, juce::CharacterFunctions::getUnicodeCharFromWindows1252Codepage (line[i]));
}

// Hands each line of UTF-8 text (or of a line that isn't) to `onLine` in UTF-8, the bytes after a
// NUL in it left out.
template <typename OnLine> void forEachUtf8Line (const unsigned char* bytes, size_t size, OnLine&& onLine)
{
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }
    std::string text;
    for (size_t lineStart = 0; lineStart < size;)
    {
        auto lineEnd = lineStart;
        auto contentEnd = size;
        for (; lineEnd < size && !isLineEnd (bytes[lineEnd]); ++lineEnd)
            if (bytes[lineEnd] == 0 && contentEnd == size)
                contentEnd = lineEnd;
        text.clear();
        appendUtf8OrWindows1252Line (text, bytes + lineStart, std::min (lineEnd, contentEnd) - lineStart);
        onLine (text);
        lineStart = lineEnd + 1;
    }
}

// Hands each line of UTF-16 text to `onLine` in UTF-8: a surrogate pair is one character, an
// unpaired surrogate reads as U+FFFD and a NUL leaves out the rest of its line.
template <typename OnLine> void forEachUtf16Line (const unsigned char* bytes, size_t size, bool bigEndian, OnLine&& onLine)
{
    const auto units = size / 2;
    const auto unitAt = [bytes, bigEndian] (size_t i) -> juce::uint32
    {
        const juce::uint32 first = bytes[2 * i], second = bytes[2 * i + 1];
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    const auto isHigh = [] (juce::uint32 u) { return u >= 0xd800 && u <= 0xdbff; };
    const auto isLow = [] (juce::uint32 u) { return u >= 0xdc00 && u <= 0xdfff; };

    std::string text;
    bool cutByNul = false;
    for (size_t i = 1; i <= units; ++i)
    {
        const auto unit = i < units ? unitAt (i) : juce::uint32 ('\n');
        if (isLineEnd (unit))
        {
            onLine (text);
            text.clear();
            cutByNul = false;
        }
        else if (unit == 0)
        {
            cutByNul = true;
        }
        else if (!cutByNul)
        {
            if (isHigh (unit) && i + 1 < units && isLow (unitAt (i + 1)))
                appendCharacter (text, static_cast<juce_wchar> (0x10000 + ((unit - 0xd800) << 10) + (unitAt (++i) - 0xdc00)));
            else
                appendCharacter (text, static_cast<juce_wchar> (isHigh (unit) || isLow (unit) ? 0xfffd : unit));
        }
    }
}

// Adds the ids of a line's text: split again where it holds a line end (a damaged file can hold
// one in a longer form than its shortest), each part trimmed, empty ones dropped. A line can begin
// with a byte-order mark's character (after spaces, too) only in a damaged file; written first,
// it would read back as a mark and vanish, so no id begins with one: marks and spaces at a line's
// start go together.
void addIdsOfLine (juce::StringArray& ids, const std::string& line)
{
    using Characters = juce::CharPointer_UTF8;
    const auto* const lineEnd = line.c_str() + line.size();
    for (const auto* part = line.c_str(); part < lineEnd;)
    {
        while (part < lineEnd && isLineEnd (static_cast<unsigned char> (*part)))
            ++part;
        const auto* partEnd = part;
        while (partEnd < lineEnd && !isLineEnd (static_cast<unsigned char> (*partEnd)))
            ++partEnd;

        Characters first (part);
        for (;;)
        {
            if (partEnd - first.getAddress() >= 3 && Characters::isByteOrderMark (first.getAddress()))
                first = Characters (first.getAddress() + 3);
            else if (first.getAddress() < partEnd && first.isWhitespace())
                ++first;
            else
                break;
        }
        Characters last (partEnd);
        while (last.getAddress() > first.getAddress() && (last - 1).isWhitespace())
            --last;
        if (last.getAddress() > first.getAddress())
            ids.add (juce::String (first, last));

        part = partEnd;
    }
}

// The ids of the file's bytes. A byte-order mark picks UTF-16, as JUCE's decoder would; otherwise
// each line is decoded on its own, so a damaged line (a NUL, a byte that is not UTF-8) costs no
// other line, and every id is UTF-8 of Unicode scalar values, each in its shortest form. Time and
// memory grow with the file's size: each byte is read once to find its line and at most twice to
// decode it, and each id is built once.
juce::StringArray favouriteIdsOf (const juce::MemoryBlock& file)
{
    const auto* const bytes = static_cast<const unsigned char*> (file.getData());
    const auto size = file.getSize();
    juce::StringArray ids;
    const auto addIds = [&ids] (const std::string& line) { addIdsOfLine (ids, line); };
    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes))
        forEachUtf16Line (bytes, size, true, addIds);
    else if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
        forEachUtf16Line (bytes, size, false, addIds);
    else
        forEachUtf8Line (bytes, size, addIds);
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
    const auto bytes = solvane::readBoundedFile (file);
    if (bytes.has_value())
        replaceFavouriteIds (favouriteIdsOf (*bytes));

    const auto id = makePresetFavouriteId (name, isCurrentPresetFactory());
    const bool adding = favouriteIdLookup.count (id) == 0;
    applyFavouriteChange (id, adding);

    unsavedFavouriteChanges.erase (std::remove_if (unsavedFavouriteChanges.begin(), unsavedFavouriteChanges.end(),
                                                   [&id] (const auto& change) { return change.first == id; }),
                                   unsavedFavouriteChanges.end());
    unsavedFavouriteChanges.emplace_back (id, adding);
    // A file that is there but refused may hold favourites that no instance can read; one
    // written over it would lose them all. The change waits, as after a failed write.
    if ((bytes.has_value() || solvane::isMissingFile (file)) && savePresetFavouritesToDisk())
        unsavedFavouriteChanges.clear();
    return adding;
}

void SolvaneOrvinXAudioProcessor::loadPresetFavouritesFromDisk()
{
    // Only a regular file of bounded size: a pipe, a device or a huge file reads as no favourites.
    const auto bytes = solvane::readBoundedFile (getPresetFavouritesFile());
    replaceFavouriteIds (bytes.has_value() ? favouriteIdsOf (*bytes) : juce::StringArray());
}

// No id holds a line end, so the ids joined by CR LF are the file's exact bytes (strict UTF-8, as
// every id is), counted as bytes rather than as JUCE counts the characters it decodes. A file past
// the reader's bound is not written: it would read as no favourites, and the next toggle would
// replace it with the few it holds.
bool SolvaneOrvinXAudioProcessor::savePresetFavouritesToDisk() const
{
    const auto text = favouritePresetIds.joinIntoString ("\r\n");
    const auto* const bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    if (size > static_cast<size_t> (solvane::maximumExternalInputBytes))
        return false;
    return solvane::replaceFileFollowingLinks (getPresetFavouritesFile(), bytes, size);
}
