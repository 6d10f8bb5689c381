#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "setup/SetupLookAndFeel.h"
#include "mixview/TopMenuLookAndFeel.h"

/** The server settings page: three server buttons whose requests the
    controller receives and, in this system, does not act on. */
class ServerViewComponent : public juce::Component,
                            public juce::ChangeBroadcaster
{
public:
    ServerViewComponent();
    ~ServerViewComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    int requestCode = 0; // 0 "OPEN SERVER", 1 "SHUTDOWN", 2 "REBOOT"
    juce::OwnedArray<juce::TextButton> serverButtons;

private:
    SetupLookAndFeel setupLookAndFeel;
    TopMenuLookAndFeel topMenuLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ServerViewComponent)
};
