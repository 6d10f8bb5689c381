/*
 * Holds the save form for a recall or mix snapshot: six text fields with their labels, a heading
 * label, a back arrow and one Save button. mixKind decides the heading, the destination folder,
 * how the typed name is cleaned, the shape of the document and which save callback gets the text.
 * A click on Save runs saveClicked, which checks the fields, the folder and the name and asks
 * before replacing a file. It then calls writeSnapshotJson, which serialises buildSnapshot, hands
 * the text and the typed name to onRecallSave or onMixSave, and empties the form. The page writes
 * the file itself.
 */
#include "recall/SaveSnapComponent.h"
#include "recall/SnapshotFiles.h"
#include "common/BoundedJsonReader.h"
#include "common/PlatformPaths.h"
#include "common/SafeFileWriter.h"

namespace
{
const juce::Colour normalLabelColour (0xfff5f5f5);
const juce::Colour saveColour (0xffff8010);
const char* const fieldTitles[] = { "File name *", "Title *", "Artist", "Customer", "Producer", "Notes" };
} // namespace

SaveSnapComponent::SaveSnapComponent()
{
    const auto defaults = PlatformPaths::defaultFilesFolder();
    recallCurrentFile = defaults.getChildFile ("target.json");
    mixCurrentFile = defaults.getChildFile ("mixTarget.json");
    formSourceFile = mixCurrentFile;

    for (int i = 0; i < fieldCount; ++i)
    {
        auto* editor = fields.add (new juce::TextEditor());
        editor->setJustification (juce::Justification::centredLeft);
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff111111));
        // No border: the field is its dark box alone, the text kept off its edge by the indents.
        editor->setBorder ({});
        editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (editor);
    }
    // Loops one past fieldCount: labels 0..5 title the fields, and the extra label at index
    // fieldCount (6) is the page heading.
    for (int i = 0; i <= fieldCount; ++i)
    {
        auto* label = fieldLabels.add (new juce::Label());
        label->setColour (juce::Label::textColourId, normalLabelColour);
        addAndMakeVisible (label);
    }

    auto* save = buttons.add (new juce::TextButton ("Save"));
    save->onClick = [this] { saveClicked(); };
    addAndMakeVisible (save);

    addChildComponent (backButton);
    setPageLayout();
}

SaveSnapComponent::~SaveSnapComponent() = default;

void SaveSnapComponent::setPageLayout()
{
    backShape.clear();
    // Two strokes in a 3 by 5.75 box form a left-pointing chevron; setShape scales the path to the
    // button, so only the proportions matter.
    backShape.startNewSubPath (3.0f, 0.0f);
    backShape.lineTo (0.0f, 3.0f);
    backShape.startNewSubPath (0.0f, 2.75f);
    backShape.lineTo (3.0f, 5.75f);
    backButton.setShape (backShape, false, true, false);
    backButton.setOutline (juce::Colours::white, 1.0f);
    backButton.setVisible (true);
    backButton.onClick = [this] { if (onBack) onBack(); };

    // Called again whenever mixKind changes, so the heading follows the current kind.
    fieldLabels[fieldCount]->setText ("Enter details for the current " + juce::String (mixKind ? "mix" : "recall") + " snapshot",
                                      juce::dontSendNotification);
    for (int i = 0; i < fieldCount; ++i)
        fieldLabels[i]->setText (fieldTitles[i], juce::dontSendNotification);

    for (int i = 0; i < fieldCount; ++i)
    {
        // Only the notes field is multi-line, and Return adds a line only there.
        const bool notes = i == notesField;
        fields[i]->setMultiLine (notes, notes);
        fields[i]->setReturnKeyStartsNewLine (notes);
    }
    buttons[0]->setButtonText ("Save");
    buttons[0]->setColour (juce::TextButton::buttonColourId, saveColour);
    buttons[0]->setColour (juce::ComboBox::outlineColourId, saveColour);
    // Re-running the layout applies the fonts and indents to the fields after their line modes are
    // reset.
    resized();
}

