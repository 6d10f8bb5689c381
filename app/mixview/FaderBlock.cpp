/*
 * Runs one eight-fader block of the layout editor. The constructor builds the block chooser, start
 * field, collapse button and per-fader number fields and kind boxes, and wires their callbacks to
 * setBlockType, applyStartNumber and commitTitle. A kind change goes through setBlockType, which
 * updates the faders, asks the editor to refresh, and numbers the faders after those of
 * lower-indexed blocks. In position mode the mouse drags the block and a drop asks the editor to
 * place it at dropCell. Otherwise a click opens a fader's number field.
 */
#include "mixview/FaderBlock.h"
#include "mixview/MixArtwork.h"
#include "mixview/MixEditorComponent.h"

#include <cmath>

// Fader f of block k gets index 8k + f, and the start field shows 8k + 1, so block 2 shows 17.
// Fader titles stay 0 until setBlockType or the start field numbers them.
FaderBlock::FaderBlock (int i, MixEditorComponent& e) : index (i), position (i), editor (e)
{
    kindChooser.setTextWhenNothingSelected ("Add faders");
    kindChooser.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    kindChooser.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x33ddddee));
    kindChooser.setLookAndFeel (&comboStyle);
    kindChooser.onChange = [this]
    {
        // setBlockType sets blockType before selecting the chooser's item. This comparison
        // therefore skips the echo of that selection.
        if (kindChooser.getSelectedId() != blockType)
            setBlockType (kindChooser.getSelectedId(), true);
    };
    addAndMakeVisible (kindChooser);

    startField.setText (juce::String (8 * index + 1), juce::dontSendNotification);
    startField.setLookAndFeel (&numberStyle);
    startField.setInputRestrictions (3, "0123456789");
    startField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
    startField.onTextChange = [this] { applyStartNumber(); };
    addChildComponent (startField);

    collapseButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x33ddddee));
    collapseButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    collapseButton.setAlwaysOnTop (true);
    collapseButton.onClick = [this] { setLong (! isLong); };
    addAndMakeVisible (collapseButton);

    for (int f = 0; f < numFaders; ++f)
    {
        auto* fader = faders.add (new Fader (8 * index + f));
        addAndMakeVisible (fader);

        auto* field = numberFields.add (new juce::TextEditor());
        field->setLookAndFeel (&numberStyle);
        field->setInputRestrictions (3, "0123456789");
        field->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff000000));
        field->setText (juce::String (fader->title), juce::dontSendNotification);
        field->onReturnKey = [this, f] { commitTitle (f); };
        field->onEscapeKey = [this, f] { commitTitle (f); };
        field->onFocusLost = [this, f] { commitTitle (f); };
        addChildComponent (field);

        auto* box = typeBoxes.add (new FaderComboBox());
        box->setLookAndFeel (&emptyBoxStyle);
        box->onChange = [this, f]
        {
            auto* fdr = faders[f];
            // onKindChanged selects this box again with the same id. This guard stops that from
            // rerunning the change.
            if (typeBoxes[f]->getSelectedId() != fdr->type)
            {
                fdr->type = typeBoxes[f]->getSelectedId();
                fdr->shortLabel = {};
                fdr->onKindChanged();
                fdr->repaint();
            }
        };
        addAndMakeVisible (box);

        fader->onKindChanged = [this, f] { typeBoxes[f]->setSelectedId (faders[f]->type, juce::sendNotificationAsync); };
    }
}

FaderBlock::~FaderBlock()
{
    kindChooser.setLookAndFeel (nullptr);
    startField.setLookAndFeel (nullptr);
    for (auto* field : numberFields)
        field->setLookAndFeel (nullptr);
    for (auto* box : typeBoxes)
        box->setLookAndFeel (nullptr);
}

FaderBlock* FaderBlock::blockBelow() const
{
    // Positions run row by row over seven columns, so position + 7 is the same column one row
    // down. The result is nullptr when no block sits there.
    for (auto* block : editor.blocks)
        if (block->position == position + 7)
            return block;
    return nullptr;
}

