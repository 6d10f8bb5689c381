// What the controller does with the automation interface's input: the MIDI
// decoder's results, the register image, the firmware transfer and the
// installed versions record.
#include "common/BoundedJsonReader.h"
#include "core/MainComponent.h"
#include "core/FirmwareVersionsRecord.h"
#include "core/QuitSignalWatcher.h"

namespace
{
// Interface commands sent from here.
constexpr int mixModeRequestCommand = 44;
// startFirmwareUpload sends this for the programImage request, with the transfer's current level
// as the last argument and 0 for the middle one.
constexpr int programFirmwareCommand = 67;

// Interface registers reported through register 32 that have their own handling.
constexpr int pageRegister = 4, mixOnRegister = 10, automationStateRegister = 32,
              firmwareStateRegister = 34, globalModeRegister = 38, calibrationStateRegister = 120;

// Setup image slots with their own handling.
constexpr int consoleTypeSlot = 10, dawModeSlot = 11, bankCountSlot = 15, optionsShownSlot = 18,
              globalModeSlot = 26, endOfDumpSlot = 31;

// Links bank counts and channel counts: systemSize is the bank count times 8, relayoutForSystem
// divides by 8, and the recall page shows the 8 strips starting at currentBank * 8.
constexpr int stripsPerBank = 8;
// applySetupMode checks the bank-count slot against this before anything is stored, so a rejected
// count never reaches systemSize.
constexpr int maxBanks = 12;                // 96 channels
// Passed with systemSize to queueBankMessages each time applyAutomationOn sees bit 0 set.
constexpr int linkedBankMask = 255;

/** Console type from the high nibble of setup slot 10: 8..13 give 1..6, anything else 0. */
int consoleTypeFromSlot10 (int value)
{
    // Only bits 4..7 count. For example, 0x9A gives nibble 9 and type 2, 0xD0 gives type 6, and
    // 0x3F gives nibble 3 and type 0.
    const int nibble = (value >> 4) & 0x0f;
    return (nibble >= 8 && nibble <= 13) ? nibble - 7 : 0;
}

/** The console's global automation mode: 1, 2, 4 or 8, anything else 0. */
int globalModeCode (int value)
{
    // Only the register-38 case calls this. Any other value becomes 0, which showGlobalMode shows
    // as row 0, with every listed button off.
    return (value == 1 || value == 2 || value == 4 || value == 8) ? value : 0;
}

/** Mix buttons showing the global mode and their states for codes 0, 1, 2, 4 and 8. */
struct GlobalModeButtons
{
    // Mix-button indices. Each one pairs with the column of the same position in every row of
    // states.
    std::array<int, 6> buttons;
    // Rows are picked by showGlobalMode: codes 0, 1, 2, 4 and 8 map to rows 0 to 4 in that order.
    std::array<std::array<bool, 6>, 5> states;
};

// Used for every console type except 5. For example, code 2 picks row 2, which lights buttons 5,
// 10 and 11 and turns 4, 16 and 17 off.
constexpr GlobalModeButtons globalModeButtons { { 4, 5, 10, 11, 16, 17 },
                                                { { { 0, 0, 0, 0, 0, 0 }, { 1, 0, 1, 1, 0, 0 }, { 0, 1, 1, 1, 0, 0 },
                                                    { 0, 0, 0, 0, 1, 0 }, { 0, 0, 0, 0, 0, 1 } } } };
// Used only when consoleType is 5. For example, code 1 lights buttons 2, 3 and 4 and clears 5, 10
// and 11.
constexpr GlobalModeButtons z84GlobalModeButtons { { 2, 3, 4, 5, 10, 11 },
                                                   { { { 0, 0, 0, 0, 0, 0 }, { 1, 1, 1, 0, 0, 0 }, { 1, 1, 0, 1, 0, 0 },
                                                       { 0, 0, 0, 0, 1, 0 }, { 0, 0, 0, 0, 0, 1 } } } };

// A button index the bar does not have is skipped.
void toggleMixButton (MixButtonPanel& bar, int index, bool on)
{
    // dontSendNotification changes the shown state without calling the button's listeners, so a
    // state reported by the interface does not act like a click.
    if (auto* b = bar.mixButtons[index])
        b->setToggleState (on, juce::dontSendNotification);
}

// Same null-skip rule as toggleMixButton; it changes only whether the button can be clicked, not
// its toggle state.
void enableMixButton (MixButtonPanel& bar, int index, bool enabled)
{
    if (auto* b = bar.mixButtons[index])
        b->setEnabled (enabled);
}

void showGlobalMode (MixButtonPanel& bar, const GlobalModeButtons& table, int code)
{
    // Any code not 0, 1, 2 or 4 falls to row 4. globalModeCode has already turned unknown values
    // into 0, so in practice only 8 lands there.
    const int row = code == 0 ? 0 : (code == 1 ? 1 : (code == 2 ? 2 : (code == 4 ? 3 : 4)));
    for (size_t i = 0; i < table.buttons.size(); ++i)
        toggleMixButton (bar, table.buttons[i], table.states[(size_t) row][i]);
}

// Same as toggleMixButton, but for any button pointer, which may be null.
void toggleButton (juce::Button* b, bool on)
{
    if (b != nullptr)
        b->setToggleState (on, juce::dontSendNotification);
}

void setNoiseThreshold (SetupViewComponent& setup, int value)
{
    // Only the first noise slider is set. sendNotificationAsync means its listeners run later from
    // the message loop, not inside this call.
    if (auto* slider = setup.noiseSlider[0])
        slider->setValue (value, juce::sendNotificationAsync);
}

bool isOneOf (int type, std::initializer_list<int> types)
{
    // A linear search over the short literal lists used by applyRegisterEffect.
    return std::find (types.begin(), types.end(), type) != types.end();
}
} // namespace

