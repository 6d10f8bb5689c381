/*
 * Fills the configuration from the settings XML and the layout JSON, both read through the bounded
 * readers. Any failure in the settings falls back to not configured. A failure in the layout
 * leaves the fader lists as they were. superset builds the fixed configuration of 96 channels
 * instead of reading files.
 */
#include "engine/ConsoleConfiguration.h"
#include "common/BoundedJsonReader.h"
#include "common/SafeXml.h"

namespace
{
// Only the tag name is compared without regard to case, and the first matching child wins.
const juce::XmlElement* firstChildNamedIgnoringCase (const juce::XmlElement& parent, const juce::String& name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;
    return nullptr;
}
}

void ConsoleConfiguration::readSettings (const juce::String& xmlText)
{
    readSettings (SafeXml::parse (xmlText));
}

void ConsoleConfiguration::readSettings (const SafeXml::Result& parsed)
{
    const auto& root = parsed.root;

    // The root tag is compared case-sensitively. A parse failure is logged unless its error is
    // "missing"; either way the configuration falls back to not configured.
    if (root == nullptr || root->getTagName() != "corvalaDataTag")
    {
        if (root == nullptr && parsed.error != "missing")
            juce::Logger::writeToLog ("Settings file refused: " + parsed.error);
        setNotConfigured();
        return;
    }

    // A missing element or attribute gives 0: a size of 0 then fails the range check, while a type
    // of 0 passes.
    int size = 0;
    if (auto* sizeElement = firstChildNamedIgnoringCase (*root, "SYSTEMSIZE"))
        size = sizeElement->getIntAttribute ("Size", 0);

    int type = 0;
    if (auto* typeElement = firstChildNamedIgnoringCase (*root, "SYSTEMTYPE"))
        type = typeElement->getIntAttribute ("Type", 0);

    // Every per-channel array has 96 slots: a size beyond them cannot be served.
    if (type < 0 || type >= notConfiguredType || size < 1 || size > maxChannels)
    {
        // For example, type 255 equals notConfiguredType and is rejected, and so is size 97.
        setNotConfigured();
        return;
    }

    consoleType = (uint8_t) type;
    systemSize = (uint8_t) size;
}

void ConsoleConfiguration::readSettingsFile (const juce::File& file)
{
    // A default or non-existent file is treated as not configured without any parsing.
    if (file == juce::File() || ! file.existsAsFile())
    {
        setNotConfigured();
        return;
    }

    readSettings (SafeXml::parseFile (file));
}

void ConsoleConfiguration::readLayout (const juce::String& jsonText)
{
    readLayoutRoot (BoundedJsonReader::parseText (jsonText, "Mix layout"));
}

void ConsoleConfiguration::readLayoutRoot (const juce::var& root)
{
    const auto* blocks = root.getProperty ("blocks", {}).getArray();

    if (! root.isObject() || blocks == nullptr)
        return;

    for (const auto& block : *blocks)
    {
        // Blocks without a "position" property are skipped whole, faders included.
        if (! block.isObject() || ! block.hasProperty ("position"))
            continue;

        if (const auto* faders = block.getProperty ("faders", {}).getArray())
        {
            for (const auto& fader : *faders)
            {
                // The limit counts entries already in the lists, since reading appends; a second
                // layout read adds to the first and stops the whole read at 96.
                if (faderTypes.size() >= maxChannels)
                    return;

                // Types and titles are always added together, so both lists keep the same length;
                // a missing property counts as 0.
                faderTypes.add ((int) fader.getProperty ("type", 0));
                faderTitles.add ((int) fader.getProperty ("title", 0));
            }
        }
    }
}

void ConsoleConfiguration::readLayoutFile (const juce::File& file)
{
    // A missing layout file leaves the lists untouched.
    if (file == juce::File() || ! file.existsAsFile())
        return;

    readLayoutRoot (BoundedJsonReader::readFile (file));
}

ConsoleConfiguration ConsoleConfiguration::superset()
{
    ConsoleConfiguration config;
    config.systemSize = (uint8_t) maxChannels;
    config.consoleType = 7;

    for (int channel = 0; channel < maxChannels; ++channel)
    {
        config.faderTypes.add (0);
        config.faderTitles.add (channel + 1);
    }

    return config;
}
