/*
 * Google Test cases drive MixViewComponent through its register, flag and system-type setters, its
 * key handling, change messages and painting, then check the resulting state, child widgets and
 * pixels. Register writes, setConnectionFlags and setSystemType are followed by checks on the
 * large panel's strips, the button bar's buttons and skin key, and the icon buttons. The pixel
 * tests render the page into juce::Image canvases. Helpers in the anonymous namespaces sample lamp
 * colours, status text ends and the branding picture's placement. Change relaying is checked by
 * sending and synchronously dispatching each child's change message and reading requestCode, and
 * some renders are saved as PNG files.
 */
#include <gtest/gtest.h>
#include "mixview/MixViewComponent.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"
#include "support/RepaintCounter.h"
#include "support/TestEnvironment.h"
#include "mixview/LayoutFixtures.h"
#include "mixview/MixArtwork.h"

namespace
{
/** Gives every strip of the large panel some state that a clear would reset. */
void dirtyStrips (MixViewComponent& page)
{
    auto& panel = page.largePanel;
    // Loops over indices 0 to 127, so the large panel must hold at least 128 strips. Every field
    // set here is one that stripsCleared compares with its resting value.
    for (int k = 0; k < 128; ++k)
    {
        panel.sliders[k]->level = 50.0f;
        panel.sliders[k]->dawLevel = 40.0f;
        panel.cutShown[k] = 1;
        panel.muteLabels[k]->cutShown = true;
        panel.setAutomationMode (k, 3);
        panel.setTouched (k, 1);
    }
}

// Returns true only if all 128 strips are at rest: level 0, DAW level at percentOf (1023), no cut
// shown on the strip or its mute label, automation mode 0 and not touched. A single differing
// strip gives false.
bool stripsCleared (MixViewComponent& page)
{
    auto& panel = page.largePanel;
    const auto resting = panel.percentOf (1023);
    for (int k = 0; k < 128; ++k)
        if (panel.sliders[k]->level != 0.0f || panel.sliders[k]->dawLevel != resting || panel.cutShown[k] != 0
            || panel.muteLabels[k]->cutShown || panel.automationMode[k] != 0 || panel.sliders[k]->touched)
            return false;
    return true;
}

// Returns keyPressed's result, which is true when the page used the key and false when it passed
// the key on.
bool press (MixViewComponent& page, char c)
{
    return page.keyPressed (juce::KeyPress (c));
}
} // namespace

// Checks the state before any register, flag or system type arrives: family unknown (-1), DAW mode
// 3, no link flags, no request, the small panel hidden, and three slide targets already present.
TEST (MixViewComponent, StartValues)
{
    MixViewComponent page;
    EXPECT_EQ (page.consoleFamily, -1);
    EXPECT_EQ (page.dawMode, 3);
    EXPECT_EQ (page.connectionFlags, 0);
    EXPECT_EQ (page.requestCode, 0);
    EXPECT_EQ (page.largePanel.getName(), "Large Faders");
    EXPECT_EQ (page.smallPanel.getName(), "Small Faders");
    EXPECT_TRUE (page.smallPanel.smallFaders);
    EXPECT_FALSE (page.smallPanel.isVisible());
    EXPECT_EQ (page.slideTargets.size(), 3);
}

// The cases keep the strips only when bits 0 and 1 are both set (3, 7, 15). They are cleared when
// either bit is missing: 13 lacks bit 1 and 2 lacks bit 0. Each case uses a fresh page starting at
// flags 0, so the call is always a change.
TEST (MixViewComponent, ConnectionFlagsClearStripsWithoutInterface)
{
    struct Case { juce::uint8 flags; bool clears; };
    const Case cases[] = { { 3, false }, { 7, false }, { 15, false }, { 13, true }, { 2, true } };
    for (const auto& c : cases)
    {
        MixViewComponent page;
        dirtyStrips (page);
        page.setConnectionFlags (c.flags);
        EXPECT_EQ (page.connectionFlags, c.flags);
        // The flags are also handed on to the button bar as linkFlags.
        EXPECT_EQ (page.buttonBar.linkFlags, c.flags);
        EXPECT_EQ (stripsCleared (page), c.clears) << "flags " << (int) c.flags;
    }
}

TEST (MixViewComponent, SameConnectionFlagsTwiceDoNothing)
{
    MixViewComponent page;
    // The first call comes before dirtying, so its own clear (2 lacks bit 0) cannot hide the
    // result of the repeated call.
    page.setConnectionFlags (2);
    dirtyStrips (page);
    // Enabled states are what updateClickModes would reset; a repeat must not touch them.
    page.buttonBar.mixButtons[3]->setEnabled (true);
    page.setConnectionFlags (2);
    EXPECT_FALSE (stripsCleared (page));
    EXPECT_TRUE (page.buttonBar.mixButtons[3]->isEnabled());
}

