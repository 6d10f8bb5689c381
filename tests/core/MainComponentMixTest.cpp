#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "core/MidiPorts.h"
#include "support/TestEnvironment.h"
#include "support/ControllerRig.h"

#include <vector>

// The scene table, the mix document, the scene sequence, the test pattern
// and the strip refresh, driven through the controller with its timers
// stopped and a fake MIDI output standing for the interface.
namespace
{
using Bytes = std::vector<uint8_t>;

juce::String hex (const Bytes& b)
{
    juce::String s;
    for (auto v : b)
        s << juce::String::toHexString ((int) v).paddedLeft ('0', 2) << " ";
    return s.trimEnd();
}

void appendNotePair (Bytes& b, int address, int position, int cut)
{
    const auto p = (uint8_t) position;
    b.insert (b.end(), { 0x98, 0x00, (uint8_t) (0x20 | (cut ? 0x08 : 0) | (position >> 7)),
                         0x88, (uint8_t) address, (uint8_t) (p & 0x7f) });
}

class ControllerMix : public ::testing::Test, protected testsupport::ControllerRig
{
protected:
    void SetUp() override
    {
        openInterfaceOutput();
        ASSERT_EQ (c->statusView.numOpenOutputs(), 1);
        c->cycleCounter = MainComponent::cycleTop;
    }

    Bytes sent() { return sentBytes(); }

    /** The message tick that reloads the redraw countdown, where store, clear and reset run. */
    void sequenceTick()
    {
        c->redrawCountdown = 0;
        c->timerCallback();
    }

    /** The mix document as written: UTF-8 without a byte-order mark, CR LF line ends, JSON. */
    juce::var writtenDocument()
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (c->mixTargetFile.loadFileAsData (bytes));
        const auto* d = static_cast<const uint8_t*> (bytes.getData());
        EXPECT_GT (bytes.getSize(), 3u);
        EXPECT_FALSE (d[0] == 0xef && d[1] == 0xbb && d[2] == 0xbf);

        int lineEnds = 0;
        for (size_t i = 0; i < bytes.getSize(); ++i)
            if (d[i] == '\n')
            {
                ++lineEnds;
                EXPECT_TRUE (i > 0 && d[i - 1] == '\r') << "a line end without CR at byte " << i;
            }
        EXPECT_GT (lineEnds, 64);

        const auto text = bytes.toString();

        juce::var parsed;
        EXPECT_TRUE (juce::JSON::parse (text, parsed).wasOk());
        return parsed;
    }

    void writeDocument (const juce::String& text) { ASSERT_TRUE (c->mixTargetFile.replaceWithText (text)); }
};

juce::String documentWithScenes (int scenes, int channels, int volume, int cut)
{
    juce::String s ("{\"title\":\"Big\",\"data\":[");
    for (int r = 0; r < scenes; ++r)
    {
        s << (r ? "," : "") << "{\"index\":" << (r + 1) << ",\"channel\":[";
        for (int ch = 0; ch < channels; ++ch)
            s << (ch ? "," : "") << "{\"cut\":" << cut << ",\"volume\":" << volume << "}";
        s << "]}";
    }
    return s + "]}";
}
} // namespace

