#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "support/ControllerRig.h"

// The controller's fader feeds into pong and breakout at the games' real
// 1024 x 760 geometry, in the mix page's shown percentages.
namespace
{
class ControllerGames : public ::testing::Test, protected testsupport::ControllerRig
{
protected:
    void TearDown() override
    {
        for (int id = 0; id < 6; ++id)
        {
            c->mixView.pongGame.stopTimer (id);
            c->mixView.brickGame.stopTimer (id);
        }
    }
};
} // namespace

TEST_F (ControllerGames, PongPaddlesFollowTheirFaders)
{
    auto& pong = c->mixView.pongGame;
    pong.setSize (1024, 760);
    const int h = 121;   // field 608 high from y 100

    // Off the play screen a fader neither steers nor is assigned.
    for (auto state : { PongComponent::menu, PongComponent::waitingForKey, PongComponent::result, PongComponent::howToPlayScreen })
    {
        pong.newGame (true);
        pong.setGameState (state);
        const auto before = pong.leftPaddle.getBounds();
        c->steerGames (4, 50.0f);
        EXPECT_EQ (pong.firstFader, -1) << state;
        EXPECT_EQ (pong.leftPaddle.getBounds(), before) << state;
    }

    // One player: the first fader moved steers the left paddle; a second has no effect.
    pong.newGame (false);
    pong.setGameState (PongComponent::play);
    struct Step { int channel; float percent; int leftY; };
    for (const auto& s : { Step { 6, 0.0f, 708 - h }, Step { 6, 97.0f, 100 }, Step { 6, 100.0f, 84 },   /* 3/97 of the travel over the top */
                           Step { 6, 48.5f, 100 + (608 - h) / 2 } })
    {
        c->steerGames (s.channel, s.percent);
        EXPECT_EQ (pong.leftPaddle.getY(), s.leftY) << s.percent;
        EXPECT_EQ (pong.leftPaddle.getX(), 97);
        EXPECT_EQ (pong.leftPaddle.getHeight(), h);
    }
    const auto right = pong.rightPaddle.getBounds();
    c->steerGames (9, 0.0f);
    EXPECT_EQ (pong.firstFader, 6);
    EXPECT_EQ (pong.secondFader, -1);
    EXPECT_EQ (pong.rightPaddle.getBounds(), right);

    // Two players: the second strip moved takes the right paddle; a third moves nothing.
    pong.newGame (true);
    pong.setGameState (PongComponent::play);
    c->steerGames (6, 97.0f);
    c->steerGames (6, 90.0f);   // the same strip again stays the first
    c->steerGames (2, 0.0f);
    EXPECT_EQ (pong.firstFader, 6);
    EXPECT_EQ (pong.secondFader, 2);
    EXPECT_EQ (pong.rightPaddle.getY(), 708 - h);
    const auto left = pong.leftPaddle.getBounds(), right2 = pong.rightPaddle.getBounds();
    c->steerGames (11, 50.0f);
    EXPECT_EQ (pong.leftPaddle.getBounds(), left);
    EXPECT_EQ (pong.rightPaddle.getBounds(), right2);
}

TEST_F (ControllerGames, TheBreakoutPaddleFollowsEveryFaderDuringPlayOnly)
{
    auto& game = c->mixView.brickGame;
    game.setSize (1024, 760);
    game.newGame();
    const auto waiting = game.paddle.getBounds();
    c->steerGames (3, 0.0f);   // waiting for a key: no move
    EXPECT_EQ (game.paddle.getBounds(), waiting);

    game.keyPressed (juce::KeyPress (' '));
    ASSERT_EQ (game.gameState, BlockComponent::playing);
    c->steerGames (3, 0.0f);
    EXPECT_EQ (game.paddle.getBounds(), juce::Rectangle<int> (51, 628, 121, 48));   // left edge on the field's
    c->steerGames (40, 97.0f);
    EXPECT_EQ (game.paddle.getRight(), 972);                                         // right edge on the field's
    c->steerGames (17, 48.5f);
    EXPECT_EQ (game.paddle.getX(), (int) (800.0f / 2.0f + 51.5f));
}
