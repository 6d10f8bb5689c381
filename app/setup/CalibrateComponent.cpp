/*
 * Builds a calibration page of eight option buttons and a back button. Each reports a click by
 * storing a request code and broadcasting a change message: buttons[k] sends k + 1 and the back
 * button sends 0. The controller answers by calling setCalibrationState and showControllerLogic,
 * which light, caption and enable the buttons from the interface's state. One table supplies the
 * captions when the buttons are built and their positions in resized, so its order fixes both the
 * request codes and the layout.
 */
#include "setup/CalibrateComponent.h"

namespace
{
    struct ButtonSpec { const char* caption; int x1024; int yPercent; };
    // Each x is in 1024ths of the width and each y in percent of the height, and index k is
    // buttons[k], so START CALIBRATION at index 4 sends request 5.
    const ButtonSpec buttonSpecs[8] = {
        { "ON", 525, 15 }, { "OFF", 750, 15 }, { "ALL FADERS", 525, 26 }, { "SELECTED FADERS", 750, 26 },
        { "START CALIBRATION", 750, 37 }, { "INVERTED LOGIC", 525, 61 }, { "STANDARD LOGIC", 750, 61 },
        { "DETECT SYSTEM SIZE", 750, 85 },
    };
}

CalibrateComponent::CalibrateComponent()
{
    for (int k = 0; k < 8; ++k)
    {
        auto* b = buttons.add (new juce::TextButton (buttonSpecs[k].caption));
        b->setAlpha (1.0f);
        b->setLookAndFeel (&buttonStyle);
        b->onClick = [this, k]
        {
            requestCode = k + 1;
            sendChangeMessage();
        };
        addAndMakeVisible (b);
    }

    backArrow = makeBackArrowPath();
    styleBackButton (backButton);
    backButton.onClick = [this]
    {
        requestCode = 0;
        sendChangeMessage();
    };
    addAndMakeVisible (backButton);
}

CalibrateComponent::~CalibrateComponent()
{
    // Deletes the buttons while buttonStyle, their look-and-feel, still exists; buttonStyle is
    // declared after buttons, so plain member destruction would destroy it first.
    buttons.clear();
}

