#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testsupport
{
// Makes a folder unwritable for this process while it lives: by its permission bits, and where
// the process is root, which ignores those, by the file system's immutable flag.
class UnwritableFolder
{
public:
    explicit UnwritableFolder (const juce::File& folderToLock) : folder (folderToLock)
    {
        folder.setReadOnly (true);
        if (::geteuid() == 0)
            immutable = setImmutable (true);
    }

    ~UnwritableFolder()
    {
        if (immutable)
            setImmutable (false);
        folder.setReadOnly (false);
    }

    UnwritableFolder (const UnwritableFolder&) = delete;
    UnwritableFolder& operator= (const UnwritableFolder&) = delete;

    // Whether the process can no longer create a file in the folder.
    bool holds() const
    {
        const auto probe = folder.getChildFile ("probe");
        if (!probe.create().wasOk())
            return true;
        probe.deleteFile();
        return false;
    }

private:
    bool setImmutable (bool on) const
    {
        const auto descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
        if (descriptor < 0)
            return false;
        int flags = 0;
        auto done = ::ioctl (descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl (descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close (descriptor);
        return done;
    }

    juce::File folder;
    bool immutable = false;
};
} // namespace testsupport
