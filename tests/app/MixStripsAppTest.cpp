#include <gtest/gtest.h>
#include "mixview/LayoutFixtures.h"
#include "mixview/MixViewPanel.h"
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"


// The running Corvala's mix page played from the MIDI loopback as the
// interface would: read back from its window on the test's X server at the
// geometry of a 1024 x 760 window, and given a hostile layout file.
namespace
{
using Message = testsupport::AppFolders::Message;
using testsupport::eight;
using testsupport::LayoutBlock;

constexpr int windowH = 760;
constexpr int panelTop = windowH / 9;   // below the tab bar
constexpr int panelW = 1024, panelH = (int) (0.76 * (windowH - panelTop));

/** The main window read back whole, with the "Large Faders" panel's pixels
    in panel coordinates. */
class WindowCapture
{
public:
    bool grab()
    {
        if (! found && ! (found = sampler.findWindow()))
            return false;
        sampler.raise();
        image = sampler.capture();
        return true;
    }

    /** A pixel of the "Large Faders" panel, in panel coordinates. */
    juce::uint32 panelPixel (juce::Point<int> p) const { return image.getPixelAt (p.x, p.y + panelTop).getARGB(); }

    juce::Image image;

private:
    testsupport::WindowSampler sampler;
    bool found = false;
};

/** Where the panel puts each strip's widgets for a layout on three banks, or as many as given. */
struct ExpectedPlaces
{
    explicit ExpectedPlaces (const juce::File& file, int banks = 3)
    {
        panel.layoutFile = file;
        panel.initializeObjects();
        panel.bankCount = banks;
        panel.setBounds (0, 0, panelW, panelH);
    }

    juce::Rectangle<int> fader (int k) const { return panel.sliders[k]->getBounds(); }
    juce::Point<int> lamp (int k) const
    {
        const auto b = panel.autoLabels[k]->getBounds();
        return b.withTop (b.getBottom() - b.getWidth()).getCentre();
    }

    MixViewPanel panel;
};

juce::String hex (juce::uint32 c) { return juce::String::toHexString ((juce::int64) c).toUpperCase(); }

int countNear (const WindowCapture& s, juce::Rectangle<int> area, juce::uint32 colour, int tolerance)
{
    const auto want = juce::Colour (colour);
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = juce::Colour (s.panelPixel ({ x, y }));
            n += std::abs (p.getRed() - want.getRed()) < tolerance && std::abs (p.getGreen() - want.getGreen()) < tolerance
                         && std::abs (p.getBlue() - want.getBlue()) < tolerance ? 1 : 0;
        }
    return n;
}

void writeSettings (const testsupport::AppFolders& f)
{
    f.settings().getParentDirectory().createDirectory();
    f.settings().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvalaDataTag>"
                                  "<SYSTEMSIZE Size=\"24\"/><SYSTEMTYPE Type=\"2\"/></corvalaDataTag>");
}

juce::File layoutFileOf (const testsupport::AppFolders& f) { return f.shared.getChildFile ("Corvala/Default files/mixConfig.json"); }

bool waitForInterfacePort (const testsupport::AppFolders& f)
{
    return testsupport::waitUntil ([&] { return f.find ({ { 0xb1, 99, 32 }, { 0xb1, 98, 70 } }) >= 0; }, 30000);
}

std::vector<Message> position (int channel, int raw)
{
    return { { 0x90, (uint8_t) (channel + 1), (uint8_t) ((raw >> 7) + 1) }, { 0x80, (uint8_t) (channel + 1), (uint8_t) (raw & 127) } };
}

std::vector<Message> mode (int channel, int m) { return { { 0xb1, 99, 18 }, { 0xb1, 98, (uint8_t) (channel + 1) }, { 0xb1, 6, (uint8_t) m } }; }
std::vector<Message> cut (int channel, bool on) { return { { 0xb1, 99, 1 }, { 0xb1, 98, (uint8_t) (channel + 1) }, { 0xb1, 6, (uint8_t) on } }; }
const std::vector<Message> announce { { 0xb1, 99, 127 }, { 0xb1, 6, 0 } };

std::vector<Message> registerReport (int reg, int index, int high, int low)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) high }, { 0xb1, 38, (uint8_t) low } };
}

/** A register report as the interface sends it: the value's upper seven bits, then its lowest. */
std::vector<Message> reportValue (int reg, int index, int value) { return registerReport (reg, index, value >> 1, value & 1); }

