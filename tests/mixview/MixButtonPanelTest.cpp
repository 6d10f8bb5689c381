/*
 * Tests the mix-button panel. loadSkin reads "<skinKey>Skin.cfg" from the folder named by
 * CORVALA_RESOURCES, falling back to corvalaSkin.cfg, and copies the attributes of each btnN
 * element in the current mode's section onto mixButtons. updateClickModes enables buttons from
 * their btnClickMode, the mix state and linkFlags; loadSkin and setMode apply that state again.
 * showCommandState lights buttons from a register value, per consoleFamily. The tolerant parser
 * parseSkin, grid placement from btnPos, the second-line text and button painting are also
 * covered.
 */
#include <gtest/gtest.h>
#include "mixview/MixButtonPanel.h"
#include "support/TestEnvironment.h"

namespace
{
/** Points the resources folder at a scratch folder for one test. */
struct ScratchResources
{
    // setenv with overwrite 1 replaces any existing value; the destructor unsets it so later tests
    // do not see the scratch folder.
    ScratchResources() { setenv ("CORVALA_RESOURCES", scratch.dir.getFullPathName().toRawUTF8(), 1); }
    ~ScratchResources() { unsetenv ("CORVALA_RESOURCES"); }
    testsupport::ScratchFolder scratch;
};
} // namespace

TEST (MixButtonPanel, LoadsTheSectionOfTheMode)
{
    ScratchResources resources;
    // Section and attribute names match regardless of case; btn40 names no existing button and is
    // dropped.
    resources.scratch.dir.getChildFile ("FFSkin.cfg").replaceWithText (
        "<mixBtns>"
        "<corvala><btn3 btnPos=\"7\" BTNOFFTEXTL1=\"PLAY\" btnClickMode=\"ON\"/><BTN12 btnOffTextL1=\"zero\"/>"
        "<btn40 btnOffTextL1=\"ignored\"/></corvala>"
        "<REAPER><btn3 btnOffTextL1=\"R\"/></REAPER>"
        "</mixBtns>");

    MixButtonPanel bar;
    bar.skinKey = "FF";
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[3]->btnOffTextL1, "PLAY");
    EXPECT_EQ (bar.mixButtons[3]->btnPos, "7");
    EXPECT_EQ (bar.mixButtons[0]->btnOffTextL1, "zero"); // upper-case BTN12 reads as button 0

    // With the mix off, ON buttons are enabled, while buttons without a mode behave as ONOFF and
    // are disabled.
    bar.updateClickModes (false);
    EXPECT_TRUE (bar.mixButtons[3]->isEnabled());   // ON
    EXPECT_FALSE (bar.mixButtons[4]->isEnabled());  // no mode: ONOFF

    // Mode 2 selects the REAPER section and rereads the skin; a mode outside 0..3, such as 9,
    // keeps the current section name.
    bar.setMode (2);
    EXPECT_EQ (bar.modeName, "REAPER");
    EXPECT_EQ (bar.mixButtons[3]->btnOffTextL1, "R");
    // A button named in the new section has its fields emptied before its attributes are read, so
    // the btnPos from the corvala section does not survive.
    EXPECT_TRUE (bar.mixButtons[3]->btnPos.isEmpty()); // fields are emptied first
    bar.setMode (9);
    EXPECT_EQ (bar.modeName, "REAPER");
}

TEST (MixButtonPanel, MissingOrBrokenSkinChangesNothing)
{
    ScratchResources resources;
    MixButtonPanel bar;
    bar.skinKey = "VSK";
    bar.mixButtons[1]->btnOffTextL1 = "kept";
    // Neither VSKSkin.cfg nor the corvalaSkin.cfg fallback exists, so nothing is read.
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[1]->btnOffTextL1, "kept");

    // A truncated fallback fails to parse and leaves every field as it was.
    resources.scratch.dir.getChildFile ("corvalaSkin.cfg").replaceWithText ("<mixBtns><CORVALA><btn1");
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[1]->btnOffTextL1, "kept");
}

