#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PdfCheck.h"
#include "support/PluginPipeClient.h"
#include "support/PngSnapshot.h"


#include "support/WindowSampler.h"


// The running Corvala's MIDI status page and tutorials, seen from outside:
// the loopback's ports opened by the auto-connect, the interface command
// that follows, the tutorial PDFs copied at start-up, and the page's lamps as
// they appear on the X display.
namespace
{
using Message = testsupport::AppFolders::Message;

const std::vector<Message> command70 { { 0xb1, 99, 32 }, { 0xb1, 98, 70 }, { 0xb1, 6, 0 }, { 0xb1, 38, 0 } };

int countSequence (const std::vector<Message>& all, const std::vector<Message>& sequence)
{
    int n = 0;
    for (auto it = all.begin(); (it = std::search (it, all.end(), sequence.begin(), sequence.end())) != all.end(); ++it)
        ++n;
    return n;
}

bool isGreenLamp (juce::Colour c) { return c.getGreen() > c.getRed() + 50 && c.getGreen() > c.getBlue() + 50; }
bool isGreyLamp (juce::Colour c)
{
    return std::abs ((int) c.getRed() - (int) c.getGreen()) < 12 && std::abs ((int) c.getGreen() - (int) c.getBlue()) < 12
           && c.getRed() > 0x50 && c.getRed() < 0xd0;
}

/** Lamps of the page's first row: runs of lamp pixels along the row's centre line. */
struct LampRow
{
    int grey = 0, green = 0;
};

LampRow lampsOnRow (const juce::Image& window, int y, int fromX)
{
    LampRow row;
    bool inGrey = false, inGreen = false;
    for (int x = fromX; x < window.getWidth(); ++x)
    {
        const auto c = window.getPixelAt (x, y);
        const bool g = isGreenLamp (c), e = isGreyLamp (c);
        row.green += g && ! inGreen ? 1 : 0;
        row.grey += e && ! inGrey ? 1 : 0;
        inGreen = g;
        inGrey = e;
    }
    return row;
}
} // namespace

TEST (CorvalaStatusPage, LoopbackOpensByItselfAndTheInterfaceIsAskedOnce)
{
    testsupport::AppFolders f (true);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    // The loopback's input FIFO is made when the page opens the input.
    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (command70) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();
    const auto elapsed = juce::Time::getMillisecondCounter() - started;
    EXPECT_TRUE (f.midi.getChildFile ("in").exists());
    RecordProperty ("msUntilCommand70", (int) elapsed);
    EXPECT_LT (elapsed, 10000u) << "start-up and the first port refresh, about 500 ms after it";

    // Several refreshes later, with the list unchanged: no second request.
    juce::Thread::sleep (3500);
    EXPECT_EQ (countSequence (f.midiOut(), command70), 1);

    // The tutorials folder holds the three PDFs, each well formed.
    const auto tutorials = f.shared.getChildFile ("Corvala/Tutorials");
    for (auto name : { "verdance_automaton_instructions_all.pdf", "quon_corvala_plugin_quick start_v1_2020_01_25.pdf",
                       "QUON - FF - Fader Quicksheet3.pdf" })
        EXPECT_TRUE (testsupport::isWellFormedPdf (tutorials.getChildFile (name))) << name;

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaStatusPage, LampsGreyUntilAPlugInLinksThenGreen)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";
    testsupport::WindowSampler screen;

    testsupport::AppFolders f (true);
    {
        // A first start writes the settings; the system is then made 16 channels.
        testsupport::ChildApp first (CORVALA_BINARY, f.stderrFile ("first.txt"));
        ASSERT_TRUE (testsupport::waitUntil ([&] { return f.shared.getChildFile ("Corvala/models").isDirectory(); }, 30000));
        juce::Thread::sleep (300);
        first.signal (SIGTERM);
        ASSERT_TRUE (first.waitForExit (30000));
    }
    auto xml = juce::parseXML (f.settings());
    ASSERT_NE (xml, nullptr);
    xml->getChildByName ("SYSTEMSIZE")->setAttribute ("Size", 16);
    ASSERT_TRUE (xml->writeTo (f.settings()));

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (command70) >= 0; }, 30000))
        << f.stderrFile ("stderr.txt").loadFileAsString();
    ASSERT_TRUE (testsupport::waitUntil ([&] { return screen.findWindow(); }, 10000));

    // The STATUS tab: the last text tab of the top bar (a ninth of the window
    // high); the tabs after it are square picture tabs.
    const juce::Rectangle<int> bounds (0, 0, 1024, 760); // the main window's default size
    const int bar = bounds.getHeight() / 9;
    juce::Image topBar;
    auto findStatusTab = [&]
    {
        const auto image = topBar = screen.capture();
        juce::Point<int> found (-1, -1);
        int start = -1;
        for (int x = 0; x <= image.getWidth(); ++x)
        {
            // A tab is whatever differs from the bar's own ground between the tabs.
            const bool body = x < image.getWidth() && image.getPixelAt (x, bar / 2) != juce::Colour (0xff151515);
            if (body && start < 0)
                start = x;
            if (! body && start >= 0)
            {
                if (x - start > bar)
                    found = { (start + x) / 2, bar / 2 };
                start = -1;
            }
        }
        return found;
    };
    // The page (1024 wide design): the first lamp row at 372/672 of the page
    // height, lamps W/68 wide starting at W/8.
    const int pageH = bounds.getHeight() * 8 / 9;
    const int W = bounds.getWidth();
    const int lampY = bar + (int) (372.0f * (float) pageH / 672.0f) + W / 136;
    LampRow row;
    juce::Image shot;

    // A click while the program is still busy starting may be lost: try a few times.
    bool greyShown = false;
    for (int attempt = 0; attempt < 3 && ! greyShown; ++attempt)
    {
        juce::Point<int> statusTab;
        const bool tabsDrawn = testsupport::waitUntil ([&] { return (statusTab = findStatusTab()).x >= 0; }, 10000);
        if (! tabsDrawn)
            testsupport::savePng (topBar, "status-app", "running-no-status-tab");
        ASSERT_TRUE (tabsDrawn);
        screen.click (statusTab.x, statusTab.y);

        greyShown = testsupport::waitUntil ([&]
        {
            shot = screen.capture();
            row = lampsOnRow (shot, lampY, W / 8 - 4);
            return row.grey == 16;
        }, 4000);
    }
    testsupport::savePng (shot, "status-app", "running-16-grey");
    ASSERT_TRUE (greyShown) << "grey " << row.grey << " green " << row.green;
    EXPECT_EQ (row.green, 0);
    EXPECT_EQ (lampsOnRow (shot, lampY + pageH / 8, W / 8 - 4).grey, 0) << "no second row on 16 channels";

    // The interface announces itself and a plug-in reads the console data: linked.
    ASSERT_TRUE (f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }));
    juce::Thread::sleep (200);
    testsupport::PluginPipeClient plugIn;
    ASSERT_TRUE (plugIn.connectToPipe (f.pipe ("FromCorvalaToArkbaseFaderDataPipe"), -1));
    const bool green = testsupport::waitUntil ([&]
    {
        shot = screen.capture();
        row = lampsOnRow (shot, lampY, W / 8 - 4);
        if (row.green + row.grey == 0) // another page came to the front: back to STATUS
            if (const auto tab = findStatusTab(); tab.x >= 0)
                screen.click (tab.x, tab.y);
        return row.green == 16;
    }, 10000);
    testsupport::savePng (shot, "status-app", "running-16-green");
    EXPECT_TRUE (green) << "grey " << row.grey << " green " << row.green;

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
