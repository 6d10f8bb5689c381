// Requests from the pages and from OSC senders. Every page only stores a
// request code and sends a change message; all of this runs on the message
// thread and never waits for the interface.
#include "core/MainComponent.h"
#include "core/MixButtonCommands.h"
#include "core/OscFaderData.h"

namespace
{
// Tabs 0..3 of the top menu; the numbers from 7 up are pages chosen through goToPage.
constexpr int mixTab = 0;
constexpr int recallTab = 1;
constexpr int snapshotTab = 2;
constexpr int setupTab = 3;
constexpr int versionPage = 7;
constexpr int recallLayoutPage = 8;
constexpr int layoutEditorPage = 9;
constexpr int technicianPage = 10;
constexpr int adjustPage = 11;
constexpr int calibrationPage = 13;
constexpr int electricalPage = 14;

/** Setup buttons 0..23 that each send one command (c, v); 24 sends nothing. */
struct SetupCommand
{
    // One command number and its value, queued together by confirmPageAccess.
    int command, value;
};
// The setup request code is the index into this table; code 10, for instance, sends command 83
// with value 3.
constexpr SetupCommand setupCommands[] = {
    { 80, 0 }, { 80, 1 }, { 80, 2 }, { 80, 3 }, { 80, 4 },      // DAW protocol
    { 81, 0 }, { 81, 1 }, { 81, 2 },                            // fader scale
    { 87, 0 }, { 87, 1 },                                       // faders enabled / bypassed
    { 83, 3 }, { 83, 2 }, { 83, 0 },                            // mode after write
    { 84, 0 }, { 84, 1 },                                       // VCA 8 / master fader
    { 35, 0 }, { 35, 1 }, { 35, 2 },                            // switches
    { 109, 2 }, { 109, 0 },                                     // motors
    { 82, 0 }, { 82, 1 }, { 110, 1 }, { 110, 0 },
};
// Request codes 0 up to this count take the table path in confirmPageAccess; all others go to its
// switch.
constexpr int numSetupCommands = (int) std::size (setupCommands);

// Codes handled by confirmPageAccess's switch; setupVcaLocation is -1 so the table's range check
// never catches it, and codes 26 and 27 are handled there by number.
constexpr int setupNothing = 24, setupNoiseThreshold = 25, setupMarkersOn = 28, setupMarkersOff = 29,
              setupSave = 30, setupVersion = 31, setupRecallLayout = 32, setupLayoutEditor = 33,
              setupTechnician = 34, setupCalibration = 35, setupAdjust = 36, setupTestPanel = 37,
              setupVcaLocation = -1;

/** Bit of each automated switch (0 IN, 1 EQ, 2 CUE, 3..8 FX 1..6) in a strip's mask. */
constexpr juce::uint16 automatedSwitchBits[] = { 128, 256, 64, 1, 2, 4, 8, 16, 32 };

// Commands for the three messages of a servo parameter write in queueServoParameterWrite.
constexpr int servoParameterSelect = 101, servoParameterNumber = 102, servoParameterValue = 103;
} // namespace

//==============================================================================
bool MainComponent::askWithModalBox (const juce::String& title, const juce::String& message)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    // True only when the user picks Yes; builds without modal loops answer false to every
    // question.
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, title, message, "Yes", "No");
#else
    juce::ignoreUnused (title, message);
    return false;
#endif
}

// Values 128..255 become a register message: 200 gives a high byte of (200 & 0x80) >> 1 = 64 and a
// low byte of 200 & 0x7f = 72. Every other value goes out as a plain control command.
void MainComponent::queueCommand (int command, int value)
{
    // An 8-bit value (a register copy such as the mix state) carries its bit 7
    // as bit 6 of the high byte; unencoded it could not leave as MIDI at all.
    if (value > 127 && value <= 255)
        queues.CommandQueue.push (MidiOutMessages::commandRegister, (uint32_t) command,
                                  (uint32_t) ((value & 0x80) >> 1), (uint32_t) (value & 0x7f));
    else
        MidiOutQueues::queueControlCommand (queues.CommandQueue, command, value);
}

