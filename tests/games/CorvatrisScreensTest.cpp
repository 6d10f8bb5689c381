/*
 * Checks the layout, texts and rendered pixels of the Corvatris screens and of GamesLookAndFeel.
 * Layout tests set bounds and compare the board unit B, the board origin and component rectangles
 * with numbers worked out from B. Picture tests render the whole component through renderToPng,
 * then either probe single pixels or count the pixels close to a colour inside an area, so small
 * anti-aliasing differences do not break them. endWith reaches the game-over screen by spawning a
 * piece onto filled cells; the picture tests and the plugin test both use it.
 */
#include <gtest/gtest.h>
#include "games/CorvatrisComponent.h"
#include "games/GamesArtwork.h"
#include "support/PngSnapshot.h"

namespace
{
using Game = CorvatrisComponent;

juce::Rectangle<int> bounds (juce::Component& c) { return c.getBounds(); }

juce::Colour at (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }

/** How many pixels of an area are close to a colour. */
int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                         + std::abs (p.getBlue() - colour.getBlue()) < 40 ? 1 : 0;
        }
    return n;
}

/** Pixels of an area in the emblem's warm orange (red high, blue low). */
int countWarm (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += p.getRed() > 200 && p.getGreen() > 90 && p.getGreen() < 190 && p.getBlue() < 80 ? 1 : 0;
        }
    return n;
}

// Unlike countNear, each channel is tested against the tolerance on its own.
bool near (juce::Colour a, juce::Colour b, int tolerance = 12)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** A finished game: every cell hidden, the given score and best. */
void endWith (Game& game, int score, int best)
{
    game.stop();
    game.start (0);
    game.score = score;
    game.highScore = best;
    for (auto cell : { 14, 15, 16, 24, 25, 26, 13 })
        game.boardCells[cell]->setVisible (true);
    game.currentCells.clear();
    game.nextPiece = 0;
    game.setNextPiece();
    ASSERT_EQ (game.gameState, Game::gameOver);
}

const juce::Colour orange (0xffffa500), boardGrey (0xff222222), white (0xfff5f5f5);
} // namespace

