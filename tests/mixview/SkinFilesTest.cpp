/*
 * These tests check the shipped skin files in two ways. They read the files directly and check the
 * section names, the btn0 to btn17 tags, the btnPos cells and the fallback file's contents. They
 * also load each skin through MixButtonPanel, comparing button captions and click modes, and
 * render the button bar to PNG to sample its border and body colours. ShippedResources sets
 * CORVALA_RESOURCES to the source resource folder for its lifetime, and the panel tests create one
 * before building a bar.
 */
#include <gtest/gtest.h>
#include "mixview/MixButtonPanel.h"
#include "support/PngSnapshot.h"
#include <set>

// The skins the program ships: every one parses, names only buttons 0 to 17
// and places every button of its "CORVALA" section.
namespace
{
const juce::File resources { CORVALA_SOURCE_RESOURCES };
// Each key names a file "<key>Skin.cfg" in the resource folder.
const char* const keys[] = { "BOOT", "Z84", "FF", "GML", "MF", "VSK", "S9K", "VCA" };

struct ShippedResources
{
    // The last argument 1 overwrites any value already set, and the destructor unsets the variable
    // so later tests do not inherit it.
    ShippedResources() { setenv ("CORVALA_RESOURCES", resources.getFullPathName().toRawUTF8(), 1); }
    ~ShippedResources() { unsetenv ("CORVALA_RESOURCES"); }
};

int buttonNumber (const juce::XmlElement& e)
{
    // Every 'b', 't' and 'n' is removed before atoi, so "btn12" gives 12. "btn07" gives 7, and the
    // full tag comparison at the caller rejects it.
    return std::atoi (e.getTagName().removeCharacters ("btn").toRawUTF8());
}

juce::Image render (MixButtonPanel& bar, const juce::String& name)
{
    bar.setBounds (0, 0, 1024, 162);
    bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f); // the buttons settle their alpha
    // The PNG is written under "mixbuttons" with the given name, and the rendered image is
    // returned for pixel sampling.
    return testsupport::renderToPng (bar, 1024, 162, "mixbuttons", name);
}

juce::Point<int> topMiddle (MixTextButton& b)
{
    // The top-middle point lies on the button's border, away from the corners.
    return { b.getX() + b.getWidth() / 2, b.getY() };
}
} // namespace

TEST (SkinFiles, EveryShippedSkinParsesAndPlacesEveryButton)
{
    for (auto* key : keys)
    {
        const auto file = resources.getChildFile (juce::String (key) + "Skin.cfg");
        ASSERT_TRUE (file.existsAsFile()) << key;
        // ASSERT ends the whole test on a parse failure, so later keys go unchecked after the
        // first bad file.
        const auto xml = MixButtonPanel::parseSkin (file.loadFileAsString());
        ASSERT_NE (xml, nullptr) << key;
        EXPECT_EQ (xml->getTagName(), "mixBtns") << key;

        int corvalaSections = 0;
        for (auto* section : xml->getChildIterator())
        {
            const auto corvala = section->getTagName() == "CORVALA";
            corvalaSections += corvala ? 1 : 0;
            EXPECT_TRUE (juce::StringArray ({ "OTB", "HYB", "REAPER", "CORVALA" }).contains (section->getTagName()))
                << key << " " << section->getTagName();

            std::set<int> named;
            for (auto* e : section->getChildIterator())
            {
                const auto n = buttonNumber (*e);
                // The tag must read exactly "btn" plus the parsed number, which catches leading
                // zeros and stray letters that atoi would accept.
                EXPECT_TRUE (n >= 0 && n < 18 && e->getTagName() == "btn" + juce::String (n)) << key << " " << e->getTagName();
                named.insert (n);
                if (corvala)
                {
                    EXPECT_TRUE (e->hasAttribute ("btnPos")) << key << " button " << n;
                    const auto pos = e->getStringAttribute ("btnPos");
                    // A cell must be plain digits with a value below 18.
                    EXPECT_TRUE (pos.containsOnly ("0123456789") && pos.getIntValue() < 18) << key << " " << pos;
                }
            }
            if (corvala)
                EXPECT_EQ (named.size(), 18u) << key;
        }
        // Each skin must have exactly one CORVALA section.
        EXPECT_EQ (corvalaSections, 1) << key;
    }

    // The fallback is the boot skin, plus the setup page's captions.
    const auto fallback = resources.getChildFile ("corvalaSkin.cfg").loadFileAsString().fromFirstOccurrenceOf ("<mixBtns>", true, false);
    EXPECT_TRUE (fallback.contains ("<SetupButtons>"));
    // The fallback minus its SetupButtons block must match BOOTSkin.cfg character for character.
    // The block runs from the two-space-indented opening tag through the closing tag's newline,
    // and both files are compared from "<mixBtns>" on.
    EXPECT_EQ (fallback.upToFirstOccurrenceOf ("  <SetupButtons>", false, false)
                   + fallback.fromFirstOccurrenceOf ("</SetupButtons>\n", false, false),
               resources.getChildFile ("BOOTSkin.cfg").loadFileAsString().fromFirstOccurrenceOf ("<mixBtns>", true, false));
}

