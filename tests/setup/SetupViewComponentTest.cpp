/*
 * Tests SetupViewComponent through its public state. The console type decides which rows and
 * buttons are placed, and the option byte array drives the toggle and enable states of the
 * buttons. Storing a changed option enables Save (button 30), and the buttons and noise slider
 * write request codes. The VCA location editor clamps what is typed, and button captions are read
 * from a skin file in a resources folder. The fixture hosts the page in a 1024 by 672 parent, and
 * setConsoleType replays the calls that apply a type.
 */
#include <gtest/gtest.h>
#include "setup/SetupViewComponent.h"
#include "support/TestEnvironment.h"

namespace
{
struct SetupPage : ::testing::Test
{
    SetupPage()
    {
        parent.setSize (1024, 672);
        parent.addAndMakeVisible (page);
    }

    // The order is row visibility first, then page layout, then resized, so the layout sees which
    // rows are shown before bounds are assigned.
    void setConsoleType (int type)
    {
        page.consoleType = type;
        page.updateRowVisibility();
        page.setPageLayout();
        page.resized();
    }

    // The editor reports text changes asynchronously.
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    juce::TextButton& button (int i) { return *page.buttons[i]; }
    // A button counts as placed when its bounds are not empty. Buttons in hidden rows are left
    // with empty bounds.
    bool placed (int i) { return ! button (i).getBounds().isEmpty(); }
    std::vector<int> onButtons()
    {
        std::vector<int> on;
        for (int i = 0; i < SetupViewComponent::numButtons; ++i)
            if (button (i).getToggleState())
                on.push_back (i);
        return on;
    }

    juce::Component parent;
    SetupViewComponent page;
};
}

TEST_F (SetupPage, BuiltNotConfiguredWithNamedButtons)
{
    // A new page has no console type (-1), 39 buttons named by their index, a disabled Save button
    // (30) and button 28 toggled on.
    EXPECT_EQ (page.consoleType, -1);
    ASSERT_EQ (page.buttons.size(), 39);
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ (button (i).getName(), juce::String (i));
    EXPECT_FALSE (button (30).isEnabled());
    EXPECT_TRUE (button (28).getToggleState());

    // Even without a console type, resized lays out the interface mode row. The x positions 614
    // and 798 are 60 % and 78 % of 1024 (614.4 and 798.72), truncated.
    page.resized();
    // Interface mode shows buttons 0 (60 %) and 3 (78 %), the on-stop row, Save and the version row.
    EXPECT_EQ (button (0).getX(), 614);
    EXPECT_EQ (button (3).getX(), 798);
    for (int i : { 10, 11, 12, 30, 31 })
        EXPECT_TRUE (placed (i)) << i;
    for (int i : { 1, 2, 33, 37, 34, 35, 36, 4, 24, 25, 38 })
        EXPECT_FALSE (placed (i)) << i;
}

