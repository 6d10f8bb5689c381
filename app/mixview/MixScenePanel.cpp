/*
 * Builds the scene panel's 18 text buttons and its image buttons, and turns clicks into request
 * codes that listeners read through the change broadcaster. Scene buttons 0..7 address slots of
 * the current bank, bank buttons 8..15 switch currentBank, and ERASE and SAVE arm modes that
 * change what a scene click asks for. storedSlots, where non-zero marks a slot holding a scene,
 * decides which scenes are enabled, outlined in green and given hover titles. Title editing works
 * on working copies of the names, which confirmTitles commits and cancelTitles drops. The
 * committed names are loaded from the JSON file at mixDocumentFile and reset into it.
 */
#include "mixview/MixScenePanel.h"
#include "common/BoundedJsonReader.h"
#include "common/Emblem.h"
#include "common/SafeFileWriter.h"
#include "mixview/MixArtwork.h"

namespace
{
void setPicture (juce::ImageButton& button, const juce::Image& image, juce::uint32 normal, juce::uint32 over,
                 juce::uint32 down)
{
    // The same image serves all three states, and each colour is the overlay that tints it for
    // normal, hover and pressed.
    button.setImages (false, true, true, image, 1.0f, juce::Colour (normal), image, 1.0f, juce::Colour (over),
                      image, 1.0f, juce::Colour (down));
}

/** Replaces entry i of a list, appending when the list is shorter. */
void putAt (juce::StringArray& list, int i, const juce::String& text)
{
    // An index past the end appends at the end, so with 2 entries, putAt(list, 5, t) stores t at
    // index 2.
    if (i < list.size())
        list.set (i, text);
    else
        list.add (text);
}
} // namespace

//==============================================================================
void MixScenePanel::HoverBtnLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    // A button under 5 pixels high has no room for a caption (and no indent to divide by).
    const auto yIndent = juce::roundToInt ((float) h * 0.1f);
    if (yIndent <= 0)
        return;

    const auto cornerSize = juce::jmin (w, h) / 2;
    // The indent is half a corner per indent step, and it is halved again on a side joined to a
    // neighbour. For w 35 and h 40: yIndent 4, cornerSize 17, both indents 4, textWidth 27, text
    // height 32.
    const auto leftIndent = cornerSize / (button.isConnectedOnLeft() ? 2 * yIndent : yIndent);
    const auto rightIndent = cornerSize / (button.isConnectedOnRight() ? 2 * yIndent : yIndent);
    const auto textWidth = w - leftIndent - rightIndent;
    if (textWidth <= 0)
        return;

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);
    if (! button.isEnabled()) // false too when a parent is disabled
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5f)));

    g.setFont (juce::Font (14.0f).withHeight ((float) h * 0.43f));
    g.setColour (colour);
    g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, h - 2 * yIndent,
                      juce::Justification::centred, 2, 0.5f);
}

//==============================================================================
MixScenePanel::TextHoverButton::TextHoverButton (MixScenePanel& o) : juce::TextButton (juce::String()), owner (o)
{
    // Each button owns its look and feel in the style member, so the panel needs no shared style
    // object.
    setLookAndFeel (&style);
}

MixScenePanel::TextHoverButton::~TextHoverButton()
{
    // The look and feel is detached before the style member is destroyed, so the component never
    // points at a deleted look and feel.
    setLookAndFeel (nullptr);
    stopTimer();
}

void MixScenePanel::TextHoverButton::mouseEnter (const juce::MouseEvent&)
{
    // The hover label and the title editor share the same bounds, so the label is shown only while
    // no title is being edited.
    owner.showButtonTitle (buttonIndex);
    if (! owner.titleEditor.isVisible())
        owner.hoverLabel.setVisible (true);
}

void MixScenePanel::TextHoverButton::mouseExit (const juce::MouseEvent&)
{
    if (! owner.titleEditor.isVisible())
        owner.hoverLabel.setVisible (false);
}

void MixScenePanel::TextHoverButton::startBlinking()
{
    // blinkPhase starts true, so the first tick, 500 ms later, dims the on colour.
    blinking = true;
    blinkPhase = true;
    dimFactor = 0.0f;
    startTimer (500);
}

