/*
 * A terminal-style MIDI sequencer page. Keys from the computer keyboard (keyPressed) or interface
 * codes (handleKeyCode) build an upper-case commandLine; executeCommandLine turns each known word
 * into a token, runs the commandMap handler for the token sequence and passes it the other words
 * as the argument. The transport buttons go to setTransportMode: a start pass clears the strip
 * sequences once and loads the mix file, and ending a mixing pass asks for a mix name on the
 * versions page. Choosing a file copies its text into the reel file, first keeping a time-stamped
 * copy of any reel contents that cannot be found elsewhere. loadMixFile reads the file once for
 * both pages and, when the selection has changed, imports the selected version's events.
 */
#include "mixcomputer/MidiSequencer.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeFileWriter.h"
#include "mixcomputer/MixComputerArtwork.h"

namespace
{
// The same size limit MixFile uses, applied before a chosen file is loaded into memory.
constexpr juce::int64 maxMixFileBytes = MixFile::maxBytes;

const juce::Colour terminalBackground (0xff111111);
const juce::Colour transportBody (0xff333333);
const char* const mixFileFilter = "*.json";

/** The text "reel.json" receives from a chosen file: its own, with CR LF line ends. */
juce::String reelTextOf (const juce::String& chosenText)
{
    // Line ends are made LF first, so existing CR LF pairs do not become CR CR LF. "a\nb\r\nc"
    // becomes "a\r\nb\r\nc"; a lone CR is left as it is.
    return chosenText.replace ("\r\n", "\n").replace ("\n", "\r\n");
}

juce::MemoryBlock utf8Bytes (const juce::String& text)
{
    // The UTF-8 bytes without a terminating null, so they compare byte for byte with a file's raw
    // contents.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** The text a command key appends to the command line (codes 129..164), or null. */
const char* appendedText (int code)
{
    // Codes that return null here (129, 137, 143, 144, 150, 151, 157 to 159, 163 and 164) are
    // actions, handled by handleKeyCode's switch or not at all.
    switch (code)
    {
        case 130: return "FADERSTATUS ";
        case 131: return "LARGESMALL ";
        case 132: return "PRINT ";
        case 133: return "JOIN ";
        case 134: return "NAME ";
        case 135: return "REVISE ";
        case 136: return "COPY ";
        case 138: return "LIST ";
        case 139: return "GOTO ";
        case 140: return "PLAY ";
        case 141: return "CYCLE ";
        case 142: return "DELETE ";
        case 145: return "TITLE ";
        case 146: return "MIX ";
        case 147: return "CUE ";
        case 148: return "EVENT ";
        case 149: return "DROP-IN ";
        case 152: return "SETUP ";
        case 153: return "PRESET ";
        case 154: return "REEL ";
        case 155: return "TRACK ";
        case 156: return "SYNC ";
        case 160: return "FROM ";
        case 161: return "HERE ";
        case 162: return "TO ";
        default:  return nullptr;
    }
}
} // namespace

MidiSequencer::MidiSequencer()
    : wordTable (buildWordTable())
{
    // Button 0 toggles play; each other button passes its index straight to setTransportMode as a
    // mode number, so its meaning follows the values of the mode constants.
    static const char* const transportTexts[] = { "P", "S", "U", "A", "V" };
    for (int i = 0; i < 5; ++i)
    {
        auto* b = transportButtons.add (std::make_unique<juce::TextButton> (transportTexts[i]));
        b->setLookAndFeel (&buttonStyle);
        b->setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
        b->setColour (juce::TextButton::buttonColourId, transportBody);
        // Buttons never take focus, so typing keeps reaching the terminal after a click.
        b->setWantsKeyboardFocus (false);
        b->setMouseClickGrabsKeyboardFocus (false);
        b->onClick = [this, i] { transportClicked (i); };
    }

    const auto& icon = MixComputerArtwork::fileIcon();
    fileButton.setImages (false, true, true, icon, 1.0f, juce::Colour (0x11ffffff), icon, 1.0f,
                          juce::Colour (0x22ffffff), icon, 1.0f, juce::Colour (0x33ffffff));
    fileButton.setWantsKeyboardFocus (false);
    fileButton.setMouseClickGrabsKeyboardFocus (false);
    // chooseMixFile returns true whenever a file was picked, including one too large to copy into
    // the reel file, so that file is still loaded.
    fileButton.onClick = [this] { if (chooseMixFile()) loadMixFile(); };

    // The pages lie stacked below the terminal's lines; the versions page
    // starts in front. The titles page is built but never shown.
    addAndMakeVisible (headerPage);
    addChildComponent (titlesPage);
    addAndMakeVisible (setupPage);
    addAndMakeVisible (versionsPage);
    for (juce::Component* p : { (juce::Component*) &headerPage, (juce::Component*) &versionsPage,
                                (juce::Component*) &setupPage })
        p->setWantsKeyboardFocus (true);

    addAndMakeVisible (screenTimecode);
    // The timeline starts as a hidden child; showTimeline moves it onto the desktop as its own
    // window.
    timeline = std::make_unique<MidiTimelineComponent>();
    addChildComponent (*timeline);
    for (auto* b : transportButtons)
        addAndMakeVisible (b);
    addAndMakeVisible (fileButton);

    setWantsKeyboardFocus (true);
    // The cursor blinks only while page 0 is current, which is where the terminal starts.
    startTimer (cursorBlinkMs);
    setAllCommands();
}

MidiSequencer::~MidiSequencer()
{
    // The timer is stopped first so no blink callback runs during teardown.
    stopTimer();
    for (auto* b : transportButtons)
        b->setLookAndFeel (nullptr);
    // A timeline on the desktop has its own native window, which is taken down before the
    // component is deleted.
    if (timeline != nullptr && timeline->isOnDesktop())
        timeline->removeFromDesktop();
}

// Words must match exactly, including case; typed text is upper-cased so it can match. Some words
// share a code ("+" and "PLUS" both give 43), and 129 to 164 are the same codes that interface
// keys send.
std::map<juce::String, int> MidiSequencer::buildWordTable()
{
    return {
        { "+", 43 }, { "PLUS", 43 }, { "-", 45 }, { "MINUS", 45 }, { "?", 63 },
        { "MIXON", 129 }, { "FADERSTATUS", 130 }, { "LARGE", 131 }, { "PRINT", 132 }, { "JOIN", 133 },
        { "NAME", 134 }, { "REVISE", 135 }, { "COPY", 136 }, { "CANCEL", 137 }, { "LIST", 138 },
        { "GOTO", 139 }, { "PLAY", 140 }, { "CYCLE", 141 }, { "DELETE", 142 }, { "UP", 143 },
        { "REPEAT", 144 }, { "TITLE", 145 }, { "MIX", 146 }, { "CUE", 147 }, { "EVENT", 148 },
        { "DROP-IN", 149 }, { "LEFT", 150 }, { "RIGHT", 151 }, { "SETUP", 152 }, { "PRESET", 153 },
        { "REEL", 154 }, { "TRACK", 155 }, { "SYNC", 156 }, { "DOWN", 157 }, { "RUB", 158 },
        { "END", 159 }, { "FROM", 160 }, { "HERE", 161 }, { "TO", 162 }, { "EXECUTE", 164 },
        { "ART", 176 }, { "CL", 177 }, { "PR", 178 }, { "EN", 179 }, { "AS", 180 },
        { "EQ", 181 }, { "NR", 182 }, { "SP", 183 }, { "SA", 184 }, { "ST", 185 },
        { "PG", 186 }, { "DIR", 187 }, { "ALL", 188 }, { "ALTER", 189 }, { "NEW", 190 }, { "TI", 191 },
    };
}

//==============================================================================
void MidiSequencer::loadMixFile()
{
    // One read serves both pages.
    const auto stamp = FileStamp::of (currentMixFile);
    // The stamp is taken before the read, so it describes the file as it was before this load.
    const auto document = MixFile::read (currentMixFile);

    headerPage.file = currentMixFile;
    headerPage.showDocument (document, stamp);

    auto& list = versionsPage.list;
    list.file = currentMixFile;
    list.document = document;
    // The versions page's titles use the same document the list was just given.
    versionsPage.titleDocument = list.document;
    auto* versions = list.document["versions"].getArray();
    list.versionCount = versions != nullptr ? versions->size() : 0;
    // The list is 20 pixels tall per version plus one spare row; four versions give 100.
    list.setBounds (list.getX(), list.getY(), 800, 20 * (list.versionCount + 1));

    // Events are imported only when the selection differs from the last import, so reloading with
    // the same selection leaves stripSequences as they are.
    if (list.selectedIndex != importedVersionIndex)
    {
        importedVersionIndex = list.selectedIndex;
        // A mark outside the list (none left, or past a deleted end) has no events to take.
        if (versions != nullptr && juce::isPositiveAndBelow (list.selectedIndex, versions->size()))
            MixFile::importVersion (versions->getReference (list.selectedIndex), stripSequences);
    }

    headerPage.repaint();
    versionsPage.repaint();
}

bool MidiSequencer::saveMixFile()
{
    // Only fields flagged in headerFieldSet override the header; the others stay at their default
    // values.
    MixFile::HeaderOverrides header;
    for (size_t i = 0; i < header.size(); ++i)
        if (headerFieldSet[i])
            header[i] = headerFields[i];
    return MixFile::save (currentMixFile, header, mixName, stripSequences, log);
}

juce::var MidiSequencer::buildMixFileRoot() const
{
    // Built from a fresh read of the file on disk, not from the document the pages hold.
    return MixFile::buildRoot (MixFile::read (currentMixFile));
}

void MidiSequencer::forgetHeaderFields()
{
    for (auto& f : headerFields)
        f.clear();
    // With every flag cleared, the next save passes no header overrides.
    headerFieldSet.fill (false);
}

std::pair<MidiSequencer::CommandKey, juce::String>
MidiSequencer::parseCommandLine (const juce::String& line, const std::map<juce::String, int>& words)
{
    juce::StringArray parts;
    // Splits on spaces but keeps double-quoted text together. "GOTO 12" gives the key {139} and
    // the argument "12 "; table words may stand anywhere, and their order in the line is the key's
    // order.
    parts.addTokens (line, " ", "\"");

    CommandKey key;
    juce::String argument;
    for (const auto& word : parts)
    {
        const auto found = words.find (word);
        if (found != words.end())
            key.push_back (found->second);
        else
            argument << word << " ";
    }
    return { key, argument };
}

void MidiSequencer::executeCommandLine()
{
    // commandMap is looked up by the whole token sequence, so word order and any extra table word
    // change which handler runs.
    auto [key, argument] = parseCommandLine (commandLine, wordTable);
    // The last parse is kept in lastTokens and lastArgument even when no handler matches.
    lastTokens = key;
    lastArgument = argument;

    const auto handler = commandMap.find (key);
    // An unknown sequence, or an entry with an empty function, runs nothing.
    if (handler != commandMap.end() && handler->second)
        handler->second (argument);
    // The line is cleared even when nothing ran.
    commandLine.clear();
    repaint();
}

void MidiSequencer::runCommandKey (int token)
{
    // An action key runs as a one-token command with an empty argument and leaves the typed line
    // as it is.
    const auto handler = commandMap.find (CommandKey { token });
    if (handler != commandMap.end() && handler->second)
        handler->second ({});
}

void MidiSequencer::moveVersionSelection (int delta)
{
    // Only the sign matters: a negative delta moves up by one, and any other delta moves down by
    // one.
    versionsPage.list.moveSelection (delta < 0);
}

void MidiSequencer::stepPage (bool forward)
{
    // Pages are clamped to 0 to 5; for example, stepping forward from 5 stays on 5. The cursor
    // blinks only on page 0, and leaving page 0 stops the timer.
    page = forward ? juce::jmin (page + 1, 5) : juce::jmax (page - 1, 0);
    if (page == 0)
        startTimer (cursorBlinkMs);
    else
        stopTimer();
    repaint();
}

void MidiSequencer::handleKeyCode (int keyCode)
{
    // Only byte-sized codes are handled; anything else is dropped without a repaint.
    if (keyCode < 0 || keyCode > 255)
        return;

    if (terminalState == confirmCancel)
    {
        // Only the interface's lower-case y confirms; any other key resumes the pass.
        if (keyCode == 121)
        {
            // Code 121 ends the pass as a confirmed cancel; any other code, characters included,
            // only goes back to mixing.
            setTransportMode (endPass);
            terminalState = idle;
        }
        else
        {
            terminalState = mixing;
        }
        repaint();
        return;
    }

    // Codes up to lastCharacterCode are characters and are typed upper-cased.
    if (keyCode <= lastCharacterCode)
    {
        // Control codes carry no character; a NUL would cut the line short.
        if (keyCode >= 32)
            commandLine << juce::String::charToString ((juce::juce_wchar) keyCode).toUpperCase();
    }
    else if (auto* text = appendedText (keyCode))
        commandLine << text;
    else
    {
        switch (keyCode)
        {
            // Code 129 toggles the flag shown as "MIX ENABLED" or "MIX DISABLED".
            case 129: mixEnabled = ! mixEnabled; break;
            // CANCEL, REPEAT, RUB and END run at once through commandMap without waiting for
            // EXECUTE.
            case 137: case 144: case 158: case 159: runCommandKey (keyCode); break;
            // UP and DOWN step pages everywhere except page 0, where they move the version
            // selection instead.
            case 143: if (page != 0) stepPage (false); else moveVersionSelection (-1); break;
            case 157: if (page != 0) stepPage (true); else moveVersionSelection (1); break;
            case 150: stepPage (false); break;
            case 151: stepPage (true); break;
            // EXECUTE runs and then clears the typed line.
            case 164: executeCommandLine(); break;
            default: break;
        }
    }
    repaint();
}

bool MidiSequencer::keyPressed (const juce::KeyPress& key)
{
    // Each key hides the cursor and, on page 0, restarts the blink interval, so the cursor stays
    // steady while typing.
    cursorVisible = false;
    repaint();
    if (page == 0)
        startTimer (cursorBlinkMs);

    const int code = key.getKeyCode();
    // While a cancel is being confirmed, Return, the arrows, Backspace and Delete only resume
    // mixing; printable keys still go into the line, because the "Y" answer comes only through
    // handleKeyCode.
    const bool resumes = terminalState == confirmCancel;

    if (code == juce::KeyPress::returnKey)
    {
        if (resumes) terminalState = mixing; else executeCommandLine();
    }
    else if (code == juce::KeyPress::escapeKey)
        bringPageToFront (Page::header);
    else if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        // Backspace and Delete both run the RUB command (158).
        if (resumes) terminalState = mixing; else runCommandKey (158);
    }
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const bool up = code == juce::KeyPress::upKey;
        if (resumes) terminalState = mixing;
        else if (page != 0) stepPage (! up);
        else moveVersionSelection (up ? -1 : 1);
    }
    else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        if (resumes)
            terminalState = mixing;
        else
        {
            // Clamped to 0 to 5: Left on page 0 stays on 0, and Right on page 5 gives min(5, 4) +
            // 1, so it stays on 5.
            page = code == juce::KeyPress::leftKey ? juce::jmax (page, 1) - 1 : juce::jmin (page, 4) + 1;
            if (page == 0) startTimer (cursorBlinkMs); else stopTimer();
        }
    }
    else if (const auto character = key.getTextCharacter(); character >= 32)
        commandLine << juce::String::charToString (character).toUpperCase();

    repaint();
    // Every key is consumed, so none reaches a parent component.
    return true;
}

