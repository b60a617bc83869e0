#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport
{
// A symbolic link at `link` holding `target` as it is: a relative target stays relative.
inline bool makeLink (const juce::File& link, const std::string& target)
{
    std::error_code error;
    std::filesystem::create_symlink (target, link.getFullPathName().toStdString(), error);
    return !error;
}

// What a link holds, or nothing where the path is no link.
inline std::string linkTextOf (const juce::File& link)
{
    std::error_code error;
    return std::filesystem::read_symlink (link.getFullPathName().toStdString(), error).string();
}
} // namespace testsupport
