#include <gtest/gtest.h>

#include "engine/ConsoleConfiguration.h"
#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

#include <chrono>
#include <string>

using testhost::ConfigFiles;
using testhost::TestHost;

// The plug-in reads Corvala's settings file and the host's saved state: texts
// that hang, overflow or overread JUCE's parsers are refused at once, as an
// unreadable file or an unrecognised chunk.
namespace
{
const std::string hangingText = "<g><?" "?>o";

std::string nested (const char* open, const char* close, int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

/** The chunk form with raw bytes for the text (invalid UTF-8 included). */
juce::MemoryBlock rawChunk (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

struct Hostile { const char* name; std::string text; };

const Hostile hostileXml[] = {
    { "the 8-byte hang", hangingText },
    { "invalid UTF-8", std::string ("<corvalaDataTag>") + '\xff' },
    { "a truncated entity", "<corvalaDataTag>&#x" },
    { "100,000 nested elements", nested ("<corvalaDataTag>", "</corvalaDataTag>", 100000) },
};

template <typename Work>
std::chrono::milliseconds timed (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start);
}
} // namespace

TEST (HostileInput, SettingsTextLeavesThePluginNotConfigured)
{
    for (const auto& h : hostileXml)
    {
        ConsoleConfiguration config;
        config.systemSize = 48;
        config.consoleType = 3;
        EXPECT_LT (timed ([&] { config.readSettings (juce::String::fromUTF8 (h.text.data(), (int) h.text.size())); }).count(), 1000) << h.name;
        EXPECT_FALSE (config.isConfigured()) << h.name;
    }
}

TEST (HostileInput, PluginWithAHostileSettingsFileLoadsAtOnce)
{
    for (const auto& h : hostileXml)
    {
        ConfigFiles files;
        ASSERT_TRUE (ConfigFiles::settingsFile().replaceWithData (h.text.data(), h.text.size()));
        std::unique_ptr<TestHost> host;
        EXPECT_LT (timed ([&] { host = std::make_unique<TestHost>(); }).count(), 1000) << h.name;
        EXPECT_EQ (host->processor().consoleType.load(), ConsoleConfiguration::notConfiguredType) << h.name;

        // Untouched: the file is Corvala's to replace.
        juce::MemoryBlock after;
        ConfigFiles::settingsFile().loadFileAsData (after);
        EXPECT_EQ (after, juce::MemoryBlock (h.text.data(), h.text.size())) << h.name;
    }
}

TEST (HostileInput, LayoutNestedTooDeeplyGivesNoFaders)
{
    ConsoleConfiguration config;
    config.readLayout (juce::String ("{\"blocks\": [{\"position\": 0, \"faders\": ") + juce::String (nested ("[", "]", 300000)) + "}]}");
    EXPECT_TRUE (config.faderTypes.isEmpty());

    config.readLayout ("{\"blocks\": [{\"position\": 0, \"faders\": [{\"type\": 123456789012345678901, \"title\": 1}]}]}");
    EXPECT_TRUE (config.faderTypes.isEmpty());

    config.readLayout ("{\"blocks\": [{\"position\": 0, \"faders\": [{\"type\": 2, \"title\": 5}]}]}");
    EXPECT_EQ (config.faderTypes, juce::Array<int> ({ 2 }));
}

// As the whole chunk or inside the titles element: the restore returns at
// once; a bad chunk changes nothing, a bad title list leaves the titles.
TEST (HostileInput, StateChunkHoldingHostileXml)
{
    ConfigFiles files;
    files.writeSettings (96, 0);
    TestHost host;
    auto& p = host.processor();
    p.viewSize = 32;
    p.labelTitles.set (0, "Kick");
    const auto before = host.saveState();

    for (const auto& h : hostileXml)
    {
        EXPECT_LT (timed ([&] { host.restoreState (rawChunk (h.text)); }).count(), 1000) << h.name;
        EXPECT_EQ (host.saveState(), before) << h.name;
    }

    juce::XmlElement element ("QUONArkbasePlugin");
    element.setAttribute ("VIEWSIZE", 16);
    for (const auto& h : hostileXml)
    {
        if (! juce::CharPointer_UTF8::isValidString (h.text.data(), (int) h.text.size()))
            continue;   // an attribute value is text: it cannot hold broken UTF-8
        element.setAttribute ("LABELTITLES", juce::String::fromUTF8 (h.text.data(), (int) h.text.size()));
        const auto text = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
        EXPECT_LT (timed ([&] { host.restoreState (rawChunk (text.toStdString())); }).count(), 1000) << h.name;
        EXPECT_EQ (p.viewSize, 16) << h.name;
        EXPECT_EQ (p.labelTitles[0], "Kick") << h.name;
    }

    // A length that claims more than the chunk holds reads no further than the chunk.
    auto cut = rawChunk ("<QUONArkbasePlugin VIEWSIZE=\"24\"/>");
    juce::MemoryBlock shortened (cut.getData(), cut.getSize() - 10);
    host.restoreState (shortened);
    EXPECT_EQ (p.viewSize, 16);
}