TEST_F (ControllerMix, StoreClearAndRecallDumpRewriteTheMixDocument)
{
    writeDocument (R"({"filename":"song.json","title":"Song","date":1700000000000,"titles":[],"data":[]})");
    c->systemSize = 16;
    for (int ch = 0; ch < 16; ++ch)
    {
        c->consoleState.channelPosition[(size_t) ch] = 100 + ch;
        c->consoleState.channelCut[(size_t) ch] = (juce::uint8) (ch % 2);
    }
    c->consoleState.channelPosition[20] = 5;   // beyond the system: not stored

    auto& panel = c->mixView.scenePanel;
    panel.selectedSlot = 13;
    panel.saveArmed = 1;
    c->setRecallSequenceState (MainComponent::sceneStore);
    sequenceTick();

    EXPECT_EQ (c->recallSequenceState.load(), MainComponent::sceneIdle);
    EXPECT_EQ (panel.storedSlots[13], 1);
    EXPECT_EQ (panel.saveArmed, 0);
    EXPECT_TRUE (c->fileView.mixList.unsavedChanges);

    auto doc = writtenDocument();
    const auto& keys = doc.getDynamicObject()->getProperties();
    const char* expectedKeys[] = { "filename", "title", "artist", "customer", "producer", "date", "comments", "titles", "data" };
    ASSERT_EQ (keys.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (keys.getName (i).toString(), expectedKeys[i]);
    EXPECT_EQ (doc["filename"].toString(), "song.json");
    EXPECT_TRUE (doc["artist"].isVoid());
    EXPECT_EQ ((juce::int64) doc["date"], 1700000000000);
    EXPECT_EQ (doc["titles"].size(), 72);   // the panel's bank names and scene titles
    ASSERT_EQ (doc["data"].size(), 64);
    EXPECT_EQ ((int) doc["data"][13]["index"], 14);
    EXPECT_EQ ((int) doc["data"][13]["channel"][3]["volume"], 103);
    EXPECT_EQ ((int) doc["data"][13]["channel"][3]["cut"], 1);
    EXPECT_EQ ((int) doc["data"][13]["channel"][20]["volume"], 1023);
    EXPECT_EQ ((int) doc["data"][12]["channel"][3]["volume"], 1023);
    EXPECT_EQ (c->fileView.saveForm.mixDataText, juce::JSON::toString (doc["data"]));

    // Clear scene 13 (bank B, scene 6).
    panel.eraseArmed = 1;
    panel.textButtons[5]->setButtonText ("6*");
    c->setRecallSequenceState (MainComponent::sceneClear);
    sequenceTick();

    EXPECT_EQ (panel.storedSlots[13], 0);
    EXPECT_EQ (panel.eraseArmed, 0);
    EXPECT_EQ (panel.textButtons[5]->getButtonText(), "6");
    doc = writtenDocument();
    EXPECT_EQ ((int) doc["data"][13]["channel"][3]["volume"], 1023);
    EXPECT_EQ ((int) doc["data"][13]["channel"][3]["cut"], 0);
    EXPECT_EQ (doc["title"].toString(), "Song");

    // The end of a recall dump writes the document as well.
    c->mixScenes[0][1] = { 222, 1 };
    c->decoderActions.finishRecallDump ({});
    doc = writtenDocument();
    EXPECT_EQ ((int) doc["data"][0]["channel"][1]["volume"], 222);
    EXPECT_EQ ((int) doc["data"][0]["channel"][1]["cut"], 1);
}

TEST_F (ControllerMix, LoadingShortOversizedAndBrokenDocuments)
{
    c->systemSize = 16;
    auto& panel = c->mixView.scenePanel;
    for (auto& row : c->mixScenes)
        row.fill ({ 5, 1 });
    c->recallSequenceState = MainComponent::sceneRecall;

    writeDocument (R"({"data":[{"channel":[{"cut":0,"volume":300},{"cut":1,"volume":1023}]},
                              {"channel":[{"cut":0,"volume":0}]}]})");
    c->loadMixTarget();
    EXPECT_EQ (c->mixScenes[0][0].volume, 300);
    EXPECT_EQ (c->mixScenes[0][1].cut, 1);
    EXPECT_EQ (c->mixScenes[0][2].volume, 1023);   // reset, not in the document
    EXPECT_EQ (c->mixScenes[0][2].cut, 0);
    EXPECT_EQ (c->mixScenes[1][0].volume, 0);
    EXPECT_EQ (c->mixScenes[40][15].volume, 1023);
    EXPECT_EQ (c->mixScenes[0][20].volume, 5);     // beyond the system: left alone
    EXPECT_EQ (panel.storedSlots[0], 1);
    EXPECT_EQ (panel.storedSlots[1], 0);           // volume 0 without cut is no data
    EXPECT_EQ (c->recallSequenceState.load(), MainComponent::sceneIdle);
    EXPECT_EQ (panel.currentBank, 0);

    // 70 scenes of 100 channels with levels and cuts out of range.
    writeDocument (documentWithScenes (70, 100, 4000, 3));
    c->loadMixTarget();
    EXPECT_EQ (c->mixScenes[63][95].volume, 1023);
    EXPECT_EQ (c->mixScenes[63][95].cut, 1);
    EXPECT_EQ (panel.storedSlots[63], 1);

    writeDocument ("{\"data\": [ {\"channel\": ");
    c->loadMixTarget();
    EXPECT_EQ (c->mixScenes[63][3].cut, 0);
    EXPECT_EQ (c->mixScenes[0][0].volume, 1023);
    for (int s : panel.storedSlots)
        EXPECT_EQ (s, 0);

    // A recall snapshot made current brings its mix data and title.
    ASSERT_TRUE (c->recallTargetFile.replaceWithText (
        R"({"title":"Recall A","mix":{"data":[{"index":1,"channel":[{"cut":1,"volume":600}]}]}})"));
    c->fileView.requestCode = FileViewComponent::recallSnapshotLoaded;
    c->openMixDocument();
    EXPECT_EQ (c->mixScenes[0][0].volume, 600);
    EXPECT_EQ (panel.mixSetTitle, "Recall A");
    EXPECT_EQ (panel.storedSlots[0], 1);
}

