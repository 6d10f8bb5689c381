/*
 * Checks the processor's parameter list as built from the settings file and numbered layout that
 * ConfigFiles writes before each TestHost is made. It covers count, order and IDs for valid and
 * broken settings, each parameter's name, range, default and flags, the level texts, the name
 * prefixes taken from fader types, the reading of layout blocks, and manifest generation, which
 * uses the 96-channel type-7 list and leaves the log and settings files untouched. The expected ID
 * list is rebuilt from the rules in expectedIds and compared whole.
 */
#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

using testhost::ConfigFiles;
using testhost::TestHost;

namespace
{
/** The IDs the list must hold, in order, built from the rules independently of the code. */
juce::StringArray expectedIds (int n, bool typeSeven)
{
    // Four channel banks V, C, T and A come first, then eight global IDs with RWS3 before RWS2;
    // for n = 96 that is 4 x 96 + 8 = 392 IDs.
    juce::StringArray ids;
    for (auto* prefix : { "V", "C", "T", "A" })
        for (int i = 0; i < n; ++i)
            ids.add (prefix + juce::String (i));
    ids.addArray ({ "RWS1", "RWS3", "RWS2", "RWS4", "MIXONOFFSTATE", "TRANSPORTSTATE", "STATUSPRESET", "CONFIGREGISTER" });
    if (typeSeven)
    {
        // Small banks exist only from 16 channels and cover n / 8 - 1 blocks, so the last eight
        // channels get none; for 96 channels that is 11 blocks of 32 IDs, and 392 + 352 + 3 = 747.
        if (n >= 16)
            for (int block = 0; block < n / 8 - 1; ++block)
                for (auto* prefix : { "sV", "sC", "sT", "sA" })
                    for (int k = 8 * block; k < 8 * block + 8; ++k)
                        ids.add (prefix + juce::String (k));
        ids.addArray ({ "MstV", "MstC", "MstT" });
    }
    return ids;
}

// Relies on every parameter deriving from AudioProcessorParameterWithID; the cast result is used
// without a check.
juce::StringArray actualIds (juce::AudioProcessor& processor)
{
    juce::StringArray ids;
    for (auto* p : processor.getParameters())
        ids.add (dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->paramID);
    return ids;
}

juce::AudioProcessorValueTreeState::Parameter* param (TestHost& host, const juce::String& id)
{
    // Gives nullptr when the ID is absent or the parameter is not a value-tree-state parameter.
    return dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (host.parameter (id));
}
}

// One configuration: the settings text to write, the layout size (0 means no layout file), the
// parameter count expected and the size and type the processor should settle on.
struct ListCase
{
    const char* label;
    juce::String settings;   // empty: no settings file
    int layoutFaders;
    size_t count;
    int systemSize;
    int consoleType;
};

// Lets gtest print the case label instead of the struct's bytes.
void PrintTo (const ListCase& c, std::ostream* os) { *os << c.label; }

class ParameterList : public ::testing::TestWithParam<ListCase> {};

TEST_P (ParameterList, CountOrderAndConfiguration)
{
    const auto& c = GetParam();
    ConfigFiles files;
    if (c.settings.isNotEmpty())
        files.writeSettingsText (c.settings);
    if (c.layoutFaders > 0)
        files.writeNumberedLayout (c.layoutFaders);

    TestHost host;
    auto& p = host.processor();
    // Missing or rejected settings fall back to 8 channels and type 255, which gives 40
    // parameters.
    EXPECT_EQ (p.systemSize, c.systemSize);
    EXPECT_EQ (p.consoleType.load(), c.consoleType);
    EXPECT_EQ (p.getParameters().size(), (int) c.count);
    EXPECT_EQ (actualIds (p), expectedIds (c.systemSize, c.consoleType == 7));
    // The state tree holds 96 children in every listed case, whatever the channel count.
    EXPECT_EQ (p.stateTree.getNumChildren(), 96);
}

