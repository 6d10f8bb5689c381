/*
 * Runs the snapshot page: a recall list and a mix list each backed by a folder, a kind selector
 * choosing which list shows, a folder button, and the save form that writes new snapshots. Each
 * list is rebuilt from its folder path by its refresh method, which also updates that folder's
 * label and hands the folder to the save form. updateFolderState then shows the label and messages
 * for the shown kind. mixKind is the shared state that picks the shown list, the folder chooser's
 * target and the form's kind, and setMode, setConsoleType and kindChanged each rewrite it.
 */
#include "recall/FileViewComponent.h"
#include "recall/SnapshotFiles.h"
#include "common/PlatformPaths.h"
#include "common/SafeFileWriter.h"

namespace
{
// Indexes into folderLabels; they must match the order in which the constructor adds the label
// texts.
enum LabelIndex { mixFolderLabel = 0, recallFolderLabel = 1, emptyFolderLabel = 2, noFolderLabel = 3 };
// Item ids for kindSelector; JUCE combo boxes reserve id 0 for no selection, so the ids start at
// 1.
enum KindId { recallKindId = 1, mixKindId = 2 };
} // namespace

FileViewComponent::FileViewComponent()
{
    const auto defaults = PlatformPaths::defaultFilesFolder();
    recallCurrentFile = defaults.getChildFile ("target.json");
    mixCurrentFile = defaults.getChildFile ("mixTarget.json");

    // Four labels in LabelIndex order, all hidden until updateFolderState shows them; the two
    // folder labels stay empty until a real folder is set, and kindChanged reads that emptiness to
    // pick the button text.
    for (auto* text : { "", "", "Nothing's here. Create snapshots or choose another folder", "No snapshot folder chosen" })
    {
        auto* label = folderLabels.add (new juce::Label ({}, text));
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        addChildComponent (label);
    }
    folderLabels[mixFolderLabel]->setJustificationType (juce::Justification::centredRight);
    folderLabels[recallFolderLabel]->setJustificationType (juce::Justification::centredRight);

    folderButton.setLookAndFeel (&buttonStyle);
    folderButton.onClick = [this] { chooseFolder(); };
    addAndMakeVisible (folderButton);

    kindSelector.setLookAndFeel (&comboStyle);
    kindSelector.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff000000));
    kindSelector.addItem ("Mix Snapshots", mixKindId);
    kindSelector.addItem ("Recall Snapshots", recallKindId);
    kindSelector.onChange = [this] { kindChanged(); };
    addAndMakeVisible (kindSelector);

    recallList.currentFile = recallCurrentFile;
    mixList.currentFile = mixCurrentFile;
    recallList.onLoad = [this] { sendRequest (recallSnapshotLoaded); };
    mixList.onLoad = [this] { sendRequest (mixSnapshotLoaded); };
    for (auto* viewport : { &recallViewport, &mixViewport })
    {
        viewport->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xfff17a26));
        addAndMakeVisible (viewport);
    }
    // false: the lists are members of this page, so the viewports must not delete them.
    recallViewport.setViewedComponent (&recallList, false);
    mixViewport.setViewedComponent (&mixList, false);

    saveForm.mixCurrentFile = mixCurrentFile;
    saveForm.formSourceFile = mixCurrentFile;
    saveForm.recallCurrentFile = recallCurrentFile;
    saveForm.onBack = [this] { sendRequest (formClosed); };
    saveForm.onRecallSave = [this] (const juce::String& text, const juce::String& name) { saveRecallSnapshot (text, name); };
    saveForm.onMixSave = [this] (const juce::String& text, const juce::String& name) { saveMixSnapshot (text, name); };
    saveForm.setPageLayout();
    addChildComponent (saveForm);

    // The chooser is kept as a member because launchAsync returns at once and the chooser must
    // outlive its dialog; a cancel hands on a default File.
    askForFolder = [this] (std::function<void (const juce::File&)> done)
    {
        chooser = std::make_unique<juce::FileChooser> ("Choose folder",
                                                       juce::File::getSpecialLocation (juce::File::userHomeDirectory), "*.json");
        chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                              [done] (const juce::FileChooser& fc) { done (fc.getResult()); });
    };

    // Asynchronous, so kindChanged runs after construction; setConsoleType relies on this pending
    // first selection.
    kindSelector.setSelectedId (recallKindId, juce::sendNotificationAsync);
}

