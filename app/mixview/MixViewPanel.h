#pragma once

#include "mixview/AutoLabel.h"
#include "mixview/FaderSlider.h"
#include "mixview/RepaintGatherer.h"
#include "mixview/GroupObject.h"
#include "mixview/LinkObject.h"
#include "mixview/MixGraphicsComponent.h"
#include "mixview/MuteLabel.h"
#include <array>

/** A panel of 128 fader strips laid out from the mix layout file. The mix
    page has two: "Large Faders" (the one the controller drives) and
    "Small Faders" (Input strips only). */
class MixViewPanel : public MixGraphicsComponent,
                     public juce::Timer,
                     public juce::ChangeBroadcaster
{
public:
    using DisplayCurve = std::array<juce::uint16, 1024>;

    MixViewPanel();
    ~MixViewPanel() override;

    /** Raw fader position (0 top .. 1023 bottom) to display position. */
    static DisplayCurve buildDisplayCurve();

    /** The percentage a raw position shows: (1023 - curve[r]) * 100 / 1024. */
    float percentOf (int rawPosition) const;

    void initializeObjects() override;
    void loadLayout() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    void setFaderPosition (int strip, int rawPosition);
    void setAutomationMode (int strip, int mode);
    void setTouched (int strip, juce::uint8 touched);

    void setGroupMaster (int strip, bool flag, int group);
    void setGroupSlave (int strip, bool flag, int group);
    void clearAllGroups();
    void clearGroup (int group);
    void highlightGroup (int group);
    void setGroupsSelectable (bool on);

    void setLink (int strip, bool flag, int link);
    void clearAllLinks();
    void clearLink (int link);
    void highlightLink (int link);
    void setLinksSelectable (bool on);

    /** Writes the group and link assignments to groupsFile; false when the
        file could not be written. */
    bool saveGroupsAndLinks();

    bool smallFaders = false;
    int selectedStrip = -1;
    int selectionKind = -1;   // 0 group indicator, 1 link indicator
    juce::File groupsFile;

    /** The strips' bar edges moved by one strip refresh, repainted together. */
    RepaintGatherer stripRepaints { *this };
    juce::OwnedArray<FaderSlider> sliders;
    juce::OwnedArray<MuteLabel> muteLabels;
    juce::OwnedArray<AutoLabel> autoLabels;
    juce::OwnedArray<GroupObject> groupObjects;
    juce::OwnedArray<LinkObject> linkObjects;
    FaderSlider masterSlider { 0 };
    MuteLabel masterMuteLabel { "0" };

    bool longStrip[maxStrips] {};
    int stripType[maxStrips] {};
    DisplayCurve displayCurve {};
    juce::uint16 rawPosition[maxStrips] {};
    juce::uint8 cutShown[maxStrips] {};
    juce::uint8 automationMode[maxStrips] {};
    juce::uint8 consoleFamily = 0xFF;
    bool mixOn = false;
    int bankCount = 0;
    float unitWidth = 0.0f;
    float faderHeight = 0.0f;

private:
    static bool isStrip (int strip) { return strip >= 0 && strip < maxStrips; }
    bool hasStrip (int strip) const { return isStrip (strip) && strip < sliders.size(); }
    void showModeOnStrip (int strip, juce::uint8 mode);
    void indicatorClicked (int strip, int kind);

    /** Paints the panel where it is repainted, visiting only the widgets the
        repainted areas touch. JUCE's own pass visits every widget inside the
        areas' bounding box: with every fader moving, all of the several
        hundred on the panel, for a few rows of pixels each. */
    struct TouchedWidgetsPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixViewPanel)
};
