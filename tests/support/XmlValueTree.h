#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace testsupport
{
namespace detail
{
inline void removeTextElements (juce::XmlElement& element)
{
    element.deleteAllTextElements();
    for (auto* child : element.getChildIterator())
        removeTextElements (*child);
}
} // namespace detail

// The tree ValueTree::fromXml makes of an element. It leaves text elements out, asserting on
// each (a tree has nothing like them), so it is given a copy without them.
inline juce::ValueTree valueTreeOf (const juce::XmlElement& element)
{
    juce::XmlElement withoutText (element);
    detail::removeTextElements (withoutText);
    return juce::ValueTree::fromXml (withoutText);
}
} // namespace testsupport
