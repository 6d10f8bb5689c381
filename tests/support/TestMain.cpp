#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "support/TestEnvironment.h"

#include <csignal>

#if JUCE_LINUX
 #include <X11/Xlib.h>

// JUCE installs its forgiving X error handlers only inside a standalone
// application. Without a window manager (plain Xvfb) some window-property
// queries fail harmlessly; in a test binary they would otherwise end the
// process through Xlib's default handler.
static int ignoreXError (Display*, XErrorEvent*) { return 0; }
#endif

// Every test binary runs with a JUCE message manager on the main thread and
// with its own temporary shared-documents and pipe folders.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
   #if CORVALA_TESTS_IGNORE_SIGPIPE
    // As in Corvala itself: a write to a pipe or socket whose reader has gone
    // fails with EPIPE instead of ending the process. (The plug-in's tests keep
    // the default, since a host may not ignore it.)
    std::signal (SIGPIPE, SIG_IGN);
   #endif
    juce::ScopedJuceInitialiser_GUI juceInit;
   #if JUCE_LINUX
    XSetErrorHandler (ignoreXError);
   #endif
    testsupport::TemporaryDataRoots roots;
    const int result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
