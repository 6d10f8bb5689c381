#include "mixview/AutoControlsView.h"
#include "mixview/MixLayoutFile.h"

AutomatableButton::AutomatableButton (int strip, int switchIndex)
    : buttonId (8 * strip + switchIndex), isRound (switchIndex >= 2)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void AutomatableButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void AutomatableButton::paint (juce::Graphics& g)
{
    const auto idle = (buttonId & 1) != 0 ? juce::Colour (0xff555555) : juce::Colour (0xff666666);
    const auto colour = colourMode == 1 ? juce::Colour (0xff00c000) : colourMode == 2 ? juce::Colour (0xffe00000) : idle;
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (isOn ? colour.brighter (0.4f) : colour);
    g.fillRoundedRectangle (area, isRound ? area.getHeight() / 2.0f : 2.0f);
}

AutomationStrip::AutomationStrip (int strip) : stripIndex (strip)
{
    for (int j = 0; j < numSwitches; ++j)
    {
        auto* button = buttons.add (new AutomatableButton (strip, j));
        button->onClick = [this, j]
        {
            if (onSwitch)
                onSwitch (j, ! buttons[j]->isOn);
        };
        addAndMakeVisible (button);
    }
}

void AutomationStrip::resized()
{
    const auto h = getHeight() / (float) numSwitches;
    for (int j = 0; j < numSwitches; ++j)
        buttons[j]->setBounds (0, (int) (j * h), getWidth(), juce::jmax (1, (int) h - 1));
}

void AutomationTitles::paint (juce::Graphics& g)
{
    if (rowTitles.isEmpty())
        return;
    const auto h = getHeight() / (float) rowTitles.size();
    g.setColour (juce::Colours::whitesmoke);
    g.setFont (juce::jmax (1.0f, h * 0.7f));
    for (int j = 0; j < rowTitles.size(); ++j)
        g.drawText (rowTitles[j], 0, (int) (j * h), getWidth(), (int) h, juce::Justification::centredRight);
}

AutoControlsView::AutoControlsView()
{
    addAndMakeVisible (titles);
}

void AutoControlsView::initializeObjects()
{
    strips.clear();
    for (int k = 0; k < juce::jlimit (0, maxStrips, stripCount); ++k)
    {
        auto* strip = strips.add (new AutomationStrip (k));
        addAndMakeVisible (strip);
        strip->onSwitch = [this, k] (int j, bool state) { switchClicked (k, j, state); };
    }
    loadLayout();
}

void AutoControlsView::switchClicked (int strip, int index, bool state)
{
    switchStrip = strip;
    switchIndex = index;
    switchOn = state;
    sendChangeMessage();
}

void AutoControlsView::loadLayout()
{
    const auto blocks = MixLayoutFile::read (layoutFile);
    int firstShown = -1;

    for (int n = 0; n < blocks.size(); ++n)
    {
        const auto& block = blocks.getReference (n);
        blockPosition[n] = block.position;
        for (int i = 0; i < MixLayoutFile::fadersPerBlock; ++i)
        {
            const auto k = 8 * n + i;
            if (k >= strips.size())
                continue;
            const auto shown = block.hasFaders && block.faders[(size_t) i].type == 1;
            strips[k]->setVisible (shown);
            if (shown && firstShown < 0)
                firstShown = k;
        }
    }
    firstShownStrip = juce::jmax (0, firstShown);
    resized();
}

void AutoControlsView::resized()
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto columnWidth = W / 64.0f;
    const auto titleWidth = 3.0f * columnWidth;

    for (int k = 0; k < strips.size(); ++k)
    {
        const auto block = k / 8;
        const auto cell = block < numBlocks ? blockPosition[block] : block;
        const auto x = titleWidth + (float) (MixLayoutFile::columnOf (cell, k % 8)) * columnWidth;
        const auto y = cell >= 7 ? H / 2.0f : 0.0f;
        strips[k]->setBounds ((int) x, (int) y, juce::jmax (1, (int) columnWidth - 1), (int) (H / 2.0f));
    }
    const auto titleX = strips[firstShownStrip] != nullptr ? strips[firstShownStrip]->getX() - (int) titleWidth : 0;
    titles.setBounds (juce::jmax (0, titleX), 0, (int) titleWidth, (int) (H / 2.0f));
}
