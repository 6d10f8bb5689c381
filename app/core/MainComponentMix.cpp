// The mix documents and scene table, the strip refresh, the fader test
// patterns and the scene recall sequence.
#include "core/MainComponent.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeFileWriter.h"

namespace
{
// Handed to selectBank after every reset and load, so the scene panel comes back on its first bank
// whatever bank was showing before.
constexpr int firstBankButton = 8;   // the scene panel's bank buttons are 8..15 (A..H)

// Clamps the console size into 0..numChannels so per-channel loops never index past a scene row; a
// zero or negative size makes those loops run zero times.
int configuredChannels (int systemSize) noexcept
{
    return juce::jlimit (0, MixDocument::numChannels, systemSize);
}

// A selected slot of -1 becomes scene 0 and one past the table becomes the last scene, so the
// index into mixScenes stays in range.
int boundedScene (int slot) noexcept
{
    return juce::jlimit (0, MixDocument::numScenes - 1, slot);
}

/** The fader's percentage from the top of its travel, as the level displays show it. */
float percentFromTop (int position) noexcept
{
    // Position 1023 gives 0 and position 0 gives 1023 * 100 / 1024, about 99.9, so full travel
    // never reads 100; positions above 1023 come out negative.
    return (float) (1023 - position) * 100.0f / 1024.0f;
}

// Records the shown cut for in-range strips and repaints the strip's mute label only when its
// shown state flips, so refreshing an unchanged strip costs no repaint.
void showCut (MixViewPanel& panel, int strip, juce::uint8 cut)
{
    if (juce::isPositiveAndBelow (strip, MixViewPanel::maxStrips))
        panel.cutShown[strip] = cut;

    if (auto* label = panel.muteLabels[strip]; label != nullptr && label->cutShown != (cut != 0))
    {
        label->cutShown = cut != 0;
        label->repaint();
    }
}
} // namespace

//==============================================================================
// Mix documents
void MainComponent::resetMixScenes()
{
    {
        // The spin lock covers only the table reset; the panel is touched afterwards, outside it.
        const juce::SpinLock::ScopedLockType sl (mixScenesLock);
        MixDocument::resetScenes (mixScenes, systemSize);
    }

    auto& panel = mixView.scenePanel;
    // Every slot is marked empty, so no scene button shows stored content after the reset.
    std::fill (std::begin (panel.storedSlots), std::end (panel.storedSlots), 0);
    panel.newMixPending = 0;
    panel.selectBank (firstBankButton);
    // Any recall in flight starts over at its command, and a pending store, clear or new-mix
    // request is dropped.
    recallRestart = true;
    recallSequenceState = sceneIdle;
}

void MainComponent::loadMixTarget()
{
    // Resetting first means scenes absent from the file come back empty instead of keeping the
    // previous mix's values.
    resetMixScenes();
    // A file without a "data" property yields a void var, so readMixTargetData marks no slots as
    // stored.
    readMixTargetData (BoundedJsonReader::readFile (mixTargetFile).getProperty ("data", {}));
}

void MainComponent::readMixTargetData (const juce::var& data)
{
    MixDocument::StoredFlags stored;
    {
        const juce::SpinLock::ScopedLockType sl (mixScenesLock);
        // Only the table read runs under the lock; the returned per-scene flags are applied to the
        // panel afterwards.
        stored = MixDocument::readSceneData (data, mixScenes);
    }

    auto& panel = mixView.scenePanel;
    // Only rows that both the array and the table have are copied into the panel: a three-row
    // array sets slots 0..2 and the rest keep what the caller's resetMixScenes left, since this
    // method does not reset on its own.
    const int rows = data.isArray() ? juce::jmin (MixDocument::numScenes, data.size()) : 0;
    for (int i = 0; i < rows; ++i)
        panel.storedSlots[i] = stored[(size_t) i] ? 1 : 0;

    panel.selectBank (firstBankButton);
}

