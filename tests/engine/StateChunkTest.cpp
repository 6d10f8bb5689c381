/*
 * Checks the plug-in's saved state chunk: its byte layout, a round trip into a new instance, how
 * each attribute is checked and limited on restore, how the title list is read, and that malformed
 * chunks change nothing. A chunk is a 4-byte magic, a 4-byte little-endian text length, the XML
 * text and a closing zero byte, so a chunk of n text bytes is n + 9 bytes long. chunkOf builds
 * such chunks by hand; Restored writes the settings with a given system size, makes a host and
 * restores a chunk into it. Tests compare saveState output byte for byte to prove a restore left
 * everything alone.
 */
#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

using testhost::ConfigFiles;
using testhost::TestHost;

namespace
{
juce::MemoryBlock chunkOf (const juce::String& elementText)
{
    juce::MemoryBlock block;
    // The stream writes into block without appending, and the flush before returning makes sure
    // every byte is in the block.
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + elementText;
    // The length counts the text's UTF-8 bytes only, not the trailing zero written after it.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}

juce::String attributes (const juce::String& extra)
{
    return "<QUONArkbasePlugin " + extra + "/>";
}

/** A restore into a fresh processor of the given size, from an element's attributes. */
struct Restored
{
    explicit Restored (const juce::String& elementText, int systemSize = 96)
    {
        // The settings holding the system size are written before the host is made, and the chunk
        // is restored only after that.
        files.writeSettings (systemSize, 0);
        host = std::make_unique<TestHost>();
        host->restoreState (chunkOf (elementText));
    }
    PluginProcessor& p() { return host->processor(); }

    ConfigFiles files;
    std::unique_ptr<TestHost> host;
};
}

TEST (StateChunk, FreshInstanceBytes)
{
    ConfigFiles files;
    files.writeSettings (96, 7);
    TestHost host;
    const auto chunk = host.saveState();
    const auto* bytes = static_cast<const uint8_t*> (chunk.getData());

    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // The length field equals the chunk size less 9: 4 bytes of magic, 4 of length and 1 closing
    // zero.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) chunk.getSize() - 9);
    // A fresh instance saves its attributes in this order and with these defaults; LABELTITLES
    // holds a whole XML document, escaped, with its CR LF line ends written as character
    // references.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <QUONArkbasePlugin GLOBALRWAUTOSTATE=\"15\" BANK=\"0\" "
                                  "VIEWSIZE=\"8\" READVOL=\"1\" READCUT=\"1\" WRITEVOL=\"1\" WRITECUT=\"1\" READTRIM=\"1\" "
                                  "PLUGINSIZE=\"0\" LABELTITLES=\"&lt;?xml version=&quot;1.0&quot; encoding=&quot;UTF-8&quot;?&gt;&#13;&#10;"))
        << text.substring (0, 400);
    EXPECT_TRUE (text.endsWith ("/>"));
    // The whole text is a single line; the only line breaks are the escaped ones inside the
    // titles.
    EXPECT_FALSE (text.containsChar ('\n'));

    // The title list is the text of a "StringArray" tree with item0..item95.
    const auto element = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    const auto titlesText = element->getStringAttribute ("LABELTITLES");
    // The saved titles are exactly what StateChunk::titlesToXml makes of the processor's
    // labelTitles.
    EXPECT_EQ (titlesText, StateChunk::titlesToXml (host.processor().labelTitles));
    EXPECT_TRUE (titlesText.contains ("\r\n"));
    const auto titles = juce::ValueTree::fromXml (titlesText);
    EXPECT_EQ (titles.getType().toString(), "StringArray");
    ASSERT_EQ (titles.getNumProperties(), 96);
    EXPECT_EQ (titles.getProperty ("item0").toString(), "1");
    EXPECT_EQ (titles.getProperty ("item95").toString(), "96");
}

TEST (StateChunk, RoundTripIntoANewInstance)
{
    ConfigFiles files;
    files.writeSettings (96, 7);
    juce::MemoryBlock chunk;
    {
        TestHost first;
        auto& p = first.processor();
        // The fields changed here come back changed; readCutSwitch and writeVolSwitch are left
        // alone and must come back as their default 1.
        p.readVolSwitch = 0;
        p.writeCutSwitch = 0;
        p.readTrimSwitch = 0;
        p.globalRwAutoState = 6;
        p.viewSize = 24;
        p.bank = 3;
        p.pluginSize = 400;
        // Ampersand, quotes and angle brackets must survive the double escaping of the title list.
        p.labelTitles.set (0, "Kick & \"Snare\" <1>");
        p.labelTitles.set (95, "Vox");
        chunk = first.saveState();
    }

    TestHost second;
    second.restoreState (chunk);
    auto& p = second.processor();
    EXPECT_EQ (p.readVolSwitch, 0);
    EXPECT_EQ (p.readCutSwitch, 1);
    EXPECT_EQ (p.writeVolSwitch, 1);
    EXPECT_EQ (p.writeCutSwitch, 0);
    EXPECT_EQ (p.readTrimSwitch, 0);
    EXPECT_EQ (p.globalRwAutoState, 6);
    EXPECT_EQ (p.viewSize, 24);
    EXPECT_EQ (p.bank, 3);
    EXPECT_EQ (p.pluginSize, 400);
    ASSERT_EQ (p.labelTitles.size(), 96);
    EXPECT_EQ (p.labelTitles[0], "Kick & \"Snare\" <1>");
    EXPECT_EQ (p.labelTitles[95], "Vox");
    // After a restore, panelLabels holds the titles that were read, so here it matches all 96
    // labelTitles.
    EXPECT_EQ (p.panelLabels, p.labelTitles);
    // Saving the restored instance gives the very same bytes, so nothing is lost or reordered.
    EXPECT_EQ (second.saveState(), chunk);
}

