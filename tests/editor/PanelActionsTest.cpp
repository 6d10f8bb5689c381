/*
 * Checks what the editor's panel controls do to the processor's state and which control registers
 * the processor then sends out. Link buttons, the mix switch, strip titles, master panel clicks
 * and master fader repaints are each driven directly on the panels. The processor is then polled,
 * or stepped in a linked test setup, and its flags, stored titles or captured register images are
 * compared with the expected ones. Two local helpers reduce the captured images to register/value
 * pairs for lookup.
 */
#include <gtest/gtest.h>

#include "editor/EditorRig.h"
#include "engine/support/LinkedProcessor.h"

// What the panels' controls ask of the processor and what reaches Corvala.
namespace
{
using namespace editortest;

// Turns each captured register image into a register/value pair: slot 0 holds the register number
// and the slot it indexes holds the value, so an image starting with 96 yields (96, image[96]).
// Images whose slot 0 is zero are skipped.
std::vector<std::pair<int, int>> registersSent (testsupport::LinkedProcessor& f)
{
    std::vector<std::pair<int, int>> sent;
    for (const auto& image : f.pipes.controlRegistersSent)
        if (image[0] != 0)
            sent.emplace_back (image[0], image[image[0]]);
    return sent;
}

// Linear search for an exact register/value pair; a matching register with a different value does
// not count.
bool containsRegister (const std::vector<std::pair<int, int>>& sent, int reg, int value)
{
    return std::find (sent.begin(), sent.end(), std::make_pair (reg, value)) != sent.end();
}
} // namespace

TEST (PanelActions, LinkClickFlipsThePairThroughTheProcessor)
{
    EditorRig rig (16, 2);
    // Link state 3 is the linked state, so the buttons are live.
    rig.setLinkState (3);
    auto& editor = rig.open();
    rig.poll();
    auto& p = rig.p();
    // Passes counted while the editor opened are cleared, so the counts below come from the clicks
    // alone.
    p.linkChangePasses = 0;

    // Even view positions of an input pair carry the button; odd ones none.
    EXPECT_TRUE (editor.largePanel.linkButtons[2]->isVisible());
    EXPECT_FALSE (editor.largePanel.linkButtons[3]->isVisible());
    // Button index 2 is named with a one-based number.
    EXPECT_EQ (editor.largePanel.linkButtons[2]->getComponentID(), "L3");

    // One click sets both channels of the pair and adds two passes, so a second click brings the
    // count to four.
    editor.largePanel.linkButtons[2]->onClick();
    EXPECT_EQ (p.linkFlag[2], 1);
    EXPECT_EQ (p.linkFlag[3], 1);
    EXPECT_EQ (p.linkChanged[2], 1);
    EXPECT_EQ (p.linkChanged[3], 1);
    EXPECT_EQ (p.linkChangePasses, 2);
    EXPECT_TRUE (editor.largePanel.linkButtons[2]->isVisible());

    editor.largePanel.linkButtons[2]->onClick();
    EXPECT_EQ (p.linkFlag[2], 0);
    EXPECT_EQ (p.linkFlag[3], 0);
    EXPECT_EQ (p.linkChangePasses, 4);

    // Console type 0 shows no link buttons; a mapped channel keeps its picture hidden too.
    EditorRig zero (16, 0);
    auto& other = zero.open();
    zero.poll();
    for (auto* b : other.largePanel.linkButtons)
        EXPECT_FALSE (b->isVisible());
}

TEST (PanelActions, MixOnEnablesTheLinkButtonsOnTypeZeroOnly)
{
    for (int type : { 0, 2 })
    {
        EditorRig rig (16, type);
        rig.setLinkState (3);
        auto& editor = rig.open();
        rig.poll();
        for (int mix : { 1, 0, 1, 0 })
        {
            rig.p().mixOn.store (mix);
            rig.poll();
            // Link buttons stay enabled on any nonzero type; on type 0 they follow the mix switch.
            // Strip 0's mix flag follows the switch on every type.
            const auto expected = type != 0 || mix != 0;
            for (int k = 0; k < editor.largePanel.linkButtons.size(); ++k)
                EXPECT_EQ (editor.largePanel.linkButtons[k]->isEnabled(), expected) << "type " << type << " mix " << mix << " button " << k;
            EXPECT_EQ (editor.largePanel.largeStrips[0]->mixOn, mix != 0) << "type " << type;
        }
    }
}

TEST (PanelActions, TitleEditKeptAcrossRebuildsAndInTheStateChunk)
{
    EditorRig rig (8, 2);
    auto& editor = rig.open();
    rig.poll();
    auto& strip = *editor.largePanel.largeStrips[5];
    // The title edit is stored in the processor's label titles, which is what lets it survive the
    // panel rebuild and config reparse below.
    strip.onTitleChanged ("Kick");
    EXPECT_EQ (rig.p().labelTitles[5], "Kick");

    editor.largePanel.rebuildMixView();
    editor.largePanel.parseConfigFile();
    EXPECT_EQ (strip.titleLabel.getText(), "Kick");

    // The saved chunk must carry the title: overwriting it with "x" and restoring brings "Kick"
    // back.
    const auto chunk = rig.host->saveState();
    rig.p().labelTitles.set (5, "x");
    rig.host->restoreState (chunk);
    EXPECT_EQ (rig.p().labelTitles[5], "Kick");
}

TEST (PanelActions, MasterPanelCommandsReachCorvala)
{
    testsupport::LinkedProcessor f (16, 0);
    f.linkUp();
    std::unique_ptr<PluginProcessorEditor> editor (dynamic_cast<PluginProcessorEditor*> (f.p().createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    // The timer is stopped and one tick is run by hand, so every later poll is explicit.
    editor->stopTimer();
    editor->timerCallback();

    struct Case { int group, index, reg, value; };
    // Each case is a master panel group and index and the register/value pair it must produce. The
    // sent list is cleared before each click, so a pair left over from an earlier case cannot
    // match.
    const Case cases[] = { { 0, 0, 32, 0 }, { 5, 3, 96, 3 }, { 6, 2, 96, 6 }, { 4, 1, 34, 5 } };
    for (const auto& c : cases)
    {
        f.pipes.controlRegistersSent.clear();
        editor->masterPanel.clicked (c.group, c.index);
        // 200 processor steps give the command time to go out as a register image.
        f.step (200);
        EXPECT_TRUE (containsRegister (registersSent (f), c.reg, c.value)) << c.group << " " << c.index;
    }

    // A read/write switch: the switch register carries the four switches.
    f.pipes.controlRegistersSent.clear();
    editor->masterPanel.clicked (1, 0);
    f.step (200);
    bool sentSwitches = false;
    for (const auto& [reg, value] : registersSent (f))
        sentSwitches = sentSwitches || reg == 36;
    EXPECT_TRUE (sentSwitches);
    editor.reset();
}

TEST (PanelActions, TwoMasterLevelsInOneTickRepaintOnce)
{
    EditorRig rig (16, 7);
    auto& editor = rig.open();
    auto& master = editor.smallPanel.masterFader;
    // The fader's own timer is stopped, so only the two callbacks below can repaint.
    master.stopTimer();
    const int before = master.faderRepaints;
    rig.p().updateValueTree (T::smallLevelValue, 0, 200);
    rig.p().updateValueTree (T::smallLevelValue, 0, 700);
    // Both level updates land before the first tick, which repaints once with the last value, 700;
    // the second tick finds nothing changed.
    master.timerCallback();
    master.timerCallback();
    EXPECT_EQ (master.faderRepaints, before + 1);
    EXPECT_EQ (master.faderLook.consolePosition.load(), 700);
}
