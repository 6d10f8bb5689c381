/*
 * Builds the setup page: numbered option and navigation buttons captioned from a skin file, text
 * labels, a VCA-location editor with arrows and a fader-noise slider. Every control reports
 * through requestCode and a change message: a button sends its own index, a VCA arrow sends -1 and
 * the slider 25. optionImage holds the interface's option bytes; refreshOptionButtons lights
 * buttons from it, and storeOption and the slider write it back and light the save button on
 * change. consoleType chooses the shown rows, and resized stacks them and records separator and
 * panel heights for paint.
 */
#include "setup/SetupViewComponent.h"
#include "common/SafeXml.h"
#include "mixview/MixButtonPanel.h"
#include "common/PlatformPaths.h"

namespace
{
    // Indexed by label number: setPageLayout copies entry i into labels[i], and resized places
    // labels by these same numbers.
    const char* const labelTexts[SetupViewComponent::numLabels] = {
        "QUON Setup And Modes",
        "Select Interface Mode",
        "Protools Fader Scale in HUI Mode",
        "Enable/Disable input from SSL faders and mutes:",
        "VCA Groups in Console Location:",
        "This number sets the DAW layout to match your console's VCA Bank position.",
        "On STOP after WRITE switch to:",
        "VCA Group #8 Automation Assign to:",
        "Enable Multiswitch COPY / SET-ALL",
        "Motor ON/OFF ( ON: Audio in fader, OFF: Audio through channel VCA )",
        "Enable Integrated Recall View",
        "Grouped Fader Motor Mode:  1 : ON Only When Master is Touched",
        "Configuration",
        "QUON Firmwares & Software Updates",
        "Mix View Layout & Config",
        "Restorix Channel Strips Layout",
        "",
        "",
        "Fader Noise Threshold",
        "Default Recall Mode",
        "Level Match Mode",
        " 2 : Slave Motor Always ON",
        "Fader Calibration",
        "Adjust Fader Levels [Technicians only]",
        "Fader Calibration Setup & Settings [Technicians only]",
        "Test Faders & Mute Patterns",
        "Windows midi Delay(us) for fader moves smouthness. Default:1000",
    };

    const juce::Colour whitesmoke (0xfff5f5f5);
    const juce::Colour greyedText (0x44f5f5f5);

    // Rows whose separator line is drawn when shown.
    const char* const separatorRows[] = {
        "interfaceMode", "huiFaderScale", "faderCutsOnOff", "vcaGroupLocation", "onStopGoto",
        "masterFaderGrp8", "multiSwtModes", "motorOnOff", "recallMode", "serverRecall", "faderNoise",
        "touchMstGrpOnOff", "mixViewLayout", "matchMode", "recallConfig", "openTests", "adminRow",
        "calibrateRow", "adjustRow", "windowsFaders"
    };
}

SetupViewComponent::SetupViewComponent()
{
    // Captions must be loaded before setPageLayout, which reads them to caption the buttons.
    loadSkinCaptions();
    setPageLayout();
    updateRowVisibility();
}

SetupViewComponent::~SetupViewComponent()
{
    // Releases the buttons, the slider and the editor's look-and-feel in the body, while the style
    // members they point at still exist.
    vcaEditor.removeListener (this);
    buttons.clear();
    noiseSlider.clear();
    vcaEditor.setLookAndFeel (nullptr);
}

// Collects captions from every SetupButtons group, matching tag and attribute names without regard
// to case. A child's number is its tag with every b, t and n removed, so btn3 gives 3. A number
// inside the list overwrites that slot and any other appends, so with two captions stored, btn7
// lands in slot 2.
std::vector<SetupViewComponent::SkinButtonCaption> SetupViewComponent::parseSkinCaptions (const juce::XmlElement& root)
{
    std::vector<SkinButtonCaption> captions;

    auto attribute = [] (const juce::XmlElement& e, const char* name)
    {
        for (int i = 0; i < e.getNumAttributes(); ++i)
            if (e.getAttributeName (i).equalsIgnoreCase (name))
                return e.getAttributeValue (i);
        return juce::String();
    };

    for (auto* group : root.getChildIterator())
    {
        if (! group->getTagName().equalsIgnoreCase ("SetupButtons"))
            continue;

        for (auto* child : group->getChildIterator())
        {
            const int index = child->getTagName().removeCharacters ("btn").getIntValue();
            SkinButtonCaption c { attribute (*child, "btnPos"), attribute (*child, "btnOnTextL1"),
                                  attribute (*child, "btnOnTextL2"), attribute (*child, "btnOffTextL1"),
                                  attribute (*child, "btnOffTextL2") };
            // A tag that reads as a negative number is skipped.
            if (index < 0)
                continue;
            if ((size_t) index < captions.size())
                captions[(size_t) index] = c;
            else
                captions.push_back (c); // appended whatever the number, as the skin files expect
        }
    }
    return captions;
}

