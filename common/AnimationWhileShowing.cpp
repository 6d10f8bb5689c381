#include "common/AnimationWhileShowing.h"

AnimationWhileShowing::AnimationWhileShowing (juce::AnimatedAppComponent& a)
    : juce::ComponentMovementWatcher (&a), animated (a)
{
    update();
}

void AnimationWhileShowing::update()
{
    animated.setSynchroniseToVBlank (! animated.isShowing());
}
