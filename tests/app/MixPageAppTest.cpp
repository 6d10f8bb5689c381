#include <gtest/gtest.h>
#include "mixview/LayoutFixtures.h"
#include "mixview/TopMenuComponent.h"
#include "setup/SetupViewComponent.h"
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"
#include "support/WindowSampler.h"

#include <optional>

// The running Corvala's mix page at the geometry of a 1024 x 760 window: the
// page fills it below the 84-pixel tab bar (W = 1024, H = trunc(8 x 760 / 9)
// = 675, P = 0.76 H, L = trunc(9 H / 8) = 759), its status line, its icons, the games typed on it, the sliding
// scene panel and the secondary windows, read back from the test's X server.
namespace
{
using Message = testsupport::AppFolders::Message;

constexpr int pageTop = 84, pageH = 675, L = 9 * pageH / 8;
constexpr float W = 1024.0f, P = (float) (0.76 * pageH);
constexpr juce::uint32 green = 0xff01ff00, red = 0xffff0100;

/** A lamp's centre in window coordinates, from its x as a fraction of W. */
juce::Point<int> lamp (float fraction)
{
    return { (int) (fraction * W + W / 180.0f), pageTop + (int) (0.95f * P + W / 180.0f) };
}

juce::uint32 at (const juce::Image& image, juce::Point<int> p) { return image.getPixelAt (p.x, p.y).getARGB(); }

/** A mix button's centre at cell p of the 1024 x 162 bar, in window coordinates. */
juce::Point<int> cellCentre (int p)
{
    const auto w = 1024.0f / 6.63f, h = 162.0f / 3.8f;
    const auto gx = (1024.0f - 6 * w) / 6, gy = (162.0f - 3 * h) / 3;
    const int row = p / 6, column = p % 6;
    const int barY = pageTop + (int) (0.76 * pageH);
    return { (int) ((float) column * (w + gx) + 0.5f * gx + w / 2), barY + (int) ((float) row * (h + gy) + 0.5f * gy + 2 + h / 2) };
}

std::vector<Message> reg (int r, int index, int value)
{
    return { { 0xb1, 99, (uint8_t) r }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) (value >> 1) },
             { 0xb1, 38, (uint8_t) (value & 1) } };
}

const std::vector<Message> announce { { 0xb1, 99, 127 }, { 0xb1, 6, 0 } };

/** The program's top-level windows on the X server, by name and size. */
class TopLevelWindows
{
public:
    TopLevelWindows() : display (XOpenDisplay (nullptr)) {}
    ~TopLevelWindows()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    /** Every viewable window, for a failure's message. */
    juce::String describe()
    {
        juce::String all;
        find ([&all] (const Found& f) { all << "\"" << f.name << "\" " << f.size.toString() << " at " << f.position.toString() << "; "; return false; });
        return all;
    }

    /** An area of the screen as it shows, every window included. */
    juce::Image screen (juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
        auto* x = display != nullptr ? XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                                                  (unsigned) area.getHeight(), AllPlanes, ZPixmap)
                                     : nullptr;
        if (x == nullptr)
            return image;
        for (int py = 0; py < area.getHeight(); ++py)
            for (int px = 0; px < area.getWidth(); ++px)
                image.setPixelAt (px, py, juce::Colour ((juce::uint32) (0xff000000 | XGetPixel (x, px, py))));
        XDestroyImage (x);
        return image;
    }

    void raise (const char* name)
    {
        if (const auto found = find ([name] (const Found& w) { return w.name == name; }))
        {
            XRaiseWindow (display, found->window);
            XSync (display, False);
        }
    }

    /** Whether a window of that name is mapped and viewable. */
    bool shown (const char* name) { return find ([name] (const Found& w) { return w.name == name; }).has_value(); }

    /** The screen bounds of a viewable window of that size. */
    int screenWidth() const { return display != nullptr ? DisplayWidth (display, DefaultScreen (display)) : 0; }

    std::optional<juce::Rectangle<int>> boundsOf (int w, int h)
    {
        const auto found = find ([w, h] (const Found& f) { return f.size == juce::Point<int> (w, h); });
        return found ? std::optional<juce::Rectangle<int>> ({ found->position.x, found->position.y, w, h }) : std::nullopt;
    }

