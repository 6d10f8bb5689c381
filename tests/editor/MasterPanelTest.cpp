/*
 * Tests the editor's master panel and its button groups. PanelRig sets the link state before
 * opening the editor and polls once, so each case starts with buttons drawn from the processor's
 * state. Presses go either through triggerClick followed by pumped messages, or straight through
 * clicked(group, index). Results are read back from processor fields, the panel's requestedBank
 * and the parameter events recorded by the test host. The two button containers are also built on
 * their own to test their visibility rules. The last test renders PNG pictures and checks a few
 * pixels.
 */
#include <gtest/gtest.h>

#include "editor/EditorRig.h"

// The master panel and its two button groups: what each press asks of the
// processor, what updateButtons shows, and pictures of both layouts.
namespace
{
using namespace editortest;

// Only notifiedChange events for the id count, kept in the order recorded.
std::vector<float> notified (testhost::TestHost& host, const juce::String& id)
{
    std::vector<float> values;
    for (const auto& e : host.recorder.eventsFor (id))
        if (e.kind == testhost::ParameterEvent::Kind::notifiedChange)
            values.push_back (e.value);
    return values;
}

// Returns each button's visibility in order, so a whole group can be compared before and after a
// change.
std::vector<bool> visibility (const juce::OwnedArray<TwoRowTextButton>& group)
{
    std::vector<bool> v;
    for (auto* b : group)
        v.push_back (b->isVisible());
    return v;
}

// Every button must match the visible flag; an empty group gives true.
bool allVisible (const juce::OwnedArray<TwoRowTextButton>& group, bool visible)
{
    for (auto* b : group)
        if (b->isVisible() != visible)
            return false;
    return true;
}

/** An editor of the given type and size, linked, its poll run once. */
struct PanelRig : EditorRig
{
    // Link state 3 is the one under which the bank buttons are enabled below, and 0 disables them.
    // It is set before open() so that the first poll already sees it.
    PanelRig (int size, int type, bool linked = true) : EditorRig (size, type)
    {
        setLinkState (linked ? 3 : 0);
        open();
        poll();
    }
    MasterPanelComponent& panel() { return editor->masterPanel; }
};

// Builds a one-click mouse event at (x, 2) in c's coordinates, with c as both the event component
// and the originator. It has no modifiers, pressure 1, and a mouse-down position equal to the
// event position.
juce::MouseEvent clickAt (juce::Component& c, float x)
{
    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, { x, 2.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                             juce::Time::getCurrentTime(), { x, 2.0f }, juce::Time::getCurrentTime(), 1, false);
}
} // namespace

//==============================================================================
TEST (MasterPanel, BankStepsAtTheEndsOfTheConsole)
{
    // Each case gives the channel count, view size, starting bank, button index and the expected
    // requestedBank, where -1 means the press changed nothing.
    struct Case { int size, view, bank, button, requested; };
    // Banks count in 8-channel steps, and the last bank is the one where a full view still fits.
    // With 96 channels and view 32 that is (96 - 32) / 8 = 8, so button 3 asks for 8, button 0 for
    // 0, button 1 for one bank lower, and button 2 for one bank higher. A step past either end
    // leaves -1, as with 24 channels, view 16, bank 1.
    const Case cases[] = {
        { 24, 16, 0, 2, 1 }, { 24, 16, 0, 3, 1 }, { 24, 16, 1, 2, -1 }, { 24, 16, 1, 3, -1 },
        { 96, 32, 0, 3, 8 }, { 96, 32, 0, 1, -1 }, { 96, 32, 5, 0, 0 }, { 96, 32, 5, 1, 4 }, { 96, 8, 3, 2, 4 },
    };
    for (const auto& c : cases)
    {
        PanelRig rig (c.size, 2);
        auto& p = rig.p();
        p.viewSize = (uint8_t) c.view;
        p.bank = (uint8_t) c.bank;
        // Any value other than -1 after the click therefore came from this press.
        rig.panel().requestedBank = -1;     // "unchanged" shows as -1
        rig.panel().bankButtons[c.button]->triggerClick();
        // triggerClick posts the click as a message, so pumping lets the handler run before the
        // check.
        testhost::TestHost::pumpMessages (20);
        EXPECT_EQ (rig.panel().requestedBank, c.requested) << c.size << " " << c.view << " " << c.bank << " " << c.button;
    }
}

