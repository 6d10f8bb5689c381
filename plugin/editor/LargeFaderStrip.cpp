/*
 * Builds the large strip's background and three labels on top of the shared slider strip. Channel
 * state is routed by property name to the level, mode, cut or group handlers. Everything is laid
 * out in units of a 462-high strip. Title edits leave through onTitleChanged, and the number and
 * title both start as the 1-based channel number until the panel sets them.
 */
#include "LargeFaderStrip.h"

#include "EditorArtwork.h"
#include "engine/ChannelStateTree.h"

LargeFaderStrip::LargeFaderStrip (int channelIndex) : SliderStrip (channelIndex)
{
    background.setImage (EditorArtwork::largeStripBackground(), juce::RectanglePlacement::stretchToFit);
    // The background ignores clicks so the controls over it receive them, and it goes to the back
    // so they draw on top of it.
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
    background.toBack();

    const auto number = juce::String (channel + 1);

    numberLabel.setMinimumHorizontalScale (1.0f);
    numberLabel.setText (number, juce::dontSendNotification);
    numberLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    numberLabel.setJustificationType (juce::Justification::centred);
    numberLabel.setLookAndFeel (&labelStyle);
    addAndMakeVisible (numberLabel);

    titleLabel.setMinimumHorizontalScale (0.5f);
    titleLabel.setText (number, juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    titleLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setLookAndFeel (&labelStyle);
    titleLabel.setEditable (true, false, false);   // losing the focus keeps the edit
    titleLabel.onTextChange = [this]
    {
        // Forwards only when the panel has set the handler; without one, the edit stays in the
        // label.
        if (onTitleChanged)
            onTitleChanged (titleLabel.getText());
    };
    addAndMakeVisible (titleLabel);

    typeLabel.setMinimumHorizontalScale (1.0f);
    typeLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    typeLabel.setJustificationType (juce::Justification::centred);
    typeLabel.setLookAndFeel (&labelStyle);
    addAndMakeVisible (typeLabel);

    faderStyle.stripKind = SliderLookAndFeel::largeStrip;
}

LargeFaderStrip::~LargeFaderStrip()
{
    // Clears each label's pointer to labelStyle so none is left using it when the strip is
    // destroyed.
    numberLabel.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
    typeLabel.setLookAndFeel (nullptr);
}

void LargeFaderStrip::updateProcessorData (const juce::String& property, int value)
{
    namespace id = ChannelStateTree;

    // Each name is compared in turn. The three level properties differ only in which faderStyle
    // position receives the value.
    if (property == id::consoleFaderDbValue.toString())
        storeLevel (value, faderStyle.consolePosition);
    else if (property == id::txDawDbAbsValue.toString())
        storeLevel (value, faderStyle.dawPosition);
    else if (property == id::txDawDbTrimValue.toString())
        storeLevel (value, faderStyle.dawTrim);
    else if (property == id::pluginAutoMode.toString())
        storeMode (value);
    else if (property == id::consoleCutState.toString())
        storeCut (value);
    else
        routeGroupAndLink (property, value);   // "touchState" is taken and shown nowhere
}

void LargeFaderStrip::resized()
{
    const float W = (float) getWidth();
    const float H = (float) getHeight();
    // Every size is in units of H/462: at a height of 462, u is 1, and the fader is 50 wide, 335
    // tall and centred.
    const float u = H / 462.0f;
    const auto box = [] (float x, float y, float w, float h) { return juce::Rectangle<int> ((int) x, (int) y, (int) w, (int) h); };

    // Gives the fader's look its width unit, matching the 50-unit fader placed below.
    faderStyle.unitWidth = 50.0f * u;
    background.setBounds (0, 0, getWidth(), getHeight());

    numberLabel.setFont (juce::Font ((faderType == 1 ? 20.0f : 16.0f) * u, juce::Font::bold));
    titleLabel.setFont (juce::Font (12.0f * u, juce::Font::bold));
    readout.setFont (juce::Font (12.0f * u, juce::Font::bold));
    // The four letters of PVCA get a smaller font than the three-letter kinds.
    typeLabel.setFont (juce::Font ((typeLabel.getText() == "PVCA" ? 14.0f : 16.0f) * u, juce::Font::bold));

    // Kind 1 shows a larger number centred at 75 units, close to where the other kinds show their
    // type text. Other kinds put the number across the full width, 15 units below the type label.
    if (faderType == 1)
        numberLabel.setBounds (box (W / 2.0f - 20.0f * u, 75.0f * u, 40.0f * u, 30.0f * u));
    else
        numberLabel.setBounds (box (0.0f, H - 370.0f * u, W, 20.0f * u));

    cutButton.setBounds (box (W / 2.0f - 18.5f * u, 5.0f * u, 37.0f * u, 37.0f * u));
    selector.setBounds (box (5.0f * u, 48.0f * u, W - 10.0f * u, 25.0f * u));
    fader.setBounds (box (W / 2.0f - 25.0f * u, 93.0f * u, 50.0f * u, 335.0f * u));
    readout.setBounds (box (W / 2.0f - 18.0f * u, H - 39.0f * u, 37.0f * u, 18.0f * u));
    titleLabel.setBounds (box (2.0f * u, H - 17.0f * u, W - 2.0f * u, 16.0f * u));
    typeLabel.setBounds (box (0.0f, H - 385.0f * u, W, 20.0f * u));
}