/** Cell p (0..17) of the mix button bar, 1024 x 162 under the strip panel, in panel coordinates. */
juce::Rectangle<int> barCell (int p)
{
    const auto w = 1024.0f / 6.63f, h = 162.0f / 3.8f;
    const auto gx = (1024.0f - 6 * w) / 6, gy = (162.0f - 3 * h) / 3;
    const int row = p / 6, column = p % 6;
    return { (int) ((float) column * (w + gx) + 0.5f * gx), panelH + (int) ((float) row * (h + gy) + 0.5f * gy + 2), (int) w, (int) h };
}

/** Forty blocks where there are fourteen, faders that are no array or too
    few, positions off the grid and repeated. */
juce::String hostileLayout()
{
    juce::StringArray blocks;
    for (int n = 0; n < 40; ++n)
    {
        const juce::String faders[] = { "[{\"type\":1,\"title\":105}]", "{\"type\":1}", "\"abc\"", "[[],1,null,{\"type\":3}]",
                                        "[" + juce::String::repeatedString ("{\"type\":1},", 20) + "{}]" };
        blocks.add ("{\"index\":" + juce::String (n) + ",\"position\":" + juce::String (n % 3 == 0 ? -n : n * 37)
                    + ",\"isLong\":" + (n % 2 ? "true" : "false") + ",\"faders\":" + faders[n % 5] + "}");
    }
    return "{\"description\":\"Mix fader config file\",\"blocks\":[" + blocks.joinIntoString (",") + "]}";
}
} // namespace

