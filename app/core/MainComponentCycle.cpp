// The controller's two clocks: the 1 ms message-thread tick and the 1 ms
// high-resolution tick with its cycle of drains and sends to the plug-in.
#include "core/MainComponent.h"

void MainComponent::timerCallback()
{
    if (firmwareTransfer.isRunning())
    {
        firmwareMessageTick();
        return;
    }
}

void MainComponent::hiResTimerCallback()
{
    if (firmwareTransfer.isRunning())
    {
        firmwareHighResolutionTick();
        return;
    }
}
