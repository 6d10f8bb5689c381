/*
 * Tests FileViewComponent, the snapshot page with a recall list, a mix list, a kind selector,
 * folder labels and button, and the SaveSnapComponent save form. The fixture points every copy of
 * the current-file paths at target.json and mixTarget.json in a scratch folder. It also replaces
 * the page's dialogs with ScriptedDialogs, which answers questions from a flag and records titles.
 * Loading a row copies that snapshot onto the current file, and saving writes into the selected
 * kind's folder and then copies the result there. The page reports these through requestCode and a
 * change broadcast, which RequestRecorder collects once a dispatch loop runs. blockWithFolder
 * makes a write or delete fail so the error paths can be reached.
 */
#include <gtest/gtest.h>
#include "recall/FileViewComponent.h"
#include "recall/SnapshotFiles.h"
#include "common/SafeFileWriter.h"
#include "support/TestEnvironment.h"
#include "support/PngSnapshot.h"

namespace
{
/** Answers the page's questions and records them. */
struct ScriptedDialogs
{
    SnapshotDialogs make()
    {
        SnapshotDialogs d;
        // The lambdas capture this, so the ScriptedDialogs must outlive every page part holding
        // them. The fixture declares dialogs before page, so page is destroyed first.
        d.ask = [this] (const juce::String& title, const juce::String&, const juce::String&, const juce::String&)
        {
            asked.add (title);
            // Every question gets the same answer, the current value of answer.
            return answer;
        };
        d.tell = [this] (const juce::String& title, const juce::String&) { told.add (title); };
        return d;
    }
    bool answer = false;
    juce::StringArray asked, told;
};

struct RequestRecorder : juce::ChangeListener
{
    // It never unregisters itself, so each test that creates one calls removeChangeListener before
    // it goes out of scope.
    explicit RequestRecorder (FileViewComponent& p) : page (p) { page.addChangeListener (this); }
    // Change broadcasts arrive asynchronously, so requestCode is read at delivery time, and tests
    // run the dispatch loop before checking codes.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.add (page.requestCode); }
    FileViewComponent& page;
    juce::Array<int> codes;
};

/** A folder holding a file, standing where a file is to be replaced or deleted:
    no write can take its place and no delete removes it (for root as well, who
    ignores read-only folders). */
void blockWithFolder (const juce::File& file)
{
    file.createDirectory();
    file.getChildFile ("keep").replaceWithText ("old");
}

/** A snapshot page whose current files and folders live in a scratch folder. */
class FileViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recallDir = scratch.dir.getChildFile ("recall");
        mixDir = scratch.dir.getChildFile ("mix");
        recallDir.createDirectory();
        mixDir.createDirectory();
        target = scratch.dir.getChildFile ("target.json");
        mixTarget = scratch.dir.getChildFile ("mixTarget.json");

        // The page, both lists and the form each hold their own current-file paths, so all of them
        // are set. The form fills itself from formSourceFile, the mix snapshot, as
        // FormFilledFromTheMixSnapshot shows.
        page.recallCurrentFile = target;
        page.mixCurrentFile = mixTarget;
        page.recallList.currentFile = target;
        page.mixList.currentFile = mixTarget;
        page.saveForm.recallCurrentFile = target;
        page.saveForm.mixCurrentFile = mixTarget;
        page.saveForm.formSourceFile = mixTarget;
        page.saveForm.dialogs = dialogs.make();
        page.recallList.dialogs = dialogs.make();
        page.mixList.dialogs = dialogs.make();
        page.setSize (1024, 672);
    }

    static juce::String snapshotText (const juce::String& name, bool mix, const juce::String& title = "T")
    {
        // Builds a minimal snapshot, and mix snapshots also get an empty titles array. Name and
        // title are pasted in unescaped, so they must not contain quotes or backslashes.
        return "{\"filename\": \"" + name + "\", \"title\": \"" + title + "\"" + (mix ? ", \"titles\": []" : "") + "}";
    }

    testsupport::ScratchFolder scratch;
    juce::File recallDir, mixDir, target, mixTarget;
    ScriptedDialogs dialogs;
    FileViewComponent page;
};
} // namespace

