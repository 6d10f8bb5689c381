#include <gtest/gtest.h>

#include "engine/HostNotifier.h"
#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

#include <functional>

// What the host hears of writes and gestures made on the host's thread, on a
// thread the plug-in started (values with the audio blocks, one per parameter
// per block, no gestures), and for a format that takes them from any thread.
namespace
{
using testhost::ParameterEvent;
using Kind = ParameterEvent::Kind;
using Origin = ParameterEvent::Origin;

/** Runs a function on a thread of the plug-in's own and waits for it. */
void onPluginThread (std::function<void()> work)
{
    struct Worker final : juce::Thread
    {
        explicit Worker (std::function<void()> w) : juce::Thread ("plug-in worker"), task (std::move (w)) {}
        void run() override { task(); }
        std::function<void()> task;
    } worker (std::move (work));

    worker.startThread();
    worker.waitForThreadToExit (-1);
}

struct Notifier
{
    explicit Notifier (bool anyThread = false) : notifier (host.processor(), anyThread) {}

    juce::AudioProcessorParameter& v0() { return *host.parameter ("V0"); }

    /** One audio block, then the engine's next tick hands over what waits. */
    void block()
    {
        {
            const testhost::ParameterRecorder::AudioBlock inBlock;
            notifier.deliver();
        }
        notifier.handOver();
    }

    std::vector<float> heard (Origin origin)
    {
        std::vector<float> values;
        for (const auto& e : host.recorder.eventsFor ("V0"))
            if (e.kind == Kind::notifiedChange && e.origin == origin)
                values.push_back (e.value);
        return values;
    }

    std::vector<Kind> gestures()
    {
        std::vector<Kind> kinds;
        for (const auto& e : host.recorder.eventsFor ("V0"))
            if (e.kind == Kind::gestureBegin || e.kind == Kind::gestureEnd)
                kinds.push_back (e.kind);
        return kinds;
    }

    testhost::ConfigFiles files;
    testhost::TestHost host;
    HostNotifier notifier;
};
} // namespace

TEST (HostNotifier, OffTheHostsThreadEachParameterSendsOneValuePerBlock)
{
    Notifier n;

    // A forced point: the plug-in holds the last value at once, and the host
    // hears both values, on two blocks.
    onPluginThread ([&n] { n.notifier.write (n.v0(), 0.501f); n.notifier.write (n.v0(), 0.5f); });
    EXPECT_NEAR (n.v0().getValue(), 0.5f, 1.0e-6f);
    EXPECT_TRUE (n.host.recorder.eventsFor ("V0").empty());

    n.block();
    EXPECT_EQ (n.heard (Origin::audioBlock), (std::vector<float> { 0.501f }));
    n.block();
    n.block();
    EXPECT_EQ (n.heard (Origin::audioBlock), (std::vector<float> { 0.501f, 0.5f }));

    // A run of writes while no block comes: the first goes out, at most three
    // wait behind it, and the newest takes the last place.
    n.host.recorder.clear();
    onPluginThread ([&n] {
        for (const float v : { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f })
            n.notifier.write (n.v0(), v);
    });
    for (int i = 0; i < 6; ++i)
        n.block();
    EXPECT_EQ (n.heard (Origin::audioBlock), (std::vector<float> { 0.1f, 0.2f, 0.3f, 0.6f }));
    EXPECT_TRUE (n.heard (Origin::otherThread).empty());
}

TEST (HostNotifier, AWriteOnTheHostsThreadReplacesWhatStillWaits)
{
    Notifier n;
    onPluginThread ([&n] { n.notifier.write (n.v0(), 0.2f); n.notifier.write (n.v0(), 0.3f); });
    n.notifier.write (n.v0(), 0.9f);

    n.block();
    n.block();
    EXPECT_EQ (n.heard (Origin::hostThread), (std::vector<float> { 0.9f }));
    EXPECT_TRUE (n.heard (Origin::audioBlock).empty());
    EXPECT_NEAR (n.v0().getValue(), 0.9f, 1.0e-6f);
}

TEST (HostNotifier, GesturesReachTheHostOnlyFromItsThreadAndInPairs)
{
    Notifier n;

    // Begun on a thread of the plug-in's: the host hears neither end.
    onPluginThread ([&n] { n.notifier.beginGesture (n.v0()); });
    n.notifier.endGesture (n.v0());
    EXPECT_TRUE (n.gestures().empty());

    // Begun on the host's thread: the end waits for the host's thread too.
    n.notifier.beginGesture (n.v0());
    onPluginThread ([&n] { n.notifier.endGesture (n.v0()); });
    EXPECT_EQ (n.gestures(), (std::vector<Kind> { Kind::gestureBegin }));
    n.notifier.beginGesture (n.v0());   // already open at the host: not again
    n.notifier.endGesture (n.v0());
    EXPECT_EQ (n.gestures(), (std::vector<Kind> { Kind::gestureBegin, Kind::gestureEnd }));
}

TEST (HostNotifier, AFormatThatTakesAnyThreadHearsEverythingAtOnce)
{
    Notifier n (true);
    onPluginThread ([&n] {
        n.notifier.beginGesture (n.v0());
        n.notifier.write (n.v0(), 0.501f);
        n.notifier.write (n.v0(), 0.5f);
        n.notifier.endGesture (n.v0());
    });
    n.block();

    EXPECT_EQ (n.heard (Origin::otherThread), (std::vector<float> { 0.501f, 0.5f }));
    EXPECT_EQ (n.gestures(), (std::vector<Kind> { Kind::gestureBegin, Kind::gestureEnd }));
    EXPECT_TRUE (n.heard (Origin::audioBlock).empty());
}
