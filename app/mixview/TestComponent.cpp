/*
 * Builds the fader test panel and turns every user change into a change message; the controller
 * then reads the current values through getTestSettings. The run button's toggle state is the
 * running flag, and toggleRunning is the only place that flips it, together with its outline
 * colour and caption. Captions, dividers and child bounds are integer fractions of the component's
 * size.
 */
#include "mixview/TestComponent.h"

namespace
{
// Run button captions; the initial caption and the start caption share the same glyph.
const juce::String playGlyph = juce::String::fromUTF8 ("\xe2\x96\xb6");
const juce::String playCaption = juce::String ("Play  ") + playGlyph;
const juce::String startCaption = juce::String ("Start  ") + playGlyph;
const juce::String stopCaption = juce::String ("Stop  ") + juce::String::fromUTF8 ("\xe2\x96\xa0");
} // namespace

TestComponent::TestComponent()
{
    // The panel paints the drive captions under the toggles itself, so the
    // toggles carry them only as their names.
    const char* driveNames[] = { "Fader", "Cust" };
    for (int i = 0; i < 2; ++i)
    {
        auto* toggle = driveToggles.add (new juce::ToggleButton());
        toggle->setName (driveNames[i]);
        toggle->setTitle (driveNames[i]);
        toggle->setLookAndFeel (&toggleStyle);
        toggle->setColour (juce::ToggleButton::tickColourId, juce::Colour (0xFFF17A26));
        // Both drives start ticked, set without a notification so construction sends no change
        // message.
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->onClick = [this] { sendChangeMessage(); };
        addAndMakeVisible (toggle);
    }

    const char* patternNames[] = { "Square wave", "The Wave", "Doubles", "Rand" };
    for (int i = 0; i < 4; ++i)
    {
        auto* check = patternChecks.add (new juce::ToggleButton());
        check->setLookAndFeel (&checkStyle);
        check->setColour (juce::ToggleButton::tickColourId, juce::Colour (0xFFF17A26));
        check->onClick = [this, i] { patternClicked (i); };
        addAndMakeVisible (check);

        auto* label = patternLabels.add (new juce::Label ({}, patternNames[i]));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    speedSlider.setRange (1.0, 90.0, 1.0);
    speedSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xFFF17A26));
    speedSlider.setColour (juce::Slider::trackColourId, juce::Colour (0x55F17A26));
    speedSlider.onValueChange = [this] { sendChangeMessage(); };
    // Asynchronous on purpose: the controller gets the settings once, shortly
    // after start, with the test not running.
    speedSlider.setValue (15.0, juce::sendNotificationAsync);
    addAndMakeVisible (speedSlider);

    // A TextButton does not toggle on click by default, so toggleRunning flips its state by hand.
    runButton = std::make_unique<juce::TextButton> (playCaption);
    runButton->setLookAndFeel (&glyphStyle);
    runButton->setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF222222));
    runButton->onClick = [this] { toggleRunning(); };
    addAndMakeVisible (*runButton);
}

TestComponent::~TestComponent()
{
    // The style members are declared after the children and so are destroyed first; the children
    // must drop their pointers to them here.
    for (auto* t : driveToggles)
        t->setLookAndFeel (nullptr);
    for (auto* c : patternChecks)
        c->setLookAndFeel (nullptr);
    runButton->setLookAndFeel (nullptr);
}

void TestComponent::patternClicked (int index)
{
    // At most one pattern: ticking one unticks the others.
    if (patternChecks[index]->getToggleState())
        for (int i = 0; i < patternChecks.size(); ++i)
            if (i != index)
                patternChecks[i]->setToggleState (false, juce::dontSendNotification);
    // One change message per click, whether the check was ticked or unticked; unticking can leave
    // no pattern selected.
    sendChangeMessage();
}

void TestComponent::toggleRunning()
{
    const auto wasRunning = runButton->getToggleState();
    runButton->setToggleState (! wasRunning, juce::dontSendNotification);
    // Starting gives an orange outline and the Stop caption, stopping gives a white outline and
    // the Start caption, so the initial Play caption shows only before the first run.
    runButton->setColour (juce::ComboBox::outlineColourId,
                          wasRunning ? juce::Colour (0xFFFFFFFF) : juce::Colour (0xFFF17A26));
    runButton->setButtonText (wasRunning ? startCaption : stopCaption);
    sendChangeMessage();
}