void SetupViewComponent::loadSkinCaptions()
{
    // Cleared first, so a missing or unreadable skin file leaves every button without a caption.
    skinCaptions.clear();
    const auto file = PlatformPaths::resourcesFolder().getChildFile ("corvalaSkin.cfg");
    if (! file.existsAsFile())
        return;

    if (const auto root = MixButtonPanel::readSkinFile (file))
        skinCaptions = parseSkinCaptions (*root);
}

void SetupViewComponent::setPageLayout()
{
    // Clearing first keeps repeated calls from stacking controls; the VCA editor and arrows are
    // members that survive and are set up only once, guarded by the first arrow.
    buttons.clear();
    labels.clear();
    noiseSlider.clear();

    for (int i = 0; i < numButtons; ++i)
    {
        auto* b = buttons.add (new juce::TextButton (juce::String (i)));
        // Buttons beyond the caption list get empty text.
        b->setButtonText ((size_t) i < skinCaptions.size() ? skinCaptions[(size_t) i].btnOnTextL1 : juce::String());
        // On console type 0, button 11 reads LATCH whatever the skin says.
        if (i == 11 && consoleType == 0)
            b->setButtonText ("LATCH");
        // Buttons 0 to 30 take the setup colours and the rest the menu style; button 30 is
        // switched to the save style below.
        b->setLookAndFeel (i <= 30 ? static_cast<juce::LookAndFeel*> (&setupStyle) : &menuStyle);
        b->onClick = [this, i]
        {
            requestCode = i;
            sendChangeMessage();
        };
        addAndMakeVisible (b);

        // Only the first numLabels indices also get a label, so labels[i] pairs by number with the
        // text table.
        if (i < numLabels)
        {
            auto* l = labels.add (new juce::Label());
            l->setColour (juce::Label::textColourId, whitesmoke);
            addAndMakeVisible (l);
        }
    }

    if (vcaArrows[0] == nullptr)
    {
        vcaEditor.setLookAndFeel (&numberStyle);
        // At most two digits, so typed values run 0 to 99 before textEditorTextChanged clamps
        // them.
        vcaEditor.setInputRestrictions (2, "0123456789");
        vcaEditor.setText ("0", true);
        vcaEditor.setEnabled (true);
        vcaArrows[0] = std::make_unique<juce::ArrowButton> ("up", 0.75f, whitesmoke);
        vcaArrows[1] = std::make_unique<juce::ArrowButton> ("down", 0.25f, whitesmoke);
        for (auto& a : vcaArrows)
        {
            // Holding an arrow repeats after 500 ms, then every 125 ms, speeding up to every 75
            // ms.
            a->setRepeatSpeed (500, 125, 75);
            addAndMakeVisible (*a);
        }
        addAndMakeVisible (vcaEditor);
        vcaEditor.addListener (this);
    }

    auto& save = button (30);
    save.setLookAndFeel (&saveStyle);
    // Save starts disabled and faint; storeOption and noiseSliderChanged light it once a stored
    // byte actually changes.
    save.setEnabled (false);
    save.setAlpha (0.2f);

    for (int i = 0; i < numLabels; ++i)
        labels.getUnchecked (i)->setText (labelTexts[i], juce::dontSendNotification);
    setToggle (28, true);

    if (isRowShown ("vcaGroupLocation"))
    {
        vcaEditor.setText (juce::String (vcaLocation), true);
        vcaArrows[0]->onClick = [this] { vcaLocationUp(); };
        vcaArrows[1]->onClick = [this] { vcaLocationDown(); };
        for (auto& a : vcaArrows)
            a->toFront (false);
    }

    auto* slider = noiseSlider.add (new juce::Slider());
    slider->setLookAndFeel (&noiseStyle);
    // Whole steps from 0 to 10, which noiseSliderChanged stores in optionImage[13].
    slider->setRange (0.0, 10.0, 1.0);
    slider->setColour (juce::Slider::thumbColourId, juce::Colour (0xffffa500));
    slider->setColour (juce::Slider::trackColourId, juce::Colour (0xffff8c00));
    slider->setScrollWheelEnabled (false);
    slider->onValueChange = [this] { noiseSliderChanged(); };
    // The slider is always created, because noiseSliderChanged reads noiseSlider[0], but it is
    // shown only on the noise row.
    if (isRowShown ("faderNoise"))
        addAndMakeVisible (slider);
}

