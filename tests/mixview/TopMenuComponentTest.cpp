#include <gtest/gtest.h>
#include "mixview/TopMenuComponent.h"
#include "support/ChangeCounter.h"

namespace
{
int litTab (TopMenuComponent& bar)
{
    int lit = -1, count = 0;
    for (int i = 0; i < TopMenuComponent::numTabs; ++i)
        if (bar.tabButtons[i]->getToggleState())
        {
            lit = i;
            ++count;
        }
    return count == 1 ? lit : -100 - count;
}
} // namespace

TEST (TopMenuComponent, StartsOnTheMixTab)
{
    TopMenuComponent bar;
    EXPECT_EQ (bar.currentTab, 0);
    EXPECT_EQ (litTab (bar), 0);
    EXPECT_EQ (bar.consoleFamily, 0xFF);
    EXPECT_EQ (bar.tabButtons[3]->getName(), "3");
}

TEST (TopMenuComponent, ClickRemembersThePreviousPageAndNotifies)
{
    TopMenuComponent bar;
    testsupport::ChangeCounter changes (bar);

    bar.clicked (4);
    EXPECT_EQ (bar.previousTab, 0);
    EXPECT_EQ (bar.currentTab, 4);
    EXPECT_EQ (litTab (bar), 4);
    EXPECT_EQ (changes.flush(), 1);

    // A page without a tab (here 9) returns to setup, not to itself.
    bar.currentTab = 9;
    bar.clicked (2);
    EXPECT_EQ (bar.previousTab, 3);
    EXPECT_EQ (bar.currentTab, 2);
    EXPECT_EQ (litTab (bar), 2);
}

TEST (TopMenuComponent, SetSelectedTabIsSilentAndLeavesTogglesForPagesWithoutTab)
{
    TopMenuComponent bar;
    testsupport::ChangeCounter changes (bar);

    bar.setSelectedTab (1);
    EXPECT_EQ (litTab (bar), 1);
    bar.setSelectedTab (12);
    EXPECT_EQ (bar.previousTab, 1);
    EXPECT_EQ (bar.currentTab, 12);
    EXPECT_EQ (litTab (bar), 1);
    bar.setSelectedTab (0);
    EXPECT_EQ (bar.previousTab, 3);
    EXPECT_EQ (changes.flush(), 0);
}

TEST (TopMenuComponent, DisabledTabsAreDimmed)
{
    TopMenuComponent bar;
    bar.setAllTabsEnabled (false);
    for (auto* tab : bar.tabButtons)
    {
        EXPECT_FALSE (tab->isEnabled());
        EXPECT_NEAR (tab->getAlpha(), 0.3f, 0.01f);
    }
    bar.setAllTabsEnabled (true);
    for (auto* tab : bar.tabButtons)
    {
        EXPECT_TRUE (tab->isEnabled());
        EXPECT_NEAR (tab->getAlpha(), 1.0f, 0.01f);
    }
}

TEST (TopMenuComponent, VisibleTabsFollowTheConsoleType)
{
    struct Case { int type; bool shown[6]; };
    const Case cases[] = {
        { 0, { true, true, true, true, true, false } },
        { 1, { true, true, true, true, true, false } },
        { 2, { true, false, true, true, true, true } },
        { 3, { true, false, true, true, true, false } },
        { 0xFF, { true, false, true, true, true, false } },
    };
    for (const auto& c : cases)
    {
        TopMenuComponent bar;
        bar.setSize (900, 80);
        if (c.type == 0xFF)
            bar.consoleFamily = 0; // so the unconfigured type is a change
        bar.applyConsoleFamily (c.type);
        EXPECT_EQ (bar.consoleFamily, (juce::uint8) c.type);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ (bar.isTabVisible (i), c.shown[i]) << "type " << c.type << " tab " << i;
            EXPECT_EQ (bar.tabButtons[i]->isVisible(), c.shown[i]) << "type " << c.type << " tab " << i;
        }
    }
}

TEST (TopMenuComponent, LastTabOnlyOnFamiliesZeroAndOne)
{
    TopMenuComponent bar;
    bar.setSize (900, 80);
    bar.setLastTabVisible (true);
    EXPECT_FALSE (bar.isTabVisible (6)); // not configured yet

    bar.applyConsoleFamily (1);
    bar.setLastTabVisible (true);
    EXPECT_TRUE (bar.isTabVisible (6));
    EXPECT_TRUE (bar.tabButtons[6]->isVisible());
    bar.setLastTabVisible (false);
    EXPECT_FALSE (bar.tabButtons[6]->isVisible());

    bar.applyConsoleFamily (2);
    bar.setLastTabVisible (true);
    EXPECT_FALSE (bar.isTabVisible (6));
}