TEST_F (FileViewFixture, ReceivedSnapshotReplacesTarget)
{
    SafeFileWriter::writeText (target, R"({"title": "Old"})");
    page.setConsoleType (1);
    juce::Array<float> received;
    for (int i = 0; i < 1200; ++i)
        received.add (0.5f);

    // 1200 received values with console type 1 replace the old target with a default snapshot.
    // That means Untitled.json, "Unsaved Snapshot", an empty date and no mix or titles members.
    EXPECT_TRUE (page.buildReceivedSnapshot (received));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    const auto text = bytes.toString();
    // No byte-order mark is written, and the text starts with "{" followed by CRLF.
    EXPECT_NE ((unsigned char) bytes[0], 0xEF);   // no byte-order mark
    EXPECT_TRUE (text.startsWith ("{\r\n"));
    // Pins both the member order, with comments before type, and the two-space indent after each
    // CRLF.
    EXPECT_TRUE (text.containsIgnoreCase ("\"comments\": \"\",\r\n  \"type\": 1,"));

    const auto doc = juce::JSON::parse (text);
    EXPECT_EQ (doc["filename"].toString(), "Untitled.json");
    EXPECT_EQ (doc["title"].toString(), "Unsaved Snapshot");
    EXPECT_EQ (doc["date"].toString(), "");
    EXPECT_EQ ((int) doc["type"], 1);
    EXPECT_EQ (doc["data"].size(), 1200);
    EXPECT_FALSE (doc.hasProperty ("mix"));
    EXPECT_FALSE (doc.hasProperty ("titles"));

    auto* object = doc.getDynamicObject();
    ASSERT_NE (object, nullptr);
    juce::StringArray order;
    for (const auto& property : object->getProperties())
        order.add (property.name.toString());
    EXPECT_EQ (order.joinIntoString (","), "filename,title,artist,customer,producer,date,comments,type,data");

    // The received values are also kept in the form's recallData, and the caller's array is left
    // as it was.
    EXPECT_EQ (page.saveForm.recallData.size(), 1200);
    EXPECT_EQ (received.size(), 1200);
}

TEST_F (FileViewFixture, ConsoleTypeDecidesTheKinds)
{
    // Type 3 forces the mix kind, item 2, and locks the selector. Type 1 unlocks it but keeps the
    // mix kind selected.
    page.setConsoleType (3);
    EXPECT_EQ (page.kindSelector.getSelectedId(), 2);
    EXPECT_FALSE (page.kindSelector.isEnabled());
    EXPECT_TRUE (page.mixKind);
    EXPECT_EQ (page.saveForm.consoleType, 3);

    page.setConsoleType (1);
    EXPECT_TRUE (page.kindSelector.isEnabled());
    EXPECT_EQ (page.kindSelector.getSelectedId(), 2);
    EXPECT_TRUE (page.mixViewport.isVisible());
}

TEST_F (FileViewFixture, FolderNoticesAndListRebuild)
{
    // folderLabels[3] is the no-folder notice, [2] the empty-folder notice, and [1] the recall
    // folder path, which is shown in parentheses.
    page.setMode (true, false);
    page.setRecallSnapFolder ("");
    page.updateFolderState();
    EXPECT_TRUE (page.folderLabels[3]->isVisible());    // no folder chosen

    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.updateFolderState();
    EXPECT_FALSE (page.folderLabels[3]->isVisible());
    EXPECT_TRUE (page.folderLabels[2]->isVisible());    // empty folder

    SafeFileWriter::writeText (recallDir.getChildFile ("a.json"), snapshotText ("a.json", false));
    // Setting the folder again rebuilds the list from its files with no call to updateFolderState.
    page.setRecallSnapFolder (recallDir.getFullPathName());
    EXPECT_EQ (page.recallFiles.size(), 1);
    EXPECT_EQ (page.recallList.loadButtons.size(), 1);
    EXPECT_TRUE (page.folderLabels[1]->getText().endsWith ("/recall)"));
    EXPECT_EQ (page.recallFolder, recallDir.getFullPathName());
}

TEST_F (FileViewFixture, ListMarksTheCurrentFileAndLoads)
{
    RequestRecorder recorder (page);
    const auto a = recallDir.getChildFile ("a.json");
    const auto b = recallDir.getChildFile ("b.json");
    SafeFileWriter::writeText (a, snapshotText ("a.json", false, "A"));
    SafeFileWriter::writeText (b, snapshotText ("b.json", false, "B"));
    // The target holds b's text, so on rebuild b's row is marked "Loaded".
    SafeFileWriter::writeText (target, b.loadFileAsString());

    page.setRecallSnapFolder (recallDir.getFullPathName());
    auto& list = page.recallList;
    ASSERT_EQ (list.files.size(), 2);
    const int bRow = list.files.indexOf (b.getFullPathName());
    EXPECT_EQ (list.loadedRow, bRow);
    EXPECT_EQ (list.loadButtons[bRow]->getButtonText(), "Loaded");

    // With two rows, 1 - bRow is a's row. Loading copies a onto the target, moves the mark off b
    // and broadcasts recallSnapshotLoaded.
    list.loadClicked (1 - bRow);
    EXPECT_EQ (target.loadFileAsString(), a.loadFileAsString());
    EXPECT_EQ (list.loadButtons[bRow]->getButtonText(), "Load");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (recorder.codes.contains (FileViewComponent::recallSnapshotLoaded));
    page.removeChangeListener (&recorder);
}

