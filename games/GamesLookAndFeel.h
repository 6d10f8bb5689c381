#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Which deliverable a game is built for: the two differ only in layout
    details and caption heights, so one binary can check both. */
enum class GamesVariant { application, plugin };

namespace games
{
/** The game-pad glyph typeface, made from the embedded font once for the
    life of the process. */
juce::Typeface::Ptr gamePadTypeface();

/** How many times the typeface has been made (1 after the first use). */
int gamePadTypefaceCreations();
} // namespace games

/** Style of the games' toggle buttons: square bodies, captions in the
    game-pad glyph font. */
class GamesLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit GamesLookAndFeel (GamesVariant variant = GamesVariant::application);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The caption font as drawButtonText uses it. */
    juce::Font captionFont (juce::TextButton&);

    const GamesVariant variant;
};

/** Style of the games' menu buttons: the default body with a bold
    monospaced caption. */
class GamesButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    GamesButtonLookAndFeel();
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
};
