#include <gtest/gtest.h>
#include "support/ChildApp.h"
#include "support/AppFolders.h"

// Without MIDI hardware (no sequencer device) every port scan used to leave a
// line of the MIDI system's own on the terminal, twice a second for as long
// as Corvala ran. Now the first such message goes to the log, once.
TEST (CorvalaApp, PortScansWithoutMidiHardwareLeaveTheTerminalQuiet)
{
    testsupport::AppFolders f;   // no loopback: the system's own MIDI ports are scanned
    const auto errFile = f.stderrFile ("stderr.txt");
    testsupport::ChildApp app (CORVALA_BINARY, errFile);
    ASSERT_TRUE (app.started());

    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.log().existsAsFile(); }, 30000));
    // The first scan comes about 500 ms after start, then one a second.
    juce::Thread::sleep (3000);
    ASSERT_TRUE (app.isRunning());

    app.signal (SIGINT);
    ASSERT_TRUE (app.waitForExit (30000));

    const auto terminal = errFile.loadFileAsString();
    EXPECT_FALSE (terminal.contains ("ALSA")) << terminal;

    // Where the system has no sequencer the message is logged once.
    const auto log = f.log().loadFileAsString();
    int count = 0;
    for (auto& line : juce::StringArray::fromLines (log))
        if (line.contains ("MIDI system:"))
            ++count;
    EXPECT_LE (count, 1) << log;
}