void MidiSequencer::timerCallback()
{
    // Runs only while page 0 is current; the other pages stop the timer.
    cursorVisible = ! cursorVisible;
    repaint();
}

//==============================================================================
void MidiSequencer::paint (juce::Graphics& g)
{
    g.fillAll (terminalBackground);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 20.0f, juce::Font::plain));
    g.drawText ("MIDI SEQUENCER", 50, 20, 150, 20, juce::Justification::topLeft, true);

    g.drawLine (500.0f, 50.0f, 500.0f, 150.0f, 7.0f);
    g.drawLine (570.0f, 50.0f, 570.0f, 150.0f, 7.0f);
    g.fillRect (50, 50, 7, 100);
    g.fillRect (743, 50, 7, 100);

    const juce::Font mono (juce::Font::getDefaultMonospacedFontName(), 16.0f, juce::Font::plain);
    g.setFont (mono);
    static const char* const statusTexts[] = { "", "YOU ARE MIXING", "ENTER NEW MIX NAME",
                                                "ARE YOU SURE YOU WISH TO CANCEL? (Y/N)" };
    // terminalState values 0 to 3 choose the status text; any other value shows none.
    if (juce::isPositiveAndBelow (terminalState, 4))
        g.drawText (statusTexts[terminalState], 70, 60, 350, 20, juce::Justification::topLeft, true);
    // The blinking cursor is an underscore appended to the typed line.
    g.drawText (commandLine + (cursorVisible ? "_" : ""), 70, 120, 420, 20, juce::Justification::topLeft, true);

    for (int i = 0; i < pageLabels.size(); ++i)
    {
        // pageLabels[i] names page i + 1, and the current page's label is underlined; page 0
        // underlines none.
        g.setFont (i + 1 == page ? mono.withStyle (juce::Font::underlined) : mono);
        g.drawText (pageLabels[i], 513, 50 + 20 * i, 100, 200, juce::Justification::topLeft, true);
    }
    g.setFont (mono);
    g.drawText ("MIX " + juce::String (mixEnabled ? "ENABLED" : "DISABLED"), 585, 130, 150, 20,
                juce::Justification::topLeft, true);

}

