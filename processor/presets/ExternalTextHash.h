#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string_view>

// Hashes for the sets and maps that hold text from outside: attribute names, favourite ids,
// preset names and categories. Their key is drawn at random once per process, so no file or
// state can be made of strings that all fall into one bucket and turn each lookup into a walk
// through all of them, as it can for a fixed hash such as juce::String's own.
namespace solvane
{
struct ExternalTextHash
{
    size_t operator() (std::string_view bytes) const noexcept;
    size_t operator() (const juce::String& text) const noexcept;
};

// For text compared as juce::String::equalsIgnoreCase compares it: character by character, each
// in upper case.
struct ExternalTextHashIgnoringCase
{
    size_t operator() (const juce::String& text) const noexcept;
};

struct EqualIgnoringCase
{
    bool operator() (const juce::String& a, const juce::String& b) const noexcept { return a.equalsIgnoreCase (b); }
};
} // namespace solvane
