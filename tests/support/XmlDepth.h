#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace testsupport
{
// Elements on the deepest path of a parsed tree, text elements left out, counted without
// recursion so that a tree too deep for the stack can still be measured.
inline int xmlElementDepth (const juce::XmlElement& root)
{
    int deepest = 0;
    std::vector<std::pair<const juce::XmlElement*, int>> pending{{&root, 1}};
    while (!pending.empty())
    {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        deepest = std::max (deepest, depth);
        for (auto* child : element->getChildIterator())
            if (!child->isTextElement())
                pending.emplace_back (child, depth + 1);
    }
    return deepest;
}
} // namespace testsupport
