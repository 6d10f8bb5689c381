/*
 * Draws a two-line caption button whose captions, border and per-line colours come from string
 * fields that a skin loader fills by attribute name through setSkinField and empties with
 * clearSkinFields. paintButton reads those fields on every paint and falls back to the button's
 * colour ids when a field is empty, so a new value shows on the next repaint. Clicks never flip
 * the toggle state. Code outside the button sets that state, and the state picks the on or off
 * caption and body colour.
 */
#include "mixview/MixTextButton.h"

MixTextButton::MixTextButton() : juce::TextButton ("ToggleTextButton")
{
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff008800));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffcccccc));
    // Starts faint. On its first paint, paintButton resets the alpha to 1 when enabled or 0.2 when
    // disabled.
    setAlpha (0.2f);
    setClickingTogglesState (false);
}

void MixTextButton::clearSkinFields()
{
    for (auto* field : { &btnPos, &btnOnTextL1, &btnOnTextL2, &btnOffTextL1, &btnOffTextL2, &btnOnColor,
                         &btnOffColor, &btnBorderColor, &btnTopColor, &btnBottomColor, &btnClickMode })
        field->clear();
}

bool MixTextButton::setSkinField (const juce::String& attribute, const juce::String& value)
{
    // Maps attribute names to fields. Matching ignores case, so "BTNPOS" and "btnpos" both set
    // btnPos. The first match wins, and an unknown name changes no field and returns false.
    const std::pair<const char*, juce::String*> fields[] = {
        { "btnPos", &btnPos }, { "btnOnTextL1", &btnOnTextL1 }, { "btnOnTextL2", &btnOnTextL2 },
        { "btnOffTextL1", &btnOffTextL1 }, { "btnOffTextL2", &btnOffTextL2 }, { "btnOnColor", &btnOnColor },
        { "btnOffColor", &btnOffColor }, { "btnBorderColor", &btnBorderColor }, { "btnTopColor", &btnTopColor },
        { "btnBottomColor", &btnBottomColor }, { "btnClickMode", &btnClickMode },
    };
    for (const auto& [name, field] : fields)
        if (attribute.equalsIgnoreCase (name))
        {
            *field = value;
            return true;
        }
    return false;
}

juce::String MixTextButton::shownSecondLine (const juce::String& line)
{
    const auto before = line.upToFirstOccurrenceOf ("<", false, false);
    const auto after = line.fromLastOccurrenceOf (">", false, false);
    // Without a "<" and ">" pair, both searches return the whole line, so before equals after and
    // the line is shown unchanged. "A<>B" splits into "A" and "B", which are rejoined around the
    // separator.
    if (before == after)
        return line;
    return before + juce::String::fromUTF8 (" \xe2\x86\x94 ") + after;
}

void MixTextButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // One pixel comes off the size so the 1-pixel outline drawn at the half-pixel offset stays
    // inside the bounds. The corner radius is a seventh of that height.
    const auto w = (float) juce::jmax (0, getWidth() - 1);
    const auto h = (float) juce::jmax (0, getHeight() - 1);
    const auto corner = h / 7.0f;

    const auto alpha = isEnabled() ? 1.0f : 0.2f;
    if (getAlpha() != alpha)
        setAlpha (alpha);

    const auto lit = getToggleState();
    auto body = findColour (lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    // Hover and press shift the body towards its contrasting colour, more strongly while pressed.
    if (highlighted || down)
        body = body.contrasting (down ? 0.2f : 0.05f);
    g.setColour (body);
    g.fillRoundedRectangle (0.5f, 0.5f, w, h, corner);

    g.setColour (btnBorderColor.isNotEmpty() ? juce::Colour::fromString (btnBorderColor)
                                             : findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, w, h, corner, 1.0f);

    const auto textColour = findColour (lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // Off captions stand in for empty on captions. The top and bottom colour fields apply only
    // while off, so a lit button draws both lines in the text-on colour.
    auto line1 = lit && btnOnTextL1.isNotEmpty() ? btnOnTextL1 : btnOffTextL1;
    auto line2 = lit && btnOnTextL2.isNotEmpty() ? btnOnTextL2 : btnOffTextL2;
    const auto colour1 = ! lit && btnTopColor.isNotEmpty() ? juce::Colour::fromString (btnTopColor) : textColour;
    const auto colour2 = ! lit && btnBottomColor.isNotEmpty() ? juce::Colour::fromString (btnBottomColor) : textColour;

    // A button one pixel wide or less gets its body and outline but no text.
    if (getWidth() - 1 <= 0)
        return;

    g.setFont (juce::Font ("DejaVu Sans", juce::jmax (1.0f, 0.5f * h), juce::Font::plain));
    const auto width = getWidth() - 1;
    if (line2.isNotEmpty())
    {
        // With two lines, each is drawn over the full height: the first from the top and the
        // second from the bottom, each nudged inward by a twelfth of the height. For example, h =
        // 36 gives a 3-pixel offset.
        const auto y1 = (int) h / 12;
        g.setColour (colour1);
        g.drawText (line1, 0, y1, width, (int) h, juce::Justification::centredTop, false);
        g.setColour (colour2);
        g.drawText (shownSecondLine (line2), 0, -y1, width, (int) h, juce::Justification::centredBottom, false);
    }
    else
    {
        g.setColour (colour1);
        g.drawText (line1, 0, 0, width, (int) h, juce::Justification::centred, false);
    }
}