FileViewComponent::~FileViewComponent()
{
    // The styles are declared after these controls and are therefore destroyed before them;
    // detaching first stops the controls from keeping pointers to destroyed look-and-feels.
    folderButton.setLookAndFeel (nullptr);
    kindSelector.setLookAndFeel (nullptr);
}

void FileViewComponent::sendRequest (int code)
{
    // The code is stored before the message; change messages are delivered later and merged, so a
    // listener sees only the last code if two requests arrive before it runs.
    requestCode = code;
    sendChangeMessage();
}

//==============================================================================
void FileViewComponent::setMode (bool shouldShowList, bool shouldShowMix)
{
    showList = shouldShowList;
    mixKind = shouldShowMix;
    saveForm.mixKind = mixKind;
    saveForm.setPageLayout();
    // The form and the lists never show together, and the form's fields are cleared on every
    // switch of mode.
    saveForm.setVisible (! showList);
    saveForm.clearFields();
    kindSelector.setVisible (showList);

    if (showList)
    {
        kindSelector.setSelectedId (mixKind ? mixKindId : recallKindId, juce::sendNotificationAsync);
        recallViewport.setVisible (! mixKind);
        mixViewport.setVisible (mixKind);
        updateFolderState();
    }
    else
    {
        recallViewport.setVisible (false);
        mixViewport.setVisible (false);
        updateFolderState();
        // Only the mix form is prefilled from a snapshot; the recall form starts with cleared
        // fields.
        if (mixKind)
            saveForm.loadSnapshotIntoForm();
    }
}

void FileViewComponent::setConsoleType (int type)
{
    // The form gets the type even when it is unchanged; buildReceivedSnapshot writes this value
    // into received snapshots.
    saveForm.consoleType = type;
    if (type == consoleType)
        return;
    // True only on the first call, because consoleType starts at noConsoleType.
    const bool firstType = consoleType == noConsoleType;
    consoleType = type;
    kindSelector.setEnabled (true);

    // On types 0 and 1 both kinds stay selectable; a new type shows the mix list unless the form
    // is open.
    if (type == 0 || type == 1)
    {
        if (! saveForm.isVisible())
        {
            recallViewport.setVisible (false);
            mixViewport.setVisible (true);
            mixKind = true;
            updateFolderState();
            // The selector names the list shown, so the folder button sets that list's folder.
            // The first type given leaves it alone: the page's own first selection, still on
            // its way, decides what a start shows.
            if (! firstType)
                kindSelector.setSelectedId (mixKindId, juce::sendNotificationAsync);
        }
        // The recall list is reread even while the form is open, so it is current when the list
        // view returns.
        refreshRecallList();
        return;
    }

    // Recall snapshots exist only for the console families that report recall values.
    mixKind = true;
    saveForm.mixKind = true;
    saveForm.setPageLayout();
    if (! saveForm.isVisible())
    {
        recallViewport.setVisible (false);
        mixViewport.setVisible (true);
        updateFolderState();
    }
    // Unlike the branch above, this selection is sent even for the first type, so a start on such
    // a type ends on the mix list.
    kindSelector.setSelectedId (mixKindId, juce::sendNotificationAsync);
    kindSelector.setEnabled (false);
}

void FileViewComponent::kindChanged()
{
    // Runs after every selector change, including the asynchronous ones from the constructor,
    // setMode and setConsoleType.
    const bool recallSelected = kindSelector.getSelectedId() == recallKindId;
    // While the form is open, only the button text follows the selector; mixKind keeps the value
    // setMode gave the form.
    if (! saveForm.isVisible())
    {
        recallViewport.setVisible (recallSelected);
        mixViewport.setVisible (! recallSelected);
        mixKind = ! recallSelected;
        updateFolderState();
    }
    const auto& shownLabel = *folderLabels[recallSelected ? recallFolderLabel : mixFolderLabel];
    // For example, recall selected with an empty recall label gives "Set Folder Location".
    folderButton.setButtonText (shownLabel.getText().isNotEmpty() ? "Change Folder Location" : "Set Folder Location");
}

