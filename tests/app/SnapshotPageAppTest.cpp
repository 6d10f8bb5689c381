#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

// The real Corvala's snapshot files: the strip layout written at the first
// start and kept through a restart, the snapshot list on screen with the
// current snapshot's row outlined, and a recall dump played into the
// interface input becoming the current recall snapshot.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> quad (int reg, int index, int high, int low)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) high }, { 0xb1, 38, (uint8_t) low } };
}

/** One bank's dump as the interface sends it: controls 120 down to 1, value v of
    strip s being 100 * s + v mod 100, scaled against a maximum of 1000 (strip 0's
    first record carries it). */
std::vector<Message> dumpOfOneBank()
{
    std::vector<Message> m;
    for (int control = 120; control >= 1; --control)
    {
        m.push_back ({ 0xb1, 99, 28 });
        m.push_back ({ 0xb1, 6, 0 });                    // bank 0
        m.push_back ({ 0xb1, 38, (uint8_t) control });
        for (int s = 0; s < 8; ++s)
        {
            const int v = control == 120 ? 1000 : 100 * s + control % 100;
            m.push_back ({ 0xb1, 6, (uint8_t) (v / 128) });
            m.push_back ({ 0xb1, 38, (uint8_t) (v % 128) });
        }
    }
    m.push_back ({ 0xb1, 99, 31 });
    m.push_back ({ 0xb1, 6, 0 });
    return m;
}

juce::String snapshotText (const juce::String& title)
{
    return "{\r\n  \"filename\": \"" + title + ".json\",\r\n  \"title\": \"" + title + "\",\r\n  \"data\": [0.5, 0.25]\r\n}";
}

juce::var layoutOf (const juce::File& config)
{
    return juce::JSON::parse (config.loadFileAsString());
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** Runs of a colour down one column: (first y, length) of each. */
std::vector<std::pair<int, int>> runsDown (const juce::Image& image, int x, juce::Colour colour, int tolerance)
{
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int y = 0; y <= image.getHeight(); ++y)
    {
        const bool on = y < image.getHeight() && near (image.getPixelAt (x, y), colour, tolerance);
        if (on && start < 0)
            start = y;
        if (! on && start >= 0)
        {
            runs.emplace_back (start, y - start);
            start = -1;
        }
    }
    return runs;
}
} // namespace

