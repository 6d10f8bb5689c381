/*
 * Implements the decoder's Actions by forwarding each call to the MainComponent it was built with:
 * console data and motor queues, the firmware transfer and page, the mix, recall, admin and
 * electrical views, the game component and the logger. Most methods are single forwards. A few add
 * a guard or a conversion first, such as the channel check, the 1-based board level, the low-byte
 * link match and the clamping of 64-bit parameters. finishRecallDump is the one method that
 * sequences several steps across views and the mix file.
 */
#include "core/DecoderActions.h"
#include "core/MainComponent.h"

// Both read the controller's field at each call, so the decoder sees the current type and size,
// not a copy taken at construction.
int DecoderActions::consoleType() { return owner.consoleType; }
int DecoderActions::systemSize() { return owner.systemSize; }

//==============================================================================
void DecoderActions::updateChannelWord (int channel)
{
    // Channels that ConsoleState::isChannel rejects are ignored. Otherwise the word written is
    // whatever the console state holds at the moment of the call, so the state has to be updated
    // before this is called.
    if (ConsoleState::isChannel (channel))
        owner.consoleData.writeChannelWord (channel, owner.consoleState.channelWord (channel));
}

void DecoderActions::setChannelAutoFlag (int channel, bool on)
{
    owner.consoleData.setChannelAutoFlag (channel, on);
}

void DecoderActions::queueMotorTarget (int channel, int position, bool cut)
{
    // The cut flag becomes 1 or 0, and the channel's mode is loaded from its atomic at queue time,
    // so the target carries the mode current when it was queued. Invalid channels queue nothing.
    if (ConsoleState::isChannel (channel))
        owner.queues.queueMotorTarget (channel, position, cut ? 1 : 0,
                                       owner.consoleState.channelMode[(size_t) channel].load());
}

void DecoderActions::handleInterfaceAnnounce() { owner.handleInterfaceAnnounce(); }

//==============================================================================
void DecoderActions::acknowledgeFirmwareStep (int value) { owner.acknowledgeFirmwareStep (value); }
void DecoderActions::firmwareBlockAccepted() { owner.firmwareTransfer.blockAccepted(); }
int DecoderActions::firmwareBlocksTotal() { return owner.firmwareTransfer.getBlocksTotal(); }
int DecoderActions::firmwareUpdateLevel() { return owner.firmwarePage.level; }

// Example: board level 1 writes progress[0] and level 3 writes progress[2]. Level 0, or a level
// past the array's size, is dropped.
void DecoderActions::setFirmwareProgress (int boardLevel, double progress)
{
    // Board levels count from 1.
    if (boardLevel >= 1 && boardLevel <= (int) owner.firmwarePage.progress.size())
        owner.firmwarePage.progress[(size_t) (boardLevel - 1)] = progress;
}

void DecoderActions::setFirmwareNextStep (int step) { owner.firmwarePage.setNextStep (step); }
void DecoderActions::showFaderControllerStage() { owner.firmwarePage.showFaderControllerStage(); }

//==============================================================================
void DecoderActions::applySystemStateToUi (int index, int value) { owner.applySystemStateToUi (index, value); }
void DecoderActions::applySetupMode (int index, int value) { owner.applySetupMode (index, value); }
void DecoderActions::storeFirmwareVersion (int index, int value) { owner.storeFirmwareVersion (index, value); }

void DecoderActions::handleKeyCode (int keyCode) { owner.midiSequencer.handleKeyCode (keyCode); }

//==============================================================================
void DecoderActions::setTouched (int strip, bool touched)
{
    owner.mixView.largePanel.setTouched (strip, touched ? 1 : 0);
}

void DecoderActions::clearAllGroups() { owner.mixView.largePanel.clearAllGroups(); }
void DecoderActions::clearGroup (int group) { owner.mixView.largePanel.clearGroup (group); }
void DecoderActions::highlightGroup (int group) { owner.mixView.largePanel.highlightGroup (group); }
// This is the same call as setLinkListSelection; the two differ only by the false passed here and
// the true passed there.
void DecoderActions::setGroupListSelection (int index) { owner.mixView.groupPanel.setListSelection (index, false); }

void DecoderActions::setGroupMaster (int strip, bool on, int group)
{
    owner.mixView.largePanel.setGroupMaster (strip, on, group);
}

void DecoderActions::setGroupSlave (int strip, bool on, int group)
{
    owner.mixView.largePanel.setGroupSlave (strip, on, group);
}

