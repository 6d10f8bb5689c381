#pragma once

#include "mixcomputer/MixComputerPages.h"
#include "mixcomputer/MixFile.h"
#include "mixcomputer/MixFileDialogs.h"
#include "mixcomputer/MidiTimelineComponent.h"
#include "mixcomputer/PathBtnLookAndFeel.h"
#include "mixcomputer/TimecodeComponent.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <map>
#include <vector>

/** The mix computer: a screen emulating the text terminal of a console
    automation computer. Commands are typed on the keyboard or keyed on the
    interface's own keyboard (key codes through handleKeyCode); a completed
    line becomes a token sequence that selects a handler of commandMap.
    It owns the transport of a mix pass and the choice of the current mix
    file ("reel.json" at start-up). Message thread only. */
class MidiSequencer : public juce::Component,
                      private juce::Timer
{
public:
    enum TerminalState { idle = 0, mixing = 1, enterMixName = 2, confirmCancel = 3 };
    enum TransportMode { startPass = 0, endPass = 1, openMixFile = 2, createMixFile = 3, showTimeline = 4, stopClock = 5 };
    /** The page in front below the terminal's header lines. */
    enum class Page { header, versions, setup };

    using CommandKey = std::vector<int>;
    using CommandHandler = std::function<void (const juce::String& argument)>;

    static constexpr int cursorBlinkMs = 750;
    /** Interface key codes: characters up to this one, command keys 129..164. */
    static constexpr int lastCharacterCode = 122;
    static constexpr int numStrips = 96;
    static constexpr int numRegistrations = 107;

    MidiSequencer();
    ~MidiSequencer() override;

    /** Reads currentMixFile (header and versions) into the pages; a bad file
        shows empty. A newly selected version's events replace the strip
        sequences. */
    void loadMixFile();
    /** Appends a version named mixName with the header and every strip's
        events; false when nothing was written. */
    bool saveMixFile();
    /** The stored header and creation time as a new root without versions. */
    juce::var buildMixFileRoot() const;
    /** One key code (0..255) from the interface keyboard. */
    void handleKeyCode (int keyCode);
    /** Splits the command line into a token key and an argument and runs the matching handler. */
    void executeCommandLine();
    /** Runs the one-token command t with an empty argument, leaving the line untouched. */
    void runCommandKey (int token);
    void stepPage (bool forward);
    void setTransportMode (int mode);
    /** Asks for a mix file; true when one was chosen (the caller loads it). */
    bool chooseMixFile();
    /** Fills commandMap: every key of the command set, in registration order. */
    void setAllCommands();

    /** The command words and their tokens. */
    static std::map<juce::String, int> buildWordTable();
    /** The token key and argument text of a command line. */
    static std::pair<CommandKey, juce::String> parseCommandLine (const juce::String& line,
                                                                 const std::map<juce::String, int>& words);
    /** The key of a registration's words ("#n" for a bare token n). */
    CommandKey keyOf (const juce::String& words) const;
    /** The keys of the command set as words, in registration order; "#n" is a
        token no word yields. */
    static const juce::StringArray& registrationOrder();

    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void userTriedToCloseWindow() override;

    bool cursorVisible = false;
    bool mixEnabled = false;
    int terminalState = idle;
    Page frontPage = Page::versions;
    juce::String commandLine;
    juce::StringArray pageLabels { "VA", "RC", "AT", "PV", "IP" };
    TimecodeComponent screenTimecode;
    PathBtnLookAndFeel buttonStyle;
    juce::OwnedArray<juce::TextButton> transportButtons;
    juce::ImageButton fileButton;
    /** The timeline: a hidden child until showTimeline puts it on the desktop. */
    std::unique_ptr<MidiTimelineComponent> timeline;
    std::map<juce::String, int> wordTable;
    CommandKey lastTokens;
    juce::String lastArgument;
    std::array<juce::MidiMessageSequence, numStrips> stripSequences;
    /** Set by the controller at start-up: both "reel.json" in the default-files folder. */
    juce::File reelFile, currentMixFile;
    bool sequencesCleared = false;
    /** Underlined page label: 0 none, 1..5; -1 until the first page step. */
    int page = -1;
    std::map<CommandKey, CommandHandler> commandMap;

    MidiFileView headerPage;
    MidiFileVersionView versionsPage;
    TitleFileVersionView titlesPage;
    MidiSetupView setupPage;

    /** Name of the next version written. */
    juce::String mixName;
    /** Header values in file order, as the header commands set them; only
        the ones set since start-up or since the current file was chosen
        (headerFieldSet) replace the stored values. */
    std::array<juce::String, MixFile::numHeaderFields> headerFields;
    std::array<bool, MixFile::numHeaderFields> headerFieldSet {};
    /** The version whose events the strip sequences last took over. */
    int importedVersionIndex = 0;

    MixFileDialogs dialogs = MixFileDialogs::modalBoxes();
    /** Where the terminal reports what it did to the user's files. */
    std::function<void (const juce::String&)> log = [] (const juce::String& m) { juce::Logger::writeToLog (m); };

private:
    void timerCallback() override;
    void moveVersionSelection (int delta);
    void forgetHeaderFields();
    /** The new-mix-name handler: names, writes and loads the pass just ended. */
    void nameNewMix (const juce::String& typed);
    void bringPageToFront (Page);
    void transportClicked (int index);
    /** Creates a chosen mix file that does not exist; on failure tells the
        user and leaves no current mix file. */
    void createChosenFile (const juce::File&);
    /** Writes the chosen file's text over reelFile, first keeping reelFile's
        own text beside it when that would be lost. */
    void copyIntoReelFile (const juce::File& source, const juce::String& text);
    /** True when reelBytes are what the last chosen file gave reelFile and that
        file is still there unchanged, so they can be had again from it. */
    bool reelSourceStillHolds (const juce::MemoryBlock& reelBytes) const;

    /** The chosen file reelFile last received its text from, with its size and
        time then; unknown at start-up and after a failed write. */
    struct ReelSource
    {
        juce::File file;
        juce::int64 size = -1;
        juce::Time modified;
    };
    ReelSource reelSource;

    // Handlers of the command set.
    CommandHandler handlerFor (const juce::String& keyWords);
    TimeValue timeArgument (const juce::String& argument) const;
    static bool isBlank (const juce::String& argument) { return argument.trim().isEmpty(); }
    void stepTime (const juce::String& argument, bool forward);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiSequencer)
};