TEST (MasterPanel, ViewChangeLowersTheBankAndRebuilds)
{
    // clicked(3, i) selects view 8, 16, 24 or 32. The bank is lowered so that the view still fits:
    // 96 channels at bank 10 with view 24 gives (96 - 24) / 8 = 9, and 8 channels with view 16
    // stays at 0.
    struct Case { int size, bank, index, viewSize, bankAfter; };
    const Case cases[] = { { 96, 10, 2, 24, 9 }, { 8, 0, 1, 16, 0 }, { 96, 11, 3, 32, 8 }, { 24, 1, 0, 8, 1 } };
    for (const auto& c : cases)
    {
        PanelRig rig (c.size, 2);
        rig.p().bank = (uint8_t) c.bank;
        int rebuilt = 0;
        // onViewChanged must fire exactly once per view click, whether or not the bank moved.
        rig.panel().onViewChanged = [&rebuilt] { ++rebuilt; };
        rig.panel().clicked (3, c.index);
        EXPECT_EQ (rig.p().viewSize, c.viewSize);
        EXPECT_EQ (rig.p().bank, c.bankAfter) << c.size << " " << c.bank;
        EXPECT_EQ (rig.panel().requestedBank, c.bankAfter);
        EXPECT_EQ (rebuilt, 1);
        // Only the chosen view button stays toggled on.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (rig.panel().viewButtons[k]->getToggleState(), k == c.index);
    }
}

TEST (MasterPanel, SwitchesPresetsAndModesReachTheProcessor)
{
    // mixOn is switched on because the read/write buttons are enabled only while mix is on, as the
    // next test checks.
    PanelRig rig (16, 0);
    auto& p = rig.p();
    auto& panel = rig.panel();
    p.mixOn.store (1);
    panel.updateButtons();
    // Clearing the recorder means the events checked below come only from the presses that follow.
    rig.host->recorder.clear();

    // The write column's FADER twice: inverted twice, the host told each time.
    const auto start = p.writeVolSwitch;
    // A click and clicked(1, 1) both invert writeVolSwitch and notify RWS2.
    panel.readWriteButtons[1]->triggerClick();
    testhost::TestHost::pumpMessages (20);
    EXPECT_NE (p.writeVolSwitch, start);
    EXPECT_EQ (panel.readWriteButtons[1]->getToggleState(), p.writeVolSwitch != 0);
    panel.clicked (1, 1);
    EXPECT_EQ (p.writeVolSwitch, start);
    // Two notifications are expected, the inverted value and then the original, so a start of 0
    // gives {1, 0}.
    const std::vector<float> expected { start != 0 ? 0.0f : 1.0f, start != 0 ? 1.0f : 0.0f };
    EXPECT_EQ (notified (*rig.host, "RWS2"), expected);
    // Index 2 of the same group notifies RWS3 once.
    panel.clicked (1, 2);
    EXPECT_EQ (notified (*rig.host, "RWS3").size(), 1u);

    // Presets: button 0 sends preset 6, button 5 preset 1.
    panel.clicked (4, 0);
    panel.clicked (4, 5);
    const auto presets = notified (*rig.host, "STATUSPRESET");
    ASSERT_EQ (presets.size(), 2u);
    // Presets are sent as a fraction of 7, with button i sending preset 6 - i, so button 0 gives
    // 6/7 and button 5 gives 1/7.
    EXPECT_FLOAT_EQ (presets[0], 6.0f / 7.0f);
    EXPECT_FLOAT_EQ (presets[1], 1.0f / 7.0f);

    struct Case { int group, index, command, value; };
    // Each case gives the group, the index, the expected command and the expected value, where a
    // value of -1 skips the value check.
    const Case cases[] = { { 5, 3, 96, 3 }, { 6, 3, 96, 7 }, { 5, 0, 96, 0 }, { 6, 0, 96, 0 }, { 6, 1, 96, 5 }, { 0, 0, 32, -1 } };
    for (const auto& c : cases)
    {
        // The register is prefilled with 0, 99 and 77 so that unwritten fields show through;
        // channel 77 must survive every press.
        p.commandRegister = { 0, 99, 77 };
        panel.clicked (c.group, c.index);
        EXPECT_EQ (p.commandRegister.command, c.command) << c.group << " " << c.index;
        if (c.value >= 0)
            EXPECT_EQ (p.commandRegister.value, c.value) << c.group << " " << c.index;
        EXPECT_EQ (p.commandRegister.channel, 77);      // never written here
    }

    // The MIX button asks for the mix command.
    p.commandRegister = {};
    panel.mixButton.triggerClick();
    testhost::TestHost::pumpMessages (20);
    EXPECT_EQ (p.commandRegister.command, 32);
    // The MIX toggle follows mixOn, which is still 1, because the press only writes the command.
    EXPECT_TRUE (panel.mixButton.getToggleState());    // still the console's state, not the press
}

