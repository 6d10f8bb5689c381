/*
 * Drives the plug-in window over a processor in the test host through the editor rig, stepping the
 * poll timer by hand with poll(). The tests cover the overlay text and its rendered colours per
 * link state, how the window size follows the height, view and console type, and the size limits.
 * They also cover the bank, layout-file rereads, mix enabling and the transport label, then key
 * sequences, log keys, value-tree updates and detaching on close. Two rendered linked pictures and
 * a strip mode pick reaching the sent control registers close the file. Rendered images are saved
 * under the names given to render().
 */
#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "engine/PluginProcessor.h"
#include "editor/EditorRig.h"
#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "engine/support/LinkedProcessor.h"
#include "support/PngSnapshot.h"

// The plug-in window over a processor in the test host: the poll, the
// overlay, the layout, the keys. Timers are stepped by hand.
namespace
{
using namespace editortest;

// Builds a key press with no text character, so keyPressed sees only the key code and modifiers.
juce::KeyPress key (int code, juce::ModifierKeys modifiers = {}) { return juce::KeyPress (code, modifiers, 0); }
} // namespace

//==============================================================================
TEST (PluginEditor, OverlayTextPerLinkStateAndNotConfiguredWins)
{
    // A missing configuration overrides the link state's text. The last case has no picture, so
    // only its text is checked.
    struct Case { bool configured; int state; const char* text; const char* picture; };
    const Case cases[] = {
        { true, 0, "The Verdance interface is not connected or it is not turned on. \n\n Please start or connect the interface", "editor-unlinked-state0" },
        { true, 1, "THE CORVALA APPLICATION MUST BE RUNNING TO USE THE ARKBASE\n\nLOOKS LIKE IT IS NOT \n\n Please start the CORVALA application", "editor-unlinked-state1" },
        { true, 2, "QuonArkbase is connecting to Corvala", "editor-unlinked-state2" },
        { false, 0, "VERDANCE SYSTEME IS NOT CONFIGURED\n CORVALA MUST BE RUNING AND CONFIGURE\nBEFORE USING TEH QUONARKBASE PLUGIN", "editor-not-configured" },
        { false, 2, "VERDANCE SYSTEME IS NOT CONFIGURED\n CORVALA MUST BE RUNING AND CONFIGURE\nBEFORE USING TEH QUONARKBASE PLUGIN", nullptr },
    };
    for (const auto& c : cases)
    {
        EditorRig rig (8, 2, c.configured);
        rig.setLinkState (c.state);
        auto& editor = rig.open();
        // Before the first poll the overlay shows the start-up text, whatever the state.
        EXPECT_EQ (editor.overlayText, "STARTING ARKBASE");
        rig.poll();
        EXPECT_TRUE (editor.overlayShown);
        EXPECT_EQ (editor.overlayText, juce::String (c.text)) << c.state;

        if (c.picture == nullptr)
            continue;

        editor.setSize (462, 462);
        const auto image = rig.render (c.picture);
        const int H = 462, W = editor.getWidth();
        // The box is 300 by 200 at height 462 and scales with H/462. At H = 462 it spans x from
        // W/2 - 150 and y from 131 to 331.
        const juce::Rectangle<int> box (W / 2 - 150 * H / 462, H / 2 - 100 * H / 462, 300 * H / 462, 200 * H / 462);

        // The box, where no text reaches: #222222.
        EXPECT_EQ (image.getPixelAt (box.getX() + 10, H / 2), juce::Colour (0xff222222));
        // Outside: the window dimmed by #77000000 (the large panel's #CCCCCC becomes about #777777).
        const auto dimmed = image.getPixelAt (W - 5, 5);
        // Dimming #CC by 0x77 alpha gives 204 × (1 − 119/255) ≈ 108, with 4 allowed for rounding.
        EXPECT_NEAR (dimmed.getRed(), (int) (0xcc * (1.0f - 0x77 / 255.0f)), 4);
    }
}