TEST_F (FileViewFixture, UnsavedChangesAskBeforeLoading)
{
    const auto a = mixDir.getChildFile ("a.json");
    SafeFileWriter::writeText (a, snapshotText ("a.json", true, "A"));
    // The current mix file's filename differs from a's, so no row starts marked.
    SafeFileWriter::writeText (mixTarget, R"({"filename": "current.json", "titles": []})");
    page.setMixSnapFolder (mixDir.getFullPathName());
    auto& list = page.mixList;
    ASSERT_EQ (list.files.size(), 1);
    EXPECT_EQ (list.loadedRow, -1);

    // With unsaved changes, loading asks first. A "no" leaves the flag, the mark and the current
    // file untouched, and a "yes" loads and clears the flag.
    list.unsavedChanges = true;
    dialogs.answer = false;
    list.loadClicked (0);
    EXPECT_EQ (dialogs.asked.size(), 1);
    EXPECT_TRUE (list.unsavedChanges);
    EXPECT_EQ (list.loadedRow, -1);
    EXPECT_TRUE (mixTarget.loadFileAsString().contains ("current.json"));

    dialogs.answer = true;
    list.loadClicked (0);
    EXPECT_FALSE (list.unsavedChanges);
    EXPECT_EQ (list.loadedRow, 0);
    EXPECT_EQ (mixTarget.loadFileAsString(), a.loadFileAsString());
}

TEST_F (FileViewFixture, ReceivedSnapshotWriteFailureIsReported)
{
    // The path's parent is a file, so the write must fail.
    page.recallCurrentFile = scratch.dir.getChildFile ("no-such-folder-parent").getChildFile ("x");
    scratch.dir.getChildFile ("no-such-folder-parent").replaceWithText ("a file, not a folder");
    // The result reports the failed write, yet the form still receives the two values.
    EXPECT_FALSE (page.buildReceivedSnapshot ({ 1.0f, 2.0f }));
    EXPECT_EQ (page.saveForm.recallData.size(), 2);
}

TEST_F (FileViewFixture, DeleteAsksFirst)
{
    const auto a = recallDir.getChildFile ("a.json");
    SafeFileWriter::writeText (a, snapshotText ("a.json", false));
    page.setRecallSnapFolder (recallDir.getFullPathName());

    dialogs.answer = false;
    // Answered "no", so the file stays.
    page.recallList.deleteClicked (0);
    EXPECT_TRUE (a.existsAsFile());

    dialogs.answer = true;
    // A click on the button goes through the message loop, so the dispatch loop runs before the
    // file and row are checked.
    page.recallList.deleteButtons[0]->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_FALSE (a.existsAsFile());
    EXPECT_TRUE (page.recallList.files.isEmpty());
    EXPECT_EQ (page.recallList.loadedRow, -1);
}

TEST_F (FileViewFixture, FailedDeleteKeepsTheRowAndSaysSo)
{
    const auto a = recallDir.getChildFile ("a.json");
    const auto b = recallDir.getChildFile ("b.json");
    SafeFileWriter::writeText (a, snapshotText ("a.json", false, "A"));
    SafeFileWriter::writeText (b, snapshotText ("b.json", false, "B"));
    page.setRecallSnapFolder (recallDir.getFullPathName());
    auto& list = page.recallList;
    ASSERT_EQ (list.files.size(), 2);
    const int aRow = list.files.indexOf (a.getFullPathName());

    // A path that cannot be removed, whatever the rights.
    a.deleteFile();
    blockWithFolder (a);
    dialogs.answer = true;
    list.deleteClicked (aRow);
    EXPECT_EQ (list.files.size(), 2);
    EXPECT_EQ (list.loadButtons.size(), 2);
    EXPECT_EQ (dialogs.told, juce::StringArray ({ "Snapshot not deleted" }));
    // Renders the list to a PNG and samples one pixel to check that the kept row is still drawn.
    const auto picture = testsupport::renderToPng (list, 912, 200, "snapshot-page", "failed-delete-keeps-the-row");
    EXPECT_EQ (picture.getPixelAt (5, 150), juce::Colour (0xff444444));   // the second row's box

    // A file already gone only loses its row.
    b.deleteFile();
    // A file already removed outside the page just loses its row with no message, so told still
    // holds only the first entry.
    list.deleteClicked (1 - aRow);
    EXPECT_EQ (list.files, juce::StringArray ({ a.getFullPathName() }));
    EXPECT_EQ (dialogs.told.size(), 1);
}

TEST_F (FileViewFixture, SaveChecksFieldsAndFolder)
{
    page.setMode (false, false);
    auto& form = page.saveForm;
    form.fields[SaveSnapComponent::fileNameField]->setText ("Name");
    // The title field is empty, so the save is refused with "Empty fields" and the title label is
    // recoloured.
    form.saveClicked();
    EXPECT_EQ (dialogs.told[0], "Empty fields");
    EXPECT_EQ (form.fieldLabels[SaveSnapComponent::titleField]->findColour (juce::Label::textColourId), juce::Colour (0xffff8010));

    form.fields[SaveSnapComponent::titleField]->setText ("Title");
    // No folder has been set for the recall kind, so the save is refused with "No Folder Location"
    // and the typed name is kept.
    form.saveClicked();
    EXPECT_EQ (dialogs.told[1], "No Folder Location");
    EXPECT_EQ (form.fields[SaveSnapComponent::fileNameField]->getText(), "Name");
}

