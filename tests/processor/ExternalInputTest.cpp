#include "ExternalInput.h"
#include "OutsideInputForms.h"
#include "PresetLibraryFixture.h"
#include "PresetTestSupport.h"
#include "XmlDepth.h"

#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace presettest;

namespace
{
using Processor = SolvaneOrvinXAudioProcessor;

juce::String nested (const juce::String& open, const juce::String& close, int levels)
{
    return juce::String::repeatedString (open, levels) + juce::String::repeatedString (close, levels);
}

// Runs the work on a thread whose stack is smaller than a Windows thread's default, so that a
// recursion as deep as the input cannot hide behind the main thread's 8 MB.
void onSmallStack (std::function<void()> work)
{
    constexpr size_t stackBytes = 512 * 1024;
    struct Worker : juce::Thread
    {
        explicit Worker (std::function<void()> w) : juce::Thread ("small stack", stackBytes), work (std::move (w)) {}
        void run() override
        {
            // The thread's own exception handling would hide a failed allocation.
            try
            {
                work();
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << "threw " << e.what();
            }
        }
        std::function<void()> work;
    } worker (std::move (work));
    ASSERT_TRUE (worker.startThread());
    while (worker.isThreadRunning())
        juce::Thread::sleep (5);
}

constexpr int deepLevels = 40000;

// About a megabyte of the unit.
juce::String megabyteOf (const juce::String& unit)
{
    return juce::String::repeatedString (unit, (1 << 20) / unit.length());
}

// How often the part stands in the text, counted in one pass (juce::String's own search from a
// position walks the text from its start each time).
int occurrencesOf (const juce::String& text, const std::string& part)
{
    const std::string bytes (text.toRawUTF8());
    int count = 0;
    for (auto at = bytes.find (part); at != std::string::npos; at = bytes.find (part, at + part.size()))
        ++count;
    return count;
}

// A juce::String of the bytes as they are, valid UTF-8 or not.
juce::String rawBytes (const std::string& bytes)
{
    return juce::String::fromUTF8 (bytes.data(), (int)bytes.size());
}

// Different attribute names, one after another in descending order, where each new one costs
// JUCE the most.
juce::String distinctAttributes (int count)
{
    juce::MemoryOutputStream text;
    for (int i = count; i > 0; --i)
        text << " n" << i << "=\"\"";
    return text.toString();
}

// An element named as the root holding one long plain value, the whole text the given size.
juce::String longValue (const juce::String& root, int bytes)
{
    const auto head = "<" + root + " currentPresetName=\"Hostile\" z=\"";
    const juce::String tail ("\"/>");
    return head + juce::String::repeatedString ("a", bytes - head.length() - tail.length()) + tail;
}

struct OutsideText
{
    const char* what;
    juce::String text;
    bool read = false;
};

// Texts that every reader of outside XML refuses, around the reader's own root element, and
// texts of the same kinds that it reads. The element names the sound "Hostile" both as a preset
// and as a state without an embedded preset.
std::vector<OutsideText> hostileTexts (const juce::String& root)
{
    const auto element = "<" + root + " name=\"Hostile\" currentPresetName=\"Hostile\"";
    return {
        {"an entity declaration", "<!DOCTYPE " + root + " [ <!ENTITY a \"b\"> ]>" + element + " category=\"&a;\"/>"},
        {"entities of entities", "<!DOCTYPE x [ <!ENTITY l0 \"lol\"> <!ENTITY l1 \"" + juce::String::repeatedString ("&l0;", 10) +
                                     "\"> ]>" + element + " category=\"&l1;\"/>"},
        {"a document type alone", "<!DOCTYPE " + root + ">" + element + "/>"},
        {"deep nesting under its own root", element + ">" + nested ("<a>", "</a>", deepLevels) + "</" + root + ">"},
        {"deep nesting under another root", "<x>" + nested ("<a>", "</a>", deepLevels) + "</x>"},
        {"unclosed deep nesting", element + ">" + juce::String::repeatedString ("<a>", deepLevels)},
        {"deep nesting inside a reference", element + ">&" + nested ("<a>", "</a>", deepLevels) + ";</" + root + ">"},
        {"a character reference cut off by the end", element + " category=\"&#x"},
        {"an instruction before text, which the parser reads for ever", element + "><?p?>text</" + root + ">"},
        {"references without a semicolon after them, in text", element + ">" + megabyteOf ("&\"") + "</" + root + ">"},
        {"references without a semicolon after them, in a value", element + " category=\"" + megabyteOf ("&\"") + "\"/>"},
        {"comments without an end, in a start tag", "<" + root + " " + megabyteOf ("<!--b=\"")},
        {"instructions without an end, in a start tag", "<" + root + " " + megabyteOf ("<?b=\"")},
        {"a closing tag without its end, inside the root", element + "><a></a " + megabyteOf ("x")},
        {"a long value of references", element + " category=\"" + megabyteOf ("a&amp;") + "\"/>"},
        {"many different names", element + distinctAttributes (100000) + "/>"},
        {"one far-away semicolon after many references", element + ">" + megabyteOf ("&\"") + ";</" + root + ">", true},
    };
}
} // namespace

