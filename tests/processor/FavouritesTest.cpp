#include "ExternalInput.h"
#include "FileLinks.h"
#include "FileModes.h"
#include "FileSizeLimit.h"
#include "PresetLibraryFixture.h"
#include "RawBytes.h"
#include "StrictUtf8.h"
#include "UnwritableFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::literals;
using testsupport::isStrictUtf8WithoutNul;
using testsupport::linkTextOf;
using testsupport::makeLink;
using testsupport::UnwritableFolder;

class Favourites : public PresetLibraryTest
{
protected:
    static juce::String fileBytes()
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (favouritesFile().loadFileAsData (bytes));
        return bytes.toString();
    }
};

TEST_F (Favourites, ToggleWritesTheExactFile)
{
    SolvaneOrvinXAudioProcessor processor;
    ASSERT_TRUE (processor.isCurrentPresetFactory());
    const auto name = processor.getCurrentPresetName();

    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_TRUE (processor.isCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), "F:" + name);

    processor.loadFactoryPreset (1);
    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), "F:" + name + "\r\nF:" + processor.getCurrentPresetName());

    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    processor.loadFactoryPreset (0);
    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    EXPECT_TRUE (favouritesFile().existsAsFile());
    EXPECT_EQ (favouritesFile().getSize(), 0);
}

TEST_F (Favourites, ReadsTrimmedNonEmptyLines)
{
    writeFavourites ("  F:Alpha  \n\n\r\nU:Beta\r\n   \nF:alpha\nU:Alpha");

    SolvaneOrvinXAudioProcessor processor;
    EXPECT_TRUE (processor.isPresetFavourite ("Alpha", true));
    EXPECT_TRUE (processor.isPresetFavourite ("alpha", true));
    EXPECT_TRUE (processor.isPresetFavourite ("Beta", false));
    EXPECT_FALSE (processor.isPresetFavourite ("Beta", true));
    EXPECT_TRUE (processor.isPresetFavourite ("Alpha", false));
    EXPECT_FALSE (processor.isPresetFavourite ("ALPHA", true));
    EXPECT_EQ (processor.makePresetFavouriteId ("Gamma", true), "F:Gamma");
    EXPECT_EQ (processor.makePresetFavouriteId ("Gamma", false), "U:Gamma");
}

TEST_F (Favourites, ToggleKeepsWhatAnotherInstanceAdded)
{
    SolvaneOrvinXAudioProcessor first;
    SolvaneOrvinXAudioProcessor second;
    second.loadFactoryPreset (3);

    EXPECT_TRUE (first.toggleCurrentPresetFavourite());
    EXPECT_TRUE (second.toggleCurrentPresetFavourite());

    SolvaneOrvinXAudioProcessor third;
    EXPECT_TRUE (third.isPresetFavourite (first.getCurrentPresetName(), true));
    EXPECT_TRUE (third.isPresetFavourite (second.getCurrentPresetName(), true));
}

// A toggle re-reads the file to take in other instances' changes; a change that this instance
// could not write stays, and reaches the file with the next write that succeeds.
TEST_F (Favourites, AStarWhoseWriteFailedIsNotLost)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto name = [&processor] (int index) { return processor.getPresetData (index).name; };
    writeFavourites ("F:" + name (5));
    processor.loadFactoryPreset (0);
    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    ASSERT_EQ (fileBytes(), "F:" + name (5));

    {
        const UnwritableFolder locked (presetFolder());
        if (!locked.holds())
            GTEST_SKIP() << "the preset folder cannot be made unwritable here";

        for (const auto index : {1, 2})
        {
            processor.loadFactoryPreset (index);
            EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        }
        processor.loadFactoryPreset (5);
        EXPECT_FALSE (processor.toggleCurrentPresetFavourite());

        EXPECT_EQ (fileBytes(), "F:" + name (5)) << "no write reached the file";
        EXPECT_TRUE (processor.isPresetFavourite (name (1), true));
        EXPECT_TRUE (processor.isPresetFavourite (name (2), true));
        EXPECT_FALSE (processor.isPresetFavourite (name (5), true));
    }

    processor.loadFactoryPreset (3);
    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), "F:" + name (1) + "\r\nF:" + name (2) + "\r\nF:" + name (3));
}

