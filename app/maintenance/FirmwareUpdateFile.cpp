#include "maintenance/FirmwareUpdateFile.h"
#include "common/SafeFileWriter.h"

namespace FirmwareUpdateFile
{
namespace
{
    bool readEntry (juce::ZipFile& zip, const juce::ZipFile::ZipEntry& entry, juce::int64 limit, juce::MemoryBlock& out)
    {
        if (entry.isSymbolicLink || entry.uncompressedSize > limit)
            return false;

        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (entry));
        if (in == nullptr)
            return false;

        // The archive's stated size is not trusted: read at most one byte past the limit.
        juce::MemoryOutputStream data (out, false);
        data.writeFromInputStream (*in, limit + 1);
        data.flush();
        return (juce::int64) out.getSize() <= limit;
    }
}

UnpackResult unpack (const juce::File& updateFile, const juce::String& name,
                     const juce::File& folder, juce::File& manifestFile, juce::File& imageFile)
{
    manifestFile = folder.getChildFile (name + ".json");
    imageFile = folder.getChildFile (name + ".krw");

    if (name.isEmpty() || name.containsAnyOf ("/\\") || name == "." || name == "..")
        return UnpackResult::missingEntries;

    juce::ZipFile zip (updateFile);
    const auto* manifestEntry = zip.getEntry (name + ".json");
    const auto* imageEntry = zip.getEntry (name + ".krw");
    if (manifestEntry == nullptr || imageEntry == nullptr)
        return UnpackResult::missingEntries;

    juce::MemoryBlock manifest, image;
    if (! readEntry (zip, *manifestEntry, maxManifestBytes, manifest) || ! readEntry (zip, *imageEntry, maxImageBytes, image))
        return UnpackResult::readingFailed;

    if (! folder.createDirectory() || folder.isSymbolicLink())
        return UnpackResult::readingFailed;

    if (! SafeFileWriter::writeBytes (manifestFile, manifest.getData(), manifest.getSize())
        || ! SafeFileWriter::writeBytes (imageFile, image.getData(), image.getSize()))
        return UnpackResult::readingFailed;

    return UnpackResult::unpacked;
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
        if (c == '"')
            quoted = ! quoted;
        if (c == '.' && ! quoted)
        {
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
        parts[(size_t) k] = std::atoi (tokens[k].toRawUTF8());
    return parts;
}

bool isCompatible (const juce::String& newVersion, const juce::String& installedVersion)
{
    const auto n = versionParts (newVersion);
    if (n == std::array<int, 3> {})
        return true;
    return n >= versionParts (installedVersion);
}

juce::var updatedVersionsRecord (const juce::var& manifest, const juce::var& oldRecord, int level)
{
    juce::Array<juce::var> levels;
    if (const auto* old = oldRecord["level"].getArray())
    {
        for (int i = 0; i < old->size(); ++i)
        {
            const auto& source = i == level - 1 ? manifest : old->getReference (i);
            auto* entry = new juce::DynamicObject();
            entry->setProperty ("version", source["version"].toString());
            entry->setProperty ("date", source["date"].toString());
            entry->setProperty ("description", source["description"].toString());
            levels.add (juce::var (entry));
        }
    }

    auto* root = new juce::DynamicObject();
    root->setProperty ("note", manifest["note"].toString());
    root->setProperty ("level", levels);
    return juce::var (root);
}
}
