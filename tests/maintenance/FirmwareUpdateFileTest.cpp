#include <gtest/gtest.h>
#include "maintenance/FirmwareUpdateFile.h"
#include "support/TestEnvironment.h"

namespace
{
juce::File makeArchive (const juce::File& file, const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    for (auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name, juce::Time());
    file.deleteFile();
    juce::FileOutputStream out (file);
    builder.writeToStream (out, nullptr);
    return file;
}
}

TEST (FirmwareVersions, SplitAndCompare)
{
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("1.2.3"), juce::StringArray ({ "1", "2", "3" }));
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("1..3"), juce::StringArray ({ "1", "", "3" }));
    EXPECT_EQ (FirmwareUpdateFile::splitVersion ("\"1.2\".3"), juce::StringArray ({ "\"1.2\"", "3" }));
    EXPECT_TRUE (FirmwareUpdateFile::splitVersion ("").isEmpty());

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
    };
    for (auto& c : cases)
        EXPECT_EQ (FirmwareUpdateFile::isCompatible (c.update, c.installed), c.compatible) << c.update << " vs " << c.installed;
}

TEST (FirmwareVersions, RecordKeepsOtherBoardsAndNeverGrows)
{
    const auto old = juce::JSON::parse (R"({"note":"old","level":[
        {"version":"1.0.0","date":"a","description":"A"},
        {"version":"2.0.0","date":"b","description":"B"},
        {"version":"3.0.0","date":"c","description":"C"}]})");
    const auto manifest = juce::JSON::parse (R"({"type":3,"level":2,"version":"2.1.0","date":"d","description":"D","note":"new"})");

    const auto record = FirmwareUpdateFile::updatedVersionsRecord (manifest, old, 2);
    EXPECT_EQ (record["note"].toString(), "new");
    ASSERT_EQ (record["level"].size(), 3);
    EXPECT_EQ (record["level"][0]["version"].toString(), "1.0.0");
    EXPECT_EQ (record["level"][1]["version"].toString(), "2.1.0");
    EXPECT_EQ (record["level"][1]["description"].toString(), "D");
    EXPECT_EQ (record["level"][2]["date"].toString(), "c");

    const auto fromNothing = FirmwareUpdateFile::updatedVersionsRecord (manifest, juce::var(), 1);
    EXPECT_EQ (fromNothing["note"].toString(), "new");
    EXPECT_EQ (fromNothing["level"].size(), 0);
}

TEST (FirmwareUnpack, OnlyTheTwoNamedEntriesAreWrittenIntoTheFolder)
{
    testsupport::ScratchFolder scratch;
    const auto folder = scratch.dir.getChildFile ("unpack");
    const auto archive = makeArchive (scratch.dir.getChildFile ("fw.qzt"),
                                      { { "fw.json", R"({"type":2})" }, { "fw.krw", "IMAGE" },
                                        { "../escape.json", "x" }, { "other.txt", "y" } });
    juce::File manifest, image;
    EXPECT_EQ (FirmwareUpdateFile::unpack (archive, "fw", folder, manifest, image), FirmwareUpdateFile::UnpackResult::unpacked);
    EXPECT_EQ (image.loadFileAsString(), "IMAGE");
    EXPECT_EQ (manifest, folder.getChildFile ("fw.json"));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_FALSE (scratch.dir.getChildFile ("escape.json").exists());
}

TEST (FirmwareUnpack, RenamedBrokenAndOversizedFiles)
{
    testsupport::ScratchFolder scratch;
    const auto folder = scratch.dir.getChildFile ("unpack");
    juce::File manifest, image;

    // A renamed update file no longer matches its entries.
    const auto renamed = makeArchive (scratch.dir.getChildFile ("new.qzt"), { { "fw.json", "{}" }, { "fw.krw", "I" } });
    EXPECT_EQ (FirmwareUpdateFile::unpack (renamed, "new", folder, manifest, image), FirmwareUpdateFile::UnpackResult::missingEntries);

    const auto notZip = scratch.dir.getChildFile ("junk.qzt");
    notZip.replaceWithText ("this is not an archive");
    EXPECT_EQ (FirmwareUpdateFile::unpack (notZip, "junk", folder, manifest, image), FirmwareUpdateFile::UnpackResult::missingEntries);

    const auto huge = makeArchive (scratch.dir.getChildFile ("big.qzt"),
                                   { { "big.json", juce::String::repeatedString ("x", (int) FirmwareUpdateFile::maxManifestBytes + 1) },
                                     { "big.krw", "I" } });
    EXPECT_EQ (FirmwareUpdateFile::unpack (huge, "big", folder, manifest, image), FirmwareUpdateFile::UnpackResult::readingFailed);
    EXPECT_FALSE (folder.getChildFile ("big.json").exists());
}
