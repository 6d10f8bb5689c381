#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

class MainComponent : public juce::Component
{
public:
    MainComponent() { setSize (1024, 760); }
    void saveConfig() {}
};
