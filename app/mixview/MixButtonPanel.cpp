/*
 * Builds the mix bar's buttons, reads the skin file that configures them, enables them by click
 * mode and lights them from interface register reports. A click stores the button number in
 * clickedButton and broadcasts a change. loadSkin reads the file through size and UTF-8 checks and
 * an escaping pass before XML parsing. It applies the section whose tag matches modeName, then
 * reapplies click modes and the layout. resized places each button by the cell number in its
 * btnPos field, on a grid six wide and three high.
 */
#include "mixview/MixButtonPanel.h"
#include "common/PlatformPaths.h"
#include "common/SafeXml.h"
#include "common/TextBounds.h"
#include <cstdlib>

MixButtonPanel::MixButtonPanel()
{
    // Maps the click-mode texts that skins use to ClickMode values; clickModeOf adds any text not
    // listed here.
    clickModes = { { "ONOFF", onOff }, { "OFF", off }, { "ON", on },
                   { "ARKBASE_ONLINE", arkbaseOnline }, { "ARKBASE", arkbase }, { "TEMP", temp } };

    for (int n = 0; n < numButtons; ++n)
    {
        auto* button = mixButtons.add (new MixTextButton());
        // Each button captures its own n. ChangeBroadcaster messages are asynchronous and
        // coalesced, so two clicks before delivery report only the later number.
        button->onClick = [this, n]
        {
            clickedButton = n;
            sendChangeMessage();
        };
        addAndMakeVisible (button);
    }
    // Starting with enable false leaves every button in the default ONOFF mode disabled until
    // updateClickModes(true).
    updateClickModes (false);
}

int MixButtonPanel::clickModeOf (const juce::String& text)
{
    // try_emplace adds onOff only when the text is absent and leaves existing entries alone. Each
    // distinct unknown text therefore becomes a lasting ONOFF entry.
    return clickModes.try_emplace (text, onOff).first->second;
}

void MixButtonPanel::setMode (int dawMode)
{
    static const char* names[] = { "OTB", "HYB", "REAPER", "CORVALA" };
    // An index outside 0..3 keeps the previous modeName, but the skin is still reloaded.
    if (dawMode >= 0 && dawMode <= 3)
        modeName = names[dawMode];
    loadSkin();
}

juce::File MixButtonPanel::skinFileFor (const juce::String& key)
{
    const auto folder = PlatformPaths::resourcesFolder();
    const auto skin = folder.getChildFile (key + "Skin.cfg");
    // The fallback is returned without checking that it exists; loadSkin does that check.
    return skin.existsAsFile() ? skin : folder.getChildFile ("corvalaSkin.cfg");
}

juce::String MixButtonPanel::escapeMarkersInAttributes (const juce::String& text)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8() + 64);

    // A character-by-character state machine. For example, <a v="x<y"> becomes <a v="x&lt;y">.
    // Only characters inside a quote opened in markup are escaped. The opening quote character is
    // remembered, so a double quote inside single quotes does not end the value.
    enum { content, markup, quoted, comment } state = content;
    juce::juce_wchar quote = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        // A comment can open only in content, so "<!--" inside a tag or value is not treated as
        // one. Its characters are then copied unchanged by the comment state.
        if (state == content && p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
            state = comment;
        else if (state == comment && p.compareUpTo (juce::CharPointer_ASCII ("-->"), 3) == 0)
        {
            // The closing marker is copied whole, and the loop continues before the state switch
            // sees its characters.
            out << "-->";
            p += 3;
            state = content;
            continue;
        }

        const auto c = p.getAndAdvance();
        switch (state)
        {
            case content:
                if (c == '<') state = markup;
                break;
            case markup:
                if (c == '"' || c == '\'') { quote = c; state = quoted; }
                else if (c == '>') state = content;
                break;
            case quoted:
                if (c == quote) state = markup;
                else if (c == '<') { out << "&lt;"; continue; }
                else if (c == '>') { out << "&gt;"; continue; }
                break;
            case comment:
                break;
        }
        out << juce::String::charToString (c);
    }
    return out;
}

std::unique_ptr<juce::XmlElement> MixButtonPanel::parseSkin (const juce::String& text)
{
    return SafeXml::parse (escapeMarkersInAttributes (text)).root;
}

std::unique_ptr<juce::XmlElement> MixButtonPanel::readSkinFile (const juce::File& file)
{
    juce::String why;
    // The file is read under SafeXml's byte limit; on refusal, why holds the reason that is
    // logged.
    const auto bytes = TextBounds::readFile (file, (juce::int64) SafeXml::defaultMaxBytes, &why);
    if (! bytes.has_value())
    {
        juce::Logger::writeToLog (file.getFullPathName() + " refused: " + why);
        return nullptr;
    }

    const auto* data = static_cast<const char*> (bytes->getData());
    // The bytes are checked as UTF-8 before they are turned into a String, so invalid text is
    // refused, not converted.
    if (! TextBounds::isValidUtf8 (data, bytes->getSize()))
    {
        juce::Logger::writeToLog (file.getFullPathName() + " refused: not valid UTF-8");
        return nullptr;
    }

    auto parsed = SafeXml::parse (escapeMarkersInAttributes (TextBounds::toString (data, bytes->getSize())));
    if (parsed.root == nullptr)
        juce::Logger::writeToLog (file.getFullPathName() + " refused: " + parsed.error);
    // The result is null when parsing failed; the parser's error has already been logged.
    return std::move (parsed.root);
}

