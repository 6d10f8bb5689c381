/*
 * Runs the firmware update as a paged wizard: choose a file, check it, transfer, programme,
 * finish. Every page change goes through setNextStep, which hides everything first and then shows
 * the parts of the new page. The window talks to its owner by setting requestCode and calling
 * sendChangeMessage. The owner supplies systemType, installedVersions and the progress values, and
 * drives stageFlag and the later stages. State passes along the pages: the drop zone sets
 * updateFile, checkUpdateFile fills manifestFile, imageFile and level, and level sizes the
 * progress bars and selects the record entry that finishUpdate writes.
 */
#include "maintenance/FirmwareUpdateWindow.h"
#include "common/BoundedJsonReader.h"
#include "maintenance/FirmwareUpdateFile.h"
#include "common/Emblem.h"
#include "common/SafeFileWriter.h"

namespace
{
    const juce::Colour white (0xffffffff);
    const juce::Colour highlight (0xffffa500);

    juce::AttributedString colouredLine (const juce::String& text, const juce::String& highlighted = {})
    {
        juce::AttributedString line;
        line.append (text, white);
        // Only the first occurrence is highlighted. Example: "fw.qzt is a compatible update…" with
        // "fw.qzt" colours characters 0 to 6.
        const int at = highlighted.isEmpty() ? -1 : text.indexOf (highlighted);
        if (at >= 0)
            line.setColour ({ at, at + highlighted.length() }, highlight);
        return line;
    }

}

//==============================================================================
AnimateComponent::AnimateComponent() : emblem (corvala::emblemImage (1000, 984))
{
    // The frame counter drives the spin: 0.59 degrees per frame, about 35 degrees per second at 60
    // fps.
    setFramesPerSecond (60);
}

void AnimateComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const float iw = (float) emblem.getWidth();
    if (spinning)
    {
        // Rotates about (iw / 2, iw / 2) in image space, then scales so the image's width matches
        // the component's width.
        const auto t = juce::AffineTransform::rotation (juce::degreesToRadians ((float) getFrameCounter() * 0.59f), iw / 2, iw / 2)
                           .scaled ((float) getWidth() / iw);
        g.drawImageTransformed (emblem, t);
    }
    else
    {
        g.drawImage (emblem, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
}

//==============================================================================
FirmwareUpdateWindow::FirmwareUpdateWindow()
{
    // The default confirmation; in a build without modal loops it answers false, so a cancel
    // during steps 2 and 3 is refused.
    askConfirmation = [] (const juce::String& title, const juce::String& message,
                          const juce::String& yes, const juce::String& no)
    {
#if JUCE_MODAL_LOOPS_PERMITTED
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, title, message, yes, no);
#else
        juce::ignoreUnused (title, message, yes, no);
        return false;
#endif
    };

    for (auto caption : { "Cancel", "Next", "Back" })
    {
        auto* b = wizardButtons.add (new juce::TextButton (caption));
        const int index = wizardButtons.size() - 1;
        // The index given to handleButton is the button's place in this list: Cancel 0, Next 1,
        // Back 2.
        b->onClick = [this, index] { handleButton (index); };
        b->setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        addChildComponent (b);
    }
    cancelButton().setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    nextButton().setColour (juce::TextButton::buttonColourId, juce::Colour (0xffff9010));
    nextButton().setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    // Next stays disabled until the drop zone reports a chosen file.
    setUsable (nextButton(), false);
    backButton().setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));

    // Ten labels, given their text by fillInfoLabels and their places by resized.
    for (int i = 0; i < 10; ++i)
    {
        auto* l = infoLabels.add (new juce::Label());
        l->setColour (juce::Label::textColourId, juce::Colour (0xfff5f5f5));
        addChildComponent (l);
    }
    hintLabel.setColour (juce::Label::textColourId, juce::Colour (0xfff5f5f5));
    hintLabel.setJustificationType (juce::Justification::centred);
    addChildComponent (hintLabel);

    dropZone.fileStateCallback = [this] (bool chosen)
    {
        // Clearing the choice only disables Next; updateFile and updateFileName keep their last
        // values.
        setUsable (nextButton(), chosen);
        if (chosen)
        {
            updateFile = juce::File (dropZone.chosenPath);
            updateFileName = updateFile.getFileNameWithoutExtension();
        }
    };
    addAndMakeVisible (dropZone);
    addChildComponent (progressEmblem);

    setNextStep (0);
}

