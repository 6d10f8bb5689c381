/*
 * Starts a binary with posix_spawn, passing the test's current environment, sending stderr to a
 * given file and stdout to /dev/null, and keeps its pid so the test can signal it, poll it and
 * wait for it. Liveness is learned by non-blocking waitpid, which reaps the child the first time
 * it is seen gone and caches its status. Later queries answer from that cache. The destructor
 * kills a child that is still running and waits up to five seconds for it. waitUntil polls any
 * condition every 20 ms until it holds or the time runs out.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport
{
/** A real binary started for a test with the current environment, which the
    test can signal and wait for. */
class ChildApp
{
public:
    ChildApp (const juce::String& path, const juce::File& stderrFile)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        // Descriptor 2 is created or truncated with mode 0600, so each run's stderr file holds
        // only that run.
        posix_spawn_file_actions_addopen (&actions, 2, stderrFile.getFullPathName().toRawUTF8(),
                                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
        char* argv[] = { const_cast<char*> (path.toRawUTF8()), nullptr };
        // On failure pid becomes -1, so started() is false and isRunning() and signal() do
        // nothing.
        if (posix_spawn (&pid, path.toRawUTF8(), &actions, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&actions);
    }

    ~ChildApp()
    {
        if (isRunning())
        {
            ::kill (pid, SIGKILL);
            waitForExit (5000);
        }
    }

    bool started() const { return pid > 0; }

    bool isRunning()
    {
        // Once the child has been reaped its pid must not be waited on again, so the cached result
        // stands from then on.
        if (pid <= 0 || exited)
            return false;
        int status = 0;
        // WNOHANG returns 0 while the child still runs; any result other than the pid, including
        // an error, counts as running.
        const auto r = ::waitpid (pid, &status, WNOHANG);
        if (r == pid)
        {
            exited = true;
            exitStatus = status;
            return false;
        }
        return true;
    }

    void signal (int sig) { if (pid > 0 && ! exited) ::kill (pid, sig); }

    /** True when the process ended within the time. */
    bool waitForExit (int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (isRunning())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (20);
        }
        // A child that never started leaves exited false, so this gives false at once.
        return exited;
    }

    // A child ended by a signal fails WIFEXITED, so a SIGKILL from the destructor never counts as
    // a normal exit.
    bool exitedNormallyWithZero() const { return exited && WIFEXITED (exitStatus) && WEXITSTATUS (exitStatus) == 0; }

    pid_t pid = -1;

private:
    bool exited = false;
    int exitStatus = 0;
};

/** Polls a condition until it holds or the time is up. */
template <typename Condition>
bool waitUntil (Condition condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (20);
    }
    return true;
}
} // namespace testsupport
