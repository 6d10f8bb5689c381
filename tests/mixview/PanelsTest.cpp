/*
 * These tests build mixview panels without a window and drive them through their public fields and
 * callbacks. They cover the test panel's settings and its stop on close, and the auto-controls
 * view building strips from a JSON layout file. They also cover the mix page rebuilding its
 * small-panel labels, every page painting at normal and degenerate sizes, and editors refusing to
 * save when no file is set. The ChangeCounter objects count the changes a panel reports, and each
 * flush returns the count since the last one.
 */
#include <gtest/gtest.h>
#include "mixview/AutoControlsView.h"
#include "mixview/ElectricalConfigComponent.h"
#include "mixview/MixEditorComponent.h"
#include "mixview/MixViewComponent.h"
#include "mixview/TestComponent.h"
#include "mixview/TopMenuComponent.h"
#include "support/ChangeCounter.h"
#include "support/TestEnvironment.h"

TEST (TestComponent, SettingsAndOnePatternAtATime)
{
    TestComponent panel;
    testsupport::ChangeCounter changes (panel);
    EXPECT_EQ (panel.getTestSettings(), (std::array<int, 7> { 1, 1, 0, 0, 0, 0, 15 }));
    EXPECT_FALSE (panel.isRunning());

    // dontSendNotification leaves the click handler unrun, so the test sets the box and then calls
    // onClick itself to act as a user click.
    panel.patternChecks[1]->setToggleState (true, juce::dontSendNotification);
    panel.patternChecks[1]->onClick();
    panel.patternChecks[3]->setToggleState (true, juce::dontSendNotification);
    panel.patternChecks[3]->onClick();
    panel.speedSlider.setValue (90.0, juce::dontSendNotification);
    // Only the last two entries move from the defaults: the sixth follows the pattern boxes and
    // the seventh is the slider value.
    EXPECT_EQ (panel.getTestSettings(), (std::array<int, 7> { 1, 1, 0, 0, 0, 1, 90 }));
    // The two pattern clicks and the slider move are expected to come out as exactly one counted
    // change.
    EXPECT_EQ (changes.flush(), 1);

    panel.toggleRunning();
    EXPECT_TRUE (panel.isRunning());

    // Closing the window stops a running test.
    bool closed = false;
    panel.onClose = [&closed] { closed = true; };
    // The close request must both call onClose and stop the test started just above.
    panel.userTriedToCloseWindow();
    EXPECT_TRUE (closed);
    EXPECT_FALSE (panel.isRunning());
}

TEST (AutoControlsView, ColumnsFollowStripCountAndLayout)
{
    testsupport::ScratchFolder scratch;
    AutoControlsView view;
    testsupport::ChangeCounter changes (view);
    view.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
    // Block 0 lists eight faders and block 1 an empty faders array; the visibility checks below
    // read strip visibility from this file.
    view.layoutFile.replaceWithText ("{\"blocks\":[{\"position\":0,\"faders\":[{\"type\":1},{\"type\":2},{\"type\":1},"
                                     "{\"type\":1},{\"type\":1},{\"type\":1},{\"type\":1},{\"type\":5}]},"
                                     "{\"position\":1,\"faders\":[]}]}");
    view.stripCount = 16;
    view.initializeObjects();
    ASSERT_EQ (view.strips.size(), 16);
    EXPECT_TRUE (view.strips[0]->isVisible());
    EXPECT_FALSE (view.strips[1]->isVisible());
    EXPECT_FALSE (view.strips[7]->isVisible());
    EXPECT_FALSE (view.strips[9]->isVisible()); // empty faders array hides the block

    // A direct onClick on button 4 of strip 2 must record that strip, that index and the on state
    // in the view, and report one change.
    view.strips[2]->buttons[4]->onClick();
    EXPECT_EQ (view.switchStrip, 2);
    EXPECT_EQ (view.switchIndex, 4);
    EXPECT_TRUE (view.switchOn);
    EXPECT_EQ (changes.flush(), 1);

    // initializeObjects rebuilds the strips and clamps the count, so 5000 gives 128 strips.
    view.stripCount = 5000; // bounded to the console's strips
    view.initializeObjects();
    EXPECT_EQ (view.strips.size(), 128);
}

