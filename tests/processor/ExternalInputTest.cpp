#include "ExternalInput.h"
#include "OutsideInputForms.h"
#include "PresetLibraryFixture.h"
#include "PresetTestSupport.h"
#include "RawBytes.h"
#include "ScopedLocale.h"
#include "WrittenXml.h"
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
using testsupport::rawBytes;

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

// What JUCE's parser makes of the text, without the text inside elements, which JUCE's tree
// can't hold and the reader leaves out.
std::unique_ptr<juce::XmlElement> juceParseWithoutText (const juce::String& text)
{
    auto element = juce::parseXML (text);
    std::function<void (juce::XmlElement&)> deleteText = [&deleteText] (juce::XmlElement& e)
    {
        e.deleteAllTextElements();
        for (auto* child : e.getChildIterator())
            deleteText (*child);
    };
    if (element != nullptr)
        deleteText (*element);
    return element;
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
        {"a name in a longer form than its shortest", rawBytes ("<a x=\"1\" \xc1\xb8=\"2\"/>"), -1},
        {"a surrogate", rawBytes ("<a x=\"\xed\xa0\x80\"/>"), -1},
        {"a character beyond U+10FFFF", rawBytes ("<a x=\"\xf4\x90\x80\x80\"/>"), -1},
        {"characters of every length", rawBytes ("<a x=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xbb\xef\xbf\xbf\"/>"), 0},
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
        if (const auto tree = juceParseWithoutText (c.text))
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

// A reference to a character beyond U+10FFFF is refused as the character's own bytes are: JUCE
// would hold it as bytes that are no UTF-8. JUCE holds the low 32 bits of a longer number.
TEST (ExternalXml, RefusesReferencesBeyondUnicode)
{
    const struct
    {
        const char* reference;
        const char* read; // nothing where the text is refused
    } cases[]{
        {"&#x10FFFF;", "\xf4\x8f\xbf\xbf"},
        {"&#1114111;", "\xf4\x8f\xbf\xbf"},
        {"&#x110000;", nullptr},
        {"&#1114112;", nullptr},
        {"&#x200000;", nullptr},
        {"&#x3FFFFF;", nullptr},
        {"&#xFFFFFFFF;", nullptr},
        {"&#4294967361;", "A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reference);
        for (const auto& text :
             {"<a x=\"" + juce::String (c.reference) + "\"/>", "<a><b>" + juce::String (c.reference) + "</b></a>"})
        {
            const auto read = solvane::parseExternalXml (text);
            ASSERT_EQ (read != nullptr, c.read != nullptr) << text;
            if (read != nullptr && read->hasAttribute ("x"))
            {
                EXPECT_EQ (read->getStringAttribute ("x"), juce::String::fromUTF8 (c.read));
            }
        }
    }
}

// JUCE's element refuses names that its parser reads (a digit, '-' or '.' first, a letter beyond
// those XML names hold), and its tree holds no text; a debug build asserts on both. The reader
// leaves out such an attribute, and such an element inside the root with all it holds, and reads
// the rest as JUCE's parser does, in every locale. A root of such a name is refused. Of two
// attributes that JUCE's writer would write under one name, the first stays.
TEST (ExternalXml, LeavesOutWhatJucesElementRefusesAndReadsTheRestAsJuceDoes)
{
    const struct
    {
        const char* what;
        const char* text;
        const char* asRead; // what JUCE parses the text to once that is left out; nothing where refused
        // Names beyond ASCII are names only where the locale takes their letters for letters: in
        // the C locale, what JUCE parses of the text itself.
        bool namesBeyondAscii = false;
    } cases[]{
        {"attributes", "<a 1x=\"1\" y=\"2\" -z=\"3\" .w='4'/>", "<a y=\"2\"/>"},
        {"an attribute with a sign beyond ASCII", "<a><b y=\"1\" x\xc2\xb5=\"5\"/></a>", "<a><b y=\"1\"/></a>", true},
        {"an element and what it holds", "<a><b/><1c x=\"1\"><d><e/></d>t</1c><f/></a>", "<a><b/><f/></a>"},
        {"an element closed at once", "<a><-b/><c/></a>", "<a><c/></a>"},
        {"an element the text's end cuts off", "<a><b/><1c><d>", "<a><b/>"},
        {"an element inside one left out", "<a><1b><2c/><d/></1b><e/></a>", "<a><e/></a>"},
        {"text, CDATA and references in text", "<a>t<b>&amp;<![CDATA[x]]></b>u &#65;<c/></a>", "<a><b/><c/></a>"},
        {"names beyond ASCII", "<a><Z\xc3\xa9 \xc3\xa9t\xc3\xa9=\"1\"/></a>", "<a><Z\xc3\xa9 \xc3\xa9t\xc3\xa9=\"1\"/></a>",
         true},
        {"a block and a text under one written name", "<a base64:x=\"1.AA\" base64:x=\"nodot\"/>", "<a base64:x=\"1.AA\"/>"},
        {"the text first", "<a base64:x=\"nodot\" base64:x=\"1.AA\"/>", "<a base64:x=\"nodot\"/>"},
        {"a block and a text under one name in the tree", "<a base64:base64:x=\"1.AA\" base64:x=\"s\"/>",
         "<a base64:base64:x=\"1.AA\"/>"},
        {"a root of such a name", "<1a x=\"1\"/>", nullptr},
        // JUCE's parser gives nothing where a start tag breaks off, unless a reference it can't
        // read comes later; such a text is refused, whatever is left out of it.
        {"such an element whose start tag breaks off", "<a><1b #=\"v\"/>t<c/></a>", nullptr},
        {"a start tag breaking off inside one", "<a><1b><c d/></1b></a>", nullptr},
        {"a tag without a name inside one", "<a><1b><></1b></a>", nullptr},
        {"such a start tag, then a reference the parser can't read", "<a><1b #=\"v\"/>&#xZ;<c/></a>", nullptr},
        {"a start tag breaking off, then such a reference in one", "<a><b #=\"v\"/><1c>&#xZ;</1c></a>", nullptr},
        {"a start tag breaking off kept, then such a reference", "<a><b x/>&#xZ;<c/></a>", nullptr},
        // A value without quotes ends the start tag; the parser reads on from there, as text.
        {"such an element whose value has no quotes", "<a><1b k=v\"/>t<c/></a>", "<a><c/></a>"},
        {"a value without quotes inside one", "<a><1b><c d=e/></1b><f/></a>", "<a><f/></a>"},
        {"such an attribute's value cut off by the end", "<a><b 1x=\"1", nullptr},
    };
    for (const auto* locale : testsupport::characterLocales)
    {
        const testsupport::ScopedCharacterLocale inLocale (locale);
        ASSERT_TRUE (inLocale.isSet()) << locale;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (locale) + ": " + c.what);
            const auto text = juce::String::fromUTF8 (c.text);
            const auto read = solvane::parseExternalXml (text);
            const auto expected = c.namesBeyondAscii && juce::String (locale) == "C" ? juceParseWithoutText (text)
                                  : c.asRead != nullptr ? juceParseWithoutText (juce::String::fromUTF8 (c.asRead))
                                                        : nullptr;
            ASSERT_EQ (read != nullptr, expected != nullptr);
            if (read != nullptr)
            {
                EXPECT_TRUE (read->isEquivalentTo (expected.get(), false)) << read->toString();
                EXPECT_TRUE (juce::ValueTree::fromXml (*read).isEquivalentTo (juce::ValueTree::fromXml (*expected)));
            }
        }
    }
}

