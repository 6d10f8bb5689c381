#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "recall/SnapshotDialogs.h"

/** One list of snapshot files (recall or mix) on the snapshot page: a row per
    file with its title, artist, date and notes, a Load and a delete button.
    Loading copies the row's file over the current file of the kind; the row
    whose file equals the current file is marked "Loaded". */
class FilesListComponent : public juce::Component
{
public:
    FilesListComponent();
    ~FilesListComponent() override = default;

    /** Rebuilds every row from files and marks the row equal to the current file
        (without loading it again). */
    void drawRows();
    /** Copies the row's file over currentFile; once the current file holds the
        row's content, marks the row and calls onLoad. */
    void selectFile (int row);
    /** Marks one row "Loaded" and clears any other mark. */
    void markLoaded (int row);
    /** A Load click: asks first while unsavedChanges is set. */
    void loadClicked (int row);
    /** A delete click: asks, deletes the file and rebuilds the rows; a file
        that cannot be deleted keeps its row and is told. */
    void deleteClicked (int row);
    /** Every Load button back to "Load" in white and loadedRow -1. */
    void clearLoadedMark();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Row pitch of the list at a given width. */
    static float rowHeightFor (int width) { return 100.0f * (float) width / 912.0f; }

    std::function<void()> onLoad;
    /** Set by the controller when the mix page stores or clears a scene. */
    bool unsavedChanges = false;
    juce::OwnedArray<juce::ImageButton> deleteButtons;
    juce::OwnedArray<juce::TextButton> loadButtons;
    juce::OwnedArray<juce::Label> rowLabels;
    juce::File currentFile;
    juce::StringArray files;
    int loadedRow = -1;
    SnapshotDialogs dialogs = SnapshotDialogs::modalBoxes();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilesListComponent)
};
