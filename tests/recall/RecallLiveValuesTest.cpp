/*
 * Tests that the recall page follows live control values. A controller built on a scratch folder
 * creates the main component, and the tests feed it MIDI either straight through its message
 * handler or as raw bytes written into the loopback input. Each value arrives as a register, an
 * index and a 14-bit value on channel 2 controllers 99, 98, 6 and 38. Register 29 selects a strip,
 * register 26 carries the scale and the controls, and register 42 carries the 9K's controls above
 * 128. The first test instead checks the start-up model seeding across two runs that share one
 * folder.
 */
#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "core/MidiLoopback.h"
#include "core/MidiPorts.h"
#include "recall/RecallObjectKinds.h"
#include "recall/ConsoleModels.h"
#include "common/PlatformPaths.h"
#include "common/SafeFileWriter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <unistd.h>

// The controller with the shipped models: the start-up seeds the models
// folder, and the interface's recall values, as MIDI, move the marks of the
// strip the interface selected.
namespace
{
struct RecallController
{
    // Uses the given shared folder, or a "shared" child of its own scratch folder when none is
    // given; both environment variables are set before the component is built, and its
    // high-resolution timer and message ticker are stopped right after.
    explicit RecallController (juce::File sharedFolder = {})
    {
        shared = sharedFolder != juce::File() ? sharedFolder : scratch.dir.getChildFile ("shared");
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_RESOURCES", CORVALA_SOURCE_RESOURCES, 1);
        c = std::make_unique<MainComponent>();
        c->juce::HighResolutionTimer::stopTimer();
        c->messageTicker.stop();
    }

    // The component is destroyed before the resources variable is cleared; the shared-folder
    // variable stays set.
    ~RecallController()
    {
        c.reset();
        unsetenv ("CORVALA_RESOURCES");
    }

    // Hands one three-byte message straight to the component's handler on the calling thread, with
    // no MIDI port involved.
    void midi (int status, int data1, int data2)
    {
        c->handleMessage (MidiCallbackMessage (juce::MidiMessage (status, data1, data2)));
    }

    // Splits the value into 7-bit halves: 800 sends 6 on controller 6 and 32 on controller 38,
    // since 6 * 128 + 32 = 800.
    void report (int reg, int index, int value)
    {
        midi (0xb1, 99, reg);
        midi (0xb1, 98, index);
        midi (0xb1, 6, value / 128);
        midi (0xb1, 38, value % 128);
    }

    // Declared before c, so the scratch folder is destroyed after the component.
    testsupport::ScratchFolder scratch;
    juce::File shared;
    std::unique_ptr<MainComponent> c;
};
} // namespace

TEST (RecallLiveValues, StartUpSeedsTheModelsAndKeepsAnEditedCopy)
{
    testsupport::ScratchFolder folder;
    const auto shared = folder.dir.getChildFile ("shared");
    const juce::String editedText = R"({ "model": "SL611G SSL4K", "strips": [] })";
    {
        RecallController t (shared);
        const auto models = PlatformPaths::modelsFolder();
        EXPECT_EQ (models.getNumberOfChildFiles (juce::File::findFiles, "*.json"), 25);
        ASSERT_TRUE (SafeFileWriter::writeText (models.getChildFile ("SL611GSSL4k.json"), editedText));
        models.getChildFile ("SL_VCA.json").deleteFile();
    }
    RecallController again (shared);
    const auto models = PlatformPaths::modelsFolder();
    // An existing model file is kept as edited, not overwritten.
    EXPECT_EQ (models.getChildFile ("SL611GSSL4k.json").loadFileAsString(), editedText);
    EXPECT_TRUE (models.getChildFile ("SL_VCA.json").existsAsFile());   // a missing one comes back
}

