#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include "common/ShowingWatcher.h"

/** A page's tooltip window, there only while the page is showing and the
    pointer is over it.

    Every juce::TooltipWindow polls the mouse several times a second and keeps
    the desktop's own mouse poll running, even while nobody points at it. So a
    page keeps one of these instead: the window is made, as a child of the
    page, when the pointer enters the page (or any of its widgets) while the
    page, with all its parents, is on screen, and dropped when the pointer
    leaves or the page leaves the screen. `style` dresses each window made
    (colours, look). */
class PageTooltips : private ShowingWatcher, private juce::MouseListener
{
public:
    explicit PageTooltips (juce::Component& page, int delayMs = 700,
                           std::function<void (juce::TooltipWindow&)> style = {});
    ~PageTooltips() override;

    /** The window while the page is showing under the pointer, else nullptr. */
    juce::TooltipWindow* window() const noexcept { return tips.get(); }

private:
    void showingChanged (bool isShowing) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void update();

    const int delay;
    std::function<void (juce::TooltipWindow&)> style;
    std::unique_ptr<juce::TooltipWindow> tips;
    bool pointerOver = false;

    JUCE_DECLARE_NON_COPYABLE (PageTooltips)
};
