/*
 * Runs the plugin window, which holds the master column, the large and small fader panels and two
 * game overlays. It keeps them in step with the processor through a polling timer and a listener
 * on the channel state tree. The listener forwards each channel property to the matching strips
 * and flags console type changes. On its next tick, the timer applies those flags along with bank
 * requests, mix state and connection changes, and collects button refreshes into one per tick.
 * resized sizes the window from its height and view size, so strips keep one shape, and stores the
 * height in the processor.
 */
#include "PluginEditor.h"

#include "common/BuildDate.h"
#include "EditorArtwork.h"
#include "engine/ChannelStateTree.h"
#include "engine/PluginProcessor.h"

#include <sys/stat.h>

namespace
{
// The width limits are loose, because resized sets the width itself from the height and the view
// size.
constexpr int minimumWidth = 224, maximumWidth = 2627;
constexpr int minimumHeight = 224, maximumHeight = 800;
constexpr int minimumHeightType7 = 331, maximumHeightType7 = 1060;
// A saved height below this counts as unset, and the minimum height is used.
constexpr int smallestSavedHeight = 225;

/** The build date as month abbreviation, day and year separated by blanks. */
juce::String buildDate()
{
    juce::StringArray parts;
    parts.addTokens (corvalaBuildDate(), " ", {});
    // Runs of blanks in the build date give empty tokens; dropping them and joining on one blank
    // collapses each run to a single space.
    parts.removeEmptyStrings();
    return parts.joinIntoString (" ");
}

/** A file's modification time in milliseconds, or nothing when its status
    cannot be read. No allocation: the poll calls it every tick. */
std::optional<juce::int64> modificationMilliseconds (const juce::String& path)
{
    struct stat info;
    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return std::nullopt;
   #if JUCE_MAC
    // macOS and Linux name the time field differently. The result is whole seconds in milliseconds
    // plus the nanoseconds cut to milliseconds.
    const auto& time = info.st_mtimespec;
   #else
    const auto& time = info.st_mtim;
   #endif
    return (juce::int64) time.tv_sec * 1000 + (juce::int64) time.tv_nsec / 1000000;
}

/** A console position as the percentage of fader travel, 0 at the bottom
    and just under 100 at the top: the unit Corvala's game feeder uses. */
float percentOfTravel (int position) noexcept
{
    // 1023 gives 0, 512 gives 49.90 and 0 gives 99.90.
    return (float) (1023 - position) * 100.0f / 1024.0f;
}

/** Letters by key code, whatever case the windowing system reports. */
int keyCodeOf (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // 't' becomes 'T', so the letter cases below match either case.
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}
} // namespace