void MixScenePanel::TextHoverButton::stopBlinking()
{
    stopTimer();
    // This is also where each button first gets its colours, because the constructor calls
    // stopBlinking on every button.
    setColour (juce::TextButton::buttonColourId, offColour);
    setColour (juce::TextButton::buttonOnColourId, onColour);
    dimFactor = 0.0f;
    blinking = false;
}

void MixScenePanel::TextHoverButton::timerCallback()
{
    dimFactor = blinkPhase ? 0.5f : 0.0f;
    blinkPhase = ! blinkPhase;
    // With dimFactor 0.5, c is 2/3, so an on colour of 0xffff5000 dims to red 170 and green 53.
    // Only the on colour changes, so the blink shows only while the button is toggled on.
    const auto c = 1.0f / (1.0f + dimFactor);
    setColour (juce::TextButton::buttonOnColourId,
               juce::Colour ((juce::uint8) (onColour.getRed() * c), (juce::uint8) (onColour.getGreen() * c),
                             (juce::uint8) (onColour.getBlue() * c), onColour.getAlpha()));
    repaint();
}

//==============================================================================
MixScenePanel::MixScenePanel()
{
    // The defaults are bank letters A..H and scene titles such as "C5" for bank 2, scene 4.
    // refreshCaptions and commitTitleEdit compare names against these to decide on the "*" mark.
    for (int b = 0; b < numBanks; ++b)
    {
        bankNames.add (defaultBankName (b));
        juce::StringArray titles;
        for (int s = 0; s < scenesPerBank; ++s)
            titles.add (defaultSceneTitle (b, s));
        sceneTitles.add (titles);
    }

    confirm = [] (const juce::String& title, const juce::String& message)
    {
#if JUCE_MODAL_LOOPS_PERMITTED
        // Without modal loops confirm always answers Cancel, so actions that need confirmation are
        // not carried out.
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, title, message, "OK", "Cancel");
#else
        juce::ignoreUnused (title, message);
        return false;
#endif
    };

    notify = [] (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message, "OK");
    };

    setPicture (previousBankArrow, MixArtwork::chevronLeft(), 0xffaaaaaa, 0xffcccccc, 0xffeeeeee);
    setPicture (nextBankArrow, MixArtwork::chevronRight(), 0xffaaaaaa, 0xffcccccc, 0xffeeeeee);
    setPicture (editButton, MixArtwork::pencil(), 0xffff7000, 0xffff9000, 0xffffb000);
    setPicture (confirmTitlesButton, MixArtwork::tick(), 0xffbbbbbb, 0xffdddddd, 0xffffffff);
    setPicture (cancelTitlesButton, MixArtwork::cross(), 0xffbbbbbb, 0xffdddddd, 0xffffffff);
    setPicture (saveDocumentButton, MixArtwork::floppyDisk(), 0xffff7000, 0xffff9000, 0xffffb000);
    setPicture (newDocumentButton, MixArtwork::newPage(), 0xffff7000, 0xffff9000, 0xffffb000);
    setPicture (loadDocumentButton, MixArtwork::openFolder(), 0xffff7000, 0xffff9000, 0xffffb000);
    editButton.setTooltip ("EDIT");
    confirmTitlesButton.setTooltip ("SAVE");
    saveDocumentButton.setTooltip ("SAVE");
    newDocumentButton.setTooltip ("NEW");
    loadDocumentButton.setTooltip ("LOAD");

    // Hidden children are the title-editing controls, which setTitleEditMode shows and hides.
    addChildComponent (previousBankArrow);
    addChildComponent (nextBankArrow);
    addAndMakeVisible (editButton);
    addChildComponent (confirmTitlesButton);
    addChildComponent (cancelTitlesButton);
    addAndMakeVisible (saveDocumentButton);
    addAndMakeVisible (newDocumentButton);
    addAndMakeVisible (loadDocumentButton);
    addChildComponent (titleEditor);
    addChildComponent (hoverLabel);
    hoverLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffa500));
    hoverLabel.setMinimumHorizontalScale (0.8f);

    // The arrows reuse the bank-button path: from bank C (currentBank 2), previous gives index 9
    // (bank B) and next gives 11 (bank D). Bank A has no previous and bank H no next.
    previousBankArrow.onClick = [this] { if (currentBank >= 1) manageMixEditorBtn (currentBank + 7); };
    nextBankArrow.onClick = [this] { if (currentBank <= 6) manageMixEditorBtn (currentBank + 9); };
    editButton.onClick = [this] { startTitleEditing(); };
    confirmTitlesButton.onClick = [this] { confirmTitles(); };
    cancelTitlesButton.onClick = [this] { cancelTitles(); };
    saveDocumentButton.onClick = [this]
    {
        // documentEmpty is set by newMixJson and cleared by arming save or by loading titles.
        if (documentEmpty)
        {
            notify ("Empty file",
                    "There is no data save in a file. Click the SAVE button plus a bank to save your faders.");
            return;
        }
        sendRequest (saveDocumentRequest);
    };
    newDocumentButton.onClick = [this]
    {
        // A confirmation is asked for only when the document has changed since it was last reset.
        if (documentChanged && ! confirm ("Are you sure to want to clear this snapshot?", "This will erase any unsaved changes"))
            return;
        requestCode = newDocumentRequest;
        newMixJson();
    };
    loadDocumentButton.onClick = [this] { sendRequest (loadDocumentRequest); };

    const juce::String labels[] = { "1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "E", "F", "G", "H",
                                    "ERASE", "SAVE" };
    // Index k follows the labels array and the captions string: 0..7 scenes, 8..15 banks A..H, 16
    // ERASE, 17 SAVE.
    for (int k = 0; k < 18; ++k)
    {
        auto* button = textButtons.add (new TextHoverButton (*this));
        button->buttonIndex = k;
        button->setButtonText (labels[k]);
        addAndMakeVisible (button);

        if (k < 8)
        {
            button->onColour = juce::Colour (0xff00c000);
            button->offColour = juce::Colour (0xff1e0e05);
            button->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
            button->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff50f050));
            button->setAlpha (0.8f);
            button->setTriggeredOnMouseDown (true);
            // Scene and bank clicks go through manageMixEditorBtn so they can rename in title edit
            // mode. They fire on mouse down.
            button->onClick = [this, k] { manageMixEditorBtn (k); };
        }
        else if (k < 16)
        {
            button->onColour = juce::Colour (0xf0914e22);
            button->offColour = juce::Colour (0xff1e0e05);
            button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
            button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xfff17a26));
            button->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xfff17a26));
            button->setTriggeredOnMouseDown (true);
            button->onClick = [this, k] { manageMixEditorBtn (k); };
        }
        else
        {
            button->onColour = juce::Colour (0xffff5000);
            button->offColour = juce::Colours::black;
            button->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffff5000));
            button->setAlpha (0.8f);
            // ERASE and SAVE go straight to panelButtonClicked because they are hidden in title
            // edit mode.
            button->onClick = [this, k] { panelButtonClicked (k); };
        }
        button->stopBlinking();
    }

    textButtons[8]->setToggleState (true, juce::dontSendNotification);
    updateSceneButtons();
}

