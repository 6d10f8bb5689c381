/*
 * Turns ViewSettings into the chunk that JUCE's XML-to-binary form writes, and reads it back.
 * write puts the numbers on one element as attributes and stores the title list, serialised as a
 * ValueTree's XML, inside one more attribute. restore takes the element from elementOf, bounds
 * each value, and parses the nested title XML a second time. Both sides name titles through
 * itemName, so item0, item1 and so on tie the two directions together.
 */
#include "engine/StateChunk.h"
#include "common/SafeXml.h"

namespace StateChunk
{
namespace
{
const juce::Identifier titleTreeType { "StringArray" };

juce::String itemName (int index) { return "item" + juce::String (index); }

// A missing attribute reads as 1 (on). Any positive value gives 1 and zero or less gives 0, so 7
// gives 1 and -2 gives 0.
uint8_t switchFrom (const juce::XmlElement& element, const char* name)
{
    return element.getIntAttribute (name, 1) > 0 ? 1 : 0;
}

// Negative values clamp to 0.
uint8_t nonNegativeByte (int value)
{
    return (uint8_t) juce::jmax (0, value);
}

constexpr uint32_t magic = 0x21324356;

/** The chunk's element: magic, length and text as the host's XML-to-binary
    form writes them, the text read through the safe reader and no further
    than the length, the data and the first zero byte allow. */
std::unique_ptr<juce::XmlElement> elementOf (const void* data, int sizeInBytes)
{
    // At least one byte must follow the eight-byte header. Null data, eight bytes or fewer, or
    // another magic give no element.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    // The length is signed in that form: zero or negative means no text.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return nullptr;

    const auto* text = static_cast<const char*> (data) + 8;
    // Reads no further than both the declared length and the bytes actually given. A length of 500
    // in a 108-byte block allows 100 bytes of text.
    const auto available = (size_t) juce::jmin (sizeInBytes - 8, length);
    // Stops at the first zero byte inside that window, so the terminator is not handed to the
    // parser. With no zero byte, all the available bytes are used.
    const auto end = std::find (text, text + available, '\0');

    return SafeXml::parse (text, (size_t) (end - text)).root;
}
}

juce::String titlesToXml (const juce::StringArray& titles)
{
    // Each title becomes a property item0, item1 and so on of one tree, so restore can read them
    // back by index.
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
    // Writes the magic, the length, the text and a closing zero byte, the same layout elementOf
    // takes apart.
    juce::AudioProcessor::copyXmlToBinary (element, block);
    return block;
}

bool restore (const void* data, int sizeInBytes, int systemSize, ViewSettings& settings)
{
    const auto element = elementOf (data, sizeInBytes);

    // The tag is compared without regard to case.
    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (elementName))
        return false;

    // Missing attributes keep the current values as their defaults.
    settings.globalRwAutoState = nonNegativeByte (element->getIntAttribute ("GLOBALRWAUTOSTATE", settings.globalRwAutoState));
    settings.bank = nonNegativeByte (element->getIntAttribute ("BANK", settings.bank));

    // Views below 9 become 8 and the result is then capped at the system size. A view of 5 becomes
    // 8, and a view of 24 with a system size of 16 becomes 16.
    int view = element->getIntAttribute ("VIEWSIZE", settings.viewSize);
    if (view < 9)
        view = 8;
    view &= 0xFF;
    if (view >= systemSize)
        view = systemSize;
    // With bank 3, view 8 and a system size of 24, 3 * 8 + 8 = 32 passes 24, so the following
    // check sets bank to 0.
    settings.viewSize = (uint8_t) view;

    // The editor keeps bank * 8 + view size within the system; bank 0 always fits.
    if (settings.bank * 8 + settings.viewSize > systemSize)
        settings.bank = 0;

    // Unlike the values above, the switches do not fall back to the current settings: a missing
    // attribute turns the switch on.
    settings.readVolSwitch = switchFrom (*element, "READVOL");
    settings.readCutSwitch = switchFrom (*element, "READCUT");
    settings.writeVolSwitch = switchFrom (*element, "WRITEVOL");
    settings.writeCutSwitch = switchFrom (*element, "WRITECUT");
    settings.readTrimSwitch = switchFrom (*element, "READTRIM");
    // Defaults to maxPluginSize when absent and is capped there; smaller values, negative ones
    // included, pass through unchanged.
    settings.pluginSize = juce::jmin (maxPluginSize, element->getIntAttribute ("PLUGINSIZE", maxPluginSize));

    juce::ValueTree titles;
    if (const auto titleXml = SafeXml::parse (element->getStringAttribute ("LABELTITLES")).root)
        titles = juce::ValueTree::fromXml (*titleXml);

    // A title list that is not XML leaves the titles as they were.
    if (! titles.isValid())
        return true;

    // The panel labels are rebuilt from scratch, while labelTitles is overwritten only at the
    // indices read, so its entries beyond count stay.
    settings.panelLabels.clearQuick();
    // Counts properties rather than names, so a tree whose names skip an index gets an empty title
    // there, which then becomes its number.
    const int count = juce::jmin (titles.getNumProperties(), maxTitles);

    for (int i = 0; i < count; ++i)
    {
        auto title = titles.getProperty (itemName (i)).toString();
        // An empty or missing title becomes its one-based index, so index 4 gets "5".
        if (title.isEmpty())
            title = juce::String (i + 1);

        settings.labelTitles.set (i, title);
        settings.panelLabels.add (title);
    }

    return true;
}
}