void FaderBlock::fillChoosers (bool withPvca)
{
    kindChooser.clear (juce::dontSendNotification);
    const std::pair<const char*, int> kinds[] = { { "Input (I)", 1 }, { "Group (G)", 2 }, { "Master (M)", 3 },
                                                  { "PVCA (P)", 4 }, { "Hidden (H)", 5 }, { "Remove", 6 } };
    // Kind 4 (PVCA) is offered only with withPvca. Remove (6) appears in the block chooser but
    // never in the fader boxes.
    for (auto [name, id] : kinds)
        if (id != 4 || withPvca)
            kindChooser.addItem (name, id);

    const std::pair<const char*, int> letters[] = { { "I", 1 }, { "G", 2 }, { "M", 3 }, { "P", 4 }, { "H", 5 } };
    for (auto* box : typeBoxes)
    {
        box->clear (juce::dontSendNotification);
        for (auto [name, id] : letters)
            if (id != 4 || withPvca)
                box->addItem (name, id);
    }
    // Custom kinds go with the cleared items, so addCustomType numbers from 7 again.
    customTypeCount = 0;
}

void FaderBlock::addCustomType (const juce::String& name)
{
    // The first custom kind gets code 7 and the next 8. A fader box shows only the first character
    // of the name.
    const auto id = 7 + customTypeCount++;
    kindChooser.addItem (name, id);
    for (auto* box : typeBoxes)
        box->addItem (name.substring (0, 1), id);
}

void FaderBlock::setBlockType (int kind, bool applyToFaders)
{
    // Other codes, such as 0 from a cleared chooser or custom codes from 7, leave inUse, length
    // and stacking as they were.
    if (kind >= 1 && kind <= 4)
    {
        inUse = true;
        setAlwaysOnTop (false);
    }
    else if (kind == 5)
    {
        setLong (false);
        inUse = true;
        setAlwaysOnTop (false);
    }
    else if (kind == 6)
    {
        setLong (false);
        inUse = false;
        setAlwaysOnTop (true);
        // The cleared chooser reports id 0 later, which sets every fader to kind 0.
        kindChooser.setSelectedId (0, juce::sendNotificationAsync);
    }

    if (applyToFaders)
    {
        juce::String label;
        // The label is the chooser text of the item with this code, and stays empty when none
        // matches, as for kind 0.
        for (int i = 0; i < kindChooser.getNumItems(); ++i)
            if (kindChooser.getItemId (i) == kind)
                label = kindChooser.getItemText (i);
        for (auto* fader : faders)
        {
            fader->type = kind;
            fader->shortLabel = label;
            if (fader->onKindChanged)
                fader->onKindChanged();
            fader->repaint();
        }
    }

    blockType = kind;
    // For Remove the chooser was already sent to 0 above, so it is not set back to 6.
    if (kind != 6 && kindChooser.getSelectedId() != kind)
        kindChooser.setSelectedId (kind, juce::sendNotificationAsync);

    setPositionMode (positionMode);
    editor.refreshBlockStates();

    // Only blocks of lower index count, not lower grid position. Example: if blocks 0 and 1 are
    // all Input, counts[1] is 16, so setting block 2 to Hidden titles its faders 17 to 24. The
    // notified start field then reruns applyStartNumber, which gives the same titles.
    if (applyToFaders && kind >= 1 && kind <= 5)
    {
        // Input and Hidden share a sequence; Group, Master and PVCA have one each.
        const auto sequenceOf = [] (int type) { return type == 5 ? 1 : type; };
        int counts[5] = {};
        for (auto* block : editor.blocks)
            if (block->index < index)
                for (auto* fader : block->faders)
                    if (fader->type >= 1 && fader->type <= 5)
                        ++counts[sequenceOf (fader->type)];
        for (int j = 0; j < numFaders; ++j)
            setFaderTitle (j, counts[sequenceOf (kind)] + j + 1);
    }
    repaint();
}

void FaderBlock::setLong (bool spanTwoRows)
{
    // Above 13 of the 14 cells in use, there is no cell for a second row. The request is then
    // ignored.
    if (spanTwoRows && editor.usedCellCount > 13)
        return;
    isLong = spanTwoRows;

    // Example: position 9 gives column 2 and row 1.
    const auto column = position % 7;
    const auto row = position / 7;
    const juce::Rectangle<int> target ((int) ((float) column * editor.cellWidth), (int) (editor.cellHeight * (float) row),
                                       (int) editor.cellWidth,
                                       (int) (spanTwoRows ? 2.0f * editor.cellHeight : editor.cellHeight));
    editor.animator.animateComponent (this, target, 1.0f, 200, false, 0.0, 0.0);

    // A used block in the cell below moves to the next cell, wrapping from 13 to 0. Expanding the
    // block at position 3 moves a block at 10 to 11.
    if (spanTwoRows)
        if (auto* below = blockBelow(); below != nullptr && below->inUse)
            editor.placeBlock (below->index, (below->position + 1) % 14);

    editor.startTimer (0, 200);
    collapseButton.setButtonText (spanTwoRows ? "Collapse " : "Expand");
    repaint();
}

