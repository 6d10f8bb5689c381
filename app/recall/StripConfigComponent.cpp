/*
 * StripComponent edits the console layout as rows of a first strip, a last strip and a module.
 * Only the last row's end strip can be typed. The config file stores one module key per strip.
 * loadStripLayout groups runs of equal keys into rows, and saveStripLayout expands the rows back,
 * writes them and reloads. savedModules keeps the per-strip keys as loaded, and matchesSaved
 * compares the rows against it to report through onLayoutChanged whether the layout has unsaved
 * changes.
 */
#include "recall/StripConfigComponent.h"
#include "recall/ConsoleModels.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeFileWriter.h"

namespace
{
const char* const moduleKeys[] = {
    "SL611GSSL4k_black", "SL611GSSL4k_brown", "SL611GSSL4k_orange", "SL611GSSL4k_pink", "SL611SSSL4k_stereo",
    "SL611VSSL6k_black", "SL611VSSL6k_brown", "SL611VSSL6k_orange", "SL611VSSL6k_pink", "SL611SSSL6k_stereo",
    "SL611GSSL8k_black", "SL611GSSL8k_brown", "SL611GSSL8k_orange", "SL611GSSL8k_pink", "SL611SSSL8k_stereo",
    "SL911JSSL9k", "SL911JSSL9k_stereo"
};

juce::File fileFromPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

StripComponent::StripComponent()
{
    // Ids start at 1 so they match the combo box item ids, where 0 means no selection.
    for (int id = 1; id <= (int) std::size (moduleKeys); ++id)
    {
        keyToId[moduleKeys[id - 1]] = id;
        idToKey[id] = moduleKeys[id - 1];
    }

    boxStyle.setColour (juce::ComboBox::backgroundColourId, fieldColour);
    for (auto* text : { "-", "+" })
        addAndMakeVisible (rowButtons.add (new juce::TextButton (text)));
    rowButtons[0]->onClick = [this] { removeRowClicked(); };
    rowButtons[1]->onClick = [this] { addRowClicked(); };
}

StripComponent::~StripComponent()
{
    // The boxes and editors point at member look-and-feels; clearing those pointers first means
    // none still refers to a style when it is destroyed.
    for (auto* box : moduleBoxes)
        box->setLookAndFeel (nullptr);
    for (auto* editor : editors)
        editor->setLookAndFeel (nullptr);
}

void StripComponent::setConfigFile (const juce::String& path)
{
    configFile = path;
}

void StripComponent::setConsoleType (int type)
{
    // An unchanged type does nothing. A new type resets the default, reloads and then saves, and
    // the save reloads once more.
    if (type == lastConsoleType)
        return;
    lastConsoleType = type;
    defaultModuleKey = "SL611GSSL4k_black";
    loadStripLayout();
    saveStripLayout();
}

int StripComponent::firstStripOfRow (int row) const
{
    // Editors come in pairs per row: 2*row holds the first strip and 2*row+1 the last. A missing
    // row reads as 0.
    auto* editor = editors[2 * row];
    return editor != nullptr ? editor->getText().getIntValue() : 0;
}

int StripComponent::lastStripOfRow (int row) const
{
    auto* editor = editors[2 * row + 1];
    return editor != nullptr ? editor->getText().getIntValue() : 0;
}

void StripComponent::setRemoveEnabled (bool enabled)
{
    rowButtons[0]->setEnabled (enabled);
    rowButtons[0]->setAlpha (enabled ? 1.0f : 0.5f);
}

void StripComponent::addRow (int firstStrip, int lastStrip, int moduleId)
{
    // Only the newest row's end strip stays editable, so the rows remain contiguous.
    if (! editors.isEmpty())
        editors.getLast()->setEnabled (false);

    auto* first = editors.add (new juce::TextEditor());
    addAndMakeVisible (first);
    first->setText (juce::String (firstStrip), true);
    first->setEnabled (false);
    first->setColour (juce::TextEditor::backgroundColourId, fieldColour);
    first->setLookAndFeel (&editorStyle);

    auto* last = editors.add (new juce::TextEditor());
    addAndMakeVisible (last);
    last->setInputRestrictions (3, "0123456789");
    last->addListener (this);
    last->setColour (juce::TextEditor::backgroundColourId, fieldColour);
    last->setLookAndFeel (&editorStyle);
    // The text is set before onTextChange is assigned, so building a row does not report a layout
    // change.
    last->setText (juce::String (lastStrip), true);
    last->onTextChange = [this] { if (onLayoutChanged) onLayoutChanged (true); };

    auto* box = moduleBoxes.add (new juce::ComboBox());
    box->setLookAndFeel (&boxStyle);
    box->setColour (juce::ComboBox::backgroundColourId, fieldColour);
    addAndMakeVisible (box);
    fillModuleList (*box);
    // The asynchronous notification arrives after onChange is assigned below, so the handler can
    // still see the initial selection.
    box->setSelectedId (moduleId, juce::sendNotificationAsync);
    rowKeys.add (idToKey[moduleId]);
    box->onChange = [this, box]
    {
        // Only a picked module replaces the row's key; a box showing no item keeps it.
        const int row = moduleBoxes.indexOf (box);
        if (row >= 0 && box->getSelectedId() != 0)
            rowKeys.set (row, idToKey[box->getSelectedId()]);
        if (onLayoutChanged)
            onLayoutChanged (! matchesSaved());
    };

    // Each row has two labels, "to" after the first strip and "of" after the last, kept in the
    // same pairs as the editors.
    for (auto* text : { "to   ", "of   " })
        addAndMakeVisible (rowLabels.add (new juce::Label ({}, text)));

    // With a single row, removing is disabled.
    setRemoveEnabled (moduleBoxes.size() > 1);
}

void StripComponent::addLoadedRow (int firstStrip, int lastStrip, const juce::String& key)
{
    const int id = keyToId[key];
    addRow (firstStrip, lastStrip, id);
    // Overwrites the key derived from the id, so a key outside the list survives. If the id is not
    // in the box's list, the box shows the key as text.
    rowKeys.set (rowKeys.size() - 1, key);
    auto* box = moduleBoxes.getLast();
    if (box->indexOfItemId (id) < 0)
        box->setText (key, juce::dontSendNotification);
}

void StripComponent::loadStripLayout()
{
    for (auto* box : moduleBoxes)
        box->setLookAndFeel (nullptr);
    for (auto* editor : editors)
        editor->setLookAndFeel (nullptr);
    editors.clear();
    moduleBoxes.clear();
    rowLabels.clear();
    rowKeys.clear();

    const auto keys = StripLayoutFile::layoutKeys (BoundedJsonReader::readFile (fileFromPath (configFile)));
    const int n = keys.size();

    // Runs of equal keys become rows: keys A, A, B give rows 1–2 A and 3–3 B. One or two keys give
    // a single default row 1..n, and none gives 1..maxStrips.
    if (n >= 3)
    {
        int groupStart = 0;
        for (int i = 1; i <= n; ++i)
        {
            if (i == n || keys[i] != keys[groupStart])
            {
                addLoadedRow (groupStart + 1, i, keys[groupStart]);
                groupStart = i;
            }
        }
    }
    else if (n >= 1)
        addRow (1, n, keyToId[defaultModuleKey]);
    else
        addRow (1, maxStrips, keyToId[defaultModuleKey]);

    // Rebuilt from the rows just created, so right after a load the layout matches what was saved.
    savedModules.clear();
    for (int row = 0; row < rowCount(); ++row)
        for (int s = firstStripOfRow (row); s <= lastStripOfRow (row); ++s)
            savedModules.add (rowKeys[row]);

    resized();
}

void StripComponent::saveStripLayout()
{
    juce::StringArray keysPerStrip;
    for (int row = 0; row < rowCount(); ++row)
    {
        const auto key = rowKeys[row];
        // Strips past maxStrips are not written.
        for (int j = firstStripOfRow (row); j <= lastStripOfRow (row) && j <= maxStrips; ++j)
            keysPerStrip.add (key);
    }

    const auto file = fileFromPath (configFile);
    if (file != juce::File())
        SafeFileWriter::writeText (file, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keysPerStrip)));
    // Reloading regroups the rows, for example merging neighbours with equal modules, and
    // refreshes savedModules; when no file was written it rereads the old one.
    loadStripLayout();
}

