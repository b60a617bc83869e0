#include "ExternalInput.h"
#include "ExternalTextHash.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
using Text = juce::String::CharPointerType;
using juce::juce_wchar;

// Characters of tag and attribute names, as JUCE's parser takes them: ASCII letters, digits,
// '_', '-', ':' and '.', and beyond 159 what the library calls a letter or digit.
bool isNameCharacter (juce_wchar c)
{
    if (c < 128)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' ||
               c == '.';
    return c >= 160 && juce::CharacterFunctions::isLetterOrDigit (c);
}

Text endOfName (Text p)
{
    while (isNameCharacter (*p))
        ++p;
    return p;
}

// Names as JUCE's XML element takes them (XmlElement::isValidXmlName, which its constructors
// assert): the parser reads any run of name characters, a digit, '-' or '.' first among them,
// and letters beyond those that XML names hold.
bool isXmlNameStartCharacter (juce_wchar c)
{
    const auto in = [c] (juce_wchar first, juce_wchar last) { return c >= first && c <= last; };
    return c == ':' || c == '_' || in ('a', 'z') || in ('A', 'Z') || in (0xc0, 0xd6) || in (0xd8, 0xf6) || in (0xf8, 0x2ff) ||
           in (0x370, 0x37d) || in (0x37f, 0x1fff) || in (0x200c, 0x200d) || in (0x2070, 0x218f) || in (0x2c00, 0x2fef) ||
           in (0x3001, 0xd7ff) || in (0xf900, 0xfdcf) || in (0xfdf0, 0xfffd) || in (0x10000, 0xeffff);
}

bool isXmlNameBodyCharacter (juce_wchar c)
{
    return isXmlNameStartCharacter (c) || c == '-' || c == '.' || c == 0xb7 || (c >= '0' && c <= '9') ||
           (c >= 0x300 && c <= 0x36f) || (c >= 0x203f && c <= 0x2040);
}

bool isValidXmlName (Text start, Text end)
{
    if (start == end || !isXmlNameStartCharacter (start.getAndAdvance()))
        return false;
    while (start != end)
        if (!isXmlNameBodyCharacter (start.getAndAdvance()))
            return false;
    return true;
}

bool startsWith (Text p, const char* ascii)
{
    return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (ascii), (int)std::strlen (ascii)) == 0;
}

// UTF-8 as its standard defines it: each character in its shortest form, none a surrogate or
// beyond U+10FFFF. JUCE takes a longer form too (0xC0 0xBC for '<'), and compares names by the
// characters they decode to: a name written in two forms would be one name to the parser and its
// tree, and two to the scan, which compares bytes.
bool isStrictUtf8 (const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    for (size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                              : lead >= 0xe0 && lead <= 0xef ? 3
                              : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                             : 0;
        if (length == 0 || size - i < length)
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
        // The second byte's range rules out the longer forms, surrogates and what lies beyond.
        const auto second = bytes[i + 1];
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
            (lead == 0xf4 && second > 0x8f))
            return false;
        i += length;
    }
    return true;
}

// Markup that only a document type uses, or that turns a reference into elements.
bool holdsDeclarationOrMarkupReference (Text p)
{
    for (auto c = p.getAndAdvance(); c != 0; c = p.getAndAdvance())
    {
        const auto next = *p;
        if (c == '<' && next == '!' && juce::CharacterFunctions::isLetter (p[1]))
            return true;
        if (c == '&' && next == '<')
            return true;
    }
    return false;
}

// Follows JUCE's XML parser (XmlDocument) step by step over the text, reading what it reads and
// skipping what it skips, but builds nothing and keeps its depth in a counter instead of on the
// stack. Where the parser would recurse into an element's children, the scan counts a level.
class NestingScan
{
    struct Attribute
    {
        std::string_view name, treeName; // as written, and as JUCE's tree holds it
        Text start, end;                 // from its name to just past its closing quote
        bool validName = true;
    };

public:
    // With `rootAttributesRead`, the reader reads only the root element and those of its
    // attributes that the names hold: the scan notes every other attribute, and the names of the
    // elements inside the root, to be left out.
    NestingScan (Text textToScan, int maximumDepth, const solvane::KnownXmlNames* rootAttributesRead)
        : textStart (textToScan), input (textToScan), limit (maximumDepth), rootOnly (rootAttributesRead)
    {
    }