TEST (SkinFiles, CorvalaSectionsAsShipped)
{
    ShippedResources shipped;
    MixButtonPanel bar;
    bar.setBounds (0, 0, 1024, 162);

    // key, button, cell, line 1, line 2 (as shown), click mode
    struct Case { const char* key; int button, cell; const char* l1; const char* l2; const char* mode; };
    // "OEM" is not among the shipped keys, and its expected button 0 is the same as BOOT's.
    const Case cases[] = {
        { "BOOT", 0, 0, "MIX OFF", "", "OFF" }, { "BOOT", 9, 9, "", "", "OFF" },
        { "Z84", 4, 4, "TRIM", "READ<>WRITE", "ON" }, { "Z84", 17, 17, "ABS", "OFF<>WRITE", "ONOFF" },
        { "FF", 0, 0, "MIX OFF", "Flying Fader", "ARKBASE" }, { "FF", 14, 14, "SET ALL", "TOUCH", "ARKBASE_ONLINE" },
        { "GML", 16, 2, "TRIM", "READ<>WRITE", "ONOFF" }, { "GML", 9, 13, "SET ALL", "READ", "ONOFF" },
        { "MF", 16, 16, "PREVIEW", "OFF<>WRITE", "SSL" }, { "VSK", 6, 13, "SET ALL", "OFF", "ARKBASE_ONLINE" },
        { "VSK", 1, 2, "", "", "OFF" }, { "S9K", 6, 6, "SMALL FADER", "LEVEL MATCH", "ONOFF" },
        { "VCA", 15, 15, "SET ALL", "READ", "ARKBASE_ONLINE" }, { "OEM", 0, 0, "MIX OFF", "", "OFF" },
    };
    for (const auto& c : cases)
    {
        bar.skinKey = c.key;
        // Mode 3 is checked against each skin's CORVALA section. The cell can differ from the
        // button index, as in GML, where button 16 sits in cell 2.
        bar.setMode (3);
        auto* b = bar.mixButtons[c.button];
        EXPECT_EQ (b->btnPos.getIntValue(), c.cell) << c.key << " " << c.button;
        EXPECT_EQ (b->btnOffTextL1, c.l1) << c.key << " " << c.button;
        EXPECT_EQ (b->btnOffTextL2, c.l2) << c.key << " " << c.button;
        EXPECT_EQ (b->btnClickMode, c.mode) << c.key << " " << c.button;
    }

    // A DAW mode's section: the mode on button 0.
    bar.skinKey = "MF";
    // Mode 2 under MF gives different captions from mode 3, while button 4 keeps the same click
    // mode.
    bar.setMode (2);
    EXPECT_EQ (bar.mixButtons[0]->btnOffTextL1, "MIX OFF RPR");
    EXPECT_EQ (bar.mixButtons[4]->btnOffTextL1, "REL");
    EXPECT_EQ (bar.mixButtons[4]->btnClickMode, "SSL");
}

TEST (SkinFiles, ButtonBarPictures)
{
    ShippedResources shipped;
    const auto cyan = juce::Colour (0xff00ccff);
    for (auto* key : { "FF", "GML", "VSK", "BOOT" })
        for (const bool lit : { false, true })
        {
            // A fresh bar for each key and lit state keeps one picture's state out of the next.
            MixButtonPanel bar;
            bar.consoleFamily = 2;
            bar.skinKey = key;
            bar.loadSkin();
            // Lit pictures set linkFlags to 15 and turn every button on, and unlit ones clear
            // both.
            bar.linkFlags = lit ? 15 : 0;
            bar.updateClickModes (lit);
            for (auto* b : bar.mixButtons)
                b->setToggleState (lit, juce::dontSendNotification);

            const auto name = juce::String (key) + (lit ? "-lit" : "-unlit");
            const auto image = render (bar, name);

            // The bar's own background is sampled between the buttons.
            EXPECT_EQ (image.getPixelAt (512, 100), juce::Colour (0xff292929)) << name << ": the bar";
            for (int n = 0; n < MixButtonPanel::numButtons; ++n)
            {
                auto* b = bar.mixButtons[n];
                if (! b->isVisible())
                    continue;
                const auto at = topMiddle (*b);
                const auto border = image.getPixelAt (at.x, at.y);
                const auto body = image.getPixelAt (b->getX() + 4, b->getY() + b->getHeight() / 2);
                // Disabled buttons are expected at 0.2 opacity.
                const auto alpha = b->isEnabled() ? 1.0f : 0.2f;
                const auto expectedBorder = b->btnBorderColor.isNotEmpty() ? juce::Colour::fromString (b->btnBorderColor)
                                                                            : juce::Colour (0xffcccccc);
                const auto expectedBody = juce::Colour (lit ? 0xff008800 : 0xff222222);
                // over blends a colour into the bar background by the button's opacity times the
                // colour's alpha. A disabled lit body, 0x88 green at 0.2, gives 41 x 0.8 + 136 x
                // 0.2 = 60 green.
                const auto over = [&] (juce::Colour c) { return juce::Colour (0xff292929).interpolatedWith (c, alpha * c.getFloatAlpha()); };
                // The border sample sits on a thin edge, so it gets a tolerance of 40, while the
                // body uses 3.
                EXPECT_NEAR (border.getGreen(), over (expectedBorder).getGreen(), 40) << name << " border " << n;
                EXPECT_NEAR (border.getBlue(), over (expectedBorder).getBlue(), 40) << name << " border " << n;
                EXPECT_NEAR (body.getGreen(), over (expectedBody).getGreen(), 3) << name << " body " << n;
            }

            if (juce::String (key) == "FF")
                for (int n : { 4, 5, 10, 11, 16, 17 })
                {
                    const auto at = topMiddle (*bar.mixButtons[n]);
                    EXPECT_NEAR (image.getPixelAt (at.x, at.y).getBlue(), cyan.getBlue(), 40) << name << " cyan " << n;
                    EXPECT_TRUE (bar.mixButtons[n]->isEnabled()) << name << " " << n;
                }
        }
}
