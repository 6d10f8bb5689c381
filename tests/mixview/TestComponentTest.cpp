/*
 * Drives TestComponent through its public child widgets and their onClick handlers, then checks
 * tick states, captions, outline colours, settings, layout and change-message counts. Clicks are
 * simulated by setting the toggle state first and then calling onClick, the same order JUCE uses.
 * ChangeCounter watches the panel's broadcasts. The expected flush values only rise during a test,
 * so they are running totals taken once pending messages have been delivered. Layout is checked at
 * the 421 × 107 design size and at double that size.
 */
#include <gtest/gtest.h>
#include "mixview/TestComponent.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"

namespace
{
// Caption glyphs built from UTF-8 byte escapes, compared against the run button's text.
const juce::String playGlyph = juce::String::fromUTF8 ("\xe2\x96\xb6");
const juce::String stopGlyph = juce::String::fromUTF8 ("\xe2\x96\xa0");

void clickPattern (TestComponent& panel, int i)
{
    // JUCE flips the tick box before the click handler runs.
    panel.patternChecks[i]->setToggleState (! panel.patternChecks[i]->getToggleState(), juce::dontSendNotification);
    // onClick then sees the new state, just as it would after a real click.
    panel.patternChecks[i]->onClick();
}

// All four pattern tick states as one array, so a whole selection can be compared at once.
std::array<bool, 4> ticks (const TestComponent& panel)
{
    return { panel.patternChecks[0]->getToggleState(), panel.patternChecks[1]->getToggleState(),
             panel.patternChecks[2]->getToggleState(), panel.patternChecks[3]->getToggleState() };
}

// The outline as raw ARGB, so tests can compare it with exact hex values.
juce::uint32 outlineOf (const juce::Button& b) { return b.findColour (juce::ComboBox::outlineColourId).getARGB(); }
} // namespace

TEST (TestPanel, OnePatternAtATimeAndUntickingLeavesNone)
{
    TestComponent panel;
    testsupport::ChangeCounter changes (panel);

    clickPattern (panel, 0);
    // Ticking a second pattern clears the first. Both clicks send a change, but they arrive as one
    // because change messages are coalesced until they are delivered.
    clickPattern (panel, 2); // "Doubles" while "Square wave" is ticked
    EXPECT_EQ (ticks (panel), (std::array<bool, 4> { false, false, true, false }));
    EXPECT_EQ (changes.flush(), 1); // coalesced

    clickPattern (panel, 2); // unticked: no pattern, and the message still goes out
    EXPECT_EQ (ticks (panel), (std::array<bool, 4> { false, false, false, false }));
    EXPECT_EQ (changes.flush(), 2);
    // With no pattern ticked the settings end in 15, the same value as the speed slider's starting
    // value checked in a later test.
    EXPECT_EQ (panel.getTestSettings(), (std::array<int, 7> { 1, 1, 0, 0, 0, 0, 15 }));
}

TEST (TestPanel, RunButtonCaptionsOutlinesAndMessages)
{
    TestComponent panel;
    testsupport::ChangeCounter changes (panel);
    EXPECT_EQ (panel.runButton->getButtonText(), "Play  " + playGlyph);
    // The button does not toggle itself; the panel changes its caption and outline in onClick.
    EXPECT_FALSE (panel.runButton->getClickingTogglesState());
    EXPECT_EQ (panel.driveToggles[0]->getName(), "Fader");
    EXPECT_EQ (panel.driveToggles[1]->getName(), "Cust");

    panel.runButton->onClick();
    EXPECT_TRUE (panel.isRunning());
    EXPECT_EQ (panel.runButton->getButtonText(), "Stop  " + stopGlyph);
    // While running the outline is orange, 0xFFF17A26; stopping turns it back to white.
    EXPECT_EQ (outlineOf (*panel.runButton), 0xFFF17A26u);
    EXPECT_EQ (changes.flush(), 1);

    // A setting changed while running reports with the running flag on.
    bool runningAtMessage = false;
    struct Probe : juce::ChangeListener
    {
        TestComponent& p; bool& seen;
        Probe (TestComponent& panelToRead, bool& flag) : p (panelToRead), seen (flag) {}
        // Reads isRunning when the message is delivered, which shows that the setting change is
        // reported while the test is still running.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { seen = p.isRunning(); }
    } probe (panel, runningAtMessage);
    panel.addChangeListener (&probe);
    // Unticks drive toggle 1 the way a click would, then runs its handler; afterwards setting 1
    // reads 0.
    panel.driveToggles[1]->setToggleState (false, juce::dontSendNotification);
    panel.driveToggles[1]->onClick();
    EXPECT_EQ (changes.flush(), 2);
    EXPECT_TRUE (runningAtMessage);
    EXPECT_EQ (panel.getTestSettings()[1], 0);
    panel.removeChangeListener (&probe);

    panel.runButton->onClick();
    EXPECT_FALSE (panel.isRunning());
    // After stopping, the caption reads Start rather than the initial Play.
    EXPECT_EQ (panel.runButton->getButtonText(), "Start  " + playGlyph);
    EXPECT_EQ (outlineOf (*panel.runButton), 0xFFFFFFFFu);
    EXPECT_EQ (changes.flush(), 3);
}

TEST (TestPanel, ClosingStopsARunningTestAfterOnClose)
{
    TestComponent panel;
    testsupport::ChangeCounter changes (panel);
    bool runningWhenClosed = false;
    int closes = 0;
    // Records whether the test was still running inside onClose, which fixes the order: the
    // callback runs first and the stop comes second.
    panel.onClose = [&] { ++closes; runningWhenClosed = panel.isRunning(); };

    panel.userTriedToCloseWindow(); // stopped: nothing is sent
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (changes.flush(), 0);

    panel.toggleRunning();
    EXPECT_EQ (changes.flush(), 1);
    // Closing while running calls onClose, then stops the test, which sends one more message.
    panel.userTriedToCloseWindow();
    EXPECT_EQ (closes, 2);
    EXPECT_TRUE (runningWhenClosed);
    EXPECT_FALSE (panel.isRunning());
    EXPECT_EQ (panel.runButton->getButtonText(), "Start  " + playGlyph);
    EXPECT_EQ (changes.flush(), 2);
}

