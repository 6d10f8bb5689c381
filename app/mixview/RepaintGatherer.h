#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

/** Gathers the small areas many children of one parent repaint in one go
    (the strips' bar edges at a strip refresh) and repaints them on the
    parent as a few rectangles. Every rectangle a window repaints costs a
    clear, a clip walk over the widgets, a copy to the window system and a
    completion event, whatever its size; so neighbouring areas are painted as
    one where the rectangle around them adds few pixels. */
class RepaintGatherer
{
public:
    /** Pixels a merge may paint beyond the areas it covers: about what one
        more rectangle costs. */
    static constexpr int slackPixels = 4096;

    explicit RepaintGatherer (juce::Component& parentComponent) : parent (parentComponent)
    {
        areas.reserve (256);
    }

    /** Areas added while a Scope lives are repainted when it ends. */
    struct Scope
    {
        explicit Scope (RepaintGatherer& g) : gatherer (g) { ++gatherer.depth; }
        ~Scope()
        {
            if (--gatherer.depth == 0)
                gatherer.flush();
        }
        RepaintGatherer& gatherer;
        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    bool isGathering() const noexcept { return depth > 0; }

    /** An area in the parent's coordinates. */
    void add (juce::Rectangle<int> area)
    {
        if (! area.isEmpty())
            areas.push_back (area);
    }

    /** In order, each area joins the rectangle before it when the rectangle
        around both adds at most slack pixels to what they cover. */
    static void merge (std::vector<juce::Rectangle<int>>& areasInOrder, int slack)
    {
        size_t out = 0;
        long long covered = 0;
        for (size_t i = 0; i < areasInOrder.size(); ++i)
        {
            const auto r = areasInOrder[i];
            const auto size = (long long) r.getWidth() * r.getHeight();
            if (out > 0)
            {
                const auto joined = areasInOrder[out - 1].getUnion (r);
                if ((long long) joined.getWidth() * joined.getHeight() - (covered + size) <= slack)
                {
                    areasInOrder[out - 1] = joined;
                    covered += size;
                    continue;
                }
            }
            areasInOrder[out++] = r;
            covered = size;
        }
        areasInOrder.resize (out);
    }

private:
    void flush()
    {
        merge (areas, slackPixels);
        for (const auto& r : areas)
            parent.repaint (r);
        areas.clear();
    }

    juce::Component& parent;
    std::vector<juce::Rectangle<int>> areas;
    int depth = 0;

    JUCE_DECLARE_NON_COPYABLE (RepaintGatherer)
};