TEST_F (ControllerMix, AFailedWriteIsReportedAndLogged)
{
    const auto blocker = scratch.dir.getChildFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    c->mixTargetFile = blocker.getChildFile ("mixTarget.json");

    EXPECT_FALSE (c->saveMixFile());
    EXPECT_TRUE (blocker.existsAsFile());
    EXPECT_EQ (blocker.loadFileAsString(), "x");

    const auto log = scratch.dir.getChildFile ("shared").findChildFiles (juce::File::findFiles, true, "corvala.log");
    ASSERT_FALSE (log.isEmpty());
    EXPECT_TRUE (log[0].loadFileAsString().contains ("Failed to write mix document"));
}

TEST_F (ControllerMix, RecallSendsTheCommandThenOneNotePairPerMappedFader)
{
    c->systemSize = 8;
    c->queues.setFaderAddress (3, MidiOutMessages::noFaderAddress);
    c->queues.setFaderAddress (5, 40);
    for (int ch = 0; ch < 8; ++ch)
        c->mixScenes[9][(size_t) ch] = { (juce::uint16) (130 * ch + 5), (juce::uint8) (ch % 2) };

    auto& panel = c->mixView.scenePanel;
    panel.selectedSlot = 9;
    c->setRecallSequenceState (MainComponent::sceneRecall);
    panel.selectedSlot = 2;   // the slot at the time of the request counts

    // It waits while the test pattern runs.
    c->testPatternRunning = true;
    c->systemSize = 0;   // no test steps either: nothing moves
    hiResTicks (10);
    c->systemSize = 8;
    c->testPatternRunning = false;
    EXPECT_TRUE (sent().empty());

    hiResTicks (62);

    Bytes expected { 0xb1, 0x63, 0x20, 0xb1, 0x62, 116, 0xb1, 0x06, 0x00, 0xb1, 0x26, 0x02 };
    for (int ch = 0; ch < 8; ++ch)
        if (ch != 3)
            appendNotePair (expected, ch == 5 ? 40 : ch, 130 * ch + 5, ch % 2);
    EXPECT_EQ (hex (sent()), hex (expected));
    EXPECT_EQ (c->recallSequenceState.load(), MainComponent::sceneIdle);

    EXPECT_EQ (c->consoleState.stripChanged[0].load(), 1);
    EXPECT_EQ (c->consoleState.stripChanged[3].load(), 0);   // nothing sent, nothing to redraw
}

TEST_F (ControllerMix, RecallIsIdleAgainAfterTwentyNineCalls)
{
    c->systemSize = 8;
    c->setRecallSequenceState (MainComponent::sceneRecall);
    for (int call = 1; call <= 29; ++call)
    {
        ASSERT_EQ (c->recallSequenceState.load(), MainComponent::sceneRecall) << "call " << call;
        c->runRecallSequence();
    }
    EXPECT_EQ (c->recallSequenceState.load(), MainComponent::sceneIdle);
    EXPECT_EQ (c->queues.CommandQueue.getCount(), 1);
    EXPECT_EQ (c->queues.DirectPositionQueue.getCount(), 8);
}

