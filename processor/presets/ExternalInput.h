#pragma once

#include <juce_core/juce_core.h>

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

// The text of a regular file of at most maximumExternalFileBytes, read without following
// what it names; devices, pipes, folders, missing and oversized files give nothing.
std::optional<juce::String> readBoundedTextFile (const juce::File& file);

// The XML element that JUCE's parser makes of the text, or nothing when the text is refused
// first, in time in proportion to its length and without recursion:
//  - it declares a document type or anything else ("<!DOCTYPE", "<!ENTITY" ...), so no entity
//    is ever expanded, however small the text;
//  - the parser would nest elements deeper than maximumExternalXmlNesting, which its recursion
//    (and the tree's) would take on whatever stack the caller has;
//  - it holds a reference the parser would read past the end of the text for, or parse as
//    elements ("&<");
//  - the parser would never finish: it reads an element's processing instruction that text
//    follows again and again.
// The plug-in never writes any of these, so nothing it saved is refused.
std::unique_ptr<juce::XmlElement> parseExternalXml (const juce::String& text);

namespace detail
{
// How deep JUCE's parser nests the text's elements (0 for none), worked out without building
// them; -1 where the text is refused whatever its depth, or nests deeper than the limit.
int externalXmlNesting (const juce::String& text, int limit);
} // namespace detail
} // namespace solvane
