/*
 * Drives a MainComponent with the interface's MIDI and checks where each input lands: the console
 * data's channel words and bytes, the output queues, the register image, the pages, the settings
 * file, the version record and the firmware transfer. The Controller fixture points the shared and
 * resources folders at a scratch folder, builds the controller, and stops its high-resolution
 * timer and message ticker. With those stopped, each test drains input and advances ticks by hand.
 * Register reports are four control changes on MIDI channel 2. Queues are emptied with take before
 * an action, so only that action's entries are counted. FirmwareRig adds a fake output whose sent
 * bytes are read back as firmware messages.
 */
#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "core/MidiPorts.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <vector>

// The controller as the interface's MIDI reaches it: raw messages through
// handleMessage, checked in the console data, the queues and the pages.
namespace
{
// Owns a scratch folder, the environment pointing into it, and the controller under test.
struct Controller
{
    Controller()
    {
        // Settings are looked up under this folder (see settingsFile), so each test reads and
        // writes its own settings file.
        shared = scratch.dir.getChildFile ("shared");
        // Both variables are set before the controller is built, because what the constructor
        // finds there decides its starting state (NotConfiguredStartShowsItsTabs relies on this).
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_RESOURCES", scratch.dir.getChildFile ("Resources").getFullPathName().toRawUTF8(), 1);
        c = std::make_unique<MainComponent>();
        // Qualified to name the high-resolution timer's stopTimer. With it and the message ticker
        // stopped, nothing runs between calls, and tests step the firmware and message ticks
        // themselves.
        c->juce::HighResolutionTimer::stopTimer();
        c->messageTicker.stop();
    }

    ~Controller()
    {
        // The controller goes first, while the resources variable still names the scratch folder.
        c.reset();
        unsetenv ("CORVALA_RESOURCES");
    }

    // Wraps three bytes as a callback message and passes it in through handleMessage, the entry
    // point interface input takes.
    void midi (int status, int data1, int data2)
    {
        c->handleMessage (MidiCallbackMessage (juce::MidiMessage (status, data1, data2)));
    }

    /** One register report on MIDI channel 2: select, index, high, low. */
    void report (int reg, int index, int msb, int lsb)
    {
        // Controller 99 selects the register, 98 the index, and 6 and 38 carry the high and low
        // data bytes. How the two data bytes form a value differs by register, as the encodings in
        // the tests show.
        midi (0xb1, 99, reg);
        midi (0xb1, 98, index);
        midi (0xb1, 6, msb);
        midi (0xb1, 38, lsb);
    }

    // The tests read this file to tell whether the controller rewrote its settings.
    juce::File settingsFile() const { return shared.getChildFile ("Corvala/Default files/corvala.cfg"); }

    // Parses the file afresh on each call. Gives -1 when the file does not parse, the element is
    // absent or the attribute is missing.
    int settingsValue (const char* element, const char* attribute) const
    {
        auto xml = juce::parseXML (settingsFile());
        return xml != nullptr && xml->getChildByName (element) != nullptr
                   ? xml->getChildByName (element)->getIntAttribute (attribute, -1)
                   : -1;
    }

    // Pops until empty and returns the entries in pop order. With the result ignored, it just
    // clears the queue before an action.
    std::vector<MidiOutEntry> take (circularBuffer& queue)
    {
        std::vector<MidiOutEntry> entries;
        MidiOutEntry e;
        while (queue.pop (e))
            entries.push_back (e);
        return entries;
    }

    // The toggle of mix-page button i, used to see which global-mode and transfer buttons were
    // lit.
    bool mixButtonOn (int i) const { return c->mixView.buttonBar.mixButtons[i]->getToggleState(); }

    testsupport::ScratchFolder scratch;
    juce::File shared;
    std::unique_ptr<MainComponent> c;
};

using Entry = std::array<uint32_t, 4>;

// Flattens the four fields so a whole entry compares against a braced list in one expectation.
Entry fields (const MidiOutEntry& e) { return { e.f0, e.f1, e.f2, e.f3 }; }
} // namespace