TEST_F (Favourites, UserNamesWithOuterSpacesOrLineBreaksSurviveARestart)
{
    const auto umlaut = juce::String::charToString (0xf6);
    const std::pair<juce::String, juce::String> cases[] = {
        {"  Spaced Pad  ", "U:Spaced Pad"},
        {"Two\nLines", "U:Two Lines"},
        {"Gl" + umlaut + "ckchen", "U:Gl" + umlaut + "ckchen"},
    };
    for (const auto& [name, storedLine] : cases)
    {
        SCOPED_TRACE (name);
        {
            SolvaneOrvinXAudioProcessor processor;
            const auto file = presetFolder().getChildFile (juce::String (name.hashCode()) + ".tkpreset");
            const auto xml = processor.presetToValueTree (record (name, "Pads")).createXml();
            ASSERT_TRUE (xml != nullptr && xml->writeTo (file, {}));
            ASSERT_TRUE (processor.loadUserPresetFromFile (file));
            EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        }

        // UTF-8 without a byte-order mark, one line.
        EXPECT_EQ (fileBytes(), storedLine);

        SolvaneOrvinXAudioProcessor restarted;
        EXPECT_TRUE (restarted.isPresetFavourite (name, false));
        favouritesFile().deleteFile();
    }
}

TEST_F (Favourites, EmptyCurrentNameDoesNothing)
{
    SolvaneOrvinXAudioProcessor processor;
    auto preset = processor.captureCurrentPresetData();
    preset.name = {};
    processor.applyPresetData (preset);

    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    EXPECT_FALSE (favouritesFile().exists());
}

// A damaged file whose first line begins with a byte-order mark's character (after the
// mark itself, or as UTF-16): the character is no part of the id, so the list reads the same
// before and after a toggle writes it back.
TEST_F (Favourites, AByteOrderMarkCharacterStartsNoId)
{
    const std::pair<const char*, juce::MemoryBlock> files[] = {
        {"UTF-8", juce::MemoryBlock ("\xef\xbb\xbf\xef\xbb\xbf"
                                     "F:Alpha\r\nU:Beta",
                                     22)},
        {"UTF-16", juce::MemoryBlock ("\xff\xfe\xff\xfe", 4)},
        {"UTF-16 after a space", juce::MemoryBlock ("\xfe\xff\x00\x20\xfe\xff", 6)},
        {"a UTF-8 mark alone", juce::MemoryBlock ("\xef\xbb\xbf", 3)},
    };

    for (const auto& [description, bytes] : files)
    {
        SCOPED_TRACE (description);
        ASSERT_TRUE (favouritesFile().replaceWithData (bytes.getData(), bytes.getSize()));
        SolvaneOrvinXAudioProcessor processor;
        const auto alpha = processor.isPresetFavourite ("Alpha", true);
        EXPECT_EQ (alpha, bytes.getSize() > 6);

        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
        SolvaneOrvinXAudioProcessor restarted;
        EXPECT_EQ (restarted.isPresetFavourite ("Alpha", true), alpha);
        EXPECT_EQ (restarted.isPresetFavourite ("Beta", false), alpha);
        EXPECT_EQ (fileBytes(), alpha ? "F:Alpha\r\nU:Beta" : "");
    }
}

// A damaged file whose ids hold overlong UTF-8 sequences (more bytes than a character's form):
// each is the id of the characters it decodes to, is found as that id, and is written back in
// the characters' own form, so the file reads the same again.
TEST_F (Favourites, OverlongUtf8IsReadAndWrittenAsItsCharacters)
{
    // '}' in two bytes, a line end in two bytes, a character 0 in two bytes.
    const char bytes[] = "U:So\xc1\xbdnd\r\nU:Two\xc0\x8aLines\r\nF:Al\xc0\x80pha";
    ASSERT_TRUE (favouritesFile().replaceWithData (bytes, sizeof (bytes) - 1));
    const juce::String stored ("U:So}nd\r\nU:Two\r\nLines\r\nF:Alpha");

    SolvaneOrvinXAudioProcessor processor;
    for (const auto& [name, isFactory] : {std::pair ("So}nd", false), std::pair ("Two", false), std::pair ("Alpha", true)})
        EXPECT_TRUE (processor.isPresetFavourite (name, isFactory)) << name;

    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), stored + "\r\nF:" + processor.getCurrentPresetName());
    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), stored);
}

