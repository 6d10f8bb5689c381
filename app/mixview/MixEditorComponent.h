#pragma once

#include "mixview/FaderBlock.h"
#include "mixview/NumberInputEditor.h"
#include "mixview/SwitchButton.h"

/** The mix layout editor (page 9): fourteen blocks of eight faders on a
    7 x 2 grid, one block per console bank, saved as "mixConfig.json". */
class MixEditorComponent : public juce::Component,
                           public juce::ChangeBroadcaster,
                           public juce::MultiTimer
{
public:
    static constexpr int numBlocks = 14;

    enum RequestCode { leftWithoutSaving = 0, saved = 1, centring = 3, openElectricalPage = 8 };

    MixEditorComponent();
    ~MixEditorComponent() override;

    /** The console family decides which fader kinds can be chosen (PVCA on
        families 0 and 1 only); the layout is then reloaded. */
    void setSystemType (int family);

    /** Blocks 0..bankCount-1 in use (block 0 a Master block, the others
        Input blocks) in their own cells; with rebuildPending also saves
        the layout and numbers the titles. */
    void rebuildBlocks();

    /** Restores the blocks from layoutFile; a missing or bad file leaves them as they are. */
    void loadLayout();

    /** Writes layoutFile and sends request 1; false when it could not be written. */
    bool saveLayout();

    /** The layout document as the editor writes it. */
    juce::var buildLayoutDocument() const;

    void runAction (int code);
    void refreshBlockStates();
    void numberTitles();

    /** Fader kinds offered for the family: 1..5 with 4 (PVCA) only on 0 and 1. */
    juce::Array<int> availableKinds() const;

    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback (int id) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int requestCode = leftWithoutSaving;
    juce::File layoutFile;
    juce::String brandingFile;
    juce::Image brandingImage;
    int bankCount = -1;
    bool rebuildPending = false;
    juce::OwnedArray<FaderBlock> blocks;
    NumberInputEditor masterFaderField;
    SwitchButton masterFaderSwitch;
    int usedCellCount = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;

private:
    void placeBlock (FaderBlock& block);

    int consoleFamily = -1;
    bool positionMode = true;
    juce::StringArray customTypeNames;
    juce::OwnedArray<juce::TextButton> actionButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixEditorComponent)
};