void MainComponent::queueServoParameterWrite (int parameter, int value)
{
    // Select, then the parameter number, then the value split into its high and low 7 bits: value
    // 300 goes as 2 and 44.
    queues.queueServoParameter (servoParameterSelect, 0, 0);
    queues.queueServoParameter (servoParameterNumber, 0, parameter);
    queues.queueServoParameter (servoParameterValue, value >> 7, value & 127);
}

void MainComponent::goToPage (int page)
{
    // The tab is chosen first so reshowCurrentPage brings up that page.
    topMenu.setSelectedTab (page);
    reshowCurrentPage();
}

//==============================================================================
void MainComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Each page stores its request code before broadcasting and the matching handler reads it; the
    // recall page's code goes straight out as a mode command with its bank mode as 1 or 0, and the
    // server page's messages do nothing.
    if (source == &topMenu)              manageTopMenuBar();
    else if (source == &versionView)     handleVersionRequest();
    else if (source == &firmwarePage)    startFirmwareUpload();
    else if (source == &configView)      handleRecallLayoutRequest();
    else if (source == &adminView)       handleTechnicianRequest();
    else if (source == &calibrateView)   handleCalibrationRequest();
    else if (source == &adjustView)      handleAdjustRequest();
    else if (source == &setupView)       confirmPageAccess();
    else if (source == &fileView)        openMixDocument();
    else if (source == &recallView)      queues.queueModeCommand (recallView.requestCode, recallView.bankMode ? 1 : 0);
    else if (source == &statusView)      handleInterfaceStatus();
    else if (source == &serverView)      {}
    else if (source == &mixView)         handleMixPageAction();
    else if (source == &tutorialView)    closeTutorial();
    else if (source == &mixEditor)       handleMixEditorRequest();
    else if (source == &electricalView)  applyElectricalConfig();

    // Runs after every change message, whichever page sent it.
    wakeClocks();
}

//==============================================================================
void MainComponent::manageTopMenuBar()
{
    // Each tab's action runs before reshowCurrentPage; the help tab returns early so the page
    // behind the help window stays as it was.
    switch (topMenu.currentTab)
    {
        case mixTab:
            // Only console types 0 and 1 are sent command 70 when the mix tab opens.
            if (consoleType == 0 || consoleType == 1)
                queueCommand (70, 0);
            break;

        case recallTab:
            if (firstLinkDone)
            {
                // Command 71 with bank mode off, 72 with it on; nothing is sent before the first
                // link is done.
                queueCommand (71 + (recallView.bankMode ? 1 : 0), 0);

                // The interface misses the first one now and then: once more a
                // second later, with the bank mode of that moment.
                juce::Component::SafePointer<MainComponent> self (this);
                // The SafePointer turns the repeat into a no-op if this component has been deleted
                // during the delay.
                juce::Timer::callAfterDelay (recallRepeatDelayMs, [self]
                {
                    if (self != nullptr)
                        self->queueCommand (71 + (self->recallView.bankMode ? 1 : 0), 0);
                });
            }
            break;

        case snapshotTab:
            // Opening the snapshot tab puts the file page in load mode for the current kind.
            fileView.setMode (true, fileView.mixKind);
            break;

        case setupTab:
            setupView.refreshOptionButtons();
            topMenu.setSelectedTab (setupTab);
            break;

        case TopMenuComponent::helpTab:
            openHelpWindow();
            return;

        default:
            break;
    }

    reshowCurrentPage();
}

void MainComponent::openHelpWindow()
{
    tutorialView.setOpaque (true);
    tutorialView.setVisible (true);
    // Shown as its own desktop window with helpWindowStyle, not as a child of this component.
    tutorialView.addToDesktop (helpWindowStyle, nullptr);

    const auto& pages = tutorialView.pages;
    // A page index outside the loaded pages shows a null image instead of reading past the array.
    const auto image = juce::isPositiveAndBelow (tutorialView.currentPage, pages.size())
                           ? pages[tutorialView.currentPage] : juce::Image();
    tutorialView.pageImage.setImage (image, juce::RectanglePlacement (juce::RectanglePlacement::xLeft
                                                                      | juce::RectanglePlacement::yTop
                                                                      | juce::RectanglePlacement::fillDestination));
    tutorialView.resized();
    tutorialView.repaint();
    tutorialView.toFront (true);
}

