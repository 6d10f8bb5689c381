#include <gtest/gtest.h>
#include "support/ControllerRig.h"

// The controller's mix computer hears the timecode bus; the interface side
// of the controller never does.
TEST (MixComputerInController, TimecodeBusReachesTheClockAndNeverTheInterface)
{
    MidiPorts::FakeBackend declared;
    testsupport::ControllerRig rig (juce::Array<MidiPorts::PortInfo> (declared.addTimecodeBus()));
    const auto bus = declared.inputs[0].identifier;
    auto& c = *rig.c;
    rig.openInterfaceOutput();
    ASSERT_EQ (c.midiSequencer.screenTimecode.midiInputs.size(), 1u);

    // The port scan does not take the bus as the interface, nor does a choice on the status page.
    c.statusView.refreshMidiPorts (true);
    const int busIndex = [&] {
        for (int i = 0; i < c.statusView.midiInputs.size(); ++i)
            if (c.statusView.midiInputs[i]->name.contains ("IAC"))
                return i;
        return -1;
    }();
    ASSERT_GE (busIndex, 0);
    EXPECT_EQ (c.statusView.midiInputs[busIndex]->inDevice, nullptr);
    c.statusView.openMidiPort (true, busIndex);
    EXPECT_EQ (c.statusView.midiInputs[busIndex]->inDevice, nullptr);
    EXPECT_TRUE (c.logger.logFile.loadFileAsString().contains ("is the timecode bus, not the interface"));

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    for (int i = 0; i < 4200; ++i)
        c.drainMidiOutQueues();
    rig.clearSent();

    // An interface announce on the bus: no answer. Quarter frames: the terminal's clock.
    for (auto& m : { juce::MidiMessage::controllerEvent (2, 99, 127), juce::MidiMessage::controllerEvent (2, 6, 0) })
        rig.fake->inject (bus, m);
    const int nibbles[] = { 4, 0, 3, 0, 2, 0, 1, 0 };
    for (int piece = 0; piece < 8; ++piece)
        rig.fake->inject (bus, juce::MidiMessage::quarterFrame (piece, nibbles[piece]));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    for (int i = 0; i < 4200; ++i)
        c.drainMidiOutQueues();

    EXPECT_TRUE (rig.sentBytes().empty());
    EXPECT_EQ (c.midiSequencer.screenTimecode.timecodeText, "01:02:03:04");
}
