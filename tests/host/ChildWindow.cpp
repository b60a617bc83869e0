/*
 * Drives a plug-in's X11 child window from a test. Given the host window ID and the editor's
 * expected size, it searches the host's window tree for a descendant of exactly that size, then
 * clicks it, asks for backing store, or reads back pixels. Each public function goes through
 * withChildWindow, which opens and closes its own display connection around one search and one
 * action.
 */
#include "ChildWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <initializer_list>

namespace hosttest
{
namespace
{
// Depth-first search in which each child's subtree is searched before the child itself, so a match
// deep inside the first matching branch wins. The starting window is never compared, and the
// result is 0 when XQueryTree fails or nothing matches.
Window findWindowOfSize (Display* display, Window parent, int width, int height)
{
    Window root = 0, grandParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, parent, &root, &grandParent, &children, &count) == 0)
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        found = findWindowOfSize (display, children[i], width, height);
        XWindowAttributes attributes{};
        if (found == 0 && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.width == width &&
            attributes.height == height)
            found = children[i];
    }
    // XQueryTree allocates the child list, which is freed here even when the loop stopped early on
    // a match.
    if (children != nullptr)
        XFree (children);
    return found;
}

// Opens a connection of its own, finds the plug-in's window and hands both to `use`; false when
// there is no display or no such window.
template <typename Use> bool withChildWindow (std::uintptr_t hostWindow, int width, int height, Use&& use)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    // The host handle arrives as an integer and is used directly as an X Window ID.
    const auto window = findWindowOfSize (display, static_cast<Window> (hostWindow), width, height);
    if (window != 0)
        use (display, window);
    XCloseDisplay (display);
    return window != 0;
}
} // namespace

bool clickInsideChildWindow (std::uintptr_t hostWindow, int width, int height, int x, int y)
{
    return withChildWindow (hostWindow, width, height,
                            [x, y] (Display* display, Window window)
                            {
                                // A press then a release of button 1; the release carries
                                // Button1Mask because the button is down while it is released.
                                for (const auto type : {ButtonPress, ButtonRelease})
                                {
                                    XEvent event{};
                                    event.xbutton.type = type;
                                    event.xbutton.display = display;
                                    event.xbutton.window = window;
                                    event.xbutton.x = x;
                                    event.xbutton.y = y;
                                    event.xbutton.button = Button1;
                                    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
                                    event.xbutton.same_screen = True;
                                    // Sent with propagate True and the mask matching each event
                                    // type; x and y are relative to the found window.
                                    XSendEvent (display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                                                &event);
                                }
                                // XSync makes the server take the sent events before the
                                // connection closes.
                                XSync (display, False);
                            });
}

bool keepChildWindowContents (std::uintptr_t hostWindow, int width, int height)
{
    return withChildWindow (hostWindow, width, height,
                            [] (Display* display, Window window)
                            {
                                XSetWindowAttributes attributes{};
                                // Always asks the server to keep the window's contents while it is
                                // covered or unmapped.
                                attributes.backing_store = Always;
                                XChangeWindowAttributes (display, window, CWBackingStore, &attributes);
                                XSync (display, False);
                            });
}

std::vector<std::uint32_t> captureChildWindow (std::uintptr_t hostWindow, int width, int height, int x, int y, int w, int h)
{
    std::vector<std::uint32_t> pixels;
    withChildWindow (hostWindow, width, height,
                     [&] (Display* display, Window window)
                     {
                         // The rectangle is in the child window's coordinates, and a null image
                         // leaves the result empty.
                         auto* image = XGetImage (display, window, x, y, static_cast<unsigned int> (w),
                                                  static_cast<unsigned int> (h), AllPlanes, ZPixmap);
                         if (image == nullptr)
                             return;
                         pixels.reserve (static_cast<size_t> (w * h));
                         for (int row = 0; row < h; ++row)
                             for (int column = 0; column < w; ++column)
                                 pixels.push_back (static_cast<std::uint32_t> (XGetPixel (image, column, row) & 0xffffff));
                         XDestroyImage (image);
                     });
    // Empty when there is no display, no window of that size, or no image.
    return pixels;
}
} // namespace hosttest
