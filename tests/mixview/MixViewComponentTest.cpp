#include <gtest/gtest.h>
#include "mixview/MixViewComponent.h"
#include "support/ChangeCounter.h"

namespace
{
/** Gives every strip of the large panel some state that a clear would reset. */
void dirtyStrips (MixViewComponent& page)
{
    auto& panel = page.largePanel;
    for (int k = 0; k < 128; ++k)
    {
        panel.sliders[k]->level = 50.0f;
        panel.sliders[k]->dawLevel = 40.0f;
        panel.cutShown[k] = 1;
        panel.muteLabels[k]->cutShown = true;
        panel.setAutomationMode (k, 3);
        panel.setTouched (k, 1);
    }
}

bool stripsCleared (MixViewComponent& page)
{
    auto& panel = page.largePanel;
    const auto resting = panel.percentOf (1023);
    for (int k = 0; k < 128; ++k)
        if (panel.sliders[k]->level != 0.0f || panel.sliders[k]->dawLevel != resting || panel.cutShown[k] != 0
            || panel.muteLabels[k]->cutShown || panel.automationMode[k] != 0 || panel.sliders[k]->touched)
            return false;
    return true;
}

bool press (MixViewComponent& page, char c)
{
    return page.keyPressed (juce::KeyPress (c));
}
} // namespace

TEST (MixViewComponent, StartValues)
{
    MixViewComponent page;
    EXPECT_EQ (page.consoleFamily, -1);
    EXPECT_EQ (page.dawMode, 3);
    EXPECT_EQ (page.connectionFlags, 0);
    EXPECT_EQ (page.requestCode, 0);
    EXPECT_EQ (page.largePanel.getName(), "Large Faders");
    EXPECT_EQ (page.smallPanel.getName(), "Small Faders");
    EXPECT_TRUE (page.smallPanel.smallFaders);
    EXPECT_FALSE (page.smallPanel.isVisible());
    EXPECT_EQ (page.slideTargets.size(), 3);
}

TEST (MixViewComponent, ConnectionFlagsClearStripsWithoutInterface)
{
    struct Case { juce::uint8 flags; bool clears; };
    const Case cases[] = { { 3, false }, { 7, false }, { 15, false }, { 13, true }, { 2, true } };
    for (const auto& c : cases)
    {
        MixViewComponent page;
        dirtyStrips (page);
        page.setConnectionFlags (c.flags);
        EXPECT_EQ (page.connectionFlags, c.flags);
        EXPECT_EQ (page.buttonBar.linkFlags, c.flags);
        EXPECT_EQ (stripsCleared (page), c.clears) << "flags " << (int) c.flags;
    }
}

TEST (MixViewComponent, SameConnectionFlagsTwiceDoNothing)
{
    MixViewComponent page;
    page.setConnectionFlags (2);
    dirtyStrips (page);
    // Enabled states are what updateClickModes would reset; a repeat must not touch them.
    page.buttonBar.mixButtons[3]->setEnabled (true);
    page.setConnectionFlags (2);
    EXPECT_FALSE (stripsCleared (page));
    EXPECT_TRUE (page.buttonBar.mixButtons[3]->isEnabled());
}

TEST (MixViewComponent, Register10SetsMixOnAndFamily)
{
    MixViewComponent page;
    page.setControlRegister (10, 0x91);
    EXPECT_EQ (page.controlRegisters[10], 0x91);
    EXPECT_TRUE (page.largePanel.mixOn);
    EXPECT_TRUE (page.buttonBar.mixButtons[0]->getToggleState());
    EXPECT_EQ (page.consoleFamily, 2);
    EXPECT_EQ (page.buttonBar.skinKey, "FF");

    page.setControlRegister (10, 0xE0);
    EXPECT_FALSE (page.largePanel.mixOn);
    EXPECT_FALSE (page.buttonBar.mixButtons[0]->getToggleState());
    EXPECT_EQ (page.consoleFamily, 0);
    EXPECT_EQ (page.buttonBar.skinKey, "VCA");
}

TEST (MixViewComponent, Register10InDawModeFourEnablesTheBar)
{
    MixViewComponent page;
    page.setControlRegister (80, 4);
    page.setControlRegister (10, 0x00);
    // Without a skin every button's click mode is ONOFF, so it follows the enable flag.
    EXPECT_TRUE (page.buttonBar.mixButtons[2]->isEnabled());

    page.setControlRegister (80, 3);
    page.setControlRegister (10, 0x00);
    EXPECT_FALSE (page.buttonBar.mixButtons[2]->isEnabled());
}

TEST (MixViewComponent, Registers15And24And80)
{
    MixViewComponent page;
    page.setControlRegister (15, 6);
    EXPECT_EQ (page.largePanel.bankCount, 6);

    page.setControlRegister (24, 5);
    EXPECT_EQ (page.largePanel.sliders[100]->compareDisplay, 5);
    EXPECT_TRUE (page.buttonBar.mixButtons[6]->getToggleState());
    page.setControlRegister (24, 0);
    EXPECT_FALSE (page.buttonBar.mixButtons[6]->getToggleState());

    page.setControlRegister (80, 2);
    EXPECT_EQ (page.dawMode, 2);
    EXPECT_EQ (page.buttonBar.modeName, "REAPER");
    page.buttonBar.modeName = "marker";
    page.setControlRegister (80, 2); // same value: the skin is left alone
    EXPECT_EQ (page.buttonBar.modeName, "marker");

    page.setControlRegister (127, 9);
    EXPECT_EQ (page.controlRegisters[127], 9);
    page.setControlRegister (128, 9); // out of range: ignored, no crash
}

