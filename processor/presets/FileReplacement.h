#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// How the plug-in replaces a file it writes (the favourites file, a preset file): the bytes go to
// a temporary file beside it, which is then renamed over it, so no reader ever finds half a file.
// JUCE's own writers rename over the path itself, which turns a symbolic link there (into a synced
// folder, a dotfiles repository) into a plain file and leaves the file it named behind for good.
namespace solvane
{
// Links followed from one path before a write gives up, as the system itself does: far more than
// anyone chains by hand, so only a loop of links reaches it.
constexpr int maximumLinksFollowed = 40;

// Replaces the file with the bytes or, where its path is a symbolic link, the file at the end of
// its chain of links (a relative one read from the link's own folder), which is created where it
// is missing; the links stay as they are. The new file keeps the permission bits of the one it
// replaces (and its owner and group where the system lets it), and holds them before it holds a
// byte. False where nothing was replaced, and the file is then as it was: the chain is longer
// than maximumLinksFollowed, what it ends at is no regular file, its mode doesn't let the user
// write it (even where the user is root), or not every byte reached the disk.
bool replaceFileFollowingLinks (const juce::File& file, const void* bytes, size_t size);
} // namespace solvane