// Register 10 is stored raw. With 0x91 bit 0 is set, so mix is on, and the family becomes 2 with
// skin key FF. With 0xE0 bit 0 is clear, so mix is off, and the family becomes 0 with skin VCA.
TEST (MixViewComponent, Register10SetsMixOnAndFamily)
{
    MixViewComponent page;
    page.setControlRegister (10, 0x91);
    EXPECT_EQ (page.controlRegisters[10], 0x91);
    EXPECT_TRUE (page.largePanel.mixOn);
    EXPECT_TRUE (page.buttonBar.mixButtons[0]->getToggleState());
    EXPECT_EQ (page.consoleFamily, 2);
    EXPECT_EQ (page.buttonBar.skinKey, "FF");

    page.setControlRegister (10, 0xE0);
    EXPECT_FALSE (page.largePanel.mixOn);
    EXPECT_FALSE (page.buttonBar.mixButtons[0]->getToggleState());
    EXPECT_EQ (page.consoleFamily, 0);
    EXPECT_EQ (page.buttonBar.skinKey, "VCA");
}

// Register 80 sets the DAW mode before register 10 is written. With mix off (0x00), button 2 is
// enabled in mode 4 and disabled in mode 3, so register 10's update must read the current mode.
TEST (MixViewComponent, Register10InDawModeFourEnablesTheBar)
{
    MixViewComponent page;
    page.setControlRegister (80, 4);
    page.setControlRegister (10, 0x00);
    // Without a skin every button's click mode is ONOFF, so it follows the enable flag.
    EXPECT_TRUE (page.buttonBar.mixButtons[2]->isEnabled());

    page.setControlRegister (80, 3);
    page.setControlRegister (10, 0x00);
    EXPECT_FALSE (page.buttonBar.mixButtons[2]->isEnabled());
}

// Register 15 sets the bank count, clamped at 16, while the raw 127 stays in controlRegisters.
TEST (MixViewComponent, Registers15And24And80)
{
    MixViewComponent page;
    page.setControlRegister (15, 6);
    EXPECT_EQ (page.largePanel.bankCount, 6);
    page.setControlRegister (15, 127); // the panel holds 16 banks
    EXPECT_EQ (page.largePanel.bankCount, 16);
    EXPECT_EQ (page.controlRegisters[15], 127);

    // Register 24 reaches the strips' compare display (strip 100 is sampled) and toggles button 6
    // on for non-zero values and off for zero.
    page.setControlRegister (24, 5);
    EXPECT_EQ (page.largePanel.sliders[100]->compareDisplay, 5);
    EXPECT_TRUE (page.buttonBar.mixButtons[6]->getToggleState());
    page.setControlRegister (24, 0);
    EXPECT_FALSE (page.buttonBar.mixButtons[6]->getToggleState());

    // Register 80 sets dawMode and the bar's mode name (REAPER for mode 2). Overwriting modeName
    // with a marker shows that a repeat of the same value skips the skin update.
    page.setControlRegister (80, 2);
    EXPECT_EQ (page.dawMode, 2);
    EXPECT_EQ (page.buttonBar.modeName, "REAPER");
    page.buttonBar.modeName = "marker";
    page.setControlRegister (80, 2); // same value: the skin is left alone
    EXPECT_EQ (page.buttonBar.modeName, "marker");

    // Index 127 is the last stored register. Index 128 must be ignored without writing past the
    // array.
    page.setControlRegister (127, 9);
    EXPECT_EQ (page.controlRegisters[127], 9);
    page.setControlRegister (128, 9); // out of range: ignored, no crash
}

// Register 109 acts only when the console family is 1; on family 2 it neither disables button 6
// nor sets readShowsConsole. On family 1, value 1 disables button 6 and makes strip reads show the
// console, and value 0 enables the button again.
TEST (MixViewComponent, Register109OnlyOnFamilyOne)
{
    MixViewComponent page;
    page.setSystemType (2);
    page.buttonBar.mixButtons[6]->setEnabled (true);
    page.setControlRegister (109, 1);
    EXPECT_TRUE (page.buttonBar.mixButtons[6]->isEnabled());
    EXPECT_FALSE (page.largePanel.sliders[0]->readShowsConsole);

    page.setSystemType (1);
    page.setControlRegister (109, 1);
    EXPECT_FALSE (page.buttonBar.mixButtons[6]->isEnabled());
    EXPECT_TRUE (page.largePanel.sliders[0]->readShowsConsole);
    page.setControlRegister (109, 0);
    EXPECT_TRUE (page.buttonBar.mixButtons[6]->isEnabled());
}

