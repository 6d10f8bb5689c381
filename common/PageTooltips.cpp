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

void PageTooltips::showingChanged (bool isShowing)
{
    // Whether the pointer is over a page that just came on screen is known at
    // its next move; a page that left the screen has it over nothing.
    pointerOver = isShowing && watched.isMouseOver (true);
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
    pointerOver = true;
    update();
    if (tips != nullptr)
        startTimer (restMs);
}

void PageTooltips::mouseExit (const juce::MouseEvent&)
{
    // Moving from one widget of the page to another leaves one and enters the
    // next; only leaving the page itself drops the window.
    pointerOver = watched.isMouseOver (true);
    update();
}

void PageTooltips::pointerRested()
{
    stopTimer();
    tips.reset();
}

void PageTooltips::update()
{
    if (! pointerOver || ! watched.isShowing())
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