//==============================================================================
void FileViewComponent::updateFolderLabel (juce::Label& label, const juce::String& path)
{
    // A path that is not an existing folder leaves both the label and the button text unchanged.
    const auto folder = SnapshotFiles::folderFromPath (path);
    if (! folder.isDirectory())
        return;

    juce::StringArray parts;
    auto part = folder;
    // Collects at most the last three path parts, stopping early at the root, whose parent is
    // itself; for example /home/u/snaps/mix gives "(u/snaps/mix)".
    for (int i = 0; i < 3 && part != part.getParentDirectory(); ++i, part = part.getParentDirectory())
        parts.insert (0, part.getFileName());
    label.setText ("(" + parts.joinIntoString ("/") + ")", juce::dontSendNotification);
    if (folderButton.getButtonText() != "Change Folder Location")
        folderButton.setButtonText ("Change Folder Location");
}

void FileViewComponent::setRecallSnapFolder (const juce::String& path)
{
    recallFolder = path;
    refreshRecallList();
}

void FileViewComponent::setMixSnapFolder (const juce::String& path)
{
    mixFolder = path;
    refreshMixList();
}

void FileViewComponent::refreshRecallList()
{
    const auto folder = SnapshotFiles::folderFromPath (recallFolder);
    recallFiles = SnapshotFiles::readSnapshotFolder (folder, false);
    recallList.files = recallFiles;
    recallList.drawRows();
    updateFolderLabel (*folderLabels[recallFolderLabel], recallFolder);
    // resized gives the list a height for its new row count, so the viewport scrolls the right
    // distance.
    resized();
    saveForm.recallFolder = folder;
}

void FileViewComponent::refreshMixList()
{
    const auto folder = SnapshotFiles::folderFromPath (mixFolder);
    mixFiles = SnapshotFiles::readSnapshotFolder (folder, true);
    mixList.files = mixFiles;
    mixList.drawRows();
    updateFolderLabel (*folderLabels[mixFolderLabel], mixFolder);
    resized();
    saveForm.mixFolder = folder;
}

void FileViewComponent::updateFolderState()
{
    folderLabels[mixFolderLabel]->setVisible (mixKind);
    folderLabels[recallFolderLabel]->setVisible (! mixKind);

    if (! showList)
    {
        folderLabels[emptyFolderLabel]->setVisible (false);
        folderLabels[noFolderLabel]->setVisible (false);
        return;
    }

    // The shown kind's folder picks the message: "no folder" when it does not exist, "empty" when
    // it exists but holds no snapshots.
    const bool folderExists = SnapshotFiles::folderFromPath (mixKind ? mixFolder : recallFolder).isDirectory();
    const auto& shownFiles = mixKind ? mixFiles : recallFiles;
    folderLabels[emptyFolderLabel]->setVisible (folderExists && shownFiles.isEmpty());
    folderLabels[noFolderLabel]->setVisible (! folderExists);
}

void FileViewComponent::chooseFolder()
{
    askForFolder ([this] (const juce::File& chosen)
    {
        // A cancel sets nothing but still sends folderChosen, so the owner always learns that the
        // chooser closed.
        if (chosen != juce::File())
        {
            if (mixKind)
                setMixSnapFolder (chosen.getFullPathName());
            else
                setRecallSnapFolder (chosen.getFullPathName());
            updateFolderState();
        }
        sendRequest (folderChosen);
    });
}

//==============================================================================
bool FileViewComponent::buildReceivedSnapshot (const juce::Array<float>& receivedValues)
{
    // The converted table is also handed to the form as its recall data before the current file is
    // written.
    const auto table = SnapshotFiles::convertReceivedValues (receivedValues);
    saveForm.recallData = table;
    return SafeFileWriter::writeText (recallCurrentFile,
                               SafeFileWriter::jsonText (SnapshotFiles::receivedSnapshot (table, saveForm.consoleType)));
}

FileViewComponent::SnapshotWrite FileViewComponent::writeSnapshotFile (const juce::String& text, const juce::String& typedName,
                                                                       const juce::File& currentFile)
{
    // Nothing is deleted beforehand: a failed write keeps the old file and the current snapshot.
    const auto target = saveForm.targetFileFor (typedName);
    // An invalid target from the form ends the same way as a failed write: the user is told and
    // nothing else changes.
    if (target == juce::File() || ! SafeFileWriter::writeText (target, text))
    {
        saveForm.dialogs.tell ("Snapshot not saved", "The snapshot file could not be written.");
        return SnapshotWrite::failed;
    }
    // savedOnly means the new file is in the folder but the current file still holds the previous
    // snapshot, so callers send no load request.
    if (! SnapshotFiles::copyOver (target, currentFile))
    {
        saveForm.dialogs.tell ("Snapshot not loaded", "The snapshot was saved but could not be made the current snapshot.");
        return SnapshotWrite::savedOnly;
    }
    return SnapshotWrite::savedAndCurrent;
}

