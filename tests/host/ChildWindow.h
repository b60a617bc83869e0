#pragma once

#include <cstdint>
#include <vector>

namespace hosttest
{
// A plug-in's own window, reached through the window system as a user's clicks and eyes reach
// it: the window is found below the host's window by its size.

// Clicks at a point of the plug-in's window. Returns false when there is no such window.
bool clickInsideChildWindow (std::uintptr_t hostWindow, int width, int height, int x, int y);

// Asks the window system to keep the plug-in's window contents where other windows cover it, so
// that captures read the plug-in's own drawing while other programs' windows come and go.
// Returns false when there is no such window.
bool keepChildWindowContents (std::uintptr_t hostWindow, int width, int height);

// The pixels of a rectangle of the plug-in's window as the display shows them, row by row, one
// 0xRRGGBB value each; empty when there is no such window.
std::vector<std::uint32_t> captureChildWindow (std::uintptr_t hostWindow, int width, int height, int x, int y, int w, int h);
} // namespace hosttest
