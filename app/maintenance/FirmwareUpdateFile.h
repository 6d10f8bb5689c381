#pragma once

#include <array>
#include <juce_core/juce_core.h>

/** The ".qzt" update file: a ZIP archive holding name + ".krw" (the image) and
    name + ".json" (the manifest), and the rules that decide whether an update
    fits the installed firmware. */
namespace FirmwareUpdateFile
{
    /** Largest entries read from an update file. */
    constexpr juce::int64 maxImageBytes = 16 * 1024 * 1024;
    constexpr juce::int64 maxManifestBytes = 1024 * 1024;

    enum class UnpackResult { unpacked, missingEntries, readingFailed };

    /** Reads only the two expected top-level entries, into memory first, and
        writes them into the folder. A linked or oversized entry, or one that
        cannot be read or written, fails; a file that is not an archive, or an
        archive without the entries, gives missingEntries. */
    UnpackResult unpack (const juce::File& updateFile, const juce::String& name,
                         const juce::File& folder, juce::File& manifestFile, juce::File& imageFile);

    /** Tokens separated by "."; a "." between double quotes does not split. */
    juce::StringArray splitVersion (const juce::String& text);

    /** major, minor, patch: the integer at the start of each token, 0 when missing. */
    std::array<int, 3> versionParts (const juce::String& text);

    /** All zeros is accepted against anything; otherwise not older than the installed one. */
    bool isCompatible (const juce::String& newVersion, const juce::String& installedVersion);

    /** The installed-versions record after an update of a board level: the
        board's entry from the manifest, every other from the old record, and
        the manifest's note. Entries past the old record are never added. */
    juce::var updatedVersionsRecord (const juce::var& manifest, const juce::var& oldRecord, int level);
}
