#include <gtest/gtest.h>
#include <thread>
#include "setup/StatusComponent.h"

namespace
{
struct NullInputCallback : juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}
};

const juce::String interfaceName = "VERDANCE AUTOMATION 5";

class StatusPage : public ::testing::Test
{
protected:
    StatusPage()
    {
        auto owned = std::make_unique<MidiPorts::FakeBackend>();
        fake = owned.get();
        MidiPorts::setBackend (std::move (owned));

        page = std::make_unique<StatusComponent>();
        // What the controller installs: open by identifier, keep it in the pending entry, start it.
        page->openInputCallback = [this] (juce::String identifier)
        {
            openedInputs.add (identifier);
            auto port = MidiPorts::backend().openInput (identifier, &inputCallback);
            if (auto* e = page->midiInputs[page->pendingInputIndex].get())
            {
                e->inDevice = std::move (port);
                if (e->inDevice != nullptr)
                    e->inDevice->start();
            }
        };
    }

    ~StatusPage() override
    {
        page.reset();
        MidiPorts::setBackend (nullptr);
    }

    void plug (const juce::String& name, const juce::String& id)
    {
        fake->inputs.add ({ name, id + "-in" });
        fake->outputs.add ({ name, id + "-out" });
    }

    void unplug (const juce::String& name)
    {
        for (auto* list : { &fake->inputs, &fake->outputs })
            for (int i = list->size(); --i >= 0;)
                if (list->getReference (i).name == name)
                    list->remove (i);
    }

    void refreshBoth()
    {
        page->refreshMidiPorts (true);
        page->refreshMidiPorts (false);
    }

    juce::MemoryBlock sentOn (const juce::String& id)
    {
        const juce::ScopedLock sl (fake->lock);
        return fake->sent[id];
    }

    MidiPorts::FakeBackend* fake = nullptr;
    NullInputCallback inputCallback;
    juce::StringArray openedInputs;
    std::unique_ptr<StatusComponent> page;
};
}

