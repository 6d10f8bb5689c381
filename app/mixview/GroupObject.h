#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The group indicator of a strip, named with its strip number: grey,
    outlined in the group's colour for a member, filled with it for a master. */
class GroupObject : public juce::Button,
                    public juce::Timer
{
public:
    explicit GroupObject (const juce::String& name);
    void paintButton (juce::Graphics&, bool highlightedByMouse, bool down) override;
    void timerCallback() override { repaint(); }

    static constexpr juce::uint32 bodyColour = 0xFF555555;

    int stripIndex = 0;
    int groupNumber = 0;
    bool isSlave = false;
    bool isMaster = false;
    bool highlighted = false;
    bool selectable = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupObject)
};