    // Stretches of the text, as byte offsets from its start.
    using ByteRange = std::pair<size_t, size_t>;
    struct LeftOut
    {
        std::vector<ByteRange> attributes; // from an attribute's name to its value's end
        std::vector<ByteRange> elementNames;
        std::vector<ByteRange> elements; // from the start tag's '<' to where the parser leaves it
    };
    LeftOut takeLeftOut() noexcept { return std::move (leftOut); }

    // Whether the text names an element or attribute outside the given names.
    bool namesOtherThan (const solvane::KnownXmlNames& known) const
    {
        return std::any_of (names.begin(), names.end(), [&known] (std::string_view name) { return !known.contains (name); });
    }

    int run()
    {
        if (input.isEmpty())
            return 0;

        skipWhiteSpace();
        if (startsWith (input, "<?xml"))
        {
            const auto headerEnd = juce::CharacterFunctions::find (input, juce::CharPointer_ASCII ("?>"));
            if (headerEnd.isEmpty())
                return -1;
            input = headerEnd + 2;
            skipWhiteSpace();
        }

        if (readElementStart() != Element::opens)
            return refused ? -1 : 0;

        int depth = 1;
        int deepest = 1;
        while (depth > 0 && !refused)
        {
            const auto turnStart = input;
            switch (readChild())
            {
                case Child::nothing:
                    // The parser rolls back over an instruction that text follows and reads it
                    // again, for ever.
                    if (input == turnStart)
                        return -1;
                    break;
                case Child::unendedClosingTag:
                    // Every enclosing element would search the rest of the text for its end again.
                    if (depth > 1)
                        return -1;
                    --depth;
                    break;
                case Child::end:
                    --depth;
                    break;
                case Child::element:
                {
                    switch (readElementStart())
                    {
                        case Element::none:
                            --depth;
                            break;
                        case Element::closed:
                            break;
                        case Element::opens:
                            if (++depth > limit)
                                return -1;
                            deepest = std::max (deepest, depth);
                            if (startsElementLeftOut)
                                elementLeftOutDepth = depth;
                            break;
                    }
                    if (startsElementLeftOut && elementLeftOutDepth == 0)
                        leaveOutElementUpToHere();
                    startsElementLeftOut = false;
                    break;
                }
            }
            if (depth < elementLeftOutDepth)
                leaveOutElementUpToHere();
        }
        return refused ? -1 : deepest;
    }

private:
    enum class Element
    {
        none,
        closed,
        opens
    };

    enum class Child
    {
        nothing,
        element,
        end,
        unendedClosingTag
    };

    juce_wchar readNextChar() noexcept
    {
        const auto c = input.getAndAdvance();
        if (c == 0)
        {
            outOfData = true;
            --input;
        }
        return c;
    }

    static size_t bytesBetween (Text start, Text end) { return static_cast<size_t> (end.getAddress() - start.getAddress()); }

    // A search ahead that finds no end. The parser would go on and, from several places, search
    // the rest of the text again; nothing the plug-in writes leaves one unended.
    void refuseUnended()
    {
        outOfData = true;
        refused = true;
    }

    // JUCE keeps every element and attribute name in one sorted pool, which moves the names
    // after each new one along, so each new name costs time in proportion to all before it.
    void noteName (Text start, Text end)
    {
        if (names.emplace (start.getAddress(), bytesBetween (start, end)).second &&
            names.size() > solvane::maximumExternalXmlNames)
            refused = true;
    }

    // A start tag that breaks off in error: a character no attribute holds, a name without '=',
    // no name at all (a value without quotes ends the tag without one). The parser notes the error
    // and reads on, and gives nothing at the end unless a reference it can't read comes later,
    // which it notes as no error, taking the first back. What the reader leaves out would then
    // decide whether there is a tree: left out, such a tag or reference no longer counts, and the
    // reader of the root alone leaves out other parts than the whole reader. Nothing the plug-in
    // writes holds such a tag, so the text is refused.
    void refuseBrokenStartTag() { refused = true; }

    bool atCommentStart() const { return input[1] == '!' && input[2] == '-' && input[3] == '-'; }

    // Steps over an opening of the given length and on past the closing text; without one, the
    // text is refused.
    bool skipPast (int openingLength, const char* closing)
    {
        input += openingLength;
        const auto end = input.indexOf (juce::CharPointer_ASCII (closing));
        if (end < 0)
        {
            refuseUnended();
            return false;
        }
        input += end + (int)std::strlen (closing);
        return true;
    }

