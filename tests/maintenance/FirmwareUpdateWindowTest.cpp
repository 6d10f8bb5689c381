/*
 * Tests FirmwareUpdateWindow on its own, without a controller. The fixture points the window at a
 * scratch work folder and a three-entry version record, sizes it to 800 by 600, and replaces the
 * confirmation dialog with a counter. Tests choose an update by writing a .qzt file and setting
 * the drop zone's path and state directly. They move the wizard with handleButton (0 Cancel, 1
 * Next, 2 Back) and setNextStep, and read requestCode to see what the window asks of its owner.
 * The steps are 0 choose, 1 check, 2 upload, 3 program and 4 reboot. The last tests render each
 * step to PNG and check pixels at fixed positions.
 */
#include <gtest/gtest.h>
#include "maintenance/FirmwareUpdateWindow.h"
#include "support/PngSnapshot.h"
#include "support/QztFixture.h"
#include "support/TestEnvironment.h"

namespace
{
struct FirmwareWizard : ::testing::Test
{
    FirmwareWizard()
    {
        // The work folder and the record both live in the scratch folder, so each test starts
        // empty and leaves nothing behind.
        window.workFolder = scratch.dir;
        window.versionRecordFile = scratch.dir.getChildFile ("vFirmware.json");
        // Three entries, so Finish has boards other than the updated one to keep.
        window.versionRecordFile.replaceWithText (R"({"note":"","level":[
            {"version":"1.0.0","date":"a","description":"A"},
            {"version":"1.0.0","date":"b","description":"B"},
            {"version":"1.0.0","date":"c","description":"C"}]})");
        // The bar positions, emblem bounds and pixel checks below assume this 800 by 600 size.
        window.setSize (800, 600);
        // Each confirmation adds one to questions and returns answer, so no dialog blocks the
        // test.
        window.askConfirmation = [this] (auto&, auto&, auto&, auto&) { ++questions; return answer; };
    }

    void chooseUpdate (const juce::String& name, int type, int level, const juce::String& version)
    {
        // After the version come the manifest's date, description and note; Finish later reads
        // back "today" as the date and "n" as the note.
        const auto file = testsupport::writeUpdate (scratch.dir, name,
                                                    testsupport::qztManifest (type, level, version, "today", "new", "n"),
                                                    juce::MemoryBlock ("IMG", 3));

        // Sets the chosen path and the file state directly instead of simulating a drag, and that
        // alone enables Next.
        window.dropZone.chosenPath = file.getFullPathName();
        window.dropZone.setFileState (true);
    }

    bool nextEnabled() { return window.wizardButtons[1]->isEnabled(); }

    testsupport::ScratchFolder scratch;
    FirmwareUpdateWindow window;
    int questions = 0;
    bool answer = false;
};
}

TEST_F (FirmwareWizard, BuiltAtStepZeroWaitingForAFile)
{
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_FALSE (nextEnabled());
    EXPECT_TRUE (window.dropZone.isVisible());
    chooseUpdate ("fw", 0, 1, "2.0.0");
    EXPECT_TRUE (nextEnabled());
    // updateFileName holds the chosen file's name without its extension.
    EXPECT_EQ (window.updateFileName, "fw");
}

TEST_F (FirmwareWizard, CompatibleUpdateOffersUpdateWithOneBarPerLevel)
{
    window.systemType = 3;
    // Two installed versions and a level-2 update at 1.1.0 make the check pass.
    window.installedVersions = { "1.0.0", "1.0.0" };
    chooseUpdate ("fw", 3, 2, "1.1.0");
    window.handleButton (1);

    EXPECT_EQ (window.currentStep, 1);
    EXPECT_EQ (window.level, 2);
    EXPECT_TRUE (nextEnabled());
    EXPECT_EQ (window.wizardButtons[1]->getButtonText(), "Update");
    // A level-2 update gives one bar per level, each with a numbered label.
    ASSERT_EQ (window.progressBars.size(), 2);
    EXPECT_EQ (window.progressLabels[0]->getText(), "1.  ");
    EXPECT_EQ (window.progressLabels[1]->getText(), "2.  ");
    // Moving to step 1 has already unpacked the image from the archive.
    EXPECT_TRUE (window.imageFile.existsAsFile());
    EXPECT_EQ (window.imageFile.loadFileAsString(), "IMG");

    window.handleButton (1);
    // Update does not start the transfer itself: it sets requestCode for the owner, moves to step
    // 2 and disables Next while the transfer runs.
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::startTransfer);
    EXPECT_EQ (window.currentStep, 2);
    EXPECT_FALSE (nextEnabled());
}