//==============================================================================
void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // Runs on the MIDI input thread, which only queues the message. A Ready message is posted only
    // when push returns true, and the decoding itself happens later on the message thread in
    // drainInterfaceInput.
    if (interfaceInput.push (message))
        postMessage (new InterfaceInputQueue::Ready());
}

void MainComponent::handleMessage (const juce::Message& message)
{
    // Dispatch by dynamic type. A message matching none of these is ignored, but it still reaches
    // wakeClocks below.
    if (const auto* midi = dynamic_cast<const MidiCallbackMessage*> (&message))
        interfaceDecoder.handle (midi->message);
    else if (dynamic_cast<const InterfaceInputQueue::Ready*> (&message) != nullptr)
        drainInterfaceInput();
    else if (dynamic_cast<const SystemLayoutDue*> (&message) != nullptr)
        applyPendingSystemLayout();

    // Runs after every message, whatever its type.
    wakeClocks();
}

void MainComponent::drainInterfaceInput()
{
    // A backlog may take long: SIGINT and SIGTERM are looked at between messages.
    if (interfaceInput.drain ([this] (const juce::MidiMessage& m) { interfaceDecoder.handle (m); },
                              [] { return QuitSignalWatcher::honourPending(); }))
        postMessage (new InterfaceInputQueue::Ready());
}

void MainComponent::requestSystemLayout()
{
    // Coalesces layout requests: pending records that a layout is owed, and posted makes sure at
    // most one SystemLayoutDue is queued at a time, however many reports arrive.
    systemLayoutPending = true;
    if (! systemLayoutPosted)
    {
        systemLayoutPosted = true;
        postMessage (new SystemLayoutDue());
    }
}

void MainComponent::applyPendingSystemLayout()
{
    // Cleared first so the requestSystemLayout call below can post a fresh message.
    systemLayoutPosted = false;
    if (! systemLayoutPending)
        return;

    // Input still waiting may change the size again: its drain (posted
    // already) goes first, and the layout follows the last report.
    if (interfaceInput.getNumWaiting() > 0)
    {
        // Pending stays true, and the new SystemLayoutDue lands behind the Ready already in the
        // queue.
        requestSystemLayout();
        return;
    }

    systemLayoutPending = false;
    // Strips are laid out before the settings comparison, so the comparison sees the new size.
    layoutStripsForSystemSize();
    compareAndRewriteSettings();
}

void MainComponent::handleInterfaceAnnounce()
{
    // Both values are atomics read once here. The channel count is clamped to 0..numChannels, so a
    // systemSize out of range cannot index past the per-channel arrays.
    const bool linked = pluginLinkUp.load();
    const int channels = juce::jlimit (0, ConsoleState::numChannels, systemSize.load());

    channelLinks.setAllLinked (linked, channels, consoleData);

    // Bank refresh entries are pushed without a free-space check, unlike the command entries
    // below.
    for (const auto& e : InterfaceDecoder::announceBankRefreshEntries (channels, linked))
        queues.BankRefreshQueue.push (e[0], e[1], e[2], e[3]);

    for (int c = 0; c < channels; ++c)
    {
        // Only the first `channels` lamps are touched: linked channels turn green, the others
        // grey, and orange is cleared on all of them.
        const bool channelLinked = (channelLinks.get (c) & ChannelLinkStates::linkedBit) != 0;
        statusView.lampGreyFlags[(size_t) c] = channelLinked ? 0 : 1;
        statusView.lampGreenFlags[(size_t) c] = channelLinked ? 1 : 0;
        statusView.lampOrangeFlags[(size_t) c] = 0;
    }

    // Requests the register image, firmware versions and setup image; each only while there is room.
    for (const auto& e : InterfaceDecoder::announceCommandEntries())
        if (queues.CommandQueue.getFreeSpace() > 0)
            queues.CommandQueue.push (e[0], e[1], e[2], e[3]);
}