bool StripComponent::matchesSaved() const
{
    // The strip count must match the saved count before comparing each key; the s < 1 check stops
    // a bad first strip from indexing savedModules.
    if (rowCount() == 0 || lastStripOfRow (rowCount() - 1) != savedModules.size())
        return false;
    for (int row = 0; row < rowCount(); ++row)
        for (int s = firstStripOfRow (row); s <= lastStripOfRow (row); ++s)
            if (s < 1 || rowKeys[row] != savedModules[s - 1])
                return false;
    return true;
}

void StripComponent::addRowClicked()
{
    const int v = rowCount() > 0 ? lastStripOfRow (rowCount() - 1) : 0;
    // The new row covers only the next strip and starts on item id 1, the first module in the
    // list.
    addRow (v + 1, v + 1, 1);
    setRemoveEnabled (true);
    resized();
    if (onRowsChanged)
        onRowsChanged();
}

void StripComponent::removeRowClicked()
{
    if (rowCount() <= 1)
        return;

    // Each row owns two editors and two labels, removed as pairs before its box and key.
    for (int i = 0; i < 2; ++i)
    {
        editors.getLast()->setLookAndFeel (nullptr);
        editors.removeLast();
        rowLabels.removeLast();
    }
    moduleBoxes.getLast()->setLookAndFeel (nullptr);
    moduleBoxes.removeLast();
    rowKeys.remove (rowKeys.size() - 1);
    // The new last row's end strip becomes editable again.
    editors.getLast()->setEnabled (true);
    resized();

    if (onLayoutChanged)
        onLayoutChanged (! matchesSaved());
    if (rowCount() == 1)
        setRemoveEnabled (false);
    if (onRowsChanged)
        onRowsChanged();
}