void SetupViewComponent::updateRowVisibility()
{
    // Starts from the rows every console shows and hides the console-specific ones, then reveals a
    // set per consoleType. Types 2 and 6 share a set, type 5 adds none, and an unknown type also
    // drops the mix view and test rows.
    for (auto id : { "interfaceMode", "onStopGoto", "saveButton", "mixViewLayout", "updateButton", "openTests" })
        rowVisibility[id] = true;
    for (auto id : { "huiFaderScale", "faderCutsOnOff", "vcaGroupLocation", "masterFaderGrp8", "multiSwtModes",
                     "motorOnOff", "touchMstGrpOnOff", "faderNoise", "serverRecall", "matchMode", "recallConfig",
                     "adminRow", "adjustRow", "calibrateRow", "windowsFaders" })
        rowVisibility[id] = false;

    auto show = [this] (std::initializer_list<const char*> ids)
    {
        for (auto id : ids)
            rowVisibility[id] = true;
    };

    switch (consoleType)
    {
        case 0: show ({ "serverRecall", "matchMode", "masterFaderGrp8", "multiSwtModes", "recallConfig" }); break;
        case 1: show ({ "serverRecall", "motorOnOff", "matchMode", "multiSwtModes", "recallConfig", "adjustRow" }); break;
        case 2:
        case 6: show ({ "touchMstGrpOnOff", "faderNoise", "calibrateRow", "adminRow" }); break;
        case 3: show ({ "touchMstGrpOnOff", "faderNoise", "calibrateRow", "adminRow", "multiSwtModes" }); break;
        case 4: show ({ "adminRow" }); break;
        case 5: break;
        default:
            rowVisibility["mixViewLayout"] = false;
            rowVisibility["openTests"] = false;
            break;
    }
}

void SetupViewComponent::refreshOptionButtons()
{
    // Lights buttons from the option bytes. A field's value picks one button of its group: the low
    // nibble of b[11], from 0 to 4, lights that button, so 0x12 lights button 2; the low nibble of
    // b[9], from 0 to 2, lights button 5 to 7; the high nibble of b[14] lights 15 to 17.
    const auto& b = optionImage;

    // Clearing the mode buttons and greying rows 1 and 3 first means a nibble above 4 leaves no
    // mode lit.
    for (int i = 0; i <= 4; ++i)
        setToggle (i, false);
    setRowEnabled (1, false);
    setRowEnabled (3, false);

    const int k = b[11] & 0x0F;
    // Rows 1 and 3 are usable only in modes 0 and 1.
    if (k <= 1)
    {
        setRowEnabled (1, true);
        setRowEnabled (3, true);
    }
    if (k <= 4)
        setToggle (k, true);

    for (int i = 5; i <= 7; ++i)
        setToggle (i, (b[9] & 0x0F) == i - 5);

    setToggle (8, (b[8] & 0x02) != 0);
    setToggle (9, (b[8] & 0x02) == 0);

    setToggle (10, b[7] == 3);
    setToggle (11, b[7] == 2);
    setToggle (12, b[7] == 0);

    // These compare the whole byte rather than bit 1, so b[8] equal to 1 lights button 14 and,
    // with bit 1 clear, also button 9.
    setToggle (13, b[8] == 0);
    setToggle (14, b[8] == 1);

    setToggle (22, (b[18] & 1) != 0);
    setToggle (23, (b[18] & 1) == 0);

    setToggle (27, (b[24] & 1) != 0);
    setToggle (26, (b[24] & 1) == 0);

    for (int i = 15; i <= 17; ++i)
        setToggle (i, (b[14] & 0xF0) == (i - 15) << 4);

    setToggle (21, (b[18] & 1) != 0);
    setToggle (20, (b[18] & 1) == 0);

    setToggle (18, (b[23] & 0x02) != 0);
    setToggle (19, (b[23] & 0x02) == 0);
}

