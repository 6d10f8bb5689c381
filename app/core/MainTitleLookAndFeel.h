#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Title-bar button of the main window's own style: a flat shape on the
    window colour. */
class LookAndFeel_V4_DocumentWindowButton : public juce::Button
{
public:
    LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                         const juce::Path& normal, const juce::Path& toggled);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Colour colour;
    juce::Path normalShape, toggledShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_V4_DocumentWindowButton)
};

/** The main window's title-bar style: no drawn title bar, white flat buttons. */
class MainTitleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int,
                                     const juce::Image*, bool) override {}

    juce::Button* createDocumentWindowButton (int buttonType) override;
};
