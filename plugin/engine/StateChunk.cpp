#include "engine/StateChunk.h"

namespace StateChunk
{
namespace
{
const juce::Identifier titleTreeType { "StringArray" };

juce::String itemName (int index) { return "item" + juce::String (index); }

uint8_t switchFrom (const juce::XmlElement& element, const char* name)
{
    return element.getIntAttribute (name, 1) > 0 ? 1 : 0;
}

uint8_t nonNegativeByte (int value)
{
    return (uint8_t) juce::jmax (0, value);
}
}

juce::String titlesToXml (const juce::StringArray& titles)
{
    juce::ValueTree tree (titleTreeType);

    for (int i = 0; i < titles.size(); ++i)
        tree.setProperty (itemName (i), titles[i], nullptr);

    return tree.toXmlString();
}

juce::MemoryBlock write (const ViewSettings& settings)
{
    juce::XmlElement element (elementName);
    element.setAttribute ("GLOBALRWAUTOSTATE", (int) settings.globalRwAutoState);
    element.setAttribute ("BANK", (int) settings.bank);
    element.setAttribute ("VIEWSIZE", (int) settings.viewSize);
    element.setAttribute ("READVOL", (int) settings.readVolSwitch);
    element.setAttribute ("READCUT", (int) settings.readCutSwitch);
    element.setAttribute ("WRITEVOL", (int) settings.writeVolSwitch);
    element.setAttribute ("WRITECUT", (int) settings.writeCutSwitch);
    element.setAttribute ("READTRIM", (int) settings.readTrimSwitch);
    element.setAttribute ("PLUGINSIZE", settings.pluginSize);
    element.setAttribute ("LABELTITLES", titlesToXml (settings.labelTitles));

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (element, block);
    return block;
}

bool restore (const void* data, int sizeInBytes, int systemSize, ViewSettings& settings)
{
    // Checks the magic and the length, and reads no further than the data.
    const auto element = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (elementName))
        return false;

    settings.globalRwAutoState = nonNegativeByte (element->getIntAttribute ("GLOBALRWAUTOSTATE", settings.globalRwAutoState));
    settings.bank = nonNegativeByte (element->getIntAttribute ("BANK", settings.bank));

    int view = element->getIntAttribute ("VIEWSIZE", settings.viewSize);
    if (view < 9)
        view = 8;
    view &= 0xFF;
    if (view >= systemSize)
        view = systemSize;
    settings.viewSize = (uint8_t) view;

    // The editor keeps bank * 8 + view size within the system; bank 0 always fits.
    if (settings.bank * 8 + settings.viewSize > systemSize)
        settings.bank = 0;

    settings.readVolSwitch = switchFrom (*element, "READVOL");
    settings.readCutSwitch = switchFrom (*element, "READCUT");
    settings.writeVolSwitch = switchFrom (*element, "WRITEVOL");
    settings.writeCutSwitch = switchFrom (*element, "WRITECUT");
    settings.readTrimSwitch = switchFrom (*element, "READTRIM");
    settings.pluginSize = juce::jmin (maxPluginSize, element->getIntAttribute ("PLUGINSIZE", maxPluginSize));

    juce::ValueTree titles;
    if (const auto titleXml = juce::parseXML (element->getStringAttribute ("LABELTITLES")))
        titles = juce::ValueTree::fromXml (*titleXml);

    // A title list that is not XML leaves the titles as they were.
    if (! titles.isValid())
        return true;

    settings.panelLabels.clearQuick();
    const int count = juce::jmin (titles.getNumProperties(), maxTitles);

    for (int i = 0; i < count; ++i)
    {
        auto title = titles.getProperty (itemName (i)).toString();
        if (title.isEmpty())
            title = juce::String (i + 1);

        settings.labelTitles.set (i, title);
        settings.panelLabels.add (title);
    }

    return true;
}
}
