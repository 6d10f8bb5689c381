/*
 * Edits the mix fader layout: fader blocks in cells on a grid seven wide and two high, a row of
 * action buttons, and a toggle between position mode and edit mode. Position mode is for dragging,
 * centring and electrical order; edit mode is for retitling faders and adding fader kinds. Each
 * block's position is its cell. placeBlock moves a block, pushing occupied cells onward and
 * swapping the displaced block into the mover's old cell. refreshBlockStates, run by timer 0, then
 * recomputes covered cells and the used-cell count. loadLayout and saveLayout read and write the
 * layout file, and broadcasts carry requestCode to tell the owner what happened.
 */
#include "mixview/MixEditorComponent.h"
#include "mixview/MixLayoutFile.h"
#include "common/SafeFileWriter.h"

#include <map>

namespace
{
// Indexed by Action. inOrderAction has an empty caption and addKindAction shows "+".
const char* const actionCaptions[] = { "Cancel", "Save", "Electrical Order", "Center", "Reset Labels",
                                       "Add Company Branding", "", "+", "Electrical Config", "Close" };

enum Action { cancelAction = 0, saveAction, electricalOrderAction, centreAction, resetLabelsAction,
              brandingAction, inOrderAction, addKindAction, electricalConfigAction, closeAction };

// Labels the loader reads as built-in kinds, and so never as user-defined ones.
bool isBuiltInLabel (const juce::String& s)
{
    static const juce::StringArray labels { "Input (I)", "Group (G)", "Master (M)", "PVCA (P)", "Hidden (H)",
                                            "I", "G", "M", "P", "N", "H", "Remove" };
    return labels.contains (s);
}
} // namespace

MixEditorComponent::MixEditorComponent (EditorDialogs d) : dialogs (std::move (d))
{
    addKindField.setTextToShowWhenEmpty (" Add Fader Type", juce::Colour (0xfff5f5f5));
    addKindField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff111111));
    addKindField.setJustification (juce::Justification::centredLeft);
    // Pressing return in the field adds the kind, which matters because applyMode keeps the "+"
    // button hidden.
    addKindField.onReturnKey = [this] { runAction (addKindAction); };

    masterFaderField.textField.setText ("0", juce::dontSendNotification);
    masterFaderSwitch.onText = "ON";
    masterFaderSwitch.offText = "OFF";
    // The master fader field is enabled only while the switch is on; the comparison skips
    // redundant setEnabled calls.
    masterFaderSwitch.onStateChange = [this]
    {
        const bool on = masterFaderSwitch.getToggleState();
        if (masterFaderField.isEnabled() != on)
            masterFaderField.setEnabled (on);
    };

    for (int k = 0; k < numBlocks; ++k)
    {
        auto* block = blocks.add (new FaderBlock (k, *this));
        // Block k starts in cell k, so positions begin as one block per cell.
        block->position = k;
        addAndMakeVisible (block);
        block->setAlwaysOnTop (true);
    }

    for (int code = 0; code < 10; ++code)
    {
        auto* button = actionButtons.add (new juce::TextButton (actionCaptions[code]));
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
        // Each button runs its own action code through runAction, which also records it as
        // requestCode.
        button->onClick = [this, code] { runAction (code); };
        addAndMakeVisible (button);
    }
    actionButtons[cancelAction]->setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    actionButtons[saveAction]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xffffa500));
    actionButtons[saveAction]->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    actionButtons[saveAction]->setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    actionButtons[brandingAction]->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xfff17a26));
    actionButtons[brandingAction]->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
    actionButtons[brandingAction]->setColour (juce::TextButton::textColourOffId, juce::Colour (0xfff17a26));
    // These four stay hidden here; applyMode reveals the electrical config and reset labels
    // buttons by mode.
    for (auto code : { resetLabelsAction, inOrderAction, electricalConfigAction, closeAction })
        actionButtons[code]->setVisible (false);

    addAndMakeVisible (addKindField);
    addAndMakeVisible (modeToggle);
    addAndMakeVisible (masterFaderField);
    addAndMakeVisible (masterFaderSwitch);

    modeToggle.onClick = [this] { applyMode(); };
    modeToggle.setToggleState (false, juce::dontSendNotification);
    // Posted: the page enters position mode once the message loop runs. Not
    // triggerClick(): its flash runs a timer that only a paint ends, and this
    // page may stay hidden for the whole session.
    juce::MessageManager::callAsync ([toggle = juce::Component::SafePointer<juce::Button> (&modeToggle)]
    {
        // The SafePointer makes the posted call do nothing if the page has been deleted first.
        // Changing the toggle with sendNotification runs its onClick, and so applyMode.
        if (toggle != nullptr && toggle->isEnabled())
            toggle->setToggleState (! toggle->getToggleState(), juce::sendNotification);
    });
    setWantsKeyboardFocus (true);
}

