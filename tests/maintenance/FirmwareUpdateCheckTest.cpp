/*
 * Runs FirmwareUpdateWindow's check step over a table of built .qzt files. rows() gives each case
 * a file name, a generator of archive entries and the expected Outcome. The test writes the
 * archive into a scratch folder beside a filled default-files folder and feeds it through the drop
 * zone and wizard button 1. It then compares the result lines with expectedLines and the folder
 * with a byte snapshot. Every case then goes Back and Cancel, choosing the file again after each,
 * and compatible cases also go through Update to Finish, after which only the version record may
 * differ.
 */
#include <gtest/gtest.h>
#include "core/DefaultFiles.h"
#include "maintenance/FirmwareUpdateWindow.h"
#include "support/QztFixture.h"
#include "support/TestEnvironment.h"

#include <map>

// Every kind of update file through the wizard's check: the outcome, both
// result lines with their orange runs, and the default-files folder left as
// it was after the check, Back, Cancel and (but for the record) Finish.
namespace
{
using testsupport::QztEntry;
using testsupport::qztManifest;
using testsupport::qztText;

// Picks the pair of result lines from expectedLines; only compatible leaves the Update button
// enabled and goes on to the Update and Finish steps.
enum class Outcome { compatible, readingFailed, notFirmware, wrongType, older };

// Given to window.systemType; the wrong-type row builds its manifest with type 1 so it differs.
constexpr int systemType = 3;
// Assigned just before each check, so a row whose check sets no level still shows 7 and can be
// told apart from one that does.
constexpr int levelBefore = 7;

struct Row
{
    // Used as the trace label and also matched by the final record check to pick the expected
    // version.
    juce::String what;
    juce::String name;                                       // update file name without ".qzt"
    std::function<std::vector<QztEntry> (const juce::String& name)> entries;   // null: not a ZIP
    Outcome outcome;
    int level = 0;                                           // compatible rows
};

// Builds the two entries of a well-formed update, name.json with the manifest and name.krw with an
// image of imageBytes bytes; the renamed row builds them under fw while its file is renamed.qzt,
// and that mismatch alone makes it not firmware.
std::vector<QztEntry> update (const juce::String& name, const juce::String& manifest, size_t imageBytes = 600)
{
    return { qztText (name + ".json", manifest), { name + ".krw", testsupport::qztImage (imageBytes) } };
}

// Defers building until the row's file name is known; manifest and size are captured by value so
// the function outlives its arguments.
std::function<std::vector<QztEntry> (const juce::String&)> withManifest (const juce::String& manifest, size_t imageBytes = 600)
{
    return [=] (const juce::String& name) { return update (name, manifest, imageBytes); };
}

// A valid manifest of systemType at a level and version; version ("1.9.9") gives level 2 and the
// older outcome against the installed 2.0.0.
std::function<std::vector<QztEntry> (const juce::String&)> version (const juce::String& v, int level = 2)
{
    return withManifest (qztManifest (systemType, level, v));
}

/** One stored byte under a name of eleven 0xFF bytes: not UTF-8. */
QztEntry entryNamedByInvalidBytes()
{
    QztEntry e { {}, juce::MemoryBlock ("x", 1) };
    e.rawName.setSize (11);
    e.rawName.fillWith (0xff);
    return e;
}

// The case table; level is filled only for compatible rows and also sets the expected progress bar
// count and which record entry Finish rewrites.
std::vector<Row> rows()
{
    // A valid level-2 manifest shared by rows that only damage entry names or add entries, so the
    // manifest never decides their outcome.
    const auto good = qztManifest (systemType, 2, "2.1.0");
    std::vector<Row> r {
        { "level 1", "fw", version ("2.1.0", 1), Outcome::compatible, 1 },
        { "level 2", "fw", version ("2.1.0", 2), Outcome::compatible, 2 },
        { "level 3", "fw", version ("2.1.0", 3), Outcome::compatible, 3 },
        { "level given as text", "fw", withManifest (R"({"type":3,"level":"2","version":"2.1.0"})"), Outcome::compatible, 2 },
        { "renamed after it was made", "renamed", [=] (auto&) { return update ("fw", good); }, Outcome::notFirmware },
        { "not a ZIP", "fw", nullptr, Outcome::notFirmware },
        { "empty ZIP", "fw", [] (auto&) { return std::vector<QztEntry> {}; }, Outcome::notFirmware },
        { "wrong type", "fw", withManifest (qztManifest (1, 2, "9.0.0")), Outcome::wrongType },
        { "newer", "fw", version ("2.0.1"), Outcome::compatible, 2 },
        { "equal", "fw", version ("2.0.0"), Outcome::compatible, 2 },
        { "older", "fw", version ("1.9.9"), Outcome::older },
        { "all zero", "fw", version ("0.0.0"), Outcome::compatible, 2 },
        { "manifest in a folder", "fw", [=] (auto& n) { auto e = update (n, good); e[0].name = "sub/" + e[0].name; return e; },
          Outcome::readingFailed },
        { "image climbing out", "fw", [=] (auto& n) { auto e = update (n, good); e[1].name = "../" + e[1].name; return e; },
          Outcome::readingFailed },
        { "absolute manifest", "fw", [=] (auto& n) { auto e = update (n, good); e[0].name = "/" + e[0].name; return e; },
          Outcome::readingFailed },
        { "image as a link", "fw", [=] (auto& n) { auto e = update (n, good); e[1].link = true; e[1].data = juce::MemoryBlock ("/etc/passwd", 11); return e; },
          Outcome::readingFailed },
        { "oversized image", "fw", [=] (auto& n)
          {
              auto e = update (n, good);
              // One byte over 64 MiB, zero-filled and deflated, so the archive stays small while
              // its unpacked size is over 64 MiB; the check reports a reading failure.
              e[1].data.setSize ((size_t) (64 * 1024 * 1024 + 1), true);
              e[1].deflate = true;
              return e;
          }, Outcome::readingFailed },
        { "extra entries", "fw", [=] (auto& n)
          {
              auto e = update (n, good);
              // Extras named like a data file, with a parent-folder path and inside the staging
              // folder's name still leave the outcome compatible; the snapshots and the staging
              // count show none of them was written.
              e.push_back (qztText ("corvala.cfg", "hostile settings"));
              e.push_back (qztText ("../vFirmware.json", "hostile record"));
              e.push_back (qztText ("Firmware unpack/extra.txt", "x"));
              e.push_back (qztText ("notes.txt", "y"));
              return e;
          }, Outcome::compatible, 2 },
        { "only an entry whose name is not UTF-8", "fw", [] (auto&) { return std::vector<QztEntry> { entryNamedByInvalidBytes() }; },
          Outcome::readingFailed },
        { "an extra entry whose name is not UTF-8", "fw", [=] (auto& n)
          {
              auto e = update (n, good);
              e.push_back (entryNamedByInvalidBytes());
              return e;
          }, Outcome::readingFailed },
        { "empty manifest", "fw", withManifest (""), Outcome::notFirmware },
        { "invalid manifest", "fw", withManifest ("{\"type\":3,"), Outcome::notFirmware },
        { "manifest not an object", "fw", withManifest ("[3, 2]"), Outcome::notFirmware },
        { "manifest without type", "fw", withManifest (qztManifest (INT_MIN, 2, "2.1.0")), Outcome::notFirmware },
        { "manifest without level", "fw", withManifest (qztManifest (systemType, INT_MIN, "2.1.0")), Outcome::notFirmware },
        { "level 0", "fw", withManifest (qztManifest (systemType, 0, "2.1.0")), Outcome::notFirmware },
        { "level 4", "fw", withManifest (qztManifest (systemType, 4, "2.1.0")), Outcome::notFirmware },
        { "empty image", "fw", withManifest (good, 0), Outcome::notFirmware },
    };

    // An update named like each data file lands beside nothing of the user's.
    for (auto& dataFile : DefaultFiles::names())
        r.push_back ({ "named like " + dataFile, juce::File::createFileWithoutCheckingPath (dataFile).getFileNameWithoutExtension(),
                       version ("2.2.0"), Outcome::compatible, 2 });
    return r;
}

std::pair<juce::String, juce::String> expectedLines (Outcome o, const juce::String& qzt)
{
    switch (o)
    {
        case Outcome::readingFailed: return { "There was an error reading the file.", "Try again or contact KRW Labs." };
        case Outcome::notFirmware:   return { qzt + " is not a KRW firmware update file.", "Please choose the correct update file." };
        case Outcome::wrongType:     return { "The update file " + qzt + " is not compatible with your Verdance interface.",
                                              "Please choose the correct update file." };
        case Outcome::older:         return { "The update file " + qzt + " is an older version of the current installed firmware.",
                                              "Please choose the latest update available." };
        case Outcome::compatible:    break;
    }
    // Compatible breaks out of the switch to this shared return.
    return { qzt + " is a compatible update to the current firmware.",
             "Click Update to upload the code in the Temporary Memory Process." };
}

/** The text covered by orange, and that nothing else is anything but white. */
juce::String orangeText (const juce::AttributedString& line)
{
    // Joins the orange ranges in attribute order, so two orange runs read as one string; a
    // non-white other colour fails the calling test from inside this helper.
    juce::String orange;
    for (int i = 0; i < line.getNumAttributes(); ++i)
    {
        const auto& a = line.getAttribute (i);
        if (a.colour == juce::Colour (0xffffa500))
            orange += line.getText().substring (a.range.getStart(), a.range.getEnd());
        else
            EXPECT_EQ (a.colour, juce::Colours::white);
    }
    return orange;
}

using Snapshot = std::map<juce::String, juce::MemoryBlock>;

/** Every file under the default-files folder but the staging folder. */
Snapshot snapshot (const juce::File& folder)
{
    Snapshot s;
    // Files only, searched recursively, so folders themselves never enter the snapshot.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, "*"))
    {
        // A compatible check fills the staging folder, so it is left out here and its contents are
        // counted on their own.
        if (f.isAChildOf (folder.getChildFile ("Firmware unpack")))
            continue;
        juce::MemoryBlock data;
        f.loadFileAsData (data);
        // Keyed by relative path, so map equality compares both the names and the bytes of two
        // snapshots of the same folder.
        s[f.getRelativePathFrom (folder)] = data;
    }
    return s;
}

// The version record with three level entries all at 2.0.0 and CRLF line ends; Finish must keep
// three entries and rewrite only the one for the update's level.
const char* const recordText = "{\r\n  \"note\": \"old\",\r\n  \"level\": [\r\n"
                               "    {\"version\": \"2.0.0\", \"date\": \"1 Jan 2025\", \"description\": \"comm\"},\r\n"
                               "    {\"version\": \"2.0.0\", \"date\": \"2 Jan 2025\", \"description\": \"master\"},\r\n"
                               "    {\"version\": \"2.0.0\", \"date\": \"3 Jan 2025\", \"description\": \"slave\"}\r\n  ]\r\n}\r\n";
} // namespace

