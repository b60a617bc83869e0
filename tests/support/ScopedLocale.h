#pragma once

#include <clocale>
#include <string>

namespace testsupport
{
// The C library's character classes, which JUCE's XML parser reads names by, set for the life of
// the object: "C", or a UTF-8 locale in which letters beyond ASCII are letters.
class ScopedCharacterLocale
{
public:
    explicit ScopedCharacterLocale (const char* name) : previous (std::setlocale (LC_CTYPE, nullptr))
    {
        set = std::setlocale (LC_CTYPE, name) != nullptr;
    }

    ~ScopedCharacterLocale() { std::setlocale (LC_CTYPE, previous.c_str()); }

    ScopedCharacterLocale (const ScopedCharacterLocale&) = delete;
    ScopedCharacterLocale& operator= (const ScopedCharacterLocale&) = delete;

    bool isSet() const noexcept { return set; }

private:
    const std::string previous;
    bool set = false;
};

// Both locales a host may run the plug-in in: a C library in each classifies letters apart.
inline const char* const characterLocales[]{"C", "C.UTF-8"};
} // namespace testsupport
