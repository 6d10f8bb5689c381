/*
 * Drives the servo parameter, calibration and adjustment pages through their setters, button
 * handlers and public fields without rendering, checking slider values, revert values, saved
 * marks, captions and the request code and index the pages leave for the controller. Slider
 * reports, confirmation and button requests arrive through posted messages, so each check of them
 * follows deliverAsyncMessages. The servo tests rely on the parameter-to-slider map that
 * sliderForParameter and servoParameterMap give in both directions.
 */
#include <gtest/gtest.h>
#include "setup/AdminComponent.h"
#include "setup/AdjustComponent.h"
#include "setup/CalibrateComponent.h"

namespace
{
// Runs the message loop for up to 30 ms so posted callbacks finish before the next check.
void deliverAsyncMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}
}

// Every parameter from -2 to 29 outside the eleven shown ones must give -1.
TEST (ServoParameterPage, InverseMapCoversExactlyTheShownParameters)
{
    const std::map<int, int> expected = { { 3, 0 }, { 4, 1 }, { 5, 2 }, { 6, 6 }, { 7, 3 }, { 10, 5 }, { 11, 4 },
                                          { 14, 8 }, { 15, 9 }, { 16, 10 }, { 17, 11 } };
    for (int p = -2; p < 30; ++p)
    {
        auto it = expected.find (p);
        EXPECT_EQ (AdminComponent::sliderForParameter (p), it == expected.end() ? -1 : it->second) << p;
    }
    // The map and its inverse agree for every shown slider but the unused k8.
    for (auto [p, s] : expected)
        EXPECT_EQ (AdminComponent::servoParameterMap[(size_t) s], p);
}

// Parameters 8, 2 and 18 have no slider, so every slider stays at 0. Parameter 11 moves k5 at
// once, but its revert value stays -1 until the slider's posted report, which then clears
// requestCode, sets lastSlider and stores 200.
TEST (ServoParameterPage, CurrentValueMovesTheSliderAndReportsItAsAMove)
{
    AdminComponent page;
    page.setParameterValue (8, 100);
    page.setParameterValue (2, 100);
    page.setParameterValue (18, 100);
    for (auto* s : page.parameterSliders)
        EXPECT_EQ (s->getValue(), 0.0);

    page.requestCode = 1;
    page.setParameterValue (11, 200);  // Max PWM, slider k5
    EXPECT_EQ (page.parameterSliders[4]->getValue(), 200.0);
    EXPECT_EQ (page.revertValues[4], -1) << "left in place until the slider reports";
    deliverAsyncMessages();
    EXPECT_EQ (page.requestCode, 0);
    EXPECT_EQ (page.lastSlider, page.parameterSliders[4]);
    EXPECT_EQ (page.revertValues[4], 200);
}

// The first saved value both sets the mark and fills the empty revert slot; a later one moves only
// the mark. Parameter 9 has no slider, so the twelve marks are left as they were.
TEST (ServoParameterPage, SavedValueBecomesTheMarkAndTheFirstRevertValue)
{
    AdminComponent page;
    page.setSavedParameterValue (3, 1234);
    EXPECT_EQ (page.sliderStyle.savedValues[0], 1234);
    EXPECT_EQ (page.revertValues[0], 1234);

    page.setSavedParameterValue (3, 99);
    EXPECT_EQ (page.sliderStyle.savedValues[0], 99);
    EXPECT_EQ (page.revertValues[0], 1234) << "a stored revert value stays";

    page.setSavedParameterValue (9, 5);
    EXPECT_EQ (page.sliderStyle.savedValues, (std::array<int, 12> { 99, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }))
        << "only k1 has a saved value; the others draw no mark yet";
}

// With nothing stored, revert sends slider k2 to 0 and reports it. The synchronous set stores 700
// as the revert value, the saved value 300 leaves it, and revert then swaps 700 and 300 between
// slider and store.
TEST (ServoParameterPage, RevertSwapsTheSliderValueWithTheStoredOne)
{
    AdminComponent page;
    page.revertParameter (1); // nothing stored: the slider goes to 0 and is reported
    EXPECT_EQ (page.lastSlider, page.parameterSliders[1]);

    page.parameterSliders[1]->setValue (700, juce::sendNotificationSync);
    page.setSavedParameterValue (4, 300);
    EXPECT_EQ (page.revertValues[1], 700);
    page.revertValues[1] = 300;
    page.revertParameter (1);
    EXPECT_EQ (page.parameterSliders[1]->getValue(), 300.0);
    EXPECT_EQ (page.revertValues[1], 700);
}