TEST_F (SetupPage, RowsShownByConsoleType)
{
    // Each row id lists the console types for which it is shown. An empty list means the row is
    // hidden for every type from -1 to 7.
    const std::vector<std::pair<juce::String, std::vector<int>>> rows = {
        { "interfaceMode", { -1, 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "mixViewLayout", { 0, 1, 2, 3, 4, 5, 6 } },
        { "masterFaderGrp8", { 0 } },
        { "multiSwtModes", { 0, 1, 3 } },
        { "motorOnOff", { 1 } },
        { "adjustRow", { 1 } },
        { "serverRecall", { 0, 1 } },
        { "faderNoise", { 2, 3, 6 } },
        { "adminRow", { 2, 3, 4, 6 } },
        { "vcaGroupLocation", {} },
        { "recallMode", {} },
    };

    for (int type = -1; type <= 7; ++type)
    {
        setConsoleType (type);
        for (auto& [id, types] : rows)
            EXPECT_EQ (page.isRowShown (id), std::find (types.begin(), types.end(), type) != types.end())
                << id << " type " << type;
    }
}

// The navigation rows run below the visible page: the page grows to hold them
// (and the panel around them), so its viewport scrolls to every row.
TEST_F (SetupPage, GrowsToHoldItsNavigationRows)
{
    // The expected height is at least max(672, lowest button bottom). It is at most that bottom
    // plus 672 / 10 = 67 pixels, which leaves room for the panel around the rows.
    for (int type : { -1, 0, 1, 2, 4, 7 })
    {
        setConsoleType (type);
        int lowest = 0;
        for (int i = 0; i < SetupViewComponent::numButtons; ++i)
            lowest = juce::jmax (lowest, button (i).getBottom());
        EXPECT_GE (page.getHeight(), juce::jmax (672, lowest)) << "type " << type;
        EXPECT_LE (page.getHeight(), juce::jmax (672, lowest + 672 / 10)) << "type " << type;
    }

    // For console type 0 the version row (button 31) ends below 672, so the page really does have
    // to grow past the visible area.
    setConsoleType (0);
    EXPECT_GT (button (31).getBottom(), 672) << "the version row lies below the visible page";
}

TEST_F (SetupPage, ConsoleTypeFourPlacesItsOwnColumns)
{
    setConsoleType (4);
    EXPECT_FALSE (placed (0));
    EXPECT_EQ (button (3).getX(), 798);
    EXPECT_EQ (button (10).getX(), 614);
    EXPECT_EQ (button (11).getX(), 798);
    EXPECT_FALSE (placed (12));
    for (int i : { 31, 33, 37, 34 })
        EXPECT_TRUE (placed (i)) << i;
    EXPECT_FALSE (placed (35));
}

// Rebuilding the layout a second time must keep the caption that type 0 gives button 11.
TEST_F (SetupPage, ConsoleTypeZeroReadsLatchAfterEveryRebuild)
{
    setConsoleType (0);
    EXPECT_EQ (button (11).getButtonText(), "LATCH");
    page.setPageLayout();
    EXPECT_EQ (button (11).getButtonText(), "LATCH");
}

TEST_F (SetupPage, OptionButtonsFollowTheOptionCopy)
{
    struct Case { int slot; juce::uint8 value; std::vector<int> mustBeOn; std::vector<int> mustBeOff; };
    // Each case fills one option slot and lists the buttons that must be on and off. For example,
    // 0x21 in slot 11 turns button 1 on, 3 turns button 3 on, and 7 leaves all of buttons 0 to 4
    // off.
    const Case cases[] = {
        { 11, 7, {}, { 0, 1, 2, 3, 4 } },
        { 11, 0x21, { 1 }, { 0, 2, 3, 4 } },
        { 11, 3, { 3 }, { 0, 1, 2, 4 } },
        { 8, 2, { 8 }, { 9, 13, 14 } },
        { 8, 1, { 9, 14 }, { 8, 13 } },
        { 7, 3, { 10 }, { 11, 12 } },
        { 9, 0x12, { 7 }, { 5, 6 } },
        { 14, 0x10, { 16 }, { 15, 17 } },
        { 18, 1, { 21, 22 }, { 20, 23 } },
        { 23, 2, { 18 }, { 19 } },
        { 24, 1, { 27 }, { 26 } },
    };

    for (auto& c : cases)
    {
        // The array is cleared before each case, so only the one slot under test is non-zero.
        page.optionImage.fill (0);
        page.optionImage[(size_t) c.slot] = c.value;
        page.refreshOptionButtons();
        for (int i : c.mustBeOn)
            EXPECT_TRUE (button (i).getToggleState()) << "slot " << c.slot << " button " << i;
        for (int i : c.mustBeOff)
            EXPECT_FALSE (button (i).getToggleState()) << "slot " << c.slot << " button " << i;
    }
}

TEST_F (SetupPage, StoringAChangedOptionEnablesSave)
{
    // Storing the value already held in slot 7, and storing into slot 40, both leave Save
    // disabled.
    page.storeOption (7, 0);
    page.storeOption (40, 9);
    EXPECT_FALSE (button (30).isEnabled());
    // A different value is written into the option copy and enables Save at full opacity.
    page.storeOption (7, 3);
    EXPECT_EQ (page.optionImage[7], 3);
    EXPECT_TRUE (button (30).isEnabled());
    EXPECT_FLOAT_EQ (button (30).getAlpha(), 1.0f);
}

TEST_F (SetupPage, InterfaceModeGreysRowsOneAndThreeUnlessModeZeroOrOne)
{
    // With 7 in slot 11, button 5 and the VCA editor are disabled. With 0x21 they are enabled
    // again.
    page.optionImage[11] = 7;
    page.refreshOptionButtons();
    EXPECT_FALSE (button (5).isEnabled());
    EXPECT_FALSE (page.vcaEditor.isEnabled());

    page.optionImage[11] = 0x21;
    page.refreshOptionButtons();
    EXPECT_TRUE (button (5).isEnabled());
    EXPECT_TRUE (page.vcaEditor.isEnabled());
}

TEST_F (SetupPage, ButtonsAndNoiseSliderSetTheirRequestCodes)
{
    // The click is delivered through the message loop, so the loop runs for 20 ms before the
    // request code is read. Button 17 yields request code 17.
    button (17).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page.requestCode, 17);

    // Console type 2 shows the fader noise row, so the first noise slider is visible.
    setConsoleType (2);
    auto& slider = *page.noiseSlider[0];
    EXPECT_TRUE (slider.isVisible());

    page.requestCode = 0;
    slider.setValue (0.0, juce::sendNotificationSync); // unchanged value: no notification at all
    // Only the change to 4 notifies. It sets request 25, stores 4 into slot 13 and enables Save.
    slider.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (page.requestCode, 25);
    EXPECT_EQ (page.optionImage[13], 4);
    EXPECT_TRUE (button (30).isEnabled());
    EXPECT_FLOAT_EQ (button (30).getAlpha(), 1.0f);
}