MixEditorComponent::~MixEditorComponent()
{
    // Timer 0 and the animator both act on the blocks, so they are stopped in the destructor.
    stopTimer (0);
    animator.cancelAllAnimations (false);
}

//==============================================================================
void MixEditorComponent::applyMode()
{
    // Position mode shows Center, electrical order and electrical config. Edit mode shows reset
    // labels and the kind field. The "+" button stays hidden in both, since return adds the kind.
    positionMode = modeToggle.getToggleState();
    actionButtons[centreAction]->setVisible (positionMode);
    actionButtons[electricalOrderAction]->setVisible (positionMode);
    actionButtons[electricalConfigAction]->setVisible (positionMode);
    actionButtons[resetLabelsAction]->setVisible (! positionMode);
    addKindField.setVisible (! positionMode);
    actionButtons[addKindAction]->setVisible (false);
    for (auto* block : blocks)
        block->setPositionMode (positionMode);
    resized();
    repaint();
}

void MixEditorComponent::setSystemType (int family)
{
    consoleFamily = family;
    // Custom names are cleared here, and loadLayout below lists them again from the file's fader
    // codes.
    customTypeNames.clear();
    for (auto* block : blocks)
        block->fillChoosers (family == 0 || family == 1);
    actionButtons[centreAction]->setVisible (positionMode);
    modeToggle.setVisible (true);
    loadLayout();
}

bool MixEditorComponent::addCustomKind (const juce::String& name)
{
    if (name.isEmpty())
        return false;
    // Empty names are refused silently; built-in, repeated names or a full list are refused with a
    // message. An accepted name is added to every block's chooser, so all blocks keep the same
    // code order.
    if (isBuiltInLabel (name) || customTypeNames.contains (name) || customTypeNames.size() >= maxCustomTypes)
    {
        if (dialogs.tell)
            dialogs.tell ("Add Fader Type", "\"" + name + "\" cannot be added: the name is built in, already listed, or the list is full.");
        return false;
    }
    customTypeNames.add (name);
    for (auto* block : blocks)
        block->addCustomType (name);
    return true;
}

//==============================================================================
FaderBlock* MixEditorComponent::occupant (int cell) const
{
    // Returns the first block found in the cell, or blocks[0] when none is there, so callers
    // always get a block.
    for (auto* block : blocks)
        if (block->position == cell)
            return block;
    return blocks[0];
}

juce::Rectangle<int> MixEditorComponent::cellBounds (int cell, bool isLong) const
{
    // Cells go left to right, then down. With cellWidth 100 and cellHeight 150, cell 9 is column
    // 2, row 1 at (200, 150). A long block is two cells tall.
    return { (int) ((float) (cell % 7) * cellWidth), (int) (cellHeight * (float) (cell / 7)), (int) cellWidth,
             (int) (isLong ? 2.0f * cellHeight : cellHeight) };
}