namespace
{
const std::string cafe ("U:Caf\xc3\xa9");
const std::string gloeckchen ("U:Gl\xc3\xb6"
                              "ckchen");
const std::string middle ("F:\xe4\xb8\xad");

// A file of UTF-16 units after their byte-order mark.
std::string utf16File (std::u16string_view units, bool bigEndian)
{
    std::string bytes (bigEndian ? "\xfe\xff" : "\xff\xfe");
    for (const auto unit : units)
    {
        const auto high = static_cast<char> (unit >> 8), low = static_cast<char> (unit & 0xff);
        bytes.append ({bigEndian ? high : low, bigEndian ? low : high});
    }
    return bytes;
}

juce::String utf8 (const std::string& bytes)
{
    return testsupport::rawBytes (bytes);
}
} // namespace

// A line that is damaged (a NUL in it, a byte that is not UTF-8, a surrogate, a UTF-16 unit
// without its pair) costs that line at most: every other line reads as itself, and a toggle
// writes back every id read, in its order, as UTF-8 that any reader takes.
TEST_F (Favourites, ADamagedLineCostsNoOtherLine)
{
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> ids; // as read, in UTF-8
    } cases[]{
        {"a NUL inside a line",
         cafe + "\r\nF:Al" + "\0junk"s + "\r\n" + gloeckchen + "\n" + middle,
         {cafe, "F:Al", gloeckchen, middle}},
        {"a last line cut inside a character",
         cafe + "\r\n" + gloeckchen + "\r\n" + middle + "\r\nU:Cut\xe4\xb8",
         {cafe, gloeckchen, middle, "U:Cut\xc3\xa4\xc2\xb8"}},
        {"one Latin-1 line among UTF-8 ones",
         cafe + "\r\nU:Na\xefve\r\n" + gloeckchen + "\r\n" + middle,
         {cafe, "U:Na\xc3\xafve", gloeckchen, middle}},
        {"a Latin-1 line after a UTF-8 mark", "\xef\xbb\xbfU:Na\xefve\r\n" + cafe, {"U:Na\xc3\xafve", cafe}},
        // JUCE's decoder would make a surrogate of the first and one beyond U+10FFFF of the second.
        {"lines of UTF-8's forms for no Unicode scalar value",
         cafe + "\r\nU:Bad\xed\xa0\x80\r\nF:Far\xf5\x80\x80\x80\r\n" + gloeckchen,
         {cafe, "U:Bad\xc3\xad\xc2\xa0\xe2\x82\xac", "F:Far\xc3\xb5\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", gloeckchen}},
        {"UTF-16 with a character beyond the BMP",
         utf16File (u"U:Caf\u00e9\r\nF:\U0001d11e\r\nU:Gl\u00f6ckchen", false),
         {cafe, "F:\xf0\x9d\x84\x9e", gloeckchen}},
        {"UTF-16 with an unpaired surrogate and a NUL",
         utf16File (u"U:Lone\xd800\r\nF:Cut\0rest\r\nU:Gl\u00f6ckchen"sv, true),
         {"U:Lone\xef\xbf\xbd", "F:Cut", gloeckchen}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (favouritesFile().replaceWithData (c.bytes.data(), c.bytes.size()));
        SolvaneOrvinXAudioProcessor processor;
        for (const auto& id : c.ids)
            EXPECT_TRUE (processor.isPresetFavourite (utf8 (id).substring (2), id[0] == 'F')) << id;

        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        std::string written;
        for (const auto& id : c.ids)
            written += id + "\r\n";
        written += ("F:" + processor.getCurrentPresetName()).toStdString();
        juce::MemoryBlock file;
        ASSERT_TRUE (favouritesFile().loadFileAsData (file));
        EXPECT_EQ (file.toString().toStdString(), written);
        EXPECT_TRUE (isStrictUtf8WithoutNul (file));
    }
}