// JUCE's tree would decode an attribute named "base64:" alone under no name at all, which its
// names don't allow; without a '.', nothing is decoded and the name is a name like any other.
TEST (ExternalXml, RefusesABlockDecodedUnderNoName)
{
    EXPECT_EQ (solvane::parseExternalXml ("<a base64:=\"4.AAAAAA\"/>"), nullptr);
    const auto plain = solvane::parseExternalXml ("<a base64:=\"AAAA\"/>");
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (juce::ValueTree::fromXml (*plain).getProperty ("base64:"), "AAAA");
}

namespace
{
// Whether JUCE's pool of names holds the name, even one that nothing holds any more, asked
// without keeping it there: a name the pool didn't hold is pooled as the very string asked with,
// one it held as its own copy.
bool isPooled (const char* name)
{
    const juce::String asked (name);
    const auto pooled = juce::StringPool::getGlobalPool().getPooledString (asked);
    const auto held = pooled.getCharPointer() != asked.getCharPointer();
    juce::StringPool::getGlobalPool().garbageCollect();
    return held;
}
} // namespace

// A reader of the root's attributes alone gets the root without what it holds, with the
// attributes it reads as the whole reader reads them; it refuses a text exactly where the whole
// reader refuses it or gives another root. Nothing else the text names reaches JUCE's pool.
// Single-threaded and parsing each hostile text twice, it stays out of ThreadSanitizer's run of
// the readers' other suites.
TEST (ExternalXmlRootReader, ReadsTheRootsAttributesAloneAsTheWholeReaderWould)
{
    const solvane::KnownXmlNames read (juce::StringArray{"root", "a", "b"});
    std::vector<std::pair<const char*, juce::String>> texts{
        {"attributes and elements it doesn't read",
         "<root a=\"1\" zUnread=\"2\" b='3'><cUnread a=\"4\" q=\"5\"><d/></cUnread>text<![CDATA[x]]></root>"},
        {"a repeat of one it reads", "<root a=\"1\" b=\"2\" a=\"3\"/>"},
        {"a decoded block under a name it reads", "<root base64:a=\"1.AA\" a=\"2\" base64:z=\"1.AA\"/>"},
        {"an element named after a space", "<root a=\"1\">< e z=\"1\"/></root>"},
        {"another root", "<other a=\"1\"/>"},
        {"an unquoted value inside", "<root a=\"1\"><e x=1/></root>"},
        {"an unmatched quote inside", "<root a=\"1\"><e x=\"1/></root>"},
        {"a missing name inside", "<root a=\"1\"><></root>"},
        {"an unquoted value in an element JUCE's refuses", "<root a=\"1\"><1e k=\x1ev\"/>t<z/></root>"},
        {"a start tag breaking off, then a reference the parser can't read", "<root a=\"1\"><1e #=\"v\"/>t&#xZ;<z/></root>"},
        {"a start tag breaking off, then such a reference in an unread value",
         "<root a=\"1\"><e #=\"v\"/><c q=\"&#x1100'00;\"/></root>"},
        {"names JUCE's element refuses inside", "<root a=\"1\" 1z=\"2\"><1c x=\"1\"><d/></1c><e -y=\"1\"/></root>"},
        {"a root of a name JUCE's element refuses", "<1root a=\"1\"/>"},
        {"a reference beyond Unicode", "<root a=\"&#x110000;\"/>"},
        {"names beyond ASCII", juce::String::fromUTF8 ("<root a=\"1\" \xc3\xa9=\"2\"><Z\xc3\xa9 \xc2\xb5=\"1\"/></root>")},
    };
    for (const auto& hostile : hostileTexts ("root"))
        texts.emplace_back (hostile.what, hostile.text);

    for (const auto* locale : testsupport::characterLocales)
        for (const auto& [what, text] : texts)
        {
            const testsupport::ScopedCharacterLocale inLocale (locale);
            SCOPED_TRACE (juce::String (locale) + ": " + what);
            const auto whole = solvane::parseExternalXml (text);
            const auto root = solvane::parseExternalXmlRoot (text, read);
            ASSERT_EQ (root != nullptr, whole != nullptr && whole->getTagName() == "root");
            if (root == nullptr)
                continue;

            EXPECT_EQ (root->getNumChildElements(), 0);
            auto expected = juce::ValueTree::fromXml (*whole);
            expected.removeAllChildren (nullptr);
            for (int i = expected.getNumProperties(); --i >= 0;)
                if (const auto name = expected.getPropertyName (i); !read.contains (name.toString().toStdString()))
                    expected.removeProperty (name, nullptr);
            EXPECT_TRUE (juce::ValueTree::fromXml (*root).isEquivalentTo (expected));
        }

    const auto first = texts.front().second;
    juce::StringPool::getGlobalPool().garbageCollect();
    const auto element = solvane::parseExternalXmlRoot (first, read);
    EXPECT_FALSE (isPooled ("zUnread"));
    EXPECT_FALSE (isPooled ("cUnread"));
    const auto whole = solvane::parseExternalXml (first);
    EXPECT_TRUE (isPooled ("zUnread")) << "the whole reader pools them";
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

// A name that holds a reference beyond U+10FFFF, in a preset file or a state, is refused: JUCE would
// hold it as bytes that are no UTF-8, its star would make the favourites file no UTF-8, and the next
// instance would read every star of a name beyond ASCII garbled.
TEST_F (ExternalInput, ANameReferringBeyondUnicodeIsRefusedAndCostsNoStar)
{
    const juce::StringArray starred{juce::String::fromUTF8 ("Caf\xc3\xa9"), juce::String::fromUTF8 ("Gl\xc3\xb6"
                                                                                                    "ckchen")};
    {
        Processor processor;
        for (const auto& name : starred)
        {
            ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile (name), name, "User"));
            ASSERT_TRUE (processor.toggleCurrentPresetFavourite());
        }
        const auto odd = presetFolder().getChildFile ("Odd.tkpreset");
        ASSERT_TRUE (odd.replaceWithText ("<SolvaneOrvinXPreset name=\"Odd&#x200000;\" category=\"User\"/>"));
        EXPECT_FALSE (processor.loadUserPresetFromFile (odd));
        const auto block = blockAroundBytes ("<SolvaneOrvinXParameters currentPresetName=\"Odd&#x200000;\"/>");
        processor.setStateInformation (block.getData(), (int)block.getSize());
        EXPECT_EQ (processor.getCurrentPresetName(), starred[1]);
        EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    }
    Processor next;
    for (const auto& name : starred)
        EXPECT_TRUE (next.isPresetFavourite (name, false)) << name;
    EXPECT_EQ (next.findFactoryPresetIndex ("User", "Odd"), -1);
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