TEST (CorvalaMixStrips, InterfaceStateOnTheRunningMixPage)
{
    // Block 0 on cell 9 (second row), a block of every other kind on cell 2, Inputs on cell 3.
    const std::vector<LayoutBlock> layout { { 9, false, eight (1) }, { 2, false, { 5, 0, 6, 2, 7, 8, 3, 4 }, 1, "" },
                                            { 3, false, eight (1), 9 } };
    testsupport::AppFolders f (true);
    writeSettings (f);
    layoutFileOf (f).replaceWithText (testsupport::layoutJson (layout));
    const ExpectedPlaces places (layoutFileOf (f));

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (waitForInterfacePort (f)) << f.stderrFile ("stderr.txt").loadFileAsString();

    // The interface announces itself, then reports faders, modes, a cut, a group and a link.
    std::vector<Message> script = announce;
    const auto add = [&script] (const std::vector<Message>& m) { script.insert (script.end(), m.begin(), m.end()); };
    add (position (0, 0));      add (mode (0, 1));   // even strip at the top, WRITE
    add (position (1, 0));      add (mode (1, 2));   // odd strip at the top, TOUCH
    add (position (2, 184));                         // mode 0
    add (position (3, 1023));   add (mode (3, 3));   // READ, at the bottom
    add (position (4, 0));      add (cut (4, true));
    add (registerReport (49, 3, 16, 3));   // strip 16 master of group 3
    add (registerReport (49, 5, 17, 3));   // strip 17 member of group 3
    add (registerReport (50, 3, 18, 2));   // strip 18 in link 2
    ASSERT_TRUE (f.toInterfaceInput (script));

    // The script has arrived when strip 3 is down and strip 0 writes.
    WindowCapture screen;
    const auto arrived = testsupport::waitUntil ([&] {
        f.toInterfaceInput (announce);   // as the interface keeps doing
        return screen.grab() && screen.panelPixel (places.fader (3).getCentre()) == 0xFF232323
               && screen.panelPixel (places.lamp (0)) == 0xFFFF0000;
    }, 15000);
    juce::Thread::sleep (300);
    ASSERT_TRUE (screen.grab());
    testsupport::savePng (screen.image, "MixStripsApp", "RunningMixPage");
    ASSERT_TRUE (arrived) << "strip 3 shows " << hex (screen.panelPixel (places.fader (3).getCentre()));

    // Full bars in the even and odd colours; 184 lights only the lower part; 1023 leaves the dark body.
    EXPECT_EQ (hex (screen.panelPixel (places.fader (0).getCentre())), "FF00E400");
    EXPECT_EQ (hex (screen.panelPixel (places.fader (1).getCentre())), "FF268F26");
    const auto f2 = places.fader (2);
    EXPECT_EQ (hex (screen.panelPixel ({ f2.getCentreX(), f2.getY() + f2.getHeight() * 3 / 4 })), "FF00E400");
    EXPECT_EQ (hex (screen.panelPixel ({ f2.getCentreX(), f2.getY() + f2.getHeight() / 4 })), "FF232323");

    // Block 0 on cell 9 draws in the second row.
    EXPECT_GT (places.fader (0).getY(), places.fader (16).getBottom());

    // Hidden and type-0 faders leave their place empty; Remove, Group and user kinds show strips.
    for (int k : { 8, 9 })
    {
        EXPECT_FALSE (places.panel.sliders[k]->isVisible());
        const auto place = places.fader (10).getCentre().translated ((k - 10) * (int) (0.13f * 0.24f * panelH), 0);
        EXPECT_EQ (hex (screen.panelPixel (place)), "FF000000") << "strip " << k;
    }
    for (int k : { 10, 11, 12, 13 })
        EXPECT_EQ (hex (screen.panelPixel (places.fader (k).getCentre())), (k & 1) ? "FF268F26" : "FF00E400") << "strip " << k;

    // Mode lamps: W red, T orange, mode 0 grey, R green.
    const std::pair<int, const char*> lamps[] = { { 0, "FFFF0000" }, { 1, "FFFFA500" }, { 2, "FF808080" }, { 3, "FF008000" } };
    for (const auto& [k, colour] : lamps)
        EXPECT_EQ (hex (screen.panelPixel (places.lamp (k))), colour) << "lamp of strip " << k;

    // The cut shows a red-orange label.
    const auto label = places.panel.muteLabels[4]->getBounds();
    EXPECT_GT (countNear (screen, label, 0xFFCC0100, 4), label.getWidth());

    // The group master's indicator is filled in group 3's colour; the linked strip's shows link 2's colour.
    const auto group = places.panel.groupObjects[16]->getBounds();
    EXPECT_EQ (hex (screen.panelPixel (group.getTopLeft().translated (1, 1))), "FFFF790D");
    EXPECT_GT (countNear (screen, places.panel.linkObjects[18]->getBounds(), 0xFFFFA21F, 60), 3);
    EXPECT_EQ (countNear (screen, places.panel.linkObjects[20]->getBounds(), 0xFFFFA21F, 60), 0);

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaMixStrips, NoticeOnTheRunningMixPageWhenEveryBlockIsOutOfUse)
{
    testsupport::AppFolders f (true);
    writeSettings (f);
    layoutFileOf (f).replaceWithText (testsupport::layoutJson ({ { 0, false, {} }, { 1, false, {} }, { 2, false, {} } }));

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (waitForInterfacePort (f)) << f.stderrFile ("stderr.txt").loadFileAsString();
    ASSERT_TRUE (f.toInterfaceInput (announce));

    // The first line of the notice, orange, at 0.2 of the panel's height.
    WindowCapture screen;
    const juce::Rectangle<int> firstLine (0, (int) (0.2 * panelH), panelW, (int) (0.07 * panelH));
    EXPECT_TRUE (testsupport::waitUntil ([&] { return screen.grab() && countNear (screen, firstLine, 0xFFFFA500, 4) > 100; }, 15000));
    testsupport::savePng (screen.image, "MixStripsApp", "NoticeOnTheRunningMixPage");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaMixStrips, HostileLayoutAndInterfaceReportsOnTheRunningBinary)
{
    testsupport::AppFolders f (true);
    writeSettings (f);
    const auto layout = layoutFileOf (f);
    layout.replaceWithText (hostileLayout());

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (waitForInterfacePort (f)) << f.stderrFile ("stderr.txt").loadFileAsString();

    // Announce, positions over the whole travel, every mode, cuts, then groups and links up to the last strip.
    std::vector<Message> script = announce;
    const auto add = [&script] (const std::vector<Message>& m) { script.insert (script.end(), m.begin(), m.end()); };
    for (int k = 0; k < 24; ++k)
    {
        add (position (k, (k * 97) % 1024));
        add (mode (k, k % 16));
        add (cut (k, k % 3 == 0));
    }
    for (int strip : { 0, 23, 127 })
    {
        add (registerReport (49, 3, strip, 255 & 127));
        add (registerReport (49, 5, strip, 9));
        add (registerReport (50, 3, strip, 2));
        add (registerReport (50, 9, 1, strip));
    }
    add (registerReport (49, 2, 0, 3));   // highlight group 3
    add (registerReport (50, 2, 0, 2));   // highlight link 2
    ASSERT_TRUE (f.toInterfaceInput (script));

    // The strips are refreshed every 10 ms: give it a good many refreshes, then quit as usual.
    juce::Thread::sleep (1500);
    ASSERT_TRUE (app.isRunning()) << f.stderrFile ("stderr.txt").loadFileAsString();
    EXPECT_EQ (layout.loadFileAsString(), hostileLayout());   // read, never rewritten
    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
    EXPECT_TRUE (app.exitedNormallyWithZero());
}