FirmwareUpdateWindow::~FirmwareUpdateWindow()
{
    // The labels are attached to the bars, so they are deleted before the bars they follow.
    animator.cancelAllAnimations (false);
    progressLabels.clear();
    progressBars.clear();
}

void FirmwareUpdateWindow::setUsable (juce::Button& b, bool enabled)
{
    b.setEnabled (enabled);
    // A disabled button is drawn at half opacity.
    b.setAlpha (enabled ? 1.0f : 0.5f);
}

juce::File FirmwareUpdateWindow::stagingFolder() const
{
    // Without a work folder the path is empty, which unpack rejects as readingFailed and
    // emptyStagingFolder ignores.
    return workFolder == juce::File() ? juce::File() : workFolder.getChildFile (FirmwareUpdateFile::stagingFolderName);
}

void FirmwareUpdateWindow::deleteUnpackedFiles()
{
    // Only the private staging folder is ever emptied: the default-files
    // folder around it holds the user's data.
    FirmwareUpdateFile::emptyStagingFolder (stagingFolder());
}

void FirmwareUpdateWindow::moveEmblem (juce::Rectangle<int> target)
{
    animator.animateComponent (&progressEmblem, target, 1.0f, 1000, true, 0.0, 0.0);
}

void FirmwareUpdateWindow::setNextStep (int step)
{
    // The same step, or one out of range, is ignored, so Back on the first page (step -1) does
    // nothing.
    if (step == currentStep || step < 0 || step >= numSteps)
        return;
    currentStep = step;

    // Shared reset for every page. Next's handler is restored here because step 4 replaces it with
    // finishUpdate.
    dropZone.setFileState (false);
    dropZone.setVisible (false);
    hintLabel.setVisible (false);
    cancelButton().setVisible (true);
    // A move still running would show the emblem again when it ends, on a page without it.
    animator.cancelAnimation (&progressEmblem, false);
    progressEmblem.setVisible (false);
    progressEmblem.spinning = false;
    for (auto* b : progressBars)   b->setVisible (false);
    for (auto* l : progressLabels) l->setVisible (false);
    for (auto* l : infoLabels)     l->setVisible (false);
    statusText = {};
    nextButton().setButtonText ("Next");
    nextButton().onClick = [this] { handleButton (1); };

    switch (step)
    {
        case 0:
            // Going back to the first page removes any unpacked files and clears stageFlag.
            deleteUnpackedFiles();
            stageFlag = 0;
            dropZone.setFileState (false);
            dropZone.setVisible (true);
            nextButton().setVisible (true);
            backButton().setVisible (false);
            setUsable (nextButton(), false);
            break;

        case 1:
        {
            nextButton().setButtonText ("Update");
            backButton().setVisible (true);
            setUsable (backButton(), true);
            // Bars are built only for a compatible file, which is when level has been read from
            // the manifest.
            const bool compatible = checkUpdateFile();
            fillInfoLabels (compatible);
            setUsable (nextButton(), compatible);
            if (compatible)
                rebuildProgressBars();
            break;
        }

        case 2:
            setUsable (nextButton(), false);
            setUsable (backButton(), false);
            for (auto* b : progressBars)   b->setVisible (true);
            for (auto* l : progressLabels) l->setVisible (true);
            progressEmblem.setVisible (true);
            progressEmblem.spinning = true;
            // The transfer page shows the bars and a spinning emblem; the owner was asked to start
            // the transfer just before.
            statusText = colouredLine ("Transfering firmware to temporary code space");
            break;

        case 3:
            progressEmblem.setVisible (true);
            emblemInCorner = false;
            // Brings the emblem back from the corner, where showUploadComplete may have put it.
            moveEmblem (emblemCentreBounds);
            progressEmblem.spinning = true;
            setUsable (nextButton(), false);
            break;

        case 4:
            progressEmblem.setVisible (true);
            emblemInCorner = false;
            moveEmblem (emblemCentreBounds);
            progressEmblem.spinning = false;
            hintLabel.setText ("Rebooting Verdance Interface, if the system doesn't turn back on after 1 minute, power cycle the unit.",
                               juce::dontSendNotification);
            if (! (hintLabel.isVisible() && hintLabel.getAlpha() >= 1.0f))
            {
                hintLabel.setAlpha (0.0f);
                hintLabel.setVisible (true);
                animator.animateComponent (&hintLabel, hintLabel.getBounds(), 1.0f, 1000, false, 1.0, 1.0);
            }
            setUsable (backButton(), false);
            setUsable (nextButton(), true);
            cancelButton().setVisible (false);
            nextButton().setButtonText ("Finish");
            // Finish writes the versions record and then closes through the cancel path.
            nextButton().onClick = [this] { finishUpdate(); };
            break;

        default:
            break;
    }
    repaint();
}

