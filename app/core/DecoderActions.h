/*
 * Declares the concrete InterfaceDecoder::Actions that the decoder calls into, with each override
 * backed by one reference to the MainComponent. The overrides fall into groups: console channels
 * and motors, firmware transfer, system state, keys, groups and links, recall, technician
 * parameters, electrical configuration, the game, and logging. Beyond that reference, the object
 * holds no state of its own.
 */
#pragma once

#include "core/InterfaceDecoder.h"

/* A forward declaration is enough because the header stores only a reference; the source file
   includes MainComponent.h. */
class MainComponent;

/** What the interface decoder does to the controller: console data, queues,
    the firmware transfer and the pages. Owned by the controller and used on
    the message thread only. */
class DecoderActions final : public InterfaceDecoder::Actions
{
public:
    /* Only a reference is kept, so the controller must outlive this object. explicit stops a
       MainComponent from converting into one implicitly. */
    explicit DecoderActions (MainComponent& controller) : owner (controller) {}

    int consoleType() override;
    int systemSize() override;

    void updateChannelWord (int channel) override;
    void setChannelAutoFlag (int channel, bool on) override;
    void queueMotorTarget (int channel, int position, bool cut) override;
    void handleInterfaceAnnounce() override;

    void acknowledgeFirmwareStep (int value) override;
    void firmwareBlockAccepted() override;
    int firmwareBlocksTotal() override;
    int firmwareUpdateLevel() override;
    void setFirmwareProgress (int boardLevel, double progress) override;
    void setFirmwareNextStep (int step) override;
    void showFaderControllerStage() override;

    void applySystemStateToUi (int index, int value) override;
    void applySetupMode (int index, int value) override;
    void storeFirmwareVersion (int index, int value) override;

    void handleKeyCode (int keyCode) override;

    void setTouched (int strip, bool touched) override;
    void clearAllGroups() override;
    void clearGroup (int group) override;
    void highlightGroup (int group) override;
    void setGroupListSelection (int index) override;
    void setGroupMaster (int strip, bool on, int group) override;
    void setGroupSlave (int strip, bool on, int group) override;
    void setGroupEntryUsed (bool used, int entry) override;
    void clearAllLinks() override;
    void clearLink (int link) override;
    void highlightLink (int link) override;
    void setLinkListSelection (int index) override;
    void setLink (int strip, bool on, int link) override;
    void setLinkEntryUsed (bool used, int entry) override;
    bool isLinkInUse (int link) override;

    void showRecallBank (int bank) override;
    int recallCurrentBank() override;
    int recallSelectedStrip() override;
    void selectRecallStrip (int strip) override;
    void setRecallObjectCurrent (int strip, int object, float value) override;
    void setRecallProgress (double progress) override;
    void finishRecallDump (const juce::Array<float>& records) override;
    void sendLocalBankMessage() override;

    int lastTechnicianButton() override;
    /* The decoder hands over 64-bit values; the definitions clamp them to 0..INT_MAX before the
       view sees them. */
    void setParameterValue (int parameter, juce::int64 value) override;
    void setSavedParameterValue (int parameter, juce::int64 value) override;

    bool isElectricalConfigVisible() override;
    int faderAddress (int channel) override;
    void selectElectricalBank (int faderAddress) override;

    bool isFallingBlocksPlaying() override;
    int fallingBlocksRotation() override;
    void setFallingPiece (int offset, int rotation, bool hardDrop) override;
    void hardDropFallingPiece() override;

    void logDroppedInput (const juce::String& reason) override;

    /** The OSC address of the recall view's bank change, for a local listener. */
    static constexpr const char* localBankAddress = "/CorvalaLocalChangeBankMsg";

private:
    /* Never owned or reseated; every action reads or changes the controller through it. */
    MainComponent& owner;

    /* Copying is deleted; the reference member already rules out assignment. */
    JUCE_DECLARE_NON_COPYABLE (DecoderActions)
};
