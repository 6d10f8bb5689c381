#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/support/RealCorvala.h"

// The main road with the real Corvala binary: the test plays the automation
// interface through Corvala's MIDI loopback and is the DAW through the test
// host. A fader moved on the console is written as an automation lane while
// the channel is in WRITE; played back with the channel in READ, the lane
// goes back through Corvala to the interface as motor targets.
#ifdef CORVALA_BINARY
namespace
{
using Message = testsupport::AppFolders::Message;
using Kind = testhost::ParameterEvent::Kind;

constexpr int channel = 0;                  // the console's first fader
constexpr uint8_t interfaceCc = 0xb1;       // the interface's registers on MIDI channel 2
constexpr uint8_t motorNoteOn = 0x98, motorNoteOff = 0x88;   // motor targets, MIDI channel 9

std::vector<Message> registerValue (int reg, int index, int high)
{
    return { { interfaceCc, 99, (uint8_t) reg }, { interfaceCc, 98, (uint8_t) index }, { interfaceCc, 6, (uint8_t) high } };
}

std::vector<Message> announce() { return { { interfaceCc, 99, 127 }, { interfaceCc, 6, 0 } }; }
std::vector<Message> mixOn() { return { { interfaceCc, 99, 32 }, { interfaceCc, 98, 10 }, { interfaceCc, 6, 0 }, { interfaceCc, 38, 1 } }; }
std::vector<Message> mode (int automationMode) { return registerValue (18, channel + 1, automationMode); }
std::vector<Message> touch (bool touched) { return registerValue (20, channel + 1, touched ? 1 : 0); }

/** A fader position as the interface sends it: a note-on with the high bits, a note-off with the low ones. */
std::vector<Message> position (int p)
{
    return { { 0x90, 1, (uint8_t) ((p >> 7) + 1) }, { 0x80, (uint8_t) (channel + 1), (uint8_t) (p & 0x7f) } };
}

/** The motor targets of the channel in the interface's MIDI, as positions. */
std::vector<int> motorTargets (const std::vector<Message>& midi)
{
    std::vector<int> out;
    for (size_t i = 0; i + 1 < midi.size(); ++i)
        if (midi[i][0] == motorNoteOn && midi[i + 1][0] == motorNoteOff && midi[i + 1][1] == channel)
            out.push_back (((midi[i][2] & 7) << 7) | midi[i + 1][2]);
    return out;
}

/** The interface and the DAW side by side: the interface keeps announcing
    itself, the host plays a block per 10 ms and the message loop runs. */
struct MainRoad
{
    MainRoad()
    {
        files.writeSettings (16, 0);
        auto options = testhost::TestHost::stepped();
        options.startTimers = true;
        host = std::make_unique<testhost::TestHost> (options);
        host->prepare (48000.0, 480);
    }

    PluginProcessor& p() { return host->processor(); }

    void send (const std::vector<Message>& messages) { ASSERT_TRUE (f.toInterfaceInput (messages)); }

    template <typename Condition>
    bool runUntil (Condition condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            run (10);
        }
        return true;
    }

    void run (int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 10)
        {
            if (juce::Time::getMillisecondCounter() - lastAnnounce > 200)
            {
                f.toInterfaceInput (announce());
                lastAnnounce = juce::Time::getMillisecondCounter();
            }
            testhost::TestHost::pumpMessages (10);
            host->processBlocks (1);
        }
    }

    void transport (bool playing)
    {
        host->playHead.mode = playing ? testhost::ScriptablePlayHead::Mode::playing
                                      : testhost::ScriptablePlayHead::Mode::stopped;
    }

    testsupport::CorvalaFolders f;
    testhost::ConfigFiles files;
    std::unique_ptr<testhost::TestHost> host;
    juce::uint32 lastAnnounce = 0;
};
} // namespace

