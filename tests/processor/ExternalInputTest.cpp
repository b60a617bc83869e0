#include "ExternalInput.h"
#include "PresetLibraryFixture.h"
#include "PresetTestSupport.h"
#include "XmlDepth.h"

#include <sys/stat.h>

#include <exception>
#include <functional>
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

// Different attribute names, one after another in descending order, where each new one costs
// JUCE the most.
juce::String distinctAttributes (int count)
{
    juce::MemoryOutputStream text;
    for (int i = count; i > 0; --i)
        text << " n" << i << "=\"\"";
    return text.toString();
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

class ExternalInput : public PresetLibraryTest
{
};

TEST_F (ExternalInput, HostileStateBlocksChangeNothingUnlessRead)
{
    for (const auto& [what, text, read] : hostileTexts ("SolvaneOrvinXParameters"))
    {
        SCOPED_TRACE (what);
        const auto block = blockAroundBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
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

TEST_F (ExternalInput, AFavouritesFileThatIsNoRegularFileOfBoundedSizeReadsAsNone)
{
    const auto file = favouritesFile();
    const auto current = Processor().getCurrentPresetName();
    const std::pair<const char*, std::function<void()>> cases[]{
        {"a named pipe", [&] { ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0); }},
        {"a link to an endless device", [&] { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true)); }},
        {"a file larger than any list",
         [&]
         {
             juce::FileOutputStream out (file);
             const auto line = "F:" + current + "\n";
             while (out.getPosition() <= solvane::maximumExternalFileBytes)
                 out.writeText (line, false, false, nullptr);
         }},
    };
    for (const auto& [what, make] : cases)
    {
        SCOPED_TRACE (what);
        file.deleteFile();
        make();

        Processor processor;
        EXPECT_FALSE (processor.isCurrentPresetFavourite());
        // Still usable: a star replaces the file with the list it makes.
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_TRUE (processor.isCurrentPresetFavourite());
        EXPECT_EQ (file.loadFileAsString(), "F:" + current);
        processor.loadFactoryPreset (1);
        EXPECT_EQ (processor.getCurrentPresetIndex(), 1);
    }
}