TEST (CorvatrisScreens, ApplicationLayoutAt1024By760)
{
    Game game;
    game.setBounds (0, 0, 1024, 760);
    // B = 250, so a cell is B / 10 = 25 pixels wide.
    EXPECT_EQ (game.boardUnit, 250);
    EXPECT_EQ (game.boardLeft, 375.0f);
    EXPECT_EQ (game.boardTop, 100.0f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (bounds (*game.levelButtons[i]), juce::Rectangle<int> (410 + (i % 5) * 35, 287 + (i / 5) * 35, 35, 35)) << i;
    EXPECT_EQ (bounds (*game.menuButtons[0]), juce::Rectangle<int> (50, 50, 40, 40));
    // Both buttons share one rectangle; the how-to-play test shows that only one of them is
    // visible at a time.
    EXPECT_EQ (bounds (*game.menuButtons[1]), juce::Rectangle<int> (438, 500, 125, 50));
    EXPECT_EQ (bounds (*game.menuButtons[2]), juce::Rectangle<int> (438, 500, 125, 50));
    // A B × B square whose top is boardTop + 0.58 B: 100 + 145 = 245 here, and 92 + 232 in the
    // plugin layout.
    EXPECT_EQ (bounds (game.celebration), juce::Rectangle<int> (375, 245, 250, 250));
    EXPECT_EQ (bounds (*game.boardCells[0]), juce::Rectangle<int> (375, 75, 25, 25));   // the unseen row above the board
    // Cell 209 is row 20, column 9: 375 + 9 × 25 = 600 and 75 + 20 × 25 = 575.
    EXPECT_EQ (bounds (*game.boardCells[209]), juce::Rectangle<int> (600, 575, 25, 25));
    EXPECT_EQ (bounds (*game.flashCells[209]), bounds (*game.boardCells[209]));
    EXPECT_EQ (bounds (*game.previewImages[6]), juce::Rectangle<int> (375 + 285, 110, 66, 66));

    // Captions: the level buttons in the glyph font at half their height, the menu buttons bold monospaced.
    EXPECT_EQ (game.gamesLook.captionFont (*game.levelButtons[0]).getHeight(), 17.0f);
    // 15 is 0.3 of the 50-pixel button height.
    EXPECT_FLOAT_EQ (game.gamesButtonLook.getTextButtonFont (*game.menuButtons[1], 50).getHeight(), 15.0f);
    EXPECT_TRUE (game.gamesButtonLook.getTextButtonFont (*game.menuButtons[1], 50).isBold());
}

TEST (CorvatrisScreens, PluginLayoutKeepsFractions)
{
    Game game (GamesVariant::plugin);
    game.setBounds (0, 0, 1000, 700);
    EXPECT_EQ (game.boardUnit, 400);
    EXPECT_EQ (game.boardLeft, 300.0f);
    EXPECT_EQ (game.boardTop, 92.0f);
    EXPECT_EQ (bounds (*game.levelButtons[0]), juce::Rectangle<int> (357, 392, 57, 57)); // S = 400/7 = 57, 3B/4 = 300
    EXPECT_EQ (bounds (*game.boardCells[10]), juce::Rectangle<int> (300, 92, 40, 40));
    // B = 400 gives a top of 92 + 0.58 × 400 = 324.
    EXPECT_EQ (bounds (game.celebration), juce::Rectangle<int> (300, 92 + 232, 400, 400));
    // The level captions are 0.35 x the button height on the glyph typeface.
    EXPECT_FLOAT_EQ (game.gamesLook.captionFont (*game.levelButtons[0]).getHeight(), 0.35f * 57.0f);
}

TEST (CorvatrisScreens, ScoresAndGameOverTexts)
{
    // Pads to six digits and never cuts a longer number.
    EXPECT_EQ (Game::sixDigits (120), "000120");
    EXPECT_EQ (Game::sixDigits (0), "000000");
    EXPECT_EQ (Game::sixDigits (1234567), "1234567");

    Game game;
    game.score = 100000;
    // From 100000 points the text praises the player, below that it shows the plain pair, and a
    // new best replaces both.
    EXPECT_EQ (game.gameOverLines(), juce::StringArray ({ "You are an", "CORVATRIS master!" }));
    game.score = 99999;
    EXPECT_EQ (game.gameOverLines(), juce::StringArray ({ "BOOM!", "CORVATRIS" }));
    game.newHighScore = true;
    EXPECT_EQ (game.gameOverLines(), juce::StringArray ({ "New Highscore!" }));
}

TEST (CorvatrisScreens, MenuPlayPauseHowToPlayAndGameOverPictures)
{
    Game game;
    auto menu = testsupport::renderToPng (game, 1024, 760, "corvatris", "menu");
    EXPECT_EQ (at (menu, 25, 300), orange);            // the frame's left edge at Y/4 = 25, 5 wide
    EXPECT_EQ (at (menu, 10, 300), juce::Colours::black);
    EXPECT_GT (countNear (menu, { 375, 100, 250, 500 }, boardGrey), 1000);
    // Level 0 on (F0914E22 over the dimmed board), level 1 off (FF1E0E05); square corners.
    const auto onBody = juce::Colour (0xf0914e22).withMultipliedSaturation (0.9f);
    EXPECT_TRUE (near (at (menu, 412, 290), juce::Colour (0xff222222).overlaidWith (onBody))) << at (menu, 412, 290).toDisplayString (true);
    EXPECT_TRUE (near (at (menu, 447, 290), juce::Colour (0xff1e0e05).withMultipliedSaturation (0.9f))) << at (menu, 447, 290).toDisplayString (true);
    EXPECT_GT (at (menu, 410, 287).getRed(), 100); // the outline reaches the corner pixel
    EXPECT_GT (countNear (menu, { 375, 433, 250, 25 }, orange), 50);  // "Choose level to start"

    game.start (0);
    for (int c = 0; c < 9; ++c)
        game.boardCells[200 + c]->setVisible (true); // a landed row
    game.score = 120;
    auto play = testsupport::renderToPng (game, 1024, 760, "corvatris", "playing");
    EXPECT_GT (countNear (play, { 375, 575, 225, 25 }, orange), 500);  // the landed blocks' borders
    // An empty cell inside the landed row, right of the nine filled columns.
    EXPECT_EQ (at (play, 611, 592), juce::Colours::black.interpolatedWith (boardGrey, 0xaa / 255.0f).interpolatedWith (boardGrey, 1.0f)); // empty cell
    EXPECT_GT (countNear (play, { 500, 58, 125, 41 }, orange), 30);    // the score digits
    EXPECT_GT (countNear (play, { 660, 100, 83, 83 }, orange), 30);    // the next-piece preview

    const auto beforePause = play.getPixelAt (400, 500);
    game.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    auto pause = testsupport::renderToPng (game, 1024, 760, "corvatris", "paused");
    // Pausing must not brighten the board pixel.
    EXPECT_LT (pause.getPixelAt (400, 500).getBrightness(), beforePause.getBrightness() + 0.001f);
    EXPECT_GT (countNear (pause, { 375, 330, 250, 40 }, orange), 30); // "PAUSE"
    game.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Resuming restores the exact pixel shown before the pause.
    EXPECT_EQ (testsupport::renderToPng (game, 1024, 760, "corvatris", "resumed").getPixelAt (400, 500), beforePause);
    game.stop();

    // The how-to-play screen swaps menu button 1 for menu button 2.
    game.menuButtonClicked (Game::howToPlayButton);
    EXPECT_EQ (game.gameState, Game::howToPlay);
    EXPECT_TRUE (game.menuButtons[2]->isVisible());
    EXPECT_FALSE (game.menuButtons[1]->isVisible());
    auto howTo = testsupport::renderToPng (game, 1024, 760, "corvatris", "how-to-play");
    // The arrow line ("←↓→ : Move") at X + B/5, Y + 2B/3: the three arrows draw white pixels.
    EXPECT_GT (countNear (howTo, { 425, 266, 30, 25 }, white), 20);
    game.menuButtonClicked (Game::backToGameButton);
    EXPECT_EQ (game.gameState, Game::menu);

    // 1500 beats the best of 900, so the celebration shows.
    endWith (game, 1500, 900);
    auto best = testsupport::renderToPng (game, 1024, 760, "corvatris", "game-over-new-best");
    EXPECT_TRUE (game.celebration.isVisible());
    EXPECT_GT (countWarm (best, { 375, 245, 250, 250 }), 3000); // the circling emblem
    // The corner of the celebration square keeps the board grey, so the emblem stays inside it.
    EXPECT_EQ (at (best, 377, 247), boardGrey);

    // 100 is below the best of 1500: no celebration.
    endWith (game, 100, 1500);
    auto plain = testsupport::renderToPng (game, 1024, 760, "corvatris", "game-over");
    EXPECT_FALSE (game.celebration.isVisible());
    EXPECT_GT (countNear (plain, { 375, 475, 250, 40 }, white), 30); // "BOOM!"
    game.stop();
}

TEST (CorvatrisScreens, ArrowsOfTheHowToPlayTextHaveGlyphs)
{
    Game game;
    // Each arrow string must be a single glyph in the bold default monospaced font at 15 points,
    // with a non-empty box and outline.
    const juce::Font mono (juce::Font::getDefaultMonospacedFontName(), 15.0f, juce::Font::bold);
    for (const auto& arrow : { game.leftArrow, game.upArrow, game.rightArrow, game.downArrow, game.returnArrow })
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (mono, arrow, 0, 20);
        ASSERT_EQ (glyphs.getNumGlyphs(), 1);
        EXPECT_FALSE (glyphs.getBoundingBox (0, 1, true).isEmpty()) << arrow;
        juce::Path outline;
        glyphs.createPath (outline);
        EXPECT_FALSE (outline.isEmpty()) << arrow;
    }
}

