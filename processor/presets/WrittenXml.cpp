/*
 * Predicts, without writing, how many bytes JUCE's XML writer would produce for a ValueTree. It
 * also checks whether a written attribute name and value would read back as the same kind of
 * attribute. Text values are counted character by character: plain characters cost one byte, and
 * every other character costs a full reference. Binary values are counted in their base64 form,
 * under a prefixed name.
 */
#include "WrittenXml.h"
#include "ExternalInput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// The characters JUCE's writer writes as they are; it writes every other one as a reference.
bool isWrittenPlain (juce::juce_wchar c)
{
    // Anything outside these ASCII characters counts as a reference. For example, 'é' (233) is
    // written as "&#233;", 6 bytes.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c < 128 && c > 0 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", static_cast<int> (c)) != nullptr);
}

size_t decimalDigits (juce::uint64 number)
{
    size_t digits = 1;
    // Zero still takes one digit, and 127 takes three.
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// "&amp;", "&quot;", "&gt;", "&lt;", or "&#" and the character's number in decimal and ";".
size_t referenceBytes (juce::juce_wchar c)
{
    switch (c)
    {
        case '&':
            return 5;
        case '"':
            return 6;
        case '>':
        case '<':
            return 4;
        default:
            // "&#", the digits and ";". For example, a tab (9) becomes "&#9;", 4 bytes.
            return 3 + decimalDigits (static_cast<juce::uint32> (c));
    }
}

struct WrittenText
{
    size_t bytes = 0;
    bool holdsReference = false;
};

WrittenText writtenText (const juce::String& text)
{
    WrittenText written;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        // Reads a whole code point, so a multi-byte UTF-8 character counts as one reference, not
        // one per byte.
        const auto c = p.getAndAdvance();
        if (isWrittenPlain (c))
        {
            ++written.bytes;
        }
        else
        {
            written.bytes += referenceBytes (c);
            written.holdsReference = true;
        }
    }
    return written;
}

// MemoryBlock::toBase64Encoding: the size in decimal, '.', and six bits a character.
size_t base64Bytes (const juce::MemoryBlock& block)
{
    const auto size = static_cast<juce::uint64> (static_cast<unsigned int> (block.getSize()));
    // (n·8 + 5) / 6 rounds n·8 / 6 up. For example, a 10-byte block costs "10." (3 bytes) + 14 =
    // 17.
    return decimalDigits (size) + 1 + static_cast<size_t> ((block.getSize() * 8 + 5) / 6);
}

size_t nameBytes (const juce::String& name)
{
    // Names are counted as raw UTF-8, with no escaping.
    return name.getNumBytesAsUTF8();
}
} // namespace

namespace solvane
{
juce::String writtenAttributeName (const juce::Identifier& name, const juce::var& value)
{
    return value.isBinaryData() ? juce::String (decodedAttributePrefix.data(), decodedAttributePrefix.size()) + name.toString()
                                : name.toString();
}

size_t writtenAttributeBytes (const juce::Identifier& name, const juce::var& value)
{
    // ' ' name '="' value '"'
    constexpr size_t punctuation = 4;
    const auto valueBytes = value.isBinaryData() ? base64Bytes (*value.getBinaryData()) : writtenText (value.toString()).bytes;
    return punctuation + nameBytes (writtenAttributeName (name, value)) + valueBytes;
}

size_t writtenXmlBytes (const juce::ValueTree& tree)
{
    // '<' type attributes, then "/>" or '>' children "</" type '>'
    const auto typeBytes = nameBytes (tree.getType().toString());
    // Only tags, attributes and children are counted; no header, line breaks or indentation bytes
    // are added.
    auto bytes = 1 + typeBytes;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        bytes += writtenAttributeBytes (name, tree.getProperty (name));
    }
    if (tree.getNumChildren() == 0)
        return bytes + 2;

    // '>' after the attributes, then "</", the type and '>'.
    bytes += 1 + 2 + typeBytes + 1;
    for (const auto& child : tree)
        bytes += writtenXmlBytes (child);
    return bytes;
}

bool writtenNameReadsBack (const juce::String& name)
{
    const auto* const bytes = name.toRawUTF8();
    // Any byte with the high bit set marks a non-ASCII name, which is refused.
    const auto ascii = std::none_of (bytes, bytes + std::strlen (bytes), [] (char c) { return (c & 0x80) != 0; });
    return ascii && juce::XmlElement::isValidXmlName (name);
}

bool writtenAttributeReadsBack (const juce::Identifier& name, const juce::var& value)
{
    const auto writtenName = writtenAttributeName (name, value);
    if (!writtenNameReadsBack (writtenName))
        return false;

    const std::string_view nameAsWritten (writtenName.toRawUTF8(), writtenName.getNumBytesAsUTF8());
    if (value.isBinaryData())
        return attributeReading ({nameAsWritten, false, true, 0}) == AttributeReading::decodedBlock;

    const auto text = value.toString();
    const auto written = writtenText (text);
    // A text value must read back as plain text.
    return attributeReading ({nameAsWritten, written.holdsReference, text.containsChar ('.'), text.getNumBytesAsUTF8()}) ==
           AttributeReading::text;
}
} // namespace solvane