    // Whitespace, comments and processing instructions.
    void skipWhiteSpace()
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();
            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }
            if (*input != '<')
                return;

            const auto skipped = atCommentStart() ? skipPast (4, "-->") : input[1] == '?' ? skipPast (2, "?>") : false;
            if (!skipped)
                return;
        }
    }

    // Reads a reference as the parser does and gives the number of bytes the parser adds for
    // it to the text it builds.
    size_t readReference()
    {
        ++input;
        for (const auto* named : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        {
            const auto length = (int)std::strlen (named);
            if (input.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (named), length) == 0)
            {
                input += length;
                return 1;
            }
        }

        if (*input == '#')
        {
            ++input;
            juce::int64 code = 0;
            if (*input == 'x' || *input == 'X')
            {
                ++input;
                for (int digits = 0; input[0] != ';'; ++input)
                {
                    const auto digit = juce::CharacterFunctions::getHexDigitValue (input[0]);
                    if (digit < 0 || ++digits > 8)
                        break;
                    code = (code << 4) | digit;
                }
                // The parser steps over the character that ended the digits, even the text's end.
                if (input.isEmpty())
                    refused = true;
                else
                    ++input;
            }
            else if (input[0] >= '0' && input[0] <= '9')
            {
                for (int digits = 0;; ++input)
                {
                    const auto c = input[0];
                    if (c == 0)
                        return 0;
                    if (c == ';' || ++digits > 12)
                        break;
                    code = code * 10 + ((int)c - '0');
                }
                ++input;
            }
            else
            {
                return 1; // the parser keeps the '&'
            }
            // JUCE holds the character as the code's low 32 bits. One beyond U+10FFFF would be
            // held as bytes that are no UTF-8, as the scan refuses them in the text itself.
            const auto character = static_cast<juce_wchar> (code);
            if (static_cast<juce::uint32> (character) > solvane::maximumUnicodeCharacter)
            {
                refused = true;
                return 0;
            }
            return character == 0 ? 0 : juce::CharPointer_UTF8::getBytesRequiredFor (character);
        }

        // Without a semicolon the parser would search the rest of the text again from the next
        // '&', and the next.
        const auto nameStart = input;
        const auto semicolon = input.indexOf ((juce_wchar)';');
        if (semicolon < 0)
        {
            refuseUnended();
            return 0;
        }
        input += semicolon;
        const auto nameBytes = bytesBetween (nameStart, input);
        ++input;
        return nameBytes; // an unknown entity reads as its name
    }

    struct QuotedValue
    {
        Text end{nullptr}; // where the value read ends, before its closing quote
        bool holdsReference = false;
        size_t bytesRead = 0; // the bytes the parser makes of it
        bool ended = false;   // by its closing quote, not by the end of the text
    };

    // An attribute's value, in quotes. The parser grows the value by exactly what each reference
    // or stretch of text between them adds, copying all of it each time, so a long value with
    // references is refused; one without is read in one piece.
    QuotedValue readQuotedText()
    {
        const auto quote = readNextChar();
        size_t valueBytes = 0;
        QuotedValue value;
        const auto add = [&] (size_t bytes)
        {
            valueBytes += bytes;
            value.bytesRead = valueBytes;
            if (value.holdsReference && valueBytes > solvane::maximumExternalXmlValueBytes)
                refused = true;
        };
        const auto endBeforeQuote = [&]
        {
            value.end = input;
            value.ended = true;
            ++input;
            return value;
        };

        while (!outOfData && !refused)
        {
            if (*input == quote)
                return endBeforeQuote();

            if (*input == '&')
            {
                value.holdsReference = true;
                add (readReference());
                continue;
            }
            const auto stretchStart = input;
            for (;;)
            {
                const auto character = *input;
                if (character == quote)
                {
                    add (bytesBetween (stretchStart, input));
                    return endBeforeQuote();
                }
                if (character == '&')
                {
                    add (bytesBetween (stretchStart, input));
                    break;
                }
                if (character == 0)
                {
                    outOfData = true;
                    break;
                }
                ++input;
            }
        }
        value.end = input;
        return value;
    }

    // The name under which JUCE's tree (juce::ValueTree::fromXml) holds an attribute, as
    // solvane::attributeReading tells. A decoded block is allocated first at the size written
    // before the '.': one that declares more bytes than follow the '.' is refused.
    std::string_view treeNameOf (Text nameStart, Text nameEnd, Text valueStart, const QuotedValue& value)
    {
        const std::string_view name (nameStart.getAddress(), bytesBetween (nameStart, nameEnd));
        // A value the text's end cuts off reads as nothing, which holds no '.'.
        const std::string_view text (valueStart.getAddress(), value.ended ? bytesBetween (valueStart, value.end) : 0);
        const auto dot = text.find ('.');
        switch (solvane::attributeReading ({name, value.holdsReference, dot != std::string_view::npos, value.bytesRead}))
        {
            case solvane::AttributeReading::refused:
                refused = true;
                return name;
            case solvane::AttributeReading::text:
                return name;
            case solvane::AttributeReading::decodedBlock:
                break;
        }

        // JUCE's tree has no property without a name (an empty one asserts).
        const auto declared = juce::String (valueStart, Text (valueStart.getAddress() + dot)).getIntValue();
        const auto treeName = name.substr (solvane::decodedAttributePrefix.size());
        if (declared < 0 || static_cast<size_t> (declared) > text.size() - dot - 1 || treeName.empty())
            refused = true;
        return treeName;
    }

    void leaveOutElementUpToHere()
    {
        leftOut.elements.emplace_back (bytesBetween (textStart, elementLeftOut), bytesBetween (textStart, input));
        elementLeftOutDepth = 0;
    }

    void leaveOutAttribute (const Attribute& attribute)
    {
        leftOut.attributes.emplace_back (bytesBetween (textStart, attribute.start), bytesBetween (textStart, attribute.end));
    }

    // Where the reader reads only the root's attributes, the rest never reach the parser, nor
    // their names JUCE's pool: those of the root that the reader doesn't read, every attribute
    // inside it, and the names of the elements inside it.
    void noteWhatTheRootReaderLeavesOut (bool isRoot, Text nameStart, Text nameEnd)
    {
        if (isRoot)
        {
            if (!rootOnly->contains (std::string_view (nameStart.getAddress(), bytesBetween (nameStart, nameEnd))))
                refused = true;
        }
        else
        {
            leftOut.elementNames.emplace_back (bytesBetween (textStart, nameStart), bytesBetween (textStart, nameEnd));
        }
        for (const auto& attribute : attributes)
            if (!isRoot || !rootOnly->contains (attribute.treeName))
                leaveOutAttribute (attribute);
    }

    // The parser keeps every attribute it reads. The reader leaves out each one whose name JUCE's
    // element refuses, and each one that an attribute kept before it in the same element names
    // again: as the tree holds it (a tree holding a name twice is saved with the last), or as it is
    // written (JUCE's writer gives a block "x" and a text "base64:x" one name, and keeps one).
    // The first is kept, which is the one every reader of the element or of its tree reads.
    void noteRepeatedAttributes()
    {
        constexpr size_t comparedInPairs = 16;
        std::vector<const Attribute*> kept;
        std::unordered_set<std::string_view, solvane::ExternalTextHash> keptNames, keptTreeNames;
        const auto hashed = attributes.size() > comparedInPairs;
        if (hashed)
        {
            keptNames.reserve (attributes.size());
            keptTreeNames.reserve (attributes.size());
        }

        for (const auto& attribute : attributes)
        {
            const auto repeats = [&attribute] (const Attribute* before)
            { return before->name == attribute.name || before->treeName == attribute.treeName; };
            const auto isRepeat = hashed ? keptNames.count (attribute.name) > 0 || keptTreeNames.count (attribute.treeName) > 0
                                         : std::any_of (kept.begin(), kept.end(), repeats);
            if (!attribute.validName || isRepeat)
            {
                leaveOutAttribute (attribute);
                continue;
            }
            if (hashed)
            {
                keptNames.insert (attribute.name);
                keptTreeNames.insert (attribute.treeName);
            }
            else
            {
                kept.push_back (&attribute);
            }
        }
    }

    // An element's start tag, up to where the parser would read its children.
    Element readElementStart()
    {
        skipWhiteSpace();
        if (outOfData || *input != '<')
            return Element::none;

        const auto elementStart = input;
        ++input;
        auto nameEnd = endOfName (input);
        if (nameEnd == input)
        {
            skipWhiteSpace();
            nameEnd = endOfName (input);
            if (refused || nameEnd == input)
            {
                refuseBrokenStartTag();
                return Element::none;
            }
        }
        noteName (input, nameEnd);
        const auto nameStart = input;
        input = nameEnd;

        // An element whose name JUCE's element refuses is left out with all it holds; where it is
        // the root, or where the reader reads the root alone, which renames the others, there is
        // nothing to keep of the text.
        if (!isValidXmlName (nameStart, nameEnd))
        {
            if (!readRoot)
                refused = true;
            else if (rootOnly == nullptr && elementLeftOutDepth == 0)
            {
                startsElementLeftOut = true;
                elementLeftOut = elementStart;
            }
        }

        attributes.clear();
        const auto element = readAttributes();
        if (!refused)
            noteRepeatedAttributes();
        if (!refused && rootOnly != nullptr)
            noteWhatTheRootReaderLeavesOut (!readRoot, nameStart, nameEnd);
        readRoot = true;
        return element;
    }

    Element readAttributes()
    {
        for (;;)
        {
            skipWhiteSpace();
            if (refused)
                return Element::none;
            const auto c = *input;
            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return Element::closed;
            }
            if (c == '>')
            {
                ++input;
                return Element::opens;
            }
            if (!isNameCharacter (c))
            {
                // Where the text ends, the parser notes nothing here.
                if (!outOfData)
                    refuseBrokenStartTag();
                return Element::closed;
            }

            const auto attributeStart = input;
            const auto attributeNameEnd = endOfName (input);
            noteName (input, attributeNameEnd);
            input = attributeNameEnd;
            skipWhiteSpace();
            if (refused || readNextChar() != '=')
            {
                refuseBrokenStartTag();
                return Element::closed;
            }
            skipWhiteSpace();
            if (refused || (*input != '"' && *input != '\''))
                return Element::closed;
            const auto valueStart = input + 1;
            const auto value = readQuotedText();
            const auto treeName = treeNameOf (attributeStart, attributeNameEnd, valueStart, value);
            const auto validName = isValidXmlName (attributeStart, attributeNameEnd);
            // An unended value makes the parser give nothing at all, so it stays as it is; but the
            // parser has made the attribute by then, and JUCE's attribute refuses such a name.
            if (!value.ended && !validName)
                refused = true;
            if (refused)
                return Element::closed;
            if (value.ended)
                attributes.push_back (
                    {std::string_view (attributeStart.getAddress(), bytesBetween (attributeStart, attributeNameEnd)), treeName,
                     attributeStart, input, validName});
        }
    }

    // One turn of the parser's loop over an element's children: a child element to read, its
    // closing tag (or the end of what the parser reads), or text, a comment or a CDATA section.
    Child readChild()
    {
        const auto beforeWhiteSpace = input;
        skipWhiteSpace();
        if (outOfData)
            return Child::end;

        if (*input == '<')
        {
            if (input[1] == '/')
            {
                const auto close = input.indexOf ((juce_wchar)'>');
                if (close < 0)
                    return Child::unendedClosingTag;
                input += close + 1;
                return Child::end;
            }
            if (input[1] == '!' && startsWith (input + 2, "[CDATA["))
            {
                input += 9;
                for (;;)
                {
                    const auto c = *input;
                    if (c == 0)
                    {
                        outOfData = true;
                        break;
                    }
                    if (c == ']' && input[1] == ']' && input[2] == '>')
                    {
                        input += 3;
                        break;
                    }
                    ++input;
                }
                return Child::nothing;
            }
            return Child::element;
        }

        input = beforeWhiteSpace;
        for (;;)
        {
            const auto c = *input;
            if (c == '<')
            {
                if (!atCommentStart())
                    return Child::nothing;
                if (!skipPast (4, "-->"))
                    return Child::end;
                continue;
            }
            if (c == 0)
            {
                outOfData = true;
                return Child::end;
            }
            if (c == '&')
            {
                readReference();
                if (refused)
                    return Child::end;
                continue;
            }
            while (*input != '<' && *input != '&' && *input != 0)
                ++input;
        }
    }

    const Text textStart;
    Text input;
    const int limit;
    const solvane::KnownXmlNames* const rootOnly;
    bool outOfData = false;
    bool refused = false;
    bool readRoot = false;
    // An element left out, from its start tag to the depth at which the parser leaves it.
    bool startsElementLeftOut = false;
    int elementLeftOutDepth = 0;
    Text elementLeftOut{nullptr};
    std::unordered_set<std::string_view, solvane::ExternalTextHash> names;
    std::vector<Attribute> attributes; // of the start tag being read
    LeftOut leftOut;
};