TEST (MixViewComponent, Register109OnlyOnFamilyOne)
{
    MixViewComponent page;
    page.setSystemType (2);
    page.buttonBar.mixButtons[6]->setEnabled (true);
    page.setControlRegister (109, 1);
    EXPECT_TRUE (page.buttonBar.mixButtons[6]->isEnabled());
    EXPECT_FALSE (page.largePanel.sliders[0]->readShowsConsole);

    page.setSystemType (1);
    page.setControlRegister (109, 1);
    EXPECT_FALSE (page.buttonBar.mixButtons[6]->isEnabled());
    EXPECT_TRUE (page.largePanel.sliders[0]->readShowsConsole);
    page.setControlRegister (109, 0);
    EXPECT_TRUE (page.buttonBar.mixButtons[6]->isEnabled());
}

TEST (MixViewComponent, SystemTypeIconsAndSkins)
{
    MixViewComponent page;
    page.setSystemType (0);
    for (auto* icon : page.iconButtons)
        EXPECT_FALSE (icon->isVisible());

    page.setSystemType (3);
    EXPECT_TRUE (page.iconButtons[2]->isVisible());
    EXPECT_FALSE (page.iconButtons[0]->isVisible());
    EXPECT_FALSE (page.iconButtons[3]->isVisible());
    EXPECT_EQ (page.buttonBar.skinKey, "GML");

    // An unconfigured system re-creates the strips on every call.
    page.setSystemType (0xFF);
    EXPECT_EQ (page.buttonBar.skinKey, "BOOT");
    auto* before = page.largePanel.sliders[0];
    page.setSystemType (0xFF);
    EXPECT_NE (page.largePanel.sliders[0], before);
}

TEST (MixViewComponent, RelaysChildChangesWithTheirCode)
{
    MixViewComponent page;
    testsupport::ChangeCounter changes (page);

    page.groupPanel.sendChangeMessage();
    page.groupPanel.dispatchPendingMessages();
    EXPECT_EQ (page.requestCode, MixViewComponent::fromGroupPanel);

    page.testPanel.sendChangeMessage();
    page.testPanel.dispatchPendingMessages();
    EXPECT_EQ (page.requestCode, MixViewComponent::fromTestPanel);

    page.corvatrisGame.sendChangeMessage();
    page.corvatrisGame.dispatchPendingMessages();
    EXPECT_EQ (page.requestCode, MixViewComponent::fromCorvatrisHighScore);
    EXPECT_GE (changes.flush(), 1);
}

TEST (MixViewComponent, GameKeySequences)
{
    {
        MixViewComponent page;
        for (auto c : { 'P', 'O', 'N' })
            EXPECT_TRUE (press (page, c));
        EXPECT_TRUE (press (page, 'G'));
        EXPECT_TRUE (page.pongGame.isVisible());
        page.pongGame.setVisible (false);
        EXPECT_TRUE (press (page, 'G')); // flag still set, but the last key is G
        EXPECT_FALSE (page.pongGame.isVisible());
    }
    {
        MixViewComponent page;
        for (auto c : { 'P', 'O', 'X', 'N', 'G' })
            press (page, c);
        EXPECT_FALSE (page.pongGame.isVisible());
    }
    {
        MixViewComponent page;
        for (auto c : { 'P', 'O', 'N', 'T', 'G' })
            press (page, c);
        EXPECT_TRUE (page.pongGame.isVisible());
    }
    {
        MixViewComponent page;
        for (auto c : { 'B', 'R', 'I', 'C', 'K' })
            press (page, c);
        EXPECT_TRUE (page.brickGame.isVisible());
        EXPECT_EQ (page.brickGame.gameState, 0);
    }
    {
        MixViewComponent page;
        EXPECT_FALSE (press (page, 'K'));
        EXPECT_TRUE (press (page, 'B'));
        EXPECT_TRUE (press (page, 'K'));
        EXPECT_FALSE (page.brickGame.isVisible());
    }
    {
        MixViewComponent page;
        press (page, 'T');
        press (page, 'T');
        EXPECT_FALSE (page.corvatrisGame.isVisible());
        press (page, 'T');
        EXPECT_TRUE (page.corvatrisGame.isVisible());
    }
    {
        MixViewComponent page;
        press (page, 'T');
        press (page, 'T');
        page.timerCallback(); // the 3000 ms window ran out
        press (page, 'T');
        EXPECT_FALSE (page.corvatrisGame.isVisible());
    }
}

TEST (MixViewComponent, PaintsWithAndWithoutBranding)
{
    MixViewComponent page;
    page.setSize (1024, 680);
    juce::Image canvas (juce::Image::ARGB, 1024, 680, true);
    for (int mode : { 0, 2, 4, 7 })
    {
        page.dawMode = (juce::uint8) mode;
        juce::Graphics g (canvas);
        page.paintEntireComponent (g, true);
    }
    page.backgroundImage = juce::Image (juce::Image::RGB, 200, 100, true);
    juce::Graphics g (canvas);
    page.paintEntireComponent (g, true);
    // The interface lamp is red until the interface is connected.
    const auto lamp = canvas.getPixelAt ((int) (0.055f * 1024) + 2, (int) (0.95f * 0.76f * 680) + 2);
    EXPECT_EQ (lamp.getARGB(), 0xffff0100u);
}
