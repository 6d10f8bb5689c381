/*
 * Feeds InterfaceDecoder MIDI messages built as the interface sends them and checks the
 * ConsoleState atomics and the Actions callbacks that follow. Registers are selected by controller
 * 99, an index by 98, and data arrive as a high byte on controller 6 and a low byte on 38; fader
 * positions also arrive as note-on/note-off pairs. RecordingActions turns each callback into a
 * text line such as "updateChannelWord 11", and take() hands over and clears those lines. Queries
 * from the decoder are answered from plain fields the tests set beforehand, and rejected input
 * lands in drops rather than calls.
 */
#include <gtest/gtest.h>
#include "core/InterfaceDecoder.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Each overload turns one argument into the text used in recorded calls.
std::string text (int v) { return std::to_string (v); }
std::string text (juce::int64 v) { return std::to_string (v); }
std::string text (bool v) { return v ? "1" : "0"; }
// Floats are written with four decimals, so expected strings read like 0.5000.
std::string text (float v)
{
    char b[32];
    std::snprintf (b, sizeof (b), "%.4f", (double) v);
    return b;
}
// Doubles go through float so a double progress and the expected text round the same way.
std::string text (double v) { return text ((float) v); }

/** Records every action as "name arg arg ..." and answers queries from its fields. */
struct RecordingActions final : InterfaceDecoder::Actions
{
    std::vector<std::string> calls;
    std::vector<std::string> drops;
    juce::Array<float> finishedRecords;

    // Defaults: console type 0, a 96-channel system, no recall bank or strip chosen, no technician
    // button pressed.
    int type = 0, size = 96, recallBank = 0, recallStrip = 0, technicianButton = -1;
    // address -2 makes faderAddress return the channel it is given.
    int blocksTotal = 0, updateLevel = 1, rotation = 0, address = -2;
    bool electricalVisible = false, gamePlaying = false, linkInUse = false;

    // The fold expression appends a space and each argument's text, e.g. record ("setTouched", 2,
    // true) gives "setTouched 2 1".
    template <typename... Args>
    void record (const char* name, Args... args)
    {
        std::string s = name;
        ((s += " " + text (args)), ...);
        calls.push_back (s);
    }

    int consoleType() override { return type; }
    int systemSize() override { return size; }
    void updateChannelWord (int c) override { record ("updateChannelWord", c); }
    void setChannelAutoFlag (int c, bool on) override { record ("setChannelAutoFlag", c, on); }
    void queueMotorTarget (int c, int p, bool cut) override { record ("queueMotorTarget", c, p, cut); }
    void handleInterfaceAnnounce() override { record ("handleInterfaceAnnounce"); }
    void acknowledgeFirmwareStep (int v) override { record ("acknowledgeFirmwareStep", v); }
    void firmwareBlockAccepted() override { record ("firmwareBlockAccepted"); }
    int firmwareBlocksTotal() override { return blocksTotal; }
    int firmwareUpdateLevel() override { return updateLevel; }
    void setFirmwareProgress (int level, double p) override { record ("setFirmwareProgress", level, p); }
    void setFirmwareNextStep (int step) override { record ("setFirmwareNextStep", step); }
    void showFaderControllerStage() override { record ("showFaderControllerStage"); }
    void applySystemStateToUi (int i, int v) override { record ("applySystemStateToUi", i, v); }
    void applySetupMode (int i, int v) override { record ("applySetupMode", i, v); }
    void storeFirmwareVersion (int i, int v) override { record ("storeFirmwareVersion", i, v); }
    void handleKeyCode (int k) override { record ("handleKeyCode", k); }
    void setTouched (int s, bool t) override { record ("setTouched", s, t); }
    void clearAllGroups() override { record ("clearAllGroups"); }
    void clearGroup (int g) override { record ("clearGroup", g); }
    void highlightGroup (int g) override { record ("highlightGroup", g); }
    void setGroupListSelection (int i) override { record ("setGroupListSelection", i); }
    void setGroupMaster (int s, bool on, int g) override { record ("setGroupMaster", s, on, g); }
    void setGroupSlave (int s, bool on, int g) override { record ("setGroupSlave", s, on, g); }
    void setGroupEntryUsed (bool used, int e) override { record ("setGroupEntryUsed", used, e); }
    void clearAllLinks() override { record ("clearAllLinks"); }
    void clearLink (int l) override { record ("clearLink", l); }
    void highlightLink (int l) override { record ("highlightLink", l); }
    void setLinkListSelection (int i) override { record ("setLinkListSelection", i); }
    void setLink (int s, bool on, int l) override { record ("setLink", s, on, l); }
    void setLinkEntryUsed (bool used, int e) override { record ("setLinkEntryUsed", used, e); }
    bool isLinkInUse (int) override { return linkInUse; }
    void showRecallBank (int b) override { record ("showRecallBank", b); }
    int recallCurrentBank() override { return recallBank; }
    int recallSelectedStrip() override { return recallStrip; }
    void selectRecallStrip (int s) override { record ("selectRecallStrip", s); }
    void setRecallObjectCurrent (int s, int o, float v) override { record ("setRecallObjectCurrent", s, o, v); }
    void setRecallProgress (double p) override { record ("setRecallProgress", p); }
    void finishRecallDump (const juce::Array<float>& r) override
    {
        finishedRecords = r;
        record ("finishRecallDump", r.size());
    }
    void sendLocalBankMessage() override { record ("sendLocalBankMessage"); }
    int lastTechnicianButton() override { return technicianButton; }
    void setParameterValue (int p, juce::int64 v) override { record ("setParameterValue", p, v); }
    void setSavedParameterValue (int p, juce::int64 v) override { record ("setSavedParameterValue", p, v); }
    bool isElectricalConfigVisible() override { return electricalVisible; }
    int faderAddress (int c) override { return address == -2 ? c : address; }
    void selectElectricalBank (int a) override { record ("selectElectricalBank", a); }
    bool isFallingBlocksPlaying() override { return gamePlaying; }
    int fallingBlocksRotation() override { return rotation; }
    void setFallingPiece (int o, int r, bool d) override { record ("setFallingPiece", o, r, d); }
    void hardDropFallingPiece() override { record ("hardDropFallingPiece"); }
    // Drop reasons are kept apart from calls so tests can count rejected input without it
    // appearing among callbacks.
    void logDroppedInput (const juce::String& reason) override { drops.push_back (reason.toStdString()); }
};

