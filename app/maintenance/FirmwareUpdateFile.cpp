/*
 * Unpacks the two entries of an update archive into a staging folder, and judges manifest values
 * and version strings. unpack checks every entry name as raw bytes before any string work touches
 * it. It then picks the first top-level match for each of the two names and reads both into memory
 * within maxEntryBytes. Only after that does it create the folder and write them, so an earlier
 * failure leaves the folder empty. manifestInt, versionParts and isCompatible turn manifest text
 * into clamped integers for the caller's checks. updatedVersionsRecord builds the record that is
 * written after an update.
 */
#include "maintenance/FirmwareUpdateFile.h"
#include "common/SafeFileWriter.h"
#include "common/TextBounds.h"
#include <climits>
#include <cstdlib>
#include <cstring>

namespace FirmwareUpdateFile
{
namespace
{
    bool readEntry (juce::ZipFile& zip, int index, juce::MemoryBlock& out)
    {
        const auto* entry = zip.getEntry (index);
        // The stated size is checked first, so a large entry is rejected before any of it is read.
        if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize > maxEntryBytes)
            return false;

        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
        if (in == nullptr)
            return false;

        // The archive's stated size is not trusted: read at most one byte past the limit.
        juce::MemoryOutputStream data (out, false);
        // Reading one byte past the limit catches a stream that delivers more than the archive
        // states: an entry of exactly maxEntryBytes passes, one byte more fails.
        data.writeFromInputStream (*in, maxEntryBytes + 1);
        data.flush();
        return (juce::int64) out.getSize() <= maxEntryBytes;
    }

    /** JUCE's ZipFile keeps an entry's name as the archive's bytes, unchecked,
        and its strings walk a broken UTF-8 sequence past the end: the name is
        looked at as bytes before any string work touches it. */
    bool isReadableEntryName (const juce::String& entryName)
    {
        const auto* bytes = entryName.toRawUTF8();
        // The length counts bytes up to the first zero byte.
        const auto size = std::strlen (bytes);
        return size <= maxEntryNameBytes && TextBounds::isValidUtf8 (bytes, size);
    }

    juce::String lastPathPart (const juce::String& entryName)
    {
        // Both separators are stripped, so "a/b\\fw.json" gives "fw.json".
        return entryName.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    }
}

void emptyStagingFolder (const juce::File& stagingFolder)
{
    // A link, or a path that is not a folder, is left alone. Children are deleted without
    // following links.
    if (! stagingFolder.isDirectory() || stagingFolder.isSymbolicLink())
        return;
    for (const auto& child : stagingFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        child.deleteRecursively (false);
}

UnpackResult unpack (const juce::File& updateFile, const juce::String& name,
                     const juce::File& stagingFolder, juce::File& manifestFile, juce::File& imageFile)
{
    const auto manifestName = name + ".json";
    const auto imageName = name + ".krw";
    // The outputs are cleared first, so each early return leaves them either empty or pointing
    // into the folder.
    manifestFile = imageFile = juce::File();
    if (stagingFolder == juce::File())
        return UnpackResult::readingFailed;

    if (stagingFolder.isSymbolicLink() || (stagingFolder.exists() && ! stagingFolder.isDirectory()))
        return UnpackResult::readingFailed;
    // The folder is emptied before the name is checked, so even an unusable name leaves no stale
    // files behind.
    emptyStagingFolder (stagingFolder);

    // The name comes from the chosen file; it never leads out of the folder.
    if (name.isEmpty() || name.containsAnyOf ("/\\") || name == "." || name == "..")
        return UnpackResult::missingEntries;
    manifestFile = stagingFolder.getChildFile (manifestName);
    imageFile = stagingFolder.getChildFile (imageName);

    juce::ZipFile zip (updateFile);
    int manifestIndex = -1, imageIndex = -1;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto& entryName = zip.getEntry (i)->filename;
        // A single bad name anywhere fails the whole archive, even the name of an entry that would
        // be ignored.
        if (! isReadableEntryName (entryName))
            return UnpackResult::readingFailed;

        const auto last = lastPathPart (entryName);
        if (last != manifestName && last != imageName)
            continue; // other entries are never unpacked

        // One of the two, but in a folder or with an absolute name.
        if (entryName != last)
            return UnpackResult::readingFailed;

        auto& index = last == manifestName ? manifestIndex : imageIndex;
        // When a name appears twice, the first entry is kept.
        if (index < 0)
            index = i;
    }

    // A file that is not an archive yields no entries, so it ends here as missingEntries.
    if (manifestIndex < 0 || imageIndex < 0)
        return UnpackResult::missingEntries;

    juce::MemoryBlock manifest, image;
    if (! readEntry (zip, manifestIndex, manifest) || ! readEntry (zip, imageIndex, image))
        return UnpackResult::readingFailed;

    // The folder is checked for being a link again right before the writes.
    if (! stagingFolder.createDirectory() || stagingFolder.isSymbolicLink())
        return UnpackResult::readingFailed;

    if (! SafeFileWriter::writeBytes (manifestFile, manifest.getData(), manifest.getSize())
        || ! SafeFileWriter::writeBytes (imageFile, image.getData(), image.getSize()))
    {
        // A partial write is cleared away, so the folder holds both files or neither.
        emptyStagingFolder (stagingFolder);
        return UnpackResult::readingFailed;
    }

    return UnpackResult::unpacked;
}