TEST (MixViewComponent, SystemTypeIconsAndSkins)
{
    MixViewComponent page;
    page.setSize (1024, 676);
    // Builds one character per icon button in iconButtons order, '1' for visible, so "0011" means
    // indices 2 and 3 show.
    const auto visible = [&page]
    {
        juce::String shown;
        for (auto* icon : page.iconButtons)
            shown << (icon->isVisible() ? "1" : "0");
        return shown;
    };
    EXPECT_EQ (visible(), "0000"); // until the family is known

    // Only the timecode icon on family 0; the scene icon joins it on the others.
    page.setSystemType (0);
    EXPECT_EQ (visible(), "0001");
    // Type 3 selects skin GML, and repeating it keeps the same icons.
    page.setSystemType (3);
    EXPECT_EQ (visible(), "0011");
    EXPECT_EQ (page.buttonBar.skinKey, "GML");
    page.setSystemType (3);
    EXPECT_EQ (visible(), "0011");
    page.setSystemType (0);
    EXPECT_EQ (visible(), "0001");
    // 0xFF shows the scene and timecode icons, like the non-zero families.
    page.setSystemType (0xFF);
    EXPECT_EQ (visible(), "0011");

    // Icon size 40 x 40 at 1024 x 676 (L = 760); the timecode icon between the test and scene icons.
    EXPECT_EQ (page.iconButtons[0]->getBounds(), juce::Rectangle<int> (881, 464, 40, 40));
    // The icons sit 47 px apart on one row at y 464: test at 881, timecode at 928 and scene at
    // 975.
    EXPECT_EQ (page.iconButtons[2]->getBounds(), juce::Rectangle<int> (975, 464, 40, 40));
    EXPECT_EQ (page.iconButtons[3]->getBounds(), juce::Rectangle<int> (928, 464, 40, 40));
    EXPECT_EQ (page.iconButtons[2]->getTooltip(), "Scene Panel");
    EXPECT_EQ (page.iconButtons[3]->getTooltip(), "Timecode Panel");
    EXPECT_EQ (page.iconButtons[0]->getTooltip(), "Test Panel");
    // The normal images keep their artwork sizes (163 x 122, 100 x 102, 100 x 100), the same sizes
    // IconPictures checks on MixArtwork.
    EXPECT_EQ (page.iconButtons[2]->getNormalImage().getBounds(), juce::Rectangle<int> (0, 0, 163, 122));
    EXPECT_EQ (page.iconButtons[0]->getNormalImage().getBounds(), juce::Rectangle<int> (0, 0, 100, 102));
    EXPECT_EQ (page.iconButtons[3]->getNormalImage().getBounds(), juce::Rectangle<int> (0, 0, 100, 100));

    // An unconfigured system re-creates the strips on every call.
    page.setSystemType (0xFF);
    EXPECT_EQ (page.buttonBar.skinKey, "BOOT");
    // The slider pointer at index 0 is compared: a different object after the second 0xFF call
    // means the strips were rebuilt.
    auto* before = page.largePanel.sliders[0];
    page.setSystemType (0xFF);
    EXPECT_NE (page.largePanel.sliders[0], before);
}

// ChangeCounter listens to the page. Each child's change, dispatched synchronously, must set
// requestCode to that child's code.
TEST (MixViewComponent, RelaysChildChangesWithTheirCode)
{
    MixViewComponent page;
    testsupport::ChangeCounter changes (page);

    page.groupPanel.sendChangeMessage();
    page.groupPanel.dispatchPendingMessages();
    EXPECT_EQ (page.requestCode, MixViewComponent::fromGroupPanel);

    page.testPanel.sendChangeMessage();
    page.testPanel.dispatchPendingMessages();
    EXPECT_EQ (page.requestCode, MixViewComponent::fromTestPanel);

    page.corvatrisGame.sendChangeMessage();
    page.corvatrisGame.dispatchPendingMessages();
    EXPECT_EQ (page.requestCode, MixViewComponent::fromCorvatrisHighScore);
    // The test asks only for at least one relayed change, because pending change messages on one
    // broadcaster are merged into one.
    EXPECT_GE (changes.flush(), 1);
}

TEST (MixViewComponent, GameKeySequences)
{
    // Keys typed in turn, each key's result ('1' used, '0' passed on), and
    // the game open at the end. Timer steps: '~' lets the 3000 ms window run out.
    struct Case { const char* keys; const char* results; const char* game; };
    // Each results string has one character per key, skipping '~'. GNOP gives 0001 because G, N
    // and O are passed on until P starts the pong sequence. TATT gives 1011 because A is passed on
    // while the T count reaches three and opens the blocks game.
    const Case cases[] = {
        { "PONG", "1111", "pong" },
        { "POXNG", "11000", "" },       // X clears both flags
        { "PONTG", "11111", "pong" },   // T touches neither flag nor the last key
        { "PONGG", "11111", "pong" },   // the second G: the last key is G, no reopening
        { "BRICK", "11111", "brick" },
        { "BRICKK", "111111", "brick" },
        { "K", "0", "" },               // passed on to the controller
        { "BK", "11", "" },             // the brick flag is still set, but C did not come last
        { "BRIPCK", "111100", "" },     // P clears the brick flag
        { "PBONG", "11000", "" },
        { "PONBG", "11110", "" },       // B clears the pong flag
        { "BRTICK", "111111", "brick" },
        { "GNOP", "0001", "" },
        { "TTT", "111", "blocks" },
        { "TT~T", "111", "" },          // a pause of more than 3000 ms starts a new count
        { "TT~TTT", "11111", "blocks" },
        { "T1T", "101", "" },           // a digit is another key, but T counts on
        { "TATT", "1011", "blocks" },
    };

    // Every case runs in upper and lower case, so key matching must ignore case. Each case gets a
    // fresh page, so flags, the last key and the T count never carry over.
    for (bool lowerCase : { false, true })
        for (const auto& c : cases)
        {
            MixViewComponent page;
            juce::String results;
            for (auto* k = c.keys; *k != 0; ++k)
            {
                // At a '~' the timer must already be running. timerCallback is called directly and
                // must stop it, which ends the current T count.
                if (*k == '~')
                {
                    ASSERT_TRUE (page.isTimerRunning()) << c.keys;
                    page.timerCallback();
                    EXPECT_FALSE (page.isTimerRunning());
                    continue;
                }
                const auto key = lowerCase ? juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) *k) : (juce::juce_wchar) *k;
                results << (page.keyPressed (juce::KeyPress ((int) key)) ? "1" : "0");
            }
            // corvatrisGame is the game the T count opens, reported here as blocks.
            const juce::String open = page.pongGame.isVisible() ? "pong" : page.brickGame.isVisible() ? "brick"
                                    : page.corvatrisGame.isVisible() ? "blocks" : "";
            EXPECT_EQ (results, juce::String (c.results)) << c.keys << (lowerCase ? " (lower case)" : "");
            EXPECT_EQ (open, juce::String (c.game)) << c.keys << (lowerCase ? " (lower case)" : "");
            // At most one game may be visible at a time, whatever the sequence.
            EXPECT_LE ((int) page.pongGame.isVisible() + (int) page.brickGame.isVisible() + (int) page.corvatrisGame.isVisible(), 1);
        }
}