MixScenePanel::~MixScenePanel() = default;

juce::String MixScenePanel::defaultSceneTitle (int bank, int scene)
{
    // The bank is clamped to 0..7 but the scene is not, so (2, 4) gives "C5" and (9, 0) gives
    // "H1".
    return juce::String::charToString ("ABCDEFGH"[juce::jlimit (0, 7, bank)]) + juce::String (scene + 1);
}

juce::String MixScenePanel::defaultBankName (int bank)
{
    return juce::String::charToString ("ABCDEFGH"[juce::jlimit (0, 7, bank)]);
}

bool MixScenePanel::bankHasStoredScene (int bank) const
{
    // Slots are laid out bank-major, so bank must be 0..7 to stay inside storedSlots.
    for (int s = 0; s < scenesPerBank; ++s)
        if (storedSlots[bank * scenesPerBank + s] != 0)
            return true;
    return false;
}

void MixScenePanel::sendRequest (int code)
{
    // requestCode is the payload of the message. JUCE delivers change messages asynchronously and
    // merges those sent before delivery, so a listener sees only the last code in that case.
    requestCode = code;
    sendChangeMessage();
}

//==============================================================================
void MixScenePanel::manageMixEditorBtn (int index)
{
    // A Ctrl-click enters editing and copies the committed names into the working copies again, so
    // uncommitted working edits are replaced.
    if (ctrlDown)
        startTitleEditing();

    if (! titleEditMode)
    {
        panelButtonClicked (index);
        return;
    }

    // In edit mode a bank other than the current one is switched to rather than renamed. Holding
    // Ctrl renames it instead.
    if (index >= 8 && index - 8 != currentBank && ! ctrlDown)
    {
        selectBank (index);
        return;
    }

    titleEditor.setText (workingNameOf (index), juce::dontSendNotification);
    hoverLabel.setVisible (false);
    titleEditor.setVisible (true);
    titleEditor.setSelectAllWhenFocused (true);
    // Both Return and loss of focus commit the edit, so clicking away keeps the typed text.
    titleEditor.onReturnKey = [this, index] { commitTitleEdit (index); };
    titleEditor.onFocusLost = [this, index] { commitTitleEdit (index); };
    // Focus is only requested while the panel is on screen, since JUCE cannot focus a hidden
    // component.
    if (isShowing())
        titleEditor.grabKeyboardFocus();
}

