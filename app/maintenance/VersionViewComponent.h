#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "mixview/TopMenuLookAndFeel.h"

/** The version page: installed firmware per board of the interface, the
    application's version, and the way into the firmware update. */
class VersionViewComponent : public juce::Component,
                             public juce::ChangeBroadcaster
{
public:
    enum RequestCode { openFirmwareUpdate = 0, backToSetup = 1 };

    VersionViewComponent();
    ~VersionViewComponent() override;

    /** Board names shown for an interface type (none when not configured). */
    static juce::StringArray boardNames (int interfaceType);

    /** Rebuilds every text from versionRecord, installedVersions and the interface type and name. */
    void updateVersionTexts();

    /** The update is offered only while the interface is linked. */
    void setInterfaceLinked (bool linked);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<juce::Label> versionLabels;
    juce::TextButton updateButton { "Update Firmware" };
    int requestCode = 0;
    juce::StringArray installedVersions;
    juce::var versionRecord;
    juce::String softwareVersion;
    juce::Path backArrowShape;
    juce::ShapeButton backButton { "back", {}, {}, {} };
    int interfaceType = -1;
    juce::String interfaceName;
    int boardRowTop = 14;
    juce::String versionFilePath;

private:
    void setBoardVersionRow (const juce::String& boardName, int row);
    void layoutBoardRow (int row, int topPercent);
    juce::Label& addLabel (const juce::String& text, juce::Colour colour);

    TopMenuLookAndFeel topMenuLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionViewComponent)
};