// The id of a name holding a character that is no Unicode scalar value (which JUCE's decoder
// makes of bytes that are not UTF-8) holds U+FFFD in its place, and each character in its
// shortest form: the file stays UTF-8 whatever name is starred.
TEST_F (Favourites, IdsAreStrictUtf8WhateverTheNameHolds)
{
    const auto raw = [] (const char* bytes) { return testsupport::rawBytes (bytes, std::strlen (bytes)); };
    const std::pair<juce::String, std::string> cases[] = {
        {raw ("Caf\xc3\xa9"), "U:Caf\xc3\xa9"},
        {raw ("Far\xf5\x80\x80\x80"), "U:Far\xef\xbf\xbd"},
        {raw ("Wide\xf8\x88\x80\x80\x80"), "U:Wide\xef\xbf\xbd"},
        {"Lone" + juce::String::charToString (0xd800), "U:Lone\xef\xbf\xbd"},
        {"Past" + juce::String::charToString (0x110000), "U:Past\xef\xbf\xbd"},
        {raw ("So\xc1\xbdnd"), "U:So}nd"},
    };
    SolvaneOrvinXAudioProcessor processor;
    for (const auto& [name, id] : cases)
    {
        SCOPED_TRACE (id);
        const auto made = processor.makePresetFavouriteId (name, false);
        EXPECT_EQ (std::string (made.toRawUTF8()), id);
        EXPECT_TRUE (isStrictUtf8WithoutNul (made.toRawUTF8(), std::strlen (made.toRawUTF8())));
    }
}

// A preset's name from outside (the file's name where the file has none, a reference in the file)
// holds U+FFFD for a character that is no Unicode scalar value. Starred beside names beyond ASCII,
// it leaves the file UTF-8, so a new instance reads every star, and the state saved holds it.
TEST_F (Favourites, ANameTakenInLeavesTheFileUtf8)
{
    const struct
    {
        const char* what;
        std::string fileName, text, name;
    } cases[]{
        {"a file name that decodes beyond U+10FFFF, and no name in the file", "Odd\xf5\x80\x80\x80.tkpreset",
         "<SolvaneOrvinXPreset category=\"Pads\"/>", "Odd\xef\xbf\xbd"},
        {"a reference to a surrogate", "Lone.tkpreset", "<SolvaneOrvinXPreset name=\"Lone&#xD800;\"/>", "Lone\xef\xbf\xbd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SetUp();
        writeFavourites (utf8 (cafe + "\r\n" + gloeckchen));
        const auto file = presetFolder().getChildFile (utf8 (c.fileName));
        ASSERT_TRUE (file.replaceWithText (c.text));

        SolvaneOrvinXAudioProcessor processor;
        ASSERT_TRUE (processor.loadUserPresetFromFile (file));
        EXPECT_EQ (std::string (processor.getCurrentPresetName().toRawUTF8()), c.name);
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());

        juce::MemoryBlock written;
        ASSERT_TRUE (favouritesFile().loadFileAsData (written));
        EXPECT_EQ (written.toString().toStdString(), cafe + "\r\n" + gloeckchen + "\r\nU:" + c.name);
        EXPECT_TRUE (isStrictUtf8WithoutNul (written));

        SolvaneOrvinXAudioProcessor restarted;
        EXPECT_TRUE (restarted.isPresetFavourite (utf8 (cafe).substring (2), false));
        EXPECT_TRUE (restarted.isPresetFavourite (utf8 (gloeckchen).substring (2), false));
        EXPECT_TRUE (restarted.isPresetFavourite (utf8 (c.name), false));

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        restarted.setStateInformation (state.getData(), (int)state.getSize());
        EXPECT_EQ (restarted.getCurrentPresetName(), utf8 (c.name));
    }
}

