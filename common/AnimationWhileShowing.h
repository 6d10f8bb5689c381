#pragma once

#include <juce_gui_extra/juce_gui_extra.h>
#include "common/ShowingWatcher.h"

/** Runs an animated component's frame timer only while it is on screen.

    juce::AnimatedAppComponent starts its frame timer at construction and
    runs it on pages and in windows nobody sees as well. While the component
    is not showing, this hands its frames to the window's own display
    refresh (which runs anyway, and not at all before the window is first
    shown), where a hidden frame costs a call and draws nothing; once it
    shows, it gets back its own frame rate. Keep one beside the component,
    made after it has set its frame rate or before (either order works). */
class AnimationWhileShowing : private ShowingWatcher
{
public:
    explicit AnimationWhileShowing (juce::AnimatedAppComponent& animated);

private:
    void showingChanged (bool isShowing) override;

    juce::AnimatedAppComponent& animated;
};
