#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "setup/SetupLookAndFeel.h"

/** The fader calibration page: calibration mode, fader scope, the calibration
    run, the event-controller logic and fader detection. Buttons store their
    number in requestCode; the controller shows the interface's state through
    setCalibrationState. */
class CalibrateComponent : public juce::Component,
                           public juce::ChangeBroadcaster
{
public:
    CalibrateComponent();
    ~CalibrateComponent() override;

    void setCalibrationState (int state);

    /** Lights INVERTED LOGIC (request 6) when the interface's event-controller
        logic is inverted, STANDARD LOGIC (request 7) otherwise. */
    void showControllerLogic (bool inverted);

    /** The button that sends request code `code` (1 to 8), or nullptr. */
    juce::TextButton* buttonForRequest (int code) const { return buttons[code - 1]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    /** buttons[k] sends request k + 1. */
    juce::OwnedArray<juce::TextButton> buttons;
    juce::ShapeButton backButton { "back", {}, {}, {} };
    juce::Path backArrow;
    int requestCode = -1;
    juce::uint8 calibrationState = 0;
    juce::uint8 faderScope = 0;

private:
    SetupLookAndFeel buttonStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalibrateComponent)
};
