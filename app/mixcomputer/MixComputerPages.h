#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

/** The pages below the terminal's lines, each 800 × 500 and painted from its
    own data: the reel label of the mix file, its versions, the setup menu,
    and a titles page that nothing shows. */

/** The header of the mix file, read again at every repaint. */
class MidiFileView : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    juce::File file;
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
