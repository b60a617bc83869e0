#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

// What JUCE's XML writer makes of a tree, worked out without writing it: the plug-in checks that
// what it will write reads back through its own reader of outside XML before it keeps a state.
namespace solvane
{
// The most that the plug-in's own part of a state block takes written: the block's header, the
// XML header, the state's own attributes, an element for every parameter and the embedded
// sound, with the longest name and category it takes in and every number at its longest. An
// ordinary state takes about a fifth of this, one with the longest name and category a little
// over half; a test holds that to three quarters.
constexpr size_t maximumOwnStateBytes = 128 * 1024;

// The bytes that juce::ValueTree::createXml and XmlElement::writeTo write for the tree on a single
// line and without a header, as copyXmlToBinary writes a state's element: each property as an
// attribute (a binary block as "base64:" and its encoding, other values as their text with every
// character beyond the plain ones as a reference), each child as an element.
size_t writtenXmlBytes (const juce::ValueTree& tree);

// The bytes of one property as an attribute of its element, with the space before it.
size_t writtenAttributeBytes (const juce::Identifier& name, const juce::var& value);

// The attribute name the writer gives the property: a binary block's goes after "base64:".
juce::String writtenAttributeName (const juce::Identifier& name, const juce::var& value);

// Whether a name the writer writes (an element's, or an attribute's as writtenAttributeName gives
// it) reads back as itself in any locale: JUCE's parser judges name characters beyond ASCII by
// the C library's locale, so one that parses in a UTF-8 locale is no name in the C locale.
bool writtenNameReadsBack (const juce::String& name);

// Whether the property, written as an attribute, reads back through the reader of outside XML as
// itself, by the reader's own rule (attributeReading): its written name reads back, a block is
// decoded again, and a text is read as text, within the reader's bound where the writer gives it
// references. A text under a "base64:" name reads back only where the writer gives it no
// reference and it holds no '.'.
bool writtenAttributeReadsBack (const juce::Identifier& name, const juce::var& value);
} // namespace solvane
