#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PluginPipeClient.h"

#include <string>

// The real Corvala given hostile files and a MIDI flood: it starts, serves the
// console data, logs what it refused and leaves the user's files as they were.
namespace
{
using testsupport::AppFolders;
using testsupport::ChildApp;
using testsupport::waitUntil;

const char* const jsonFiles[] = { "mixConfig.json", "mixTarget.json", "electricalConfig.json", "reel.json", "vFirmware.json" };

juce::File defaultFile (const AppFolders& f, const char* name)
{
    return f.shared.getChildFile ("Corvala/Default files").getChildFile (name);
}

/** Console data reaches a reader standing for the plug-in. */
bool consoleDataFlows (const AppFolders& f, int timeoutMs)
{
    testsupport::PluginPipeClient reader;
    const bool connected = waitUntil ([&] { return reader.connectToPipe (f.pipe ("FromCorvalaToArkbaseFaderDataPipe"), -1); }, timeoutMs);
    return connected && waitUntil ([&] { return reader.count() >= 3 && reader.last().getSize() == 512; }, timeoutMs);
}

void quitWithin (ChildApp& app, int timeoutMs)
{
    app.signal (SIGINT);
    EXPECT_TRUE (app.waitForExit (timeoutMs)) << "no exit within " << timeoutMs << " ms of SIGINT";
}
} // namespace

TEST (CorvalaHostileFiles, EightByteSettingsFileIsReplacedByDefaults)
{
    AppFolders f;
    f.settings().getParentDirectory().createDirectory();
    ASSERT_TRUE (f.settings().replaceWithText ("<g><?" "?>o"));

    ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    EXPECT_TRUE (consoleDataFlows (f, 10000)) << f.stderrFile ("stderr.txt").loadFileAsString();
    EXPECT_TRUE (f.logContains ("corvala.cfg refused: ")) << f.log().loadFileAsString();

    // Unreadable settings are rewritten with the defaults.
    const auto xml = juce::parseXML (f.settings());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "corvalaDataTag");
    quitWithin (app, 10000);
}

TEST (CorvalaHostileFiles, DeeplyNestedAndHugeJsonFilesAreRefusedAndKept)
{
    struct Case { const char* name; std::string text; const char* reason; };
    const Case cases[] = {
        { "nested 300,000 deep", std::string (300000, '[') + std::string (300000, ']'), "nested deeper than" },
        { "40 MB", "{\"data\": [" + std::string (40 * 1024 * 1024, ' ') + "]}", "larger than" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AppFolders f;
        f.settings().getParentDirectory().createDirectory();
        for (auto* name : jsonFiles)
            ASSERT_TRUE (defaultFile (f, name).replaceWithData (c.text.data(), c.text.size()));

        const auto started = juce::Time::getMillisecondCounter();
        ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
        ASSERT_TRUE (app.started());
        EXPECT_TRUE (consoleDataFlows (f, 10000)) << f.stderrFile ("stderr.txt").loadFileAsString();
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, 10000u);

        for (auto* name : { "mixConfig.json", "mixTarget.json", "electricalConfig.json", "vFirmware.json" })
            EXPECT_TRUE (f.logContains (juce::String (name) + " refused: " + c.reason)) << name << "\n" << f.log().loadFileAsString();

        quitWithin (app, 10000);
        for (auto* name : jsonFiles)
            EXPECT_EQ (defaultFile (f, name).getSize(), (juce::int64) c.text.size()) << name;
    }
}

// A 30 s flood: 20 s of garbage as fast as the loopback takes it, then 10 s of
// note pairs at full speed. Afterwards the announce is answered, the next note
// pair applied and SIGINT honoured, and the memory grew by no more than a few MB.
TEST (CorvalaHostileFiles, MidiFloodLeavesCorvalaResponsive)
{
    AppFolders f (true);
    ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    const std::vector<AppFolders::Message> mixViewCommand { { 0xb1, 99, 32 }, { 0xb1, 98, 70 }, { 0xb1, 6, 0 }, { 0xb1, 38, 0 } };
    ASSERT_TRUE (waitUntil ([&] { return f.find (mixViewCommand) >= 0; }, 30000)) << f.stderrFile ("stderr.txt").loadFileAsString();

    testsupport::PluginPipeClient reader;
    ASSERT_TRUE (reader.connectToPipe (f.pipe ("FromCorvalaToArkbaseFaderDataPipe"), -1));

    const auto residentKb = [&] {
        const auto status = juce::File ("/proc/" + juce::String (app.pid) + "/status").loadFileAsString();
        return status.fromFirstOccurrenceOf ("VmRSS:", false, false).trim().getLargeIntValue();
    };
    juce::Thread::sleep (500);
    const auto before = residentKb();

    // Stray data bytes, system messages and unknown controllers, then note pairs.
    std::vector<AppFolders::Message> garbage, notes;
    for (int i = 0; i < 3000; ++i)
    {
        garbage.push_back ({ (uint8_t) (0xb0 | (i % 16)), (uint8_t) (i % 128), (uint8_t) (i * 7 % 128) });
        notes.push_back ({ 0x90, (uint8_t) (1 + i % 40), 3 });
        notes.push_back ({ 0x80, (uint8_t) (1 + i % 40), 9 });
    }
    const auto floodFor = [&] (const std::vector<AppFolders::Message>& batch, juce::uint32 ms) {
        const auto end = juce::Time::getMillisecondCounter() + ms;
        int writes = 0;
        while (juce::Time::getMillisecondCounter() < end)
            if (f.toInterfaceInput (batch))
                ++writes;
        return writes;
    };
    const int blocksBefore = reader.count();
    EXPECT_GT (floodFor (garbage, 20000), 0);
    EXPECT_GT (floodFor (notes, 10000), 0);

    // The console data kept flowing to the plug-in through the flood.
    EXPECT_GT (reader.count() - blocksBefore, 100);

    // The flood outran the drain, and that was logged.
    EXPECT_TRUE (waitUntil ([&] { return f.logContains ("messages dropped (input queue full)"); }, 2000)) << f.log().loadFileAsString().getLastCharacters (2000);

    // The announce is answered within 2 s.
    const std::vector<AppFolders::Message> versionRequest { { 0xb1, 99, 32 }, { 0xb1, 98, 94 }, { 0xb1, 6, 0 }, { 0xb1, 38, 0 } };
    const int mark = (int) f.midiOut().size();
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    EXPECT_TRUE (waitUntil ([&] { return f.find (versionRequest, mark) >= 0; }, 2000));

    // The next note pair is applied: fader 12 to 4 * 128 + 7.
    ASSERT_TRUE (f.toInterfaceInput ({ { 0x90, 12, 5 }, { 0x80, 12, 7 } }));
    EXPECT_TRUE (waitUntil ([&] {
        const auto block = reader.last();
        const auto* d = static_cast<const uint8_t*> (block.getData());
        return block.getSize() == 512 && (((d[22] << 8) | d[23]) & 0x3ff) == 4 * 128 + 7;
    }, 2000));

    EXPECT_LT (residentKb() - before, 16 * 1024) << "resident set grew from " << before << " kB";
    quitWithin (app, 10000);
}