//==============================================================================
void MainComponent::reshowCurrentPage()
{
    // One name for re-showing whichever page the top menu's current tab selects.
    showPageForCurrentTab();
}

void MainComponent::compareAndRewriteSettings()
{
    // Compared, never reloaded: the value that caused this came from the
    // interface and a reload would put the file's old value back.
    if (loadConfig (1) == 1)
        saveConfig();
}

void MainComponent::storeOption (int slot, int value)
{
    // The value is cut to 8 bits in both copies. Only the register image and the setup view change
    // here; consoleData is written by the caller when the returned slot is non-zero.
    registerImage[(size_t) slot] = (juce::uint8) value;
    setupView.storeOption (slot, (juce::uint8) value);
    setupView.refreshOptionButtons();
}

void MainComponent::applyMixOn (int value)
{
    // Only bit 0 switches mix on. For example, value 3 is on and value 2 is off. Click modes stay
    // active when mix is off if dawMode is 4.
    const bool on = (value & 1) != 0;
    mixView.controlRegisters[mixOnRegister] = (juce::uint8) value;
    mixView.largePanel.mixOn = on;
    mixView.buttonBar.updateClickModes (on || mixView.dawMode == 4);
    toggleMixButton (mixView.buttonBar, 0, on);
    mixView.resized();
}

void MainComponent::applyAutomationOn (int value)
{
    // Bit 0 again. Turning automation off clears the stored plugin fader words, and turning it on
    // queues bank messages for the whole systemSize.
    automationOn = value & 1;

    if (automationOn == 0)
        pluginFaderData.clearStoredWords();
    else
        queues.queueBankMessages (systemSize, linkedBankMask);
}

void MainComponent::showRecallSection (int section)
{
    recallView.currentSection = section;
    recallView.selectSection (section);

    // Only strips of the current bank change. For example, currentBank 2 covers strips 16..23, cut
    // short if stripObjects holds fewer.
    const int first = recallView.currentBank * stripsPerBank;
    for (int s = first; s < juce::jmin (first + stripsPerBank, recallView.stripObjects.size()); ++s)
        for (auto* object : *recallView.stripObjects[s])
            object->setVisible (object->sectionIndex == section && object->kind() != recallObject::Kind::placeholder);

    recallView.repaint();
}

//==============================================================================
void MainComponent::applySystemStateToUi (int reg, int value)
{
    // Both are masked to 0..255 before use. Register 0 skips the effects and the image, and only
    // leads to the relayout below.
    reg &= 0xff;
    value &= 0xff;

    if (reg != 0)
    {
        // The page effects run first, then the control-register copy. The register image and
        // consoleData are written only for a non-zero slot.
        const int slot = applyRegisterEffect (reg, value);
        mixView.setControlRegister (reg, (juce::uint8) value);

        if (slot != 0)
        {
            registerImage[(size_t) slot] = (juce::uint8) value;
            consoleData.writeRegister (slot, (juce::uint8) value);
        }
    }

    // Runs for every report, register 0 included.
    relayoutForSystem();
}

/*  The page effects of one reported register by console type; returns the
    register-image slot the value belongs to (0 for none). Types 0 and 1
    behave alike; a type above 6 has no effects. */