TEST (MasterPanel, UpdateButtonsShowsTheProcessorsState)
{
    PanelRig rig (24, 3);
    auto& p = rig.p();
    auto& panel = rig.panel();

    // A nibble n from 1 to 6 lights preset button 6 - n, and 0 and 7 light none; for example, 4
    // lights button 2.
    for (int preset = 0; preset <= 7; ++preset)
    {
        p.globalModeNibble.store ((uint8_t) preset);
        panel.updateButtons();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (panel.globalModeButtons.presetButtons[i]->getToggleState(), preset >= 1 && preset <= 6 && i == 6 - preset) << preset;
    }

    // 24 channels: the 32 view is hidden.
    EXPECT_TRUE (panel.viewButtons[2]->isVisible());
    EXPECT_FALSE (panel.viewButtons[3]->isVisible());

    // mixOn gates the mode buttons, which become disabled or drawn at alpha 0.3, and link state 3
    // gates the bank and view buttons the same way. MIX stays enabled in all four combinations.
    for (int mix : { 0, 1 })
        for (int link : { 0, 3 })
        {
            p.mixOn.store (mix);
            p.connectionState.store (link);
            panel.updateButtons();
            EXPECT_EQ (panel.mixButton.getToggleState(), mix != 0);
            EXPECT_EQ (panel.readWriteButtons[0]->isEnabled(), mix != 0);
            EXPECT_NEAR (panel.globalModeButtons.allModeButtons[1]->getAlpha(), mix != 0 ? 1.0f : 0.3f, 0.01f);
            EXPECT_EQ (panel.smallFaderButtons.modeSwitch.isEnabled(), mix != 0);
            EXPECT_EQ (panel.bankButtons[2]->isEnabled(), link == 3);
            EXPECT_NEAR (panel.viewButtons[0]->getAlpha(), link == 3 ? 1.0f : 0.3f, 0.01f);
            EXPECT_TRUE (panel.mixButton.isEnabled());
        }
}

//==============================================================================
TEST (GlobalModeButtons, WordsByConsoleType)
{
    // The container is built on its own, with no editor or processor behind it.
    GlobalModeButtonContainer section;
    for (int type : { 0, 2, 3, 7, 255 })
    {
        section.consoleType = type;
        section.renameGlobalBtns();
        // The expected text is READ, a left-right arrow, then TOUCH for type 3 and LATCH for every
        // other type tried, including 255.
        const juce::String expected = juce::String ("READ ") + juce::String::charToString (0x2194) + (type == 3 ? " TOUCH" : " LATCH");
        EXPECT_EQ (section.presetButtons[0]->bottomText, expected) << type;
        EXPECT_EQ (section.presetButtons[2]->bottomText, expected) << type;
    }
    EXPECT_EQ (section.allModeButtons[3]->bottomColour, juce::Colour (0xff008000));
    EXPECT_EQ (section.trimModeButtons[3]->bottomColour, juce::Colour (0xff00aa00));
    EXPECT_TRUE (section.allModeButtons[0]->bottomText.isEmpty());
    EXPECT_TRUE (section.trimModeButtons[2]->singleLine);
}

