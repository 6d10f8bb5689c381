#pragma once

#include <juce_core/juce_core.h>

/** The installed firmware versions record "vFirmware.json": one "level"
    entry per board of the console type, each with "version", "date" and
    "description"; dates and descriptions of existing entries survive. */
namespace FirmwareVersionsRecord
{
    /** Boards of a console type: 3, 3, 1, 3, 3, 2, 3 for types 0..6, else 2. */
    int boardCount (int consoleType);

    /** Board index of a register-34 board code: 91..94 give 1..4, anything else 0. */
    int boardIndex (int boardCode);

    /** "major.minor.patch" from bits 8..11, 4..7 and 0..3. */
    juce::String versionText (int value);

    /** Stores the version of board b, growing the list with empty entries when it is shorter. */
    void storeInList (juce::StringArray& list, int b, const juce::String& version);

    /** The new record from the old one and the installed versions. */
    juce::var rebuild (const juce::var& oldRecord, const juce::StringArray& installed, int consoleType,
                       juce::Time today);

    /** Writes the record (JUCE multi-line JSON, CR LF) whole; false on failure. */
    bool write (const juce::File& file, const juce::var& record);
}