void MidiSequencer::resized()
{
    // All four pages share the area below the terminal's lines; which one shows depends on
    // z-order, set by bringPageToFront.
    for (juce::Component* p : { (juce::Component*) &headerPage, (juce::Component*) &versionsPage,
                                (juce::Component*) &titlesPage, (juce::Component*) &setupPage })
        p->setBounds (0, 150, getWidth(), 500);
    screenTimecode.setBounds (580, 50, 160, 30);
    for (int i = 0; i < transportButtons.size(); ++i)
        transportButtons[i]->setBounds (585 + 35 * i, 15, 30, 30);
    fileButton.setBounds (760, 15, 30, 30);

    // The timeline is sized here only while it is embedded; on the desktop it keeps its window
    // size.
    if (timeline != nullptr && ! timeline->isOnDesktop())
        timeline->setBounds (50, 50, 900, 600);
}

void MidiSequencer::mouseDown (const juce::MouseEvent&)
{
    // A click on the terminal takes focus back from a page, so typed keys reach keyPressed.
    grabKeyboardFocus();
}

void MidiSequencer::userTriedToCloseWindow()
{
    // Closing only hides the sequencer; its state and the open file are kept.
    setVisible (false);
}

void MidiSequencer::bringPageToFront (Page p)
{
    frontPage = p;
    // Any page other than header and setup brings the versions page forward.
    auto& shown = p == Page::header ? static_cast<juce::Component&> (headerPage)
                : p == Page::setup  ? static_cast<juce::Component&> (setupPage)
                                    : static_cast<juce::Component&> (versionsPage);
    // Keys the page does not take reach the terminal through its parent chain.
    shown.toFront (isShowing());
    repaint();
}