bool MainComponent::saveMixFile()
{
    // The document now on disk is handed to buildDocument along with the bank names, scene titles
    // and the scene copy.
    const auto current = BoundedJsonReader::readFile (mixTargetFile);

    // Copied first: building the document allocates, the lock is kept short.
    MixDocument::SceneTable scenes;
    {
        const juce::SpinLock::ScopedLockType sl (mixScenesLock);
        scenes = mixScenes;
    }

    const auto& panel = mixView.scenePanel;
    const auto document = MixDocument::buildDocument (current, panel.bankNames, panel.sceneTitles, scenes);

    // The snapshot page's next mix save stores this data.
    fileView.saveForm.mixDataText = juce::JSON::toString (document.getProperty ("data", {}));

    // A default-constructed File means no target was chosen; that counts as a failed write, is
    // logged and returns false, while mixDataText above has still been updated.
    if (mixTargetFile == juce::File()
        || ! SafeFileWriter::writeText (mixTargetFile, SafeFileWriter::jsonText (document)))
    {
        logger.logMessage ("Failed to write mix document " + mixTargetFile.getFullPathName());
        return false;
    }
    return true;
}

void MainComponent::openMixDocument()
{
    auto& panel = mixView.scenePanel;

    // The file page sets requestCode before its change message; each case reads it once here.
    switch (fileView.requestCode)
    {
        case FileViewComponent::mixSnapshotLoaded:
            // Scenes come from mixTargetFile, then the titles reload and the configuration is
            // saved.
            loadMixTarget();
            panel.loadSceneTitles();
            saveConfig();
            break;

        case FileViewComponent::recallSnapshotLoaded:
        {
            recallView.loadRecallData();
            panel.loadSceneTitles();
            // For a recall snapshot the scenes are taken from the snapshot's own "mix" then "data"
            // section, not from mixTargetFile; a missing section leaves every scene empty after
            // this reset.
            resetMixScenes();
            const auto snapshot = BoundedJsonReader::readFile (recallTargetFile);
            readMixTargetData (snapshot.getProperty ("mix", {}).getProperty ("data", {}));
            // A snapshot without a title shows an empty title.
            panel.mixSetTitle = snapshot.getProperty ("title", {}).toString();
            panel.repaint();
            break;
        }

        case FileViewComponent::folderChosen:
            saveConfig();
            break;

        case FileViewComponent::formClosed:
            topMenu.setSelectedTab (0);
            manageTopMenuBar();
            break;

        default:
            break;
    }
}

//==============================================================================
// Scene sequence
void MainComponent::setRecallSequenceState (int state)
{
    // The slot is captured now; a recall reads recallScene again at its fader step, when it copies
    // the row.
    recallScene = boundedScene (mixView.scenePanel.selectedSlot);
    // A recall interrupted by a newer request starts again from its command.
    recallRestart = true;
    // Out-of-range states collapse to the nearest end of the sceneIdle..sceneNewMix range instead
    // of being stored raw.
    recallSequenceState = (juce::uint8) juce::jlimit ((int) sceneIdle, (int) sceneNewMix, state);
}

void MainComponent::runRecallSequence()
{
    // Loaded once so every branch below judges the same state even if another thread changes it
    // meanwhile.
    const auto state = recallSequenceState.load();

    // Recall steps are not limited to the message thread; each call advances the recall by one
    // step and returns.
    if (state == sceneRecall)
    {
        runSceneRecallStep();
        return;
    }

    // Store, clear and reset touch the pages: message thread only.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // A recall this request cut short starts again from its command next time.
    recallRestart = true;

    // Store and clear use the slot selected at this moment, not the one captured in
    // setRecallSequenceState.
    const int scene = boundedScene (mixView.scenePanel.selectedSlot);
    // storeScene and clearScene set the state back to idle themselves, and resetForNewMix does so
    // through resetMixScenes, so each request runs once.
    if (state == sceneStore)
        storeScene (scene);
    else if (state == sceneClear)
        clearScene (scene);
    else if (state == sceneNewMix)
        resetForNewMix();
}