//==============================================================================
TEST (ControllerInterfaceInput, DecoderResultsReachConsoleDataQueuesAndPages)
{
    // All cases share one controller and run in order, so state left by one case (echo, game
    // state, the selected register) is seen by the next.
    Controller t;
    auto& c = *t.c;

    // Send feeds the MIDI. Check inspects the result and may send more itself.
    struct Case
    {
        const char* name;
        std::function<void()> send;
        std::function<void()> check;
    };

    const Case cases[] = {
        { "note pair: position 519 on channel 11, word and strip flag",
          [&] { t.midi (0x90, 1, 5); t.midi (0x80, 12, 7); },
          [&] {
              // The note-off number less one names the channel (12 gives 11). The position lands
              // in the console state and in the low ten bits of the channel word, and the strip is
              // flagged as changed.
              EXPECT_EQ (c.consoleState.channelPosition[11].load(), 519);
              EXPECT_EQ (c.consoleData.channelWord (11) & 0x3ff, 519);
              EXPECT_EQ (c.consoleState.stripChanged[11].load(), 1);
          } },
        { "note-off beyond channel 96 is dropped",
          [&] { t.midi (0x90, 1, 2); t.midi (0x80, 97, 1); },
          [&] { EXPECT_EQ (c.consoleData.channelWord (95), 0); } },
        { "register position above the cap parks at 1010, the echo keeps 996",
          [&] {
              // Echo is on and channel 2 is in mode 1 so that a motor target is queued. The queue
              // is emptied first so exactly one entry is counted.
              c.consoleState.motorEchoEnabled = true;
              c.consoleState.channelMode[2] = 1;
              t.take (c.queues.MotorTargetQueue);
              // Index 3 reaches channel 2. The data bytes give 7 * 128 + 100 = 996: the motor
              // target carries 996 while the shown position is 1010.
              t.report (0, 3, 7, 100);
          },
          [&] {
              EXPECT_EQ (c.consoleState.channelPosition[2].load(), 1010);
              EXPECT_EQ (c.consoleData.channelWord (2) & 0x3ff, 1010);
              const auto targets = t.take (c.queues.MotorTargetQueue);
              ASSERT_EQ (targets.size(), 1u);
              EXPECT_EQ (fields (targets[0]), (Entry { 2, 996, 0, 1 }));
          } },
        { "cut, mode 0x14 and touch on channel 5",
          [&] {
              c.consoleState.motorEchoEnabled = false;
              // Index 6 reaches channel 5 for all three reports: register 1 cut, 18 mode, 20
              // touch.
              t.report (1, 6, 1, 0);
              t.report (18, 6, 0x14, 0);
              t.report (20, 6, 1, 0);
          },
          [&] {
              const auto word = c.consoleData.channelWord (5);
              // Above the ten position bits, the word packs cut in bit 10, the shown mode in bits
              // 11 to 13 and touch in bit 14.
              EXPECT_NE (word & 0x400, 0);                   // cut
              EXPECT_EQ ((word >> 11) & 7, 2);               // mode 4 shown as 2
              EXPECT_NE (word & 0x4000, 0);                  // touch
              // Byte 288 plus the channel holds a per-channel copy of the mode.
              EXPECT_EQ (c.consoleData.byteAt (288 + 5), 0x02);
              EXPECT_TRUE (c.mixView.largePanel.sliders[5]->touched);
          } },
        { "group master and link without a list entry",
          [&] {
              t.report (49, 3, 2, 3);     // strip 2 master of group 3
              t.report (50, 3, 4, 7);     // strip 4 linked as 7: no list entry
          },
          [&] {
              // Group list entry 2 is used by the master report, while the link report leaves
              // every link list entry unused.
              EXPECT_EQ (c.mixView.largePanel.groupObjects[2]->groupNumber, 3);
              EXPECT_TRUE (c.mixView.groupPanel.groupList.entries[2]->used);
              EXPECT_TRUE (c.mixView.largePanel.linkObjects[4]->isLink);
              EXPECT_EQ (c.mixView.largePanel.linkObjects[4]->linkNumber, 7);
              for (auto* entry : c.mixView.groupPanel.linkList.entries)
                  EXPECT_FALSE (entry->used);
          } },
        { "servo parameter value on the technician page",
          [&] { t.report (68, 3, 1, 16); },
          [&] {
              // Negative when the page has no slider for the parameter. The data bytes give 1 *
              // 128 + 16 = 144.
              const int slider = AdminComponent::sliderForParameter (3);
              ASSERT_GE (slider, 0);
              EXPECT_EQ ((int) c.adminView.parameterSliders[slider]->getValue(), 1 * 128 + 16);
          } },
        { "a switch value of 2 is dropped, 1 is stored",
          [&] { t.report (2, 9, 2, 0); },
          [&] {
              // Index 9 reaches channel 8 and bit 15 of its word. Value 2 leaves the bit clear,
              // and the second report, sent from check, sets it with value 1.
              EXPECT_EQ (c.consoleData.channelWord (8) & 0x8000, 0);
              t.report (2, 9, 1, 0);
              EXPECT_NE (c.consoleData.channelWord (8) & 0x8000, 0);
          } },
        { "select while the falling-blocks game plays: hard drop",
          [&] {
              // The game is put straight into its playing state. A select then sets hard drop and
              // raises the score from 10 to 13 at level 2. stop leaves it idle for the later
              // cases.
              c.mixView.corvatrisGame.gameState = CorvatrisComponent::playing;
              c.mixView.corvatrisGame.gameLevel = 2;
              c.mixView.corvatrisGame.score = 10;
              t.report (24, 1, 1, 0);
          },
          [&] {
              EXPECT_TRUE (c.mixView.corvatrisGame.hardDrop);
              EXPECT_EQ (c.mixView.corvatrisGame.score, 13);
              c.mixView.corvatrisGame.stop();
          } },
        { "select while the falling-blocks game is paused: ignored",
          [&] {
              auto& game = c.mixView.corvatrisGame;
              // Return pauses the game, so the select must neither drop nor score, and gravity
              // stays stopped.
              game.start (0);
              game.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // pause
              game.score = 10;
              t.report (24, 1, 1, 0);
          },
          [&] {
              auto& game = c.mixView.corvatrisGame;
              EXPECT_FALSE (game.hardDrop);
              EXPECT_EQ (game.score, 10);
              EXPECT_FALSE (game.isTimerRunning (CorvatrisComponent::gravityTimer));
              game.stop();
          } },
        { "cut while the falling-blocks game plays: odd channels turn clockwise, even ones back",
          [&] {
              c.mixView.corvatrisGame.start (0);
              t.report (1, 6, 1, 0); // channel 5
          },
          [&] {
              // Cut on odd channel 5 turns clockwise to rotation 1. Register 17 on even channel 4
              // turns back to 0, and cut on channel 4 turns back again, wrapping from 0 to 3.
              auto& game = c.mixView.corvatrisGame;
              EXPECT_EQ (game.rotation, 1);
              t.report (17, 5, 0, 0); // channel 4, either value
              EXPECT_EQ (game.rotation, 0);
              t.report (1, 5, 1, 0);
              EXPECT_EQ (game.rotation, 3);
              game.stop();
          } },
        { "block acknowledged and firmware progress with no transfer change nothing",
          [&] { t.report (65, 0, 0, 0); t.report (66, 0, 16, 3); },
          [&] {
              // Register 65 (block acknowledged) and 66 (progress) arrive with no transfer
              // running; the transfer stays stopped and progress stays 0.
              EXPECT_FALSE (c.firmwareTransfer.isRunning());
              EXPECT_EQ (c.firmwarePage.progress[1], 0.0);
          } },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        k.send();
        k.check();
    }
}