void MixScenePanel::panelButtonClicked (int index)
{
    // requestCode is set even for clicks that send no message, such as bank selection.
    requestCode = index;
    if (index == newDocumentRequest)
        newMixJson();
    else if (index == saveButton)
        toggleSaveMode();
    else if (index == eraseButton)
        toggleEraseMode();
    else if (index >= 8 && index < 16)
        selectBank (index);
    else if (index >= 0 && index < 8)
        sceneButtonClicked (index);
}

void MixScenePanel::toggleSaveMode()
{
    // Arming marks the document changed and non-empty, which lets SAVE on the document go ahead
    // later.
    const auto was = saveArmed != 0;
    saveArmed = was ? 0 : 1;
    documentChanged = true;
    documentEmpty = false;
    auto* save = textButtons[saveButton];

    if (was)
    {
        saveLatched = false;
        saveMode = false;
        save->stopBlinking();
        save->setToggleState (false, juce::dontSendNotification);
        updateSceneButtons();
        return;
    }

    // Shift held at arming latches the mode, and the button blinks to show it.
    if (shiftDown)
        save->startBlinking();
    else
        save->stopBlinking();
    saveLatched = shiftDown;
    saveMode = true;
    // All scene buttons are enabled while arming, so an empty slot can receive a save.
    for (int s = 0; s < scenesPerBank; ++s)
        textButtons[s]->setEnabled (true);
    save->setToggleState (true, juce::dontSendNotification);
}

void MixScenePanel::toggleEraseMode()
{
    const auto was = eraseArmed != 0;
    eraseArmed = was ? 0 : 1;
    auto* erase = textButtons[eraseButton];

    // Disarming only clears the latch and the button. Scene buttons stay enabled as
    // updateSceneButtons left them, and only stored scenes are clickable for erasing.
    if (was)
    {
        eraseLatched = false;
        erase->stopBlinking();
        erase->setToggleState (false, juce::dontSendNotification);
        return;
    }

    eraseLatched = shiftDown;
    if (shiftDown)
        erase->startBlinking();
    else
        erase->stopBlinking();
    erase->setToggleState (true, juce::dontSendNotification);
}

void MixScenePanel::sceneButtonClicked (int scene)
{
    // The slot is bank-major, so scene 4 of bank C (2) is slot 20. The request itself carries only
    // the scene index 0..7.
    const auto slot = scene + currentBank * scenesPerBank;

    if (saveArmed != 0)
    {
        // The old selection is kept in previousSlot and previousBank before selectedSlot moves to
        // the target.
        previousSlot = selectedSlot;
        previousBank = currentBank;
        selectedSlot = slot;
        sendRequest (scene);
        return;
    }
    if (eraseArmed != 0)
    {
        sendRequest (scene);
        selectedSlot = slot;
        return;
    }

    // A click on an empty slot while no mode is armed sends nothing and lights nothing.
    if (storedSlots[slot] != 0)
    {
        for (int s = 0; s < scenesPerBank; ++s)
            textButtons[s]->setToggleState (false, juce::dontSendNotification);
        selectedSlot = slot;
        sendRequest (scene);
        textButtons[scene]->setToggleState (true, juce::dontSendNotification);
    }
    // Recording the selection here lets updateSceneButtons keep this scene lit until another slot
    // or bank is chosen.
    previousSlot = selectedSlot;
    previousBank = currentBank;
}

