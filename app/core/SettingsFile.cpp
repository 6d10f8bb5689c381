#include "core/SettingsFile.h"

namespace SettingsFile
{
std::unique_ptr<juce::XmlElement> parseSettingsRoot (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;

    auto xml = juce::parseXML (file);
    if (xml == nullptr || ! xml->hasTagName (rootTag))
        return nullptr;
    return xml;
}
} // namespace SettingsFile
