#include "common/PageTooltips.h"

PageTooltips::PageTooltips (juce::Component& p, int delayMs, std::function<void (juce::TooltipWindow&)> s)
    : ShowingWatcher (p), delay (delayMs), style (std::move (s))
{
    refresh();
}

void PageTooltips::showingChanged (bool isShowing)
{
    if (! isShowing)
    {
        tips.reset();
        return;
    }

    if (tips == nullptr)
    {
        tips = std::make_unique<juce::TooltipWindow> (&watched, delay);
        if (style)
            style (*tips);
    }
}
