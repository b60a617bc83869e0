#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testsupport
{
// Lets the process write no file past `bytes` while it lives, as a full disk would: a write that
// crosses the limit takes only the bytes below it, and the next fails. SIGXFSZ, which would end
// the process, is ignored meanwhile. Both are restored after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        ::getrlimit (RLIMIT_FSIZE, &previousLimit);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limit = previousLimit;
        limit.rlim_cur = bytes;
        holding = ::setrlimit (RLIMIT_FSIZE, &limit) == 0;
    }

    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previousLimit);
        std::signal (SIGXFSZ, previousHandler);
    }

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

    bool holds() const { return holding; }

private:
    rlimit previousLimit{};
    void (*previousHandler) (int) = SIG_DFL;
    bool holding = false;
};
} // namespace testsupport