void SaveSnapComponent::clearFields()
{
    for (auto* field : fields)
        field->clear();
    // Undoes the highlight that saveClicked gives the two required labels when it refuses to save.
    fieldLabels[fileNameField]->setColour (juce::Label::textColourId, normalLabelColour);
    fieldLabels[titleField]->setColour (juce::Label::textColourId, normalLabelColour);
}

void SaveSnapComponent::loadSnapshotIntoForm()
{
    const auto document = BoundedJsonReader::readFile (formSourceFile, SnapshotFiles::maxSnapshotBytes);
    const auto fileName = document["filename"].toString();
    // Drops the last five characters, the length of ".json", which buildSnapshot appends;
    // "mix1.json" shows as "mix1", and a name of five characters or fewer shows as empty.
    fields[fileNameField]->setText (fileName.length() > 5 ? fileName.dropLastCharacters (5) : juce::String(), false);
    fields[titleField]->setText (document["title"].toString(), false);
    fields[artistField]->setText (document["artist"].toString(), false);
    fields[customerField]->setText (document["customer"].toString(), false);
    fields[producerField]->setText (document["producer"].toString(), false);
    fields[notesField]->setText (document["comments"].toString(), false);

    // The placeholder name leaves the whole form empty, not just the file name.
    if (fileName == "untitled.json")
        clearFields();
}

juce::var SaveSnapComponent::buildSnapshot() const
{
    auto* root = new juce::DynamicObject();
    // The typed text plus ".json" is stored, which is the exact inverse of the trimming in
    // loadSnapshotIntoForm.
    root->setProperty ("filename", fields[fileNameField]->getText() + ".json");
    root->setProperty ("title", fields[titleField]->getText());
    root->setProperty ("artist", fields[artistField]->getText());
    root->setProperty ("customer", fields[customerField]->getText());
    root->setProperty ("producer", fields[producerField]->getText());
    root->setProperty ("date", SnapshotFiles::dateText (juce::Time::getCurrentTime()));
    root->setProperty ("type", consoleType);
    root->setProperty ("comments", fields[notesField]->getText());

    if (mixKind)
    {
        // Flattens the titles into one list: first the title list, then each row in order. With
        // two titles and rows {a,b} and {c}, the list is the two titles followed by a, b, c.
        juce::Array<juce::var> allTitles;
        for (const auto& title : titles)
            allTitles.add (title);
        for (const auto& row : titleRows)
            for (const auto& title : row)
                allTitles.add (title);
        // An empty list becomes a void var. "titles" is still set either way, so isSnapshotOfKind
        // still treats the document as a mix.
        root->setProperty ("titles", allTitles.isEmpty() ? juce::var() : juce::var (allTitles));

        // Mix data is kept as text and parsed only here, so the document holds the parsed array.
        root->setProperty ("data", BoundedJsonReader::parseText (mixDataText, "Mix data"));
    }
    else
    {
        root->setProperty ("data", recallData);
        // A recall snapshot carries the current mix snapshot's titles and data under "mix". They
        // are nested, so the top level still has no "titles" and the document keeps counting as a
        // recall.
        const auto mixSnapshot = BoundedJsonReader::readFile (mixCurrentFile, SnapshotFiles::maxSnapshotBytes);
        auto* mix = new juce::DynamicObject();
        mix->setProperty ("titles", mixSnapshot["titles"]);
        mix->setProperty ("data", mixSnapshot["data"]);
        root->setProperty ("mix", juce::var (mix));
    }
    return juce::var (root);
}

void SaveSnapComponent::writeSnapshotJson()
{
    const auto text = SafeFileWriter::jsonText (buildSnapshot());
    const auto typedName = fields[fileNameField]->getText();
    // A reference to whichever callback matches the kind; the text is built even if no callback is
    // set.
    auto& callback = mixKind ? onMixSave : onRecallSave;
    if (callback)
        callback (text, typedName);
    // The form is emptied even when no callback ran.
    clearFields();
}

