#pragma once

#include <array>
#include <juce_core/juce_core.h>

/** The ".qzt" update file: a ZIP archive holding name + ".krw" (the image) and
    name + ".json" (the manifest), and the rules that decide whether an update
    fits the installed firmware. */
namespace FirmwareUpdateFile
{
    /** Largest entry read from an update file. */
    constexpr juce::int64 maxEntryBytes = 64 * 1024 * 1024;
    /** Longest entry name, in bytes, that an update file may hold. */
    constexpr size_t maxEntryNameBytes = 1024;

    /** The private folder, inside the default-files folder, that receives the
        two entries; it holds nothing else. */
    inline const char* const stagingFolderName = "Firmware unpack";

    enum class UnpackResult { unpacked, missingEntries, readingFailed };

    /** Empties the staging folder, then reads only the two top-level entries
        named after the update file, into memory first, and writes them there.
        Any entry whose name is not valid UTF-8 or longer than maxEntryNameBytes
        fails, and so does either of the two given with path parts or an
        absolute name, as a link, larger than maxEntryBytes, or unreadable, as
        does a staging folder that is a link or cannot be written; every other
        entry is ignored. A file that is not an archive, or an archive without
        the entries, gives missingEntries. manifestFile and imageFile point
        into the folder (empty paths when there is no folder or the name is
        unusable). */
    UnpackResult unpack (const juce::File& updateFile, const juce::String& name,
                         const juce::File& stagingFolder, juce::File& manifestFile, juce::File& imageFile);

    /** Deletes everything inside the staging folder (never following links). */
    void emptyStagingFolder (const juce::File& stagingFolder);

    /** A manifest number as an integer, read like JUCE's var conversion
        (text gives the integer at its start), clamped to the int range. */
    int manifestInt (const juce::var& value);

    /** A manifest the wizard can act on: a JSON object with "type" and
        "level", the level (as an integer) 1, 2 or 3. */
    bool isUsableManifest (const juce::var& manifest);

    /** Tokens separated by "."; a "." between double quotes does not split. */
    juce::StringArray splitVersion (const juce::String& text);

    /** major, minor, patch: the integer at the start of each token, 0 when missing. */
    std::array<int, 3> versionParts (const juce::String& text);

    /** All zeros is accepted against anything; otherwise not older than the installed one. */
    bool isCompatible (const juce::String& newVersion, const juce::String& installedVersion);

    /** The installed-versions record after an update of a board level: the
        board's entry from the manifest, every other from the old record, and
        the manifest's note. The array is padded with empty entries up to the
        board, so the updated board is always recorded. */
    juce::var updatedVersionsRecord (const juce::var& manifest, const juce::var& oldRecord, int level);
}