bool FirmwareUpdateWindow::checkUpdateFile()
{
    // Example: "fw-2.qzt" expects entries named "fw-2.json" and "fw-2.krw".
    const auto name = updateFileName;
    const auto qzt = name + ".qzt";

    // Only the two named entries are unpacked, into a private folder, so that
    // an archive can never replace the settings or records kept beside it.
    const auto unpacked = FirmwareUpdateFile::unpack (updateFile, name, stagingFolder(), manifestFile, imageFile);

    if (unpacked == FirmwareUpdateFile::UnpackResult::readingFailed)
    {
        resultLine1 = colouredLine ("There was an error reading the file.");
        resultLine2 = colouredLine ("Try again or contact KRW Labs.");
        return false;
    }

    // A manifest without type or level, a level the wizard has no bars for,
    // or an empty image is no update at all.
    const auto manifest = unpacked == FirmwareUpdateFile::UnpackResult::unpacked
                              ? BoundedJsonReader::readFile (manifestFile) : juce::var();
    if (! manifestFile.existsAsFile() || ! imageFile.existsAsFile()
        || ! FirmwareUpdateFile::isUsableManifest (manifest) || imageFile.getSize() <= 0)
    {
        resultLine1 = colouredLine (qzt + " is not a KRW firmware update file.", qzt);
        resultLine2 = colouredLine ("Please choose the correct update file.");
        return false;
    }

    // The manifest's type must equal the running systemType.
    if (FirmwareUpdateFile::manifestInt (manifest["type"]) != systemType)
    {
        resultLine1 = colouredLine ("The update file " + qzt + " is not compatible with your Verdance interface.", qzt);
        resultLine2 = colouredLine ("Please choose the correct update file.");
        return false;
    }

    level = FirmwareUpdateFile::manifestInt (manifest["level"]);
    // Level 2 compares against installedVersions[1]. A level with no installed entry compares
    // against an empty string, which reads as 0.0.0, so any version passes.
    const auto installed = level >= 1 && level <= installedVersions.size() ? installedVersions[level - 1] : juce::String();
    if (! FirmwareUpdateFile::isCompatible (manifest["version"].toString(), installed))
    {
        resultLine1 = colouredLine ("The update file " + qzt + " is an older version of the current installed firmware.", qzt);
        resultLine2 = colouredLine ("Please choose the latest update available.");
        return false;
    }

    resultLine1 = colouredLine (qzt + " is a compatible update to the current firmware.", qzt);
    resultLine2 = colouredLine ("Click Update to upload the code in the Temporary Memory Process.", "Update");
    return true;
}

void FirmwareUpdateWindow::fillInfoLabels (bool compatible)
{
    // The manifest is read again from the staging folder; after an early failure it may be
    // missing, and the values then show empty.
    const auto manifest = BoundedJsonReader::readFile (manifestFile);
    const juce::Colour plain (0xfff5f5f5), separator (0xff999999);
    // Slot 0 is the headline, slots 1 to 3 the captions, 4 to 6 the separators and 7 to 9 the
    // values. The version is coloured by compatibility.
    const std::pair<juce::String, juce::Colour> texts[10] = {
        { "The update is " + juce::String (compatible ? "compatible" : "incompatible"), plain },
        { "Version number", plain }, { "Installation date ", plain }, { "Version details ", plain },
        { " : ", separator }, { " : ", separator }, { " : ", separator },
        { manifest["version"].toString(), compatible ? juce::Colour (0xff00c504) : juce::Colour (0xffff0000) },
        { manifest["date"].toString(), plain }, { manifest["description"].toString(), plain },
    };
    for (int i = 0; i < 10; ++i)
    {
        infoLabels[i]->setText (texts[i].first, juce::dontSendNotification);
        infoLabels[i]->setColour (juce::Label::textColourId, texts[i].second);
        infoLabels[i]->setVisible (true);
    }
}