void MainComponent::closeTutorial()
{
    tutorialView.setVisible (false);
    // Every tab is enabled again when the help closes.
    topMenu.setAllTabsEnabled (true);

    // Back to the tab the help window was opened from; the page behind it never changed.
    topMenu.setSelectedTab (topMenu.previousTab);
}

//==============================================================================
void MainComponent::handleVersionRequest()
{
    switch (versionView.requestCode)
    {
        case VersionViewComponent::openFirmwareUpdate:
            // Tabs and the version page's back button stay disabled while the firmware window is
            // up, so no page change happens while it is open.
            topMenu.setAllTabsEnabled (false);
            versionView.backButton.setEnabled (false);
            firmwareWindow.setVisible (true);
            firmwareWindow.toFront (true);
            break;

        case VersionViewComponent::backToSetup:
            goToPage (setupTab);
            break;

        default:
            break;
    }
}

void MainComponent::handleRecallLayoutRequest()
{
    switch (configView.requestCode)
    {
        case ConfigComponent::layoutSaved:
            // Both colours are set to the same dark shade, so the save button looks the same
            // whether toggled or not.
            configView.saveLayoutStyle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff101010));
            configView.saveLayoutStyle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff101010));
            configView.saveLayoutButton.repaint();
            // After a layout save the recall data is reloaded and the mix page is given the
            // console type again.
            recallView.loadRecallData();
            mixView.setSystemType (consoleType);
            break;

        case ConfigComponent::toleranceSaved:
        {
            // The tolerance as saved, tenths kept, as the next start will read it.
            const double percent = configView.tolerance;
            recallView.tolerancePercent = percent;
            // Objects store a fraction: 2.5 percent becomes 0.025.
            const float fraction = (float) percent / 100.0f;
            for (auto* strip : recallView.stripObjects)
                for (auto* object : *strip)
                    object->tolerance = fraction;
            saveConfig();
            break;
        }

        case ConfigComponent::backToSetup:
            goToPage (setupTab);
            break;

        default:
            break;
    }
}

//==============================================================================
void MainComponent::handleTechnicianRequest()
{
    // Kind 0 is a slider move, kind 1 a button press; every other kind is ignored.
    const auto kind = (juce::uint8) adminView.requestCode;

    if (kind == 0)
    {
        handleTechnicianSlider (adminView.lastSlider);
        return;
    }
    if (kind != 1)
        return;

    // Indexes 0, 1, 11 and above 12 do nothing.
    switch ((juce::uint8) adminView.requestIndex)
    {
        case 2:  queueCommand (120, 1); break;
        case 3:
            // Only thresholds 0..10 are sent; since the index is cast to uint8, a negative index
            // such as -1 becomes 255 and is dropped.
            if (const auto threshold = (juce::uint8) adminView.noiseThresholdIndex; threshold <= 10)
                queues.queueRegisterCommand (118, 0, threshold);
            break;
        case 4:  queueServoParameterWrite (29, 0); break;
        case 5:  queueServoParameterWrite (30, 0); break;
        case 6:  queueServoParameterWrite (28, 0); break;
        // Same as the setup page's adjust button: command 91 with value 1, then the adjust page.
        case 7:  queueCommand (91, 1); goToPage (adjustPage); break;
        // Slides the test panel in without changing the selected tab.
        case 8:  mixView.slidePanel (mixView.testPanel, 0, true); break;
        case 9:  queueServoParameterWrite (27, 0); break;
        case 10: goToPage (setupTab); break;
        case 12: queueCommand (117, adminView.unityGainEnabled ? 1 : 0); break;
        default: break;
    }
}

