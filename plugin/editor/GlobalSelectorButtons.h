#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The face of a global mode button: the lit or unlit 100 x 33 picture,
    fainter while the mouse is over it or it is held down. */
class globalButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
};

/** A button with two words, one over the other or side by side, each in its
    own colour while the button is off and white while it is on. */
class TwoRowTextButton : public juce::Button
{
public:
    TwoRowTextButton();
    ~TwoRowTextButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    std::function<void()> onMouseEnter, onMouseExit;
    juce::String topText, bottomText;
    juce::Colour topColour, bottomColour;
    bool singleLine = false;
    globalButtonLookAndFeel look;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoRowTextButton)
};

/** The global mode section of the master panel: six status presets, four
    "ALL" and four "TRIM" modes, one group on screen at a time by console type
    and by Shift and Control while the mouse is over the section. A click
    reports (group, index): 4 presets, 5 all modes, 6 trim modes. */
class GlobalModeButtonContainer : public juce::Component
{
public:
    GlobalModeButtonContainer();
    ~GlobalModeButtonContainer() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    /** Chooses the visible group for the console type and the keys. */
    void showGlobalBtns (bool shift, bool ctrl);

    /** Sets every button's words and colours for the console type; no repaint. */
    void renameGlobalBtns();

    /** Whether the mouse is over one of the buttons; back to the normal view when not. */
    void checkIfisInside();

    /** Where the mouse is, for `checkIfisInside`; tests give their own. */
    std::function<juce::Point<int>()> mousePosition;

    std::function<void (int group, int index)> onButtonClicked;
    int consoleType = -1;
    bool mouseInside = false;
    bool lastCtrl = false, lastShift = false;
    juce::OwnedArray<TwoRowTextButton> presetButtons, allModeButtons, trimModeButtons;

private:
    TwoRowTextButton* makeButton (int group, int index, bool visible);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalModeButtonContainer)
};

/** The two-position switch of the small-fader group: the inactive half's
    click switches, the active half's is ignored. */
class ToggleTextButton : public juce::Button
{
public:
    ToggleTextButton();

    void mouseUp (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    juce::String leftText, rightText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleTextButton)
};

/** A square of the small-fader grid: green while on, outlined while off. */
class GridTextButton : public juce::Button
{
public:
    GridTextButton();

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridTextButton)
};

/** The small-fader group of console type 7, above the master panel's usual
    controls: a switch between six mode buttons ("Fader") and a 4 x 7 grid
    ("Auto"). Nothing here is sent to the processor. */
class SmallFaderButtonContainer : public juce::Component
{
public:
    SmallFaderButtonContainer();
    ~SmallFaderButtonContainer() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (int index)> onModeClicked;
    juce::OwnedArray<TwoRowTextButton> modeButtons;
    juce::OwnedArray<GridTextButton> gridButtons;   // column * 7 + row
    ToggleTextButton modeSwitch;

private:
    void showPage();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallFaderButtonContainer)
};
