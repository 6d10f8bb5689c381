/*
 * Decodes MIDI from the console interface into console state and UI actions. handle keeps only
 * MIDI channels 1..3. Note messages become fader positions, and controllers 99, 98, 6 and 38
 * select a register and deliver its index, high byte and low byte. The decoder keeps the selected
 * register, the selected channels and partly built values from one message to the next, so a value
 * is complete only once its high byte and then its low byte have arrived. Results are stored in
 * ConsoleState atomics or passed on through Actions. The two static functions build the queue
 * entries sent when the interface announces itself.
 */
#include "core/InterfaceDecoder.h"

namespace
{
constexpr int noteOffStatus = 0x80, noteOnStatus = 0x90, controllerStatus = 0xb0;
constexpr int lastInterfaceMidiChannel = 2;  // MIDI channels 1..3, 0-based

constexpr int selectController = 99, indexController = 98, highController = 6, lowController = 38;
constexpr int ignoredHighByte = 127;  // controller 6 = 127 marks a position low byte to be ignored

constexpr juce::uint32 commandKind = 32, bankRefreshKind = 16;

// Clears the top bit, so data values stay in 0..127 even when a byte is malformed.
constexpr int withoutBit7 (int value) noexcept { return value & 0x7f; }
} // namespace

InterfaceDecoder::InterfaceDecoder (ConsoleState& s, Actions& a) : state (s), actions (a) {}

//==============================================================================
void InterfaceDecoder::handle (const juce::MidiMessage& message)
{
    // Messages shorter than three bytes, such as program change or channel pressure, are ignored.
    if (message.getRawDataSize() < 3)
        return;

    const auto* raw = message.getRawData();
    const int status = raw[0] & 0xf0;
    const int midiChannel = raw[0] & 0x0f;
    const int data1 = withoutBit7 (raw[1]);
    const int data2 = withoutBit7 (raw[2]);

    if (midiChannel > lastInterfaceMidiChannel)
        return;

    // A note on with non-zero velocity carries only the high part of a position: velocity v stores
    // v - 1, so velocity 1 gives a high part of 0.
    if (status == noteOnStatus && data2 > 0)
    {
        pendingPositionHigh = data2 - 1;
        return;
    }

    if (status == noteOnStatus || status == noteOffStatus)
    {
        // Example: note on 5 with velocity 3, then note off 5 with velocity 10, gives position 2 *
        // 128 + 10 = 266 on channel 4. A note on with velocity 0 completes the position with a low
        // part of 0.
        handleNoteOff (data1, status == noteOffStatus ? data2 : 0);
        return;
    }

    if (status != controllerStatus)
        return;

    switch (data1)
    {
        case selectController: selectRegister (data2); break;
        case indexController:  handleIndex (data2); break;
        case highController:   handleHighByte (data2); break;
        case lowController:    handleLowByte (data2); break;
        default: break;
    }
}

void InterfaceDecoder::handleNoteOff (int note, int lowPart)
{
    // Note n selects channel n - 1, so note 0 selects none; the selection stays for later register
    // reports.
    currentChannel = ConsoleState::isChannel (note - 1) ? note - 1 : noChannel;

    if (currentChannel == noChannel)
    {
        drop ("position for note " + juce::String (note) + ", which names no channel");
        return;
    }

    // pendingPositionHigh is never cleared, so a note off with no note on before it reuses the
    // last high part.
    const int position = pendingPositionHigh * 128 + lowPart;

    if (position > ConsoleState::maxPosition)
    {
        drop ("position " + juce::String (position) + " wider than 10 bits");
        return;
    }

    const auto c = (size_t) currentChannel;
    state.channelPosition[c].store (position);
    actions.updateChannelWord (currentChannel);
    // The release store comes after the position store, so a reader that acquires stripChanged
    // also sees the new position.
    state.stripChanged[c].store (1, std::memory_order_release);
}

void InterfaceDecoder::setFaderPositionFromInterface (int channel, int position)
{
    // A bad channel or negative position is ignored silently, with no drop message.
    if (! ConsoleState::isChannel (channel) || position < 0)
        return;

    const auto c = (size_t) channel;
    // A position above positionCap is stored as cappedPosition, not as the cap itself.
    state.channelPosition[c].store (position > state.positionCap.load() ? ConsoleState::cappedPosition : position);
    actions.updateChannelWord (channel);
    state.stripChanged[c].store (1, std::memory_order_release);
}

