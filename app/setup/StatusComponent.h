#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/MidiPorts.h"
#include "mixview/CorvalaBtnLookAndFeel.h"
#include "common/TimerWhileShowing.h"

/** Style of the status page's channel numbers: the text fills the whole
    label, at half opacity while the label or a parent is disabled. */
class StatusLabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** The MIDI status page: the system's MIDI inputs and outputs, the automation
    interface's auto-connect, the per-channel link lamps and the single exit of
    every MIDI message the controller sends. */
class StatusComponent : public juce::Component,
                        public juce::ChangeBroadcaster,
                        public juce::Timer
{
public:
    static constexpr int maxChannels = 96;

    /** Values of requestCode. */
    enum InterfaceLinkStatus
    {
        showGame = 0,
        interfaceLost = 2,
        interfaceFound = 3,
        resetConsole = 4
    };

    /** One system port, matched by name. Destroying the entry closes its device. */
    struct MidiDeviceListEntry : public juce::ReferenceCountedObject
    {
        using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

        explicit MidiDeviceListEntry (const juce::String& portName) : name (portName) {}

        juce::String name;
        std::unique_ptr<MidiPorts::InputPort> inDevice;   // only entries of midiInputs hold one
        std::unique_ptr<MidiPorts::OutputPort> outDevice; // only entries of midiOutputs hold one
    };

    /** A port list whose row selection stands for the port being open. */
    class MidiDeviceListBox : public juce::ListBox,
                              private juce::ListBoxModel
    {
    public:
        MidiDeviceListBox (StatusComponent& owner, bool isInputList);

        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
        void selectedRowsChanged (int lastRowSelected) override;

        /** Selects exactly the open rows without opening or closing anything. */
        void syncSelectionToOpenPorts();

        StatusComponent& parent;
        const bool isInput;
        juce::SparseSet<int> lastSelectedItems;

    private:
        bool syncing = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDeviceListBox)
    };

    struct DeviceListLookAndFeel : public juce::LookAndFeel_V4
    {
        DeviceListLookAndFeel();
    };

    StatusComponent();
    ~StatusComponent() override;

    /** The interface's ports: "VERDANCE AUTOMATION" and a "5", both anywhere, case-sensitive. */
    static bool isInterfacePortName (const juce::String& name);

    void refreshMidiPorts (bool isInput);
    void openMidiPort (bool isInput, int index);
    void closeMidiPort (bool isInput, int index);

    /** Called from the high-resolution thread: sends at once to every open output. */
    void sendToAllOutputs (const juce::MidiMessage& message);

    /** Around a run of sends (high-resolution thread): the outputs may write them together. */
    void beginOutputBatch();
    void endOutputBatch();

    /** Lays out and shows the lamps and numbers of the first count channels, hiding the others. */
    void setShownChannelCount (int count);

    /** Number of outputs holding an open device (message thread). */
    int numOpenOutputs() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** The emblem's click: the third one asks for the hidden game. */
    void emblemClicked();

    std::function<void (juce::String)> openInputCallback;
    int requestCode = 0;
    int shownChannelCount = 0;
    int pendingInputIndex = 0;

    juce::OwnedArray<juce::Label> portCaptions;
    juce::OwnedArray<juce::ImageComponent> channelLamps;
    juce::OwnedArray<juce::Label> channelLabels;

    std::unique_ptr<MidiDeviceListBox> midiInputSelector, midiOutputSelector;

    /** Changed on the message thread only; midiOutputs and every outDevice
        also only under outputLock, which sendToAllOutputs holds for its walk. */
    juce::ReferenceCountedArray<MidiDeviceListEntry> midiInputs, midiOutputs;

    /** Per-channel lamp requests, written by two controller threads. */
    std::array<std::atomic<int32_t>, maxChannels> lampGreyFlags {}, lampGreenFlags {}, lampOrangeFlags {};

    juce::Image greenLamp, greyLamp, orangeLamp, emblem;

    juce::TextButton resetConsoleButton { "RESET CONSOLE" };
    juce::ImageButton emblemButton;
    int emblemClickCount = 0;

    CorvalaBtnLookAndFeel buttonStyle;
    StatusLabelLookAndFeel labelStyle;
    DeviceListLookAndFeel listStyle;

private:
    void setRequest (int code);
    juce::String identifierFor (bool isInput, int index) const;

    /** Calls action on every open output, under outputLock. */
    template <typename Action>
    void forEachOpenOutput (Action&& action);

    juce::CriticalSection outputLock;

    // The lamps are carried onto the page only while it is on screen.
    TimerWhileShowing lampRefresh { *this, *this, 100 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusComponent)
};