void MainComponent::handleTechnicianSlider (const juce::Slider* slider)
{
    if (slider == nullptr)
        return;

    const auto name = slider->getName();
    // A nameless slider sends nothing.
    if (name.isEmpty())
        return;

    // Slider names are a letter then a number: "k3" gives letter 'k' and n 3, which writes
    // servoParameterMap[2].
    const auto letter = name[0];
    const int n = name.substring (1).getIntValue();
    const int v = (int) slider->getValue();

    // T2 or t2 writes register 111: v 200 sends 64 and 72, the same split queueCommand uses.
    if ((letter == 'T' || letter == 't') && n == 2)
    {
        // Bit 7 of the value travels as bit 6 of the high byte.
        queues.CommandQueue.push (MidiOutMessages::commandRegister, 111, (uint32_t) ((v >> 1) & 64), (uint32_t) (v & 127));
    }
    else if (letter == 'p' && (n == 1 || n == 2))
    {
        // p1 goes to parameter 107 and p2 to 108, each value split into high and low 7 bits, with
        // no select or number message before it.
        queues.queueServoParameter (n == 1 ? 107 : 108, v >> 7, v & 127);
    }
    else if (letter == 'k' && n >= 1 && n <= AdminComponent::numParameterSliders)
    {
        // k8 has no parameter of its own and sends nothing: a value with no
        // parameter chosen would land on whatever the interface had selected.
        if (n != 8)
            queueServoParameterWrite (AdminComponent::servoParameterMap[(size_t) n - 1], v);
    }
}

void MainComponent::handleCalibrationRequest()
{
    // Codes 0..8 each map to one action; others do nothing.
    const auto request = (juce::uint8) calibrateView.requestCode;

    switch (request)
    {
        case 0: goToPage (setupTab); break;
        case 1: queueCommand (120, 1); break;
        case 2: queueCommand (120, 0); break;
        case 3: queueCommand (120, 17); break;
        case 4: queueCommand (120, 33); break;
        case 5:
            // Command 120 with value 2 goes out only while the page's calibrationState is 1.
            if (calibrateView.calibrationState == 1)
                queueCommand (120, 2);
            break;
        case 6: queueCommand (82, 1); break;
        case 7: queueCommand (82, 0); break;
        case 8: queueCommand (84, writeGuardByte); break;
        default: break;
    }
}

void MainComponent::handleAdjustRequest()
{
    switch (adjustView.requestCode)
    {
        case 0: queueCommand (91, 1); break;
        case 1: queueCommand (91, 2); break;
        // Leaving the adjust page switches to setup and then sends command 91 with value 0.
        case 2: goToPage (setupTab); queueCommand (91, 0); break;
        default: break;
    }
}

//==============================================================================
void MainComponent::confirmPageAccess()
{
    // Codes 0..23 are table commands; the rest are the named codes, 26, 27 and -1.
    const int code = setupView.requestCode;

    if (code >= 0 && code < numSetupCommands)
    {
        queueCommand (setupCommands[code].command, setupCommands[code].value);
        return;
    }

    switch (code)
    {
        case setupNothing:
            break;

        case setupNoiseThreshold:
            // Sends the first noise slider's value; with no slider, no command goes out.
            if (! setupView.noiseSlider.isEmpty())
                queueCommand (118, (int) setupView.noiseSlider[0]->getValue());
            break;

        case 26: queueCommand (111, 0); break;
        case 27: queueCommand (111, 1); break;

        case setupMarkersOn:  showDawLevelMarkers (true); break;
        case setupMarkersOff: showDawLevelMarkers (false); break;

        case setupSave:
            saveConfig();
            // The configuration is saved locally before command 95 goes out.
            queueCommand (95, 1);
            break;

        case setupVersion:      goToPage (versionPage); break;
        case setupRecallLayout: goToPage (recallLayoutPage); break;
        case setupLayoutEditor: goToPage (layoutEditorPage); break;
        case setupTechnician:   openTechnicianPageIfConfirmed(); break;
        case setupCalibration:  openCalibrationPageIfConfirmed(); break;

        case setupAdjust:
            queueCommand (91, 1);
            goToPage (adjustPage);
            break;

        case setupTestPanel:
            // Switches to the mix tab, slides the test panel in, then redraws.
            topMenu.setSelectedTab (mixTab);
            mixView.slidePanel (mixView.testPanel, 0, true);
            reshowCurrentPage();
            break;

        case setupVcaLocation:
            queueCommand (86, setupView.vcaLocation);
            break;

        default:
            // Codes above the test panel code only redraw the page; other unnamed codes do
            // nothing.
            if (code > setupTestPanel)
                reshowCurrentPage();
            break;
    }
}

