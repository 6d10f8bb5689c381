/*
 * Drives a MidiSequencer terminal through its command line, key codes, transport modes and
 * mix-file commands, then checks its state, the clock it shows, the JSON it writes and how it
 * paints. Most cases use TerminalFixture, which installs the fake MIDI backend, points both the
 * current mix file and reel.json at a scratch folder, and answers choosers and message boxes from
 * fields each case sets beforehand. Typed lines go through type(), which sets commandLine and
 * calls executeCommandLine. Single keys go through handleKeyCode or keyPressed. Results are read
 * straight from the terminal's members, its TimecodeComponent and the files on disk.
 */
#include <gtest/gtest.h>
#include "mixcomputer/MidiSequencer.h"
#include "common/SafeFileWriter.h"
#include "support/TestEnvironment.h"
#include "support/PngSnapshot.h"

namespace
{
/** A terminal over the seam's fake (no real MIDI devices are listed), with
    a scratch folder for its mix files and its choosers answered by the test. */
struct TerminalFixture : public ::testing::Test
{
    // The fake backend is installed before the first terminal is built, so the terminal's
    // construction already sees it.
    TerminalFixture()
    {
        MidiPorts::setBackend (std::make_unique<MidiPorts::FakeBackend>());
        start();
    }

    /** A new terminal, as at start-up: it knows nothing of earlier choices. */
    void start()
    {
        terminal = std::make_unique<MidiSequencer>();
        // Both start as the same reel.json, which is why a cancelled chooser is detected by
        // comparing currentMixFile with reelFile. The file itself does not exist until a case
        // writes it.
        terminal->reelFile = terminal->currentMixFile = scratch.dir.getChildFile ("reel.json");
        // Each chooser records its title and filter in askedTitles and returns whatever openAnswer
        // or saveAnswer holds at that moment. Left default, the answer is an empty juce::File,
        // which the terminal treats as a cancel.
        terminal->dialogs.chooseToOpen = [this] (const juce::String& title, const juce::File&, const juce::String& filter)
        {
            askedTitles.add (title + " " + filter);
            return openAnswer;
        };
        terminal->dialogs.chooseToSave = [this] (const juce::String& title, const juce::File&, const juce::String& filter)
        {
            askedTitles.add (title + " " + filter);
            return saveAnswer;
        };
        // Message boxes are recorded as title|message, so a failure can be matched by its prefix.
        terminal->dialogs.tell = [this] (const juce::String& title, const juce::String& message)
        {
            notices.add (title + "|" + message);
        };
        terminal->log = [this] (const juce::String& m) { logLines.add (m); };
    }

    // The terminal is destroyed while the fake backend is still installed, and only then is the
    // backend cleared.
    ~TerminalFixture() override
    {
        terminal.reset();
        MidiPorts::setBackend (nullptr);
    }

    // Runs a whole line at once without going through key codes, so the line's own words decide
    // which command runs.
    void type (const juce::String& line)
    {
        terminal->commandLine = line;
        terminal->executeCommandLine();
    }

    // A new terminal shows 10:00:00:00 here, which several cases use to prove the clock was not
    // moved.
    juce::String shownTime() const { return terminal->screenTimecode.display.getText(); }
    TimecodeComponent& clock() { return terminal->screenTimecode; }

    testsupport::ScratchFolder scratch;
    std::unique_ptr<MidiSequencer> terminal;
    // Both are empty by default, so both choosers answer as cancelled until a case sets them.
    juce::File openAnswer, saveAnswer;
    juce::StringArray askedTitles, notices, logLines;
};
} // namespace

// The word table has 56 entries. parseCommandLine turns each known word into a token and returns
// the remaining text as the argument with one trailing space, so "PLAY FROM 01:00:00:00" gives
// tokens {140, 160} and argument "01:00:00:00 ".
TEST (MixComputerCommandLine, WordsBecomeTokensAndArgument)
{
    const auto words = MidiSequencer::buildWordTable();
    EXPECT_EQ (words.size(), 56u);

    // An empty line yields an empty argument with no space added. "LARGESMALL " is not a word in
    // the table, even though a key types it, so it stays argument text and gains a second trailing
    // space.
    const struct { const char* line; MidiSequencer::CommandKey key; const char* argument; } cases[] = {
        { "PLAY FROM 01:00:00:00", { 140, 160 }, "01:00:00:00 " },
        { "PLAY ", { 140 }, " " },
        { "PLAY  FROM", { 140, 160 }, " " },
        { "NEW MIX \"MY SONG\"", { 190, 146 }, "\"MY SONG\" " },
        { "HELLO WORLD", {}, "HELLO WORLD " },
        { "", {}, "" },
        { "LARGESMALL ", {}, "LARGESMALL  " },
    };
    for (const auto& c : cases)
    {
        const auto [key, argument] = MidiSequencer::parseCommandLine (c.line, words);
        EXPECT_EQ (key, c.key) << c.line;
        EXPECT_EQ (argument, c.argument) << c.line;
    }
}

