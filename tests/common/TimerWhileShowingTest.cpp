#include <gtest/gtest.h>
#include "common/TimerWhileShowing.h"

// A page's periodic timer runs only while the page is on screen, and the
// page catches up once as it comes on screen.
TEST (TimerWhileShowing, RunsOnlyOnScreenAndCatchesUpOnShowing)
{
    struct Page : juce::Component, juce::Timer
    {
        void timerCallback() override { ++calls; }
        int calls = 0;
    };
    juce::Component top;
    Page page;
    top.setBounds (0, 0, 100, 100);
    top.addChildComponent (page);
    TimerWhileShowing watch (page, page, 100);
    EXPECT_FALSE (page.isTimerRunning());

    top.addToDesktop (0);
    top.setVisible (true);
    EXPECT_FALSE (page.isTimerRunning());   // the page itself is hidden
    EXPECT_EQ (page.calls, 0);

    page.setVisible (true);
    EXPECT_TRUE (page.isTimerRunning());
    EXPECT_EQ (page.getTimerInterval(), 100);
    EXPECT_EQ (page.calls, 1);

    top.setVisible (false);   // the window leaves the screen
    EXPECT_FALSE (page.isTimerRunning());
    top.setVisible (true);
    EXPECT_TRUE (page.isTimerRunning());
    EXPECT_EQ (page.calls, 2);
    top.removeFromDesktop();
}
