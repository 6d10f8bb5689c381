#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** The firmware update's file choice: a zone that takes one dropped ".qzt"
    file, or a file picked with "Open File", and reports whether one is chosen. */
class DragAndDropComponent : public juce::Component,
                             public juce::ChangeBroadcaster,
                             public juce::FileDragAndDropTarget
{
public:
    DragAndDropComponent();

    void setFileState (bool chosen);

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragMove (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (bool)> fileStateCallback;
    juce::TextButton openFileButton { "Open File" };
    juce::String chosenPath;
    bool dragHover = false;
    bool fileChosen = false;

private:
    void chooseFile();

    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragAndDropComponent)
};