void MainComponent::showDawLevelMarkers (bool shown)
{
    // showBars is the inverse of the marker setting, so turning markers on hides the bars on every
    // large-panel slider.
    for (auto* slider : mixView.largePanel.sliders)
    {
        slider->showBars = ! shown;   // the DAW level marker belongs to the null-marker style
        slider->repaint();
    }

    // Guards both button indexes, 28 and 29, before toggling them.
    if (setupView.buttons.size() > setupMarkersOff)
    {
        // dontSendNotification keeps these toggles from broadcasting another request.
        setupView.buttons[setupMarkersOn]->setToggleState (shown, juce::dontSendNotification);
        setupView.buttons[setupMarkersOff]->setToggleState (! shown, juce::dontSendNotification);
    }

    // Value 0 with markers shown, 1 without.
    queueCommand (100, shown ? 0 : 1);
}

void MainComponent::openTechnicianPageIfConfirmed()
{
    // A refusal redraws the current page and sends nothing.
    if (! askQuestion ("Are you sure you want to access the Admin page?",
                       "Modifying the fader settings can cause problems on your console"))
    {
        reshowCurrentPage();
        return;
    }

    // Servo parameters 29 and then 28 are written with 0 before the admin page opens.
    queueServoParameterWrite (29, 0);
    queueServoParameterWrite (28, 0);
    goToPage (technicianPage);
}

void MainComponent::openCalibrationPageIfConfirmed()
{
    if (! askQuestion ("Are you sure you want to access the Calibration page?",
                       "Calibration should only be modified by a technician"))
    {
        reshowCurrentPage();
        return;
    }

    // The page asks for calibration mode off itself, once it is delivered.
    calibrateView.calibrationState = 0;
    // Field and setter both go to 0; requestCode 2 then travels through changeListenerCallback to
    // handleCalibrationRequest, which queues command 120 with value 0.
    calibrateView.setCalibrationState (0);
    calibrateView.requestCode = 2;
    calibrateView.sendChangeMessage();
    goToPage (calibrationPage);
}

//==============================================================================
void MainComponent::handleInterfaceStatus()
{
    switch (statusView.requestCode)
    {
        // Goes to the mix tab and brings the game to the front.
        case StatusComponent::showGame:
            goToPage (mixTab);
            mixView.corvatrisGame.setVisible (true);
            mixView.corvatrisGame.toFront (true);
            break;

        case StatusComponent::interfaceLost:
            // Losing the link marks the firmware page unlinked and clears interfaceConnected;
            // nothing is sent.
            firmwarePage.interfaceLinked = false;
            firmwarePage.repaint();
            interfaceConnected = false;
            break;

        case StatusComponent::interfaceFound:
            interfaceConnected = true;
            // A found interface is sent command 70 at once.
            queueCommand (70, 0);
            firmwarePage.interfaceLinked = true;
            // At step 4 of an update, the reconnect is shown as a finished reboot.
            if (firmwarePage.currentStep == 4)
                firmwarePage.hintLabel.setText ("Reboot Complete  -  Update Sucessful", juce::dontSendNotification);
            firmwarePage.repaint();
            break;

        case StatusComponent::resetConsole:
            // Command 127 asks for a reset; the wait cursor shows meanwhile.
            queueCommand (127, 0);
            juce::MouseCursor::showWaitCursor();
            break;

        default:
            break;
    }
}

//==============================================================================
void MainComponent::handleMixEditorRequest()
{
    // Cases that call goToPage return early, since goToPage already redraws; the others fall
    // through to reshowCurrentPage.
    switch (mixEditor.requestCode)
    {
        case MixEditorComponent::leftWithoutSaving:
            goToPage (setupTab);
            return;

        case MixEditorComponent::saved:
        {
            // The mix tab is selected and every strip view rebuilds from the saved layout.
            topMenu.setSelectedTab (mixTab);
            mixView.largePanel.initializeObjects();
            mixView.smallPanel.initializeObjects();
            mixView.switchesView.initializeObjects();

            // An unreadable picture gives a null image on both pages all the same.
            mixView.backgroundImage = juce::ImageFileFormat::loadFrom (backgroundFile);
            mixView.repaint();
            mixEditor.brandingFile = backgroundFile.getFullPathName();
            mixEditor.brandingImage = juce::ImageFileFormat::loadFrom (juce::File (mixEditor.brandingFile));
            mixEditor.repaint();

            // Leading digits only: "12a" gives 12, while text starting with a letter gives an
            // empty string and sends 0.
            const auto digits = mixEditor.masterFaderField.textField.getText().initialSectionContainingOnly ("0123456789");
            queueCommand (85, digits.isEmpty() ? 0 : digits.getIntValue());
            break;
        }

        case MixEditorComponent::openElectricalPage:
            goToPage (electricalPage);
            return;

        default:
            break;
    }

    reshowCurrentPage();
}

