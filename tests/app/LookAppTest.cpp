#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"


// The running Corvala's tab bar and mix button bar, sampled from its window
// on the X server the test runs under, at the geometry of a 1024 x 760 window:
// tab bar 84 high, mix button bar 1024 x 162 at y 597.
namespace
{
using testsupport::WindowSampler;
using Message = testsupport::AppFolders::Message;

constexpr int windowH = 760;
constexpr int barY = 84 + (int) (0.76 * (windowH - 84));

std::vector<Message> reg (int r, int index, int value)
{
    return { { 0xb1, 99, (uint8_t) r }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) (value >> 1) },
             { 0xb1, 38, (uint8_t) (value & 1) } };
}

/** A mix button's bounds at cell p of the 1024 x 162 bar, in window coordinates. */
juce::Rectangle<int> cell (int p)
{
    const auto w = 1024.0f / 6.63f, h = 162.0f / 3.8f;
    const auto gx = (1024.0f - 6 * w) / 6, gy = (162.0f - 3 * h) / 3;
    const int row = p / 6, column = p % 6;
    return { (int) ((float) column * (w + gx) + 0.5f * gx), barY + (int) ((float) row * (h + gy) + 0.5f * gy + 2),
             (int) w, (int) h };
}

juce::Colour border (const juce::Image& image, int p)
{
    const auto b = cell (p);
    return image.getPixelAt (b.getCentreX(), b.getY());
}

juce::Colour body (const juce::Image& image, juce::Rectangle<int> b)
{
    return image.getPixelAt (b.getX() + 4, b.getCentreY());
}

int brightest (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getGreen());
    return best;
}

bool hasOrange (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (p.getRed() > 0xe0 && p.getGreen() > 0x60 && p.getGreen() < 0x90 && p.getBlue() < 0x40)
                return true;
        }
    return false;
}
} // namespace

TEST (CorvalaLook, TabBarAndMixButtonsOnTheRunningBinary)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (48, -1);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    WindowSampler sampler;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)) << "no 1024 x 760 window";
    juce::Image shot;
    const auto drawn = testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return shot.getPixelAt (512, 5) == juce::Colour (0xff151515) && border (shot, 0).getGreen() > 0x30;
    }, 20000);
    testsupport::savePng (shot, "app-look", "not-configured");
    ASSERT_TRUE (drawn) << "tab bar and button bar not drawn";

    // Not configured: MIX VIEW, FILE, SETUP and STATUS at the four-tab layout (P = 250.3,
    // each 227 wide from x 22, 273, 523, 773), MIX VIEW selected; no picture tab.
    for (int x : { 22, 273, 523, 773 })
        EXPECT_TRUE (hasOrange (shot, { x, 13, 227, 59 })) << "tab at " << x;
    EXPECT_GT (shot.getPixelAt (22 + 6, 13 + 30).getRed(), 0x70) << "MIX VIEW selected";
    EXPECT_LT (shot.getPixelAt (273 + 6, 13 + 30).getRed(), 0x30) << "FILE not selected";
    EXPECT_EQ (shot.getPixelAt (261, 40), juce::Colour (0xff151515)) << "gap between tabs";
    EXPECT_EQ (shot.getPixelAt (1012, 40), juce::Colour (0xff151515)) << "no picture tab";

    // The boot skin: a caption on button 0 only; every button disabled (alpha 0.2).
    EXPECT_GT (brightest (shot, cell (0).reduced (8)), 0x48);
    for (int p : { 1, 7, 17 })
        EXPECT_LT (brightest (shot, cell (p).reduced (8)), 0x30) << "cell " << p;
    for (int p : { 0, 1, 7, 17 })
        EXPECT_NEAR (border (shot, p).getGreen(), 0x29 + (0xcc - 0x29) / 5, 10) << "cell " << p;

    // The interface announces itself and reports register 10 = 0x91 (mix on, flying fader).
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }); }, 30000));
    ASSERT_TRUE (f.toInterfaceInput (reg (33, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 10, 0x91)));

    ASSERT_TRUE (testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return border (shot, 4).getBlue() > 0xc0 && hasOrange (shot, { 942, 13, 59, 59 });
    }, 20000)) << "flying fader skin not shown";
    juce::Thread::sleep (300);
    shot = sampler.capture();
    testsupport::savePng (shot, "app-look", "flying-fader");

    for (int p : { 4, 5, 10, 11, 16, 17 })
    {
        const auto c = border (shot, p);
        EXPECT_TRUE (c.getBlue() > 0xc0 && c.getGreen() > 0x9c && c.getRed() < 0x40) << "cyan border of " << p;
    }
    // Button 0 is lit green: mix on keeps it enabled through the connection-flag updates.
    const auto lit = body (shot, cell (0));
    EXPECT_TRUE (lit.getGreen() > lit.getRed() + 0x10 && lit.getGreen() > lit.getBlue() + 0x10) << "button 0 lit green";
    for (int p : { 1, 2, 3, 6, 7, 8, 9 })
        EXPECT_NEAR (border (shot, p).getGreen(), 0x29 + (0xcc - 0x29) / 5, 10) << "blank OFF " << p << " disabled";

    // Type 2: the question mark at the right end, in orange; RECALL gone (P = 229.8, 207 wide).
    EXPECT_TRUE (hasOrange (shot, { 942 + 15, 13 + 15, 29, 29 }));
    for (int x : { 22, 252, 482, 712 })
        EXPECT_TRUE (hasOrange (shot, { x, 13, 207, 59 })) << "tab at " << x;

    // A click on SETUP selects that tab and replaces the mix page.
    sampler.click (482 + 103, 13 + 30);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return shot.getPixelAt (482 + 6, 13 + 30).getRed() > 0x70;
    }, 10000)) << "SETUP not selected";
    juce::Thread::sleep (300);
    shot = sampler.capture();
    testsupport::savePng (shot, "app-look", "setup");
    EXPECT_LT (shot.getPixelAt (22 + 6, 13 + 30).getRed(), 0x30) << "MIX VIEW no longer selected";
    EXPECT_LT (border (shot, 4).getBlue(), 0xc0) << "the mix page is gone";

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