//==============================================================================
void InterfaceDecoder::selectRegister (int value)
{
    decoderRegister = value;
    // Choosing any register restarts a half-received recall record.
    recallControl = recallBank = recallSubState = 0;

    // Only these three registers change bankRecallKind; every other register keeps its last value.
    if (value == bankRecallHighRegister)
        bankRecallKind = 1;
    else if (value == bankRecallRegister || value == dumpRecallRegister)
        bankRecallKind = 0;
}

void InterfaceDecoder::handleIndex (int value)
{
    switch (decoderRegister)
    {
        case stripRecallRegister:
        case bankRecallRegister:
        case stripRecallHighRegister:
        case bankRecallHighRegister:
            // The high registers add 128 so that controls from 128 up fit a seven-bit index: index
            // 5 on stripRecallHighRegister gives control 133.
            recallControl = decoderRegister >= stripRecallHighRegister ? value + 128 : value;
            recallSubState = 0;
            recallBank = 0;
            break;

        case systemStateRegister:
        case setupModeRegister:
        case firmwareVersionRegister:
        case wordRegister:
            registerImageIndex = value;
            break;

        case groupRegister: groupOp = value; break;
        case linkRegister:  linkOp = value; break;
        case blockAcceptedRegister: dataMsb = 0; break;
        case servoValueRegister: servoValue = { value, 0 }; break;

        case savedServoValueRegister:
        case savedServoValueRegister2:
            savedServo = { value, 0 };
            break;

        case recallBankRegister:
        case 48:
        case 51:
        case 119:
            break;

        default:
            // A value of 0 or above 96 names no channel and leaves none selected.
            registerChannel = currentChannel = ConsoleState::isChannel (value - 1) ? value - 1 : noChannel;
            break;
    }
}

// Both the channel named by the last note and the one named by the last index must be set; a note
// that names no channel clears only the first.
bool InterfaceDecoder::channelsSelected (const char* report)
{
    if (currentChannel != noChannel && registerChannel != noChannel)
        return true;

    drop (juce::String (report) + " with no channel selected");
    return false;
}

