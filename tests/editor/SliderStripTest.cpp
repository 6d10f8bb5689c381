/*
 * Drives the large and small fader strips the way the processor does: each case stops the strip's
 * timer, feeds named properties through updateProcessorData, then calls timerCallback by hand so
 * redrawing happens at a chosen point. Positions, flags and mode are read from the strip's atomics
 * right after an update, while the readout, selector text and colours are checked only after a
 * tick. The picture cases render rows of strips to PNG files through testsupport and sample pixels
 * where colours and geometry are fixed.
 */
#include <gtest/gtest.h>

#include "editor/LargeFaderStrip.h"
#include "editor/SmallFaderStrip.h"
#include "editor/EditorArtwork.h"
#include "support/PngSnapshot.h"

// The strips: routing of channel-state properties, the 10 ms refresh, the
// mode selector and the cut indicator.
namespace
{
// Counts readout text changes, so a case can tell one refresh from several within the same tick.
struct TextChanges final : public juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++count; }
    int count = 0;
};

// Averages red, green and blue over every pixel of the area and ignores alpha, returning an opaque
// colour; the area must hold at least one pixel, since n is the divisor.
juce::Colour averageColour (const juce::Image& image, juce::Rectangle<int> area)
{
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x, ++n)
        {
            const auto c = image.getPixelAt (x, y);
            r += c.getFloatRed(); g += c.getFloatGreen(); b += c.getFloatBlue();
        }
    return juce::Colour::fromFloatRGBA (r / (float) n, g / (float) n, b / (float) n, 1.0f);
}

/** The dominant hue of a selector tile, sampled at its top-left corner area
    where no text is drawn. */
juce::Colour tileColour (const juce::Image& image, juce::Rectangle<int> selector)
{
    // A 4 by 3 block, 12 pixels in all, starting 3 pixels right of and below the selector's
    // corner.
    return averageColour (image, { selector.getX() + 3, selector.getY() + 3, 4, 3 });
}
} // namespace

// The cases fit a straight line of (100 - position) / 10 dB, e.g. 225 gives (100 - 225) / 10 =
// -12.5 and 989 gives -88.9; from 990 upward the text is -inf.
TEST (SliderStrip, ReadoutTextAtTheEndsAndAroundMinus89)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "10" }, { 1, "9.9" }, { 100, "0" }, { 225, "-12.5" }, { 989, "-88.9" },
        { 990, "-inf" }, { 1023, "-inf" },
        { -1, "-inf" },                        // read as an unsigned 16-bit value: 65535
    };
    for (const auto& [position, text] : cases)
        EXPECT_EQ (SliderStrip::readoutText (position), juce::String (text)) << position;
}

// Property updates store values at once, but the readout is redrawn only by a tick, and several
// updates within one tick give a single redraw.
TEST (SliderStrip, ChangesWithinOneTickGiveOneRefresh)
{
    LargeFaderStrip strip (3);
    // With the timer stopped, timerCallback is the only refresh, so nothing redraws between the
    // updates below.
    strip.stopTimer();
    TextChanges changes;
    strip.readout.addListener (&changes);
    EXPECT_EQ (strip.readout.getText(), "-90");

    // Three updates before any tick: the console position goes 500 then 100, and the DAW position
    // gets 300.
    strip.updateProcessorData ("consoleFaderDbValue", 500);
    strip.updateProcessorData ("txDawDbAbsValue", 300);
    strip.updateProcessorData ("consoleFaderDbValue", 100);
    // The last stored value wins; the 500 is never shown.
    EXPECT_EQ (strip.faderStyle.consolePosition.load(), 100);
    EXPECT_EQ (strip.faderStyle.dawPosition.load(), 300);
    EXPECT_EQ (strip.readout.getText(), "-90");                 // nothing drawn off the timer

    // The tick draws the console position 100, which readoutText turns into "0", and clears
    // levelChanged, so the listener sees one change.
    strip.timerCallback();
    EXPECT_EQ (strip.readout.getText(), "0");
    EXPECT_EQ (changes.count, 1);
    EXPECT_FALSE (strip.levelChanged.load());

    // levelChanged is clear, so this tick leaves the label alone.
    strip.timerCallback();                                       // an idle tick does nothing
    EXPECT_EQ (changes.count, 1);

    // A cut change alone refreshes the readout (same text) and the strip.
    strip.updateProcessorData ("consoleCutState", 1);
    // The cut state sets levelChanged although no position moved, so the next tick redraws.
    EXPECT_TRUE (strip.levelChanged.load());
    strip.timerCallback();
    EXPECT_TRUE (strip.cutButton.cutOn.load());
    EXPECT_EQ (strip.readout.getText(), "0");

    // Group and link change the style but schedule nothing; unknown names are ignored.
    strip.updateProcessorData ("groupState", 1);
    strip.updateProcessorData ("linkState", 1);
    strip.updateProcessorData ("smallLevelValue", 7);
    strip.updateProcessorData ("touchState", 1);
    EXPECT_TRUE (strip.faderStyle.groupOn.load());
    EXPECT_TRUE (strip.faderStyle.linkOn.load());
    // None of the four updates above scheduled a redraw: group and link only reach the style, and
    // the small-strip name and touchState are not handled here.
    EXPECT_FALSE (strip.levelChanged.load());
    EXPECT_FALSE (strip.modeChanged.load());
    // changes is destroyed before strip, so it is taken out of the label's listener list first.
    strip.readout.removeListener (&changes);
}

