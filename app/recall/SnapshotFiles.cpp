/*
 * Free functions behind the snapshot page. They turn a received dump into the target table, wrap
 * it as an unsaved recall document, format dates, and tell mix documents from recall ones. They
 * also list a folder's snapshots, clean typed names and copy or compare files, with file reads
 * bounded by maxSnapshotBytes.
 */
#include "recall/SnapshotFiles.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeFileWriter.h"

namespace SnapshotFiles
{
juce::Array<juce::var> convertReceivedValues (const juce::Array<float>& received)
{
    const int n = received.size();
    juce::Array<juce::var> table;
    // Starts all zero, so values after the last complete bank stay 0.
    table.insertMultiple (0, juce::var (0), n);

    // Each full bank's 120 rows are stored in reverse order, with the order of the values inside
    // each row kept. For bank 0, row 0, k 3, received index 3 lands at 10*119 + 3 = 1193. With
    // 2500 values, only banks 0 and 1 are converted and the last 100 stay 0.
    for (int bank = 0; bank < n / valuesPerBank; ++bank)
        for (int row = 0; row < rowsPerBank; ++row)
            for (int k = 0; k < valuesPerRow; ++k)
                table.set (valuesPerBank * bank + valuesPerRow * (rowsPerBank - 1 - row) + k,
                           (double) received.getUnchecked (valuesPerBank * bank + valuesPerRow * row + k));
    return table;
}

juce::var receivedSnapshot (const juce::Array<juce::var>& table, int consoleType)
{
    auto* root = new juce::DynamicObject();
    root->setProperty ("filename", "Untitled.json");
    root->setProperty ("title", "Unsaved Snapshot");
    for (auto* key : { "artist", "customer", "producer", "date", "comments" })
        root->setProperty (key, juce::String());
    root->setProperty ("type", consoleType);
    root->setProperty ("data", table);
    return juce::var (root);
}

juce::String dateText (juce::Time time)
{
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // getMonth is 0-based, so 2 gives "Mar"; jlimit keeps the index inside the array.
    return juce::String (time.getDayOfMonth()) + " " + months[juce::jlimit (0, 11, time.getMonth())]
           + " " + juce::String (time.getYear());
}

bool isSnapshotOfKind (const juce::var& document, bool mixKind)
{
    auto* object = document.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("filename"))
        return false;
    // Only top-level "titles" counts, so a recall document with nested mix titles is still a
    // recall.
    return object->hasProperty ("titles") == mixKind;
}

juce::StringArray readSnapshotFolder (const juce::File& folder, bool mixKind)
{
    juce::StringArray result;
    if (! folder.isDirectory())
        return result;

    // Bounded after sorting, so the newest files are the ones kept in a larger folder.
    std::vector<std::pair<juce::int64, juce::File>> dated;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.json"))
        dated.emplace_back (file.getLastModificationTime().toMilliseconds(), file);
    std::stable_sort (dated.begin(), dated.end(),
                      [] (const auto& a, const auto& b) { return a.first > b.first; });
    if (dated.size() > (size_t) maxListedFiles)
        dated.erase (dated.begin() + maxListedFiles, dated.end());

    // Each kept file is read and checked, so the result can be shorter than the 2000-file bound.
    for (const auto& [time, file] : dated)
        if (isSnapshotOfKind (BoundedJsonReader::readFile (file, maxSnapshotBytes), mixKind))
            result.add (file.getFullPathName());
    return result;
}

juce::String cleanedRecallName (const juce::String& typedName)
{
    return typedName.removeCharacters ("/ ");
}

juce::String cleanedMixName (const juce::String& typedName)
{
    return typedName.removeCharacters ("/\\");
}

bool isUsableName (const juce::String& cleanedName)
{
    return cleanedName.isNotEmpty() && cleanedName != "." && cleanedName != "..";
}

juce::File folderFromPath (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};
    return juce::File (path);
}

bool copyOver (const juce::File& source, const juce::File& target)
{
    // Comparing the source with itself or an oversized source returns false before any read.
    if (source == target || ! source.existsAsFile() || source.getSize() > maxSnapshotBytes)
        return false;
    juce::MemoryBlock bytes;
    if (! source.loadFileAsData (bytes))
        return false;
    return SafeFileWriter::writeBytes (target, bytes.getData(), bytes.getSize());
}

bool sameContent (const juce::File& a, const juce::File& b)
{
    if (! a.existsAsFile() || ! b.existsAsFile())
        return false;
    // The same file counts as equal before its size is checked against the bound.
    if (a == b)
        return true;
    if (a.getSize() != b.getSize() || a.getSize() > maxSnapshotBytes)
        return false;
    juce::MemoryBlock first, second;
    return a.loadFileAsData (first) && b.loadFileAsData (second) && first == second;
}
} // namespace SnapshotFiles