struct RestoreCase
{
    const char* label;
    const char* attrs;
    int systemSize;
    // The values the processor must hold after the restore.
    int viewSize, bank, readVol, globalRw, pluginSize;
};

// Lets gtest print a case by its label instead of its raw bytes.
void PrintTo (const RestoreCase& c, std::ostream* os) { *os << c.label; }

class StateChunkRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P (StateChunkRestore, Rule)
{
    const auto& c = GetParam();
    Restored r (attributes (c.attrs), c.systemSize);
    EXPECT_EQ (r.p().viewSize, c.viewSize);
    EXPECT_EQ (r.p().bank, c.bank);
    EXPECT_EQ (r.p().readVolSwitch, c.readVol);
    EXPECT_EQ (r.p().globalRwAutoState, c.globalRw);
    EXPECT_EQ (r.p().pluginSize, c.pluginSize);
}

// Worked rules: PLUGINSIZE 800 falls back to 462 while 300 is kept; VIEWSIZE 0 or 5 gives 8, and
// 24 on a 16-channel system gives 16; 300 reads as 44 (300 minus 256) for both VIEWSIZE and
// GLOBALRWAUTOSTATE; READVOL above 1 gives 1, and 0, negative or text gives 0; bank 11 with view 8
// is kept because 88 channels fit in 96, but with view 16 it goes to 0; bank 257 ends up as 1.
INSTANTIATE_TEST_SUITE_P (Attributes, StateChunkRestore, ::testing::Values (
    RestoreCase { "empty", "", 96, 8, 0, 1, 15, 462 },
    RestoreCase { "pluginSize800", "PLUGINSIZE=\"800\"", 96, 8, 0, 1, 15, 462 },
    RestoreCase { "pluginSize300", "PLUGINSIZE=\"300\"", 96, 8, 0, 1, 15, 300 },
    RestoreCase { "view0", "VIEWSIZE=\"0\"", 96, 8, 0, 1, 15, 462 },
    RestoreCase { "view5", "VIEWSIZE=\"5\"", 96, 8, 0, 1, 15, 462 },
    RestoreCase { "view24size16", "VIEWSIZE=\"24\"", 16, 16, 0, 1, 15, 462 },
    RestoreCase { "view300size96", "VIEWSIZE=\"300\"", 96, 44, 0, 1, 15, 462 },
    RestoreCase { "view16size8", "VIEWSIZE=\"16\"", 8, 8, 0, 1, 15, 462 },
    RestoreCase { "readVol0", "READVOL=\"0\"", 96, 8, 0, 0, 15, 462 },
    RestoreCase { "readVolMinus3", "READVOL=\"-3\"", 96, 8, 0, 0, 15, 462 },
    RestoreCase { "readVol7", "READVOL=\"7\"", 96, 8, 0, 1, 15, 462 },
    RestoreCase { "readVolText", "READVOL=\"yes\"", 96, 8, 0, 0, 15, 462 },
    RestoreCase { "globalRwMinus1", "GLOBALRWAUTOSTATE=\"-1\"", 96, 8, 0, 1, 0, 462 },
    RestoreCase { "globalRw300", "GLOBALRWAUTOSTATE=\"300\"", 96, 8, 0, 1, 44, 462 },
    RestoreCase { "bankKept", "BANK=\"11\" VIEWSIZE=\"8\"", 96, 8, 11, 1, 15, 462 },
    RestoreCase { "bankPastSystem", "BANK=\"11\" VIEWSIZE=\"16\"", 96, 16, 0, 1, 15, 462 },
    RestoreCase { "bankPastSmallSystem", "BANK=\"2\" VIEWSIZE=\"8\"", 16, 8, 0, 1, 15, 462 },
    RestoreCase { "bankFitsSmallSystem", "BANK=\"1\" VIEWSIZE=\"8\"", 16, 8, 1, 1, 15, 462 },
    RestoreCase { "bankNegative", "BANK=\"-2\"", 96, 8, 0, 1, 15, 462 },
    RestoreCase { "bankHuge", "BANK=\"257\" VIEWSIZE=\"8\"", 96, 8, 1, 1, 15, 462 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.label); });

