#include <gtest/gtest.h>
#include "common/AnimationWhileShowing.h"

namespace
{
struct Frames : juce::AnimatedAppComponent
{
    Frames() { setFramesPerSecond (60); }
    void update() override { ++updates; }
    void paint (juce::Graphics&) override {}
    int updates = 0;
    AnimationWhileShowing pace { *this };
};

void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
} // namespace

// An animation nobody can see runs no frame timer of its own; on screen it
// runs at its own frame rate.
TEST (AnimationWhileShowing, FramesOnlyOnScreen)
{
    juce::Component window;
    window.setBounds (0, 0, 100, 100);
    Frames frames;
    window.addAndMakeVisible (frames);
    frames.setBounds (window.getLocalBounds());

    pump (150);   // JUCE's own timer would have run about nine frames
    EXPECT_EQ (frames.updates, 0);

    window.addToDesktop (0);
    window.setVisible (true);
    const auto began = juce::Time::getMillisecondCounterHiRes();
    while (frames.updates < 5 && juce::Time::getMillisecondCounterHiRes() - began < 5000)
        pump (20);
    EXPECT_GE (frames.updates, 5);

    window.removeFromDesktop();
}