using Calls = std::vector<std::string>;

class InterfaceDecoderTest : public ::testing::Test
{
protected:
    ConsoleState state;
    RecordingActions actions;
    // Declared after state and actions so both exist when the decoder is built with them.
    InterfaceDecoder decoder { state, actions };

    // The interface speaks on MIDI channels 1 to 3; use 2, as it does for registers.
    void cc (int controller, int value, int midiChannel = 2)
    {
        decoder.handle (juce::MidiMessage::controllerEvent (midiChannel, controller, value));
    }

    void noteOn (int note, int velocity, int midiChannel = 1)
    {
        decoder.handle (juce::MidiMessage::noteOn (midiChannel, note, (juce::uint8) velocity));
    }

    void noteOff (int note, int velocity, int midiChannel = 1)
    {
        decoder.handle (juce::MidiMessage::noteOff (midiChannel, note, (juce::uint8) velocity));
    }

    /** Register r, index 98 = i, then the data bytes (a negative byte is left out). */
    void reg (int r, int index, int high, int low = -1)
    {
        // Register number, then index; a data byte is only sent when it is not negative.
        cc (99, r);
        cc (98, index);
        if (high >= 0)
            cc (6, high);
        if (low >= 0)
            cc (38, low);
    }

    /** One bank-recall record: bank, control, then eight high/low pairs. */
    void record (int r, int bank, int control, const std::array<int, 8>& values)
    {
        // After the register, the first high byte is the bank and the low byte the control.
        cc (99, r);
        cc (6, bank);
        cc (38, control);
        for (auto v : values)
        {
            // Each value is split into seven-bit halves, e.g. 1000 goes as 7 and 104.
            cc (6, v / 128);
            cc (38, v % 128);
        }
    }

    Calls take()
    {
        auto c = actions.calls;
        actions.calls.clear();
        return c;
    }

    // Reads the atomics directly so tests see what the decoder stored, not what a callback
    // reported.
    int position (int c) const { return state.channelPosition[(size_t) c].load(); }
    int changed (int c) const { return state.stripChanged[(size_t) c].load(); }
};
} // namespace

//==============================================================================
TEST_F (InterfaceDecoderTest, NotePairCarriesTenBitPositionAndKeepsItsHighPart)
{
    // Velocity 5 gives a high part of 4 and note 12 names channel 11, so the position is 4 * 128 +
    // 7 = 519.
    noteOn (40, 5);
    noteOff (12, 7);
    EXPECT_EQ (position (11), 519);
    EXPECT_EQ (changed (11), 1);
    EXPECT_EQ (decoder.getCurrentChannel(), 11);

    noteOff (13, 9);  // no new note-on: the high part 4 stays
    EXPECT_EQ (position (12), 4 * 128 + 9);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 11", "updateChannelWord 12" }));

    noteOn (1, 3, 3);  // MIDI channel 3 is the interface's too
    // Velocity 3 gives high part 2 and note 5 names channel 4, so the position is 2 * 128 + 0 =
    // 256.
    noteOn (5, 0, 3);  // note-on with velocity 0 ends the pair with low part 0
    EXPECT_EQ (position (4), 256);
    EXPECT_TRUE (actions.drops.empty());
}

TEST_F (InterfaceDecoderTest, NotePositionsAreNeitherCappedNorEchoed)
{
    state.motorEchoEnabled = true;
    // High part 7 and low 127 give 1023, stored as is; note positions are not capped and not
    // echoed to the motor even with echo enabled.
    noteOn (1, 8);
    noteOff (1, 127);
    EXPECT_EQ (position (0), 1023);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 0" }));
}

