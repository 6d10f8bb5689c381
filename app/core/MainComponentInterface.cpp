// What the controller does with the automation interface's input: the MIDI
// decoder's results, the register image, the firmware transfer.
#include "core/MainComponent.h"

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    postMessage (new MidiCallbackMessage (message));
}

void MainComponent::handleMessage (const juce::Message&)
{
}

void MainComponent::handleFirmwareRequest()
{
    if (firmwarePage.requestCode == 0)
    {
        firmwareWindow.setVisible (false);
        topMenu.setAllTabsEnabled (true);
    }
}

void MainComponent::firmwareHighResolutionTick()
{
}

void MainComponent::firmwareMessageTick()
{
}
