/*
 * Checks the static helpers of FirmwareUpdateFile. These split a version string on dots, decide
 * whether an update version may go over an installed one, merge an update manifest into the JSON
 * record of installed board versions, and unpack a .qzt archive into a staging folder. The unpack
 * tests build archives on disk inside a ScratchFolder. They use JUCE's zip builder where plain
 * names do, or the QztFixture writer where exact entry-name bytes are needed. They then check the
 * result code, the two out-parameter files and what unpack left in the folder.
 */
#include <gtest/gtest.h>
#include "maintenance/FirmwareUpdateFile.h"
#include "support/QztFixture.h"
#include "support/TestEnvironment.h"

namespace
{
// Writes each name/text pair as a zip entry into file and returns the same file, for tests whose
// entry names are ordinary text.
juce::File makeArchive (const juce::File& file, const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    // Each MemoryInputStream copies the UTF-8 bytes because its last argument is true, and the
    // builder takes ownership of the stream; compression level 0 stores the entry uncompressed.
    for (auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name, juce::Time());
    // FileOutputStream writes after any existing content, so without deleting first a second
    // archive at the same path would follow the first one in the file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    builder.writeToStream (out, nullptr);
    return file;
}
}

TEST (FirmwareVersions, SplitAndCompare)
{
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("1.2.3"), juce::StringArray ({ "1", "2", "3" }));
    // Empty fields before, between or after dots are kept, so in each case here the field count is
    // one more than the number of splitting dots; only an empty string gives no fields.
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("1..3"), juce::StringArray ({ "1", "", "3" }));
    // A dot inside double quotes does not split, and the quotes stay part of the field.
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("\"1.2\".3"), juce::StringArray ({ "\"1.2\"", "3" }));
    EXPECT_TRUE (FirmwareUpdateFile::splitVersion ("").isEmpty());
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("."), juce::StringArray ({ "", "" }));
    EXPECT_EQ (FirmwareUpdateFile::splitVersion (".1."), juce::StringArray ({ "", "1", "" }));
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("\"a.b"), juce::StringArray ({ "\"a.b" })) << "an open quote runs to the end";
    // A pair of quotes with nothing between them is a field of its own.
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("1.\"\".2"), juce::StringArray ({ "1", "\"\"", "2" }));

    // Each case gives an update version, an installed version and whether the update may go over
    // it.
    struct Case { const char* update; const char* installed; bool compatible; };
    const Case cases[] = {
        { "1.10.0", "1.9.5", true },
        { "2.0.0", "2.0.0", true },
        { "2.0.0", "2.0.1", false },
        { "2", "1.5.3", true },
        { "1", "1.0.1", false },
        { "1.2.3.4", "1.2.3", true },
        { "1.2.2.9", "1.2.3", false },
        { "0.0.0", "9.9.9", true },
        { "", "9.9.9", true },
        { "0.1", "", true },
        { " 3x.1", "2.9", true },
        { "99999999999.0.0", "2147483647.0.0", true },   // clamped, never overflowed
        { "2.0.0", "-1.5", true },
    };
    // The streamed pair names the failing case, since the loop alone gives no index.
    for (auto& c : cases)
        EXPECT_EQ (FirmwareUpdateFile::isCompatible (c.update, c.installed), c.compatible) << c.update << " vs " << c.installed;
}