TEST (CorvatrisScreens, PluginVariantRendersAtAnEditorSize)
{
    Game game (GamesVariant::plugin);
    auto menu = testsupport::renderToPng (game, 900, 640, "corvatris", "plugin-menu");
    // At 900 × 640 B is 360, and the board's left edge is (900 − 360) / 2 = 270.
    EXPECT_EQ (game.boardUnit, 360);
    EXPECT_EQ (at (menu, 272, 400), boardGrey.interpolatedWith (boardGrey, 1.0f)); // board at X = 270
    // 50 beats the best of 0, so even this small score celebrates.
    endWith (game, 50, 0);
    testsupport::renderToPng (game, 900, 640, "corvatris", "plugin-game-over");
    EXPECT_TRUE (game.celebration.isVisible());
    game.stop();
}

TEST (CorvatrisScreens, OneTypefaceOverAThousandPaints)
{
    Game game;
    game.setBounds (0, 0, 400, 300);
    juce::Image image (juce::Image::RGB, 400, 300, true);
    juce::Graphics g (image);
    game.paint (g);
    const auto made = games::gamePadTypefaceCreations();
    // The first paint creates the glyph typeface once.
    EXPECT_EQ (made, 1);
    for (int i = 0; i < 1000; ++i)
    {
        // Cycles gameState through the values 0 to 3; the creation count must not grow.
        game.gameState = i % 4;
        game.paint (g);
    }
    EXPECT_EQ (games::gamePadTypefaceCreations(), made);
    game.gameState = Game::menu;
}

