#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"

// The running Corvala's mix page given a hostile layout file and played
// from the MIDI loopback: it lays the strips out, takes the interface's
// positions, modes, cuts, groups and links, and keeps running.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> registerReport (int reg, int index, int high, int low)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) high }, { 0xb1, 38, (uint8_t) low } };
}

/** Forty blocks where there are fourteen, faders that are no array or too
    few, positions off the grid and repeated. */
juce::String hostileLayout()
{
    juce::StringArray blocks;
    for (int n = 0; n < 40; ++n)
    {
        const juce::String faders[] = { "[{\"type\":1,\"title\":105}]", "{\"type\":1}", "\"abc\"", "[[],1,null,{\"type\":3}]",
                                        "[" + juce::String::repeatedString ("{\"type\":1},", 20) + "{}]" };
        blocks.add ("{\"index\":" + juce::String (n) + ",\"position\":" + juce::String (n % 3 == 0 ? -n : n * 37)
                    + ",\"isLong\":" + (n % 2 ? "true" : "false") + ",\"faders\":" + faders[n % 5] + "}");
    }
    return "{\"description\":\"Mix fader config file\",\"blocks\":[" + blocks.joinIntoString (",") + "]}";
}
} // namespace

TEST (CorvalaMixStrips, HostileLayoutAndInterfaceReportsOnTheRunningBinary)
{
    testsupport::AppFolders f (true);
    f.settings().getParentDirectory().createDirectory();
    f.settings().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvalaDataTag>"
                                  "<SYSTEMSIZE Size=\"24\"/><SYSTEMTYPE Type=\"2\"/></corvalaDataTag>");
    const auto layout = f.shared.getChildFile ("Corvala/Default files/mixConfig.json");
    layout.replaceWithText (hostileLayout());

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find ({ { 0xb1, 99, 32 }, { 0xb1, 98, 70 } }) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();

    // Announce, positions over the whole travel, every mode, cuts, then groups and links up to the last strip.
    std::vector<Message> script { { 0xb1, 99, 127 }, { 0xb1, 6, 0 } };
    const auto add = [&script] (const std::vector<Message>& m) { script.insert (script.end(), m.begin(), m.end()); };
    for (int k = 0; k < 24; ++k)
    {
        const int raw = (k * 97) % 1024;
        add ({ { 0x90, (uint8_t) (k + 1), (uint8_t) ((raw >> 7) + 1) }, { 0x80, (uint8_t) (k + 1), (uint8_t) (raw & 127) } });
        add ({ { 0xb1, 99, 18 }, { 0xb1, 98, (uint8_t) (k + 1) }, { 0xb1, 6, (uint8_t) (k % 16) } });
        add ({ { 0xb1, 99, 1 }, { 0xb1, 98, (uint8_t) (k + 1) }, { 0xb1, 6, (uint8_t) (k % 3 == 0) } });
    }
    for (int strip : { 0, 23, 127 })
    {
        add (registerReport (49, 3, strip, 255 & 127));
        add (registerReport (49, 5, strip, 9));
        add (registerReport (50, 3, strip, 2));
        add (registerReport (50, 9, 1, strip));
    }
    add (registerReport (49, 2, 0, 3));   // highlight group 3
    add (registerReport (50, 2, 0, 2));   // highlight link 2
    ASSERT_TRUE (f.toInterfaceInput (script));

    // The strips are refreshed every 10 ms: give it a good many refreshes, then quit as usual.
    juce::Thread::sleep (1500);
    ASSERT_TRUE (app.isRunning()) << f.stderrFile ("stderr.txt").loadFileAsString();
    EXPECT_EQ (layout.loadFileAsString(), hostileLayout());   // read, never rewritten
    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
    EXPECT_TRUE (app.exitedNormallyWithZero());
}
