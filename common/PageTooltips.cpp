#include "common/PageTooltips.h"

PageTooltips::PageTooltips (juce::Component& p, int delayMs, std::function<void (juce::TooltipWindow&)> s)
    : ShowingWatcher (p), delay (delayMs), style (std::move (s))
{
    watched.addMouseListener (this, true);
    refresh();
}

PageTooltips::~PageTooltips()
{
    stopTimer();
    watched.removeMouseListener (this);
}

void PageTooltips::showingChanged (bool)
{
    update();
}

void PageTooltips::mouseEnter (const juce::MouseEvent&)
{
    pointerMoved();
}

void PageTooltips::mouseMove (const juce::MouseEvent&)
{
    pointerMoved();
}

void PageTooltips::pointerMoved()
{
    update();
    if (tips != nullptr)
        startTimer (restMs);
}

void PageTooltips::mouseExit (const juce::MouseEvent&)
{
    // Moving from one widget of the page to another leaves one and enters the
    // next; only leaving the page itself drops the window (update).
    update();
}

void PageTooltips::pointerRested()
{
    stopTimer();
    tips.reset();
}

bool PageTooltips::pointerOverPage() const
{
    // The component JUCE last found under the pointer: asking the window
    // system where the pointer is now would cost a round trip to it.
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    return under != nullptr && (under == &watched || watched.isParentOf (under));
}

void PageTooltips::update()
{
    if (! watched.isShowing() || ! pointerOverPage())
    {
        pointerRested();
        return;
    }

    if (tips == nullptr)
    {
        tips = std::make_unique<juce::TooltipWindow> (&watched, delay);
        if (style)
            style (*tips);
    }
}
