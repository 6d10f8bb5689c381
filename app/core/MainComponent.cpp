/*
 * Builds and runs the controller's main window. The constructor creates the data folder, resolves
 * the default files and hands them to the pages, loads or rebuilds the settings file, sizes every
 * page for the system size, wires the pages' change messages to this component, sets up the
 * firmware and sequencer windows, and starts the clocks last. The top menu's tab picks the shown
 * page through pageTable. Settings move between the running fields and the settings file through
 * SettingsFile: runningValues gathers them, and applyLoaded puts back what a load found. The
 * destructor stops the clocks first, then tears down threads, pipes, listeners and windows.
 */
#include "core/MainComponent.h"
#include "common/BoundedJsonReader.h"
#include "common/BuildDate.h"
#include "core/DefaultFiles.h"
#include "common/PlatformPaths.h"
#include "common/SafeFileWriter.h"
#include "core/MidiPorts.h"

namespace
{
// Succeeds both when the folder is made and when it already exists, since
// juce::File::createDirectory reports ok for an existing directory.
bool makeDataFolder()
{
    return PlatformPaths::corvalaFolder().createDirectory().wasOk();
}
} // namespace

//==============================================================================
MainComponent::ComponentWindow::ComponentWindow (const juce::String& title, MainComponent& o)
    : juce::DocumentWindow (title,
                            juce::Desktop::getInstance().getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons, false),
      owner (o)
{
}

void MainComponent::ComponentWindow::setVisible (bool shouldBeVisible)
{
    // No native window until first shown (each one runs its own repaint timer).
    // Once shown it is kept and only unmapped when hidden: destroying it would
    // leave the area it covered unpainted on a display without a compositor.
    if (shouldBeVisible && ! isOnDesktop())
        addToDesktop();

    juce::DocumentWindow::setVisible (shouldBeVisible);
}

// Only the sequencer and firmware windows react to the close button; a window of any other kind
// ignores it. The sequencer window is only hidden, so its content and native window stay for the
// next show.
void MainComponent::ComponentWindow::closeButtonPressed()
{
    if (windowKind == windowKindSequencer)
    {
        setVisible (false);
    }
    else if (windowKind == windowKindFirmware)
    {
        owner.handleFirmwareWindowClose();
    }
}