// Each console type and mode gives a selector text and a readout colour: white for OFF, red for
// the write modes, 0xff00ffff for latch and read; type 3 renames LATCH to TOUCH, so mode 6 reads
// TRIM TOUCH.
TEST (SliderStrip, ModeTextsAndColoursByConsoleType)
{
    struct Case { int type; int mode; const char* text; juce::uint32 colour; };
    const Case cases[] = {
        { 0, 0, "OFF", 0xffffffff }, { 0, 1, "WRITE", 0xffff0000 }, { 0, 2, "LATCH", 0xff00ffff },
        { 0, 3, "READ", 0xff00ffff }, { 0, 5, "TRIM WRITE", 0xffff0000 }, { 0, 6, "TRIM LATCH", 0xff00ffff },
        { 0, 7, "TRIM READ", 0xff00ffff },
        { 3, 2, "TOUCH", 0xff00ffff }, { 3, 6, "TRIM TOUCH", 0xff00ffff },
    };
    for (const auto& c : cases)
    {
        // A fresh strip per case, because some modes keep the colour left by an earlier mode.
        LargeFaderStrip strip (0);
        strip.stopTimer();
        strip.setQuonType (c.type);
        strip.updateProcessorData ("pluginAutoMode", c.mode);
        // A mode update alone leaves levelChanged clear; the tick still applies the new mode text
        // and colour.
        EXPECT_FALSE (strip.levelChanged.load());               // a mode alone does not move the cap
        strip.timerCallback();
        EXPECT_EQ (strip.selector.modeText, juce::String (c.text)) << c.type << "/" << c.mode;
        EXPECT_EQ (strip.selector.mode, c.mode);
        EXPECT_EQ (strip.faderStyle.mode.load(), c.mode);
        EXPECT_EQ (strip.readout.findColour (juce::Label::textColourId).getARGB(), c.colour) << c.type << "/" << c.mode;
    }

    // Modes 4 and 9 read OFF and keep the previous colour.
    for (int mode : { 4, 9 })
    {
        // Mode 1 is shown first so that red is the colour carried into modes 4 and 9, while
        // selector.mode stores the raw 4 or 9.
        LargeFaderStrip strip (0);
        strip.stopTimer();
        strip.updateProcessorData ("pluginAutoMode", 1);
        strip.timerCallback();
        strip.updateProcessorData ("pluginAutoMode", mode);
        strip.timerCallback();
        EXPECT_EQ (strip.selector.modeText, "OFF");
        EXPECT_EQ (strip.readout.findColour (juce::Label::textColourId), juce::Colours::red);
        EXPECT_EQ (strip.selector.mode, mode);
    }

    // A type change does not rewrite the shown text until the next mode change.
    LargeFaderStrip strip (0);
    strip.stopTimer();
    strip.setQuonType (3);
    strip.updateProcessorData ("pluginAutoMode", 2);
    strip.timerCallback();
    // touchWord changes at once to LATCH, but modeText keeps TOUCH until a later mode update
    // reaches a tick.
    strip.setQuonType (0);
    EXPECT_EQ (strip.selector.modeText, "TOUCH");
    EXPECT_EQ (strip.selector.touchWord, "LATCH");
}

TEST (SliderStrip, CutOrMuteByConsoleType)
{
    // Types 3 and 4 use MUTE; every other type from 0 to 7 uses CUT.
    for (int type = 0; type <= 7; ++type)
    {
        LargeFaderStrip strip (0);
        strip.setQuonType (type);
        EXPECT_EQ (strip.cutButton.word(), (type == 3 || type == 4) ? "MUTE" : "CUT") << type;
    }
}