TEST_F (InterfaceDecoderTest, IgnoresOtherMidiChannelsStatusesAndControllers)
{
    // MIDI channels 4 and 16 are not the interface's.
    noteOn (1, 2, 4);
    noteOff (3, 5, 4);
    cc (99, 1, 16);
    cc (6, 1, 16);
    decoder.handle (juce::MidiMessage::pitchWheel (1, 100));
    decoder.handle (juce::MidiMessage::programChange (1, 3));
    cc (7, 100);
    // A register and index with no data byte write nothing.
    cc (99, 0);
    cc (98, 3);
    cc (100, 1);

    EXPECT_EQ (position (2), 0);
    EXPECT_EQ (state.channelCut[0].load(), 0);
    EXPECT_TRUE (take().empty());
}

TEST_F (InterfaceDecoderTest, PositionWiderThanTenBitsIsDroppedWhole)
{
    state.channelPosition[3] = 700;

    for (int velocity : { 9, 64, 127 })
    {
        // Velocities 9, 64 and 127 give high parts of 8 or more, so every result is at least 1024.
        noteOn (1, velocity);
        noteOff (4, 0);
        EXPECT_EQ (position (3), 700) << velocity;
    }

    // 8 * 128 + 0 = 1024 is refused on the register path too.
    reg (0, 4, 8, 0);  // 1024 through the register path
    EXPECT_EQ (position (3), 700);
    EXPECT_EQ (changed (3), 0);
    EXPECT_TRUE (take().empty());
    // Three note pairs and one register write, four drops in all.
    EXPECT_EQ (actions.drops.size(), 4u);
}

TEST_F (InterfaceDecoderTest, NoteNumbersOutsideTheChannelsSelectNoChannel)
{
    for (int note : { 0, 97, 127 })
    {
        noteOn (1, 2);
        // Notes 0, 97 and 127 fall outside the channel range.
        noteOff (note, 3);
        EXPECT_EQ (decoder.getCurrentChannel(), InterfaceDecoder::noChannel) << note;
    }

    EXPECT_TRUE (take().empty());
    EXPECT_EQ (changed (0), 0);
    // Channel 0 starts at 1000, as channelWord (0) also shows below.
    EXPECT_EQ (position (0), 1000);  // the first channel's starting position is untouched
}

TEST_F (InterfaceDecoderTest, RegisterPositionIsCappedAndEchoedAsReceived)
{
    state.motorEchoEnabled = true;
    // 7 * 128 + 100 = 996 lies above 989: the stored position becomes 1010 while the echo carries
    // 996 as received.
    reg (0, 3, 7, 100);
    EXPECT_EQ (position (2), 1010);
    EXPECT_EQ (changed (2), 1);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 2", "queueMotorTarget 2 996 0" }));

    state.motorEchoEnabled = false;
    state.channelCut[5] = 1;
    // 7 * 128 + 93 = 989; register 16 writes the position too, and the cut flag set on this
    // channel does not change it.
    reg (16, 6, 7, 93);  // 989 is the cap itself and stays
    EXPECT_EQ (position (5), 989);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 5" }));
}

TEST_F (InterfaceDecoderTest, HighByte127MakesThePositionLowByteIgnored)
{
    state.channelPosition[2] = 300;
    // With a high byte of 127 the following low byte writes nothing.
    reg (0, 3, 127, 5);
    EXPECT_EQ (position (2), 300);
    EXPECT_TRUE (take().empty());

    // The register and index stay selected, so a new high byte and low byte give 2 * 128 + 5 = 261
    // on channel 2.
    cc (6, 2);  // the next high byte applies again
    cc (38, 5);
    EXPECT_EQ (position (2), 261);
}

TEST_F (InterfaceDecoderTest, CutReportWritesStateEchoesAndTurnsTheGamePiece)
{
    state.channelPosition[4] = 321;
    state.motorEchoEnabled = true;
    actions.gamePlaying = true;
    actions.rotation = 1;

    // With rotation 1, three quarter turns give (1 + 3) % 4 = 0; the echo carries the current
    // position 321 and the new cut 1.
    reg (1, 5, 9);  // channel 4 (even): three quarter turns
    EXPECT_EQ (state.channelCut[4].load(), 1);
    EXPECT_EQ (changed (4), 1);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 4", "queueMotorTarget 4 321 1", "setFallingPiece 0 0 0" }));

    // One quarter turn from rotation 1 gives 2; value 0 clears the cut.
    reg (17, 6, 0);  // channel 5 (odd): one quarter turn
    EXPECT_EQ (state.channelCut[5].load(), 0);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 5", "queueMotorTarget 5 0 0", "setFallingPiece 0 2 0" }));
}

TEST_F (InterfaceDecoderTest, AutomationModeTable)
{
    struct Row { int value, mode; bool flag; };
    // Value and expected mode; the flag is set for 0x14 and 0x17 and clear for 4 and 0x60,
    // following bit 0x10 in these rows.
    const Row rows[] = { { 0x14, 2, true }, { 8, 6, false }, { 3, 3, false }, { 0x17, 7, true },
                         { 0x60, 0, false }, { 4, 2, false } };

    for (const auto& row : rows)
    {
        reg (18, 10, row.value);
        EXPECT_EQ (state.channelMode[9].load(), row.mode) << row.value;
        EXPECT_EQ (take(), (Calls { "setChannelAutoFlag 9 " + text (row.flag), "updateChannelWord 9" })) << row.value;
    }
}