// Everything the plug-in writes reads back through its own readers, whole: run on one thread,
// they gain nothing from ThreadSanitizer, which runs the readers' other suites.
class WhatThePluginWrites : public PresetLibraryTest
{
};

namespace
{
constexpr const char* stateRoot = "SolvaneOrvinXParameters";

juce::MemoryBlock savedState (Processor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Restores texts as state blocks into one instance and checks that the state it saves then reads
// back through its own reader, whole: another instance takes it to the same sound and name. The
// two instances serve every text of a test.
class StateRoundTrip
{
public:
    // Restores the text, whose sound is named "Hostile" and sets mainAir to 0.25, and gives the
    // tree of the state saved then.
    juce::ValueTree restoreHostileThenSave (const juce::String& text)
    {
        const auto block = blockAroundBytes (text);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        EXPECT_EQ (processor.getCurrentPresetName(), "Hostile");
        EXPECT_FLOAT_EQ (processor.getValueTreeState().getRawParameterValue ("mainAir")->load(), 0.25f);

        const auto saved = savedState (processor);
        EXPECT_LE ((juce::int64)saved.getSize(), solvane::maximumExternalInputBytes);
        restored.setStateInformation (saved.getData(), (int)saved.getSize());
        EXPECT_TRUE (Snapshot (restored) == Snapshot (processor));
        const auto savedText = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int)saved.getSize() - 9);
        const auto xml = solvane::parseExternalXml (savedText);
        EXPECT_NE (xml, nullptr) << "the reader refuses the saved state";
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    }

