// The interface's MIDI input: raw bytes through the stream parser into the
// decoder, which writes the console state and calls the controller's actions.
#include "core/InterfaceDecoder.h"
#include "core/MidiStreamParser.h"
#include "Fuzz.h"

namespace
{
// Stands in for the controller: each action the decoder may call does nothing, and each query
// answers with a fixed value or a field, so decoding depends only on the input bytes. Firmware
// blocks total 40, the firmware level and the recall bank, strip and technician button are 0, and
// no link is ever in use.
struct NullActions final : InterfaceDecoder::Actions
{
    // Both fields are overwritten from the input's first two bytes before the decoder is built, so
    // 0 and 96 are only starting values.
    int type = 0, size = 96;

    int consoleType() override { return type; }
    int systemSize() override { return size; }
    void updateChannelWord (int) override {}
    void setChannelAutoFlag (int, bool) override {}
    void queueMotorTarget (int, int, bool) override {}
    void handleInterfaceAnnounce() override {}
    void acknowledgeFirmwareStep (int) override {}
    void firmwareBlockAccepted() override {}
    int firmwareBlocksTotal() override { return 40; }
    int firmwareUpdateLevel() override { return 0; }
    void setFirmwareProgress (int, double) override {}
    void setFirmwareNextStep (int) override {}
    void showFaderControllerStage() override {}
    void applySystemStateToUi (int, int) override {}
    void applySetupMode (int, int) override {}
    void storeFirmwareVersion (int, int) override {}
    void handleKeyCode (int) override {}
    void setTouched (int, bool) override {}
    void clearAllGroups() override {}
    void clearGroup (int) override {}
    void highlightGroup (int) override {}
    void setGroupListSelection (int) override {}
    void setGroupMaster (int, bool, int) override {}
    void setGroupSlave (int, bool, int) override {}
    void setGroupEntryUsed (bool, int) override {}
    void clearAllLinks() override {}
    void clearLink (int) override {}
    void highlightLink (int) override {}
    void setLinkListSelection (int) override {}
    void setLink (int, bool, int) override {}
    void setLinkEntryUsed (bool, int) override {}
    bool isLinkInUse (int) override { return false; }
    void showRecallBank (int) override {}
    int recallCurrentBank() override { return 0; }
    int recallSelectedStrip() override { return 0; }
    void selectRecallStrip (int) override {}
    void setRecallObjectCurrent (int, int, float) override {}
    void setRecallProgress (double) override {}
    void finishRecallDump (const juce::Array<float>&) override {}
    void sendLocalBankMessage() override {}
    int lastTechnicianButton() override { return 0; }
    void setParameterValue (int, juce::int64) override {}
    void setSavedParameterValue (int, juce::int64) override {}
    bool isElectricalConfigVisible() override { return false; }
    // Keeps the low seven bits, so any channel maps into 0..127, the range of a MIDI data byte;
    // channel 200 gives 200 & 0x7f = 72.
    int faderAddress (int channel) override { return channel & 0x7f; }
    void selectElectricalBank (int) override {}
    bool isFallingBlocksPlaying() override { return false; }
    int fallingBlocksRotation() override { return 0; }
    void setFallingPiece (int, int, bool) override {}
    void hardDropFallingPiece() override {}
    void logDroppedInput (const juce::String&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The first two bytes choose the console type and system size, so shorter inputs leave nothing
    // to decode.
    if (size < 2)
        return 0;

    ConsoleState state;
    NullActions actions;
    // The type lands in 0..7 and the size in 8..96 in steps of 8; data[1] = 13 gives 13 % 12 = 1,
    // so 8 * 2 = 16.
    actions.type = data[0] % 8;
    actions.size = 8 * (1 + data[1] % 12);

    InterfaceDecoder decoder (state, actions);
    MidiStreamParser parser;
    // The bytes after those two go to the parser at time 0.0, and each message it completes is
    // passed to decoder.handle, so all messages write into the one ConsoleState.
    parser.feed (data + 2, size - 2, 0.0, [&] (const juce::MidiMessage& m) { decoder.handle (m); });
    return 0;
}