struct Scan
{
    int nesting = -1; // -1 where the text is refused
    NestingScan::LeftOut leftOut;
    bool namesOthers = false;
};

// How deep the parser nests the text, and what the reader leaves out of it.
Scan scanExternalXml (const juce::String& text, int limit, const solvane::KnownXmlNames* rootOnly = nullptr,
                      const solvane::KnownXmlNames* known = nullptr)
{
    // The bytes as they are: juce::String counts those of text that is not valid UTF-8 by
    // decoding it, and stops short.
    const auto bytes = std::strlen (text.toRawUTF8());
    if (bytes > static_cast<size_t> (solvane::maximumExternalInputBytes) || !isStrictUtf8 (text.toRawUTF8(), bytes))
        return {};
    if (holdsDeclarationOrMarkupReference (text.getCharPointer()))
        return {};

    NestingScan scan (text.getCharPointer(), limit, rootOnly);
    Scan result;
    result.nesting = scan.run();
    result.leftOut = scan.takeLeftOut();
    // A refused text reaches no parser, so none of its names reaches the pool.
    result.namesOthers = result.nesting >= 0 && known != nullptr && scan.namesOtherThan (*known);
    return result;
}

// Each element inside the root that the reader doesn't read goes by this name instead of its
// own, held here so that the parser never adds it to the pool.
const juce::Identifier& nameOfElementsLeftOut()
{
    static const juce::Identifier name ("_");
    return name;
}