    const Processor& instance() const { return processor; }

private:
    Processor processor, restored;
};

int childrenOfType (const juce::ValueTree& tree, const juce::Identifier& type)
{
    int count = 0;
    for (const auto& child : tree)
        count += child.hasType (type) ? 1 : 0;
    return count;
}
} // namespace

// A state from a newer version keeps what this one doesn't know, as long as the state it saves
// reads back. An unknown value written plainly is taken at any length, but written as the plug-in
// writes it, with references, one past the reader's bound would make the next restore refuse the
// whole state: such a value is left out, and a parameter's value becomes the number it stands for.
TEST_F (WhatThePluginWrites, UnknownValuesThatWouldNotReadBackAreLeftOut)
{
    // Where the value stands: on the root, on a parameter, on an unknown child, or as a
    // parameter's value, which reads as the number it begins with.
    const char* places[]{"root", "parameter", "child", "parameter value"};
    StateRoundTrip roundTrip;

    for (const auto& [what, value, readsBack] : testsupport::valuesAroundTheValueBound (solvane::maximumExternalXmlValueBytes))
        for (const auto* place : places)
        {
            SCOPED_TRACE (juce::String (what) + " on the " + place);
            const auto isValue = juce::String (place) == "parameter value";
            const auto attribute = " long=\"" + value + "\"";
            const auto text = juce::String ("<") + stateRoot + " currentPresetName=\"Hostile\" keep=\"1\"" +
                              (juce::String (place) == "root" ? attribute : "") +
                              "><PARAM id=\"mainAir\" keep=\"1\" value=\"0.25" + (isValue ? value : "") + "\"" +
                              (juce::String (place) == "parameter" ? attribute : "") + "/><z keep=\"1\"" +
                              (juce::String (place) == "child" ? attribute : "") + "/></" + stateRoot + ">";
            const auto saved = roundTrip.restoreHostileThenSave (text);
            const auto parameter = saved.getChildWithProperty ("id", "mainAir");
            const auto child = saved.getChildWithName ("z");
            for (const auto& tree : {saved, parameter, child})
                EXPECT_EQ (tree.getProperty ("keep"), "1") << tree.getType().toString();
            for (const auto& tree : {saved, parameter, child})
                EXPECT_EQ (tree.getProperty ("long"), readsBack && tree.hasProperty ("long") ? juce::var (value) : juce::var())
                    << tree.getType().toString();
            if (isValue)
            {
                EXPECT_FLOAT_EQ ((float)parameter.getProperty ("value"), 0.25f);
            }
        }
}

