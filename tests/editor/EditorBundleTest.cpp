#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "engine/support/FakeCorvala.h"
#include "engine/support/HostedBundle.h"
#include "engine/support/RealCorvala.h"
#include "engine/ConsoleDataBlock.h"
#include "engine/LinkProtocol.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <set>

// The window of the VST3 bundle the build made, opened by a host on the X
// display as a DAW on this platform would. The plug-in draws into its own X
// window, so what it shows is read back from the screen.
namespace
{
/** The screen's pixels under a component, as the X server shows them. */
juce::Image grabScreen (juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true);
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return image;

    if (auto* grabbed = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                   (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (grabbed, x, y);
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff), (juce::uint8) ((pixel >> 8) & 0xff),
                                                      (juce::uint8) (pixel & 0xff)));
            }
        XDestroyImage (grabbed);
    }
    XCloseDisplay (display);
    return image;
}

/** The part of a grab that is not the host's black background. */
juce::Rectangle<int> drawnExtent (const juce::Image& image)
{
    int right = 0, bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.02f)
            {
                right = juce::jmax (right, x + 1);
                bottom = juce::jmax (bottom, y + 1);
            }
    return { 0, 0, right, bottom };
}

int brightestInside (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getRed());
    return best;
}

/** The bundle, with what the screen shows of its window. */
struct HostedBundle : testsupport::HostedBundle
{
    /** What the screen shows of the window, raised above any other first. */
    juce::Image screen() const
    {
        editor->toFront (false);
        testhost::TestHost::pumpMessages (30);
        return grabScreen (editor->getScreenBounds());
    }
};

/** Console type 2, eight channels, eight input strips. */
void writeEightInputs (testhost::ConfigFiles& files)
{
    files.writeSettings (8, 2);
    std::vector<std::pair<int, int>> faders;
    for (int i = 0; i < 8; ++i)
        faders.emplace_back (1, i + 1);
    files.writeLayout (faders);
}

ConsoleDataBlock writeOnChannel (int channel)
{
    ConsoleDataBlock block;
    ChannelWord word;
    word.position = 300;
    word.mode = 1;   // WRITE
    block.setChannelWord (channel, word.encode());
    block.setRegisterSelector (LinkProtocol::registerConsoleTypeAndMix);
    block.setRegisterByte (LinkProtocol::registerConsoleTypeAndMix, 0x91);   // console type 2, mix on
    block.setChangeFlags (LinkProtocol::flagChannelWords | LinkProtocol::flagRegisters);
    return block;
}
} // namespace

TEST (BuiltBundleEditor, NewWindowIsSquareAndDimmedWhileUnlinked)
{
    testhost::ConfigFiles files;
    writeEightInputs (files);

    HostedBundle host;
    ASSERT_NE (host.instance, nullptr);
    auto* editor = host.openEditor (juce::Point<int> (20, 20));   // room for what the host asks below, apart from the other tests' windows
    ASSERT_NE (editor, nullptr);
    testhost::TestHost::pumpMessages (1500);
    EXPECT_EQ (editor->getWidth(), 224);
    EXPECT_EQ (editor->getHeight(), 224);

    // Whatever size the host asks for, the eight-strip view stays as wide as
    // high: the plug-in does not let the host resize it, and what it draws
    // stays 224 x 224 inside the host's black frame.
    editor->setSize (500, 300);
    testhost::TestHost::pumpMessages (500);
    const auto frame = host.screen();
    testsupport::savePng (frame, "editor", "bundle-host-asks-500x300");
    EXPECT_EQ (drawnExtent (frame), juce::Rectangle<int> (0, 0, 224, 224));
    editor->setSize (224, 224);
    testhost::TestHost::pumpMessages (200);

    // The overlay: the window dimmed, the #222222 box in the middle, its text
    // blinking between white and #BBFFFFFF with the link's 330 ms step.
    const int W = editor->getWidth(), H = editor->getHeight();
    const juce::Rectangle<int> box (W / 2 - 150 * H / 462, H / 2 - 100 * H / 462, 300 * H / 462, 200 * H / 462);
    const juce::Rectangle<int> textArea (W / 2 - 125 * H / 462, H / 2 - 100 * H / 462, 250 * H / 462, 200 * H / 462);
    std::set<int> textBrightness;
    juce::Image last;
    for (int i = 0; i < 16; ++i)
    {
        testhost::TestHost::pumpMessages (110);
        last = host.screen();
        textBrightness.insert (brightestInside (last, textArea));
    }
    testsupport::savePng (last, "editor", "bundle-unlinked");

    EXPECT_EQ (last.getPixelAt (box.getX() + 2, box.getCentreY()), juce::Colour (0xff222222));
    EXPECT_LT (last.getPixelAt (W - 4, 4).getBrightness(), 0.6f);            // the large panel's #CCCCCC, dimmed
    EXPECT_TRUE (textBrightness.count (255)) << "white text never seen";
    const int translucent = 0xbb + (int) (0x22 * (1.0f - 0xbb / 255.0f));
    EXPECT_TRUE (std::any_of (textBrightness.begin(), textBrightness.end(), [&] (int b) { return std::abs (b - translucent) <= 3; }))
        << "#BBFFFFFF text never seen";
}