int manifestInt (const juce::var& value)
{
    // A number beyond the int range is clamped rather than converted blindly.
    if (value.isDouble())
        return (int) juce::jlimit (-2147483648.0, 2147483647.0, (double) value);
    if (value.isInt64())
        return (int) juce::jlimit ((juce::int64) INT_MIN, (juce::int64) INT_MAX, (juce::int64) value);
    return (int) value;
}

bool isUsableManifest (const juce::var& manifest)
{
    if (! manifest.isObject() || ! manifest.hasProperty ("type") || ! manifest.hasProperty ("level"))
        return false;
    const int level = manifestInt (manifest["level"]);
    // Example: a level given as the text "2" reads as 2 and passes; 0 or 4 fails.
    return level >= 1 && level <= 3;
}

juce::StringArray splitVersion (const juce::String& text)
{
    juce::StringArray tokens;
    if (text.isEmpty())
        return tokens;

    juce::String current;
    bool quoted = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // The quote character stays in the token. Example: 1."2.3".4 splits into 1, "2.3" and 4.
        if (c == '"')
            quoted = ! quoted;
        if (c == '.' && ! quoted)
        {
            // Empty tokens are kept, so "1..2" gives "1", "" and "2". Empty text gives no tokens
            // at all.
            tokens.add (current);
            current.clear();
        }
        else
        {
            current += juce::String::charToString (c);
        }
    }
    tokens.add (current);
    return tokens;
}

std::array<int, 3> versionParts (const juce::String& text)
{
    const auto tokens = splitVersion (text);
    std::array<int, 3> parts {};
    for (int k = 0; k < 3 && k < tokens.size(); ++k)
    {
        // Like atoi, but a number too large for an int is clamped.
        const long long v = std::strtoll (tokens[k].toRawUTF8(), nullptr, 10);
        parts[(size_t) k] = (int) juce::jlimit ((long long) INT_MIN, (long long) INT_MAX, v);
    }
    return parts;
}

bool isCompatible (const juce::String& newVersion, const juce::String& installedVersion)
{
    const auto n = versionParts (newVersion);
    // An all-zero version, such as an empty or non-numeric one, passes any check.
    if (n == std::array<int, 3> {})
        return true;
    // std::array compares part by part: 1.10.0 against 1.9.5 passes (10 > 9), and an equal version
    // passes too.
    return n >= versionParts (installedVersion);
}

juce::var updatedVersionsRecord (const juce::var& manifest, const juce::var& oldRecord, int level)
{
    const auto* old = oldRecord["level"].getArray();
    const int oldCount = old != nullptr ? old->size() : 0;

    juce::Array<juce::var> levels;
    // Example: an old record with one entry and level 3 gives three entries: the old first one, an
    // empty second one, and the manifest as the third. With a level of 0 or less, the old entries
    // are copied and the manifest's fields are not used.
    for (int i = 0; i < juce::jmax (oldCount, level); ++i)
    {
        const juce::var source = i == level - 1 ? manifest : i < oldCount ? old->getReference (i) : juce::var();
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("version", source["version"].toString());
        entry->setProperty ("date", source["date"].toString());
        entry->setProperty ("description", source["description"].toString());
        levels.add (juce::var (entry));
    }

    auto* root = new juce::DynamicObject();
    // The note always comes from the manifest; the old record's note is dropped.
    root->setProperty ("note", manifest["note"].toString());
    root->setProperty ("level", levels);
    return juce::var (root);
}
}