TEST (ControllerInterfaceInput, AnnounceQueuesRequestsOnceUntilTheWatchdogRunsOut)
{
    Controller t;
    auto& c = *t.c;
    // Construction may already queue commands and refreshes, so both queues are emptied first.
    t.take (c.queues.CommandQueue);
    t.take (c.queues.BankRefreshQueue);

    // Register 127 is selected and only data byte 6 follows; no index and no low byte are sent.
    t.midi (0xb1, 99, 127);
    t.midi (0xb1, 6, 0);

    const auto commands = t.take (c.queues.CommandQueue);
    // Five commands in a fixed order: three plain requests, then two on parameter 38 for 65 and
    // 66.
    ASSERT_EQ (commands.size(), 5u);
    const Entry expected[] = { { 32, 94, 0, 0 }, { 32, 90, 0, 0 }, { 32, 93, 0, 0 }, { 32, 38, 0, 65 }, { 32, 38, 0, 66 } };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (fields (commands[i]), expected[i]);

    // No plug-in link: every bank is refreshed off, twice; every lamp grey.
    const auto banks = t.take (c.queues.BankRefreshQueue);
    // 24 is 12 banks refreshed twice. Bank numbers run 0 to 11, with 0 in the third field while
    // the plug-in is unlinked.
    ASSERT_EQ (banks.size(), 24u);
    EXPECT_EQ (fields (banks[0]), (Entry { 16, 0, 0, 0 }));
    EXPECT_EQ (fields (banks[23]), (Entry { 16, 11, 0, 0 }));
    // Lamp 95, the last of 96 channels: grey on, green off.
    EXPECT_EQ (c.statusView.lampGreyFlags[95].load(), 1);
    EXPECT_EQ (c.statusView.lampGreenFlags[95].load(), 0);
    EXPECT_EQ (c.consoleState.interfaceWatchdog.load(), 15);

    // Announced: a further 127 only reloads the watchdog.
    c.consoleState.interfaceWatchdog = 3;
    // Register 127 is still selected, so a data byte alone announces again. Already announced,
    // nothing is queued; the watchdog only reloads from 3 to 15.
    t.midi (0xb1, 6, 0);
    EXPECT_TRUE (t.take (c.queues.CommandQueue).empty());
    EXPECT_EQ (c.consoleState.interfaceWatchdog.load(), 15);

    // Once the watchdog has run out the next announce asks again, now with the plug-in linked.
    bool expired = false;
    // Bounded at 20 calls, more than the 15 the watchdog was loaded with.
    for (int i = 0; i < 20 && ! expired; ++i)
        expired = c.consoleState.expireAnnounce();
    ASSERT_TRUE (expired);
    // Linked, the next announce queues the same five commands but only one refresh per bank, each
    // with 255. Channel 40 gets byte 192 + 40 = 0x02 and a green lamp.
    c.pluginLinkUp = true;
    t.midi (0xb1, 6, 0);
    EXPECT_EQ (t.take (c.queues.CommandQueue).size(), 5u);
    const auto linkedBanks = t.take (c.queues.BankRefreshQueue);
    ASSERT_EQ (linkedBanks.size(), 12u);
    EXPECT_EQ (fields (linkedBanks[3]), (Entry { 16, 3, 255, 0 }));
    EXPECT_EQ (c.consoleData.byteAt (192 + 40), 0x02);
    EXPECT_EQ (c.statusView.lampGreenFlags[40].load(), 1);
}

TEST (ControllerInterfaceInput, RecallDumpStartLocksThePagesAndItsEndShowsTheSnapshot)
{
    Controller t;
    auto& c = *t.c;

    t.report (32, 4, 0, 3);   // register 4 = 3 on type 0: a dump starts
    // While the dump runs, the progress bar shows and tab 0 and recall button 1 are disabled.
    EXPECT_TRUE (c.recallView.progressBar.isVisible());
    EXPECT_FALSE (c.topMenu.tabButtons[0]->isEnabled());
    EXPECT_FALSE (c.recallView.buttons[1]->isEnabled());

    // One dump record of control 3 for bank 0, then the end of the dump.
    c.systemSize = 8;   // one bank: the progress must not divide by zero
    // Register 28 is selected once. The header pair (0, 3) and eight data pairs follow without
    // reselecting.
    t.midi (0xb1, 99, 28);
    t.midi (0xb1, 6, 0);
    t.midi (0xb1, 38, 3);
    for (int k = 0; k < 8; ++k)
    {
        t.midi (0xb1, 6, 1);
        t.midi (0xb1, 38, k);
    }
    // With one bank the progress must stay between 0 and 1. The decoder has collected ten values.
    EXPECT_GE (c.recallView.progressValue, 0.0);
    EXPECT_LE (c.recallView.progressValue, 1.0);
    EXPECT_EQ (c.interfaceDecoder.getReceivedRecallData().size(), 10);

    // Register 31 ends the dump. The pages unlock, the file page (tab 2) is shown, the dump is
    // counted and the decoder's buffer empties.
    t.midi (0xb1, 99, 31);
    t.midi (0xb1, 6, 0);
    EXPECT_EQ (c.topMenu.currentTab, 2);
    EXPECT_TRUE (c.fileView.isVisible());
    EXPECT_TRUE (c.topMenu.tabButtons[0]->isEnabled());
    EXPECT_TRUE (c.recallView.buttons[1]->isEnabled());
    EXPECT_FALSE (c.recallView.progressBar.isVisible());
    EXPECT_EQ (c.recallView.dumpReceived, 1);
    EXPECT_EQ (c.interfaceDecoder.getReceivedRecallData().size(), 0);
}