void StripComponent::textEditorFocusLost (juce::TextEditor&)
{
    if (rowCount() == 0)
        return;

    auto* last = editors.getLast();
    const int first = firstStripOfRow (rowCount() - 1);
    // Keeps the last row from ending before it starts. With a first strip of 9, typing 5 or
    // clearing the field gives 9; a span of maxStrips or more is cut to first + maxStrips - 1.
    if (last->getText().isEmpty() || last->getText().getIntValue() <= first)
        last->setText (juce::String (first), true);
    if (last->getText().getIntValue() - first >= maxStrips)
        last->setText (juce::String (first + maxStrips - 1), true);
}

void StripComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    if (W < 1 || H < 1)
        return;

    const int rows = rowCount();
    const float font = 18.0f * (float) W / 950.0f;
    for (int r = 0; r < rows; ++r)
    {
        // Equals H*r/rows, spacing the rows evenly down the height.
        const int y = 53 * H * r / (53 * rows);
        editors[2 * r]->setBounds (W / 20, y, W / 10, W / 30);
        editors[2 * r + 1]->setBounds (W / 5, y, W / 10, W / 30);
        for (int i = 0; i < 2; ++i)
        {
            editors[2 * r + i]->setFont (font);
            editors[2 * r + i]->setJustification (juce::Justification::centred);
            editors[2 * r + i]->setIndents (0, 0);
            rowLabels[2 * r + i]->setFont (font);
        }
        rowLabels[2 * r]->setBounds (16 * W / 100, y, W / 20, W / 30);
        rowLabels[2 * r + 1]->setBounds (31 * W / 100, y, W / 25, W / 30);
        moduleBoxes[r]->setBounds (35 * W / 100, y, 22 * W / 100, W / 30);
    }

    const int lastY = rows > 0 ? 53 * H * (rows - 1) / (53 * rows) : 0;
    const int side = 34 * W / 950;
    // The + and − buttons sit level with the last row, beside its module box.
    rowButtons[1]->setBounds (60 * W / 100, lastY, side, side);
    rowButtons[0]->setBounds (60 * W / 100 + 45 * W / 950, lastY, side, side);
}

//==============================================================================
void StripConfigComponent::fillModuleList (juce::ComboBox& box)
{
    // Item ids are 5*section + colour + 1, so 6K Orange is 8, matching the eighth module key. Only
    // ids 1–15 are listed, so keys with higher ids appear as box text.
    static const char* const sections[] = { "4K", "6K", "8K" };
    static const char* const texts[] = { "Black", "Brown", "Orange", "Pink", "Stereo" };
    for (int s = 0; s < 3; ++s)
    {
        box.addSectionHeading (sections[s]);
        for (int i = 0; i < 5; ++i)
            box.addItem (texts[i], 5 * s + i + 1);
    }
}
