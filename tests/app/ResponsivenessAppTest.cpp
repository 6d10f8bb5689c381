#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/InterfaceReports.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

#include <algorithm>
#include <iostream>

// The running Corvala keeps answering the interface while it holds a large
// mix file on screen or takes a burst of system-size reports, and a quit
// signal sent into such a burst is honoured.
namespace
{
using testsupport::AppFolders;
using testsupport::ChildApp;
using testsupport::waitUntil;
using Message = AppFolders::Message;

constexpr int probeChannel = 4;

std::vector<Message> setupSlot (int slot, int value)
{
    return testsupport::interfaceReport (33, slot, value >> 1, value & 1);
}

bool interfaceOpened (AppFolders& f, ChildApp& app)
{
    const std::vector<Message> mixViewCommand { { 0xb1, 99, 32 }, { 0xb1, 98, 70 }, { 0xb1, 6, 0 }, { 0xb1, 38, 0 } };
    return app.started() && waitUntil ([&] { return f.find (mixViewCommand) >= 0; }, 30000);
}

/** Motor echo on (a type-0 console) and the probe channel in write mode, so
    that every position the interface reports for it comes straight back. */
bool echoOn (AppFolders& f)
{
    return f.toInterfaceInput (setupSlot (10, 0xf0)) && f.toInterfaceInput (testsupport::interfaceReport (18, probeChannel + 1, 1, 0));
}

/** Milliseconds from the interface reporting a position of the probe fader
    until Corvala's echo of it (a note-off with the fader and the low seven
    bits) is in the loopback's output; -1 when none came within timeoutMs. */
double echoMs (AppFolders& f, int position, int timeoutMs, double since = -1)
{
    const int mark = (int) f.midiOut().size();
    const auto start = since >= 0 ? since : juce::Time::getMillisecondCounterHiRes();
    if (! f.toInterfaceInput (testsupport::interfaceReport (0, probeChannel + 1, position >> 7, position & 0x7f)))
        return -1;
    const std::vector<Message> echo { { 0x88, (uint8_t) probeChannel, (uint8_t) (position & 0x7f) } };
    while (f.find (echo, mark) < 0)
    {
        if (juce::Time::getMillisecondCounterHiRes() - start > timeoutMs)
            return -1;
        juce::Thread::sleep (1);
    }
    return juce::Time::getMillisecondCounterHiRes() - start;
}

/** The interface keyboard (register 23): a key code as its two data bytes. */
std::vector<Message> key (int code)
{
    return { { 0xb1, 99, 23 }, { 0xb1, 6, (uint8_t) (code / 2) }, { 0xb1, 38, (uint8_t) (code % 2) } };
}

/** Characters typed on the interface keyboard, then EXECUTE. */
std::vector<Message> line (const char* text)
{
    std::vector<Message> result;
    for (auto* c = text; *c != 0; ++c)
        for (const auto& m : key (*c))
            result.push_back (m);
    for (const auto& m : key (164))
        result.push_back (m);
    return result;
}

/** A mix file of about 50 MB in the layout Corvala writes: one version of
    fader events, every value on a line of its own. */
void writeLargeReel (const juce::File& reel)
{
    reel.getParentDirectory().createDirectory();
    juce::FileOutputStream out (reel);
    out.setPosition (0);
    out.truncate();
    out << "{\r\n  \"studioName\": \"ROOM 2 \",\r\n  \"artistName\": \"SOMEONE \",\r\n  \"creationTime\": \"1 Jan 2026 1:00am\",\r\n"
           "  \"versions\": [\r\n    {\r\n      \"mixName\": \"LONG \",\r\n      \"creationTime\": \"1 Jan 2026 1:00am\",\r\n"
           "      \"midiData\": [\r\n";
    constexpr int events = 510000;
    for (int i = 0; i < events; ++i)
        out << "        [\r\n          \"" << i / 30 << "." << i % 30 << "\",\r\n          " << i % 96
            << ",\r\n          1,\r\n          " << 512 + i % 512 << ",\r\n          0\r\n        ]"
            << (i + 1 < events ? ",\r\n" : "\r\n");
    out << "      ]\r\n    }\r\n  ]\r\n}";
}
} // namespace

// A 50 MB "reel.json" with the MIDI SEQUENCER window shown: the window's
// cursor repaints its pages all the time, yet every fader move is echoed
// within 100 ms.
TEST (CorvalaResponsiveness, FaderEchoesWithALargeMixFileOnScreen)
{
    AppFolders f (true);
    const auto reel = f.shared.getChildFile ("Corvala/Default files/reel.json");
    writeLargeReel (reel);
    ASSERT_GT (reel.getSize(), 50000000);
    f.writeWindowSettings (96, 0);

    ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    testsupport::WindowSampler main;
    ASSERT_TRUE (waitUntil ([&] { return main.findWindow(); }, 30000)) << "no main window";
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();

    // The mix page's timecode icon (pageTop 84, L = 759) shows the window;
    // clicked again should a click reach the page before it is laid out.
    testsupport::WindowSampler sequencer (juce::String ("MIDI SEQUENCER"));
    bool shown = false;
    for (int attempt = 0; attempt < 5 && ! shown; ++attempt)
    {
        main.raise();
        main.click (928 + 20, 84 + 464 * 759 / 760 + 20);
        shown = waitUntil ([&] { return sequencer.findWindow(); }, 3000);
    }
    ASSERT_TRUE (shown) << "MIDI SEQUENCER not shown";

    // The window stands centred at (600, 150), so its pages begin at the
    // screen's top edge, over the main window. A click on the versions page
    // gives the terminal the keyboard, and Escape brings the header page.
    const auto headerShown = [&]
    {
        sequencer.raise();
        const auto shot = main.captureFromScreen();
        testsupport::savePng (shot, "ResponsivenessApp", "large-reel-header");
        int ink = 0;   // the studio name, centred at the page's top
        for (int y = 20; y < 50; ++y)
            for (int x = 520; x < 680; ++x)
                ink += shot.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
        return ink > 20;
    };
    bool header = false;
    for (int attempt = 0; attempt < 5 && ! header; ++attempt)
    {
        main.click (600, 300);
        sequencer.typeKey (XK_Escape);
        header = waitUntil (headerShown, 2000);
    }
    EXPECT_TRUE (header) << "no studio name on the header page";

    ASSERT_TRUE (echoOn (f));
    ASSERT_GE (echoMs (f, 300, 10000), 0) << "no echo at all";

    // Three seconds of moves: four cursor blinks and more.
    double slowest = 0;
    for (int i = 0; i < 30; ++i)
    {
        const auto ms = echoMs (f, 512 + i, 5000);
        ASSERT_GE (ms, 0) << "move " << i << " not echoed";
        slowest = std::max (slowest, ms);
        juce::Thread::sleep (100);
    }
    EXPECT_LT (slowest, 100.0);
    std::cout << "slowest echo " << slowest << " ms" << std::endl;

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (10000));
}