TEST (PluginEditor, OverlayTextBlinksWhiteAndTranslucentWhite)
{
    EditorRig rig (8, 2);
    rig.setLinkState (1);
    auto& editor = rig.open();
    editor.setSize (462, 462);
    rig.poll();

    // A 250 by 200 area centred across the window, from x = 106 and y = 131, where the overlay
    // text is drawn.
    const juce::Rectangle<int> textArea (462 / 2 - 125, 462 / 2 - 100, 250, 200);
    rig.p().blink.store (0);
    // A blink value of 0 draws the text in opaque white, so some pixel reaches 255.
    rig.poll();
    EXPECT_EQ (brightestInside (rig.render ("editor-blink-0"), textArea), 255);

    rig.p().blink.store (1);
    rig.poll();
    EXPECT_EQ (editor.lastBlink, 1);
    // #BBFFFFFF over #222222.
    EXPECT_NEAR (brightestInside (rig.render ("editor-blink-1"), textArea), 0xbb + (int) (0x22 * (1.0f - 0xbb / 255.0f)), 3);
}

TEST (PluginEditor, LinkUpHidesTheOverlayAndRefreshesTheButtons)
{
    EditorRig rig (8, 2);
    rig.setLinkState (2);
    auto& editor = rig.open();
    rig.poll();
    ASSERT_TRUE (editor.overlayShown);

    const int before = editor.masterPanel.buttonUpdates;
    rig.setLinkState (3);
    // Going to link state 3 hides the overlay and refreshes the master panel buttons in the same
    // tick, leaving the dirty flag cleared.
    rig.poll();
    EXPECT_FALSE (editor.overlayShown);
    EXPECT_GT (editor.masterPanel.buttonUpdates, before);
    EXPECT_FALSE (editor.buttonsDirty);

    // An editor opened while linked never shows the overlay.
    EditorRig linked (8, 2);
    linked.setLinkState (3);
    auto& second = linked.open();
    // Three ticks, so the overlay is checked after the linked state has had several polls to
    // settle.
    linked.poll (3);
    EXPECT_FALSE (second.overlayShown);
}

TEST (PluginEditor, ChangeFlagsAreTakenInOneExchange)
{
    EditorRig rig (8, 2);
    rig.setLinkState (3);
    auto& editor = rig.open();
    // The map change flag is raised when the processor is built and taken by the editor's first
    // poll.
    EXPECT_EQ (rig.p().mapChanged.load(), 1);     // set at construction
    EXPECT_EQ (rig.p().linkChangePasses, 0);
    rig.poll();
    EXPECT_EQ (rig.p().mapChanged.load(), 0);

    const int before = editor.masterPanel.buttonUpdates;
    // The flag is read and cleared in one step, so it triggers exactly one button refresh.
    rig.p().globalButtonsChanged.store (1);
    rig.poll();
    EXPECT_EQ (rig.p().globalButtonsChanged.load(), 0);
    EXPECT_EQ (editor.masterPanel.buttonUpdates, before + 1);
    rig.poll();
    EXPECT_EQ (editor.masterPanel.buttonUpdates, before + 1);   // an idle tick refreshes nothing
}

