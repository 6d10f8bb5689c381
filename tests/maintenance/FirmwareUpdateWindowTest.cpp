#include <gtest/gtest.h>
#include "maintenance/FirmwareUpdateWindow.h"
#include "support/TestEnvironment.h"

namespace
{
struct FirmwareWizard : ::testing::Test
{
    FirmwareWizard()
    {
        window.workFolder = scratch.dir;
        window.versionRecordFile = scratch.dir.getChildFile ("vFirmware.json");
        window.versionRecordFile.replaceWithText (R"({"note":"","level":[
            {"version":"1.0.0","date":"a","description":"A"},
            {"version":"1.0.0","date":"b","description":"B"},
            {"version":"1.0.0","date":"c","description":"C"}]})");
        window.setSize (800, 600);
        window.askConfirmation = [this] (auto&, auto&, auto&, auto&) { ++questions; return answer; };
    }

    void chooseUpdate (const juce::String& name, int type, int level, const juce::String& version)
    {
        const auto file = scratch.dir.getChildFile (name + ".qzt");
        const auto manifest = "{\"type\":" + juce::String (type) + ",\"level\":" + juce::String (level)
                            + ",\"version\":\"" + version + "\",\"date\":\"today\",\"description\":\"new\",\"note\":\"n\"}";
        juce::ZipFile::Builder builder;
        builder.addEntry (new juce::MemoryInputStream (manifest.toRawUTF8(), manifest.getNumBytesAsUTF8(), true), 0, name + ".json", {});
        builder.addEntry (new juce::MemoryInputStream ("IMG", 3, true), 0, name + ".krw", {});
        file.deleteFile();
        juce::FileOutputStream out (file);
        builder.writeToStream (out, nullptr);
        out.flush();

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
    EXPECT_EQ (window.updateFileName, "fw");
}

TEST_F (FirmwareWizard, CompatibleUpdateOffersUpdateWithOneBarPerLevel)
{
    window.systemType = 3;
    window.installedVersions = { "1.0.0", "1.0.0" };
    chooseUpdate ("fw", 3, 2, "1.1.0");
    window.handleButton (1);

    EXPECT_EQ (window.currentStep, 1);
    EXPECT_EQ (window.level, 2);
    EXPECT_TRUE (nextEnabled());
    EXPECT_EQ (window.wizardButtons[1]->getButtonText(), "Update");
    ASSERT_EQ (window.progressBars.size(), 2);
    EXPECT_EQ (window.progressLabels[0]->getText(), "1.  ");
    EXPECT_EQ (window.progressLabels[1]->getText(), "2.  ");
    EXPECT_TRUE (window.imageFile.existsAsFile());
    EXPECT_EQ (window.imageFile.loadFileAsString(), "IMG");

    window.handleButton (1);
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
        window.setNextStep (0);
        window.level = 7;
        chooseUpdate ("fw", c.type, 1, c.version);
        window.handleButton (1);
        EXPECT_EQ (window.currentStep, 1);
        EXPECT_FALSE (nextEnabled()) << c.version;
        EXPECT_TRUE (window.resultLine1.getText().contains (c.firstLineHas)) << window.resultLine1.getText();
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
    EXPECT_EQ (window.progressLabels[0]->getText(), "");

    window.setNextStep (1); // same step: nothing, files stay
    EXPECT_TRUE (window.imageFile.existsAsFile());
}

TEST_F (FirmwareWizard, FaderControllerStageByInterfaceType)
{
    window.systemType = 1;
    chooseUpdate ("fw", 1, 3, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
    window.showFaderControllerStage();
    EXPECT_EQ (window.currentStep, 4);
    EXPECT_EQ (window.wizardButtons[1]->getButtonText(), "Finish");

    window.setNextStep (0);
    window.systemType = 3;
    chooseUpdate ("fw", 3, 3, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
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
    window.userTriedToCloseWindow();
    EXPECT_EQ (questions, 0);
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::closeUpdate);

    chooseUpdate ("fw", 0, 1, "1.0.0");
    window.handleButton (1);
    window.handleButton (1);
    window.progress[0] = 0.5;
    window.requestCode = 99;
    answer = false;
    window.handleButton (0);
    EXPECT_EQ (questions, 1);
    EXPECT_EQ (window.currentStep, 2);
    EXPECT_EQ (window.requestCode, 99);

    answer = true;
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
    window.setNextStep (4);
    window.wizardButtons[1]->onClick();

    const auto record = juce::JSON::parse (window.versionRecordFile.loadFileAsString());
    EXPECT_EQ (record["note"].toString(), "n");
    ASSERT_EQ (record["level"].size(), 3);
    EXPECT_EQ (record["level"][1]["version"].toString(), "2.5.0");
    EXPECT_EQ (record["level"][0]["date"].toString(), "a");
    EXPECT_EQ (window.currentStep, 0);
    EXPECT_EQ (window.requestCode, FirmwareUpdateWindow::closeUpdate);
    EXPECT_FALSE (window.manifestFile.exists());
}