//==============================================================================
void MidiSequencer::transportClicked (int index)
{
    // The play button's toggle state is set only by setTransportMode: while it is on, a click
    // stops the clock; while it is off, a click starts a pass.
    if (index == 0)
        setTransportMode (transportButtons[0]->getToggleState() ? stopClock : startPass);
    else
        setTransportMode (index);
}

void MidiSequencer::setTransportMode (int mode)
{
    auto& play = *transportButtons[0];

    switch (mode)
    {
        case startPass:
            // No pass starts without a mix file, including after createChosenFile has failed and
            // cleared it.
            if (currentMixFile.getFullPathName().isEmpty())
                return;
            // Sequences are cleared once per pass cycle. A second start before the pass ends keeps
            // what was recorded, and ending a mixing pass re-arms the clear.
            if (! sequencesCleared)
            {
                for (auto& s : stripSequences)
                    s.clear();
                sequencesCleared = true;
            }
            screenTimecode.setMode (0);
            play.setToggleState (true, juce::dontSendNotification);
            // The reload may then import the selected version's events into the sequences just
            // cleared.
            loadMixFile();
            terminalState = mixing;
            repaint();
            break;

        case endPass:
            play.setToggleState (false, juce::dontSendNotification);
            screenTimecode.setMode (2);
            // Only a pass that was mixing, with a file open, goes on to ask for a mix name.
            if (terminalState == mixing && currentMixFile.getFullPathName().isNotEmpty())
            {
                terminalState = enterMixName;
                repaint();
                sequencesCleared = false;
                bringPageToFront (Page::versions);
            }
            break;

        case openMixFile:
            if (chooseMixFile())
                loadMixFile();
            break;

        case createMixFile:
        {
            const auto chosen = dialogs.chooseToSave ("Choose directory and file name",
                                                      juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                                      mixFileFilter);
            // A cancelled dialog gives an empty File and leaves the current file unchanged.
            if (chosen == juce::File())
                return;
            currentMixFile = chosen;
            forgetHeaderFields();
            // An existing file is kept as it is; unlike chooseMixFile, nothing is copied into the
            // reel file.
            if (! chosen.existsAsFile())
                createChosenFile (chosen);
            loadMixFile();
            bringPageToFront (Page::header);
            break;
        }

        case showTimeline:
            if (timeline == nullptr)
                return;
            // No temporary-window flag: on X11 it would drop the title bar.
            timeline->setOpaque (true);
            // The window gets a title bar, a minimise button and a close button.
            timeline->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasMinimiseButton
                                    | juce::ComponentPeer::windowHasCloseButton);
            timeline->toFront (true);
            timeline->setVisible (true);
            break;

        case stopClock:
            screenTimecode.stopClock();
            // Stopping only clears the play toggle; the strip sequences and terminal state are
            // untouched.
            play.setToggleState (false, juce::dontSendNotification);
            break;

        default:
            break;
    }
}