void MixScenePanel::selectBank (int buttonIndex)
{
    if (buttonIndex < 8 || buttonIndex >= 16)
        return;

    for (int b = 8; b < 16; ++b)
    {
        auto* bank = textButtons[b];
        bank->setAlpha (0.5f);
        // Banks other than the chosen one are dimmed, and those holding any stored scene are
        // outlined in green.
        bank->setColour (juce::ComboBox::outlineColourId,
                         bankHasStoredScene (b - 8) ? juce::Colour (0xff00ff00) : juce::Colour (0xfff17a26));
        bank->setToggleState (false, juce::dontSendNotification);
    }
    auto* chosen = textButtons[buttonIndex];
    chosen->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xfff17a26));
    chosen->setAlpha (1.0f);
    chosen->setToggleState (true, juce::dontSendNotification);

    currentBank = buttonIndex - 8;
    for (int s = 0; s < scenesPerBank; ++s)
    {
        const auto title = sceneTitles[currentBank][s];
        const auto digit = juce::String (s + 1);
        // A scene whose title differs from its default gets a "*" after its digit.
        textButtons[s]->setButtonText (title != defaultSceneTitle (currentBank, s) ? digit + "*" : digit);
    }
    updateSceneButtons();
}

void MixScenePanel::updateSceneButtons()
{
    for (int s = 0; s < scenesPerBank; ++s)
    {
        const auto stored = storedSlots[currentBank * scenesPerBank + s] != 0;
        auto* scene = textButtons[s];
        scene->setColour (juce::ComboBox::outlineColourId, stored ? juce::Colour (0xff00aa00) : juce::Colour (0xffc0c0c0));
        // A scene is clickable in save mode so it can be stored into, and otherwise only when it
        // holds data.
        scene->setEnabled (saveLatched || saveMode || stored);
    }

    for (int k = 0; k < 16; ++k)
        textButtons[k]->setToggleState (false, juce::dontSendNotification);
    textButtons[8 + currentBank]->setToggleState (true, juce::dontSendNotification);

    // The clamp keeps the lookup inside storedSlots. A scene stays lit only when stored and
    // unchanged since the last click in the same bank: selectedSlot 20, previousSlot 20 and
    // currentBank 2 light button 4.
    const auto slot = juce::jlimit (0, numSlots - 1, selectedSlot);
    if (storedSlots[slot] != 0 && selectedSlot == previousSlot && currentBank == previousBank)
        textButtons[slot % scenesPerBank]->setToggleState (true, juce::dontSendNotification);

    textButtons[eraseButton]->setToggleState (eraseArmed != 0, juce::dontSendNotification);
    textButtons[saveButton]->setToggleState (saveArmed != 0, juce::dontSendNotification);
}

//==============================================================================
void MixScenePanel::loadSceneTitles()
{
    const auto document = BoundedJsonReader::readFile (mixDocumentFile);
    // The document counts as non-empty even when reading fails.
    documentEmpty = false;

    // Fewer than one group of names (a missing, empty or unreadable document
    // among them) leaves the names, the title and the captions as they are.
    const auto* titles = document.getProperty ("titles", {}).getArray();
    if (titles == nullptr || titles->size() < numBanks)
        return;

    // The layout is bank names at 0..7, then group g at 8g..8g+7 holding bank g-1's scene titles.
    // n = 72 fills all 8 banks, n = 24 only banks A and B, and the others keep their titles.
    const auto n = titles->size();
    for (int k = 0; k < numBanks; ++k)
        putAt (bankNames, k, titles->getReference (k).toString());

    for (int g = 1; g <= juce::jmin (n / 8 - 1, numBanks); ++g)
    {
        const auto b = g - 1;
        auto list = b < sceneTitles.size() ? sceneTitles.getReference (b) : juce::StringArray();
        for (int s = 0; s < scenesPerBank; ++s)
        {
            // A slot with no stored scene takes its default title whatever the document says, so
            // storedSlots must be filled before this runs.
            const auto title = storedSlots[8 * b + s] == 0 ? defaultSceneTitle (b, s)
                                                           : titles->getReference (8 * g + s).toString();
            putAt (list, s, title);
        }
        if (b < sceneTitles.size())
            sceneTitles.set (b, list);
        else
            sceneTitles.add (list);
    }

    // A missing "title" gives an empty string here.
    mixSetTitle = document.getProperty ("title", {}).toString();
    repaint();
    refreshCaptions();
}