TEST (CorvalaMixStrips, FirstConfigurationToGmlOnAWideLayoutAndAFamilyChange)
{
    // 56 channels: block 0 out of use, Inputs on cells 1 to 6, so the shown
    // blocks span six block columns and strip 0 is placed left of the panel.
    std::vector<LayoutBlock> layout { { 0, false, {} } };
    for (int n = 1; n < 7; ++n)
        layout.push_back ({ n, false, eight (1), 8 * n - 7 });
    testsupport::AppFolders f (true);
    f.writeWindowSettings (56, -1);
    layoutFileOf (f).replaceWithText (testsupport::layoutJson (layout));
    const ExpectedPlaces places (layoutFileOf (f), 7);
    ASSERT_LT (places.fader (0).getX(), 0);

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (waitForInterfacePort (f)) << f.stderrFile ("stderr.txt").loadFileAsString();

    // The first configuration: console type 3 (GML) with the mix on, strip 8 at the top.
    std::vector<Message> script = announce;
    const auto add = [&script] (const std::vector<Message>& m) { script.insert (script.end(), m.begin(), m.end()); };
    add (reportValue (33, 10, 0xa1));
    add (reportValue (32, 10, 0xa1));
    add (position (8, 0));
    ASSERT_TRUE (f.toInterfaceInput (script));

    // At once the GML cells: "TRIM READ<>WRITE" (green top line) on cell 2 and
    // "TEMP GROUP" (cyan outline) on cell 16, where the boot skin's cells had them the other way.
    WindowCapture screen;
    const auto trimCell = barCell (2), tempCell = barCell (16);
    const auto tempOutline = juce::Point<int> (tempCell.getX(), tempCell.getCentreY());
    const auto gmlCells = [&] {
        f.toInterfaceInput (announce);   // as the interface keeps doing
        return screen.grab() && countNear (screen, trimCell, 0xFF00AA00, 8) > 20 && screen.panelPixel (tempOutline) == 0xFF00CCFF;
    };
    EXPECT_TRUE (testsupport::waitUntil (gmlCells, 10000)) << "cell 2 green ink " << countNear (screen, trimCell, 0xFF00AA00, 8)
                                                             << ", cell 16 outline " << hex (screen.panelPixel (tempOutline));
    testsupport::savePng (screen.image, "MixStripsApp", "FirstConfigurationToGml");

    // 48 working strips and no notice over them.
    const juce::Rectangle<int> noticeLine (0, (int) (0.2 * panelH), panelW, (int) (0.07 * panelH));
    EXPECT_EQ (countNear (screen, noticeLine, 0xFFFFA500, 4), 0) << "the not-configured notice";
    for (int k : { 8, 9, 30, 55 })
        EXPECT_NE (hex (screen.panelPixel (places.fader (k).getCentre())), "FF000000") << "strip " << k;

    // Register 24 = 1: strip 8 (console at the top, DAW at the bottom) shows the red console bar of the compare display.
    const auto consoleBar = juce::Point<int> (places.fader (8).getX() + 1, places.fader (8).getCentreY());
    ASSERT_TRUE (f.toInterfaceInput (reportValue (32, 24, 1)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        f.toInterfaceInput (announce);
        return screen.grab() && screen.panelPixel (consoleBar) == 0xFFE40000;
    }, 10000)) << "strip 8 shows " << hex (screen.panelPixel (consoleBar));
    testsupport::savePng (screen.image, "MixStripsApp", "CompareDisplayOnGml");

    // A family change (type 2) re-creates the strips: the compare display stays.
    ASSERT_TRUE (f.toInterfaceInput (reportValue (33, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (reportValue (32, 10, 0x91)));
    const auto ffCells = [&] {
        f.toInterfaceInput (announce);
        // The flying-fader skin has no green-topped button on cell 2.
        return screen.grab() && countNear (screen, trimCell, 0xFF00AA00, 8) == 0;
    };
    EXPECT_TRUE (testsupport::waitUntil (ffCells, 10000)) << "no family change seen";
    juce::Thread::sleep (500);
    f.toInterfaceInput (announce);
    ASSERT_TRUE (screen.grab());
    testsupport::savePng (screen.image, "MixStripsApp", "CompareDisplayAfterAFamilyChange");
    EXPECT_EQ (hex (screen.panelPixel (consoleBar)), "FFE40000") << "the compare display was dropped";

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