void MixButtonPanel::loadSkin()
{
    const auto file = skinFileFor (skinKey);
    if (! file.existsAsFile())
        return;

    const auto xml = readSkinFile (file);
    if (xml == nullptr)
        return;

    juce::Array<int> disabledBySkin;
    // Section tags match modeName ignoring case. Every matching section is applied in document
    // order, and each element resets its button's fields, so a later element for the same button
    // replaces an earlier one.
    for (auto* section : xml->getChildIterator())
        if (section->getTagName().equalsIgnoreCase (modeName))
            for (auto* element : section->getChildIterator())
                applySkinElement (*element, disabledBySkin);

    updateClickModes (lastEnable);
    // updateClickModes may have re-enabled the buttons the skin disabled, so they are disabled
    // again here.
    for (auto n : disabledBySkin)
        mixButtons[n]->setEnabled (false);

    // A skin may move buttons to other cells while the bar keeps its size.
    resized();
}

void MixButtonPanel::applySkinElement (const juce::XmlElement& element, juce::Array<int>& disabledBySkin)
{
    // "btn12" names button 12: drop the letters b, t and n, then read the leading number.
    const auto tag = element.getTagName().removeCharacters ("btn");
    // atoi reads the leading number of what remains, so "btn12" gives 12. Numbers outside 0..17
    // are ignored.
    const auto number = std::atoi (tag.toRawUTF8());
    if (number < 0 || number >= numButtons)
        return;

    auto* button = mixButtons[number];
    // The fields are cleared first, so attributes absent from this element do not keep values from
    // an earlier skin.
    button->clearSkinFields();
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);
        if (name.equalsIgnoreCase ("isDisabled"))
        {
            // isDisabled and isInvisible act on the attribute's presence; their values are not
            // read.
            button->setEnabled (false);
            disabledBySkin.addIfNotAlreadyThere (number);
        }
        else if (name.equalsIgnoreCase ("isInvisible"))
            button->setVisible (false);
        else
            button->setSkinField (name, element.getAttributeValue (i));
    }
    button->repaint();
}

void MixButtonPanel::updateClickModes (bool enable)
{
    lastEnable = enable;
    for (auto* button : mixButtons)
    {
        switch (clickModeOf (button->btnClickMode))
        {
            case off:           button->setEnabled (false); break;
            case on:            button->setEnabled (true); break;
            // The fourth mode needs both the enable flag and linkFlags equal to 15 (all four low
            // bits set). The fifth needs either one.
            case arkbaseOnline: button->setEnabled (enable && linkFlags == 15); break;
            case arkbase:       button->setEnabled (enable || linkFlags == 15); break;
            // This mode leaves the button's enabled state as it is.
            case temp:          break;
            default:            button->setEnabled (enable); break;
        }
    }
}

void MixButtonPanel::setLit (int button, bool lit)
{
    // OwnedArray returns null for an index out of range, so a bad button number does nothing.
    if (auto* b = mixButtons[button])
        b->setToggleState (lit, juce::dontSendNotification);
}

void MixButtonPanel::showCommandState (int reg, int value)
{
    if (reg == 26)
    {
        for (auto b : { 4, 5, 10, 11 })
            setLit (b, false);
        // Buttons 4, 5, 10 and 11 are turned off first. A low byte of 1 or 2 then lights 4 or 5,
        // and any other value leaves all four off.
        if ((value & 0xFF) == 1) setLit (4, true);
        if ((value & 0xFF) == 2) setLit (5, true);
        return;
    }
    if (reg != 34)
        return;

    const auto m = value & 7;
    auto lightFor = [this, m] (std::initializer_list<int> offFirst, const int* litByMode)
    {
        for (auto b : offFirst)
            setLit (b, false);
        // Only modes 1..6 light a button. For example, with family 0 and value 3, m is 3 and
        // button 10 lights. Families 2, 4 and 6 only turn buttons off, as does an m of 0 or 7.
        if (litByMode != nullptr && m >= 1 && m <= 6)
            setLit (litByMode[m - 1], true);
    };

    static const int families01[] = { 16, 17, 10, 11, 4, 5 };
    static const int family3[] = { 12, 13, 14, 15, 16, 17 };
    switch (consoleFamily)
    {
        case 0:
        case 1: lightFor ({ 4, 5, 10, 11, 16, 17 }, families01); break;
        case 2: lightFor ({ 2, 3, 4, 5, 10, 11 }, nullptr); break;
        case 3: lightFor ({ 7, 8, 9, 12, 13, 14, 15, 16, 17 }, family3); break;
        case 4:
        case 6: lightFor ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 }, nullptr); break;
        default: break;
    }
}

void MixButtonPanel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    g.setColour (juce::Colour (0xff292929));
    // The rectangle is 1.1 times the height, so its lower corners fall outside the component and
    // only the top corners show as rounded.
    g.fillRoundedRectangle (1.0f, 0.0f, W - 2.0f, 1.1f * (float) getHeight(), W * 10.0f / 1024.0f);
}

void MixButtonPanel::resized()
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // Six buttons take 6/6.63 of the width, and the rest is split into six gaps, with half a gap
    // at each outer edge. For example, W = 663 gives w = 100 and gx = 10.5, so column 0 starts at
    // 5 and column 5 at about 557.
    const auto w = W / 6.63f;
    const auto h = H / 3.8f;
    const auto gx = (W - 6.0f * w) / 6.0f;
    const auto gy = (H - 3.0f * h) / 3.0f;

    for (auto* button : mixButtons)
    {
        const auto p = button->btnPos.getIntValue();
        // Cells run left to right, then down: btnPos 8 gives row 1, column 2. A non-numeric btnPos
        // reads as 0, the top-left cell.
        const auto row = p / 6;
        const auto column = p - 6 * row;
        button->setBounds ((int) ((float) column * (w + gx) + 0.5f * gx),
                           (int) ((float) row * (h + gy) + 0.5f * gy + 2.0f), (int) w, (int) h);
    }
}