// Maps an interface state code onto calibrationState and faderScope. Codes 0 to 3 use scope 0 and
// codes 17 to 19 use scope 0x10; any other code is split, so 0x25 gives calibrationState 0x25 and
// faderScope 0x20. Codes 2 and 18 mark a run in progress.
void CalibrateComponent::setCalibrationState (int state)
{
    juce::String caption = "START CALIBRATION";
    bool running = false;

    switch (state)
    {
        case 0:  calibrationState = 0;  faderScope = 0;    break;
        case 1:  calibrationState = 1;  faderScope = 0;    break;
        case 2:  calibrationState = 2;  faderScope = 0;    caption = "RUNNING"; running = true; break;
        case 3:  calibrationState = 0;  faderScope = 0;    caption = "CALIBRATED"; break;
        case 17: calibrationState = 1;  faderScope = 0x10; break;
        case 18: calibrationState = 18; faderScope = 0x10; caption = "RUNNING"; running = true; break;
        case 19: calibrationState = 0;  faderScope = 0x10; caption = "CALIBRATED"; break;
        default:
            calibrationState = (juce::uint8) (state & 0xFF);
            faderScope = (juce::uint8) (state & 0xF0);
            break;
    }

    // START CALIBRATION reads RUNNING for codes 2 and 18, CALIBRATED for 3 and 19, and returns to
    // its own caption for every other code.
    if (buttons[4]->getButtonText() != caption)
        buttons[4]->setButtonText (caption);

    // ON and OFF mirror whether calibrationState is nonzero; ALL FADERS lights for a nonzero scope
    // and SELECTED FADERS for scope 0, and neither lights while calibration is off.
    const bool on = calibrationState != 0;
    buttons[0]->setToggleState (on, juce::dontSendNotification);
    buttons[1]->setToggleState (! on, juce::dontSendNotification);
    buttons[2]->setToggleState (on && faderScope != 0, juce::dontSendNotification);
    buttons[3]->setToggleState (on && faderScope == 0, juce::dontSendNotification);

    // During a run all eight option buttons are locked and the wait cursor shown; the back button
    // is not in this array and stays usable.
    if (running)
    {
        for (auto* b : buttons)
            b->setEnabled (false);
        setMouseCursor (juce::MouseCursor::WaitCursor);
        return;
    }

    // Otherwise the scope and start buttons (indices 2 to 4) are usable only while calibration is
    // on, and ON, OFF, both logic buttons and DETECT SYSTEM SIZE are always usable.
    for (auto* b : buttons)
        b->setEnabled (on);
    for (int k : { 0, 1, 5, 6, 7 })
        buttons[k]->setEnabled (true);
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void CalibrateComponent::showControllerLogic (bool inverted)
{
    constexpr int invertedLogicRequest = 6, standardLogicRequest = 7;
    // Goes through request codes, so request 6 is buttons[5] and request 7 is buttons[6].
    buttonForRequest (invertedLogicRequest)->setToggleState (inverted, juce::dontSendNotification);
    buttonForRequest (standardLogicRequest)->setToggleState (! inverted, juce::dontSendNotification);
}

void CalibrateComponent::resized()
{
    // Every size scales from a 1024 by 760 design: at that size START CALIBRATION lands at (750,
    // 281) and is 200 by 50.
    const float w = (float) getWidth(), h = (float) getHeight();
    backButton.setBounds ((int) (50 * w / 1024), (int) (55 * h / 760), (int) (20 * w / 1024), (int) (20 * h / 760));
    for (int k = 0; k < 8; ++k)
        buttons[k]->setBounds ((int) ((float) buttonSpecs[k].x1024 * w / 1024), (int) ((float) buttonSpecs[k].yPercent * h / 100),
                               (int) (200 * w / 1024), (int) (50 * h / 760));
}

void CalibrateComponent::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (juce::Colours::black);

    const float corner = 10 * w / 1024;
    // The first panel's height mixes height and width terms, so it ends 44/1024 of the width above
    // mid-height, where the second panel starts.
    const juce::Rectangle<float> panels[] = {
        { w / 40, 22 * w / 1024, 0.95f * w, 0.5f * h - 44 * w / 1024 },
        { w / 40, 0.5f * h, 0.95f * w, 175 * h / 760 },
        { w / 40, 0.75f * h, 0.95f * w, 175 * h / 760 },
    };
    for (auto& r : panels)
    {
        g.setColour (juce::Colour (0xff222222));
        g.fillRoundedRectangle (r, corner);
        g.setColour (juce::Colour (0xfff5f5f5));
        g.drawRoundedRectangle (r, corner, 1.0f);
    }

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (25 * h / 760));
    const std::pair<const char*, int> titles[] = { { "Fader Servo Calibration", 7 }, { "Event controllers Settings", 53 }, { "Fader detect", 78 } };
    for (auto& [text, y] : titles)
        g.drawText (text, 0, (int) ((float) y * h / 100), (int) w, (int) (20 * h / 760), juce::Justification::centred);

    g.setFont (juce::Font (23 * h / 760));
    const std::pair<const char*, int> rows[] = { { "Fader Server Calibrate Mode", 17 }, { "Select Which Faders to Calibrate", 28 },
                                                 { "Run Fader Calibration Process", 39 }, { "Set Event Controller Logic", 63 },
                                                 { "Run Fader detect process", 87 } };
    for (auto& [text, y] : rows)
        g.drawText (text, (int) (0.05f * w), (int) ((float) y * h / 100), (int) (0.9f * w), (int) (0.12f * h), juce::Justification::centredLeft);

    for (int y : { 11, 58, 82 })
        g.drawLine (0.05f * w, (float) y * h / 100, 0.95f * w, (float) y * h / 100, 0.75f);
    g.setColour (juce::Colour (0xfff5f5f5));
    for (int y : { 24, 35 })
        g.drawLine (0.05f * w, (float) y * h / 100, 0.95f * w, (float) y * h / 100, 0.5f);
}