void FirmwareUpdateWindow::rebuildProgressBars()
{
    progressLabels.clear();
    progressBars.clear();

    // Three progress values exist, so a manifest's level never asks for more bars.
    const int bars = juce::jlimit (0, (int) progress.size(), level);
    for (int k = 0; k < bars; ++k)
    {
        auto* bar = progressBars.add (new juce::ProgressBar (progress[(size_t) k]));
        bar->setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff777777));
        bar->setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xfff17a26));
        addChildComponent (bar);

        // Numbers appear only when there is more than one bar.
        auto* label = progressLabels.add (new juce::Label ({}, bars == 1 ? juce::String() : juce::String (k + 1) + ".  "));
        label->attachToComponent (bar, true);
        addChildComponent (label);
    }
    // Lays out the new bars straight away.
    resized();
}

void FirmwareUpdateWindow::handleButton (int index)
{
    if (index == 0)
    {
        userTriedToCloseWindow();
        return;
    }
    if (index == 2)
    {
        setNextStep (currentStep - 1);
        return;
    }

    switch (currentStep)
    {
        case 0:
            setNextStep (1);
            break;
        case 1:
            // Update asks the owner to start the transfer, then shows the transfer page.
            requestCode = startTransfer;
            sendChangeMessage();
            setNextStep (2);
            break;
        case 2:
            // For system types other than 0 and 1, a non-zero stageFlag is cleared first, and at
            // level 1 the upload-complete state is shown again. Every Next press in step 2 then
            // asks the owner to programme the image.
            if (systemType > 1 || systemType < 0)
            {
                if (stageFlag != 0)
                {
                    stageFlag = 0;
                    if (level == 1)
                        showUploadComplete();
                }
                repaint();
            }
            requestCode = programImage;
            sendChangeMessage();
            break;
        default:
            break;
    }
}

void FirmwareUpdateWindow::showUploadComplete()
{
    setUsable (nextButton(), true);
    for (auto* b : progressBars)   b->setVisible (false);
    for (auto* l : progressLabels) l->setVisible (false);
    statusText = colouredLine ("Upload Complete. Click the Program button to finalize the installation of the new firmware.", "Program");
    nextButton().setButtonText ("Program");
    // emblemInCorner keeps the emblem in the corner when resized runs again.
    emblemInCorner = true;
    moveEmblem (emblemCornerBounds);
    progressEmblem.spinning = false;
    repaint();
}

void FirmwareUpdateWindow::showFaderControllerStage()
{
    // System types 0 and 1 have no fader stage and go straight to the last page.
    if (systemType == 0 || systemType == 1)
    {
        setNextStep (4);
        return;
    }

    // stageFlag 3 marks the fader stage as entered, so a repeated call only repaints. Level 2
    // changes nothing here.
    if (stageFlag != 3)
    {
        stageFlag = 3;
        if (level == 3)
        {
            progressEmblem.spinning = true;
            statusText = colouredLine ("Uploading data unto Fader Controllers", "Fader Controllers");
            setUsable (nextButton(), false);
        }
        else if (level == 1)
        {
            showUploadComplete();
        }
    }
    repaint();
}

void FirmwareUpdateWindow::userTriedToCloseWindow()
{
    // During transfer or programming the user must confirm; answering no leaves everything
    // running.
    if ((currentStep == 2 || currentStep == 3)
        && ! askConfirmation ("Cancel and close", "Are you sure you want to cancel the update operation?", "Yes", "No"))
        return;

    level = 0;
    requestCode = closeUpdate;
    setNextStep (0);
    for (int k = 0; k < progressBars.size(); ++k)
        progress[(size_t) k] = 0.0;
    deleteUnpackedFiles();
    // The owner is told last, so it sees closeUpdate and the reset page.
    sendChangeMessage();
}

