#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace testsupport
{
// Sets the process's umask for the life of the object, so a file's mode doesn't depend on the
// environment the tests run in.
class ScopedUmask
{
public:
    explicit ScopedUmask (mode_t mask) : previous (::umask (mask)) {}
    ~ScopedUmask() { ::umask (previous); }

    ScopedUmask (const ScopedUmask&) = delete;
    ScopedUmask& operator= (const ScopedUmask&) = delete;

private:
    mode_t previous;
};

// Permission bits as they are written in octal, as in "0640".
inline std::string octalMode (mode_t mode)
{
    char text[8];
    std::snprintf (text, sizeof (text), "%04o", (unsigned)(mode & (S_IRWXU | S_IRWXG | S_IRWXO)));
    return text;
}

// The permission bits of the file (not of a link to it) in octal, or nothing where there is none.
inline std::string permissionsOf (const juce::File& file)
{
    struct stat status = {};
    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return {};
    return octalMode (status.st_mode);
}

inline bool setPermissions (const juce::File& file, mode_t mode)
{
    return ::chmod (file.getFullPathName().toRawUTF8(), mode) == 0;
}

// Files the plug-in replaces, as a user may have made them: each keeps its mode, and one the mode
// doesn't let its owner write is not replaced.
struct ReplacedFileMode
{
    const char* what;
    mode_t mode;
    bool behindLink;

    bool writable() const { return (mode & S_IWUSR) != 0; }
};

inline constexpr ReplacedFileMode replacedFileModes[]{
    {"a private file", 0600, false},
    {"a file its group writes too", 0660, false},
    {"a read-only file", 0444, false},
    {"a private file behind a link", 0600, true},
    {"a read-only file behind a link", 0444, true},
};
} // namespace testsupport
