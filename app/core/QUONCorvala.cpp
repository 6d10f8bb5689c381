/*
 * Application start-up and shutdown, plus the main window that restores and saves its own
 * geometry. initialise installs the quit-signal watcher and the default look before the window
 * exists, and shutdown undoes these in reverse. The window reads its geometry from the settings
 * file in the default files folder and writes it back there when destroyed. Each move is followed
 * by a delayed relayout of the content.
 */
#include "core/QUONCorvala.h"
#include "core/MainComponent.h"
#include "core/SettingsFile.h"
#include "core/WindowGeometry.h"
#include "common/PlatformPaths.h"

namespace
{
juce::File settingsFilePath()
{
    return PlatformPaths::defaultFilesFolder().getChildFile (SettingsFile::fileName);
}
} // namespace

void QUONCorvala::initialise (const juce::String&)
{
    quitSignalWatcher = std::make_unique<QuitSignalWatcher>();
    defaultLookAndFeel = std::make_unique<FocusCaretLookAndFeel<juce::LookAndFeel_V4>>();
    juce::LookAndFeel::setDefaultLookAndFeel (defaultLookAndFeel.get());
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void QUONCorvala::shutdown()
{
    // The window goes first, so it saves its geometry and config while the default look is still
    // installed.
    mainWindow = nullptr;
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    defaultLookAndFeel = nullptr;
    quitSignalWatcher = nullptr;
}

QUONCorvala::MainWindow::MainWindow (const juce::String& name)
    : juce::DocumentWindow (name,
                            juce::Desktop::getInstance().getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::maximiseButton)
{
    setResizable (true, false);

    const auto stored = WindowGeometry::readFrom (settingsFilePath());

    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent(), true);

    juce::Array<juce::Rectangle<int>> displays;
    for (auto& d : juce::Desktop::getInstance().getDisplays().displays)
        displays.add (d.userArea);
    const auto geometry = stored.keptUsable (displays, minimumWidth, fixedAspectRatio);

    setTopLeftPosition (geometry.x, geometry.y);
    setSize (geometry.width, geometry.height);

    // The aspect ratio and minimum width are applied after the restored size has been set.
    if (auto* c = getConstrainer())
    {
        c->setFixedAspectRatio (fixedAspectRatio);
        c->setMinimumWidth (minimumWidth);
    }

    addComponentListener (this);
    setVisible (true);
}

QUONCorvala::MainWindow::~MainWindow()
{
    removeComponentListener (this);

    // Geometry is written before the content is cleared, and config is saved only when the content
    // is a MainComponent.
    const auto file = settingsFilePath();
    WindowGeometry { getX(), getY(), getWidth(), getHeight() }.storeInto (file);

    if (auto* controller = dynamic_cast<MainComponent*> (getContentComponent()))
        controller->saveConfig();

    setLookAndFeel (nullptr);
    stopTimer();
    clearContentComponent();
}

void QUONCorvala::MainWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
}

void QUONCorvala::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void QUONCorvala::MainWindow::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    // Resizes without a move are ignored, and a move while a relayout is already pending does not
    // restart the timer.
    if (! wasMoved || relayoutPending)
        return;

    relayoutPending = true;
    startTimer (relayoutDelayMs);
}

void QUONCorvala::MainWindow::timerCallback()
{
    // The first tick after a move only clears the flag; a later tick with no move in between
    // relays out the content and stops the timer. Example with moves at 0 and 300 ms and 250 ms
    // ticks: 250 clears the flag, 300 restarts the timer, 550 clears, and 800 relays out.
    if (! relayoutPending)
    {
        if (auto* content = getContentComponent())
            content->resized();
        stopTimer();
    }
    relayoutPending = false;
}