void MixScenePanel::refreshCaptions()
{
    for (int s = 0; s < scenesPerBank; ++s)
    {
        const auto digit = juce::String (s + 1);
        textButtons[s]->setButtonText (sceneTitles[currentBank][s] != defaultSceneTitle (currentBank, s) ? digit + "*" : digit);
    }
    for (int b = 0; b < numBanks; ++b)
    {
        const auto letter = defaultBankName (b);
        // A bank renamed away from its letter is shown with "*", such as "C*".
        textButtons[8 + b]->setButtonText (bankNames[b] != letter ? letter + "*" : letter);
    }
}

void MixScenePanel::newMixJson()
{
    // The empty document is written first: when it cannot be, nothing is
    // reset, so the panel never claims a cleared mix that comes back at the
    // next start.
    juce::Array<juce::var> titles;
    // 8 bank letters plus 64 empty scene titles make 72 entries, the layout loadSceneTitles reads
    // as 8 groups.
    for (int b = 0; b < numBanks; ++b)
        titles.add (defaultBankName (b));
    for (int i = 0; i < numSlots; ++i)
        titles.add (juce::String());

    juce::DynamicObject::Ptr document (new juce::DynamicObject());
    document->setProperty ("filename", "untitled.json");
    document->setProperty ("title", "Untitled");
    for (auto key : { "artist", "customer", "producer", "date", "comments" })
        document->setProperty (key, juce::String());
    document->setProperty ("titles", titles);
    document->setProperty ("data", juce::Array<juce::var>());

    // A default-constructed File means no document path is set, which is treated like a failed
    // write.
    if (mixDocumentFile == juce::File()
        || ! SafeFileWriter::writeText (mixDocumentFile, SafeFileWriter::jsonText (juce::var (document.get()))))
    {
        juce::Logger::writeToLog ("Failed to write " + mixDocumentFile.getFullPathName());
        notify ("New mix set", "The empty mix document could not be written to "
                                   + mixDocumentFile.getFullPathName() + ". Nothing was cleared.");
        return;
    }

    documentChanged = false;
    sceneTitles.clear();
    bankNames.clear();
    for (int k = 0; k < 16; ++k)
        textButtons[k]->setButtonText (juce::String::charToString (captions[k]));
    for (int b = 0; b < numBanks; ++b)
    {
        juce::StringArray bankTitles;
        for (int s = 0; s < scenesPerBank; ++s)
            bankTitles.add (defaultSceneTitle (b, s));
        sceneTitles.add (bankTitles);
        bankNames.add (defaultBankName (b));
    }
    documentEmpty = true;
    eraseLatched = false;
    // Both modes are disarmed. newMixPending marks the following request 0 as the reset rather
    // than as a click on scene 0.
    saveArmed = 0;
    eraseArmed = 0;
    newMixPending = 1;

    mixSetTitle = "Untitled";
    repaint();
    sendRequest (0);
}

//==============================================================================
juce::String MixScenePanel::defaultNameOf (int index) const
{
    return index >= 8 ? defaultBankName (index - 8) : defaultSceneTitle (currentBank, index);
}

juce::String MixScenePanel::savedNameOf (int index) const
{
    return index >= 8 ? bankNames[index - 8] : sceneTitles[currentBank][index];
}

