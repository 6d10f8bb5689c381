#pragma once

#include <array>
#include <map>
#include <juce_gui_basics/juce_gui_basics.h>
#include "setup/SetupLookAndFeel.h"
#include "setup/NumberInputLookAndFeel.h"
#include "setup/SliderLookAndFeel.h"
#include "mixview/TopMenuLookAndFeel.h"

/** The setup page: the interface's options as rows of choice buttons by
    console type, the VCA location field, the noise-threshold slider, Save and
    the navigation to the maintenance pages. It only stores a request code and
    sends a change message; the controller does the rest. */
class SetupViewComponent : public juce::Component,
                           public juce::ChangeBroadcaster,
                           public juce::TextEditor::Listener
{
public:
    static constexpr int numButtons = 39;
    static constexpr int numLabels = 27;

    /** One button's captions from the skin file; only btnOnTextL1 is shown. */
    struct SkinButtonCaption
    {
        juce::String btnPos, btnOnTextL1, btnOnTextL2, btnOffTextL1, btnOffTextL2;
    };

    using RowVisibilityMap = std::map<juce::String, bool>;
    using RowPositionMap = std::map<juce::String, int>;

    SetupViewComponent();
    ~SetupViewComponent() override;

    void setPageLayout();
    void updateRowVisibility();
    void refreshOptionButtons();
    void setRowEnabled (int row, bool enabled);

    void paint (juce::Graphics&) override;
    void resized() override;
    void textEditorTextChanged (juce::TextEditor&) override;

    /** Stores an interface option byte (slot 1..31); a changed value enables Save. */
    void storeOption (int slot, juce::uint8 value);

    /** The VCA location arrows' actions. */
    void vcaLocationUp();
    void vcaLocationDown();

    /** Captions from a parsed skin document ("SetupButtons" children). */
    static std::vector<SkinButtonCaption> parseSkinCaptions (const juce::XmlElement& root);

    /** Reads "corvalaSkin.cfg" from the resources folder; missing or broken gives none. */
    void loadSkinCaptions();

    /** A missing key reads as false (and is inserted). */
    bool isRowShown (const juce::String& rowId) { return rowVisibility[rowId]; }

    juce::OwnedArray<juce::TextButton> buttons;
    juce::OwnedArray<juce::Label> labels;
    std::unique_ptr<juce::ArrowButton> vcaArrows[2];
    juce::TextEditor vcaEditor;
    juce::OwnedArray<juce::Slider> noiseSlider;
    RowVisibilityMap rowVisibility;
    RowPositionMap rowPosition;
    int vcaLocation = 0;
    int vcaLocationMax = 0;
    int consoleType = -1;
    std::array<juce::uint8, 32> optionImage {}; // byte r mirrors interface register r
    int requestCode = 0;
    int optionsBottom = 0;
    int navigationBottom = 0;
    std::vector<SkinButtonCaption> skinCaptions;

private:
    juce::TextButton& button (int i) { return *buttons.getUnchecked (i); }
    void setToggle (int i, bool on) { button (i).setToggleState (on, juce::dontSendNotification); }
    void noiseSliderChanged();

    NumberInputLookAndFeel numberStyle;
    SetupLookAndFeel setupStyle;
    SaveButtonLookAndFeel saveStyle;
    TopMenuLookAndFeel menuStyle;
    NoiseSliderLookAndFeel noiseStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupViewComponent)
};
