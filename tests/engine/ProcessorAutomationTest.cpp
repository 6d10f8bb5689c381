#include <gtest/gtest.h>

#include "engine/support/LinkedProcessor.h"
#include <thread>

// The automation engine inside the processor: console changes become the
// gestures and parameter writes the test host records, the transport drives
// the control registers and the stop read-back, editor commands and the
// switches reach Corvala, and a rewritten settings file re-initialises once.
using testsupport::LinkedProcessor;
using testsupport::wordsBlock;
using testsupport::word;
using Kind = testhost::ParameterEvent::Kind;

namespace testhost
{
inline std::ostream& operator<< (std::ostream& os, ParameterEvent::Kind k)
{
    const char* names[] = { "begin", "end", "notified", "silent" };
    return os << names[(int) k];
}
} // namespace testhost

namespace
{
/** The register entries waiting for the link, taken off its queue. */
std::vector<std::pair<int, int>> takeQueuedRegisters (PluginProcessor& p)
{
    std::vector<std::pair<int, int>> out;
    ControlRegisterEntry e;
    while (p.controlRegisterQueue().pop (e))
        out.emplace_back (e.reg, e.value);
    return out;
}

std::vector<Kind> kinds (const std::vector<testhost::ParameterEvent>& events)
{
    std::vector<Kind> out;
    for (const auto& e : events)
        out.push_back (e.kind);
    return out;
}

/** Channel records in the fader-data messages sent, as word A, for one channel. */
std::vector<std::uint16_t> recordsOf (const std::vector<std::uint8_t>& m, int channel)
{
    const int bank = channel / 8;
    const int mask = m[510] | (m[511] << 8);
    if ((mask & (1 << bank)) == 0)
        return {};
    return { (std::uint16_t) (m[(size_t) (4 * channel)] | (m[(size_t) (4 * channel + 1)] << 8)) };
}

/** A linked processor past its first (whole) block, with the console in the given modes. */
struct AutomationFixture : LinkedProcessor
{
    explicit AutomationFixture (int type = 0) : LinkedProcessor (16, type)
    {
        linkUp();
        deliver (wordsBlock ({ { 0, word (100, 0) } }));
        runConsoleToDawPass();
        host.recorder.clear();
        pipes.faderDataSent.clear();
        pipes.controlRegistersSent.clear();
    }

    void play (bool playing)
    {
        host.playHead.mode = playing ? testhost::ScriptablePlayHead::Mode::playing
                                     : testhost::ScriptablePlayHead::Mode::stopped;
        host.processBlocks (1);
    }
};
} // namespace

TEST (ProcessorAutomation, WritePassOnTypeZeroBeginsWritesAndEnds)
{
    AutomationFixture f;
    auto& p = f.p();
    f.host.recordAutomation = true;
    f.play (true);
    f.step();

    // Channel 2 to WRITE: the volume gesture opens with a forced point.
    f.deliver (wordsBlock ({ { 2, word (100, 1) } }));
    f.runConsoleToDawPass();
    auto v = f.host.recorder.eventsFor ("V2");
    ASSERT_FALSE (v.empty());
    EXPECT_EQ (v.front().kind, Kind::gestureBegin);
    EXPECT_EQ (kinds (f.host.recorder.eventsFor ("C2")).front(), Kind::gestureBegin);

    // The console fader moves: each position is a notified write inside the gesture.
    for (int position : { 300, 500 })
    {
        f.deliver (wordsBlock ({ { 2, word (position, 1, 0, 1) } }));
        f.runConsoleToDawPass();
        f.host.processBlocks (1);
    }
    EXPECT_FLOAT_EQ (p.parameters.getParameter ("V2")->getValue(), p.DBToData (500));

    // READ ends the gestures; nothing is written after the end.
    f.deliver (wordsBlock ({ { 2, word (500, 3) } }));
    f.runConsoleToDawPass();
    v = f.host.recorder.eventsFor ("V2");
    ASSERT_GE (v.size(), 4u);
    EXPECT_EQ (v.back().kind, Kind::gestureEnd);
    const auto vKinds = kinds (v);
    EXPECT_EQ (std::count (vKinds.begin(), vKinds.end(), Kind::gestureBegin), 1);
    std::vector<float> written;
    for (const auto& e : v)
    {
        EXPECT_TRUE (e.onMessageThread);
        if (e.kind == Kind::notifiedChange)
            written.push_back (e.value);
    }
    ASSERT_GE (written.size(), 3u);   // the forced point and the two positions
    EXPECT_FLOAT_EQ (written[written.size() - 2], p.DBToData (300));
    EXPECT_FLOAT_EQ (written.back(), p.DBToData (500));
    EXPECT_EQ (f.host.recorder.eventsFor ("C2").back().kind, Kind::gestureEnd);

    // The lane holds what was written.
    EXPECT_FLOAT_EQ (*f.host.lanes.valueAt ("V2", f.host.playHead.timeInSamples), p.DBToData (500));
    // Channels that stayed OFF saw nothing.
    EXPECT_TRUE (f.host.recorder.eventsFor ("V3").empty());
}