//==============================================================================
MainComponent::MainComponent()
    : runningVersion (" V2.8.2.0 Build " + corvalaBuildDate()),
      highPowerActivity (ProcessActivity::begin (ProcessActivity::userInitiatedAllowingIdleSleep,
                                                 "App must remain in high-power mode")),
      firmwareWindow ("FIRMWARE UPDATE", *this),
      sequencerWindow ("MIDI SEQUENCER", *this),
      dataFolderReady (makeDataFolder()),
      logger ("corvala.log")
{
    // Controller fields.
    consoleState.positionCap = 1023;

    pipes.createAll();
    // Work for the drain wakes the high-resolution thread from an idle sleep.
    queues.setConsumerWake (&highResolutionSleep);
    // Set before startThread so the thread sees the wake object from its first pass.
    midiThread.drainWake = &highResolutionSleep;
    midiThread.startThread();
    versionView.softwareVersion = runningVersion;

    fileTemplates = DefaultFiles::templates();

    // The ten default files, created from their templates when missing.
    configFile           = getDefaultFilePath ("corvala.cfg");
    // Each path is looked up in the default-files folder; only the settings file is created on the
    // spot by getDefaultFilePath, and every other name goes through DefaultFiles::resolve.
    stripLayoutFile      = getDefaultFilePath ("config.json");
    mixLayoutFile        = getDefaultFilePath ("mixConfig.json");
    electricalConfigFile = getDefaultFilePath ("electricalConfig.json");
    recallTargetFile     = getDefaultFilePath ("target.json");
    mixTargetFile        = getDefaultFilePath ("mixTarget.json");
    firmwareVersionsFile = getDefaultFilePath ("vFirmware.json");
    backgroundFile       = getDefaultFilePath ("background.png");
    reelFile             = getDefaultFilePath ("reel.json");
    groupLoadsFile       = getDefaultFilePath ("groupLoads.json");

    const auto resources = PlatformPaths::resourcesFolder();
    DefaultFiles::refreshTutorials (resources, PlatformPaths::tutorialsFolder());
    DefaultFiles::copyMissingModels (resources, PlatformPaths::modelsFolder());

    loadMixTarget();
    // Must follow the path assignments above, because each page loads from its file inside this
    // call.
    handDefaultFilesToPages();

    // The page is new, so an unreadable file leaves its bank order empty.
    electricalView.positions = ElectricalConfigComponent::readPositions (electricalConfigFile);
    // Identity map to start with: place i holds address i, so place 3 holds address 3.
    for (int i = 0; i < (int) placeAddresses.size(); ++i)
        placeAddresses[(size_t) i] = (juce::uint8) i;
    // The maps are built from the stored order once the message loop runs; an
    // empty or unreadable file keeps the wiring order.
    if (! electricalView.positions.isEmpty())
    {
        // A change message is delivered asynchronously, so the save request is handled by the
        // change listener only after the constructor has finished and the listeners below are
        // registered.
        electricalView.requestCode = ElectricalConfigComponent::save;
        electricalView.sendChangeMessage();
    }

    // Console state reset.
    for (auto& changed : consoleState.stripChanged)
        changed = 0;
    // Slots below numFaders map to their own index, so slot 5 maps to 5 when numFaders exceeds 5;
    // every slot from numFaders up maps to address 0.
    for (int i = 0; i < MidiOutQueues::faderAddressSlots; ++i)
        queues.setFaderAddress (i, (juce::uint8) (i < MidiOutQueues::numFaders ? i : 0));
    consoleState.channelPosition[0] = 1000;
    // configLoadMode stays 0 while start-up reads the settings and becomes 1 only once the
    // settings file is settled.
    configLoadMode = 0;
    consoleState.positionCap = 989;

    // Settings: the file is loaded; a missing or invalid one is replaced by
    // the defaults, one from another version is stamped with ours.
    const int loaded = loadConfig (0);
    // 2 comes from loadConfig when the file cannot be parsed; any other value is the result that
    // SettingsFile::load reported.
    if (loaded == 2)
    {
        // Written with defaults and then read again, so the running fields match what now sits on
        // disk.
        writeDefaultConfig();
        loadConfig (0);
    }
    else if (loaded == 1)
    {
        // saveConfig writes the running values and stamps them with this version, and the reload
        // then applies them.
        saveConfig();
        loadConfig (0);
    }
    configLoadMode = 1;


    // System size to the pages.
    const int banks = systemSize / 8;
    // Banks are whole groups of eight strips: a system size of 50 gives 6 banks.
    mixView.largePanel.bankCount = banks;
    mixView.largePanel.resized();
    mixView.smallPanel.bankCount = banks;
    mixView.smallPanel.resized();
    // Rounded down to full banks: 50 strips give 48 switch strips.
    mixView.switchesView.stripCount = (systemSize / 8) * 8;
    mixView.switchesView.initializeObjects();
    mixEditor.bankCount = banks;
    configView.stripEditor.maxStrips = systemSize;

    topMenu.setVisible (true);
    setupViewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xfff17a26));

    // The destructor repeats this list for removeChangeListener; a page added here must be added
    // there too, so that no page keeps this listener once it is destroyed.
    for (juce::ChangeBroadcaster* page : std::initializer_list<juce::ChangeBroadcaster*> {
             &topMenu, &setupView, &recallView, &versionView, &firmwarePage, &configView, &adminView,
             &calibrateView, &adjustView, &statusView, &serverView, &fileView, &mixView, &tutorialView,
             &mixEditor, &electricalView })
        page->addChangeListener (this);

    // Only the menu and the mix page start visible; the other pages are added hidden and are shown
    // by showPageForCurrentTab.
    addAndMakeVisible (topMenu);
    addAndMakeVisible (mixView);
    for (juce::Component* page : std::initializer_list<juce::Component*> {
             &recallView, &setupViewport, &versionView, &configView, &adminView, &calibrateView, &adjustView,
             &statusView, &serverView, &fileView, &tutorialView, &mixEditor, &electricalView })
        addChildComponent (page);

    // The viewport does not own the setup page (false), which stays a member of this component.
    setupViewport.setViewedComponent (&setupView, false);

    // Indexed by tab number; the mix page sits at indices 0, 5 and 12, so all three tabs show it.
    pageTable = { &mixView, &recallView, &fileView, &setupViewport, &statusView, &mixView, &serverView,
                  &versionView, &configView, &mixEditor, &adminView, &adjustView, &mixView, &calibrateView,
                  &electricalView };

    currentPage = &mixView;
    // Hidden because showPageForCurrentTab hides currentPage before it shows the chosen page; with
    // tab 0 the mix page is shown again.
    mixView.setVisible (false);
    showPageForCurrentTab();
    layoutStripsForSystemSize();

    // OSC: the command names, and this controller as the one listener of its
    // own receiver (all messages and bundles, on the message thread) before
    // the first link connects it.
    commandTable.fill();
    // The cast selects which listener base of this class is registered with the receiver.
    OSCReceiver::addListener (static_cast<OSCReceiver::Listener<OSCReceiver::MessageLoopCallback>*> (this));

    // Secondary windows, hidden until asked for.
    firmwarePage.setSize (800, 600);
    firmwareWindow.setResizable (true, false);
    // With the 4:3 ratio, the 300-pixel minimum width also keeps the height at 225 pixels or more.
    firmwareWindow.getConstrainer()->setFixedAspectRatio (4.0f / 3.0f);
    firmwareWindow.getConstrainer()->setMinimumWidth (300);
    firmwareWindow.setUsingNativeTitleBar (true);
    firmwareWindow.windowKind = windowKindFirmware;
    // Non-owned content: the window never deletes the page, and the destructor clears the content
    // before the members are destroyed.
    firmwareWindow.setContentNonOwned (&firmwarePage, true);
    firmwareWindow.setCentrePosition (700, 300);

    midiSequencer.setSize (800, 600);
    sequencerWindow.setResizable (false, false);
    sequencerWindow.getConstrainer()->setFixedAspectRatio (8.0f / 7.0f);
    sequencerWindow.setUsingNativeTitleBar (true);
    sequencerWindow.windowKind = windowKindSequencer;
    sequencerWindow.setContentNonOwned (&midiSequencer, true);
    sequencerWindow.setCentrePosition (600, 150);

    tutorialView.setBounds (50, 50, 912, 660);

    // The identifier names the device to open, while the list entry that receives it comes from
    // statusView.pendingInputIndex.
    statusView.openInputCallback = [this] (juce::String identifier) { openMidiInput (identifier); };

    setSize (1024, 760);

    portRescanCountdown = 500;
    housekeepingCountdown = 166;
    cycleCounter = 3;

    // The interface's ports are looked for once before the clocks start: what
    // the start-up queued for it (the rebuilt layout's master number among it)
    // would otherwise be drained to no port before the first periodic rescan.
    statusView.refreshMidiPorts (true);
    statusView.refreshMidiPorts (false);

    pipes.connectDebugPipes();

    // Started last, once every page, window and file is in place, so the first tick sees a fully
    // built controller.
    HighResolutionTimer::startTimer (1);
    messageTicker.start();
}

