/*
 * Runs the firmware update through the controller built by ControllerRig. The version view opens
 * the update window, a .qzt file is dropped on its drop zone, the wizard buttons advance the
 * steps, and MIDI triples fed to handleMessage play the interface's replies. FirmwareRun holds the
 * shared state: it opens the interface output, answers each confirmation with a preset answer
 * while counting the questions, and seeds the versions record so tests can see what Finish writes
 * and what a close leaves alone. The first test steps both controller timers until the transfer
 * ends; the second closes the window from its title bar at each step.
 */
#include <gtest/gtest.h>
#include "support/ControllerRig.h"
#include "support/InterfaceReports.h"
#include "support/QztFixture.h"

// The firmware update through the controller, with the fake MIDI seam playing
// the interface: from the drop to Finish, and the window's title-bar close.
namespace
{
struct FirmwareRun : testsupport::ControllerRig
{
    FirmwareRun()
    {
        openInterfaceOutput();
        // Replaces the dialog with a counter: each question adds one to questions and returns
        // answer, so no modal window blocks the test.
        c->firmwarePage.askConfirmation = [this] (auto&, auto&, auto&, auto&) { ++questions; return answer; };
        // Seeds the record with three entries so the tests can see which one an update replaces
        // and that a close replaces none.
        record().replaceWithText (recordBefore);
    }

    juce::File record() const { return c->firmwareVersionsFile; }
    // The staging folder sits beside the versions record as "Firmware unpack"; tests count its
    // children to see whether unpacked files were removed.
    juce::File staging() const { return record().getParentDirectory().getChildFile ("Firmware unpack"); }

    /** The interface's report, as its input port delivers it. */
    void report (const std::vector<testsupport::MidiTriple>& messages)
    {
        // Each triple becomes a three-byte MidiMessage, delivered the way the input port's
        // callback would deliver it.
        for (auto& m : messages)
            c->handleMessage (MidiCallbackMessage (juce::MidiMessage (m[0], m[1], m[2])));
    }

    /** Opens the window from the version page and drops a fresh update file on it. */
    void openAndDrop (int level, const juce::String& version = "2.5.0")
    {
        // Setting requestCode, then sending and dispatching the change message at once, makes the
        // controller react as it would to the version page's request.
        c->versionView.requestCode = VersionViewComponent::openFirmwareUpdate;
        c->versionView.sendChangeMessage();
        c->versionView.dispatchPendingMessages();

        // A 600-byte image gives three 256-byte blocks, the last one 600 − 512 = 88 bytes long.
        const auto file = testsupport::writeUpdate (scratch.dir, "fw",
                                                    testsupport::qztManifest (c->firmwarePage.systemType, level, version),
                                                    testsupport::qztImage (600));
        auto& zone = c->firmwarePage.dropZone;
        // The assertion stops the test here if the zone would not take the path.
        ASSERT_TRUE (zone.isInterestedInFileDrag ({ file.getFullPathName() }));
        // Enter comes before the drop, as in a real drag.
        zone.fileDragEnter ({ file.getFullPathName() }, 10, 10);
        zone.filesDropped ({ file.getFullPathName() }, 10, 10);
    }

    void press (int button)
    {
        // handleButton may post messages; dispatching them lets the step change finish before the
        // caller checks it.
        c->firmwarePage.handleButton (button);
        c->firmwarePage.dispatchPendingMessages();
    }

    /** The block ends the interface received. */
    int blockEndsSent()
    {
        return testsupport::countFirmwareMessages (testsupport::firmwareMessages (sentBytes()), FirmwareTransfer::blockEnd);
    }

    bool tabsEnabled() const
    {
        // A tab counts as off if it is disabled or drawn faded, so both its state and its look are
        // checked.
        for (auto* tab : c->topMenu.tabButtons)
            if (! tab->isEnabled() || tab->getAlpha() < 0.99f)
                return false;
        return true;
    }