// The selector builds its popup menu on a press, ticks the current mode, reports a picked mode
// through onModeSelected and opens nothing while mix is off.
TEST (SelectorButton, PopupItemsTicksAndChoice)
{
    LargeFaderStrip strip (0);
    strip.stopTimer();
    int opened = 0;
    // The menu is handed to this counter instead of being shown, and stays in selector.popupMenu
    // for inspection.
    strip.selector.showMenu = [&] (juce::PopupMenu&, juce::Component&) { ++opened; };
    std::vector<int> chosen;
    strip.onModeSelected = [&] (int mode) { chosen.push_back (mode); };
    juce::Component parent;
    parent.addAndMakeVisible (strip);
    // The same size the picture rows use; resized lays out the selector, whose width feeds the
    // popup style below.
    strip.setBounds (0, 0, 44, 462);
    strip.resized();
    strip.setMixOn (true);

    strip.setQuonType (0);
    // Mode 5 is TRIM WRITE, the third menu item, so the tick list has true at index 2.
    strip.updateProcessorData ("pluginAutoMode", 5);
    strip.timerCallback();

    // A down and up at the selector's origin stand for one click.
    const auto press = [&]
    {
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0,
                                      &strip.selector, &strip.selector, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
        strip.selector.mouseDown (event);
        strip.selector.mouseUp (event);
    };
    press();
    EXPECT_EQ (opened, 1);

    juce::StringArray texts;
    std::vector<bool> ticks;
    for (juce::PopupMenu::MenuItemIterator it (strip.selector.popupMenu); it.next();)
    {
        texts.add (it.getItem().text);
        ticks.push_back (it.getItem().isTicked);
        // Items carry no ID; each reports its mode through its action instead.
        EXPECT_EQ (it.getItem().itemID, -1);
        EXPECT_TRUE (it.getItem().isEnabled);
    }
    EXPECT_EQ (texts, juce::StringArray ({ "OFF", "WRITE", "TRIM WRITE", "LATCH", "TRIM LATCH", "READ", "TRIM READ" }));
    EXPECT_EQ (ticks, (std::vector<bool> { false, false, true, false, false, false, false }));

    // Picking the ticked item still reports it; every item reports its own value.
    for (juce::PopupMenu::MenuItemIterator it (strip.selector.popupMenu); it.next();)
        it.getItem().action();
    EXPECT_EQ (chosen, (std::vector<int> { 0, 1, 5, 2, 6, 3, 7 }));

    // Mode 4: nothing ticked.
    strip.updateProcessorData ("pluginAutoMode", 4);
    strip.timerCallback();
    press();
    for (juce::PopupMenu::MenuItemIterator it (strip.selector.popupMenu); it.next();)
        EXPECT_FALSE (it.getItem().isTicked);

    // Mix off disables the selector: a press opens nothing.
    strip.setMixOn (false);
    press();
    EXPECT_EQ (opened, 2);
    EXPECT_FALSE (strip.selector.pressed);

    // The popup style takes the selector's width.
    EXPECT_FLOAT_EQ (strip.selector.popupStyle().itemBase, (float) strip.selector.getWidth());
    EXPECT_FLOAT_EQ (strip.selector.popupStyle().getPopupMenuFont().getHeight(), (float) strip.selector.getWidth() / 2.2f);
}

// With itemBase 22 the font height is 22 / 2.2 = 10. A separator takes 3 for a standard height of
// 30 and 10 for 0; a text item is 10 x 1.3 = 13 high and 13 x 1.2 plus the text width wide, and a
// smaller standard height, here 10, lowers the font to 10 / 1.3 so the item fits.
TEST (SelectorLookAndFeel, ItemSizes)
{
    SelectorLookAndFeel style;
    style.itemBase = 22.0f;   // font height 10
    int w = 0, h = 0;
    style.getIdealPopupMenuItemSize ("", true, 30, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 3);
    style.getIdealPopupMenuItemSize ("", true, 0, w, h);
    EXPECT_EQ (h, 10);
    style.getIdealPopupMenuItemSize ("READ", false, 0, w, h);
    EXPECT_EQ (h, 13);
    EXPECT_EQ (w, (int) (13.0f * 1.2f + (float) juce::Font (10.0f).getStringWidth ("READ")));
    style.getIdealPopupMenuItemSize ("READ", false, 10, w, h);   // 10 < 13: the font lowered to 10 / 1.3
    EXPECT_EQ (h, 10);
}

