#include "common/FocusCaret.h"

namespace
{
constexpr int blinkMs = 380;   // JUCE's own caret's half period
}

FocusCaret::FocusCaret (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner), owner (keyFocusOwner)
{
}

void FocusCaret::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    setVisible (shouldShow());
    setBounds (characterArea.withWidth (2));

    if (ownerHasFocus())
        blink.startTimer (blinkMs);
    else
        blink.stopTimer();
}

bool FocusCaret::ownerHasFocus() const
{
    return owner == nullptr || owner->hasKeyboardFocus (false);
}

bool FocusCaret::shouldShow() const
{
    return owner == nullptr || (owner->hasKeyboardFocus (false) && ! owner->isCurrentlyBlockedByAnotherModalComponent());
}

void FocusCaret::Blink::timerCallback()
{
    caret.setVisible (caret.shouldShow() && ! caret.isVisible());

    // A modal box over the focused editor only hides the caret until it closes.
    if (! caret.ownerHasFocus())
        stopTimer();
}