TEST (StateChunk, TitleRules)
{
    // Builds a StringArray tree of count items, itemN holding "TN", except that the item numbered
    // emptyAt is left empty.
    const auto titleTree = [] (int count, const juce::String& emptyAt = {})
    {
        juce::ValueTree tree ("StringArray");
        for (int i = 0; i < count; ++i)
            tree.setProperty ("item" + juce::String (i), juce::String (i) == emptyAt ? juce::String() : "T" + juce::String (i), nullptr);
        return tree.toXmlString();
    };
    const auto withTitles = [] (const juce::String& xml)
    {
        juce::XmlElement e ("QUONArkbasePlugin");
        e.setAttribute ("LABELTITLES", xml);
        // A single-line element without an XML header, the same form that attributes() gives.
        return e.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).trim();
    };

    {   // An empty item reads as its channel number counted from 1.
        Restored r (withTitles (titleTree (4, "2")));
        EXPECT_EQ (r.p().labelTitles[0], "T0");
        EXPECT_EQ (r.p().labelTitles[2], "3");
        // Only items 0 to 3 were given, so item 4 keeps its default, its channel number 5.
        EXPECT_EQ (r.p().labelTitles[4], "5");   // untouched default
        // panelLabels holds only the titles read from the chunk, empty ones filled in, so here it
        // has 4 entries.
        EXPECT_EQ (r.p().panelLabels, juce::StringArray ({ "T0", "T1", "3", "T3" }));
    }
    {   // More than 96 titles: only 96 are taken.
        Restored r (withTitles (titleTree (130)));
        EXPECT_EQ (r.p().labelTitles.size(), 96);
        EXPECT_EQ (r.p().panelLabels.size(), 96);
        EXPECT_EQ (r.p().labelTitles[95], "T95");
    }
    {   // Titles that are not XML leave the titles as they were.
        // Unreadable titles do not stop the other attributes: VIEWSIZE still becomes 16, while
        // panelLabels stays empty.
        Restored r (attributes ("LABELTITLES=\"not xml at all\" VIEWSIZE=\"16\""));
        EXPECT_EQ (r.p().labelTitles[0], "1");
        EXPECT_TRUE (r.p().panelLabels.isEmpty());
        EXPECT_EQ (r.p().viewSize, 16);
    }
}

TEST (StateChunk, EachRestoreReplacesThePanelLabels)
{
    ConfigFiles files;
    files.writeSettings (96, 0);
    TestHost host;
    auto& p = host.processor();
    p.labelTitles.set (1, "Bass");
    const auto chunk = host.saveState();
    host.restoreState (chunk);
    // Restoring twice must still leave 96 panel labels: a restore replaces them, it does not add
    // to them.
    host.restoreState (chunk);
    EXPECT_EQ (p.panelLabels.size(), 96);
    EXPECT_EQ (p.panelLabels[1], "Bass");
}

TEST (StateChunk, MalformedChunksChangeNothing)
{
    ConfigFiles files;
    files.writeSettings (96, 0);
    TestHost host;
    auto& p = host.processor();
    p.viewSize = 32;
    p.bank = 2;
    p.readCutSwitch = 0;
    const auto before = host.saveState();

    auto good = chunkOf (attributes ("VIEWSIZE=\"8\" READCUT=\"1\""));
    std::vector<juce::MemoryBlock> bad;
    // A header with no text, then a block too short even for the header.
    bad.emplace_back (good.getData(), 8);                                   // 8 bytes only
    bad.emplace_back (good.getData(), 3);
    { auto b = good; static_cast<char*> (b.getData())[0] = 'X'; bad.push_back (b); }    // wrong magic
    { auto b = good; std::memset (static_cast<char*> (b.getData()) + 4, 0, 4); bad.push_back (b); }  // zero length
    { auto b = good; static_cast<uint8_t*> (b.getData())[7] = 0x80; bad.push_back (b); }   // negative length
    bad.push_back (chunkOf ("this is not xml"));
    bad.push_back (chunkOf ("<SomeOtherPlugin VIEWSIZE=\"8\"/>"));
    // An empty block, and after the loop a null pointer with size 0, must both change nothing.
    bad.emplace_back();

    for (const auto& chunk : bad)
    {
        host.restoreState (chunk);
        EXPECT_EQ (host.saveState(), before) << chunk.getSize() << " bytes";
    }
    host.processor().setStateInformation (nullptr, 0);
    EXPECT_EQ (host.saveState(), before);
}

TEST (StateChunk, LowerCaseElementAndOverlongLengthAreRead)
{
    ConfigFiles files;
    files.writeSettings (96, 0);
    TestHost host;

    // The element name is matched without regard to case.
    host.restoreState (chunkOf ("<quonarkbaseplugin VIEWSIZE=\"16\"/>"));
    EXPECT_EQ (host.processor().viewSize, 16);

    auto chunk = chunkOf (attributes ("VIEWSIZE=\"24\""));
    const uint32_t huge = 100000;
    // A length field far past the end of the chunk is still read, and the restore still applies
    // its attributes.
    std::memcpy (static_cast<char*> (chunk.getData()) + 4, &huge, 4);
    host.restoreState (chunk);
    EXPECT_EQ (host.processor().viewSize, 24);
}