//==============================================================================
TEST (ControllerRegisterImage, SystemStateReportsByConsoleType)
{
    Controller t;
    auto& c = *t.c;
    // After takeForSend, byte 384 reads 0 unless a later report writes a slot, so each check sees
    // only its own report's writes.
    c.consoleData.takeForSend();

    // (34, 5) on type 0, as a register-32 report: slot 14, its console-data byte, Save enabled.
    ASSERT_FALSE (c.setupView.buttons[30]->isEnabled());
    // Index 34 maps to slot 14. Byte 384 records 14, byte 384 + 14 = 398 holds 5, bit 3 of byte
    // 511 is set, and the Save button (30) is enabled.
    t.report (32, 34, 0, 5);
    EXPECT_EQ (c.registerImage[14], 5);
    EXPECT_EQ (c.consoleData.byteAt (384), 14);
    EXPECT_EQ (c.consoleData.byteAt (398), 5);
    EXPECT_NE (c.consoleData.byteAt (511) & 0x08, 0);
    EXPECT_EQ (c.setupView.optionImage[14], 5);
    EXPECT_TRUE (c.setupView.buttons[30]->isEnabled());

    // An 8-bit value travels with bit 7 in bit 6 of the high byte.
    t.report (32, 83, 64, 5);
    // High byte 64 carries bit 7, so (64, 5) gives 128 + 5 = 133 in slot 7 for index 83.
    EXPECT_EQ (c.registerImage[7], 133);

    // (63, 1) and (0, 0): no image slot, no console-data byte.
    c.consoleData.takeForSend();
    // Register 63 and (0, 0) map to no slot, so image and console data must equal these snapshots.
    // Register 63 still reaches the mix page's control register and bank count.
    const auto image = c.registerImageSnapshot();
    const auto before = c.consoleData.snapshot();
    c.applySystemStateToUi (63, 1);
    c.applySystemStateToUi (0, 0);
    EXPECT_EQ (c.consoleData.snapshot(), before);
    EXPECT_EQ (c.registerImageSnapshot(), image);
    EXPECT_EQ (c.mixView.largePanel.bankCount, 12);
    EXPECT_EQ (c.mixView.controlRegisters[63], 1);

    // (38, 3) on type 3: the global-mode buttons all off, slot 26 holds the value.
    c.consoleType = 3;
    // All six global-mode buttons are switched on by hand, so that (38, 3) is seen to clear every
    // one.
    for (int b : { 4, 5, 10, 11, 16, 17 })
        c.mixView.buttonBar.mixButtons[b]->setToggleState (true, juce::dontSendNotification);
    c.applySystemStateToUi (38, 3);
    for (int b : { 4, 5, 10, 11, 16, 17 })
        EXPECT_FALSE (t.mixButtonOn (b)) << b;
    EXPECT_EQ (c.registerImage[26], 3);
    EXPECT_EQ (c.consoleData.byteAt (384 + 26), 3);

    // Global mode 2 on type 3.
    c.applySystemStateToUi (38, 2);
    EXPECT_FALSE (t.mixButtonOn (4));
    EXPECT_TRUE (t.mixButtonOn (5));
    EXPECT_TRUE (t.mixButtonOn (10));

    // Recall section 0 names none; section 2 is selected.
    c.consoleType = 0;
    // Value 0 names no section and leaves 0; value 3 selects section 2, one below the value.
    c.applySystemStateToUi (69, 0);
    EXPECT_EQ (c.recallView.currentSection, 0);
    c.applySystemStateToUi (69, 3);
    EXPECT_EQ (c.recallView.currentSection, 2);

    // Register 10: automation on refreshes every bank.
    t.take (c.queues.BankRefreshQueue);
    c.applySystemStateToUi (10, 1);
    EXPECT_EQ (c.automationOn, 1);
    EXPECT_TRUE (c.mixView.largePanel.mixOn);
    EXPECT_EQ (t.take (c.queues.BankRefreshQueue).size(), 12u);
}

TEST (ControllerRegisterImage, RegisterRowsByConsoleType)
{
    Controller t;
    auto& c = *t.c;

    // A console type, a register and a value to apply, the slot expected in byte 384, and a check
    // of the pages.
    struct Row
    {
        int type, reg, value;
        int slot;   // console-data register byte written, 0 for none
        std::function<void()> check;
    };

    // Rows share the controller and run in order, with consoleType taken from each row.
    const Row rows[] = {
        { 0, 85, 12, 21, [&] {
              EXPECT_EQ (c.mixEditor.masterFaderField.textField.getText(), "12");
              EXPECT_TRUE (c.mixEditor.masterFaderSwitch.getToggleState());
          } },
        { 2, 120, 2, 0, [&] {
              EXPECT_FALSE (c.calibrateView.backButton.isEnabled());
              EXPECT_FALSE (c.topMenu.tabButtons[0]->isEnabled());
          } },
        { 2, 120, 3, 0, [&] {
              EXPECT_TRUE (c.calibrateView.backButton.isEnabled());
              EXPECT_TRUE (c.topMenu.tabButtons[0]->isEnabled());
          } },
        { 3, 95, 1, 17, [&] {
              EXPECT_FALSE (c.setupView.buttons[19]->isEnabled());
              EXPECT_NEAR (c.setupView.buttons[19]->getAlpha(), 0.5f, 0.01f);
          } },
        { 2, 42, 0x20, 22, [&] { EXPECT_TRUE (t.mixButtonOn (6)); } },
        { 2, 38, 4, 0, [&] {
              // Code 4 shows groups: every strip draws its group mark, no strip stays marked.
              for (auto* slider : c.mixView.largePanel.sliders)
              {
                  ASSERT_EQ (slider->groupDisplay, 1);
                  ASSERT_EQ (slider->linkDisplay, 0);
                  ASSERT_FALSE (slider->highlighted);
              }
              EXPECT_TRUE (t.mixButtonOn (16));
          } },
        { 2, 38, 8, 0, [&] {
              EXPECT_EQ (c.mixView.largePanel.sliders[127]->groupDisplay, 0);
              EXPECT_EQ (c.mixView.largePanel.sliders[127]->linkDisplay, 1);
          } },
        { 2, 38, 3, 0, [&] {
              EXPECT_EQ (c.mixView.largePanel.sliders[5]->groupDisplay, 0);
              EXPECT_EQ (c.mixView.largePanel.sliders[5]->linkDisplay, 0);
          } },
        { 0, 82, 1, 0, [&] { EXPECT_EQ (c.registerImage[18], 1); } },
        { 5, 38, 2, 0, [&] {
              EXPECT_TRUE (t.mixButtonOn (2));
              EXPECT_TRUE (t.mixButtonOn (3));
              EXPECT_FALSE (t.mixButtonOn (4));
              EXPECT_TRUE (t.mixButtonOn (5));
              EXPECT_EQ (c.registerImage[26], 2);
          } },
        { 7, 34, 5, 0, [&] { EXPECT_EQ (c.registerImage[14], 0); } },   // no entries for an unknown type
    };

    // Strip 3 is marked before the rows, so the code-4 row can check that register 38 clears every
    // mark.
    c.mixView.largePanel.setLink (3, true, 2);   // a marked strip, which register 38 unmarks
    ASSERT_TRUE (c.mixView.largePanel.sliders[3]->highlighted);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ("type ") + juce::String (row.type) + " register " + juce::String (row.reg));
        c.consoleType = row.type;
        // Cleared before each row so byte 384 reports only this row's slot.
        c.consoleData.takeForSend();
        c.applySystemStateToUi (row.reg, row.value);
        // Byte 384 holds the slot written, or 0. Only a written slot puts the value at 384 + slot:
        // for example, 85 = 12 on type 0 writes 12 at byte 405.
        EXPECT_EQ (c.consoleData.byteAt (384), row.slot);
        if (row.slot != 0)
        {
            EXPECT_EQ (c.consoleData.byteAt (384 + row.slot), row.value);
        }
        row.check();
    }
}