int MainComponent::applyRegisterEffect (int reg, int value)
{
    // A negative type also has no effects.
    const int t = consoleType;
    if (t < 0 || t > 6)
        return 0;

    const bool classic = t <= 1;
    auto& bar = mixView.buttonBar;

    switch (reg)
    {
        case 1:
            // Register 1 belongs to image slot 1 only on types 4 and 6, with no page change.
            return isOneOf (t, { 4, 6 }) ? 1 : 0;

        case pageRegister:
            if (classic)
            {
                // For classic types, value 0 selects tab 0, and values 1 and 2 select tab 1. Bank
                // mode is set for value 2 and cleared for 1. Values above 3 change nothing but
                // still return slot 4.
                if (value == 0 || value == 1 || value == 2)
                {
                    topMenu.setSelectedTab (value == 0 ? 0 : 1);
                    reshowCurrentPage();
                    if (value != 0)
                        recallView.setBankMode (value == 2);
                }
                else if (value == 3)
                {
                    // A recall dump starts: the pages wait for its end.
                    if (recallView.dumpReceived == 0)
                    {
                        topMenu.setAllTabsEnabled (false);
                        recallView.setControlsEnabled (false);
                        recallView.progressValue = 0.0;
                        recallView.progressBar.setVisible (true);
                    }
                    recallView.dumpReceived = 0;
                }
                return 4;
            }
            // Non-classic types store nothing. Only types 3 and up react, and only to value 0.
            if (t >= 3 && value == 0)
            {
                topMenu.setSelectedTab (0);
                reshowCurrentPage();
            }
            return 0;

        case mixOnRegister:
            // Register 10 drives both the mix display and the automation state from the same bit
            // 0.
            applyMixOn (value);
            applyAutomationOn (value);
            return 10;

        case 25:
        case 111:
            // Classic types only: register 25 maps to slot 25 and register 111 to slot 24.
            return classic ? (reg == 25 ? 25 : 24) : 0;

        case 26:
            if (classic || t >= 3)
                bar.showCommandState (26, value);
            return classic ? 11 : 0;

        case automationStateRegister:
            // Unlike register 10, this changes the mix display only and leaves automationOn as it
            // is. Slot 10 is written here and again by the caller through the returned slot.
            registerImage[10] = (juce::uint8) value;
            applyMixOn (value);
            return 10;

        case stripFlagRegister:
            // Ignored on type 2. On other types every large-panel slider gets the value as its
            // compare display, and mix button 6 is lit for any non-zero value. Only classic types
            // map it to slot 24.
            if (t == 2)
                return 0;
            mixView.controlRegisters[stripFlagRegister] = (juce::uint8) value;
            for (auto* slider : mixView.largePanel.sliders)
            {
                slider->compareDisplay = (juce::uint8) value;
                slider->repaint();
            }
            toggleMixButton (bar, 6, value != 0);
            mixView.resized();
            return classic ? 24 : 0;

        case firmwareStateRegister:
            if (t == 2)
                return 0;
            bar.showCommandState (34, value);
            storeOption (14, value);
            return 14;

        case globalModeRegister:
        {
            if (classic)
            {
                // Classic consoles show a fixed state, button 4 on and 5 off, whatever the value.
                // Register 39 shows the opposite.
                toggleMixButton (bar, 4, true);
                toggleMixButton (bar, 5, false);
                return 0;
            }

            const int code = globalModeCode (value);
            registerImage[globalModeSlot] = (juce::uint8) code;
            showGlobalMode (bar, t == 5 ? z84GlobalModeButtons : globalModeButtons, code);

            if (t == 2)
            {
                // For example, code 4 on type 2 lights group display and clears link display on
                // every slider. Code 0 clears both.
                const auto groups = code == 1 || code == 4;
                const auto links = code == 2 || code == 8;
                for (auto* slider : mixView.largePanel.sliders)
                {
                    slider->groupDisplay = groups ? 1 : 0;
                    slider->linkDisplay = links ? 1 : 0;
                    slider->highlighted = false;
                    slider->repaint();
                }
            }
            // Only types 0, 1, 3, 4 and 6 keep the code in slot 26 through the caller. Types 2 and
            // 5 keep only the copy written above.
            return (t == 2 || t == 5) ? 0 : 26;
        }

        case 39:
            if (classic || t == 5)
            {
                toggleMixButton (bar, 4, false);
                toggleMixButton (bar, 5, true);
            }
            return 0;

        case 42:
        case 44:
            if (t == 2)
            {
                // Only bit 0x20 of the value counts. For example, 0x24 lights the button and 0x04
                // clears it. On type 2 both registers use button 6 and slot 22; elsewhere only
                // register 44 uses button 7.
                toggleMixButton (bar, 6, (value & 0x20) != 0);
                return 22;
            }
            if (reg == 44 && (classic || t == 5))
                toggleMixButton (bar, 7, (value & 0x20) != 0);
            return 0;

        case 63:
            // Any non-zero value clears setup button 19, except on type 2.
            if (t != 2 && value != 0)
                toggleButton (setupView.buttons[19], false);
            return 0;

        case 69:
            // Sections count from 1 here; 0 names none.
            if (classic && value > 0)
                showRecallSection (value - 1);
            return 0;

        // These four map a register straight to a slot on every console type.
        case 80: storeOption (11, value); return 11;
        case 81: storeOption (9, value); return 9;
        case 83: storeOption (7, value); return 7;
        case 109: storeOption (23, value); return 23;

        case 82:
            if (classic)
            {
                // Classic types store it as the options-shown slot, and bit 0 controls whether the
                // last tab is shown. Returning 0 leaves consoleData unwritten.
                storeOption (optionsShownSlot, value);
                topMenu.setLastTabVisible ((value & 1) != 0);
                return 0;
            }
            if (t == 2)
            {
                registerImage[12] = (juce::uint8) value;
                // On type 2 the same register sets slot 12, and any non-zero value shows the
                // controller-logic view.
                calibrateView.showControllerLogic (value != 0);
                return 12;
            }
            return 0;

        case 84:
        case 87:
            // Registers 84 and 87 both land in slot 8, and only on types 0, 1, 3 and 5.
            if (! (classic || t == 3 || t == 5))
                return 0;
            storeOption (8, value);
            return 8;

        case 85:
            if (! (classic || t == 3 || t == 5))
                return 0;
            registerImage[21] = (juce::uint8) value;
            // The master-fader field shows the number, and its switch is on for any non-zero
            // value.
            mixEditor.masterFaderField.textField.setText (juce::String (value), false);
            mixEditor.masterFaderSwitch.setToggleState (value != 0, juce::dontSendNotification);
            return 21;

        case 86:
            if (! (classic || t == 3 || t == 5))
                return 0;
            storeOption (16, value);
            return 16;

        case 88:
            // Mapped to slot 6 with no page effect, on classic types and type 5 only.
            return (classic || t == 5) ? 6 : 0;

        case 91:
            // Only values 3 and 1 change the adjust mode; any other value leaves it as it is.
            if (classic && value == 3)
                adjustView.setMode (1);
            else if (classic && value == 1)
                adjustView.setMode (0);
            return 0;

        case 95:
        {
            storeOption (17, value);
            // Slot 17 is stored on every type. The button locked depends on the type: 21 on type
            // 2, 19 on types 3 and up, none on classic types. It is disabled and dimmed to half
            // alpha.
            juce::Button* locked = t == 2 ? setupView.buttons[21] : (t >= 3 ? setupView.buttons[19] : nullptr);
            if (locked != nullptr)
            {
                locked->setEnabled (false);
                locked->setAlpha (0.5f);
            }
            return 17;
        }

        case 110:
            if (! isOneOf (t, { 2, 3, 4, 6 }))
                return 0;
            // Only bit 0 of the value reaches slot 18.
            registerImage[optionsShownSlot] = (juce::uint8) ((registerImage[optionsShownSlot] & ~1) | (value & 1));
            storeOption (optionsShownSlot, value & 1);
            return 18;

        case 112:
        case 113:
            if (classic)
                adjustView.setMode (reg == 113 ? 1 : 0);
            return 0;

        case 118:
            // The threshold takes the low nibble. For example, 0x37 sets 7. Slot 13 is kept only
            // on types 4 and 6.
            if (isOneOf (t, { 2, 4, 6 }))
                setNoiseThreshold (setupView, value & 0x0f);
            return isOneOf (t, { 4, 6 }) ? 13 : 0;

        case calibrationStateRegister:
            if (t == 2)
            {
                calibrateView.setCalibrationState (value);
                // On type 2, states 1, 2, 17 and 18 count as running and lock the tabs and back
                // button. Any other state unlocks them.
                const bool running = isOneOf (value, { 1, 2, 17, 18 });
                topMenu.setAllTabsEnabled (! running);
                calibrateView.backButton.setEnabled (! running);
            }
            return 0;

        default:
            return 0;
    }
}

