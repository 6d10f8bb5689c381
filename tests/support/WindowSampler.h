#pragma once

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace testsupport
{
/** The main window on the test's X server: found by its size, sampled whole. */
class WindowSampler
{
public:
    WindowSampler (int width = 1024, int height = 760) : windowW (width), windowH (height), display (XOpenDisplay (nullptr)) {}
    ~WindowSampler()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    /** Finds the main window and raises it: other windows of the program
        (800 x 600, empty) stand over it at start-up on a bare X server. */
    bool findWindow()
    {
        if (display == nullptr || ! search (DefaultRootWindow (display), 0))
            return false;
        XRaiseWindow (display, window);
        XFlush (display);
        return true;
    }

    juce::Image capture()
    {
        juce::Image image (juce::Image::RGB, windowW, windowH, true);
        auto* x = XGetImage (display, window, 0, 0, (unsigned int) windowW, (unsigned int) windowH, AllPlanes, ZPixmap);
        if (x == nullptr)
            return image;
        for (int py = 0; py < windowH; ++py)
            for (int px = 0; px < windowW; ++px)
                image.setPixelAt (px, py, juce::Colour ((juce::uint32) (0xff000000 | XGetPixel (x, px, py))));
        XDestroyImage (x);
        return image;
    }

    void click (int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        juce::Thread::sleep (80);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
    }

    /** Presses and releases one key (an X key symbol) in the focused window. */
    void typeKey (KeySym symbol)
    {
        // A bare X server has no window manager to hand the focus over.
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        const auto code = XKeysymToKeycode (display, symbol);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XFlush (display);
        juce::Thread::sleep (30);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
        juce::Thread::sleep (30);
    }

private:
    bool search (Window parent, int depth)
    {
        Window root, parentOut, *children = nullptr;
        unsigned int count = 0;
        if (! XQueryTree (display, parent, &root, &parentOut, &children, &count))
            return false;
        bool found = false;
        for (unsigned int i = 0; i < count && ! found; ++i)
        {
            XWindowAttributes a;
            if (XGetWindowAttributes (display, children[i], &a) && a.map_state == IsViewable
                && a.width == windowW && a.height == windowH)
            {
                window = children[i];
                found = true;
            }
            else if (depth < 2)
                found = search (children[i], depth + 1);
        }
        if (children != nullptr)
            XFree (children);
        return found;
    }

    const int windowW, windowH;
    Display* display;
    Window window = 0;
};
} // namespace testsupport