// Each game opens over the page's full local bounds, and the brick game starts at gameState 0.
// onBack hides the game, and afterwards the page still wants keyboard focus so the next sequence
// can be typed.
TEST (MixViewComponent, OpenedGamesCoverThePageAndCloseWithTheirBackCallback)
{
    MixViewComponent page;
    page.setSize (1024, 676);
    for (auto c : { 'B', 'R', 'I', 'C', 'K' })
        press (page, c);
    ASSERT_TRUE (page.brickGame.isVisible());
    EXPECT_EQ (page.brickGame.gameState, 0);
    EXPECT_EQ (page.brickGame.getBounds(), page.getLocalBounds());
    page.brickGame.onBack();
    EXPECT_FALSE (page.brickGame.isVisible());

    for (auto c : { 'P', 'O', 'N', 'G' })
        press (page, c);
    EXPECT_EQ (page.pongGame.getBounds(), page.getLocalBounds());
    page.pongGame.onBack();
    EXPECT_FALSE (page.pongGame.isVisible());

    for (auto c : { 'T', 'T', 'T' })
        press (page, c);
    EXPECT_TRUE (page.corvatrisGame.isVisible());
    EXPECT_EQ (page.corvatrisGame.getBounds(), page.getLocalBounds());
    page.corvatrisGame.onBack();
    EXPECT_FALSE (page.corvatrisGame.isVisible());
    EXPECT_TRUE (page.getWantsKeyboardFocus());
}

// Paints the whole page into the same 1024 x 680 canvas in DAW modes 0, 2, 4 and 7 without a
// background picture, then once with a blank 200 x 100 picture. Only the last paint is checked.
TEST (MixViewComponent, PaintsWithAndWithoutBranding)
{
    MixViewComponent page;
    page.setSize (1024, 680);
    juce::Image canvas (juce::Image::ARGB, 1024, 680, true);
    for (int mode : { 0, 2, 4, 7 })
    {
        page.dawMode = (juce::uint8) mode;
        juce::Graphics g (canvas);
        page.paintEntireComponent (g, true);
    }
    page.backgroundImage = juce::Image (juce::Image::RGB, 200, 100, true);
    juce::Graphics g (canvas);
    page.paintEntireComponent (g, true);
    // The interface lamp is red until the interface is connected.
    const auto lamp = canvas.getPixelAt ((int) (0.055f * 1024) + 2, (int) (0.95f * 0.76f * 680) + 2);
    EXPECT_EQ (lamp.getARGB(), 0xffff0100u);
}

