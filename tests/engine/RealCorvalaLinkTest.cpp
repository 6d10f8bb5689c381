#include <gtest/gtest.h>

#include "engine/support/RealCorvala.h"

// The plug-in in the test host, with its real timers, linked to the real
// Corvala binary: the link comes up, drops when Corvala quits and comes back
// when Corvala starts again. A sanitizer build has no Corvala binary.
#ifdef CORVALA_BINARY
using testsupport::CorvalaFolders;
using testsupport::pumpUntil;
using testsupport::startCorvalaUntil;

TEST (RealCorvala, PlugInLinksDropsWhenCorvalaQuitsAndRelinks)
{
    CorvalaFolders f;
    auto options = testhost::TestHost::stepped();
    options.startTimers = true;
    testhost::TestHost host (options);
    auto& p = host.processor();
    auto running = [&p] { return p.connectionState.load() == (int) ConnectionState::running; };

    {
        // Corvala needs a moment to make its pipes; the plug-in then climbs in about a second.
        auto app = startCorvalaUntil (f, "stderr1.txt", running, 30000);
        ASSERT_TRUE (app != nullptr && app->started());
        ASSERT_TRUE (running()) << "state " << p.connectionState.load() << "\n" << f.describe ("stderr1.txt");

        // Console data flows: the first running block is applied whole, and its
        // register 10 writes the console type into the tree.
        EXPECT_TRUE (pumpUntil ([&p] { return p.stateTree.getChild (0).hasProperty (ChannelStateTree::quonType); }, 5000));

        app->signal (SIGTERM);
        ASSERT_TRUE (app->waitForExit (15000));
    }

    // Silence: 26 passes of 330 ms.
    ASSERT_TRUE (pumpUntil ([&p] { return p.connectionState.load() == 0; }, 15000));

    auto again = startCorvalaUntil (f, "stderr2.txt", running, 30000);
    ASSERT_TRUE (again != nullptr && again->started());
    EXPECT_TRUE (running()) << "state " << p.connectionState.load() << "\n" << f.describe ("stderr2.txt");

    // Linked again: the plug-in's hellos keep it so for a while.
    testhost::TestHost::pumpMessages (1500);
    EXPECT_TRUE (running());

    host.destroy();
    again->signal (SIGTERM);
    EXPECT_TRUE (again->waitForExit (15000));
}
#else
TEST (RealCorvala, PlugInLinksDropsWhenCorvalaQuitsAndRelinks)
{
    GTEST_SKIP() << "built without the Corvala binary";
}
#endif