// An unknown "base64:" attribute without a '.' is read as text, but written again with references
// it would be refused, and with a '.' decoded: such a text is left out, a plain one stays. Of a
// block and a text that JUCE's writer would write under one name, the first stays.
TEST_F (WhatThePluginWrites, UnknownBase64TextsThatWouldNotReadBackAreLeftOut)
{
    const struct
    {
        const char* what;
        const char* value;
        bool kept;
    } values[]{
        {"a letter beyond ASCII", "\xc3\xbc", false},
        {"'>'", ">", false},
        {"a tab", "\t", false},
        {"a line end", "\n", false},
        {"a CJK character", "\xe4\xb8\xad", false},
        {"plain text", "plain", true},
    };
    const char* places[]{"root", "parameter", "child"};
    StateRoundTrip roundTrip;
    for (const auto* place : places)
    {
        const auto textWith = [place] (const juce::String& attributes)
        {
            const auto at = [&] (const char* where) { return juce::String (place) == where ? attributes : juce::String(); };
            return juce::String ("<") + stateRoot + " currentPresetName=\"Hostile\"" + at ("root") +
                   "><PARAM id=\"mainAir\" value=\"0.25\"" + at ("parameter") + "/><z" + at ("child") + "/></" + stateRoot + ">";
        };
        const auto placed = [place] (const juce::ValueTree& saved)
        {
            return juce::String (place) == "root"        ? saved
                   : juce::String (place) == "parameter" ? saved.getChildWithProperty ("id", "mainAir")
                                                         : saved.getChildWithName ("z");
        };
        for (const auto& v : values)
        {
            SCOPED_TRACE (juce::String (v.what) + " on the " + place);
            const auto value = juce::String::fromUTF8 (v.value);
            const auto saved = placed (roundTrip.restoreHostileThenSave (textWith (" keep=\"1\" base64:note=\"" + value + "\"")));
            EXPECT_EQ (saved.getProperty ("keep"), "1");
            EXPECT_EQ (saved.getProperty ("base64:note"), v.kept ? juce::var (value) : juce::var());
        }

        SCOPED_TRACE (juce::String ("a block and a text under one name on the ") + place);
        const auto saved = placed (roundTrip.restoreHostileThenSave (textWith (" base64:x=\"1.AA\" base64:x=\"nodot\"")));
        EXPECT_TRUE (saved.getProperty ("x").isBinaryData());
        EXPECT_FALSE (saved.hasProperty ("base64:x"));
    }
}