// askConfirmation is replaced so the factory-reset button (9) can be answered without a dialog,
// and a listener counts change broadcasts.
TEST (ServoParameterPage, ButtonsAndFactoryResetConfirmation)
{
    AdminComponent page;
    int asked = 0;
    bool answer = false;
    page.askConfirmation = [&] (auto&, auto&, auto&, auto&) { ++asked; return answer; };

    juce::ChangeListener* none = nullptr;
    juce::ignoreUnused (none);
    // Declared after the page, so it is destroyed first; it is removed as a listener at the end of
    // the test so the page never holds it after that.
    struct Counter : juce::ChangeListener
    {
        int n = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
    } counter;
    page.addChangeListener (&counter);

    page.requestCode = 0;
    page.requestIndex = 6;
    // Cancelling must leave requestCode 0 and requestIndex 6 as set here and broadcast nothing;
    // confirming broadcasts once.
    page.handleButton (9);
    deliverAsyncMessages();
    EXPECT_EQ (asked, 1);
    EXPECT_EQ (counter.n, 0) << "cancel sends nothing";
    EXPECT_EQ (page.requestIndex, 6) << "cancel leaves the request as it was before the press";
    EXPECT_EQ (page.requestCode, 0);

    answer = true;
    page.handleButton (9);
    deliverAsyncMessages();
    EXPECT_EQ (counter.n, 1);

    // Unity gain toggles on each click, updates its caption and leaves code 1 with index 12; the
    // back button leaves index 10.
    page.adminButtons[12]->triggerClick();
    deliverAsyncMessages();
    EXPECT_TRUE (page.unityGainEnabled);
    EXPECT_EQ (page.adminButtons[12]->getButtonText(), "Unity Gain ENABLED");
    EXPECT_EQ (page.requestCode, 1);
    EXPECT_EQ (page.requestIndex, 12);
    page.adminButtons[12]->triggerClick();
    deliverAsyncMessages();
    EXPECT_FALSE (page.unityGainEnabled);
    EXPECT_EQ (page.adminButtons[12]->getButtonText(), "Unity Gain DISABLED");

    page.backButton.triggerClick();
    deliverAsyncMessages();
    EXPECT_EQ (page.requestIndex, 10);
    page.removeChangeListener (&counter);
}

// Type 3 lays out rows on a 33-pixel pitch scaled by height / 760, so at 760 slider 6 sits at 210
// + 198 = 408. Type 0 hides the sliders, and a hidden slider's report leaves requestCode
// unchanged.
TEST (ServoParameterPage, ConsoleTypeDecidesWhichControlsShow)
{
    AdminComponent page;
    page.setSize (1024, 760);

    page.applyConsoleType (3);
    EXPECT_TRUE (page.parameterSliders[0]->isVisible());
    EXPECT_TRUE (page.parameterSliders[0]->isEnabled());
    EXPECT_EQ (page.parameterSliders[0]->getBounds(), juce::Rectangle<int> (200, 210, 700, 30));
    EXPECT_EQ (page.parameterSliders[6]->getY(), (int) (6 * 33 * 760.0f / 760 + 210));
    EXPECT_TRUE (page.parameterSliders[8]->getBounds().isEmpty()) << "rows 8 to 12 are never laid out";
    EXPECT_FALSE (page.optoPotSliders[0]->isVisible());
    EXPECT_FALSE (page.adminButtons[7]->isVisible());
    EXPECT_TRUE (page.adminButtons[5]->isVisible());

    page.applyConsoleType (0);
    EXPECT_FALSE (page.parameterSliders[0]->isVisible());
    EXPECT_FALSE (page.adminButtons[5]->isVisible());
    EXPECT_FALSE (page.testPanelButton.isVisible());
    EXPECT_TRUE (page.adminButtons[12]->isVisible()) << "unity gain stays for every type";

    // Hidden sliders no longer report to the controller.
    page.requestCode = 1;
    page.parameterSliders[2]->setValue (40, juce::sendNotificationSync);
    EXPECT_EQ (page.requestCode, 1);
}