// The text as the parser reads it: attributes left out are turned into spaces, which the parser
// passes over, and names of elements left out into the name above, padded with spaces.
juce::String withoutWhatIsLeftOut (const juce::String& text, const NestingScan::LeftOut& leftOut)
{
    if (leftOut.attributes.empty() && leftOut.elementNames.empty() && leftOut.elements.empty())
        return text;

    std::string bytes (text.toRawUTF8());
    const auto fill = [&bytes] (const NestingScan::ByteRange& range, char c)
    {
        std::fill (bytes.begin() + static_cast<std::ptrdiff_t> (range.first),
                   bytes.begin() + static_cast<std::ptrdiff_t> (range.second), c);
    };
    for (const auto& range : leftOut.attributes)
        fill (range, ' ');
    const auto& filler = nameOfElementsLeftOut().toString();
    for (const auto& range : leftOut.elementNames)
    {
        fill (range, ' ');
        bytes.replace (range.first, filler.getNumBytesAsUTF8(), filler.toRawUTF8());
    }
    for (const auto& range : leftOut.elements)
        fill (range, ' ');
    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}

// JUCE's tree holds no text (ValueTree::fromXml asserts on it and leaves it out), and nothing the
// plug-in reads or writes holds any. An element's children are a list that JUCE searches from its
// head for each one it removes or appends, so they are taken off the head and put back at it.
void deleteTextInside (juce::XmlElement& root)
{
    std::vector<juce::XmlElement*> elements{&root}, kept;
    while (!elements.empty())
    {
        auto* element = elements.back();
        elements.pop_back();
        const auto children = element->getChildIterator();
        if (std::any_of (children.begin(), children.end(), [] (auto* child) { return child->isTextElement(); }))
        {
            kept.clear();
            while (auto* child = element->getFirstChildElement())
            {
                element->removeChildElement (child, false);
                if (child->isTextElement())
                    delete child;
                else
                    kept.push_back (child);
            }
            for (auto child = kept.rbegin(); child != kept.rend(); ++child)
                element->prependChildElement (*child);
        }
        for (auto* child : element->getChildIterator())
            elements.push_back (child);
    }
}

