/*
 * Picks a PNG or JPEG picture, checks that it decodes, copies its bytes to targetFile and keeps
 * the decoded picture as the preview; Clear forgets the picture and deletes the file. Choosers and
 * notices come from the injected dialogs: without chooseToOpen nothing is chosen, and without tell
 * failures are only logged. targetFile is a public field the picker never sets itself.
 */
#include "mixview/BrandingPicker.h"
#include "common/SafeFileWriter.h"

BrandingPicker::BrandingPicker (EditorDialogs d) : dialogs (std::move (d))
{
    // Creation order fixes indices 0 (Choose) and 1 (Clear), which the handlers below rely on.
    for (auto* caption : { "Choose Image", "Clear Image" })
    {
        auto* button = buttons.add (new juce::TextButton (caption));
        button->setLookAndFeel (&buttonStyle);
        // A transparent body leaves only the style's outline and caption visible while idle.
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
        addAndMakeVisible (button);
    }
    buttons[0]->onClick = [this] { chooseImage(); };
    buttons[1]->onClick = [this] { clearImage(); };
}

BrandingPicker::~BrandingPicker()
{
    // Detaches buttonStyle from each button so that no button still refers to it as members are
    // destroyed.
    for (auto* button : buttons)
        button->setLookAndFeel (nullptr);
}

void BrandingPicker::chooseImage()
{
    const auto chosen = dialogs.chooseToOpen ? dialogs.chooseToOpen ("Please select the image you want to load...",
                                                                 juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                                                                 "*.png;*.jpg")
                                           : juce::File();
    // An empty File, from a missing chooser or no choice, changes nothing but still repaints.
    if (chosen != juce::File())
    {
        // A file that is no picture would leave the mix page without a background.
        const auto picture = juce::ImageFileFormat::loadFrom (chosen);
        juce::MemoryBlock bytes;
        if (! picture.isValid())
        {
            juce::Logger::writeToLog ("Branding: " + chosen.getFullPathName() + " is not a picture");
            if (dialogs.tell)
                dialogs.tell ("Company Branding", chosen.getFileName() + " is not a PNG or JPEG picture. The branding picture was not changed.");
        }
        else if (! chosen.loadFileAsData (bytes) || ! SafeFileWriter::writeBytes (targetFile, bytes.getData(), bytes.getSize()))
        {
            juce::Logger::writeToLog ("Branding: failed to copy " + chosen.getFullPathName() + " to " + targetFile.getFullPathName());
            if (dialogs.tell)
                dialogs.tell ("Company Branding", "The picture could not be copied to " + targetFile.getFullPathName() + ".");
        }
        else
        {
            // The preview changes only after the file has been written.
            image = picture;
        }
    }
    repaint();
}

void BrandingPicker::clearImage()
{
    // The preview is cleared even if the file then cannot be deleted.
    image = {};
    // A missing file is not an error and raises no notice.
    if (targetFile.exists() && ! targetFile.deleteFile())
    {
        juce::Logger::writeToLog ("Branding: failed to delete " + targetFile.getFullPathName());
        if (dialogs.tell)
            dialogs.tell ("Company Branding", "The branding picture " + targetFile.getFullPathName() + " could not be removed.");
    }
    repaint();
}

void BrandingPicker::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds ((int) ((float) w / 7.0f + (float) i * (float) w / 2.5f), h - h / 5, w / 3, h / 10);
}

void BrandingPicker::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.fillAll (juce::Colour (0xff000000));

    g.setColour (juce::Colour (0xffffa500));
    g.drawMultiLineText ("Choose a company logo\n to personalize your Mix View", 0, 211, w, juce::Justification::centred);

    if (image.isValid())
    {
        g.setColour (juce::Colour (0x99ffffff));
        g.drawRect (19, 19, 262, 167, 1);
        // Fits the picture into 260 by 165 keeping its aspect ratio. A 520 by 165 image scales by
        // 0.5 to 260 by 82.5 and is centred 41.25 pixels lower.
        const auto s = juce::jmin (260.0f / (float) image.getWidth(), 165.0f / (float) image.getHeight());
        const auto pw = (float) image.getWidth() * s;
        const auto ph = (float) image.getHeight() * s;
        g.setColour (juce::Colour (0xffffffff));
        g.drawImage (image, { 20.0f + (260.0f - pw) / 2.0f, 20.0f + (165.0f - ph) / 2.0f, pw, ph });
        return;
    }

    juce::Path frame;
    frame.startNewSubPath (19.0f, 186.0f);
    frame.lineTo (19.0f, 19.0f);
    frame.lineTo (281.0f, 19.0f);
    frame.lineTo (281.0f, 186.0f);
    frame.closeSubPath();
    // Dash and space lengths are w/30, so 10 pixels at w = 300. A zero width gives zero lengths,
    // which selects the solid stroke below.
    const float dash[] = { (float) w / 30.0f, (float) w / 30.0f };
    const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::square);
    g.setColour (juce::Colour (0xffffffff));
    if (dash[0] > 0.0f)
    {
        juce::Path dashed;
        stroke.createDashedStroke (dashed, frame, dash, 2);
        g.fillPath (dashed);
    }
    else
    {
        g.strokePath (frame, stroke);
    }
    g.drawMultiLineText ("CHOOSE\nFADER BACKGROUND", 19, 102, 262, juce::Justification::centred);
}
