#include "common/PageTooltips.h"

PageTooltips::PageTooltips (juce::Component& p, int delayMs, std::function<void (juce::TooltipWindow&)> s)
    : juce::ComponentMovementWatcher (&p), page (p), delay (delayMs), style (std::move (s))
{
    update();
}

PageTooltips::~PageTooltips()
{
    tips.reset();
}

void PageTooltips::update()
{
    if (! page.isShowing())
    {
        tips.reset();
        return;
    }

    if (tips == nullptr)
    {
        tips = std::make_unique<juce::TooltipWindow> (&page, delay);
        if (style)
            style (*tips);
    }
}
