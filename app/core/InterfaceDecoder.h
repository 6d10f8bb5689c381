#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include "core/ConsoleState.h"
#include <array>
#include <vector>

/** Decodes what the automation interface sends: fader positions as note
    pairs on MIDI channels 1 to 3, and everything else through the register
    scheme (controller 99 selects a register, 98 carries an index, 6 the high
    and 38 the low data byte).

    Runs on the message thread, one message at a time in arrival order. It
    writes the console state it is given and reaches the rest of the system
    only through its Actions, which the controller implements. */
class InterfaceDecoder
{
public:
    /** Register numbers of the interface's input stream. */
    enum Register : int
    {
        positionRegister = 0, cutRegister = 1, switchRegister = 2, positionRegister2 = 16, cutRegister2 = 17,
        modeRegister = 18, touchRegister = 20, wordRefreshRegister = 21, keyRegister = 23, stripSelectRegister = 24,
        stripRecallRegister = 26, bankRecallRegister = 27, dumpRecallRegister = 28, recallStripRegister = 29,
        recallBankRegister = 30, dumpEndRegister = 31, systemStateRegister = 32, setupModeRegister = 33,
        firmwareVersionRegister = 34, wordRegister = 36, stripRecallHighRegister = 42, bankRecallHighRegister = 43,
        dumpRecallHighRegister = 44, groupRegister = 49, linkRegister = 50, firmwareAckRegister = 64,
        blockAcceptedRegister = 65, firmwareProgressRegister = 66, servoValueRegister = 68,
        savedServoValueRegister = 69, savedServoValueRegister2 = 102, announceRegister = 127
    };

    static constexpr int noChannel = -1;
    static constexpr int stripsPerBank = 8;
    static constexpr int defaultRecallScale = 800;
    static constexpr int rawRecallControl = 116;  // passed through unscaled on console type 1
    static constexpr int stripModeScaleControl = 144;

    /** Technician-page buttons that decide where a saved servo value goes. */
    static constexpr int showLiveButton = 6, showBothButton = 9;

    /** Everything the decoder does to the rest of the controller. */
    struct Actions
    {
        virtual ~Actions() = default;

        // Settings the decoder reads.
        virtual int consoleType() = 0;
        virtual int systemSize() = 0;

        // Console-data block.
        virtual void updateChannelWord (int channel) = 0;
        virtual void setChannelAutoFlag (int channel, bool on) = 0;

        // MIDI-out queues: queues a target only for a channel in automation mode 1.
        virtual void queueMotorTarget (int channel, int position, bool cut) = 0;

        // First register 127 after silence (the watchdog lives in ConsoleState).
        virtual void handleInterfaceAnnounce() = 0;

        // Firmware transfer and the firmware page.
        virtual void acknowledgeFirmwareStep (int value) = 0;
        virtual void firmwareBlockAccepted() = 0;
        virtual int firmwareBlocksTotal() = 0;
        virtual int firmwareUpdateLevel() = 0;
        virtual void setFirmwareProgress (int boardLevel, double progress) = 0;
        virtual void setFirmwareNextStep (int step) = 0;
        virtual void showFaderControllerStage() = 0;

        // Register image, setup image and installed versions.
        virtual void applySystemStateToUi (int index, int value) = 0;
        virtual void applySetupMode (int index, int value) = 0;
        virtual void storeFirmwareVersion (int index, int value) = 0;

        // Mix computer.
        virtual void handleKeyCode (int keyCode) = 0;

        // Mix page ("Large Faders" panel and group panel).
        virtual void setTouched (int strip, bool touched) = 0;
        virtual void clearAllGroups() = 0;
        virtual void clearGroup (int group) = 0;
        virtual void highlightGroup (int group) = 0;
        virtual void setGroupListSelection (int index) = 0;
        virtual void setGroupMaster (int strip, bool on, int group) = 0;
        virtual void setGroupSlave (int strip, bool on, int group) = 0;
        virtual void setGroupEntryUsed (bool used, int entry) = 0;
        virtual void clearAllLinks() = 0;
        virtual void clearLink (int link) = 0;
        virtual void highlightLink (int link) = 0;
        virtual void setLinkListSelection (int index) = 0;
        virtual void setLink (int strip, bool on, int link) = 0;
        virtual void setLinkEntryUsed (bool used, int entry) = 0;
        virtual bool isLinkInUse (int link) = 0;

