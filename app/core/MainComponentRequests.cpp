// Requests from the pages and from OSC senders.
#include "core/MainComponent.h"

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
}

void MainComponent::oscMessageReceived (const juce::OSCMessage&) {}
void MainComponent::oscBundleReceived (const juce::OSCBundle&) {}
