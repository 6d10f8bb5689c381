/*
 * A drop zone for one ".qzt" update file, taken by drag-and-drop or from the Open File button. It
 * keeps the file in chosenPath and tells its owner through fileStateCallback. setFileState drives
 * the shared state: it swaps and animates the picture, changes the button's text and repaints. The
 * two picture rectangles it animates to are computed in resized and stay empty until the first
 * layout. paint draws a dashed frame, then either the chosen file's name or the instructions.
 */
#include "maintenance/DragAndDropComponent.h"
#include "common/Emblem.h"
#include "maintenance/MaintenanceArtwork.h"

juce::Font DragAndDropComponent::fileNameFont (float height)
{
    // JUCE asks the face for a style named "Italic"; DejaVu Sans names its
    // slanted face "Oblique", and would be drawn upright.
    static const juce::String slantedStyle = []
    {
        // The slanted style is looked up only once, from the default face, and is then reused for
        // every call.
        const auto face = juce::Font (12.0f).getTypefacePtr();
        const auto styles = juce::Font::findAllTypefaceStyles (face != nullptr ? face->getName() : juce::String());
        // Example: a face that lists "Oblique" but no "Italic" gets "Oblique"; every other case, a
        // missing face included, gets "Italic".
        return ! styles.contains ("Italic") && styles.contains ("Oblique") ? juce::String ("Oblique") : juce::String ("Italic");
    }();
    return juce::Font (height).withTypefaceStyle (slantedStyle);
}

DragAndDropComponent::DragAndDropComponent()
    : noFileImage (MaintenanceArtwork::folderImage()),
      fileImage (corvala::emblemImage (512, 512))
{
    // The default chooser; in a build without modal loops it always returns an empty file, so Open
    // File changes nothing.
    chooseUpdateFile = []
    {
       #if JUCE_MODAL_LOOPS_PERMITTED
        juce::FileChooser chooser ("Please select the zip you want to load...",
                                   juce::File::getSpecialLocation (juce::File::userHomeDirectory), "*.qzt", true, false);
        return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
       #else
        return juce::File();
       #endif
    };

    openFileButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
    openFileButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff333333));
    openFileButton.onClick = [this] { openFileClicked(); };
    addAndMakeVisible (openFileButton);

    picture.setImage (noFileImage);
    // The picture lets clicks and drops pass through to the zone underneath.
    picture.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (picture);
}

DragAndDropComponent::~DragAndDropComponent()
{
    // Stops any moves still running on the picture before the component goes away.
    pictureAnimator.cancelAllAnimations (false);
}

void DragAndDropComponent::setFileState (bool chosen)
{
    // The callback sees the new state before fileChosen is updated.
    if (fileStateCallback != nullptr)
        fileStateCallback (chosen);
    fileChosen = chosen;

    if (chosen)
    {
        picture.setImage (fileImage);
        // A chosen file grows the picture into fileBounds over 500 ms. Clearing moves it back over
        // 250 ms using a proxy, which keeps the picture hidden until the move ends.
        pictureAnimator.animateComponent (&picture, fileBounds, 1.0f, 500, false, 0.0, 0.0);
        openFileButton.setButtonText ("Change File");
    }
    else
    {
        picture.setImage (noFileImage);
        pictureAnimator.animateComponent (&picture, noFileBounds, 1.0f, 250, true, 0.0, 0.0);
        openFileButton.setButtonText ("Open File");
    }
    repaint();
}

bool DragAndDropComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Only a single file whose name ends in ".qzt" qualifies, and the case must match. Its path is
    // recorded here, before any drop happens.
    if (files.size() != 1 || ! files[0].endsWith (".qzt"))
        return false;
    chosenPath = files[0];
    return true;
}

void DragAndDropComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    dragHover = true;
    // Entering a drag clears any earlier choice, so the empty picture shows while the file hovers.
    setFileState (false);
    repaint();
}

void DragAndDropComponent::fileDragExit (const juce::StringArray&)
{
    dragHover = false;
    repaint();
}

void DragAndDropComponent::filesDropped (const juce::StringArray&, int, int)
{
    dragHover = false;
    // The dropped path was already stored by isInterestedInFileDrag.
    setFileState (true);
    repaint();
}

void DragAndDropComponent::openFileClicked()
{
    const auto picked = chooseUpdateFile != nullptr ? chooseUpdateFile() : juce::File();
    // A cancelled chooser returns an empty File, and the current state is kept.
    if (picked == juce::File())
        return;

    chosenPath = picked.getFullPathName();
    setFileState (true);
    if (fileStateCallback != nullptr)
        fileStateCallback (true);
    repaint();
}

void DragAndDropComponent::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    auto r = [] (float x, float y, float w, float h) { return juce::Rectangle<int> ((int) x, (int) y, (int) w, (int) h); };
    // Positions scale from a 600x350 layout. At that size noFileBounds is 70x70 at (265, 85) and
    // fileBounds is 90x90 at (255, 72).
    noFileBounds = r (W / 2 - 35 * W / 600, 85 * H / 350, 70 * W / 600, 70 * H / 350);
    fileBounds = r (W / 2 - 45 * W / 600, 72 * H / 350, 90 * W / 600, 90 * H / 350);
    // A move with a proxy hides the picture until it ends: ended here, so the
    // picture shows again before it takes its new place.
    pictureAnimator.cancelAnimation (&picture, true);
    picture.setBounds (fileChosen ? fileBounds : noFileBounds);
    openFileButton.setBounds (r (240 * W / 600, 220 * H / 350, 120 * W / 600, 40 * H / 350));
}

void DragAndDropComponent::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (juce::Colour (0xff111111));

    const juce::Colour orange (0xffff9010);
    g.setColour (orange);
    // Dash and gap are each W / 79 long, so at width 600 each is about 7.6 px.
    const float dash[] = { W / 79, W / 79 };
    for (auto line : { juce::Line<float> (0, 0, W, 0), juce::Line<float> (0, 0, 0, H),
                       juce::Line<float> (0, H, W, H), juce::Line<float> (W, 0, W, H) })
        if (line.getLength() >= 0.1f && dash[0] > 0)
            g.drawDashedLine (line, dash, 2, 2.0f);

    if (dragHover)
    {
        g.setColour (juce::Colour (0xffffb010));
        g.drawRect (getLocalBounds().toFloat(), 3.0f);
    }

    g.setColour (orange);
    if (fileChosen)
    {
        g.drawRect (getLocalBounds().toFloat(), 3.0f);
        g.setFont (fileNameFont (20 * W / 600));
        // Only the file's name is shown, not its folder, with an ellipsis when it is too long.
        g.drawText (juce::File (chosenPath).getFileName(), 0, (int) (175 * H / 350), (int) W, (int) (50 * H / 350),
                    juce::Justification::centredTop, true);
        return;
    }

    g.setFont (juce::Font (17 * W / 600, juce::Font::bold));
    g.drawText ("Drag & drop update file here", 0, (int) (175 * H / 350), (int) W, (int) (50 * H / 350), juce::Justification::centredTop);
    g.setFont (juce::Font (19 * W / 600));
    g.drawText ("OR", 0, (int) (195 * H / 350), (int) W, (int) (50 * H / 350), juce::Justification::centredTop);
    // Two short rules on either side of "OR".
    g.drawLine (35 * W / 100, 202 * H / 350, 47 * W / 100, 202 * H / 350, 1.0f);
    g.drawLine (53 * W / 100, 202 * H / 350, 65 * W / 100, 202 * H / 350, 1.0f);
}