void DecoderActions::setGroupEntryUsed (bool used, int entry) { owner.mixView.groupPanel.groupList.setEntryUsed (used, entry); }
void DecoderActions::clearAllLinks() { owner.mixView.largePanel.clearAllLinks(); }
void DecoderActions::clearLink (int link) { owner.mixView.largePanel.clearLink (link); }
void DecoderActions::highlightLink (int link) { owner.mixView.largePanel.highlightLink (link); }
void DecoderActions::setLinkListSelection (int index) { owner.mixView.groupPanel.setListSelection (index, true); }
void DecoderActions::setLink (int strip, bool on, int link) { owner.mixView.largePanel.setLink (strip, on, link); }
void DecoderActions::setLinkEntryUsed (bool used, int entry) { owner.mixView.groupPanel.linkList.setEntryUsed (used, entry); }

bool DecoderActions::isLinkInUse (int link)
{
    // Only indicators flagged as links count, and only the low 8 bits of the argument are
    // compared: link 0x105 matches an indicator numbered 5.
    for (auto* indicator : owner.mixView.largePanel.linkObjects)
        if (indicator->isLink && indicator->linkNumber == (link & 0xff))
            return true;
    return false;
}

//==============================================================================
void DecoderActions::showRecallBank (int bank) { owner.recallView.showBank (bank); }
int DecoderActions::recallCurrentBank() { return owner.recallView.currentBank; }
int DecoderActions::recallSelectedStrip() { return owner.recallView.currentStrip; }
void DecoderActions::selectRecallStrip (int strip) { owner.recallView.selectStrip (strip); }

void DecoderActions::setRecallObjectCurrent (int strip, int object, float value)
{
    // objectAt can return null; for a strip or object without a recall object, the value is then
    // dropped silently.
    if (auto* recallObject = owner.recallView.objectAt (strip, object))
        recallObject->setCurrent (value);
}

void DecoderActions::setRecallProgress (double progress)
{
    owner.recallView.progressValue = progress;
}

void DecoderActions::finishRecallDump (const juce::Array<float>& records)
{
    // Order matters here. The file view, top menu tab 2 and current page are set up before the
    // snapshot is written. The recall view is restored and the mix file saved only after that.
    auto& fileView = owner.fileView;
    fileView.setMode (false, false);
    owner.topMenu.setSelectedTab (2);
    owner.reshowCurrentPage();

    // A snapshot that cannot be written is only logged. The remaining steps still run, so the tabs
    // and recall controls are re-enabled either way.
    if (! fileView.buildReceivedSnapshot (records))
        owner.logger.logMessage ("Received recall snapshot could not be written");

    owner.topMenu.setAllTabsEnabled (true);

    auto& recall = owner.recallView;
    // Progress is reset and the bar hidden before the data is reloaded; dumpReceived is set to 1
    // only after the reload.
    recall.progressValue = 0.0;
    recall.progressBar.setVisible (false);
    recall.setControlsEnabled (true);
    recall.loadRecallData();
    recall.dumpReceived = 1;

    owner.saveMixFile();
}

void DecoderActions::sendLocalBankMessage()
{
    // Nothing listens locally in this system: the sender has no target, so
    // the send fails and the sender lets its socket go.
    if (! owner.localOscSender.send (localBankAddress, juce::String (owner.recallView.currentSection)))
        owner.localOscSender.disconnect();
}

//==============================================================================
int DecoderActions::lastTechnicianButton() { return owner.adminView.requestIndex; }

void DecoderActions::setParameterValue (int parameter, juce::int64 value)
{
    // Values are clamped into 0..INT_MAX before narrowing, so the cast never wraps: -5 becomes 0
    // and 5000000000 becomes 2147483647.
    owner.adminView.setParameterValue (parameter, (int) juce::jlimit<juce::int64> (0, std::numeric_limits<int>::max(), value));
}

void DecoderActions::setSavedParameterValue (int parameter, juce::int64 value)
{
    owner.adminView.setSavedParameterValue (parameter, (int) juce::jlimit<juce::int64> (0, std::numeric_limits<int>::max(), value));
}

//==============================================================================
bool DecoderActions::isElectricalConfigVisible() { return owner.electricalView.isVisible(); }

int DecoderActions::faderAddress (int channel)
{
    return owner.queues.getFaderAddress (channel);
}

void DecoderActions::selectElectricalBank (int address) { owner.electricalView.selectBank ((unsigned int) address); }

//==============================================================================
bool DecoderActions::isFallingBlocksPlaying()
{
    // True only in the playing state; any other game state reads as not playing.
    return owner.mixView.corvatrisGame.gameState == CorvatrisComponent::playing;
}

int DecoderActions::fallingBlocksRotation() { return owner.mixView.corvatrisGame.rotation; }

void DecoderActions::setFallingPiece (int offset, int rotation, bool hardDrop)
{
    owner.mixView.corvatrisGame.setPiece (offset, rotation, hardDrop);
}

void DecoderActions::hardDropFallingPiece()
{
    // Ignored while paused, as the up arrow is: a drop then would leave the game without a piece.
    owner.mixView.corvatrisGame.startHardDrop();
}

void DecoderActions::logDroppedInput (const juce::String& reason) { owner.logger.logMessage (reason); }
