#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include "common/ShowingWatcher.h"

/** A page's tooltip window, there only while the page is showing.

    Every juce::TooltipWindow polls the mouse several times a second and keeps
    the desktop's own mouse poll running, even on a page nobody sees. So a
    page keeps one of these instead: the window is made, as a child of the
    page, when the page (with all its parents) comes on screen, and dropped
    when it leaves. `style` dresses each window made (colours, look). */
class PageTooltips : private ShowingWatcher
{
public:
    explicit PageTooltips (juce::Component& page, int delayMs = 700,
                           std::function<void (juce::TooltipWindow&)> style = {});

    /** The window while the page is showing, else nullptr. */
    juce::TooltipWindow* window() const noexcept { return tips.get(); }

private:
    void showingChanged (bool isShowing) override;

    const int delay;
    std::function<void (juce::TooltipWindow&)> style;
    std::unique_ptr<juce::TooltipWindow> tips;

    JUCE_DECLARE_NON_COPYABLE (PageTooltips)
};
