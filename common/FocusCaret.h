#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text caret that blinks only while its editor holds the keyboard focus.

    JUCE's own caret runs its blink timer from the editor's first layout on,
    focused or not, so every field on a page nobody sees wakes the message
    thread about three times a second. A caret only shows with the focus, so
    this one looks the same: it is placed, shown and blinking from the focus
    gain (the editor places its caret then) until the focus goes. Editors get
    it through a look-and-feel derived from FocusCaretLookAndFeel. */
class FocusCaret : public juce::CaretComponent
{
public:
    explicit FocusCaret (juce::Component* keyFocusOwner);

    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

    bool isBlinking() const noexcept { return blink.isTimerRunning(); }

private:
    bool ownerHasFocus() const;
    bool shouldShow() const;

    struct Blink final : juce::Timer
    {
        explicit Blink (FocusCaret& c) : caret (c) {}
        void timerCallback() override;
        FocusCaret& caret;
    };

    juce::WeakReference<juce::Component> owner;
    Blink blink { *this };
};

/** Gives a look-and-feel's text editors a FocusCaret. */
template <class LookAndFeelBase>
class FocusCaretLookAndFeel : public LookAndFeelBase
{
public:
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override
    {
        return new FocusCaret (keyFocusOwner);
    }
};