namespace
{
// Numbered ids of twelve bytes, a line each, filling exactly `bytes` bytes: the last id takes
// the bytes the others leave.
juce::String numberedFavourites (int bytes, const char* lineEnd)
{
    constexpr int idBytes = 12;
    const auto lineEndBytes = (int)std::strlen (lineEnd);
    std::string text;
    text.reserve ((size_t)bytes);
    char id[idBytes + 1];
    for (int i = 0; (int)text.size() + idBytes + lineEndBytes + idBytes <= bytes; ++i)
    {
        std::snprintf (id, sizeof (id), "F:%010d", i);
        text.append (id).append (lineEnd);
    }
    const std::string last ("F:Last");
    const auto padding = (size_t)bytes - text.size() - last.size();
    text.append (last).append (padding, 'x');
    EXPECT_EQ ((int)text.size(), bytes);
    return juce::String::fromUTF8 (text.data(), (int)text.size());
}

// How many of the file's first, middle and last ids the processor does not hold as favourites:
// a file read as none holds none of them.
int idsNotHeld (const SolvaneOrvinXAudioProcessor& processor, const juce::String& text)
{
    const std::string_view bytes (text.toRawUTF8());
    const auto lineAt = [bytes] (size_t at)
    {
        const auto start = at == 0 ? 0 : bytes.rfind ('\n', at - 1) + 1;
        const auto end = std::min (bytes.find_first_of ("\r\n", start), bytes.size());
        return juce::String::fromUTF8 (bytes.data() + start, (int)(end - start));
    };
    int missing = 0;
    for (const auto& id : {lineAt (0), lineAt (bytes.size() / 2), lineAt (bytes.size())})
        missing += processor.isPresetFavourite (id.substring (2), id.startsWith ("F:")) ? 0 : 1;
    return missing;
}
} // namespace

// A file of short LF lines grows by half when written with CR LF. A toggle never writes a file
// past the reader's bound, nor over one: the star waits in memory, as after a failed write, and
// every id that was read stays readable.
TEST_F (Favourites, NoToggleWritesAFileThatReadsAsNone)
{
    const auto bound = (int)solvane::maximumExternalInputBytes;
    const auto current = "F:" + SolvaneOrvinXAudioProcessor().getCurrentPresetName();
    const auto currentBytes = (int)current.getNumBytesAsUTF8();
    const struct
    {
        const char* what;
        juce::String text;
        bool read;
        bool written;
    } cases[]{
        {"LF lines at the bound, which CR LF would take past it", numberedFavourites (bound, "\n"), true, false},
        {"LF lines a byte past the bound", numberedFavourites (bound + 1, "\n"), false, false},
        {"CR LF lines that a star fills to the bound", numberedFavourites (bound - 2 - currentBytes, "\r\n"), true, true},
        {"CR LF lines that a star would take a byte past it", numberedFavourites (bound - 1 - currentBytes, "\r\n"), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeFavourites (c.text);
        SolvaneOrvinXAudioProcessor processor;
        EXPECT_EQ (idsNotHeld (processor, c.text) == 0, c.read);

        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_TRUE (processor.isCurrentPresetFavourite());
        const auto written = c.text + "\r\n" + current;
        // Compared as a whole: megabytes of text make no useful message.
        ASSERT_TRUE (fileBytes() == (c.written ? written : c.text));
        if (c.written)
        {
            EXPECT_LE (favouritesFile().getSize(), bound);
        }
        if (c.read)
        {
            EXPECT_EQ (idsNotHeld (SolvaneOrvinXAudioProcessor(), c.written ? written : c.text), 0);
        }

        // The star waited: the next write that fits takes it along.
        if (!c.written)
        {
            writeFavourites ("F:Small");
            processor.loadFactoryPreset (1);
            EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
            EXPECT_EQ (fileBytes(), "F:Small\r\n" + current + "\r\nF:" + processor.getCurrentPresetName());
        }
    }
}

// A write the disk takes only a part of (a full disk, here a limit on the size of a file) fails:
// the file stays as it was and no temporary file stays beside it; the star waits in memory and
// reaches the file with the next toggle that can write it. JUCE's stream holds a write under 16 KB
// in its buffer and drops a short write of it, so a file under that size and one over it.
TEST_F (Favourites, AStarNotWhollyOnTheDiskWaits)
{
    const auto current = "F:" + SolvaneOrvinXAudioProcessor().getCurrentPresetName();
    const std::pair<const char*, int> cases[]{
        {"a file under the stream's buffer", 5626},
        {"a file over the stream's buffer", 40000},
    };
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        const auto text = numberedFavourites (bytes, "\r\n");
        writeFavourites (text);
        const auto written = text + "\r\n" + current;

        SolvaneOrvinXAudioProcessor processor;
        bool added = false;
        {
            // A byte short of the new file; nothing is checked inside, where output to a file fails.
            const testsupport::FileSizeLimit limit (written.getNumBytesAsUTF8() - 1);
            ASSERT_TRUE (limit.holds());
            added = processor.toggleCurrentPresetFavourite();
        }
        EXPECT_TRUE (added);
        EXPECT_TRUE (processor.isCurrentPresetFavourite());
        ASSERT_TRUE (fileBytes() == text);
        EXPECT_EQ (namesIn (presetFolder()), "Favourites.txt");

        const SolvaneOrvinXAudioProcessor restarted;
        EXPECT_EQ (idsNotHeld (restarted, text), 0);
        EXPECT_FALSE (restarted.isPresetFavourite (current.substring (2), true));

        processor.loadFactoryPreset (1);
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        ASSERT_TRUE (fileBytes() == written + "\r\nF:" + processor.getCurrentPresetName());
    }
}

