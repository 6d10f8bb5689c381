/*
 * Turns clicks into requests and leaves the work to whoever listens. Two GroupList rows (groups
 * and links) and two image buttons (bin and disk) each store a RequestCode in requestCode and then
 * send a change message. The listener reads requestCode when that message arrives. The bin clears
 * whichever row has a selection, checking the group row first.
 */
#include "mixview/MixGroupPanel.h"
#include "mixview/MixArtwork.h"

MixGroupPanel::MixGroupPanel()
{
    addAndMakeVisible (groupList);
    addAndMakeVisible (linkList);
    groupList.onSelectionChange = [this] { request (groupMode); };
    linkList.onSelectionChange = [this] { request (linkMode); };
    // Only link entries show their number; group entries keep the GroupList default.
    for (auto* entry : linkList.entries)
        entry->showNumber = true;

    // Each button uses one picture in all three states and shows them apart by tint alone: normal,
    // mouse-over and pressed.
    const juce::Colour normal (0xFFFF5000), over (0xFFFF3000), down (0xFFFF7000);
    for (int i = 0; i < 2; ++i)
    {
        auto* button = imageButtons.add (new juce::ImageButton());
        const auto& picture = i == 0 ? MixArtwork::wasteBin() : MixArtwork::floppyDisk();
        button->setImages (false, true, true, picture, 1.0f, normal, picture, 1.0f, over, picture, 1.0f, down);
        addAndMakeVisible (button);
    }
    // These are plain pointers into imageButtons, which owns both buttons; index 0 is the bin.
    binButton = imageButtons[0];
    diskButton = imageButtons[1];
    binButton->onClick = [this] { clearRequested(); };
    diskButton->onClick = [this] { request (saveAssignments); };
}

void MixGroupPanel::request (int code)
{
    // requestCode is set before the message is sent. Change messages arrive later and are merged,
    // so two requests in a row leave only the last code for the listener.
    requestCode = code;
    sendChangeMessage();
}

void MixGroupPanel::clearRequested()
{
    // If both rows have a selection, only the group is cleared. If neither has one, nothing is
    // sent.
    if (groupList.selectedIndex != -1)
    {
        for (auto* entry : groupList.entries)
        {
            // Marks only the selected entry as current, so the listener can tell which one to
            // clear.
            entry->current = entry->index == groupList.selectedIndex;
            entry->repaint();
        }
        request (clearGroup);
    }
    else if (linkList.selectedIndex != -1)
    {
        for (auto* entry : linkList.entries)
        {
            entry->current = entry->index == linkList.selectedIndex;
            entry->repaint();
        }
        request (clearLink);
    }
}

void MixGroupPanel::setListSelection (int n, bool isLink)
{
    auto& row = isLink ? linkList : groupList;
    auto& other = isLink ? groupList : linkList;
    row.makeCurrent (n);
    other.clearCurrent();
    promptText = isLink ? "Select links to add" : "Select groups to add";
}

void MixGroupPanel::paint (juce::Graphics& g)
{
    const auto h = getHeight();
    g.fillAll (juce::Colour (0xFF222222));
    g.setColour (juce::Colours::white);
    g.setFont (20.0f);
    g.drawText ("Group Manager", 10, 7, 200, 20, juce::Justification::topLeft);
    g.setFont (17.0f);
    g.drawText ("Groups:", 10, h / 3, 100, 25, juce::Justification::centredLeft);
    g.drawText ("Links:", 10, 2 * h / 3, 100, 25, juce::Justification::centredLeft);
    g.setColour (juce::Colour (0xFFFFA500));
    g.setFont (13.0f);
    g.drawText (promptText, 150, 0, 200, h / 3, juce::Justification::centredLeft);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (17.0f, juce::Font::bold));
    g.drawVerticalLine (325, 0.0f, (float) h);
    g.drawText ("Save", 335, 0, 100, h / 3, juce::Justification::centredLeft);
}

void MixGroupPanel::resized()
{
    // Row and button placement is left to the page that shows the panel.
    const auto h = getHeight();
    // These heights match the "Groups:" and "Links:" labels that paint draws at h / 3 and 2 * h /
    // 3.
    groupList.setBounds (0, h / 3, 330, 25);
    linkList.setBounds (0, 2 * h / 3, 330, 25);
    binButton->setBounds (280, 4, 25, 25);
    diskButton->setBounds (400, 4, 25, 25);
}