TEST (BuiltBundleEditor, LinkedWindowShowsTheModeOfAChannelWrittenBefore)
{
    testhost::ConfigFiles files;
    writeEightInputs (files);

    testsupport::FakeCorvala corvala;
    ASSERT_TRUE (corvala.created);
    HostedBundle host;
    ASSERT_NE (host.instance, nullptr);

    // Channel 3 goes into WRITE while no window is open.
    const auto end = juce::Time::getMillisecondCounter() + 8000;
    while (corvala.receivedControlRegisters().size() < 2 && juce::Time::getMillisecondCounter() < end)
    {
        corvala.sendConsoleData (writeOnChannel (3));
        testhost::TestHost::pumpMessages (20);
    }
    ASSERT_GE (corvala.receivedControlRegisters().size(), 2u) << "the plug-in never linked";

    auto* editor = host.openEditor();
    ASSERT_NE (editor, nullptr);
    for (int i = 0; i < 40; ++i)
    {
        corvala.sendConsoleData (writeOnChannel (3));    // keeps the link's watchdog fed
        testhost::TestHost::pumpMessages (25);
    }
    const auto image = host.screen();
    testsupport::savePng (image, "editor", "bundle-linked");

    // No overlay: the strips' light grey shows undimmed.
    const int H = editor->getHeight();
    const float u = (float) H / 462.0f;
    const float A = 5.0f * (float) H / 21.0f, B = 2.0f * (float) H / 21.0f;
    EXPECT_GT (image.getPixelAt (editor->getWidth() - 4, H / 2).getBrightness(), 0.65f);

    // Strip 3's selector tile, at (5u, 48u) inside the strip: red.
    const int x = (int) (A + 1.0f + 3.0f * B - 1.0f + 7.0f * u);
    const int y = (int) (50.0f * u);
    const auto tile = image.getPixelAt (x, y);
    EXPECT_GT (tile.getRed(), 150) << tile.toDisplayString (true);
    EXPECT_LT (tile.getGreen(), 80) << tile.toDisplayString (true);
    // Its neighbour, channel 2, is OFF: grey.
    const auto neighbour = image.getPixelAt (x - (int) B, y);
    EXPECT_NEAR (neighbour.getRed(), neighbour.getGreen(), 10) << neighbour.toDisplayString (true);
}

#ifdef CORVALA_BINARY
// The same with the real Corvala, the test playing the automation interface
// through Corvala's MIDI loopback.
namespace
{
using Message = testsupport::AppFolders::Message;
constexpr uint8_t interfaceCc = 0xb1;

std::vector<Message> announce() { return { { interfaceCc, 99, 127 }, { interfaceCc, 6, 0 } }; }
std::vector<Message> mixOn() { return { { interfaceCc, 99, 32 }, { interfaceCc, 98, 10 }, { interfaceCc, 6, 0 }, { interfaceCc, 38, 1 } }; }
std::vector<Message> writeOnFirstChannel() { return { { interfaceCc, 99, 18 }, { interfaceCc, 98, 1 }, { interfaceCc, 6, 1 } }; }

/** Whether the window shows no overlay: its right edge is the strips' undimmed light grey. */
bool undimmed (HostedBundle& host)
{
    const auto image = host.screen();
    return image.getPixelAt (image.getWidth() - 4, image.getHeight() / 2).getBrightness() > 0.65f;
}
} // namespace