TEST (MixButtonPanel, ClickModes)
{
    MixButtonPanel bar;
    const char* modes[] = { "ONOFF", "OFF", "ON", "ARKBASE_ONLINE", "ARKBASE", "TEMP", "SSL" };
    for (int i = 0; i < 7; ++i)
        bar.mixButtons[i]->btnClickMode = modes[i];

    bar.mixButtons[5]->setEnabled (true);
    bar.linkFlags = 15;
    bar.updateClickModes (false);
    // Mix off: only ON, ARKBASE and TEMP are enabled; TEMP's button was already enabled before the
    // call.
    const bool expectedOff[] = { false, false, true, false, true, true, false };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (bar.mixButtons[i]->isEnabled(), expectedOff[i]) << modes[i];

    // Value 11 clears the bit of value 4 that 15 sets. ARKBASE_ONLINE then stays disabled with the
    // mix on, unlike with 15 in SkinChangeRecomputesTheEnabledFlags.
    bar.linkFlags = 11;
    bar.updateClickModes (true);
    // Mix on adds ONOFF and SSL; OFF is disabled in both states.
    const bool expectedOn[] = { true, false, true, false, true, true, true };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (bar.mixButtons[i]->isEnabled(), expectedOn[i]) << modes[i];
    // clickModes maps mode names to codes, and SSL is stored as 0.
    EXPECT_EQ (bar.clickModes.at ("SSL"), 0);
}

TEST (MixButtonPanel, CommandStateFeedback)
{
    MixButtonPanel bar;
    bar.consoleFamily = 0;
    // On family 0, register 26 lights button 4 or 5 from the low bits: 0x102 lights 5, while 1
    // lights 4 and 3 neither, as the table in CommandStateByFamily shows.
    bar.showCommandState (26, 0x102);
    EXPECT_TRUE (bar.mixButtons[5]->getToggleState());
    EXPECT_FALSE (bar.mixButtons[4]->getToggleState());

    // Register 34 reads only the low three bits, so 9 gives 1; on family 0 that lights button 16
    // and darkens button 5, which the previous call had lit.
    bar.showCommandState (34, 9); // m = 1
    EXPECT_TRUE (bar.mixButtons[16]->getToggleState());
    EXPECT_FALSE (bar.mixButtons[5]->getToggleState());

    bar.consoleFamily = 3;
    bar.showCommandState (34, 3);
    EXPECT_TRUE (bar.mixButtons[14]->getToggleState());
    EXPECT_FALSE (bar.mixButtons[16]->getToggleState());

    // Family 5 maps nothing for register 34, so button 14 keeps the state the family 3 call gave
    // it.
    bar.consoleFamily = 5;
    bar.showCommandState (34, 1);
    EXPECT_TRUE (bar.mixButtons[14]->getToggleState());
}

TEST (MixButtonPanel, MarkersInsideAttributeValuesAndCommentsAreAccepted)
{
    struct Case { const char* text; const char* value; };
    // Raw < and > inside quoted values and inside comments are accepted, as are an XML declaration
    // and entities such as &lt;.
    const Case cases[] = {
        { "<a><b x=\"READ<>WRITE\"/></a>", "READ<>WRITE" },
        { "<a><b x='OFF<>READ'/></a>", "OFF<>READ" },
        { "<a><!-- don't \"<b>\" --><b x=\"A>B\"/></a>", "A>B" },
        { "<?xml version=\"1.0\"?>\n<!-- <x> --><a>\n  <b x=\"A&lt;B\"/><!--end--></a>", "A<B" },
        { "<a><b x=\"A<B\" y='>'/></a>", "A<B" },
    };
    for (const auto& c : cases)
    {
        const auto xml = MixButtonPanel::parseSkin (c.text);
        ASSERT_NE (xml, nullptr) << c.text;
        ASSERT_NE (xml->getChildByName ("b"), nullptr) << c.text;
        EXPECT_EQ (xml->getChildByName ("b")->getStringAttribute ("x"), c.value) << c.text;
    }
    // Unclosed elements, plain text and empty input all give nullptr.
    EXPECT_EQ (MixButtonPanel::parseSkin ("<a><b x=\"1\"></a>"), nullptr);
    EXPECT_EQ (MixButtonPanel::parseSkin ("not xml"), nullptr);
    EXPECT_EQ (MixButtonPanel::parseSkin (""), nullptr);
}