    bool mixButtonOn (int i) const { return c->mixView.buttonBar.mixButtons[i]->getToggleState(); }

    static constexpr const char* recordBefore =
        "{\"level\": [{\"version\": \"1.0.0\", \"date\": \"1 Jan 2025\", \"description\": \"comm\"},"
        " {\"version\": \"1.1.0\", \"date\": \"2 Jan 2025\", \"description\": \"master\"},"
        " {\"version\": \"1.2.0\", \"date\": \"3 Jan 2025\", \"description\": \"slave\"}]}";

    // Number of confirmation questions asked so far.
    int questions = 0;
    // What every confirmation question answers.
    bool answer = false;
};
} // namespace

TEST (FirmwareUpdateRun, LevelOneFromTheDropToFinish)
{
    FirmwareRun t;
    auto& c = *t.c;
    auto& page = c.firmwarePage;

    t.openAndDrop (1);
    EXPECT_TRUE (c.firmwareWindow.isVisible());
    EXPECT_FALSE (t.tabsEnabled());
    EXPECT_FALSE (c.versionView.backButton.isEnabled());

    t.press (1);   // Next: the check
    ASSERT_EQ (page.currentStep, 1);
    ASSERT_TRUE (page.wizardButtons[1]->isEnabled()) << page.resultLine1.getText();
    t.press (1);   // Update: request 1 starts the transfer
    ASSERT_EQ (page.currentStep, 2);
    ASSERT_TRUE (c.firmwareTransfer.isRunning());
    // 600 bytes in 256-byte blocks gives three.
    EXPECT_EQ (c.firmwareTransfer.getBlocksTotal(), 3) << "whole 256-byte blocks, the last one partial";

    // The interface acknowledges every step it waits on; the controller's two
    // clocks run as they would, the message tick after every high-resolution one.
    double midwayProgress = -1.0;
    // At most 20000 rounds, so a transfer that never ends fails the test instead of hanging. Each
    // round runs one high-resolution tick, then replies if needed, then runs the message timer.
    for (int tick = 0; tick < 20000 && c.firmwareTransfer.isRunning(); ++tick)
    {
        t.hiResTicks (1);
        const int step = c.firmwareTransfer.currentStep();
        // A reply is sent only at an odd step other than lastQueued, and only after the upload
        // queue has drained.
        if (step % 2 == 1 && step != FirmwareTransfer::lastQueued && c.queues.FirmwareUploadQueue.getCount() == 0)
            t.report (testsupport::firmwareAcknowledgement());
        c.timerCallback();
        // Progress is sampled once, right after the second of three block ends, to show the bar
        // moves between 0 and 1 rather than jumping.
        if (t.blockEndsSent() == 2 && midwayProgress < 0.0)
            midwayProgress = page.progress[0];
    }
    ASSERT_FALSE (c.firmwareTransfer.isRunning());
    EXPECT_EQ (t.blockEndsSent(), 3);
    EXPECT_GT (midwayProgress, 0.0);
    EXPECT_LT (midwayProgress, 1.0);
    EXPECT_DOUBLE_EQ (page.progress[0], 1.0);
    EXPECT_EQ (page.currentStep, 4);
    EXPECT_EQ (page.wizardButtons[1]->getButtonText(), "Finish");
    EXPECT_FALSE (page.progressEmblem.spinning);

    // Calls the Finish button's click handler directly.
    page.wizardButtons[1]->onClick();   // Finish
    page.dispatchPendingMessages();
    EXPECT_EQ (page.currentStep, 0);
    EXPECT_FALSE (c.firmwareWindow.isVisible());
    EXPECT_TRUE (t.tabsEnabled());
    EXPECT_TRUE (c.versionView.backButton.isEnabled());

    // The level-1 update replaced the first entry with the manifest's values and the note; the
    // other two keep the seeded values.
    const auto record = juce::JSON::parse (t.record());
    EXPECT_EQ (record["note"].toString(), "update note");
    ASSERT_EQ (record["level"].size(), 3);
    EXPECT_EQ (record["level"][0]["version"].toString(), "2.5.0");
    EXPECT_EQ (record["level"][0]["date"].toString(), "12 Mar 2026");
    EXPECT_EQ (record["level"][1]["version"].toString(), "1.1.0");
    EXPECT_EQ (record["level"][2]["description"].toString(), "slave");
    // Finish emptied the staging folder.
    EXPECT_EQ (t.staging().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (FirmwareUpdateRun, TitleBarCloseAtEveryStep)
{
    FirmwareRun t;
    auto& c = *t.c;
    auto& page = c.firmwarePage;
    // Opens the window again through the version page.
    auto reopen = [&]
    {
        c.versionView.requestCode = VersionViewComponent::openFirmwareUpdate;
        c.versionView.sendChangeMessage();
        c.versionView.dispatchPendingMessages();
        EXPECT_TRUE (c.firmwareWindow.isVisible());
    };
    // A closed window keeps its step while the tabs and the back button work again.
    auto closedKeeping = [&] (int step)
    {
        EXPECT_FALSE (c.firmwareWindow.isVisible()) << step;
        EXPECT_EQ (page.currentStep, step);
        EXPECT_TRUE (t.tabsEnabled()) << step;
        EXPECT_TRUE (c.versionView.backButton.isEnabled()) << step;
    };

    // Step 0: hidden without a question, and shown again as it was.
    t.openAndDrop (1);
    c.firmwareWindow.closeButtonPressed();
    closedKeeping (0);
    EXPECT_EQ (t.questions, 0);

    // Step 1: the step and the unpacked files stay.
    reopen();
    t.openAndDrop (1);
    t.press (1);
    ASSERT_EQ (page.currentStep, 1);
    c.firmwareWindow.closeButtonPressed();
    // The close posts its work, so pending messages are dispatched before the check.
    page.dispatchPendingMessages();
    closedKeeping (1);
    // Both unpacked files stay for when the window is shown again.
    EXPECT_EQ (t.staging().getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_EQ (page.level, 1);

    // Steps 2 and 3 ask as Cancel does. "No" keeps the window and the transfer.
    reopen();
    t.press (1);
    ASSERT_EQ (page.currentStep, 2);
    ASSERT_TRUE (c.firmwareTransfer.isRunning());
    for (int step : { 2, 3 })
    {
        // setNextStep forces the step without running the transfer up to it.
        page.setNextStep (step);
        t.answer = false;
        const int asked = t.questions;
        c.firmwareWindow.closeButtonPressed();
        page.dispatchPendingMessages();
        EXPECT_EQ (t.questions, asked + 1);
        EXPECT_TRUE (c.firmwareWindow.isVisible());
        EXPECT_EQ (page.currentStep, step);
        EXPECT_TRUE (c.firmwareTransfer.isRunning());
    }

    // "Yes" stops the transfer and returns to step 0, never to the reboot step.
    t.answer = true;
    c.firmwareWindow.closeButtonPressed();
    page.dispatchPendingMessages();
    closedKeeping (0);
    EXPECT_FALSE (c.firmwareTransfer.isRunning());
    EXPECT_EQ (page.level, 0);
    EXPECT_EQ (t.staging().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (t.mixButtonOn (17));

    // Step 4: hidden, and Finish is still there when it comes back.
    reopen();
    t.openAndDrop (2);
    t.press (1);
    t.press (1);
    // Jumps to the reboot step without waiting for the interface.
    page.setNextStep (4);
    const int asked = t.questions;
    c.firmwareWindow.closeButtonPressed();
    closedKeeping (4);
    // Step 4 hides without asking.
    EXPECT_EQ (t.questions, asked);
    reopen();
    EXPECT_EQ (page.wizardButtons[1]->getButtonText(), "Finish");
    EXPECT_EQ (juce::JSON::parse (t.record())["level"][1]["version"].toString(), "1.1.0") << "nothing recorded by a close";
}
