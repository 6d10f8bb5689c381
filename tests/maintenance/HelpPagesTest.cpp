/*
 * Checks the version and server help pages by setting their public fields directly, then reading
 * back label texts, bounds and request codes. Each click is followed by a short message-loop run,
 * because JUCE's triggerClick posts the click and the page records its request only once that
 * message is handled.
 */
#include <gtest/gtest.h>
#include "maintenance/ServerViewComponent.h"
#include "maintenance/VersionViewComponent.h"
#include "common/PlatformPaths.h"
#include "support/TestEnvironment.h"

namespace
{
// Runs the message loop for up to 30 ms, so the click posted by triggerClick reaches the button's
// handler before the test reads requestCode.
void deliver() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }
}

TEST (VersionPage, BoardRowsByFamilyWithValuesFromTheRecord)
{
    juce::Component parent;
    parent.setSize (1024, 760);
    VersionViewComponent page;
    parent.addAndMakeVisible (page);
    page.setSize (1024, 672);
    page.softwareVersion = " V2.8.2.0 Build x";
    page.versionRecord = juce::JSON::parse (R"({"level":[{"date":"d0","description":"first"},{"date":"d1","description":"second"}]})");
    page.installedVersions = { "1.2.3" };

    page.interfaceType = 2;
    page.interfaceName = "Flying Fader";
    page.updateVersionTexts();
    // Labels come as two heading labels, nine per board and three for the software row; type 2 has
    // one board, so 2 + 9 + 3 = 14.
    ASSERT_EQ (page.versionLabels.size(), 2 + 9 + 3);
    EXPECT_EQ (page.versionLabels[0]->getText(), "QUON Flying Fader Firmware");
    EXPECT_EQ (page.versionLabels[2]->getText(), "Current pelvo3 version ");
    // Index 2 + 6 is the first board's installed-version value, taken from installedVersions[0]; 2
    // + 7 is its date, taken from the record's first level entry.
    EXPECT_EQ (page.versionLabels[8]->getText(), "1.2.3");
    EXPECT_EQ (page.versionLabels[9]->getText(), "d0");
    EXPECT_EQ (page.versionLabels[13]->getText(), " V2.8.2.0 Build x");
    EXPECT_EQ (page.boardRowTop, 14);

    page.interfaceType = 5;
    page.updateVersionTexts();
    // Type 5 has three boards, so 32 labels, and boardRowTop moves from 14 to 38 to make room for
    // the extra rows.
    ASSERT_EQ (page.versionLabels.size(), 2 + 27 + 3);
    EXPECT_EQ (page.boardRowTop, 38);
    EXPECT_EQ (page.versionLabels[2 + 9 + 6]->getText(), "") << "no installed version reported yet";
    EXPECT_EQ (page.versionLabels[2 + 9 + 8]->getText(), "second");
    EXPECT_EQ (page.versionLabels[2 + 18]->getText(), "Current fader controller version ");
    EXPECT_TRUE (page.versionLabels[2 + 18 + 6]->getBounds().isEmpty()) << "the record has no third board";
    // The second board's value label keeps its bounds because the record has an entry for it, even
    // though its text is empty.
    EXPECT_FALSE (page.versionLabels[2 + 9 + 6]->getBounds().isEmpty());

    page.interfaceType = 7;
    page.updateVersionTexts();
    // Type 7 has no boards, which leaves only the two heading labels and the three software
    // labels.
    EXPECT_EQ (page.versionLabels.size(), 5);
}

TEST (VersionPage, UpdateOfferedOnlyWhileLinkedAndButtonsRequest)
{
    VersionViewComponent page;
    // Until setInterfaceLinked(true) is called, the update button is disabled and drawn at half
    // opacity.
    EXPECT_FALSE (page.updateButton.isEnabled());
    EXPECT_NEAR (page.updateButton.getAlpha(), 0.5f, 0.01f);
    page.setInterfaceLinked (true);
    EXPECT_TRUE (page.updateButton.isEnabled());
    EXPECT_FLOAT_EQ (page.updateButton.getAlpha(), 1.0f);

    // Resetting the code to -1 first means each check proves that the click itself set it.
    page.requestCode = -1;
    page.backButton.triggerClick();
    deliver();
    EXPECT_EQ (page.requestCode, VersionViewComponent::backToSetup);
    page.updateButton.triggerClick();
    deliver();
    EXPECT_EQ (page.requestCode, VersionViewComponent::openFirmwareUpdate);
}

TEST (ServerPage, ButtonsStoreTheirIndex)
{
    ServerViewComponent page;
    page.setSize (1024, 672);
    page.resized();
    EXPECT_EQ (page.serverButtons[0]->getBounds(), juce::Rectangle<int> (800, 125, 175, 50));
    // Clicking in reverse order shows that each click overwrites the previous code with that
    // button's own index.
    for (int i : { 2, 1, 0 })
    {
        page.serverButtons[i]->triggerClick();
        deliver();
        EXPECT_EQ (page.requestCode, i);
    }
}