TEST (GamesLookAndFeel, CaptionHeightsSquareCornersAndDisabledAlpha)
{
    GamesLookAndFeel app, plugin (GamesVariant::plugin);
    juce::TextButton button ("7");
    // App captions are half the button height, rounded down: 25 gives 12, 24 gives 12, 40 gives
    // 20.
    for (auto [height, expected] : { std::pair { 25, 12.0f }, std::pair { 24, 12.0f }, std::pair { 40, 20.0f } })
    {
        button.setSize (40, height);
        EXPECT_EQ (app.captionFont (button).getHeight(), expected) << height;
    }
    button.setSize (40, 40);
    // The plugin uses 0.35 of the height for both fonts: 0.35 × 40 = 14.
    EXPECT_EQ (plugin.getTextButtonFont (button, 40).getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (plugin.captionFont (button).getHeight(), 14.0f);
    // Captions reuse the shared glyph typeface rather than a new one.
    EXPECT_EQ (app.captionFont (button).getTypefacePtr(), games::gamePadTypeface());

    button.setLookAndFeel (&app);
    button.setSize (40, 40);
    // Runs the normal, highlighted and pressed drawings in turn.
    for (auto [highlighted, down] : { std::pair { false, false }, std::pair { true, false }, std::pair { false, true } })
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        app.drawButtonBackground (g, button, juce::Colour (0xff1e0e05), highlighted, down);
        // The outline reaches each corner pixel: no rounding.
        for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 39, 0 }, std::pair { 0, 39 }, std::pair { 39, 39 } })
            EXPECT_GT (image.getPixelAt (x, y).getAlpha(), 100) << x << "," << y << " down " << down;
        // Just inside the outline the background is fully opaque.
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 255);
    }

    juce::Component parent;
    parent.addAndMakeVisible (button);
    // A disabled parent makes the button draw at about half alpha.
    parent.setEnabled (false);
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        app.drawButtonBackground (g, button, juce::Colour (0xff1e0e05), false, false);
    }
    EXPECT_NEAR (image.getPixelAt (20, 20).getAlpha(), 128, 2);
    // Detaching the look-and-feel keeps the button from holding a pointer to app once the test
    // leaves scope.
    button.setLookAndFeel (nullptr);
}