// Printable codes are uppercased into the line, and a token code appends its word. Code 164 runs
// the line through commandMap, empties it and remembers its tokens in lastTokens.
TEST_F (TerminalFixture, CharactersAndCommandKeys)
{
    auto& terminal = *this->terminal;
    juce::String ran;
    // Replacing the map entry lets the case see exactly which argument the terminal passes for
    // PLAY FROM.
    terminal.commandMap[{ 140, 160 }] = [&] (const juce::String& argument) { ran = "play from " + argument; };

    for (int code : { 'p', 'l', 'a', 'y', ' ' })
        terminal.handleKeyCode (code);
    EXPECT_EQ (terminal.commandLine, "PLAY ");
    terminal.handleKeyCode (160);
    EXPECT_EQ (terminal.commandLine, "PLAY FROM ");
    terminal.handleKeyCode ('1');
    terminal.handleKeyCode (164);
    EXPECT_EQ (ran, "play from 1 ");
    EXPECT_TRUE (terminal.commandLine.isEmpty());
    EXPECT_EQ (terminal.lastTokens, (MidiSequencer::CommandKey { 140, 160 }));

    // Code 131 appends a whole word. The codes in the next loop, including a negative one and
    // values above 255, append nothing.
    terminal.handleKeyCode (131);
    EXPECT_EQ (terminal.commandLine, "LARGESMALL ");
    for (int ignored : { 0, 7, 123, 128, 163, 200, 255, 256, -1, 100000 })
        terminal.handleKeyCode (ignored);
    EXPECT_EQ (terminal.commandLine, "LARGESMALL ");

    // Code 129 acts at once instead of editing the line: it sets mixEnabled.
    terminal.handleKeyCode (129);
    EXPECT_TRUE (terminal.mixEnabled);
}

TEST_F (TerminalFixture, CommandKeysRunWithoutTouchingTheLine)
{
    auto& terminal = *this->terminal;
    int cancels = 0;
    // A command key runs its entry with an empty argument and leaves a partly typed line as it
    // was.
    terminal.commandMap[{ 137 }] = [&] (const juce::String& argument) { ++cancels; EXPECT_TRUE (argument.isEmpty()); };
    terminal.commandLine = "MIX ";
    terminal.handleKeyCode (137);
    terminal.handleKeyCode (144);   // REPEAT before any line finds the empty key: nothing
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (terminal.commandLine, "MIX ");
}

TEST_F (TerminalFixture, CancelQuestionAnsweredByKey)
{
    auto& terminal = *this->terminal;
    // At the cancel question, capital Y (89) returns to mixing with an empty line, while lowercase
    // y (121) ends in idle.
    terminal.terminalState = MidiSequencer::confirmCancel;
    terminal.handleKeyCode (89);    // capital Y does not confirm
    EXPECT_EQ (terminal.terminalState, MidiSequencer::mixing);
    EXPECT_TRUE (terminal.commandLine.isEmpty());

    terminal.terminalState = MidiSequencer::confirmCancel;
    terminal.handleKeyCode (121);
    EXPECT_EQ (terminal.terminalState, MidiSequencer::idle);
}

TEST_F (TerminalFixture, PageSteps)
{
    auto& terminal = *this->terminal;
    // Pages run from 0 to 5 and clamp: seven steps up stop at 5 and seven steps down stop at 0.
    for (int i = 0; i < 7; ++i)
        terminal.handleKeyCode (151);
    EXPECT_EQ (terminal.page, 5);
    for (int i = 0; i < 7; ++i)
        terminal.handleKeyCode (150);
    EXPECT_EQ (terminal.page, 0);
    terminal.handleKeyCode (157);   // on page 0 up and down move the version selection instead
    EXPECT_EQ (terminal.page, 0);

    // Arrow keys pressed through keyPressed also step pages, and other keys are typed into the
    // line as uppercase characters.
    terminal.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (terminal.page, 1);
    terminal.keyPressed (juce::KeyPress ('x', {}, 'x'));
    EXPECT_EQ (terminal.commandLine, "X");
}

TEST_F (TerminalFixture, LoadsVersionsAndSurvivesBadFiles)
{
    auto& terminal = *this->terminal;

    terminal.loadMixFile();   // missing file: empty
    EXPECT_EQ (terminal.versionsPage.list.versionCount, 0);

    // Header values are kept exactly as written, trailing space included.
    SafeFileWriter::writeText (terminal.currentMixFile,
                               R"({"studioName": "A ", "versions": [{"mixName": "ONE"}, {"mixName": "TWO"}]})");
    terminal.loadMixFile();
    EXPECT_EQ (terminal.versionsPage.list.versionCount, 2);
    EXPECT_EQ (terminal.versionsPage.list.document["studioName"].toString(), "A ");

    // Empty text, cut-off JSON, a top-level array and a non-array versions value each leave the
    // list empty instead of keeping the two earlier versions.
    for (auto* bad : { "", "{\"versions\": [", "[1, 2]", "{\"versions\": 7}" })
    {
        SafeFileWriter::writeText (terminal.currentMixFile, bad);
        terminal.loadMixFile();
        EXPECT_EQ (terminal.versionsPage.list.versionCount, 0) << bad;
    }

    // Painting after the failed loads has no assertion of its own; it only has to complete on an
    // empty list.
    terminal.setSize (800, 600);
    juce::Image image (juce::Image::ARGB, 800, 600, true);
    juce::Graphics g (image);
    terminal.paintEntireComponent (g, true);
}

