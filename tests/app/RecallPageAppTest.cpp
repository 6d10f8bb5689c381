/*
 * Runs the Corvala binary twice over the same folders to check its console model files. The first
 * run must fill the models folder with exactly the 25 catalogue files, whose model text and
 * section layout outlineOf reads back. That run must also stay up while the recall page is driven
 * by an OSC command and by interface reports built with quad. A model file edited between the runs
 * must come through the second start unchanged, and the file count must still be 25.
 */
#include <gtest/gtest.h>
#include <juce_osc/juce_osc.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"

// The real Corvala and its console models: the start-up fills the models
// folder from the shipped catalogue without touching the user's copies, and
// the recall page opened from outside (OSC, then the interface's answer and
// recall values on the loopback) leaves the program running.
namespace
{
using Message = testsupport::AppFolders::Message;

// Builds one register write as four controller messages on status 0xb1: controller 99 carries the
// register, 98 the index, 6 the high data byte and 38 the low one.
std::vector<Message> quad (int reg, int index, int high, int low)
{
    return { { 0xb1, 99, (uint8_t) reg }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) high }, { 0xb1, 38, (uint8_t) low } };
}

// Each catalogue file name without .json, paired with the text its "model" field must hold; the 25
// entries match the file count checked after start-up.
const std::pair<const char*, const char*> catalogueTexts[] = {
    { "SL911JSSL9k", "SL911J SSL9K CLASSIC" }, { "SL911JSSL9k_stereo", "SL911J SSL9K STEREO" },
    { "SL_VCA", "SL_VCA" },
    { "SL611GSSL4k", "SL611G SSL4K" }, { "SL611GSSL4k_black", "SL611G SSL4K BLACK" },
    { "SL611GSSL4k_brown", "SL611G SSL4K BROWN" }, { "SL611GSSL4k_orange", "SL611G SSL4K ORANGE" },
    { "SL611GSSL4k_pink", "SL611G SSL4K PINK" },
    { "SL611GSSL8k", "SL611G SSL8K" }, { "SL611GSSL8k_black", "SL611G SSL8K ORANGE" },
    { "SL611GSSL8k_brown", "SL611G SSL8K ORANGE" }, { "SL611GSSL8k_orange", "SL611G SSL8K ORANGE" },
    { "SL611GSSL8k_pink", "SL611G SSL8K PINK" }, { "SL611GSSL8k_stereo", "SL611SSSL8K" },
    { "SL611SSSL4k", "SL611S SSL4K" }, { "SL611SSSL4k_stereo", "SL611S SSL4K" },
    { "SL611SSSL6k", "SL611G SSL6K" }, { "SL611SSSL6k_stereo", "SL611S SSL6K" },
    { "SL611SSSL8k", "SL611S SSL8K" }, { "SL611SSSL8k_stereo", "SL611SSSL8K" },
    { "SL611VSSL6k", "SL611V SSL6K" }, { "SL611VSSL6k_black", "SL611V SSL6K BLACK" },
    { "SL611VSSL6k_brown", "SL611V SSL6K BROWN" }, { "SL611VSSL6k_orange", "SL611V SSL6K ORANGE" },
    { "SL611VSSL6k_pink", "SL611V SSL6K PINK" },
};

/** Section sizes and the id range of a model file. */
struct ModelOutline
{
    juce::String model;
    std::vector<int> sections;
    // These start beyond any real id so the first control sets both; a file with no controls keeps
    // 1 << 30 and -1.
    int lowest = 1 << 30, highest = -1;
};

// Records, for each entry of "strips", the size of its "controls" array, or -1 when that entry has
// none; a file without a strips array gives no sections at all.
ModelOutline outlineOf (const juce::File& file)
{
    ModelOutline o;
    const auto doc = juce::JSON::parse (file);
    o.model = doc["model"].toString();
    if (auto* sections = doc["strips"].getArray())
        for (const auto& section : *sections)
        {
            auto* controls = section["controls"].getArray();
            o.sections.push_back (controls != nullptr ? controls->size() : -1);
            if (controls != nullptr)
                for (const auto& c : *controls)
                {
                    o.lowest = std::min (o.lowest, (int) c["id"]);
                    o.highest = std::max (o.highest, (int) c["id"]);
                }
        }
    return o;
}
} // namespace