TEST_F (SetupPage, SliderAtTheStoredValueStillRequestsButLeavesSaveAlone)
{
    setConsoleType (2);
    // The slider is moved to the value already stored in slot 13. The request is still made, but
    // because the stored option does not change, Save stays disabled.
    page.optionImage[13] = 3;
    page.requestCode = 0;
    page.noiseSlider[0]->setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (page.requestCode, 25);
    EXPECT_FALSE (button (30).isEnabled());
}

TEST_F (SetupPage, TypedVcaLocationIsClampedAndArrowsStopAtTheLimits)
{
    // With a maximum of 12, typing 99 is clamped to 12 and the text is rewritten, with no request.
    // Going up at the maximum changes nothing. Going down gives 11 and request -1. Going down at 1
    // stays at 1 with no request.
    page.vcaLocationMax = 12;
    page.requestCode = 0;
    page.vcaEditor.setText ("99", true);
    settle();
    EXPECT_EQ (page.vcaLocation, 12);
    EXPECT_EQ (page.vcaEditor.getText(), "12");
    EXPECT_EQ (page.requestCode, 0);

    page.vcaLocationUp();
    EXPECT_EQ (page.vcaLocation, 12);
    EXPECT_EQ (page.requestCode, 0);

    page.vcaLocationDown();
    settle();
    EXPECT_EQ (page.vcaLocation, 11);
    EXPECT_EQ (page.requestCode, -1);

    page.vcaEditor.setText ("1", true);
    settle();
    page.requestCode = 0;
    page.vcaLocationDown();
    EXPECT_EQ (page.vcaLocation, 1);
    EXPECT_EQ (page.requestCode, 0);
}

TEST (SetupSkinCaptions, IndexRulesOfTheSkinFile)
{
    // btn5 is appended at position 0 and btn1 at position 1, then btn0 replaces position 0. btn-3
    // is dropped, and the btn0 under Other is not read. The upper-case attribute name is present
    // but not checked.
    const auto xml = juce::parseXML (R"(<SKIN>
        <setupbuttons>
          <btn5 btnOnTextL1="five" BTNOFFTEXTL1="off five"/>
          <btn1 btnOnTextL1="one"/>
          <btn0 btnOnTextL1="zero"/>
          <btn-3 btnOnTextL1="dropped"/>
        </setupbuttons>
        <Other><btn0 btnOnTextL1="ignored"/></Other>
      </SKIN>)");
    ASSERT_NE (xml, nullptr);

    const auto captions = SetupViewComponent::parseSkinCaptions (*xml);
    ASSERT_EQ (captions.size(), 2u);
    EXPECT_EQ (captions[0].btnOnTextL1, "zero"); // "btn0" replaced what "btn5" appended at position 0
    EXPECT_EQ (captions[1].btnOnTextL1, "one");
}

TEST (SetupSkinCaptions, CaptionsComeFromTheResourcesFolderAndAMissingFileIsHarmless)
{
    // CORVALA_RESOURCES points the page at a scratch folder holding corvalaSkin.cfg. No file gives
    // no captions and an empty text on button 3. A valid file captions button 0. Unparsable text
    // gives no captions. The variable is removed at the end so later tests do not see it.
    testsupport::ScratchFolder scratch;
    setenv ("CORVALA_RESOURCES", scratch.dir.getFullPathName().toRawUTF8(), 1);

    {
        SetupViewComponent page;
        EXPECT_TRUE (page.skinCaptions.empty());
        EXPECT_EQ (page.buttons[3]->getButtonText(), "");
    }

    scratch.dir.getChildFile ("corvalaSkin.cfg")
        .replaceWithText (R"(<SKIN><SetupButtons><btn0 btnOnTextL1="HUI"/></SetupButtons></SKIN>)");
    {
        SetupViewComponent page;
        EXPECT_EQ (page.buttons[0]->getButtonText(), "HUI");
    }

    scratch.dir.getChildFile ("corvalaSkin.cfg").replaceWithText ("<not xml");
    {
        SetupViewComponent page;
        EXPECT_TRUE (page.skinCaptions.empty());
    }
    unsetenv ("CORVALA_RESOURCES");
}
