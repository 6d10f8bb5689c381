#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"

#include <map>

// The running Corvala (console type 0) with a record of three boards: the
// interface, played through the loopback, reports its boards' versions; the
// record takes them and keeps its dates, and no other default file changes.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> versionReport (int board, int word)
{
    return { { 0xb1, 99, 34 }, { 0xb1, 98, (uint8_t) board }, { 0xb1, 6, (uint8_t) (word >> 7) },
             { 0xb1, 38, (uint8_t) (word & 0x7f) } };
}

std::map<juce::String, juce::MemoryBlock> dataFiles (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
    {
        const auto name = f.getRelativePathFrom (folder);
        if (name == "corvala.cfg" || name == "vFirmware.json")
            continue;   // the settings are saved on quit; the record is what changes
        juce::MemoryBlock data;
        f.loadFileAsData (data);
        files[name] = data;
    }
    return files;
}
} // namespace

TEST (CorvalaFirmwareRecord, VersionReportsThroughTheLoopbackFillTheRecord)
{
    testsupport::AppFolders f (true);
    const auto defaults = f.shared.getChildFile ("Corvala/Default files");
    ASSERT_TRUE (defaults.createDirectory());
    const auto record = defaults.getChildFile ("vFirmware.json");
    record.replaceWithText ("{\r\n  \"level\": [\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"1 Jan 2025\", \"description\": \"comm board\"},\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"2 Jan 2025\", \"description\": \"master board\"},\r\n"
                            "    {\"version\": \"1.0.0\", \"date\": \"3 Jan 2025\", \"description\": \"slave board\"}\r\n"
                            "  ]\r\n}\r\n");

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    const std::vector<Message> mixViewCommand { { 0xb1, 99, 32 }, { 0xb1, 98, 70 }, { 0xb1, 6, 0 }, { 0xb1, 38, 0 } };
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (mixViewCommand) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();

    // The announce, then the interface's answers to the version requests it triggers.
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    juce::Thread::sleep (500);
    const auto before = dataFiles (defaults);
    ASSERT_TRUE (f.toInterfaceInput (versionReport (90, 0x213)));
    ASSERT_TRUE (f.toInterfaceInput (versionReport (91, 0x214)));
    ASSERT_TRUE (f.toInterfaceInput (versionReport (92, 0x305)));

    ASSERT_TRUE (testsupport::waitUntil ([&]
    {
        return juce::JSON::parse (record.loadFileAsString())["level"][2]["version"].toString() == "3.0.5";
    }, 10000)) << record.loadFileAsString();

    const auto text = record.loadFileAsString();
    const auto parsed = juce::JSON::parse (text);
    ASSERT_EQ (parsed["level"].size(), 3);
    EXPECT_EQ (parsed["level"][0]["version"].toString(), "2.1.3");
    EXPECT_EQ (parsed["level"][1]["version"].toString(), "2.1.4");
    EXPECT_EQ (parsed["level"][0]["date"].toString(), "1 Jan 2025") << "a board's date is when it was first recorded";
    EXPECT_EQ (parsed["level"][2]["description"].toString(), "slave board");
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    EXPECT_TRUE (dataFiles (defaults) == before) << "no other default file changed";
    EXPECT_FALSE (defaults.getChildFile ("Firmware unpack").exists()) << "nothing staged without an update";

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