TEST_F (FileViewFixture, RecallSaveWritesCleanedNameAndBecomesCurrent)
{
    RequestRecorder recorder (page);
    // A recall snapshot carries the current mix file's data under "mix".
    SafeFileWriter::writeText (mixTarget, R"({"filename": "m.json", "data": [1, 2]})");
    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.setConsoleType (0);
    page.setMode (false, false);
    page.saveForm.recallData = { 0.25, 0.5 };

    auto& form = page.saveForm;
    // A recall save strips blanks and slashes from the file name, "My Mix 2/B" becoming
    // MyMix2B.json, while the filename member keeps the typed text plus ".json".
    form.fields[SaveSnapComponent::fileNameField]->setText ("My Mix 2/B");
    form.fields[SaveSnapComponent::titleField]->setText ("Session");
    form.saveClicked();

    const auto written = recallDir.getChildFile ("MyMix2B.json");
    ASSERT_TRUE (written.existsAsFile());
    const auto doc = juce::JSON::parse (written.loadFileAsString());
    EXPECT_EQ (doc["filename"].toString(), "My Mix 2/B.json");
    EXPECT_EQ (doc["title"].toString(), "Session");
    EXPECT_EQ (doc["data"].size(), 2);
    EXPECT_TRUE (doc["mix"]["titles"].isVoid());
    EXPECT_EQ (doc["mix"]["data"].size(), 2);
    // After writing, the page copies the snapshot onto the current recall file, clears the form,
    // shows the list and marks the new row. It sends exactly one recallSnapshotLoaded.
    EXPECT_EQ (target.loadFileAsString(), written.loadFileAsString());
    EXPECT_TRUE (form.fields[SaveSnapComponent::titleField]->getText().isEmpty());
    EXPECT_TRUE (page.showList);
    EXPECT_EQ (page.recallList.loadedRow, 0);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (recorder.codes, juce::Array<int> ({ FileViewComponent::recallSnapshotLoaded }));
    page.removeChangeListener (&recorder);
}

TEST_F (FileViewFixture, ReplacingAsksAndCancelKeepsTheForm)
{
    const auto existing = recallDir.getChildFile ("Take.json");
    SafeFileWriter::writeText (existing, "keep");
    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.setMode (false, false);
    auto& form = page.saveForm;
    // "Ta ke" cleans to Take.json, which already exists, so the page asks before replacing it. A
    // "no" keeps both the file and the form.
    form.fields[SaveSnapComponent::fileNameField]->setText ("Ta ke");   // written as Take.json
    form.fields[SaveSnapComponent::titleField]->setText ("Title");

    dialogs.answer = false;
    form.saveClicked();
    EXPECT_EQ (dialogs.asked.size(), 1);
    EXPECT_EQ (existing.loadFileAsString(), "keep");
    EXPECT_EQ (form.fields[SaveSnapComponent::fileNameField]->getText(), "Ta ke");
}

TEST_F (FileViewFixture, NamesBecomeFileNamesInsideTheFolder)
{
    page.setMixSnapFolder (mixDir.getFullPathName());
    page.setRecallSnapFolder (recallDir.getFullPathName());
    // A real "My Mix 2" folder shows that the slash is removed rather than treated as a path, even
    // when such a folder exists.
    mixDir.getChildFile ("My Mix 2").createDirectory();
    auto& form = page.saveForm;

    // Recall saves drop blanks as well as slashes and backslashes, and mix saves drop only slashes
    // and backslashes, so a name never reaches a subfolder. A name that cleans to nothing, ".", or
    // ".." is refused with an empty File.
    struct Case { bool mix; const char* typed; const char* written; };   // written "" = refused
    const Case cases[] = {
        { false, "My Mix 2/B", "MyMix2B.json" },
        { true,  "My Mix 2/B", "My Mix 2B.json" },      // blanks stay, never a subfolder
        { true,  "a\\b", "ab.json" },
        { true,  "../escape", "..escape.json" },
        { false, "../escape", "..escape.json" },
        { true,  "Song", "Song.json" },
        { true,  "", "" },
        { true,  "/", "" },
        { true,  "..", "" },
        { true,  "./", "" },
        { false, " / ", "" },
        { false, ". ", "" },
        { false, "../", "" },
    };
    for (const auto& c : cases)
    {
        form.mixKind = c.mix;
        const auto folder = c.mix ? mixDir : recallDir;
        const auto expected = juce::String (c.written).isEmpty() ? juce::File() : folder.getChildFile (c.written);
        EXPECT_EQ (form.targetFileFor (c.typed), expected) << (c.mix ? "mix " : "recall ") << c.typed;
    }

    // A refused name is told in a box and writes nothing; "filename" keeps the typed text.
    page.setMode (false, true);
    form.fields[SaveSnapComponent::fileNameField]->setText ("..");
    form.fields[SaveSnapComponent::titleField]->setText ("Title");
    form.saveClicked();
    EXPECT_EQ (dialogs.told, juce::StringArray ({ "Invalid file name" }));
    EXPECT_EQ (mixDir.findChildFiles (juce::File::findFiles, false).size(), 0);

    form.fields[SaveSnapComponent::fileNameField]->setText ("My Mix 2/B");
    form.fields[SaveSnapComponent::titleField]->setText ("Title");
    form.saveClicked();
    const auto written = mixDir.getChildFile ("My Mix 2B.json");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (juce::JSON::parse (written.loadFileAsString())["filename"].toString(), "My Mix 2/B.json");
    EXPECT_FALSE (mixDir.getChildFile ("My Mix 2/B.json").exists());
}

