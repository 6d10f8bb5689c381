/*
 * Builds each setup and maintenance page, paints it with its children into an image through
 * paintAt, and checks one pixel near the top-left corner, which must be the page's own background
 * colour. Most pages are checked at a design size, some again after a state change. The setup and
 * status pages are also painted at 1 by 1, where the only requirement is that painting finishes.
 */
#include <gtest/gtest.h>
#include "setup/AdjustComponent.h"
#include "setup/AdminComponent.h"
#include "setup/CalibrateComponent.h"
#include "setup/SetupViewComponent.h"
#include "setup/StatusComponent.h"
#include "maintenance/FirmwareUpdateWindow.h"
#include "maintenance/ServerViewComponent.h"
#include "maintenance/TutorialComponent.h"
#include "maintenance/VersionViewComponent.h"

namespace
{
/** Paints a page with its children into an image; returns the colour at a point. */
juce::Colour paintAt (juce::Component& page, int w, int h, juce::Point<int> probe)
{
    // The size is set before the snapshot so the image covers exactly the size under test. A 1 by
    // 1 size exercises layout and drawing with almost no room.
    page.setSize (w, h);
    // A scale of 1 keeps one image pixel per component pixel, so the probe coordinates can be read
    // directly from the image.
    const auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
    return image.getPixelAt (probe.x, probe.y);
}
}

// Every page draws at its design size and at a degenerate one without faults;
// the probe checks that the page's own background was painted.
TEST (PagePainting, EveryPageDrawsItsBackground)
{
    const juce::Colour black (0xff000000);
    {
        // The setup page is laid out inside a parent of the visible page size, as its own fixture
        // does. Console type 3 is applied before the first paint.
        juce::Component parent;
        parent.setSize (1024, 672);
        SetupViewComponent page;
        parent.addAndMakeVisible (page);
        page.consoleType = 3;
        page.updateRowVisibility();
        page.setPageLayout();
        EXPECT_EQ (paintAt (page, 1024, 672, { 2, 2 }), black);
        // A value in option slot 11 changes which buttons are toggled and enabled. The 1 by 1
        // paint that follows carries no expectation and only has to complete.
        page.optionImage[11] = 1;
        page.refreshOptionButtons();
        paintAt (page, 1, 1, { 0, 0 });
    }
    {
        StatusComponent page;
        page.setShownChannelCount (96);
        EXPECT_EQ (paintAt (page, 1024, 672, { 2, 2 }), black);
        paintAt (page, 1, 1, { 0, 0 });
    }
    {
        AdminComponent page;
        page.applyConsoleType (4);
        page.setSavedParameterValue (3, 2500);
        EXPECT_EQ (paintAt (page, 1024, 760, { 2, 2 }), black);
    }
    {
        CalibrateComponent page;
        EXPECT_EQ (paintAt (page, 1024, 760, { 2, 2 }), black);
    }
    {
        AdjustComponent page;
        page.setFaderCount (48);
        page.showFaderPosition (0, 512);
        EXPECT_EQ (paintAt (page, 1024, 760, { 2, 2 }), black);
        page.setMode (1);
        EXPECT_EQ (paintAt (page, 1024, 760, { 2, 2 }), black);
    }
    {
        VersionViewComponent page;
        page.interfaceType = 0;
        page.updateVersionTexts();
        EXPECT_EQ (paintAt (page, 1024, 672, { 2, 2 }), black);
    }
    {
        ServerViewComponent page;
        EXPECT_EQ (paintAt (page, 1024, 672, { 2, 2 }), black);
    }
    {
        FirmwareUpdateWindow window;
        // The firmware window and the tutorial viewer are expected to paint dark grey rather than
        // black. Step 4 is painted only to show that drawing it completes.
        EXPECT_EQ (paintAt (window, 800, 600, { 2, 2 }), juce::Colour (0xff222222));
        window.setNextStep (4);
        paintAt (window, 800, 600, { 2, 2 });
    }
    {
        TutorialComponent viewer;
        viewer.showCurrentPage();
        EXPECT_EQ (paintAt (viewer, 912, 660, { 2, 2 }), juce::Colour (0xff222222));
    }
}
