#include "mixview/TestComponent.h"

namespace
{
const juce::String playCaption = juce::String ("Play  ") + juce::String::fromUTF8 ("\xe2\x96\xb6");
const juce::String stopCaption = juce::String ("Stop  ") + juce::String::fromUTF8 ("\xe2\x96\xa0");
} // namespace

TestComponent::TestComponent()
{
    const char* driveNames[] = { "Fader", "Cuts" };
    for (int i = 0; i < 2; ++i)
    {
        auto* toggle = driveToggles.add (new juce::ToggleButton (driveNames[i]));
        toggle->setLookAndFeel (&toggleStyle);
        toggle->setColour (juce::ToggleButton::tickColourId, juce::Colour (0xFFF17A26));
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
    speedSlider.setValue (15.0, juce::dontSendNotification);
    speedSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xFFF17A26));
    speedSlider.setColour (juce::Slider::trackColourId, juce::Colour (0x55F17A26));
    speedSlider.onValueChange = [this] { sendChangeMessage(); };
    addAndMakeVisible (speedSlider);

    runButton = std::make_unique<juce::TextButton> (playCaption);
    runButton->setLookAndFeel (&glyphStyle);
    runButton->setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF222222));
    runButton->onClick = [this] { toggleRunning(); };
    addAndMakeVisible (*runButton);
}

TestComponent::~TestComponent()
{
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
    sendChangeMessage();
}

void TestComponent::toggleRunning()
{
    const auto running = ! runButton->getToggleState();
    runButton->setToggleState (running, juce::dontSendNotification);
    runButton->setButtonText (running ? stopCaption : playCaption);
    sendChangeMessage();
}

std::array<int, 7> TestComponent::getTestSettings() const
{
    return { driveToggles[0]->getToggleState() ? 1 : 0, driveToggles[1]->getToggleState() ? 1 : 0,
             patternChecks[0]->getToggleState() ? 1 : 0, patternChecks[1]->getToggleState() ? 1 : 0,
             patternChecks[2]->getToggleState() ? 1 : 0, patternChecks[3]->getToggleState() ? 1 : 0,
             (int) speedSlider.getValue() };
}

void TestComponent::userTriedToCloseWindow()
{
    if (onClose)
        onClose();
    if (runButton->getToggleState())
        toggleRunning();
}

void TestComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
}

void TestComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto rowH = H / 4;
    driveToggles[0]->setBounds (8, 4, W / 4, rowH);
    driveToggles[1]->setBounds (8, 4 + rowH, W / 4, rowH);
    for (int i = 0; i < 4; ++i)
    {
        const auto x = W / 4 + (i % 2) * (W / 4);
        const auto y = 4 + (i / 2) * rowH;
        patternChecks[i]->setBounds (x, y, rowH, rowH);
        patternLabels[i]->setBounds (x + rowH, y, W / 4 - rowH, rowH);
    }
    speedSlider.setBounds (8, 4 + 2 * rowH, 3 * W / 4, rowH);
    runButton->setBounds (3 * W / 4 + 4, 4 + 2 * rowH, W / 4 - 12, rowH);
}