void MainComponent::refreshMixEditorLayout (int banks, int type)
{
    // Eight fader places per bank: 3 banks allow a master fader number up to 24.
    mixEditor.masterFaderField.maximum = 8 * banks;

    const auto& file = mixEditor.layoutFile;
    // The blocks are rebuilt when the bank count changed or the layout file is unset, missing or
    // empty.
    const bool rebuild = mixEditor.bankCount != banks || file == juce::File() || ! file.existsAsFile() || file.getSize() == 0;
    // Register reports arrive often: the layout is reloaded only when it or the
    // family changed, so unsaved work on the editor survives them.
    const bool reload = rebuild || mixEditor.getConsoleFamily() != type;
    if (rebuild)
    {
        // The family and choosers come first, so the rebuild writes the kinds' labels.
        mixEditor.setSystemType (type);
        mixEditor.bankCount = banks;
        mixEditor.rebuildPending = true;
        for (auto* block : mixEditor.blocks)
        {
            // Every block starts unused and on top before rebuildBlocks runs.
            block->inUse = false;
            block->setAlwaysOnTop (true);
        }
        mixEditor.rebuildBlocks();
    }
    if (reload)
        mixEditor.setSystemType (type);
}

void MainComponent::applyElectricalConfig()
{
    switch (electricalView.requestCode)
    {
        case ElectricalConfigComponent::save:
        {
            // Each hardware address maps to the first console place that captured it;
            // places and addresses beyond the 128 faders are left out of both maps.
            const auto& captured = electricalView.positions;
            // Only as many places as were both captured and fit placeAddresses are used.
            const int places = juce::jmin (captured.size(), (int) placeAddresses.size());
            for (int place = 0; place < (int) placeAddresses.size(); ++place)
            {
                const int address = place < places ? captured[place] : 0;
                // Places past the captured count, and captures outside 0..127, are stored as
                // address 0.
                placeAddresses[(size_t) place] = (juce::uint8) (address >= 0 && address < 128 ? address : 0);
            }
            // Reverse map for every hardware address, the first place that captured it: with
            // captures {5, 2, 5}, address 5 maps to place 0, address 2 to place 1, and every other
            // address to noFaderAddress.
            for (int address = 0; address < MidiOutQueues::faderAddressSlots; ++address)
            {
                int place = -1;
                for (int j = 0; j < places && place < 0; ++j)
                    if (captured[j] == address)
                        place = j;
                queues.setFaderAddress (address, (juce::uint8) (place < 0 ? MidiOutMessages::noFaderAddress : place));
            }
            juce::Logger::writeToLog ("Fader order: " + juce::String (places) + " places");
            // Captures are cleared so the next save starts from a fresh set.
            electricalView.positions.clear();
            electricalView.banks.clear();
            break;
        }

        case ElectricalConfigComponent::close:
            goToPage (setupTab);
            break;

        default:
            break;
    }
}

//==============================================================================
void MainComponent::handleMixPageAction()
{
    switch (mixView.requestCode)
    {
        case MixViewComponent::fromButtonBar:          handleMixButton(); break;
        case MixViewComponent::fromSwitchesView:       handleAutomatedSwitch(); break;
        case MixViewComponent::fromScenePanel:         handleScenePanel(); break;
        case MixViewComponent::fromCorvatrisHighScore: saveConfig(); break;
        case MixViewComponent::fromTestPanel:          handleTestPanel(); break;

        case MixViewComponent::fromTimecodeButton:
            sequencerWindow.setVisible (true);
            sequencerWindow.toFront (true);
            midiSequencer.grabKeyboardFocus();
            break;

        case MixViewComponent::fromGroupPanel:         handleGroupPanel(); break;

        case MixViewComponent::fromLargePanel:
            // Selection kinds 0 and 1 send 65 and 66; any other kind sends nothing.
            if (mixView.largePanel.selectionKind == 0)
                queueCommand (38, 65);
            else if (mixView.largePanel.selectionKind == 1)
                queueCommand (38, 66);
            break;

        default:
            break;
    }
}