std::unique_ptr<juce::XmlElement> parseScanned (const juce::String& text, const Scan& scan)
{
    if (scan.nesting < 0)
        return {};

    // Parsed from memory: the parser then has no file to resolve references against.
    juce::XmlDocument document (withoutWhatIsLeftOut (text, scan.leftOut));
    document.setInputSource (nullptr);
    auto element = document.getDocumentElement();
    if (element != nullptr)
        deleteTextInside (*element);
    return element;
}
} // namespace

namespace solvane
{
AttributeReading attributeReading (const AttributeAsWritten& attribute)
{
    if (attribute.name.substr (0, decodedAttributePrefix.size()) != decodedAttributePrefix)
        return attribute.valueHoldsReference && attribute.valueBytesRead > maximumExternalXmlValueBytes
                   ? AttributeReading::refused
                   : AttributeReading::text;
    if (attribute.valueHoldsReference)
        return AttributeReading::refused;
    return attribute.valueHoldsDot ? AttributeReading::decodedBlock : AttributeReading::text;
}

juce::String asUnicodeScalarValues (const juce::String& text)
{
    const auto* const bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    if (isStrictUtf8 (bytes, size))
        return text;

    // Read as JUCE reads it, which makes a character of any bytes.
    constexpr juce_wchar replacement = 0xfffd;
    std::vector<juce_wchar> characters;
    characters.reserve (size + 1);
    for (juce::CharPointer_UTF8 p (bytes); p.getAddress() < bytes + size;)
    {
        const auto c = static_cast<juce::uint32> (p.getAndAdvance());
        if (c == 0)
            continue;
        characters.push_back (isUnicodeScalarValue (c) ? static_cast<juce_wchar> (c) : replacement);
    }
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

juce::String cutExternalName (const juce::String& name)
{
    return asUnicodeScalarValues (name).substring (0, maximumExternalNameCharacters);
}

std::optional<juce::MemoryBlock> readBoundedFile (const juce::File& file)
{
    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());
    if (!std::filesystem::is_regular_file (path, error) || error)
        return std::nullopt;

    const auto size = std::filesystem::file_size (path, error);
    if (error || size > static_cast<std::uintmax_t> (maximumExternalInputBytes))
        return std::nullopt;

    juce::FileInputStream stream (file);
    if (!stream.openedOk())
        return std::nullopt;

    // The file may have grown since its size was read.
    juce::MemoryBlock bytes;
    if (stream.readIntoMemoryBlock (bytes, maximumExternalInputBytes + 1) > static_cast<size_t> (maximumExternalInputBytes))
        return std::nullopt;
    return bytes;
}

std::optional<juce::String> readBoundedTextFile (const juce::File& file)
{
    const auto bytes = readBoundedFile (file);
    if (!bytes.has_value())
        return std::nullopt;
    return textOfFileBytes (bytes->getData(), bytes->getSize());
}

bool isMissingFile (const juce::File& file)
{
    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());
    return std::filesystem::status (path, error).type() == std::filesystem::file_type::not_found;
}