// JUCE's parser reads a name's letters beyond ASCII as the C library's locale says: a state holding
// such names, restored where they are letters, leaves them out, so that the state it saves reads
// back where they are not. In the C locale the text itself is no XML.
TEST_F (WhatThePluginWrites, AStateSavedInOneLocaleReadsBackInAnother)
{
    const auto text = juce::String::fromUTF8 (
        "<SolvaneOrvinXParameters currentPresetName=\"Hostile\" \xc3\xa0=\"1\" keep=\"1\">"
        "<PARAM id=\"mainAir\" value=\"0.25\" \xc3\xbc=\"1\"/>"
        "<Z\xc3\xa9 \xc3\xa9t\xc3\xa9=\"1\"><z/></Z\xc3\xa9><z \xc3\xa9=\"1\" keep=\"1\"/></SolvaneOrvinXParameters>");
    juce::MemoryBlock saved;
    {
        const testsupport::ScopedCharacterLocale utf8 ("C.UTF-8");
        ASSERT_TRUE (utf8.isSet());
        const auto read = solvane::parseExternalXml (text);
        ASSERT_NE (read, nullptr);
        ASSERT_NE (read->getChildByName (juce::String::fromUTF8 ("Z\xc3\xa9")), nullptr) << "the names are names here";
        Processor processor;
        const auto block = blockAroundBytes (text);
        processor.setStateInformation (block.getData(), (int)block.getSize());
        ASSERT_EQ (processor.getCurrentPresetName(), "Hostile");
        processor.getStateInformation (saved);
    }
    for (const auto* locale : testsupport::characterLocales)
    {
        SCOPED_TRACE (juce::String ("restored under ") + locale);
        const testsupport::ScopedCharacterLocale inLocale (locale);
        Processor restored;
        restored.setStateInformation (saved.getData(), (int)saved.getSize());
        EXPECT_EQ (restored.getCurrentPresetName(), "Hostile");
        EXPECT_FLOAT_EQ (restored.getValueTreeState().getRawParameterValue ("mainAir")->load(), 0.25f);
        const auto& state = restored.getValueTreeState().state;
        EXPECT_EQ (state.getProperty ("keep"), "1");
        EXPECT_EQ (state.getChildWithName ("z").getProperty ("keep"), "1");
    }
}

// A state near the input bound: the plug-in adds its own parameters and sound when it saves, and
// writes a decoded block again at four thirds of its text. Where the state written with the
// plug-in's own part at its largest would be larger than the reader takes, what the plug-in doesn't
// know goes, and the sound and name stay; up to there, all of it stays.
TEST_F (WhatThePluginWrites, UnknownContentGoesWhereTheSavedStateWouldBeTooLarge)
{
    // A block that decodes to 3,000 bytes, written as 3,000 characters: JUCE writes 4,000.
    const auto unknownChild = "<z base64:b=\"3000." + juce::String::repeatedString ("A", 3000) + "\"/>";
    const auto head = juce::String ("<") + stateRoot + " currentPresetName=\"Hostile\"><PARAM id=\"mainAir\" value=\"0.25\"/>";
    const auto tail = juce::String ("</") + stateRoot + ">";
    const auto unknownChildren = 730;
    const auto textWithPadding = [&] (int padding)
    {
        return head + juce::String::repeatedString (unknownChild, unknownChildren) + "<y p=\"" +
               juce::String::repeatedString ("p", padding) + "\"/>" + tail;
    };
    // What the plug-in writes of the state as it is taken in, but its own attributes.
    const auto writtenBytes = [] (const juce::String& text)
    {
        auto tree = juce::ValueTree::fromXml (text);
        tree.removeProperty ("currentPresetName", nullptr);
        return (int)tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).getNumBytesAsUTF8();
    };
    const auto threshold = (int)(solvane::maximumExternalInputBytes - (juce::int64)solvane::maximumOwnStateBytes);
    const auto paddingAtThreshold = threshold - writtenBytes (textWithPadding (0));
    StateRoundTrip roundTrip;
    const auto parameters = roundTrip.instance().getParameters().size();
    ASSERT_GT (paddingAtThreshold, 0);

    for (const auto& [padding, kept] : {std::pair (paddingAtThreshold, true), std::pair (paddingAtThreshold + 1, false)})
    {
        SCOPED_TRACE (kept ? "at the threshold" : "just past it");
        const auto text = textWithPadding (padding);
        ASSERT_EQ (writtenBytes (text), threshold + (kept ? 0 : 1));
        ASSERT_LT (text.getNumBytesAsUTF8(), (size_t)solvane::maximumExternalInputBytes);
        const auto saved = roundTrip.restoreHostileThenSave (text);
        EXPECT_EQ (childrenOfType (saved, "z"), kept ? unknownChildren : 0);
        EXPECT_EQ (childrenOfType (saved, "y"), kept ? 1 : 0);
        EXPECT_EQ (saved.getNumChildren() - childrenOfType (saved, "z") - childrenOfType (saved, "y"), parameters + 1)
            << "every parameter and the embedded sound";
    }
}