// Under a umask that would take the group's write away, a toggle keeps the file's permission bits
// (those of the file at the end of its links, which stay): a private list stays private, one its
// group writes stays so. A file whose mode doesn't let its owner write it is not replaced, even
// by root: the star waits.
TEST_F (Favourites, AToggleKeepsTheFilesMode)
{
    const testsupport::ScopedUmask umask (022);
    const auto current = "F:" + SolvaneOrvinXAudioProcessor().getCurrentPresetName();
    const auto synced = presetFolder().getChildFile ("Synced");
    for (const auto& c : testsupport::replacedFileModes)
    {
        SCOPED_TRACE (c.what);
        presetFolder().deleteRecursively();
        ASSERT_TRUE (synced.createDirectory());
        const auto target = c.behindLink ? synced.getChildFile ("List.txt") : favouritesFile();
        ASSERT_TRUE (target.replaceWithText ("F:Alpha"));
        ASSERT_TRUE (testsupport::setPermissions (target, c.mode));
        if (c.behindLink)
        {
            ASSERT_TRUE (makeLink (favouritesFile(), "Synced/List.txt"));
        }

        SolvaneOrvinXAudioProcessor processor;
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_EQ (target.loadFileAsString(), c.writable() ? "F:Alpha\r\n" + current : "F:Alpha");
        EXPECT_EQ (testsupport::permissionsOf (target), testsupport::octalMode (c.mode));
        EXPECT_EQ (linkTextOf (favouritesFile()), c.behindLink ? "Synced/List.txt" : "");

        if (!c.writable())
        {
            ASSERT_TRUE (testsupport::setPermissions (target, 0644));
            processor.loadFactoryPreset (1);
            EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
            EXPECT_EQ (target.loadFileAsString(), "F:Alpha\r\n" + current + "\r\nF:" + processor.getCurrentPresetName());
        }
    }
}

// A file that isn't there yet is made as before, with the mode the umask leaves.
TEST_F (Favourites, ANewFileTakesTheUmasksMode)
{
    for (const auto& [mask, mode] : {std::pair<mode_t, const char*> (022, "0644"), std::pair<mode_t, const char*> (077, "0600")})
    {
        SCOPED_TRACE (testsupport::octalMode (mask));
        favouritesFile().deleteFile();
        const testsupport::ScopedUmask umask (mask);
        EXPECT_TRUE (SolvaneOrvinXAudioProcessor().toggleCurrentPresetFavourite());
        EXPECT_EQ (testsupport::permissionsOf (favouritesFile()), mode);
    }
}

