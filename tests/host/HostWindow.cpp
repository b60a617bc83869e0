/*
 * Opens the default X display and puts a black, borderless top-level window of the given size on
 * it, mapped, so a plug-in view can embed in it; the destructor destroys the window and closes the
 * display.
 */
#include "HostWindow.h"

#include <X11/Xlib.h>

namespace hosttest
{
HostWindow::HostWindow (int width, int height)
{
    auto* connection = XOpenDisplay (nullptr);
    // When no display opens, display stays null and window stays 0, so isOpen reports false and
    // the destructor returns at once.
    if (connection == nullptr)
        return;
    display = connection;
    const auto screen = DefaultScreen (connection);
    window = XCreateSimpleWindow (connection, RootWindow (connection, screen), 0, 0, static_cast<unsigned int> (width),
                                  static_cast<unsigned int> (height), 0, BlackPixel (connection, screen),
                                  BlackPixel (connection, screen));
    XMapWindow (connection, window);
    // XSync waits until the server has handled the create and map requests before the constructor
    // returns.
    XSync (connection, False);
}

HostWindow::~HostWindow()
{
    auto* connection = static_cast<Display*> (display);
    if (connection == nullptr)
        return;
    if (window != 0)
        XDestroyWindow (connection, window);
    XCloseDisplay (connection);
}
} // namespace hosttest
