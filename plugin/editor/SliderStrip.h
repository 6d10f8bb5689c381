#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>

#include "StripStyles.h"

/** The selector's popup style: a black rounded menu with white items sized
    from the selector's width. */
class SelectorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SelectorLookAndFeel();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    float itemBase = 17.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectorLookAndFeel)
};

/** A strip's automation-mode selector: the mode's tile with its name, and on
    a press the seven modes in a popup. It only reports the choice; the mode
    shown changes when the processor reports it back. */
class SelectorButton : public juce::Button
{
public:
    SelectorButton();
    ~SelectorButton() override;

    /** Rebuilds the seven items with the current ticks and touch word. */
    void initializePopupMenu();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void paintButton (juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

    /** The tile shown for a mode. */
    static juce::Image pictureFor (int mode);

    std::function<void (int)> onChoice;
    juce::String modeText { "OFF" };
    juce::String touchWord { "TOUCH" };
    int mode = 0;
    bool pressed = false;
    juce::PopupMenu popupMenu;
    SelectorLookAndFeel& popupStyle() noexcept { return *style; }

    /** Shows the menu; asynchronous on screen, replaced by tests. */
    std::function<void (juce::PopupMenu&, juce::Component&)> showMenu;

private:
    std::unique_ptr<SelectorLookAndFeel> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectorButton)
};

/** The strip's cut indicator: CUT (or MUTE on console types 3 and 4), lit
    when the channel is cut. Display only. */
class MuteButton : public juce::Component
{
public:
    MuteButton();
    void paint (juce::Graphics&) override;

    juce::String word() const { return showMute ? "MUTE" : "CUT"; }

    std::atomic<bool> cutOn { false };
    bool smallLook = false;
    bool showMute = false;
    juce::Image offPicture, onPicture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MuteButton)
};

/** One console channel in the window: fader cap on its scale, level readout,
    mode selector and cut indicator. It shows what the channel-state tree
    tells it: updateProcessorData stores and flags (any thread), the 10 ms
    timer draws (message thread). */
class SliderStrip : public juce::Component,
                    public juce::Slider::Listener,
                    public juce::Timer
{
public:
    explicit SliderStrip (int channel);
    ~SliderStrip() override;

    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void timerCallback() override;

    /** One channel-state property of this strip's channel. Stores and flags only. */
    virtual void updateProcessorData (const juce::String&, int) {}

    /** Applies a console type: scale, touch word, CUT or MUTE. */
    void setQuonType (int type);

    /** The console's mix state: cap opacity, selector enabled, cut and strip alpha. */
    void setMixOn (bool on);

    /** The readout text of a 10-bit position. */
    static juce::String readoutText (int position);

    /** The selector text of a mode with a touch word. */
    static juce::String modeName (int mode, const juce::String& touchWord);

    std::function<void (int)> onModeSelected;
    std::function<void (juce::String)> onTitleChanged;

    std::atomic<int> mode { 0 };
    int quonType = 0;
    const int channel;
    int faderType = 0;
    std::atomic<bool> levelChanged { false }, modeChanged { false };
    std::atomic<int> shownPosition { 0 };
    bool mixOn = false;

    // The styles outlive the children that use them.
    LabelLookAndFeel labelStyle;
    SliderLookAndFeel faderStyle;

    juce::Slider fader;
    juce::Label readout;
    SelectorButton selector;
    MuteButton cutButton;

protected:
    /** Stores a level or mode for the next tick; the flag is set last. */
    void storeLevel (int position, std::atomic<int>& stylePosition);
    void storeMode (int value);
    void storeCut (int value);

    /** "groupState" and "linkState", which both kinds take without a repaint. */
    bool routeGroupAndLink (const juce::String& property, int value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderStrip)
};
