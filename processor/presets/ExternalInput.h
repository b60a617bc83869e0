#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>

// What the plug-in reads from outside: a host's state block, preset files and the favourites
// file. Each comes in through these readers, which refuse what could hang the plug-in, exhaust
// its memory or overflow its stack before JUCE builds anything from it.
namespace solvane
{
// A preset tree or the favourites list is a few tens of kilobytes; anything far larger is
// not one of ours.
constexpr juce::int64 maximumExternalFileBytes = 4 * 1024 * 1024;

// Far above the two levels of the plug-in's own documents (a state's parameters, a preset).
constexpr int maximumExternalXmlNesting = 64;

// An attribute value holds a name, a category or a number, of tens of bytes.
constexpr size_t maximumExternalXmlValueBytes = 16 * 1024;

// The plug-in's documents use a few hundred element and attribute names (a preset's fields,
// a state's parameters).
constexpr size_t maximumExternalXmlNames = 4096;

// The text of a regular file of at most maximumExternalFileBytes, read without following
// what it names; devices, pipes, folders, missing and oversized files give nothing.
std::optional<juce::String> readBoundedTextFile (const juce::File& file);

// The XML element that JUCE's parser makes of the text, or nothing when the text is refused
// first, by a scan that follows the parser without recursion:
//  - it declares a document type or anything else ("<!DOCTYPE", "<!ENTITY" ...), so no entity
//    is ever expanded, however small the text;
//  - the parser would nest elements deeper than maximumExternalXmlNesting, which its recursion
//    (and the tree's) would take on whatever stack the caller has;
//  - it holds a reference the parser would read past the end of the text for, or parse as
//    elements ("&<");
//  - the parser would never finish: it reads an element's processing instruction that text
//    follows again and again;
//  - the parser would search ahead and find no end: a comment without "-->", an instruction or
//    header without "?>", a named reference without ";", or a closing tag without ">" inside
//    the root element. From there the parser reads on and searches the rest of the text again,
//    once for each such start or each enclosing element;
//  - an attribute value that holds a reference would be longer than maximumExternalXmlValueBytes
//    once read. The parser copies the whole value again for each reference it adds;
//  - it uses more than maximumExternalXmlNames different element and attribute names. JUCE
//    keeps every name in one sorted pool, and each new name moves those after it along.
// Every other search ahead finds its end and is passed over; it reads that stretch of text at
// most twice (the parser reads again the comments before text). So the scan, and the parse of
// what it lets through, take time in proportion to the length of the text.
// The plug-in never writes any of these, so nothing it saved is refused.
std::unique_ptr<juce::XmlElement> parseExternalXml (const juce::String& text);

namespace detail
{
// How deep JUCE's parser nests the text's elements (0 for none), worked out without building
// them; -1 where the text is refused whatever its depth, or nests deeper than the limit.
int externalXmlNesting (const juce::String& text, int limit);
} // namespace detail
} // namespace solvane
