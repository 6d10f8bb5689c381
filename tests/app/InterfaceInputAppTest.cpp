#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PluginPipeClient.h"

// The running Corvala hearing the interface: MIDI written into the loopback's
// input reaches the console data the plug-in reads, and the announce's
// requests leave through the loopback's output.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> command (int c, int v)
{
    return { { 0xb1, 99, 32 }, { 0xb1, 98, (uint8_t) c }, { 0xb1, 6, 0 }, { 0xb1, 38, (uint8_t) v } };
}

int channelPosition (const juce::MemoryBlock& block, int channel)
{
    if (block.getSize() != 512)
        return -1;
    const auto* d = static_cast<const uint8_t*> (block.getData());
    return ((d[2 * channel] << 8) | d[2 * channel + 1]) & 0x3ff;
}
} // namespace

TEST (CorvalaInterfaceInput, AnnounceAndFaderMoveThroughTheRealBinary)
{
    testsupport::AppFolders f (true);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    // The port rescan opens the loopback as the interface (the mix view command follows).
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (command (70, 0)) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();

    testsupport::PluginPipeClient reader;
    ASSERT_TRUE (reader.connectToPipe (f.pipe ("FromCorvalaToArkbaseFaderDataPipe"), -1));

    // The announce (register 127), then fader 12's position as a note pair:
    // high part 4 from the note-on velocity 5, low part 7 from the note-off.
    const int mark = (int) f.midiOut().size();
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    ASSERT_TRUE (f.toInterfaceInput ({ { 0x90, 12, 5 }, { 0x80, 12, 7 } }));

    EXPECT_TRUE (testsupport::waitUntil ([&] { return channelPosition (reader.last(), 11) == 4 * 128 + 7; }, 5000));

    for (auto request : { command (94, 0), command (90, 0), command (93, 0), command (38, 65), command (38, 66) })
        EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (request, mark) >= 0; }, 5000))
            << "request " << (int) request[1][2] << " not sent";

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