TEST (ControllerRegisterImage, ControllerLogicLightsTheCalibrationPageButtonOfItsRequest)
{
    Controller t;
    auto& c = *t.c;
    // Type 2 for every path and value.
    c.consoleType = 2;
    auto& page = c.calibrateView;

    // Both the register-82 report and a full dump's slot 12 reach the page.
    const std::function<void (int)> paths[] = {
        [&] (int v) { c.applySystemStateToUi (82, v); },
        [&] (int v) { c.applySetupMode (12, v); },
    };
    // The register-82 report and setup slot 12 must leave the page alike. Values 1 and 5 light
    // request 6 only, 0 lights request 7 only, and request 8 stays off.
    for (size_t p = 0; p < std::size (paths); ++p)
    {
        for (int value : { 1, 0, 5 })
        {
            SCOPED_TRACE (juce::String ("path ") + juce::String ((int) p) + " value " + juce::String (value));
            paths[p] (value);
            EXPECT_EQ (page.buttonForRequest (6)->getButtonText(), "INVERTED LOGIC");
            EXPECT_EQ (page.buttonForRequest (7)->getButtonText(), "STANDARD LOGIC");
            EXPECT_EQ (page.buttonForRequest (6)->getToggleState(), value != 0);
            EXPECT_EQ (page.buttonForRequest (7)->getToggleState(), value == 0);
            EXPECT_FALSE (page.buttonForRequest (8)->getToggleState()) << "DETECT SYSTEM SIZE";
        }
    }
}

TEST (ControllerRegisterImage, SetupSlotsChangeTypeSizeAndSettings)
{
    Controller t;
    auto& c = *t.c;
    // Start-up refreshes are cleared; the controller starts as type 0.
    t.take (c.queues.BankRefreshQueue);
    ASSERT_EQ (c.consoleType, 0);

    // (10, 0x95): type 2, echo off, settings rewritten, automation on.
    t.report (33, 10, 0x95 >> 1 & 0x40, 0x95 & 0x7f);
    EXPECT_EQ (c.consoleType, 2);
    EXPECT_FALSE (c.consoleState.motorEchoEnabled.load());
    EXPECT_EQ (t.settingsValue ("SYSTEMTYPE", "Type"), 2);
    EXPECT_EQ (c.automationOn, 1);
    const auto banks = t.take (c.queues.BankRefreshQueue);
    ASSERT_EQ (banks.size(), 12u);
    EXPECT_EQ (fields (banks[11]), (Entry { 16, 11, 255, 0 }));

    // (10, 0xF0): type 0, echo on, automation off and the stored fader-data words forgotten.
    std::array<uint8_t, 512> faderData {};
    faderData[0] = 0x10;
    faderData[1] = 0x09;   // level changed
    faderData[510] = 1;
    // Applied with automation on and every channel in mode 0, so channel 0 holds a nonzero word A
    // before the type changes.
    PluginFaderData::Conditions on;
    on.automationOn = true;
    on.channelMode = [] (int) { return 0; };
    c.pluginFaderData.apply (faderData.data(), on, c.queues.MotorTargetQueue);
    ASSERT_NE (c.pluginFaderData.getWordA (0), 0);
    c.applySetupMode (10, 0xf0);
    EXPECT_EQ (c.consoleType, 0);
    EXPECT_TRUE (c.consoleState.motorEchoEnabled.load());
    EXPECT_EQ (c.automationOn, 0);
    EXPECT_EQ (c.pluginFaderData.getWordA (0), 0);

    // Slot 15: 12 banks on a 96-channel system changes nothing; 6 makes 48 channels.
    const auto settingsTime = t.settingsFile().getLastModificationTime();
    c.applySetupMode (15, 12);
    EXPECT_EQ (c.systemSize, 96);
    EXPECT_EQ (t.settingsFile().getLastModificationTime(), settingsTime);
    // Six banks set 48 channels at once. The page layout and the settings file follow only when
    // applyPendingSystemLayout runs.
    c.applySetupMode (15, 6);
    EXPECT_EQ (c.systemSize, 48);
    c.applyPendingSystemLayout();   // posted, as the message loop runs it
    EXPECT_EQ (c.adjustView.sliders.size(), 48);
    EXPECT_EQ (t.settingsValue ("SYSTEMSIZE", "Size"), 48);

    // More than 96 channels, or none, is not taken.
    c.applySetupMode (15, 13);
    c.applySetupMode (15, 0);
    EXPECT_EQ (c.systemSize, 48);
    EXPECT_EQ (c.registerImage[15], 6);

    // Slot 22 asks for the mix mode once per report; slots outside 1..31 are ignored.
    t.take (c.queues.CommandQueue);
    // Slot 22 queues one mix-mode request per report, so two reports give two commands, the last
    // {32, 44, 0, 0}. Slots 32 and 0 add nothing.
    c.applySetupMode (22, 9);
    c.applySetupMode (22, 0);
    c.applySetupMode (32, 1);
    c.applySetupMode (0, 1);
    const auto commands = t.take (c.queues.CommandQueue);
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_EQ (fields (commands[1]), (Entry { 32, 44, 0, 0 }));
}