TEST (ProcessorAutomation, LinkedPairWritesBothChannelsFromTheEvenFader)
{
    AutomationFixture f;
    auto& p = f.p();
    p.linkFlag[4] = p.linkFlag[5] = 1;
    f.deliver (wordsBlock ({ { 4, word (100, 1) }, { 5, word (100, 1) } }));
    f.runConsoleToDawPass();
    EXPECT_EQ (kinds (f.host.recorder.eventsFor ("V5")).front(), Kind::gestureBegin);
    f.host.recorder.clear();

    f.deliver (wordsBlock ({ { 4, word (600, 1, 0, 1) }, { 5, word (100, 1) } }));
    f.runConsoleToDawPass();
    for (auto id : { "V4", "V5" })
    {
        const auto v = f.host.recorder.eventsFor (id);
        ASSERT_EQ (v.size(), 1u) << id;
        EXPECT_EQ (v[0].kind, Kind::notifiedChange) << id;
        EXPECT_FLOAT_EQ (v[0].value, p.DBToData (600)) << id;
    }
}

TEST (ProcessorAutomation, TransportStartAndStopSendRegistersAndTheStopReadBackComesOnTheThirtyFourthPass)
{
    AutomationFixture f;
    auto& p = f.p();
    f.deliver (wordsBlock ({ { 1, word (100, 1) }, { 3, word (100, 3) } }));
    f.runConsoleToDawPass();
    f.runConsoleToDawPass();
    f.host.recorder.clear();

    // Start: WRITE gets a forced fader and cut point, and register 1 says playing.
    f.play (true);
    f.host.tickMessageThread();
    EXPECT_EQ (takeQueuedRegisters (p), (std::vector<std::pair<int, int>> { { 1, 2 } }));
    const auto v1 = kinds (f.host.recorder.eventsFor ("V1"));
    EXPECT_EQ (std::count (v1.begin(), v1.end(), Kind::notifiedChange), 2);
    const auto c1 = kinds (f.host.recorder.eventsFor ("C1"));
    EXPECT_EQ (std::count (c1.begin(), c1.end(), Kind::notifiedChange), 2);
    for (int i = 0; i < 3; ++i)
        f.runConsoleToDawPass();

    // The DAW moved channel 3 while playing; stop: cut gestures end, register 1 says stopped.
    p.parameters.getParameter ("V3")->setValue (0.25f);
    f.runConsoleToDawPass();
    f.play (false);
    f.host.tickMessageThread();
    EXPECT_EQ (takeQueuedRegisters (p), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    EXPECT_EQ (f.host.recorder.eventsFor ("C1").back().kind, Kind::gestureEnd);
    EXPECT_EQ (p.stopSequenceState, 1);

    // The read-back (both change flags) comes with the 34th console-to-DAW pass.
    f.pipes.faderDataSent.clear();
    for (int pass = 1; pass <= 34; ++pass)
    {
        f.runConsoleToDawPass();
        bool readBack = false;
        for (const auto& m : f.pipes.faderDataSent)
            for (auto a : recordsOf (m, 3))
                readBack = readBack || ((a >> 11) & 3) == 3;
        f.pipes.faderDataSent.clear();

        if (pass < 34)
        {
            ASSERT_FALSE (readBack) << "pass " << pass;
            continue;
        }
        EXPECT_TRUE (readBack);
        EXPECT_EQ (p.stopSequenceState, 0);
        EXPECT_EQ (p.txDawAbs[3], p.DataToDB (0.25f));
    }
}

TEST (ProcessorAutomation, EditorCommandsBecomeTheirRegisterPairsOnTheNextMainPass)
{
    testhost::ConfigFiles files;
    files.writeSettings (16, 0);
    testhost::TestHost host;
    auto& p = host.processor();
    host.tickMessageThread (31);
    takeQueuedRegisters (p);

    struct Case { CommandRegister command; std::vector<std::pair<int, int>> expected; };
    const Case cases[] = {
        { { 32, 0, 0 }, { { 32, 0 } } },
        { { 96, 3, 0 }, { { 96, 3 } } },
        { { 98, 2, 5 }, { { 98, 5 }, { 99, 2 } } },
        { { 100, 6, 4 }, { { 100, 4 }, { 101, 6 } } },
        { { 77, 1, 1 }, {} },
    };

    for (const auto& c : cases)
    {
        p.commandRegister = c.command;
        host.tickMessageThread (31);
        EXPECT_EQ (takeQueuedRegisters (p), c.expected) << (int) c.command.command;
        EXPECT_EQ (p.commandRegister.command, 0);
        for (const auto& [reg, value] : c.expected)
            EXPECT_EQ (p.registerValues[(size_t) reg], value);
    }

    // A request the main pass has not taken yet is replaced by the next one.
    p.commandRegister = { 96, 1, 0 };
    p.commandRegister = { 96, 2, 0 };
    host.tickMessageThread (31);
    EXPECT_EQ (takeQueuedRegisters (p), (std::vector<std::pair<int, int>> { { 96, 2 } }));
}

TEST (ProcessorAutomation, SwitchAndPresetParametersFromAnotherThreadActOnTheNextTick)
{
    AutomationFixture f;
    auto& p = f.p();
    f.deliver (wordsBlock ({ { 2, word (100, 1) } }));
    f.runConsoleToDawPass();
    takeQueuedRegisters (p);
    f.host.recorder.clear();

    // The editor turns fader write off and sets the parameter; the host thread sets the preset.
    p.writeVolSwitch = 0;
    std::thread hostThread ([&p]
    {
        p.parameters.getParameter ("RWS2")->setValueNotifyingHost (0.0f);
        p.parameters.getParameter ("STATUSPRESET")->setValueNotifyingHost (
            p.parameters.getParameter ("STATUSPRESET")->convertTo0to1 (5.0f));
    });
    hostThread.join();
    // Nothing happens on the host's thread: no register, no gesture.
    EXPECT_TRUE (f.host.recorder.eventsFor ("V2").empty());
    EXPECT_TRUE (p.controlRegisterQueue().isEmpty());

    f.host.tickMessageThread();
    EXPECT_EQ (takeQueuedRegisters (p), (std::vector<std::pair<int, int>> { { 36, 7 }, { 34, 5 } }));
    const auto v = f.host.recorder.eventsFor ("V2");
    ASSERT_FALSE (v.empty());
    EXPECT_EQ (v.back().kind, Kind::gestureEnd);
    EXPECT_TRUE (v.back().onMessageThread);
}

TEST (ProcessorAutomation, WriteResendWhilePlayingComesEveryThreeHundredThirtyOneMainPasses)
{
    AutomationFixture f;
    auto& p = f.p();
    f.deliver (wordsBlock ({ { 2, word (400, 1) } }));
    f.runConsoleToDawPass();
    f.play (true);
    f.host.tickMessageThread();
    f.host.recorder.clear();

    // Count the notified V2 writes over main passes (31 ticks each), message thread only.
    auto writes = [&f]
    {
        const auto v = kinds (f.host.recorder.eventsFor ("V2"));
        return (int) std::count (v.begin(), v.end(), Kind::notifiedChange);
    };

    int firstAt = -1, secondAt = -1;
    for (int pass = 1; pass <= 700 && secondAt < 0; ++pass)
    {
        const int before = writes();
        f.host.tickMessageThread (31);
        // The queued re-send is applied by the next console-to-DAW pass.
        p.runConsoleToDawPass();
        if (writes() > before)
            (firstAt < 0 ? firstAt : secondAt) = pass;
    }
    ASSERT_GT (firstAt, 0);
    ASSERT_GT (secondAt, 0);
    EXPECT_EQ (secondAt - firstAt, 331);
}

TEST (ProcessorAutomation, RewrittenSettingsFileReinitialisesOnce)
{
    testhost::ConfigFiles files;
    files.writeSettings (16, 0);
    testhost::TestHost host;
    auto& p = host.processor();
    host.tickMessageThread (62);

    auto settings = testhost::ConfigFiles::settingsFile();
    p.bank = 3;
    ASSERT_TRUE (settings.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    host.tickMessageThread (31);
    EXPECT_EQ (p.bank, 0);

    // Many main passes later, with the file unchanged: no second re-initialisation.
    p.bank = 3;
    host.tickMessageThread (31 * 20);
    EXPECT_EQ (p.bank, 3);

    // An older time counts as a change too.
    ASSERT_TRUE (settings.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
    host.tickMessageThread (31);
    EXPECT_EQ (p.bank, 0);
}

TEST (ProcessorAutomation, ReinitialisationForgetsTheConsoleWordsSoTheNextBlockRefreshesEveryMode)
{
    AutomationFixture f;
    auto& p = f.p();
    f.deliver (wordsBlock ({ { 2, word (100, 3) }, { 6, word (200, 2) } }));
    ASSERT_EQ (p.pluginAutoMode[6], 2);

    p.initAll();
    EXPECT_EQ (p.pluginAutoMode[6], 0);
    EXPECT_EQ (p.consoleMirror.lastChannelWord[6], 0);
    f.linkUp();
    f.deliver (wordsBlock ({ { 2, word (100, 3) }, { 6, word (200, 2) } }));
    EXPECT_EQ (p.pluginAutoMode[2], 3);
    EXPECT_EQ (p.pluginAutoMode[6], 2);
    EXPECT_EQ ((int) p.stateTree.getChild (6)[ChannelStateTree::pluginAutoMode], 2);
}

namespace
{
/** What the host saw of one parameter over one step of a mode sequence. */
struct ModeStep
{
    int mode;
    std::map<juce::String, std::vector<Kind>> expected;   // parameters not named saw nothing
    bool cutOnBefore = false;   // the DAW's cut of the channels is on when the step starts
};

struct ModeSequenceCase
{
    const char* name;
    int type;
    std::vector<int> channels;   // the channels the console puts into each mode
    std::function<void (PluginProcessor&)> setUp;
    std::vector<ModeStep> steps;
};

constexpr auto B = Kind::gestureBegin, E = Kind::gestureEnd, N = Kind::notifiedChange, S = Kind::silentChange;
} // namespace

TEST (ProcessorAutomation, ModeSequencesReachTheHostAsTheirTablesSay)
{
    // A mode change queues every change flag, so after the mode's manager the
    // console's position and cut are applied by the new mode as well.
    const ModeSequenceCase cases[] = {
        { "type 0, channels 4 and 5 linked", 0, { 4, 5 },
          [] (PluginProcessor& p) { p.linkFlag[4] = p.linkFlag[5] = 1; },
          { { 1, { { "V4", { B, N, N, N } }, { "V5", { B, N, N, N } }, { "C4", { B, N } }, { "C5", { B, N } } } },
            { 5, { { "V4", { E } }, { "V5", { E } }, { "C4", { E, N } }, { "C5", { E, N } },
                   { "T4", { B, N, N, N } }, { "T5", { B, N, N, N } } } },
            { 3, { { "T4", { E } }, { "T5", { E } } } },
            { 0, { { "C4", { S } }, { "C5", { S } } }, true } } },
        { "type 2, cut write enabled", 2, { 3 },
          [] (PluginProcessor& p) { p.cutWriteEnable[3] = 1; },
          { { 1, { { "V3", { B, N, N, N } }, { "C3", { B, N, N, N } } } },
            { 5, { { "V3", { E } }, { "T3", { B, N } }, { "C3", { N, N, N } } } },
            { 3, { { "T3", { E } }, { "C3", { N, N } } } },
            { 0, { { "C3", { N, N, N } } } } } },
        { "type 5", 5, { 3 },
          [] (PluginProcessor&) {},
          { { 1, { { "V3", { B, N, N, N } }, { "C3", { B, N } } } },
            { 5, { { "V3", { E } }, { "C3", { E, N } }, { "T3", { B, N } } } },
            { 3, { { "T3", { E } } } },
            { 0, {} } } },
    };

    for (const auto& c : cases)
    {
        AutomationFixture f (c.type);
        auto& p = f.p();
        p.consoleType = (std::uint8_t) c.type;
        c.setUp (p);

        for (const auto& step : c.steps)
        {
            if (step.cutOnBefore)
                for (int ch : c.channels)
                    p.parameters.getParameter ("C" + juce::String (ch))->setValue (1.0f);
            f.host.recorder.poll (0);
            f.host.recorder.clear();
            std::vector<std::pair<int, ChannelWord>> words;
            for (int ch : c.channels)
                words.push_back ({ ch, word (100, step.mode) });
            ConsoleDataBlock block;
            for (const auto& [ch, w] : words)
                block.setChannelWord (ch, w.encode());
            block.setChangeFlags (LinkProtocol::flagChannelWords);
            f.deliver (block);
            f.runConsoleToDawPass();
            f.host.recorder.poll (0);

            for (const auto& e : f.host.recorder.events())
            {
                if (e.id.startsWith ("V") || e.id.startsWith ("C") || e.id.startsWith ("T"))
                {
                    const auto it = step.expected.find (e.id);
                    EXPECT_TRUE (it != step.expected.end()) << c.name << ", mode " << step.mode << ": unexpected event on " << e.id;
                }
            }
            for (const auto& [id, expectedKinds] : step.expected)
                EXPECT_EQ (kinds (f.host.recorder.eventsFor (id)), expectedKinds) << c.name << ", mode " << step.mode << ", " << id;
        }
    }
}

TEST (ProcessorAutomation, MixSwitchedOnSendsGlobalModeZeroFifteenMainPassesLater)
{
    AutomationFixture f;
    auto& p = f.p();
    f.deliver (wordsBlock ({ { 2, word (100, 3) } }));
    ASSERT_EQ (p.pluginAutoMode[2], 3);

    ConsoleDataBlock mix;
    mix.setRegisterSelector (1);
    mix.setRegisterByte (10, 0x01);
    mix.setChangeFlags (LinkProtocol::flagRegisters);
    f.deliver (mix);
    ASSERT_EQ (p.mixOn.load(), 1);
    EXPECT_EQ (p.pluginAutoMode[2], 0);
    EXPECT_EQ (p.modeResetCountdown, 15);

    int elapsed = 0;
    while (p.modeResetCountdown != 0 && elapsed < 1000)
    {
        f.step();
        ++elapsed;
    }
    EXPECT_GT (elapsed, 14 * 31);
    EXPECT_LE (elapsed, 15 * 31);

    f.step (100);   // the link sends one register per cycle
    int sent = 0;
    for (const auto& image : f.pipes.controlRegistersSent)
        sent += (image[0] == 96 && image[96] == 0) ? 1 : 0;
    EXPECT_EQ (sent, 1);
}