TEST_F (FirmwareWizard, RejectedUpdatesStopAtConfirmation)
{
    struct Case { int type; juce::String version; juce::String firstLineHas; };
    const Case cases[] = {
        { 1, "9.0.0", "is not compatible with your Verdance interface" },
        { 3, "0.9.0", "is an older version" },
    };
    window.systemType = 3;
    window.installedVersions = { "1.0.0" };
    for (auto& c : cases)
    {
        // Each case starts again from step 0 with level preset to 7, so any change to it shows.
        window.setNextStep (0);
        window.level = 7;
        chooseUpdate ("fw", c.type, 1, c.version);
        window.handleButton (1);
        EXPECT_EQ (window.currentStep, 1);
        EXPECT_FALSE (nextEnabled()) << c.version;
        EXPECT_TRUE (window.resultLine1.getText().contains (c.firstLineHas)) << window.resultLine1.getText();
        // A type mismatch (1 on a type-3 system) must leave the level at 7; the older version
        // (0.9.0 against 1.0.0) has the right type, so its level is not checked.
        if (c.type != 3)
        {
            EXPECT_EQ (window.level, 7) << "a wrong type leaves the level";
        }
    }

    // Back to step 0 removes the unpacked files and asks for a new choice.
    window.handleButton (2);
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_FALSE (window.imageFile.exists());
    EXPECT_FALSE (nextEnabled());
}

TEST_F (FirmwareWizard, SingleLevelBarHasNoLabelAndTheSameStepIsIgnored)
{
    window.systemType = 0;
    chooseUpdate ("fw", 0, 1, "1.0.0");
    window.handleButton (1);
    ASSERT_EQ (window.progressBars.size(), 1);
    // A single bar gets an empty label.
    EXPECT_EQ (window.progressLabels[0]->getText(), "");

    window.setNextStep (1); // same step: nothing, files stay
    EXPECT_TRUE (window.imageFile.existsAsFile());
    // Steps outside 0 to 4 are ignored.
    for (int step : { -1, 5 })
    {
        window.setNextStep (step);
        EXPECT_EQ (window.currentStep, 1) << "no step " << step;
    }
}

TEST_F (FirmwareWizard, FaderControllerStageByInterfaceType)
{
    window.systemType = 1;
    chooseUpdate ("fw", 1, 3, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
    // On type 1 the stage-3 report jumps straight to reboot.
    window.showFaderControllerStage();
    EXPECT_EQ (window.currentStep, 4);
    EXPECT_EQ (window.wizardButtons[1]->getButtonText(), "Finish");

    window.setNextStep (0);
    window.systemType = 3;
    chooseUpdate ("fw", 3, 3, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
    // On type 3 with a level-3 update it stays on step 2, sets stageFlag to 3 to pause the
    // transfer, names the fader controllers in the status and disables Next.
    window.showFaderControllerStage();
    EXPECT_EQ (window.currentStep, 2);
    EXPECT_EQ (window.stageFlag.load(), 3);
    EXPECT_TRUE (window.statusText.getText().contains ("Fader Controllers"));
    EXPECT_FALSE (nextEnabled());
}

TEST_F (FirmwareWizard, CancelAsksOnlyWhileTransferring)
{
    window.systemType = 0;
    chooseUpdate ("fw", 0, 1, "1.0.0");
    window.handleButton (1);
    // Closing at step 1 asks nothing and returns to step 0 with closeUpdate.
    window.userTriedToCloseWindow();
    EXPECT_EQ (questions, 0);
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::closeUpdate);

    chooseUpdate ("fw", 0, 1, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
    // Progress above zero and an unused requestCode show whether a refused Cancel resets anything.
    window.progress[0] = 0.5;
    window.requestCode = 99;
    answer = false;
    // Cancel during the transfer asks; "No" keeps the step and the request.
    window.handleButton (0);
    EXPECT_EQ (questions, 1);
    EXPECT_EQ (window.currentStep, 2);
    EXPECT_EQ (window.requestCode, 99);

    answer = true;
    // "Yes" resets progress and level, deletes the unpacked files and asks the owner to close.
    window.handleButton (0);
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::closeUpdate);
    EXPECT_EQ (window.progress[0], 0.0);
    EXPECT_EQ (window.level, 0);
    EXPECT_FALSE (window.imageFile.exists());
}

TEST_F (FirmwareWizard, FinishRecordsTheUpdatedBoard)
{
    window.systemType = 3;
    chooseUpdate ("vFirmware", 3, 2, "2.5.0"); // an update named like the record must not replace it
    window.handleButton (1);
    ASSERT_TRUE (nextEnabled());
    EXPECT_NE (window.manifestFile, window.versionRecordFile);
    window.handleButton (1);
    // Jumps to the reboot step so that Next reads Finish.
    window.setNextStep (4);
    window.wizardButtons[1]->onClick();

    const auto record = juce::JSON::parse (window.versionRecordFile.loadFileAsString());
    // The note comes from the manifest, the level-2 entry is replaced and level 1 keeps its date.
    EXPECT_EQ (record["note"].toString(), "n");
    ASSERT_EQ (record["level"].size(), 3);
    EXPECT_EQ (record["level"][1]["version"].toString(), "2.5.0");
    EXPECT_EQ (record["level"][0]["date"].toString(), "a");
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::closeUpdate);
    // Finish deletes the unpacked manifest.
    EXPECT_FALSE (window.manifestFile.exists());
}