TEST_F (ControllerMix, AnInterruptedRecallStartsAgainFromItsCommand)
{
    c->systemSize = 8;
    c->setRecallSequenceState (MainComponent::sceneRecall);
    for (int call = 0; call < 5; ++call)
        c->runRecallSequence();   // command, positions, waiting

    // A clear requested meanwhile ends the recall; the pages write the state directly.
    c->recallSequenceState = MainComponent::sceneClear;
    sequenceTick();
    ASSERT_EQ (c->recallSequenceState.load(), MainComponent::sceneIdle);

    c->recallSequenceState = MainComponent::sceneRecall;
    c->runRecallSequence();
    c->runRecallSequence();
    EXPECT_EQ (c->queues.CommandQueue.getCount(), 2);
    EXPECT_EQ (c->queues.DirectPositionQueue.getCount(), 16);
}

TEST_F (ControllerMix, TestPatternStepsOncePerCycleThroughTheAddressMap)
{
    c->systemSize = 8;
    c->queues.setFaderAddress (2, MidiOutMessages::noFaderAddress);
    c->setTestSwitches ({ 1, 1, 1, 0, 0, 0, 0 });   // square wave, phase held at 0
    c->testPatternRunning = true;

    hiResTicks (31);

    Bytes expected;
    for (int g = 0; g < 8; ++g)
        if (g != 2)
            appendNotePair (expected, g, g < 5 ? 51 : 971, g < 5 ? 0 : 1);
    EXPECT_EQ (hex (sent()), hex (expected));   // a second step would send them again

    EXPECT_EQ (c->consoleState.channelPosition[2].load(), 51);   // recorded though not sent
    EXPECT_EQ (c->consoleState.stripChanged[2].load(), 0);
    EXPECT_EQ (c->consoleState.stripChanged[6].load(), 1);
    EXPECT_TRUE (c->pluginFaderData.isLevelChanged (6));
}

TEST_F (ControllerMix, RefreshCarriesOnlyMarkedStripsToThePages)
{
    c->systemSize = 16;
    auto& panel = c->mixView.largePanel;
    ASSERT_GE (panel.sliders.size(), 16);
    ASSERT_GE (c->mixEditor.blocks.size(), 1);

    auto& state = c->consoleState;
    state.channelPosition[2] = 100;
    state.channelMode[2] = 1;
    state.channelCut[2] = 1;        // mode 1 shows the console's cut
    state.channelPosition[5] = 900;
    state.channelMode[5] = 3;
    state.channelCut[5] = 1;        // mode 3 shows the DAW's cut, which is off
    state.channelPosition[3] = 300; // changed but not marked
    const auto unmarkedRaw = panel.rawPosition[3];
    const auto unmarkedLevel = c->mixEditor.blocks[0]->faders[3]->level;

    auto& pong = c->mixView.pongGame;
    pong.gameState = PongComponent::play;
    pong.firstFader = pong.secondFader = -1;
    pong.twoPlayers = false;

    state.stripChanged[2] = 1;
    state.stripChanged[5] = 1;
    c->refreshChangedStrips();

    EXPECT_EQ (panel.rawPosition[2], 100);
    EXPECT_EQ (panel.rawPosition[5], 900);
    EXPECT_EQ (panel.rawPosition[3], unmarkedRaw);
    EXPECT_EQ (panel.cutShown[2], 1);
    EXPECT_TRUE (panel.muteLabels[2]->cutShown);
    EXPECT_EQ (panel.cutShown[5], 0);
    EXPECT_FALSE (panel.muteLabels[5]->cutShown);
    EXPECT_FLOAT_EQ (c->mixEditor.blocks[0]->faders[2]->level, 923.0f / 1024.0f);
    EXPECT_EQ (c->mixEditor.blocks[0]->faders[3]->level, unmarkedLevel);
    EXPECT_EQ (state.stripChanged[2].load(), 0);
    EXPECT_EQ (state.stripChanged[5].load(), 0);

    // The first refreshed strip steers pong; one player only.
    EXPECT_EQ (pong.firstFader, 2);
    EXPECT_EQ (pong.secondFader, -1);

    // While the test runs, a strip without a level request shows what the test sent.
    c->testPatternRunning = true;
    c->testPattern.testLevel[4] = 1023;
    c->testPattern.testCut[4] = 1;
    state.stripChanged[4] = 1;
    c->refreshChangedStrips();
    EXPECT_EQ (panel.rawPosition[4], 1023);
    EXPECT_FLOAT_EQ (panel.sliders[4]->level, 0.0f);
    EXPECT_EQ (panel.cutShown[4], 1);
}

