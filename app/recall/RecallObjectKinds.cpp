/*
 * Provides the recall control kinds (fader, switch, thumbwheel, knob, pot-switch and LED key) and
 * a factory that picks one from a model control's "type". Each kind's setCurrent computes
 * outOfRange by its own rule: a tolerance for faders and knobs, a half-way test for two-state
 * controls, and equal digits for thumbwheels. It then sets currentKnown and repaints, and painting
 * draws a red mark only when showsMark() holds. Faders and knobs place their child views in
 * resized() from current and target, so their setters call resized() after storing the values.
 */
#include "recall/RecallObjectKinds.h"
#include "recall/RecallArtwork.h"

namespace
{
// markColour is a translucent red; strongMarkColour is the opaque red used by the thumbwheel and
// the LED key.
const juce::Colour markColour (0x99ff0000);
const juce::Colour strongMarkColour (0xffcc0000);

void showPicture (juce::ImageComponent& view, const juce::Image& picture)
{
    // The picture views don't take clicks either, so clicks on the object pass through to what
    // lies beneath.
    view.setImage (picture, juce::RectanglePlacement::stretchToFit);
    view.setInterceptsMouseClicks (false, false);
}
} // namespace

//============================================================================== fader
faderObject::faderObject (int id, int strip, int section, float x, float y, const juce::String& type)
    : recallObject (id, strip, section, x, y, type)
{
    showPicture (capView, RecallArtwork::faderCap());
    addAndMakeVisible (capView);
}

void faderObject::setTarget (float value)
{
    recallObject::setTarget (value);
    // Calls resized so that targetMarkTop follows the new target.
    resized();
}

void faderObject::setCurrent (float value)
{
    recallObject::setCurrent (value);
    resized();   // the cap follows the current value
}

void faderObject::resized()
{
    // travel is 71 % of the height; current 0 puts the cap's top at travel and current 1 at 0.
    // With height 300, travel is 213, so current 0.5 puts the cap at 213 - 106 = 107 and target
    // 0.5 puts the mark at 48 + 213 - 106 = 155.
    travel = 71 * getHeight() / 100;
    capView.setBounds (0, travel - (int) (current * (float) travel), 8 * getWidth() / 10, getHeight() / 3);
    targetMarkTop = 16 * getHeight() / 100 + travel - (int) (target * (float) travel);
    repaint();
}

void faderObject::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (showsMark())
    {
        g.setColour (markColour);
        // The mark is a translucent red bar over the slot plus a green line at the target height.
        g.fillRoundedRectangle ((float) (w / 2 - w / 4), (float) (h / 10 + 2), (float) (2 * w / 9), (float) (80 * h / 100), 5.0f);
        g.setColour (juce::Colour (0x9900ff00));
        g.fillRect (w / 4, targetMarkTop, 3 * w / 2, juce::jmax (1, h / 60));
    }
}

//============================================================================== switch
switchObject::switchObject (int id, int strip, int section, float x, float y,
                            const juce::String& type, const juce::var& control)
    : recallObject (id, strip, section, x, y, type)
{
    // A "label" that isn't an array leaves the switch without a caption.
    if (auto* lines = control["label"].getArray())
        for (const auto& line : *lines)
            captionLines.add (line.toString());

    // The last letter of the type chooses the style; for example, "switch_k" gives 'k'.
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

    statePicture = RecallArtwork::switchState (false);
}

juce::Colour switchObject::colourFromText (const juce::String& text)
{
    // Keeps only hex digits and puts an opaque alpha in front; "#1a2b3c" becomes FF1a2b3c.
    return juce::Colour ((juce::uint32) ("FF" + text.retainCharacters ("0123456789abcdefABCDEF")).getHexValue64());
}

void switchObject::setCurrent (float value)
{
    current = value;
    outOfRange = differsAsSwitch (target, current);
    currentKnown = true;
    // Two-state: 0.5 and above shows on. A fixed colour ('r') keeps its dark red body.
    showsOn = value >= 0.5f;
    if (! fixedColour)
        bodyColour = juce::Colour (showsOn ? 0xffffffff : 0xffdddddd);
    statePicture = RecallArtwork::switchState (showsOn);
    repaint();
}