TEST_F (FirmwareWizard, NextButtonCaptionAndEnablePerStep)
{
    auto& next = *window.wizardButtons[1];
    auto& back = *window.wizardButtons[2];
    auto& cancel = *window.wizardButtons[0];
    auto expectNext = [&] (const char* caption, bool enabled)
    {
        EXPECT_EQ (next.getButtonText(), caption) << "step " << window.currentStep;
        EXPECT_EQ (next.isEnabled(), enabled) << "step " << window.currentStep;
        // A disabled Next is also drawn at half alpha.
        EXPECT_NEAR (next.getAlpha(), enabled ? 1.0f : 0.5f, 0.01f) << "step " << window.currentStep;
    };

    window.systemType = 3;
    expectNext ("Next", false);
    EXPECT_FALSE (back.isVisible());
    chooseUpdate ("fw", 3, 1, "1.0.0");
    expectNext ("Next", true);

    window.handleButton (1);
    expectNext ("Update", true);
    EXPECT_TRUE (back.isVisible() && back.isEnabled());

    window.handleButton (1);
    ASSERT_EQ (window.currentStep, 2);
    expectNext ("Next", false);
    EXPECT_FALSE (back.isEnabled());
    EXPECT_TRUE (window.progressEmblem.isVisible() && window.progressEmblem.spinning);
    EXPECT_EQ (window.statusText.getText(), "Transfering firmware to temporary code space");

    // A level-1 update on type 3: the stage-3 report ends the upload view.
    window.showFaderControllerStage();
    expectNext ("Program", true);
    EXPECT_TRUE (window.emblemInCorner);
    EXPECT_FALSE (window.progressEmblem.spinning);
    EXPECT_FALSE (window.progressBars[0]->isVisible());
    EXPECT_EQ (window.statusText.getText(), "Upload Complete. Click the Program button to finalize the installation of the new firmware.");
    // Three attributes: the text before the highlighted word, the word, and the text after it.
    ASSERT_EQ (window.statusText.getNumAttributes(), 3);
    // "Upload Complete. Click the " is 27 characters, so "Program" spans 27 up to, but not
    // including, 34, and is drawn in orange.
    EXPECT_EQ (window.statusText.getAttribute (1).range, juce::Range<int> (27, 34));
    EXPECT_EQ (window.statusText.getAttribute (1).colour, juce::Colour (0xffffa500));

    // Program asks the controller and stays on step 2.
    window.handleButton (1);
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::programImage);
    EXPECT_EQ (window.currentStep, 2);
    // Program clears the pause flag.
    EXPECT_EQ (window.stageFlag.load(), 0);

    window.setNextStep (3);
    expectNext ("Next", false);
    EXPECT_TRUE (window.progressEmblem.spinning);
    // Step 3 puts the emblem back from the corner and spins it again.
    EXPECT_FALSE (window.emblemInCorner);

    window.setNextStep (4);
    expectNext ("Finish", true);
    // At reboot Cancel is hidden and Back disabled, so Finish is the only way out.
    EXPECT_FALSE (cancel.isVisible());
    EXPECT_FALSE (back.isEnabled());
    EXPECT_TRUE (window.hintLabel.isVisible());
    EXPECT_TRUE (window.hintLabel.getText().startsWith ("Rebooting Verdance Interface"));

    window.setNextStep (0);
    expectNext ("Next", false);
    // Back at step 0, Cancel returns and the hint hides.
    EXPECT_TRUE (cancel.isVisible());
    EXPECT_FALSE (window.hintLabel.isVisible());
}

