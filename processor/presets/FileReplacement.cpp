#include "FileReplacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#if !JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>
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
    // The path's bytes as they are: a link may name one that is no UTF-8, on which fromUTF8 asserts.
    const auto& bytes = resolved.native();
    return juce::File (
        juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size())));
}

#if !JUCE_WINDOWS
// A new file is made as JUCE's own writers make one; the process's umask takes its part.
constexpr mode_t newFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
constexpr mode_t groupBits = S_IRWXG;
constexpr mode_t othersBits = S_IRWXO;
constexpr mode_t permissionBits = S_IRWXU | groupBits | othersBits;

bool isOneOfUsersGroups (gid_t group)
{
    if (group == ::getegid())
        return true;
    const auto count = ::getgroups (0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups ((size_t)count);
    const auto filled = ::getgroups (count, groups.data());
    return filled > 0 && std::find (groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

// Judged by the mode against the user's identity, as the system judges anyone but root: access()
// lets root write anything, and a file made read-only stays as it is whoever runs the plug-in.
bool modeLetsUserWrite (const struct stat& status)
{
    if (status.st_uid == ::geteuid())
        return (status.st_mode & S_IWUSR) != 0;
    if (isOneOfUsersGroups (status.st_gid))
        return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

// The new file takes the old one's owner and group where the system lets it, and its permission
// bits. Where the group can't be kept, the group it has instead gets no more than others had, so
// no one reads the new file who couldn't read the old.
bool takeOwnershipAndModeOf (int descriptor, const struct stat& old)
{
    struct stat made = {};
    if (::fstat (descriptor, &made) != 0)
        return false;

    auto permissions = old.st_mode & permissionBits;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown (descriptor, old.st_uid, old.st_gid) != 0 &&
        ::fchown (descriptor, (uid_t)-1, old.st_gid) != 0)
        permissions = (permissions & ~groupBits) | ((permissions & othersBits) << 3);

    return (made.st_mode & permissionBits) == permissions || ::fchmod (descriptor, permissions) == 0;
}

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

// The bytes in a new file at `temporary`, made private before anything is written into it and
// given the target's mode before its first byte, so the content is never readable by more
// people than could read the old file.
bool writeReplacement (const juce::File& target, const juce::File& temporary, const void* bytes, size_t size)
{
    struct stat old = {};
    const auto replacing = ::stat (target.getFullPathName().toRawUTF8(), &old) == 0;
    if (!replacing && errno != ENOENT)
        return false;
    if (replacing && !modeLetsUserWrite (old))
        return false;

    const auto descriptor = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                    replacing ? S_IRUSR | S_IWUSR : newFileMode);
    if (descriptor < 0)
        return false;
    // On the disk before the rename, so a crash leaves the old file or the new one.
    const auto written = (!replacing || takeOwnershipAndModeOf (descriptor, old)) &&
                         writeAll (descriptor, static_cast<const char*> (bytes), size) && ::fsync (descriptor) == 0;
    return ::close (descriptor) == 0 && written;
}
#else
// The system's replace keeps the old file's attributes and access lists; a read-only file is kept
// as it is. JUCE's stream drops a short write of its buffer, so the size on the disk is checked.
bool writeReplacement (const juce::File& target, const juce::File& temporary, const void* bytes, size_t size)
{
    if (target.existsAsFile() && !target.hasWriteAccess())
        return false;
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
    return writeReplacement (*target, temporary.getFile(), bytes, size) && temporary.overwriteTargetFileWithTemporary();
}
} // namespace solvane
