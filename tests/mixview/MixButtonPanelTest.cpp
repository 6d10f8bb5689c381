#include <gtest/gtest.h>
#include "mixview/MixButtonPanel.h"
#include "support/TestEnvironment.h"

namespace
{
/** Points the resources folder at a scratch folder for one test. */
struct ScratchResources
{
    ScratchResources() { setenv ("CORVALA_RESOURCES", scratch.dir.getFullPathName().toRawUTF8(), 1); }
    ~ScratchResources() { unsetenv ("CORVALA_RESOURCES"); }
    testsupport::ScratchFolder scratch;
};
} // namespace

TEST (MixButtonPanel, LoadsTheSectionOfTheMode)
{
    ScratchResources resources;
    resources.scratch.dir.getChildFile ("FFSkin.cfg").replaceWithText (
        "<mixBtns>"
        "<corvala><btn3 btnPos=\"7\" BTNOFFTEXTL1=\"PLAY\" btnClickMode=\"ON\"/><BTN12 btnOffTextL1=\"zero\"/>"
        "<btn40 btnOffTextL1=\"ignored\"/></corvala>"
        "<REAPER><btn3 btnOffTextL1=\"R\"/></REAPER>"
        "</mixBtns>");

    MixButtonPanel bar;
    bar.skinKey = "FF";
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[3]->btnOffTextL1, "PLAY");
    EXPECT_EQ (bar.mixButtons[3]->btnPos, "7");
    EXPECT_EQ (bar.mixButtons[0]->btnOffTextL1, "zero"); // upper-case BTN12 reads as button 0

    bar.updateClickModes (false);
    EXPECT_TRUE (bar.mixButtons[3]->isEnabled());   // ON
    EXPECT_FALSE (bar.mixButtons[4]->isEnabled());  // no mode: ONOFF

    bar.setMode (2);
    EXPECT_EQ (bar.modeName, "REAPER");
    EXPECT_EQ (bar.mixButtons[3]->btnOffTextL1, "R");
    EXPECT_TRUE (bar.mixButtons[3]->btnPos.isEmpty()); // fields are emptied first
    bar.setMode (9);
    EXPECT_EQ (bar.modeName, "REAPER");
}

TEST (MixButtonPanel, MissingOrBrokenSkinChangesNothing)
{
    ScratchResources resources;
    MixButtonPanel bar;
    bar.skinKey = "VSK";
    bar.mixButtons[1]->btnOffTextL1 = "kept";
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[1]->btnOffTextL1, "kept");

    resources.scratch.dir.getChildFile ("corvalaSkin.cfg").replaceWithText ("<mixBtns><CORVALA><btn1");
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[1]->btnOffTextL1, "kept");
}

TEST (MixButtonPanel, ClickModes)
{
    MixButtonPanel bar;
    const char* modes[] = { "ONOFF", "OFF", "ON", "ARKBASE_ONLINE", "ARKBASE", "TEMP", "SSL" };
    for (int i = 0; i < 7; ++i)
        bar.mixButtons[i]->btnClickMode = modes[i];

    bar.mixButtons[5]->setEnabled (true);
    bar.linkFlags = 15;
    bar.updateClickModes (false);
    const bool expectedOff[] = { false, false, true, false, true, true, false };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (bar.mixButtons[i]->isEnabled(), expectedOff[i]) << modes[i];

    bar.linkFlags = 11;
    bar.updateClickModes (true);
    const bool expectedOn[] = { true, false, true, false, true, true, true };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (bar.mixButtons[i]->isEnabled(), expectedOn[i]) << modes[i];
    EXPECT_EQ (bar.clickModes.at ("SSL"), 0);
}

TEST (MixButtonPanel, CommandStateFeedback)
{
    MixButtonPanel bar;
    bar.consoleFamily = 0;
    bar.showCommandState (26, 0x102);
    EXPECT_TRUE (bar.mixButtons[5]->getToggleState());
    EXPECT_FALSE (bar.mixButtons[4]->getToggleState());

    bar.showCommandState (34, 9); // m = 1
    EXPECT_TRUE (bar.mixButtons[16]->getToggleState());
    EXPECT_FALSE (bar.mixButtons[5]->getToggleState());

    bar.consoleFamily = 3;
    bar.showCommandState (34, 3);
    EXPECT_TRUE (bar.mixButtons[14]->getToggleState());
    EXPECT_FALSE (bar.mixButtons[16]->getToggleState());

    bar.consoleFamily = 5;
    bar.showCommandState (34, 1);
    EXPECT_TRUE (bar.mixButtons[14]->getToggleState());
}