TEST_F (FirmwareWizard, BarsAndLabelsPerLevel)
{
    window.systemType = 2;
    // Level 1 gets one empty label; higher levels number every bar.
    const std::vector<std::vector<juce::String>> labels { { "" }, { "1.  ", "2.  " }, { "1.  ", "2.  ", "3.  " } };
    for (int level = 1; level <= 3; ++level)
    {
        window.setNextStep (0);
        chooseUpdate ("fw", 2, level, "1.0.0");
        window.handleButton (1);
        ASSERT_EQ (window.progressBars.size(), level);
        std::vector<juce::String> texts;
        for (auto* l : window.progressLabels)
            texts.push_back (l->getText());
        EXPECT_EQ (texts, labels[(size_t) level - 1]);

        // Bars stack upwards from 480 of 600, 30 apart, 475 wide.
        EXPECT_FLOAT_EQ (window.firstBarTop, (float) (480 - 30 * level));
        EXPECT_EQ (window.progressBars[level - 1]->getBounds(),
                   juce::Rectangle<int> (250, (int) (480 - 30 * level + 30 * (level - 1)), 475, 20));
        EXPECT_FALSE (window.progressBars[0]->isVisible()) << "shown from step 2 on";
        // Bars and labels become visible only once Update moves to step 2.
        window.handleButton (1);
        EXPECT_TRUE (window.progressBars[level - 1]->isVisible());
        EXPECT_TRUE (window.progressLabels[level - 1]->isVisible());
    }
}

TEST_F (FirmwareWizard, ConsoleTypesZeroAndOneGoToRebootOnTheFirstStageThreeReport)
{
    for (int type : { 0, 1 })
    {
        window.setNextStep (0);
        window.systemType = type;
        chooseUpdate ("fw", type, 2, "1.0.0");
        window.handleButton (1);
        window.handleButton (1);
        ASSERT_EQ (window.currentStep, 2);
        // Types 0 and 1 go to reboot even with a level-2 update.
        window.showFaderControllerStage();
        EXPECT_EQ (window.currentStep, 4) << type;
        EXPECT_EQ (window.stageFlag.load(), 0) << "the transfer is never paused on type " << type;
    }
}

TEST_F (FirmwareWizard, FaderControllerViewIsSetOnceAndPausesTheTransfer)
{
    window.systemType = 4;
    chooseUpdate ("fw", 4, 3, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);

    window.showFaderControllerStage();
    EXPECT_EQ (window.stageFlag.load(), 3);
    EXPECT_EQ (window.statusText.getText(), "Uploading data unto Fader Controllers");
    // The last attribute is the highlighted words at the end of the status line.
    const auto& a = window.statusText.getAttribute (window.statusText.getNumAttributes() - 1);
    EXPECT_EQ (window.statusText.getText().substring (a.range.getStart(), a.range.getEnd()), "Fader Controllers");
    EXPECT_EQ (a.colour, juce::Colour (0xffffa500));

    // Later reports leave the view alone (only the controller moves the third bar).
    window.statusText = {};
    window.progressEmblem.spinning = false;
    window.showFaderControllerStage();
    EXPECT_TRUE (window.statusText.getText().isEmpty());
    EXPECT_FALSE (window.progressEmblem.spinning);
    // A later report does not move the step either.
    EXPECT_EQ (window.currentStep, 2);

    // Leaving for step 0 clears the pause.
    window.setNextStep (0);
    EXPECT_EQ (window.stageFlag.load(), 0);
}