void MixEditorComponent::placeBlock (int blockIndex, int targetCell)
{
    auto* a = blocks[blockIndex];
    if (a == nullptr)
        return;

    // A hand-made layout could make the cell search and the push chain circle for ever.
    constexpr int maxSteps = 14;
    int i;
    if (a->isLong)
    {
        // Long blocks live only in the top row. Negative targets wrap too: -1 gives cell 6.
        // Covered cells are skipped, moving right and wrapping.
        i = ((targetCell % 7) + 7) % 7;
        for (int step = 0; step < maxSteps && occupant (i)->covered; ++step)
            i = (i + 1) % 7;
    }
    else
    {
        // Short blocks are clamped to 0..13 and skip cells that are covered or held by a long
        // block, wrapping over all 14 cells.
        i = juce::jlimit (0, 13, targetCell);
        for (int step = 0; step < maxSteps && (occupant (i)->covered || occupant (i)->isLong); ++step)
            i = (i + 1) % 14;
    }

    // When the cell's occupant is in use and the grid is not full, it is pushed one cell on first,
    // recursively. pushDepth bounds how long that chain can get.
    if (auto* p = occupant (i); p->inUse && usedCellCount != 14 && pushDepth < maxSteps)
    {
        ++pushDepth;
        placeBlock (p->index, (i + 1) % 14);
        --pushDepth;
    }

    // b is whatever holds cell i after any push. It takes a's old cell c, so every cell still
    // holds exactly one block.
    auto* b = occupant (i);
    const auto c = a->position;

    a->position = i;
    a->inUse = true;
    a->setAlwaysOnTop (false);
    animator.animateComponent (a, cellBounds (i, a->isLong), 1.0f, 200, true, 0.0, 0.0);
    // Each call restarts timer 0, so refreshBlockStates runs once, 50 ms after the last placement.
    // While the timer runs, resized leaves block bounds alone so it does not fight the animation.
    startTimer (0, 50);

    // A long block in the top row also covers the cell below it, so an in-use block there is
    // pushed on as well.
    if (a->isLong && i < 7)
        if (auto* below = occupant (i + 7); below->position == i + 7 && below->inUse && usedCellCount != 14
                                            && pushDepth < maxSteps)
        {
            ++pushDepth;
            placeBlock (below->index, (below->position + 1) % 14);
            --pushDepth;
        }

    if (b != a)
    {
        // The displaced block jumps to a's old cell at once, without animation.
        b->position = c;
        b->setBounds (cellBounds (c, b->isLong));
    }
}

void MixEditorComponent::refreshBlockStates()
{
    usedCellCount = 0;
    for (auto* block : blocks)
    {
        // Only an in-use block stays long.
        if (! block->inUse && block->isLong)
            block->isLong = false;

        if (block->isLong && block->position < 7)
        {
            if (auto* below = occupant (block->position + 7); below != block && below->position == block->position + 7)
            {
                // A cell under a long top-row block is marked covered, its chooser hidden and the
                // block sent to the back.
                below->covered = true;
                below->kindChooser.setVisible (false);
                below->toBack();
            }
        }
        else if (block->covered)
        {
            const auto top = block->position - 7;
            // A covered block is freed once the cell above no longer holds a long block, or when
            // it sits in the top row itself.
            if (block->position < 7 || ! occupant (top)->isLong || occupant (top)->position != top)
            {
                block->covered = false;
                block->kindChooser.setVisible (true);
                block->repaint();
            }
        }

        block->collapseButton.setVisible (block->inUse && positionMode);
        // Only top-row blocks can be long, so the collapse button works only there.
        block->collapseButton.setEnabled (block->position < 7);
        block->resized();

        if (block->inUse)
            usedCellCount += block->isLong ? 2 : 1;
        else
            block->toBack();
    }
    resized();
    repaint();
}

void MixEditorComponent::centreWithGroupBlock()
{
    juce::Array<FaderBlock*> used;
    for (auto* block : blocks)
        if (block->inUse)
            used.add (block);
    auto* last = used.isEmpty() ? blocks[0] : used.getLast();
    const auto count = used.size();
    // n = floor((count - 2) / 2 + 1) cells per row for the short blocks, and d centres them. For
    // example, 7 used blocks give n = 3 and d = 2. The first six go to cells 2, 3, 4, 9, 10 and
    // 11, and the last goes to cell 5 as a long block.
    const auto n = (int) ((double) (count - 2) * 0.5 + 1.0);
    const auto d = (7 - n) / 2;

    int j = 0;
    for (auto* block : used)
    {
        if (block == last)
            continue;
        block->setLong (false);
        const auto cell = n > 0 ? (j % n) + d + (j < n ? 0 : 7) : d;
        placeBlock (block->index, cell);
        ++j;
    }

    placeBlock (last->index, d + n);
    last->setLong (true);
    // The right-hand long block gets type code 2 and its start field is set to "1".
    last->setBlockType (2, true);
    last->startField.setText ("1", true);
    startTimer (0, 50);
}