//==============================================================================
PluginProcessorEditor::PluginProcessorEditor (PluginProcessor& p, juce::AudioProcessorValueTreeState& tree)
    : juce::AudioProcessorEditor (p), processor (p), parameters (tree),
      masterPanel (p, tree), largePanel (p, tree), smallPanel (p, tree)
{
    displayArea = []
    {
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->userArea;
        // With no primary display, a 4096 square is used as the screen area.
        return juce::Rectangle<int> (0, 0, 4096, 4096);
    };
    openWithDesktop = [this] (const juce::File& file) { desktopOpener.open (file); };

    // The large strips, with the channel state they show now.
    largePanel.loadLinkImages();
    // Runs after loadLinkImages, because each new button takes the off picture, and before
    // parseConfigFile, whose rebuild indexes the strips.
    largePanel.initializeObjects();
    largePanel.parseConfigFile();
    for (int i = 0; i < (int) processor.systemSize && i < largePanel.largeStrips.size(); ++i)
    {
        const auto child = processor.stateTree.getChild (i);
        // Each strip is seeded from its channel child for four properties, with 0 where a property
        // is absent, before the listener starts reporting changes.
        for (const auto* property : { &ChannelStateTree::consoleFaderDbValue, &ChannelStateTree::consoleCutState,
                                      &ChannelStateTree::consoleTouchState, &ChannelStateTree::pluginAutoMode })
            largePanel.largeStrips[i]->updateProcessorData (property->toString(), (int) child.getProperty (*property, 0));
    }

    smallPanel.initializeObjects();
    smallPanel.parseConfigFile();

    editorQuonType = -1;
    typeChanged = false;
    corvatris.stop();

    tKeyCount = 0;
    buttonsDirty = true;
    smallSectionShown = false;
    overlayShown = false;
    lastMixOn = -1;
    lastConnectionState = -1;
    // Set so that the first running tick marks the buttons for a refresh.
    processor.mapChanged.store (1, std::memory_order_release);
    processor.linkChangePasses = 0;

    corvatris.setAlwaysOnTop (true);
    corvatris.onBack = [this] { corvatris.setVisible (false); };
    addChildComponent (corvatris);
    pong.setAlwaysOnTop (true);
    pong.onBack = [this]
    {
        pong.setVisible (false);
        // Leaving pong goes back to a view of 8 strips.
        masterPanel.clicked (3, 0);
    };
    addChildComponent (pong);

    addAndMakeVisible (masterPanel);
    // A view size change reshapes both panels and the window width.
    masterPanel.onViewChanged = [this]
    {
        largePanel.rebuildMixView();
        smallPanel.rebuildMixView();
        resized();
    };
    addChildComponent (smallPanel);
    addAndMakeVisible (largePanel);

    overlayText = "STARTING ARKBASE";
    buildLabel.setText ("Build V2.0.3 " + buildDate(), juce::dontSendNotification);
    buildLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    buildLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (buildLabel);
    transportLabel.setText ("STOP", juce::dontSendNotification);
    transportLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    transportLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (transportLabel);

    getConstrainer()->setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    resizer = std::make_unique<juce::ResizableCornerComponent> (this, getConstrainer());
    addAndMakeVisible (*resizer);

    // Eight strips of 2/21 plus a master column of 5/21 make the width equal to the height: h 462
    // gives 44-wide strips, a 110-wide column and a 462-wide window.
    const float h = processor.pluginSize >= smallestSavedHeight ? (float) processor.pluginSize : (float) minimumHeight;
    faderAreaHeight = h;
    masterColumnWidth = 5.0f * h / 21.0f;
    stripWidth = 2.0f * h / 21.0f;
    setBounds (getX(), getY(), (int) (8.0f * stripWidth + masterColumnWidth), (int) h);

    tKeyWindow.onEnd = [this] { tKeyCount = 0; };

    // The listener is added only after every panel exists, since its callbacks write into their
    // strips.
    treeListener = std::make_unique<ValueTreeListener> (*this);
    processor.stateTree.addListener (treeListener.get());

    startTimer (pollMilliseconds);

    // The type is read last and flagged, so the first tick lays the panels out for it.
    editorQuonType = (int) processor.consoleType.load();
    typeChanged = true;
    resized();
}

PluginProcessorEditor::~PluginProcessorEditor()
{
    // The listener is removed first so no tree change reaches an editor being destroyed; the
    // timers stop before their members go.
    processor.stateTree.removeListener (treeListener.get());
    setLookAndFeel (nullptr);
    stopTimer();
    tKeyWindow.stopTimer();
    resizer.reset();
}

//==============================================================================
juce::String PluginProcessorEditor::overlayTextFor (int connectionState, int consoleType)
{
    // Not configured takes precedence over any connection state. Any state other than 0, 1 or 2
    // gives no text.
    if (consoleType == ConsoleConfiguration::notConfiguredType)
        return "VERDANCE SYSTEME IS NOT CONFIGURED\n CORVALA MUST BE RUNING AND CONFIGURE\nBEFORE USING TEH QUONARKBASE PLUGIN";

    switch (connectionState)
    {
        case 0: return "The Verdance interface is not connected or it is not turned on. \n\n Please start or connect the interface";
        case 1: return "THE CORVALA APPLICATION MUST BE RUNNING TO USE THE ARKBASE\n\nLOOKS LIKE IT IS NOT \n\n Please start the CORVALA application";
        case 2: return "QuonArkbase is connecting to Corvala";
        default: return {};
    }
}

