#pragma once

#include "mixview/EditorStyles.h"
#include "mixview/Fader.h"
#include "setup/ComboBoxLookAndFeel.h"

class MixEditorComponent;

/** A fader's own kind chooser: shows the open hand while the mouse is over it. */
class FaderComboBox : public juce::ComboBox
{
public:
    void mouseMove (const juce::MouseEvent& e) override
    {
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        juce::ComboBox::mouseMove (e);
    }
};

/** A block of eight faders in the layout editor: block k stands for console
    bank k. Where it sits on the grid is the editor's business; the block
    reports drops and asks for room when it becomes long. */
class FaderBlock : public juce::Component
{
public:
    static constexpr int numFaders = 8;

    FaderBlock (int index, MixEditorComponent& editor);
    ~FaderBlock() override;

    /** Sets the block's kind; 6 (Remove) takes it out of use, 1..5 bring it
        into use (5 also makes it short). With applyToFaders every fader gets
        the kind and its chooser label, and the block is numbered after the
        blocks before it. */
    void setBlockType (int kind, bool applyToFaders);

    /** Spans two rows or one, animated; a second row needs a free cell. */
    void setLong (bool spanTwoRows);
    void setPositionMode (bool positionMode);

    /** Appends a user-defined kind to the block's chooser and the first
        character of its name to every fader's chooser, both at the next code. */
    void addCustomType (const juce::String& name);

    /** Empties the choosers and fills them with the built-in kinds of the family. */
    void fillChoosers (bool withPvca);

    /** Sets one fader's title; fader 0's also goes into the start field,
        which numbers the block from it when notified. */
    void setFaderTitle (int fader, int title, juce::NotificationType startField = juce::sendNotification);

    /** The start rule: fader i gets the start field's number + i. */
    void applyStartNumber();

    /** The number zone of fader i: its column's lowest fifth. */
    juce::Rectangle<int> numberZone (int fader) const;

    /** Commits the number typed for fader j and closes its field. */
    void commitTitle (int fader);

    /** The cell a drop at the block's current bounds names. */
    int dropCell() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    int index = 0;
    int position = 0;
    bool inUse = false;
    bool dragging = false;
    bool covered = false;
    bool isLong = false;
    int blockType = 0;
    bool positionMode = true;
    int customTypeCount = 0;

    // The styles outlive the widgets that draw with them.
    ComboBoxLookAndFeel comboStyle;
    EmptyBoxLookAndFeel emptyBoxStyle;
    NumberEditorLookAndFeel numberStyle;

    juce::OwnedArray<Fader> faders;
    juce::ComboBox kindChooser;
    juce::TextEditor startField;
    juce::TextButton collapseButton;
    juce::OwnedArray<juce::TextEditor> numberFields;
    juce::OwnedArray<FaderComboBox> typeBoxes;

private:
    FaderBlock* blockBelow() const;

    MixEditorComponent& editor;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderBlock)
};