TEST (FirmwareUpdateCheck, EveryKindOfUpdateFile)
{
    for (const auto& row : rows())
    {
        SCOPED_TRACE (row.what.toStdString());
        // Each row gets its own ScratchFolder, so files from one row never reach the next.
        testsupport::ScratchFolder scratch;
        const auto defaults = scratch.dir.getChildFile ("Default files");
        ASSERT_TRUE (defaults.createDirectory());
        // Every data file gets distinct content; the record gets real JSON because Finish edits
        // it.
        for (auto& name : DefaultFiles::names())
            defaults.getChildFile (name).replaceWithText (name == "vFirmware.json" ? juce::String (recordText)
                                                                                    : "user data of " + name);
        const auto before = snapshot (defaults);
        // Makes sure each default name was written and seen, so the later equality checks compare
        // the whole set.
        ASSERT_EQ (before.size(), (size_t) DefaultFiles::names().size());

        const auto file = scratch.dir.getChildFile ("downloads").getChildFile (row.name + ".qzt");
        // A null generator stands for a file that begins with the ZIP signature letters but holds
        // plain text.
        if (row.entries == nullptr)
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("PK this is not an archive at all");
        }
        else
        {
            testsupport::writeQzt (file, row.entries (row.name));
        }

        FirmwareUpdateWindow window;
        window.setSize (800, 600);
        // Both the check and Finish work inside this scratch folder, which is also where staging
        // ends up.
        window.workFolder = defaults;
        window.versionRecordFile = defaults.getChildFile ("vFirmware.json");
        window.systemType = systemType;
        // One installed version per level, all 2.0.0, which the older, equal and newer rows are
        // compared against.
        window.installedVersions = { "2.0.0", "2.0.0", "2.0.0" };
        // Confirmation always answers yes, so no dialog has to run.
        window.askConfirmation = [] (auto&, auto&, auto&, auto&) { return true; };
        const auto staging = defaults.getChildFile ("Firmware unpack");

        // Feeds the file through the drop zone as a drag would, then presses button 1 to run the
        // check; an ASSERT here returns only from this lambda, so the row goes on after a failure.
        auto choose = [&]
        {
            ASSERT_TRUE (window.dropZone.isInterestedInFileDrag ({ file.getFullPathName() }));
            window.dropZone.fileDragEnter ({ file.getFullPathName() }, 1, 1);
            window.dropZone.filesDropped ({ file.getFullPathName() }, 1, 1);
            window.level = levelBefore;
            window.handleButton (1);
            // Step 1 is reached for every outcome, failing ones included.
            ASSERT_EQ (window.currentStep, 1);
        };

        choose();
        const bool compatible = row.outcome == Outcome::compatible;
        const auto qzt = row.name + ".qzt";
        const auto [line1, line2] = expectedLines (row.outcome, qzt);
        EXPECT_EQ (window.resultLine1.getText(), line1);
        EXPECT_EQ (window.resultLine2.getText(), line2);
        EXPECT_EQ (orangeText (window.resultLine1), row.outcome == Outcome::readingFailed ? juce::String() : qzt);
        EXPECT_EQ (orangeText (window.resultLine2), compatible ? "Update" : "");
        EXPECT_EQ (window.wizardButtons[1]->isEnabled(), compatible);
        // Older still takes its manifest's level of 2; every other failure leaves levelBefore.
        EXPECT_EQ (window.level, compatible ? row.level : row.outcome == Outcome::older ? 2 : levelBefore);
        // One progress bar per level: a level-3 update shows three.
        EXPECT_EQ (window.progressBars.size(), compatible ? row.level : 0);
        EXPECT_TRUE (snapshot (defaults) == before) << "after the check";
        if (compatible)
        {
            // Staging holds exactly two items, the 600-byte image among them; extras are not
            // unpacked there.
            EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
            EXPECT_TRUE (window.imageFile.isAChildOf (staging));
            EXPECT_EQ (window.imageFile.getSize(), 600);
        }

        // Back must also empty staging.
        window.handleButton (2);   // Back
        EXPECT_EQ (window.currentStep, 0);
        EXPECT_TRUE (snapshot (defaults) == before) << "after Back";
        EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "after Back";

        // Chosen again because Back undid the check.
        choose();
        window.handleButton (0);   // Cancel
        EXPECT_EQ (window.currentStep, 0);
        EXPECT_TRUE (snapshot (defaults) == before) << "after Cancel";
        EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "after Cancel";

        // Failing rows stop here, since Update is disabled for them.
        if (! compatible)
            continue;

        // A third check, because Cancel reset the wizard as well.
        choose();
        window.handleButton (1);   // Update
        ASSERT_EQ (window.currentStep, 2);
        // Jumps straight to step 4, past what runs between Update and Finish.
        window.setNextStep (4);
        window.handleButton (1);   // Finish's place: nothing at step 4
        EXPECT_EQ (window.currentStep, 4);
        // onClick is called directly because handleButton does nothing at step 4; it returns to
        // step 0 and clears staging.
        window.wizardButtons[1]->onClick();   // Finish
        EXPECT_EQ (window.currentStep, 0);
        EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "after Finish";

        auto after = snapshot (defaults);
        // Parsed as JSON, so formatting may change; only the level array is checked.
        const auto record = juce::JSON::parse (after["vFirmware.json"].toString());
        ASSERT_EQ (record["level"].size(), 3);
        // Entry level - 1 holds the new version, e.g. index 2 for a level-3 update; the other rows
        // write 2.1.0.
        EXPECT_EQ (record["level"][row.level - 1]["version"].toString(), row.what == "newer" ? "2.0.1"
                                                                          : row.what == "equal" ? "2.0.0"
                                                                          : row.what == "all zero" ? "0.0.0"
                                                                          : row.what.startsWith ("named") ? "2.2.0" : "2.1.0");
        // With the record taken out on both sides, every other data file must come out byte for
        // byte as before.
        after.erase ("vFirmware.json");
        auto expected = before;
        expected.erase ("vFirmware.json");
        EXPECT_TRUE (after == expected) << "after Finish, but for the record";
    }
}
