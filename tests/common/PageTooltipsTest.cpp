#include <gtest/gtest.h>
#include "common/PageTooltips.h"

// A page's tooltip window exists only while the page, with every parent, is
// on screen: hidden pages keep no window polling the mouse.
TEST (PageTooltips, WindowOnlyWhileThePageIsShowing)
{
    juce::Component top, page, panel;
    top.setBounds (0, 0, 200, 100);
    top.addChildComponent (page);
    page.setBounds (top.getLocalBounds());
    page.addAndMakeVisible (panel);

    const auto orange = juce::Colour (0xffff4500);
    PageTooltips pageTips (page, 500, [orange] (juce::TooltipWindow& w) { w.setColour (juce::TooltipWindow::backgroundColourId, orange); });
    PageTooltips panelTips (panel);
    EXPECT_EQ (pageTips.window(), nullptr);

    top.addToDesktop (0);
    top.setVisible (true);
    EXPECT_EQ (pageTips.window(), nullptr);   // the page itself is hidden
    EXPECT_EQ (panelTips.window(), nullptr);

    page.setVisible (true);
    ASSERT_NE (pageTips.window(), nullptr);
    EXPECT_EQ (pageTips.window()->getParentComponent(), &page);
    EXPECT_EQ (pageTips.window()->findColour (juce::TooltipWindow::backgroundColourId), orange);
    EXPECT_NE (panelTips.window(), nullptr);   // shown with its page

    panel.setVisible (false);
    EXPECT_EQ (panelTips.window(), nullptr);
    EXPECT_NE (pageTips.window(), nullptr);

    page.setVisible (false);
    EXPECT_EQ (pageTips.window(), nullptr);
    EXPECT_EQ (page.getNumChildComponents(), 1);   // the panel alone: the window went with it

    page.setVisible (true);
    panel.setVisible (true);
    EXPECT_NE (pageTips.window(), nullptr);
    top.setVisible (false);   // the whole window leaves the screen
    EXPECT_EQ (pageTips.window(), nullptr);
    EXPECT_EQ (panelTips.window(), nullptr);
    top.removeFromDesktop();
}