TEST (RealCorvalaBundleEditor, LinkedWindowShowsTheModeOfAChannelWrittenBefore)
{
    testsupport::CorvalaFolders f;
    testhost::ConfigFiles files;
    writeEightInputs (files);

    HostedBundle host;
    ASSERT_NE (host.instance, nullptr);
    ASSERT_NE (host.openEditor(), nullptr);
    testhost::TestHost::pumpMessages (500);
    ASSERT_FALSE (undimmed (host));

    auto app = testsupport::startCorvalaUntil (f, "stderr.txt", [&host] { return undimmed (host); }, 30000);
    ASSERT_TRUE (app != nullptr && app->started());
    testsupport::savePng (host.screen(), "editor", "bundle-real-corvala-first-window");
    ASSERT_TRUE (undimmed (host)) << f.describe ("stderr.txt");
    host.closeEditor();

    // The console's first channel goes into WRITE while no window is open.
    ASSERT_TRUE (f.toInterfaceInput (announce()));
    ASSERT_TRUE (f.toInterfaceInput (mixOn()));
    testhost::TestHost::pumpMessages (1500);
    ASSERT_TRUE (f.toInterfaceInput (announce()));
    ASSERT_TRUE (f.toInterfaceInput (writeOnFirstChannel()));
    testhost::TestHost::pumpMessages (1500);

    auto* editor = host.openEditor();
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (testsupport::pumpUntil ([&host] { return undimmed (host); }, 5000));
    testhost::TestHost::pumpMessages (300);
    const auto image = host.screen();
    testsupport::savePng (image, "editor", "bundle-linked-real-corvala");

    const float u = (float) editor->getHeight() / 462.0f;
    const float A = 5.0f * (float) editor->getHeight() / 21.0f;
    const auto tile = image.getPixelAt ((int) (A + 7.0f * u), (int) (50.0f * u));
    EXPECT_GT (tile.getRed(), 150) << tile.toDisplayString (true) << f.describe ("stderr.txt");
    EXPECT_LT (tile.getGreen(), 80) << tile.toDisplayString (true);
    host.closeEditor();
}
#endif

#ifdef CORVALA_BINARY
// End to end: the real Corvala, played as the interface through its loopback,
// and the bundle's window, clicked and typed into through XTest as a user
// would. The window is the bundle's own X window inside the host's: found on
// the screen by its size and raised, it takes the clicks at its coordinates.
// Keys go to the window with the focus, given to it before the click: a focus
// change while the popup menu is open closes the menu.
namespace
{
using testsupport::WindowSampler;

std::vector<Message> registerValue (int reg, int index, int value)
{
    return { { interfaceCc, 99, (uint8_t) reg }, { interfaceCc, 98, (uint8_t) index },
             { interfaceCc, 6, (uint8_t) (value >> 1) }, { interfaceCc, 38, (uint8_t) (value & 1) } };
}

/** A fader position as the interface sends it: a note-on with the high bits, a note-off with the low ones. */
std::vector<Message> faderPosition (int channel, int position)
{
    return { { 0x90, 1, (uint8_t) ((position >> 7) + 1) }, { 0x80, (uint8_t) (channel + 1), (uint8_t) (position & 0x7f) } };
}

/** A command as Corvala relays it to the interface: register 32, the command, its value. */
std::vector<Message> relayedCommand (int command, int value)
{
    return { { interfaceCc, 99, 32 }, { interfaceCc, 98, (uint8_t) command }, { interfaceCc, 6, 0 }, { interfaceCc, 38, (uint8_t) value } };
}

/** Pixels that differ between two grabs inside an area. */
int changedPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

/** The share of an area's pixels that are nearly black. */
float darkShare (const juce::Image& image, juce::Rectangle<int> area)
{
    int dark = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            dark += image.getPixelAt (x, y).getBrightness() < 0.2f ? 1 : 0;
    return (float) dark / (float) juce::jmax (1, area.getWidth() * area.getHeight());
}

bool isRed (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 80; }

/** The console side: the interface keeps announcing itself while the message loop runs. */
struct Console
{
    explicit Console (testsupport::CorvalaFolders& folders) : f (folders) {}

