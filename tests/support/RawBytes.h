#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

namespace testsupport
{
// A juce::String of the bytes as they are, valid UTF-8 or not, made as the plug-in's readers make
// one: String::fromUTF8 makes the same string but asserts on bytes that are not UTF-8.
inline juce::String rawBytes (const char* bytes, size_t size)
{
    return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + size));
}

inline juce::String rawBytes (const std::string& bytes)
{
    return rawBytes (bytes.data(), bytes.size());
}
} // namespace testsupport
