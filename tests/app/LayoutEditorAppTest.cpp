/*
 * Runs the Corvala binary against prepared folders and checks the layout it writes on first start,
 * the layout editor's Save, and the electrical page's bank capture, both in the files and in the
 * MIDI it sends. Where to click is not hard-coded: a SetupViewComponent and a MixEditorComponent
 * are built and laid out in the test process at the window's page size, and their button centres
 * are shifted down by the tab bar. Screen state is read from single pixels of captures, file state
 * from JSON parsed out of the default files folder, and sent MIDI is counted through the folders'
 * find.
 */
#include <gtest/gtest.h>
#include "mixview/ElectricalConfigComponent.h"
#include "mixview/MixEditorComponent.h"
#include "setup/SetupViewComponent.h"
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

// The running Corvala's layout editor and electrical page: the layout a first
// start writes, the editor reached from the setup page, its Save, and the bank
// order captured from SELECT presses on the loopback.
namespace
{
using Message = testsupport::AppFolders::Message;

constexpr int windowW = 1024, windowH = 760;
// With integer division the tab bar is 760 / 9 = 84 pixels and the page 6080 / 9 = 675 pixels, the
// same figures the other app tests use.
constexpr int pageTop = windowH / 9, pageH = 8 * windowH / 9;

juce::File defaultFile (const testsupport::AppFolders& f, const char* name)
{
    return f.shared.getChildFile ("Corvala/Default files").getChildFile (name);
}

bool waitForInterfacePort (const testsupport::AppFolders& f)
{
    // Only the first two messages of the mix view command are matched, so its value bytes don't
    // matter.
    return testsupport::waitUntil ([&] { return f.find ({ { 0xb1, 99, 32 }, { 0xb1, 98, 70 } }) >= 0; }, 30000);
}

std::vector<Message> command85 (int value) { return { { 0xb1, 99, 32 }, { 0xb1, 98, 85 }, { 0xb1, 6, 0 }, { 0xb1, 38, (uint8_t) value } }; }

// Each search restarts one past the last match, so every start position is counted once; it
// returns 0 when the sequence never appears.
int countOf (const testsupport::AppFolders& f, const std::vector<Message>& sequence)
{
    int n = 0;
    for (int at = f.find (sequence); at >= 0; at = f.find (sequence, at + 1))
        ++n;
    return n;
}

juce::var parsedLayout (const testsupport::AppFolders& f)
{
    const auto text = defaultFile (f, "mixConfig.json").loadFileAsString();
    // A missing or empty file gives a void var, so a caller's ["blocks"].isArray() stays false
    // until the file has been written.
    return text.isEmpty() ? juce::var() : juce::JSON::parse (text);
}

/** Where the setup page puts its layout-editor button, in window coordinates. */
juce::Point<int> layoutEditorButton()
{
    SetupViewComponent setup;
    setup.consoleType = 2;
    setup.updateRowVisibility();
    setup.setPageLayout();
    juce::Viewport viewport;
    // The page is laid out at the window width minus the scroll bar, as it sits inside a viewport;
    // type 2 must match the settings the second test writes, or button 33 lands somewhere else.
    setup.setSize (windowW - viewport.getScrollBarThickness(), pageH);
    setup.resized();
    return setup.buttons[33]->getBounds().getCentre().translated (0, pageTop);
}

/** The editor's action button k, in window coordinates. */
juce::Point<int> editorButton (int k)
{
    MixEditorComponent editor;
    editor.setSize (windowW, pageH);
    // Unlike the setup page, the editor takes the full window width.
    return editor.actionButtons[k]->getBounds().getCentre().translated (0, pageTop);
}

/** The editor is shown when its bottom strip's colour fills the lower page. */
bool editorShown (const juce::Image& window)
{
    return window.getPixelAt (300, pageTop + pageH - 8) == juce::Colour (0xff292929);
}
} // namespace