TEST_F (FirmwareWizard, FinishPadsAnEmptyRecordInCrLfWithTheKeysInOrder)
{
    // A record with an empty level array and CR LF line ends.
    window.versionRecordFile.replaceWithText ("{\r\n  \"level\": []\r\n}\r\n");
    window.systemType = 5;
    // Level 3 on an empty record pads two empty entries before the new one.
    chooseUpdate ("fw", 5, 3, "3.1.4");
    window.handleButton (1);
    window.handleButton (1);
    window.setNextStep (4);
    window.wizardButtons[1]->onClick();

    const auto text = window.versionRecordFile.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";
    // The note is written before the level array.
    EXPECT_LT (text.indexOf ("\"note\""), text.indexOf ("\"level\""));

    const auto record = juce::JSON::parse (text);
    ASSERT_EQ (record["level"].size(), 3);
    for (int i : { 0, 1 })
    {
        EXPECT_EQ (record["level"][i]["version"].toString(), "");
        EXPECT_EQ (record["level"][i]["date"].toString(), "");
        EXPECT_EQ (record["level"][i]["description"].toString(), "");
    }
    EXPECT_EQ (record["level"][2]["version"].toString(), "3.1.4");
    EXPECT_EQ (record["level"][2]["date"].toString(), "today");

    // The text after the last brace is the body of the new entry, where the keys follow in
    // version, date, description order.
    const auto last = text.fromLastOccurrenceOf ("{", false, false);
    EXPECT_LT (last.indexOf ("\"version\""), last.indexOf ("\"date\""));
    EXPECT_LT (last.indexOf ("\"date\""), last.indexOf ("\"description\""));
}

TEST_F (FirmwareWizard, FinishThatCannotWriteKeepsThePreviousRecordAndSaysSo)
{
    juce::StringArray logged;
    // Collects log messages so the test can count them.
    window.logMessage = [&] (const juce::String& m) { logged.add (m); };
    window.systemType = 3;
    chooseUpdate ("fw", 3, 1, "2.0.0");
    window.handleButton (1);
    window.handleButton (1);
    window.setNextStep (4);

    // The record's place is taken by a folder: the write fails and the folder stays.
    const auto previous = window.versionRecordFile;
    previous.deleteFile();
    // A folder with a file inside takes the record's place.
    previous.createDirectory();
    previous.getChildFile ("inside").replaceWithText ("kept");
    window.wizardButtons[1]->onClick();
    // Exactly one message, naming the record file.
    EXPECT_EQ (logged.size(), 1);
    EXPECT_TRUE (logged[0].contains ("vFirmware.json"));
    EXPECT_EQ (previous.getChildFile ("inside").loadFileAsString(), "kept");
    EXPECT_EQ (window.currentStep, 0) << "the wizard still closes";
}

namespace
{
// Reads one pixel as a 0xAARRGGBB value.
juce::uint32 argb (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }

// Scans the area row by row and stops at the first pixel of exactly that colour; there is no
// tolerance, so antialiased text is found only by its fully coloured pixels.
bool hasColourIn (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (argb (image, x, y) == colour)
                return true;
    return false;
}
} // namespace