TEST (RecallLiveValues, MidiValuesMoveTheMarksOfTheSelectedStrip)
{
    RecallController t;
    auto& view = t.c->recallView;

    juce::StringArray keys;
    // Eight strips, all 4K models except index 2, which is a 9K.
    for (int i = 0; i < 8; ++i)
        keys.add (i == 2 ? "SL911JSSL9k" : "SL611GSSL4k");
    ASSERT_TRUE (SafeFileWriter::writeText (view.layoutFile, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keys))));

    // Targets: everything at 0.5 for bank 0.
    juce::Array<juce::var> data;
    data.insertMultiple (0, 0.5, 1200);
    auto* root = new juce::DynamicObject();
    root->setProperty ("title", "Live");
    root->setProperty ("data", data);
    ASSERT_TRUE (SafeFileWriter::writeText (view.targetFile, SafeFileWriter::jsonText (juce::var (root))));
    view.loadRecallData();

    // The strip number is 1-based in the high byte while currentStrip counts from 0, so strip 2
    // becomes 1.
    t.report (29, 0, 2 * 128);   // the interface selects strip 2 (its number in the high byte)
    EXPECT_EQ (view.currentStrip, 1);

    // objectAt takes a 0-based index, one less than the control id that report sends.
    auto* knob = view.objectAt (1, 46);      // id 47, compress ratio
    auto* fader = view.objectAt (1, 109);    // id 110
    auto* led = view.objectAt (1, 0);
    // Index 0 of register 26 sets the divisor for the values that follow.
    t.report (26, 0, 800);                   // the scale of the values that follow
    t.report (26, 47, 400);                  // 400 / 800 = 0.5: in range
    EXPECT_TRUE (knob->currentKnown);
    EXPECT_FALSE (knob->showsMark());
    t.report (26, 47, 720);                  // 0.9
    EXPECT_TRUE (knob->showsMark());
    t.report (26, 110, 80);                  // 0.1
    EXPECT_TRUE (fader->showsMark());
    t.report (26, 1, 0);                     // LED off against 0.5: out
    EXPECT_TRUE (led->showsMark());
    t.report (26, 1, 800);                   // on: d = 0.5, still out
    EXPECT_TRUE (led->showsMark());
    // 410 / 800 = 0.5125 lies 0.0125 from the target, so the mark goes away.
    t.report (26, 47, 410);                  // back within 3 %
    EXPECT_FALSE (knob->showsMark());

    // Another strip's objects are untouched.
    EXPECT_FALSE (view.objectAt (0, 46)->currentKnown);

    // The page is sized before it is rendered to a named PNG snapshot.
    view.setSize (1024, 672);
    testsupport::renderToPng (view, 1024, 672, "recall-page", "live-values-strip-2");

    // The 9K strip: controls above 128 arrive through register 42 and have no target.
    t.report (29, 0, 3 * 128);
    EXPECT_EQ (view.currentStrip, 2);
    // Register 42 counts from 129, so index 54 reaches id 183, found at objectAt index 182.
    t.report (42, 183 - 129, 100);           // fader id 183
    auto* nineKFader = view.objectAt (2, 182);
    EXPECT_EQ (nineKFader->kind(), recallObject::Kind::fader);
    EXPECT_TRUE (nineKFader->currentKnown);
    EXPECT_FALSE (nineKFader->showsMark());
}

TEST (RecallLiveValues, MidiThroughTheLoopbackInputMovesTheMarks)
{
    testsupport::ScratchFolder folder;
    const auto midi = folder.dir.getChildFile ("midi");
    midi.createDirectory();
    setenv (MidiLoopback::environmentVariable, midi.getFullPathName().toRawUTF8(), 1);
    MidiPorts::setBackend (nullptr);
    {
        RecallController t;
        auto& view = t.c->recallView;
        juce::StringArray keys;
        for (int i = 0; i < 4; ++i)
            keys.add ("SL611GSSL4k");
        ASSERT_TRUE (SafeFileWriter::writeText (view.layoutFile, SafeFileWriter::jsonText (StripLayoutFile::buildDocument (keys))));
        // 470 zeros then one 0.5, so element 464 is zero and the knob's target is 0.
        ASSERT_TRUE (SafeFileWriter::writeText (view.targetFile, R"({ "title": "Loop", "data": [)" + juce::String::repeatedString ("0, ", 470) + "0.5] }"));
        view.loadRecallData();
        auto* knob = view.objectAt (2, 46);   // strip 3, id 47: element 1200 * 0 + 460 + 2 + 2 = 464
        ASSERT_FLOAT_EQ (knob->target, 0.0f);

        // In the bytes below, the strip select sends only controllers 99 and 6, with 3 as the high
        // byte; 6 and 32 make 800, and 5 and 80 make 720.
        t.c->statusView.refreshMidiPorts (true);
        // Strip 3 selected, the scale 800, then control 47 at 720 / 800 = 0.9 against target 0.
        const std::vector<uint8_t> bytes { 0xb1, 99, 29, 0xb1, 6, 3,
                                           0xb1, 99, 26, 0xb1, 98, 0, 0xb1, 6, 6, 0xb1, 38, 32,
                                           0xb1, 99, 26, 0xb1, 98, 47, 0xb1, 6, 5, 0xb1, 38, 80 };
        // The status page opens the loopback's input; its reader may take a moment.
        int fd = -1;
        // Without O_CREAT the open fails until "in" exists, and a nonblocking write-open of a FIFO
        // also fails until a reader holds it; 100 tries of 20 ms allow about two seconds.
        for (int i = 0; i < 100 && fd < 0; ++i)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            fd = ::open (midi.getChildFile ("in").getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        }
        ASSERT_GE (fd, 0);
        // All 30 bytes must go out in a single write.
        ASSERT_EQ (::write (fd, bytes.data(), bytes.size()), (ssize_t) bytes.size());
        ::close (fd);

        // The bytes are read and handled asynchronously, so the message loop runs until the knob's
        // value arrives or about two seconds pass.
        for (int i = 0; i < 100 && ! knob->currentKnown; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (view.currentStrip, 2);
        EXPECT_TRUE (knob->currentKnown);
        EXPECT_FLOAT_EQ (knob->current, 0.9f);
        EXPECT_TRUE (knob->showsMark());
        // Strip index 1 was never selected in this test, so its knob stays unknown.
        EXPECT_FALSE (view.objectAt (1, 46)->currentKnown);
    }
    MidiPorts::setBackend (nullptr);
    unsetenv (MidiLoopback::environmentVariable);
}
