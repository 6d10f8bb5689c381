/*
 * Checks the test host itself: that the recorder reports gestures, notified and silent changes
 * with the right times, thread and origin, and that lanes record from notified changes and play
 * back on a moving transport without echoing into the recorder.
 */
#include <gtest/gtest.h>
#include <thread>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

using testhost::ConfigFiles;
using testhost::ParameterEvent;
using testhost::ScriptablePlayHead;
using testhost::TestHost;
using Kind = ParameterEvent::Kind;

// The gesture and first change happen before any block, so they are stamped 0. After one
// 480-sample block the transport is at 480, and the second change carries that time.
TEST (TestHost, RecordsGesturesNotifiedAndSilentChangesPerParameter)
{
    ConfigFiles files;
    files.writeSettings (8, 0);
    TestHost host;
    host.prepare (48000.0, 480);
    host.playHead.mode = ScriptablePlayHead::Mode::playing;

    auto* v2 = host.parameter ("V2");
    v2->beginChangeGesture();
    v2->setValueNotifyingHost (0.5f);
    host.processBlocks (1);
    v2->setValueNotifyingHost (0.25f);
    v2->endChangeGesture();
    // setValue sends nothing, so only the poll after the second block finds this change.
    host.parameter ("T1")->setValue (0.125f);   // silent: the host hears nothing
    host.processBlocks (1);

    const auto v = host.recorder.eventsFor ("V2");
    ASSERT_EQ (v.size(), 4u);
    EXPECT_EQ (v[0].kind, Kind::gestureBegin);
    EXPECT_EQ (v[1].kind, Kind::notifiedChange);
    EXPECT_FLOAT_EQ (v[1].value, 0.5f);
    EXPECT_EQ (v[1].time, 0);
    EXPECT_EQ (v[2].kind, Kind::notifiedChange);
    EXPECT_EQ (v[2].time, 480);
    EXPECT_EQ (v[3].kind, Kind::gestureEnd);
    for (const auto& e : v)
        EXPECT_TRUE (e.onMessageThread);

    const auto t = host.recorder.eventsFor ("T1");
    ASSERT_EQ (t.size(), 1u);
    EXPECT_EQ (t[0].kind, Kind::silentChange);
    EXPECT_FLOAT_EQ (t[0].value, 0.125f);
    // An untouched parameter yields no events, since poll reports only values that moved.
    EXPECT_TRUE (host.recorder.eventsFor ("V3").empty());
}

// No block runs here, so every event comes straight from a listener callback. The thread and
// AudioBlock marker alone decide the origin.
TEST (TestHost, MarksHostCallsMadeOffTheMessageThread)
{
    ConfigFiles files;
    TestHost host;
    std::thread other ([&host] { host.parameter ("C0")->beginChangeGesture(); });
    other.join();
    host.parameter ("C0")->endChangeGesture();
    {
        const testhost::ParameterRecorder::AudioBlock inBlock;
        host.parameter ("C0")->setValueNotifyingHost (1.0f);
    }

    using Origin = ParameterEvent::Origin;
    const auto c = host.recorder.eventsFor ("C0");
    ASSERT_EQ (c.size(), 3u);
    EXPECT_FALSE (c[0].onMessageThread);
    EXPECT_EQ (c[0].origin, Origin::otherThread);
    EXPECT_TRUE (c[1].onMessageThread);
    EXPECT_EQ (c[1].origin, Origin::hostThread);
    EXPECT_EQ (c[2].origin, Origin::audioBlock);
}

// With 100-sample blocks, the first block moves the transport to 100 and two more move it to 300,
// which are the times the two changes are stamped with.
TEST (TestHost, RecordsLanesAndPlaysThemBack)
{
    ConfigFiles files;
    files.writeSettings (8, 0);
    TestHost host;
    host.prepare (48000.0, 100);
    host.playHead.mode = ScriptablePlayHead::Mode::playing;
    host.recordAutomation = true;

    auto* v0 = host.parameter ("V0");
    host.processBlocks (1);                 // t = 0
    v0->setValueNotifyingHost (0.4f);
    host.processBlocks (2);                 // written at t = 100
    v0->setValueNotifyingHost (0.8f);
    host.processBlocks (1);                 // written at t = 300
    host.recordAutomation = false;

    ASSERT_EQ (host.lanes.lanes["V0"].size(), 2u);
    EXPECT_EQ (host.lanes.lanes["V0"][0].time, 100);
    EXPECT_EQ (host.lanes.lanes["V0"][1].time, 300);
    EXPECT_FALSE (host.lanes.valueAt ("V0", 50).has_value());

    // Play back from the start: the parameter follows the lane, and the
    // playback itself is not mistaken for the plug-in's own writes.
    v0->setValueNotifyingHost (0.0f);
    host.recorder.clear();
    host.playHead.timeInSamples = 0;
    host.playAutomation = true;

    std::vector<float> seen;
    for (int block = 0; block < 5; ++block)
    {
        // Each block plays the lane at its start time. Time 0 has no point and leaves 0, times 100
        // and 200 give 0.4, and times 300 and 400 give 0.8.
        host.processBlocks (1);
        seen.push_back (host.processor().parameters.getRawParameterValue ("V0")->load());
    }
    EXPECT_FLOAT_EQ (seen[0], 0.0f);
    EXPECT_FLOAT_EQ (seen[1], 0.4f);
    EXPECT_FLOAT_EQ (seen[2], 0.4f);
    EXPECT_FLOAT_EQ (seen[3], 0.8f);
    EXPECT_FLOAT_EQ (seen[4], 0.8f);
    // Playback runs with notifications ignored and updates the last-seen values, so neither
    // notified nor silent events appear.
    EXPECT_TRUE (host.recorder.eventsFor ("V0").empty());

    // A stopped transport plays nothing back.
    host.playHead.mode = ScriptablePlayHead::Mode::stopped;
    host.playHead.timeInSamples = 100;
    v0->setValueNotifyingHost (0.1f);
    // A stopped transport skips playback, so the lane's 0.4 at time 100 does not overwrite the 0.1
    // set here.
    host.processBlocks (1);
    EXPECT_FLOAT_EQ (host.processor().parameters.getRawParameterValue ("V0")->load(), 0.1f);
}
