/*
 * Draws the master section of console type 7: a fader that only follows levels, beside a fixed
 * compressor meter and knob artwork. The state listener stores the level into the fader's look and
 * sets levelChanged. The 10 ms timer clears that flag and repaints once, so a burst of updates
 * costs a single repaint.
 */
#include "MasterFaderPanel.h"

#include "EditorArtwork.h"
#include "engine/PluginProcessor.h"

Compressor::Compressor() : faceImage (EditorArtwork::meterFace()) {}

void Compressor::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    g.fillAll (juce::Colour (0xff111111));

    // The meter face spans 18/20 of the width with a 1/20 margin and is 12/20 of the width tall.
    // Every height here follows the width, except the two text rows.
    const juce::Rectangle<float> face (w / 20.0f, w / 20.0f, 18.0f * w / 20.0f, 12.0f * w / 20.0f);
    g.setColour (juce::Colour (0xff333333));
    g.fillRect (face);
    g.drawImage (faceImage, face, juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colours::white);
    g.setFont (h / 14.0f);
    g.drawText ("dB", 0, (int) (10.5f * h / 20.0f), (int) w, (int) (2.0f * h / 20.0f), juce::Justification::centred, true);
    g.drawText ("COMPRESSION", 0, (int) (12.0f * h / 20.0f), (int) w, (int) (2.0f * h / 20.0f), juce::Justification::centred, true);

    g.setColour (juce::Colour (0xffff0000));
    const float baseY = 14.0f * w / 20.0f;
    // The needle is a fixed red line, half the width long, running from the middle of the base at
    // 14/20 of the width up and to the right.
    g.drawLine (w / 2.0f, baseY, w / 2.0f + 0.45399052f * w / 2.0f, baseY - 0.8910065f * w / 2.0f, 2.0f);

    // The meter's housing: a band over the face's lower edge and the needle's foot.
    g.setColour (juce::Colour (0xff111111));
    g.fillRect (0.0f, 12.0f * w / 20.0f, w, 4.0f * w / 20.0f);
}

MasterFaderComponent::MasterFaderComponent (PluginProcessor& p, juce::AudioProcessorValueTreeState&)
    : juce::AudioProcessorEditor (p),
      tileImage (EditorArtwork::masterTile()),
      scaleImage (EditorArtwork::masterScale()),
      knobImage (EditorArtwork::knob())
{
    faderLook.stripKind = SliderLookAndFeel::masterFader;
    faderLook.smallFader = true;
    faderLook.loadScale (p.consoleType.load());
    setLookAndFeel (&faderLook);

    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    fader.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    fader.setRange (0.0, 1.0, 0.001);
    fader.setValue (0.0, juce::dontSendNotification);
    // The fader ignores the mouse and only follows the level the console reports.
    fader.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (fader);
    addAndMakeVisible (meter);
    startTimer (10);
}

MasterFaderComponent::~MasterFaderComponent()
{
    stopTimer();
    // The timer stops first so no tick runs while the look is detached. The look must be cleared
    // before faderLook, a member, is destroyed.
    setLookAndFeel (nullptr);
}

void MasterFaderComponent::timerCallback()
{
    // exchange reads and clears in one step, so a level stored during the read is not lost.
    if (levelChanged.exchange (false, std::memory_order_acq_rel))
    {
        fader.repaint();
        ++faderRepaints;
    }
}

void MasterFaderComponent::resized()
{
    // Units are height/214. The fader fills the height less 5 units at each end, and the look's
    // unitWidth matches its 50-unit width.
    const float u = (float) getHeight() / 214.0f;
    fader.setBounds ((int) (28.0f * u), (int) (5.0f * u), (int) (50.0f * u), (int) ((float) getHeight() - 10.0f * u));
    meter.setBounds ((int) (220.0f * u), (int) (20.0f * u), (int) (80.0f * u), (int) (64.0f * u));
    faderLook.unitWidth = 50.0f * u;
}

void MasterFaderComponent::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const float u = h / 214.0f;

    for (int k = 0; k < 8; ++k)
        g.drawImage (tileImage, { (float) k * w / 8.0f, 0.0f, w / 8.0f + 2.0f, h }, juce::RectanglePlacement::stretchToFit);
    g.drawImage (scaleImage, { 17.5f * u, 5.0f * u, 60.0f * u, h - 10.0f * u }, juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (200.0f * u, 10.0f * u, 120.0f * u, 190.0f * u, 3.0f * u, 1.0f);

    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 7.0f * u, juce::Font::plain));
    // Each label's x and y are in units. Its knob is drawn 20 units square, 8 units in from the
    // label and 20 units above it.
    const struct { const char* text; float x, y; } labels[] = { { "THRESHOLD", 215, 110 }, { "MAKE-UP", 265, 110 },
                                                               { "ATTACK", 215, 145 }, { "RELEASE", 265, 145 }, { "RATIO", 215, 180 } };
    for (const auto& label : labels)
    {
        g.drawText (label.text, (int) (label.x * u), (int) (label.y * u), (int) (40.0f * u), (int) (15.0f * u),
                    juce::Justification::centred, true);
        g.drawImage (knobImage, { (label.x + 8.0f) * u, (label.y - 20.0f) * u, 20.0f * u, 20.0f * u }, juce::RectanglePlacement::stretchToFit);
    }

    // Two strokes in one path: one runs down the left and along the bottom, the other along the
    // top and down the right, each turning a rounded corner.
    juce::Path lines;
    lines.startNewSubPath (100.0f * u, 30.0f * u);
    lines.lineTo (100.0f * u, 195.0f * u);
    lines.quadraticTo (100.0f * u, 200.0f * u, 105.0f * u, 200.0f * u);
    lines.lineTo (175.0f * u, 200.0f * u);
    lines.startNewSubPath (100.0f * u, 10.0f * u);
    lines.lineTo (175.0f * u, 10.0f * u);
    lines.quadraticTo (180.0f * u, 10.0f * u, 180.0f * u, 15.0f * u);
    lines.lineTo (180.0f * u, 180.0f * u);
    g.strokePath (lines, juce::PathStrokeType (1.0f));
}