void FaderBlock::setPositionMode (bool mode)
{
    for (auto* fader : faders)
    {
        fader->positionMode = mode;
        fader->repaint();
    }
    for (auto* box : typeBoxes)
    {
        box->setVisible (inUse);
        // In position mode the kind boxes let clicks fall through to the block, so the block can
        // be dragged.
        box->setInterceptsMouseClicks (! mode, ! mode);
    }
    positionMode = mode;
    collapseButton.setVisible (mode && inUse);
    startField.setVisible (! mode && inUse);
    resized();
}

void FaderBlock::setFaderTitle (int j, int title, juce::NotificationType startNotification)
{
    auto* fader = faders[j];
    if (fader == nullptr)
        return;
    fader->title = title;
    fader->repaint();
    numberFields[j]->setText (juce::String (title), juce::dontSendNotification);
    // With notification, the start field's text change runs applyStartNumber, which renumbers all
    // eight faders from this title. With dontSendNotification, only fader 0 changes.
    if (j == 0)
        startField.setText (juce::String (title), startNotification != juce::dontSendNotification);
}

void FaderBlock::applyStartNumber()
{
    // An empty field reads as 0, and the three-digit limit keeps the start within 0 to 999. A
    // start of 17 gives titles 17 to 24.
    const auto start = startField.getText().getIntValue();
    for (int i = 0; i < numFaders; ++i)
    {
        faders[i]->title = start + i;
        faders[i]->repaint();
        numberFields[i]->setText (juce::String (start + i), juce::dontSendNotification);
    }
}

void FaderBlock::commitTitle (int j)
{
    auto* fader = faders[j];
    // Return, Escape and focus loss all land here, and Escape commits the typed number too.
    // Clearing editing makes any further call for the same edit return early.
    if (fader == nullptr || ! fader->editing)
        return;
    fader->title = numberFields[j]->getText().getIntValue();
    fader->editing = false;
    fader->repaint();
    numberFields[j]->setVisible (false);
}

juce::Rectangle<int> FaderBlock::numberZone (int j) const
{
    const auto b = faders[j]->getBounds();
    // The division is integer division. A fader 100 pixels high gets a zone from y = 80, 20 pixels
    // high, in block coordinates like the mouse positions.
    return { b.getX(), b.getBottom() - b.getHeight() / 5, b.getWidth(), b.getHeight() / 5 };
}

int FaderBlock::dropCell() const
{
    const auto b = getBounds();
    if (b.getWidth() < 1 || b.getHeight() < 1)
        return 0;
    // Halves round to the even neighbour.
    const auto column = juce::jlimit (0, 6, (int) std::nearbyint ((double) b.getX() / b.getWidth()));
    // Any row of 1 or more lands in the second grid row, and any row of 0 or less in the first.
    const auto row = (int) std::nearbyint ((double) b.getY() / b.getHeight());
    return row <= 0 ? column : column + 7;
}

void FaderBlock::mouseMove (const juce::MouseEvent& e)
{
    bool hand = false;
    if (positionMode)
        hand = inUse;
    else if (inUse)
        for (int j = 0; j < numFaders; ++j)
            hand = hand || numberZone (j).contains (e.getPosition());
    setMouseCursor (hand ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void FaderBlock::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        for (auto* fader : faders)
            if (fader->getBounds().contains (e.getPosition()))
            {
                // Right-click cycles the kind under the pointer 1, 2, 3, 4, 5, then back to 1,
                // even when the block is not in use. Code 7 becomes 3 and -1 becomes 0, because
                // the C++ remainder keeps the sign.
                fader->type = fader->type % 5 + 1;
                fader->shortLabel = {};
                if (fader->onKindChanged)
                    fader->onKindChanged();
                fader->repaint();
            }
        return;
    }
    if (! inUse)
        return;

    if (! positionMode)
    {
        // Opens the hit fader's number field and sets the editing flag, which commitTitle
        // requires.
        for (int j = 0; j < numFaders; ++j)
            if (numberZone (j).contains (e.getPosition()))
            {
                auto* field = numberFields[j];
                field->setVisible (true);
                field->toFront (true);
                field->grabKeyboardFocus();
                faders[j]->editing = true;
                faders[j]->repaint();
            }
        return;
    }

    dragger.startDraggingComponent (this, e);
    // inUse is false during the drag, so paint and layout test dragging instead.
    inUse = false;
    dragging = true;
    setAlwaysOnTop (true);
    setAlpha (0.8f);
    if (isLong)
        if (auto* below = blockBelow())
        {
            // The cell below shows as empty while the long block is away.
            below->covered = false;
            below->kindChooser.setVisible (true);
            below->inUse = false;
            below->setAlwaysOnTop (true);
        }
}