juce::String& MixScenePanel::workingNameOf (int index)
{
    // Indices 8..15 select the bank list, and 0..7 the current bank's scene list.
    auto& list = [&]() -> juce::StringArray&
    {
        if (index >= 8)
            return workingBankNames;
        // The lists are padded with empty entries so the returned reference is always valid. A
        // reference stays usable only until its list is resized again.
        while (workingSceneTitles.size() <= currentBank)
            workingSceneTitles.add ({});
        return workingSceneTitles.getReference (currentBank);
    }();
    const auto i = index >= 8 ? index - 8 : index;
    while (list.size() <= i)
        list.add ({});
    return list.getReference (i);
}

void MixScenePanel::startTitleEditing()
{
    // Editing works on copies, so the committed names stay intact until confirmTitles.
    workingBankNames = bankNames;
    workingSceneTitles = sceneTitles;
    setTitleEditMode (true);
}

void MixScenePanel::setTitleEditMode (bool on)
{
    titleEditMode = on;
    for (auto* c : std::initializer_list<juce::Component*> { &confirmTitlesButton, &cancelTitlesButton,
                                                             &previousBankArrow, &nextBankArrow })
        c->setVisible (on);
    for (auto* c : std::initializer_list<juce::Component*> { &editButton, &saveDocumentButton, &newDocumentButton,
                                                             &loadDocumentButton, textButtons[eraseButton],
                                                             textButtons[saveButton] })
        c->setVisible (! on);
    // A repaint is needed because paint draws a different header in edit mode.
    repaint();
}

void MixScenePanel::commitTitleEdit (int index)
{
    const auto text = titleEditor.getText();
    const auto fallback = defaultNameOf (index);
    const auto plain = juce::String::charToString (captions[index]);

    // Empty text or text equal to the default stores the default and the plain caption. Bank C
    // named "Keys" shows "C*", and typing "C" back shows "C".
    if (text.isNotEmpty() && text != fallback)
    {
        workingNameOf (index) = text;
        textButtons[index]->setButtonText (plain + "*");
    }
    else
    {
        workingNameOf (index) = fallback;
        textButtons[index]->setButtonText (plain);
    }

    showButtonTitle (index);
    // The handler is removed before hiding, because hiding the focused editor loses focus and
    // would call this again.
    titleEditor.onFocusLost = nullptr;
    titleEditor.setVisible (false);
    hoverLabel.setVisible (true);
}

void MixScenePanel::confirmTitles()
{
    // The captions were updated while editing, so only the names need copying.
    sceneTitles = workingSceneTitles;
    bankNames = workingBankNames;
    setTitleEditMode (false);
}

void MixScenePanel::cancelTitles()
{
    // A confirmation is asked for only when the working names differ from the committed ones.
    if ((workingSceneTitles != sceneTitles || workingBankNames != bankNames)
        && ! confirm ("Are you sure to want to cancel all scene title changes",
                      "This will return scene titles to their previous state"))
        return;

    for (int k = 0; k < 16; ++k)
    {
        const auto plain = juce::String::charToString (captions[k]);
        // A "*" caption is reverted when its committed name is the default. savedNameOf covers
        // scenes of the current bank only.
        if (textButtons[k]->getButtonText() == plain + "*" && savedNameOf (k) == defaultNameOf (k))
            textButtons[k]->setButtonText (plain);
    }
    setTitleEditMode (false);
}

void MixScenePanel::showButtonTitle (int index)
{
    juce::String text;
    if (index >= 8 && index < 16)
    {
        // Hover text appears only for banks holding a stored scene and for stored scenes. It uses
        // the working names in edit mode so that uncommitted renames show.
        if (bankHasStoredScene (index - 8))
            text = titleEditMode ? workingBankNames[index - 8] : bankNames[index - 8];
    }
    else if (index >= 0 && index < 8)
    {
        if (storedSlots[currentBank * scenesPerBank + index] != 0)
        {
            const auto& lists = titleEditMode ? workingSceneTitles : sceneTitles;
            text = lists[currentBank][index];
        }
    }
    hoverLabel.setText (text, juce::dontSendNotification);
}

//==============================================================================
void MixScenePanel::userTriedToCloseWindow()
{
    if (onClose)
        onClose();
}