void PluginProcessorEditor::setHeightLimits (int minimum, int maximum)
{
    // Only the height limits change; the width limits stay as the constructor set them.
    getConstrainer()->setSizeLimits (minimumWidth, minimum, maximumWidth, maximum);
}

void PluginProcessorEditor::applyConsoleType()
{
    // Reads the type the listener stored. Type 7 adds the small section on top, which resized
    // measures through smallSectionShown.
    const int type = editorQuonType.load();

    if (type == 7)
    {
        masterPanel.background = EditorArtwork::masterBackgroundType7();
        masterPanel.repaint();
        smallSectionShown = true;
        setHeightLimits (minimumHeightType7, maximumHeightType7);
        smallPanel.setVisible (true);
    }
    else
    {
        masterPanel.repaint();
        smallSectionShown = false;
        setHeightLimits (minimumHeight, maximumHeight);
    }

    largePanel.panelQuonType = type;
    for (auto* strip : largePanel.largeStrips)
        strip->setQuonType (type);
    smallPanel.panelQuonType = type;
    for (auto* strip : smallPanel.smallStrips)
        strip->setQuonType (type);

    masterPanel.panelQuonType = type;
    masterPanel.globalModeButtons.consoleType = type;
    masterPanel.globalModeButtons.showGlobalBtns (false, false);
    masterPanel.globalModeButtons.renameGlobalBtns();
    masterPanel.smallFaderButtons.setVisible (type == 7);

    // resized runs with smallSectionShown already set, so the fader area shrinks or grows with the
    // small section.
    resized();
    typeChanged = false;
}

void PluginProcessorEditor::applyMixOn()
{
    const int mixOn = processor.mixOn.load (std::memory_order_relaxed);
    // lastMixOn starts at -1, so the first call always applies the state; later calls act only on
    // a change.
    if (mixOn == lastMixOn)
        return;

    lastMixOn = mixOn;
    masterPanel.updateButtons();
    for (FaderPanelLayout* panel : { static_cast<FaderPanelLayout*> (&largePanel), static_cast<FaderPanelLayout*> (&smallPanel) })
    {
        panel->enableObjects (mixOn != 0);
        panel->resized();
        panel->repaint();
    }
    buttonsDirty = true;
}

void PluginProcessorEditor::reloadLayoutWhenSaved()
{
    const auto modified = modificationMilliseconds (processor.mixConfigPath);
    if (! modified)
        return;

    const auto now = juce::Time::currentTimeMillis();
    // The layout reloads on every tick while the file's time lies inside the window after a save,
    // not just once. A file whose status cannot be read is skipped.
    if (now - *modified <= layoutReloadWindowMilliseconds)
    {
        largePanel.parseConfigFile();
        smallPanel.parseConfigFile();
    }
}

