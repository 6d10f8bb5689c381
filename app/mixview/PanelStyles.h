#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "common/FocusCaret.h"

/** Button style for glyph captions (arrows and symbols): the application's
    button body with a smaller corner and a font that has the glyphs. */
class GlyphBtnLookAndFeel : public juce::LookAndFeel_V4
{
public:
    GlyphBtnLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};

/** Icon buttons: a square body, the picture fitted inside with its own
    colours; an overlay colour that is not fully transparent is drawn as a
    second body with the picture on top. */
class IconButtonLAF : public juce::LookAndFeel_V4
{
public:
    void drawImageButton (juce::Graphics&, juce::Image*, int imageX, int imageY, int imageW, int imageH,
                          const juce::Colour& overlayColour, float imageOpacity, juce::ImageButton&) override;
};

/** Toggle buttons whose box and caption grow with the button's height. */
class ToggleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};

/** Toggle buttons with a round tick box. */
class CheckLookAndFeel : public ToggleLookAndFeel
{
public:
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool enabled, bool highlighted, bool down) override;
};

/** Text fields: plain background, half alpha when disabled; inside an alert
    window a line along the bottom edge. */
class TextEditorLookAndFeel : public FocusCaretLookAndFeel<juce::LookAndFeel_V4>
{
public:
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
};
