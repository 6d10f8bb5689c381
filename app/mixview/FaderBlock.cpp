#include "mixview/FaderBlock.h"
#include "mixview/MixEditorComponent.h"

FaderBlock::FaderBlock (int i, MixEditorComponent& e) : index (i), position (i), editor (e)
{
    for (int f = 0; f < numFaders; ++f)
        addAndMakeVisible (faders.add (new Fader (8 * i + f)));
    setAlwaysOnTop (true);
}

void FaderBlock::setBlockType (int kind, bool applyToFaders)
{
    blockType = kind;
    if (kind == 6)
    {
        inUse = false;
        isLong = false;
        setAlwaysOnTop (true);
    }
    else if (kind >= 1 && kind <= 5)
    {
        inUse = true;
        setAlwaysOnTop (false);
        if (kind == 5)
            isLong = false;
    }

    if (applyToFaders)
        for (auto* fader : faders)
            fader->type = kind;

    editor.refreshBlockStates();
    repaint();
}

void FaderBlock::setLong (bool spanTwoRows)
{
    if (spanTwoRows && editor.usedCellCount > 13)
        return;
    isLong = spanTwoRows;
    repaint();
}

void FaderBlock::setPositionMode (bool mode)
{
    positionMode = mode;
    for (auto* fader : faders)
    {
        fader->positionMode = mode;
        fader->repaint();
    }
}

void FaderBlock::setFaderTitle (int fader, int title)
{
    if (auto* f = faders[fader])
    {
        f->title = title;
        f->repaint();
    }
}

void FaderBlock::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    g.setColour (inUse ? juce::Colour (0xff333333) : juce::Colour (0x33ddddee));
    g.fillRoundedRectangle (area, 4.0f);
    if (! inUse)
    {
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.drawText ("Add faders", getLocalBounds(), juce::Justification::centred);
    }
}

void FaderBlock::resized()
{
    const auto w = getWidth() / (float) numFaders;
    for (int f = 0; f < numFaders; ++f)
    {
        faders[f]->setVisible (inUse);
        faders[f]->setBounds ((int) (f * w), getHeight() / 6, juce::jmax (1, (int) w - 1), getHeight() * 2 / 3);
    }
}
