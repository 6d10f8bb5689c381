#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <juce_gui_extra/juce_gui_extra.h>
#include "common/AnimationWhileShowing.h"
#include "maintenance/DragAndDropComponent.h"

/** The turning emblem shown while the update runs. */
class AnimateComponent : public juce::AnimatedAppComponent
{
public:
    AnimateComponent();
    void update() override {}
    void paint (juce::Graphics&) override;

    bool spinning = false;

private:
    juce::Image emblem;
    AnimationWhileShowing pace { *this };
};

/** The firmware update wizard: 0 file selection, 1 confirmation, 2 upload,
    3 programming, 4 reboot. It checks the update file and writes the
    installed-versions record; the controller does the transfer, driven by
    requestCode and the change message, and pushes progress and steps back. */
class FirmwareUpdateWindow : public juce::Component,
                             public juce::ChangeBroadcaster,
                             public juce::DragAndDropContainer
{
public:
    enum RequestCode { closeUpdate = 0, startTransfer = 1, programImage = 2 };
    static constexpr int numSteps = 5;

    FirmwareUpdateWindow();
    ~FirmwareUpdateWindow() override;

    void setNextStep (int step);
    void handleButton (int index);
    void showUploadComplete();
    void showFaderControllerStage();

    /** Unpacks and checks the chosen file; true when it is a compatible update. */
    bool checkUpdateFile();

    /** Step 4's Finish: records the update, then closes like Cancel. */
    void finishUpdate();

    /** Cancel; asks first while a transfer runs (steps 2 and 3). */
    void userTriedToCloseWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Asks a yes/no question; a test answers it instead of a modal box. */
    std::function<bool (const juce::String& title, const juce::String& message,
                        const juce::String& yes, const juce::String& no)> askConfirmation;

    /** Where a failure to write the record is reported; set by the controller. */
    std::function<void (const juce::String&)> logMessage;

    juce::OwnedArray<juce::TextButton> wizardButtons; // 0 Cancel, 1 Next, 2 Back
    juce::Label hintLabel;
    juce::OwnedArray<juce::Label> infoLabels;
    DragAndDropComponent dropZone;
    juce::Rectangle<int> emblemCornerBounds, emblemCentreBounds;
    float firstBarTop = 0.0f;
    bool emblemInCorner = false;
    juce::String updateFileName;
    juce::File updateFile;
    juce::File manifestFile, imageFile;
    juce::AttributedString resultLine1, resultLine2;
    juce::AttributedString statusText;
    juce::File workFolder;        // the two entries are unpacked into its private "Firmware unpack" folder
    juce::File versionRecordFile; // "vFirmware.json"
    juce::StringArray stepNames { "File Select", "Confirmation", "Upload Firmware", "Program QUON", "Reboot" };
    int currentStep = -1;
    std::atomic<int> stageFlag { 0 }; // 3 during the fader-controller stage; read by the high-resolution thread
    juce::StringArray installedVersions;
    int level = 0;
    int systemType = 0;
    std::array<double, 3> progress {};
    juce::OwnedArray<juce::ProgressBar> progressBars;
    juce::OwnedArray<juce::Label> progressLabels;
    int requestCode = 0;
    bool interfaceLinked = false;
    AnimateComponent progressEmblem;
    juce::ComponentAnimator animator;

private:
    juce::TextButton& cancelButton() { return *wizardButtons[0]; }
    juce::TextButton& nextButton() { return *wizardButtons[1]; }
    juce::TextButton& backButton() { return *wizardButtons[2]; }
    static void setUsable (juce::Button&, bool enabled);
    void rebuildProgressBars();
    void fillInfoLabels (bool compatible);
    void moveEmblem (juce::Rectangle<int> target);
    void deleteUnpackedFiles();
    juce::File stagingFolder() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpdateWindow)
};