void MainComponent::handleMixButton()
{
    // The page's state is gathered into one input set and MixButtonCommands decides; this method
    // only queues, the mix-on state first when asked for, then each command in order.
    MixButtonCommands::Inputs in;
    in.consoleType = consoleType;
    in.button = mixView.buttonBar.clickedButton;
    // Control registers 10, 20 and 26, with register image 26 for the global mode.
    in.mixOnRegister = mixView.controlRegisters[10];
    in.lockRegister = mixView.controlRegisters[20];
    in.levelMatchRegister = mixView.controlRegisters[26];
    in.globalMode = registerImage[26].load();
    in.connectionFlags = mixView.connectionFlags;
    in.dawMode = mixView.dawMode;
    in.automationOn = automationOn.load() != 0;

    const auto result = MixButtonCommands::forButton (in);
    if (result.mixOnState)
        queueMixOnState();
    for (const auto& c : result.commands)
        queueCommand (c.command, c.value);
}

void MainComponent::handleAutomatedSwitch()
{
    const int strip = mixView.switchesView.switchStrip;
    const int index = mixView.switchesView.switchIndex;
    // Out-of-range strip or switch numbers are dropped before the mask is touched.
    if (! juce::isPositiveAndBelow (strip, numMixStrips)
        || ! juce::isPositiveAndBelow (index, (int) std::size (automatedSwitchBits)))
        return;

    auto& mask = automatedSwitchMasks[(size_t) strip];
    const auto bit = automatedSwitchBits[index];
    // Sets or clears only this switch's bit: mask 0 with IN switched on becomes 128.
    mask = (juce::uint16) (mixView.switchesView.switchOn ? (mask | bit) : (mask & ~bit));

    // The mask leaves as two 7-bit bytes: 128 goes as 1 and 0.
    queues.MixActionQueue.push (48, (uint32_t) strip, (uint32_t) (mask >> 7), (uint32_t) (mask & 127));
}

void MainComponent::handleScenePanel()
{
    auto& scenes = mixView.scenePanel;

    switch (scenes.requestCode)
    {
        case MixScenePanel::saveDocumentRequest:
            // The save form gets the bank names and scene titles before it loads the snapshot and
            // the snapshot tab opens.
            fileView.saveForm.titles = scenes.bankNames;
            fileView.saveForm.titleRows = scenes.sceneTitles;
            fileView.saveForm.loadSnapshotIntoForm();
            fileView.setMode (false, true);
            goToPage (snapshotTab);
            break;

        case MixScenePanel::loadDocumentRequest:
            topMenu.setSelectedTab (snapshotTab);
            fileView.setMode (true, true);
            reshowCurrentPage();
            break;

        default:
            // Save armed wins over erase armed, which wins over a pending new mix; with none of
            // these a press recalls the selected scene.
            setRecallSequenceState (scenes.saveArmed != 0 ? sceneStore
                                    : scenes.eraseArmed != 0 ? sceneClear
                                    : scenes.newMixPending != 0 ? sceneNewMix : sceneRecall);
            break;
    }
}

void MainComponent::handleTestPanel()
{
    auto& panel = mixView.testPanel;

    // The settings first, then the running flag the tick looks at.
    setTestSwitches (panel.getTestSettings());
    const bool running = panel.isRunning();
    testPatternRunning = running;

    // A running pattern only needs command 116 with value 1; the strips keep showing test levels.
    if (running)
    {
        queueCommand (116, 1);
        return;
    }

    // The strips show test levels while the pattern runs; the next strip
    // refresh draws every one of them from the console's state again.
    const int strips = juce::jlimit (0, ConsoleState::numChannels, systemSize.load());
    // The strip count is clamped so a negative or oversized system size cannot index past
    // stripChanged.
    for (int c = 0; c < strips; ++c)
        consoleState.stripChanged[(size_t) c].store (1, std::memory_order_release);

    queueCommand (116, 0);
}