TEST (CorvalaLayoutEditor, FirstStartWritesTheLayoutForTheSystem)
{
    struct Case
    {
        int size, type;
        std::vector<int> cells;
        int groupBlock;
    };
    // Size 32 on type 2 gives 4 banks with no group block; size 40 on type 0 gives 5 banks with
    // block 4 as the long group block.
    const Case cases[] = { { 32, 2, { 2, 3, 9, 10 }, -1 }, { 40, 0, { 2, 3, 9, 10, 4 }, 4 } };
    for (const auto& t : cases)
    {
        testsupport::AppFolders f (true);
        f.writeWindowSettings (t.size, t.type);
        testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
        ASSERT_TRUE (app.started());
        ASSERT_TRUE (waitForInterfacePort (f)) << f.stderrFile ("stderr.txt").loadFileAsString();
        ASSERT_TRUE (testsupport::waitUntil ([&] { return parsedLayout (f)["blocks"].isArray(); }, 15000));
        // The rebuild hands the master number (none reported yet: 0) to the
        // interface once, on the port the start-up opened.
        EXPECT_TRUE (testsupport::waitUntil ([&] { return countOf (f, command85 (0)) > 0; }, 5000)) << "size " << t.size;
        juce::Thread::sleep (300);
        // After a further 300 ms the count must still be exactly 1, so the start-up does not send
        // controller 85 twice.
        EXPECT_EQ (countOf (f, command85 (0)), 1) << "size " << t.size;
        juce::MemoryBlock bytes;
        defaultFile (f, "mixConfig.json").loadFileAsData (bytes);
        const auto text = bytes.toString();
        // 0xef is the first byte of a UTF-8 byte order mark, which the file must not begin with.
        EXPECT_NE ((juce::uint8) bytes[0], 0xef);
        // Once every CRLF is removed no newline may be left, so every line ends in CRLF.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
        EXPECT_LT (text.indexOf ("\"description\""), text.indexOf ("\"date\""));
        EXPECT_LT (text.indexOf ("\"date\""), text.indexOf ("\"blocks\""));
        EXPECT_LT (text.indexOf ("\"title\""), text.indexOf ("\"type\""));
        EXPECT_LT (text.indexOf ("\"type\""), text.indexOf ("\"short\""));

        const auto root = parsedLayout (f);
        EXPECT_EQ (root["date"].toString(), MixEditorComponent::dateText (juce::Time::getCurrentTime()));
        const auto* blocks = root["blocks"].getArray();
        // All 14 blocks are written every time; those past the last bank carry empty fader lists.
        ASSERT_EQ (blocks->size(), 14);
        const int banks = t.size / 8;
        int input = 0;
        for (int k = 0; k < 14; ++k)
        {
            const auto& b = blocks->getReference (k);
            const auto* faders = b["faders"].getArray();
            ASSERT_EQ (faders->size(), k < banks ? 8 : 0) << "block " << k;
            if (k >= banks)
                continue;
            EXPECT_EQ ((int) b["position"], t.cells[(size_t) k]) << "block " << k;
            EXPECT_EQ ((bool) b["isLong"], k == t.groupBlock);
            for (int i = 0; i < 8; ++i)
            {
                const auto& fader = faders->getReference (i);
                const int type = k == t.groupBlock ? 2 : (k == 0 ? 3 : 1);
                EXPECT_EQ ((int) fader["type"], type);
                // Input titles run on across blocks (1 to 24 over blocks 1 to 3), while master and
                // group faders are numbered 1 to 8 within their block.
                EXPECT_EQ ((int) fader["title"], type == 1 ? ++input : i + 1);
                EXPECT_EQ (fader["short"].toString(), type == 1 ? "Input (I)" : (type == 3 ? "Master (M)" : "Group (G)"));
            }
        }
    }
}