TEST_F (TerminalFixture, PassesThroughTheStatesEmptyingTheSequencesOncePerPass)
{
    auto& t = *terminal;
    // transportButtons[0] starts a pass when untoggled and pauses when toggled. Only starting a
    // new pass empties stripSequences, which mark and marked probe through strip 3.
    auto& play = *t.transportButtons[0];
    auto mark = [&] { t.stripSequences[3].addEvent (juce::MidiMessage::controllerEvent (1, 7, 64)); };
    auto marked = [&] { return t.stripSequences[3].getNumEvents() > 0; };

    mark();
    play.onClick();                                    // not toggled: start a pass
    EXPECT_FALSE (marked());
    EXPECT_TRUE (t.sequencesCleared);
    EXPECT_EQ (t.terminalState, MidiSequencer::mixing);
    EXPECT_TRUE (play.getToggleState());
    EXPECT_TRUE (clock().isClockRunning());

    mark();
    play.onClick();                                    // toggled: stop the clock, still mixing
    EXPECT_FALSE (play.getToggleState());
    EXPECT_FALSE (clock().isClockRunning());
    EXPECT_EQ (t.terminalState, MidiSequencer::mixing);
    play.onClick();                                    // the same pass goes on
    EXPECT_TRUE (marked());

    // One tick moves the clock off its start, so the END step can show it returning to
    // 10:00:00:00.
    clock().timerCallback();
    t.transportButtons[1]->onClick();                  // end: the name prompt, clock back at its start
    EXPECT_EQ (t.terminalState, MidiSequencer::enterMixName);
    // sequencesCleared drops back to false at END, and is true again after the next start and
    // after a confirmed cancel.
    EXPECT_FALSE (t.sequencesCleared);
    EXPECT_EQ (t.frontPage, MidiSequencer::Page::versions);
    EXPECT_FALSE (play.getToggleState());
    EXPECT_EQ (shownTime(), "10:00:00:00");

    t.setTransportMode (MidiSequencer::startPass);     // a new pass empties them again
    EXPECT_FALSE (marked());

    t.handleKeyCode (137);                             // CANCEL: the question
    EXPECT_EQ (t.terminalState, MidiSequencer::confirmCancel);
    t.handleKeyCode ('Y');
    EXPECT_EQ (t.terminalState, MidiSequencer::mixing);
    t.handleKeyCode (137);
    t.handleKeyCode ('y');                             // the pass ends without the name prompt
    EXPECT_EQ (t.terminalState, MidiSequencer::idle);
    EXPECT_FALSE (clock().isClockRunning());
    EXPECT_TRUE (t.sequencesCleared);

    t.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));   // nothing to resume
    t.setTransportMode (MidiSequencer::endPass);       // while idle: only the clock and the button
    EXPECT_EQ (t.terminalState, MidiSequencer::idle);

    t.handleKeyCode (137);
    t.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));     // an arrow resumes the pass
    EXPECT_EQ (t.terminalState, MidiSequencer::mixing);

    t.currentMixFile = juce::File();                   // no mix file: a start does nothing
    t.terminalState = MidiSequencer::idle;
    t.setTransportMode (MidiSequencer::startPass);
    EXPECT_EQ (t.terminalState, MidiSequencer::idle);
    EXPECT_FALSE (play.getToggleState());
    // An unknown mode number has no expected effect; the call only has to return.
    t.setTransportMode (42);
}

TEST_F (TerminalFixture, EveryKeyOfTheCommandSetIsAccepted)
{
    auto& t = *terminal;
    // Every registered word set must map to exactly one commandMap entry. Word sets in acting, or
    // containing '#', are skipped, since several of them change the line, the state or the clock,
    // which the checks below require to stay put.
    EXPECT_EQ (MidiSequencer::registrationOrder().size(), MidiSequencer::numRegistrations);
    EXPECT_EQ (t.commandMap.size(), 105u);

    const juce::StringArray acting { "REPEAT", "RUB", "DELETE", "CANCEL", "GOTO", "GOTO HERE +", "GOTO HERE -", "HERE",
                                     "PLAY", "PLAY TITLE", "PLAY FROM", "PLAY FROM TITLE TO", "PLAY TITLE TO", "END",
                                     "+ GOTO", "- GOTO", "+", "-", "#0", "#0 HERE" };
    int typed = 0;
    for (const auto& words : MidiSequencer::registrationOrder())
    {
        const auto key = t.keyOf (words);
        ASSERT_EQ (t.commandMap.count (key), 1u) << words;
        if (acting.contains (words) || words.contains ("#"))
            continue;

        // Typed as a line with an argument, the key is reached and nothing else happens.
        type (words + " 01:00:00:00");
        EXPECT_EQ (t.lastTokens, key) << words;
        EXPECT_TRUE (t.commandLine.isEmpty()) << words;
        EXPECT_EQ (t.terminalState, MidiSequencer::idle) << words;
        EXPECT_EQ (shownTime(), "10:00:00:00") << words;
        EXPECT_FALSE (clock().isClockRunning()) << words;
        ++typed;
    }
    // 107 registrations, less the 20 acting ones and 8 others containing '#', leaves 79 typed
    // lines.
    EXPECT_EQ (typed, 107 - 20 - 8);
}