void PluginProcessorEditor::timerCallback()
{
    // The type goes first so every later step in this tick works on the new layout.
    if (typeChanged.load())
        applyConsoleType();

    // A game just started: take the references before the first move comes.
    if (corvatris.faderMemoryReset)
        takeGameReferences();

    const int state = processor.connectionState.load (std::memory_order_relaxed);
    if (state == (int) ConnectionState::running)
    {
        if (lastConnectionState != state)
        {
            lastConnectionState = state;
            buttonsDirty = true;
        }

        if (overlayShown)
        {
            overlayShown = false;
            buttonsDirty = true;
            repaint();
        }

        // Bank requests from the master column are applied only while the connection is running.
        if (masterPanel.requestedBank != (int) processor.bank)
        {
            processor.bank = (uint8_t) masterPanel.requestedBank;
            buttonsDirty = true;
            largePanel.rebuildMixView();
            smallPanel.rebuildMixView();
        }

        const bool playing = processor.isPlaying != 0;
        if (playing != lastPlaying)
        {
            lastPlaying = playing;
            transportLabel.setText (playing ? "PLAY" : "STOP", juce::dontSendNotification);
        }

        applyMixOn();

        // Read and cleared in one step: a set that arrives meanwhile is kept.
        if (processor.globalButtonsChanged.exchange (0, std::memory_order_acq_rel) == 1)
            masterPanel.updateButtons();
        // Any nonzero map flag marks the buttons. The global flag above refreshes the buttons only
        // on the value 1, though it clears any value.
        if (processor.mapChanged.exchange (0, std::memory_order_acq_rel) != 0)
            buttonsDirty = true;

        reloadLayoutWhenSaved();
    }
    else
    {
        // The blink value sets the shade of the overlay text, so a change needs only a repaint.
        const auto blink = processor.blink.load (std::memory_order_relaxed);
        if (blink != lastBlink)
        {
            lastBlink = blink;
            repaint();
        }

        applyMixOn();

        // The overlay text follows each new state. Returning to running hides the overlay in the
        // branch above.
        if (state != lastConnectionState)
        {
            lastConnectionState = state;
            overlayShown = true;
            overlayText = overlayTextFor (state, (int) processor.consoleType.load());
            resized();
            repaint();
        }
    }

    // Every refresh asked for during this tick is done once, here.
    if (buttonsDirty)
    {
        masterPanel.updateButtons();
        buttonsDirty = false;
    }
}

//==============================================================================
void PluginProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (! overlayShown)
        return;

    const int W = getWidth();
    const int H = getHeight();
    // Sizes are in units of a 462-high window, in integer steps: at H 924, scaled (150) is 300.
    const auto scaled = [H] (int x) { return x * H / 462; };

    g.fillAll (juce::Colour (0x77000000));

    const juce::Rectangle<int> box (W / 2 - scaled (150), H / 2 - scaled (100), scaled (300), scaled (200));
    juce::DropShadow (juce::Colour (0x99222222), scaled (10), { 2, 8 }).drawForRectangle (g, box);
    g.setColour (juce::Colour (0xff222222));
    g.fillRoundedRectangle (box.toFloat(), (float) scaled (5));

    // The text switches between full and partly transparent white as the processor's blink value
    // is 0 or not.
    g.setColour (lastBlink == 0 ? juce::Colour (0xffffffff) : juce::Colour (0xbbffffff));
    g.setFont (juce::Font ((float) (H / 33), juce::Font::bold));
    // The text may wrap to scaled (10) lines, which is 10 at a height of 462.
    g.drawFittedText (overlayText, W / 2 - scaled (125), H / 2 - scaled (100), scaled (250), scaled (200),
                      juce::Justification::centred, scaled (10));
}

bool PluginProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = keyCodeOf (key);
    if (code == juce::KeyPress::escapeKey)
    {
        corvatris.setVisible (false);
        // Returning false lets the key go on to other handlers.
        return false;
    }

    switch (code)
    {
        // D opens the log file and K clears it, each only when a logger exists. Neither key is
        // consumed, and neither breaks the P-O-N-G sequence.
        case 'D':
            if (processor.logger != nullptr && processor.logger->logFile.existsAsFile())
                openWithDesktop (processor.logger->logFile);
            return false;

        case 'K':
            if (processor.logger != nullptr)
                processor.logger->clear();
            return false;

        // P starts the sequence P, O, N, G. Each later letter advances only from the step before
        // it, and any key without its own case ends the sequence.
        case 'P':
            pongKeyActive = true;
            pongKeyStep = 1;
            return true;

        case 'O':
            if (pongKeyActive && pongKeyStep == 1)
            {
                pongKeyStep = 2;
                return true;
            }
            pongKeyActive = false;
            return false;

        case 'N':
            if (pongKeyActive && pongKeyStep == 2)
            {
                pongKeyStep = 3;
                return true;
            }
            pongKeyActive = false;
            return false;

        case 'G':
        {
            const bool matched = pongKeyActive && pongKeyStep == 3;
            pongKeyActive = false;
            if (! matched)
                return false;
            // Pong opens on a view of 16 strips.
            masterPanel.clicked (3, 1);
            pong.setVisible (true);
            pong.setGameState (0);
            pong.grabKeyboardFocus();
            return true;
        }

        case 'T':
            // The first T starts the window, and when it ends onEnd clears the count, so all three
            // presses must fall inside it.
            if (tKeyCount == 0)
                tKeyWindow.startTimer (tKeyWindowMilliseconds);
            if (++tKeyCount >= 3)
            {
                tKeyWindow.stopTimer();
                // corvatris opens on a view of 8 strips.
                masterPanel.clicked (3, 0);
                corvatris.setVisible (true);
                corvatris.grabKeyboardFocus();
                tKeyCount = 0;
            }
            return true;

        default:
            pongKeyActive = false;
            pongKeyStep = 0;
            return false;
    }
}

