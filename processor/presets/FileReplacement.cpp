#include "FileReplacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#if !JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace
{
namespace fs = std::filesystem;

// The path a write of the file replaces: the end of its chain of links, or the file itself.
std::optional<juce::File> fileAtEndOfLinks (const juce::File& file)
{
    fs::path path (file.getFullPathName().toStdString());
    for (int followed = 0;; ++followed)
    {
        std::error_code error;
        if (!fs::is_symlink (fs::symlink_status (path, error)))
            break;
        if (followed == solvane::maximumLinksFollowed)
            return std::nullopt;
        const auto target = fs::read_symlink (path, error);
        if (error)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }

    // The folder as the system resolves it: ".." after a linked folder leads out of the folder it
    // names, where JUCE would drop both from the text of the path.
    std::error_code error;
    const auto folder = fs::weakly_canonical (path.parent_path(), error);
    if (error)
        return std::nullopt;
    const auto resolved = folder / path.filename();

    // A device, a pipe or a folder at the end of the links is nothing the plug-in wrote.
    const auto type = fs::status (resolved, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found)
        return std::nullopt;
    return juce::File (juce::String::fromUTF8 (resolved.c_str(), (int)resolved.native().size()));
}

#if !JUCE_WINDOWS
// A new file is made as JUCE's own writers make one; the process's umask takes its part.
constexpr mode_t newFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

// A write may take only a part of what it is given (on a full disk, at a file size limit), or be
// interrupted: the rest goes in the next, and a write that takes nothing fails.
bool writeAll (int descriptor, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= (size_t)written;
    }
    return true;
}

// The bytes in a new file at `temporary`, on the disk.
bool writeReplacement (const juce::File& temporary, const void* bytes, size_t size)
{
    const auto descriptor =
        ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
    if (descriptor < 0)
        return false;
    // On the disk before the rename, so a crash leaves the old file or the new one.
    const auto written = writeAll (descriptor, static_cast<const char*> (bytes), size) && ::fsync (descriptor) == 0;
    return ::close (descriptor) == 0 && written;
}
#else
// JUCE's stream drops a short write of its buffer, so the size on the disk is checked.
bool writeReplacement (const juce::File& temporary, const void* bytes, size_t size)
{
    {
        juce::FileOutputStream out (temporary);
        if (!out.openedOk() || (size > 0 && !out.write (bytes, size)))
            return false;
        // On the disk before the rename, so a crash leaves the old file or the new one.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.getSize() == (juce::int64)size;
}
#endif
} // namespace

namespace solvane
{
bool replaceFileFollowingLinks (const juce::File& file, const void* bytes, size_t size)
{
    const auto target = fileAtEndOfLinks (file);
    if (!target.has_value())
        return false;

    const juce::TemporaryFile temporary (*target, juce::TemporaryFile::useHiddenFile);
    return writeReplacement (temporary.getFile(), bytes, size) && temporary.overwriteTargetFileWithTemporary();
}
} // namespace solvane