// Greys or restores a row's caption, labels[row + 1], and its controls: row 1 is buttons 5 to 7,
// row 2 is buttons 8 and 9, and any other row is the VCA arrows, editor and description label.
void SetupViewComponent::setRowEnabled (int row, bool enabled)
{
    // labels[] yields nullptr past the end, hence the check.
    if (auto* l = labels[row + 1])
        l->setColour (juce::Label::textColourId, enabled ? whitesmoke : greyedText);

    auto setButtons = [this, enabled] (std::initializer_list<int> ids)
    {
        for (int i : ids)
        {
            button (i).setEnabled (enabled);
            button (i).setAlpha (enabled ? 1.0f : 0.2f);
        }
    };

    if (row == 1)
        setButtons ({ 5, 6, 7 });
    else if (row == 2)
        setButtons ({ 8, 9 });
    else
    {
        for (auto& a : vcaArrows)
        {
            a->setEnabled (enabled);
            a->setAlpha (enabled ? 1.0f : 0.2f);
        }
        vcaEditor.setEnabled (enabled);
        if (auto* l = labels[5])
            l->setColour (juce::Label::textColourId, enabled ? juce::Colour (0xffd3d3d3) : greyedText);
    }
}

void SetupViewComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    // Empty text reads as 0. Text above vcaLocationMax is replaced by the maximum, whose own
    // change notification comes back here at the maximum and takes the other branch. Unlike the
    // arrows, typing sends no change message.
    const int v = editor.getText().getIntValue();
    if (v > vcaLocationMax)
    {
        vcaLocation = vcaLocationMax;
        editor.setText (juce::String (vcaLocationMax), true);
    }
    else
    {
        vcaLocation = v;
    }
}

void SetupViewComponent::storeOption (int slot, juce::uint8 value)
{
    // Slots outside optionImage are ignored.
    if (! juce::isPositiveAndBelow (slot, (int) optionImage.size()))
        return;
    // Save lights only when the byte really changes, but the value is written either way.
    if (optionImage[(size_t) slot] != value)
    {
        button (30).setEnabled (true);
        button (30).setAlpha (1.0f);
    }
    optionImage[(size_t) slot] = value;
}

void SetupViewComponent::vcaLocationUp()
{
    // Stops at vcaLocationMax; a step up always re-enables the down arrow.
    if (vcaLocation >= vcaLocationMax)
        return;
    ++vcaLocation;
    vcaEditor.setText (juce::String (vcaLocation), true);
    vcaArrows[1]->setEnabled (true);
    // Request code -1 tells the listener the VCA location changed rather than a button.
    requestCode = -1;
    sendChangeMessage();
}

void SetupViewComponent::vcaLocationDown()
{
    // The arrows stop at 1, though typing can still give 0.
    if (vcaLocation < 2)
        return;
    --vcaLocation;
    vcaEditor.setText (juce::String (vcaLocation), true);
    vcaArrows[0]->setEnabled (true);
    requestCode = -1;
    sendChangeMessage();
}

void SetupViewComponent::noiseSliderChanged()
{
    const int v = (int) noiseSlider.getUnchecked (0)->getValue();
    // Save lights and the byte is stored only on a real change, while request 25 is broadcast on
    // every slider callback.
    if ((juce::uint8) v != optionImage[13])
    {
        button (30).setEnabled (true);
        button (30).setAlpha (1.0f);
        optionImage[13] = (juce::uint8) v;
    }
    requestCode = 25;
    sendChangeMessage();
}