void PluginProcessorEditor::resized()
{
    const float H = (float) getHeight();
    // A shown small section takes 150/462 of the height from the top; the fader proportions use
    // only what is left.
    const float e = smallSectionShown ? 150.0f * H / 462.0f : 0.0f;
    faderAreaHeight = H - e;
    masterColumnWidth = 5.0f * faderAreaHeight / 21.0f;
    stripWidth = 2.0f * faderAreaHeight / 21.0f;

    const auto display = displayArea();
    displayWidth = display.getWidth();
    displayHeight = display.getHeight();

    const int view = juce::jmax (1, (int) processor.viewSize);
    const float wanted = (float) view * stripWidth + masterColumnWidth;
    if (wanted > (float) displayWidth)
    {
        // When the view would be wider than the screen, the fader height is chosen so the width
        // just fits: a width of 1920 and a view of 32 give 1920*21/69 = 584.
        faderAreaHeight = (float) (displayWidth * 21 / (2 * view + 5));
        masterColumnWidth = 5.0f * faderAreaHeight / 21.0f;
        stripWidth = 2.0f * faderAreaHeight / 21.0f;
        const int oldHeight = getHeight();
        setBounds (getX(), getY(), (int) ((float) view * stripWidth + masterColumnWidth), (int) faderAreaHeight);
        // A new height has been laid out by the nested call; what is computed here belongs
        // to the old height and its small section.
        if (getHeight() != oldHeight)
            return;
    }
    else
    {
        // Otherwise the width follows the height and the view, replacing any width the user
        // dragged.
        setBounds (getX(), getY(), (int) wanted, getHeight());
    }

    const float F = faderAreaHeight;
    const float A = masterColumnWidth;
    const float B = stripWidth;
    const int W = getWidth();

    masterPanel.setBounds (0, 0, (int) A, (int) H);
    // The large panel sits under the small section, one pixel right of the master column; the
    // small panel takes the band above it.
    largePanel.setBounds ((int) (A + 1.0f), (int) e, (int) ((float) view * B), (int) F);
    smallPanel.setBounds ((int) (1.0f + A), 0, (int) ((float) view * B), (int) e);
    buildLabel.setBounds (0, (int) (H - 17.0f * F / 462.0f), (int) A, (int) (17.0f * F / 462.0f));
    buildLabel.setFont (juce::Font (9.0f * F / 462.0f, juce::Font::bold));
    transportLabel.setBounds (0, (int) (H - 50.0f * F / 462.0f), (int) A, (int) (25.0f * F / 462.0f));
    transportLabel.setFont (juce::Font (20.0f * F / 462.0f, juce::Font::bold));
    corvatris.setBounds (0, 0, W, (int) H);
    pong.setBounds (0, 0, W, (int) H);
    if (resizer != nullptr)
        resizer->setBounds ((int) ((float) W - 20.0f * H / 462.0f), (int) (H - 20.0f * H / 462.0f),
                            (int) (20.0f * H / 462.0f), (int) (20.0f * H / 462.0f));

    // The full height is stored so the next editor opens at it.
    processor.pluginSize = (int) H;
}