MainComponent::~MainComponent()
{
    logger.logMessage ("Close Corvala");

    // Clocks first, so that no periodic callback begins during the teardown that follows.
    HighResolutionTimer::stopTimer();
    messageTicker.stop();

    localOscSender.disconnect();
    // The MIDI thread is stopped, waiting up to stopTimeoutMs, before the pipes are disconnected.
    midiThread.stopThread (MidiThread::stopTimeoutMs);
    pipes.disconnectAll();

    for (juce::ChangeBroadcaster* page : std::initializer_list<juce::ChangeBroadcaster*> {
             &topMenu, &setupView, &recallView, &versionView, &firmwarePage, &configView, &adminView,
             &calibrateView, &adjustView, &statusView, &serverView, &fileView, &mixView, &tutorialView,
             &mixEditor, &electricalView })
        page->removeChangeListener (this);

    // Both windows hold their pages non-owned, so the content is detached here, while the pages
    // still exist as members.
    firmwareWindow.clearContentComponent();
    sequencerWindow.clearContentComponent();
    setupViewport.setViewedComponent (nullptr, false);
    if (tutorialView.isOnDesktop())
        tutorialView.removeFromDesktop();

    // Pairs with the ProcessActivity::begin call in the member initialisers.
    ProcessActivity::end (highPowerActivity);
    OSCReceiver::disconnect();
}