void InterfaceDecoder::handleHighByte (int value)
{
    // dataMsb is stored for every register, because the position registers combine it with the
    // next low byte.
    dataMsb = value;
    const int c = currentChannel, r = registerChannel;

    switch (decoderRegister)
    {
        case cutRegister:
        case cutRegister2:
        {
            if (! channelsSelected ("cut"))
                return;

            const bool cut = value != 0;
            state.channelCut[(size_t) c].store (cut ? 1 : 0);
            state.stripChanged[(size_t) c].store (1, std::memory_order_release);
            // The state is stored for channel c but the word is updated for register channel r;
            // these differ when a later note selected another channel.
            actions.updateChannelWord (r);

            if (state.motorEchoEnabled.load())
                actions.queueMotorTarget (c, state.channelPosition[(size_t) c].load() & 0xffff, cut);

            if (actions.isFallingBlocksPlaying())
            {
                // Odd faders turn the piece one way, even faders the other.
                const int turn = (c % 2 == 1) ? 1 : 3;
                // Rotation stays in 0..3, and a turn of 3 is one step back: rotation 0 on an even
                // fader gives 3.
                actions.setFallingPiece (0, (actions.fallingBlocksRotation() + turn) % 4, false);
            }
            break;
        }

        case switchRegister:
            if (! channelsSelected ("switch"))
                return;

            // Only 0 and 1 are valid switch values.
            if (value > 1)
            {
                drop ("switch value " + juce::String (value));
                return;
            }

            state.channelSwitch[(size_t) c].store ((juce::uint8) value);
            actions.updateChannelWord (r);
            break;

        case modeRegister:
        {
            if (! channelsSelected ("automation mode"))
                return;

            // The low four bits hold the mode and bit 4 (0x10) holds the auto flag.
            int mode = value & 0x0f;

            // The interface's modes 4 and 8 are shown as their neighbours 2 and 6.
            if (mode == 4)
                mode = 2;
            else if (mode == 8)
                mode = 6;

            if (mode > ConsoleState::maxMode)
            {
                drop ("automation mode " + juce::String (value & 0x0f));
                return;
            }

            state.channelMode[(size_t) c].store ((juce::uint8) mode);
            actions.setChannelAutoFlag (r, (value & 0x10) != 0);
            actions.updateChannelWord (r);
            state.stripChanged[(size_t) c].store (1, std::memory_order_release);
            break;
        }

        case touchRegister:
            if (! channelsSelected ("touch"))
                return;

            state.channelTouch[(size_t) c].store ((juce::uint8) (value & 1));
            actions.updateChannelWord (r);
            actions.setTouched (r, (value & 1) != 0);
            break;

        case wordRefreshRegister:
            if (channelsSelected ("word refresh"))
                actions.updateChannelWord (r);
            break;

        case keyRegister:
            // A key code is twice the high byte plus the low byte, modulo 256: high 64 and low 1
            // give 129.
            keyCodeAccumulator = (2 * value) & 0xff;
            break;

        case stripSelectRegister:
            if (actions.isElectricalConfigVisible())
            {
                if (! ConsoleState::isChannel (c))
                    return;

                // The reported fader's own address, so a system without a
                // stored order captures its banks too.
                actions.selectElectricalBank (c);
            }
            else if (value != 0 && actions.isFallingBlocksPlaying())
            {
                actions.hardDropFallingPiece();
            }
            break;

        case stripRecallRegister:
        case stripRecallHighRegister:
            // The high part of a strip recall value; stripModeValue ORs in the low byte.
            recallValue = value * 128;
            break;

        case bankRecallRegister:
        case bankRecallHighRegister:
        case dumpRecallRegister:
        case dumpRecallHighRegister:
            bankRecallHigh (value);
            break;

        case recallStripRegister:
            if (value > 0)  // strips count from 1 here; 0 names none
                actions.selectRecallStrip (value - 1);
            break;

        case recallBankRegister:
            // The local bank message goes out only when bankRecallRegister or dumpRecallRegister
            // was the last of the three recall registers chosen.
            if (bankRecallKind == 0)
                actions.sendLocalBankMessage();
            recallBank = value;
            break;

        case dumpEndRegister:
            // The collected dump goes out whole and the buffer is emptied for the next dump.
            actions.finishRecallDump (receivedRecallData);
            receivedRecallData = {};
            break;

        case systemStateRegister:
        case setupModeRegister:
            // The same doubling as key codes, but the low byte is ORed in: high 3 and low 1 give 6
            // | 1 = 7.
            registerByteValue = (2 * value) & 0xff;
            break;

        case firmwareVersionRegister:
        case wordRegister:
        case firmwareProgressRegister:
            // The high part of a word value; the low byte is ORed in when it arrives.
            registerWordValue = value * 128;
            break;

        case groupRegister: groupStrip = value; break;
        case linkRegister:  linkStrip = value; break;

        case firmwareAckRegister:
            actions.acknowledgeFirmwareStep (value);
            break;

        case servoValueRegister: servoValue.value = value; break;

        case savedServoValueRegister:
        case savedServoValueRegister2:
            savedServo.value = value;
            break;

        case announceRegister:
            // Only the first announce triggers the announce handling, and every announce reloads
            // the watchdog.
            if (state.interfaceAnnounced.load() == 0)
            {
                state.interfaceAnnounced.store (1);
                actions.handleInterfaceAnnounce();
            }
            state.interfaceWatchdog.store (ConsoleState::announceWatchdogPeriods);
            break;

        default:
            break;
    }
}