TEST_F (InterfaceDecoderTest, AutomationModesNineToFifteenAreRejected)
{
    // Start from mode 3 and clear the changed mark so any later write would show.
    reg (18, 10, 3);
    take();
    state.stripChanged[9] = 0;

    for (int value = 9; value <= 15; ++value)
    {
        // Each value 9 to 15, with or without the 0x10 bit, is refused and logged, seven drops.
        reg (18, 10, value | 0x10);
        EXPECT_EQ (state.channelMode[9].load(), 3) << value;
    }

    EXPECT_TRUE (take().empty());
    EXPECT_EQ (changed (9), 0);
    EXPECT_EQ (actions.drops.size(), 7u);
}

TEST_F (InterfaceDecoderTest, SwitchTakesOnlyZeroOrOne)
{
    reg (2, 8, 1);
    EXPECT_EQ (state.channelSwitch[7].load(), 1);
    // 2 and 127 are refused and leave the switch at 1.
    reg (2, 8, 2);
    reg (2, 8, 127);
    EXPECT_EQ (state.channelSwitch[7].load(), 1);
    reg (2, 8, 0);
    EXPECT_EQ (state.channelSwitch[7].load(), 0);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 7", "updateChannelWord 7" }));
    EXPECT_EQ (actions.drops.size(), 2u);
}

TEST_F (InterfaceDecoderTest, TouchAndWordRefresh)
{
    // Touch updates the channel word before reporting setTouched.
    reg (20, 3, 3);
    EXPECT_EQ (state.channelTouch[2].load(), 1);
    // Register 21 only refreshes the channel word; its value plays no part.
    reg (21, 3, 55);
    EXPECT_EQ (take(), (Calls { "updateChannelWord 2", "setTouched 2 1", "updateChannelWord 2" }));
}

TEST_F (InterfaceDecoderTest, ChannelIndexOutsideOneToNinetySixSelectsNoChannel)
{
    for (int index : { 0, 97, 127 })
    {
        // Invalid index: the following high and low bytes to registers 1, 18 and 0 must write
        // nothing.
        reg (1, index, 1);
        cc (6, 1);
        cc (99, 18);
        cc (6, 2);
        cc (99, 0);
        cc (6, 1);
        cc (38, 1);
        EXPECT_EQ (decoder.getRegisterChannel(), InterfaceDecoder::noChannel) << index;
    }

    EXPECT_TRUE (take().empty());
    for (int c = 0; c < ConsoleState::numChannels; ++c)
        ASSERT_EQ (state.channelCut[(size_t) c].load(), 0);

    reg (1, 96, 1);  // a valid index selects again
    EXPECT_EQ (state.channelCut[95].load(), 1);
}

TEST_F (InterfaceDecoderTest, RegistersWithTheirOwnIndexKeepTheChannel)
{
    reg (2, 12, 1);
    take();

    // For these registers controller 98 does not choose a channel, so channel 11 from index 12
    // stays.
    for (int r : { 26, 27, 30, 32, 33, 34, 36, 42, 43, 48, 49, 50, 51, 65, 68, 69, 102, 119 })
    {
        cc (99, r);
        cc (98, 50);
        EXPECT_EQ (decoder.getRegisterChannel(), 11) << r;
        EXPECT_EQ (decoder.getCurrentChannel(), 11) << r;
    }

    for (int r : { 28, 44, 127, 64 })
    {
        cc (99, r);
        // For these registers the index does choose the channel, index minus one, e.g. 58 gives
        // 57.
        cc (98, 50 + r % 10);
        EXPECT_EQ (decoder.getRegisterChannel(), 49 + r % 10) << r;
    }
}

TEST_F (InterfaceDecoderTest, KeyCodesCombineTwiceTheHighByteWithTheLow)
{
    struct Row { int msb, lsb, code; };
    // The code is 2 * msb + lsb kept to eight bits: 2 * 127 + 127 = 381, and 381 - 256 = 125.
    for (const auto& row : { Row { 64, 1, 129 }, Row { 0, 65, 65 }, Row { 127, 127, 125 } })
    {
        reg (23, 0, row.msb, row.lsb);
        EXPECT_EQ (take(), (Calls { "handleKeyCode " + text (row.code) }));
    }
}

TEST_F (InterfaceDecoderTest, RegisterImageSetupAndVersionReports)
{
    // 2 * 64 + 5 = 133, the same combination as key codes; register 33 gives 2 * 0 + 12 = 12.
    reg (32, 34, 64, 5);
    reg (33, 15, 0, 12);
    // The version combines as high * 128 + low: 10 * 128 + 3 = 1283; register 36 produces no call.
    reg (34, 92, 10, 3);
    reg (36, 1, 1, 1);
    EXPECT_EQ (take(), (Calls { "applySystemStateToUi 34 133", "applySetupMode 15 12", "storeFirmwareVersion 92 1283" }));
}