TEST (GlobalModeButtons, GroupsByTypeAndModifierKeys)
{
    GlobalModeButtonContainer section;
    section.setBounds (0, 0, 110, 214);
    juce::Point<int> mouse { 50, 40 };      // over preset button 0
    // The container reads this function instead of the real mouse, so the test moves the pointer
    // by assigning to mouse.
    section.mousePosition = [&mouse] { return mouse; };

    // Type 0: Shift with the mouse inside shows ALL, Control adds TRIM.
    section.consoleType = 0;
    section.showGlobalBtns (false, false);
    EXPECT_TRUE (allVisible (section.presetButtons, true));
    // A modifier change switches the groups only once mouseEnter has marked the mouse as inside.
    section.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (allVisible (section.presetButtons, true));     // mouse not inside yet
    section.mouseEnter (clickAt (section, 10));
    EXPECT_TRUE (allVisible (section.presetButtons, false));
    EXPECT_TRUE (allVisible (section.allModeButtons, true));
    section.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_TRUE (allVisible (section.allModeButtons, false));
    EXPECT_TRUE (allVisible (section.trimModeButtons, true));

    // Leaving over a button keeps the view; leaving the buttons falls back.
    section.checkIfisInside();
    EXPECT_TRUE (allVisible (section.trimModeButtons, true));
    mouse = { 50, 5 };                      // the empty top row
    // An exit with the mouse over the empty top row clears mouseInside, so the presets return.
    section.mouseExit (clickAt (section, 10));
    EXPECT_FALSE (section.mouseInside);
    EXPECT_TRUE (allVisible (section.presetButtons, true));
    EXPECT_TRUE (allVisible (section.trimModeButtons, false));

    // Type 2: no presets; ALL normally, TRIM with Shift.
    section.consoleType = 2;
    section.showGlobalBtns (false, false);
    EXPECT_TRUE (allVisible (section.presetButtons, false));
    EXPECT_TRUE (allVisible (section.allModeButtons, true));
    section.showGlobalBtns (true, false);
    EXPECT_TRUE (allVisible (section.trimModeButtons, true));

    // Type 6 keeps what it had.
    const auto before = visibility (section.trimModeButtons);
    // The test expects type 6 to leave every button's visibility as it was.
    section.consoleType = 6;
    section.showGlobalBtns (false, false);
    EXPECT_EQ (visibility (section.trimModeButtons), before);
}

TEST (SmallFaderButtons, SwitchHalvesAndGrid)
{
    SmallFaderButtonContainer group;
    group.setBounds (0, 0, 110, 196);
    auto& sw = group.modeSwitch;
    // The switch starts on "Fader", with the mode buttons shown and the grid hidden.
    ASSERT_TRUE (sw.getToggleState());
    EXPECT_TRUE (group.modeButtons[0]->isVisible());
    EXPECT_FALSE (group.gridButtons[0]->isVisible());

    const float middle = (float) sw.getWidth() / 2.0f;
    auto release = [&sw] (float x)
    {
        // mouseDown is called through the Component base, and the switch acts on the release
        // position given to mouseUp.
        static_cast<juce::Component&> (sw).mouseDown (clickAt (sw, x));
        sw.mouseUp (clickAt (sw, x));
    };

    // A release on the half that is already active changes nothing, and a release exactly at the
    // middle counts as the "Auto" half.
    release (3.0f);                         // the active half: nothing
    EXPECT_TRUE (sw.getToggleState());
    release (middle);                       // the middle counts as "Auto"
    EXPECT_FALSE (sw.getToggleState());
    EXPECT_FALSE (group.modeButtons[5]->isVisible());
    EXPECT_TRUE (group.gridButtons[27]->isVisible());
    release (middle + 5.0f);                // "Auto" again: nothing
    EXPECT_FALSE (sw.getToggleState());
    release (1.0f);                         // back to "Fader"
    EXPECT_TRUE (sw.getToggleState());
    EXPECT_TRUE (group.modeButtons[0]->isVisible());

    auto& grid = *group.gridButtons[7 + 3];  // column 1, row 3
    grid.triggerClick();
    testhost::TestHost::pumpMessages (20);
    EXPECT_TRUE (grid.getToggleState());
    // The expected x is a quarter of the 110-pixel width plus 7, truncated: (int) 34.5 = 34.
    EXPECT_EQ (grid.getX(), (int) (0.25f * 110.0f + 7.0f));
}

