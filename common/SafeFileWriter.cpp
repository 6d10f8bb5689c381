/*
 * Writes a file whole through a hidden temporary file beside the target, which replaces the target
 * only after every byte has been written and flushed. The text and XML writers all end in
 * writeBytes, and the text helpers only build strings.
 */
#include "common/SafeFileWriter.h"

namespace SafeFileWriter
{
bool writeBytes (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.isDirectory())
        return false;

    if (! target.getParentDirectory().createDirectory().wasOk())
        return false;

    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return false;
        // A zero byte count skips the write, so empty text still replaces the target with an empty
        // file.
        if (numBytes > 0 && ! out.write (data, numBytes))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool writeText (const juce::File& target, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating null, which is left out of the file.
    return writeBytes (target, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

juce::String xmlText (const juce::XmlElement& xml)
{
    return xml.toString (juce::XmlElement::TextFormat());
}

bool writeXml (const juce::File& target, const juce::XmlElement& xml)
{
    return writeText (target, xmlText (xml));
}

juce::String jsonText (const juce::var& value)
{
    return juce::JSON::toString (value, false);
}
} // namespace SafeFileWriter
