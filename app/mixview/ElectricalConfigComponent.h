#pragma once

#include "mixview/EditorDialogs.h"

/** The electrical configuration page: the user presses SELECT on each bank
    in wiring order, and the page records which hardware fader addresses
    make up each console place. Saved as "electricalConfig.json". */
class ElectricalConfigComponent : public juce::Component,
                                  public juce::ChangeBroadcaster
{
public:
    enum RequestCode { save = 0, undo = 1, close = 2 };

    explicit ElectricalConfigComponent (EditorDialogs dialogs = EditorDialogs::modalBoxes());

    /** Captures the bank of a hardware fader address (address / 8) with its
        eight addresses, unless that bank is captured already. */
    void selectBank (unsigned int address);

    /** Runs button index's action (0 Save, 1 Undo, 2 Close). Save fills the
        places not captured with the addresses of the banks not captured,
        ascending; a failed write is told, leaves the captured banks as they
        were and sends no change message. */
    void buttonClicked (int index);

    /** The document written by Save: one "blocks" entry per console place. */
    juce::var buildDocument() const;

    /** Addresses read from an electrical config file, in console order;
        empty for a missing or malformed file. */
    static juce::Array<int> readPositions (const juce::File& file);

    bool keyPressed (const juce::KeyPress&) override;
    void userTriedToCloseWindow() override { setVisible (false); }
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Array<int> banks;
    int expectedBanks = 0;
    int requestCode = save;
    juce::OwnedArray<juce::TextButton> buttons; // [0] Save, [1] Undo, [2] Close
    juce::Array<int> positions;
    juce::File configFile;

    /** False after a Save whose file could not be written. */
    bool lastSaveOk = true;
    EditorDialogs dialogs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ElectricalConfigComponent)
};