void FaderBlock::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    // With no constrainer the block can go anywhere, beyond the grid too; dropCell clamps only the
    // column.
    dragger.dragComponent (this, e, nullptr);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void FaderBlock::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    dragging = false;
    setAlpha (1.0f);
    // placeBlock runs while inUse is still false; the block counts as in use only after it.
    editor.placeBlock (index, dropCell());
    inUse = true;
}

void FaderBlock::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (w < 1.0f || h < 1.0f)
        return;
    // d is the height beyond 93% of the width, and it pushes the lower widgets down. Width 100
    // with height 186 gives d = 93.
    const auto d = h - 93.0f * w / 100.0f;

    startField.setBounds ((int) (29.0f * w / 40.0f), (int) (69.0f * w / 100.0f + d), (int) (9.0f * w / 40.0f), (int) (w / 6.0f));
    startField.setFont (juce::Font (juce::jmax (1.0f, w / 10.0f)));
    startField.applyFontToAllText (startField.getFont());
    kindChooser.setBounds ((int) (9.0f * w / 40.0f), (int) (w / 10.0f), (int) (14.0f * w / 20.0f), (int) (w / 5.0f));
    // In any other case the collapse button keeps its old bounds.
    if (kindChooser.getSelectedId() != 0 && positionMode)
        collapseButton.setBounds ((int) (3.0f * w / 40.0f), (int) (66.0f * w / 100.0f + d), (int) (13.0f * w / 20.0f), (int) (w / 5.0f));

    for (int i = 0; i < numFaders; ++i)
    {
        // Example: with width 96, fader 0 sits at 7 and fader 1 at about 17.
        const auto x = (int) (7.0f * w / 96.0f + (float) i * w / 9.0f);
        faders[i]->setBounds (x, (int) (w / 2.0f), (int) (w / 12.0f), (int) (isLong ? h / 1.1f : h / 1.72f));
        faders[i]->setVisible (inUse || dragging);
        numberFields[i]->setBounds ((int) ((float) i * w / 9.0f + w / 9.0f - w / 12.0f), (int) (51.0f * w / 100.0f + d),
                                    (int) (w / 6.0f), (int) (w / 9.0f));
        numberFields[i]->setFont (juce::Font (juce::jmax (1.0f, w / 12.0f)));
        numberFields[i]->applyFontToAllText (numberFields[i]->getFont());
        typeBoxes[i]->setBounds (x, (int) (0.375f * w), (int) (w / 12.0f), (int) (w / 9.0f));
    }
}

void FaderBlock::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto d = h - 93.0f * w / 100.0f;

    const juce::Rectangle<float> body (w / 40.0f, position < 7 ? w / 20.0f : w / 40.0f, 19.0f * w / 20.0f,
                                       isLong ? h - 4.0f * w / 40.0f : h - 3.0f * w / 40.0f);
    if (inUse || dragging)
    {
        g.setColour (juce::Colour (0xff000000));
        g.fillRect (body);
    }
    if (positionMode && dragging)
    {
        g.setColour (juce::Colour (0xffffffff));
        g.drawRect (body, 1.0f);
    }
    if ((inUse || dragging) && positionMode)
    {
        g.setColour (juce::Colour (0x84ffffff));
        g.drawImage (MixArtwork::moveMark(), { 15.0f * w / 20.0f, 67.0f * w / 100.0f + d, w / 6.0f, w / 6.0f },
                     juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, true);
    }

    g.setFont (juce::jmax (1.0f, 15.0f * w / 146.0f));
    if (! covered)
    {
        g.setColour (juce::Colour (0xffffffff));
        g.drawText (juce::String (index + 1), 0, (int) (w / 10.0f), (int) (w / 4.0f), (int) (w / 5.0f),
                    juce::Justification::centred, true);
    }
    if (! positionMode && inUse)
    {
        g.setColour (juce::Colour (0xffffffff));
        g.drawText ("Start faders at: ", (int) (7.0f * w / 100.0f), (int) (68.0f * w / 100.0f + d), (int) (16.0f * w / 20.0f),
                    (int) (w / 6.0f), juce::Justification::topLeft, true);
    }
}