// Sizes 0, 97, 255 and negative, type -1, a foreign root and non-XML text all fall back; element
// names match without case but the Size attribute must match exactly, and a missing type element
// gives type 0.
INSTANTIATE_TEST_SUITE_P (Configurations, ParameterList, ::testing::Values (
    ListCase { "size96type7", ConfigFiles::settingsXml (96, 7), 96, 747, 96, 7 },
    ListCase { "size96type0", ConfigFiles::settingsXml (96, 0), 96, 392, 96, 0 },
    ListCase { "size16type7", ConfigFiles::settingsXml (16, 7), 16, 107, 16, 7 },
    ListCase { "size8type7", ConfigFiles::settingsXml (8, 7), 8, 43, 8, 7 },
    ListCase { "size20type7", ConfigFiles::settingsXml (20, 7), 0, 80 + 8 + 3 + 32, 20, 7 },
    ListCase { "noSettings", {}, 0, 40, 8, 255 },
    ListCase { "typeMinusOne", ConfigFiles::settingsXml (32, -1), 0, 40, 8, 255 },
    ListCase { "size0", ConfigFiles::settingsXml (0, 3), 0, 40, 8, 255 },
    ListCase { "size255", ConfigFiles::settingsXml (255, 3), 0, 40, 8, 255 },
    ListCase { "size97", ConfigFiles::settingsXml (97, 3), 0, 40, 8, 255 },
    ListCase { "sizeNegative", ConfigFiles::settingsXml (-4, 3), 0, 40, 8, 255 },
    ListCase { "foreignRoot", "<otherTag><SYSTEMSIZE Size=\"16\"/></otherTag>", 0, 40, 8, 255 },
    ListCase { "notXml", "this is not xml", 0, 40, 8, 255 },
    ListCase { "lowerCaseElement", "<corvalaDataTag><systemsize Size=\"16\"/><SYSTEMTYPE Type=\"3\"/></corvalaDataTag>", 0, 72, 16, 3 },
    ListCase { "lowerCaseAttribute", "<corvalaDataTag><SYSTEMSIZE size=\"16\"/><SYSTEMTYPE Type=\"3\"/></corvalaDataTag>", 0, 40, 8, 255 },
    ListCase { "noTypeElement", "<corvalaDataTag><SYSTEMSIZE Size=\"16\"/></corvalaDataTag>", 0, 72, 16, 0 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.label); });

TEST (ParameterList, RecordsOfNinetySixChannelsTypeSeven)
{
    ConfigFiles files;
    files.writeSettings (96, 7);
    files.writeNumberedLayout (96);
    TestHost host;

    // The version hint is the channel number for channel parameters and 1 for the globals.
    struct Expect { const char* id; const char* name; float start, end, interval, def; const char* label; bool automatable; int version; };
    const Expect table[] = {
        { "V0",  "FADER 1",  0, 1, 0.001f, 0.001f, "db", true, 1 },
        { "V95", "FADER 96", 0, 1, 0.001f, 0.001f, "db", true, 96 },
        { "C5",  "CUT 6",    0, 1, 0.1f,   0.0f,   "",   true, 6 },
        { "T0",  "TRIM 1",   0, 1, 0.001f, 0.75f,  "",   true, 1 },
        { "A3",  "A3",       0, 8, 0.0f,   0.0f,   "",   false, 4 },
        { "RWS1", "FaderReadSwt", 0, 1, 0, 1, "", false, 1 },
        { "RWS3", "CutReadSwt", 0, 1, 0, 1, "", false, 1 },
        { "RWS2", "FaderWriteSwt", 0, 1, 0, 1, "", false, 1 },
        { "RWS4", "CutWriteSwt", 0, 1, 0, 1, "", false, 1 },
        { "MIXONOFFSTATE", "MixOnOffState", 0, 1, 0, 0, "", false, 1 },
        { "TRANSPORTSTATE", "transportState", 0, 1, 0, 0, "", false, 1 },
        { "STATUSPRESET", "statusPreset", 0, 7, 1, 0, "", false, 1 },
        { "CONFIGREGISTER", "configRegister", 0, 256, 1, 0, "", false, 1 },
        { "sV0",  "SMALL FADER 1",  0, 1, 0.001f, 0.001f, "db", true, 1 },
        { "sC87", "SMALL CUT 88",   0, 1, 0.0f,   0.0f,   "",   true, 88 },
        { "sT9",  "SMALL TRIM 10",  0, 1, 0.001f, 0.75f,  "",   true, 10 },
        { "sA8",  "sA8",            0, 8, 0.0f,   0.0f,   "",   false, 9 },
        { "MstV", "MasterFader", 0, 1, 0, 1, "", false, 1 },
        { "MstC", "MasterCut",   0, 1, 0, 1, "", false, 1 },
        { "MstT", "MasterTrim",  0, 1, 0, 1, "", false, 1 },
    };

    for (const auto& e : table)
    {
        SCOPED_TRACE (e.id);
        auto* p = param (host, e.id);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getLabel(), e.label);
        EXPECT_EQ (p->range.start, e.start);
        EXPECT_EQ (p->range.end, e.end);
        EXPECT_FLOAT_EQ (p->range.interval, e.interval);
        EXPECT_EQ (p->range.skew, 1.0f);
        // The default is compared in plain units, after mapping from the 0 to 1 range.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), e.def);
        EXPECT_FLOAT_EQ (p->get(), e.def);
        EXPECT_EQ (p->isAutomatable(), e.automatable);
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isDiscrete());
        EXPECT_EQ (p->getVersionHint(), e.version);
    }

    // Eleven small blocks of eight cover channels 0 to 87, so sV88 does not exist.
    EXPECT_EQ (host.parameter ("sV88"), nullptr);
}