TEST_F (TerminalFixture, TimeCommandsFromTheStartingClock)
{
    auto& tc = clock();
    // Each step runs from a stopped clock and leaves it stopped. "20.00" and "1.0" read as
    // seconds.frames. Blank PLUS or MINUS reuses the last explicit step: 00:59:50:15 plus the
    // stored 15 frames rolls over to 00:59:51:00, so a second holds 30 frames.
    const struct { const char* line; const char* shown; } steps[] = {
        { "GOTO 01:00:00:00", "01:00:00:00" },
        { "HERE", "01:00:00:00" },
        { "GOTO 2:00", "00:02:00:00" },
        { "GOTO", "01:00:00:00" },                        // blank: to the here mark
        { "GOTO HERE + 00:00:10:00", "01:00:10:00" },     // from the start time
        { "GOTO HERE - 20.00", "00:59:50:00" },
        { "+ GOTO 00:00:00:15", "00:59:50:15" },
        { "PLUS GOTO", "00:59:51:00" },                   // blank: the stored step
        { "- GOTO 1.0", "00:59:50:00" },
        { "MINUS GOTO", "00:59:49:00" },
        { "GOTO NONSENSICAL", "00:59:49:00" },            // unreadable: where the clock stands
    };
    for (const auto& s : steps)
    {
        type (s.line);
        EXPECT_EQ (shownTime(), s.shown) << s.line;
        EXPECT_FALSE (tc.isClockRunning()) << s.line;
    }
    // HERE stored 01:00:00:00, and the later GOTO commands did not move it.
    EXPECT_EQ (tc.hereTime, (TimeValue { 1, 0, 0, 0 }));
    EXPECT_EQ (tc.plusStep, (TimeValue { 0, 0, 0, 15 }));
    EXPECT_EQ (tc.minusStep, (TimeValue { 0, 0, 1, 0 }));

    type ("PLAY FROM 01:00:00:00");
    EXPECT_EQ (terminal->terminalState, MidiSequencer::mixing);
    EXPECT_TRUE (tc.isClockRunning());
    // Each timer tick advances the running clock by one frame.
    tc.timerCallback();
    EXPECT_EQ (shownTime(), "01:00:00:01");
    type ("END");
    EXPECT_EQ (terminal->terminalState, MidiSequencer::enterMixName);
    EXPECT_EQ (shownTime(), "01:00:00:00");

    // The clock stops itself at the stop time, so the extra ticks leave it at 01:00:00:05.
    type ("PLAY TITLE TO 01:00:00:05");                  // runs to the stop time
    for (int i = 0; i < 10; ++i)
        if (tc.isClockRunning())
            tc.timerCallback();
    EXPECT_EQ (shownTime(), "01:00:00:05");
    EXPECT_FALSE (tc.isClockRunning());

    // Clears the stop time left by PLAY TITLE TO before the following passes.
    tc.stopTime.clear();
    type ("PLAY 03:00:00:00");
    EXPECT_EQ (tc.startTime, (TimeValue { 3, 0, 0, 0 }));
    terminal->setTransportMode (MidiSequencer::stopClock);
    type ("+");                                          // the stored step, then a pass
    EXPECT_EQ (shownTime(), "03:00:00:15");
    EXPECT_TRUE (tc.isClockRunning());
    terminal->setTransportMode (MidiSequencer::stopClock);
    type ("PLAY FROM");                                  // no time: from where the clock stands
    EXPECT_EQ (tc.startTime, (TimeValue { 3, 0, 0, 15 }));

    // The two keys no typed line reaches.
    terminal->commandMap.at ({ 0 }) (":");
    // A lone colon reads as all zeros, and "1:2:3" fills hours, minutes and seconds, with frames
    // left at zero.
    EXPECT_EQ (tc.auxiliaryTime, (TimeValue { 0, 0, 0, 0 }));
    terminal->commandMap.at ({ 0 }) ("1:2:3");
    EXPECT_EQ (tc.auxiliaryTime, (TimeValue { 1, 2, 3, 0 }));
    // With an empty argument, this key puts the display back to the start-up 10:00:00:00.
    terminal->commandMap.at ({ 0, 161 }) ("");
    EXPECT_EQ (shownTime(), "10:00:00:00");
}

TEST_F (TerminalFixture, RepeatByKeyRunsTheLastLineAgain)
{
    type ("GOTO 01:00:00:00");
    type ("+ GOTO 00:00:01:00");
    EXPECT_EQ (shownTime(), "01:00:01:00");
    // Code 144 reruns the last executed line, here adding the stored one-second step each time.
    terminal->handleKeyCode (144);
    EXPECT_EQ (shownTime(), "01:00:02:00");
    terminal->handleKeyCode (144);
    EXPECT_EQ (shownTime(), "01:00:03:00");

    // Typed, REPEAT becomes the last key itself, so it and the key after it do nothing.
    type ("REPEAT");
    EXPECT_EQ (shownTime(), "01:00:03:00");
    terminal->handleKeyCode (144);
    EXPECT_EQ (shownTime(), "01:00:03:00");
}

TEST_F (TerminalFixture, RubDeleteAndCancelWorkOnTheLine)
{
    auto& t = *terminal;
    for (int c : { 'p', 'l', 'a', 'y', ' ', 'f', 'r' })
        t.handleKeyCode (c);
    // Code 158 and the backspace key both remove the last character, and do nothing on an empty
    // line.
    t.handleKeyCode (158);
    EXPECT_EQ (t.commandLine, "PLAY F");
    t.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (t.commandLine, "PLAY ");
    t.commandLine.clear();
    t.handleKeyCode (158);
    EXPECT_EQ (t.commandLine, "");

    // Typed RUB, DELETE, or a line ending in RUB, leaves an empty line.
    for (auto line : { "RUB", "DELETE", "PLAY FROM RUB" })
    {
        type (line);
        EXPECT_EQ (t.commandLine, "") << line;
    }

    t.commandLine = "GOTO 01";
    // CANCEL empties a partly typed line and raises the cancel question even from idle, whether
    // pressed as code 137 or typed.
    t.handleKeyCode (137);
    EXPECT_EQ (t.commandLine, "");
    EXPECT_EQ (t.terminalState, MidiSequencer::confirmCancel);
    t.terminalState = MidiSequencer::idle;
    type ("CANCEL");
    EXPECT_EQ (t.terminalState, MidiSequencer::confirmCancel);
}

