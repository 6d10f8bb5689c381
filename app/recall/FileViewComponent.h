#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "common/PageTooltips.h"
#include "recall/FilesListComponent.h"
#include "recall/SaveSnapComponent.h"
#include "setup/ComboBoxLookAndFeel.h"
#include "setup/SetupLookAndFeel.h"

/** The snapshot page: the recall and mix snapshot lists of the two chosen
    folders, and the save form for a new snapshot.

    It never calls the controller: it stores a request code and sends a
    change message (0 mix snapshot loaded, 1 recall snapshot loaded,
    2 folder chooser closed, 3 back from the form). */
class FileViewComponent : public juce::Component,
                          public juce::ChangeBroadcaster
{
public:
    enum SnapshotPageRequest { mixSnapshotLoaded = 0, recallSnapshotLoaded = 1, folderChosen = 2, formClosed = 3 };

    FileViewComponent();
    ~FileViewComponent() override;

    /** List mode (true) of the kind, or the save form (false), filled from the mix snapshot for the mix kind. */
    void setMode (bool showList, bool mixKind);
    /** The page follows the console type: recall snapshots only on types 0 and 1. */
    void setConsoleType (int type);
    void setRecallSnapFolder (const juce::String& path);
    void setMixSnapFolder (const juce::String& path);
    /** Makes received dump values (10 floats a row) the current recall snapshot in
        target.json; false when the file could not be written (the old one is kept). */
    bool buildReceivedSnapshot (const juce::Array<float>& receivedValues);

    void refreshRecallList();
    void refreshMixList();
    void updateFolderState();
    /** Opens the folder chooser for the shown kind; always ends with request 2. */
    void chooseFolder();

    void paint (juce::Graphics&) override;
    void resized() override;

    bool showList = true;
    int requestCode = 0;
    /** The kind shown: true mix snapshots, false recall snapshots. */
    bool mixKind = false;
    static constexpr int noConsoleType = std::numeric_limits<int>::min();
    /** Last console type given; starts at a value no type has, so the first call takes effect. */
    int consoleType = noConsoleType;

    juce::OwnedArray<juce::Label> folderLabels;
    juce::TextButton folderButton { "Set Folder Location" };
    juce::ComboBox kindSelector;
    juce::Viewport recallViewport, mixViewport;
    FilesListComponent recallList, mixList;
    SaveSnapComponent saveForm;
    juce::StringArray mixFiles, recallFiles;
    /** The two snapshot folders as full path texts (as stored in the settings file). */
    juce::String recallFolder, mixFolder;
    juce::File recallCurrentFile, mixCurrentFile;
    ComboBoxLookAndFeel comboStyle;
    SaveButtonLookAndFeel buttonStyle;

    /** Asks the user for a folder and hands the answer (no file on cancel) to the callback:
        the framework's folder chooser; tests answer in its place. */
    std::function<void (std::function<void (const juce::File&)>)> askForFolder;

private:
    void kindChanged();
    void saveRecallSnapshot (const juce::String& text, const juce::String& typedName);
    void saveMixSnapshot (const juce::String& text, const juce::String& typedName);
    enum class SnapshotWrite { failed, savedOnly, savedAndCurrent };
    /** Writes a saved snapshot and copies it over the current file of its kind; tells the user what failed. */
    SnapshotWrite writeSnapshotFile (const juce::String& text, const juce::String& typedName, const juce::File& currentFile);
    void sendRequest (int code);
    void updateFolderLabel (juce::Label& label, const juce::String& path);

    PageTooltips tooltips { *this };
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileViewComponent)
};