TEST_F (FileViewFixture, ReplaceQuestionNamesTheFileWritten)
{
    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.setMode (false, false);
    auto& form = page.saveForm;
    // A file named as typed is not the one a recall save writes: no question.
    SafeFileWriter::writeText (recallDir.getChildFile ("Ta ke.json"), "other");
    form.fields[SaveSnapComponent::fileNameField]->setText ("Ta ke");
    form.fields[SaveSnapComponent::titleField]->setText ("Title");
    form.saveClicked();
    EXPECT_TRUE (dialogs.asked.isEmpty());
    EXPECT_EQ (recallDir.getChildFile ("Ta ke.json").loadFileAsString(), "other");
    EXPECT_TRUE (recallDir.getChildFile ("Take.json").existsAsFile());

    // Now Take.json exists: the question names it.
    page.setMode (false, false);
    form.fields[SaveSnapComponent::fileNameField]->setText ("T ake");
    form.fields[SaveSnapComponent::titleField]->setText ("Title");
    dialogs.answer = true;
    form.saveClicked();
    // The question names the cleaned file, without its extension, while the filename member keeps
    // "T ake.json".
    EXPECT_EQ (dialogs.asked, juce::StringArray ({ "A file named 'Take' already exists. Do you want to replace it?" }));
    EXPECT_EQ (juce::JSON::parse (recallDir.getChildFile ("Take.json").loadFileAsString())["filename"].toString(), "T ake.json");
}

