#include <gtest/gtest.h>
#include "common/PageTooltips.h"

// A page's tooltip window exists only while the page, with every parent, is
// on screen and the pointer moves over it: pages nobody points at keep no
// window polling the mouse.
TEST (PageTooltips, WindowOnlyWhileThePageIsShowingUnderThePointer)
{
    juce::Component top, page, panel;
    top.setBounds (0, 0, 200, 100);
    top.addChildComponent (page);
    page.setBounds (top.getLocalBounds());
    page.addAndMakeVisible (panel);
    panel.setBounds (10, 10, 50, 50);

    const auto orange = juce::Colour (0xffff4500);
    PageTooltips pageTips (page, 500, [orange] (juce::TooltipWindow& w) { w.setColour (juce::TooltipWindow::backgroundColourId, orange); });
    PageTooltips panelTips (panel);
    EXPECT_EQ (pageTips.window(), nullptr);

    top.addToDesktop (0);
    top.setVisible (true);
    auto pointerAt = [&top] (float x, float y)
    {
        top.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { x, y }, {},
                                         juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                         juce::Time::currentTimeMillis());
    };

    pointerAt (150.0f, 80.0f);
    EXPECT_EQ (pageTips.window(), nullptr);   // the page itself is hidden
    EXPECT_EQ (panelTips.window(), nullptr);

    page.setVisible (true);
    EXPECT_EQ (pageTips.window(), nullptr);   // shown, but not yet pointed at
    pointerAt (151.0f, 80.0f);
    ASSERT_NE (pageTips.window(), nullptr);
    EXPECT_EQ (pageTips.window()->getParentComponent(), &page);
    EXPECT_EQ (pageTips.window()->findColour (juce::TooltipWindow::backgroundColourId), orange);
    EXPECT_EQ (panelTips.window(), nullptr);   // the pointer is beside the panel

    pointerAt (20.0f, 20.0f);
    EXPECT_NE (panelTips.window(), nullptr);
    EXPECT_NE (pageTips.window(), nullptr);   // from the page onto one of its widgets: still over it
    pointerAt (150.0f, 80.0f);
    EXPECT_EQ (panelTips.window(), nullptr);
    EXPECT_NE (pageTips.window(), nullptr);

    pointerAt (500.0f, 500.0f);   // out of the window
    EXPECT_EQ (pageTips.window(), nullptr);
    pointerAt (150.0f, 80.0f);
    EXPECT_NE (pageTips.window(), nullptr);

    // A pointer at rest drops the window until it moves again.
    pageTips.pointerRested();
    EXPECT_EQ (pageTips.window(), nullptr);
    pointerAt (150.0f, 81.0f);
    EXPECT_NE (pageTips.window(), nullptr);

    page.setVisible (false);
    EXPECT_EQ (pageTips.window(), nullptr);
    EXPECT_EQ (page.getNumChildComponents(), 1);   // the panel alone: the window went with it

    page.setVisible (true);
    pointerAt (152.0f, 80.0f);
    EXPECT_NE (pageTips.window(), nullptr);
    top.setVisible (false);   // the whole window leaves the screen
    EXPECT_EQ (pageTips.window(), nullptr);
    EXPECT_EQ (panelTips.window(), nullptr);
    top.removeFromDesktop();
}
