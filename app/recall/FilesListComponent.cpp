/*
 * Shows one row per snapshot path in files, with its title, artist, date and comments, a Load
 * button and a delete button, and copies a chosen snapshot over currentFile. drawRows rebuilds
 * every child from files and must follow any change to files; paint and resized read the same
 * files and find rows by position. loadedRow marks the row whose content matches currentFile, and
 * onLoad is called only after a copy that actually took. unsavedChanges, set by the owner, makes a
 * load ask the user first.
 */
#include "recall/FilesListComponent.h"
#include "recall/SnapshotFiles.h"
#include "recall/RecallArtwork.h"
#include "common/BoundedJsonReader.h"

namespace
{
const juce::Colour loadedColour (0xffffa500);

} // namespace

FilesListComponent::FilesListComponent()
{
    drawRows();
}

void FilesListComponent::drawRows()
{
    deleteButtons.clear();
    loadButtons.clear();
    rowLabels.clear();

    for (int row = 0; row < files.size(); ++row)
    {
        // Each file is read fresh with a size bound; a key the document lacks shows as empty text.
        const auto document = BoundedJsonReader::readFile (juce::File (files[row]), SnapshotFiles::maxSnapshotBytes);
        // Four labels per row, always in this order; resized finds them at index 4 × row + d.
        for (auto* key : { "title", "artist", "date", "comments" })
        {
            auto* label = rowLabels.add (new juce::Label());
            label->setText (document[key].toString(), juce::dontSendNotification);
            label->setColour (juce::Label::textColourId, juce::String (key) == "title" ? juce::Colour (0xffff8010)
                                                                                        : juce::Colours::white);
            addAndMakeVisible (label);
        }

        auto* load = loadButtons.add (new juce::TextButton ("Load"));
        load->setTooltip ("Load file for recall");
        load->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
        // The row index is captured by value, so each button stays tied to its position; every
        // change to files rebuilds the buttons.
        load->onClick = [this, row] { loadClicked (row); };
        addAndMakeVisible (load);

        auto* remove = deleteButtons.add (new juce::ImageButton());
        const auto icon = RecallArtwork::deleteIcon();
        remove->setImages (false, true, true,
                           icon, 1.0f, juce::Colour (0xffff5000),
                           icon, 1.0f, juce::Colour (0xffff3000),
                           icon, 1.0f, juce::Colour (0xffff7000));
        // The delete rebuilds the rows, this button included, so it runs after the click has returned.
        remove->onClick = [safeThis = juce::Component::SafePointer<FilesListComponent> (this), row]
        {
            juce::MessageManager::callAsync ([safeThis, row]
            {
                if (safeThis != nullptr)
                    safeThis->deleteClicked (row);
            });
        };
        addAndMakeVisible (remove);
    }

    // A rebuild only marks the row that the current file already holds (the last
    // of several); loading it again would make the controller reload that file.
    int matchingRow = -1;
    // The last match wins: if several files match the current file, the later row gets the mark.
    for (int row = 0; row < files.size(); ++row)
        if (SnapshotFiles::sameContent (juce::File (files[row]), currentFile))
            matchingRow = row;
    if (matchingRow >= 0)
        markLoaded (matchingRow);
    else
        clearLoadedMark();

    // Every child was just replaced, so they are laid out again here.
    resized();
}

void FilesListComponent::clearLoadedMark()
{
    for (auto* button : loadButtons)
    {
        button->setButtonText ("Load");
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    }
    loadedRow = -1;
    repaint();
}

void FilesListComponent::markLoaded (int row)
{
    // Clearing resets every button, not only the previously marked one.
    if (loadedRow >= 0)
        clearLoadedMark();
    loadedRow = row;
    // An out-of-range row gives a null button, so no button changes even though loadedRow is set.
    if (auto* button = loadButtons[row])
    {
        button->setButtonText ("Loaded");
        button->setColour (juce::TextButton::textColourOffId, loadedColour);
    }
    repaint();
}