// 400 system-size reports alternating between 48 and 96 channels: Corvala
// answers within 2 s of the last, and a SIGTERM sent into a second burst ends
// it within 5 s with its settings file whole.
TEST (CorvalaResponsiveness, SizeReportBurstAndAQuitSignalDuringOne)
{
    AppFolders f (true);
    ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();
    ASSERT_TRUE (echoOn (f));
    ASSERT_GE (echoMs (f, 300, 10000), 0) << "no echo at all";

    std::vector<Message> burst;
    for (int i = 0; i < 400; ++i)
        for (const auto& m : setupSlot (15, i % 2 == 0 ? 6 : 12))
            burst.push_back (m);

    // Sixteen messages to a write, as a USB interface hands them over.
    ASSERT_TRUE (f.toInterfaceInput (burst, 16));
    const auto answered = echoMs (f, 640, 60000, juce::Time::getMillisecondCounterHiRes());
    EXPECT_GE (answered, 0);
    EXPECT_LT (answered, 2000.0);
    std::cout << "answered " << answered << " ms after the burst" << std::endl;

    ASSERT_TRUE (f.toInterfaceInput (burst, 16));
    const auto signalled = juce::Time::getMillisecondCounterHiRes();
    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (5000)) << "still running 5 s after SIGTERM";
    std::cout << "ended " << juce::Time::getMillisecondCounterHiRes() - signalled << " ms after SIGTERM" << std::endl;

    const auto settings = juce::parseXML (f.settings());
    ASSERT_NE (settings, nullptr) << f.settings().loadFileAsString();
    EXPECT_EQ (settings->getTagName(), "corvalaDataTag");
    ASSERT_NE (settings->getChildByName ("SYSTEMSIZE"), nullptr);
    const int size = settings->getChildByName ("SYSTEMSIZE")->getIntAttribute ("Size");
    EXPECT_TRUE (size == 48 || size == 96) << size;
}

// A version of 150,000 events stored against time order (a 4 MB file) taken
// into the strip sequences when a pass starts: Corvala answers within a
// second, and the pass named afterwards holds every event.
TEST (CorvalaResponsiveness, LongVersionTakenIntoTheSequencesByAPass)
{
    AppFolders f (true);
    const auto reel = f.shared.getChildFile ("Corvala/Default files/reel.json");
    reel.getParentDirectory().createDirectory();
    constexpr int events = 150000;
    {
        juce::FileOutputStream out (reel);
        out << "{\"studioName\": \"ROOM 2 \", \"versions\": [{\"mixName\": \"SHORT\", \"midiData\": [[\"0.0\", 0, 1, 0, 0]]},"
               " {\"mixName\": \"LONG\", \"midiData\": [";
        for (int i = 0; i < events; ++i)
        {
            const int frame = events - 1 - i;
            out << (i > 0 ? ", " : "") << "[\"" << frame / 30 << "." << frame % 30 << "\", " << i % 2 * 95 << ", 1, " << i % 1024 << ", 0]";
        }
        out << "]}]}";
    }

    ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (interfaceOpened (f, app)) << f.stderrFile ("stderr.txt").loadFileAsString();
    ASSERT_TRUE (echoOn (f));
    ASSERT_GE (echoMs (f, 300, 10000), 0) << "no echo at all";

    // Down twice (onto the list, then to the long version), then PLAY.
    std::vector<Message> keys;
    for (const auto& part : { key (157), key (157), line ("PLAY") })
        keys.insert (keys.end(), part.begin(), part.end());
    const auto sent = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (f.toInterfaceInput (keys));
    const auto answered = echoMs (f, 640, 30000, sent);
    EXPECT_GE (answered, 0);
    EXPECT_LT (answered, 1000.0);
    std::cout << "answered " << answered << " ms after PLAY" << std::endl;

    // END, and the pass named: it holds the events taken.
    ASSERT_TRUE (f.toInterfaceInput (key (159)));
    ASSERT_TRUE (f.toInterfaceInput (line ("BEST")));
    juce::var written;
    EXPECT_TRUE (waitUntil ([&] {
        written = juce::JSON::parse (reel.loadFileAsString());
        return written["versions"].size() == 3;
    }, 20000));
    const auto* copied = written["versions"][2]["midiData"].getArray();
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->size(), events);
    EXPECT_EQ (written["versions"][2]["mixName"].toString(), "BEST ");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (10000));
}
