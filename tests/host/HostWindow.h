#pragma once

#include <cstdint>

namespace hosttest
{
// A top-level window of the host's own, mapped on the display, for a plug-in's view to embed in.
class HostWindow
{
public:
    HostWindow (int width, int height);
    ~HostWindow();

    bool isOpen() const noexcept { return window != 0; }
    std::uintptr_t id() const noexcept { return window; }

private:
    void* display = nullptr;
    std::uintptr_t window = 0;

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;
};
} // namespace hosttest