TEST (CorvalaSnapshots, LayoutFileListOnScreenAndRecallDump)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";
    testsupport::WindowSampler screen;

    testsupport::AppFolders f (true);
    const auto defaults = f.shared.getChildFile ("Corvala/Default files");
    const auto recallFolder = f.scratch.dir.getChildFile ("recall snapshots");
    recallFolder.createDirectory();
    defaults.createDirectory();
    const auto config = defaults.getChildFile ("config.json");
    const auto target = defaults.getChildFile ("target.json");

    // Three recall snapshots, newest first Cc, Bb, Aa; the current one is a copy of Bb.
    const char* const titles[] = { "Aa", "Bb", "Cc" };
    for (int i = 0; i < 3; ++i)
    {
        const auto file = recallFolder.getChildFile (juce::String (titles[i]) + ".json");
        ASSERT_TRUE (file.replaceWithText (snapshotText (titles[i])));
        file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (30 - 10 * i));
    }
    ASSERT_TRUE (recallFolder.getChildFile ("Bb.json").copyFileTo (target));
    f.writeWindowSettings (16, 0, "<SNAPLOCATION RecallSnap=\"" + recallFolder.getFullPathName() + "\" MixSnap=\"\"/>");

    {
        testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr-1.txt"));
        ASSERT_TRUE (app.started());
        ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (quad (32, 70, 0, 0)) >= 0; }, 30000))
            << f.stderrFile ("stderr-1.txt").loadFileAsString();
        ASSERT_TRUE (testsupport::waitUntil ([&] { return screen.findWindow(); }, 10000));

        // The first start writes the layout in its normal form: one row of 4K black strips.
        ASSERT_TRUE (testsupport::waitUntil ([&] { return config.existsAsFile(); }, 10000));
        {
            const auto layout = layoutOf (config);
            EXPECT_EQ ((int) layout["nbstrips"], 16);
            ASSERT_EQ (layout["strips"].size(), 16);
            for (int i = 0; i < 16; ++i)
            {
                EXPECT_EQ ((int) layout["strips"][i]["id"], i + 1);
                EXPECT_EQ (layout["strips"][i]["layout"].toString(), "SL611GSSL4k_black") << i;
            }
            EXPECT_TRUE (config.loadFileAsString().contains ("\r\n"));
        }
        // Reading the folder at start-up only marked the row: the current file is untouched.
        EXPECT_EQ (target.loadFileAsString(), snapshotText ("Bb"));

        // The snapshot page through its tab (FILE, the third of the bar a ninth of the window high).
        // Down a column between the Load and delete buttons: one #444444 box per snapshot,
        // and down the list's left edge the "Loaded" outline around the second row only.
        // A click while the program is still busy starting may be lost: try a few times.
        juce::Image shot;
        std::vector<std::pair<int, int>> boxes;
        int listLeft = -1;
        for (int attempt = 0; attempt < 3 && boxes.size() != 3; ++attempt)
        {
            screen.click (511, 760 / 18);
            testsupport::waitUntil ([&]
            {
                screen.raise();
                shot = screen.capture();
                // The list's left edge: the first #444444 pixel on the row through the first box.
                boxes.clear();
                listLeft = -1;
                for (int x = 40; x < 200 && listLeft < 0; ++x)
                {
                    const auto runs = runsDown (shot, x, juce::Colour (0xff444444), 3);
                    if (runs.size() >= 3)
                        listLeft = x;
                }
                if (listLeft >= 0)
                    boxes = runsDown (shot, listLeft + 800, juce::Colour (0xff444444), 3);
                return boxes.size() == 3;
            }, 5000);
        }
        testsupport::savePng (shot, "snapshot-app", "recall-list-on-screen");
        ASSERT_EQ (boxes.size(), 3u);
        for (const auto& [y, length] : boxes)
            EXPECT_NEAR (length, boxes[0].second, 2);

        const auto outline = runsDown (shot, listLeft - 1 + 2, juce::Colour (0xffffa500), 40);
        ASSERT_EQ (outline.size(), 1u);
        // The outline's straight edge: the box's height less its rounded corners.
        EXPECT_NEAR (outline[0].first + outline[0].second / 2, boxes[1].first + boxes[1].second / 2, 3);
        EXPECT_NEAR (outline[0].second, boxes[1].second, 10);
        EXPECT_EQ (target.loadFileAsString(), snapshotText ("Bb"));

        // A dump of one bank: the interface announces it, sends 120 records, then the end.
        ASSERT_TRUE (f.toInterfaceInput (quad (32, 4, 0, 3)));
        ASSERT_TRUE (f.toInterfaceInput (dumpOfOneBank()));
        ASSERT_TRUE (testsupport::waitUntil ([&] { return target.loadFileAsString().contains ("Unsaved Snapshot"); }, 10000))
            << f.stderrFile ("stderr-1.txt").loadFileAsString();
        const auto text = target.loadFileAsString();
        const auto received = juce::JSON::parse (text);
        EXPECT_EQ (received["filename"].toString(), "Untitled.json");
        EXPECT_EQ ((int) received["type"], 0);
        ASSERT_EQ (received["data"].size(), 1200);
        // The first record (control 120) is the bank's last row; control 1 its first.
        EXPECT_EQ ((int) received["data"][1191], 120);
        EXPECT_EQ ((int) received["data"][1], 1);
        EXPECT_DOUBLE_EQ ((double) received["data"][1192], 1.0);
        EXPECT_NEAR ((double) received["data"][2 + 3], (300.0 + 1) / 1000.0, 1e-6);
        EXPECT_TRUE (text.startsWith ("{\r\n"));

        // The recall form is shown: its orange Save button across the left half.
        testsupport::waitUntil ([&]
        {
            screen.raise();
            shot = screen.capture();
            return false;
        }, 600);
        testsupport::savePng (shot, "snapshot-app", "recall-form-after-dump");
        int orangeOnLeft = 0, orangeOnRight = 0;
        for (int y = 84; y < shot.getHeight(); y += 2)
            for (int x = 0; x < shot.getWidth(); x += 2)
            {
                const auto c = shot.getPixelAt (x, y);
                if (c.getRed() > 220 && c.getGreen() > 100 && c.getGreen() < 180 && c.getBlue() < 90)
                    ++(x < 512 ? orangeOnLeft : orangeOnRight);
            }
        EXPECT_GT (orangeOnLeft, 2500);   // the Save button, 400 x 35, at a quarter of its pixels
        EXPECT_GT (orangeOnLeft, 4 * orangeOnRight);

        app.signal (SIGTERM);
        EXPECT_TRUE (app.waitForExit (30000));
    }

    // A layout naming 9K keys and modules of two kinds keeps every strip's key after a restart.
    juce::StringArray keys;
    for (int i = 0; i < 16; ++i)
        keys.add (i < 4 ? "SL911JSSL9k" : (i < 6 ? "SL911JSSL9k_stereo" : (i < 10 ? "SL611VSSL6k_pink" : "SL611GSSL4k_black")));
    {
        juce::String layout = "{ \"description\": \"Config file\", \"strips\": [";
        for (int i = 0; i < keys.size(); ++i)
            layout << (i > 0 ? ", " : "") << "{ \"id\": " << (i + 1) << ", \"layout\": \"" << keys[i] << "\" }";
        layout << "], \"nbstrips\": 16, \"vcagroups\": 0 }";
        ASSERT_TRUE (config.replaceWithText (layout));
    }
    {
        testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr-2.txt"));
        ASSERT_TRUE (app.started());
        ASSERT_TRUE (testsupport::waitUntil ([&] { return f.countMidi ({ 0xb1, 98, 70 }) >= 2; }, 30000))
            << f.stderrFile ("stderr-2.txt").loadFileAsString();
        // The start-up rewrites the file in its normal form (CR LF).
        ASSERT_TRUE (testsupport::waitUntil ([&] { return config.loadFileAsString().contains ("\r\n"); }, 10000));
        const auto layout = layoutOf (config);
        EXPECT_EQ ((int) layout["nbstrips"], 16);
        ASSERT_EQ (layout["strips"].size(), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (layout["strips"][i]["layout"].toString(), keys[i]) << i;
        EXPECT_TRUE (app.isRunning());
        app.signal (SIGTERM);
        EXPECT_TRUE (app.waitForExit (30000));
    }
}
