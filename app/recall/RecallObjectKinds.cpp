#include "recall/RecallObjectKinds.h"

namespace
{
const juce::Colour markColour (0x99ff0000);
const juce::Colour strongMarkColour (0xffcc0000);
} // namespace

//============================================================================== fader
void faderObject::setTarget (float value)
{
    recallObject::setTarget (value);
    resized();
}

void faderObject::setCurrent (float value)
{
    recallObject::setCurrent (value);
    resized();   // the cap follows the current value
}

void faderObject::resized()
{
    travel = 71 * getHeight() / 100;
    targetMarkTop = 16 * getHeight() / 100 + travel - (int) (target * (float) travel);
    repaint();
}

void faderObject::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (showsMark())
    {
        g.setColour (markColour);
        g.fillRoundedRectangle ((float) (w / 2 - w / 4), (float) (h / 10 + 2), (float) (2 * w / 9), (float) (80 * h / 100), 5.0f);
        g.setColour (juce::Colour (0x9900ff00));
        g.fillRect (w / 4, targetMarkTop, 3 * w / 2, juce::jmax (1, h / 60));
    }
    // The cap: a plain grey block at the current position.
    g.setColour (juce::Colour (0xffd0d0d0));
    const int capTop = travel - (int) (current * (float) travel);
    g.fillRect (0, capTop, 8 * w / 10, h / 3);
}

//============================================================================== switch
switchObject::switchObject (int id, int strip, int section, float x, float y,
                            const juce::String& type, const juce::var& control)
    : recallObject (id, strip, section, x, y, type)
{
    if (auto* lines = control["label"].getArray())
        for (const auto& line : *lines)
            captionLines.add (line.toString());

    typeLetter = type.getLastCharacter();
    const auto colourText = control["color"].toString();

    if (typeLetter == 'j' || typeLetter == 'k')
        textColour = colourText.isNotEmpty() ? colourFromText (colourText) : juce::Colour (0xff000000);
    else if (typeLetter == 'r')
    {
        fixedColour = true;
        bodyColour = juce::Colour (0xff880000);
    }
    else if (typeLetter == 's' && colourText.isNotEmpty())
        textColour = colourFromText (colourText);
}

juce::Colour switchObject::colourFromText (const juce::String& text)
{
    return juce::Colour ((juce::uint32) ("FF" + text.retainCharacters ("0123456789abcdefABCDEF")).getHexValue64());
}

void switchObject::setCurrent (float value)
{
    current = value;
    outOfRange = differsAsSwitch (target, current);
    currentKnown = true;
    showsOn = value >= 0.5f;
    if (! fixedColour)
        bodyColour = juce::Colour (showsOn ? 0xffffffff : 0xffdddddd);
    repaint();
}

void switchObject::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = typeLetter == 'v' ? 6 * getHeight() / 10 : getHeight();
    const auto box = juce::Rectangle<int> (0, 0, w, h);
    const auto body = box.reduced (5);

    // The solo switch (id 108) and the ident never show the red mark.
    const bool mark = showsMark() && controlId != 108 && typeLetter != 'r';
    if (mark)
    {
        g.setColour (markColour);
        g.fillRect (box);
    }
    g.setColour (bodyColour);
    g.fillRect (body);

    if (typeLetter == 'r')
    {
        g.setColour (juce::Colours::white);
        g.setFont ((float) juce::jmax (1, 7 * getHeight() / 10));
        g.drawText (juce::String (stripIndex + 1), body, juce::Justification::centred, false);
        return;
    }

    g.setColour (textColour);
    g.setFont (juce::Font ((float) juce::jmax (1, w / (typeLetter == 'v' ? 3 : 5)), juce::Font::bold));
    g.drawFittedText (captionLines.joinIntoString ("\n"), body, juce::Justification::centred, juce::jmax (1, captionLines.size()));

    if (typeLetter == 'v')
    {
        const int s = getHeight() / 5;
        g.setColour (juce::Colour (showsOn ? 0xff00ffff : 0xff004444));
        g.fillRect (w / 2 - s / 2, getHeight() - 2 * s, s, s);
    }
}

