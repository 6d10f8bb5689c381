#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <map>
#include "recall/RecallObject.h"
#include "recall/ProgressLookAndFeel.h"
#include "mixview/CorvalaBtnLookAndFeel.h"
#include "mixview/PanelStyles.h"

/** The recall page: the console's channel strips drawn from their console
    models, with one recall object over every control.

    The controller drives it entirely (which strip, bank, section and mode to
    show, the current values, reloads); its own buttons only store their index
    in requestCode and send a change message. Message thread only. */
class RecallViewComponent : public juce::Component,
                            public juce::ChangeBroadcaster
{
public:
    /** Every strip holds this many positions; position p is the control with id p + 1. */
    static constexpr int objectsPerStrip = 200;
    static constexpr int buttonCount = 9;

    RecallViewComponent();
    ~RecallViewComponent() override;

    /** Re-reads target.json, config.json and every strip's model, and rebuilds
        every recall object with its target and the tolerance. */
    void loadRecallData();
    /** Fills stripTextures with the picture set of every known "model" text. */
    void loadStripTextures();

    /** Strip mode: shows strip s; out-of-range strips are ignored. */
    void selectStrip (int strip);
    /** Bank mode: shows the eight strips of min(bank, last bank) in the current section. */
    void showBank (int bank);
    void setBankMode (bool bankModeOn);
    /** Switches the five section buttons off and the one of section n on. */
    void selectSection (int section);
    /** Buttons enabled at alpha 1, or disabled at alpha 0.2 (label 0.5). */
    void setControlsEnabled (bool enabled);

    /** Object at a position of a strip, or nullptr when the strip or position has none. */
    recallObject* objectAt (int strip, int position) const;

    /** Element of the target table that holds the target of position j of strip s. */
    static int targetIndex (int strip, int position);

    /** Controls of the 9K modules above this id have no row in the target table. */
    static constexpr int rowsPerBank = 120;
    /** The table of a full console: 12 banks of 8 strips, 1200 values each. */
    static constexpr int maxTargetValues = 12 * 1200;

    void paint (juce::Graphics&) override;
    void resized() override;

    //==========================================================================
    /** Index (0..8) of the last button pressed. */
    int requestCode = 0;
    bool bankMode = false;
    int currentStrip = 0, currentBank = 0, currentSection = 0;
    /** Strips of the layout minus one (-1 until a layout is read). */
    int lastStripIndex = -1;
    /** Number of strips of the layout ("nbstrips"); also written by the controller. */
    int stripCount = 0;
    bool noSnapshot = true;
    /** Recall tolerance in percent; objects take it at the next loadRecallData. */
    double tolerancePercent = 3.0;
    /** Display mode of the thumbwheels: the console type (0 or 1), -1 until known. */
    int thumbMode = -1;

    /** Progress of a recall dump (0..1), shown by progressBar while a dump runs. */
    double progressValue = 0.0;
    juce::ProgressBar progressBar { progressValue };
    /** Running maximum of dump values per strip slot, kept for the controller. */
    std::array<int, 8> recallDumpMaxima {};
    /** Set by the controller when a dump has been received. */
    juce::uint8 dumpReceived = 0;

    juce::File targetFile, layoutFile;

    juce::OwnedArray<juce::OwnedArray<recallObject>> stripObjects;
    juce::Array<juce::var> stripModels;
    std::map<juce::String, std::array<juce::Image, 5>> stripTextures;
    juce::Array<float> targetValues;

    juce::OwnedArray<juce::TextButton> buttons;
    juce::Label statusLabel;
    CorvalaBtnLookAndFeel buttonStyle;
    GlyphBtnLookAndFeel glyphStyle;
    ProgressLookAndFeel progressStyle;

private:
    void buildRecallObjects();
    void placeObjects();
    void setArrowEnabled (int buttonIndex, bool enabled);
    const std::array<juce::Image, 5>* picturesOfStrip (int strip) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecallViewComponent)
};
