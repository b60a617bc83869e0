#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstring>

namespace testsupport
{
// Whether the bytes are UTF-8 as its standard defines it, and hold no NUL: each character in its
// shortest form, none a surrogate or beyond U+10FFFF. Worked out apart from the plug-in's own
// readers: JUCE's check of the form (which takes longer forms and surrogates), then the
// characters, and their bytes written again.
inline bool isStrictUtf8WithoutNul (const char* bytes, size_t size)
{
    if (size == 0)
        return true;
    if (std::memchr (bytes, 0, size) != nullptr || !juce::CharPointer_UTF8::isValidString (bytes, (int)size))
        return false;
    // The characters live in the text's own block.
    const auto text = juce::String::fromUTF8 (bytes, (int)size);
    const auto characters = text.toUTF32();
    for (auto p = characters; !p.isEmpty(); ++p)
        if (*p >= 0xd800 && *p <= 0xdfff)
            return false;
    const juce::String again (characters);
    return again.getNumBytesAsUTF8() == size && std::memcmp (again.toRawUTF8(), bytes, size) == 0;
}

inline bool isStrictUtf8WithoutNul (const juce::MemoryBlock& bytes)
{
    return isStrictUtf8WithoutNul (static_cast<const char*> (bytes.getData()), bytes.getSize());
}
} // namespace testsupport