private:
    struct Found
    {
        juce::String name;
        juce::Point<int> size, position;
        Window window = 0;
    };

    template <typename Match>
    std::optional<Found> find (Match match)
    {
        if (display == nullptr)
            return std::nullopt;
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        std::optional<Found> result;
        if (! XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count))
            return result;
        for (unsigned int i = 0; i < count && ! result; ++i)
        {
            XWindowAttributes a;
            if (! XGetWindowAttributes (display, children[i], &a) || a.map_state != IsViewable)
                continue;
            Found f;
            XTextProperty name;
            if (XGetWMName (display, children[i], &name) && name.value != nullptr)
            {
                f.name = juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems);
                XFree (name.value);
            }
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates (display, children[i], DefaultRootWindow (display), 0, 0, &x, &y, &child);
            f.window = children[i];
            f.size = { a.width, a.height };
            f.position = { x, y };
            if (match (f))
                result = f;
        }
        if (children != nullptr)
            XFree (children);
        return result;
    }

    Display* display;
};

juce::File layoutFileOf (const testsupport::AppFolders& f) { return f.shared.getChildFile ("Corvala/Default files/mixConfig.json"); }

bool isLamp (juce::uint32 c) { return c == green || c == red; }
} // namespace

TEST (CorvalaMixPage, NotConfiguredWithoutInterface)
{
    testsupport::AppFolders f;
    f.writeWindowSettings (24, -1);
    // Every block out of use (an empty file would be rebuilt at start for the system's three banks).
    layoutFileOf (f).replaceWithText (testsupport::layoutJson ({ { 0, false, {} }, { 1, false, {} }, { 2, false, {} } }));
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    testsupport::WindowSampler sampler;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)) << "no 1024 x 760 window";
    juce::Image shot;
    const auto drawn = testsupport::waitUntil ([&] {
        shot = sampler.capture();
        return at (shot, lamp (0.055f)) == red;
    }, 20000);
    juce::Thread::sleep (1500); // a few link checks later: still nothing connected
    shot = sampler.capture();
    testsupport::savePng (shot, "MixPageApp", "not-configured");
    ASSERT_TRUE (drawn) << "status line not drawn";

    for (auto x : { 0.055f, 0.1325f, 0.2975f })
        EXPECT_EQ (at (shot, lamp (x)), red) << "lamp at " << x;

    // The notice's first line, orange, at 0.2 of the strip panel's height.
    int orange = 0;
    for (int y = pageTop + (int) (0.2f * P); y < pageTop + (int) (0.27f * P); ++y)
        for (int x = 0; x < 1024; ++x)
        {
            const auto c = shot.getPixelAt (x, y);
            orange += c.getRed() > 0xf0 && c.getGreen() > 0x90 && c.getGreen() < 0xb8 && c.getBlue() < 0x20 ? 1 : 0;
        }
    EXPECT_GT (orange, 100) << "no not-configured notice";

    TopLevelWindows windows;
    EXPECT_FALSE (windows.shown ("MIDI SEQUENCER"));
    EXPECT_FALSE (windows.shown ("FIRMWARE UPDATE"));

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaMixPage, ConfiguredLampsGamesPanelsAndWindows)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (24, 2);
    layoutFileOf (f).getParentDirectory().createDirectory();
    layoutFileOf (f).replaceWithText (testsupport::layoutJson ({ { 0, false, testsupport::eight (1) },
                                                                 { 1, false, testsupport::eight (1), 9 },
                                                                 { 2, false, testsupport::eight (1), 17 } }));
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    testsupport::WindowSampler sampler;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)) << "no 1024 x 760 window";
    const auto capture = [&sampler]
    {
        sampler.raise();
        return sampler.capture();
    };

    TopLevelWindows windows;
    juce::Thread::sleep (1000);
    EXPECT_FALSE (windows.shown ("MIDI SEQUENCER")) << "on screen after start";
    EXPECT_FALSE (windows.shown ("FIRMWARE UPDATE")) << "on screen after start";

    // The interface announces itself: its lamp and the DAW-mode lamp turn green, the link stays red.
    juce::Image shot;
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        // Announced "since the last check": said again until the lamps show it.
        f.toInterfaceInput (announce);
        juce::Thread::sleep (150);
        shot = capture();
        return at (shot, lamp (0.055f)) == green && at (shot, lamp (0.1325f)) == green;
    }, 10000)) << "lamps not lit after the announce";
    EXPECT_EQ (at (shot, lamp (0.2975f)), red);
    testsupport::savePng (shot, "MixPageApp", "announced");

    // Mix on, flying-fader family; then DAW mode 4: two lamps, the second at 0.1825 W and lit.
    ASSERT_TRUE (f.toInterfaceInput (reg (33, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 80, 4)));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = capture();
        return at (shot, lamp (0.1825f)) == green && ! isLamp (at (shot, lamp (0.1325f)));
    }, 10000)) << "DAW mode 4 not shown";
    EXPECT_EQ (at (shot, lamp (0.055f)), green);
    EXPECT_FALSE (isLamp (at (shot, lamp (0.2975f))));
    testsupport::savePng (shot, "MixPageApp", "daw-mode-4");
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 80, 3)));

    // Mix button 10 of the flying-fader skin ("NEXT"/"DOWN") sends command 38 = 16.
    const std::vector<Message> nextDown { { 0xb1, 99, 32 }, { 0xb1, 98, 38 }, { 0xb1, 6, 0 }, { 0xb1, 38, 16 } };
    const auto before = (int) f.midiOut().size();
    const auto button = cellCentre (10);
    sampler.click (button.x, button.y);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (nextDown, before) >= 0; }, 5000)) << "no command 38 = 16";

    // Typed game names open each game over the whole page; Escape gives the page back.
    const auto reference = capture();
    const auto barCorner = juce::Point<int> (170, 740); // the bar's ground between two buttons
    const auto gameCovers = [&] {
        shot = capture();
        return ! isLamp (at (shot, lamp (0.055f))) && at (shot, barCorner) != at (reference, barCorner)
               && at (shot, { 948, 570 }) != at (reference, { 948, 570 });
    };
    const auto pageBack = [&] {
        shot = capture();
        return at (shot, lamp (0.055f)) == green;
    };
    sampler.click (512, pageTop + 330); // an empty spot of the page
    struct Typed { std::vector<KeySym> keys; const char* name; };
    for (const auto& t : { Typed { { XK_p, XK_o, XK_n, XK_g }, "pong" }, Typed { { XK_b, XK_r, XK_i, XK_c, XK_k }, "brick" },
                           Typed { { XK_t, XK_t, XK_t }, "blocks" } })
    {
        for (auto k : t.keys)
            sampler.typeKey (k);
        EXPECT_TRUE (testsupport::waitUntil (gameCovers, 5000)) << t.name << " not opened";
        testsupport::savePng (shot, "MixPageApp", juce::String ("game-") + t.name);
        sampler.typeKey (XK_Escape);
        EXPECT_TRUE (testsupport::waitUntil (pageBack, 5000)) << t.name << " not left";
    }

    // Keys the page does not use reach the controller: X clears the sequences, K then clears the log.
    EXPECT_FALSE (f.logContains ("Log cleared."));
    sampler.typeKey (XK_x);
    sampler.typeKey (XK_k);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.logContains ("Log cleared."); }, 5000)) << "K did not reach the controller";

    // The timecode icon shows the mix computer's window (clicked first: the
    // scene panel's window, without a window manager to close it, covers the icon).
    const auto iconY = pageTop + 464 * L / 760 + 20;
    sampler.click (928 + 20, iconY);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return windows.shown ("MIDI SEQUENCER"); }, 5000));
    EXPECT_FALSE (windows.shown ("FIRMWARE UPDATE"));
    // Raised by hand: a bare X server has no window manager to act on the program's request.
    windows.raise ("MIDI SEQUENCER");
    juce::Thread::sleep (500);
    testsupport::savePng (windows.screen ({ 0, 0, 1280, 800 }), "MixPageApp", "timecode-window");

    // The scene icon slides the scene panel out as a window of 421 x 107 L / 760: at the page's
    // right edge, moved left to end at the screen's where it would pass it, 3 x 140 L / 760
    // below the page top.
    sampler.click (975 + 20, iconY);
    const int screenWidth = windows.screenWidth();
    const juce::Rectangle<int> expected (juce::jmin (1024, screenWidth - 421), (int) (pageTop + 3 * 140.0 * L / 760), 421, 107 * L / 760);
    std::optional<juce::Rectangle<int>> scenePanel;
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        scenePanel = windows.boundsOf (expected.getWidth(), expected.getHeight());
        return scenePanel && *scenePanel == expected;
    }, 5000)) << "scene panel at " << (scenePanel ? scenePanel->toString() : juce::String ("nowhere")) << ", windows: " << windows.describe();
    testsupport::savePng (windows.screen ({ 0, 0, 1280, 800 }), "MixPageApp", "scene-panel-open");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