TEST (ParameterList, LevelTextsOfLevelParametersOnly)
{
    ConfigFiles files;
    files.writeSettings (16, 7);
    TestHost host;
    auto& p = host.processor();

    // Fader and trim parameters of both banks format their text through faderLaw.levelText of the
    // plain value.
    for (auto* id : { "V0", "T15", "sV0", "sT7" })
        for (const float value : { 0.0f, 0.001f, 0.3f, 0.7071f, 0.75f, 1.0f })
        {
            juce::AudioProcessorParameter* level = param (host, id);
            EXPECT_EQ (level->getText (value, 100), p.faderLaw.levelText (param (host, id)->convertFrom0to1 (value))) << id << " at " << value;
        }

    // A fader at 0.001 reads -81.5db and a trim at 1.0 reads 10db.
    EXPECT_EQ (host.parameter ("V0")->getText (0.001f, 100), "-81.5db");
    EXPECT_EQ (host.parameter ("T0")->getText (1.0f, 100), "10db");
    // Cut and mode parameters keep the plain numeric text.
    EXPECT_FALSE (host.parameter ("C0")->getText (1.0f, 100).endsWith ("db"));
    EXPECT_FALSE (host.parameter ("A0")->getText (0.5f, 100).endsWith ("db"));
}

TEST (ParameterList, NamesTakeTheFaderTypePrefix)
{
    // Fader type 2 gives VCA or GRP by console type, type 4 gives PVC only for console type 0,
    // type 3 gives MST and type 9 no prefix; console types 2, 3 and 5 name cuts MUTE.
    struct Case { int consoleType; int faderType; const char* fader; const char* cut; const char* trim; };
    const Case cases[] = {
        { 1, 2, "FADER VCA 5", "CUT VCA 5", "TRIM VCA 5" },
        { 3, 2, "FADER GRP 5", "MUTE GRP 5", "TRIM GRP 5" },
        { 0, 4, "FADER PVC 5", "CUT PVC 5", "TRIM PVC 5" },
        { 5, 4, "FADER 5", "MUTE 5", "TRIM 5" },
        { 7, 3, "FADER MST 5", "CUT MST 5", "TRIM MST 5" },
        { 2, 3, "FADER MST 5", "MUTE MST 5", "TRIM MST 5" },
        { 7, 9, "FADER 5", "CUT 5", "TRIM 5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.consoleType) + "/" + juce::String (c.faderType));
        ConfigFiles files;
        files.writeSettings (8, c.consoleType);
        // A layout of one fader, channel 0, with title 5.
        files.writeLayout ({ { c.faderType, 5 } });
        TestHost host;
        EXPECT_EQ (host.parameter ("V0")->getName (100), c.fader);
        EXPECT_EQ (host.parameter ("C0")->getName (100), c.cut);
        EXPECT_EQ (host.parameter ("T0")->getName (100), c.trim);
        // Past the layout's end: no prefix, title 0.
        EXPECT_EQ (host.parameter ("V1")->getName (100), "FADER 0");
    }

    // The prefix keeps its trailing space so that it joins the title directly.
    EXPECT_EQ (PluginProcessor::getTypeName (255, 2), "GRP ");
    EXPECT_EQ (PluginProcessor::getTypeName (255, 4), "");
}

// With no settings file the type is 255, cuts are named MUTE and titles are 0.
TEST (ParameterList, NotConfiguredNamesCutsAsMutes)
{
    ConfigFiles files;
    TestHost host;
    EXPECT_EQ (host.parameter ("C7")->getName (100), "MUTE 0");
    EXPECT_EQ (host.parameter ("V0")->getName (100), "FADER 0");
}

// A block without a position places nothing, a non-object entry is skipped, and position 1 starts
// at channel 8, with the channels before it filled with zeros.
TEST (ParameterList, LayoutReadingGivesBlockHsFadersTheChannelsFrom8h)
{
    ConsoleConfiguration config;
    config.readLayout (R"({"blocks":[{"faders":[{"type":2,"title":9}]},
                                      {"position":1,"faders":[{"type":3,"title":4},{"type":2,"title":-2}]},
                                      7,
                                      {"position":0}]})");
    // Block 1's faders are channels 8 and 9 whatever the blocks before it hold.
    EXPECT_EQ (config.faderTypes, juce::Array<int> ({ 0, 0, 0, 0, 0, 0, 0, 0, 3, 2 }));
    EXPECT_EQ (config.faderTitles, juce::Array<int> ({ 0, 0, 0, 0, 0, 0, 0, 0, 4, -2 }));

    // Bad JSON, a non-array blocks value and a bare array all leave the lists empty, and lookups
    // past their end give 0.
    ConsoleConfiguration broken;
    broken.readLayout ("{ not json");
    broken.readLayout (R"({"blocks": 3})");
    broken.readLayout (R"([1,2])");
    EXPECT_TRUE (broken.faderTypes.isEmpty());
    EXPECT_EQ (broken.faderType (40), 0);
    EXPECT_EQ (broken.faderTitle (40), 0);
}