void MixScenePanel::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    // Shift at arming latches a mode, and Ctrl makes scene and bank clicks rename. The edit button
    // lights while Ctrl is held.
    shiftDown = modifiers.isShiftDown();
    ctrlDown = modifiers.isCtrlDown();
    editButton.highlighted = ctrlDown;
    editButton.repaint();
}

void MixScenePanel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // Coordinates are given on a 421 x 107 design grid and scaled to the panel, so with W 842,
    // X(383) is 766.
    auto X = [W] (float n) { return W * n / 421.0f; };
    auto Y = [H] (float n) { return H * n / 107.0f; };

    g.fillAll (juce::Colour (0xff222222));
    if (! titleEditMode)
    {
        g.setColour (juce::Colours::white);
        // Font heights are kept at least 1 so a collapsed panel still draws.
        g.setFont (juce::jmax (1.0f, Y (17)));
        g.drawText ("Mix Set: ", (int) X (9), (int) Y (5), (int) X (310), (int) Y (18), juce::Justification::topLeft, true);
        g.setColour (juce::Colour (0xffffa500));
        g.setFont (juce::jmax (1.0f, Y (18)));
        g.drawText (mixSetTitle, (int) X (71), (int) Y (5), (int) X (194), (int) Y (18), juce::Justification::topLeft, true);
        g.setColour (juce::Colour (0x88ffffff));
        g.drawLine (X (383), Y (2), X (383), Y (105));
    }
    else
    {
        const auto side = W * 50.0f / 421.0f;
        const juce::Rectangle<float> logo (X (10), Y (30), side, side);
        // The emblem is dimmed by the translucent black rectangle drawn over it.
        g.drawImage (corvala::emblemImage (1000, 984), logo, juce::RectanglePlacement::stretchToFit);
        g.setColour (juce::Colour (0x77000000));
        g.fillRect (logo);

        g.setColour (juce::Colour (0xfff5f5f5));
        g.setFont (juce::jmax (1.0f, Y (15)));
        g.drawText ("Click buttons to rename scenes", (int) X (69), (int) Y (5), (int) X (310), (int) Y (18),
                    juce::Justification::topLeft, true);
        g.setColour (juce::Colours::black);
        // These boxes sit behind the bank arrows, which resized places on the same rectangles.
        g.fillRoundedRectangle (X (381), Y (26), X (34), Y (34), 2.0f);
        g.fillRoundedRectangle (X (381), Y (66), X (34), Y (34), 2.0f);
    }
    g.setColour (juce::Colours::black);
    // The box lies behind the title editor and hover label, which share roughly this area.
    g.fillRoundedRectangle (X (266), Y (5), X (92), Y (15), 2.0f);
}

void MixScenePanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    auto place = [W, H] (juce::Component& c, int x, int y, int w, int h)
    {
        // Bounds are truncated to whole pixels after scaling from the 421 x 107 grid.
        c.setBounds ((int) ((float) (W * x) / 421.0f), (int) ((float) (H * y) / 107.0f),
                     (int) ((float) (W * w) / 421.0f), (int) ((float) (H * h) / 107.0f));
    };
    place (editButton, 362, 6, 15, 15);
    place (confirmTitlesButton, 367, 3, 21, 21);
    place (cancelTitlesButton, 393, 4, 20, 20);
    place (titleEditor, 264, 4, 95, 18);
    place (hoverLabel, 264, 4, 95, 18);
    place (saveDocumentButton, 391, 10, 21, 21);
    place (newDocumentButton, 391, 43, 23, 23);
    place (loadDocumentButton, 391, 76, 23, 23);
    place (previousBankArrow, 381, 26, 34, 34);
    place (nextBankArrow, 381, 66, 34, 34);
    for (int k = 0; k < 8; ++k)
    {
        // The columns are 39 units apart from 68, so button 7 starts at 341. Scenes take the upper
        // row and banks the lower row.
        place (*textButtons[k], 68 + 39 * k, 26, 35, 35);
        place (*textButtons[8 + k], 68 + 39 * k, 66, 35, 35);
    }
    place (*textButtons[eraseButton], 8, 26, 55, 35);
    place (*textButtons[saveButton], 8, 66, 55, 35);
}