TEST (MixViewComponent, BrandingPictureScaledPlacedAndClipped)
{
    // P = 0.76 x 680 = 516.8; the scale is the smaller of P / 4 over the height
    // and P / 3 over the width; the corner sits at 15 W / 1024 on both axes.
    constexpr float P = 0.76f * 680.0f;
    const juce::Colour picture (0xff3366cc);
    struct Case { int w, h; float scale; };
    // Worked numbers for 200 x 100: P / 4 / 100 = 1.29 and P / 3 / 200 = 0.86, so 0.86 wins. For
    // 100 x 400, 0.32 beats 1.72. For 60 x 60, 2.15 beats 2.87, so the small picture grows.
    const Case cases[] = { { 200, 100, P / 3.0f / 200.0f },   // wide: the width decides
                           { 100, 400, 0.25f * P / 400.0f },  // tall: the height decides
                           { 60, 60, 0.25f * P / 60.0f } };   // small: enlarged
    // Width 512 halves the corner offset to 7.5 px, while the height, and so the scale, stays the
    // same.
    for (int width : { 1024, 512 })
        for (const auto& c : cases)
        {
            const auto where = juce::String (c.w) + " x " + juce::String (c.h) + " on " + juce::String (width);
            MixViewComponent page;
            page.setSize (width, 680);
            // The picture is filled with one colour, so every pixel inside its drawn area must
            // equal it.
            page.backgroundImage = juce::Image (juce::Image::RGB, c.w, c.h, false);
            page.backgroundImage.clear (page.backgroundImage.getBounds(), picture);

            juce::Image canvas (juce::Image::RGB, width, 680, true);
            {
                juce::Graphics g (canvas);
                page.paint (g);
            }
            testsupport::savePng (canvas, "MixViewComponent", "branding-" + juce::String (c.w) + "x" + juce::String (c.h) + "-" + juce::String (width));

            // At width 1024 the corner is at 15 px. For the 200 x 100 picture the far corner is at
            // 15 + 172.3 = 187.3 across and 15 + 86.1 = 101.1 down.
            const auto origin = 15.0f * (float) width / 1024.0f;
            const auto right = origin + (float) c.w * c.scale, bottom = origin + (float) c.h * c.scale;
            const auto at = [&canvas] (float x, float y) { return canvas.getPixelAt ((int) x, (int) y); };
            // Samples 1 to 2 px inside and 2 px outside each edge, so rounding of the scaled
            // bounds does not change the outcome. The page around the picture must stay black at
            // these points.
            EXPECT_EQ (at (origin + 1, origin + 1), picture) << where;
            EXPECT_EQ (at (right - 2, bottom - 2), picture) << where;
            EXPECT_EQ (at (origin - 2, origin + 5), juce::Colours::black) << where;
            EXPECT_EQ (at (origin + 5, origin - 2), juce::Colours::black) << where;
            EXPECT_EQ (at (right + 2, (origin + bottom) / 2), juce::Colours::black) << where;
            EXPECT_EQ (at ((origin + right) / 2, bottom + 2), juce::Colours::black) << where;

            // A repaint of the picture's last whole row alone draws that row.
            juce::Image strip (juce::Image::RGB, width, 680, true);
            // A 2 x 1 clip on row trunc(bottom) - 1, in the middle horizontally. paint must place
            // the picture by the page's size, not by the clip bounds, for this row to match.
            const juce::Rectangle<int> lastRow ((int) ((origin + right) / 2), (int) bottom - 1, 2, 1);
            {
                juce::Graphics g (strip);
                g.reduceClipRegion (lastRow);
                page.paint (g);
            }
            EXPECT_EQ (strip.getPixelAt (lastRow.getX(), lastRow.getY()), picture) << where;
        }
}

TEST (MixViewComponent, TheLaterOfTwoChildChangesWins)
{
    MixViewComponent page;
    // Records requestCode each time the page's own change message reaches it.
    struct Reader : juce::ChangeListener
    {
        explicit Reader (MixViewComponent& p) : page (p) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.add (page.requestCode); }
        MixViewComponent& page;
        juce::Array<int> codes;
    } controller (page);
    page.addChangeListener (&controller);

    // Both children change before the controller's callback runs: it runs once and sees the later code.
    page.buttonBar.sendChangeMessage();
    page.groupPanel.sendChangeMessage();
    page.buttonBar.dispatchPendingMessages();
    page.groupPanel.dispatchPendingMessages();
    // Both children are dispatched before the page, so the page's single pending change is
    // delivered once, when requestCode already holds the group panel's code.
    page.dispatchPendingMessages();
    EXPECT_EQ (controller.codes, juce::Array<int> { MixViewComponent::fromGroupPanel });

    // Every child has its own code.
    const std::pair<juce::ChangeBroadcaster*, int> sources[] = {
        { &page.buttonBar, 0 }, { &page.switchesView, 1 }, { &page.scenePanel, 2 }, { &page.corvatrisGame, 3 },
        { &page.testPanel, 4 }, { &page.groupPanel, 6 }, { &page.largePanel, 7 } };
    // Each source is dispatched and the page flushed before the next one, so no codes merge. Codes
    // 0 to 4, 6 and 7 are checked here, and the timecode button by its named constant.
    for (auto [source, code] : sources)
    {
        source->sendChangeMessage();
        source->dispatchPendingMessages();
        page.dispatchPendingMessages();
        EXPECT_EQ (controller.codes.getLast(), code);
    }
    // The timecode icon's onClick also relays a change, though the button is not one of the change
    // broadcasters above.
    page.iconButtons[3]->onClick();
    page.dispatchPendingMessages();
    EXPECT_EQ (controller.codes.getLast(), MixViewComponent::fromTimecodeButton);
    page.removeChangeListener (&controller);
}