//==============================================================================
juce::File MainComponent::getDefaultFilePath (const juce::String& name)
{
    const auto folder = PlatformPaths::defaultFilesFolder();
    auto file = folder.getChildFile (name);

    // The settings file is the one default handled here rather than by DefaultFiles. When it is
    // missing, configFile is pointed at it first, because writeDefaultConfig writes to configFile,
    // and that call also resets the running settings to their defaults.
    if (name == SettingsFile::fileName)
    {
        if (! file.exists())
        {
            configFile = file;
            writeDefaultConfig();
        }
        return file;
    }
    return DefaultFiles::resolve (folder, name);
}

void MainComponent::handDefaultFilesToPages()
{
    // Each path is handed out before the load call that reads it, since every load below reads
    // from the path just set.
    configView.stripEditor.setConfigFile (stripLayoutFile.getFullPathName());
    fileView.recallCurrentFile = recallTargetFile;
    fileView.mixCurrentFile = mixTargetFile;
    fileView.saveForm.recallCurrentFile = recallTargetFile;
    fileView.recallList.currentFile = recallTargetFile;
    fileView.saveForm.mixCurrentFile = mixTargetFile;
    fileView.mixList.currentFile = mixTargetFile;
    fileView.saveForm.formSourceFile = mixTargetFile;
    fileView.saveForm.setPageLayout();

    versionView.versionFilePath = firmwareVersionsFile.getFullPathName();
    // Read through BoundedJsonReader; updateVersionTexts then builds the page's texts from that
    // record.
    versionView.versionRecord = BoundedJsonReader::readFile (firmwareVersionsFile);
    versionView.updateVersionTexts();
    firmwarePage.workFolder = firmwareVersionsFile.getParentDirectory();
    firmwarePage.versionRecordFile = firmwareVersionsFile;
    // Firmware page messages go to the application's log through this component.
    firmwarePage.logMessage = [this] (const juce::String& m) { logger.logMessage (m); };

    mixView.scenePanel.mixDocumentFile = mixTargetFile;
    mixView.scenePanel.loadSceneTitles();
    // The large, small and switch panels all read the same mix layout file, each through its own
    // loadLayout call.
    mixView.largePanel.layoutFile = mixLayoutFile;
    mixView.largePanel.loadLayout();
    mixView.smallPanel.layoutFile = mixLayoutFile;
    mixView.smallPanel.loadLayout();
    mixView.switchesView.layoutFile = mixLayoutFile;
    mixView.switchesView.loadLayout();

    midiSequencer.log = [this] (const juce::String& message) { logger.logMessage (message); };
    midiSequencer.reelFile = reelFile;
    // The reel file doubles as the sequencer's current mix file, so loadMixFile reads the reel.
    midiSequencer.currentMixFile = reelFile;
    midiSequencer.loadMixFile();

    mixView.backgroundImagePath = backgroundFile.getFullPathName();
    // The background is decoded twice, once for the mix page and once for the editor's branding;
    // an unreadable file gives an invalid image.
    mixView.backgroundImage = juce::ImageFileFormat::loadFrom (backgroundFile);
    mixView.repaint();
    mixEditor.brandingFile = backgroundFile.getFullPathName();
    mixEditor.brandingImage = juce::ImageFileFormat::loadFrom (backgroundFile);
    mixEditor.repaint();
    mixEditor.layoutFile = mixLayoutFile;

    electricalView.configFile = electricalConfigFile;
    mixView.largePanel.groupsFile = groupLoadsFile;

    recallView.targetFile = recallTargetFile;
    recallView.layoutFile = stripLayoutFile;
}

//==============================================================================
void MainComponent::showPageForCurrentTab()
{
    // Hiding before showing matters when the new page is the same component, as with the tabs that
    // share the mix page: that page ends visible.
    if (currentPage != nullptr)
        currentPage->setVisible (false);

    // A tab outside the table is clamped: a negative tab shows entry 0, and one past the end shows
    // the last entry.
    const int tab = juce::jlimit (0, numPages - 1, topMenu.currentTab);
    currentPage = pageTable[(size_t) tab];
    currentPage->setVisible (true);
    currentPage->setWantsKeyboardFocus (true);
    resized();
}