TEST (MixViewPanel, SmallPanelLabelsStayCompactWhenRebuilt)
{
    MixViewComponent page;
    // setSystemType rebuilds both panels, and only the small panel's mute labels keep the compact
    // flag.
    page.setSystemType (4);
    for (auto* label : page.smallPanel.muteLabels)
        EXPECT_TRUE (label->compact);
    for (auto* label : page.largePanel.muteLabels)
        EXPECT_FALSE (label->compact);
}

TEST (Pages, PaintHeadlessAtOddSizes)
{
    // Every page must paint at its normal size and at degenerate sizes without faulting.
    MixViewComponent page;
    page.setControlRegister (15, 255); // more banks than the panel has
    TopMenuComponent bar;
    bar.applyConsoleFamily (0);
    MixEditorComponent editor;
    ElectricalConfigComponent electrical;
    // Selecting bank 8 when 4 are expected makes the electrical page paint an out-of-range bank.
    electrical.expectedBanks = 4;
    electrical.selectBank (8);

    juce::Component* pages[] = { &page, &page.largePanel, &page.smallPanel, &page.buttonBar, &page.scenePanel,
                                 &page.testPanel, &page.groupPanel, &page.switchesView, &page.corvatrisGame,
                                 &page.pongGame, &page.brickGame, &bar, &editor, &electrical };
    for (auto size : { juce::Point<int> (1024, 680), juce::Point<int> (1, 1), juce::Point<int> (0, 0) })
        for (auto* c : pages)
        {
            c->setSize (size.x, size.y);
            // A juce::Image needs a positive size, so the canvas is at least 1 x 1 even when the
            // component is 0 x 0.
            juce::Image canvas (juce::Image::ARGB, juce::jmax (1, size.x), juce::jmax (1, size.y), true);
            juce::Graphics g (canvas);
            c->paintEntireComponent (g, true);
        }

    // Without a layout the strips lie off the panel, so it shows the not-configured notice.
    page.largePanel.setSize (1024, 517);
    page.largePanel.resized();
    // A negative x for the first slider confirms the strips were placed off the panel before the
    // notice is sampled.
    ASSERT_LT (page.largePanel.sliders[0]->getX(), 0);
    juce::Image canvas (juce::Image::ARGB, 1024, 517, true);
    {
        juce::Graphics g (canvas);
        page.largePanel.paintEntireComponent (g, true);
    }
    int orange = 0;
    // The band runs from row 103 (0.2 x 517 = 103.4) up to row 154. Pixels with red above 200 and
    // blue below 60 count as orange, and the notice must give more than 100 of them.
    for (int y = (int) (0.2f * 517); y < (int) (0.3f * 517); ++y)
        for (int x = 0; x < 1024; ++x)
            if (canvas.getPixelAt (x, y).getRed() > 200 && canvas.getPixelAt (x, y).getBlue() < 60)
                ++orange;
    EXPECT_GT (orange, 100);
}

TEST (Pages, UnsetFilesAreNotWritten)
{
    juce::StringArray notices;
    EditorDialogs answers;
    // Each message sent to the tell callback is collected, so the test can count how many refusals
    // were reported.
    answers.tell = [&] (const juce::String&, const juce::String& message) { notices.add (message); };

    ElectricalConfigComponent electrical (answers);
    // Saving with no file chosen must leave lastSaveOk false.
    electrical.buttonClicked (ElectricalConfigComponent::save);
    EXPECT_FALSE (electrical.lastSaveOk);

    MixEditorComponent editor (answers);
    EXPECT_FALSE (editor.saveLayout());
    // Two notices are expected, one from each refused save.
    EXPECT_EQ (notices.size(), 2);
}
