#pragma once

#include "engine/host/TestHost.h"
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/TestEnvironment.h"

// The real Corvala binary for the plug-in's tests: its folders, starting it
// past another run's single-instance lock, and pumping the message loop.
namespace testsupport
{
/** Keeps the folder variables of this test binary and puts them back afterwards. */
struct SavedFolderVariables
{
    SavedFolderVariables()
        : oldShared (juce::SystemStats::getEnvironmentVariable ("CORVALA_SHARED_DIR", {})),
          oldPipes (juce::SystemStats::getEnvironmentVariable ("CORVALA_PIPE_DIR", {}))
    {
    }

    ~SavedFolderVariables()
    {
        setenv ("CORVALA_SHARED_DIR", oldShared.toRawUTF8(), 1);
        setenv ("CORVALA_PIPE_DIR", oldPipes.toRawUTF8(), 1);
    }

    juce::String oldShared, oldPipes;
};

/** Corvala's folders and MIDI loopback for one test; the variables of the
    test binary come back afterwards for any test that follows. */
struct CorvalaFolders : SavedFolderVariables, AppFolders
{
    CorvalaFolders() : AppFolders (true) {}

    /** The pipe folder and Corvala's error output, for a failure message. */
    juce::String describe (const juce::String& stderrName) const
    {
        juce::String text = "pipes:";
        for (const auto& entry : juce::RangedDirectoryIterator (pipes, false, "*", juce::File::findFilesAndDirectories))
            text << " " << entry.getFile().getFileName();
        return text + "\nCorvala: " + scratch.dir.getChildFile (stderrName).loadFileAsString();
    }
};

/** Runs the message loop (and so the plug-in's message-thread timer) until
    the condition holds or the time is up. */
template <typename Condition>
inline bool pumpUntil (Condition condition, int timeoutMs)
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

#ifdef CORVALA_BINARY
/** Starts Corvala and pumps until the plug-in runs the link with it. A
    Corvala of another test run on this machine holds the single-instance
    lock and makes ours quit at once: then it is started again a little later. */
template <typename Condition>
inline std::unique_ptr<ChildApp> startCorvalaUntil (const CorvalaFolders& f, const juce::String& name,
                                                          Condition linked, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    std::unique_ptr<ChildApp> app;

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (app == nullptr || ! app->isRunning())
        {
            testhost::TestHost::pumpMessages (app == nullptr ? 0 : 1000);
            app = std::make_unique<ChildApp> (CORVALA_BINARY, f.scratch.dir.getChildFile (name));
        }

        if (linked())
            return app;

        testhost::TestHost::pumpMessages (20);
    }
    return app;
}
#endif
} // namespace testsupport