TEST (StatusPortNames, InterfaceRule)
{
    struct Case { const char* name; bool isInterface; };
    const Case cases[] = {
        { "VERDANCE AUTOMATION 5", true },
        { "5 - VERDANCE AUTOMATION port", true },
        { "VERDANCE AUTOMATION", false },
        { "verdance automation 5", false },
        { "Port 5", false },
        { "", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (StatusComponent::isInterfacePortName (c.name), c.isInterface) << c.name;
}

TEST_F (StatusPage, InterfacePortsOpenOnBothSidesAtFirstRefresh)
{
    plug ("Some Synth", "synth");
    plug (interfaceName, "iface");
    plug ("VERDANCE AUTOMATION", "noFive");

    page->requestCode = -1;
    refreshBoth();

    ASSERT_EQ (page->midiInputs.size(), 3);
    ASSERT_EQ (page->midiOutputs.size(), 3);
    EXPECT_EQ (page->requestCode, StatusComponent::interfaceFound);
    EXPECT_EQ (openedInputs, juce::StringArray ("iface-in"));

    for (int i = 0; i < 3; ++i)
    {
        const bool expectOpen = i == 1;
        EXPECT_EQ (page->midiInputs[i]->inDevice != nullptr, expectOpen) << i;
        EXPECT_EQ (page->midiOutputs[i]->outDevice != nullptr, expectOpen) << i;
    }

    // The selection mirrors the open ports.
    EXPECT_TRUE (page->midiOutputSelector->isRowSelected (1));
    EXPECT_FALSE (page->midiOutputSelector->isRowSelected (0));
    EXPECT_TRUE (page->midiInputSelector->lastSelectedItems.contains (1));
}

TEST_F (StatusPage, UnchangedListOpensAndRequestsNothing)
{
    plug (interfaceName, "iface");
    refreshBoth();

    page->closeMidiPort (false, 0);
    page->requestCode = -1;
    refreshBoth();
    refreshBoth();

    EXPECT_EQ (page->requestCode, -1);
    EXPECT_EQ (page->midiOutputs[0]->outDevice, nullptr);
    EXPECT_EQ (openedInputs.size(), 1);
}

TEST_F (StatusPage, LostInterfaceIsReportedAndClosedThenFoundAgain)
{
    plug ("Some Synth", "synth");
    plug (interfaceName, "iface");
    refreshBoth();
    page->openMidiPort (false, 0); // the user opens the synth's output too

    page->requestCode = -1;
    unplug (interfaceName);
    refreshBoth();

    EXPECT_EQ (page->requestCode, StatusComponent::interfaceLost);
    ASSERT_EQ (page->midiInputs.size(), 1);
    ASSERT_EQ (page->midiOutputs.size(), 1);
    EXPECT_NE (page->midiOutputs[0]->outDevice, nullptr) << "other open ports stay open";

    page->requestCode = -1;
    plug (interfaceName, "iface");
    refreshBoth();
    EXPECT_EQ (page->requestCode, StatusComponent::interfaceFound);
    EXPECT_NE (page->midiInputs[1]->inDevice, nullptr);
    EXPECT_NE (page->midiOutputs[1]->outDevice, nullptr);
}

TEST_F (StatusPage, VanishedPortTheUserHadClosedGivesNoRequest)
{
    plug (interfaceName, "iface");
    refreshBoth();
    page->closeMidiPort (true, 0);
    page->closeMidiPort (false, 0);

    page->requestCode = -1;
    unplug (interfaceName);
    refreshBoth();

    EXPECT_EQ (page->requestCode, -1);
    EXPECT_TRUE (page->midiInputs.isEmpty());
    EXPECT_TRUE (page->midiOutputs.isEmpty());
}

TEST_F (StatusPage, FailedOpenIsNotReportedAsFound)
{
    // Listed by the system but refused when opened.
    fake->outputs.add ({ interfaceName, "" });
    page->requestCode = -1;
    page->refreshMidiPorts (false);

    EXPECT_EQ (page->midiOutputs[0]->outDevice, nullptr);
    EXPECT_EQ (page->requestCode, -1);
    EXPECT_FALSE (page->midiOutputSelector->isRowSelected (0));
}

TEST_F (StatusPage, SendToAllOutputsReachesEveryOpenOutputOnly)
{
    const auto message = juce::MidiMessage::controllerEvent (2, 99, 32);

    // No port open: the message is dropped without error.
    page->sendToAllOutputs (message);
    EXPECT_TRUE (fake->sent.empty());

    plug ("A", "a");
    plug ("B", "b");
    plug ("C", "c");
    refreshBoth();
    page->openMidiPort (false, 0);
    page->openMidiPort (false, 2);
    ASSERT_EQ (page->numOpenOutputs(), 2);

    page->sendToAllOutputs (message);
    const juce::MemoryBlock expected (message.getRawData(), (size_t) message.getRawDataSize());
    EXPECT_EQ (sentOn ("a-out"), expected);
    EXPECT_EQ (sentOn ("c-out"), expected);
    EXPECT_EQ (sentOn ("b-out").getSize(), 0u);
}

TEST_F (StatusPage, SendingFromAnotherThreadWhilePortsChangeIsSafe)
{
    plug ("A", "a");
    plug ("B", "b");
    refreshBoth();

    std::atomic<bool> stop { false };
    std::atomic<int> sends { 0 };
    std::thread sender ([&]
    {
        const auto m = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
        while (! stop.load())
        {
            page->sendToAllOutputs (m);
            ++sends;
        }
    });

    for (int round = 0; round < 200; ++round)
    {
        page->openMidiPort (false, round % 2);
        page->closeMidiPort (false, (round + 1) % 2);
        if (round % 20 == 0)
        {
            unplug ("B");
            page->refreshMidiPorts (false);
            plug ("B", "b");
            page->refreshMidiPorts (false);
        }
    }
    // The churn is over and one port is open: the running sender gets through.
    bool delivered = false;
    for (int i = 0; i < 2000 && ! delivered; ++i)
    {
        delivered = sentOn ("a-out").getSize() + sentOn ("b-out").getSize() > 0;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    stop = true;
    sender.join();

    EXPECT_GT (sends.load(), 0);
    EXPECT_TRUE (delivered);
}

TEST_F (StatusPage, SelectingRowsOpensAndClosesPorts)
{
    plug ("A", "a");
    plug ("B", "b");
    refreshBoth();

    auto& list = *page->midiOutputSelector;
    list.selectRow (1, false, false);
    EXPECT_NE (page->midiOutputs[1]->outDevice, nullptr);
    list.flipRowSelection (0);
    EXPECT_NE (page->midiOutputs[0]->outDevice, nullptr);
    EXPECT_NE (page->midiOutputs[1]->outDevice, nullptr);
    list.flipRowSelection (1);
    EXPECT_EQ (page->midiOutputs[1]->outDevice, nullptr);
    EXPECT_NE (page->midiOutputs[0]->outDevice, nullptr);
}

TEST_F (StatusPage, EmblemAsksForTheGameOnEveryThirdClickAndResetButtonRequestsReset)
{
    page->requestCode = -1;
    page->emblemClicked();
    page->emblemClicked();
    EXPECT_EQ (page->requestCode, -1);
    page->emblemClicked();
    EXPECT_EQ (page->requestCode, StatusComponent::showGame);

    page->resetConsoleButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (page->requestCode, StatusComponent::resetConsole);

    page->requestCode = -1;
    page->emblemClicked();
    page->emblemClicked();
    EXPECT_EQ (page->requestCode, -1) << "a fourth click starts a new count";
}

TEST_F (StatusPage, LampShowsTheLastRequestedColourOfShownChannelsOnly)
{
    page->shownChannelCount = 3;
    page->lampGreyFlags[0] = 1;
    page->lampGreyFlags[1] = 1;
    page->lampGreenFlags[1] = 1;
    page->lampGreyFlags[2] = 1;
    page->lampGreenFlags[2] = 1;
    page->lampOrangeFlags[2] = 1;
    page->lampGreenFlags[5] = 1; // beyond the shown channels
    page->timerCallback();

    EXPECT_EQ (page->channelLamps[0]->getImage(), page->greyLamp);
    EXPECT_EQ (page->channelLamps[1]->getImage(), page->greenLamp);
    EXPECT_EQ (page->channelLamps[2]->getImage(), page->orangeLamp);
    EXPECT_EQ (page->channelLamps[5]->getImage(), page->greyLamp);
}

TEST_F (StatusPage, ChannelGridLeavesAGapAfterEveryEightChannels)
{
    page->setSize (1024, 672);
    page->shownChannelCount = 96;
    page->resized();

    const int step = 22;
    EXPECT_EQ (page->channelLamps[1]->getX() - page->channelLamps[0]->getX(), step);
    EXPECT_EQ (page->channelLamps[8]->getX() - page->channelLamps[7]->getX(), 2 * step);
    EXPECT_EQ (page->channelLamps[32]->getX(), page->channelLamps[0]->getX());
    EXPECT_EQ (page->channelLamps[32]->getY() - page->channelLamps[0]->getY(), 84);
}

TEST_F (StatusPage, ShownChannelCountShowsOnlyConfiguredChannels)
{
    page->setSize (1024, 672);
    page->setShownChannelCount (8);
    EXPECT_TRUE (page->channelLamps[7]->isVisible());
    EXPECT_FALSE (page->channelLamps[8]->isVisible());
    EXPECT_FALSE (page->channelLabels[95]->isVisible());
    EXPECT_EQ (page->channelLamps[7]->getX() - page->channelLamps[6]->getX(), 22);
}