TEST (CorvalaMixPage, TestPanelFromSetupLandsBesideThePageAfterARegisterReport)
{
    // The main window away from the screen's corner; on a type-4 console the
    // setup page fits its area, so its buttons stand where the page puts them.
    constexpr int windowX = 200, windowY = 150, consoleType = 4;
    testsupport::AppFolders f (true);
    f.writeWindowSettings (24, consoleType, {}, windowX, windowY);
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    testsupport::WindowSampler sampler;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)) << "no 1024 x 760 window";

    // SETUP's tab and the "Test Faders & Mute Patterns" button, from the pages' own layout.
    TopMenuComponent tabs;
    tabs.applyConsoleFamily (consoleType);
    tabs.setBounds (0, 0, 1024, pageTop);
    const auto setupTab = tabs.tabButtons[3]->getBounds().getCentre();
    juce::Component viewArea;
    viewArea.setSize (1024, pageH);
    SetupViewComponent setup;
    setup.consoleType = consoleType;
    setup.updateRowVisibility();
    setup.setPageLayout();
    viewArea.addAndMakeVisible (setup);
    setup.setSize (1024, pageH);
    setup.resized();
    ASSERT_LE (setup.navigationBottom + 9, 100) << "the setup page scrolls on this type";
    const auto testButton = setup.buttons[37]->getBounds().getCentre().translated (0, pageTop);

    // SETUP shows; then the interface reports a register, which lays the hidden mix page out.
    juce::Image shot;
    ASSERT_TRUE (sampler.clickUntil (setupTab.x, setupTab.y, [&] {
        shot = sampler.capture();
        return shot.getPixelAt (40, pageTop + 60) == juce::Colour (0xff222222);
    })) << "no setup page";
    ASSERT_TRUE (f.toInterfaceInput (announce));
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 80, 3)));
    juce::Thread::sleep (800);
    testsupport::savePng (sampler.capture(), "MixPageApp", "setup-before-test-panel");

    // The test panel slides out to the right of the page on the screen, level with its top.
    sampler.click (testButton.x, testButton.y);
    TopLevelWindows windows;
    const juce::Rectangle<int> expected (juce::jmin (windowX + 1024, windows.screenWidth() - 421), windowY + pageTop, 421, 107 * L / 760);
    std::optional<juce::Rectangle<int>> testPanel;
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        testPanel = windows.boundsOf (expected.getWidth(), expected.getHeight());
        return testPanel && *testPanel == expected;
    }, 5000)) << "test panel at " << (testPanel ? testPanel->toString() : juce::String ("nowhere")) << ", windows: " << windows.describe();
    testsupport::savePng (windows.screen ({ 0, 0, juce::jmin (1700, windows.screenWidth()), 800 }), "MixPageApp", "test-panel-from-setup");

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}

