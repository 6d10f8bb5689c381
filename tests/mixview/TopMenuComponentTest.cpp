/*
 * Checks the top tab bar: which tab is current and lit, how the previous tab is remembered, when
 * change messages go out, dimming, which tabs each console family shows, exact tab geometry at
 * 1024 × 84, painted colours, and the two artwork images. The tests call the bar's methods and
 * read its tab buttons and tab indices directly. Tabs stay zero-sized until a console family is
 * applied, so the geometry and visibility tests set the size first and then apply a family.
 */
#include <gtest/gtest.h>
#include "mixview/TopMenuComponent.h"
#include "mixview/MixArtwork.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"

namespace
{
// Index of the single lit tab; any other number of lit tabs gives a negative code instead.
int litTab (TopMenuComponent& bar)
{
    int lit = -1, count = 0;
    for (int i = 0; i < TopMenuComponent::numTabs; ++i)
        if (bar.tabButtons[i]->getToggleState())
        {
            lit = i;
            ++count;
        }
    // -100 − count keeps failures apart from real indices: no lit tab gives -100 and two lit tabs
    // give -102.
    return count == 1 ? lit : -100 - count;
}
} // namespace

TEST (TopMenuComponent, StartsOnTheMixTab)
{
    TopMenuComponent bar;
    EXPECT_EQ (bar.currentTab, 0);
    EXPECT_EQ (litTab (bar), 0);
    // 0xFF is the family value of a bar that has not been configured yet.
    EXPECT_EQ (bar.consoleFamily, 0xFF);
    EXPECT_EQ (bar.tabButtons[3]->getName(), "3");
}

TEST (TopMenuComponent, ClickRemembersThePreviousPageAndNotifies)
{
    TopMenuComponent bar;
    testsupport::ChangeCounter changes (bar);

    // clicked moves the old currentTab into previousTab, lights only the new tab and sends one
    // message.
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
    // 12 has no tab button, so tab 1 stays lit while currentTab moves to 12.
    bar.setSelectedTab (12);
    EXPECT_EQ (bar.previousTab, 1);
    EXPECT_EQ (bar.currentTab, 12);
    EXPECT_EQ (litTab (bar), 1);
    bar.setSelectedTab (0);
    // Leaving page 12 stores 3 as previousTab rather than 12, just as clicked does for page 9;
    // none of these calls sends a message.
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
        // Disabled tabs are also drawn at alpha 0.3, and enabling restores alpha 1.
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
    // Tab 1 appears only for families 0 and 1, and tab 5 only for family 2. Tabs 0, 2, 3 and 4
    // always appear, and families 3, 7 and -1 all get the same set.
    struct Case { int type; bool shown[6]; };
    const Case cases[] = {
        { 0, { true, true, true, true, true, false } },
        { 1, { true, true, true, true, true, false } },
        { 2, { true, false, true, true, true, true } },
        { 3, { true, false, true, true, true, false } },
        { 7, { true, false, true, true, true, false } },
        { -1, { true, false, true, true, true, false } }, // not configured: still reachable
    };
    for (const auto& c : cases)
    {
        TopMenuComponent bar;
        bar.setSize (1024, 84);
        for (int i = 0; i < TopMenuComponent::numTabs; ++i)
            EXPECT_TRUE (bar.tabButtons[i]->getBounds().isEmpty()) << "before any type, tab " << i;

        bar.applyConsoleFamily (c.type);
        // The cast turns -1 into 0xFF, the value the bar stores.
        EXPECT_EQ (bar.consoleFamily, (juce::uint8) c.type);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ (bar.isTabVisible (i), c.shown[i]) << "type " << c.type << " tab " << i;
            EXPECT_EQ (bar.tabButtons[i]->getWidth() > 0, c.shown[i]) << "type " << c.type << " tab " << i;
        }
        // Tab 6 stays zero-sized until setLastTabVisible shows it.
        EXPECT_EQ (bar.tabButtons[6]->getWidth(), 0);
    }

    // A later type replaces the tabs; the same type again changes nothing.
    TopMenuComponent bar;
    bar.setSize (1024, 84);
    bar.applyConsoleFamily (2);
    bar.applyConsoleFamily (0);
    EXPECT_TRUE (bar.isTabVisible (1));
    EXPECT_FALSE (bar.isTabVisible (5));
    // Hiding tab 1 by hand and then applying family 0 again keeps it hidden, so repeating the same
    // family changes nothing.
    bar.visibleTabs[1] = false;
    bar.applyConsoleFamily (0);
    EXPECT_FALSE (bar.isTabVisible (1));
}

