#pragma once

#include <juce_events/juce_events.h>

/** Turns SIGINT and SIGTERM into an ordinary quit request, so that a
    terminated app still saves its settings and removes its pipes. On Linux
    the handler writes into a pipe that the message loop watches, so nothing
    polls; elsewhere a timer looks every 50 ms.

    The message loop looks at that pipe only between messages, so work that
    runs long on the message thread (a backlog of interface input) asks
    honourPending between its steps. */
class QuitSignalWatcher : private juce::Timer
{
public:
    QuitSignalWatcher();
    ~QuitSignalWatcher() override;

    /** Message thread: a signal that arrived since the last look becomes the
        application's quit request now. True once the application is quitting,
        by a signal or any other way. */
    static bool honourPending();

private:
    void timerCallback() override;
    int signalPipe[2] = { -1, -1 };

    JUCE_DECLARE_NON_COPYABLE (QuitSignalWatcher)
};
