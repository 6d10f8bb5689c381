/*
 * Exercises the snapshot file helpers one at a time, with no component involved. The helpers are
 * the conversion of received recall values into a bank table, recognising recall and mix snapshot
 * documents, listing a snapshot folder newest first, name and path cleaning, the date text and
 * copying one snapshot file over another. The folder tests build real files in a scratch folder
 * and set their modification times, because age alone decides the listing order.
 */
#include <gtest/gtest.h>
#include "recall/SnapshotFiles.h"
#include "common/SafeFileWriter.h"
#include "support/TestEnvironment.h"

namespace
{
// Builds 0, 1, …, n-1 as floats, so every converted element can be traced back to the index it was
// received at.
juce::Array<float> ramp (int n)
{
    juce::Array<float> values;
    for (int i = 0; i < n; ++i)
        values.add ((float) i);
    return values;
}
} // namespace

// With 2450 values there are two complete 1200-value banks (120 rows of 10) and 50 values left
// over.
TEST (ReceivedRecallConversion, BanksReversedRowByRow)
{
    const auto table = SnapshotFiles::convertReceivedValues (ramp (2450));
    ASSERT_EQ (table.size(), 2450);
    // The first received row of bank 0 (control 120) lands in the last row of the bank.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ ((double) table[1190 + k], (double) k);
    // Row 0 of the table takes received row 119, whose first value is 119 · 10 = 1190.
    EXPECT_EQ ((double) table[0], 1190.0);
    // Bank 1 likewise, within its own block.
    EXPECT_EQ ((double) table[1200 + 1190], 1200.0);
    // Bank 1's row 0 takes its received row 119: 1200 + 1190 = 2390.
    EXPECT_EQ ((double) table[1200], 2390.0);
    // Values after the last complete bank stay integer 0.
    for (int i = 2400; i < 2450; ++i)
        EXPECT_TRUE (table[i].isInt() && (int) table[i] == 0) << i;
}

TEST (ReceivedRecallConversion, EveryCompleteBankReversedTheRestZero)
{
    struct Case { int received; int completeBanks; };
    // Banks hold 1200 values, so 1100 values make no complete bank, 1200 and 2400 make exactly one
    // and two, and 2450 leaves 50 values beyond the second bank.
    const Case cases[] = { { 1100, 0 }, { 1200, 1 }, { 2400, 2 }, { 2450, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.received);
        const auto table = SnapshotFiles::convertReceivedValues (ramp (c.received));
        ASSERT_EQ (table.size(), c.received);

        for (int i = 0; i < c.received; ++i)
        {
            const int bank = i / 1200;
            if (bank < c.completeBanks)
            {
                // Element (bank, row j, k) holds the received value of row 119 - j.
                const int j = (i % 1200) / 10, k = i % 10;
                ASSERT_TRUE (table[i].isDouble()) << i;
                // For example, i = 1215 is bank 1, row j = 1, k = 5, so it holds 1200 + 10 · 118 +
                // 5 = 2385. Converted values must be doubles, while the padding below must be
                // integer 0, so the two are told apart by type as well as by value.
                ASSERT_EQ ((double) table[i], (double) (1200 * bank + 10 * (119 - j) + k)) << i;
            }
            else
            {
                ASSERT_TRUE (table[i].isInt() && (int) table[i] == 0) << i;
            }
        }
    }
    // Empty input gives an empty table.
    EXPECT_TRUE (SnapshotFiles::convertReceivedValues ({}).isEmpty());
}

TEST (SnapshotKinds, RecognisedByFilenameAndTitles)
{
    // A recall snapshot has a filename and no top-level "titles". A "titles" nested inside another
    // member doesn't count.
    const auto recall = juce::JSON::parse (R"({"filename": "a.json", "mix": {"titles": []}})");
    // The mix case shows that a top-level "titles" member marks a mix even when its value is null.
    const auto mix = juce::JSON::parse (R"({"filename": "b.json", "titles": null})");
    const auto neither = juce::JSON::parse (R"({"title": "c"})");
    EXPECT_TRUE (SnapshotFiles::isSnapshotOfKind (recall, false));
    EXPECT_FALSE (SnapshotFiles::isSnapshotOfKind (recall, true));
    EXPECT_TRUE (SnapshotFiles::isSnapshotOfKind (mix, true));
    EXPECT_FALSE (SnapshotFiles::isSnapshotOfKind (mix, false));
    EXPECT_FALSE (SnapshotFiles::isSnapshotOfKind (neither, false));
    // A document without "filename", or one that isn't an object at all, is neither kind.
    EXPECT_FALSE (SnapshotFiles::isSnapshotOfKind (juce::JSON::parse ("[1]"), false));
}