TEST_F (TerminalFixture, ChosenMixFilesAndTheReelCopy)
{
    auto& t = *terminal;
    // chooseMixFile copies the chosen file into reel.json with CR LF line ends. Before overwriting
    // reel.json, it keeps the old text as a reel-*.json copy, unless reel.json still holds what
    // was last copied in.
    const auto reelCopies = [&] { return scratch.dir.findChildFiles (juce::File::findFiles, false, "reel-*.json"); };
    const auto a = scratch.dir.getChildFile ("a.json"), b = scratch.dir.getChildFile ("b.json");
    a.replaceWithText ("{\n\"studioName\": \"A\"\n}");
    b.replaceWithText ("{\"studioName\": \"B\"}");

    // Cancelled: nothing changes.
    EXPECT_FALSE (t.chooseMixFile());
    EXPECT_EQ (t.currentMixFile, t.reelFile);
    // The open chooser is asked with its title and the *.json filter joined by one space.
    EXPECT_EQ (askedTitles[0], "Choose an existing file or enter a name for a new mix *.json");

    // An empty reel.json is simply replaced, line ends made CR LF.
    openAnswer = a;
    EXPECT_TRUE (t.chooseMixFile());
    EXPECT_EQ (t.currentMixFile, a);
    EXPECT_EQ (t.reelFile.loadFileAsString(), "{\r\n\"studioName\": \"A\"\r\n}");
    EXPECT_TRUE (reelCopies().isEmpty());

    // Another file while reel.json still holds the unchanged a.json: nothing to keep.
    openAnswer = b;
    // The file button runs the same choosing and loads the chosen file into the versions list.
    t.fileButton.onClick();
    EXPECT_EQ (t.versionsPage.list.document["studioName"].toString(), "B");
    EXPECT_EQ (t.reelFile.loadFileAsString(), "{\"studioName\": \"B\"}");
    EXPECT_TRUE (reelCopies().isEmpty());

    // reel.json changed since it was copied: the old text is kept beside it first.
    t.reelFile.replaceWithText ("{\"studioName\": \"edited\"}");
    EXPECT_TRUE (t.chooseMixFile());
    EXPECT_EQ (t.reelFile.loadFileAsString(), "{\"studioName\": \"B\"}");
    auto copies = reelCopies();
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (copies[0].loadFileAsString(), "{\"studioName\": \"edited\"}");
    EXPECT_TRUE (copies[0].getFileName().matchesWildcard ("reel-????????" "-??????*.json", false));
    EXPECT_TRUE (logLines.joinIntoString ("\n").contains ("Kept the previous reel.json as " + copies[0].getFileName()));

    // The same text again: nothing more is kept.
    EXPECT_TRUE (t.chooseMixFile());
    EXPECT_EQ (reelCopies().size(), 1);

    // A new name: created empty, reel.json emptied, its edited text kept (never overwriting a copy).
    t.reelFile.replaceWithText ("{\"studioName\": \"edited again\"}");
    openAnswer = scratch.dir.getChildFile ("new.json");
    t.setTransportMode (MidiSequencer::openMixFile);
    EXPECT_TRUE (openAnswer.existsAsFile());
    EXPECT_EQ (openAnswer.getSize(), 0);
    EXPECT_EQ (t.reelFile.getSize(), 0);
    // Two copies now exist, so the second was written under a name distinct from the first.
    EXPECT_EQ (reelCopies().size(), 2);
    EXPECT_TRUE (notices.isEmpty());

    // A name that cannot be created: the box, and no current mix file.
    openAnswer = a.getChildFile ("inside-a-file.json");
    EXPECT_TRUE (t.chooseMixFile());
    ASSERT_EQ (notices.size(), 1);
    EXPECT_TRUE (notices[0].startsWith ("File Creation Failed|The file could not be created.\nError: "));
    EXPECT_EQ (t.currentMixFile.getFullPathName(), "");
    // With no current mix file, a start is refused and the terminal stays idle.
    t.setTransportMode (MidiSequencer::startPass);
    EXPECT_EQ (t.terminalState, MidiSequencer::idle);
}

