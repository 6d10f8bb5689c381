/*
 * Builds and saves the firmware versions record. boardCount and boardIndex map console types and
 * board codes to board slots, versionText turns a packed version number into text, and storeInList
 * collects versions by board. rebuild merges that list with the dates and descriptions of the old
 * record, and write saves the result.
 */
#include "core/FirmwareVersionsRecord.h"
#include "common/SafeFileWriter.h"

namespace FirmwareVersionsRecord
{
int boardCount (int consoleType)
{
    static constexpr int counts[] = { 3, 3, 1, 3, 3, 2, 3 };
    return juce::isPositiveAndBelow (consoleType, 7) ? counts[consoleType] : 2;
}

int boardIndex (int boardCode)
{
    // Example: code 93 gives 3, while 90 and 95 both give 0, so board 0 also takes every code
    // outside 91..94.
    return (boardCode >= 91 && boardCode <= 94) ? boardCode - 90 : 0;
}

juce::String versionText (int value)
{
    // Only the low twelve bits count and each field is a whole nibble: 0x123 gives "1.2.3", and
    // 0x1a5 gives "1.10.5".
    return juce::String ((value >> 8) & 0xf) + "." + juce::String ((value >> 4) & 0xf) + "."
           + juce::String (value & 0xf);
}

void storeInList (juce::StringArray& list, int b, const juce::String& version)
{
    // A negative board leaves the list unchanged.
    if (b < 0)
        return;

    // A report that arrives before those of lower boards still lands on its
    // own board; the boards not yet reported stay empty.
    while (list.size() <= b)
        list.add ({});
    list.set (b, version);
}

juce::var rebuild (const juce::var& oldRecord, const juce::StringArray& installed, int consoleType, juce::Time today)
{
    // A record without a "level" array counts as having no old entries, so every board gets
    // today's date and an empty description.
    const auto* oldLevels = oldRecord.getProperty ("level", juce::var()).getArray();
    const int oldCount = oldLevels != nullptr ? oldLevels->size() : 0;

    juce::Array<juce::var> levels;
    // The number of entries follows the console type alone: extra old entries are dropped, and
    // boards past the end of the installed list get an empty version.
    for (int i = 0; i < boardCount (consoleType); ++i)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("version", i < installed.size() ? installed[i] : juce::String());

        const juce::var old = i < oldCount ? oldLevels->getReference (i) : juce::var();
        // An old date is kept even when the version changed; only boards new to the record get
        // today's date, written as a date with no time.
        entry->setProperty ("date", i < oldCount ? old.getProperty ("date", juce::var()).toString()
                                                 : today.toString (true, false));
        entry->setProperty ("description", i < oldCount ? old.getProperty ("description", juce::var()).toString()
                                                        : juce::String());
        levels.add (juce::var (entry));
    }

    auto* record = new juce::DynamicObject();
    record->setProperty ("level", levels);
    return juce::var (record);
}

bool write (const juce::File& file, const juce::var& record)
{
    // The result is only the writer's success flag.
    return SafeFileWriter::writeText (file, SafeFileWriter::jsonText (record));
}
} // namespace FirmwareVersionsRecord