TEST (MixButtonPanel, FallbackSkinAndFlagsOfAnyValue)
{
    ScratchResources resources;
    resources.scratch.dir.getChildFile ("corvalaSkin.cfg").replaceWithText (
        "<mixBtns><!-- fallback --><CORVALA>"
        "<btn2 btnOffTextL2=\"READ<>WRITE\" isInvisible=\"0\" btnClickMode=\"ON\"/>"
        "<btn3 isDisabled=\"false\" btnClickMode=\"ON\"/><btn4 isDisabled=\"\" isInvisible=\"\"/>"
        "</CORVALA></mixBtns>");

    MixButtonPanel bar;
    // No OEMSkin.cfg exists, so the corvalaSkin.cfg fallback is read.
    bar.skinKey = "OEM"; // no file of its own
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[2]->btnOffTextL2, "READ<>WRITE");
    // isInvisible and isDisabled act on their presence alone: "0", "false" and "" all hide or
    // disable.
    EXPECT_FALSE (bar.mixButtons[2]->isVisible());
    EXPECT_FALSE (bar.mixButtons[3]->isEnabled()); // ON, but the skin disables it
    EXPECT_FALSE (bar.mixButtons[4]->isEnabled());
    EXPECT_FALSE (bar.mixButtons[4]->isVisible());
    EXPECT_TRUE (bar.mixButtons[5]->isVisible());

    // Applying the click modes re-enables button 3 (ON, mix off) despite the skin's isDisabled.
    bar.updateClickModes (false);
    EXPECT_TRUE (bar.mixButtons[3]->isEnabled()); // until the click modes are next applied
}

TEST (MixButtonPanel, SkinChangeRecomputesTheEnabledFlags)
{
    ScratchResources resources;
    const auto dir = resources.scratch.dir;
    dir.getChildFile ("ASkin.cfg").replaceWithText (
        "<mixBtns><CORVALA><btn1 btnClickMode=\"ONOFF\"/><btn2 btnClickMode=\"ON\"/></CORVALA></mixBtns>");
    dir.getChildFile ("BSkin.cfg").replaceWithText (
        "<mixBtns><CORVALA><btn1 btnClickMode=\"OFF\"/><btn2 btnClickMode=\"ON\" isDisabled=\"1\"/>"
        "<btn3 btnClickMode=\"ARKBASE_ONLINE\"/></CORVALA></mixBtns>");

    MixButtonPanel bar;
    bar.skinKey = "A";
    bar.loadSkin();
    bar.linkFlags = 15;
    bar.updateClickModes (true); // mix on
    EXPECT_TRUE (bar.mixButtons[1]->isEnabled());

    bar.skinKey = "B";
    // Loading skin B recomputes the enabled states at once, from the stored mix-on state and
    // linkFlags, before any further updateClickModes call.
    bar.loadSkin();
    EXPECT_FALSE (bar.mixButtons[1]->isEnabled()) << "OFF in the new skin";
    EXPECT_FALSE (bar.mixButtons[2]->isEnabled()) << "the skin disables it";
    EXPECT_TRUE (bar.mixButtons[3]->isEnabled()) << "ARKBASE_ONLINE with the mix on and linked";

    // The skin's isDisabled lasts only until the click modes are applied again.
    bar.updateClickModes (true);
    EXPECT_TRUE (bar.mixButtons[2]->isEnabled());

    bar.updateClickModes (false);
    // With the mix now off, the reload leaves ARKBASE_ONLINE disabled.
    bar.setMode (3); // same skin again, now with the mix off
    EXPECT_FALSE (bar.mixButtons[3]->isEnabled());
}

