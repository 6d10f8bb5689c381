#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdlib>
#include <initializer_list>

/** What pong and breakout share: the serve's draws, held keys, the result
    screen's keys and the page around the play field. */
namespace games
{
/** A serve's speed across its main direction, from the C library's
    generator: 300 equally likely values from 11.00 to 13.99 pixels a frame. */
inline float serveSpeed()
{
    return 11.0f + (float) (std::rand() % 300) / 100.0f;
}

/** A serve's direction from a second draw: -1 when odd, +1 when even. */
inline float serveSign()
{
    return (std::rand() % 2) != 0 ? -1.0f : 1.0f;
}

/** A key whose held state repeats a move: its state now, the flag of the
    last state seen, its repeat timer and the timer of the opposite key. */
struct HeldKey
{
    bool now;
    bool& flag;
    int timer;
    int opposite;
};

/** For each key whose state changed: a press starts its repeat and stops
    the opposite key's, a release stops its own. */
void updateHeldKeys (juce::MultiTimer& timers, std::initializer_list<HeldKey> keys, int periodMs);

/** The four game buttons of pong and breakout, in their order: "X" (the
    inherited style on the field's grey), "BACK TO MENU" and "PLAY AGAIN"
    (toggle style) and the how-to-play button (menu style); each click
    calls click with its index. */
void addGameButtons (juce::Component& owner, juce::OwnedArray<juce::TextButton>& buttons, juce::LookAndFeel& toggleStyle,
                     juce::LookAndFeel& menuStyle, const std::function<void (int)>& click);

/** Places the game buttons: "X" at the field's top-left above it, the
    other three in a column at 3/8 of the field's width. */
void layoutGameButtons (juce::OwnedArray<juce::TextButton>& buttons, float fieldLeft, float fieldTop, int fieldWidth, int fieldHeight);

/** The result screen's keys: up selects "PLAY AGAIN", down "BACK TO MENU",
    Enter clicks the selected one (the buttons' indexes 2 and 1). */
void resultScreenKey (int keyCode, juce::TextButton& playAgain, juce::TextButton& backToMenu,
                      const std::function<void (int)>& click);

/** Selects "PLAY AGAIN" as the result screen shows. */
void showResultButtons (juce::TextButton& playAgain, juce::TextButton& backToMenu);

/** Replaces a caption only when it differs, so an unchanged button is not repainted. */
void setCaption (juce::TextButton& button, const juce::String& caption);

/** The page around the play field on every screen: black, two orange
    rounded frames, the title in white smoke and the grey field. */
void paintGamePage (juce::Graphics& g, juce::Rectangle<float> page, juce::Rectangle<float> field,
                    const juce::String& title, float titleWidth);
} // namespace games