namespace
{
/** The page at 1024 x 676 with its children, as the window shows it. */
juce::Image renderPage (MixViewComponent& page, const juce::String& name)
{
    // Delegates to testsupport::renderToPng at 1024 x 676 under the given name and returns its
    // image.
    return testsupport::renderToPng (page, 1024, 676, "MixViewComponent", name);
}

// A pixel counts as light only if all three channels exceed 128. The green and red lamp colours
// each have a channel near 0, so lamps never count as text.
bool light (juce::Colour c) { return c.getRed() > 128 && c.getGreen() > 128 && c.getBlue() > 128; }

/** Rightmost light pixel of the status line between x0 and x1, or -1. */
int textEnd (const juce::Image& image, float x0, float x1, float P)
{
    // With P = 513.76 at height 676, the band runs over rows 477 to 512. The result is the largest
    // x of any light pixel in [x0, x1).
    int end = -1;
    for (int y = (int) (0.93f * P); y < (int) P; ++y)
        for (int x = (int) x0; x < (int) x1; ++x)
            if (light (image.getPixelAt (x, y)))
                end = juce::jmax (end, x);
    return end;
}

juce::uint32 lampAt (const juce::Image& image, float fraction, float P)
{
    const auto W = (float) image.getWidth();
    // Offsets the sample by W / 180, about 5.7 px at W = 1024, from the lamp's nominal corner. y
    // is trunc(488.07 + 5.69) = 493 at height 676.
    return image.getPixelAt ((int) (fraction * W + W / 180.0f), (int) (0.95f * P + W / 180.0f)).getARGB();
}
} // namespace

// Bit 0 drives the first lamp in every mode, and outside mode 4 bits 1 and 2 drive the next two.
// In mode 4 a lamp at 0.1825 W lights for bit 0 or bit 3, and the other two positions stay black.
TEST (MixViewComponent, StatusLineTextsAndLampsByModeAndFlags)
{
    constexpr juce::uint32 green = 0xff01ff00, red = 0xffff0100, black = 0xff000000;
    MixViewComponent page;
    // P = 0.76 x 676 = 513.76 scales the status line. The font height 0.036 P is about 18.5 px.
    const float W = 1024.0f, P = (float) (0.76 * 676.0);
    const juce::Font font (0.036f * P);

    struct ModeCase { int mode; const char* modeText; const char* linkText; };
    const ModeCase modes[] = { { 0, "HUI MODE", "HUI ON-LINE" }, { 1, "HUI MODE", "HUI ON-LINE" },
                               { 2, "REAPER MODE", "REAPER ON-LINE" }, { 3, "CORVALA MODE", "QUONARKBASE" },
                               { 4, "CORVALA+", "QUONARKBASE" }, { 7, "CORVALA MODE", "QUONARKBASE" } };
    for (const auto& m : modes)
        for (int flags : { 0, 1, 2, 4, 8, 9, 15 })
        {
            page.dawMode = (juce::uint8) m.mode;
            page.connectionFlags = (juce::uint8) flags;
            page.setBounds (0, 0, 1024, 676);
            const auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
            if (flags == 9)
                testsupport::savePng (image, "MixViewComponent", "status-mode" + juce::String (m.mode) + "-flags9");
            const auto where = "mode " + juce::String (m.mode) + ", flags " + juce::String (flags);

            // Each text ends where its own width ends (trailing blanks show nothing).
            const auto expectEnd = [&] (float x, const char* text, float limit)
            {
                const auto end = textEnd (image, x, limit, P);
                EXPECT_NEAR (end, x + font.getStringWidthFloat (text), 4.0f) << where << ": " << text;
            };
            // The fields start at trunc(74.24) = 74, trunc(153.6) = 153 and trunc(322.56) = 322.
            expectEnd (std::trunc (0.0725f * W), "USB", 0.1325f * W);
            expectEnd (std::trunc (0.15f * W), m.modeText, 0.2975f * W);
            expectEnd (std::trunc (0.315f * W), m.linkText, 0.6f * W);

            EXPECT_EQ (lampAt (image, 0.055f, P), (flags & 1) ? green : red) << where;
            if (m.mode == 4)
            {
                EXPECT_EQ (lampAt (image, 0.1825f, P), (flags & 9) ? green : red) << where;
                EXPECT_EQ (lampAt (image, 0.1325f, P), black) << where;
                EXPECT_EQ (lampAt (image, 0.2975f, P), black) << where;
            }
            else
            {
                EXPECT_EQ (lampAt (image, 0.1325f, P), (flags & 2) ? green : red) << where;
                EXPECT_EQ (lampAt (image, 0.2975f, P), (flags & 4) ? green : red) << where;
            }
        }
}

TEST (MixViewComponent, ADawModeChangeRepaintsTheStatusLine)
{
    MixViewComponent page;
    page.setSize (1024, 676);
    page.setVisible (true);
    // Counts repaints of the large panel. A changed DAW mode must repaint at least once, and the
    // same mode again must not repaint.
    testsupport::RepaintCounter repaints (page.largePanel);
    page.setControlRegister (80, 4);
    EXPECT_GE (repaints.take(), 1);
    page.setControlRegister (80, 4);
    EXPECT_EQ (repaints.take(), 0);
}

