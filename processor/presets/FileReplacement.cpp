#include "FileReplacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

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
} // namespace

namespace solvane
{
bool replaceFileFollowingLinks (const juce::File& file, const void* bytes, size_t size)
{
    const auto target = fileAtEndOfLinks (file);
    if (!target.has_value())
        return false;

    const juce::TemporaryFile temporary (*target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (!out.openedOk() || (size > 0 && !out.write (bytes, size)))
            return false;
        // On the disk before the rename, so a crash leaves the old file or the new one.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace solvane