void MixEditorComponent::centreBlocks()
{
    juce::Array<FaderBlock*> used;
    for (auto* block : blocks)
        if (block->inUse)
            used.add (block);
    const auto count = used.size();
    // n is half the count, rounded up, and d centres the top row. For example, 5 blocks give n = 3
    // and d = 2, so the cells are 2, 3, 4, 9 and 10. With an odd count, the last top-row block
    // (cell 4) becomes long, over the empty cell 11.
    const auto n = (count + 1) / 2;
    const auto d = (7 - n) / 2;

    FaderBlock* lastOfTopRow = nullptr;
    for (int j = 0; j < count; ++j)
    {
        auto* block = used[j];
        block->setLong (false);
        placeBlock (block->index, (j % n) + d + (j < n ? 0 : 7));
        if (j == n - 1)
            lastOfTopRow = block;
    }
    if (count % 2 == 1 && lastOfTopRow != nullptr)
        lastOfTopRow->setLong (true);
    startTimer (0, 50);
}

void MixEditorComponent::placeBlocksInOrder()
{
    for (auto* block : blocks)
    {
        // The first bankCount blocks become used. The rest get type 0, stay on top and are parked
        // at their own index.
        block->inUse = block->index < bankCount;
        block->setAlwaysOnTop (! block->inUse);
        if (! block->inUse)
            block->setBlockType (0, true);
    }
    for (auto* block : blocks)
    {
        if (block->inUse)
            placeBlock (block->index, block->index);
        else
            block->position = block->index;
    }
    startTimer (0, 50);
}

void MixEditorComponent::takeOutOfUse (FaderBlock& block)
{
    block.inUse = false;
    block.setAlwaysOnTop (true);
    block.setLong (false);
    // An unused block is reset to short, uncovered, type 6, with its chooser visible again.
    block.setBlockType (6, true);
    block.covered = false;
    block.kindChooser.setVisible (true);
}

void MixEditorComponent::rebuildBlocks()
{
    for (auto* block : blocks)
    {
        if (block->index >= bankCount)
        {
            takeOutOfUse (*block);
            continue;
        }
        block->position = block->index;
        block->setLong (false);
        block->inUse = true;
        block->setAlwaysOnTop (false);
        // Every used block goes back to its own cell and short. The first block gets type 3 and
        // the others type 1.
        block->setBlockType (block->index == 0 ? 3 : 1, true);
    }

    placeBlocksInOrder();

    if (rebuildPending)
    {
        rebuildPending = false;
        // requestCode reads centring while blocks move, then saved before saveLayout broadcasts,
        // so the owner sees the save.
        requestCode = centring;
        if (consoleFamily == 0 || consoleFamily == 1)
            centreWithGroupBlock();
        else
            centreBlocks();
        requestCode = saved;
        saveLayout();
        numberTitles();
    }
    startTimer (0, 50);
}

void MixEditorComponent::numberTitles()
{
    // Input and Hidden share a sequence; Group, Master and PVCA have one each.
    int counters[6] = {};
    for (auto* block : blocks)
        for (int f = 0; f < FaderBlock::numFaders; ++f)
        {
            const auto type = block->faders[f]->type;
            if (type < 1 || type > 5)
                continue;
            // For example, fader types 1, 1, 5 and 2 get titles 1, 2, 3 and 1. Types outside 1..5
            // keep their titles.
            block->setFaderTitle (f, ++counters[type == 5 ? 1 : type]);
        }
}

//==============================================================================
juce::String MixEditorComponent::dateText (juce::Time time)
{
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // Gives the day, a three-letter month and the year, separated by spaces. The month index is
    // clamped into the table.
    return juce::String (time.getDayOfMonth()) + " " + months[juce::jlimit (0, 11, time.getMonth())] + " "
           + juce::String (time.getYear());
}

