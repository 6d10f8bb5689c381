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
    ~DragAndDropComponent() override;

    void setFileState (bool chosen);

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragMove (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Asks the user for the update file; an empty path when cancelled. By
        default the system's modal file chooser; tests answer it instead. */
    std::function<juce::File()> chooseUpdateFile;

    /** The italic of the chosen file's name, in the slanted face the system has. */
    static juce::Font fileNameFont (float height);

    std::function<void (bool)> fileStateCallback;
    juce::TextButton openFileButton { "Open File" };
    juce::ImageComponent picture;
    juce::Image noFileImage, fileImage;
    juce::String chosenPath;
    bool dragHover = false;
    bool fileChosen = false;
    juce::Rectangle<int> noFileBounds, fileBounds;
    juce::ComponentAnimator pictureAnimator;

private:
    void openFileClicked();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragAndDropComponent)
};
