#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include "common/ShowingWatcher.h"

/** A page's tooltip window, there only while the page is showing and the
    pointer moves over it.

    Every juce::TooltipWindow polls the mouse several times a second and keeps
    the desktop's own mouse poll running, even while nobody points at it. So a
    page keeps one of these instead: the window is made, as a child of the
    page, when the pointer enters or moves over the page (or any of its
    widgets) while the page, with all its parents, is on screen. It is dropped
    when the pointer leaves, when the page leaves the screen, and when the
    pointer has rested for `restMs` (a tip shown by then goes with it, as
    tips time out elsewhere too; the next move brings the window back).
    `style` dresses each window made (colours, look). */
class PageTooltips : private ShowingWatcher, private juce::MouseListener, private juce::Timer
{
public:
    static constexpr int restMs = 5000;

    explicit PageTooltips (juce::Component& page, int delayMs = 700,
                           std::function<void (juce::TooltipWindow&)> style = {});
    ~PageTooltips() override;

    /** The window while the page is showing under a moving pointer, else nullptr. */
    juce::TooltipWindow* window() const noexcept { return tips.get(); }

    /** The pointer has not moved for restMs: the window goes until it moves. */
    void pointerRested();

private:
    void showingChanged (bool isShowing) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override { pointerRested(); }
    void pointerMoved();
    bool pointerOverPage() const;
    void update();

    const int delay;
    std::function<void (juce::TooltipWindow&)> style;
    std::unique_ptr<juce::TooltipWindow> tips;

    JUCE_DECLARE_NON_COPYABLE (PageTooltips)
};