void switchObject::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const bool vertical = typeLetter == 'v';
    // A vertical switch uses its top 60 % as the button and leaves the rest for the state lamp.
    const auto box = juce::Rectangle<int> (0, 0, w, vertical ? 6 * getHeight() / 10 : getHeight());
    const auto body = vertical ? juce::Rectangle<int> (5, 5, w - 10, 6 * getHeight() / 10 - 9) : box.reduced (5);

    // The small-fader solo switch (id 108) and the ident never show the red mark.
    const bool mark = showsMark() && controlId != 108 && typeLetter != 'r';
    if (mark)
    {
        g.setColour (markColour);
        g.fillRect (box);
    }
    g.setColour (bodyColour);
    g.fillRect (body);
    if (! mark)
        g.drawRect (body, 1);

    if (typeLetter == 'r')
    {
        g.setColour (juce::Colours::white);
        g.setFont ((float) juce::jmax (1, 7 * getHeight() / 10));
        // The 'r' switch shows the strip number counting from 1 and no caption.
        g.drawText (juce::String (stripIndex + 1), body, juce::Justification::centred, false);
        return;
    }

    juce::String caption;
    for (const auto& line : captionLines)
        caption << line << "\n";

    g.setColour (textColour);
    if (typeLetter == 'j')
    {
        g.setFont ((float) juce::jmax (1, 28 * w / 100));
        // The caption is split at its first '/': the part before goes top left, the part after
        // goes bottom right, and a diagonal runs between them. With no slash, the whole caption
        // goes bottom right.
        const int slash = caption.indexOfChar ('/');
        const auto before = slash < 0 ? juce::String() : caption.substring (0, slash);
        const auto after = (slash < 0 ? caption : caption.substring (slash + 1)).trimCharactersAtEnd ("\n");
        const int bw = body.getWidth(), bh = body.getHeight();
        g.drawText (before, 5, 5, bw / 2, bh / 2, juce::Justification::centredRight, false);
        g.drawText (after, bw / 2 + 5, bh / 2 + 5, bw / 2, bh / 2, juce::Justification::centredLeft, false);
        g.drawLine (10.0f, (float) bh, (float) bw, 10.0f);
    }
    else
    {
        if (typeLetter == 'k')
            g.setFont ((float) juce::jmax (1, 30 * w / 100));
        else
            g.setFont (juce::Font ((float) juce::jmax (1, w / (vertical ? 3 : 5)), juce::Font::bold));
        // Only the trailing newline is trimmed, so newlines between label lines remain.
        g.drawFittedText (caption.trimCharactersAtEnd ("\n"), body, juce::Justification::centred, 1);
    }

    if (vertical)
    {
        const int side = getHeight() / 5;
        // A square lamp of side height / 5, centred across the width, above the bottom edge.
        g.drawImage (statePicture, juce::Rectangle<float> ((float) (w / 2 - side / 2), (float) (getHeight() - 2 * side),
                                                           (float) side, (float) side));
    }
}