TEST (MixButtonPanel, SecondLineTransform)
{
    // The escaped bytes are the separator the panel inserts. A lone < keeps the text before it on
    // the left and the whole line on the right, and a lone > keeps the whole line on the left and
    // the text after it on the right. Equal halves, lines without markers and the empty line stay
    // as they are.
    const std::pair<const char*, const char*> cases[] = {
        { "READ<>WRITE", "READ \xe2\x86\x94 WRITE" }, { "OFF<>WRITE", "OFF \xe2\x86\x94 WRITE" },
        { "PLAY", "PLAY" }, { "A<B", "A \xe2\x86\x94 A<B" }, { "A>B", "A>B \xe2\x86\x94 B" },
        { "X<>X", "X<>X" }, { "", "" },
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ (MixTextButton::shownSecondLine (line), juce::String::fromUTF8 (shown)) << line;
}

TEST (MixButtonPanel, CommandStateByFamily)
{
    // Every button starts lit; `unlit` are the buttons dark afterwards.
    struct Case { int family, reg, value; std::vector<int> unlit; };
    // Every button index 0-17 is checked, so any button missing from a case's list must stay lit.
    const std::vector<int> all = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 };
    // Register 26 darkens 10 and 11 and picks between 4 and 5, and register 40 changes nothing.
    // For register 34 each family darkens its own set: families 4 and 6 darken every button but 0,
    // while family 5 and an unset family (-1) leave all lit.
    const Case cases[] = {
        { 0, 26, 1, { 5, 10, 11 } },
        { 2, 26, 0x102, { 4, 10, 11 } },
        { 0, 26, 3, { 4, 5, 10, 11 } },
        { 0, 40, 1, {} },
        { 0, 34, 9, { 4, 5, 10, 11, 17 } },          // only the low three bits count
        { 1, 34, 6, { 4, 10, 11, 16, 17 } },
        { 1, 34, 7, { 4, 5, 10, 11, 16, 17 } },
        { 2, 34, 1, { 2, 3, 4, 5, 10, 11 } },
        { 3, 34, 3, { 7, 8, 9, 12, 13, 15, 16, 17 } },
        { 4, 34, 2, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 } },
        { 6, 34, 2, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 } },
        { 5, 34, 1, {} },
        { -1, 34, 1, {} },                           // no console type applied yet
    };
    for (const auto& c : cases)
    {
        MixButtonPanel bar;
        bar.consoleFamily = c.family;
        for (auto* b : bar.mixButtons)
            b->setToggleState (true, juce::dontSendNotification);

        bar.showCommandState (c.reg, c.value);
        for (int n : all)
        {
            const auto dark = std::find (c.unlit.begin(), c.unlit.end(), n) != c.unlit.end();
            EXPECT_EQ (bar.mixButtons[n]->getToggleState(), ! dark)
                << "family " << c.family << " register " << c.reg << " value " << c.value << " button " << n;
        }
    }
}

TEST (MixButtonPanel, CellsFromTheSkinAtOnce)
{
    ScratchResources resources;
    resources.scratch.dir.getChildFile ("corvalaSkin.cfg").replaceWithText (
        "<mixBtns><CORVALA><btn3 btnPos=\"9\"/><btn4 btnPos=\"x\"/></CORVALA></mixBtns>");

    // The bar keeps its size: the skin's cells apply without a resize.
    MixButtonPanel bar;
    bar.setSize (1024, 162);
    bar.loadSkin();

    // w = 1024 / 6.63, h = 162 / 3.8; gaps (W - 6w) / 6 and (H - 3h) / 3.
    const auto w = 1024.0f / 6.63f, h = 162.0f / 3.8f;
    // Worked: w ≈ 154.45, h ≈ 42.63, gx ≈ 16.22, gy ≈ 11.37. btnPos 9 is column 9 % 6 = 3 and row
    // 9 / 6 = 1 of a six-column grid; each cell starts half a gap in, and every row sits 2 px
    // lower.
    const auto gx = (1024.0f - 6 * w) / 6, gy = (162.0f - 3 * h) / 3;
    EXPECT_EQ (bar.mixButtons[3]->getBounds(),
               juce::Rectangle<int> ((int) (3 * (w + gx) + 0.5f * gx), (int) (h + gy + 0.5f * gy + 2), (int) w, (int) h));
    // btnPos "x" reads as cell 0, where button 0, which the skin gives no btnPos, sits as checked
    // next.
    EXPECT_EQ (bar.mixButtons[4]->getPosition(), bar.mixButtons[0]->getPosition()) << "not a number counts as 0";
    // Cell 0: x = (int) 8.11 = 8, y = (int) (5.68 + 2) = 7, and the sizes truncate to 154 by 42.
    EXPECT_EQ (bar.mixButtons[0]->getBounds(), juce::Rectangle<int> ((int) (0.5f * gx), (int) (0.5f * gy + 2), 154, 42));
}