// Returns false when the fader has no hardware address or the queue refuses the message; only on
// success are the level and strip marked for the next refresh.
bool MainComponent::queueDirectPosition (int fader, int position, int cut)
{
    // A fader without an electrical slot gets nothing, and so no redraw request.
    if (queues.getFaderAddress (fader) == MidiOutMessages::noFaderAddress)
        return false;

    // The position is clamped to 0..maxPosition and any nonzero cut is sent as 1.
    if (! queues.DirectPositionQueue.push ((juce::uint32) fader,
                                           (juce::uint32) juce::jlimit (0, ConsoleState::maxPosition, position),
                                           cut != 0 ? 1u : 0u, 0u))
        return false;

    // The release store below pairs with the acquire load in refreshChangedStrips that picks this
    // strip up.
    pluginFaderData.markLevelChanged (fader);
    consoleState.stripChanged[(size_t) fader].store (1, std::memory_order_release);
    return true;
}

// Advances one step per call: 0 queues the recall command, 1 queues every configured fader's
// stored level, 2 counts recallWait down, and the last returns to idle; with recallWaitTicks of 3
// a recall takes 1 + 1 + 4 + 1 = 7 calls.
void MainComponent::runSceneRecallStep()
{
    // exchange consumes the restart request exactly once, so a newer request restarts the sequence
    // at step 0 even in the middle of the wait.
    if (recallRestart.exchange (false))
        recallStep = 0;

    switch (recallStep)
    {
        case 0:
            MidiOutQueues::queueControlCommand (queues.CommandQueue, recallCommand, recallCommandValue);
            recallWait = recallWaitTicks;
            recallStep = 1;
            break;

        case 1:
        {
            MixDocument::SceneRow row;
            {
                const juce::SpinLock::ScopedLockType sl (mixScenesLock);
                // The row is copied under the lock so the per-fader queueing below runs without
                // holding it.
                row = mixScenes[(size_t) boundedScene (recallScene.load())];
            }
            // Faders without an address, or refused by a full queue, are skipped silently; the
            // sequence moves on regardless.
            for (int c = 0; c < configuredChannels (systemSize); ++c)
                queueDirectPosition (c, row[(size_t) c].volume, row[(size_t) c].cut);

            recallWait = recallWaitTicks;
            recallStep = 2;
            break;
        }

        case 2:
            if (recallWait != 0)
                --recallWait;
            else
                recallStep = 3;
            break;

        default:
        {
            recallStep = 0;
            // A newer request made meanwhile stays pending.
            auto expected = sceneRecall;
            recallSequenceState.compare_exchange_strong (expected, sceneIdle);
            break;
        }
    }
}

// runRecallSequence passes a scene already clamped by boundedScene.
void MainComponent::storeScene (int scene)
{
    {
        const juce::SpinLock::ScopedLockType sl (mixScenesLock);
        auto& row = mixScenes[(size_t) scene];
        // Channels past the configured size keep whatever the row held before.
        for (int c = 0; c < configuredChannels (systemSize); ++c)
        {
            row[(size_t) c].volume = (juce::uint16) juce::jlimit (0, ConsoleState::maxPosition,
                                                                  consoleState.channelPosition[(size_t) c].load());
            row[(size_t) c].cut = consoleState.channelCut[(size_t) c].load() != 0 ? 1 : 0;
        }
    }

    auto& panel = mixView.scenePanel;
    panel.storedSlots[scene] = 1;
    // A latched save button stays armed for the next store; an unlatched one disarms after this
    // one.
    if (! panel.saveLatched)
        panel.saveArmed = 0;

    panel.updateSceneButtons();
    recallSequenceState = sceneIdle;
    fileView.mixList.unsavedChanges = true;
    // The return value is ignored here; saveMixFile logs its own failure.
    saveMixFile();
}

