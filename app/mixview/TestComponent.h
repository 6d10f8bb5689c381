#pragma once

#include "mixview/PanelStyles.h"
#include <array>
#include <functional>

/** The fader test panel: which drives (positions, cuts), which pattern,
    how fast, and the run button. The controller reads these after each
    change message and generates the pattern itself. */
class TestComponent : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    enum Pattern { squareWave = 0, theWave = 1, doubles = 2, randomPattern = 3 };

    TestComponent();
    ~TestComponent() override;

    /** Starts or stops the run, as a click on the run button. */
    void toggleRunning();

    /** The seven test settings in the controller's order: positions, cuts,
        the four patterns (0/1 each) and the speed. */
    std::array<int, 7> getTestSettings() const;
    bool isRunning() const { return runButton->getToggleState(); }

    void userTriedToCloseWindow() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<juce::ToggleButton> driveToggles;   // [0] "Fader", [1] "Cust"
    juce::OwnedArray<juce::ToggleButton> patternChecks;  // one at most
    juce::OwnedArray<juce::Label> patternLabels;
    juce::Slider speedSlider;
    std::unique_ptr<juce::TextButton> runButton;
    std::function<void()> onClose;

private:
    void patternClicked (int index);

    GlyphBtnLookAndFeel glyphStyle;
    ToggleLookAndFeel toggleStyle;
    CheckLookAndFeel checkStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestComponent)
};