//============================================================================== thumbwheel
juce::String thumbObject::digitText (float v, int displayMode)
{
    if (displayMode == 0)
    {
        static constexpr float limits[] = { 0.825f, 0.775f, 0.725f, 0.675f, 0.625f, 0.575f, 0.525f, 0.475f };
        static const char* digits[] = { "8", "7", "6", "5", "4", "3", "2", "1" };
        for (int i = 0; i < 8; ++i)
            if (v > limits[i])
                return digits[i];
        return "-";
    }
    if (displayMode == 1)
    {
        static const char* digits[] = { "1", "2", "3", "4", "5", "6", "7", "8", "I", "0" };
        for (int step = 9; step >= 0; --step)
            if (v >= (float) step)
                return digits[step];
        return "I";
    }
    return "I";
}

bool thumbObject::turnsUp (const juce::String& currentDigitText, const juce::String& targetDigitText)
{
    static const juce::String wheelOrder ("123456780I");
    const int c = currentDigitText.length() == 1 ? wheelOrder.indexOf (currentDigitText) : -1;
    const int t = targetDigitText.length() == 1 ? wheelOrder.indexOf (targetDigitText) : -1;
    return (10 + c - t) % 10 < (10 + t - c) % 10;
}

void thumbObject::setTarget (float value)
{
    targetDigit = digitText (value, mode);
    recallObject::setTarget (value);
}

void thumbObject::setCurrent (float value)
{
    current = value;
    currentDigit = digitText (value, mode);
    outOfRange = currentDigit != targetDigit;
    arrowUp = turnsUp (currentDigit, targetDigit);
    currentKnown = true;
    repaint();
}

void thumbObject::paint (juce::Graphics& g)
{
    const int w = getWidth(), inset = w / 7;
    const auto window = juce::Rectangle<int> (inset, inset, w - 2 * inset, getHeight() - 2 * inset);
    const juce::Colour body (0xff888888);

    if (showsMark())
    {
        g.fillAll (strongMarkColour);
        g.setColour (body);
        g.fillRect (window);
        juce::Path arrow;
        const auto b = getLocalBounds().toFloat();
        if (arrowUp)
            arrow.addTriangle (b.getCentreX(), b.getY(), b.getX(), b.getY() + inset, b.getRight(), b.getY() + inset);
        else
            arrow.addTriangle (b.getCentreX(), b.getBottom(), b.getX(), b.getBottom() - inset, b.getRight(), b.getBottom() - inset);
        g.setColour (juce::Colours::green);
        g.fillPath (arrow);
    }
    else
    {
        g.setColour (body);
        g.fillRect (window);
        g.drawRect (window, 1);
    }

    const int parentWidth = getParentComponent() != nullptr ? getParentComponent()->getWidth() : 600;
    g.setFont (juce::Font ((float) juce::jmax (1, parentWidth / 60), juce::Font::bold));
    g.setColour (currentDigit == "I" ? juce::Colour (0xffa10505) : juce::Colours::white);
    g.drawText (currentDigit, window, juce::Justification::centred, false);
}

//============================================================================== knob
knobObject::knobObject (int id, int strip, int section, float x, float y, const juce::String& type)
    : recallObject (id, strip, section, x, y, type),
      capName (type.substring (5))
{
    if (capName == "gray_90")
        angleOffset = juce::MathConstants<float>::halfPi;
    else if (capName == "gray_3steps")
    {
        threeStep = true;
        angleOffset = juce::MathConstants<float>::pi / 3.0f;
    }
    turnFactor = threeStep ? 1.0f : 5.0f;
}

float knobObject::stepPosition (float value)
{
    if (value > 0.66f) return 0.0f;
    if (value < 0.33f) return 1.0f;
    return 0.5f;
}

float knobObject::angleFor (float value) const
{
    return turnFactor * value * juce::MathConstants<float>::twoPi / 6.0f;
}

