/*
 * Hands the component's frames to the display refresh while hidden, and its own timer while shown.
 */
#include "common/AnimationWhileShowing.h"

AnimationWhileShowing::AnimationWhileShowing (juce::AnimatedAppComponent& a)
    : ShowingWatcher (a), animated (a)
{
    refresh();
}

void AnimationWhileShowing::showingChanged (bool isShowing)
{
    animated.setSynchroniseToVBlank (! isShowing);
}