TEST (MixViewComponent, ConnectionFlagsKeepTheMixRuleForTheBar)
{
    // Without a skin every button follows the enable flag: mix on (register 10
    // bit 0) or DAW mode 4 keeps them enabled when the link state changes.
    struct Case { juce::uint8 reg10; int dawMode; bool enabled; };
    for (auto c : { Case { 0x01, 3, true }, Case { 0x00, 3, false }, Case { 0x00, 4, true } })
    {
        MixViewComponent page;
        // Mode and register 10 are set before the flags, so setConnectionFlags (15) must apply the
        // same enable rule again rather than enable the bar outright.
        page.setControlRegister (80, (juce::uint8) c.dawMode);
        page.setControlRegister (10, c.reg10);
        page.setConnectionFlags (15);
        EXPECT_EQ (page.buttonBar.mixButtons[2]->isEnabled(), c.enabled) << (int) c.reg10 << " " << c.dawMode;
    }
}

TEST (MixViewComponent, SlideTargetsAndTheirDisplay)
{
    MixViewComponent page;
    page.setBounds (0, 84, 1024, 676);
    // L = trunc(9 x 676 / 8) = 760: step 140, targets 421 x 107 at the page's right edge.
    ASSERT_EQ (page.slideTargets.size(), 3);
    // The targets start at the page's right edge, x 1024, at y offsets 0, 280 and 420 from the
    // page's top of 84.
    EXPECT_EQ (page.slideTargets[0], juce::Rectangle<int> (1024, 84, 421, 107));
    EXPECT_EQ (page.slideTargets[1], juce::Rectangle<int> (1024, 84 + 280, 421, 107));
    EXPECT_EQ (page.slideTargets[2], juce::Rectangle<int> (1024, 84 + 420, 421, 107));

    // Builds a Display whose total and user areas are the same rectangle.
    const auto display = [] (int x, int y, int w, int h)
    {
        juce::Displays::Display d;
        d.totalArea = d.userArea = { x, y, w, h };
        return d;
    };
    const juce::Rectangle<int> target (1024, 504, 421, 107);
    struct Case { juce::Array<juce::Displays::Display> displays; juce::Point<int> corner; int x; };
    // The target is 421 wide at x 1024. On a 1280-wide display its right edge, 1445, overflows, so
    // x becomes 1280 - 421 = 859. The display holding the corner is used; otherwise the nearest is
    // used, the later one on a tie. Only a right-edge overflow moves the target, and an empty list
    // leaves it unchanged.
    const Case cases[] = {
        { { display (0, 0, 1920, 1080) }, { 1024, 84 }, 1024 },                                 // fits
        { { display (0, 0, 1280, 1024) }, { 1024, 84 }, 1280 - 421 },                           // moved left
        { { display (0, 0, 1024, 768), display (1024, 0, 1280, 1024) }, { 1024, 84 }, 1024 },    // corner on the second
        { { display (0, 0, 800, 600), display (2000, 0, 800, 600) }, { 1400, 300 }, 1024 },      // equal distance: the later
        { { display (0, 0, 800, 600), display (3000, 0, 800, 600) }, { 1400, 300 }, 800 - 421 }, // the nearer
        { {}, { 1024, 84 }, 1024 },
    };
    for (const auto& c : cases)
    {
        const auto placed = MixViewComponent::slideTarget (target, c.corner, c.displays);
        EXPECT_EQ (placed, target.withX (c.x));
    }
}

TEST (MixViewComponent, SlideTargetsFromTheScreenWhileAnotherPageShows)
{
    // The main window at (200, 150), the page under its 84-high tab bar.
    juce::Component window;
    window.setBounds (200, 150, 1024, 760);
    window.addToDesktop (0);
    window.setVisible (true);
    MixViewComponent page;
    window.addAndMakeVisible (page);
    page.setBounds (0, 84, 1024, 676);
    // Targets are in screen coordinates: window x 200 plus the page width 1024 gives 1224, and
    // window y 150 plus the 84 offset gives 234.
    const juce::Rectangle<int> first (200 + 1024, 150 + 84, 421, 107);
    ASSERT_TRUE (page.isShowing());
    EXPECT_EQ (page.slideTargets[0], first);

    // SETUP shows; a register report lays the hidden page out again.
    page.setVisible (false);
    page.setControlRegister (80, 3);
    ASSERT_EQ (page.slideTargets.size(), 3);
    // The hidden page must keep computing targets from its screen position, so they stay where
    // they were while it was showing.
    EXPECT_EQ (page.slideTargets[0], first);
    EXPECT_EQ (page.slideTargets[2], first.translated (0, 420));
    window.removeChildComponent (&page);
    window.removeFromDesktop();
}