TEST_F (InterfaceDecoderTest, AnnounceRunsOnceUntilTheWatchdogExpires)
{
    // The first announce runs the handler once and loads the watchdog with 15.
    reg (127, 0, 1);
    EXPECT_EQ (take(), (Calls { "handleInterfaceAnnounce" }));
    EXPECT_EQ (state.interfaceAnnounced.load(), 1);
    EXPECT_EQ (state.interfaceWatchdog.load(), 15);

    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE (state.expireAnnounce());
    cc (6, 1);  // a further announce only reloads the watchdog
    EXPECT_TRUE (take().empty());
    EXPECT_EQ (state.interfaceWatchdog.load(), 15);

    // From 15 it takes fifteen expiries that return false; the sixteenth ends the announce and
    // returns true once.
    for (int i = 0; i < 15; ++i)
        EXPECT_FALSE (state.expireAnnounce()) << i;
    EXPECT_TRUE (state.expireAnnounce());
    EXPECT_EQ (state.interfaceAnnounced.load(), 0);
    EXPECT_FALSE (state.expireAnnounce());

    cc (6, 1);
    EXPECT_EQ (take(), (Calls { "handleInterfaceAnnounce" }));
}

TEST_F (InterfaceDecoderTest, AnnounceQueueEntries)
{
    using E = InterfaceDecoder::QueueEntry;
    // Static list queued when the interface announces itself.
    EXPECT_EQ (InterfaceDecoder::announceCommandEntries(),
               (std::vector<E> { { 32, 94, 0, 0 }, { 32, 90, 0, 0 }, { 32, 93, 0, 0 }, { 32, 38, 0, 65 }, { 32, 38, 0, 66 } }));

    // One entry per bank of eight channels: 24 gives three banks with 255, 16 gives two banks each
    // listed twice with 0, and 4 gives none.
    EXPECT_EQ (InterfaceDecoder::announceBankRefreshEntries (24, true),
               (std::vector<E> { { 16, 0, 255, 0 }, { 16, 1, 255, 0 }, { 16, 2, 255, 0 } }));
    EXPECT_EQ (InterfaceDecoder::announceBankRefreshEntries (16, false),
               (std::vector<E> { { 16, 0, 0, 0 }, { 16, 0, 0, 0 }, { 16, 1, 0, 0 }, { 16, 1, 0, 0 } }));
    EXPECT_TRUE (InterfaceDecoder::announceBankRefreshEntries (4, true).empty());
}

//==============================================================================
TEST_F (InterfaceDecoderTest, DumpRecordWithControlZeroSetsTheStripScales)
{
    // Control 0 only loads the eight strip scales: zero scales become 800, and no record or call
    // follows.
    record (28, 3, 0, { 0, 0, 0, 0, 0, 0, 0, 0 });
    for (auto s : decoder.getRecallStripScales())
        EXPECT_EQ (s, 800);
    EXPECT_TRUE (take().empty());
    EXPECT_TRUE (decoder.getReceivedRecallData().isEmpty());

    // Register 44 loads scales the same way; only the zero is replaced.
    record (44, 3, 0, { 100, 0, 300, 400, 500, 600, 700, 16383 });
    EXPECT_EQ (decoder.getRecallStripScales(), (std::array<int, 8> { 100, 800, 300, 400, 500, 600, 700, 16383 }));
}