TEST (CorvalaLayoutEditor, SaveFromTheEditorAndTheElectricalCapture)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (32, 2);
    {
        testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
        ASSERT_TRUE (app.started());
        ASSERT_TRUE (waitForInterfacePort (f)) << f.stderrFile ("stderr.txt").loadFileAsString();
        ASSERT_TRUE (testsupport::waitUntil ([&] { return defaultFile (f, "mixConfig.json").getSize() > 0; }, 15000));
        // The start-up's own save sends controller 85 once; the editor's Save below sends it again.
        ASSERT_TRUE (testsupport::waitUntil ([&] { return countOf (f, command85 (0)) == 1; }, 5000));
        const int before = countOf (f, command85 (0));

        testsupport::WindowSampler sampler;
        ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 10000));
        const auto openEditor = [&]
        {
            sampler.click (482 + 103, 13 + 30); // the SETUP tab
            juce::Thread::sleep (300);
            const auto button = layoutEditorButton();
            sampler.click (button.x, button.y);
            const bool shown = testsupport::waitUntil ([&] { sampler.raise(); return editorShown (sampler.capture()); }, 5000);
            if (! shown)
                testsupport::savePng (sampler.capture(), "LayoutEditorApp", "EditorNotShown");
            return shown;
        };
        ASSERT_TRUE (openEditor());
        juce::Thread::sleep (400);
        testsupport::savePng (sampler.capture(), "LayoutEditorApp", "EditorFromTheSetupPage");

        // Save: the file is written again, controller 85 leaves once more and the mix page is back.
        defaultFile (f, "mixConfig.json").deleteFile();
        const auto save = editorButton (1);
        sampler.click (save.x, save.y);
        EXPECT_TRUE (testsupport::waitUntil ([&] { return parsedLayout (f)["blocks"].isArray(); }, 5000));
        EXPECT_TRUE (testsupport::waitUntil ([&] { return countOf (f, command85 (0)) > before; }, 5000));
        EXPECT_TRUE (testsupport::waitUntil ([&] { sampler.raise(); return ! editorShown (sampler.capture()); }, 5000));
        testsupport::savePng (sampler.capture(), "LayoutEditorApp", "MixPageAfterSave");

        // Electrical Config; SELECT on banks 1, 0, 3 and 1 again (ignored); Save fills in bank 2.
        ASSERT_TRUE (openEditor());
        const auto electrical = editorButton (8);
        sampler.click (electrical.x, electrical.y);
        juce::Thread::sleep (500);
        // Register 98 carries the address plus one; addresses 9, 2, 30 and 12 fall in banks 1, 0,
        // 3 and 1 (address / 8), so the fourth press repeats bank 1.
        for (int address : { 9, 2, 30, 12 })
            ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 24 }, { 0xb1, 98, (uint8_t) (address + 1) }, { 0xb1, 6, 1 } }));
        juce::Thread::sleep (500);
        sampler.raise();
        testsupport::savePng (sampler.capture(), "LayoutEditorApp", "ElectricalCaptured");
        sampler.click (600 + 75, pageTop + 570 + 25); // "Save"
        ASSERT_TRUE (testsupport::waitUntil ([&] { return defaultFile (f, "electricalConfig.json").getSize() > 0; }, 5000));
    }

    juce::Array<int> expected;
    // The saved order is 8 to 15, 0 to 7, 24 to 31, then 16 to 23 for the bank Save filled in, 32
    // places in all.
    for (int bank : { 1, 0, 3, 2 })
        for (int i = 0; i < 8; ++i)
            expected.add (8 * bank + i);
    EXPECT_EQ (ElectricalConfigComponent::readPositions (defaultFile (f, "electricalConfig.json")), expected);

    // The next start reads the order back: the address map is rebuilt from it,
    // and the file is left as it was.
    const auto stored = defaultFile (f, "electricalConfig.json").loadFileAsString();
    // A separate stderr file keeps the first run's output apart from this one's.
    testsupport::ChildApp again (CORVALA_BINARY, f.stderrFile ("stderr2.txt"));
    ASSERT_TRUE (again.started());
    ASSERT_TRUE (waitForInterfacePort (f));
    // 32 places matches the four banks of eight captured above.
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.logContains ("Fader order: 32 places"); }, 5000));
    EXPECT_EQ (defaultFile (f, "electricalConfig.json").loadFileAsString(), stored);
}
