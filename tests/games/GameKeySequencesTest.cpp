#include <gtest/gtest.h>
#include "mixview/MixViewComponent.h"

// The key sequences of the mix page that open the hidden games, typed into
// the page with its real games. In a row, '|' stands for the end of the
// 3000 ms window after the first T; the results are one digit per key
// (1 used by the page, 0 passed on to the controller).
namespace
{
enum class Opened { none, blocks, pong, brick, several };

struct Row
{
    const char* keys;
    const char* results;
    Opened opened;
};

const Row rows[] = {
    { "TTT", "111", Opened::blocks },
    { "TATBT", "10111", Opened::blocks },          // other keys between do not reset the count
    { "TT|T", "111", Opened::none },               // the window ran out: a new count of one
    { "TT|TTT", "11111", Opened::blocks },
    { "PONG", "1111", Opened::pong },
    { "pong", "1111", Opened::pong },              // letters count whatever their case
    { "POXNG", "11000", Opened::none },            // a foreign letter clears both sequences
    { "PONTG", "11111", Opened::pong },            // T leaves the sequence alone
    { "PPONG", "11111", Opened::pong },
    { "PBONG", "11000", Opened::none },
    { "BRICK", "11111", Opened::brick },
    { "BRXCK", "11000", Opened::none },
    { "BRITCK", "111111", Opened::brick },
    { "BPRICK", "110000", Opened::none },
    { "BK", "11", Opened::none },                  // the brick flag is set but C did not come last
    { "K", "0", Opened::none },                    // stray sequence letters go to the controller
    { "O", "0", Opened::none },
    { "G", "0", Opened::none },
    { "RICK", "0000", Opened::none },
    { "ONG", "000", Opened::none },
};

Opened openedGame (MixViewComponent& page)
{
    const bool blocks = page.corvatrisGame.isVisible(), pong = page.pongGame.isVisible(), brick = page.brickGame.isVisible();
    if (blocks + pong + brick > 1)
        return Opened::several;
    return blocks ? Opened::blocks : pong ? Opened::pong : brick ? Opened::brick : Opened::none;
}
} // namespace

TEST (GameKeySequences, EachRowOpensItsGameAndPassesOnForeignKeys)
{
    for (const auto& row : rows)
    {
        MixViewComponent page;
        page.setSize (1024, 676);
        // Left on another screen, so an opening shows the menu again.
        page.pongGame.setGameState (PongComponent::howToPlayScreen);
        page.brickGame.setGameState (BlockComponent::howToPlayScreen);

        juce::String results;
        for (const char* k = row.keys; *k != 0; ++k)
        {
            if (*k == '|')
            {
                page.timerCallback();
                continue;
            }
            results << (page.keyPressed (juce::KeyPress (*k)) ? "1" : "0");
        }
        EXPECT_EQ (results, row.results) << row.keys;
        EXPECT_EQ ((int) openedGame (page), (int) row.opened) << row.keys;

        if (row.opened == Opened::pong)
            EXPECT_EQ (page.pongGame.gameState, PongComponent::menu) << row.keys;
        if (row.opened == Opened::brick)
            EXPECT_EQ (page.brickGame.gameState, BlockComponent::menu) << row.keys;
        page.corvatrisGame.stop();
    }
}

TEST (GameKeySequences, EscapeAndTheCloseButtonReturnToTheMenuAndHide)
{
    MixViewComponent page;
    page.setSize (1024, 676);
    for (auto viaButton : { false, true })
    {
        for (auto c : { 'P', 'O', 'N', 'G' })
            page.keyPressed (juce::KeyPress (c));
        ASSERT_TRUE (page.pongGame.isVisible());
        page.pongGame.newGame (true);
        if (viaButton)
            page.pongGame.gameButtons[PongComponent::closeButton]->triggerClick();
        else
            page.pongGame.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_FALSE (page.pongGame.isVisible()) << viaButton;
        EXPECT_EQ (page.pongGame.gameState, PongComponent::menu);

        for (auto c : { 'B', 'R', 'I', 'C', 'K' })
            page.keyPressed (juce::KeyPress (c));
        ASSERT_TRUE (page.brickGame.isVisible());
        page.brickGame.newGame();
        if (viaButton)
            page.brickGame.gameButtons[BlockComponent::closeButton]->triggerClick();
        else
            page.brickGame.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_FALSE (page.brickGame.isVisible()) << viaButton;
        EXPECT_EQ (page.brickGame.gameState, BlockComponent::menu);
    }
}
