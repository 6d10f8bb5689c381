#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main window's stored geometry in the settings file. */
struct WindowGeometry
{
    int x = 256, y = 190, width = 1024, height = 760;

    bool operator== (const WindowGeometry& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    juce::Rectangle<int> toRectangle() const { return { x, y, width, height }; }

    /** Reads the four window elements of the settings file: a missing or
        foreign file gives 256, 190, 1024 x 760; a valid file without an
        element gives 0 (x, y) or 1024 x 760; an element without its
        attribute gives 0. */
    static WindowGeometry readFrom (const juce::File& settingsFile);

    /** Sets the attributes of those window elements that the file holds and
        rewrites it; a missing or foreign file is left alone (returns false). */
    bool storeInto (const juce::File& settingsFile) const;

    /** A stored size can be zero or absurd: keep the width at least the
        minimum with the fixed aspect ratio, fit it on the display, and move
        the window onto a display when it is on none. The size is changed only
        when it is out of bounds. */
    WindowGeometry keptUsable (const juce::Array<juce::Rectangle<int>>& displayAreas,
                               int minimumWidth, double fixedAspectRatio) const;
};
