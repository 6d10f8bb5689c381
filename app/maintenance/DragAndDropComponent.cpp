#include "maintenance/DragAndDropComponent.h"

DragAndDropComponent::DragAndDropComponent()
{
    openFileButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff333333));
    openFileButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff333333));
    openFileButton.onClick = [this] { chooseFile(); };
    addAndMakeVisible (openFileButton);
}

void DragAndDropComponent::setFileState (bool chosen)
{
    if (fileStateCallback != nullptr)
        fileStateCallback (chosen);
    fileChosen = chosen;
    openFileButton.setButtonText (chosen ? "Change File" : "Open File");
    repaint();
}

bool DragAndDropComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.size() != 1 || ! files[0].endsWith (".qzt"))
        return false;
    chosenPath = files[0];
    return true;
}

void DragAndDropComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    dragHover = true;
    setFileState (false);
}

void DragAndDropComponent::fileDragExit (const juce::StringArray&)
{
    dragHover = false;
    repaint();
}

void DragAndDropComponent::filesDropped (const juce::StringArray&, int, int)
{
    dragHover = false;
    setFileState (true);
}

void DragAndDropComponent::chooseFile()
{
    chooser = std::make_unique<juce::FileChooser> ("Please select the zip you want to load...",
                                                   juce::File::getSpecialLocation (juce::File::userHomeDirectory), "*.qzt");
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe = juce::Component::SafePointer<DragAndDropComponent> (this)] (const juce::FileChooser& fc)
                          {
                              if (safe == nullptr || fc.getResult() == juce::File())
                                  return;
                              safe->chosenPath = fc.getResult().getFullPathName();
                              safe->setFileState (true);
                          });
}

void DragAndDropComponent::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    openFileButton.setBounds ((int) (240 * W / 600), (int) (220 * H / 350), (int) (120 * W / 600), (int) (40 * H / 350));
}

void DragAndDropComponent::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.fillAll (juce::Colour (0xff111111));

    const juce::Colour orange (0xffff9010);
    g.setColour (orange);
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
        g.setFont (juce::Font (20 * W / 600, juce::Font::italic));
        g.drawText (juce::File (chosenPath).getFileName(), 0, (int) (175 * H / 350), (int) W, (int) (50 * H / 350),
                    juce::Justification::centredTop, true);
        return;
    }

    g.setFont (juce::Font (17 * W / 600, juce::Font::bold));
    g.drawText ("Drag & drop update file here", 0, (int) (175 * H / 350), (int) W, (int) (50 * H / 350), juce::Justification::centredTop);
    g.setFont (juce::Font (19 * W / 600));
    g.drawText ("OR", 0, (int) (195 * H / 350), (int) W, (int) (50 * H / 350), juce::Justification::centredTop);
    g.drawLine (35 * W / 100, 202 * H / 350, 47 * W / 100, 202 * H / 350, 1.0f);
    g.drawLine (53 * W / 100, 202 * H / 350, 65 * W / 100, 202 * H / 350, 1.0f);
}