TEST (SnapshotFolder, NewestFirstOfTheRequestedKind)
{
    testsupport::ScratchFolder scratch;
    auto write = [&] (const juce::String& name, const juce::String& text, juce::int64 ageSeconds)
    {
        auto file = scratch.dir.getChildFile (name);
        SafeFileWriter::writeText (file, text);
        file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::seconds ((double) ageSeconds));
    };
    write ("old.json", R"({"filename": "old.json"})", 300);
    write ("new.json", R"({"filename": "new.json"})", 10);
    write ("mix.json", R"({"filename": "mix.json", "titles": []})", 20);
    // The broken file's JSON is cut short, and it is also the second newest, so it must be skipped
    // rather than break the ordering. The .txt file is the newest of all and must be ignored
    // because of its extension.
    write ("broken.json", R"({"filename": )", 5);
    write ("notes.txt", R"({"filename": "notes.txt"})", 1);
    scratch.dir.getChildFile ("sub").createDirectory();
    // A snapshot in a subfolder must not be listed, so the search stays at the top level.
    SafeFileWriter::writeText (scratch.dir.getChildFile ("sub/deep.json"), R"({"filename": "deep.json"})");

    const auto recall = SnapshotFiles::readSnapshotFolder (scratch.dir, false);
    // Only old and new qualify as recall snapshots. The mix file is excluded by kind, and the
    // broken, non-JSON and nested files are excluded as shown above.
    ASSERT_EQ (recall.size(), 2);
    EXPECT_TRUE (recall[0].endsWith ("new.json"));
    EXPECT_TRUE (recall[1].endsWith ("old.json"));

    const auto mix = SnapshotFiles::readSnapshotFolder (scratch.dir, true);
    ASSERT_EQ (mix.size(), 1);
    EXPECT_TRUE (mix[0].endsWith ("mix.json"));

    // A folder that doesn't exist gives an empty list rather than failing.
    EXPECT_TRUE (SnapshotFiles::readSnapshotFolder (scratch.dir.getChildFile ("missing"), false).isEmpty());
}

TEST (SnapshotFolder, ALargeFolderListsTheNewest)
{
    // More files than are listed, written newest first so that neither creation
    // nor directory order matches age.
    testsupport::ScratchFolder scratch;
    const int files = SnapshotFiles::maxListedFiles + 500;
    const auto now = juce::Time::getCurrentTime();
    // File s<age> is written age seconds in the past. Since the newest is created first, creation
    // order is the reverse of the listing order.
    for (int age = 0; age < files; ++age)
    {
        const auto name = "s" + juce::String (age) + ".json";
        auto file = scratch.dir.getChildFile (name);
        ASSERT_TRUE (file.replaceWithText ("{\"filename\": \"" + name + "\"}"));
        file.setLastModificationTime (now - juce::RelativeTime::seconds ((double) age));
    }

    const auto listed = SnapshotFiles::readSnapshotFolder (scratch.dir, false);
    // The list is capped at maxListedFiles. It must still be exactly s0, s1, … in order, which
    // shows the newest are picked by modification time from the whole folder and not just taken
    // from the first files found.
    ASSERT_EQ (listed.size(), SnapshotFiles::maxListedFiles);
    for (int age = 0; age < listed.size(); ++age)
        ASSERT_EQ (juce::File (listed[age]).getFileName(), "s" + juce::String (age) + ".json") << age;
}

TEST (SnapshotNames, CleanedRecallNameAndFolderPaths)
{
    // Spaces and the slash are both removed, so the name is safe to use as a file name.
    EXPECT_EQ (SnapshotFiles::cleanedRecallName ("My Mix 2/B"), "MyMix2B");
    EXPECT_EQ (SnapshotFiles::folderFromPath (""), juce::File());
    // Both an empty path and a relative one give a default File, so only absolute paths name a
    // folder.
    EXPECT_EQ (SnapshotFiles::folderFromPath ("relative/folder"), juce::File());
    EXPECT_EQ (SnapshotFiles::folderFromPath ("/tmp"), juce::File ("/tmp"));
}

TEST (SnapshotDate, DayMonthYear)
{
    // The month argument of juce::Time counts from 0, so 2 is March and 11 is December. The day
    // has no leading zero, and the time of day doesn't affect the text.
    EXPECT_EQ (SnapshotFiles::dateText (juce::Time (2026, 2, 7, 23, 59)), "7 Mar 2026");
    EXPECT_EQ (SnapshotFiles::dateText (juce::Time (2025, 11, 31, 0, 0)), "31 Dec 2025");
}

TEST (SnapshotCopy, CopiesOnlyAnExistingOtherFile)
{
    testsupport::ScratchFolder scratch;
    const auto source = scratch.dir.getChildFile ("a.json");
    const auto target = scratch.dir.getChildFile ("target.json");
    SafeFileWriter::writeText (target, "old");

    // A missing source returns false and leaves the target's existing text in place.
    EXPECT_FALSE (SnapshotFiles::copyOver (scratch.dir.getChildFile ("missing.json"), target));
    EXPECT_EQ (target.loadFileAsString(), "old");

    SafeFileWriter::writeText (source, "new");
    EXPECT_TRUE (SnapshotFiles::copyOver (source, target));
    EXPECT_EQ (target.loadFileAsString(), "new");
    EXPECT_TRUE (SnapshotFiles::sameContent (source, target));
    // Copying a file onto itself is refused and returns false.
    EXPECT_FALSE (SnapshotFiles::copyOver (target, target));
}
