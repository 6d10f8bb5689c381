#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "support/ChildApp.h"
#include "support/TestEnvironment.h"

// The plug-in in the test host, with its real timers, linked to the real
// Corvala binary: the link comes up, drops when Corvala quits and comes back
// when Corvala starts again.
namespace
{
struct CorvalaFolders
{
    CorvalaFolders()
    {
        // The folders of this binary come back afterwards for any test that follows.
        oldShared = juce::SystemStats::getEnvironmentVariable ("CORVALA_SHARED_DIR", {});
        oldPipes = juce::SystemStats::getEnvironmentVariable ("CORVALA_PIPE_DIR", {});
        shared = scratch.dir.getChildFile ("shared");
        pipes = scratch.dir.getChildFile ("pipes");
        midi = scratch.dir.getChildFile ("midi");
        pipes.createDirectory();
        midi.createDirectory();
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_PIPE_DIR", pipes.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_MIDI_LOOPBACK", midi.getFullPathName().toRawUTF8(), 1);
    }
    ~CorvalaFolders()
    {
        unsetenv ("CORVALA_MIDI_LOOPBACK");
        setenv ("CORVALA_SHARED_DIR", oldShared.toRawUTF8(), 1);
        setenv ("CORVALA_PIPE_DIR", oldPipes.toRawUTF8(), 1);
    }

    testsupport::ScratchFolder scratch;
    juce::File shared, pipes, midi;
    juce::String oldShared, oldPipes;
};

/** Runs the message loop (and so the plug-in's message-thread timer) until
    the condition holds or the time is up. */
template <typename Condition>
bool pumpUntil (Condition condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        testhost::TestHost::pumpMessages (20);
    }
    return true;
}
} // namespace

TEST (RealCorvala, PlugInLinksDropsWhenCorvalaQuitsAndRelinks)
{
#ifndef CORVALA_BINARY
    GTEST_SKIP() << "built without the Corvala binary";
#else
    CorvalaFolders f;
    auto options = testhost::TestHost::stepped();
    options.startTimers = true;
    testhost::TestHost host (options);
    auto& p = host.processor();
    auto running = [&p] { return p.connectionState.load() == (int) ConnectionState::running; };

    {
        testsupport::ChildApp app (CORVALA_BINARY, f.scratch.dir.getChildFile ("stderr1.txt"));
        ASSERT_TRUE (app.started());

        // Corvala needs a moment to make its pipes; the plug-in then climbs in about a second.
        ASSERT_TRUE (pumpUntil (running, 20000)) << "state " << p.connectionState.load();

        app.signal (SIGTERM);
        ASSERT_TRUE (app.waitForExit (15000));
    }

    // Silence: 26 passes of 330 ms.
    ASSERT_TRUE (pumpUntil ([&p] { return p.connectionState.load() == 0; }, 15000));

    testsupport::ChildApp again (CORVALA_BINARY, f.scratch.dir.getChildFile ("stderr2.txt"));
    ASSERT_TRUE (again.started());
    EXPECT_TRUE (pumpUntil (running, 20000)) << "state " << p.connectionState.load();

    // Linked again: the plug-in's hellos keep it so for a while.
    testhost::TestHost::pumpMessages (1500);
    EXPECT_TRUE (running());

    host.destroy();
    again.signal (SIGTERM);
    EXPECT_TRUE (again.waitForExit (15000));
#endif
}
