#pragma once

#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_osc/juce_osc.h>

#include "common/DebugLogger.h"
#include "core/ProcessActivity.h"
#include "core/SettingsFile.h"
#include "core/MidiCallbackMessage.h"
#include "core/InterfaceInputQueue.h"
#include "core/LogForwarder.h"
#include "core/CorvalaPipes.h"
#include "core/MidiOutQueues.h"
#include "core/MidiThread.h"
#include "common/TickCatchUp.h"
#include "common/MillisecondTicker.h"
#include "common/TimerThreadSleep.h"
#include "core/ConsoleDataMessage.h"
#include "core/FirmwareTransfer.h"
#include "core/ConsoleState.h"
#include "core/PluginFaderData.h"
#include "core/PluginLink.h"
#include "core/InterfaceDecoder.h"
#include "core/DecoderActions.h"
#include "core/CommandTable.h"
#include "core/MixDocument.h"
#include "core/FaderTestPattern.h"

#include "mixview/TopMenuComponent.h"
#include "mixview/MixViewComponent.h"
#include "mixview/MixEditorComponent.h"
#include "mixview/ElectricalConfigComponent.h"
#include "recall/RecallViewComponent.h"
#include "recall/FileViewComponent.h"
#include "recall/ConfigComponent.h"
#include "mixcomputer/MidiSequencer.h"
#include "setup/SetupViewComponent.h"
#include "setup/StatusComponent.h"
#include "setup/AdminComponent.h"
#include "setup/CalibrateComponent.h"
#include "setup/AdjustComponent.h"
#include "maintenance/ServerViewComponent.h"
#include "maintenance/VersionViewComponent.h"
#include "maintenance/FirmwareUpdateWindow.h"
#include "maintenance/TutorialComponent.h"

/** The application's controller: owns every page, the secondary windows, the
    log, the link to the plug-in, the MIDI-out queues and the console state for
    the whole run. Pages never call it: they set a request code and send a
    change message, and the controller reads their public state. */