TEST (RealCorvalaAutomation, ConsoleFaderIsWrittenAsALaneAndPlayedBackToTheMotors)
{
    MainRoad road;
    auto& p = road.p();
    auto& host = *road.host;
    auto running = [&p] { return p.connectionState.load() == (int) ConnectionState::running; };

    auto app = testsupport::startCorvalaUntil (road.f, "stderr.txt", running, 30000);
    ASSERT_TRUE (app != nullptr && app->started());
    ASSERT_TRUE (running()) << road.f.describe ("stderr.txt");

    // The interface announces itself and switches the console's MIX on; the
    // plug-in then sends the global mode reset, after which modes are set.
    road.send (announce());
    road.send (mixOn());
    ASSERT_TRUE (road.runUntil ([&p] { return p.mixOn.load() == 1; }, 10000)) << road.f.describe ("stderr.txt");
    ASSERT_TRUE (road.runUntil ([&p] { return p.modeResetCountdown == 0; }, 5000));
    road.run (300);

    // WRITE on the console: the volume gesture opens in the DAW.
    road.send (mode (1));
    ASSERT_TRUE (road.runUntil ([&p] { return p.pluginAutoMode[channel] == 1; }, 5000));
    ASSERT_TRUE (road.runUntil ([&host] {
        const auto v = host.recorder.eventsFor ("V0");
        return ! v.empty() && v.back().kind != Kind::gestureEnd;
    }, 3000));

    // The transport plays and records; the fader is touched and moved.
    host.recordAutomation = true;
    road.transport (true);
    road.run (200);
    road.send (touch (true));
    const int positions[] = { 300, 450, 600 };
    for (int pos : positions)
    {
        road.send (position (pos));
        ASSERT_TRUE (road.runUntil ([&p, pos] { return p.consolePosition[channel] == pos; }, 3000)) << pos;
        ASSERT_TRUE (road.runUntil ([&p, pos] {
            return std::abs (p.parameters.getParameter ("V0")->getValue() - p.DBToData ((uint16_t) pos)) < 1.0e-6f;
        }, 3000)) << pos;
        road.run (200);
    }
    road.send (touch (false));
    road.run (100);
    road.transport (false);
    host.recordAutomation = false;
    road.run (200);

    // The lane holds the console's moves, in order.
    const auto& lane = host.lanes.lanes["V0"];
    ASSERT_FALSE (lane.empty());
    std::vector<float> laneValues;
    for (const auto& point : lane)
        if (laneValues.empty() || laneValues.back() != point.value)
            laneValues.push_back (point.value);
    for (int pos : positions)
        EXPECT_NE (std::find (laneValues.begin(), laneValues.end(), p.DBToData ((uint16_t) pos)), laneValues.end()) << pos;
    EXPECT_FLOAT_EQ (laneValues.back(), p.DBToData (600));
    for (const auto& e : host.recorder.eventsFor ("V0"))
        EXPECT_TRUE (e.onMessageThread);

    // READ on the console: the gesture ends; the fader goes elsewhere by hand.
    road.send (mode (3));
    ASSERT_TRUE (road.runUntil ([&p] { return p.pluginAutoMode[channel] == 3; }, 5000));
    ASSERT_TRUE (road.runUntil ([&host] { return host.recorder.eventsFor ("V0").back().kind == Kind::gestureEnd; }, 3000));
    p.parameters.getParameter ("V0")->setValueNotifyingHost (p.DBToData (900));
    road.run (500);
    const auto mark = road.f.midiOut().size();

    // Playback from the start: the lane's values reach the motors.
    host.playHead.timeInSamples = 0;
    host.playAutomation = true;
    road.transport (true);
    const auto finalTarget = p.DataToDB (p.DBToData (600));
    ASSERT_TRUE (road.runUntil ([&] {
        const auto all = road.f.midiOut();
        const auto targets = motorTargets (std::vector<Message> (all.begin() + (long) std::min (mark, all.size()), all.end()));
        return ! targets.empty() && targets.back() == finalTarget;
    }, 15000)) << road.f.describe ("stderr.txt");
    road.transport (false);
    road.run (100);

    // Every position the console wrote came back as a target, in order.
    const auto all = road.f.midiOut();
    const auto targets = motorTargets (std::vector<Message> (all.begin() + (long) mark, all.end()));
    size_t next = 0;
    for (int pos : positions)
    {
        const auto expected = p.DataToDB (p.DBToData ((uint16_t) pos));
        while (next < targets.size() && targets[next] != expected)
            ++next;
        EXPECT_LT (next, targets.size()) << "no motor target for " << pos;
    }

    host.destroy();
    app->signal (SIGTERM);
    EXPECT_TRUE (app->waitForExit (15000));
}
#else
TEST (RealCorvalaAutomation, ConsoleFaderIsWrittenAsALaneAndPlayedBackToTheMotors)
{
    GTEST_SKIP() << "built without the Corvala binary";
}
#endif