void MainComponent::handleGroupPanel()
{
    auto& panel = mixView.groupPanel;
    auto& strips = mixView.largePanel;

    switch (panel.requestCode)
    {
        case MixGroupPanel::groupMode:
            // Group mode sends 38 with 0 and then 1, replays the list's last step, and makes only
            // groups selectable on the large panel.
            queueCommand (38, 0);
            queueCommand (38, 1);
            stepGroupSelection (panel.groupList.lastStep);
            strips.setGroupsSelectable (true);
            strips.setLinksSelectable (false);
            break;

        case MixGroupPanel::linkMode:
            // Link mode mirrors it with 38 and 2, and only links selectable.
            queueCommand (38, 0);
            queueCommand (38, 2);
            stepGroupSelection (panel.linkList.lastStep);
            strips.setLinksSelectable (true);
            strips.setGroupsSelectable (false);
            break;

        case MixGroupPanel::clearGroup: queueCommand (38, 50); break;
        case MixGroupPanel::clearLink:  queueCommand (38, 53); break;

        case MixGroupPanel::saveAssignments:
            // Command 48 is queued even when the file write then fails; the failure is only
            // logged.
            queueCommand (38, 48);
            if (! strips.saveGroupsAndLinks())
                logger.logMessage ("Could not write " + strips.groupsFile.getFullPathName());
            break;

        default:
            break;
    }
}

// The sign picks the direction and the size the count: -3 sends three (38, 16), 2 sends two (38,
// 32), 0 sends nothing.
void MainComponent::stepGroupSelection (int steps)
{
    // The interface moves its selection one entry per command.
    for (int i = 0; i < std::abs (steps); ++i)
        queueCommand (38, steps > 0 ? 32 : 16);
}

//==============================================================================
void MainComponent::oscMessageReceived (const juce::OSCMessage& message)
{
    // Fader data messages are packed into one byte block and handed over as raw bytes.
    if (message.getAddressPattern().toString() == OscFaderData::address)
    {
        const auto block = OscFaderData::pack (message);
        applyFaderDataMessage (static_cast<const juce::uint8*> (block.getData()));
    }
    else if (! message.isEmpty() && message[0].isString())
    {
        // Any other message counts as a named command in its first argument; empty ones and ones
        // starting with a non-string are ignored.
        applyOscCommand (message[0].getString());
    }

    // Runs per message, so a bundle wakes the clocks once for each message it holds.
    wakeClocks();
}

void MainComponent::oscBundleReceived (const juce::OSCBundle& bundle)
{
    // Nested bundles are walked recursively, messages in order.
    for (const auto& element : bundle)
    {
        if (element.isMessage())
            oscMessageReceived (element.getMessage());
        else if (element.isBundle())
            oscBundleReceived (element.getBundle());
    }
}

void MainComponent::applyOscCommand (const juce::String& name)
{
    const auto entry = commandTable.find (name);
    // Unknown names are ignored entirely, applySystemStateToUi included.
    if (! entry.has_value())
        return;

    // Both controller and value are cut to 0..255.
    const int c = entry->controller & 255;
    int v = entry->value & 255;

    switch (c)
    {
        // Values 128 and 129 swap and are written back, so the next use flips again; any other
        // value stays as it is.
        case CommandTable::mixOnOffController:
            // Each use flips the value the pages are shown.
            v = v == 129 ? 128 : (v == 128 ? 129 : v);
            commandTable.set (name, { c, v });
            break;

        // These controllers send value 1 whatever the table holds.
        case 64: case 65: case 67: case 68:
            queueCommand (c, 1);
            break;

        case 4:
            if (topMenu.currentTab == recallTab && v == 2)
            {
                // Bank mode on the recall page would be command 130, which no
                // MIDI data byte can carry: nothing goes to the interface.
                logger.logMessage ("OSC: " + name + " on the recall page is not sent to the interface");
            }
            else
            {
                // The tab change goes through changeListenerCallback like a click, so
                // manageTopMenuBar runs for it.
                topMenu.setSelectedTab (v);
                topMenu.sendChangeMessage();
            }
            break;

        case 11:
            // Controller 11 becomes command 69 with the table value.
            queueCommand (69, v);
            break;

        default:
            break;
    }

    // Runs for every known name, with the value after any flip above.
    applySystemStateToUi (c, v);
}