juce::var MixEditorComponent::buildLayoutDocument() const
{
    juce::Array<juce::var> entries;
    for (int k = 0; k < numBlocks; ++k)
    {
        const auto* block = blocks[k];
        juce::Array<juce::var> faders;
        // Only used blocks with index up to bankCount save their faders; others are stored with an
        // empty fader list.
        if (block->inUse && k <= bankCount)
            for (const auto* fader : block->faders)
            {
                auto* f = new juce::DynamicObject();
                f->setProperty ("title", fader->title);
                // Negative types are saved as 0.
                f->setProperty ("type", juce::jmax (0, fader->type));
                f->setProperty ("short", fader->shortLabel);
                faders.add (juce::var (f));
            }

        auto* entry = new juce::DynamicObject();
        entry->setProperty ("index", k);
        entry->setProperty ("position", block->position);
        entry->setProperty ("isLong", block->isLong);
        entry->setProperty ("faders", faders);
        entries.add (juce::var (entry));
    }

    auto* document = new juce::DynamicObject();
    document->setProperty ("description", "Mix fader config file");
    document->setProperty ("date", dateText (juce::Time::getCurrentTime()));
    document->setProperty ("blocks", entries);
    return juce::var (document);
}

bool MixEditorComponent::saveLayout()
{
    // An unset layout file counts as a failure, so it is logged and reported, not written.
    const auto ok = layoutFile != juce::File()
                    && SafeFileWriter::writeText (layoutFile, SafeFileWriter::jsonText (buildLayoutDocument()));
    if (! ok)
    {
        juce::Logger::writeToLog ("Failed to write " + layoutFile.getFullPathName());
        if (dialogs.tell)
            dialogs.tell ("Mix Fader Editor", "The mix layout could not be saved to " + layoutFile.getFullPathName() + ".");
        return false;
    }
    // The owner is told only after a successful write.
    sendChangeMessage();
    return true;
}

void MixEditorComponent::loadLayout()
{
    // Every block starts unused and uncovered; only entries with faders put blocks back in use
    // below.
    for (auto* block : blocks)
    {
        block->inUse = false;
        block->setAlwaysOnTop (true);
        block->covered = false;
        block->kindChooser.setVisible (true);
    }
    usedCellCount = 0;

    auto entries = MixLayoutFile::read (layoutFile);

    // User-defined kinds go back to the codes their faders carry; a code
    // without a usable name is listed under its number.
    std::map<int, juce::String> names;
    // Starting at 6 means no code is added when the file has no custom codes. For example, with an
    // empty list, code 7 labelled "Kick" and code 9 unlabelled give the list "Kick", "8", "9".
    int highestCode = 6;
    for (const auto& entry : entries)
        if (entry.hasFaders)
            for (const auto& fader : entry.faders)
                if (fader.type >= 7 && fader.type < 7 + maxCustomTypes)
                {
                    highestCode = juce::jmax (highestCode, fader.type);
                    const auto& label = fader.shortLabel;
                    // The first usable label seen for a code wins. A label already listed, or
                    // already taken by another code, is skipped.
                    if (label.isNotEmpty() && ! isBuiltInLabel (label) && names.count (fader.type) == 0)
                    {
                        bool taken = customTypeNames.contains (label);
                        for (const auto& [code, name] : names)
                            taken = taken || name == label;
                        if (! taken)
                            names[fader.type] = label;
                    }
                }
    // The loop starts after names already listed, so code 7 + k always stays at list position k.
    for (int code = 7 + customTypeNames.size(); code <= highestCode; ++code)
    {
        const auto name = names.count (code) != 0 ? names[code] : juce::String (code);
        customTypeNames.add (name);
        for (auto* block : blocks)
            block->addCustomType (name);
    }

    // Positions must stay a permutation of the cells: a repeated cell is moved to a free one.
    bool cellTaken[numBlocks] = {};
    for (auto& entry : entries)
    {
        // A repeated cell is moved to the lowest free one. For example, entries at 3 and 3 leave
        // the second at 0.
        if (cellTaken[entry.position])
            for (int c = 0; c < numBlocks; ++c)
                if (! cellTaken[c])
                {
                    entry.position = c;
                    break;
                }
        cellTaken[entry.position] = true;
    }
    // Blocks with no entry keep their current cell, moved the same way if an entry took it.
    for (int k = entries.size(); k < numBlocks; ++k)
    {
        auto& cell = blocks[k]->position;
        if (cellTaken[cell])
            for (int c = 0; c < numBlocks; ++c)
                if (! cellTaken[c])
                {
                    cell = c;
                    break;
                }
        cellTaken[cell] = true;
    }

    for (int k = 0; k < entries.size(); ++k)
    {
        const auto& entry = entries.getReference (k);
        auto* block = blocks[k];
        if (entry.hasFaders)
            for (int f = 0; f < FaderBlock::numFaders; ++f)
            {
                const auto& stored = entry.faders[(size_t) f];
                auto* fader = block->faders[f];
                fader->type = stored.type;
                fader->shortLabel = stored.shortLabel;
                // The kind-change hook is run after type and label are set, so the fader updates
                // for its stored kind.
                if (fader->onKindChanged)
                    fader->onKindChanged();
                // Set as stored: the start rule would renumber titles typed for one fader.
                block->setFaderTitle (f, stored.title, juce::dontSendNotification);
            }

        // The block's type comes from its first fader's type, or 0 when the entry has no faders.
        block->setBlockType (entry.hasFaders ? entry.faders[0].type : 0, false);
        block->inUse = entry.hasFaders && k < bankCount;
        block->setAlwaysOnTop (! block->inUse);
        block->position = entry.position;
        // Only top-row cells can hold a long block, whatever the file says.
        block->setLong (entry.isLong && entry.position < 7);
        block->setPositionMode (positionMode);
    }
    // Covered cells and the used-cell count are recomputed from the loaded positions.
    refreshBlockStates();
}