void MainComponent::resized()
{
    // The menu bar takes one ninth of the height and each page the other eight ninths: at 760
    // pixels the bar is 84 and the page 675, both truncated.
    const float h = (float) getHeight();
    const float w = (float) getWidth();
    const int bar = (int) (h / 9.0f);
    const int page = (int) (8.0f * h / 9.0f);
    const int width = (int) w;

    topMenu.setBounds (0, 0, width, bar);

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &mixView, &fileView, &setupViewport, &configView, &versionView, &adminView, &calibrateView,
             &adjustView, &statusView, &serverView, &mixEditor, &electricalView })
        c->setBounds (0, bar, width, page);

    recallView.setBounds (0, bar, width, (int) h);

    // Taller than the visible area when its rows need it, so the viewport scrolls.
    setupView.setSize (width - setupViewport.getScrollBarThickness(),
                       juce::jmax (page, (setupView.navigationBottom + 9) * page / 100));
    // With navigationBottom 141 and a page of 675, the setup page is 150 × 675 / 100 = 1012 pixels
    // tall; up to 91 it stays at page height.
    setupView.resized();

    if (currentPage != nullptr)
        currentPage->resized();
}

bool MainComponent::keyPressed (const juce::KeyPress& key)
{
    // Only K clears the log, and only while the log stream is open; returning false lets every
    // key, K included, pass on to other handlers.
    if ((key.getKeyCode() == 'K' || key.getKeyCode() == 'k') && logger.logStream != nullptr)
        logger.clear();
    return false;
}

void MainComponent::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    shiftDown = modifiers.isShiftDown();
}

//==============================================================================
void MainComponent::openMidiInput (const juce::String& identifier)
{
    // The list entry comes from statusView.pendingInputIndex, not from identifier; an index
    // outside midiInputs is logged and nothing is opened.
    const int index = statusView.pendingInputIndex;
    if (! juce::isPositiveAndBelow (index, statusView.midiInputs.size()))
    {
        logger.logMessage ("MIDI input index out of range: " + juce::String (index));
        return;
    }

    auto& entry = *statusView.midiInputs[index];

    // The timecode bus belongs to the mix computer's clocks, never to the interface decoder.
    if (entry.name.contains (TimecodeComponent::timecodeInputTag))
    {
        logger.logMessage ("MIDI input " + entry.name + " is the timecode bus, not the interface");
        return;
    }

    // This component becomes the input's callback; a failed open leaves inDevice null, and nothing
    // is started.
    entry.inDevice = MidiPorts::backend().openInput (identifier, this);
    if (entry.inDevice != nullptr)
        entry.inDevice->start();
}

//==============================================================================
juce::String MainComponent::consoleFamilyName (int type)
{
    // Console types 0 to 6 index the names; any other value, negative ones included, reads as
    // BOOT.
    static const char* const names[] = { "SSL", "Ultimation", "Flying Fader", "GML", "VSK", "Z84", "OEM" };
    return juce::isPositiveAndBelow (type, 7) ? juce::String (names[type]) : juce::String ("BOOT");
}

void MainComponent::layoutStripsForSystemSize()
{
    // Clamped for the pages below, so a stored size of 120 becomes 96 strips.
    const int n = juce::jlimit (0, 96, systemSize.load());
    const int type = consoleType;

    configView.stripEditor.maxStrips = n;
    adjustView.setFaderCount (n);

    statusView.setShownChannelCount (n);
    statusView.resized();

    // Whole banks only: 50 strips expect 6 banks.
    electricalView.expectedBanks = n / 8;

    mixView.setSystemType (type);

    // This page, the setup page and the tutorials are rebuilt only when their stored type differs,
    // so a repeat call with the same type skips those rebuilds.
    if (adminView.consoleType != type)
        adminView.applyConsoleType (type);

    // Bank count modulo 32, taken from the stored size: 96 strips give 12.
    refreshMixEditorLayout ((systemSize.load() / 8) % 32, type);
    topMenu.applyConsoleFamily (type);
    fileView.setConsoleType (type);

    if (setupView.consoleType != type)
    {
        setupView.consoleType = type;
        setupView.updateRowVisibility();
        setupView.setPageLayout();
        setupView.resized();
    }

    configView.setConsoleType (type);

    versionView.interfaceType = type;
    versionView.interfaceName = consoleFamilyName (type);
    versionView.updateVersionTexts();

    firmwarePage.systemType = type;

    if (tutorialView.tutorialFamily != type)
    {
        tutorialView.tutorialFamily = type;
        tutorialView.tabNames.clear();
        tutorialView.pdfNames.clear();
        tutorialView.pages.clear();
        tutorialView.refreshTabs();
    }

    // Only console types 0 and 1 fill the recall view; for any other type it is left as it was.
    if (type == 0 || type == 1)
    {
        recallView.stripCount = n;
        if (recallView.thumbMode != type)
            recallView.thumbMode = type;
        recallView.loadRecallData();
    }
}

