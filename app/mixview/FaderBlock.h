#pragma once

#include "mixview/Fader.h"

class MixEditorComponent;

/** A block of eight faders in the layout editor: block k stands for
    console bank k and occupies one grid cell (two when long). */
class FaderBlock : public juce::Component
{
public:
    static constexpr int numFaders = 8;

    FaderBlock (int index, MixEditorComponent& editor);

    /** Sets the block's kind; 6 (Remove) takes it out of use, 1..5 bring it
        into use (5 also makes it short). With applyToFaders every fader
        gets the kind. */
    void setBlockType (int kind, bool applyToFaders);
    void setLong (bool spanTwoRows);
    void setPositionMode (bool positionMode);
    void setFaderTitle (int fader, int title);

    void paint (juce::Graphics&) override;
    void resized() override;

    int index = 0;
    int position = 0;
    bool inUse = false;
    bool dragging = false;
    bool covered = false;
    bool isLong = false;
    int blockType = 0;
    bool positionMode = true;
    juce::OwnedArray<Fader> faders;

private:
    MixEditorComponent& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderBlock)
};
