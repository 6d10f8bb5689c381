#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Tells a derived helper when a component comes on screen or leaves it:
    its own visibility, a parent's, or its window's. The derived class calls
    refresh() once from its constructor for the state it starts in. */
class ShowingWatcher : private juce::ComponentMovementWatcher
{
public:
    explicit ShowingWatcher (juce::Component& c) : juce::ComponentMovementWatcher (&c), watched (c) {}

protected:
    virtual void showingChanged (bool isShowing) = 0;
    void refresh() { showingChanged (watched.isShowing()); }

    juce::Component& watched;

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { refresh(); }
    void componentVisibilityChanged() override { refresh(); }
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    JUCE_DECLARE_NON_COPYABLE (ShowingWatcher)
};