// A mix file whose version elements are not arrays with entries: the MIDI
// SEQUENCER window opens over it, paints its versions page, and Corvala keeps
// answering the interface; the file stays as it was.
TEST (CorvalaMixPage, SequencerWindowOverMalformedVersions)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (24, 2);
    layoutFileOf (f).getParentDirectory().createDirectory();
    layoutFileOf (f).replaceWithText (testsupport::layoutJson ({ { 0, false, testsupport::eight (1) } }));
    const auto reel = f.shared.getChildFile ("Corvala/Default files/reel.json");
    const juce::String reelText (R"({"versions":[{"mixName":"A","midiData":[1]},{"mixName":"B","midiData":[[]]},)"
                                 R"({"mixName":"C","midiData":[["1.0",0,1,0,0],"x"]}]})");
    ASSERT_TRUE (reel.replaceWithText (reelText));

    // The controller's command c with value v, as it sends it to the interface.
    const auto command = [] (int c, int v) -> std::vector<Message>
    {
        return { { 0xb1, 99, 32 }, { 0xb1, 98, (uint8_t) c }, { 0xb1, 6, 0 }, { 0xb1, 38, (uint8_t) v } };
    };

    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (command (70, 0)) >= 0; }, 30000)) << "the interface was not opened";
    testsupport::WindowSampler sampler;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return sampler.findWindow(); }, 30000)) << "no 1024 x 760 window";
    juce::Thread::sleep (1000);

    TopLevelWindows windows;
    sampler.click (928 + 20, pageTop + 464 * L / 760 + 20);   // the timecode icon
    ASSERT_TRUE (testsupport::waitUntil ([&] { return windows.shown ("MIDI SEQUENCER"); }, 5000)) << windows.describe();
    windows.raise ("MIDI SEQUENCER");
    juce::Thread::sleep (1500);   // painted, and painted again by the cursor's blink
    testsupport::savePng (windows.screen ({ 0, 0, 1280, 800 }), "MixPageApp", "sequencer-malformed-versions");
    ASSERT_TRUE (app.isRunning()) << f.stderrFile ("stderr.txt").loadFileAsString();

    const int mark = (int) f.midiOut().size();
    ASSERT_TRUE (f.toInterfaceInput (announce));
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.find (command (94, 0), mark) >= 0; }, 5000)) << "the announce was not answered";
    EXPECT_TRUE (windows.shown ("MIDI SEQUENCER"));
    EXPECT_EQ (reel.loadFileAsString(), reelText);

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
