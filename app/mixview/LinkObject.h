#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The link indicator of a strip, named with its strip number: a grey
    rounded body, outlined and numbered in the link's colour when linked. */
class LinkObject : public juce::Button
{
public:
    explicit LinkObject (const juce::String& name);
    void paintButton (juce::Graphics&, bool highlightedByMouse, bool down) override;

    static constexpr juce::uint32 bodyColour = 0xFF555555;

    int stripIndex = 0;
    bool isLink = false;
    int linkNumber = 0;
    bool selectable = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinkObject)
};
