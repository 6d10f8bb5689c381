#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "core/FileStamp.h"
#include <array>

/** The pages below the terminal's lines, each 800 × 500 and painted from its
    own data: the reel label of the mix file, its versions, the setup menu,
    and a titles page that nothing shows. */

/** The header of the mix file as it is on disk. A mix file may be tens of
    megabytes, so a repaint reads it again only when its stamp (size,
    modification time, identity) changed since the last read; loadMixFile
    hands over what it has just read after every file command. */
class MidiFileView : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    /** The document just read from file, with the stamp taken before that read. */
    void showDocument (const juce::var& document, const FileStamp& stampBeforeRead);

    juce::File file;

private:
    /** Reads file again when it is not the one read last or its stamp changed. */
    void refreshDocument();

    juce::var document;
    juce::File documentFile;
    FileStamp documentStamp;
    bool documentRead = false;
};

/** One row per version: the name and the first and last event times. */
class MidiVersionList : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    /** Up or down one row, kept within the versions (−1 when there are none). */
    void moveSelection (bool up);

    juce::File file;
    juce::var document;
    int versionCount = 0;
    int selectedIndex = 0;
};

class MidiFileVersionView : public juce::Component
{
public:
    MidiFileVersionView();
    void paint (juce::Graphics&) override;

    MidiVersionList list;
    juce::Viewport viewport;
    juce::var titleDocument;
};

class TitleVersionList : public juce::Component
{
public:
    void paint (juce::Graphics&) override {}
    juce::StringArray titles;
};

/** Built beside the other pages but never brought to the front. */
class TitleFileVersionView : public juce::Component
{
public:
    TitleFileVersionView();
    void paint (juce::Graphics&) override;

    TitleVersionList list;
    juce::Viewport viewport;
};

/** The peripherals of the emulated automation computer; fixed values. */
class MidiSetupView : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    juce::String setupConsoleName { "AUDIO 3000 ii" };
    std::array<bool, 7> setupPeripherals { true, false, false, false, false, false, false };
};
