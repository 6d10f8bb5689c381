#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <vector>

/** The mix computer: a screen emulating the text terminal of a console
    automation computer. Commands are typed on the keyboard or keyed on the
    interface's own keyboard (key codes through handleKeyCode); a completed
    line becomes a token sequence that selects a handler of commandMap.
    It works on one current mix file ("reel.json" at start-up).
    Message thread only. */
class MidiSequencer : public juce::Component,
                      private juce::Timer
{
public:
    enum TerminalState { idle = 0, mixing = 1, enterMixName = 2, confirmCancel = 3 };

    using CommandKey = std::vector<int>;
    using CommandHandler = std::function<void (const juce::String& argument)>;

    static constexpr int cursorBlinkMs = 750;
    /** Interface key codes: characters up to this one, command keys 129..164. */
    static constexpr int lastCharacterCode = 122;

    MidiSequencer();
    ~MidiSequencer() override;

    /** Reads currentMixFile (header and versions) into the views; a bad file shows empty. */
    void loadMixFile();
    /** One key code (0..255) from the interface keyboard. */
    void handleKeyCode (int keyCode);
    /** Splits the command line into a token key and an argument and runs the matching handler. */
    void executeCommandLine();
    /** Runs the one-token command t with an empty argument, leaving the line untouched. */
    void runCommandKey (int token);
    void stepPage (bool forward);

    /** The command words and their tokens. */
    static std::map<juce::String, int> buildWordTable();
    /** The token key and argument text of a command line. */
    static std::pair<CommandKey, juce::String> parseCommandLine (const juce::String& line,
                                                                 const std::map<juce::String, int>& words);

    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;

    bool cursorVisible = false;
    bool mixEnabled = false;
    int terminalState = idle;
    juce::String commandLine;
    juce::StringArray pageLabels { "VA", "RC", "AT", "PV", "IP" };
    std::map<juce::String, int> wordTable;
    CommandKey lastTokens;
    juce::String lastArgument;
    /** Set by the controller at start-up: both "reel.json" in the default-files folder. */
    juce::File reelFile, currentMixFile;
    /** Underlined page label: 0 none, 1..5; -1 until the first page step. */
    int page = -1;
    std::map<CommandKey, CommandHandler> commandMap;

    /** The mix file as last loaded, and its number of versions. */
    juce::var mixDocument;
    int versionCount = 0;
    /** Marked row of the version list. */
    int selectedVersion = 0;

private:
    void timerCallback() override;
    void moveVersionSelection (int delta);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiSequencer)
};