void MainComponent::relayoutForSystem()
{
    // For example, systemSize 96 gives 12 banks and 100 also gives 12. The strip counts below use
    // the rounded-down bank count, while maxStrips takes systemSize unrounded.
    const int banks = (systemSize / stripsPerBank) % 32;
    const int type = consoleType;

    // Both mix panels get the same bank count and lay out again.
    for (auto* panel : { &mixView.largePanel, &mixView.smallPanel })
    {
        panel->bankCount = banks;
        panel->resized();
    }

    mixView.switchesView.stripCount = banks * stripsPerBank;
    mixView.switchesView.initializeObjects();
    mixView.setSystemType (type);
    fileView.setConsoleType (type);

    refreshMixEditorLayout (banks, type);

    configView.stripEditor.maxStrips = systemSize;
}

//==============================================================================
void MainComponent::applySetupMode (int slot, int value)
{
    // Slot 0 and slots past the image are ignored without logging.
    if (slot < 1 || slot > registerImageSlots)
        return;

    value &= 0xff;

    // More than 96 channels (or none) would not fit the per-channel arrays.
    if (slot == bankCountSlot && (value < 1 || value > maxBanks))
    {
        // Returned before anything is stored, so the image, control registers and systemSize keep
        // the previous count.
        logger.logMessage ("Interface input dropped: bank count " + juce::String (value));
        return;
    }

    // Every accepted slot is stored in both copies before the switch, including slots with no case
    // below.
    registerImage[(size_t) slot] = (juce::uint8) value;
    mixView.controlRegisters[slot] = (juce::uint8) value;

    const int t = consoleType;

    switch (slot)
    {
        case consoleTypeSlot:
        {
            const int type = consoleTypeFromSlot10 (value);
            // Motor echo is on only for types 0 and 1, which includes 0 for an unknown nibble. For
            // example, 0x91 gives type 2, echo off, and automation on from bit 0.
            consoleState.motorEchoEnabled = type <= 1;

            // Menu family and settings comparison run only on a change; the admin view keeps its
            // own copy and is checked separately.
            if (type != consoleType)
            {
                consoleType = type;
                topMenu.applyConsoleFamily (type);
                compareAndRewriteSettings();
            }

            if (adminView.consoleType != type)
                adminView.applyConsoleType (type);

            applyAutomationOn (value);
            break;
        }

        case dawModeSlot:
            // The button bar takes any value, but only 0..3 are kept in systemMode.
            mixView.buttonBar.setMode (value);

            // The settings file holds DAW modes 0..3 only; another value would
            // make the next start throw the whole file away.
            if (value <= 3)
                systemMode = (juce::uint8) value;
            compareAndRewriteSettings();
            break;

        case 12:
            calibrateView.showControllerLogic (value != 0);
            break;

        case 13:
            // Types 2..4 take the full byte here, not the low nibble register 118 uses.
            if (t >= 2 && t <= 4)
                setNoiseThreshold (setupView, value);
            break;

        case 14:
            // Goes through the register path with register 34. On types other than 2 that stores
            // slot 14 again and relayouts.
            applySystemStateToUi (firmwareStateRegister, value);
            break;

        case bankCountSlot:
            setupView.vcaLocationMax = value;
            // For example, 12 banks give systemSize 96. An unchanged size requests no layout, and
            // repeated changes still lead to one layout through requestSystemLayout.
            if (value * stripsPerBank != systemSize)
            {
                systemSize = value * stripsPerBank;
                requestSystemLayout();
            }
            break;

        case 16:
        case 17:
            // Slots 16 and 17 both set the same VCA location and its text field.
            setupView.vcaLocation = value;
            setupView.vcaEditor.setText (juce::String (value), false);
            break;

        case 22:
            // Any value in slot 22 leads to the mix-mode request, with zero arguments.
            queues.queueRegisterCommand (mixModeRequestCommand, 0, 0);
            break;

        case globalModeSlot:
        {
            // Only types 2..4 react, and a value of 7 is skipped. The image already holds the raw
            // value from above at this point.
            if (t < 2 || t > 4 || value == 7)
                break;

            auto& bar = mixView.buttonBar;
            // Only 1 and 2 count as known. Unknown values zero the image slot and disable buttons
            // 2 and 3; 1 lights button 4, and 2 lights button 5.
            const bool known = value == 1 || value == 2;
            if (value == 1)
                registerImage[globalModeSlot] = 1;
            else if (! known)
                registerImage[globalModeSlot] = 0;

            enableMixButton (bar, 2, known);
            enableMixButton (bar, 3, known);
            toggleMixButton (bar, 4, value == 1);
            toggleMixButton (bar, 5, value == 2);
            break;
        }

        case endOfDumpSlot:
            // Slot 31 ends the dump and replays its stored state.
            finishSetupDump();
            break;

        default:
            break;
    }
}