void MainComponent::clearScene (int scene)
{
    {
        const juce::SpinLock::ScopedLockType sl (mixScenesLock);
        auto& row = mixScenes[(size_t) scene];
        // Each configured cell returns to a default MixSceneCell; the rest of the row is left
        // alone.
        for (int c = 0; c < configuredChannels (systemSize); ++c)
            row[(size_t) c] = MixSceneCell {};
    }

    auto& panel = mixView.scenePanel;
    panel.storedSlots[scene] = 0;
    if (! panel.eraseLatched)
        panel.eraseArmed = 0;

    panel.updateSceneButtons();
    recallSequenceState = sceneIdle;
    fileView.mixList.unsavedChanges = true;

    // The slot's button within its bank: if a bank held eight scenes, scene 11 would map to button
    // 3, labelled "4".
    const int button = scene % MixScenePanel::scenesPerBank;
    if (auto* sceneButton = panel.textButtons[button])
    {
        const auto digit = juce::String (button + 1);
        // The label is set and repainted only when it differs.
        if (sceneButton->getButtonText() != digit)
        {
            sceneButton->setButtonText (digit);
            sceneButton->repaint();
        }
    }

    saveMixFile();
}

// Every load button goes back to "Load" in white and no row counts as loaded, then the scene table
// and panel are reset.
void MainComponent::resetForNewMix()
{
    auto& list = fileView.mixList;
    for (auto* load : list.loadButtons)
    {
        if (load->getButtonText() != "Load")
        {
            load->setButtonText ("Load");
            load->repaint();
        }
        load->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }
    list.loadedRow = -1;

    resetMixScenes();
}

//==============================================================================
// Fader test patterns
void MainComponent::setTestSwitches (const std::array<int, FaderTestPattern::numSwitches>& switches)
{
    // Forwards to the pointer overload with the array's fixed count.
    setTestSwitches (switches.data(), (int) switches.size());
}

void MainComponent::setTestSwitches (const int* values, int count)
{
    testPattern.setSwitches (FaderTestPattern::Switches::fromList (values, count));
}

void MainComponent::runTestPatternStep()
{
    // Each move first stores the position in consoleState, so the strip refresh reads the test
    // position, then queues it; the callback returns queueDirectPosition's success flag.
    testPattern.step (systemSize, [this] (const FaderTestPattern::Move& move)
    {
        consoleState.channelPosition[(size_t) move.strip].store (move.position);
        return queueDirectPosition (move.strip, move.position, move.cut);
    });
}

//==============================================================================
// Strip refresh: the marked strips' state carried to the pages, and the
// faders steering whichever game is playing.
void MainComponent::refreshChangedStrips()
{
    // Only strips marked changed, or whose plugin level changed, are refreshed.
    auto& panel = mixView.largePanel;
    const bool testRuns = testPatternRunning.load();
    const RepaintGatherer::Scope gatherRepaints (panel.stripRepaints);

    for (int c = 0; c < configuredChannels (systemSize); ++c)
    {
        auto& stripFlag = consoleState.stripChanged[(size_t) c];
        // Acquire pairs with the release stores that mark strips.
        const bool stripMarked = stripFlag.load (std::memory_order_acquire) != 0;
        if (! stripMarked && ! pluginFaderData.isLevelChanged (c))
            continue;

        if (stripMarked)
        {
            const int position = consoleState.channelPosition[(size_t) c].load();
            const int mode = consoleState.channelMode[(size_t) c].load();
            panel.setFaderPosition (c, position);
            panel.setAutomationMode (c, mode);

            // Touch and read play the DAW's cut; the other modes show the console's.
            const bool dawCut = (mode & ~1) == 2;
            // Modes 2 and 3 both pass, since 3 & ~1 is 2; modes 0, 1 and 4 and up show the
            // console's cut.
            showCut (panel, c, dawCut ? (juce::uint8) (pluginFaderData.getCut (c) ? 1 : 0)
                                      : consoleState.channelCut[(size_t) c].load());

            // The layout editor keeps the level but does not draw it.
            if (auto* block = mixEditor.blocks[c / MidiOutQueues::faderBankSize])
                if (auto* fader = block->faders[c % MidiOutQueues::faderBankSize])
                    fader->level = (float) (1023 - position) / 1024.0f;

            // Only console type 1 mirrors positions onto the adjust page.
            if (consoleType == 1)
                adjustView.showFaderPosition (c, position);

            juce::uint8 expected = 1;
            // Clears the mark only if it is still set, after the strip's state has been carried to
            // the pages.
            stripFlag.compare_exchange_strong (expected, 0);
        }

        auto* slider = panel.sliders[c];

        // takeLevelChanged consumes the plugin flag; a DAW level change wins over the test level
        // for this strip in this pass.
        if (pluginFaderData.takeLevelChanged (c))
        {
            // The target is clamped before indexing displayCurve, so a stray plugin value cannot
            // read outside it.
            const int target = juce::jlimit (0, ConsoleState::maxPosition, pluginFaderData.getTarget (c));
            const float marker = percentFromTop (panel.displayCurve[(size_t) target]);
            if (slider != nullptr)
                slider->setDawLevel (marker);
        }
        else if (testRuns)
        {
            const auto level = testPattern.testLevel[(size_t) c].load (std::memory_order_acquire);
            if (juce::isPositiveAndBelow (c, MixViewPanel::maxStrips))
                panel.rawPosition[c] = level;
            if (slider != nullptr)
                slider->setLevel (juce::jmax (0.0f, percentFromTop (level)));
            showCut (panel, c, (juce::uint8) (testPattern.testCut[(size_t) c].load (std::memory_order_acquire) != 0));
        }

        // Every refreshed strip with a slider feeds its shown level to the games.
        if (slider != nullptr)
            steerGames (c, slider->level);
    }
}