void InterfaceDecoder::handleLowByte (int value)
{
    const int c = currentChannel;

    switch (decoderRegister)
    {
        case positionRegister:
        case positionRegister2:
        {
            if (dataMsb == ignoredHighByte)
                return;

            // Example: high byte 5 and low byte 20 give 5 * 128 + 20 = 660.
            const int position = dataMsb * 128 + value;

            if (! ConsoleState::isChannel (c))
            {
                drop ("position with no channel selected");
                return;
            }

            if (position > ConsoleState::maxPosition)
            {
                drop ("position " + juce::String (position) + " wider than 10 bits");
                return;
            }

            setFaderPositionFromInterface (c, position);

            // The echo carries the position as received, not the capped one.
            if (state.motorEchoEnabled.load())
                actions.queueMotorTarget (c, position, state.channelCut[(size_t) c].load() != 0);
            break;
        }

        case keyRegister:
            keyCodeAccumulator = (keyCodeAccumulator + value) % 256;
            actions.handleKeyCode (keyCodeAccumulator);
            break;

        case stripRecallRegister:
        case stripRecallHighRegister:
            stripModeValue (value);
            break;

        case bankRecallRegister:
        case bankRecallHighRegister:
        case dumpRecallRegister:
        case dumpRecallHighRegister:
            bankRecallLow (value);
            break;

        case systemStateRegister:
            registerByteValue |= value;
            actions.applySystemStateToUi (registerImageIndex, registerByteValue);
            break;

        case setupModeRegister:
            registerByteValue |= value;
            actions.applySetupMode (registerImageIndex, registerByteValue);
            break;

        case firmwareVersionRegister:
            registerWordValue |= value;
            actions.storeFirmwareVersion (registerImageIndex, registerWordValue);
            break;

        // wordRegister only assembles the value and passes nothing on.
        case wordRegister:
            registerWordValue |= value;
            break;

        case groupRegister: groupOperation (value); break;
        case linkRegister:  linkOperation (value); break;

        case blockAcceptedRegister:
            actions.firmwareBlockAccepted();
            break;

        case firmwareProgressRegister:
            firmwareProgress (value);
            break;

        case servoValueRegister:
            // The servo index comes from the index message, the high byte starts the value, and
            // each low byte shifts in seven more bits: high 2 then low 3 gives 259.
            servoValue.value = shiftIn (servoValue.value, value);
            actions.setParameterValue (servoValue.index, servoValue.value);
            break;

        case savedServoValueRegister:
        case savedServoValueRegister2:
            savedServoValue (value);
            break;

        default:
            break;
    }
}

//==============================================================================
bool InterfaceDecoder::isBankRecall() const noexcept
{
    return decoderRegister == bankRecallRegister || decoderRegister == bankRecallHighRegister;
}

bool InterfaceDecoder::isDumpRecord() const noexcept
{
    return decoderRegister == dumpRecallRegister || decoderRegister == dumpRecallHighRegister;
}

bool InterfaceDecoder::rawRecallValue (int control)
{
    // Controls are passed unscaled only for rawRecallControl on console type 1.
    return control == rawRecallControl && actions.consoleType() == 1;
}

/*  The record of one control for the eight strips of a bank: controller 6
    with the bank, 38 with the control, then eight high/low pairs. Even
    states wait for a high byte, odd states for a low byte; a byte out of
    turn restarts (high) or is skipped (low). */
void InterfaceDecoder::bankRecallHigh (int value)
{
    // A dump record fills the second eight slots of recallValues and a live record fills the first
    // eight, so the two never overwrite each other.
    const int base = isDumpRecord() ? stripsPerBank : 0;

    if (recallSubState % 2 == 1)
    {
        recallSubState = 0;
        return;
    }

    if (recallSubState == 0)
    {
        if (isBankRecall())
        {
            recallBank = value & 0x0f;
            actions.showRecallBank (recallBank);
        }
        else
        {
            recallBank = value;
        }
    }
    else
    {
        // State 2 fills slot 0, state 4 fills slot 1, and so on up to state 16, which fills slot
        // 7.
        recallValues[(size_t) (base + recallSubState / 2 - 1)] = value * 128;
    }

    ++recallSubState;
}

void InterfaceDecoder::bankRecallLow (int value)
{
    const int base = isDumpRecord() ? stripsPerBank : 0;

    if (recallSubState % 2 == 0)
        return;

    if (recallSubState == 1)
    {
        recallControl = decoderRegister == bankRecallHighRegister ? value + 129 : value;
        recallSubState = 2;
        return;
    }

    // State 3 gives k = 1, for strip 0, and state 17 gives k = 8, for strip 7; after state 17 the
    // record is complete and is committed.
    const int k = (recallSubState - 1) / 2;
    recallValues[(size_t) (base + k - 1)] |= value;

    if (recallSubState < 17)
    {
        ++recallSubState;
        return;
    }

    if (isDumpRecord())
        commitDumpRecord();
    else
        commitLiveRecord();
}