TEST (FirmwareVersions, RecordKeepsOtherBoardsAndPadsUpToTheBoard)
{
    // One entry per board level in level order, plus a note beside the array.
    const auto old = juce::JSON::parse (R"({"note":"old","level":[
        {"version":"1.0.0","date":"a","description":"A"},
        {"version":"2.0.0","date":"b","description":"B"},
        {"version":"3.0.0","date":"c","description":"C"}]})");
    // The manifest's level 2 selects the second entry, index 1, so levels count from one.
    const auto manifest = juce::JSON::parse (R"({"type":3,"level":2,"version":"2.1.0","date":"d","description":"D","note":"new"})");

    // The note is taken from the manifest and only the entry at index 1 takes the manifest's
    // version and description.
    const auto record = FirmwareUpdateFile::updatedVersionsRecord (manifest, old, 2);
    EXPECT_EQ (record["note"].toString(), "new");
    // The entries of the other boards survive, including the one above the updated board.
    ASSERT_EQ (record["level"].size(), 3);
    EXPECT_EQ (record["level"][0]["version"].toString(), "1.0.0");
    EXPECT_EQ (record["level"][1]["version"].toString(), "2.1.0");
    EXPECT_EQ (record["level"][1]["description"].toString(), "D");
    EXPECT_EQ (record["level"][2]["date"].toString(), "c");

    // A first update on an empty record still records the board, after empty
    // entries for the boards below it.
    const auto fromNothing = FirmwareUpdateFile::updatedVersionsRecord (manifest, juce::var(), 2);
    EXPECT_EQ (fromNothing["note"].toString(), "new");
    // Only two entries: the record is padded up to the updated board, not to a fixed board count.
    ASSERT_EQ (fromNothing["level"].size(), 2);
    EXPECT_EQ (fromNothing["level"][0]["version"].toString(), "");
    EXPECT_EQ (fromNothing["level"][0]["date"].toString(), "");
    EXPECT_EQ (fromNothing["level"][1]["version"].toString(), "2.1.0");
}

TEST (FirmwareUnpack, OnlyTheTwoNamedEntriesAreWrittenIntoTheFolder)
{
    testsupport::ScratchFolder scratch;
    const auto folder = scratch.dir.getChildFile ("unpack");
    // Beside the two named entries sit a name that climbs out with "../" and an unrelated file,
    // and neither may reach the disk.
    const auto archive = makeArchive (scratch.dir.getChildFile ("fw.qzt"),
                                      { { "fw.json", R"({"type":2})" }, { "fw.krw", "IMAGE" },
                                        { "../escape.json", "x" }, { "other.txt", "y" } });
    juce::File manifest, image;
    // The base name "fw" selects fw.json as the manifest and fw.krw as the image; on success both
    // out-parameters point into folder.
    EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "fw", folder, manifest, image), FirmwareUpdateFile::UnpackResult::unpacked);
    EXPECT_EQ (image.loadFileAsString(), "IMAGE");
    EXPECT_EQ (manifest, folder.getChildFile ("fw.json"));
    // Exactly two files, and escape.json did not land in the scratch folder above, so the "../"
    // path was not followed.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_FALSE (scratch.dir.getChildFile ("escape.json").exists());
}

TEST (FirmwareUnpack, StagingFolderIsEmptiedAndNeverALink)
{
    testsupport::ScratchFolder scratch;
    const auto staging = scratch.dir.getChildFile ("staging");
    const auto archive = makeArchive (scratch.dir.getChildFile ("fw.qzt"), { { "fw.json", "{}" }, { "fw.krw", "I" } });
    juce::File manifest, image;

    // Whatever an earlier run left there goes before the new entries arrive.
    staging.getChildFile ("old.krw").replaceWithText ("old");
    // A subfolder checks that directories are cleared too, not only files.
    staging.getChildFile ("sub").createDirectory();
    EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "fw", staging, manifest, image), FirmwareUpdateFile::UnpackResult::unpacked);
    // Exactly the two new entries remain.
    EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);

    // A staging folder replaced by a link to another folder is refused, and
    // nothing in that folder is touched.
    const auto elsewhere = scratch.dir.getChildFile ("elsewhere");
    elsewhere.createDirectory();
    elsewhere.getChildFile ("keep.json").replaceWithText ("keep");
    staging.deleteRecursively();
    // Makes staging a link that points at elsewhere; true lets it replace whatever is at that
    // path.
    ASSERT_TRUE (elsewhere.createSymbolicLink (staging, true));
    EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "fw", staging, manifest, image), FirmwareUpdateFile::UnpackResult::readingFailed);
    // emptyStagingFolder is also called on the link, and the checks below show it left the linked
    // folder's contents alone.
    FirmwareUpdateFile::emptyStagingFolder (staging);
    EXPECT_EQ (elsewhere.getChildFile ("keep.json").loadFileAsString(), "keep");
    EXPECT_FALSE (elsewhere.getChildFile ("fw.json").exists());

    // No folder at all, or a name that would leave it, unpacks nothing.
    EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "fw", juce::File(), manifest, image), FirmwareUpdateFile::UnpackResult::readingFailed);
    // The failed unpack resets manifest to a default File, so its path from the earlier success
    // does not survive.
    EXPECT_EQ (manifest, juce::File());
    // "../fw" is reported as missingEntries rather than readingFailed, and image is reset as well.
    EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "../fw", scratch.dir.getChildFile ("s2"), manifest, image),
               FirmwareUpdateFile::UnpackResult::missingEntries);
    EXPECT_EQ (image, juce::File());
}