TEST (ExternalXml, CountsNestingAsTheParserReadsIt)
{
    struct Case
    {
        const char* what;
        juce::String text;
        int nesting;
    };
    const Case cases[]{
        {"an element alone", "<?xml version=\"1.0\"?>\n<a x=\"1\"/>", 0},
        {"children", "<a><b><c/></b><d></d></a>", 2},
        {"markup inside quotes", "<a x=\"<b><c>\" y='/>'><b z=\"'>\"/></a>", 1},
        {"comments, CDATA and instructions", "<a><!-- <b><c> --><b><![CDATA[<c><d>]]><?p <c> ?></b></a>", 2},
        {"text and references", "<a>x &amp; &#x41; &#65; &unknown; <b>&lt;c&gt;</b>\r\n</a>", 2},
        {"a name after a space", "<a>< b><c></c></b></a>", 3},
        {"closing tags that name another element", "<a><b></x><c></c></a>", 2},
        {"a closing tag without its end, inside the root", "<a><b><c></", -1},
        {"the root's closing tag without its end", "<a><b/></a", 1},
        {"a comment without its end", "<a><!-- </a>", -1},
        {"an instruction without its end", "<a <? x=\"1\"/>", -1},
        {"a header without its end", "<?xml version=\"1.0\" <a/>", -1},
        {"a named reference without a semicolon after it", "<a>x &b</a>", -1},
        {"the same in a value", "<a x=\"&b\"/>", -1},
        {"unknown references", "<a x=\"&b;\">&c;</a>", 1},
        {"one far-away semicolon after many references", "<a>&&&x&;</a>", 1},
        {"many siblings", "<a>" + juce::String::repeatedString ("<b k=\"v\"/>", 1000) + "</a>", 1},
        {"at the limit", nested ("<a>", "</a>", solvane::maximumExternalXmlNesting), solvane::maximumExternalXmlNesting},
        {"beyond the limit", nested ("<a>", "</a>", solvane::maximumExternalXmlNesting + 1), -1},
        {"a declaration", "<!DOCTYPE a><a/>", -1},
        {"an element declaration in text", "<a>x <!ELEMENT a ANY></a>", -1},
        {"markup in a reference", "<a>&<b/>;</a>", -1},
        {"an instruction before text", "<a><b/> <?p?> text</a>", -1},
        {"an instruction before an element", "<a><?p?> <b/><!-- c --> <?q?>\n</a>", 1},
        {"lead bytes whose characters the text's end cuts off", rawBytes ("<a>" + std::string (1000, '\xff') + "<!-"), -1},
        {"a lead byte before markup", rawBytes ("<a>\xe0<b/></a>"), -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto nesting = solvane::detail::externalXmlNesting (c.text, solvane::maximumExternalXmlNesting);
        EXPECT_EQ (nesting, c.nesting);
        if (nesting < 0)
        {
            EXPECT_EQ (solvane::parseExternalXml (c.text), nullptr);
            continue;
        }
        // Where JUCE's parser builds a tree, the scan counts the levels it went down: every
        // element on the deepest path, or all but a leaf written as "<x/>".
        if (const auto tree = juce::parseXML (c.text))
        {
            EXPECT_GE (nesting, testsupport::xmlElementDepth (*tree) - 1);
            EXPECT_LE (nesting, testsupport::xmlElementDepth (*tree));
            const auto read = solvane::parseExternalXml (c.text);
            ASSERT_NE (read, nullptr);
            EXPECT_TRUE (read->isEquivalentTo (tree.get(), false));
        }
    }
}

TEST (ExternalXml, ReadsWhatThePluginWritesAsJuceDoes)
{
    Processor processor;
    processor.loadFactoryPreset (7);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto state = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int)block.getSize());
    ASSERT_NE (state, nullptr);
    const auto preset = processor.presetToValueTree (processor.captureCurrentPresetData()).createXml();

    for (const auto* xml : {state.get(), preset.get()})
    {
        const auto text = xml->toString();
        const auto read = solvane::parseExternalXml (text);
        ASSERT_NE (read, nullptr);
        EXPECT_TRUE (read->isEquivalentTo (xml, false));
    }
}