TEST_F (ControllerMix, GamesFollowTheShownLevels)
{
    // Falling blocks: a move of 6 percent from the reference shifts the piece, 5 does not.
    auto& blocks = c->mixView.corvatrisGame;
    blocks.start (0);
    c->mixView.largePanel.sliders[2]->level = 50.0f;
    c->steerGames (2, 50.0f);   // takes the references
    EXPECT_FALSE (blocks.faderMemoryReset);
    const int start = blocks.piecePosition;
    c->steerGames (2, 55.9f);
    EXPECT_EQ (blocks.piecePosition, start);
    c->steerGames (2, 56.0f);
    EXPECT_EQ (blocks.piecePosition, start + 1);
    c->steerGames (2, 49.5f);
    EXPECT_EQ (blocks.piecePosition, start);
    blocks.stop();

    // Pong with two players: the first two faders claim the paddles, a third moves nothing.
    auto& pong = c->mixView.pongGame;
    pong.gameState = PongComponent::play;
    pong.twoPlayers = true;
    pong.firstFader = pong.secondFader = -1;
    pong.fieldTop = 20.0f;
    pong.fieldHeight = 400;
    pong.leftPaddle.setBounds (5, 100, 10, 80);
    pong.rightPaddle.setBounds (500, 100, 10, 80);
    c->steerGames (7, 97.0f);
    c->steerGames (9, 0.0f);
    c->steerGames (11, 50.0f);
    EXPECT_EQ (pong.firstFader, 7);
    EXPECT_EQ (pong.secondFader, 9);
    EXPECT_EQ (pong.leftPaddle.getBounds(), juce::Rectangle<int> (5, 20, 10, 80));     // at the top
    EXPECT_EQ (pong.rightPaddle.getBounds(), juce::Rectangle<int> (500, 340, 10, 80)); // at the bottom

    // Breakout: every fader steers; 97 percent reaches the right end.
    auto& brick = c->mixView.brickGame;
    brick.gameState = BlockComponent::playing;
    brick.fieldLeft = 10.0f;
    brick.fieldWidth = 970;
    brick.paddle.setBounds (0, 600, 100, 12);
    c->steerGames (40, 97.0f);
    EXPECT_EQ (brick.paddle.getBounds(), juce::Rectangle<int> (880, 600, 100, 12));
    c->steerGames (3, 0.0f);
    EXPECT_EQ (brick.paddle.getX(), 10);
}

TEST_F (ControllerMix, ANewHighScoreIsSavedAndReadBackAtTheNextStart)
{
    // The start-up's own change messages (the test panel's first settings)
    // are delivered first: a later change before delivery wins the relay.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    auto& game = c->mixView.corvatrisGame;
    game.start (0);
    game.score = 2468;
    for (auto cell : { 13, 14, 15, 16, 24, 25, 26 })
        game.boardCells[cell]->setVisible (true); // the next piece cannot spawn
    game.currentCells.clear();
    game.setNextPiece();
    ASSERT_EQ (game.gameState, CorvatrisComponent::gameOver);

    // The game tells the mix page, which asks the controller to save.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    auto xml = juce::parseXML (shared.getChildFile ("Corvala/Default files/corvala.cfg"));
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByName ("SYSTEMHIGHSCORE"), nullptr);
    EXPECT_EQ (xml->getChildByName ("SYSTEMHIGHSCORE")->getIntAttribute ("Highscore"), 2468);

    c.reset();
    c = std::make_unique<MainComponent>();
    EXPECT_EQ (c->mixView.corvatrisGame.highScore, 2468);
}