std::array<int, 7> TestComponent::getTestSettings() const
{
    // For example, Fader ticked, Cust unticked, Doubles ticked and speed 15 give {1, 0, 0, 0, 1,
    // 0, 15}.
    return { driveToggles[0]->getToggleState() ? 1 : 0, driveToggles[1]->getToggleState() ? 1 : 0,
             patternChecks[0]->getToggleState() ? 1 : 0, patternChecks[1]->getToggleState() ? 1 : 0,
             patternChecks[2]->getToggleState() ? 1 : 0, patternChecks[3]->getToggleState() ? 1 : 0,
             (int) speedSlider.getValue() };
}

void TestComponent::userTriedToCloseWindow()
{
    if (onClose)
        onClose();
    // A running test is stopped after onClose, through toggleRunning, so the controller also gets
    // a change message showing it stopped.
    if (runButton->getToggleState())
        toggleRunning();
}

void TestComponent::paint (juce::Graphics& g)
{
    // Integer divisions of the 421 x 107 design, taken as written.
    const auto w = getWidth();
    const auto h = getHeight();

    g.fillAll (juce::Colour (0xFF222222));

    g.setColour (juce::Colour (0x88FFFFFF));
    // At width 842 the dividers fall at x 240 and 560, and the caption font is 28.
    g.drawVerticalLine (120 * w / 421, 0.0f, (float) h);
    g.drawVerticalLine (280 * w / 421, 0.0f, (float) h);

    g.setColour (juce::Colour (0xFFFFFFFF));
    g.setFont (juce::Font ((float) (14 * w / 421)));
    g.drawText ("Fader", 15 * w / 421, 60 * h / 107, 40 * w / 421, 40 * w / 421, juce::Justification::centred);
    g.drawText ("Cust", 65 * w / 421, 60 * h / 107, 40 * w / 421, 40 * w / 421, juce::Justification::centred);

    g.setFont (juce::Font ((float) (16 * w / 421)));
    g.drawText ("Speed", 300 * w / 421, 5 * h / 107, 110 * w / 421, 25 * w / 421, juce::Justification::centred);

    g.setFont (juce::Font ((float) (17 * w / 421), juce::Font::bold));
    g.drawText ("Fader Tests", 0, 8 * w / 421, 120 * w / 421, 30 * w / 421, juce::Justification::centredTop);
}

void TestComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    for (int i = 0; i < 4; ++i)
    {
        // At height 107, y is 3, 28, 53 and 78 for the four rows, and each check is 26 pixels
        // square.
        const auto y = h / 35 + i * (h / 40 + 2 * h / 9);
        patternChecks[i]->setBounds (135 * w / 421, y, h / 4, h / 4);
        patternLabels[i]->setBounds (170 * w / 421, y, 3 * w / 4, h / 4);
        const juce::Font labelFont ((float) (15 * w / 421));
        if (patternLabels[i]->getFont() != labelFont)
            patternLabels[i]->setFont (labelFont);
    }

    for (int i = 0; i < 2; ++i)
        driveToggles[i]->setBounds (50 * w * i / 421 + 15 * w / 421, 30 * h / 107, 40 * w / 421, 40 * w / 421);

    // The slider's y mixes both bases: at 421 x 107 it is 15 + 15 = 30.
    speedSlider.setBounds (300 * w / 421, 60 * h / 421 + 15 * h / 107, 110 * w / 421, 30 * w / 421);
    const auto boxW = 25 * w / 421;
    const auto boxH = 22 * w / 421;
    // The text box is reset only when its position, read-only state or size differs; at width 421
    // it is 25 x 22.
    if (speedSlider.getTextBoxPosition() != juce::Slider::TextBoxLeft || speedSlider.isTextBoxEditable() == false
        || speedSlider.getTextBoxWidth() != boxW || speedSlider.getTextBoxHeight() != boxH)
        speedSlider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, boxW, boxH);

    runButton->setBounds (295 * w / 421, 70 * h / 107, 110 * w / 421, 30 * w / 421);
}