TEST_F (TerminalFixture, TheReelCopyIsSkippedOnlyWhileItsSourceIsThereUnchanged)
{
    // Each case starts a fresh terminal over an empty reel.json, chooses a.json, applies its
    // change, chooses b.json, then switches among the files still present. Only the unchanged case
    // keeps nothing. A changed or deleted source, or a new terminal that never recorded what it
    // copied, makes the switch to b.json keep reel.json's text first.
    const auto a = scratch.dir.getChildFile ("a.json"), b = scratch.dir.getChildFile ("b.json");
    struct Case
    {
        const char* what;
        std::function<void()> between;   // runs after a.json was chosen, before b.json is
        bool kept;
    };
    const Case cases[] = {
        { "unchanged", [] {}, false },
        { "source changed", [&] { a.replaceWithText ("{\n\"studioName\": \"A, changed\"\n}"); }, true },
        { "source gone", [&] { a.deleteFile(); }, true },
        { "restarted", [&] { start(); }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        start();
        // Earlier copies are removed and reel.json emptied, so each case counts only its own
        // copies.
        for (const auto& copy : scratch.dir.findChildFiles (juce::File::findFiles, false, "reel-*.json"))
            copy.deleteFile();
        terminal->reelFile.replaceWithText ("");
        a.replaceWithText ("{\n\"studioName\": \"A\"\n}");
        b.replaceWithText ("{\"studioName\": \"B\"}");

        openAnswer = a;
        ASSERT_TRUE (terminal->chooseMixFile());
        const auto reelText = terminal->reelFile.loadFileAsString();
        c.between();
        openAnswer = b;
        ASSERT_TRUE (terminal->chooseMixFile());

        // Switching on between the two unchanged files keeps nothing more.
        for (auto next : { a, b, a })
            if (next.existsAsFile())
            {
                openAnswer = next;
                ASSERT_TRUE (terminal->chooseMixFile());
            }

        const auto copies = scratch.dir.findChildFiles (juce::File::findFiles, false, "reel-*.json");
        ASSERT_EQ (copies.size(), c.kept ? 1 : 0);
        if (c.kept)
        {
            // The kept copy is the text a.json put into reel.json, captured before between ran.
            EXPECT_EQ (copies[0].loadFileAsString(), reelText);
        }
    }
}

TEST_F (TerminalFixture, CreatedMixFiles)
{
    auto& t = *terminal;
    // The save chooser creates a new mix file, and transportButtons[3] runs the same mode while
    // bringing the header page to the front. A file that already exists is loaded as it is instead
    // of being emptied. A path inside a file raises one notice and leaves no current mix file.
    t.setTransportMode (MidiSequencer::createMixFile);   // cancelled
    EXPECT_EQ (t.currentMixFile, t.reelFile);
    // Cancelled: the current file stays reel.json, and only the save chooser's title and filter
    // were recorded.
    EXPECT_EQ (askedTitles[0], "Choose directory and file name *.json");

    saveAnswer = scratch.dir.getChildFile ("created.json");
    t.frontPage = MidiSequencer::Page::versions;
    t.transportButtons[3]->onClick();
    EXPECT_EQ (t.currentMixFile, saveAnswer);
    EXPECT_TRUE (saveAnswer.existsAsFile());
    EXPECT_EQ (t.frontPage, MidiSequencer::Page::header);

    saveAnswer.replaceWithText ("{\"studioName\": \"KEPT\"}");   // an existing file is left as it is
    t.setTransportMode (MidiSequencer::createMixFile);
    EXPECT_EQ (t.versionsPage.list.document["studioName"].toString(), "KEPT");

    saveAnswer = saveAnswer.getChildFile ("x.json");
    t.setTransportMode (MidiSequencer::createMixFile);
    EXPECT_EQ (notices.size(), 1);
    EXPECT_EQ (t.currentMixFile, juce::File());
}

TEST_F (TerminalFixture, TimelineWindowAndButtonsThatKeepNoFocus)
{
    auto& t = *terminal;
    ASSERT_NE (t.timeline, nullptr);
    EXPECT_FALSE (t.timeline->isVisible());
    t.setSize (800, 600);
    // The timeline window sits at 50,50 with a size of 900 by 600, whatever the terminal's own
    // size. It stays hidden until transportButtons[4] puts it on the desktop as a non-temporary
    // window with a title bar.
    EXPECT_EQ (t.timeline->getBounds(), juce::Rectangle<int> (50, 50, 900, 600));
    t.transportButtons[4]->onClick();
    ASSERT_TRUE (t.timeline->isOnDesktop());
    const auto flags = t.timeline->getPeer()->getStyleFlags();
    EXPECT_EQ (flags & juce::ComponentPeer::windowIsTemporary, 0);
    EXPECT_NE (flags & juce::ComponentPeer::windowHasTitleBar, 0);
    EXPECT_TRUE (t.timeline->isVisible());
    t.timeline->userTriedToCloseWindow();   // its close button hides it; mode 4 shows it again
    EXPECT_FALSE (t.timeline->isVisible());
    t.transportButtons[4]->onClick();
    EXPECT_TRUE (t.timeline->isVisible());
    // Taken off the desktop so no native window outlives the fixture.
    t.timeline->removeFromDesktop();

    // No button takes keyboard focus, by key or by click, so key codes keep reaching the terminal
    // after a button is pressed.
    EXPECT_TRUE (t.getWantsKeyboardFocus());
    for (auto* b : t.transportButtons)
        EXPECT_FALSE (b->getWantsKeyboardFocus() || b->getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (t.fileButton.getWantsKeyboardFocus() || t.fileButton.getMouseClickGrabsKeyboardFocus());
    EXPECT_EQ (t.fileButton.getBounds(), juce::Rectangle<int> (760, 15, 30, 30));
    EXPECT_EQ (t.transportButtons[4]->getBounds(), juce::Rectangle<int> (725, 15, 30, 30));
    EXPECT_EQ (t.screenTimecode.getBounds(), juce::Rectangle<int> (580, 50, 160, 30));
}

TEST_F (TerminalFixture, PaintedInItsStates)
{
    auto& t = *terminal;
    SafeFileWriter::writeText (t.currentMixFile, R"({"studioName": "STUDIO A", "artistName": "THE BAND",
                                                     "versions": [{"mixName": "ONE"}]})");
    t.loadMixFile();

    auto white = [] (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0xe0 && c.getBlue() > 0xe0; };
    // renderToPng renders the terminal and returns the image. The idle checks sample fixed pixels
    // on the frame's bars and lines, and on the play button's body, outline and triangle.
    auto image = testsupport::renderToPng (t, 800, 600, "mixcomputer", "terminal-idle");
    EXPECT_EQ (image.getPixelAt (30, 300), juce::Colour (0xff111111));
    EXPECT_TRUE (white (image.getPixelAt (53, 100)));     // left bar
    EXPECT_TRUE (white (image.getPixelAt (746, 100)));    // right bar
    EXPECT_TRUE (white (image.getPixelAt (500, 100)));    // the two vertical lines
    EXPECT_TRUE (white (image.getPixelAt (570, 60)));
    EXPECT_NEAR (image.getPixelAt (588, 18).getRed(), 0x33, 2);          // the play button's body
    EXPECT_LT (image.getPixelAt (585, 15).getRed(), 0x30);             // and its dark outline
    EXPECT_TRUE (white (image.getPixelAt (600, 30)));     // its triangle

    // Key 140 and a started pass put the terminal into mixing, two page steps move to page 2, and
    // code 129 sets mixEnabled before the second render. The play button then shows pause bars
    // instead of the triangle.
    t.handleKeyCode (140);
    t.setTransportMode (MidiSequencer::startPass);
    t.handleKeyCode (151);
    t.handleKeyCode (151);
    t.handleKeyCode (129);
    image = testsupport::renderToPng (t, 800, 600, "mixcomputer", "terminal-mixing");
    EXPECT_FALSE (white (image.getPixelAt (600, 30)));    // pause bars leave the middle free
    EXPECT_TRUE (white (image.getPixelAt (597, 30)));

    t.handleKeyCode (137);
    testsupport::renderToPng (t, 800, 600, "mixcomputer", "terminal-cancel-question");

    // 'n' answers the cancel question, then mode 3 switches the clock to the state the snapshot
    // names start-editor.
    t.handleKeyCode ('n');
    t.screenTimecode.setMode (3);
    image = testsupport::renderToPng (t, 800, 600, "mixcomputer", "terminal-start-editor");
    EXPECT_GT (image.getPixelAt (702, 60).getGreen(), 0x60);   // the green "SET"
}

//==============================================================================
namespace
{
// Reads the mix names stored in a file's versions array, in order. A missing file, bad JSON or no
// versions array gives an empty list.
juce::StringArray storedVersionNames (const juce::File& f)
{
    juce::StringArray names;
    const auto document = juce::JSON::parse (f.loadFileAsString());
    if (auto* v = document["versions"].getArray())
        for (const auto& e : *v)
            names.add (e["mixName"].toString());
    return names;
}
} // namespace

TEST_F (TerminalFixture, EmptyKeyNamesThePassOnlyAtThePrompt)
{
    // At the name prompt, the line becomes the pass's name. A blank name is numbered with a star.
    // A repeated name gets a count: the first "TAKE" is stored as "TAKE ", the next two as "TAKE
    // 1*" and "TAKE 2*". While idle, an unknown line does nothing and no file is created.
    auto& t = *terminal;
    type ("NOT A COMMAND");   // idle: the empty key does nothing
    EXPECT_FALSE (t.currentMixFile.existsAsFile());

    const auto pass = [&] (const juce::String& name)
    {
        type ("PLAY");
        type ("END");
        ASSERT_EQ (t.terminalState, MidiSequencer::enterMixName);
        type (name);
        EXPECT_EQ (t.terminalState, MidiSequencer::idle);
    };
    pass ("");
    pass ("");
    pass ("");
    pass ("TAKE");
    pass ("TAKE");
    pass ("TAKE");
    EXPECT_EQ (storedVersionNames (t.currentMixFile), (juce::StringArray { "1*", "2*", "3*", "TAKE ", "TAKE 1*", "TAKE 2*" }));
    EXPECT_EQ (t.versionsPage.list.versionCount, 6);
}

TEST_F (TerminalFixture, HeaderWordsAppendVersionsAndMergeWithTheStoredHeader)
{
    // Header words such as ART and CL write their field into the stored header and keep the fields
    // they did not set. Each also appends a version, two in all here.
    auto& t = *terminal;
    SafeFileWriter::writeText (t.currentMixFile, R"({"studioName": "KEPT ", "artistName": "OLD ", "versions": []})");
    t.loadMixFile();

    type ("ART SOMEBODY ELSE");
    type ("CL SOMEONE");
    auto doc = juce::JSON::parse (t.currentMixFile.loadFileAsString());
    EXPECT_EQ (doc["studioName"].toString(), "KEPT ");
    EXPECT_EQ (doc["artistName"].toString(), "SOMEBODY ELSE ");
    EXPECT_EQ (doc["clientName"].toString(), "SOMEONE ");
    EXPECT_EQ (doc["eqNo"].toString(), "");
    EXPECT_EQ (storedVersionNames (t.currentMixFile).size(), 2);

    // ALTER clears the file's header and forgets what memory held.
    type ("ALTER");
    // A hand edit made after ALTER survives the next header word, since nothing held in memory is
    // written over it.
    SafeFileWriter::writeText (t.currentMixFile, R"({"artistName": "HAND EDITED ", "versions": []})");
    type ("ST ROOM");
    doc = juce::JSON::parse (t.currentMixFile.loadFileAsString());
    EXPECT_EQ (doc["artistName"].toString(), "HAND EDITED ");
    EXPECT_EQ (doc["studioName"].toString(), "ROOM ");

    // Another file chosen: values set for the old file do not travel.
    const auto other = scratch.dir.getChildFile ("other.json");
    SafeFileWriter::writeText (other, R"({"studioName": "OTHER STUDIO "})");
    openAnswer = other;
    type ("NEW MIX");
    EXPECT_EQ (t.currentMixFile, other);
    // Only EQ's field and the other file's own studio name appear; nothing set while reel.json was
    // current is carried over.
    type ("EQ FLAT");
    doc = juce::JSON::parse (other.loadFileAsString());
    EXPECT_EQ (doc["studioName"].toString(), "OTHER STUDIO ");
    EXPECT_EQ (doc["eqNo"].toString(), "FLAT ");
}

TEST_F (TerminalFixture, FileCommandsRewriteAndReload)
{
    // MIX NAME renames the stored "one " to "FIRST" when given ONE, and DELETE MIX removes one
    // version by name. DELETE ALL MIX drops the versions key while the header stays.
    auto& t = *terminal;
    SafeFileWriter::writeText (t.currentMixFile,
                               R"({"studioName": "S ", "creationTime": "C", "versions": [{"mixName": "one ", "creationTime": "T", "midiData": []}, {"mixName": "TWO "}]})");
    t.loadMixFile();
    type ("MIX NAME ONE FIRST");
    EXPECT_EQ (storedVersionNames (t.currentMixFile), (juce::StringArray { "FIRST", "TWO " }));
    type ("DELETE MIX TWO");
    EXPECT_EQ (t.versionsPage.list.versionCount, 1);
    type ("DELETE ALL MIX");
    EXPECT_EQ (t.versionsPage.list.versionCount, 0);
    EXPECT_FALSE (juce::JSON::parse (t.currentMixFile.loadFileAsString()).hasProperty ("versions"));
    EXPECT_EQ (juce::JSON::parse (t.currentMixFile.loadFileAsString())["studioName"].toString(), "S ");
}

TEST_F (TerminalFixture, SetupAndListMixBringTheirPageToTheFront)
{
    auto& t = *terminal;
    // Returns whichever of the two pages has the higher child index, which is the one painted on
    // top.
    const auto inFront = [&t] { return t.getChildComponent (t.getIndexOfChildComponent (&t.versionsPage) > t.getIndexOfChildComponent (&t.setupPage) ? t.getIndexOfChildComponent (&t.versionsPage) : t.getIndexOfChildComponent (&t.setupPage)); };
    EXPECT_EQ (inFront(), &t.versionsPage);
    type ("SETUP");
    EXPECT_EQ (t.frontPage, MidiSequencer::Page::setup);
    EXPECT_EQ (inFront(), &t.setupPage);
    type ("LIST MIX");
    EXPECT_EQ (t.frontPage, MidiSequencer::Page::versions);
    EXPECT_EQ (inFront(), &t.versionsPage);
}

TEST_F (TerminalFixture, ANewSelectionImportsItsEventsAndOutOfRangeImportsNothing)
{
    // Loading imports the selected version's midiData into stripSequences. The first field "2.15"
    // becomes a timestamp of 2.5 (two seconds plus 15 frames at 30 frames a second), the second
    // field picks strip 7, and the malformed ["bad"] entry is dropped.
    auto& t = *terminal;
    SafeFileWriter::writeText (t.currentMixFile,
                               R"({"versions": [{"mixName": "A", "midiData": [["1.0", 5, 1, 300, 0]]},
                                                {"mixName": "B", "midiData": [["2.15", 7, 2, 400, 0], ["bad"]]}]})");
    t.loadMixFile();
    t.page = 0;
    t.handleKeyCode (157);   // down to B
    // Reloading after the selection moved is what imports B's events in place of A's.
    t.loadMixFile();
    EXPECT_EQ (t.importedVersionIndex, 1);
    EXPECT_EQ (t.stripSequences[5].getNumEvents(), 0);
    ASSERT_EQ (t.stripSequences[7].getNumEvents(), 1);
    EXPECT_DOUBLE_EQ (t.stripSequences[7].getEventPointer (0)->message.getTimeStamp(), 2.5);

    // Saved straight away, the version's events come back as they were stored.
    t.mixName = "C";
    // Saving under a new name stores the imported events as a third version, in their stored form
    // and without the dropped entry.
    ASSERT_TRUE (t.saveMixFile());
    const auto doc = juce::JSON::parse (t.currentMixFile.loadFileAsString());
    EXPECT_EQ (juce::JSON::toString (doc["versions"][2]["midiData"], true), R"([["2.15", 7, 2, 400, 0]])");

    // Everything deleted, the mark stays past the end: nothing is taken.
    type ("DELETE ALL MIX");
    // With no versions left, the down key leaves selectedIndex at -1, so the load imports nothing
    // and strip 7 keeps B's event.
    t.handleKeyCode (157);
    t.loadMixFile();
    EXPECT_EQ (t.versionsPage.list.selectedIndex, -1);
    EXPECT_EQ (t.stripSequences[7].getNumEvents(), 1);
}