TEST (FirmwareUnpack, EntryNamesAreCheckedAsBytesFirst)
{
    testsupport::ScratchFolder scratch;
    const auto staging = scratch.dir.getChildFile ("staging");
    // Builds a MemoryBlock from byte values, each narrowed to char, so values above 127 can be
    // given as plain ints.
    const auto bytes = [] (std::initializer_list<int> values)
    {
        juce::MemoryBlock b;
        for (auto v : values)
        {
            const auto c = (char) v;
            b.append (&c, 1);
        }
        return b;
    };

    // Each case puts one entry with the given raw name between two valid entries; refused tells
    // whether unpack must reject the whole archive.
    struct Case { const char* what; juce::MemoryBlock name; bool refused; };
    juce::MemoryBlock eleven (11);
    eleven.fillWith (0xff);
    // maxEntryNameBytes is inclusive: a name of exactly that many bytes passes, and one byte more
    // is refused.
    juce::MemoryBlock longest (FirmwareUpdateFile::maxEntryNameBytes);
    longest.fillWith ('a');
    juce::MemoryBlock tooLong (FirmwareUpdateFile::maxEntryNameBytes + 1);
    tooLong.fillWith ('a');
    const Case cases[] = {
        { "eleven 0xFF", eleven, true },
        { "cut sequence at the end", bytes ({ 'f', 'w', '.', 'j', 's', 'o', 'n', 0xc3 }), true },
        { "overlong slash", bytes ({ '.', '.', 0xc0, 0xaf, 'f', 'w', '.', 'j', 's', 'o', 'n' }), true },
        { "surrogate", bytes ({ 0xed, 0xa0, 0x80 }), true },
        { "longer than the bound", tooLong, true },
        { "as long as the bound", longest, false },
        { "other UTF-8 text", bytes ({ 'n', 0xc3, 0xb6, 't', 'e', 0xe2, 0x82, 0xac }), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The middle entry gets its name from the raw bytes in rawName, not from text.
        testsupport::QztEntry other { {}, juce::MemoryBlock ("x", 1) };
        other.rawName = c.name;
        // Each case writes to the same path, replacing the archive of the case before.
        const auto archive = testsupport::writeQzt (scratch.dir.getChildFile ("fw.qzt"),
                                                    { testsupport::qztText ("fw.json", "{}"), other, { "fw.krw", juce::MemoryBlock ("I", 1) } });
        juce::File manifest, image;
        EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "fw", staging, manifest, image),
                   c.refused ? FirmwareUpdateFile::UnpackResult::readingFailed : FirmwareUpdateFile::UnpackResult::unpacked);
        // A refused name leaves staging empty, so the names are checked before anything is
        // written; an accepted unusual name still yields only the two named files.
        EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), c.refused ? 0 : 2);
    }

    // The update file of the report: one stored entry of one byte named by eleven 0xFF bytes.
    const auto single = testsupport::writeQzt (scratch.dir.getChildFile ("fw.qzt"), { { {}, juce::MemoryBlock ("x", 1), false, false, -1, eleven } });
    EXPECT_EQ (single.getSize(), 121);
    juce::File manifest, image;
    EXPECT_EQ (FirmwareUpdateFile::unpack (single, "fw", staging, manifest, image), FirmwareUpdateFile::UnpackResult::readingFailed);
    EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