bool MidiSequencer::chooseMixFile()
{
    const auto chosen = dialogs.chooseToOpen ("Choose an existing file or enter a name for a new mix",
                                              juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                              mixFileFilter);
    if (chosen == juce::File())
        return false;

    currentMixFile = chosen;
    forgetHeaderFields();

    juce::String text;
    if (chosen.existsAsFile())
    {
        // A file that is too large stays the current file and is still loaded by the caller; only
        // the reel copy is skipped, and that is logged.
        if (chosen.getSize() > maxMixFileBytes)
        {
            log ("Mix file too large to copy into " + reelFile.getFileName() + ": " + chosen.getFullPathName());
            return true;
        }
        text = chosen.loadFileAsString();
    }
    // A name with no file yet gives empty text, so the reel file is emptied, after its earlier
    // contents are kept if needed.
    copyIntoReelFile (chosen, text);

    // The new file is created after the copy, so a creation failure still leaves the reel file
    // written.
    if (! chosen.existsAsFile())
        createChosenFile (chosen);
    return true;
}

bool MidiSequencer::reelSourceStillHolds (const juce::MemoryBlock& reelBytes) const
{
    const auto& source = reelSource.file;
    // The quick checks run first: the size and modification time recorded at the last copy must
    // still match, and the size must be within the limit before the file is read.
    if (source == juce::File() || ! source.existsAsFile() || source.getSize() != reelSource.size
        || source.getSize() > maxMixFileBytes || source.getLastModificationTime() != reelSource.modified)
        return false;
    // The source goes through the same line-end change as the copy, so its bytes match the reel's
    // only if the reel still holds its text.
    return reelBytes == utf8Bytes (reelTextOf (source.loadFileAsString()));
}