TEST (ParameterList, NegativeTitleKeepsItsSign)
{
    ConfigFiles files;
    files.writeSettings (8, 0);
    files.writeLayout ({ { 0, -3 } });
    TestHost host;
    // A negative title keeps its sign in the name.
    EXPECT_EQ (host.parameter ("V0")->getName (100), "FADER -3");
}

TEST (ParameterList, ManifestGenerationUsesTheSupersetWithoutTouchingFiles)
{
    ConfigFiles files;
    files.writeSettings (8, 0);
    // The logs are deleted first, so their absence afterwards shows the processor wrote none.
    const auto corvala = PlatformPaths::corvalaFolder();
    corvala.getChildFile ("console.log").deleteFile();
    corvala.getChildFile ("timing.log").deleteFile();

    PluginProcessor::Options options;
    options.manifestGeneration = true;
    {
        PluginProcessor processor (options);
        EXPECT_EQ (processor.getParameters().size(), 747);
        EXPECT_EQ (processor.systemSize, 96);
        EXPECT_EQ (processor.consoleType.load(), 7);
        EXPECT_EQ (processor.parameters.getParameter ("V95")->getName (100), "FADER 96");
        EXPECT_EQ (processor.logger, nullptr);
    }

    EXPECT_FALSE (corvala.getChildFile ("console.log").exists());
    EXPECT_FALSE (corvala.getChildFile ("timing.log").exists());
    EXPECT_EQ (files.settingsFile().loadFileAsString(), ConfigFiles::settingsXml (8, 0));
}