void InterfaceDecoder::commitLiveRecord()
{
    const int control = recallControl;

    // A record for control 0 carries the strip scales, and a scale of zero falls back to the
    // default.
    if (control == 0)
    {
        for (size_t i = 0; i < stripsPerBank; ++i)
            recallStripScales[i] = recallValues[i] != 0 ? recallValues[i] : defaultRecallScale;
        return;
    }

    const int bank = actions.recallCurrentBank();
    const bool raw = rawRecallValue (control);

    for (size_t i = 0; i < stripsPerBank; ++i)
    {
        if (recallStripScales[i] == 0)
            recallStripScales[i] = defaultRecallScale;

        // A value that is not raw is divided by its strip's scale: 512 with scale 1024 gives 0.5.
        const float x = raw ? (float) recallValues[i] : (float) recallValues[i] / (float) recallStripScales[i];
        // The object index counts strips across banks, and controls count from 1, hence control -
        // 1.
        actions.setRecallObjectCurrent (bank * stripsPerBank + (int) i, control - 1, x);
    }
}

void InterfaceDecoder::commitDumpRecord()
{
    const int control = recallControl;

    if (control == 0)
    {
        for (size_t i = 0; i < stripsPerBank; ++i)
        {
            const int v = recallValues[stripsPerBank + i];
            recallStripScales[i] = v != 0 ? v : defaultRecallScale;
        }
        return;
    }

    const bool raw = rawRecallValue (control);
    // Each dump record is appended as 0, the control number, then the eight strip values.
    receivedRecallData.add (0.0f);
    receivedRecallData.add ((float) control);

    for (size_t i = 0; i < stripsPerBank; ++i)
    {
        const int v = recallValues[stripsPerBank + i];
        // Each strip keeps its largest value across the dump's records, and a value is divided by
        // the largest seen so far.
        recallDumpMaxima[i] = std::max (recallDumpMaxima[i], v);

        if (raw)
            receivedRecallData.add ((float) v);
        else
            receivedRecallData.add (recallDumpMaxima[i] != 0 ? (float) v / (float) recallDumpMaxima[i] : 0.0f);
    }

    // A system of one bank would divide by zero: count it as one bank's span.
    const int span = std::max ((actions.systemSize() / stripsPerBank) * 120 - 120, 120);
    // Example: 32 strips make 4 banks and a span of 360; bank 1 with control 60 gives (120 - 60 +
    // 120) / 360 = 0.5.
    const double progress = (double) (recallBank * 120 - control + 120) / (double) span;
    actions.setRecallProgress (juce::jlimit (0.0, 1.0, progress));
}

/*  Strip mode: values of the strip shown in the recall view. Register 26
    covers controls 1..127 (0 sets the scale), register 42 controls from 128. */
void InterfaceDecoder::stripModeValue (int value)
{
    recallValue |= value;
    const int control = recallControl;
    const int strip = actions.recallSelectedStrip();

    if (decoderRegister == stripRecallRegister)
    {
        if (control == 0)
        {
            // A zero scale falls back to the default, as in bank records.
            stripModeScale = recallValue != 0 ? recallValue : defaultRecallScale;
            return;
        }

        if (strip < 0)
            return;

        const float x = rawRecallValue (control) ? (float) recallValue : (float) recallValue / (float) stripModeScale;
        actions.setRecallObjectCurrent (strip, control - 1, x);
        return;
    }

    // On the high register, the scale control sets the scale, with a floor of 1. Values are passed
    // on divided by 1023, and the control number is used without subtracting 1.
    if (control == stripModeScaleControl)
        stripModeScale = recallValue < 2 ? 1 : recallValue;

    if (strip >= 0)
        actions.setRecallObjectCurrent (strip, control, (float) recallValue / 1023.0f);
}

void InterfaceDecoder::groupOperation (int n)
{
    // s is the strip from the high byte and n comes from this low byte.
    const int s = groupStrip;

    switch (groupOp)
    {
        case 0: actions.clearAllGroups(); break;
        case 1: actions.clearGroup (n); break;
        case 2:
            actions.highlightGroup (n);
            if (n > 0)  // list entries count from 1 here; 0 names none
                actions.setGroupListSelection (n - 1);
            break;
        case 3:
            actions.setGroupMaster (s, true, n);
            actions.setGroupEntryUsed (true, n);
            break;
        case 4:
            actions.setGroupMaster (s, false, s);
            actions.setGroupEntryUsed (false, n);
            break;
        case 5: actions.setGroupSlave (s, true, n); break;
        case 6: actions.setGroupSlave (s, false, s); break;
        default: break;
    }
}