TEST (TestPanel, SendsOneMessageShortlyAfterConstruction)
{
    TestComponent panel;
    testsupport::ChangeCounter changes (panel);
    EXPECT_EQ (changes.flush(), 0); // not synchronously
    // The first message is deferred; 60 ms of the dispatch loop is enough for it to arrive.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
    EXPECT_EQ (changes.flush(), 1);
    EXPECT_FALSE (panel.isRunning());
    EXPECT_EQ ((int) panel.speedSlider.getValue(), 15);
}

TEST (TestPanel, LayoutAndPaintAtTheDesignSize)
{
    TestComponent panel;
    // Sizes and paints the panel at 421 × 107, which the bounds checks below rely on, and saves
    // the result as a PNG.
    auto stopped = testsupport::renderToPng (panel, 421, 107, "mixview", "test-panel-stopped");

    // The tick boxes are 26 px square and step 25 px down from y 3 (3, 28 and 78 for boxes 0, 1
    // and 3); label 2 at y 53 fits the same spacing.
    EXPECT_EQ (panel.patternChecks[0]->getBounds(), juce::Rectangle<int> (135, 3, 26, 26));
    EXPECT_EQ (panel.patternChecks[1]->getBounds(), juce::Rectangle<int> (135, 28, 26, 26));
    EXPECT_EQ (panel.patternChecks[3]->getBounds(), juce::Rectangle<int> (135, 78, 26, 26));
    EXPECT_EQ (panel.patternLabels[2]->getBounds(), juce::Rectangle<int> (170, 53, 315, 26));
    EXPECT_EQ (panel.patternLabels[0]->getFont().getHeight(), 15.0f);
    EXPECT_EQ (panel.driveToggles[0]->getBounds(), juce::Rectangle<int> (15, 30, 40, 40));
    EXPECT_EQ (panel.driveToggles[1]->getBounds(), juce::Rectangle<int> (65, 30, 40, 40));
    EXPECT_EQ (panel.speedSlider.getBounds(), juce::Rectangle<int> (300, 30, 110, 30));
    EXPECT_EQ (panel.speedSlider.getTextBoxPosition(), juce::Slider::TextBoxLeft);
    EXPECT_TRUE (panel.speedSlider.isTextBoxEditable());
    EXPECT_EQ (panel.speedSlider.getTextBoxWidth(), 25);
    EXPECT_EQ (panel.speedSlider.getTextBoxHeight(), 22);
    EXPECT_EQ (panel.runButton->getBounds(), juce::Rectangle<int> (295, 70, 110, 30));

    // Ground, the two separators at 120 and 280, white outline of the stopped run button.
    EXPECT_EQ (stopped.getPixelAt (125, 100).getARGB(), 0xFF222222u);
    // The separators at x 120 and 280 are a neutral grey (red equals blue) brighter than 0x90,
    // while x 119 next to them is plain ground.
    for (auto x : { 120, 280 })
    {
        const auto line = stopped.getPixelAt (x, 5);
        EXPECT_GT (line.getRed(), 0x90) << x;
        EXPECT_EQ (line.getRed(), line.getBlue()) << x;
    }
    EXPECT_EQ (stopped.getPixelAt (119, 5).getARGB(), 0xFF222222u);

    // True if any pixel in the area is near white, which is taken as a sign of caption text there.
    auto hasWhiteText = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.9f)
                    return true;
        return false;
    };
    EXPECT_TRUE (hasWhiteText (stopped, { 15, 72, 40, 25 }));  // "Fader"
    EXPECT_TRUE (hasWhiteText (stopped, { 65, 72, 40, 25 }));  // "Cust"
    EXPECT_TRUE (hasWhiteText (stopped, { 300, 5, 110, 22 })); // "Speed"
    EXPECT_TRUE (hasWhiteText (stopped, { 0, 8, 120, 25 }));   // "Fader Tests"

    panel.toggleRunning();
    auto running = testsupport::renderToPng (panel, 421, 107, "mixview", "test-panel-running");
    // (350, 70) lies on the top edge of the run button at (295, 70), where the outline is drawn:
    // orange while running, white once stopped.
    EXPECT_EQ (running.getPixelAt (350, 70).getARGB(), 0xFFF17A26u);

    panel.toggleRunning();
    stopped = testsupport::renderToPng (panel, 421, 107, "mixview", "test-panel-stopped-again");
    EXPECT_EQ (stopped.getPixelAt (350, 70).getARGB(), 0xFFFFFFFFu);
}

TEST (TestPanel, LayoutScalesWithIntegerDivisions)
{
    TestComponent panel;
    panel.setBounds (0, 0, 842, 214);
    // At twice the design size, drive toggle 1 moves from (65, 30) at size 40 to (130, 60) at size
    // 80, an exact doubling.
    EXPECT_EQ (panel.driveToggles[1]->getBounds(), juce::Rectangle<int> (130, 60, 80, 80));
    EXPECT_EQ (panel.speedSlider.getBounds(), juce::Rectangle<int> (600, 30 + 30, 220, 60));
    // This check box becomes 53 px square rather than 2 × 26 = 52, so not every bound simply
    // doubles.
    EXPECT_EQ (panel.patternChecks[1]->getBounds(), juce::Rectangle<int> (270, 6 + 5 + 47, 53, 53));
}