void FilesListComponent::selectFile (int row)
{
    if (! juce::isPositiveAndBelow (row, files.size()))
        return;

    const juce::File source (files[row]);
    // The copy's own result is ignored; comparing the contents afterwards decides the outcome.
    SnapshotFiles::copyOver (source, currentFile);

    // Only a current file that now holds the row's snapshot counts as loaded.
    if (! SnapshotFiles::sameContent (source, currentFile))
    {
        dialogs.tell ("Snapshot not loaded", "The snapshot could not be copied to the current file.");
        return;
    }

    markLoaded (row);
    if (onLoad)
        onLoad();
}

void FilesListComponent::loadClicked (int row)
{
    // Cancel leaves the flag and the current file untouched; confirming clears the flag even if
    // the copy then fails.
    if (unsavedChanges)
    {
        if (! dialogs.ask ("Are you sure to want to load this snapshot?",
                           "You have unsaved changes in the mix page that will be overwitten",
                           "Overwrite", "Cancel"))
            return;
        unsavedChanges = false;
    }
    selectFile (row);
}

void FilesListComponent::deleteClicked (int row)
{
    if (! juce::isPositiveAndBelow (row, files.size()))
        return;
    if (! dialogs.ask ("Delete File", "Are you sure to want to delete this snapshot?", "Delete", "Cancel"))
        return;

    // A file already gone counts as deleted; one that stays keeps its row.
    const juce::File file (files[row]);
    if (! file.deleteFile())
    {
        juce::Logger::writeToLog ("Failed to delete " + file.getFullPathName());
        dialogs.tell ("Snapshot not deleted", "The snapshot file could not be deleted.");
        return;
    }
    // Rows after the removed one move up by one, so drawRows rebuilds every button with its new
    // index.
    files.remove (row);
    drawRows();
}

void FilesListComponent::paint (juce::Graphics& g)
{
    const int width = getWidth();
    if (width <= 0)
        return;

    // Rows use a 912-wide design space scaled by width: each row is 100 units tall, with a 92-unit
    // panel starting 4 units down; at width 456, row 2's panel runs from y 102 to 148.
    const float u = (float) width / 912.0f, w = (float) width;
    static const char* const headings[] = { "Title:", "Artist:", "Date:", "Notes:" };
    for (int i = 0; i < files.size(); ++i)
    {
        g.setColour (juce::Colour (0xff444444));
        g.fillRoundedRectangle (0.0f, (100.0f * (float) i + 4.0f) * u, w, 92.0f * u, 5.0f * u);
        g.setColour (juce::Colours::white);
        g.setFont (15.0f * u);
        for (int d = 0; d < 4; ++d)
            g.drawText (headings[d], juce::Rectangle<float> (10.0f * u, (100.0f * (float) i + 10.0f + 20.0f * (float) d) * u, 45.0f * u, 20.0f * u),
                        juce::Justification::centredLeft, true);
    }
    if (loadedRow >= 0)
    {
        g.setColour (loadedColour);
        g.drawRoundedRectangle (2.0f * u, (100.0f * (float) loadedRow + 4.0f) * u, w - 4.0f * u, 92.0f * u, 5.0f * u, 2.0f * u);
    }
}

void FilesListComponent::resized()
{
    const int width = getWidth();
    const int rows = files.size();
    // Does nothing unless the child counts match files, for example when files changed but
    // drawRows has not yet run.
    if (rows == 0 || width <= 0 || rowLabels.size() != 4 * rows || loadButtons.size() != rows || deleteButtons.size() != rows)
        return;

    const float u = (float) width / 912.0f, w = (float) width;
    for (int i = 0; i < rows; ++i)
    {
        const float top = 100.0f * (float) i;
        for (int d = 0; d < 4; ++d)
        {
            auto* label = rowLabels[4 * i + d];
            label->setFont (juce::Font (15.0f * u, juce::Font::bold));
            label->setBounds (juce::Rectangle<float> (50.0f * u, (top + 10.0f + 20.0f * (float) d) * u, w - 250.0f * u, 20.0f * u).toNearestInt());
        }
        loadButtons[i]->setBounds (juce::Rectangle<float> (w - 200.0f * u, (top + 40.0f) * u, 80.0f * u, 30.0f * u).toNearestInt());
        deleteButtons[i]->setBounds (juce::Rectangle<float> (w - 75.0f * u, (top + 43.0f) * u, 22.0f * u, 22.0f * u).toNearestInt());
    }
}
