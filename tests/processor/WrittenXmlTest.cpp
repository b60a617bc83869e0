#include "WrittenXml.h"
#include "ExternalInput.h"
#include "OutsideInputForms.h"
#include "ScopedLocale.h"

#include <gtest/gtest.h>

namespace
{
juce::String repeated (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::String::fromUTF8 (utf8), times);
}

juce::var block (size_t size)
{
    juce::MemoryBlock bytes (size);
    juce::Random (static_cast<juce::int64> (size)).fillBitsRandomly (bytes.getData(), size);
    return juce::var (bytes);
}

// What the plug-in writes for a state's element: the tree as XML on one line, without a header.
juce::String written (const juce::ValueTree& tree)
{
    return tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}
} // namespace

// The length worked out is the length JUCE's writer writes, for every kind of value and for
// every character the writer turns into a reference.
TEST (WrittenXml, WorksOutTheBytesTheWriterWrites)
{
    juce::ValueTree root ("root");
    root.setProperty ("plain", "Aa0 .,;:-()_+=?!$#@[]/|*%~{}'\\", nullptr);
    root.setProperty ("named", "&\"<>", nullptr);
    root.setProperty ("numbered", juce::String ("\t\r\n") + repeated ("\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xbb", 3), nullptr);
    root.setProperty ("empty", "", nullptr);
    root.setProperty ("int", -42, nullptr);
    root.setProperty ("int64", (juce::int64)1 << 40, nullptr);
    root.setProperty ("double", 0.30000001192092896, nullptr);
    root.setProperty ("bool", true, nullptr);
    for (const auto size : {0, 1, 2, 3, 4, 1000})
        root.setProperty ("block" + juce::String (size), block ((size_t)size), nullptr);

    juce::ValueTree child (juce::String::fromUTF8 ("\xc3\xa9l\xc3\xa9ment"));
    child.setProperty (juce::String::fromUTF8 ("n\xc3\xa9"), "x", nullptr);
    child.appendChild (juce::ValueTree ("leaf"), nullptr);
    root.appendChild (child, nullptr);
    root.appendChild (juce::ValueTree ("empty"), nullptr);

    for (const auto& tree : {root, child, juce::ValueTree ("alone")})
    {
        SCOPED_TRACE (tree.getType().toString());
        EXPECT_EQ (solvane::writtenXmlBytes (tree), written (tree).getNumBytesAsUTF8());
    }
}

// A property reads back as itself where its written name is a name in every locale, and its value
// is read as what it is: a block decoded again, a text as text. A text the writer gives references
// reads back only within the reader's bound; one it writes plainly at any length; one under a
// "base64:" name only where it is written plainly and holds no '.', which would decode it.
TEST (WrittenXml, KnowsWhichPropertiesReadBack)
{
    struct Case
    {
        juce::String what, name;
        juce::var value;
        bool readsBack;
    };
    std::vector<Case> cases{
        {"plain text far past the bound", "x", repeated ("a", 8 * (int)solvane::maximumExternalXmlValueBytes), true},
        {"a block far past it", "x", block (2 * solvane::maximumExternalXmlValueBytes), true},
        {"a block under a base64: name", "base64:x", block (3), true},
        {"plain text under a base64: name", "base64:note", "plain", true},
        {"empty text under a base64: name", "base64:note", "", true},
        {"a text with a '.' under a base64: name", "base64:x", "1.5", false},
        {"a name beyond ASCII", juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"), "1", false},
        {"a name with a letter beyond ASCII", juce::String::fromUTF8 ("Z\xc3\xa9"), "1", false},
    };
    for (const auto* character : {"\xc3\xbc", ">", "<", "&", "\"", "\t", "\n", "\r", "\xe4\xb8\xad", "\xf0\x9f\x8e\xbb"})
        cases.push_back ({"a character the writer gives a reference under a base64: name", "base64:note",
                          juce::String::fromUTF8 (character), false});
    for (const auto& [what, value, readsBack] : testsupport::valuesAroundTheValueBound (solvane::maximumExternalXmlValueBytes))
        cases.push_back ({what, "x", value, readsBack});

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what + " " + c.value.toString().substring (0, 8));
        EXPECT_EQ (solvane::writtenAttributeReadsBack (c.name, c.value), c.readsBack);

        juce::ValueTree tree ("a");
        tree.setProperty (c.name, c.value, nullptr);
        auto readsBackInEveryLocale = true;
        for (const auto* locale : testsupport::characterLocales)
        {
            const testsupport::ScopedCharacterLocale inLocale (locale);
            ASSERT_TRUE (inLocale.isSet()) << locale;
            const auto read = solvane::parseExternalXml (written (tree));
            readsBackInEveryLocale =
                readsBackInEveryLocale && read != nullptr && juce::ValueTree::fromXml (*read).isEquivalentTo (tree);
        }
        EXPECT_EQ (readsBackInEveryLocale, c.readsBack);
    }
}