// A value with references is bounded by the length it reads to, not by how the text writes it (a
// reference for every character beyond ASCII, as JUCE writes it, is longer than the character);
// a value without one is read whatever its length. The document's names are bounded too.
TEST (ExternalXml, BoundsValuesWithReferencesAsReadAndDistinctNames)
{
    const auto valueOf = [] (int characters)
    { return juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), characters); };
    const auto writtenOut = [] (const juce::String& value)
    {
        juce::XmlElement element ("a");
        element.setAttribute ("x", value);
        return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    };
    const auto atTheBound = static_cast<int> (solvane::maximumExternalXmlValueBytes / 2); // two bytes each
    const auto plainStretch = juce::String::repeatedString ("a", atTheBound * 2);
    const struct
    {
        const char* what;
        juce::String text;
        juce::String value; // empty where the text is refused
    } cases[]{
        {"references at the bound", writtenOut (valueOf (atTheBound)), valueOf (atTheBound)},
        {"references beyond it", writtenOut (valueOf (atTheBound + 1)), {}},
        {"plain text at the bound and one reference", "<a x=\"" + plainStretch + "&amp;\"/>", {}},
        {"plain text beyond it", "<a x=\"" + valueOf (8 * atTheBound) + "\"/>", valueOf (8 * atTheBound)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto read = solvane::parseExternalXml (c.text);
        EXPECT_EQ (read != nullptr, c.value.isNotEmpty());
        if (read != nullptr)
        {
            EXPECT_EQ (read->getStringAttribute ("x"), c.value);
        }
    }

    // Element names count with attribute names: "a" and 4,095 others make the bound.
    const auto names = static_cast<int> (solvane::maximumExternalXmlNames);
    EXPECT_NE (solvane::parseExternalXml ("<a" + distinctAttributes (names - 1) + "/>"), nullptr);
    EXPECT_EQ (solvane::parseExternalXml ("<a" + distinctAttributes (names) + "/>"), nullptr);
    EXPECT_EQ (solvane::parseExternalXml ("<a>" + juce::String::repeatedString ("<b/><c/>", names) + "<d" +
                                          distinctAttributes (names - 1) + "/></a>"),
               nullptr);
    EXPECT_NE (solvane::parseExternalXml ("<a>" + juce::String::repeatedString ("<b x=\"1\" y=\"2\"/>", 10 * names) + "</a>"),
               nullptr);
}