void MainComponent::finishSetupDump()
{
    auto& registers = mixView.controlRegisters;

    // Replays the stored mix-on, DAW mode and bank count from the control-register copy, since
    // those slots arrived in any order during the dump.
    mixView.setControlRegister (mixOnRegister, registers[mixOnRegister]);
    mixView.buttonBar.setMode (registers[dawModeSlot]);
    mixView.dawMode = registers[dawModeSlot];
    mixView.largePanel.bankCount = registers[bankCountSlot];
    mixView.largePanel.resized();
    for (auto* slider : mixView.largePanel.sliders)
    {
        // Slot 24 holds the compare display that the strip-flag register also maps to on classic
        // types.
        slider->compareDisplay = registers[24];
        slider->repaint();
    }
    // Writes 7, the same value applySetupMode ignores for this slot, into the control-register
    // copy only.
    registers[globalModeSlot] = 7;
    mixView.resized();

    // The settings are checked against the interface once per run.
    if (! initialDumpDone)
    {
        // The flag is set only after the comparison, so later dumps skip it.
        compareAndRewriteSettings();
        initialDumpDone = true;
    }

    copyRegistersToConsoleData();

    // Every slot from 1 to registerImageSlots is stored before a single refresh of the option
    // buttons.
    for (int s = 1; s <= registerImageSlots; ++s)
        setupView.storeOption (s, registerImage[(size_t) s]);
    setupView.refreshOptionButtons();
    topMenu.setLastTabVisible ((registerImage[optionsShownSlot] & 1) != 0);

    // Runs last, so the panels' bank count set above from the raw slot is replaced by the one
    // derived from systemSize.
    relayoutForSystem();
}