TEST (MixButtonPanel, ButtonPaintsItsSkinColours)
{
    struct Case { const char* border; const char* top; bool lit; juce::uint32 borderPixel; juce::uint32 topInk; };
    // Colour strings are read as hexadecimal. An empty border falls back to 0xffcccccc, and text
    // with no hex digits gives 0x00000000. An unset top colour, or a lit button, inks the caption
    // in the text colour (topInk 0).
    const Case cases[] = {
        { "0xff00ccff", "0xffff0000", false, 0xff00ccff, 0xffff0000 },
        { "", "", false, 0xffcccccc, 0 },
        { "zz", "0xff00aa00", false, 0x00000000, 0xff00aa00 },
        { "0xff00ccff", "0xffff0000", true, 0xff00ccff, 0 }, // lit: the text colour, not the top colour
    };
    for (const auto& c : cases)
    {
        MixTextButton button;
        button.setBounds (0, 0, 154, 42);
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        button.btnBorderColor = c.border;
        button.btnTopColor = c.top;
        button.btnOffTextL1 = "MMMM";
        button.setToggleState (c.lit, juce::dontSendNotification);

        // The image starts cleared, so anything left unpainted stays transparent.
        auto image = juce::Image (juce::Image::ARGB, 154, 42, true);
        {
            juce::Graphics g (image);
            button.paintButton (g, false, false);
        }
        const auto what = std::string (c.border) + "/" + c.top + (c.lit ? " lit" : "");
        if (c.borderPixel == 0) // no hexadecimal digits: transparent black, only the body's edge shows
            EXPECT_LT (image.getPixelAt (77, 0).getRed(), 0x30) << what;
        else
            EXPECT_EQ (image.getPixelAt (77, 0).getARGB() & 0x00ffffff, c.borderPixel & 0x00ffffff) << what;

        // The caption's colour: the top colour when set and not lit, else the text colour.
        bool topFound = false, whiteFound = false;
        // Scans the caption area in the middle of the 154 x 42 button; a single pixel of the exact
        // ink is enough, so anti-aliased edges do not matter.
        for (int y = 10; y < 32; ++y)
            for (int x = 40; x < 114; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                if (c.topInk != 0 && p.getARGB() == c.topInk) topFound = true;
                if (p.getARGB() == 0xffffffff) whiteFound = true;
            }
        EXPECT_EQ (topFound, c.topInk != 0) << what;
        EXPECT_EQ (whiteFound, c.topInk == 0) << what;
    }
}

TEST (MixButtonPanel, RepeatedSectionsAndReloadOnAnyMode)
{
    ScratchResources resources;
    const auto file = resources.scratch.dir.getChildFile ("corvalaSkin.cfg");
    // Both the CORVALA and the Corvala section are read, in document order, so the later btn1 wins
    // while btn2 from the first section stays.
    file.replaceWithText ("<mixBtns><CORVALA><btn1 btnOffTextL1=\"first\"/><btn2 btnOffTextL1=\"kept\"/></CORVALA>"
                          "<Corvala><btn1 btnOffTextL1=\"second\"/></Corvala></mixBtns>");
    MixButtonPanel bar;
    bar.loadSkin();
    EXPECT_EQ (bar.mixButtons[1]->btnOffTextL1, "second"); // both sections, in document order
    EXPECT_EQ (bar.mixButtons[2]->btnOffTextL1, "kept");

    // A DAW mode outside 0..3 keeps the section but reads the skin again.
    file.replaceWithText ("<mixBtns><CORVALA><btn2 btnOffTextL1=\"again\"/></CORVALA></mixBtns>");
    // Mode 7 keeps the CORVALA section name but reloads the rewritten file; btn1 is not in it, so
    // its earlier value survives.
    bar.setMode (7);
    EXPECT_EQ (bar.modeName, "CORVALA");
    EXPECT_EQ (bar.mixButtons[2]->btnOffTextL1, "again");
    EXPECT_EQ (bar.mixButtons[1]->btnOffTextL1, "second"); // not named: keeps everything
}