// The reader takes at most maximumExternalXmlNames different names; a state the plug-in saves
// names its own too. One that names as many as the reader takes keeps the sound and name and
// leaves out what the plug-in doesn't know; one with a few thousand unknown names keeps them.
TEST_F (WhatThePluginWrites, UnknownNamesGoWhereTheSavedStateWouldNameTooMany)
{
    const auto names = (int)solvane::maximumExternalXmlNames;
    StateRoundTrip roundTrip;
    for (const auto& [unknownNames, kept] : {std::pair (3000, true), std::pair (names - 5, false)})
    {
        SCOPED_TRACE (unknownNames);
        juce::MemoryOutputStream text;
        text << "<" << stateRoot << " currentPresetName=\"Hostile\"";
        for (int i = 0; i < unknownNames; ++i)
            text << " u" << i << "=\"\"";
        text << "><PARAM id=\"mainAir\" value=\"0.25\"/></" << stateRoot << ">";
        const auto saved = roundTrip.restoreHostileThenSave (text.toString());
        EXPECT_EQ (saved.hasProperty ("u0"), kept);
        EXPECT_EQ (saved.hasProperty ("u" + juce::String (unknownNames - 1)), kept);
    }
}

// What a restore keeps beyond the plug-in's own part is worked out against the most that part can
// take: the longest name and category the plug-in takes in, of the character it writes longest,
// and every parameter away from its default, take three quarters of it at most.
TEST_F (WhatThePluginWrites, ThePluginsOwnStateFitsWhatARestoreLeavesForIt)
{
    Processor processor;
    const auto longest = juce::String::repeatedString (juce::String::charToString (0x10ffff), 2000);
    ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("Long"), longest, longest));
    juce::Random random (7);
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    EXPECT_LE (savedState (processor).getSize(), solvane::maximumOwnStateBytes / 4 * 3);
}

// Every factory sound, as the plug-in saves it in a state and in a preset file, reads back whole:
// the state to the same parameters and identity, the file to the record its whole tree gives, as
// JUCE's own parser reads it.
TEST_F (WhatThePluginWrites, EveryFactorySoundsStateAndFileReadBackWhole)
{
    Processor source, restored;
    const auto file = presetFolder().getChildFile ("Sound.tkpreset");
    for (int index = 0; index < source.getBuiltInFactoryPresetCount(); ++index)
    {
        SCOPED_TRACE (index);
        source.loadFactoryPreset (index);
        const auto state = savedState (source);
        restored.setStateInformation (state.getData(), (int)state.getSize());
        ASSERT_TRUE (Snapshot (restored) == Snapshot (source));

        const auto preset = source.getPresetData (index);
        ASSERT_TRUE (source.presetToValueTree (preset).createXml()->writeTo (file, {}));
        ASSERT_TRUE (restored.loadUserPresetFromFile (file));
        expectSameRecord (source.presetFromValueTree (juce::ValueTree::fromXml (*juce::parseXML (file))),
                          restored.getPresetData (restored.getCurrentPresetIndex()));
    }
}