// Every reader of the element or of its tree reads the first of a repeated attribute; the reader
// keeps only that one, under the name JUCE's tree gives it (a decoded "base64:" attribute counts
// under the name after the prefix), in every element.
TEST (ExternalXml, KeepsTheFirstOfEachAttributeAsTheTreeNamesIt)
{
    const auto block = [] (const char* encoded)
    {
        juce::MemoryBlock decoded;
        decoded.fromBase64Encoding (encoded);
        return juce::var (decoded);
    };
    const auto plainNames = distinctAttributes (20);
    const struct
    {
        const char* what;
        juce::String text;
        juce::StringArray names;
        juce::var x;
    } cases[]{
        {"a repeat", "<a x=\"1\" y=\"2\" x=\"3\"/>", {"x", "y"}, "1"},
        {"a repeat after a comment and spaces", "<a x=\"1\" <!-- c --> x = '3'/>", {"x"}, "1"},
        {"a repeat among many names", "<a x=\"1\"" + plainNames + " x=\"2\"/>", {}, "1"},
        {"a decoded block after a plain value", "<a x=\"1\" base64:x=\"4.AAAAAA\"/>", {"x"}, "1"},
        {"a plain value after a decoded block", "<a base64:x=\"3.AAAA\" x=\"1\"/>", {"x"}, block ("3.AAAA")},
        {"a base64 name without a '.', which is not decoded", "<a base64:x=\"AAAA\" x=\"1\"/>", {"base64:x", "x"}, "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto& text : {c.text, "<r><b/>" + c.text + "</r>"})
        {
            const auto read = solvane::parseExternalXml (text);
            ASSERT_NE (read, nullptr);
            auto tree = juce::ValueTree::fromXml (*read);
            if (tree.hasType ("r"))
                tree = tree.getChild (1);
            EXPECT_EQ (tree.getProperty ("x"), c.x);
            juce::StringArray names;
            for (int i = 0; i < tree.getNumProperties(); ++i)
                names.add (tree.getPropertyName (i).toString());
            if (c.names.isEmpty())
                EXPECT_EQ (names.size(), 21);
            else
                EXPECT_EQ (names, c.names);
        }
    }

    // A repeat whose value the text's end cuts off stays: JUCE's parser gives nothing for it.
    EXPECT_EQ (solvane::parseExternalXml ("<a x=\"1\" x=\"2"), nullptr);
}

// JUCE's tree decodes a "base64:" attribute into a block of the size its value declares before
// the '.': one that declares more than the bytes after it is refused, as is one with a reference,
// which no writer puts there. What JUCE writes for a block reads back.
TEST (ExternalXml, RefusesDecodedBlocksLargerThanTheirText)
{
    const struct
    {
        const char* value;
        bool read;
    } cases[]{
        {"4.AAAA", true}, {"0.", true},          {"5.AAAA", false},           {"2000000000.", false},
        {"-1.", false},   {"&#52;.AAAA", false}, {"99999999999.AAAA", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (solvane::parseExternalXml ("<a y=\"1\" base64:x=\"" + juce::String (c.value) + "\"/>") != nullptr, c.read);
    }

    juce::MemoryBlock bytes (1000);
    juce::Random (3).fillBitsRandomly (bytes.getData(), bytes.getSize());
    juce::ValueTree written ("a");
    written.setProperty ("x", bytes, nullptr);
    const auto read = solvane::parseExternalXml (written.createXml()->toString());
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (juce::ValueTree::fromXml (*read).isEquivalentTo (written));
}

TEST (ExternalXml, RefusesTextBeyondTheInputBound)
{
    const auto bound = (int)solvane::maximumExternalInputBytes;
    const auto text = longValue ("a", bound);
    EXPECT_NE (solvane::parseExternalXml (text), nullptr);
    EXPECT_EQ (solvane::parseExternalXml (text + " "), nullptr);
}

class ExternalInput : public PresetLibraryTest
{
};

TEST_F (ExternalInput, HostileStateBlocksChangeNothingUnlessRead)
{
    for (const auto& [what, text, read] : hostileTexts ("SolvaneOrvinXParameters"))
    {
        SCOPED_TRACE (what);
        const auto block = blockAroundBytes (text);
        Processor processor;
        processor.loadFactoryPreset (3);
        const Snapshot before (processor);
        onSmallStack ([&] { processor.setStateInformation (block.getData(), (int)block.getSize()); });
        if (read)
            EXPECT_EQ (processor.getCurrentPresetName(), "Hostile");
        else
            EXPECT_TRUE (Snapshot (processor) == before);
    }
}

TEST_F (ExternalInput, HostilePresetFilesAreNeitherListedNorOpenedUnlessRead)
{
    writePresetFile ("Valid.tkpreset", record ("Valid", "Pads"));
    const auto hostile = presetFolder().getChildFile ("Hostile.tkpreset");
    for (const auto& [what, text, read] : hostileTexts ("SolvaneOrvinXPreset"))
    {
        SCOPED_TRACE (what);
        ASSERT_TRUE (hostile.replaceWithText (text));
        onSmallStack (
            [&, read = read]
            {
                Processor processor;
                const auto listed = processor.getFactoryPresetNames ("User");
                EXPECT_EQ (listed, read ? juce::StringArray ("Hostile", "Valid") : juce::StringArray ("Valid"));

                const Snapshot before (processor);
                EXPECT_EQ (processor.loadUserPresetFromFile (hostile), read);
                if (read)
                    EXPECT_EQ (processor.getCurrentPresetName(), "Hostile");
                else
                    EXPECT_TRUE (Snapshot (processor) == before);
                EXPECT_EQ (processor.getFactoryPresetNames ("User"), listed);
            });
    }
}

namespace
{
// What is at the path, told without opening anything but a regular file (a pipe would block the
// reader): a link's target, or a regular file's size and bytes, or the kind of thing it is.
std::string whatIsAt (const juce::File& file)
{
    const std::filesystem::path path (file.getFullPathName().toStdString());
    std::error_code error;
    const auto status = std::filesystem::symlink_status (path, error);
    if (std::filesystem::is_symlink (status))
        return "a link to " + std::filesystem::read_symlink (path, error).string();
    if (!std::filesystem::is_regular_file (status))
        return "a file of type " + std::to_string ((int)status.type());
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return std::to_string (bytes.getSize()) + " bytes hashing to " +
           std::to_string (std::hash<std::string_view>() (std::string_view ((const char*)bytes.getData(), bytes.getSize())));
}
} // namespace

// Such a file may hold favourites the reader can't take in: a star neither reads nor replaces it,
// and stays in memory.
TEST_F (ExternalInput, AFavouritesFileThatIsNoRegularFileOfBoundedSizeReadsAsNone)
{
    const auto file = favouritesFile();
    const auto current = Processor().getCurrentPresetName();
    const std::pair<const char*, std::function<void()>> cases[]{
        {"a named pipe", [&] { ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0); }},
        {"a link to an endless device", [&] { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true)); }},
        {"a folder", [&] { ASSERT_TRUE (file.createDirectory()); }},
        {"a loop of links",
         [&]
         {
             const auto other = file.getSiblingFile ("Other.txt");
             ASSERT_TRUE (file.createSymbolicLink (other, true));
             ASSERT_TRUE (other.createSymbolicLink (file, true));
         }},
        {"a file larger than any list",
         [&]
         {
             juce::FileOutputStream out (file);
             const auto line = "F:" + current + "\n";
             while (out.getPosition() <= solvane::maximumExternalInputBytes)
                 out.writeText (line, false, false, nullptr);
         }},
    };
    for (const auto& [what, make] : cases)
    {
        SCOPED_TRACE (what);
        presetFolder().deleteRecursively();
        presetFolder().createDirectory();
        make();
        const auto before = whatIsAt (file);

        Processor processor;
        EXPECT_FALSE (processor.isCurrentPresetFavourite());
        // Still usable: the star is held, and the file stays as it was.
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_TRUE (processor.isCurrentPresetFavourite());
        EXPECT_EQ (whatIsAt (file), before);
        processor.loadFactoryPreset (1);
        EXPECT_EQ (processor.getCurrentPresetIndex(), 1);
    }
}

