#pragma once

#include <juce_graphics/juce_graphics.h>
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testsupport
{
/** A window of the running Corvala on the test's X server, the main window
    (1024 x 760) unless another size or a title is given: found by its size
    (and its title, when one is given) or by its title alone, raised over the
    program's other windows, read whole and clicked with XTest. */
class WindowSampler
{
public:
    explicit WindowSampler (int width = 1024, int height = 760, const char* windowTitle = nullptr)
        : windowW (width), windowH (height), wantedTitle (windowTitle != nullptr ? juce::String (windowTitle) : juce::String()), display (XOpenDisplay (nullptr)) {}
    /** A window of any size with this title, such as a notice box. */
    explicit WindowSampler (const juce::String& title)
        : windowW (0), windowH (0), wantedTitle (title), display (XOpenDisplay (nullptr)) {}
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
        raise();
        return true;
    }

    void raise()
    {
        XRaiseWindow (display, window);
        XSync (display, False);
    }

    juce::Image capture() { return read (window, 0, 0); }

    /** The window's area as the screen shows it (read from the root
        window), other windows of the program standing over it included. */
    juce::Image captureFromScreen()
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &rootX, &rootY, &child);
        return read (DefaultRootWindow (display), rootX, rootY);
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

    /** Turns the mouse wheel over a point of the window, down (towards the
        end of a page) or up, one step at a time. */
    void wheel (int x, int y, int steps, bool down = true)
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
        for (int i = 0; i < steps; ++i)
        {
            XTestFakeButtonEvent (display, down ? 5 : 4, True, CurrentTime);
            XTestFakeButtonEvent (display, down ? 5 : 4, False, CurrentTime);
            XFlush (display);
            juce::Thread::sleep (30);
        }
    }

    /** Asks the window to paint all of itself again, as the X server does
        for what a closed window uncovers (an Expose over the whole window). */
    void exposeAll()
    {
        XClearArea (display, window, 0, 0, 0, 0, True);
        XFlush (display);
    }

    /** Waits for what shown() looks for in a window a closed box uncovered.
        A bare X server shows the uncovered part only once the window has
        painted it again; should that Expose be lost under load, the window
        is asked to paint all of itself and looked at once more. What the
        window really lacks stays missing either way. */
    template <typename Condition>
    bool waitUntilRepainted (Condition shown, int timeoutMs = 4000)
    {
        if (waitUntil (shown, timeoutMs))
            return true;
        exposeAll();
        return waitUntil (shown, timeoutMs);
    }

    /** Clicks a point of the window until the condition holds: a busy
        machine can lose a click. */
    template <typename Condition>
    bool clickUntil (int x, int y, Condition condition, int attempts = 3, int timeoutMs = 4000)
    {
        for (int attempt = 0; attempt < attempts; ++attempt)
        {
            raise();
            click (x, y);
            if (waitUntil (condition, timeoutMs))
                return true;
        }
        return false;
    }

    /** Gives the keyboard focus to the window (and to the window of it under the pointer). */
    void focus()
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    /** Presses and releases Return, for the window that has the keyboard focus. */
    void pressReturn() { pressKey (XK_Return); }

    /** Presses and releases a key for whichever window has the keyboard focus,
        leaving the focus alone (a change of focus can close a popup menu). */
    void pressKey (KeySym symbol)
    {
        const auto code = XKeysymToKeycode (display, symbol);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
    }

    /** Types one key into the window (focus given to it first: a bare X
        server has no window manager to hand it over). */
    void typeKey (KeySym symbol)
    {
        focus();
        const auto code = XKeysymToKeycode (display, symbol);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XFlush (display);
        juce::Thread::sleep (30);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
        juce::Thread::sleep (30);
    }

    /** Types printable ASCII text into the window, with Shift where the
        keyboard map needs it (focus given to the window first). */
    void typeText (const juce::String& text)
    {
        focus();
        const auto shift = XKeysymToKeycode (display, XK_Shift_L);
        for (auto c : text)
        {
            // Printable ASCII characters are their own key symbols.
            const auto symbol = (KeySym) c;
            const auto code = XKeysymToKeycode (display, symbol);
            const bool shifted = XkbKeycodeToKeysym (display, code, 0, 0) != symbol;
            if (shifted)
                XTestFakeKeyEvent (display, shift, True, CurrentTime);
            XTestFakeKeyEvent (display, code, True, CurrentTime);
            XTestFakeKeyEvent (display, code, False, CurrentTime);
            if (shifted)
                XTestFakeKeyEvent (display, shift, False, CurrentTime);
            XFlush (display);
            juce::Thread::sleep (5);
        }
    }

    int windowW, windowH;

private:
    /** The window's size of pixels from a drawable, from x, y on (black where it cannot be read). */
    juce::Image read (Window from, int x, int y)
    {
        juce::Image image (juce::Image::RGB, windowW, windowH, true);
        auto* pixels = XGetImage (display, from, x, y, (unsigned int) windowW, (unsigned int) windowH, AllPlanes, ZPixmap);
        if (pixels == nullptr)
            return image;
        for (int py = 0; py < windowH; ++py)
            for (int px = 0; px < windowW; ++px)
                image.setPixelAt (px, py, juce::Colour ((juce::uint32) (0xff000000 | XGetPixel (pixels, px, py))));
        XDestroyImage (pixels);
        return image;
    }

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
                && (windowW > 0 ? a.width == windowW && a.height == windowH : true)
                && (wantedTitle.isEmpty() || titleOf (children[i]) == wantedTitle))
            {
                window = children[i];
                windowW = a.width;
                windowH = a.height;
                found = true;
            }
            else if (depth < 2)
                found = search (children[i], depth + 1);
        }
        if (children != nullptr)
            XFree (children);
        return found;
    }

    juce::String titleOf (Window w)
    {
        XTextProperty name {};
        if (! XGetWMName (display, w, &name) || name.value == nullptr)
            return {};
        const juce::String title = juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems);
        XFree (name.value);
        return title;
    }

    juce::String wantedTitle;
    Display* display;
    Window window = 0;
};

/** Waits for the program's message box (a window of its own, found by the
    sampler's title) to show drawn, and keeps its picture in the test output.
    Until it paints, the window reads as whatever the screen showed there;
    drawn, it is mostly the look's dark slate, with its title, text and
    buttons in white: at least whiteAtLeast pixels. */
inline bool messageBoxShown (WindowSampler& box, const char* folder, const char* pictureName, int whiteAtLeast)
{
    if (! waitUntil ([&] { return box.findWindow(); }, 10000))
        return false;
    juce::Image shot;
    const bool drawn = waitUntil ([&] {
        shot = box.capture();
        const auto all = shot.getBounds();
        return countPixels (shot, all, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }) >= whiteAtLeast
               && countPixels (shot, all, [] (juce::Colour c) { return c == juce::Colour (0xff263238); }) * 3 > all.getWidth() * all.getHeight();
    }, 5000);
    savePng (shot, folder, pictureName);
    return drawn;
}

/** Presses Return in the message box until it goes: a busy machine can lose a key. */
inline bool dismissedWithReturn (WindowSampler& box)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // A bare X server has no window manager to hand the box the keyboard.
        box.focus();
        box.pressReturn();
        if (waitUntil ([&] { return ! box.findWindow(); }, 4000))
            return true;
    }
    return false;
}

} // namespace testsupport