class MainComponent : public juce::Component,
                      public juce::ChangeListener,
                      public juce::ActionBroadcaster,
                      public juce::MidiInputCallback,
                      public juce::HighResolutionTimer,
                      public juce::MessageListener,
                      public juce::Button::Listener,
                      public juce::OSCReceiver,
                      public juce::OSCReceiver::Listener<juce::OSCReceiver::MessageLoopCallback>,
                      public juce::OSCReceiver::ListenerWithOSCAddress<juce::OSCReceiver::MessageLoopCallback>
{
public:
    MainComponent();
    ~MainComponent() override;

    // juce::Component
    bool keyPressed (const juce::KeyPress&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    // Other bases, in the controller's own order.
    // The two 1 ms ticks. Driven by their real timers they run every tick
    // real time owes; called by hand (timers stopped, as tests do) one tick.
    void timerCallback();   // driven by messageTicker
    void hiResTimerCallback() override;
    void messageTick();
    void highResolutionTick();
    void handleMessage (const juce::Message&) override;
    void buttonClicked (juce::Button*) override {}
    void oscMessageReceived (const juce::OSCMessage&) override;
    void oscBundleReceived (const juce::OSCBundle&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

    // Settings file.
    void saveConfig();
    void writeDefaultConfig();
    int loadConfig (int mode);

    juce::File getDefaultFilePath (const juce::String& name);

    /** Hides the current page and shows the page of the tab bar's current tab. */
    void showPageForCurrentTab();

    /** Brings every page in line with the system size and console type. */
    void layoutStripsForSystemSize();

    /** Family name shown for a console type ("BOOT" for any unknown type). */
    static juce::String consoleFamilyName (int consoleType);

    /** The firmware window's title-bar close: while the transfer runs it asks
        as Cancel does; otherwise it hides the window and keeps the step. */
    void handleFirmwareWindowClose();

    /** While a firmware transfer runs, these replace the two clocks' work. */
    void firmwareHighResolutionTick();
    void firmwareMessageTick();

    /** A secondary window around a page that lives elsewhere. */
    class ComponentWindow : public juce::DocumentWindow
    {
    public:
        ComponentWindow (const juce::String& title, MainComponent& owner);
        void closeButtonPressed() override;
        void setVisible (bool shouldBeVisible) override;

        MainComponent& owner;
        int windowKind = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentWindow)
    };

    static constexpr int windowKindFirmware = 7;
    static constexpr int windowKindSequencer = 12;
    static constexpr int numPages = 15;

    // ---- 1, 2
    juce::String runningVersion;
    ProcessActivity::Token highPowerActivity = 0;

    /** The interface input waiting for the message thread. Made before the
        pages: it outlives the status page's open input ports. */
    InterfaceInputQueue interfaceInput;

    // ---- 3: pages and windows, constructed in this order
    TopMenuComponent topMenu;
    MixViewComponent mixView;
    RecallViewComponent recallView;
    FileViewComponent fileView;
    SetupViewComponent setupView;
    ServerViewComponent serverView;
    juce::Viewport setupViewport;
    VersionViewComponent versionView;
    ComponentWindow firmwareWindow;
    FirmwareUpdateWindow firmwarePage;
    ComponentWindow sequencerWindow;
    MidiSequencer midiSequencer;
    ConfigComponent configView;
    AdminComponent adminView;
    CalibrateComponent calibrateView;
    AdjustComponent adjustView;
    TutorialComponent tutorialView;
    StatusComponent statusView;
    MixEditorComponent mixEditor;
    ElectricalConfigComponent electricalView;
    std::array<juce::uint8, 128> placeAddresses {}; // console place -> fader address, from the electrical page

    // ---- 4, 5
    juce::Component* currentPage = nullptr;
    std::array<juce::Component*, numPages> pageTable {};
    juce::StringPairArray fileTemplates;

    // ---- 6: default files
    juce::File configFile, stripLayoutFile, recallTargetFile, mixTargetFile, reelFile, firmwareVersionsFile,
               mixLayoutFile, electricalConfigFile, backgroundFile, groupLoadsFile;

    // ---- 7: the log. The data folder is made first so that a first start logs too.
    const bool dataFolderReady;
    DebugLogger logger;
    LogForwarder logForwarder { logger };

    // ---- 9: controller fields
    bool shiftDown = false;
    int configLoadMode = 0;
    std::atomic<juce::uint8> recallSequenceState { 0 };   // read by the high-resolution tick
    std::atomic<int> automationOn { 0 };                  // read by the high-resolution tick
    bool firstLinkDone = false;

    // ---- 8, 10: the named pipes to the plug-in (and the two debug clients)
    CorvalaPipeSet pipes;

    // ---- 11: the MIDI-out queues and the keep-alive thread
    MidiOutQueues queues;
    MidiThread midiThread;
    TickCatchUp messageClock, highResolutionClock;
    // Drives timerCallback every millisecond without a timer thread's message hand-over.
    MillisecondTicker messageTicker { [this] { timerCallback(); } };
    // Lets the high-resolution thread sleep through ticks with nothing to do.
    TimerThreadSleep highResolutionSleep;

    // ---- 12: console state (the interface's reports are in consoleState below)
    std::atomic<int> systemSize { SettingsFile::defaultSystemSize };   // read by the high-resolution tick
    std::atomic<int> consoleType { SettingsFile::defaultConsoleType };
    juce::uint8 systemMode = SettingsFile::defaultSystemMode;
    int oscListenPort = 9090;
    FirmwareTransfer firmwareTransfer;
    int portRescanCountdown = 500;
    int housekeepingCountdown = 166;
    int cycleCounter = 3;
    juce::OSCSender localOscSender;
    ConsoleDataMessage consoleData;

    //==========================================================================
    // ---- Real-time cycle and plug-in link (the clocks' work, MainComponentCycle.cpp)

    // Cycle and countdown constants.
    static constexpr int cycleTop = 30;                       // cycleCounter runs 30 .. 0
    static constexpr int sendSlots[] = { 30, 20, 10 };
    static constexpr int testPatternSlotSpacing = 5;
    static constexpr int redrawTop = 30;
    static constexpr int housekeepingPeriodTicks = 500;
    static constexpr int portRescanPeriodTicks = 1000;
    static constexpr int mixOnOffCommand = 32;
    static constexpr int stripFlagCommand = 33;
    static constexpr int stripFlagRegister = 24;
    static constexpr int stripFlagConsoleType = 3;
    static constexpr int dawModeWithoutPluginLink = 4;

    /** One drain of the MIDI-out queues through the status page (high-resolution
        thread only). In firmware mode only the firmware queue is drained, and
        the transfer is told when its last message has gone. */
    void drainMidiOutQueues();

    /** Applies one 512-byte FaderDataMessage: motor targets from the changed
        records. High-resolution tick (mailbox) and message thread (OSC); the
        fader-data store serialises the two. */
    void applyFaderDataMessage (const juce::uint8* message);

    /** The plug-in link reset. Data on the calling thread; the status lamps are
        set and the pages' part is left for the message tick. */
    void resetArkbaseLink();

    /** The mix on/off command (only while mix is on), with the strip-flag
        clearing of console type 3. Any thread; the pages follow on the message tick. */
    void queueMixOnState();

    /** The part of queueMixOnState after the mix-off command: on console type 3
        a set strip flag (register 24, bit 0) is cleared and sent. */
    void clearStripFlagAfterMixOff();

    /** Registers 1..31 of the register image into the console data (selector 31). */
    void copyRegistersToConsoleData();

    /** The pieces of the two ticks, public so tests can reach them directly. */
    void runSendSlot();
    void runHousekeeping();
    void runFirstLink();
    void followLinkChange (bool sendSucceeded);

    /** Binds the OSC receiver to 127.0.0.1:oscListenPort; false (receiver
        stopped, logged) when the port cannot be bound. */
    bool bindOscReceiver();

    /** The strip refresh (message tick), one test-pattern opportunity and the
        scene sequence (both clocks); their work is in MainComponentMix.cpp. */
    void refreshChangedStrips();
    void runTestPatternStep();
    void runRecallSequence();

    /** The page calls the high-resolution tick may not make itself, done on
        the message tick: connection flags, firmware button, strip flags. */
    void applyPendingPageUpdates();

    /** Idle ticks: how many ticks from now the next one that may have work
        is (1: the next tick), so the clocks can sleep until then; at most
        maxIdleTicks, well below what a clock catches up after a stall. */
    static constexpr int maxIdleTicks = 32;
    int ticksUntilHighResolutionWork() const;
    /** waitsForRefresh: set when what ends the idle span is the strip refresh. */
    int ticksUntilMessageWork (bool* waitsForRefresh = nullptr) const;
    /** Ticks from now to the next one that refreshes the strips (1: the next tick). */
    int ticksUntilStripRefresh() const;
    /** The page updates the message tick makes on every tick (link pages, strip flags). */
    bool pageUpdatesPending() const;
    /** A strip of the configured channels changed since the last refresh. */
    bool stripWorkPending() const;
    /** From the high-resolution thread: the message ticker must fire now for
        what the ticks handed over. */
    bool messageWakeNeeded() const;
    /** Set while the message ticker sleeps towards a strip refresh that will
        take whatever strip work is handed over meanwhile. */
    std::atomic<bool> stripRefreshAwaited { false };
    /** After an event on the message thread: whether the high-resolution
        ticks must look again now, rather than when their sleep ends. */
    bool highResolutionWakeNeeded() const;
    /** Whether the high-resolution ticks last saw a system size (they idle without one). */
    std::atomic<bool> highResolutionSawSize { false };
    /** After an event on the message thread: both clocks look again at what is due. */
    void wakeClocks();
    /** On the message thread: lets the message ticker sleep until the next
        tick with work, or fires it now when that is the next tick (a tick
        that does not sleep simply ticks on: fromTick). */
    void planMessageSleep (bool fromTick);

    PluginLink::LinkInputs linkInputs() const;
    void showChannelLamps (bool linked);
    std::array<juce::uint8, ConsoleDataMessage::numRegisters> registerImageSnapshot() const;

    ConsoleState consoleState;                 // the decoder's console state (the interface's reports)
    PluginFaderData pluginFaderData;           // the plug-in's last fader data, level markers
    ChannelLinkStates channelLinks;            // per-channel plug-in link state (bit 1 linked)

    /** The interface's register image, slots 1..31 (slot 0 unused). Written on
        the message thread, copied into the console data on both threads. */
    std::array<std::atomic<juce::uint8>, ConsoleDataMessage::numRegisters + 1> registerImage {};

    std::atomic<bool> pluginLinkUp { false };
    std::atomic<bool> interfaceConnected { false };
    std::atomic<int> linkWatchdog { 0 };
    std::atomic<juce::uint8> connectionFlags { 0 };
    std::atomic<bool> testPatternRunning { false };
    int redrawCountdown = 0;

    // Page work handed from the high-resolution tick to the message tick.
    std::atomic<bool> linkPagesPending { false };
    std::atomic<int> stripFlagPageValue { -1 };

    /** The OSC receiver's socket, bound to the loopback address at the first link. */
    std::unique_ptr<juce::DatagramSocket> oscSocket;

    /** Built once: the drain runs on the high-resolution thread and allocates
        nothing. It logs nothing either (the log is the message thread's):
        housekeeping reports the entries it dropped. */
    MidiOutQueues::DrainContext drainContext { false, false, &midiThread.keepAlivePending,
                                               [this] (const juce::MidiMessage& m) { statusView.sendToAllOutputs (m); },
                                               nullptr };
    juce::uint32 loggedDrainDrops = 0;
    // ---- end of real-time cycle and plug-in link

    // ---- Interface input: the decoder, the register image, the firmware
    //      transfer and the installed versions (MainComponentInterface.cpp)
    /** What a full interface input queue dropped, as last logged. */
    juce::uint32 loggedInputDrops = 0;

    /** Hands one batch of the waiting interface input to the decoder; a
        pending quit request ends the batch early. */
    void drainInterfaceInput();

    /** A new system size re-lays out the pages (the recall data read again
        among it, a fraction of a second) and rewrites the settings file:
        once, after the interface input waiting has been applied, so a burst
        of size reports costs one of each. A quit meanwhile saves the
        settings anyway. */
    void requestSystemLayout();
    /** The layout a size report asked for, unless input still waits. */
    void applyPendingSystemLayout();
    struct SystemLayoutDue final : public juce::Message {};
    bool systemLayoutPending = false, systemLayoutPosted = false;

    /** A register-32 report: the value mirrored on the pages by console type
        and recorded in the register image; then the pages are re-laid out. */
    void applySystemStateToUi (int reg, int value);

    /** A register-33 report: one slot of the interface's setup image. */
    void applySetupMode (int slot, int value);

    /** Shows the page of the tab bar's current tab. */
    void reshowCurrentPage();

    /** A register-34 report: one board's firmware version, kept in the
        version lists and in "vFirmware.json". */
    void storeFirmwareVersion (int boardCode, int value);

    /** The first register 127 after silence. */
    void handleInterfaceAnnounce();

    /** The firmware page's request code: 0 close, 1 transfer (or cancel), 2 program. */
    void startFirmwareUpload();

    /** The interface's answer in register 64. */
    void acknowledgeFirmwareStep (int value);

    /** Settings file compared with the running values and rewritten when they differ. */
    void compareAndRewriteSettings();

    /** Step 4 of a register-32 report: panels, editor and pages follow the system size and type. */
    void relayoutForSystem();

    static constexpr int registerImageSlots = 31;
    static constexpr int firmwareProgressPeriodMs = 4;
    static constexpr int firmwareLastTick = 31;   // the firmware tick counter runs 0..31
    static constexpr int firmwareMixButton = 17;

    bool initialDumpDone = false;
    juce::uint8 firmwareTickCounter = 0;
    int firmwareProgressCountdown = firmwareProgressPeriodMs;
    juce::SpinLock firmwareQueueDrainLock;   // the firmware queue's consumer: high-resolution drain or an emptying
    DecoderActions decoderActions { *this };
    InterfaceDecoder interfaceDecoder { consoleState, decoderActions };

    //==========================================================================
    // ---- Mix documents, strip refresh, test patterns and scene recall
    //      (MainComponentMix.cpp)

    using MixSceneCell = ::MixSceneCell;

    static constexpr int mixSceneRows = MixDocument::numScenes;

    /** Recall sequence states (recallSequenceState). */
    static constexpr juce::uint8 sceneIdle = 0, sceneRecall = 1, sceneStore = 2, sceneClear = 3, sceneNewMix = 4;
    static constexpr int recallCommand = 116;
    static constexpr int recallCommandValue = 2;
    static constexpr int recallWaitTicks = 25;

    /** Resets the scene table and loads the "data" of the current mix document. */
    void loadMixTarget();

    /** Fills the scene table and the scene panel's stored flags from a "data" array. */
    void readMixTargetData (const juce::var& data);

    /** Rewrites the current mix document from the scene table and the scene
        panel's names. False (logged) when the file could not be written; the
        previous document is then left as it was. */
    bool saveMixFile();

    /** The snapshot page's request: a recall or mix snapshot was made current. */
    void openMixDocument();

    /** The reset of a newly loaded document: the configured channels of every
        scene emptied, no scene stored, bank A shown, no sequence pending. */
    void resetMixScenes();

    /** Message thread: schedules a scene action (recall, store, clear or
        new-mix reset) for the scene panel's current slot. The slot is taken
        here, so the recall on the high-resolution thread never reads the panel. */
    void setRecallSequenceState (int state);

    /** Message thread: the test panel's settings ("Fader", "Cuts", the four
        patterns, "Speed"), published whole to the high-resolution tick. An
        entry missing from a short list counts as 0. */
    void setTestSwitches (const std::array<int, FaderTestPattern::numSwitches>& switches);
    void setTestSwitches (const int* values, int count);

    /** Store, clear and the new-mix reset: message-thread steps of the scene sequence. */
    void storeScene (int scene);
    void clearScene (int scene);
    void resetForNewMix();

    MixDocument::SceneTable mixScenes {};

    /** Guards mixScenes between the message thread's writers and the
        recall's copy of one row on the high-resolution thread. */
    juce::SpinLock mixScenesLock;

    std::atomic<int> recallScene { 0 };    // slot of the pending scene action
    std::atomic<bool> recallRestart { false };
    juce::uint8 recallStep = 0;            // high-resolution thread only
    int recallWait = 0;

    /** One step of a scene recall (high-resolution thread): the command, then
        the scene's positions, then the wait. */
    void runSceneRecallStep();

    /** A direct fader position for the test pattern or the recall; a stored
        entry asks for the strip's redraw. False when the fader has no
        electrical slot or the queue is full. */
    bool queueDirectPosition (int fader, int position, int cut);

    /** The shown level of a refreshed strip moves the playing game's piece or paddles. */
    void steerGames (int channel, float level);

    FaderTestPattern testPattern;
    // ---- end of mix documents

    //==========================================================================
    // ---- Page requests, mix page actions and OSC input (MainComponentRequests.cpp)

    /** A yes/no question; true for "Yes". A modal box unless a test answers it. */
    using Question = std::function<bool (const juce::String& title, const juce::String& message)>;
    static bool askWithModalBox (const juce::String& title, const juce::String& message);
    Question askQuestion { &MainComponent::askWithModalBox };

    /** The handlers of the pages' change messages, by sender. */
    void manageTopMenuBar();
    void handleVersionRequest();
    void handleRecallLayoutRequest();
    void handleTechnicianRequest();
    void handleCalibrationRequest();
    void handleAdjustRequest();
    void confirmPageAccess();
    void handleInterfaceStatus();
    void closeTutorial();
    void handleMixEditorRequest();
    void applyElectricalConfig();
    void refreshMixEditorLayout (int banks, int type);
    void handleMixPageAction();

    // Pieces of the handlers above.
    void handleTechnicianSlider (const juce::Slider*);
    void openTechnicianPageIfConfirmed();
    void openCalibrationPageIfConfirmed();
    void showDawLevelMarkers (bool shown);
    void handleMixButton();
    void handleAutomatedSwitch();
    void handleScenePanel();
    void handleTestPanel();
    void handleGroupPanel();
    void stepGroupSelection (int steps);

    /** An OSC message naming a command of the command table. */
    void applyOscCommand (const juce::String& name);

    /** Select tab n (previous tab kept), then show its page. */
    void goToPage (int page);

    /** The help page as a window of its own over the current page. */
    void openHelpWindow();

    /** command (c, v): interface command c with value v (8 bits, bit 7 in the high byte). */
    void queueCommand (int command, int value);

    /** Three servo parameter entries: parameter number p, then value v. */
    void queueServoParameterWrite (int parameter, int value);

    /** The byte the interface expects before a fader-count or calibration write. */
    static constexpr int writeGuardByte = 0x5a;
    static constexpr int recallRepeatDelayMs = 1000;
    static constexpr int helpWindowStyle = 187;
    static constexpr int numMixStrips = 128;

    CommandTable commandTable;
    std::array<juce::uint16, numMixStrips> automatedSwitchMasks {};
    // ---- end of page requests and OSC input

private:
    // Interface input helpers (MainComponentInterface.cpp).
    int applyRegisterEffect (int reg, int value);
    void finishSetupDump();
    void storeOption (int slot, int value);
    void applyMixOn (int value);
    void applyAutomationOn (int value);
    void showRecallSection (int section);
    void startOrCancelTransfer();
    void closeFirmwareTransfer();
    void showTransferEnded();
    void drainFirmwareQueue();
    void emptyFirmwareQueue();

    SettingsFile::RunningValues runningValues() const;
    void applyLoaded (const SettingsFile::LoadResult&);
    std::optional<juce::Rectangle<int>> mainWindowBounds() const;
    void openMidiInput (const juce::String& identifier);
    void handDefaultFilesToPages();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