TEST (SmallFaderStrip, RoutingAndIndicators)
{
    SmallFaderStrip strip (2);
    strip.stopTimer();
    // The small strip reacts only to its own names; the large-strip fader value changes nothing.
    strip.updateProcessorData ("consoleFaderDbValue", 400);    // a large-strip property: ignored
    EXPECT_FALSE (strip.levelChanged.load());
    strip.updateProcessorData ("smallLevelValue", 400);
    strip.updateProcessorData ("smallAutoMode", 3);
    strip.updateProcessorData ("smallCutState", 1);
    // Bits 0, 2, 7 and 8 are set, and bit i drives indicator i, hence the true entries of
    // expected.
    strip.updateProcessorData ("autoControlState", 0b110000101);
    EXPECT_EQ (strip.faderStyle.consolePosition.load(), 400);
    EXPECT_EQ (strip.faderStyle.mode.load(), 3);
    EXPECT_TRUE (strip.cutButton.cutOn.load());
    const bool expected[] = { true, false, true, false, false, false, false, true, true };
    for (int i = 0; i < SmallFaderStrip::indicatorCount; ++i)
        EXPECT_EQ (strip.indicators[(size_t) i].load(), expected[i]) << i;
    // These look flags are set by the small strip itself, with no property update.
    EXPECT_TRUE (strip.cutButton.smallLook);
    EXPECT_TRUE (strip.faderStyle.smallFader);
    EXPECT_EQ (strip.faderStyle.stripKind, SliderLookAndFeel::smallStrip);
}

//==============================================================================
// Pictures for review, with pixel checks where colours and geometry are given.

TEST (SliderStrip, RowOfLargeStripsPictures)
{
    // Four rows: console types 0 and 3, each with mix on and off, eight strips per row with modes
    // 0 to 7.
    for (int type : { 0, 3 })
        for (bool mixOn : { true, false })
        {
            juce::Component row;
            juce::OwnedArray<LargeFaderStrip> strips;
            constexpr int width = 44, height = 462;
            for (int mode = 0; mode < 8; ++mode)
            {
                auto* strip = strips.add (new LargeFaderStrip (mode));
                strip->stopTimer();
                strip->faderType = 1;
                strip->setQuonType (type);
                strip->setMixOn (mixOn);
                strip->updateProcessorData ("pluginAutoMode", mode);
                strip->updateProcessorData ("txDawDbTrimValue", 100);
                // For strip 3 the DAW value is 1000 - 360 = 640 and the console value 390, which
                // the readout shows as (100 - 390) / 10 = -29 dB.
                strip->updateProcessorData ("txDawDbAbsValue", 1000 - mode * 120);
                strip->updateProcessorData ("consoleFaderDbValue", mode * 130);   // the readout shows the last one
                // Odd modes get the cut on, so strip 1 shows a lit cut and strip 0 an unlit one.
                strip->updateProcessorData ("consoleCutState", mode % 2);
                strip->timerCallback();
                row.addAndMakeVisible (strip);
                strip->setBounds (mode * width, 0, width, height);
            }
            const auto name = "large-strips-type" + juce::String (type) + (mixOn ? "-mix-on" : "-mix-off");
            // The rendered image is written for review and kept for the pixel checks.
            const auto image = testsupport::renderToPng (row, 8 * width, height, "editor", name);

            // Mix-off rows are rendered for review only.
            if (! mixOn)
                continue;

            // Selector tiles (5u, 48u, W - 10u, 25u) by mode: grey, red, orange, green.
            const auto selectorOf = [&] (int mode) { return strips[mode]->selector.getBounds() + juce::Point<int> (mode * width, 0); };
            // Mode 1 samples red, mode 3 green, mode 2 orange (red high, green middle, blue low)
            // and mode 4 grey, with red and green within 8.
            const auto red = tileColour (image, selectorOf (1));
            EXPECT_GT (red.getRed(), 150);
            EXPECT_LT (red.getGreen(), 80);
            const auto read = tileColour (image, selectorOf (3));
            EXPECT_GT (read.getGreen(), 100);
            EXPECT_LT (read.getRed(), 80);
            const auto touch = tileColour (image, selectorOf (2));
            EXPECT_GT (touch.getRed(), 180);
            EXPECT_GT (touch.getGreen(), 90);
            EXPECT_LT (touch.getBlue(), 60);
            const auto off = tileColour (image, selectorOf (4));
            EXPECT_NEAR (off.getRed(), off.getGreen(), 8);

            // The cut face: cream when off (strip 0), red when on (strip 1).
            const auto cutOf = [&] (int mode) { return strips[mode]->cutButton.getBounds() + juce::Point<int> (mode * width, 0); };
            // A 3 by 3 block taken from the button's centre and moved 8 pixels left and up.
            const auto cutOff = averageColour (image, cutOf (0).withSizeKeepingCentre (3, 3).translated (-8, -8));
            const auto cutOn = averageColour (image, cutOf (1).withSizeKeepingCentre (3, 3).translated (-8, -8));
            EXPECT_GT (cutOff.getBlue(), 150);
            EXPECT_GT (cutOn.getRed(), 120);
            EXPECT_LT (cutOn.getBlue(), 60);

            // The cap of strip 0 (mode OFF: console position 0) has its top at the first mark.
            auto& style = strips[0]->faderStyle;
            // Mark positions are in scale units of 50 per unitWidth; e.g. a first mark of 16.3
            // with a unitWidth of 50 puts the top 16 pixels below the fader's top.
            const int capTop = strips[0]->fader.getY() + (int) (style.scale.markPositions[0] * style.unitWidth / 50.0f);
            const int capCentreX = strips[0]->fader.getX() + (int) (0.5f * style.unitWidth);
            // The brightness window 0.3 to 0.8 tells a grey cap from white or black pixels, 12
            // pixels into the cap.
            EXPECT_LT (image.getPixelAt (capCentreX, capTop + 12).getBrightness(), 0.8f);      // grey cap
            EXPECT_GT (image.getPixelAt (capCentreX, capTop + 12).getBrightness(), 0.3f);
        }
}