juce::String textOfFileBytes (const void* bytes, size_t size)
{
    // JUCE's decoder reads the character after a UTF-8 mark before it checks the length, so the
    // bytes it reads end in zeros (a whole UTF-16 character of them).
    juce::MemoryBlock terminated (size + 2, true);
    terminated.copyFrom (bytes, 0, size);
    return juce::String::createStringFromData (terminated.getData(), static_cast<int> (size));
}

std::unique_ptr<juce::XmlElement> parseExternalXml (const juce::String& text)
{
    return parseScanned (text, scanExternalXml (text, maximumExternalXmlNesting));
}

ExternalXml parseExternalXml (const juce::String& text, const KnownXmlNames& known)
{
    const auto scan = scanExternalXml (text, maximumExternalXmlNesting, nullptr, &known);
    return {parseScanned (text, scan), scan.namesOthers};
}

std::unique_ptr<juce::XmlElement> parseExternalXmlRoot (const juce::String& text, const KnownXmlNames& read)
{
    auto element = parseScanned (text, scanExternalXml (text, maximumExternalXmlNesting, &read));
    if (element != nullptr)
        element->deleteAllChildElements();
    return element;
}

KnownXmlNames::KnownXmlNames (const juce::StringArray& names)
{
    held.reserve ((size_t)names.size());
    for (const auto& name : names)
        if (name.isNotEmpty())
            held.emplace_back (name);
    for (const auto& name : held)
        lookup.emplace (name.getCharPointer().getAddress(), name.toString().getNumBytesAsUTF8());
}

bool KnownXmlNames::contains (std::string_view name) const
{
    return lookup.count (name) > 0;
}

ScopedExternalNames::ScopedExternalNames (bool collectOnExit) : collect (collectOnExit) {}

ScopedExternalNames::~ScopedExternalNames()
{
    if (collect)
        juce::StringPool::getGlobalPool().garbageCollect();
}

namespace detail
{
int externalXmlNesting (const juce::String& text, int limit)
{
    return scanExternalXml (text, limit).nesting;
}
} // namespace detail
} // namespace solvane
