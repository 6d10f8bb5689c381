#pragma once

#include <juce_core/juce_core.h>

/** Snapshot documents: the received-recall conversion, the rule that tells
    the two kinds apart, folder listing and the file operations of the
    snapshot page. */
namespace SnapshotFiles
{
    /** Values of one bank of 8 strips in the target table: 120 rows of 10. */
    constexpr int valuesPerBank = 1200;
    constexpr int rowsPerBank = 120;
    constexpr int valuesPerRow = 10;
    /** Bounds for what the page reads from a user's folder. */
    constexpr int maxListedFiles = 2000;
    constexpr juce::int64 maxSnapshotBytes = 16 * 1024 * 1024;

    /** The received dump values as the target table: each complete bank with its
        120 rows reversed (the interface sends them last control first); values
        after the last complete bank, and all of a list shorter than a bank, are 0. */
    juce::Array<juce::var> convertReceivedValues (const juce::Array<float>& received);

    /** The current recall snapshot written after a dump ("Unsaved Snapshot"). */
    juce::var receivedSnapshot (const juce::Array<juce::var>& table, int consoleType);

    /** "7 Mar 2026": day without a leading zero, English month, four-digit year. */
    juce::String dateText (juce::Time time);

    /** A snapshot is an object with "filename"; mix snapshots have top-level "titles", recall ones not. */
    bool isSnapshotOfKind (const juce::var& document, bool mixKind);

    /** The snapshot files of one kind directly inside a folder, newest first (full paths). */
    juce::StringArray readSnapshotFolder (const juce::File& folder, bool mixKind);

    /** A recall snapshot's file name: the typed name without any "/" or blank. */
    juce::String cleanedRecallName (const juce::String& typedName);

    /** A mix snapshot's file name: the typed name without "/" or a backslash (blanks stay),
        so it never names a subfolder. */
    juce::String cleanedMixName (const juce::String& typedName);

    /** False for a cleaned name no snapshot may be written under: empty, "." or "..". */
    bool isUsableName (const juce::String& cleanedName);

    /** The folder named by a settings text, or an invalid file for an empty or relative path. */
    juce::File folderFromPath (const juce::String& path);

    /** Copies a file's bytes over another through a temporary file. Nothing happens
        when both name the same file or the source is missing; false on failure. */
    bool copyOver (const juce::File& source, const juce::File& target);

    /** True when both files exist with equal size and bytes, or are the same file. */
    bool sameContent (const juce::File& a, const juce::File& b);
}
