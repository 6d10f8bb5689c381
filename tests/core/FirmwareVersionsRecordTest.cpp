/*
 * Checks the firmware version tables, the per-board version list and the rebuild and write of the
 * version record. Board counts depend on console type, board indices repeat every five addresses
 * from 90, and a version code shows as three dotted nibbles. rebuild makes one level entry per
 * board and keeps old dates and descriptions.
 */
#include <gtest/gtest.h>
#include "core/FirmwareVersionsRecord.h"
#include "support/TestEnvironment.h"

using namespace FirmwareVersionsRecord;

TEST (FirmwareVersionsRecord, Tables)
{
    // Pairs of console type and board count; type -1 is included.
    const std::pair<int, int> counts[] = { { 0, 3 }, { 1, 3 }, { 2, 1 }, { 3, 3 }, { 5, 2 }, { 6, 3 }, { 7, 2 }, { 9, 2 }, { -1, 2 } };
    for (auto [type, boards] : counts)
        EXPECT_EQ (boardCount (type), boards) << type;

    EXPECT_EQ (boardIndex (90), 0);
    EXPECT_EQ (boardIndex (91), 1);
    EXPECT_EQ (boardIndex (94), 4);
    // Index 95 wraps back to board 0, after 90 to 94 give 0 to 4.
    EXPECT_EQ (boardIndex (95), 0);

    EXPECT_EQ (versionText (0x123), "1.2.3");
    EXPECT_EQ (versionText (0), "0.0.0");
    // Only the low twelve bits are shown: 0x3fff gives its three low nibbles F, F, F as 15.15.15.
    EXPECT_EQ (versionText (0x3fff), "15.15.15");
}

TEST (FirmwareVersionsRecord, ListsKeepEachBoardInItsPlace)
{
    juce::StringArray list;
    storeInList (list, 0, "1.0.0");
    storeInList (list, 1, "1.1.0");
    storeInList (list, 2, "1.2.0");
    storeInList (list, 1, "2.0.0");
    EXPECT_EQ (list.joinIntoString (","), "1.0.0,2.0.0,1.2.0");
    storeInList (list, 4, "4.0.0");   // out of board order: its own board, the gap left empty
    EXPECT_EQ (list.joinIntoString (","), "1.0.0,2.0.0,1.2.0,,4.0.0");
}

TEST (FirmwareVersionsRecord, RebuildKeepsDatesAndDescriptions)
{
    const auto old = juce::JSON::parse (R"({"level":[{"version":"0.9.0","date":"1 Jan 2025","description":"first"}],"note":"n"})");
    // juce::Time months start at zero, so month 2 is March, as the expected date 3 Mar 2026 shows.
    const juce::Time today (2026, 2, 3, 12, 0);
    const auto record = rebuild (old, { "1.0.0" }, 0, today);

    auto* levels = record["level"].getArray();
    ASSERT_NE (levels, nullptr);
    // Console type 0 has three boards, so the record has three levels even though one version is
    // given.
    ASSERT_EQ (levels->size(), 3);
    EXPECT_EQ ((*levels)[0]["version"].toString(), "1.0.0");
    EXPECT_EQ ((*levels)[0]["date"].toString(), "1 Jan 2025");
    EXPECT_EQ ((*levels)[0]["description"].toString(), "first");
    EXPECT_EQ ((*levels)[1]["version"].toString(), "");
    EXPECT_EQ ((*levels)[1]["date"].toString(), "3 Mar 2026");
    EXPECT_FALSE (record.hasProperty ("note"));

    // Type 2 has a single board, so an empty old record still yields one level.
    EXPECT_EQ (rebuild (juce::var(), {}, 2, today)["level"].getArray()->size(), 1);

    testsupport::ScratchFolder s;
    auto f = s.dir.getChildFile ("vFirmware.json");
    ASSERT_TRUE (write (f, record));
    const auto text = f.loadFileAsString();
    // The written file uses CRLF line endings and parses back to the same three levels.
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_EQ (juce::JSON::parse (text)["level"].getArray()->size(), 3);
}
