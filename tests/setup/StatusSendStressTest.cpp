#include <gtest/gtest.h>
#include <thread>
#include "support/StatusPortsFake.h"

// The controller's high-resolution thread sends while the message thread
// changes the port list, opens and closes outputs. Run under ThreadSanitizer
// in the sanitizer build; here it checks that sends go on reaching the
// outputs that are open and that nothing breaks.
TEST (StatusSendStress, SendingWhileThePortListChanges)
{
    testsupport::StatusPortsFake ports;
    auto& page = ports.page();
    ports.logSends = false;

    const juce::String iface = "VERDANCE AUTOMATION 5";
    ports.setPorts ({ "A", iface, "B" });
    ports.refreshBoth();

    std::atomic<bool> stop { false };
    std::atomic<int> calls { 0 };
    std::thread highResolution ([&]
    {
        const auto m = juce::MidiMessage::controllerEvent (2, 99, 32);
        while (! stop.load (std::memory_order_relaxed))
        {
            page.sendToAllOutputs (m);
            calls.fetch_add (1, std::memory_order_relaxed);
        }
    });

    const std::vector<std::vector<juce::String>> lists = {
        { "A", iface, "B" }, { iface, "B" }, {}, { "B", "C", iface, "A" }, { "C" }, { iface },
    };
    for (int round = 0; round < 300; ++round)
    {
        ports.setPorts (lists[(size_t) round % lists.size()]);
        ports.refreshBoth();
        const int n = page.midiOutputs.size();
        if (n > 0)
        {
            page.openMidiPort (false, round % n);
            page.closeMidiPort (false, (round + 1) % n);
            page.midiOutputSelector->flipRowSelection (round % n);
        }
    }

    // The churn is over with the interface open: the running sender reaches it.
    ports.setPorts ({});
    ports.refreshBoth();
    ports.setPorts ({ iface });
    ports.refreshBoth();
    const bool reopened = page.midiOutputs[0]->outDevice != nullptr;
    const int before = ports.messagesSent.load();
    for (int i = 0; i < 2000 && ports.messagesSent.load() == before; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    stop = true;
    highResolution.join();
    EXPECT_TRUE (reopened);
    EXPECT_GT (calls.load(), 0);
    EXPECT_GT (ports.messagesSent.load(), before);
}
