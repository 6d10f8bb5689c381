#pragma once

#include <array>
#include <functional>
#include <map>
#include <juce_gui_basics/juce_gui_basics.h>
#include "common/PageTooltips.h"
#include "setup/SetupLookAndFeel.h"
#include "setup/SliderLookAndFeel.h"
#include "mixview/TopMenuLookAndFeel.h"
#include "mixview/PanelStyles.h"

/** Draws a parameter slider with the mark of its saved value. */
class AdminSliderLookAndFeel : public SliderLookAndFeel
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;

    /** The saved value of each parameter slider; -1 until the interface reports one (no mark). */
    std::array<int, 12> savedValues { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
};

/** The servo parameter page: the fader control loop's parameters on sliders
    with their saved values, and the technician's commands. Requests go to the
    controller through the request fields and a change message. */
class AdminComponent : public juce::Component,
                       public juce::ChangeBroadcaster,
                       public juce::Slider::Listener
{
public:
    static constexpr int numParameterSliders = 12;
    static constexpr int numAdminButtons = 13;

    /** Slider k(n+1) writes this servo parameter. */
    static constexpr std::array<juce::uint8, numParameterSliders> servoParameterMap { 3, 4, 5, 7, 11, 10, 6, 3, 14, 15, 16, 17 };

    /** The slider index showing servo parameter p, or -1 for a parameter the page does not show. */
    static int sliderForParameter (int parameter);

    AdminComponent();
    ~AdminComponent() override;

    void setParameterControlsVisible (bool shown);
    void setParameterValue (int parameter, int value);
    void setSavedParameterValue (int parameter, int value);

    /** The whole console-type change: remembers the type, hides the OptoPot
        sliders and "ADJUST MODE", and shows the parameter rows for types 3 and 4. */
    void applyConsoleType (int type);

    /** The revert button of parameter row i. */
    void revertParameter (int i);

    /** A click of adminButtons[i]. */
    void handleButton (int i);

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Asks a yes/no question; a test answers it instead of a modal box. */
    std::function<bool (const juce::String& title, const juce::String& message,
                        const juce::String& yes, const juce::String& no)> askConfirmation;

    int requestCode = 0;        // 0 slider request (lastSlider), 1 button request (requestIndex)
    int requestIndex = -1;      // the requesting button, 0..12
    juce::Slider* lastSlider = nullptr;
    bool unityGainEnabled = false;
    int noiseThresholdIndex = 0;
    int consoleType = -1;

    juce::OwnedArray<juce::Slider> parameterSliders;
    juce::OwnedArray<juce::Label> parameterLabels;
    juce::OwnedArray<juce::ImageButton> revertButtons;
    std::array<int, numParameterSliders> revertValues {};
    std::map<int, bool> parameterRowVisible;
    juce::OwnedArray<juce::Slider> optoPotSliders;
    juce::OwnedArray<juce::Label> optoPotLabels;
    juce::OwnedArray<juce::ToggleButton> noiseThresholdToggles;
    juce::OwnedArray<juce::TextButton> adminButtons;
    juce::ImageButton testPanelButton { "testPanel" };
    juce::ShapeButton backButton { "back", {}, {}, {} };

    AdminSliderLookAndFeel sliderStyle;

private:
    int parameterSliderIndex (const juce::Slider*) const;
    void reportSlider (juce::Slider*);

    CorvalaBtnLookAndFeel buttonStyle;
    TopMenuLookAndFeel menuStyle;
    ToggleLookAndFeel toggleStyle;
    IconButtonLAF iconStyle;
    PageTooltips tooltips { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdminComponent)
};