void MainComponent::steerGames (int channel, float level)
{
    auto& blocks = mixView.corvatrisGame;
    if (blocks.gameState == CorvatrisComponent::playing)
    {
        // Reference levels in the same unit as the moves: the shown percentages.
        if (blocks.faderMemoryReset)
        {
            // On the first refresh after the reset flag, every slider's level becomes the
            // reference, so a game starts from the faders' current positions.
            for (int i = 0; i < CorvatrisComponent::numChannels; ++i)
                if (auto* s = mixView.largePanel.sliders[i])
                    blocks.faderMemory[i] = (int) s->level;
            blocks.faderMemoryReset = false;
        }

        if (juce::isPositiveAndBelow (channel, CorvatrisComponent::numChannels))
        {
            // A move of more than 5 percent shifts the piece one step and resets the reference:
            // with a reference of 40 and a level of 47, d is 7, the piece moves by +1 and the
            // reference becomes 47.
            const int d = (int) (level - (float) blocks.faderMemory[channel]);
            if (std::abs (d) > 5)
            {
                blocks.setPiece (d > 0 ? 1 : -1, blocks.rotation, false);
                blocks.faderMemory[channel] = (int) level;
            }
        }
    }

    auto& pong = mixView.pongGame;
    if (pong.gameState == PongComponent::play)
    {
        // The first fader that moves during play drives the left paddle; with two players, the
        // next different fader drives the right one.
        if (pong.firstFader == -1)
            pong.firstFader = channel;
        if (pong.twoPlayers && pong.secondFader == -1 && channel != pong.firstFader)
            pong.secondFader = channel;

        // 97 percent is full travel: 0 puts the paddle's bottom on the field's floor.
        auto movePaddle = [&] (juce::ImageComponent& paddle)
        {
            const int h = paddle.getHeight();
            // Level 0 puts y at fieldTop + fieldHeight - h, the floor; level 97 puts y at
            // fieldTop.
            const int y = (int) ((float) (pong.fieldHeight - h) * level / -97.0f + ((float) pong.fieldHeight + pong.fieldTop - (float) h));
            paddle.setBounds (paddle.getX(), y, paddle.getWidth(), h);
        };

        if (channel == pong.firstFader)
            movePaddle (pong.leftPaddle);
        else if (channel == pong.secondFader)
            movePaddle (pong.rightPaddle);
    }

    auto& brick = mixView.brickGame;
    if (brick.gameState == BlockComponent::playing)
    {
        auto& paddle = brick.paddle;
        // Level 0 puts the paddle at fieldLeft and level 97 at fieldLeft + fieldWidth minus its
        // own width.
        const int x = (int) ((float) (brick.fieldWidth - paddle.getWidth()) * level / 97.0f + brick.fieldLeft);
        paddle.setBounds (x, paddle.getY(), paddle.getWidth(), paddle.getHeight());
    }
}