//==============================================================================
void MainComponent::storeFirmwareVersion (int boardCode, int value)
{
    const int board = FirmwareVersionsRecord::boardIndex (boardCode);
    const auto version = FirmwareVersionsRecord::versionText (value);

    // The installed-versions list is updated even when no record file is configured.
    FirmwareVersionsRecord::storeInList (versionView.installedVersions, board, version);

    if (versionView.versionFilePath.isNotEmpty())
    {
        const juce::File record (versionView.versionFilePath);
        // The old record is read so rebuild can merge the new list into it. It is read back after
        // the write, so the view shows the file's content even when writing failed.
        const auto oldRecord = BoundedJsonReader::readFile (record);
        const auto newRecord = FirmwareVersionsRecord::rebuild (oldRecord, versionView.installedVersions,
                                                                versionView.interfaceType, juce::Time::getCurrentTime());

        if (! FirmwareVersionsRecord::write (record, newRecord))
            logger.logMessage ("Could not write " + record.getFullPathName());

        versionView.versionRecord = BoundedJsonReader::readFile (record);
    }

    versionView.updateVersionTexts();
    // The firmware page keeps its own list and gets the same board and version last.
    FirmwareVersionsRecord::storeInList (firmwarePage.installedVersions, board, version);
}

//==============================================================================
void MainComponent::handleFirmwareWindowClose()
{
    // During the transfer the close is the Cancel button: "Yes" comes back as
    // the page's request 0, "No" leaves everything running. It never leads to
    // the reboot step, which would record a version that was never installed.
    if (firmwarePage.currentStep == 2 || firmwarePage.currentStep == 3)
    {
        // Steps 2 and 3 are the transfer itself; the page asks the user there, and nothing is
        // stopped here.
        firmwarePage.userTriedToCloseWindow();
        return;
    }

    firmwarePage.requestCode = FirmwareUpdateWindow::closeUpdate;
    // Sets the request so startFirmwareUpload takes the close path.
    startFirmwareUpload();
}

void MainComponent::startFirmwareUpload()
{
    // Acts on the request code the firmware page set. Any other code does nothing.
    switch (firmwarePage.requestCode)
    {
        case FirmwareUpdateWindow::programImage:
            queues.queueRegisterCommand (programFirmwareCommand, 0, firmwareTransfer.getLevel());
            break;

        case FirmwareUpdateWindow::startTransfer:
            startOrCancelTransfer();
            break;

        case FirmwareUpdateWindow::closeUpdate:
            closeFirmwareTransfer();
            break;

        default:
            break;
    }
}