void FileViewComponent::saveRecallSnapshot (const juce::String& text, const juce::String& typedName)
{
    const auto written = writeSnapshotFile (text, typedName, recallCurrentFile);

    // The page returns to the recall list and rereads the folder whatever the outcome, so a file
    // that was written shows up.
    setMode (true, false);
    setRecallSnapFolder (recallFolder);
    repaint();
    if (written == SnapshotWrite::savedAndCurrent)
        sendRequest (recallSnapshotLoaded);
}

void FileViewComponent::saveMixSnapshot (const juce::String& text, const juce::String& typedName)
{
    const auto written = writeSnapshotFile (text, typedName, mixCurrentFile);
    // The scenes stored since the last snapshot are safe once the snapshot file holds them,
    // even if it could not become the current file.
    if (written != SnapshotWrite::failed)
        mixList.unsavedChanges = false;

    // The mix folder is reread before setMode switches to the list; both save paths end on a list
    // that includes any new file.
    setMixSnapFolder (mixFolder);
    setMode (true, true);
    repaint();
    if (written == SnapshotWrite::savedAndCurrent)
        sendRequest (mixSnapshotLoaded);
}

//==============================================================================
void FileViewComponent::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (juce::Colours::black);
    // Panel inset by a fortieth of the width on each side; at width 1024 it starts at x 25.6, y
    // 22, is 972.8 wide and has a corner radius of 10.
    const auto panel = juce::Rectangle<float> (w / 40, 22 * w / 1024, w - w / 20, h - 44 * w / 1024);
    g.setColour (juce::Colour (0xff222222));
    g.fillRoundedRectangle (panel, 10 * w / 1024);
    g.setColour (juce::Colour (0xfff5f5f5));
    g.drawRoundedRectangle (panel, 10 * w / 1024, 1.0f);
}

void FileViewComponent::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Skipped before the first real size; a zero scale would give zero fonts and empty bounds.
    if (w <= 0 || h <= 0)
        return;

    auto place = [] (juce::Component& c, float x, float y, float width, float height)
    {
        c.setBounds (juce::Rectangle<float> (x, y, width, height).toNearestInt());
    };
    // Layout uses a 1024 × 672 design space scaled per axis; at 2048 × 672 the viewports are 1840
    // wide at x 100.
    const float sx = w / 1024.0f, sy = h / 672.0f;

    for (auto* viewport : { &recallViewport, &mixViewport })
        place (*viewport, 50 * sx, 115 * sy, 920 * sx, 530 * sy);
    // List height is 100 × sx per file, for example 500 for 5 files at sx 1; the list itself lays
    // out rows from its own width.
    recallList.setSize (recallViewport.getWidth() - recallViewport.getScrollBarThickness(),
                        (int) ((float) recallList.files.size() * 100 * sx));
    mixList.setSize (mixViewport.getWidth() - mixViewport.getScrollBarThickness(),
                     (int) ((float) mixList.files.size() * 100 * sx));

    place (folderButton, 770 * sx, 50 * sy, 200 * sx, 40 * sy);
    place (kindSelector, 50 * sx, 40 * sy, 210 * sx, 50 * sy);

    const float font = 16 * sx;
    // Both folder labels take the width of the longer text at half a font size per character and
    // end at the folder button's left edge; 20 characters at sx 1 give width 160 starting at x
    // 610.
    const float labelWidth = juce::jmax ((float) folderLabels[recallFolderLabel]->getText().length(),
                                         (float) folderLabels[mixFolderLabel]->getText().length()) * font / 2;
    for (auto index : { mixFolderLabel, recallFolderLabel })
    {
        folderLabels[index]->setFont (font);
        place (*folderLabels[index], 770 * sx - labelWidth, 50 * sy, labelWidth, 40 * sy);
    }
    folderLabels[emptyFolderLabel]->setFont (font);
    place (*folderLabels[emptyFolderLabel], 300 * sx, 270 * sy, w / 2, 100 * sy);
    folderLabels[noFolderLabel]->setFont (font);
    place (*folderLabels[noFolderLabel], 400 * sx, 270 * sy, w / 2, 30 * sy);
    // The form covers the left half of the page at full height.
    place (saveForm, 0, 0, w / 2, h);
}