// Four small strips of type 7: strip 1 has mix off and strip 3 has fader type 2, so its indicators
// are not drawn.
TEST (SmallFaderStrip, IndicatorPictures)
{
    juce::Component row;
    juce::OwnedArray<SmallFaderStrip> strips;
    constexpr int width = 60, height = 150;
    for (int i = 0; i < 4; ++i)
    {
        auto* strip = strips.add (new SmallFaderStrip (i));
        strip->stopTimer();
        strip->faderType = i == 3 ? 2 : 1;   // the last one is not an input strip
        strip->setQuonType (7);
        strip->setMixOn (i != 1);
        // 0x1ff sets all nine bits; the other strips have bits 0, 2, 4, 6 and 8 set and bit 1
        // clear.
        strip->updateProcessorData ("autoControlState", i == 0 ? 0x1ff : 0b101010101);
        strip->updateProcessorData ("smallLevelValue", 200 * i);
        strip->updateProcessorData ("smallAutoMode", i + 1);
        strip->updateProcessorData ("smallCutState", i % 2);
        strip->timerCallback();
        row.addAndMakeVisible (strip);
        strip->setBounds (i * width, 0, width, height);
    }
    const auto image = testsupport::renderToPng (row, 4 * width, height, "editor", "small-strips");

    // With W = 60 and height 150, x is 42 + 6 = 48 pixels into the strip and y is row x 20 + 37.5
    // + 6, so row 0 lands at 43.
    const auto indicatorCentre = [&] (int strip, int i)
    {
        const float W = (float) width;
        return juce::Point<int> (strip * width + (int) (0.7f * W + W / 10.0f),
                                 (int) ((float) SmallFaderStrip::indicatorRow (i) * W / 3.0f + (float) height / 4.0f + W / 10.0f));
    };
    // Strip 0, mix on, every bit set: white. Strip 2, mix on: bit 1 clear is black.
    // Strip 1, mix off: a set bit is 0x99ffffff, a clear one dark grey.
    EXPECT_EQ (image.getPixelAt (indicatorCentre (0, 0).x, indicatorCentre (0, 0).y), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (indicatorCentre (2, 1).x, indicatorCentre (2, 1).y), juce::Colours::black);
    const auto clearMixOff = image.getPixelAt (indicatorCentre (1, 1).x, indicatorCentre (1, 1).y);
    // Red is compared loosely, within 30 of dark grey.
    EXPECT_NEAR (clearMixOff.getRed(), juce::Colours::darkgrey.getRed(), 30);   // the strip itself is at 0.8 alpha
    // Strip 3 is not an input strip: no background, no indicators.
    EXPECT_EQ (image.getPixelAt (indicatorCentre (3, 0).x, indicatorCentre (3, 0).y).getAlpha(), 0);
}
