#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "support/ChildApp.h"
#include "support/TestEnvironment.h"

// The plug-in in the test host, with its real timers, linked to the real
// Corvala binary: the link comes up, drops when Corvala quits and comes back
// when Corvala starts again. A sanitizer build has no Corvala binary.
#ifdef CORVALA_BINARY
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

    /** The pipe folder and Corvala's error output, for a failure message. */
    juce::String describe (const juce::String& stderrName) const
    {
        juce::String text = "pipes:";
        for (const auto& entry : juce::RangedDirectoryIterator (pipes, false, "*", juce::File::findFilesAndDirectories))
            text << " " << entry.getFile().getFileName();
        return text + "\nCorvala: " + scratch.dir.getChildFile (stderrName).loadFileAsString();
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

/** Starts Corvala and pumps until the plug-in runs the link with it. A
    Corvala of another test run on this machine holds the single-instance
    lock and makes ours quit at once: then it is started again a little later. */
template <typename Condition>
std::unique_ptr<testsupport::ChildApp> startCorvalaUntil (const CorvalaFolders& f, const juce::String& name,
                                                          Condition linked, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    std::unique_ptr<testsupport::ChildApp> app;

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (app == nullptr || ! app->isRunning())
        {
            testhost::TestHost::pumpMessages (app == nullptr ? 0 : 1000);
            app = std::make_unique<testsupport::ChildApp> (CORVALA_BINARY, f.scratch.dir.getChildFile (name));
        }

        if (linked())
            return app;

        testhost::TestHost::pumpMessages (20);
    }
    return app;
}
} // namespace

TEST (RealCorvala, PlugInLinksDropsWhenCorvalaQuitsAndRelinks)
{
    CorvalaFolders f;
    auto options = testhost::TestHost::stepped();
    options.startTimers = true;
    testhost::TestHost host (options);
    auto& p = host.processor();
    auto running = [&p] { return p.connectionState.load() == (int) ConnectionState::running; };

    {
        // Corvala needs a moment to make its pipes; the plug-in then climbs in about a second.
        auto app = startCorvalaUntil (f, "stderr1.txt", running, 30000);
        ASSERT_TRUE (app != nullptr && app->started());
        ASSERT_TRUE (running()) << "state " << p.connectionState.load() << "\n" << f.describe ("stderr1.txt");

        // Console data flows: the first running block is applied whole, and its
        // register 10 writes the console type into the tree.
        EXPECT_TRUE (pumpUntil ([&p] { return p.stateTree.getChild (0).hasProperty (ChannelStateTree::quonType); }, 5000));

        app->signal (SIGTERM);
        ASSERT_TRUE (app->waitForExit (15000));
    }

    // Silence: 26 passes of 330 ms.
    ASSERT_TRUE (pumpUntil ([&p] { return p.connectionState.load() == 0; }, 15000));

    auto again = startCorvalaUntil (f, "stderr2.txt", running, 30000);
    ASSERT_TRUE (again != nullptr && again->started());
    EXPECT_TRUE (running()) << "state " << p.connectionState.load() << "\n" << f.describe ("stderr2.txt");

    // Linked again: the plug-in's hellos keep it so for a while.
    testhost::TestHost::pumpMessages (1500);
    EXPECT_TRUE (running());

    host.destroy();
    again->signal (SIGTERM);
    EXPECT_TRUE (again->waitForExit (15000));
}
#else
TEST (RealCorvala, PlugInLinksDropsWhenCorvalaQuitsAndRelinks)
{
    GTEST_SKIP() << "built without the Corvala binary";
}
#endif