//==============================================================================
std::optional<juce::Rectangle<int>> MainComponent::mainWindowBounds() const
{
    // Empty until this component sits inside a DocumentWindow; callers then pass no bounds to
    // SettingsFile.
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        return window->getBounds();
    return std::nullopt;
}

SettingsFile::RunningValues MainComponent::runningValues() const
{
    // Gathers the running settings for SettingsFile to save or compare; the last fader, bank and
    // section come from the recall view's current selection.
    SettingsFile::RunningValues v;
    v.version = runningVersion;
    v.systemSize = systemSize;
    v.consoleType = consoleType;
    v.systemMode = systemMode;
    v.tolerance = configView.tolerance;
    v.recallSnapFolder = fileView.recallFolder;
    v.mixSnapFolder = fileView.mixFolder;
    v.highScore = mixView.corvatrisGame.highScore;
    v.lastFader = recallView.currentStrip;
    v.lastBank = recallView.currentBank;
    v.lastSection = recallView.currentSection;
    return v;
}

void MainComponent::applyLoaded (const SettingsFile::LoadResult& r)
{
    // Each field is applied only when the load found it; an absent field keeps its running value.
    if (r.systemSize) systemSize = *r.systemSize;
    if (r.consoleType) consoleType = *r.consoleType;
    if (r.systemMode) systemMode = (juce::uint8) *r.systemMode;
    if (r.tolerance)
    {
        configView.setRecallTolerance (*r.tolerance);
        // Copies the tolerance as configView holds it after setRecallTolerance, not the raw loaded
        // value.
        recallView.tolerancePercent = configView.tolerance;
    }
    if (r.recallSnapFolder) fileView.setRecallSnapFolder (*r.recallSnapFolder);
    if (r.mixSnapFolder) fileView.setMixSnapFolder (*r.mixSnapFolder);
    if (r.highScore) mixView.corvatrisGame.highScore = *r.highScore;
    if (r.lastFader) recallView.selectStrip (*r.lastFader);
}

void MainComponent::saveConfig()
{
    // An empty or missing path gets the default file first, which also resets the running settings
    // before runningValues is read.
    if (configFile.getFullPathName().isEmpty() || ! configFile.existsAsFile())
        writeDefaultConfig();

    auto xml = SettingsFile::buildSaved (runningValues(), mainWindowBounds());
    // A failed write is only logged; the running values stay as they are.
    if (! SafeFileWriter::writeXml (configFile, *xml))
        logger.logMessage ("Could not write " + configFile.getFullPathName());
}

void MainComponent::writeDefaultConfig()
{
    // The window bounds are read before the defaults are applied; the running fields are then
    // reset to match the file being written.
    auto window = mainWindowBounds();
    auto xml = SettingsFile::buildDefaults (runningVersion, window);

    systemSize = SettingsFile::defaultSystemSize;
    consoleType = SettingsFile::defaultConsoleType;
    systemMode = (juce::uint8) SettingsFile::defaultSystemMode;
    recallView.tolerancePercent = SettingsFile::defaultTolerance;
    configView.setRecallTolerance (SettingsFile::defaultTolerance);
    fileView.setRecallSnapFolder ({});
    fileView.setMixSnapFolder ({});

    if (! SafeFileWriter::writeXml (configFile, *xml))
        logger.logMessage ("Could not write " + configFile.getFullPathName());
}

int MainComponent::loadConfig (int mode)
{
    auto root = SettingsFile::parseSettingsRoot (configFile);
    // 2 marks a file that could not be parsed; the constructor answers it by writing the defaults.
    if (root == nullptr)
        return 2;

    // A non-zero mode only compares the file with the running values and changes nothing.
    if (mode != 0)
        return SettingsFile::compare (*root, runningValues());

    // Mode 0 applies whatever loaded and returns the load's own result code.
    const auto loaded = SettingsFile::load (*root, runningVersion);
    applyLoaded (loaded);
    return loaded.result;
}
