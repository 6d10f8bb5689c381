#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "recall/SnapshotDialogs.h"

/** The save form of the snapshot page: file name, title, artist, customer,
    producer and notes of a new recall or mix snapshot. It checks the input,
    asks before replacing a file, builds the snapshot document and hands its
    text to the page, which writes it. It also keeps what goes into the
    document without being typed: the last received recall targets, and the
    mix titles and mix data handed over by the controller. */
class SaveSnapComponent : public juce::Component
{
public:
    enum FieldIndex { fileNameField = 0, titleField, artistField, customerField, producerField, notesField, fieldCount };

    SaveSnapComponent();
    ~SaveSnapComponent() override;

    /** Texts and headings for the current kind (mix or recall). */
    void setPageLayout();
    /** Fills the fields from formSourceFile (empty when it is "untitled.json"). */
    void loadSnapshotIntoForm();
    /** Builds the document, hands it to onRecallSave / onMixSave, empties the form. */
    void writeSnapshotJson();
    /** The Save button: checks the fields and the folder, asks before replacing, saves. */
    void saveClicked();
    /** Empties every field and gives the starred labels their normal colour. */
    void clearFields();

    /** The document writeSnapshotJson would save now. */
    juce::var buildSnapshot() const;
    /** The file a save would write, or an invalid file when the folder or name is unusable. */
    juce::File targetFileFor (const juce::String& typedName) const;

    void resized() override;

    std::function<void (const juce::String& snapshotText, const juce::String& typedName)> onRecallSave, onMixSave;
    std::function<void()> onBack;

    /** Target table of the last recall dump (empty until one arrives). */
    juce::Array<juce::var> recallData;
    /** JSON text of the mix data array the controller wrote last (empty until then). */
    juce::String mixDataText;
    /** The mix page's scene title list and title rows, stored before the mix form opens. */
    juce::StringArray titles;
    juce::Array<juce::StringArray> titleRows;

    juce::OwnedArray<juce::TextEditor> fields;
    juce::OwnedArray<juce::Label> fieldLabels;
    juce::OwnedArray<juce::TextButton> buttons;

    juce::File recallFolder, mixFolder;
    /** Current recall snapshot ("target.json"). */
    juce::File recallCurrentFile;
    /** Current mix snapshot ("mixTarget.json"): its titles and data go into a recall snapshot. */
    juce::File mixCurrentFile;
    /** The snapshot the form is filled from ("mixTarget.json"). */
    juce::File formSourceFile;

    juce::Path backShape;
    juce::ShapeButton backButton { "back", juce::Colour (0xffffffff), juce::Colour (0xfff5f5f5), juce::Colour (0xffd3d3d3) };
    bool mixKind = false;
    int consoleType = 0;
    SnapshotDialogs dialogs = SnapshotDialogs::modalBoxes();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveSnapComponent)
};