void FirmwareUpdateWindow::finishUpdate()
{
    stageFlag = 0;
    const auto manifest = BoundedJsonReader::readFile (manifestFile);
    const auto oldRecord = BoundedJsonReader::readFile (versionRecordFile);
    // The old record may be missing or malformed; with no array under "level" it is treated as
    // having no entries.
    const auto record = FirmwareUpdateFile::updatedVersionsRecord (manifest, oldRecord, level);

    // A failed write keeps the previous record whole, and is reported.
    if (versionRecordFile == juce::File()
        || ! SafeFileWriter::writeText (versionRecordFile, SafeFileWriter::jsonText (record)))
    {
        if (logMessage != nullptr)
            logMessage ("Could not write the firmware record " + versionRecordFile.getFullPathName());
    }

    deleteUnpackedFiles();
    // currentStep is 4 here, so closing asks no confirmation.
    userTriedToCloseWindow();
}

void FirmwareUpdateWindow::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    auto r = [] (float x, float y, float w, float h) { return juce::Rectangle<int> ((int) x, (int) y, (int) w, (int) h); };

    dropZone.setBounds (r (200 * W / 800, 100 * H / 600, 550 * W / 800, 400 * H / 600));
    // The bars stack upward from 480 of 600. Example: three bars at height 600 start at 390, so
    // they sit at 390, 420 and 450.
    firstBarTop = (480.0f - 30.0f * (float) progressBars.size()) * H / 600;
    for (int k = 0; k < progressBars.size(); ++k)
    {
        progressBars[k]->setBounds (r (250 * W / 800, (float) k * 30 * H / 600 + firstBarTop, 475 * W / 800, 20 * H / 600));
        progressLabels[k]->setFont (juce::Font (18 * W / 800));
    }
    // Both emblem rectangles take their height from W, so they stay square.
    emblemCornerBounds = r (650 * W / 800, 125 * H / 600, 75 * W / 800, 75 * W / 800);
    emblemCentreBounds = r (400 * W / 800, 175 * H / 600, 150 * W / 800, 150 * W / 800);
    progressEmblem.setBounds (emblemInCorner ? emblemCornerBounds : emblemCentreBounds);

    cancelButton().setBounds (r (50 * W / 800, 515 * H / 600, 100 * W / 800, 40 * H / 600));
    backButton().setBounds (r (530 * W / 800, 515 * H / 600, 100 * W / 800, 40 * H / 600));
    nextButton().setBounds (r (650 * W / 800, 515 * H / 600, 100 * W / 800, 40 * H / 600));

    hintLabel.setBounds (r (200 * W / 800, 310 * H / 600, 550 * W / 800, 150 * H / 600));
    hintLabel.setFont (juce::Font (20 * H / 600));
    hintLabel.setMinimumHorizontalScale (1.0f);

    // The headline label spans two columns.
    infoLabels[0]->setBounds (r (220 * W / 800, 18 * H / 100, 2 * (240 * W / 800), 50 * H / 600));
    infoLabels[0]->setFont (juce::Font (24 * H / 600));
    // Rows sit at 25, 28 and 31 percent of the height. Captions start at x 220, separators at 360
    // and values at 380 in an 800-wide layout.
    const float rows[] = { 25, 28, 31 };
    for (int k = 0; k < 3; ++k)
    {
        const float y = rows[k] * H / 100;
        infoLabels[1 + k]->setBounds (r (220 * W / 800, y, 240 * W / 800, 50 * H / 600));
        infoLabels[4 + k]->setBounds (r (360 * W / 800, y, 240 * W / 800, 50 * H / 600));
        infoLabels[7 + k]->setBounds (r (380 * W / 800, y, 500 * W / 800, 50 * H / 600));
        for (int i : { 1 + k, 4 + k, 7 + k })
            infoLabels[i]->setFont (juce::Font (18 * H / 600));
    }
}