// Each state number sets calibrationState, the start caption, the ON, OFF, ALL and SELECTED
// toggles and which buttons are enabled. States 17 and 19 store 1 and 0, ON and OFF always oppose,
// and only running states disable buttons 0 and 7.
TEST (CalibrationPage, StatesSetCaptionsTogglesAndEnables)
{
    struct Case { int state; juce::uint8 calibration; const char* caption; bool on, all, selected, startEnabled, anyDisabled; };
    const Case cases[] = {
        { 0, 0, "START CALIBRATION", false, false, false, false, false },
        { 1, 1, "START CALIBRATION", true, false, true, true, false },
        { 2, 2, "RUNNING", true, false, true, false, true },
        { 3, 0, "CALIBRATED", false, false, false, false, false },
        { 16, 16, "START CALIBRATION", true, true, false, true, false },
        { 17, 1, "START CALIBRATION", true, true, false, true, false },
        { 18, 18, "RUNNING", true, true, false, false, true },
        { 19, 0, "CALIBRATED", false, false, false, false, false },
    };

    CalibrateComponent page;
    for (auto& c : cases)
    {
        page.setCalibrationState (c.state);
        EXPECT_EQ (page.calibrationState, c.calibration) << c.state;
        EXPECT_EQ (page.buttons[4]->getButtonText(), c.caption) << c.state;
        EXPECT_EQ (page.buttons[0]->getToggleState(), c.on) << c.state;
        EXPECT_EQ (page.buttons[1]->getToggleState(), ! c.on) << c.state;
        EXPECT_EQ (page.buttons[2]->getToggleState(), c.all) << c.state;
        EXPECT_EQ (page.buttons[3]->getToggleState(), c.selected) << c.state;
        EXPECT_EQ (page.buttons[4]->isEnabled(), c.startEnabled) << c.state;
        EXPECT_EQ (page.buttons[0]->isEnabled(), ! c.anyDisabled) << c.state;
        EXPECT_EQ (page.buttons[7]->isEnabled(), ! c.anyDisabled) << c.state;
    }
}

// Button 7 leaves requestCode 8 and the back button 0.
TEST (CalibrationPage, ButtonsSendTheirNumbersAndSitWhereDesigned)
{
    CalibrateComponent page;
    page.setSize (1024, 760);
    EXPECT_EQ (page.buttons[0]->getBounds(), juce::Rectangle<int> (525, 114, 200, 50));
    EXPECT_EQ (page.backButton.getBounds(), juce::Rectangle<int> (50, 55, 20, 20));

    page.buttons[7]->triggerClick();
    deliverAsyncMessages();
    EXPECT_EQ (page.requestCode, 8);
    page.backButton.triggerClick();
    deliverAsyncMessages();
    EXPECT_EQ (page.requestCode, 0);
}

// Sixteen faders get zero-based slider names and one-based number labels. Mode 1 turns sliders
// upright, hides value labels and moves the toggle to button 1. An index past the fader count (99)
// must leave fader 2's value and label as shown, and EXIT's right margin matches button 0's left
// one within 2 pixels.
TEST (AdjustmentPage, ModesSwitchLayoutAndButtons)
{
    AdjustComponent page;
    page.setSize (1024, 760);
    page.setFaderCount (16);
    ASSERT_EQ (page.sliders.size(), 16);
    EXPECT_EQ (page.sliders[3]->getName(), "3");
    EXPECT_EQ (page.numberLabels[3]->getText(), "4");
    EXPECT_FALSE (page.sliders[0]->isEnabled());
    EXPECT_TRUE (page.buttons[0]->getToggleState());
    EXPECT_TRUE (page.valueLabels[0]->isVisible());

    page.setMode (1);
    EXPECT_FALSE (page.scaleMode);
    EXPECT_TRUE (page.sliders[0]->isVertical());
    EXPECT_FALSE (page.valueLabels[0]->isVisible());
    EXPECT_TRUE (page.buttons[1]->getToggleState());
    EXPECT_FALSE (page.buttons[0]->getToggleState());
    EXPECT_GT (page.sliders[0]->getHeight(), page.sliders[0]->getWidth());

    page.setMode (0);
    EXPECT_TRUE (page.sliders[0]->isHorizontal());

    page.showFaderPosition (2, 512);
    page.showFaderPosition (99, 1);
    EXPECT_EQ (page.valueLabels[2]->getText(), "512");
    EXPECT_EQ (page.sliders[2]->getValue(), 512.0);

    // Exit sits f from the right edge.
    const auto exit = page.buttons[2]->getBounds();
    const int gap = 1024 - exit.getRight();
    EXPECT_NEAR (gap, page.buttons[0]->getX(), 2);
}

// In scale mode 512 is on target while 506 and 518 are not; in VCA mode 245 and 65 are, 256 and
// 512 are not.
TEST (AdjustmentPage, TargetWindowsAreStrict)
{
    EXPECT_TRUE (AdjustSliderLookAndFeel::isOnTarget (512, false));
    EXPECT_FALSE (AdjustSliderLookAndFeel::isOnTarget (506, false));
    EXPECT_FALSE (AdjustSliderLookAndFeel::isOnTarget (518, false));
    EXPECT_TRUE (AdjustSliderLookAndFeel::isOnTarget (245, true));
    EXPECT_TRUE (AdjustSliderLookAndFeel::isOnTarget (65, true));
    EXPECT_FALSE (AdjustSliderLookAndFeel::isOnTarget (256, true));
    EXPECT_FALSE (AdjustSliderLookAndFeel::isOnTarget (512, true));
}
