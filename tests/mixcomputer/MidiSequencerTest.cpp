#include <gtest/gtest.h>
#include "mixcomputer/MidiSequencer.h"
#include "common/SafeFileWriter.h"
#include "support/TestEnvironment.h"

TEST (MixComputerCommandLine, WordsBecomeTokensAndArgument)
{
    const auto words = MidiSequencer::buildWordTable();
    EXPECT_EQ (words.size(), 56u);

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

TEST (MixComputerKeys, CharactersAndCommandKeys)
{
    MidiSequencer terminal;
    juce::String ran;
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

    terminal.handleKeyCode (131);
    EXPECT_EQ (terminal.commandLine, "LARGESMALL ");
    for (int ignored : { 0, 7, 123, 128, 163, 200, 255, 256, -1, 100000 })
        terminal.handleKeyCode (ignored);
    EXPECT_EQ (terminal.commandLine, "LARGESMALL ");

    terminal.handleKeyCode (129);
    EXPECT_TRUE (terminal.mixEnabled);
}

TEST (MixComputerKeys, CommandKeysRunWithoutTouchingTheLine)
{
    MidiSequencer terminal;
    int cancels = 0;
    terminal.commandMap[{ 137 }] = [&] (const juce::String& argument) { ++cancels; EXPECT_TRUE (argument.isEmpty()); };
    terminal.commandLine = "MIX ";
    terminal.handleKeyCode (137);
    terminal.handleKeyCode (144);   // no handler: nothing happens
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (terminal.commandLine, "MIX ");
}

TEST (MixComputerKeys, CancelQuestionAnsweredByKey)
{
    MidiSequencer terminal;
    terminal.terminalState = MidiSequencer::confirmCancel;
    terminal.handleKeyCode (89);    // capital Y does not confirm
    EXPECT_EQ (terminal.terminalState, MidiSequencer::mixing);
    EXPECT_TRUE (terminal.commandLine.isEmpty());

    terminal.terminalState = MidiSequencer::confirmCancel;
    terminal.handleKeyCode (121);
    EXPECT_EQ (terminal.terminalState, MidiSequencer::idle);
}

TEST (MixComputerKeys, PageSteps)
{
    MidiSequencer terminal;
    for (int i = 0; i < 7; ++i)
        terminal.handleKeyCode (151);
    EXPECT_EQ (terminal.page, 5);
    for (int i = 0; i < 7; ++i)
        terminal.handleKeyCode (150);
    EXPECT_EQ (terminal.page, 0);
    terminal.handleKeyCode (157);   // on page 0 up and down move the version selection instead
    EXPECT_EQ (terminal.page, 0);

    terminal.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (terminal.page, 1);
    terminal.keyPressed (juce::KeyPress ('x', {}, 'x'));
    EXPECT_EQ (terminal.commandLine, "X");
}

TEST (MixComputerFile, LoadsVersionsAndSurvivesBadFiles)
{
    testsupport::ScratchFolder scratch;
    MidiSequencer terminal;
    terminal.reelFile = terminal.currentMixFile = scratch.dir.getChildFile ("reel.json");

    terminal.loadMixFile();   // missing file: empty
    EXPECT_EQ (terminal.versionCount, 0);

    SafeFileWriter::writeText (terminal.currentMixFile,
                               R"({"studioName": "A ", "versions": [{"mixName": "ONE"}, {"mixName": "TWO"}]})");
    terminal.loadMixFile();
    EXPECT_EQ (terminal.versionCount, 2);
    EXPECT_EQ (terminal.mixDocument["studioName"].toString(), "A ");

    for (auto* bad : { "", "{\"versions\": [", "[1, 2]", "{\"versions\": 7}" })
    {
        SafeFileWriter::writeText (terminal.currentMixFile, bad);
        terminal.loadMixFile();
        EXPECT_EQ (terminal.versionCount, 0) << bad;
    }

    terminal.setSize (800, 600);
    juce::Image image (juce::Image::ARGB, 800, 600, true);
    juce::Graphics g (image);
    terminal.paintEntireComponent (g, true);
}
