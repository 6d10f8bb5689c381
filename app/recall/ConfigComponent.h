#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "recall/StripConfigComponent.h"
#include "setup/NumberInputLookAndFeel.h"
#include "setup/SetupLookAndFeel.h"

/** The recall layout page: the strip layout editor in a scrolling viewport
    and the recall tolerance in percent. It stores a request code
    (0 layout saved, 1 tolerance saved, 10 back) and sends a change message. */
class ConfigComponent : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    enum Request { layoutSaved = 0, toleranceSaved = 1, backToSetup = 10 };

    ConfigComponent();
    ~ConfigComponent() override;

    /** Sizes the strip editor and passes it the console type (a new type reloads and rewrites the layout). */
    void setConsoleType (int type);
    /** Keeps a value in (0, 10.1), otherwise 2.0, and shows it with one decimal. */
    void setRecallTolerance (double percent);
    /** The tolerance field's text changed: capped at 10; "SAVE" follows whether it differs. */
    void toleranceTextChanged();
    void stepTolerance (bool up);
    void saveLayoutClicked();
    void saveToleranceClicked();

    void paint (juce::Graphics&) override;
    void resized() override;

    int requestCode = 0;
    /** Recall tolerance in percent. */
    double tolerance = 2.0;

    juce::Viewport stripViewport;
    StripConfigComponent stripEditor;
    juce::TextEditor toleranceEditor;
    juce::ArrowButton upButton { "up", 0.75f, juce::Colour (0xfff5f5f5) };
    juce::ArrowButton downButton { "down", 0.25f, juce::Colour (0xfff5f5f5) };
    juce::TextButton saveLayoutButton { "SAVE LAYOUT" };
    juce::TextButton saveToleranceButton { "SAVE" };
    juce::Label titleLabel, toleranceLabel, toleranceHint;
    juce::ShapeButton backButton { "back", juce::Colours::white, juce::Colour (0xfff5f5f5), juce::Colour (0xffd3d3d3) };

    /** Styles of the two save buttons; the controller recolours the first after a layout save. */
    SaveButtonLookAndFeel saveLayoutStyle, saveToleranceStyle;
    NumberInputLookAndFeel numberStyle;

private:
    void sizeStripEditor();
    void scrollToEditorBottom();
    juce::Rectangle<int> referenceArea() const;
    static void setButtonActive (juce::Button& button, bool active);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfigComponent)
};