void FirmwareUpdateWindow::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (juce::Colour (0xff222222));

    g.setColour (white);
    g.setFont (juce::Font (40 * W / 800, juce::Font::bold));
    g.drawText ("QUON Firmware Update", (int) (30 * W / 800), (int) (30 * H / 600), (int) W, (int) H, juce::Justification::topLeft);

    for (int j = 0; j < stepNames.size(); ++j)
    {
        const float y = 120 * H / 600 + (float) j * 30 * W / 800;
        // The current step is highlighted; earlier steps are grey with plain text; later steps are
        // dim with bold text.
        g.setColour (j == currentStep ? juce::Colour (0xffff9010) : j > currentStep ? juce::Colour (0xff555555) : juce::Colour (0xffaaaaaa));
        g.fillEllipse (30 * W / 800, y, 10 * W / 800, 10 * W / 800);
        g.setColour (j <= currentStep ? white : juce::Colour (0xff555555));
        g.setFont (juce::Font (15 * W / 800, j < currentStep ? juce::Font::plain : juce::Font::bold));
        g.drawText (stepNames[j], (int) (50 * W / 800), (int) (y - 2 * H / 600), (int) (W / 4), (int) (15 * W / 800), juce::Justification::topLeft);
    }

    // The panel appears from step 1 on; on step 0 the drop zone covers that area.
    if (currentStep >= 1)
    {
        const juce::Rectangle<float> panel (200 * W / 800, 100 * H / 600, 550 * W / 800, 400 * H / 600);
        g.setColour (juce::Colour (0xff111111));
        g.fillRoundedRectangle (panel, 7 * W / 800);
        g.setColour (juce::Colour (0xff999999));
        g.drawRoundedRectangle (panel, 7 * W / 800, 1.0f);
    }

    auto drawLine = [&g] (juce::AttributedString text, float height, juce::Justification j, juce::Rectangle<float> area)
    {
        text.setFont (juce::Font (height));
        text.setJustification (j);
        // A word wider than the line (a long file name) would run across the
        // panel's frame: such a line is narrowed to fit, as labels narrow
        // their text, and what still overflows is cut at the line's end.
        juce::TextLayout layout;
        layout.createLayout (text, area.getWidth());
        // Example: an area 500 wide with a layout 625 wide narrows the text to 0.8, but never
        // below 0.6.
        if (layout.getWidth() > area.getWidth())
            text.setFont (juce::Font (height).withHorizontalScale (juce::jmax (0.6f, area.getWidth() / layout.getWidth())));
        juce::Graphics::ScopedSaveState clip (g);
        // The clip limits the width only; its huge height leaves the line's vertical extent uncut.
        g.reduceClipRegion (area.withY (0.0f).withHeight (1.0e5f).toNearestInt());
        text.draw (g, area);
    };

    if (currentStep == 1)
    {
        drawLine (resultLine1, H / 35, juce::Justification::left, { 220 * W / 800, 250 * H / 600, 500 * W / 800, 50 * H / 600 });
        drawLine (resultLine2, H / 35, juce::Justification::left, { 220 * W / 800, 300 * H / 600, 500 * W / 800, 50 * H / 600 });
    }
    else if (currentStep == 2)
    {
        // The status line sits 50 units above the first bar.
        drawLine (statusText, 18 * H / 600, juce::Justification::centred, { 275 * W / 800, firstBarTop - 50 * H / 600, 400 * W / 800, 50 * H / 600 });
    }
    else if (currentStep == 3)
    {
        g.setColour (white);
        g.setFont (juce::Font (20 * W / 800));
        g.drawText ("Programming", (int) (200 * W / 800), (int) (200 * H / 600), (int) (550 * W / 800), (int) (400 * H / 600), juce::Justification::centred);
    }
    else if (currentStep == 4)
    {
        // interfaceLinked sets both the square's colour and the ON or OFF text.
        g.setColour (interfaceLinked ? juce::Colour (0xff00ff00) : juce::Colour (0xffff0000));
        g.fillRect (250 * W / 800, 450 * H / 600, 14 * H / 600, 14 * H / 600);
        g.setColour (white);
        g.setFont (juce::Font (18 * H / 600));
        g.drawText (juce::String ("MIX ") + (interfaceLinked ? "ON" : "OFF"), (int) (275 * W / 800), (int) (448 * H / 600),
                    (int) (150 * W / 800), (int) (18 * H / 600), juce::Justification::centredLeft);
    }
}