// A burst of size reports (alternating 48 and 24 channels): each report
// takes effect on the size and the register image at once, while the pages
// are laid out and the settings rewritten once, after the last input is
// applied.
TEST (ControllerRegisterImage, SizeReportBurstLaysOutThePagesOnceAtItsEnd)
{
    Controller t;
    auto& c = *t.c;
    ASSERT_EQ (c.adjustView.sliders.size(), 96);

    // Odd, so the last report (index 300) is even and asks for 6 banks.
    constexpr int reports = 301;
    for (int i = 0; i < reports; ++i)
    {
        // Even iterations send 6 banks (48 channels) as 3 and 0, odd ones 3 banks (24 channels) as
        // 1 and 1. That makes four queued messages per report, 1204 in all.
        const int banks = i % 2 == 0 ? 6 : 3;
        for (const auto& m : { juce::MidiMessage (0xb1, 99, 33), juce::MidiMessage (0xb1, 98, 15),
                               juce::MidiMessage (0xb1, 6, banks >> 1), juce::MidiMessage (0xb1, 38, banks & 1) })
            c.interfaceInput.push (m);
    }

    // One batch: 64 reports applied, the last of them 24 channels; the pages wait.
    c.drainInterfaceInput();
    EXPECT_EQ (c.systemSize, 24);
    EXPECT_EQ (c.registerImage[15].load(), 3);
    EXPECT_TRUE (c.systemLayoutPending);
    // While input waits, the 96-slider layout and the settings file are left as they were.
    c.applyPendingSystemLayout();   // input still waits: not yet
    EXPECT_EQ (c.adjustView.sliders.size(), 96);
    EXPECT_EQ (t.settingsValue ("SYSTEMSIZE", "Size"), 96);

    // Drained until no input waits. The last report gives 48 channels, still with no new layout.
    while (c.interfaceInput.getNumWaiting() > 0)
        c.drainInterfaceInput();
    EXPECT_EQ (c.systemSize, 48);
    EXPECT_EQ (c.adjustView.sliders.size(), 96);

    // With input empty, the layout applies once: 48 adjust sliders, 48 status channels, settings
    // rewritten.
    c.applyPendingSystemLayout();
    EXPECT_FALSE (c.systemLayoutPending);
    EXPECT_EQ (c.adjustView.sliders.size(), 48);
    EXPECT_EQ (c.statusView.shownChannelCount, 48);
    EXPECT_EQ (t.settingsValue ("SYSTEMSIZE", "Size"), 48);
}

TEST (ControllerRegisterImage, FullDumpMirrorsTheImageAndComparesSettingsOnce)
{
    Controller t;
    auto& c = *t.c;

    // Each slot holds slot + 100 afterwards, so slot 20 holds 120.
    for (int slot = 1; slot <= 30; ++slot)
        if (slot != 10 && slot != 11 && slot != 15)   // type, DAW mode and size stay as they are
            c.applySetupMode (slot, slot + 100);

    c.configView.setRecallTolerance (5.0);   // the running values now differ from the file
    c.consoleData.takeForSend();
    // Index 31 marks the full dump's end. Byte 384 reads 31, the setup page mirrors slot 20's 120,
    // the initial dump is marked done and the settings are rewritten.
    t.report (33, 31, 0, 1);

    EXPECT_EQ (c.consoleData.byteAt (384), 31);
    EXPECT_EQ (c.consoleData.byteAt (384 + 20), 120);
    EXPECT_EQ (c.setupView.optionImage[20], 120);
    EXPECT_EQ (c.mixView.controlRegisters[26], 7);
    EXPECT_TRUE (c.initialDumpDone);
    EXPECT_EQ (c.loadConfig (1), 0);   // rewritten

    c.configView.setRecallTolerance (7.0);
    // A second dump end, after another tolerance change, no longer compares, so loadConfig now
    // gives 1.
    c.applySetupMode (31, 0);
    EXPECT_EQ (c.loadConfig (1), 1);   // the second dump did not compare again
}

//==============================================================================
namespace
{
/** The firmware controller messages sent out, as (n, high, low) per entry. */
std::vector<Entry> firmwareMessages (MidiPorts::FakeBackend& backend, const juce::String& id)
{
    // Read under the backend's lock.
    const juce::ScopedLock sl (backend.lock);
    const auto& bytes = backend.sent[id];
    const auto* b = static_cast<const uint8_t*> (bytes.getData());
    std::vector<Entry> out;
    // One firmware message is four three-byte control changes, 12 bytes. The first must select
    // register 64, and the data bytes at offsets 5, 8 and 11 form the entry.
    for (size_t i = 0; i + 12 <= bytes.getSize(); i += 12)
    {
        EXPECT_EQ (b[i], 0xb1);
        EXPECT_EQ (b[i + 1], 99);
        EXPECT_EQ (b[i + 2], 64);
        out.push_back ({ 64, b[i + 5], b[i + 8], b[i + 11] });
    }
    // Emptied after reading so the next call returns only what was sent since.
    backend.sent[id].reset();
    return out;
}

struct FirmwareRig : Controller
{
    FirmwareRig()
    {
        // The fake output is opened and listed among the status page's outputs, so firmware
        // messages reach the backend and can be read back.
        backend.outputs.add ({ "Interface", "fake:out" });
        auto entry = juce::ReferenceCountedObjectPtr<StatusComponent::MidiDeviceListEntry> (
            new StatusComponent::MidiDeviceListEntry ("Interface"));
        entry->outDevice = backend.openOutput ("fake:out");
        c->statusView.midiOutputs.add (entry);
    }

    // Cleared in the body, before the backend member is destroyed and before the base Controller
    // deletes the controller.
    ~FirmwareRig() { c->statusView.midiOutputs.clear(); }

    void request (int code)
    {
        // The tests use code 1 to start or cancel, 2 to program and 0 to close.
        c->firmwarePage.requestCode = code;
        c->startFirmwareUpload();
    }

    /** High-resolution ticks until the machine waits (odd step) with its queue sent. */
    void runUntilWaiting()
    {
        // At most 5000 ticks. Stops when an odd step other than lastQueued waits with the firmware
        // queue sent, or when the transfer is done.
        for (int i = 0; i < 5000; ++i)
        {
            const int step = c->firmwareTransfer.currentStep();
            if (step % 2 == 1 && step != FirmwareTransfer::lastQueued && c->queues.FirmwareUploadQueue.getCount() == 0)
                return;
            if (step == FirmwareTransfer::done)
                return;
            c->firmwareHighResolutionTick();
        }
        FAIL() << "transfer never waited";
    }

    // Register 64 with the answer as the high byte: the tests send 1 to accept and 0 to refuse.
    void acknowledge (int value) { report (64, 0, value, 0); }

    MidiPorts::FakeBackend backend;
};
} // namespace