//==============================================================================
void MixEditorComponent::runAction (int code)
{
    // requestCode is set before the action, so any broadcast it sends carries this code.
    requestCode = code;
    switch (code)
    {
        case cancelAction:
            loadLayout();
            // Cancel throws away unsaved moves by reloading the file, then tells the owner.
            sendChangeMessage();
            break;
        case saveAction:
            saveLayout();
            break;
        case electricalOrderAction:
            rebuildBlocks();
            break;
        case centreAction:
            if (consoleFamily == 0 || consoleFamily == 1)
                centreWithGroupBlock();
            else
                centreBlocks();
            break;
        case resetLabelsAction:
            numberTitles();
            break;
        case brandingAction:
        {
            auto picker = std::make_unique<BrandingPicker> (dialogs);
            picker->targetFile = juce::File (brandingFile);
            picker->image = juce::ImageFileFormat::loadFrom (picker->targetFile);
            picker->setSize (300, 300);
            // The call-out box takes ownership of the picker and shows it pointing at the branding
            // button's bounds.
            juce::CallOutBox::launchAsynchronously (std::move (picker), actionButtons[brandingAction]->getBounds(), this);
            break;
        }
        case inOrderAction:
            placeBlocksInOrder();
            break;
        case addKindAction:
            addCustomKind (addKindField.getText());
            // The field is cleared whether or not the kind was accepted.
            addKindField.clear();
            break;
        case electricalConfigAction:
            sendChangeMessage();
            break;
        default:
            break;
    }
}

bool MixEditorComponent::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false so they pass on. Escape reloads the file like cancel, but with
    // requestCode leftWithoutSaving.
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    requestCode = leftWithoutSaving;
    loadLayout();
    sendChangeMessage();
    return true;
}

void MixEditorComponent::timerCallback (int id)
{
    if (id != 0)
        return;
    // The timer is one-shot: it stops before running refreshBlockStates once.
    stopTimer (0);
    refreshBlockStates();
}