// Stacks rows top to bottom with a cursor c in percent of the height: each shown row sits 11
// percent below the last and records in rowPosition where paint draws its separator. With c at 15
// and H at 672, the fader cuts row lands at y(26) = 174 pixels with its separator at 35 percent,
// and c becomes 26. Hidden rows leave c alone, so later rows move up.
void SetupViewComponent::resized()
{
    // The page sizes itself to the viewport's visible area, its parent.
    auto* parent = getParentComponent();
    const int W = parent != nullptr ? parent->getWidth() : getWidth();
    const int H = parent != nullptr ? parent->getHeight() : getHeight();
    // Nothing is laid out until the parent has a size and every button exists.
    if (W <= 0 || H <= 0 || buttons.size() < numButtons)
        return;

    // Converts percent of the height to pixels in integer arithmetic, so y(15) at H 672 gives 100.
    auto y = [H] (int p) { return p * H / 100; };
    const int labelX = W * 5 / 100;
    const int Lh = W * 50 / 1024;
    const int Bw = W * 16 / 100, Bh = H * 7 / 100;
    const int col42 = W * 42 / 100, col60 = W * 60 / 100, col78 = W * 78 / 100;
    const int Vh = (int) (H * 40.0 / 672.0);

    const juce::Font labelFont ((float) W * 18.0f / 1024.0f);
    for (auto* l : labels)
        if (l->getFont() != labelFont)
            l->setFont (labelFont);

    labels[0]->setBounds (W * 5 / 100, (int) (H * 30.0 / 672.0), W, Lh);
    labels[0]->setFont (juce::Font ((float) W * 22.0f / 1024.0f));

    // The interface row's separator is recorded at 24 percent whether or not the row is shown.
    rowPosition["interfaceMode"] = 24;
    if (isRowShown ("interfaceMode"))
    {
        labels[1]->setBounds (labelX, y (15), Bw, Lh);
        // Console types 0 and 1 get four mode buttons 18 percent apart from 24 percent of the
        // width; type 4 gets only button 3, and other types buttons 0 and 3.
        if (consoleType == 0 || consoleType == 1)
        {
            for (int k = 0; k < 4; ++k)
                button (k).setBounds (W * 24 / 100 + k * (W * 18 / 100), y (15), Bw, Bh);
        }
        else if (consoleType == 4)
        {
            button (3).setBounds (col78, y (15), Bw, Bh);
        }
        else
        {
            button (0).setBounds (col60, y (15), Bw, Bh);
            button (3).setBounds (col78, y (15), Bw, Bh);
        }
    }
    int c = 15;

    auto plainRow = [&] (const char* id, int label, std::initializer_list<std::pair<int, int>> placed)
    {
        if (! isRowShown (id))
            return;
        const int t = c + 11;
        labels[label]->setBounds (labelX, y (t), W, Lh);
        for (auto [b, x] : placed)
            button (b).setBounds (x, y (t), Bw, Bh);
        rowPosition[id] = c + 20;
        c = t;
    };

    plainRow ("faderCutsOnOff", 3, { { 8, col60 }, { 9, col78 } });

    if (isRowShown ("vcaGroupLocation"))
    {
        // The VCA row is two lines tall: caption and editor near c + 9 to c + 11, description at c
        // + 13, with the arrows stacked just right of the editor.
        labels[4]->setBounds (labelX, y (c + 9), W, Vh);
        const float fontH = (float) W * 18.0f / 1024.0f;
        vcaEditor.setBounds ((int) (W * 900.0 / 1024.0), y (c + 11), W * 50 / 1024, Vh);
        vcaEditor.applyFontToAllText (juce::Font (fontH));
        // The vertical indent centres the text: half of the editor height minus the font height.
        vcaEditor.setIndents (4, (int) ((float) Vh - fontH) / 2);
        vcaEditor.setBorder ({});
        const int ax = (int) (W * 933.0 / 1024.0), aw = (int) (W * 15.0 / 1024.0), ah = (int) (H * 15.0 / 672.0);
        vcaArrows[0]->setBounds (ax, (int) (y (c + 11) + H * 5.0 / 672.0), aw, ah);
        vcaArrows[1]->setBounds (ax, (int) (y (c + 11) + H * 20.0 / 672.0), aw, ah);
        labels[5]->setBounds (labelX, y (c + 13), W, Vh);
        labels[5]->setFont (juce::Font ((float) W * 15.0f / 1024.0f));
        rowPosition["vcaGroupLocation"] = c + 19;
        c += 11;
    }

    // Console type 4 has two stop options, so buttons 10 and 11 take the two right-hand columns.
    if (consoleType == 4)
        plainRow ("onStopGoto", 6, { { 10, col60 }, { 11, col78 } });
    else
        plainRow ("onStopGoto", 6, { { 10, col42 }, { 11, col60 }, { 12, col78 } });

    plainRow ("masterFaderGrp8", 7, { { 13, col60 }, { 14, col78 } });
    plainRow ("multiSwtModes", 8, { { 15, col42 }, { 16, col60 }, { 17, col78 } });
    plainRow ("motorOnOff", 9, { { 18, col60 }, { 19, col78 } });

    if (isRowShown ("faderNoise"))
    {
        labels[18]->setBounds (labelX, y (c + 10), W, Lh);
        noiseSlider[0]->setBounds ((int) (W * 620.0 / 1024.0), y (c + 11), (int) (W * 350.0 / 1024.0), Vh);
        rowPosition["faderNoise"] = c + 19;
        c += 11;
    }

    plainRow ("serverRecall", 10, { { 20, col60 }, { 21, col78 } });

    if (isRowShown ("touchMstGrpOnOff"))
    {
        labels[11]->setBounds (labelX, (int) ((c + 9) * (double) H / 100.0), W, Lh);
        labels[21]->setBounds ((int) (W * 270.0 / 1024.0), (int) ((c + 12) * (double) H / 100.0), W, Lh);
        button (22).setBounds (col60, y (c + 11), Bw, Bh);
        button (23).setBounds (col78, y (c + 11), Bw, Bh);
        rowPosition["touchMstGrpOnOff"] = c + 20;
        c += 11;
    }

    plainRow ("recallMode", 19, { { 26, col60 }, { 27, col78 } });
    plainRow ("matchMode", 20, { { 28, col60 }, { 29, col78 } });

    // The save button takes its own row under the options, and optionsBottom ends the options
    // panel 6 percent below the last row.
    if (isRowShown ("saveButton"))
    {
        c += 11;
        button (30).setBounds (W / 20, y (c), Bw, Bh);
    }
    optionsBottom = c + 6;

    labels[12]->setBounds (labelX, (int) (y (c + 13) - 2.0 * H / 672.0), W, Lh);
    labels[12]->setFont (juce::Font ((float) W * 22.0f / 1024.0f));
    rowPosition["configButton"] = c + 19;
    // n tracks the navigation panel the same way, starting under the Configuration heading.
    int n = c + 13;

    const int navX = W * 78 / 100, navH = Bh * 9 / 10;
    // Navigation buttons sit about one design pixel below their row and are 90 percent as tall as
    // option buttons.
    auto navY = [&] (int row) { return (int) (H / 672.0 + y (row)); };

    if (isRowShown ("updateButton"))
    {
        n = c + 21;
        labels[13]->setBounds (labelX, y (n), W, Lh);
        button (31).setBounds (navX, navY (n), Bw, navH);
    }

    // Each entry is a row id, its label number and its button number. Shown rows stack 10 percent
    // apart in this order, with the separator 2 percent above each: from n at 50, the separator
    // goes to 58 and the row to 60.
    const std::tuple<const char*, int, int> navRows[] = {
        { "mixViewLayout", 14, 33 }, { "recallConfig", 15, 32 }, { "openTests", 25, 37 },
        { "adjustRow", 23, 36 }, { "adminRow", 22, 34 }, { "calibrateRow", 24, 35 }
    };
    for (auto& [id, label, b] : navRows)
    {
        if (! isRowShown (id))
            continue;
        rowPosition[id] = n + 8;
        n += 10;
        labels[label]->setBounds (labelX, y (n), W, Lh);
        button (b).setBounds (navX, navY (n), Bw, navH);
    }
    // navigationBottom ends the navigation panel 3 percent below the last shown row.
    navigationBottom = n + 3;

}