TEST (MixViewComponent, SlidingPanelsBecomeWindowsAndCloseThroughOnClose)
{
    MixViewComponent page;
    page.setBounds (0, 0, 1024, 676);
    // System type 2 makes the scene icon visible. The page is put on the desktop and shown before
    // the icon is clicked.
    page.setSystemType (2);
    page.addToDesktop (0);
    page.setVisible (true);

    // Clicking the scene icon puts the scene panel on the desktop as its own opaque window.
    page.iconButtons[2]->onClick();
    EXPECT_TRUE (page.scenePanel.isOnDesktop());
    EXPECT_TRUE (page.scenePanel.isVisible());
    EXPECT_TRUE (page.scenePanel.isOpaque());
    // It starts over its icon and slides towards its target.
    EXPECT_EQ (page.scenePanel.getScreenBounds().getPosition(), page.iconButtons[2]->getScreenBounds().getPosition());

    // The panel's onClose takes it off the desktop again.
    page.scenePanel.onClose();
    EXPECT_FALSE (page.scenePanel.isOnDesktop());

    // slidePanel can also be called directly, here for the test panel, with the same open and
    // close behaviour.
    page.slidePanel (page.testPanel, 0, true);
    EXPECT_TRUE (page.testPanel.isOnDesktop());
    page.testPanel.onClose();
    EXPECT_FALSE (page.testPanel.isOnDesktop());
    page.removeFromDesktop();
}

TEST (MixViewComponent, PagePictureNotConfiguredAndConfigured)
{
    // The shipped skins, so the bar shows its captions.
    setenv ("CORVALA_RESOURCES", CORVALA_SOURCE_RESOURCES, 1);
    // Gives both blocks a writable place for the layout file.
    testsupport::ScratchFolder scratch;
    const auto layout = scratch.dir.getChildFile ("mixConfig.json");

    {
        MixViewComponent page;
        page.largePanel.layoutFile = layout; // empty: nothing to show
        page.largePanel.bankCount = 3;
        // With system type 0xFF and no flags set, the interface lamp stays red. Icon 0 stays
        // hidden, as in SystemTypeIconsAndSkins, so the icon check holds.
        page.setSystemType (0xFF);
        const auto image = renderPage (page, "page-not-configured");
        EXPECT_EQ (lampAt (image, 0.055f, (float) (0.76 * 676)), 0xffff0100u);
        EXPECT_FALSE (page.iconButtons[2]->isVisible() && page.iconButtons[0]->isVisible());
    }
    {
        layout.replaceWithText (testsupport::layoutJson ({ { 0, false, testsupport::eight (1) },
                                                           { 1, false, testsupport::eight (1), 9 },
                                                           { 2, false, { 5, 0, 6, 2, 7, 8, 3, 4 }, 17, "" } }));
        MixViewComponent page;
        page.largePanel.layoutFile = layout;
        page.largePanel.bankCount = 3;
        // 0x91 turns mix on and sets family 2, which shows the scene and timecode icons. Flags 3
        // set bits 0 and 1, so the first lamp is green and the bit 2 lamp at 0.2975 W is red.
        page.setControlRegister (10, 0x91);
        page.setConnectionFlags (3);
        const auto image = renderPage (page, "page-configured");
        EXPECT_EQ (lampAt (image, 0.055f, (float) (0.76 * 676)), 0xff01ff00u);
        EXPECT_EQ (lampAt (image, 0.2975f, (float) (0.76 * 676)), 0xffff0100u);
        // The scene and timecode icons: their dark body where the picture leaves it.
        EXPECT_EQ (image.getPixelAt (976, 465).getARGB() & 0xffffff, image.getPixelAt (929, 465).getARGB() & 0xffffff);
        EXPECT_NE (image.getPixelAt (976, 465).getARGB(), 0xff000000u);
    }
    unsetenv ("CORVALA_RESOURCES");
}

// For each artwork, checks the size, one orange pixel and a transparent top-left corner.
TEST (MixViewComponent, IconPictures)
{
    struct Case { const juce::Image* image; int w, h; const char* name; juce::Point<int> orange; };
    const Case cases[] = { { &MixArtwork::testPanelIcon(), 100, 102, "test-panel", { 50, 25 } },
                           { &MixArtwork::scenePanelIcon(), 163, 122, "scene-panel", { 66, 57 } },
                           { &MixArtwork::timecodeIcon(), 100, 100, "timecode", { 50, 25 } } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.image->getWidth(), c.w) << c.name;
        EXPECT_EQ (c.image->getHeight(), c.h) << c.name;
        EXPECT_EQ (c.image->getPixelAt (c.orange.x, c.orange.y).getARGB(), 0xfff17a26u) << c.name;
        EXPECT_EQ (c.image->getPixelAt (0, 0).getAlpha(), 0) << c.name;
        // On the icon style's dark body, three times the size, to look at.
        juce::Image shown (juce::Image::ARGB, 3 * c.w, 3 * c.h, true);
        // The artwork is drawn three times larger onto a dark grey fill and saved for viewing;
        // this drawing is not checked.
        juce::Graphics g (shown);
        g.fillAll (juce::Colour (0xff222222));
        g.drawImage (*c.image, shown.getBounds().toFloat());
        testsupport::savePng (shown, "MixViewComponent", "icon-" + juce::String (c.name));
    }
    // Two calls return the same address, so timecodeIcon hands out one stored image rather than a
    // new one each time.
    EXPECT_EQ (&MixArtwork::timecodeIcon(), &MixArtwork::timecodeIcon()); // made once and kept
}
