#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <climits>
#include <vector>

namespace testsupport
{
/** Writes ".qzt" update files for tests. The archive is written byte by byte
    (stored or deflated entries), so a test can also make what an ordinary
    archiver would not: entries with folders or absolute names, links, and
    entries whose stated size differs from their content. */
struct QztEntry
{
    juce::String name;
    juce::MemoryBlock data;
    bool link = false;               // a symbolic link whose target is the data
    bool deflate = false;
    juce::int64 statedSize = -1;     // the size written in the headers; -1 for the real one
    juce::MemoryBlock rawName;       // the name's bytes when not empty (a name that is not UTF-8)
};

inline QztEntry qztText (const juce::String& name, const juce::String& text)
{
    return { name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()) };
}

/** A manifest with the given fields; a level or type of INT_MIN is left out. */
inline juce::String qztManifest (int type, int level, const juce::String& version,
                                 const juce::String& date = "12 Mar 2026", const juce::String& description = "new code",
                                 const juce::String& note = "update note")
{
    auto* o = new juce::DynamicObject();
    if (type != INT_MIN)  o->setProperty ("type", type);
    if (level != INT_MIN) o->setProperty ("level", level);
    o->setProperty ("version", version);
    o->setProperty ("date", date);
    o->setProperty ("description", description);
    o->setProperty ("note", note);
    return juce::JSON::toString (juce::var (o), true);
}

namespace detail
{
    inline juce::uint32 crc32 (const void* data, size_t size)
    {
        static const auto table = []
        {
            std::array<juce::uint32, 256> t {};
            for (juce::uint32 i = 0; i < 256; ++i)
            {
                auto c = i;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
                t[i] = c;
            }
            return t;
        }();
        juce::uint32 c = 0xffffffffu;
        const auto* p = static_cast<const juce::uint8*> (data);
        for (size_t i = 0; i < size; ++i)
            c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
        return c ^ 0xffffffffu;
    }
}

/** Writes the entries as a ZIP archive into the file (replacing it). */
inline juce::File writeQzt (const juce::File& file, const std::vector<QztEntry>& entries)
{
    juce::MemoryOutputStream zip, central;
    for (auto& e : entries)
    {
        juce::MemoryBlock stored;
        if (e.deflate)
        {
            juce::MemoryOutputStream out (stored, false);
            {
                juce::GZIPCompressorOutputStream deflater (out, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
                deflater.write (e.data.getData(), e.data.getSize());
            }
        }
        else
        {
            stored = e.data;
        }

        const auto crc = detail::crc32 (e.data.getData(), e.data.getSize());
        const auto size = (juce::uint32) (e.statedSize >= 0 ? e.statedSize : (juce::int64) e.data.getSize());
        const auto name = e.rawName.isEmpty() ? juce::MemoryBlock (e.name.toRawUTF8(), e.name.getNumBytesAsUTF8()) : e.rawName;
        const auto nameBytes = name.getSize();
        const auto offset = (juce::uint32) zip.getPosition();
        const short method = e.deflate ? 8 : 0;

        zip.writeInt (0x04034b50);
        zip.writeShort (20);
        zip.writeShort ((short) 0x0800);
        zip.writeShort (method);
        zip.writeShort (0);
        zip.writeShort ((short) 0x5021);
        zip.writeInt ((int) crc);
        zip.writeInt ((int) stored.getSize());
        zip.writeInt ((int) size);
        zip.writeShort ((short) nameBytes);
        zip.writeShort (0);
        zip.write (name.getData(), nameBytes);
        zip.write (stored.getData(), stored.getSize());

        central.writeInt (0x02014b50);
        central.writeShort ((short) (3 << 8 | 20)); // made on Unix: the upper attributes are a file mode
        central.writeShort (20);
        central.writeShort ((short) 0x0800);
        central.writeShort (method);
        central.writeShort (0);
        central.writeShort ((short) 0x5021);
        central.writeInt ((int) crc);
        central.writeInt ((int) stored.getSize());
        central.writeInt ((int) size);
        central.writeShort ((short) nameBytes);
        central.writeShort (0);
        central.writeShort (0);
        central.writeShort (0);
        central.writeShort (0);
        central.writeInt ((int) ((e.link ? 0120777u : 0100644u) << 16));
        central.writeInt ((int) offset);
        central.write (name.getData(), nameBytes);
    }

    const auto centralOffset = (juce::uint32) zip.getPosition();
    zip << central.getMemoryBlock();
    zip.writeInt (0x06054b50);
    zip.writeShort (0);
    zip.writeShort (0);
    zip.writeShort ((short) entries.size());
    zip.writeShort ((short) entries.size());
    zip.writeInt ((int) central.getDataSize());
    zip.writeInt ((int) centralOffset);
    zip.writeShort (0);

    file.getParentDirectory().createDirectory();
    file.replaceWithData (zip.getData(), zip.getDataSize());
    return file;
}

/** A well-formed update: name + ".json" with the manifest and name + ".krw" with the image. */
inline juce::File writeUpdate (const juce::File& folder, const juce::String& name, const juce::String& manifest,
                               const juce::MemoryBlock& image)
{
    return writeQzt (folder.getChildFile (name + ".qzt"),
                     { qztText (name + ".json", manifest), { name + ".krw", image } });
}

/** An image of n bytes with a recognisable pattern. */
inline juce::MemoryBlock qztImage (size_t n)
{
    juce::MemoryBlock b (n);
    for (size_t i = 0; i < n; ++i)
        b[i] = (char) ((i * 7 + 1) & 0xff);
    return b;
}
} // namespace testsupport