TEST_F (FileViewFixture, FailedWriteKeepsTheOldFileAndCopiesNothing)
{
    RequestRecorder recorder (page);
    const auto existing = recallDir.getChildFile ("Take.json");
    // A folder at Take.json counts as an existing file, so the page asks, and then the write
    // fails.
    blockWithFolder (existing);
    SafeFileWriter::writeText (target, "current");
    page.setRecallSnapFolder (recallDir.getFullPathName());
    page.setMode (false, false);

    auto& form = page.saveForm;
    form.fields[SaveSnapComponent::fileNameField]->setText ("Take");
    form.fields[SaveSnapComponent::titleField]->setText ("New");
    dialogs.answer = true;
    form.saveClicked();

    // After the failure: "Snapshot not saved" is shown, the blocking folder and the current file
    // are untouched, no row is marked and nothing is broadcast.
    EXPECT_EQ (dialogs.asked.size(), 1);
    EXPECT_EQ (dialogs.told, juce::StringArray ({ "Snapshot not saved" }));
    EXPECT_EQ (existing.getChildFile ("keep").loadFileAsString(), "old");
    EXPECT_EQ (target.loadFileAsString(), "current");
    EXPECT_EQ (page.recallList.loadedRow, -1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (recorder.codes.isEmpty());
    page.removeChangeListener (&recorder);
}

TEST_F (FileViewFixture, FailedCopyLeavesNoMark)
{
    RequestRecorder recorder (page);
    const auto a = recallDir.getChildFile ("a.json");
    SafeFileWriter::writeText (a, snapshotText ("a.json", false, "A"));
    // Now the current file is blocked, so the copy made by loading fails. The page says "Snapshot
    // not loaded", leaves the row unmarked and broadcasts nothing.
    blockWithFolder (target);
    page.setRecallSnapFolder (recallDir.getFullPathName());

    page.recallList.loadClicked (0);

    EXPECT_EQ (target.getChildFile ("keep").loadFileAsString(), "old");
    EXPECT_EQ (page.recallList.loadedRow, -1);
    EXPECT_EQ (page.recallList.loadButtons[0]->getButtonText(), "Load");
    EXPECT_EQ (dialogs.told, juce::StringArray ({ "Snapshot not loaded" }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (recorder.codes.isEmpty());
    page.removeChangeListener (&recorder);
}

TEST_F (FileViewFixture, RebuildMarksTheCopyOfTheCurrentFileWithoutARequest)
{
    RequestRecorder recorder (page);
    const auto a = recallDir.getChildFile ("a.json");
    const auto b = recallDir.getChildFile ("b.json");
    SafeFileWriter::writeText (a, snapshotText ("same.json", false, "S"));
    SafeFileWriter::writeText (b, snapshotText ("same.json", false, "S"));
    // The target matches both a and b. a is set an hour older, so only the later row is marked.
    SafeFileWriter::writeText (target, a.loadFileAsString());
    a.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));
    const auto before = target.getLastModificationTime();

    page.setRecallSnapFolder (recallDir.getFullPathName());
    ASSERT_EQ (page.recallList.files.size(), 2);
    EXPECT_EQ (page.recallList.loadedRow, 1);   // the later of two identical rows
    EXPECT_EQ (page.recallList.loadButtons[0]->getButtonText(), "Load");
    EXPECT_EQ (page.recallList.loadButtons[1]->getButtonText(), "Loaded");
    // Marking during a rebuild neither rewrites the current file nor broadcasts a request.
    EXPECT_EQ (target.getLastModificationTime(), before);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (recorder.codes.isEmpty());
    page.removeChangeListener (&recorder);
}

TEST_F (FileViewFixture, MixSaveCarriesTitlesAndData)
{
    page.setMixSnapFolder (mixDir.getFullPathName());
    page.setMode (false, true);
    auto& form = page.saveForm;
    // The saved titles are titles followed by each titleRows entry: A, B, r1, r2 gives 4 entries,
    // with "r2" at index 3.
    form.titles = { "A", "B" };
    form.titleRows = { juce::StringArray ({ "r1", "r2" }) };
    // mixDataText is parsed into the data member, not stored as a string.
    form.mixDataText = "[{\"index\": 0}]";
    page.mixList.unsavedChanges = true;
    form.fields[SaveSnapComponent::fileNameField]->setText ("Song");
    form.fields[SaveSnapComponent::titleField]->setText ("Title");
    form.saveClicked();

    const auto doc = juce::JSON::parse (mixDir.getChildFile ("Song.json").loadFileAsString());
    EXPECT_EQ (doc["titles"].size(), 4);
    EXPECT_EQ (doc["titles"][3].toString(), "r2");
    EXPECT_EQ ((int) doc["data"][0]["index"], 0);
    EXPECT_FALSE (page.mixList.unsavedChanges);
    EXPECT_EQ (mixTarget.loadFileAsString(), mixDir.getChildFile ("Song.json").loadFileAsString());
    EXPECT_EQ (page.mixList.loadedRow, 0);
}

// Walks the three outcomes of a mix save. A blocked snapshot keeps unsavedChanges and says
// "Snapshot not saved". A written snapshot that cannot become current clears the flag but says
// "Snapshot not loaded". Only a full success sends mixSnapshotLoaded.
TEST_F (FileViewFixture, MixSaveClearsUnsavedChangesOnlyOnceTheSnapshotIsWritten)
{
    struct Case
    {
        const char* what;
        bool snapshotBlocked, currentBlocked;
        bool stillUnsaved;
        juce::StringArray told;
    };
    const Case cases[] = {
        { "snapshot not written", true, false, true, { "Snapshot not saved" } },
        { "written, not current", false, true, false, { "Snapshot not loaded" } },
        { "written and current", false, false, false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from an empty mix folder and no current mix file, with told cleared, so
        // the cases do not see each other's files or messages.
        for (auto* f : { &mixDir, &mixTarget })
            f->deleteRecursively();
        mixDir.createDirectory();
        dialogs.told.clear();
        if (c.snapshotBlocked)
            blockWithFolder (mixDir.getChildFile ("Song.json"));
        if (c.currentBlocked)
            blockWithFolder (mixTarget);
        else
            SafeFileWriter::writeText (mixTarget, R"({"filename": "old.json", "titles": []})");

        RequestRecorder recorder (page);
        page.setMixSnapFolder (mixDir.getFullPathName());
        page.setMode (false, true);
        page.mixList.unsavedChanges = true;
        auto& form = page.saveForm;
        form.fields[SaveSnapComponent::fileNameField]->setText ("Song");
        form.fields[SaveSnapComponent::titleField]->setText ("Title");
        dialogs.answer = true;
        form.saveClicked();

        EXPECT_EQ (page.mixList.unsavedChanges, c.stillUnsaved);
        EXPECT_EQ (dialogs.told, c.told);
        EXPECT_EQ (mixDir.getChildFile ("Song.json").existsAsFile(), ! c.snapshotBlocked);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_EQ (recorder.codes.contains (FileViewComponent::mixSnapshotLoaded), c.told.isEmpty());
        page.removeChangeListener (&recorder);
    }
}

TEST_F (FileViewFixture, FormFilledFromTheMixSnapshot)
{
    // The form takes the file name without ".json" and puts comments in the notes field.
    SafeFileWriter::writeText (mixTarget, R"({"filename": "Song.json", "title": "T", "comments": "n"})");
    page.setMode (false, true);
    auto& form = page.saveForm;
    EXPECT_EQ (form.fields[SaveSnapComponent::fileNameField]->getText(), "Song");
    EXPECT_EQ (form.fields[SaveSnapComponent::notesField]->getText(), "n");

    SafeFileWriter::writeText (mixTarget, R"({"filename": "untitled.json", "title": "T"})");
    // With "untitled.json" as the filename, the title is not copied into the form.
    form.loadSnapshotIntoForm();
    EXPECT_TRUE (form.fields[SaveSnapComponent::titleField]->getText().isEmpty());
}

TEST_F (FileViewFixture, SavedDocumentsMembersAndNulls)
{
    auto memberOrder = [] (const juce::var& doc)
    {
        juce::StringArray order;
        if (auto* object = doc.getDynamicObject())
            for (const auto& property : object->getProperties())
                order.add (property.name.toString());
        return order.joinIntoString (",");
    };

    struct Case
    {
        bool mix;
        const char* mixTargetText;   // nullptr: no mixTarget.json
        const char* mixDataText;
        bool withTitles;
        const char* expectedTitles;  // the parsed member, as JSON text
        const char* expectedData;
    };
    const Case cases[] = {
        { false, R"({"titles": ["a"], "data": [1]})", "", false, "[\"a\"]", "[1]" },
        { false, R"({"data": [1, 2]})", "", false, "null", "[1, 2]" },
        { false, nullptr, "", false, "null", "null" },
        { true, nullptr, "[{\"index\": 0}]", true, "[\"A\", \"r1\"]", "[{\"index\": 0}]" },
        { true, nullptr, "", false, "null", "null" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mix ? "mix " : "recall ") + (c.mixTargetText != nullptr ? c.mixTargetText : "-"));
        mixTarget.deleteFile();
        if (c.mixTargetText != nullptr)
            SafeFileWriter::writeText (mixTarget, c.mixTargetText);
        auto& form = page.saveForm;
        form.mixKind = c.mix;
        form.consoleType = 1;
        form.recallData = { 0.5, 0 };
        form.mixDataText = c.mixDataText;
        form.titles = c.withTitles ? juce::StringArray ({ "A" }) : juce::StringArray();
        form.titleRows = c.withTitles ? juce::Array<juce::StringArray> ({ juce::StringArray ({ "r1" }) }) : juce::Array<juce::StringArray>();
        form.fields[SaveSnapComponent::fileNameField]->setText ("a/b c");
        form.fields[SaveSnapComponent::notesField]->setText ("line 1\nline 2");

        juce::String written;
        // writeSnapshotJson passes its text to onRecallSave or onMixSave together with the typed
        // name, so the output can be checked without writing a file.
        form.onRecallSave = form.onMixSave = [&] (const juce::String& text, const juce::String& typed)
        {
            written = text;
            EXPECT_EQ (typed, "a/b c");
        };
        form.writeSnapshotJson();

        EXPECT_TRUE (written.startsWith ("{\r\n")) << written;
        // Apart from CRLF between lines, no bare newline remains: the notes' "\n" is escaped
        // inside the string.
        EXPECT_FALSE (written.replace ("\r\n", "").containsChar ('\n'));
        EXPECT_NE (written[0], (juce::juce_wchar) 0xfeff);
        const auto doc = juce::JSON::parse (written);
        // The member order differs by kind and from the received snapshot: here type comes before
        // comments. A recall snapshot ends with a mix object, while a mix snapshot has titles and
        // data at the top level.
        EXPECT_EQ (memberOrder (doc), c.mix ? "filename,title,artist,customer,producer,date,type,comments,titles,data"
                                            : "filename,title,artist,customer,producer,date,type,comments,data,mix");
        EXPECT_EQ (doc["filename"].toString(), "a/b c.json");
        EXPECT_EQ (doc["date"].toString(), SnapshotFiles::dateText (juce::Time::getCurrentTime()));
        EXPECT_EQ ((int) doc["type"], 1);
        EXPECT_EQ (doc["comments"].toString(), "line 1\nline 2");
        const auto& holder = c.mix ? doc : doc["mix"];
        // A recall save takes titles and data from mixTarget.json, and each missing one is written
        // as null. A mix save writes titles followed by titleRows ("A", "r1"). Empty titles, or an
        // empty mixDataText, are written as null.
        EXPECT_EQ (juce::JSON::toString (holder["titles"], true), juce::JSON::toString (juce::JSON::parse (c.expectedTitles), true));
        EXPECT_EQ (juce::JSON::toString (holder["data"], true), juce::JSON::toString (juce::JSON::parse (c.expectedData), true));
        if (c.mix)
            EXPECT_TRUE (written.contains (c.withTitles ? "\"titles\": [" : "\"titles\": null"));
        else
        {
            EXPECT_EQ (doc["data"].size(), 2);
            EXPECT_EQ (memberOrder (doc["mix"]), "titles,data");
        }
        // The form is empty again afterwards.
        EXPECT_TRUE (form.fields[SaveSnapComponent::fileNameField]->isEmpty());
    }
}

TEST_F (FileViewFixture, KindSelectorShowsTheSelectedKindWithItsFolder)
{
    page.setConsoleType (0);
    page.setMode (true, false);
    page.setRecallSnapFolder (recallDir.getFullPathName());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // Kind ids are 1 for recall and 2 for mix. folderLabels[0] and [1] are the mix and recall
    // folder labels, and the button offers "Set" while the shown kind has no folder and "Change"
    // once it has one.
    struct Row { int id; bool formShown; bool mixShown, recallShown, mixKind; const char* button; };
    const Row rows[] = {
        // The mix kind has no folder yet: its label is empty and the button offers to set one.
        { 2, false, true, false, true, "Set Folder Location" },
        { 1, false, false, true, false, "Change Folder Location" },
        // Behind the form the viewports stay hidden and the kind stays the form's.
        { 2, true, false, false, false, "Set Folder Location" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + (row.formShown ? " behind the form" : ""));
        if (row.formShown)
            page.setMode (false, false);
        page.kindSelector.setSelectedId (row.id, juce::sendNotificationSync);
        EXPECT_EQ (page.mixViewport.isVisible(), row.mixShown);
        EXPECT_EQ (page.recallViewport.isVisible(), row.recallShown);
        EXPECT_EQ (page.mixKind, row.mixKind);
        EXPECT_EQ (page.folderLabels[0]->isVisible(), row.mixKind);
        EXPECT_EQ (page.folderLabels[1]->isVisible(), ! row.mixKind);
        EXPECT_EQ (page.folderButton.getButtonText(), row.button);
        if (! row.formShown)
        {
            EXPECT_EQ (page.folderLabels[3]->isVisible(), row.mixKind) << "no mix folder chosen";
            EXPECT_EQ (page.folderLabels[2]->isVisible(), ! row.mixKind) << "empty recall folder";
        }
    }
}

TEST_F (FileViewFixture, ChosenFolderSetsOnlyTheSelectedKindsAndEveryCloseSaves)
{
    RequestRecorder recorder (page);
    juce::File answer;
    int asked = 0;
    // Replaces the folder dialog with one that answers at once with answer, where an empty File
    // stands for a cancelled dialog.
    page.askForFolder = [&] (std::function<void (const juce::File&)> done)
    {
        ++asked;
        done (answer);
    };
    auto choose = [&] (const juce::File& folder)
    {
        answer = folder;
        page.folderButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    };

    page.setConsoleType (0);
    page.setMode (true, false);
    page.setMixSnapFolder (mixDir.getFullPathName());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_FALSE (page.mixKind);

    const auto chosen = scratch.dir.getChildFile ("chosen");
    chosen.createDirectory();
    SafeFileWriter::writeText (chosen.getChildFile ("a.json"), snapshotText ("a.json", false));
    // The chosen folder goes only to the selected kind, here recall, rebuilds its list, and shows
    // its parent and name in the label. It also sends folderChosen.
    choose (chosen);
    EXPECT_EQ (page.recallFolder, chosen.getFullPathName());
    EXPECT_EQ (page.mixFolder, mixDir.getFullPathName());
    EXPECT_EQ (page.recallList.files, juce::StringArray (chosen.getChildFile ("a.json").getFullPathName()));
    EXPECT_EQ (page.folderLabels[1]->getText(), "(" + scratch.dir.getParentDirectory().getFileName() + "/"
                                                    + scratch.dir.getFileName() + "/chosen)");
    EXPECT_EQ (recorder.codes, juce::Array<int> ({ FileViewComponent::folderChosen }));

    // Cancelled: no folder changes, and the settings are still saved.
    choose ({});
    EXPECT_EQ (page.recallFolder, chosen.getFullPathName());
    EXPECT_EQ (page.mixFolder, mixDir.getFullPathName());
    EXPECT_EQ (recorder.codes, juce::Array<int> ({ FileViewComponent::folderChosen, FileViewComponent::folderChosen }));

    page.kindSelector.setSelectedId (2, juce::sendNotificationSync);
    // With the mix kind selected, the same button sets only the mix folder. That makes three
    // dialogs and three broadcasts in all.
    choose (recallDir);
    EXPECT_EQ (page.mixFolder, recallDir.getFullPathName());
    EXPECT_EQ (page.recallFolder, chosen.getFullPathName());
    EXPECT_EQ (asked, 3);
    EXPECT_EQ (recorder.codes.size(), 3);
    page.removeChangeListener (&recorder);
}

TEST_F (FileViewFixture, ChangeBetweenTypesZeroAndOneSelectsTheMixKindItShows)
{
    // A start on type 0 shows the recall list the selector names.
    page.setConsoleType (0);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page.kindSelector.getSelectedId(), 1);
    EXPECT_TRUE (page.recallViewport.isVisible());
    page.setMode (true, false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // Switching to type 1 selects the mix kind at once, and the selection survives the messages
    // queued by the change, so the view and mixKind follow it.
    page.setConsoleType (1);
    EXPECT_EQ (page.kindSelector.getSelectedId(), 2);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page.kindSelector.getSelectedId(), 2);
    EXPECT_TRUE (page.mixViewport.isVisible());
    EXPECT_FALSE (page.recallViewport.isVisible());
    EXPECT_TRUE (page.mixKind);

    // The folder button now sets the mix folder, the one shown.
    page.askForFolder = [this] (std::function<void (const juce::File&)> done) { done (mixDir); };
    page.chooseFolder();
    EXPECT_EQ (page.mixFolder, mixDir.getFullPathName());
    EXPECT_TRUE (page.recallFolder.isEmpty());

    // Behind the form the selector keeps its kind.
    page.setMode (true, false);
    page.setMode (false, false);
    page.setConsoleType (0);
    EXPECT_EQ (page.kindSelector.getSelectedId(), 1);
}
