#include <gtest/gtest.h>

#include "editor/EditorRig.h"

// Console faders steer the two hidden games through the channel-state tree,
// in percent of fader travel as Corvala's feeder measures it.
namespace
{
using namespace editortest;

/** The position whose percentage of travel is at least `percent`. */
int positionAt (float percent)
{
    return (int) std::floor (1023.0f - percent * 1024.0f / 100.0f);
}
} // namespace

TEST (GameSteering, FallingPieceStepsPastTheThresholdFromTheCurrentFaders)
{
    EditorRig rig (16, 2);
    rig.p().updateValueTree (T::consoleFaderDbValue, 3, positionAt (50.5f));   // 50 % before the game
    rig.p().updateValueTree (T::consoleFaderDbValue, 4, 1023);
    auto& editor = rig.open();
    auto& game = editor.corvatris;
    game.start (0);
    rig.poll();                                 // the references are taken here
    EXPECT_FALSE (game.faderMemoryReset);
    EXPECT_EQ (game.faderMemory[3], 50);
    EXPECT_EQ (game.faderMemory[4], 0);         // at the bottom

    struct Step { int channel; float percent; int moved; };
    const Step steps[] = {
        { 3, 55.5f, 0 },    // 5 units up: nothing
        { 3, 56.5f, -1 },   // 6 up: one column left, reference 56
        { 3, 61.5f, 0 },    // 5 from the new reference: nothing
        { 3, 49.5f, 1 },    // 6 down (after 61 was not taken): right
        { 4, 3.0f, 0 },     // a fader at the bottom moving 3 units
        { 4, 7.0f, -1 },    // 7 up from its own reference
    };
    for (const auto& s : steps)
    {
        const int before = game.piecePosition;
        rig.p().updateValueTree (T::consoleFaderDbValue, s.channel, positionAt (s.percent));
        EXPECT_EQ (game.piecePosition - before, s.moved) << s.channel << " " << s.percent;
    }

    // No game, no steering.
    game.stop();
    const int before = game.piecePosition;
    rig.p().updateValueTree (T::consoleFaderDbValue, 3, 0);
    EXPECT_EQ (game.piecePosition, before);
}

TEST (GameSteering, PongPlayersAndPaddleEnds)
{
    EditorRig rig (16, 2);
    auto& editor = rig.open();
    editor.setSize (400, 462);
    auto& pong = editor.pong;
    pong.setBounds (0, 0, 400, 462);
    pong.newGame (true);
    pong.keyPressed (juce::KeyPress (' '));   // a key serves: the play screen
    pong.stopTimer (PongComponent::frameTimer);
    const int h = pong.leftPaddle.getHeight();
    ASSERT_GT (pong.fieldHeight, h);

    rig.p().updateValueTree (T::consoleFaderDbValue, 6, 1023);      // player 1, bottom
    EXPECT_EQ (pong.firstFader, 6);
    EXPECT_EQ (pong.leftPaddle.getY(), (int) std::floor (pong.fieldTop + (float) (pong.fieldHeight - h)));

    rig.p().updateValueTree (T::consoleFaderDbValue, 2, 30);        // player 2, p = 97: the top
    EXPECT_EQ (pong.secondFader, 2);
    EXPECT_EQ (pong.rightPaddle.getY(), (int) std::floor (pong.fieldTop + (float) (pong.fieldHeight - h) * (1.0f - (993.0f * 100.0f / 1024.0f) / 97.0f)));
    EXPECT_NEAR (pong.rightPaddle.getY(), pong.fieldTop, 1.0f);

    rig.p().updateValueTree (T::consoleFaderDbValue, 2, 0);         // above the top: up to 3 % over the board
    EXPECT_LT (pong.rightPaddle.getY(), (int) pong.fieldTop);

    const auto left = pong.leftPaddle.getBounds(), right = pong.rightPaddle.getBounds();
    rig.p().updateValueTree (T::consoleFaderDbValue, 9, 500);       // a third fader moves nothing
    EXPECT_EQ (pong.leftPaddle.getBounds(), left);
    EXPECT_EQ (pong.rightPaddle.getBounds(), right);
    pong.stopTimer (PongComponent::serveTimer);
}