//==============================================================================
void PluginProcessorEditor::ValueTreeListener::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto parent = tree.getParent();
    // A tree with no parent gives -1, so no strip is updated and neither game moves.
    const int i = parent.isValid() ? parent.indexOf (tree) : -1;
    const int value = (int) tree.getProperty (property);
    const auto& name = property.toString();

    auto& large = editor.largePanel.largeStrips;
    if (i >= 0 && i < large.size())
        large[i]->updateProcessorData (name, value);

    auto& small = editor.smallPanel.smallStrips;
    // Channel 0's small level drives masterFader rather than small strip 0: the value goes into
    // its look and levelChanged is set for its timer.
    if (i == 0 && property == ChannelStateTree::smallLevelValue)
    {
        editor.smallPanel.masterFader.faderLook.consolePosition.store (value, std::memory_order_release);
        editor.smallPanel.masterFader.levelChanged.store (true, std::memory_order_release);
    }
    else if (i >= 0 && i < small.size())
    {
        small[i]->updateProcessorData (name, value);
    }

    // A type change is only stored and flagged here; the editor's next tick applies it.
    if (property == ChannelStateTree::consoleFaderDbValue)
        editor.steerGames (i, value);
    else if (property == ChannelStateTree::quonType && value != editor.editorQuonType.load())
    {
        editor.editorQuonType.store (value);
        editor.typeChanged.store (true, std::memory_order_release);
    }
}

//==============================================================================
// From where the faders stand now, so the first move steps the way it went.
void PluginProcessorEditor::takeGameReferences()
{
    // The flag is cleared first, so this runs once per game start.
    corvatris.faderMemoryReset = false;
    for (int c = 0; c < CorvatrisComponent::numChannels; ++c)
    {
        const auto child = processor.stateTree.getChild (c);
        // A missing position counts as 1023, which is 0 percent; a missing channel also gives 0.
        corvatris.faderMemory[c] = child.isValid() ? (int) percentOfTravel ((int) child.getProperty (ChannelStateTree::consoleFaderDbValue, 1023)) : 0;
    }
}

// The tree changes on the message thread, so the games are steered in place.
void PluginProcessorEditor::steerGames (int channel, int position)
{
    // References still pending from a game start are taken first, so this move is measured against
    // where the faders stood.
    if (corvatris.faderMemoryReset)
        takeGameReferences();

    const float level = percentOfTravel (position);

    if (corvatris.gameState == CorvatrisComponent::playing && juce::isPositiveAndBelow (channel, CorvatrisComponent::numChannels))
    {
        const int d = (int) (level - (float) corvatris.faderMemory[channel]);
        // Moves of 5 percent or less are ignored and the reference is kept, so slow moves add up:
        // from 40, a level of 44 does nothing, while 46.5 steps once and leaves 46.
        if (std::abs (d) > 5)
        {
            corvatris.setPiece (d > 0 ? -1 : 1, corvatris.rotation, false);   // up: left
            corvatris.faderMemory[channel] = (int) level;
        }
    }

    if (pong.gameState == PongComponent::play && channel >= 0)
    {
        // The first fader to move takes the left paddle; in two-player games the next different
        // fader takes the right.
        if (pong.firstFader == -1)
            pong.firstFader = channel;
        if (pong.twoPlayers && pong.secondFader == -1 && channel != pong.firstFader)
            pong.secondFader = channel;

        auto move = [this, level] (juce::ImageComponent& paddle)
        {
            const int h = paddle.getHeight();
            // Level 0 puts the paddle's top at fieldTop plus fieldHeight less its height, which is
            // the bottom; level 97 puts it at fieldTop.
            const int y = (int) std::floor (pong.fieldTop + (float) (pong.fieldHeight - h) * (1.0f - level / 97.0f));
            paddle.setBounds (paddle.getX(), y, paddle.getWidth(), h);
        };

        if (channel == pong.firstFader)
            move (pong.leftPaddle);
        else if (channel == pong.secondFader)
            move (pong.rightPaddle);
    }
}