TEST (TopMenuComponent, LastTabOnlyOnFamiliesZeroAndOne)
{
    TopMenuComponent bar;
    bar.setSize (1024, 84);
    bar.setLastTabVisible (true);
    EXPECT_FALSE (bar.isTabVisible (6)); // not configured yet

    bar.applyConsoleFamily (1);
    bar.setLastTabVisible (true);
    EXPECT_TRUE (bar.isTabVisible (6));
    // The end tab is 59 px square at the right margin: 1024 − 22.76 − 59 ≈ 942, with y = (84 − 59)
    // / 2 rounded to 13.
    EXPECT_EQ (bar.tabButtons[6]->getBounds(), juce::Rectangle<int> (942, 13, 59, 59));
    bar.setLastTabVisible (false);
    EXPECT_EQ (bar.tabButtons[6]->getWidth(), 0);

    bar.applyConsoleFamily (2);
    bar.setLastTabVisible (true);
    EXPECT_FALSE (bar.isTabVisible (6));
}

TEST (TopMenuComponent, GeometryAt1024By84)
{
    // M = 1024 / 45, S = 59, y = 13.
    struct Case { int type; bool server; juce::Rectangle<int> tabs[7]; };
    const juce::Rectangle<int> none;
    // The expected values fit a pitch P across the span that starts at M and a tab width of P − M.
    // Family 0: P = (1024 − 22.76) / 5 ≈ 200.25, width 177. With a 59 px end tab at 942, family 2
    // has P = (942 − 22.76) / 4 ≈ 229.8 and width 207; family 1 has P ≈ 183.85 and width 161.
    const Case cases[] = {
        // Five text tabs: P = 200.25, each 177 wide.
        { 0, false, { { 22, 13, 177, 59 }, { 223, 13, 177, 59 }, { 423, 13, 177, 59 }, { 623, 13, 177, 59 },
                      { 823, 13, 177, 59 }, none, none } },
        // Four text tabs and the question mark at the right end.
        { 2, false, { { 22, 13, 207, 59 }, none, { 252, 13, 207, 59 }, { 482, 13, 207, 59 },
                      { 712, 13, 207, 59 }, { 942, 13, 59, 59 }, none } },
        // Five text tabs and the globe.
        { 1, true, { { 22, 13, 161, 59 }, { 206, 13, 161, 59 }, { 390, 13, 161, 59 }, { 574, 13, 161, 59 },
                     { 758, 13, 161, 59 }, none, { 942, 13, 59, 59 } } },
    };
    for (const auto& c : cases)
    {
        TopMenuComponent bar;
        bar.setSize (1024, 84);
        bar.applyConsoleFamily (c.type);
        bar.setLastTabVisible (c.server);
        for (int i = 0; i < TopMenuComponent::numTabs; ++i)
        {
            const auto b = bar.tabButtons[i]->getBounds();
            // A hidden tab only has to be empty, whatever its position.
            if (c.tabs[i].isEmpty())
                EXPECT_TRUE (b.isEmpty()) << "type " << c.type << " tab " << i;
            else
                EXPECT_EQ (b, c.tabs[i]) << "type " << c.type << " tab " << i;
        }
    }
}