juce::File SaveSnapComponent::targetFileFor (const juce::String& typedName) const
{
    // The folder is read again here because targetFileFor is also callable on its own, outside
    // saveClicked.
    const auto folder = mixKind ? mixFolder : recallFolder;
    if (! folder.isDirectory())
        return {};

    // Names are file names, never paths: the cleaning removes every separator.
    const auto name = mixKind ? SnapshotFiles::cleanedMixName (typedName) : SnapshotFiles::cleanedRecallName (typedName);
    if (! SnapshotFiles::isUsableName (name))
        return {};

    // Checks that the file sits directly in the folder; a cleaned name that resolves elsewhere
    // yields an invalid file.
    const auto target = folder.getChildFile (name + ".json");
    if (target.getParentDirectory() != folder)
        return {};
    return target;
}

void SaveSnapComponent::saveClicked()
{
    // Checks run in order: required fields, then folder, then name, then the replace question. The
    // first one that fails shows its notice and stops the save.
    const auto typedName = fields[fileNameField]->getText();
    if (typedName.isEmpty() || fields[titleField]->getText().isEmpty())
    {
        fieldLabels[fileNameField]->setColour (juce::Label::textColourId, saveColour);
        fieldLabels[titleField]->setColour (juce::Label::textColourId, saveColour);
        dialogs.tell ("Empty fields", "You must enter a file name and title");
        return;
    }

    const auto folder = mixKind ? mixFolder : recallFolder;
    // A default File compares equal to juce::File(), which catches a folder that was never chosen.
    if (folder == juce::File() || ! folder.isDirectory())
    {
        dialogs.tell ("No Folder Location", "You must choose a folder location");
        return;
    }

    const auto target = targetFileFor (typedName);
    if (target == juce::File())
    {
        dialogs.tell ("Invalid file name", "The file name cannot be used in the chosen folder");
        return;
    }

    // The question names the file that will be replaced, which may differ from the typed text.
    if (target.exists()
        && ! dialogs.ask ("A file named '" + target.getFileNameWithoutExtension() + "' already exists. Do you want to replace it?",
                          "Replacing it will overwrite its contents.", "Replace", "Cancel"))
        return;

    // Only reached when the file is new or the user chose Replace.
    writeSnapshotJson();
}

void SaveSnapComponent::resized()
{
    // Zero size happens before the first layout; scaling by zero would give empty bounds.
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0 || h <= 0)
        return;

    auto place = [] (juce::Component& c, float x, float y, float width, float height)
    {
        c.setBounds (juce::Rectangle<float> (x, y, width, height).toNearestInt());
    };
    // Everything is laid out on a 512 by 760 design grid and scaled per axis; fonts follow the
    // horizontal scale only.
    const float sx = w / 512.0f, sy = h / 760.0f;

    fieldLabels[fieldCount]->setFont (22.0f * sx);
    place (*fieldLabels[fieldCount], 80 * sx, 40 * sy, 400 * sx, 40 * sy);
    place (backButton, 50 * sx, 50 * sy, 20 * sx, 20 * sy);
    for (int k = 0; k < fieldCount; ++k)
    {
        fieldLabels[k]->setFont (16.0f * sx);
        // Each row is 70 design units tall: the label sits at 100 + 70k and its field at 120 +
        // 70k.
        place (*fieldLabels[k], 50 * sx, (100.0f + 70.0f * (float) k) * sy, 400 * sx, 20 * sy);
        fields[k]->setFont (18.0f * sx);
        const float fieldHeight = k == notesField ? 80 * sy : 40 * sy;
        // The vertical indent is an eighth of the field height, so a 40-unit field has 5 units
        // above its text.
        fields[k]->setIndents ((int) (8 * sx), (int) (fieldHeight / 8));
        // The notes field is 80 units tall at 470 and ends at 550, 20 units above the Save button
        // at 570.
        place (*fields[k], 50 * sx, (k == notesField ? 470.0f : 120.0f + 70.0f * (float) k) * sy, 400 * sx, fieldHeight);
    }
    place (*buttons[0], 50 * sx, 570 * sy, 400 * sx, 40 * sy);
}
