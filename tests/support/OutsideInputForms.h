#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

// Outside input shaped to cost the most wherever the plug-in's handling of it, past the XML
// parser, would grow with the square of its size: state texts, favourites files and preset files.
// The tests check what the plug-in makes of them; the benchmarks time them per byte.
namespace testsupport
{
// What copyXmlToBinary writes around a state's text: a number and the text's length ahead of it,
// a terminator after it.
constexpr int stateBlockOverheadBytes = 9;

// A block in the layout copyXmlToBinary writes, around any bytes.
inline juce::MemoryBlock blockAroundBytes (const char* bytes, size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int)size);
    out.write (bytes, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock blockAroundBytes (const juce::String& text)
{
    return blockAroundBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The unit repeated between a head and a tail to fill at most the given number of bytes.
inline juce::String filledText (const juce::String& head, const juce::String& unit, const juce::String& tail, int bytes)
{
    const auto room = bytes - (int)head.getNumBytesAsUTF8() - (int)tail.getNumBytesAsUTF8();
    return head + juce::String::repeatedString (unit, std::max (0, room / (int)unit.getNumBytesAsUTF8())) + tail;
}

// A state whose first half is embedded sounds, the first named "Hostile", and whose second half is
// other children: removing the sounds one at a time moves every child after each of them.
inline juce::String embeddedSoundsThenOtherChildren (int bytes)
{
    const juce::String head ("<SolvaneOrvinXParameters><SolvaneOrvinXPreset name=\"Hostile\"/>");
    const juce::String tail ("</SolvaneOrvinXParameters>");
    const auto half = (bytes - head.length() - tail.length()) / 2;
    return filledText (head, "<SolvaneOrvinXPreset/>", {}, head.length() + half) +
           filledText ({}, "<a/>", tail, bytes - half - head.length());
}

// A state whose root repeats one attribute, after naming the sound "Hostile".
inline juce::String repeatedRootAttribute (int bytes)
{
    return filledText ("<SolvaneOrvinXParameters currentPresetName=\"Hostile\"", " z=\"\"", "/>", bytes);
}

// A state of nothing but small children, after naming the sound "Hostile".
inline juce::String manySmallChildren (int bytes)
{
    return filledText ("<SolvaneOrvinXParameters currentPresetName=\"Hostile\">", "<a/>", "</SolvaneOrvinXParameters>", bytes);
}

struct ValueAroundTheBound
{
    const char* what;
    juce::String value;
    bool readsBack; // written as the plug-in writes it, the reader takes it back
};

// Attribute values that JUCE writes with references (beyond ASCII, '>' and line ends), at and just
// past the length the reader takes back once read (maximumExternalXmlValueBytes, given here).
inline std::vector<ValueAroundTheBound> valuesAroundTheValueBound (size_t boundBytes)
{
    const auto bound = static_cast<int> (boundBytes);
    const auto repeated = [] (const char* utf8, int times)
    { return juce::String::repeatedString (juce::String::fromUTF8 (utf8), times); };
    return {
        {"accented letters at the bound", repeated ("\xc3\xa9", bound / 2), true},
        {"accented letters past it", repeated ("\xc3\xa9", bound / 2 + 1), false},
        {"'>' past it", repeated (">", bound + 1), false},
        {"line ends past it", repeated ("\n", bound + 1), false},
        {"emoji at the bound", repeated ("\xf0\x9f\x8e\xbb", bound / 4), true},
        {"emoji past it", repeated ("\xf0\x9f\x8e\xbb", bound / 4 + 1), false},
    };
}

// A favourites file of one line: byte-order marks, then the id.
inline juce::String marksBeforeAFavourite (const juce::String& id, int bytes)
{
    return filledText ({}, juce::String::fromUTF8 ("\xef\xbb\xbf"), id, bytes);
}

// A favourites file whose first half is empty lines and whose second half holds the ids, a line
// each, again and again: removing the empty lines one at a time moves every id after each of them.
inline juce::String emptyLinesBeforeFavourites (const juce::String& ids, int bytes)
{
    const auto half = bytes / 2;
    return filledText ({}, "\n", {}, half) + filledText ({}, "\n" + ids, {}, bytes - half);
}

// A favourites file that holds one id again and again, each time followed by another.
inline juce::String alternatingFavourites (const juce::String& id, const juce::String& otherId, int bytes)
{
    return filledText ({}, id + "\r\n" + otherId + "\r\n", {}, bytes);
}

// A preset file whose attribute names are new to the process and sort before every name it holds,
// each before the one written ahead of it; `file` keeps the names of each file apart.
inline juce::String presetOfNewNames (int file, int names)
{
    juce::MemoryOutputStream text;
    text << "<SolvaneOrvinXPreset name=\"Names " << file << "\"";
    const auto prefix = " A" + juce::String (file).paddedLeft ('0', 6) + "n";
    for (int i = names; i > 0; --i)
        text << prefix << juce::String (i).paddedLeft ('0', 4) << "=\"\"";
    text << "/>";
    return text.toString();
}
} // namespace testsupport
