#pragma once

#include "mixview/CorvalaBtnLookAndFeel.h"
#include "mixview/EditorDialogs.h"

/** Chooses the picture drawn behind the mix page's faders and copies it to
    the branding file; "Clear Image" removes that file. The file itself is
    the result: the picker tells its owner nothing. */
class BrandingPicker : public juce::Component
{
public:
    explicit BrandingPicker (EditorDialogs dialogs = EditorDialogs::modalBoxes());
    ~BrandingPicker() override;

    /** "Choose Image": only a file that loads as a picture replaces the branding file. */
    void chooseImage();

    /** "Clear Image": forgets the picture and deletes the branding file. */
    void clearImage();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Image image;
    juce::File targetFile;
    CorvalaBtnLookAndFeel buttonStyle;
    juce::OwnedArray<juce::TextButton> buttons; // [0] "Choose Image", [1] "Clear Image"
    EditorDialogs dialogs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrandingPicker)
};