//==============================================================================
void MixEditorComponent::resized()
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // The block grid takes the top three quarters (g) and the button bar the rest (B).
    const auto g = 0.75f * H;
    const auto B = H - g;
    const auto bw = 2.0f * W / 15.0f;
    // Six button widths leave seven gaps. For example, W = 1050 gives bw = 140 and gap = 30.
    const auto gap = (W - 6.0f * bw) / 7.0f;
    const auto bh = 40.0f * g / 504.0f;
    const auto row = g + 10.0f * g / 504.0f + bh + 2.0f * (g / 3.0f - 2.0f * bh) / 3.0f;

    cellWidth = W / 7.0f;
    cellHeight = g / 2.0f;

    // While timer 0 runs, animations are still placing blocks, so their bounds are not set here.
    if (! isTimerRunning (0))
        for (auto* block : blocks)
            block->setBounds (cellBounds (block->position, block->isLong));

    const auto place = [&] (int code, float x)
    {
        actionButtons[code]->setBounds ((int) x, (int) row, (int) bw, (int) bh);
    };
    for (int k = 2; k < 10; ++k)
        place (k, (float) (k - 2) * bw + (float) (k - 1) * gap);
    place (electricalConfigAction, 3.0f * bw + 3.0f * gap);
    place (closeAction, 5.0f * bw + 6.0f * gap);
    place (resetLabelsAction, gap);
    place (saveAction, 4.0f * bw + 5.0f * gap);
    place (cancelAction, 5.0f * bw + 6.0f * gap);

    addKindField.setFont (juce::Font (juce::jmax (1.0f, 18.0f * g / 504.0f)));
    addKindField.applyFontToAllText (addKindField.getFont());
    // The kind field takes the place of "Center", which edit mode hides.
    addKindField.setBounds ((int) (bw + 2.0f * gap), (int) row, (int) bw, (int) bh);
    // A square button, bh on each side.
    actionButtons[addKindAction]->setBounds ((int) (gap + 0.2f * W + bw), (int) row, (int) bh, (int) bh);

    modeToggle.setBounds ((int) (0.2f * W), (int) (g + 8.0f * g / 504.0f + (B / 3.5f - 0.25f * B) * 0.5f),
                          (int) (0.25f * W), (int) (B / 5.0f));
    actionButtons[brandingAction]->setBounds ((int) (0.8f * W), (int) (g + 15.0f * g / 504.0f), (int) (1.3f * bw), (int) (B / 6.0f));
    masterFaderField.setBounds ((int) (0.6f * W), (int) (g + 15.0f * g / 504.0f), (int) (40.0f * g / 504.0f), (int) (30.0f * g / 504.0f));
    masterFaderSwitch.setBounds ((int) (0.66f * W), (int) (g + 12.0f * g / 504.0f), (int) (80.0f * g / 504.0f), (int) (38.0f * g / 504.0f));
}

void MixEditorComponent::paint (juce::Graphics& gr)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto g = 0.75f * H;
    const auto B = H - g;
    // r scales the borders and corner radii to the width, with 1024 as the base.
    const auto r = W / 1024.0f;

    gr.setColour (juce::Colour (0xff3c3b41));
    gr.fillRoundedRectangle (r, 2.0f, W - 2.0f * r, g - 2.0f, 4.0f * r);

    gr.setColour (juce::Colour (0xff312f33));
    for (int cell = 0; cell < numBlocks; ++cell)
        gr.fillRect ((float) (cell % 7) * cellWidth + cellWidth / 40.0f, (float) (cell / 7) * cellHeight + cellWidth / 40.0f,
                     19.0f * cellWidth / 20.0f, cellHeight - cellWidth / 20.0f);

    gr.setColour (juce::Colour (0xff3c3b41));
    gr.drawRect (5.0f, 5.0f, W - 10.0f, g - 10.0f, 5.0f);

    gr.setColour (juce::Colour (0xff292929));
    gr.fillRoundedRectangle (0.0f, g, W, B, 2.0f * r);

    gr.setColour (juce::Colour (0x99ffffff));
    gr.drawRoundedRectangle (r, 2.0f, W - 2.0f * r, g - 2.0f, 8.0f * r, 1.0f);
    gr.drawRoundedRectangle (r, g, W - 2.0f * r, B, 8.0f * r, 1.0f);
    // The divider at 47% of the width separates the title and hint text from the master fader
    // controls.
    gr.drawVerticalLine ((int) (47.0f * W / 100.0f), g, H - 1.0f);

    gr.setColour (juce::Colour (0xffffffff));
    gr.setFont (juce::jmax (1.0f, W / 44.0f));
    gr.drawText ("Mix Fader Editor", (int) (W / 32.0f), (int) g, (int) (W / 5.0f), (int) (B / 3.0f),
                 juce::Justification::centredLeft, true);

    gr.setFont (juce::jmax (1.0f, W / 62.0f));
    // The hint text follows the current mode.
    gr.drawMultiLineText (positionMode ? "Drag and drop fader blocks to reposition as wanted.\nAdd and remove fader groups."
                                       : "Click on any fader number to retitle its label.\nEdit individual fader types.",
                          (int) (W / 32.0f), (int) (g + B / 2.5f), (int) W, juce::Justification::left);

    gr.drawText ("Master Fader :", (int) (49.0f * W / 100.0f), (int) (g + 20.0f * g / 504.0f), (int) (W / 4.0f),
                 (int) (20.0f * g / 504.0f), juce::Justification::centredLeft, true);
}
