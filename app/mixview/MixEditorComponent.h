#pragma once

#include "mixview/BrandingPicker.h"
#include "mixview/EditorDialogs.h"
#include "mixview/FaderBlock.h"
#include "mixview/NumberInputEditor.h"
#include "mixview/SwitchButton.h"
#include "mixview/ToggleTextButton.h"

/** The mix layout editor: fourteen blocks of eight faders on a 7 x 2 grid,
    one block per console bank, saved as "mixConfig.json". */
class MixEditorComponent : public juce::Component,
                           public juce::ChangeBroadcaster,
                           public juce::MultiTimer
{
public:
    static constexpr int numBlocks = 14;

    /** User-defined kinds take codes 7 and up; a file naming more is cut here. */
    static constexpr int maxCustomTypes = 32;

    enum RequestCode { leftWithoutSaving = 0, saved = 1, centring = 3, openElectricalPage = 8 };

    explicit MixEditorComponent (EditorDialogs dialogs = EditorDialogs::modalBoxes());
    ~MixEditorComponent() override;

    /** Fills the kind choosers for the family (PVCA on families 0 and 1
        only), forgetting the user-defined kinds, then reloads the layout. */
    void setSystemType (int family);

    /** Blocks 0..bankCount-1 in use (block 0 a Master block, the others
        Input blocks) in their own cells; with rebuildPending also centres,
        saves the layout and numbers the titles. */
    void rebuildBlocks();

    /** Restores the blocks from layoutFile; a missing or bad file leaves every block out of use. */
    void loadLayout();

    /** Writes layoutFile and sends the change message; a failed write is
        logged and told, sends nothing and returns false. */
    bool saveLayout();

    /** The layout document as the editor writes it. */
    juce::var buildLayoutDocument() const;

    /** "7 Mar 2026": day without a leading zero, English month, year. */
    static juce::String dateText (juce::Time);

    void runAction (int code);

    /** Adds the kind typed in addKindField; empty, built-in and repeated names are refused. */
    bool addCustomKind (const juce::String& name);

    // Grid logic.
    void placeBlock (int blockIndex, int targetCell);
    void refreshBlockStates();
    void centreWithGroupBlock();
    void centreBlocks();
    void placeBlocksInOrder();
    void numberTitles();
    FaderBlock* occupant (int cell) const;
    juce::Rectangle<int> cellBounds (int cell, bool isLong) const;

    bool isPositionMode() const { return positionMode; }
    int getConsoleFamily() const { return consoleFamily; }
    const juce::StringArray& getCustomTypeNames() const { return customTypeNames; }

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
    int usedCellCount = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    juce::ComponentAnimator animator;

    juce::OwnedArray<juce::TextButton> actionButtons;
    juce::TextEditor addKindField;
    ToggleTextButton modeToggle { "Position Mode", "Edit Mode" };
    SwitchButton masterFaderSwitch;
    EditorDialogs dialogs;

private:
    void applyMode();
    void takeOutOfUse (FaderBlock&);

    int consoleFamily = -1;
    bool positionMode = true;
    juce::StringArray customTypeNames;
    int pushDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixEditorComponent)
};