void knobObject::setTarget (float value)
{
    recallObject::setTarget (threeStep ? stepPosition (value) : value);
    targetAngle = angleFor (target);
    resized();
}

void knobObject::setCurrent (float value)
{
    const float position = threeStep ? stepPosition (value) : value;
    outOfRange = differsByTolerance (target, position, tolerance);
    current = position;
    currentAngle = angleFor (current);
    currentKnown = true;
    resized();
    repaint();
}

void knobObject::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float cap = (capName == "big" ? 15.0f / 18.0f : 11.0f / 20.0f) * w;
    const auto capBox = juce::Rectangle<float> (w / 2 - cap / 2, w / 2 - cap / 2, cap, cap);
    const juce::Point<float> centre (w / 2, w / 2);

    if (showsMark())
    {
        g.setColour (markColour);
        g.drawEllipse (capBox, 10.0f);
    }
    g.setColour (juce::Colour (0xff505050));
    g.fillEllipse (capBox);

    auto pointer = [&] (float angle, float length, juce::Colour colour)
    {
        const float a = angle - angleOffset;
        g.setColour (colour);
        g.drawLine (centre.x, centre.y, centre.x + length * std::sin (a), centre.y - length * std::cos (a), 2.0f);
    };
    pointer (currentAngle, cap / 2, juce::Colours::white);
    if (showsMark())
        pointer (targetAngle, 3 * cap / 4, juce::Colours::green.withAlpha (0.8f));
}

//============================================================================== pot-switch
void knobSwitchObject::setCurrent (float value)
{
    current = value;
    outOfRange = differsAsSwitch (target, current);
    currentKnown = true;
    repaint();
}

void knobSwitchObject::paint (juce::Graphics& g)
{
    if (showsMark())
    {
        g.setColour (markColour);
        g.drawRect (0, 0, getWidth(), getWidth(), 3);
    }
}

//============================================================================== LED key
void ledObject::setCurrent (float value)
{
    lit = value >= 0.5f;
    current = value;
    outOfRange = differsAsSwitch (target, current);
    currentKnown = true;
    repaint();
}

void ledObject::paint (juce::Graphics& g)
{
    const int w = getWidth();
    if (showsMark())
    {
        g.setColour (strongMarkColour);
        g.fillEllipse (0.0f, (float) (w / 2), (float) w, (float) w);
    }
    g.setColour (juce::Colour (lit ? 0xff40ff40 : 0xff104010));
    g.fillEllipse ((float) (5 * w / 12 - w / 4 + 2), 0.0f, (float) (w / 2), (float) (w / 2));
    const int k = (5 * w / 6) * 95 / 100;
    g.setColour (juce::Colour (lit ? 0xffffc0cb : 0xff808080));
    g.fillRect (2, w / 2 + w / 48 + 2, k, k);
}

//============================================================================== factory
std::unique_ptr<recallObject> createRecallObject (const juce::var& control, int strip, int section, int thumbMode)
{
    const int id = (int) control["id"];
    const float x = (float) (double) control["x"];
    const float y = (float) (double) control["y"];
    const auto type = control["type"].toString();

    if (type == "led")
        return std::make_unique<ledObject> (id, strip, section, x, y, type);
    if (type.equalsIgnoreCase ("PotSwitch"))
        return std::make_unique<knobSwitchObject> (id, strip, section, x, y, type);
    if (type.contains ("knob"))
        return std::make_unique<knobObject> (id, strip, section, x, y, type);
    if (type == "switch_g")
    {
        auto wheel = std::make_unique<thumbObject> (id, strip, section, x, y, type);
        wheel->setMode (thumbMode);
        return wheel;
    }
    if (type.contains ("switch"))
        return std::make_unique<switchObject> (id, strip, section, x, y, type, control);
    if (type == "fader")
        return std::make_unique<faderObject> (id, strip, section, x, y, type);
    return std::make_unique<recallObject> (id, strip, section, x, y, type);
}
