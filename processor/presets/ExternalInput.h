#pragma once

#include "ExternalTextHash.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

// What the plug-in reads from outside: a host's state block, preset files and the favourites
// file. Each comes in through these readers, which refuse what could hang the plug-in, exhaust
// its memory or overflow its stack before JUCE builds anything from it.
//
// What holds for the whole path, from the bytes to the plug-in:
//  - no input is larger than maximumExternalInputBytes: a larger state block or file is refused
//    (a file is then read as no file), so every cost below is bounded by that size;
//  - the reader of outside XML, and JUCE's parse of what it lets through, take time in
//    proportion to the text (parseExternalXml), and the element it gives holds no attribute that
//    JUCE's tree (juce::ValueTree::fromXml) decodes into a block larger than its text;
//  - past the parser, each reader takes time in proportion to what it reads: the state restore,
//    the scan of the preset folder and the favourites file each say how beside their code;
//  - the names the readers made JUCE pool for the process leave the pool once no tree holds them
//    (ScopedExternalNames), so reading one more text costs what the first did; a preset file's
//    names that the preset record doesn't read never reach the pool (parseExternalXmlRoot), so
//    the scan of the preset folder costs the same whatever other instances hold;
//  - a preset's name and category from outside are cut to maximumExternalNameCharacters when
//    they are taken in, so everything the plug-in writes reads back within these bounds;
//  - every name taken in, and every favourite id, holds only Unicode scalar values in their
//    shortest UTF-8 form, so the files and states the plug-in writes are UTF-8 and every
//    character reference in them names a character; a favourites file is decoded line by line,
//    so a line that is not UTF-8 costs no other line.
namespace solvane
{
// A preset tree, a state block or the favourites list is a few tens of kilobytes; anything far
// larger is not one of ours.
constexpr juce::int64 maximumExternalInputBytes = 4 * 1024 * 1024;

// Far above the two levels of the plug-in's own documents (a state's parameters, a preset).
constexpr int maximumExternalXmlNesting = 64;

// An attribute value holds a name, a category or a number, of tens of bytes.
constexpr size_t maximumExternalXmlValueBytes = 16 * 1024;

// The plug-in's documents use a few hundred element and attribute names (a preset's fields,
// a state's parameters).
constexpr size_t maximumExternalXmlNames = 4096;

// Longer than any name typed for a sound, and short enough that its longest written form (a
// reference for each character, four bytes each once read) takes half the value bound at most.
constexpr int maximumExternalNameCharacters = 1024;
static_assert (4 * static_cast<size_t> (maximumExternalNameCharacters) <= maximumExternalXmlValueBytes / 2);

// The last character of Unicode.
constexpr juce::uint32 maximumUnicodeCharacter = 0x10ffff;

// Whether the character is a Unicode scalar value: no surrogate, nothing beyond U+10FFFF.
constexpr bool isUnicodeScalarValue (juce::uint32 c)
{
    return c <= maximumUnicodeCharacter && (c < 0xd800 || c > 0xdfff);
}

// The text with each character that is no Unicode scalar value (a surrogate, or one beyond
// U+10FFFF, which JUCE's decoder makes of bytes that are not UTF-8 and its XML parser of a
// reference) replaced by U+FFFD, and every character in its shortest UTF-8 form; a character 0
// is left out, as no string holds it. Text that is UTF-8 already comes back as it is.
juce::String asUnicodeScalarValues (const juce::String& text);

// A preset name or category from outside as the plug-in takes it in: Unicode scalar values
// alone (asUnicodeScalarValues), at most maximumExternalNameCharacters of them.
juce::String cutExternalName (const juce::String& name);

// The bytes of a regular file of at most maximumExternalInputBytes, read without following
// what it names; devices, pipes, folders, missing and oversized files give nothing.
std::optional<juce::MemoryBlock> readBoundedFile (const juce::File& file);

// The text of a file that readBoundedFile reads, as textOfFileBytes decodes it.
std::optional<juce::String> readBoundedTextFile (const juce::File& file);

// Whether nothing is at the file's path: no file, or a link whose target is missing. Where
// readBoundedTextFile gives nothing for a file that is there, the file was refused (too large,
// no regular file, unreadable) and may hold what no reader can take in.
bool isMissingFile (const juce::File& file);

// The text of a file's bytes, decoded as JUCE decodes a file (a byte-order mark picks UTF-8 or
// UTF-16); bytes that are only a mark give empty text.
juce::String textOfFileBytes (const void* bytes, size_t size);

// The prefix of an attribute's name under which JUCE's writer writes a binary value.
constexpr std::string_view decodedAttributePrefix ("base64:");

enum class AttributeReading
{
    text,
    decodedBlock, // into a block, under the name that follows decodedAttributePrefix
    refused       // the whole text
};

// An attribute as it stands in a text: its name and what its value holds.
struct AttributeAsWritten
{
    std::string_view name;
    bool valueHoldsReference = false;
    bool valueHoldsDot = false;
    size_t valueBytesRead = 0; // the bytes JUCE's parser makes of the value
};

// How the reader of outside XML takes an attribute in. JUCE's tree decodes the value of one named
// "base64:..." that holds a '.' into a block; every other value is text. A "base64:" value that
// holds a reference, which JUCE never writes there, is refused, and so is a value that holds a
// reference and reads longer than maximumExternalXmlValueBytes. The reader reads by this rule, and
// the plug-in keeps of a state it restores only what reads back by it as written
// (writtenAttributeReadsBack), so that the state it saves next reads back whole.
AttributeReading attributeReading (const AttributeAsWritten& attribute);

// The XML element that JUCE's parser makes of the text, or nothing when the text is refused
// first, by a scan that follows the parser without recursion:
//  - it is longer than maximumExternalInputBytes, or not valid UTF-8 (the parser and the scan
//    would step past its end; a character in a longer form than its shortest would be one name
//    to the parser and two to the scan);
//  - it declares a document type or anything else ("<!DOCTYPE", "<!ENTITY" ...), so no entity
//    is ever expanded, however small the text;
//  - the parser would nest elements deeper than maximumExternalXmlNesting, which its recursion
//    (and the tree's) would take on whatever stack the caller has;
//  - it holds a reference the parser would read past the end of the text for, or parse as
//    elements ("&<"), or one to a character beyond U+10FFFF, which JUCE would hold as bytes that
//    are no UTF-8 (as the text's own bytes may not be);
//  - its root element has a name that JUCE's element refuses (XmlElement::isValidXmlName);
//  - an attribute whose name JUCE's element refuses has a value the text's end cuts off;
//  - a start tag breaks off in error (a character no attribute holds, a name without '=', no
//    name at all). The parser gives nothing for such a text, unless a reference it can't read
//    comes later and takes the error back; what the reader leaves out would decide which;
//  - the parser would never finish: it reads an element's processing instruction that text
//    follows again and again;
//  - the parser would search ahead and find no end: a comment without "-->", an instruction or
//    header without "?>", a named reference without ";", or a closing tag without ">" inside
//    the root element. From there the parser reads on and searches the rest of the text again,
//    once for each such start or each enclosing element;
//  - an attribute value that holds a reference would be longer than maximumExternalXmlValueBytes
//    once read. The parser copies the whole value again for each reference it adds;
//  - it uses more than maximumExternalXmlNames different element and attribute names. JUCE
//    keeps every name in one sorted pool, and each new name moves those after it along;
//  - an attribute is refused by attributeReading, or its value is decoded and declares more
//    bytes before its '.' than follow it. JUCE's tree decodes such a value into a block of the
//    size it declares, whatever that is. One named "base64:" alone would be decoded under no
//    name at all.
// Every other search ahead finds its end and is passed over; it reads that stretch of text at
// most twice (the parser reads again the comments before text). So the scan, and the parse of
// what it lets through, take time in proportion to the length of the text.
// An element that repeats an attribute keeps the first, which is the one every reader of the
// element or of its tree reads: a repeat is one named as an attribute kept before it is named in
// the text (as JUCE's writer would write it again), or in the tree (which counts a "base64:"
// attribute it decodes under the name that follows the prefix). The repeats are left out of the
// text before the parser reads it, so no element or tree ever holds a name twice, nothing the
// tree holds is written twice under one name, and nothing past the reader pays for them.
// Left out as well, so that JUCE's element never holds what it refuses (its debug build asserts
// on it): each attribute, and each element inside the root with all it holds, whose name the
// element refuses (a digit, '-' or '.' first, a letter beyond those XML names hold), and the
// text inside elements, which JUCE's tree can't hold.
// The plug-in never writes any of these, so nothing it saved is refused or changed.
std::unique_ptr<juce::XmlElement> parseExternalXml (const juce::String& text);

// The element and attribute names of the plug-in's own documents, held in JUCE's pool for the
// life of the process: a text that names only these adds nothing to the pool.
class KnownXmlNames
{
public:
    explicit KnownXmlNames (const juce::StringArray& names);
    bool contains (std::string_view name) const;
    size_t size() const noexcept { return held.size(); }

private:
    std::vector<juce::Identifier> held;
    std::unordered_set<std::string_view, ExternalTextHash> lookup; // views of the held names
};

struct ExternalXml
{
    std::unique_ptr<juce::XmlElement> element;
    // The text names an element or attribute that the known names don't hold: JUCE's parser
    // pooled it for the process.
    bool namesOthers = false;
};

// As above, and whether the text brought names other than the known ones into JUCE's pool.
ExternalXml parseExternalXml (const juce::String& text, const KnownXmlNames& known);

// For a reader of the root element's attributes alone: the root element, without the elements
// inside it, holding only the attributes whose names (as JUCE's tree holds them) `read` holds,
// or nothing when the text is refused as above or its root element has another name. What the
// reader leaves out is left out of the text before the parser reads it, as repeats are, so none
// of its names reaches JUCE's pool: however many names other texts have brought into the pool,
// a text costs about what it costs alone. The text is refused or read as parseExternalXml would
// refuse or read it.
std::unique_ptr<juce::XmlElement> parseExternalXmlRoot (const juce::String& text, const KnownXmlNames& read);

// Held by a reader of outside text while it reads and builds from it. JUCE pools every element
// and attribute name for the whole process, placing each new one by moving those after it, and
// drops unused names only now and then. Where the text brought names of its own, the names no
// tree holds any more leave the pool when this goes, so the pool holds what is alive, not every
// name every text ever brought. Collecting walks the whole pool, so a text that brought none
// (KnownXmlNames) leaves it as it is.
class ScopedExternalNames
{
public:
    explicit ScopedExternalNames (bool collectOnExit);
    ~ScopedExternalNames();
    ScopedExternalNames (const ScopedExternalNames&) = delete;
    ScopedExternalNames& operator= (const ScopedExternalNames&) = delete;

private:
    const bool collect;
};

namespace detail
{
// How deep JUCE's parser nests the text's elements (0 for none), worked out without building
// them; -1 where the text is refused whatever its depth, or nests deeper than the limit.
int externalXmlNesting (const juce::String& text, int limit);
} // namespace detail
} // namespace solvane