void SetupViewComponent::paint (juce::Graphics& g)
{
    // Reads optionsBottom, navigationBottom and rowPosition as left by the last resized, so the
    // panels and separators follow the current row layout.
    auto* parent = getParentComponent();
    const float W = (float) (parent != nullptr ? parent->getWidth() : getWidth());
    const float H = (float) (parent != nullptr ? parent->getHeight() : getHeight());
    if (W <= 0 || H <= 0)
        return;

    g.fillAll (juce::Colours::black);

    const float corner = W * 10.0f / 1024.0f;
    const juce::Rectangle<float> options (W / 40, 22 * H / 672, 972 * W / 1024, (float) optionsBottom * H / 100);
    // The navigation panel starts just below the options panel; optionsBottom 70 and
    // navigationBottom 100 make it 30 percent of the height tall.
    const juce::Rectangle<float> navigation (W / 40, 40 * H / 672 + (float) optionsBottom * H / 100,
                                             972 * W / 1024, (float) (navigationBottom - optionsBottom) * H / 100);
    for (auto& r : { options, navigation })
    {
        g.setColour (juce::Colour (0xff222222));
        g.fillRoundedRectangle (r, corner);
        g.setColour (whitesmoke);
        g.drawRoundedRectangle (r, corner, 1.0f);
    }

    g.setColour (juce::Colour (0xff555555));
    g.drawLine (7 * H / 100, 13 * H / 100, 95 * W / 100, 13 * H / 100, 2.0f);

    auto separator = [&] (int position)
    {
        const float yy = (float) position * H / 100;
        g.drawLine (7 * H / 100, yy, 95 * W / 100, yy, 1.0f);
    };
    for (auto id : separatorRows)
        if (isRowShown (id))
            separator (rowPosition[id]);
    // The Configuration heading's separator is drawn once resized has given it a position.
    if (rowPosition["configButton"] != 0)
        separator (rowPosition["configButton"]);
}