TEST (PluginEditor, WidthFollowsHeightAndView)
{
    struct Case { int type; int view; int height; };
    const Case cases[] = { { 2, 8, 462 }, { 2, 16, 462 }, { 2, 8, 300 }, { 7, 8, 612 }, { 7, 16, 700 } };
    for (const auto& c : cases)
    {
        EditorRig rig (32, c.type);
        auto& editor = rig.open();
        // The view size is set before the poll, so the layout uses it when the size is applied.
        rig.p().viewSize = (uint8_t) c.view;
        rig.poll();
        // The requested width of 999 is ignored: the editor sets its width from the height.
        editor.setSize (999, c.height);

        const float H = (float) c.height;
        // On type 7 the small section takes 150/462 of the height and the strips use the rest, F.
        // Width is view × 2F/21 plus 5F/21. Example: type 7, view 8, height 612 gives e ≈ 198.7, F
        // ≈ 413.3, and 21F/21 ≈ 413.
        const float e = c.type == 7 ? 150.0f * H / 462.0f : 0.0f;
        const float F = H - e;
        EXPECT_EQ (editor.getWidth(), (int) ((float) c.view * 2.0f * F / 21.0f + 5.0f * F / 21.0f)) << c.type << "/" << c.view;
        EXPECT_EQ (editor.getHeight(), c.height);
        EXPECT_EQ (rig.p().pluginSize, c.height);
        EXPECT_EQ (editor.largePanel.getY(), (int) e);
        EXPECT_EQ (editor.smallPanel.getHeight(), (int) e);
        // The large panel starts one pixel right of the master column, which is 5F/21 wide.
        EXPECT_EQ (editor.largePanel.getX(), (int) (5.0f * F / 21.0f + 1.0f));
    }
}