void MidiSequencer::copyIntoReelFile (const juce::File& source, const juce::String& text)
{
    // Nothing is copied when no reel file is set, or when the chosen file is the reel file itself.
    if (reelFile == juce::File() || reelFile == currentMixFile)
        return;

    const auto newText = reelTextOf (text);

    // The reel file may hold versions that exist nowhere else: keep them, unless it
    // still holds the text of a chosen file that is there unchanged.
    if (reelFile.existsAsFile() && reelFile.getSize() > 0)
    {
        juce::MemoryBlock oldBytes;
        reelFile.loadFileAsData (oldBytes);

        // A copy is kept only when the reel file differs from the incoming text and is not the
        // unchanged text of the last source, for example when versions were saved into the reel
        // after it was copied.
        if (oldBytes != utf8Bytes (newText) && ! reelSourceStillHolds (oldBytes))
        {
            // The copy is named from the reel file's stem, a hyphen, the current local time as
            // year, month, day, hour, minute and second, and the original extension.
            auto copy = reelFile.getSiblingFile (reelFile.getFileNameWithoutExtension() + "-"
                                                 + juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S")
                                                 + reelFile.getFileExtension());
            // A copy made within the same second gets a numbered sibling name instead of
            // overwriting the earlier one.
            if (copy.exists())
                copy = copy.getNonexistentSibling (false);

            // If the copy cannot be written, the reel file and reelSource are left untouched.
            if (! SafeFileWriter::writeBytes (copy, oldBytes.getData(), oldBytes.getSize()))
            {
                log ("Could not keep " + reelFile.getFileName() + " as " + copy.getFileName()
                     + "; it was not replaced");
                return;
            }
            log ("Kept the previous " + reelFile.getFileName() + " as " + copy.getFileName());
        }
    }

    if (! SafeFileWriter::writeText (reelFile, newText))
    {
        log ("Failed to write " + reelFile.getFullPathName());
        // After a failed write, reelSource is cleared so the reel file is never treated as still
        // matching an earlier source.
        reelSource = {};
        return;
    }
    // The source's size and modification time are recorded for reelSourceStillHolds to compare on
    // the next copy.
    reelSource = { source, source.getSize(), source.getLastModificationTime() };
}

void MidiSequencer::createChosenFile (const juce::File& file)
{
    const auto result = file.create();
    if (result.wasOk())
        return;

    dialogs.tell ("File Creation Failed", "The file could not be created.\nError: " + result.getErrorMessage());
    // After a failure there is no current file, so a start pass is refused until another file is
    // chosen.
    currentMixFile = juce::File();
}