// Favourites.txt kept elsewhere (a synced folder, a dotfiles repository) behind a link: a star
// goes to the file at the end of the links, which stay as they were.
TEST_F (Favourites, ALinkedFileIsWrittenWhereItsLinksLead)
{
    const auto synced = presetFolder().getChildFile ("Synced");
    const struct
    {
        const char* what;
        std::vector<std::pair<juce::String, std::string>> links; // from the preset folder, and each link's text
        juce::String target;
        bool targetExists;
    } cases[]{
        {"an absolute link",
         {{"Favourites.txt", synced.getChildFile ("List.txt").getFullPathName().toStdString()}},
         "List.txt",
         true},
        {"a relative link", {{"Favourites.txt", "Synced/List.txt"}}, "List.txt", true},
        // Each relative link is read from its own folder.
        {"a chain of relative links",
         {{"Favourites.txt", "Synced/Middle.txt"}, {"Synced/Middle.txt", "../Synced/./List.txt"}},
         "List.txt",
         true},
        {"a link whose target is missing", {{"Favourites.txt", "Synced/New.txt"}}, "New.txt", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presetFolder().deleteRecursively();
        ASSERT_TRUE (synced.createDirectory());
        const auto target = synced.getChildFile (c.target);
        if (c.targetExists)
        {
            ASSERT_TRUE (target.replaceWithText ("F:Alpha"));
        }
        for (const auto& [link, text] : c.links)
            ASSERT_TRUE (makeLink (presetFolder().getChildFile (link), text)) << link;

        SolvaneOrvinXAudioProcessor processor;
        EXPECT_EQ (processor.isPresetFavourite ("Alpha", true), c.targetExists);
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());

        const auto written = juce::String (c.targetExists ? "F:Alpha\r\n" : "") + "F:" + processor.getCurrentPresetName();
        EXPECT_EQ (target.loadFileAsString(), written);
        for (const auto& [link, text] : c.links)
            EXPECT_EQ (linkTextOf (presetFolder().getChildFile (link)), text) << link;
        EXPECT_EQ (fileBytes(), written);
    }
}

TEST_F (Favourites, AStarWhoseLinkedFileCannotBeWrittenWaits)
{
    const auto synced = presetFolder().getChildFile ("Synced");
    ASSERT_TRUE (synced.createDirectory());
    const auto target = synced.getChildFile ("Favourites.txt");
    ASSERT_TRUE (target.replaceWithText ("F:Alpha"));
    ASSERT_TRUE (makeLink (favouritesFile(), "Synced/Favourites.txt"));

    SolvaneOrvinXAudioProcessor processor;
    const auto first = "F:" + processor.getCurrentPresetName();
    {
        const UnwritableFolder locked (synced);
        if (!locked.holds())
            GTEST_SKIP() << "the folder cannot be made unwritable here";

        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_TRUE (processor.isCurrentPresetFavourite());
        EXPECT_EQ (target.loadFileAsString(), "F:Alpha");
    }

    processor.loadFactoryPreset (1);
    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (target.loadFileAsString(), "F:Alpha\r\n" + first + "\r\nF:" + processor.getCurrentPresetName());
    EXPECT_EQ (linkTextOf (favouritesFile()), "Synced/Favourites.txt");
}

// Stars toggled while the file can't be written are made again on what another instance wrote
// meanwhile: every copy of an id taken off goes, the others keep their order, and the ids starred
// follow in the order of their latest toggles.
TEST_F (Favourites, UnsavedStarsAreMadeAgainOnTheFileInTheirOrder)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto id = [&processor] (int index) { return "F:" + processor.getPresetData (index).name; };
    writeFavourites (id (1) + "\n" + id (2) + "\n" + id (1) + "\n" + id (3));
    processor.loadFactoryPreset (0);
    {
        const UnwritableFolder locked (presetFolder());
        if (!locked.holds())
            GTEST_SKIP() << "the preset folder cannot be made unwritable here";

        for (const auto& [index, adding] : {std::pair (1, false), std::pair (4, true), std::pair (2, false), std::pair (5, true),
                                            std::pair (1, true), std::pair (4, false), std::pair (4, true)})
        {
            processor.loadFactoryPreset (index);
            EXPECT_EQ (processor.toggleCurrentPresetFavourite(), adding) << index;
        }
    }

    writeFavourites ("F:Other\n" + id (2) + "\n" + id (3) + "\n" + id (2) + "\n" + id (1));
    processor.loadFactoryPreset (6);
    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), "F:Other\r\n" + id (3) + "\r\n" + id (1) + "\r\n" + id (5) + "\r\n" + id (4) + "\r\n" + id (6));
}