TEST (PluginEditor, TooWideForTheDisplayLowersTheHeight)
{
    // The lowered height is the whole window's: on type 7 the small section takes its
    // share of it, and the strips below it stay inside the window.
    struct Case { int type; int displayWidth; int height; const char* picture; };
    const Case cases[] = { { 2, 1000, 600, nullptr }, { 7, 1920, 1000, "editor-type7-clamped-32" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        EditorRig rig (32, c.type);
        // Display 1080 high; only its width limits the window here.
        rig.display = { 0, 0, c.displayWidth, 1080 };
        auto& editor = rig.open();
        rig.p().viewSize = 32;
        rig.poll();
        // The requested height of 1000 would make the window too wide for the display, so the
        // height is lowered.
        editor.setSize (100, c.height);

        // The height at which 32 strips plus the master column, 69 units of H/21, fill the
        // display: 1000 × 21 / 69 = 304 and 1920 × 21 / 69 = 584, in integer division.
        const int H = c.displayWidth * 21 / (2 * 32 + 5);
        const float e = c.type == 7 ? 150.0f * (float) H / 462.0f : 0.0f;
        const float F = (float) H - e;
        EXPECT_EQ (editor.getHeight(), H);
        // On type 7 the width comes from F, not H. At H = 584, e ≈ 189.6 and F ≈ 394.4, giving
        // about 1295, still inside the 1920 display.
        EXPECT_EQ (editor.getWidth(), (int) (32.0f * 2.0f * F / 21.0f + 5.0f * F / 21.0f));
        EXPECT_LE (editor.getWidth(), c.displayWidth);
        EXPECT_EQ (editor.displayWidth, c.displayWidth);
        EXPECT_EQ (rig.p().pluginSize, H);

        EXPECT_EQ (editor.masterPanel.getHeight(), H);
        EXPECT_EQ (editor.smallPanel.getHeight(), (int) e);
        EXPECT_EQ (editor.largePanel.getBounds(), juce::Rectangle<int> ((int) (5.0f * F / 21.0f + 1.0f), (int) e,
                                                                       (int) (32.0f * 2.0f * F / 21.0f), (int) F));
        EXPECT_LE (editor.largePanel.getBottom(), H);
        // The transport label sits 50F/462 above the window bottom and is 25F/462 high.
        EXPECT_EQ (editor.transportLabel.getBottom(), (int) ((float) H - 50.0f * F / 462.0f) + (int) (25.0f * F / 462.0f));
        if (c.picture != nullptr)
            rig.render (c.picture);
    }
}

TEST (PluginEditor, SizeLimitsByConsoleTypeAndTheSavedHeight)
{
    {
        EditorRig rig (8, 2);
        auto& editor = rig.open();
        rig.poll();
        // Type 2 limits. At the maximum height of 800, 32 strips give 69 × 800 / 21 ≈ 2628, which
        // fits the 2627 maximum width.
        EXPECT_EQ (editor.getConstrainer()->getMinimumHeight(), 224);
        EXPECT_EQ (editor.getConstrainer()->getMaximumHeight(), 800);
        EXPECT_EQ (editor.getConstrainer()->getMinimumWidth(), 224);
        EXPECT_EQ (editor.getConstrainer()->getMaximumWidth(), 2627);
        EXPECT_FALSE (editor.smallPanel.isVisible());

        // The console turns type 7: taller limits and the small section on top.
        rig.p().updateValueTree (T::quonType, 0, 7);
        // Changing the console type in the tree raises the type-changed flag at once; the poll
        // then applies the type 7 limits and shows the small section.
        EXPECT_TRUE (editor.typeChanged.load());
        rig.poll();
        EXPECT_EQ (editor.getConstrainer()->getMinimumHeight(), 331);
        EXPECT_EQ (editor.getConstrainer()->getMaximumHeight(), 1060);
        EXPECT_TRUE (editor.smallSectionShown);
        EXPECT_TRUE (editor.smallPanel.isVisible());
        EXPECT_TRUE (editor.masterPanel.smallFaderButtons.isVisible());
        EXPECT_EQ (editor.masterPanel.globalModeButtons.consoleType, 7);

        // The same type again changes nothing; back to 2 closes the section.
        rig.p().updateValueTree (T::quonType, 0, 7);
        // Writing the type already in force leaves the flag down.
        EXPECT_FALSE (editor.typeChanged.load());
        rig.p().updateValueTree (T::quonType, 0, 2);
        rig.poll();
        EXPECT_FALSE (editor.smallSectionShown);
        EXPECT_EQ (editor.smallPanel.getHeight(), 0);
        EXPECT_EQ (editor.getConstrainer()->getMaximumHeight(), 800);
    }

    // Saved plug-in heights and the height the editor opens with: 0 is raised to the 224 minimum,
    // while values from 224 up are kept. The opening height is written back to the processor.
    const std::pair<int, int> saved[] = { { 0, 224 }, { 224, 224 }, { 225, 225 }, { 500, 500 } };
    for (const auto& [pluginSize, height] : saved)
    {
        EditorRig rig (8, 2);
        rig.p().pluginSize = pluginSize;
        auto& editor = rig.open();
        EXPECT_EQ (editor.getHeight(), height) << pluginSize;
        EXPECT_EQ (editor.getWidth(), height) << pluginSize;     // eight strips: as wide as high
        EXPECT_EQ (rig.p().pluginSize, height);
    }
}

TEST (PluginEditor, BankAppliedOnlyWhileLinked)
{
    EditorRig rig (16, 2);
    auto& editor = rig.open();
    rig.poll();
    EXPECT_TRUE (editor.largePanel.largeStrips[0]->isVisible());

    // Group 2, index 2 requests bank 1. The request is held in the master panel while unlinked and
    // the processor's bank stays 0.
    editor.masterPanel.clicked (2, 2);
    EXPECT_EQ (editor.masterPanel.requestedBank, 1);
    rig.poll();
    EXPECT_EQ (rig.p().bank, 0);

    rig.setLinkState (3);
    rig.poll();
    // Once linked, the next tick applies the bank: strip 0 is hidden and strip 8 shown, bank 1
    // starting at the ninth strip.
    EXPECT_EQ (rig.p().bank, 1);
    EXPECT_FALSE (editor.largePanel.largeStrips[0]->isVisible());
    EXPECT_TRUE (editor.largePanel.largeStrips[8]->isVisible());
}

TEST (PluginEditor, LayoutFileReadAgainOnlyWhenSavedWhileLinked)
{
    EditorRig rig (8, 2);
    rig.setLinkState (3);
    auto& editor = rig.open();
    rig.poll();
    // The initial layout read at opening has fader type 1 at index 2.
    ASSERT_EQ (editor.largePanel.faderTypes[2], 1);

    // Saved while linked: read within the next tick.
    rig.files.writeLayout ({ { 1, 1 }, { 1, 2 }, { 2, 3 } });
    rig.poll();
    EXPECT_EQ (editor.largePanel.faderTypes.size(), 3);
    EXPECT_EQ (editor.largePanel.faderTypes[2], 2);
    EXPECT_EQ (editor.smallPanel.faderTypes.size(), 3);

    // Saved while unlinked: by the time the link is back, the save is old news.
    rig.setLinkState (0);
    rig.files.writeLayout ({ { 1, 1 } });
    rig.poll();
    const auto layout = testhost::ConfigFiles::layoutFile();
    // The file's time is set five seconds back while unlinked, so on relinking the save counts as
    // old and the three-entry layout stays.
    ASSERT_TRUE (layout.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::seconds (5)));
    rig.setLinkState (3);
    rig.poll();
    EXPECT_EQ (editor.largePanel.faderTypes.size(), 3);

    // A time in the future counts as just saved.
    ASSERT_TRUE (layout.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    rig.poll();
    EXPECT_EQ (editor.largePanel.faderTypes.size(), 1);

    // A missing file is never read: the panels keep their layout.
    layout.deleteFile();
    rig.poll();
    EXPECT_EQ (editor.largePanel.faderTypes.size(), 1);
}

TEST (PluginEditor, MixOnEnablesTheStripsLinkedOrNot)
{
    EditorRig rig (8, 2);
    auto& editor = rig.open();
    rig.poll();
    // The first tick already applies mix off and disables the selector.
    EXPECT_FALSE (editor.largePanel.largeStrips[0]->selector.isEnabled());   // mix off from the first tick

    rig.p().mixOn.store (1);
    rig.poll();
    EXPECT_TRUE (editor.largePanel.largeStrips[0]->selector.isEnabled());
    EXPECT_TRUE (editor.smallPanel.smallStrips[0]->selector.isEnabled());
    EXPECT_FLOAT_EQ (editor.largePanel.largeStrips[0]->faderStyle.capOpacity, 1.0f);

    rig.setLinkState (3);
    rig.p().mixOn.store (0);
    rig.poll();
    EXPECT_FALSE (editor.largePanel.largeStrips[0]->selector.isEnabled());
    // With mix off while linked the strip is drawn at 0.8 alpha.
    EXPECT_FLOAT_EQ (editor.largePanel.largeStrips[0]->getAlpha(), 0.8f);
}

TEST (PluginEditor, TransportLabel)
{
    EditorRig rig (8, 2);
    rig.setLinkState (3);
    auto& editor = rig.open();
    rig.poll();
    EXPECT_EQ (editor.transportLabel.getText(), "STOP");
    rig.p().isPlaying = 1;
    rig.poll();
    EXPECT_EQ (editor.transportLabel.getText(), "PLAY");
    // Only the start of the build label is fixed.
    EXPECT_TRUE (editor.buildLabel.getText().startsWith ("Build V2.0.3 "));
}

//==============================================================================
TEST (PluginEditor, KeySequences)
{
    // Each case gives the keys typed, whether the pong game and the block game end up shown, and
    // the view size afterwards. A finished P-O-N-G sets the view to 16. T, D and K typed between
    // its letters do not break it, but another key or the wrong order does.
    struct Case { const char* name; std::vector<int> keys; bool pong; bool blocks; int view; };
    const Case cases[] = {
        { "pong", { 'P', 'O', 'N', 'G' }, true, false, 16 },
        { "pongLowerCase", { 'p', 'o', 'n', 'g' }, true, false, 16 },
        { "pongBroken", { 'P', 'O', 'X', 'N', 'G' }, false, false, 8 },
        { "pongThroughT", { 'P', 'O', 'T', 'N', 'G' }, true, false, 16 },
        { "pongThroughDK", { 'P', 'D', 'O', 'K', 'N', 'G' }, true, false, 16 },
        { "pongWrongOrder", { 'P', 'N', 'O', 'G' }, false, false, 8 },
        { "blocks", { 'T', 't', 'T' }, false, true, 8 },
        { "twoTs", { 'T', 'T' }, false, false, 8 },
    };
    for (const auto& c : cases)
    {
        EditorRig rig (16, 2);
        auto& editor = rig.open();
        // Every case starts at view 8 except "blocks", which starts at 16 and is expected at 8
        // after the game opens.
        rig.p().viewSize = c.name == juce::String ("blocks") ? 16 : 8;
        for (int code : c.keys)
            editor.keyPressed (key (code));
        EXPECT_EQ (editor.pong.isVisible(), c.pong) << c.name;
        EXPECT_EQ (editor.corvatris.isVisible(), c.blocks) << c.name;
        EXPECT_EQ ((int) rig.p().viewSize, c.view) << c.name;
    }
}

TEST (PluginEditor, TKeysNeedThreeInsideTheWindow)
{
    EditorRig rig (16, 2);
    auto& editor = rig.open();
    // The poll timer runs so its interval can be checked once the game changes it.
    editor.startTimer (PluginProcessorEditor::pollMilliseconds);

    EXPECT_TRUE (editor.keyPressed (key ('T')));
    // A shifted T counts like a plain one and each T press is consumed, returning true.
    EXPECT_TRUE (editor.keyPressed (key ('T', juce::ModifierKeys::shiftModifier)));
    // The first T starts a three-second window for the sequence.
    EXPECT_TRUE (editor.tKeyWindow.isTimerRunning());
    EXPECT_EQ (editor.tKeyWindow.getTimerInterval(), 3000);
    // Letting the window expire resets the count, so the two earlier presses no longer count
    // toward three.
    editor.tKeyWindow.timerCallback();                      // the window ends: a pause
    EXPECT_EQ (editor.tKeyCount, 0);
    editor.keyPressed (key ('T'));
    editor.keyPressed (key ('T'));
    EXPECT_FALSE (editor.corvatris.isVisible());
    editor.keyPressed (key ('T'));
    EXPECT_TRUE (editor.corvatris.isVisible());
    // With the block game shown the editor timer runs at 33 ms.
    EXPECT_EQ (editor.getTimerInterval(), 33);

    // Escape hides the game and returns false, keeping a P-O-N-G in progress.
    editor.keyPressed (key ('P'));
    EXPECT_FALSE (editor.keyPressed (key (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (editor.corvatris.isVisible());
    EXPECT_TRUE (editor.pongKeyActive);
    EXPECT_EQ (editor.pongKeyStep, 1);
    // A key outside the sequence returns false and resets its progress.
    EXPECT_FALSE (editor.keyPressed (key ('Q')));
    EXPECT_FALSE (editor.pongKeyActive);
    EXPECT_EQ (editor.pongKeyStep, 0);
}

TEST (PluginEditor, PongBackReturnsToTheEightStripView)
{
    EditorRig rig (16, 2);
    auto& editor = rig.open();
    for (int code : { 'P', 'O', 'N', 'G' })
        editor.keyPressed (key (code));
    ASSERT_EQ (rig.p().viewSize, 16);
    // Leaving the pong game hides it and puts the view back from 16 to 8.
    editor.pong.onBack();
    EXPECT_FALSE (editor.pong.isVisible());
    EXPECT_EQ (rig.p().viewSize, 8);
}

TEST (PluginEditor, LogKeys)
{
    EditorRig rig (8, 2);
    auto& editor = rig.open();
    std::vector<juce::File> opened;
    // The desktop opener is replaced so the test records which file would be opened instead of
    // launching anything.
    editor.openWithDesktop = [&] (const juce::File& f) { opened.push_back (f); };

    rig.p().logMessage ("something");
    // K clears the log and returns false; the file then holds only the cleared notice, without the
    // earlier message.
    EXPECT_FALSE (editor.keyPressed (key ('K')));
    const auto log = rig.p().logger->logFile;
    EXPECT_EQ (log.getFileName(), "console.log");
    EXPECT_TRUE (log.loadFileAsString().contains ("Log cleared."));
    EXPECT_FALSE (log.loadFileAsString().contains ("something"));

    // D in either case opens the log file.
    EXPECT_FALSE (editor.keyPressed (key ('d')));
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened[0], log);

    // No log file: nothing to open.
    rig.p().logger->logStream.reset();
    log.deleteFile();
    editor.keyPressed (key ('D'));
    EXPECT_EQ (opened.size(), 1u);
}

//==============================================================================
TEST (PluginEditor, TreeChangesReachTheStripsAndTheMasterFader)
{
    EditorRig rig (8, 7);
    // Written before the editor exists; the strip still shows mode 1, so the opening editor reads
    // the current tree.
    rig.p().updateValueTree (T::pluginAutoMode, 3, 1);      // before the window opens
    auto& editor = rig.open();
    auto& strip = *editor.largePanel.largeStrips[3];
    EXPECT_EQ (strip.mode.load(), 1);

    rig.p().updateValueTree (T::consoleFaderDbValue, 3, 250);
    // A fader change reaches the strip at once, not at the next tick, and marks its level as
    // changed.
    EXPECT_EQ (strip.shownPosition.load(), 250);
    EXPECT_TRUE (strip.levelChanged.load());

    // Small level index 0 feeds the master fader and leaves small strip 0 untouched; from index 1
    // up each feeds its own small strip.
    rig.p().updateValueTree (T::smallLevelValue, 0, 300);
    EXPECT_EQ (editor.smallPanel.masterFader.faderLook.consolePosition.load(), 300);
    EXPECT_TRUE (editor.smallPanel.masterFader.levelChanged.load());
    EXPECT_FALSE (editor.smallPanel.smallStrips[0]->levelChanged.load());

    rig.p().updateValueTree (T::smallLevelValue, 1, 400);
    EXPECT_EQ (editor.smallPanel.smallStrips[1]->shownPosition.load(), 400);
}

TEST (PluginEditor, ClosingDetachesFromTheTree)
{
    // The editor's subscriber, with a probe in its place that changes the tree once more
    // as the closing editor deletes it: a change still reaching it would reach a closed editor.
    struct Probe : PluginProcessorEditor::ValueTreeListener
    {
        // Passes the editor to the base subscriber, so changes the probe forwards still update the
        // editor.
        Probe (PluginProcessorEditor& e, PluginProcessor& p) : ValueTreeListener (e), processor (p) {}
        ~Probe() override
        {
            closed = true;
            // A last tree change made while the probe is being deleted. It reaches the probe only
            // if the probe is still attached.
            processor.updateValueTree (T::consoleFaderDbValue, 1, 456);
            *afterClosing = calls;
        }
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            ++calls;
            if (! closed)
                ValueTreeListener::valueTreePropertyChanged (tree, property);
        }
        PluginProcessor& processor;
        bool closed = false;
        int calls = 0;
        int* afterClosing = nullptr;
    };

    EditorRig rig (8, 2);
    auto& editor = rig.open();
    auto& tree = rig.p().stateTree;
    // The editor's own subscriber is detached before it is replaced, so the closing check watches
    // only the probe.
    tree.removeListener (editor.treeListener.get());
    auto probe = std::make_unique<Probe> (editor, rig.p());
    auto& attached = *probe;
    int callsAtTheEnd = -1;
    probe->afterClosing = &callsAtTheEnd;
    editor.treeListener = std::move (probe);
    tree.addListener (editor.treeListener.get());

    rig.p().updateValueTree (T::consoleFaderDbValue, 1, 123);
    ASSERT_EQ (attached.calls, 1) << "the probe listens while the editor is open";

    // Closing the editor deletes the probe. A count still at 1 shows the last change did not reach
    // it, so the subscriber was detached before deletion.
    rig.editor.reset();
    EXPECT_EQ (rig.p().getActiveEditor(), nullptr);
    EXPECT_EQ (callsAtTheEnd, 1) << "a tree change reached the closed editor's subscriber";
}

//==============================================================================
TEST (PluginEditor, LinkedPictures)
{
    for (int type : { 2, 7 })
    {
        EditorRig rig (16, type);
        for (int channel = 0; channel < 8; ++channel)
        {
            // Channel 4 gets mode 0 and every other channel its own index as mode. Fader, level
            // and small level values step by channel, and channels 0, 3 and 6 are cut.
            rig.p().updateValueTree (T::pluginAutoMode, channel, channel == 4 ? 0 : channel);
            rig.p().updateValueTree (T::consoleFaderDbValue, channel, 60 + channel * 110);
            rig.p().updateValueTree (T::txDawDbAbsValue, channel, 900 - channel * 100);
            rig.p().updateValueTree (T::consoleCutState, channel, channel % 3 == 0 ? 1 : 0);
            rig.p().updateValueTree (T::smallLevelValue, channel, 100 + channel * 100);
        }
        rig.setLinkState (3);
        rig.p().mixOn.store (1);
        auto& editor = rig.open();
        rig.poll();
        editor.setSize (100, 462);
        // The strips are refreshed by hand after the resize, so the render shows the values set
        // above.
        rig.refreshStrips();
        const auto image = rig.render ("editor-linked-type" + juce::String (type));
        EXPECT_FALSE (editor.overlayShown);

        // Strip 1 is in WRITE: its selector tile is red.
        auto& strip = *editor.largePanel.largeStrips[1];
        // The selector's bounds are relative to the strip, so the strip's and the large panel's
        // offsets are added to reach window pixels.
        const auto tile = strip.selector.getBounds().translated (strip.getX() + editor.largePanel.getX(), strip.getY() + editor.largePanel.getY());
        const auto colour = image.getPixelAt (tile.getX() + 3, tile.getY() + 3);
        EXPECT_GT (colour.getRed(), 150) << type;
        EXPECT_LT (colour.getGreen(), 80) << type;
    }
}

//==============================================================================
// A mode picked in a strip's selector reaches Corvala as the register pair
// the processor sends for the editor's command.
TEST (PluginEditor, PickedModeReachesCorvala)
{
    struct Case { int type; bool small; int first; int channelSent; };
    // Each case gives the type, whether strip 4 is taken from the small panel, the first register
    // sent, and the channel number it carries. Large strips use 98 and 99, and the small strip on
    // type 7 uses 100 and 101.
    const Case cases[] = { { 2, false, 98, 4 }, { 0, false, 98, 5 }, { 1, false, 98, 5 }, { 7, true, 100, 5 } };
    for (const auto& c : cases)
    {
        testsupport::LinkedProcessor f (16, c.type);
        f.linkUp();
        std::unique_ptr<PluginProcessorEditor> editor (dynamic_cast<PluginProcessorEditor*> (f.p().createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        editor->stopTimer();
        editor->timerCallback();
        f.pipes.controlRegistersSent.clear();

        SliderStrip& strip = c.small ? static_cast<SliderStrip&> (*editor->smallPanel.smallStrips[4])
                                     : static_cast<SliderStrip&> (*editor->largePanel.largeStrips[4]);
        // Both choices are made before the processor steps, so only the second, 7, may go out.
        strip.selector.onChoice (2);     // picks a first choice, replaced before the processor takes it
        strip.selector.onChoice (7);
        f.step (200);

        std::vector<std::pair<int, int>> sent;
        for (const auto& image : f.pipes.controlRegistersSent)
            if (image[0] != 0)
                sent.emplace_back (image[0], image[image[0]]);
        // Exactly two pairs are expected, in order: the first register with the channel, then the
        // next register with the mode.
        const std::vector<std::pair<int, int>> expected { { c.first, c.channelSent }, { c.first + 1, 7 } };
        EXPECT_EQ (sent, expected) << "type " << c.type;
        editor.reset();
    }
}
