#include <gtest/gtest.h>

#include "engine/support/FakeCorvala.h"
#include "engine/support/LinkedProcessor.h"

// The host hears of the engine's writes and gestures only on its own thread,
// or, for values, with an audio block; never on a thread the plug-in started,
// such as the message thread JUCE runs for a VST3 on Linux while the host
// keeps its own thread to itself. A console WRITE pass is recorded either way.
namespace
{
using testhost::TestHost;
using Kind = testhost::ParameterEvent::Kind;
using Origin = testhost::ParameterEvent::Origin;

class HostThreads : public ::testing::TestWithParam<TestHost::MessageLoop> {};
} // namespace

TEST_P (HostThreads, AConsoleWritePassIsRecordedAndEveryNotificationComesFromTheHostsSide)
{
    testhost::ConfigFiles files;
    files.writeSettings (16, 0);
    testsupport::FakeCorvala corvala;
    ASSERT_TRUE (corvala.created);

    auto options = TestHost::stepped();
    options.startTimers = true;
    TestHost host (options, GetParam());
    host.prepare (48000.0, 480);
    host.playHead.mode = testhost::ScriptablePlayHead::Mode::playing;
    host.recordAutomation = true;
    auto& p = host.processor();
    const bool hostRunsTheLoop = GetParam() == TestHost::MessageLoop::hostThread;

    // The host plays a 10 ms block; its thread runs the loop too when it is the loop's.
    const auto playBlock = [&]
    {
        if (hostRunsTheLoop)
            TestHost::pumpMessages (10);
        else
            juce::Thread::sleep (10);
        host.processBlocks (1);
    };

    // Channel 0 in WRITE with its fader touched, moved to three positions:
    // each is recorded on the V0 lane with its fader-law value.
    for (const int position : { 300, 450, 600 })
    {
        const auto target = p.DBToData ((uint16_t) position);
        const auto block = testsupport::wordsBlock ({ { 0, testsupport::word (position, 1, 0, 1) } });
        EXPECT_TRUE (testsupport::keepSending (corvala, block, playBlock, [&] {
            return host.lanes.valueAt ("V0", host.playHead.timeInSamples) == target;
        })) << position;
    }
    host.destroy();

    int gestures = 0, values = 0;
    for (const auto& e : host.recorder.events())
    {
        if (e.kind == Kind::silentChange)
            continue;

        EXPECT_NE (e.origin, Origin::otherThread) << e.id;
        if (e.origin == Origin::audioBlock)
        {
            EXPECT_EQ (e.kind, Kind::notifiedChange) << e.id << ": no gesture travels with a block";
        }

        if (e.id == "V0")
            (e.kind == Kind::notifiedChange ? values : gestures)++;
    }
    EXPECT_GE (values, 3);

    // Gestures reach a host only on its own thread.
    if (hostRunsTheLoop)
        EXPECT_GT (gestures, 0);
    else
        EXPECT_EQ (gestures, 0);
}

INSTANTIATE_TEST_SUITE_P (Loops, HostThreads,
                          ::testing::Values (TestHost::MessageLoop::hostThread, TestHost::MessageLoop::pluginThread),
                          [] (const ::testing::TestParamInfo<TestHost::MessageLoop>& loop) {
                              return loop.param == TestHost::MessageLoop::hostThread ? std::string ("LoopOnTheHostsThread")
                                                                                     : std::string ("LoopOnAThreadOfThePlugIns");
                          });