    void announceWhenDue()
    {
        if (juce::Time::getMillisecondCounter() - lastAnnounce > 200)
        {
            f.toInterfaceInput (announce());
            lastAnnounce = juce::Time::getMillisecondCounter();
        }
    }

    void run (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        runUntil ([end] { return juce::Time::getMillisecondCounter() >= end; }, ms + 1000);
    }

    template <typename Condition>
    bool runUntil (Condition condition, int timeoutMs)
    {
        return testsupport::pumpUntil ([&] { announceWhenDue(); return condition(); }, timeoutMs);
    }

    testsupport::CorvalaFolders& f;
    juce::uint32 lastAnnounce = 0;
};
} // namespace

TEST (RealCorvalaBundleEditor, ConsoleAndWindowDriveEachOtherThroughCorvala)
{
    testsupport::CorvalaFolders f;
    testhost::ConfigFiles files;
    files.writeSettings (16, 2);
    files.writeLayout (std::vector<std::pair<int, int>> (16, { 1, 1 }));

    HostedBundle host;
    ASSERT_NE (host.instance, nullptr);
    // On the screen with room to widen, apart from Corvala's windows.
    auto* editor = host.openEditor (juce::Point<int> (1200, 500));
    ASSERT_NE (editor, nullptr);
    testhost::TestHost::pumpMessages (500);
    ASSERT_EQ (editor->getHeight(), 224);

    auto app = testsupport::startCorvalaUntil (f, "stderr.txt", [&host] { return undimmed (host); }, 30000);
    ASSERT_TRUE (app != nullptr && app->started());
    ASSERT_TRUE (undimmed (host)) << f.describe ("stderr.txt");

    // The interface announces itself and reports register 10 = 0x91: console type 2, mix on.
    Console console (f);
    console.run (300);
    ASSERT_TRUE (f.toInterfaceInput (registerValue (33, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (registerValue (32, 10, 0x91)));
    console.run (1500);

    const int H = editor->getHeight();
    const float u = (float) H / 462.0f;
    const float A = 5.0f * (float) H / 21.0f, B = 2.0f * (float) H / 21.0f;
    auto stripArea = [&] (int i) { return juce::Rectangle<int> ((int) (A + 1.0f + (float) i * B) + 1, 0, (int) B - 2, H); };
    auto tileAt = [&] (int i) { return juce::Point<int> ((int) (A + 1.0f + (float) i * B + 7.0f * u), (int) (50.0f * u)); };

    WindowSampler window (editor->getWidth(), H);
    ASSERT_TRUE (window.findWindow()) << "the bundle's window is not on the screen";

    // A fader's note pair moves that strip's cap and no other.
    constexpr int movedChannel = 5;
    const auto before = host.screen();
    ASSERT_TRUE (f.toInterfaceInput (faderPosition (movedChannel, 900)));
    juce::Image after;
    ASSERT_TRUE (console.runUntil ([&] {
        after = host.screen();
        return changedPixels (before, after, stripArea (movedChannel)) > 50;
    }, 5000)) << "the cap did not move";
    console.run (300);
    after = host.screen();
    testsupport::savePng (before, "editor", "bundle-e2e-before-move");
    testsupport::savePng (after, "editor", "bundle-e2e-cap-moved");
    for (int i = 0; i < 8; ++i)
        if (i != movedChannel)
            EXPECT_EQ (changedPixels (before, after, stripArea (i)), 0) << "strip " << i;

    // A console mode change while the window is open: that strip's tile turns red.
    constexpr int modeChannel = 4;
    EXPECT_FALSE (isRed (after.getPixelAt (tileAt (modeChannel).x, tileAt (modeChannel).y)));
    ASSERT_TRUE (f.toInterfaceInput ({ { interfaceCc, 99, 18 }, { interfaceCc, 98, modeChannel + 1 }, { interfaceCc, 6, 1 } }));
    juce::Image shot;
    EXPECT_TRUE (console.runUntil ([&] {
        shot = host.screen();
        return isRed (shot.getPixelAt (tileAt (modeChannel).x, tileAt (modeChannel).y));
    }, 5000)) << "tile " << shot.getPixelAt (tileAt (modeChannel).x, tileAt (modeChannel).y).toDisplayString (true);
    testsupport::savePng (shot, "editor", "bundle-e2e-console-write");

    // WRITE picked in strip 2's popup: Down, Down, Return. Under load a bare X
    // server can lose the keys before the menu has the keyboard: the menu is
    // then closed with Escape and opened again, up to three times.
    constexpr int pickedStrip = 2;
    auto mark = f.midiOut().size();
    std::vector<Message> expected = relayedCommand (98, pickedStrip);
    for (auto& m : relayedCommand (99, 1))
        expected.push_back (m);
    bool picked = false;
    for (int attempt = 0; attempt < 3 && ! picked; ++attempt)
    {
        if (attempt > 0)
        {
            window.pressKey (XK_Escape);
            console.run (300);
        }
        window.raise();
        window.focus();   // before the menu opens: a focus change closes it
        window.click (tileAt (pickedStrip).x, tileAt (pickedStrip).y);
        console.run (500);
        if (attempt == 0)
        {
            // The menu opens under the selector, dark over the light strips.
            const auto around = editor->getScreenBounds().expanded (150);
            const auto under = juce::Rectangle<int> (5, 20, 40, 40) + editor->getScreenPosition() + tileAt (pickedStrip) - around.getPosition();
            const auto menuOpen = grabScreen (around);
            testsupport::savePng (menuOpen, "editor", "bundle-e2e-popup");
            EXPECT_GT (darkShare (menuOpen, under), 0.6f) << "no menu under the selector";
        }
        for (const KeySym key : { KeySym (XK_Down), KeySym (XK_Down), KeySym (XK_Return) })
        {
            window.pressKey (key);
            console.run (150);
        }
        picked = console.runUntil ([&] { return f.find (expected, (int) mark) >= 0; }, 3000);
    }
    EXPECT_TRUE (picked) << "registers 98 and 99 never reached the interface";
    // (Where the menu stood, the bare X server may show its last picture until
    // the window repaints: the screen is no witness of its closing.)
    testsupport::savePng (host.screen(), "editor", "bundle-e2e-write-picked");

    // The MIX button: the mix on/off command.
    mark = f.midiOut().size();
    window.click ((int) (55.0f * A / 110.0f), (int) (20.0f * A / 110.0f));
    EXPECT_TRUE (console.runUntil ([&] { return f.find (relayedCommand (32, 0), (int) mark) >= 0; }, 5000))
        << "no mix on/off command";

    // The view button "16" widens the window to 37 x height / 21.
    const float w = (float) (int) A, bu = w / 110.0f, g = 23.0f * bu, h0 = (w - 4.0f * g) / 5.0f;
    window.click ((int) (g + h0 + h0 + 1.0f + g / 2.0f), (int) (197.0f * bu + g / 2.0f));
    const int wide = (int) (16.0f * B + A);
    EXPECT_TRUE (console.runUntil ([&] { return editor->getWidth() == wide; }, 5000)) << editor->getWidth();
    EXPECT_NEAR (editor->getWidth(), 37 * H / 21, 1);
    console.run (300);
    testsupport::savePng (host.screen(), "editor", "bundle-e2e-view16");
    EXPECT_TRUE (WindowSampler (wide, H).findWindow()) << "the bundle's own window did not widen";

    host.closeEditor();
    app->signal (SIGTERM);
    EXPECT_TRUE (app->waitForExit (15000));
}
#endif