TEST (CorvalaRecallPage, ModelsAreSeededKeptAndThePageRunsFromOutside)
{
    testsupport::AppFolders f (true);
    const auto models = f.shared.getChildFile ("Corvala/models");
    const auto defaults = f.shared.getChildFile ("Corvala/Default files");
    defaults.createDirectory();

    // A layout of 4K and 9K strips and a snapshot, as the user's files.
    juce::String layout = "{ \"description\": \"Config file\", \"nbstrips\": 8, \"strips\": [";
    // Strip 3 (i == 2) is the only 9K strip, so the layout uses both model families.
    for (int i = 0; i < 8; ++i)
        layout << (i > 0 ? ", " : "") << "{ \"id\": " << (i + 1) << ", \"layout\": \""
               << (i == 2 ? "SL911JSSL9k" : "SL611GSSL4k") << "\" }";
    layout << "] }";
    ASSERT_TRUE (defaults.getChildFile ("config.json").replaceWithText (layout));
    juce::String target = "{ \"filename\": \"a.json\", \"title\": \"Outside\", \"data\": [";
    for (int i = 0; i < 1200; ++i)
        target << (i > 0 ? ", " : "") << "0.5";
    target << "] }";
    ASSERT_TRUE (defaults.getChildFile ("target.json").replaceWithText (target));

    const juce::String edited = "{ \"model\": \"SL611G SSL4K\", \"strips\": [], \"note\": \"mine\" }";
    {
        testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr-1.txt"));
        ASSERT_TRUE (app.started());
        // The mix view command on the loopback output marks start-up as far enough along for the
        // models folder to be checked.
        ASSERT_TRUE (testsupport::waitUntil ([&] { return f.find (quad (32, 70, 0, 0)) >= 0; }, 30000))
            << f.stderrFile ("stderr-1.txt").loadFileAsString();

        EXPECT_EQ (models.getNumberOfChildFiles (juce::File::findFiles, "*.json"), 25);
        for (const auto& [key, text] : catalogueTexts)
        {
            SCOPED_TRACE (key);
            const auto o = outlineOf (models.getChildFile (juce::String (key) + ".json"));
            EXPECT_EQ (o.model, text);
            EXPECT_EQ (o.sections.size(), 5u);
            // Only these two models have their id range checked (1 to 120), and only the 4K model
            // has its five section sizes checked.
            if (juce::String (key) == "SL611GSSL4k" || juce::String (key) == "SL_VCA")
            {
                EXPECT_EQ (o.lowest, 1);
                EXPECT_EQ (o.highest, 120);
            }
            if (juce::String (key) == "SL611GSSL4k")
                EXPECT_EQ (o.sections, (std::vector<int> { 45, 16, 18, 24, 17 }));
        }

        // The recall page through OSC, the interface's answer (page 1, strip
        // mode), strip 2 selected and its recall values.
        juce::OSCSender sender;
        ASSERT_TRUE (sender.connect ("127.0.0.1", 9090));
        ASSERT_TRUE (sender.send (juce::OSCMessage ("/corvala", juce::String ("RESTORIX_CMD"))));
        ASSERT_TRUE (f.toInterfaceInput (quad (32, 4, 0, 1)));
        ASSERT_TRUE (f.toInterfaceInput (quad (29, 0, 0, 3)));
        // Six recall values, each with high byte 3 and low byte 0; the last one, control 183 - 129
        // = 54, goes through register 42 instead of 26.
        for (int control : { 0, 47, 110, 1, 116, 183 - 129 })
            ASSERT_TRUE (f.toInterfaceInput (quad (control == 183 - 129 ? 42 : 26, control, 3, 0)));
        ASSERT_TRUE (f.toInterfaceInput (quad (32, 4, 0, 2)));   // and bank mode
        // Nothing is read back here: the only check is that the program survives the page for 1.5
        // s.
        juce::Thread::sleep (1500);
        EXPECT_TRUE (app.isRunning()) << f.stderrFile ("stderr-1.txt").loadFileAsString();

        // The file is replaced while the program still runs, so neither this run's shutdown nor
        // the next start-up may bring back the catalogue copy.
        ASSERT_TRUE (models.getChildFile ("SL611GSSL4k.json").replaceWithText (edited));
        app.signal (SIGTERM);
        EXPECT_TRUE (app.waitForExit (30000));
    }

    // The user's edited copy survives the next start-up.
    {
        testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr-2.txt"));
        ASSERT_TRUE (app.started());
        // The loopback output still holds the first run's messages, so the test waits for a second
        // index-70 message to mark this run's start.
        ASSERT_TRUE (testsupport::waitUntil ([&] { return f.countMidi ({ 0xb1, 98, 70 }) >= 2; }, 30000))
            << f.stderrFile ("stderr-2.txt").loadFileAsString();
        EXPECT_EQ (models.getChildFile ("SL611GSSL4k.json").loadFileAsString(), edited);
        EXPECT_EQ (models.getNumberOfChildFiles (juce::File::findFiles, "*.json"), 25);
        EXPECT_TRUE (app.isRunning());
        app.signal (SIGTERM);
        EXPECT_TRUE (app.waitForExit (30000));
    }
}