namespace
{
juce::File writeImage (const juce::File& folder, int size)
{
    // Byte 5 is 0xC8, so one data byte has bit 7 set. Every other byte is (i * 7 + 1) & 0xFF: byte
    // 255 is 1786 & 0xFF = 250.
    std::vector<uint8_t> bytes ((size_t) size);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (uint8_t) (i == 5 ? 0xc8 : (i * 7 + 1) & 0xff);
    const auto file = folder.getChildFile ("image.bin");
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

// The same rule as writeImage, giving expected data entries.
uint8_t imageByte (size_t i) { return (uint8_t) (i == 5 ? 0xc8 : (i * 7 + 1) & 0xff); }

// Register 68 with the byte's top bit as high byte and its low seven bits as low byte; 0xC8 gives
// 1 and 0x48.
Entry dataEntry (uint8_t b) { return { 64, 68, (uint32_t) (b >> 7), (uint32_t) (b & 0x7f) }; }
} // namespace

TEST (ControllerFirmwareTransfer, SmallImageWithARefusalFromOpeningToFinish)
{
    FirmwareRig t;
    auto& c = *t.c;
    const auto out = juce::String ("fake:out");

    // Something left in the firmware queue from before never goes out with this transfer.
    c.queues.FirmwareUploadQueue.push (64, 99, 0, 0);

    // 300 bytes make two blocks of 256, the second holding 44 image bytes.
    c.firmwarePage.imageFile = writeImage (t.scratch.dir, 300);
    c.firmwarePage.level = 1;
    t.request (1);
    ASSERT_TRUE (c.firmwareTransfer.isRunning());
    // Mix button 17 is lit while a transfer runs.
    EXPECT_TRUE (t.mixButtonOn (17));
    EXPECT_EQ (c.firmwareTransfer.getBlocksTotal(), 2);

    // Only the opening message with level 1 has gone out.
    t.runUntilWaiting();
    EXPECT_EQ (firmwareMessages (t.backend, out), (std::vector<Entry> { { 64, 64, 0, 1 } }));

    const std::vector<Entry> blockStart { { 64, 65, 0, 0 }, { 64, 66, 0, 5 }, { 64, 67, 0x20, 0 } };
    // Three answered steps send the block start: registers 65, 66 and 67.
    auto acknowledgeBlockStart = [&]
    {
        for (int i = 0; i < 3; ++i)
        {
            t.acknowledge (1);
            t.runUntilWaiting();
        }
        EXPECT_EQ (firmwareMessages (t.backend, out), blockStart);
    };

    // Block 1: 256 image bytes (C8 goes as its top bit and 48), then the block end.
    acknowledgeBlockStart();
    // The fourth answer sends 256 data entries and the block end (69), 257 in all. Byte 255
    // becomes dataEntry(250), that is 1 and 122.
    t.acknowledge (1);
    t.runUntilWaiting();
    auto block = firmwareMessages (t.backend, out);
    ASSERT_EQ (block.size(), 257u);
    EXPECT_EQ (block[5], (Entry { 64, 68, 1, 0x48 }));
    EXPECT_EQ (block[255], dataEntry (imageByte (255)));
    EXPECT_EQ (block[256], (Entry { 64, 69, 0, 1 }));
    EXPECT_EQ (c.firmwareTransfer.getBlocksRemaining(), 1);

    // Block 2 accepted to start, then refused half way through its data.
    t.report (65, 0, 0, 0);
    t.runUntilWaiting();
    t.acknowledge (1);
    t.runUntilWaiting();
    t.acknowledge (1);
    t.runUntilWaiting();
    firmwareMessages (t.backend, out);
    // Data goes out at eleven messages per 32 ticks, so the machine is still in sendData when the
    // refusal (0) arrives.
    t.acknowledge (1);
    for (int i = 0; i < 32; ++i)
        c.firmwareHighResolutionTick();
    EXPECT_EQ (firmwareMessages (t.backend, out).size(), 44u);   // eleven steps of four bytes per 32 ticks
    ASSERT_EQ (c.firmwareTransfer.currentStep(), FirmwareTransfer::sendData);
    t.acknowledge (0);
    t.runUntilWaiting();
    firmwareMessages (t.backend, out);

    // Open again, the same block start, then block 2 whole from its first byte, padded.
    acknowledgeBlockStart();   // the opening's answer and the two address answers
    // Block 2 restarts at byte 256. Entries 0 to 43 are bytes 256 to 299, and entries 44 to 255
    // are zero padding.
    t.acknowledge (1);
    t.runUntilWaiting();
    block = firmwareMessages (t.backend, out);
    ASSERT_EQ (block.size(), 257u);
    EXPECT_EQ (block[0], dataEntry (imageByte (256)));
    EXPECT_EQ (block[43], dataEntry (imageByte (299)));
    EXPECT_EQ (block[44], dataEntry (0));
    EXPECT_EQ (block[255], dataEntry (0));
    EXPECT_EQ (c.firmwareTransfer.getBlocksRemaining(), 0);

    // The closing messages, then the finish on the message-thread tick.
    for (int i = 0; i < 3; ++i)
    {
        t.acknowledge (1);
        t.runUntilWaiting();
    }
    EXPECT_EQ (firmwareMessages (t.backend, out),
               (std::vector<Entry> { { 64, 70, 0, 1 }, { 64, 71, 0, 0 }, { 64, 72, 0, 0 } }));
    EXPECT_EQ (c.firmwareTransfer.currentStep(), FirmwareTransfer::done);

    // The finish runs on the message tick. Four ticks stop the transfer, turn button 17 off, set
    // progress to 1 and the page to step 4.
    for (int i = 0; i < 4; ++i)
        c.firmwareMessageTick();
    EXPECT_FALSE (c.firmwareTransfer.isRunning());
    EXPECT_FALSE (t.mixButtonOn (17));
    EXPECT_DOUBLE_EQ (c.firmwarePage.progress[0], 1.0);
    EXPECT_EQ (c.firmwarePage.currentStep, 4);
}

TEST (ControllerFirmwareTransfer, CancelCloseProgramAndEmptyImage)
{
    FirmwareRig t;
    auto& c = *t.c;
    const auto out = juce::String ("fake:out");

    // 512 bytes make exactly two full blocks.
    c.firmwarePage.imageFile = writeImage (t.scratch.dir, 512);
    c.firmwarePage.level = 2;
    t.request (1);
    ASSERT_TRUE (c.firmwareTransfer.isRunning());
    EXPECT_GT (c.queues.FirmwareUploadQueue.getCount(), 0);

    // Request 1 while running cancels: nothing queued stays behind.
    t.request (1);
    EXPECT_FALSE (c.firmwareTransfer.isRunning());
    EXPECT_EQ (c.queues.FirmwareUploadQueue.getCount(), 0);
    EXPECT_FALSE (t.mixButtonOn (17));

    // And again starts afresh from the opening message, with level 2.
    t.request (1);
    t.runUntilWaiting();
    EXPECT_EQ (firmwareMessages (t.backend, out), (std::vector<Entry> { { 64, 64, 0, 2 } }));
    EXPECT_EQ (c.firmwareTransfer.getBlocksTotal(), 2);

    // Program carries the level of the last transfer; after a close it carries 0.
    t.take (c.queues.CommandQueue);
    t.request (2);
    t.request (0);
    EXPECT_FALSE (c.firmwareTransfer.isRunning());
    EXPECT_FALSE (c.firmwareWindow.isVisible());
    t.request (2);
    const auto commands = t.take (c.queues.CommandQueue);
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_EQ (fields (commands[0]), (Entry { 32, 67, 0, 2 }));
    EXPECT_EQ (fields (commands[1]), (Entry { 32, 67, 0, 0 }));

    // An image that is not there starts nothing.
    c.firmwarePage.imageFile = t.scratch.dir.getChildFile ("missing.bin");
    // No file: no transfer, an empty queue and button 17 off.
    t.request (1);
    EXPECT_FALSE (c.firmwareTransfer.isRunning());
    EXPECT_EQ (c.queues.FirmwareUploadQueue.getCount(), 0);
    EXPECT_FALSE (t.mixButtonOn (17));
}

//==============================================================================
TEST (ControllerFirmwareVersions, RegisterReportsWriteTheRecord)
{
    Controller t;
    auto& c = *t.c;
    const juce::File record (c.versionView.versionFilePath);
    // Seeds a single level with a date and description, which level 0 must keep.
    ASSERT_TRUE (record.replaceWithText (R"({"level":[{"version":"0.1.0","date":"1 Jan 2025","description":"motherboard"}]})"));

    // Board 92 reported first lands on its own board; then board 90 (motherboard).
    t.report (34, 92, 0x123 >> 7, 0x123 & 0x7f);
    t.report (34, 90, 0x0456 >> 7, 0x0456 & 0x7f);

    EXPECT_EQ (c.versionView.installedVersions.joinIntoString (","), "4.5.6,,1.2.3");
    EXPECT_EQ (c.firmwarePage.installedVersions.joinIntoString (","), "4.5.6,,1.2.3");

    const auto parsed = juce::JSON::parse (record);
    auto* levels = parsed["level"].getArray();
    ASSERT_NE (levels, nullptr);
    // Level 0 keeps the seeded date and description; level 2 is dated today.
    ASSERT_EQ (levels->size(), 3);   // console type 0: three boards
    EXPECT_EQ ((*levels)[0]["version"].toString(), "4.5.6");
    EXPECT_EQ ((*levels)[0]["date"].toString(), "1 Jan 2025");
    EXPECT_EQ ((*levels)[0]["description"].toString(), "motherboard");
    EXPECT_EQ ((*levels)[1]["version"].toString(), "");
    EXPECT_EQ ((*levels)[2]["version"].toString(), "1.2.3");
    EXPECT_EQ ((*levels)[2]["date"].toString(), juce::Time::getCurrentTime().toString (true, false));
    // The in-memory record matches the file.
    EXPECT_EQ (c.versionView.versionRecord["level"].getArray()->size(), 3);
}

TEST (ControllerRegisterImage, ConsoleTypeChangesReachTheTabBar)
{
    Controller t;
    auto& c = *t.c;
    ASSERT_EQ (c.consoleType, 0);
    EXPECT_TRUE (c.topMenu.isTabVisible (1));
    EXPECT_FALSE (c.topMenu.isTabVisible (5));

    // A register-10 report reaches only the mix page: the controller's type and tabs stay.
    t.report (32, 10, 0x91 >> 1, 0x91 & 1);
    EXPECT_EQ (c.consoleType, 0);
    EXPECT_TRUE (c.topMenu.isTabVisible (1));
    EXPECT_FALSE (c.topMenu.isTabVisible (5));

    // Setup slot 10 changes the controller's type (high nibble 9: type 2), and with it the tabs.
    t.report (33, 10, 0x91 >> 1, 0x91 & 1);
    // Console family follows the type; tab 1 hides and tab 5 appears, the reverse of type 0.
    EXPECT_EQ (c.consoleType, 2);
    EXPECT_EQ (c.topMenu.consoleFamily, 2);
    EXPECT_FALSE (c.topMenu.isTabVisible (1));
    EXPECT_TRUE (c.topMenu.isTabVisible (5));

    c.applySetupMode (10, 0xf0); // any other nibble: type 0
    EXPECT_TRUE (c.topMenu.isTabVisible (1));
    EXPECT_FALSE (c.topMenu.isTabVisible (5));
}

TEST (ControllerRegisterImage, NotConfiguredStartShowsItsTabs)
{
    // Builds its own controller instead of a Controller, since the settings file must exist before
    // construction.
    testsupport::ScratchFolder scratch;
    const auto shared = scratch.dir.getChildFile ("shared");
    setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
    auto settings = shared.getChildFile ("Corvala/Default files/corvala.cfg");
    settings.getParentDirectory().createDirectory();
    // Type -1 marks the console as not configured: the controller starts at -1, with family 0xFF
    // and only tabs 0, 2, 3 and 4 visible.
    settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvalaDataTag>"
                              "<SYSTEMSIZE Size=\"48\"/><SYSTEMTYPE Type=\"-1\"/></corvalaDataTag>");
    MainComponent c;
    // Timers stopped as in the fixture, so nothing runs behind the checks.
    c.juce::HighResolutionTimer::stopTimer();
    c.messageTicker.stop();
    ASSERT_EQ (c.consoleType, -1);
    EXPECT_EQ (c.topMenu.consoleFamily, 0xFF);
    for (int i = 0; i < TopMenuComponent::numTabs; ++i)
        EXPECT_EQ (c.topMenu.isTabVisible (i), i == 0 || i == 2 || i == 3 || i == 4) << "tab " << i;
}
