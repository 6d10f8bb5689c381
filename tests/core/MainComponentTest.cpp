/*
 * Starts the main controller against a scratch shared folder and resources folder, then checks
 * what construction leaves behind: window size, log lines, the settings file, copied resources,
 * fader addressing, pipes and a running MIDI thread. Each test builds a FreshStart first, so the
 * environment variables point at the scratch folders before MainComponent reads them. Later tests
 * drive the layout, the tab-to-page table, settings loading and repair, key handling, the close
 * buttons of secondary windows and the strip layout for a system size and console type. Destroying
 * the controller is expected to write a closing log line and leave the pipe folder empty.
 */
#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "support/TestEnvironment.h"
#include "common/PlatformPaths.h"

namespace
{
/** A fresh shared-documents folder (and resources) for one controller. */
struct FreshStart
{
    // The constructor body runs after scratch is built, so its folder already exists; only
    // Resources is created here, and the shared folder itself is left absent, which is the
    // first-start case.
    FreshStart()
    {
        shared = scratch.dir.getChildFile ("shared");
        resources = scratch.dir.getChildFile ("Resources");
        resources.createDirectory();
        // Two small resource files with nonempty text; the first test expects them copied to
        // Tutorials and models under the shared folder.
        resources.getChildFile ("Manual.pdf").replaceWithText ("pdf");
        resources.getChildFile ("desk.json").replaceWithText ("{}");
        // The third argument 1 makes setenv overwrite any value an earlier test left in place.
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_RESOURCES", resources.getFullPathName().toRawUTF8(), 1);
    }
    ~FreshStart() { unsetenv ("CORVALA_RESOURCES"); }

    // Folder where the controller keeps corvala.cfg and the other default files; tests that seed
    // settings create it themselves before constructing the controller.
    juce::File defaults() const { return shared.getChildFile ("Corvala/Default files"); }

    testsupport::ScratchFolder scratch;
    juce::File shared, resources;
};
} // namespace