//============================================================================== thumbwheel
juce::String thumbObject::digitText (float v, int displayMode)
{
    if (displayMode == 0)
    {
        // A value above a limit gives that limit's digit, checked from the highest; 0.7 first
        // passes 0.675 and gives "5". Values at or below 0.475 give "-".
        static constexpr float limits[] = { 0.825f, 0.775f, 0.725f, 0.675f, 0.625f, 0.575f, 0.525f, 0.475f };
        static const char* digits[] = { "8", "7", "6", "5", "4", "3", "2", "1" };
        for (int i = 0; i < 8; ++i)
            if (v > limits[i])
                return digits[i];
        return "-";
    }
    if (displayMode == 1)
    {
        // Here the value counts steps: 3.2 gives "4", 8 gives "I", and 9 or more gives "0". Values
        // below 0, and any other mode, give "I".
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
    // A text not on the wheel, such as "-", gets position -1.
    const int c = currentDigitText.length() == 1 ? wheelOrder.indexOf (currentDigitText) : -1;
    const int t = targetDigitText.length() == 1 ? wheelOrder.indexOf (targetDigitText) : -1;
    // True when the target lies fewer steps below the current digit on the wheel; a tie gives
    // false. Current "5" (4) and target "2" (1) give 3 < 7, which is true.
    return (10 + c - t) % 10 < (10 + t - c) % 10;
}

void thumbObject::setTarget (float value)
{
    // The digit uses the mode set now, so setMode has to come before setTarget; the factory keeps
    // that order.
    targetDigit = digitText (value, mode);
    recallObject::setTarget (value);
}

void thumbObject::setCurrent (float value)
{
    current = value;
    currentDigit = digitText (value, mode);
    // Out of range means the digits differ; no tolerance applies.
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
        g.drawImage (RecallArtwork::wheelArrow (arrowUp), getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    else
    {
        g.setColour (body);
        g.fillRect (window);
        g.drawRect (window, 1);
    }

    // The font size follows the parent's width, or 600 with no parent, and the "I" position is
    // drawn in dark red.
    const int parentWidth = getParentComponent() != nullptr ? getParentComponent()->getWidth() : 600;
    g.setFont (juce::Font ((float) juce::jmax (1, parentWidth / 60), juce::Font::bold));
    g.setColour (currentDigit == "I" ? juce::Colour (0xffa10505) : textColour);
    g.drawFittedText (currentDigit, window, juce::Justification::centred, 1);
}

//============================================================================== knob
knobObject::knobObject (int id, int strip, int section, float x, float y, const juce::String& type)
    : recallObject (id, strip, section, x, y, type),
      capName (type.substring (5))
{
    // capName is the type after its first five characters, so "knob_red" gives "red". The offset
    // is subtracted from both the cap's angle and the pointer's angle.
    if (capName == "gray_90")
        angleOffset = juce::MathConstants<float>::halfPi;
    else if (capName == "gray_3steps")
    {
        threeStep = true;
        angleOffset = juce::MathConstants<float>::pi / 3.0f;
    }
    // The angle is turnFactor * value * 60 degrees: 0..1 spans 300 degrees for a normal knob, and
    // 0..60 degrees for the three-step knob's positions 0, 0.5 and 1.
    turnFactor = threeStep ? 1.0f : 5.0f;

    // "big" wears the blue cap, the gray variants the gray one.
    const auto colour = capName == "big" ? juce::String ("blue")
                                         : capName.startsWith ("gray_") ? juce::String ("gray") : capName;
    showPicture (capView, RecallArtwork::knobCap (colour));
    addAndMakeVisible (capView);
    showPicture (pointerView, RecallArtwork::targetPointer());
    pointerView.setAlpha (0.8f);
    addChildComponent (pointerView);
}

float knobObject::stepPosition (float value)
{
    // The steps run reversed: 0.8 gives 0, 0.5 gives 0.5 and 0.1 gives 1. Exactly 0.66 or 0.33
    // gives 0.5.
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
    // A three-step knob is compared in step positions, and the pointer shows only while out of
    // range with a target.
    outOfRange = differsByTolerance (target, position, tolerance);
    pointerView.setVisible (outOfRange && ! noTarget);
    current = position;
    currentAngle = angleFor (current);
    currentKnown = true;
    resized();
    repaint();
}

void knobObject::resized()
{
    const int w = getWidth();
    // The cap's side depends on the width; with width 90, a big cap is 75 and others are 49.
    capSize = capName == "big" ? 15 * w / 18 : 11 * w / 20;
    const float centre = (float) w / 2.0f;

    // The transform is cleared before setBounds so the bounds aren't placed in rotated space; the
    // rotation centre at w / 2 is also the cap's centre.
    capView.setTransform ({});
    capView.setBounds (w / 2 - capSize / 2, w / 2 - capSize / 2, capSize, capSize);
    capView.setTransform (juce::AffineTransform::rotation (currentAngle - angleOffset, centre, centre));

    pointerView.setTransform ({});
    // With no target, the pointer isn't placed, and setCurrent keeps it hidden.
    if (noTarget)
        return;
    // The pointer is 1.5 times the cap's size, centred on it.
    pointerView.setBounds (w / 2 - 3 * capSize / 4, w / 2 - 3 * capSize / 4, 3 * capSize / 2, 3 * capSize / 2);
    pointerView.setTransform (juce::AffineTransform::rotation (targetAngle - angleOffset, centre, centre));
}

void knobObject::paint (juce::Graphics& g)
{
    // The cap and the pointer are child views; only the ring behind the cap is drawn here.
    if (showsMark())
    {
        const int w = getWidth();
        g.setColour (markColour);
        // A 10-pixel ring drawn over the cap's edge.
        g.drawEllipse ((float) (w / 2 - capSize / 2), (float) (w / 2 - capSize / 2), (float) capSize, (float) capSize, 10.0f);
    }
}

//============================================================================== pot-switch
void knobSwitchObject::setCurrent (float value)
{
    // Two-state rule; the mark is a square outline as tall as the width.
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
ledObject::ledObject (int id, int strip, int section, float x, float y, const juce::String& type)
    : recallObject (id, strip, section, x, y, type)
{
    showPicture (lampView, RecallArtwork::lamp (false));
    showPicture (keyView, RecallArtwork::key (false));
    addAndMakeVisible (lampView);
    addAndMakeVisible (keyView);
}

void ledObject::setCurrent (float value)
{
    // Lit at 0.5 and above, and both the lamp and the key pictures swap.
    lit = value >= 0.5f;
    lampView.setImage (RecallArtwork::lamp (lit), juce::RectanglePlacement::stretchToFit);
    keyView.setImage (RecallArtwork::key (lit), juce::RectanglePlacement::stretchToFit);
    current = value;
    outOfRange = differsAsSwitch (target, current);
    currentKnown = true;
    repaint();
}

void ledObject::resized()
{
    const int w = getWidth();
    // With width 48, the lamp is 24 square at x = 10 and the key is 38 square at y = 27.
    lampView.setBounds (5 * w / 12 - w / 4 + 2, 0, w / 2, w / 2);
    const int k = (5 * w / 6) * 95 / 100;
    keyView.setBounds (2, w / 2 + w / 48 + 2, k, k);
}

void ledObject::paint (juce::Graphics& g)
{
    if (showsMark())
    {
        const int w = getWidth();
        g.setColour (strongMarkColour);
        // The mark is a disc drawn over the key area below the lamp.
        g.fillEllipse (0.0f, (float) (w / 2), (float) w, (float) w);
    }
}

//============================================================================== factory
std::unique_ptr<recallObject> createRecallObject (const juce::var& control, int strip, int section, int thumbMode)
{
    // The tests run in the same order as drawControlOutline. Unknown types, such as "none", get
    // the base placeholder object.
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
