#pragma once

#include <cstdint>

namespace hosttest
{
// Clicks inside a plug-in's own window the way the window system delivers clicks: the window
// is found below the host's window by its size. Returns false when there is no such window.
bool clickInsideChildWindow (std::uintptr_t hostWindow, int width, int height, int x, int y);
} // namespace hosttest