void InterfaceDecoder::linkOperation (int n)
{
    constexpr int linkListEntries = 7;
    const int s = linkStrip;

    switch (linkOp)
    {
        case 0: actions.clearAllLinks(); break;
        // Example: strip 1 and n = 5 clear link (128 + 5) & 0xff = 133.
        case 1: actions.clearLink ((s * 128 + n) & 0xff); break;
        case 2:
            actions.highlightLink (n);
            actions.setLinkListSelection (n);
            break;
        case 3:
            actions.setLink (s, true, n);
            // Only list entries 0..6 are marked as used.
            if (n < linkListEntries)
                actions.setLinkEntryUsed (true, n);
            break;
        case 4:
            actions.setLink (s, false, n);
            if (! actions.isLinkInUse (n))
                actions.setLinkEntryUsed (false, n);
            break;
        case 9:
            // Operation 9 swaps the roles: n is the strip and s is the link, and s = 0 clears it.
            actions.setLink (n, s != 0, s);
            if (s != 0)
                actions.setLinkEntryUsed (true, s);
            break;
        default: break;
    }
}

/*  Programming progress of the boards at levels 2 and 3: stage in the top
    bits, block in the low ten, against the block count of the last transfer. */
void InterfaceDecoder::firmwareProgress (int value)
{
    registerWordValue |= value;
    // 1024 is eight times 128, so the stage is the high byte shifted right by three. Example: 2 *
    // 1024 + 37 gives stage 2 and block 37.
    const int stage = registerWordValue / 1024;
    const int block = registerWordValue & 0x3ff;

    if (stage != 2 && stage != 3)
        return;

    const int total = actions.firmwareBlocksTotal();

    if (total <= 0)
    {
        drop ("firmware progress with no transfer");
        return;
    }

    if (stage == 3)
        actions.showFaderControllerStage();

    actions.setFirmwareProgress (stage, juce::jlimit (0.0, 1.0, (double) block / (double) total));

    // The last block forces progress to 1.0, and the next step is set only when this stage is the
    // level being updated.
    if (block == total - 1)
    {
        if (actions.firmwareUpdateLevel() == stage)
            actions.setFirmwareNextStep (4);

        actions.setFirmwareProgress (stage, 1.0);
    }
}

void InterfaceDecoder::savedServoValue (int value)
{
    savedServo.value = shiftIn (savedServo.value, value);
    // Show-live updates only the live value, show-both updates both, and any other button updates
    // only the saved value.
    const int button = actions.lastTechnicianButton();

    if (button == showLiveButton || button == showBothButton)
        actions.setParameterValue (savedServo.index, savedServo.value);

    if (button != showLiveButton)
        actions.setSavedParameterValue (savedServo.index, savedServo.value);
}

juce::int64 InterfaceDecoder::shiftIn (juce::int64 accumulator, int value) noexcept
{
    // Unsigned so that a long run of low bytes wraps instead of overflowing.
    return (juce::int64) ((juce::uint64) accumulator * 128u + (juce::uint64) value);
}

void InterfaceDecoder::drop (const juce::String& reason)
{
    // Every dropped input is logged with the same prefix before its reason.
    actions.logDroppedInput ("Interface input dropped: " + reason);
}

//==============================================================================
std::vector<InterfaceDecoder::QueueEntry> InterfaceDecoder::announceCommandEntries()
{
    // Register image, firmware versions (value 0: all boards), setup image, then two register reads.
    return { { commandKind, 94, 0, 0 },
             { commandKind, 90, 0, 0 },
             { commandKind, 93, 0, 0 },
             { commandKind, 38, 0, 65 },
             { commandKind, 38, 0, 66 } };
}

std::vector<InterfaceDecoder::QueueEntry> InterfaceDecoder::announceBankRefreshEntries (int systemSize, bool linkUp)
{
    std::vector<QueueEntry> entries;

    // Fewer than eight strips make no whole bank, so nothing is queued.
    if (systemSize < stripsPerBank)
        return entries;

    // One round per whole bank, with leftover strips ignored: 20 strips give banks 0 and 1. A link
    // that is up queues one entry with 255; a link that is down queues two entries with 0.
    for (juce::uint32 bank = 0; bank < (juce::uint32) (systemSize / stripsPerBank); ++bank)
    {
        entries.push_back ({ bankRefreshKind, bank, linkUp ? 255u : 0u, 0 });

        if (! linkUp)
            entries.push_back ({ bankRefreshKind, bank, 0, 0 });
    }

    return entries;
}