//==============================================================================
// Pictures for review, with a few pixels checked.
TEST (MasterPanel, Pictures)
{
    {
        // Each block builds its own rig, renders PNGs for review and checks one pixel or alpha.
        PanelRig rig (24, 2);
        rig.p().mixOn.store (1);
        rig.poll();
        rig.editor->setSize (100, 462);
        rig.poll();
        // View 8 is rendered first; then view 16 is selected and polled before the second render.
        rig.panel().clicked (3, 0);
        rig.render ("master-type2-view8-mix-on");
        rig.panel().clicked (3, 1);
        rig.poll();
        const auto image = rig.render ("master-type2-view16-mix-on");

        // The lit MIX face is amber, the unlit one grey.
        const auto mix = rig.panel().mixButton.getBounds();
        // The sample point is 4 pixels inside MIX's left edge on its centre row. Lit means red
        // exceeds blue by more than 60, and unlit grey keeps the two within 30.
        const auto litPixel = image.getPixelAt (mix.getX() + 4, mix.getCentreY());
        EXPECT_GT ((int) litPixel.getRed() - (int) litPixel.getBlue(), 60) << litPixel.toDisplayString (true);
        rig.p().mixOn.store (0);
        rig.poll();
        const auto off = rig.render ("master-type2-view16-mix-off");
        const auto unlitPixel = off.getPixelAt (mix.getX() + 4, mix.getCentreY());
        EXPECT_LT (std::abs ((int) unlitPixel.getRed() - (int) unlitPixel.getBlue()), 30) << unlitPixel.toDisplayString (true);
    }
    {
        // An unlinked rig, with link state 0, dims the bank buttons to alpha 0.3.
        PanelRig rig (24, 2, false);
        rig.editor->setSize (100, 462);
        rig.poll();
        rig.render ("master-unlinked-dimmed");
        EXPECT_NEAR (rig.panel().bankButtons[0]->getAlpha(), 0.3f, 0.01f);
    }
    {
        PanelRig rig (16, 0);
        rig.p().mixOn.store (1);
        rig.poll();
        rig.editor->setSize (100, 462);
        auto& section = rig.panel().globalModeButtons;
        // The pointer is pinned over preset button 0 so that the Shift press counts as inside the
        // section.
        section.mousePosition = [] { return juce::Point<int> (50, 40); };
        section.mouseEnter (clickAt (section, 10));
        section.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
        rig.render ("master-type0-shift");
        EXPECT_TRUE (allVisible (section.allModeButtons, true));
    }
    {
        PanelRig rig (16, 3);
        rig.p().mixOn.store (1);
        // Nibble 4 lights preset button 6 - 4 = 2.
        rig.p().globalModeNibble.store (4);
        rig.poll();
        rig.panel().updateButtons();
        rig.editor->setSize (100, 462);
        rig.render ("master-type3-presets");
        EXPECT_TRUE (rig.panel().globalModeButtons.presetButtons[2]->getToggleState());
    }
    {
        PanelRig rig (16, 7);
        std::vector<std::pair<int, int>> faders;
        for (int i = 0; i < 16; ++i)
            faders.emplace_back (i < 8 ? 1 : 2, i % 8 + 1);
        // The layout of 8 type-1 and 8 type-2 faders is written after the editor opened, so both
        // panels must parse it again.
        rig.files.writeLayout (faders);
        rig.editor->largePanel.parseConfigFile();
        rig.editor->smallPanel.parseConfigFile();
        rig.p().mixOn.store (1);
        rig.poll();
        rig.panel().clicked (3, 1);
        rig.editor->setSize (100, 800);
        rig.poll();
        EXPECT_TRUE (rig.editor->smallPanel.masterFader.isVisible());
        rig.render ("editor-type7-h800-fader-page");
        auto& group = rig.panel().smallFaderButtons;
        EXPECT_TRUE (group.isVisible());
        // Switching to "Auto" with a synchronous notification puts the grid on screen before the
        // render.
        group.modeSwitch.setToggleState (false, juce::sendNotificationSync);
        group.gridButtons[0]->setToggleState (true, juce::dontSendNotification);
        const auto image = rig.render ("editor-type7-h800-auto-page");

        // A lit grid square is green.
        auto square = group.gridButtons[0]->getBounds() + group.getPosition() + rig.panel().getPosition();
        const auto colour = image.getPixelAt (square.getCentreX(), square.getCentreY());
        EXPECT_GT (colour.getGreen(), 100);
        EXPECT_LT (colour.getRed(), 60);
    }
}
