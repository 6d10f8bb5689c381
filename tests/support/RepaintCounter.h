#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <utility>

namespace testsupport
{
/** Counts the repaints a component asks for. JUCE hands every repaint of a
    visible component to its cached image first, so a counting stand-in sees
    them without a window. Only for counting: the component is not drawn
    while the counter is attached. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& c) : component (&c)
    {
        component->setCachedComponentImage (new Counting (count));
        *count = 0;   // attaching repaints once
    }

    ~RepaintCounter()
    {
        if (component != nullptr)
            component->setCachedComponentImage (nullptr);
    }

    /** Repaints since the last call. */
    int take() { return std::exchange (*count, 0); }

private:
    struct Counting : juce::CachedComponentImage
    {
        explicit Counting (std::shared_ptr<int> c) : count (std::move (c)) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++*count; return false; }
        bool invalidate (const juce::Rectangle<int>&) override { ++*count; return false; }
        void releaseResources() override {}
        std::shared_ptr<int> count;
    };

    std::shared_ptr<int> count = std::make_shared<int> (0);
    juce::Component::SafePointer<juce::Component> component;
};
} // namespace testsupport