void MainComponent::startOrCancelTransfer()
{
    juce::MemoryBlock image;
    const auto& file = firmwarePage.imageFile;
    // A missing file leaves the block empty, and a failed read empties it, so begin is never given
    // a partial image.
    if (file.existsAsFile() && ! file.loadFileAsData (image))
        image.reset();

    // Only the low byte of the page's level is passed on.
    const auto level = (juce::uint8) (firmwarePage.level & 0xff);

    if (firmwareTransfer.isRunning())
    {
        // Cancel path: the new image is prepared but never sent. Entries already queued are
        // dropped and the button state cleared.
        firmwareTransfer.prepare (std::move (image), level);
        firmwareTransfer.cancel();
        emptyFirmwareQueue();
        showTransferEnded();
        return;
    }

    // Nothing left over from an earlier transfer may go out with this one.
    emptyFirmwareQueue();
    // The tick counter and progress countdown restart, so the first step and progress update come
    // at fixed points after start.
    firmwareTransfer.prepare (std::move (image), level);
    firmwareTickCounter = 0;
    firmwareProgressCountdown = firmwareProgressPeriodMs;

    const bool started = firmwareTransfer.begin ([this] (juce::uint32 kind, juce::uint32 n, juce::uint32 high, juce::uint32 low)
                                                 { queues.FirmwareUploadQueue.push (kind, n, high, low); });
    // When begin fails, the page goes back to step 0 and the firmware mix button stays off.
    if (! started)
    {
        logger.logMessage ("Firmware image " + file.getFullPathName() + " is empty or unreadable: transfer not started");
        firmwarePage.setNextStep (0);
        return;
    }

    toggleMixButton (mixView.buttonBar, firmwareMixButton, true);
}

void MainComponent::closeFirmwareTransfer()
{
    // Closing always restores the tabs and back button before stopping the transfer and dropping
    // what is queued.
    firmwareWindow.setVisible (false);
    topMenu.setAllTabsEnabled (true);
    versionView.backButton.setEnabled (true);

    firmwareTransfer.close();
    emptyFirmwareQueue();
    showTransferEnded();
}

void MainComponent::showTransferEnded()
{
    // Clears what startOrCancelTransfer lit and stops the page's spinner.
    toggleMixButton (mixView.buttonBar, firmwareMixButton, false);
    firmwarePage.progressEmblem.spinning = false;
}

void MainComponent::acknowledgeFirmwareStep (int value)
{
    // The value is handed to the transfer unchanged.
    firmwareTransfer.acknowledge (value);
}

void MainComponent::emptyFirmwareQueue()
{
    // Takes the same lock as drainFirmwareQueue, so entries are never discarded while a drain is
    // sending them.
    const juce::SpinLock::ScopedLockType sl (firmwareQueueDrainLock);
    MidiOutEntry entry;
    while (queues.FirmwareUploadQueue.pop (entry)) {}
}

void MainComponent::drainFirmwareQueue()
{
    const juce::SpinLock::ScopedLockType sl (firmwareQueueDrainLock);

    MidiOutQueues::DrainContext context;
    context.firmwareMode = true;
    // Each entry drained in firmware mode goes to every output the status view knows.
    context.send = [this] (const juce::MidiMessage& m) { statusView.sendToAllOutputs (m); };

    // entriesDrained is reported only when at least one firmware entry actually went out.
    if (queues.drain (context).firmwareEntriesSent > 0)
        firmwareTransfer.entriesDrained();
}

/*  Every third tick of a 32-tick cycle (counter 0, 3, ..., 30): one step of
    the transfer (paused while the page shows the fader-controller stage)
    and one drain of the firmware queue. */
void MainComponent::firmwareHighResolutionTick()
{
    int c = firmwareTickCounter;

    // A multiple of 3 always advances by one, so the reset to 0 happens only from a non-multiple
    // counter at or past firmwareLastTick - 1.
    if (c % 3 == 0)
    {
        // A non-zero stage flag skips the step, but the queue is still drained.
        if (firmwarePage.stageFlag.load() == 0)
            firmwareTransfer.tick ([this] (juce::uint32 kind, juce::uint32 n, juce::uint32 high, juce::uint32 low)
                                   { queues.FirmwareUploadQueue.push (kind, n, high, low); });
        drainFirmwareQueue();
        ++c;
    }
    else if (c < firmwareLastTick - 1)
    {
        ++c;
    }
    else
    {
        c = 0;
    }

    // Stored back as 8 bits.
    firmwareTickCounter = (juce::uint8) c;
}

void MainComponent::firmwareMessageTick()
{
    // Progress is refreshed once every firmwareProgressPeriodMs calls; the calls in between only
    // count down.
    if (--firmwareProgressCountdown > 0)
        return;

    firmwareProgressCountdown = firmwareProgressPeriodMs;
    // Only the first progress entry is written.
    firmwarePage.progress[0] = firmwareTransfer.progress();

    // Only a transfer that reached its end leads a level-1 update to the
    // reboot step; a stopped one never does.
    if (firmwareTransfer.finishIfDone())
    {
        showTransferEnded();
        if (firmwarePage.level == 1)
            firmwarePage.setNextStep (4);
    }
}
