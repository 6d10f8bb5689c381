#pragma once

#include "common/ShowingWatcher.h"

/** Runs a page's periodic juce::Timer only while the page is on screen.

    A page that only carries state onto its own widgets has nothing to do
    while nobody sees it. When it comes on screen the timer's callback runs
    once at once, so the page shows the current state before its first
    period ends; when it leaves the screen the timer stops. Keep one as the
    page's last member, so everything the callback touches exists first. */
class TimerWhileShowing : private ShowingWatcher
{
public:
    TimerWhileShowing (juce::Component& page, juce::Timer& pageTimer, int periodMs)
        : ShowingWatcher (page), timer (pageTimer), intervalMs (periodMs)
    {
        refresh();
    }

private:
    void showingChanged (bool isShowing) override
    {
        if (! isShowing)
        {
            timer.stopTimer();
            return;
        }
        if (! timer.isTimerRunning())
        {
            timer.timerCallback();
            timer.startTimer (intervalMs);
        }
    }

    juce::Timer& timer;
    const int intervalMs;
};
