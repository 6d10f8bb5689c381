/*
 * The signal handler only sets a flag and, on Linux, writes one byte into a non-blocking pipe
 * whose read end the message loop watches. The loop drains the pipe and calls honourPending, which
 * turns the flag into the application's quit request. Without the pipe, a 50 ms timer checks the
 * flag instead.
 */
#include "core/QuitSignalWatcher.h"

#include <csignal>
#include <cerrno>

#if JUCE_LINUX
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace
{
volatile std::sig_atomic_t quitSignalled = 0;
volatile int quitSignalPipe = -1;

extern "C" void onQuitSignal (int);
extern "C" void onQuitSignal (int)
{
    quitSignalled = 1;
   #if JUCE_LINUX
    if (const int fd = quitSignalPipe; fd >= 0)
    {
        // errno is saved and restored so the interrupted code sees its own value after the write.
        const int savedErrno = errno;
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
        errno = savedErrno;
    }
   #endif
}
} // namespace

QuitSignalWatcher::QuitSignalWatcher()
{
   #if JUCE_LINUX
    if (::pipe2 (signalPipe, O_CLOEXEC | O_NONBLOCK) == 0)
    {
        quitSignalPipe = signalPipe[1];
        juce::LinuxEventLoop::registerFdCallback (signalPipe[0], [this] (int fd)
        {
            char bytes[16];
            while (::read (fd, bytes, sizeof (bytes)) > 0) {}
            timerCallback();
        });
    }
   #endif

    std::signal (SIGINT, onQuitSignal);
    std::signal (SIGTERM, onQuitSignal);

    // Still -1 whenever the pipe was not created, whether on Linux or elsewhere.
    if (signalPipe[0] < 0)
        startTimer (50);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    std::signal (SIGINT, SIG_DFL);
    std::signal (SIGTERM, SIG_DFL);

   #if JUCE_LINUX
    if (signalPipe[0] >= 0)
    {
        // Cleared before the descriptors close, so a late signal no longer writes to them.
        quitSignalPipe = -1;
        juce::LinuxEventLoop::unregisterFdCallback (signalPipe[0]);
        ::close (signalPipe[0]);
        ::close (signalPipe[1]);
    }
   #endif
}

void QuitSignalWatcher::timerCallback()
{
    honourPending();
}

bool QuitSignalWatcher::honourPending()
{
    if (quitSignalled != 0)
    {
        quitSignalled = 0;
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    }

    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->hasStopMessageBeenSent();
}