        // Recall view and snapshot page.
        virtual void showRecallBank (int bank) = 0;
        virtual int recallCurrentBank() = 0;
        virtual int recallSelectedStrip() = 0;
        virtual void selectRecallStrip (int strip) = 0;
        /** Object k of strip s; does nothing when that strip or object does not exist. */
        virtual void setRecallObjectCurrent (int strip, int object, float value) = 0;
        virtual void setRecallProgress (double progress) = 0;
        /** End of a recall dump: snapshot page, received snapshot, recall view reset, mix file saved. */
        virtual void finishRecallDump (const juce::Array<float>& records) = 0;
        virtual void sendLocalBankMessage() = 0;

        // Technician page.
        virtual int lastTechnicianButton() = 0;
        virtual void setParameterValue (int parameter, juce::int64 value) = 0;
        virtual void setSavedParameterValue (int parameter, juce::int64 value) = 0;

        // Electrical configuration page.
        virtual bool isElectricalConfigVisible() = 0;
        virtual int faderAddress (int channel) = 0;
        virtual void selectElectricalBank (int faderAddress) = 0;

        // Falling-blocks game.
        virtual bool isFallingBlocksPlaying() = 0;
        virtual int fallingBlocksRotation() = 0;
        virtual void setFallingPiece (int offset, int rotation, bool hardDrop) = 0;
        virtual void hardDropFallingPiece() = 0;

        // A report dropped because it would not fit the console state.
        virtual void logDroppedInput (const juce::String& reason) = 0;
    };

    /** One MIDI-out queue entry (kind, a, b, c). */
    using QueueEntry = std::array<juce::uint32, 4>;

    InterfaceDecoder (ConsoleState& state, Actions& actions);

    /** Decodes one message from the interface's input port. */
    void handle (const juce::MidiMessage& message);

    /** Stores a register position: above the cap it becomes the bottom end stop. */
    void setFaderPositionFromInterface (int channel, int position);

    /** The five requests an announce sends to the interface (command queue). */
    static std::vector<QueueEntry> announceCommandEntries();

    /** The bank refreshes of an announce (bank-refresh queue): every bank
        with the link state, and a second "off" for each while unlinked. */
    static std::vector<QueueEntry> announceBankRefreshEntries (int systemSize, bool pluginLinkUp);

    int getCurrentChannel() const noexcept { return currentChannel; }
    int getRegisterChannel() const noexcept { return registerChannel; }
    int getRecallSubState() const noexcept { return recallSubState; }
    int getStripModeScale() const noexcept { return stripModeScale; }
    const std::array<int, stripsPerBank>& getRecallStripScales() const noexcept { return recallStripScales; }
    const std::array<int, stripsPerBank>& getRecallDumpMaxima() const noexcept { return recallDumpMaxima; }
    const juce::Array<float>& getReceivedRecallData() const noexcept { return receivedRecallData; }

private:
    void handleNoteOff (int note, int lowPart);
    void selectRegister (int value);
    void handleIndex (int value);
    void handleHighByte (int value);
    void handleLowByte (int value);

    void bankRecallHigh (int value);
    void bankRecallLow (int value);
    void commitLiveRecord();
    void commitDumpRecord();
    void stripModeValue (int value);
    void groupOperation (int number);
    void linkOperation (int number);
    void firmwareProgress (int value);
    void savedServoValue (int value);

    bool isBankRecall() const noexcept;
    bool isDumpRecord() const noexcept;
    bool rawRecallValue (int control);
    bool channelsSelected (const char* report);
    void drop (const juce::String& reason);

    static juce::int64 shiftIn (juce::int64 accumulator, int value) noexcept;

    ConsoleState& state;
    Actions& actions;

    int pendingPositionHigh = 0;
    int currentChannel = 0, registerChannel = 0;
    int decoderRegister = 0;
    int dataMsb = 0;
    int registerImageIndex = 0;
    int registerByteValue = 0;
    int registerWordValue = 0;
    int keyCodeAccumulator = 0;

    int recallControl = 0, recallBank = 0, recallSubState = 0;
    std::array<int, 2 * stripsPerBank> recallValues {};
    std::array<int, stripsPerBank> recallStripScales {};
    int recallValue = 0;
    int bankRecallKind = 0;
    int stripModeScale = 1;
    juce::Array<float> receivedRecallData;
    std::array<int, stripsPerBank> recallDumpMaxima {};

    int groupOp = 0, groupStrip = 0;
    int linkOp = 0, linkStrip = 0;

    struct ServoAccumulator
    {
        int index = 0;
        juce::int64 value = 0;
    };
    ServoAccumulator servoValue, savedServo;

    JUCE_DECLARE_NON_COPYABLE (InterfaceDecoder)
};