TEST (TopMenuComponent, PaintedStates)
{
    struct Case { const char* name; int type; int selected; bool enabled; };
    const Case cases[] = {
        { "type0", 0, 0, true },
        { "type2-setup-selected", 2, 3, true },
        { "not-configured", -1, 0, true },
        { "type2-disabled", 2, 0, false },
    };
    const auto orange = juce::Colour (0xfff17a26);
    for (const auto& c : cases)
    {
        TopMenuComponent bar;
        bar.setSize (1024, 84);
        bar.applyConsoleFamily (c.type);
        bar.setSelectedTab (c.selected);
        bar.setAllTabsEnabled (c.enabled);
        const auto image = testsupport::renderToPng (bar, 1024, 84, "topmenu", c.name);

        // Row 0 is black, row 5 is 0x151515, the lower-left pixel stays black under the rounded
        // corner, and the bottom row carries the light line.
        EXPECT_EQ (image.getPixelAt (512, 0), juce::Colour (0xff000000)) << c.name;
        EXPECT_EQ (image.getPixelAt (512, 5), juce::Colour (0xff151515)) << c.name;
        EXPECT_EQ (image.getPixelAt (1, 82), juce::Colour (0xff000000)) << c.name << ": rounded lower corner";
        EXPECT_GT (image.getPixelAt (512, 83).getRed(), 0x30) << c.name << ": the light line";

        // The selected tab's body is brown-orange, the others near-black brown.
        const auto selected = bar.tabButtons[c.selected]->getBounds();
        // Samples 6 px right of and 8 px below the selected tab's top-left corner, inside its
        // body.
        const auto probe = selected.getTopLeft() + juce::Point<int> (6, 8);
        const auto sel = image.getPixelAt (probe.x, probe.y);
        if (c.enabled)
        {
            EXPECT_GT (sel.getRed(), 0x70) << c.name;
            EXPECT_GT (sel.getRed(), sel.getBlue() + 0x40) << c.name;
            // No case here selects tab 2, so it always serves as the unselected sample.
            const auto other = bar.tabButtons[2]->getBounds().getTopLeft() + juce::Point<int> (6, 8);
            EXPECT_LT (image.getPixelAt (other.x, other.y).getRed(), 0x30) << c.name;
        }
        else
        {
            EXPECT_LT (sel.getRed(), 0x40) << c.name << ": disabled tabs at alpha 0.3";
        }

        if (c.type == 2)
        {
            // The question mark: orange while enabled, much fainter when disabled.
            const auto help = bar.tabButtons[5]->getBounds().reduced (15); // inside the outline
            int brightest = 0;
            for (int y = help.getY(); y < help.getBottom(); ++y)
                for (int x = help.getX(); x < help.getRight(); ++x)
                    if (image.getPixelAt (x, y).getRed() > image.getPixelAt (x, y).getBlue() + 0x40)
                        brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
            if (c.enabled)
                EXPECT_NEAR (brightest, orange.getRed(), 12) << c.name;
            else
                EXPECT_LT (brightest, 0x40) << c.name;
        }
    }
}

TEST (TopMenuComponent, PicturesAreBlackOnTransparentAtTheirSizes)
{
    struct Case { const juce::Image* image; int size; const char* name; };
    // Each picture is square: 296 px for the question mark and 195 px for the globe.
    const Case cases[] = { { &MixArtwork::questionMark(), 296, "question-mark" }, { &MixArtwork::globe(), 195, "globe" } };
    for (const auto& c : cases)
    {
        testsupport::savePng (*c.image, "topmenu", c.name);
        EXPECT_EQ (c.image->getWidth(), c.size);
        EXPECT_EQ (c.image->getHeight(), c.size);
        EXPECT_EQ (c.image->getPixelAt (0, 0).getAlpha(), 0) << c.name;
        int ink = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
            {
                const auto p = c.image->getPixelAt (x, y);
                if (p.getAlpha() > 0)
                {
                    ++ink;
                    // Every inked pixel must be pure black; ASSERT ends the test at the first
                    // pixel that fails instead of reporting every one.
                    ASSERT_EQ (p.getRed() + p.getGreen() + p.getBlue(), 0) << c.name << " at " << x << "," << y;
                }
            }
        // At least a twentieth of the area must be inked; for the question mark that is 296 × 296
        // / 20 = 4380 pixels.
        EXPECT_GT (ink, c.size * c.size / 20) << c.name;
    }
}