TEST_F (FirmwareWizard, PaintsEachStep)
{
    auto render = [this] (const char* name)
    {
        // Ending the animations first puts every animated component at its final place, so the
        // pixel checks do not depend on timing.
        window.animator.cancelAllAnimations (true);
        window.dropZone.pictureAnimator.cancelAllAnimations (true);
        return testsupport::renderToPng (window, 800, 600, "maintenance", name);
    };
    auto expectDots = [] (const juce::Image& image, int current)
    {
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ (argb (image, 35, 125 + 30 * j), j == current ? 0xffff9010u : j > current ? 0xff555555u : 0xffaaaaaau)
                << "dot " << j << " at step " << current;
    };

    window.systemType = 3;
    window.installedVersions = { "1.0.0" };
    chooseUpdate ("fw", 3, 1, "1.2.0");
    auto step0 = render ("wizard_step0_chosen");
    EXPECT_EQ (argb (step0, 5, 5), 0xff222222u);
    expectDots (step0, 0);
    EXPECT_EQ (argb (step0, 210, 300), 0xff111111u) << "the drop zone";
    EXPECT_EQ (argb (step0, 201, 300), 0xffff9010u) << "its frame, solid once a file is chosen";
    EXPECT_TRUE (hasColourIn (step0, { 40, 30, 300, 40 }, 0xffffffffu)) << "the title";

    window.handleButton (1);
    auto step1 = render ("wizard_step1_compatible");
    expectDots (step1, 1);
    EXPECT_EQ (argb (step1, 600, 460), 0xff111111u) << "the panel";
    EXPECT_TRUE (hasColourIn (step1, { 220, 250, 200, 40 }, 0xffffa500u)) << "the file name in orange";
    EXPECT_TRUE (hasColourIn (step1, { 380, 150, 200, 40 }, 0xff00c504u)) << "the version in green";

    window.setNextStep (0);
    chooseUpdate ("fw", 3, 1, "0.9.0");
    window.handleButton (1);
    auto older = render ("wizard_step1_incompatible");
    EXPECT_TRUE (hasColourIn (older, { 380, 150, 200, 40 }, 0xffff0000u)) << "the version in red";
    EXPECT_FALSE (window.wizardButtons[1]->isEnabled());

    // A file name wider than the line breaks at the line's end, not across the panel's frame.
    window.setNextStep (0);
    chooseUpdate (juce::String::repeatedString ("long-update-name-", 5), 3, 1, "0.9.0");
    window.handleButton (1);
    auto longName = render ("wizard_step1_long_name");
    EXPECT_TRUE (hasColourIn (longName, { 220, 250, 500, 50 }, 0xffffa500u)) << "the file name in orange";
    // Counts pixels in the strip from x 722 to 748 and y 250 to 349 that differ from the panel
    // colour; any text there ran past the lines' width.
    int outside = 0;
    for (int y = 250; y < 350; ++y)
        for (int x = 722; x < 749; ++x)
            outside += argb (longName, x, y) != 0xff111111u ? 1 : 0;
    EXPECT_EQ (outside, 0) << "text right of the lines' width";

    window.setNextStep (0);
    chooseUpdate ("fw", 3, 2, "1.2.0");
    window.handleButton (1);
    window.handleButton (1);
    auto uploading = render ("wizard_step2_uploading");
    expectDots (uploading, 2);
    // At step 2 with level 2, the second bar's track is still empty.
    EXPECT_EQ (argb (uploading, 715, 455), 0xff777777u) << "the second bar's empty track";
    EXPECT_TRUE (hasColourIn (uploading, { 275, 370, 400, 50 }, 0xffffffffu)) << "the status line above the bars";

    // showUploadComplete sends the emblem to the corner, 75 by 75 at x 650.
    window.showUploadComplete();
    auto complete = render ("wizard_step2_upload_complete");
    EXPECT_TRUE (hasColourIn (complete, { 275, 300, 400, 150 }, 0xffffa500u)) << "Program in orange";
    EXPECT_EQ (window.progressEmblem.getBounds(), juce::Rectangle<int> (650, 125, 75, 75));

    window.setNextStep (3);
    auto programming = render ("wizard_step3");
    expectDots (programming, 3);
    EXPECT_TRUE (hasColourIn (programming, { 420, 380, 120, 30 }, 0xffffffffu)) << "Programming";

    window.setNextStep (4);
    // The pixel at 257, 457 shows the link state: red while unlinked, green once linked.
    window.interfaceLinked = false;
    auto rebooting = render ("wizard_step4_mix_off");
    expectDots (rebooting, 4);
    EXPECT_EQ (argb (rebooting, 257, 457), 0xffff0000u);
    // At reboot the emblem is centred at 150 by 150.
    EXPECT_EQ (window.progressEmblem.getBounds(), juce::Rectangle<int> (400, 175, 150, 150));
    window.interfaceLinked = true;
    auto linked = render ("wizard_step4_mix_on");
    EXPECT_EQ (argb (linked, 257, 457), 0xff00ff00u);
}

TEST_F (FirmwareWizard, AStepChangeStopsTheEmblemsMoveWhereItIs)
{
    window.systemType = 3;
    chooseUpdate ("fw", 3, 1, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
    window.showUploadComplete();
    // Ending the animation puts the emblem in the corner before the move is tested.
    window.animator.cancelAllAnimations (true);
    ASSERT_EQ (window.progressEmblem.getBounds(), juce::Rectangle<int> (650, 125, 75, 75));

    // Reboot moves the emblem from the corner to the centre; the wizard goes back to
    // the file choice (Finish, or the next opening) while that move still runs.
    window.setNextStep (4);
    // Going to step 4 starts the emblem's move from the corner to the centre.
    ASSERT_TRUE (window.animator.isAnimating (&window.progressEmblem));
    window.setNextStep (0);
    // Leaving for step 0 stops that move where it is instead of letting it run to the centre.
    EXPECT_FALSE (window.animator.isAnimating (&window.progressEmblem));

    // Whatever the animator still had to do is over now; the emblem stays hidden.
    window.animator.cancelAllAnimations (true);
    const auto shot = testsupport::renderToPng (window, 800, 600, "maintenance", "wizard_step0_after_reboot");
    EXPECT_FALSE (window.progressEmblem.isVisible());
    EXPECT_EQ (argb (shot, 410, 250), 0xff111111u) << "the drop zone, where the emblem's centre place is";
}