TEST_F (InterfaceDecoderTest, DumpRecordsAreScaledByTheRunningMaximum)
{
    // Worked progress for control 20: (120 - 20 + 120) / 240 = 220 / 240.
    actions.size = 24;  // three banks: span (3 - 1) × 120
    record (28, 1, 20, { 200, 0, 1000, 1, 2, 3, 4, 5 });
    record (28, 1, 21, { 100, 0, 2000, 1, 2, 3, 4, 5 });

    const auto& d = decoder.getReceivedRecallData();
    // Each record keeps ten floats, with the control at offset 1 and the eight values from offset
    // 2.
    ASSERT_EQ (d.size(), 20);
    EXPECT_FLOAT_EQ (d[0], 0.0f);
    // Values are divided by the largest seen so far in their slot: 200 / 200 = 1, then 100 / 200 =
    // 0.5, and 2000 / 2000 = 1.
    EXPECT_FLOAT_EQ (d[1], 20.0f);
    EXPECT_FLOAT_EQ (d[2], 1.0f);
    EXPECT_FLOAT_EQ (d[3], 0.0f);  // a maximum still 0 gives 0
    EXPECT_FLOAT_EQ (d[11], 21.0f);
    EXPECT_FLOAT_EQ (d[12], 0.5f);
    EXPECT_FLOAT_EQ (d[14], 1.0f);
    EXPECT_EQ (decoder.getRecallDumpMaxima()[2], 2000);

    EXPECT_EQ (take(), (Calls { "setRecallProgress " + text ((120.0 - 20 + 120) / 240),
                                "setRecallProgress " + text ((120.0 - 21 + 120) / 240) }));

    actions.type = 1;
    // The third record starts at offset 20, so its first value is at 22.
    record (28, 0, 116, { 900, 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_FLOAT_EQ (d[22], 900.0f);  // taken as received on console type 1
}

TEST_F (InterfaceDecoderTest, DumpProgressOnSmallSystemsNeverDividesByZero)
{
    // Sizes 0, 8 and 15 all report progress 0.5 with exactly one call.
    for (int size : { 0, 8, 15 })
    {
        actions.size = size;
        record (28, 0, 60, { 1, 1, 1, 1, 1, 1, 1, 1 });
        const auto calls = take();
        ASSERT_EQ (calls.size(), 1u) << size;
        EXPECT_EQ (calls[0], "setRecallProgress " + text (0.5)) << size;
    }
}

TEST_F (InterfaceDecoderTest, EndOfDumpHandsTheRecordsOverAndForgetsThem)
{
    record (28, 0, 7, { 1, 2, 3, 4, 5, 6, 7, 8 });
    take();
    // Register 31 hands over all ten floats of the single record and clears them.
    reg (31, 0, 0);
    EXPECT_EQ (take(), (Calls { "finishRecallDump 10" }));
    EXPECT_FLOAT_EQ (actions.finishedRecords[1], 7.0f);
    EXPECT_TRUE (decoder.getReceivedRecallData().isEmpty());
}

TEST_F (InterfaceDecoderTest, LiveRecordSetsTheObjectsOfTheShownBank)
{
    // Only records for bank 2 set objects; other banks are just shown.
    actions.recallBank = 2;
    // Control 0 loads the scales for the live path; bank 5 is only shown.
    record (27, 5, 0, { 400, 0, 800, 800, 800, 800, 800, 1023 });
    EXPECT_EQ (take(), (Calls { "showRecallBank 5" }));

    // Bank 0x12 gives 2, so strips 16 to 23 get values: 200 / 400 = 0.5 on strip 16, 1023 / 1023 =
    // 1 on strip 23; control 3 sets object 2.
    record (27, 0x12, 3, { 200, 400, 800, 0, 0, 0, 0, 1023 });
    const auto calls = take();
    ASSERT_EQ (calls.size(), 9u);
    EXPECT_EQ (calls[0], "showRecallBank 2");  // only the low nibble names the bank
    EXPECT_EQ (calls[1], "setRecallObjectCurrent 16 2 0.5000");
    EXPECT_EQ (calls[2], "setRecallObjectCurrent 17 2 0.5000");  // scale 0 became 800
    EXPECT_EQ (calls[8], "setRecallObjectCurrent 23 2 1.0000");

    actions.type = 1;
    record (27, 2, 116, { 700, 0, 0, 0, 0, 0, 0, 0 });
    // On console type 1 control 116 sets object 115 with the raw value 700.
    EXPECT_EQ (take()[1], "setRecallObjectCurrent 16 115 700.0000");

    record (43, 2, 10, { 400, 0, 0, 0, 0, 0, 0, 0 });  // controls from 128: object 10 + 128
    // The value is divided by the strip's scale: 400 / 400 = 1.0.
    EXPECT_EQ (take()[1], "setRecallObjectCurrent 16 138 1.0000");
}

TEST_F (InterfaceDecoderTest, SubStateMachineStepsAndResets)
{
    record (27, 1, 4, { 1, 2, 3, 4, 5, 6, 7, 8 });
    // A whole record leaves the machine in state 17.
    EXPECT_EQ (decoder.getRecallSubState(), 17);
    take();

    cc (38, 1);  // a further low byte in state 17 ORs in and commits again
    // The commit reports eight objects and no showRecallBank.
    EXPECT_EQ (take().size(), 8u);

    cc (6, 9);  // a high byte in state 17 returns to state 0 ...
    EXPECT_EQ (decoder.getRecallSubState(), 0);
    EXPECT_TRUE (take().empty());
    cc (6, 3);  // ... and the next is taken as a bank
    EXPECT_EQ (take(), (Calls { "showRecallBank 3" }));
    EXPECT_EQ (decoder.getRecallSubState(), 1);

    cc (6, 4);  // high byte where the control was due: back to 0
    EXPECT_EQ (decoder.getRecallSubState(), 0);
    cc (38, 4);  // low byte where a bank is due: skipped
    EXPECT_EQ (decoder.getRecallSubState(), 0);

    cc (6, 1);
    cc (98, 5);  // an index of register 27 restarts the machine
    EXPECT_EQ (decoder.getRecallSubState(), 0);
}

TEST_F (InterfaceDecoderTest, StripModeValues)
{
    actions.recallStrip = 12;
    // 3 * 128 + 32 = 416.
    reg (26, 0, 3, 32);  // control 0: the scale, 416
    EXPECT_EQ (decoder.getStripModeScale(), 416);
    // 1 * 128 + 80 = 208, reported as 208 / 416 = 0.5 on object 4, before the next write resets
    // the scale to 800.
    reg (26, 5, 1, 80);  // 208 / 416
    reg (26, 0, 0, 0);
    EXPECT_EQ (decoder.getStripModeScale(), 800);
    EXPECT_EQ (take(), (Calls { "setRecallObjectCurrent 12 4 0.5000" }));

    // Register 42 adds 128 to the index, so index 16 is control 144.
    reg (42, 16, 0, 1);  // control 144 sets the scale, values below 2 become 1, and still reports
    EXPECT_EQ (decoder.getStripModeScale(), 1);
    EXPECT_EQ (take(), (Calls { "setRecallObjectCurrent 12 144 " + text (1.0f / 1023.0f) }));

    // 5 * 128 = 640 becomes the scale and is reported as 640 / 1023.
    reg (42, 16, 5, 0);
    EXPECT_EQ (decoder.getStripModeScale(), 640);
    reg (42, 1, 7, 127);  // any other control only reports, as a fraction of 1023
    EXPECT_EQ (take(), (Calls { "setRecallObjectCurrent 12 144 " + text (640.0f / 1023.0f),
                                "setRecallObjectCurrent 12 129 " + text (1023.0f / 1023.0f) }));
    EXPECT_EQ (decoder.getStripModeScale(), 640);

    actions.recallStrip = -1;  // no strip shown: nothing to report to, the scale still follows
    // With no strip shown nothing is reported, yet register 42 control 144 still sets the scale to
    // 9.
    reg (26, 5, 1, 80);
    reg (42, 16, 0, 9);
    EXPECT_TRUE (take().empty());
    EXPECT_EQ (decoder.getStripModeScale(), 9);
}

TEST_F (InterfaceDecoderTest, RecallStripAndBankRegisters)
{
    // Value 5 selects strip 4.
    reg (29, 0, 5);
    reg (29, 0, 0);  // 0 names no strip
    EXPECT_EQ (take(), (Calls { "selectRecallStrip 4" }));

    // Register 30 here follows register 29, so no message is sent.
    reg (30, 0, 3);  // after register 27 or 28 the bank goes out as the local message
    // Selecting register 43 or 28 with no data is enough to make the next register-30 byte send.
    cc (99, 43);
    cc (99, 30);
    cc (6, 4);
    cc (99, 28);
    cc (99, 30);
    cc (6, 5);
    EXPECT_EQ (take(), (Calls { "sendLocalBankMessage", "sendLocalBankMessage" }));
}

TEST_F (InterfaceDecoderTest, GroupAndLinkOperations)
{
    struct Row { int reg, op, strip, number; Calls calls; };
    const Row rows[] = {
        { 49, 0, 1, 1, { "clearAllGroups" } },
        { 49, 1, 1, 3, { "clearGroup 3" } },
        { 49, 2, 1, 3, { "highlightGroup 3", "setGroupListSelection 2" } },
        { 49, 2, 1, 0, { "highlightGroup 0" } },
        { 49, 3, 5, 2, { "setGroupMaster 5 1 2", "setGroupEntryUsed 1 2" } },
        { 49, 4, 5, 2, { "setGroupMaster 5 0 5", "setGroupEntryUsed 0 2" } },
        { 49, 5, 6, 2, { "setGroupSlave 6 1 2" } },
        { 49, 6, 6, 2, { "setGroupSlave 6 0 6" } },
        { 49, 7, 6, 2, {} },
        { 49, 9, 6, 2, {} },
        { 50, 0, 1, 1, { "clearAllLinks" } },
        { 50, 1, 2, 5, { "clearLink 5" } },
        { 50, 2, 1, 4, { "highlightLink 4", "setLinkListSelection 4" } },
        { 50, 3, 8, 6, { "setLink 8 1 6", "setLinkEntryUsed 1 6" } },
        { 50, 3, 8, 7, { "setLink 8 1 7" } },
        { 50, 4, 8, 6, { "setLink 8 0 6", "setLinkEntryUsed 0 6" } },
        { 50, 5, 8, 6, {} },
        { 50, 9, 3, 20, { "setLink 20 1 3", "setLinkEntryUsed 1 3" } },
        { 50, 9, 0, 20, { "setLink 20 0 0" } },
    };

    for (const auto& row : rows)
    {
        // Index carries the operation, the high byte the strip and the low byte the number.
        reg (row.reg, row.op, row.strip, row.number);
        EXPECT_EQ (take(), row.calls) << row.reg << " op " << row.op;
    }

    actions.linkInUse = true;  // another strip still carries the number: the entry stays used
    // Clearing a link whose number is still in use sends no setLinkEntryUsed.
    reg (50, 4, 8, 6);
    EXPECT_EQ (take(), (Calls { "setLink 8 0 6" }));
}

TEST_F (InterfaceDecoderTest, ServoValuesAccumulateAndFollowTheTechnicianButton)
{
    // 2 * 128 + 3 = 259.
    reg (68, 7, 2, 3);
    // The next low byte gives 259 * 128 + 4.
    cc (38, 4);  // a further low byte shifts the accumulator on
    EXPECT_EQ (take(), (Calls { "setParameterValue 7 259", "setParameterValue 7 " + text ((juce::int64) 259 * 128 + 4) }));

    struct Row { int reg, button; Calls calls; };
    // Value 1 * 128 + 3 = 131; the button chooses between the live value, the saved value or both.
    const Row rows[] = {
        { 69, 6, { "setParameterValue 5 131" } },
        { 69, 9, { "setParameterValue 5 131", "setSavedParameterValue 5 131" } },
        { 69, -1, { "setSavedParameterValue 5 131" } },
        { 102, 6, { "setParameterValue 5 131" } },
        { 102, 9, { "setParameterValue 5 131", "setSavedParameterValue 5 131" } },
        { 102, 3, { "setSavedParameterValue 5 131" } },
    };

    for (const auto& row : rows)
    {
        actions.technicianButton = row.button;
        reg (row.reg, 5, 1, 3);
        EXPECT_EQ (take(), row.calls) << row.reg << " button " << row.button;
    }

    // These twenty further low bytes are fed with no expectation attached.
    for (int i = 0; i < 20; ++i)  // a long run wraps rather than overflowing
        cc (38, 127);
}

TEST_F (InterfaceDecoderTest, FirmwareAcknowledgementsAndBlocks)
{
    // Register 64 passes its high byte on as the step answer.
    reg (64, 0, 1);
    reg (64, 0, 0);
    // Register 65 needs only a low byte to report an accepted block.
    reg (65, 0, -1, 0);
    EXPECT_EQ (take(), (Calls { "acknowledgeFirmwareStep 1", "acknowledgeFirmwareStep 0", "firmwareBlockAccepted" }));
}

TEST_F (InterfaceDecoderTest, FirmwareProgressOfLevelsTwoAndThree)
{
    actions.blocksTotal = 4;
    actions.updateLevel = 2;

    // High byte 16 gives stage 2 and low byte 1 gives block 1 of 4: 1 / 4 = 0.25.
    reg (66, 0, 16, 1);  // stage 2, block 1
    EXPECT_EQ (take(), (Calls { "setFirmwareProgress 2 0.2500" }));

    // Block 3 of 4 reports 0.75, then moves the wizard to step 4 and reports 1.0.
    reg (66, 0, 16, 3);  // the last block of the board being updated finishes the wizard
    EXPECT_EQ (take(), (Calls { "setFirmwareProgress 2 0.7500", "setFirmwareNextStep 4", "setFirmwareProgress 2 1.0000" }));

    // High byte 24 gives stage 3; it shows the fader controller stage and reports under level 3.
    reg (66, 0, 24, 3);  // stage 3 on a level-2 update: no wizard step
    EXPECT_EQ (take(), (Calls { "showFaderControllerStage", "setFirmwareProgress 3 0.7500", "setFirmwareProgress 3 1.0000" }));

    reg (66, 0, 8, 3);  // stage 1 belongs to the transfer itself
    EXPECT_TRUE (take().empty());

    actions.blocksTotal = 0;  // no transfer: nothing to divide by
    // With a total of 0 the report is refused and logged once.
    reg (66, 0, 16, 0);
    EXPECT_TRUE (take().empty());
    EXPECT_EQ (actions.drops.size(), 1u);
}

TEST_F (InterfaceDecoderTest, SelectGoesToTheElectricalPageOrDropsTheGamePiece)
{
    actions.electricalVisible = true;
    actions.gamePlaying = true;
    actions.address = 255;  // the address map plays no part: the reported fader is captured
    // Index 10 names channel 9, which is selected directly although the fader address is 255.
    reg (24, 10, 1);
    EXPECT_EQ (take(), (Calls { "selectElectricalBank 9" }));

    actions.electricalVisible = false;
    // A release (0) does nothing; only the press drops the piece.
    reg (24, 10, 0);
    reg (24, 10, 1);
    EXPECT_EQ (take(), (Calls { "hardDropFallingPiece" }));
}

//==============================================================================
TEST (ConsoleState, ChannelWordLayoutAndMasks)
{
    struct Row { int position; bool cut; int mode; bool touch, sw; juce::uint16 word; };
    // Bit layout: position in bits 0 to 9, cut bit 10, mode bits 11 to 13, touch bit 14, switch
    // bit 15; e.g. 512 | 0x400 | 3 << 11 = 0x1e00.
    const Row rows[] = {
        { 512, true, 3, false, false, 0x1e00 },
        { 1023, true, 7, true, true, 0xffff },
        { 0, false, 0, false, false, 0x0000 },
        { 0, false, 0, true, false, 0x4000 },
        { 0, false, 0, false, true, 0x8000 },
        { 1024 + 5, false, 9, false, false, (juce::uint16) (5 | (1 << 11)) },  // wide values cannot reach other fields
    };

    for (const auto& r : rows)
        EXPECT_EQ (ConsoleState::channelWord (r.position, r.cut, r.mode, r.touch, r.sw), r.word) << r.position;

    ConsoleState s;
    s.channelPosition[3] = 512;
    s.channelCut[3] = 1;
    s.channelMode[3] = 3;
    EXPECT_EQ (s.channelWord (3), 0x1e00);
    // Channel 0 starts at position 1000; indices 96 and -1 are outside the channels and give 0.
    EXPECT_EQ (s.channelWord (0), 1000);
    EXPECT_EQ (s.channelWord (96), 0);
    EXPECT_EQ (s.channelWord (-1), 0);
}