// States of a megabyte, each shaped where a restore that handled its parts one at a time would
// take time with the square of its size: each is read, and leaves in the state what the text holds
// beside the parameters.
TEST_F (ExternalInput, StateBlocksOfManyPartsRestoreWhatTheyHold)
{
    constexpr int textBytes = 1 << 20;

    const struct
    {
        const char* what;
        juce::String text;
        std::function<void (const juce::String& text, const juce::ValueTree& state)> check;
    } cases[]{
        {"many embedded sounds, then many other children", testsupport::embeddedSoundsThenOtherChildren (textBytes),
         [&] (const juce::String& text, const juce::ValueTree& state)
         {
             int others = 0;
             for (const auto& child : state)
             {
                 EXPECT_FALSE (child.hasType ("SolvaneOrvinXPreset"));
                 others += child.hasType ("a") ? 1 : 0;
             }
             EXPECT_EQ (others, occurrencesOf (text, "<a/>"));
         }},
        {"a root attribute repeated", testsupport::repeatedRootAttribute (textBytes),
         [] (const juce::String&, const juce::ValueTree& state)
         {
             int repeats = 0;
             for (int i = 0; i < state.getNumProperties(); ++i)
                 repeats += state.getPropertyName (i) == juce::Identifier ("z") ? 1 : 0;
             EXPECT_EQ (repeats, 1);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto block = blockAroundBytes (c.text);
        Processor processor;
        processor.setStateInformation (block.getData(), (int)block.getSize());
        EXPECT_EQ (processor.getCurrentPresetName(), "Hostile");
        c.check (c.text, processor.getValueTreeState().state);
    }
}

// A block as large as a preset file may be is read; one byte more, and it changes nothing.
TEST_F (ExternalInput, AStateBlockBeyondTheBoundChangesNothing)
{
    for (const auto& [textBytes, read] :
         {std::pair ((int)solvane::maximumExternalInputBytes - testsupport::stateBlockOverheadBytes, true),
          std::pair ((int)solvane::maximumExternalInputBytes - testsupport::stateBlockOverheadBytes + 1, false)})
    {
        SCOPED_TRACE (textBytes);
        const auto text = longValue ("SolvaneOrvinXParameters", textBytes);
        const auto block = blockAroundBytes (text);
        Processor processor;
        const Snapshot before (processor);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        EXPECT_EQ (processor.getCurrentPresetName() == "Hostile", read);
        if (!read)
        {
            EXPECT_TRUE (Snapshot (processor) == before);
        }
    }
}

// Favourites files of a megabyte, each shaped where reading the ids, or removing a star's copies,
// one at a time would take time with the square of its size: what the file holds is read, and a
// toggle writes back the rest in its order.
TEST_F (ExternalInput, FavouritesFilesOfManyLinesReadAndToggleWhatTheyHold)
{
    const auto current = "F:" + Processor().getCurrentPresetName();
    constexpr int fileBytes = 1 << 20;
    // What a toggle that takes the current preset's star off writes: every other id, in order.
    const auto othersOf = [] (const juce::String& text)
    { return juce::String::repeatedString ("F:Other\r\n", occurrencesOf (text, "F:Other")).dropLastCharacters (2); };

    const std::pair<const char*, juce::String> cases[]{
        {"marks before an id", testsupport::marksBeforeAFavourite (current, fileBytes)},
        {"empty lines before ids", testsupport::emptyLinesBeforeFavourites (current + "\nF:Other", fileBytes)},
        {"an id again and again between others", testsupport::alternatingFavourites (current, "F:Other", fileBytes)},
    };
    for (const auto& [what, text] : cases)
    {
        SCOPED_TRACE (what);
        writeFavourites (text);
        Processor processor;
        EXPECT_TRUE (processor.isCurrentPresetFavourite());
        EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
        EXPECT_FALSE (processor.isCurrentPresetFavourite());
        EXPECT_EQ (favouritesFile().loadFileAsString(), othersOf (text));
    }
}

// A folder of many preset files, each name in it twice in other cases: the later file in the
// scan's order takes the earlier one's place, and the list keeps the order of first appearance.
TEST_F (ExternalInput, AFolderOfManyPresetFilesKeepsTheLaterOfEachNameIgnoringCase)
{
    constexpr int names = 1000;
    for (int i = 0; i < names; ++i)
    {
        const auto number = juce::String (i).paddedLeft ('0', 5);
        for (const auto& [file, name, category] : {std::tuple ("a", "Twin ", "First"), std::tuple ("b", "TWIN ", "Second")})
            ASSERT_TRUE (presetFolder()
                             .getChildFile (file + number + ".tkpreset")
                             .replaceWithText ("<SolvaneOrvinXPreset name=\"" + juce::String (name) + number + "\" category=\"" +
                                               category + "\"/>"));
    }

    Processor processor;
    const auto listed = processor.getPresetIndicesForCategory ("User");
    ASSERT_EQ ((int)listed.size(), names);
    for (int i = 0; i < names; ++i)
    {
        const auto preset = processor.getPresetData (listed[(size_t)i]);
        ASSERT_EQ (preset.name, "TWIN " + juce::String (i).paddedLeft ('0', 5));
        ASSERT_EQ (preset.category, "Second");
    }
}

// A name or category longer than the plug-in keeps is cut when it is taken in, so the state that
// holds it restores it, and the sound with it; the favourite id follows the cut name. Before the
// cut, a name of characters that JUCE writes as references read back beyond the value bound.
TEST_F (ExternalInput, ALongNameOrCategoryComesBackCut)
{
    const auto accented = juce::String::fromUTF8 ("\xc3\xa9");
    const auto cut = [] (const juce::String& text) { return text.substring (0, solvane::maximumExternalNameCharacters); };
    const struct
    {
        const char* what;
        juce::String name, category;
    } cases[]{
        {"a long name of accented letters", juce::String::repeatedString (accented, 9000), "Pads"},
        {"a long category of accented letters", "Long", juce::String::repeatedString (accented, 9000)},
        {"letters, then one accented", juce::String::repeatedString ("a", 16400) + accented, "Pads"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SetUp();
        // As plain UTF-8, which another program may write; JUCE would write each accented letter
        // as a reference, and the value read would be beyond the bound.
        const auto file = presetFolder().getChildFile ("Long.tkpreset");
        ASSERT_TRUE (file.replaceWithText ("<SolvaneOrvinXPreset name=\"" + c.name + "\" category=\"" + c.category + "\"/>"));
        Processor processor;
        ASSERT_TRUE (processor.loadUserPresetFromFile (file));
        EXPECT_EQ (processor.getCurrentPresetName(), cut (c.name));
        EXPECT_EQ (processor.getCurrentPresetCategory(), cut (c.category));

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        Processor restored;
        restored.setStateInformation (state.getData(), (int)state.getSize());
        EXPECT_TRUE (Snapshot (restored) == Snapshot (processor));

        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_EQ (favouritesFile().loadFileAsString(), "U:" + cut (c.name).trim());
        EXPECT_TRUE (Processor().isPresetFavourite (cut (c.name), false));

        // The save dialog takes a typed name and category in the same way.
        const auto saved = presetFolder().getChildFile ("Saved.tkpreset");
        ASSERT_TRUE (processor.saveCurrentPresetToFile (saved, c.name, c.category));
        const auto written = juce::parseXML (saved);
        ASSERT_NE (written, nullptr);
        EXPECT_EQ (written->getStringAttribute ("name"), cut (c.name));
        EXPECT_EQ (written->getStringAttribute ("category"), cut (c.category));
    }
}