TEST (MainComponent, FirstStartCreatesFoldersFilesAndLogs)
{
    FreshStart f;
    {
        // Inner scope, so the controller is destroyed before the closing-log and pipe checks after
        // it.
        MainComponent controller;
        EXPECT_EQ (controller.getWidth(), 1024);
        EXPECT_EQ (controller.getHeight(), 760);

        // The first start logs too.
        const auto log = f.shared.getChildFile ("Corvala/corvala.log").loadFileAsString();
        EXPECT_TRUE (log.contains (": corvala.log opened\n")) << log;

        // Defaults written while no window holds the controller: no window elements.
        auto xml = juce::parseXML (f.defaults().getChildFile ("corvala.cfg"));
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getChildByName ("WINDOWWIDTH"), nullptr);
        EXPECT_EQ (xml->getChildByName ("SYSTEMSIZE")->getIntAttribute ("Size"), 96);
        EXPECT_EQ (controller.systemSize, 96);
        EXPECT_EQ (controller.loadConfig (1), 0);

        EXPECT_TRUE (f.shared.getChildFile ("Corvala/Tutorials/Manual.pdf").existsAsFile());
        EXPECT_TRUE (f.shared.getChildFile ("Corvala/models/desk.json").existsAsFile());
        // With the default system size of 96, indices 0 to 95 map to themselves and index 96
        // yields 0.
        EXPECT_EQ (controller.queues.getFaderAddress (95), 95);
        EXPECT_EQ (controller.queues.getFaderAddress (96), 0);
        EXPECT_EQ (controller.consoleState.positionCap.load(), 989);
        EXPECT_EQ (controller.configLoadMode, 1);
        EXPECT_TRUE (controller.mixView.isVisible());
        // The server pipes exist, private to the user, while the controller runs.
        const auto fifo = juce::File (PlatformPaths::pipePath ("FromCorvalaToArkbaseFaderDataPipe_out"));
        EXPECT_TRUE (fifo.exists());
        EXPECT_TRUE (controller.midiThread.isThreadRunning());
    }
    // Read after the destructor has run: the log's last line is the close message, and the pipe
    // folder holds no files or directories.
    const auto log = f.shared.getChildFile ("Corvala/corvala.log").loadFileAsString();
    EXPECT_TRUE (log.trimEnd().endsWith (": Close Corvala"));
    EXPECT_EQ (PlatformPaths::pipeFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (MainComponent, LayoutAndPageTable)
{
    FreshStart f;
    MainComponent controller;
    // resized() is called directly because no window gives the controller its bounds; the menu
    // takes the top 84 pixels and every page starts at y 84.
    controller.resized();
    EXPECT_EQ (controller.topMenu.getBounds(), juce::Rectangle<int> (0, 0, 1024, 84));
    EXPECT_EQ (controller.fileView.getBounds(), juce::Rectangle<int> (0, 84, 1024, 675));
    EXPECT_EQ (controller.recallView.getBounds(), juce::Rectangle<int> (0, 84, 1024, 760));

    // Each pair is a tab number and the page it should show; tabs 5 and 12 both map to the mix
    // view.
    const std::pair<int, juce::Component*> pages[] = {
        { 5, &controller.mixView }, { 12, &controller.mixView }, { 3, &controller.setupViewport },
        { 14, &controller.electricalView }, { 1, &controller.recallView } };
    for (auto [tab, page] : pages)
    {
        controller.topMenu.currentTab = tab;
        controller.showPageForCurrentTab();
        EXPECT_EQ (controller.currentPage, page) << tab;
        EXPECT_TRUE (page->isVisible()) << tab;
    }
    // The last tab shown is 1, so the mix view shown for tabs 5 and 12 is hidden again once the
    // recall view takes over.
    EXPECT_FALSE (controller.mixView.isVisible());
}

TEST (MainComponent, ExistingSettingsAreLoadedAndAnotherVersionRewritten)
{
    FreshStart f;
    // The seeded settings carry a foreign version string, size 24, type -4, tolerance 2.5 and high
    // score 300; the values are kept and only the version is rewritten.
    f.defaults().createDirectory();
    f.defaults().getChildFile ("corvala.cfg").replaceWithText (
        "<corvalaDataTag><CORVALAVERSION Version=\"old\"/><SYSTEMSIZE Size=\"24\"/><SYSTEMTYPE Type=\"-4\"/>"
        "<TOLERANCE Tolerance=\"2.5\"/><SYSTEMHIGHSCORE Highscore=\"300\"/></corvalaDataTag>");
    f.defaults().getChildFile ("target.json").replaceWithText ("");

    MainComponent controller;
    EXPECT_EQ (controller.systemSize, 24);
    // A stored type of -4 comes back as consoleType -1.
    EXPECT_EQ (controller.consoleType, -1);
    EXPECT_DOUBLE_EQ (controller.configView.tolerance, 2.5);
    // The one stored tolerance reaches both the config view and the recall view.
    EXPECT_DOUBLE_EQ (controller.recallView.tolerancePercent, 2.5);
    EXPECT_EQ (controller.mixView.corvatrisGame.highScore, 300);

    auto xml = juce::parseXML (f.defaults().getChildFile ("corvala.cfg"));
    EXPECT_EQ (xml->getChildByName ("CORVALAVERSION")->getStringAttribute ("Version"), controller.runningVersion);
    EXPECT_EQ (controller.loadConfig (1), 0);
    // An existing default file, even an empty one, is left alone.
    EXPECT_EQ (f.defaults().getChildFile ("target.json").getSize(), 0);
}

TEST (MainComponent, InvalidSettingsAreReplacedByDefaults)
{
    FreshStart f;
    f.defaults().createDirectory();
    // 97 is not an accepted size, so the whole file is rewritten with defaults and systemSize
    // falls back to 96.
    f.defaults().getChildFile ("corvala.cfg").replaceWithText (
        "<corvalaDataTag><SYSTEMSIZE Size=\"97\"/></corvalaDataTag>");
    MainComponent controller;
    EXPECT_EQ (controller.systemSize, 96);
    auto xml = juce::parseXML (f.defaults().getChildFile ("corvala.cfg"));
    EXPECT_EQ (xml->getChildByName ("SYSTEMSIZE")->getIntAttribute ("Size"), 96);

    // A settings file deleted while running: the next save writes defaults first.
    controller.systemSize = 48;
    f.defaults().getChildFile ("corvala.cfg").deleteFile();
    // saveConfig finds no file, writes defaults first (taking systemSize from 48 back to 96), and
    // the new file includes a LASTSECTION element.
    controller.saveConfig();
    EXPECT_EQ (controller.systemSize, 96);
    EXPECT_NE (juce::parseXML (f.defaults().getChildFile ("corvala.cfg"))->getChildByName ("LASTSECTION"), nullptr);
}

TEST (MainComponent, KeysAndInputOpener)
{
    FreshStart f;
    MainComponent controller;
    controller.logger.logMessage ("something");
    // 'K' empties the log down to the cleared notice yet keyPressed still returns false; 'x'
    // returns false too.
    EXPECT_FALSE (controller.keyPressed (juce::KeyPress ('K')));
    const auto log = f.shared.getChildFile ("Corvala/corvala.log").loadFileAsString();
    EXPECT_TRUE (log.contains ("Log cleared."));
    EXPECT_FALSE (log.contains ("something"));
    EXPECT_FALSE (controller.keyPressed (juce::KeyPress ('x')));

    // shiftDown follows the shift flag of the modifier keys passed in.
    controller.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (controller.shiftDown);

    // An index that names no port entry does nothing.
    controller.statusView.pendingInputIndex = 500;
    controller.statusView.openInputCallback ("no-such-device");
    EXPECT_TRUE (f.shared.getChildFile ("Corvala/corvala.log").loadFileAsString().contains ("MIDI input index out of range: 500"));
}

TEST (MainComponent, SecondaryWindowsCloseButtons)
{
    FreshStart f;
    MainComponent controller;
    controller.sequencerWindow.setVisible (true);
    controller.sequencerWindow.closeButtonPressed();
    EXPECT_FALSE (controller.sequencerWindow.isVisible());

    controller.topMenu.setAllTabsEnabled (false);
    // With all tabs disabled and a pending firmware request, closing the firmware window sets
    // requestCode to 0, hides the window and enables tab 3 again.
    controller.firmwarePage.requestCode = 1;
    controller.firmwareWindow.closeButtonPressed();
    EXPECT_EQ (controller.firmwarePage.requestCode, 0);
    EXPECT_FALSE (controller.firmwareWindow.isVisible());
    EXPECT_TRUE (controller.topMenu.tabButtons[3]->isEnabled());
}

TEST (MainComponent, StripLayoutFollowsSizeAndType)
{
    FreshStart f;
    MainComponent controller;
    // At the default size of 96 the adjust view gets one slider, number label and value label per
    // strip.
    controller.layoutStripsForSystemSize();
    EXPECT_EQ (controller.adjustView.sliders.size(), 96);
    EXPECT_EQ (controller.adjustView.numberLabels.size(), 96);
    EXPECT_EQ (controller.adjustView.valueLabels.size(), 96);

    // Size 48 with type 2: lamps 0 to 47 stay visible and lamp 48 is hidden, tab 1 is hidden and
    // tab 5 shown, and the electrical view expects six banks.
    controller.systemSize = 48;
    controller.consoleType = 2;
    controller.layoutStripsForSystemSize();
    EXPECT_EQ (controller.adjustView.sliders.size(), 48);
    EXPECT_TRUE (controller.statusView.channelLamps[47]->isVisible());
    EXPECT_FALSE (controller.statusView.channelLamps[48]->isVisible());
    EXPECT_FALSE (controller.topMenu.isTabVisible (1));
    EXPECT_TRUE (controller.topMenu.isTabVisible (5));
    EXPECT_EQ (controller.electricalView.expectedBanks, 6);

    // Types 4 and 0 toggle tabs 1 and 5: type 4 hides both, type 0 shows only tab 1.
    controller.consoleType = 4;
    controller.layoutStripsForSystemSize();
    EXPECT_FALSE (controller.topMenu.isTabVisible (1));
    EXPECT_FALSE (controller.topMenu.isTabVisible (5));

    controller.consoleType = 0;
    controller.layoutStripsForSystemSize();
    EXPECT_TRUE (controller.topMenu.isTabVisible (1));
    EXPECT_FALSE (controller.topMenu.isTabVisible (5));

    // Family names: 5 gives "Z84" while 7 and -1 both give "BOOT"; laying out with type 5 copies
    // the name into the version view.
    EXPECT_EQ (MainComponent::consoleFamilyName (5), "Z84");
    EXPECT_EQ (MainComponent::consoleFamilyName (7), "BOOT");
    EXPECT_EQ (MainComponent::consoleFamilyName (-1), "BOOT");
    controller.consoleType = 5;
    controller.layoutStripsForSystemSize();
    EXPECT_EQ (controller.versionView.interfaceName, "Z84");
}
