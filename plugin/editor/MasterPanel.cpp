/*
 * Lays out the left column and turns button presses into bank and view changes, which the editor
 * applies.
 */
#include "MasterPanel.h"

#include "EditorArtwork.h"
#include "engine/PluginProcessor.h"

MasterPanelComponent::MasterPanelComponent (PluginProcessor& p, juce::AudioProcessorValueTreeState&)
    : juce::AudioProcessorEditor (p), background (EditorArtwork::masterBackground()), processor (p)
{
    addAndMakeVisible (globalModeButtons);
    globalModeButtons.onButtonClicked = [this] (int group, int index) { clicked (group, index); };
    // Hidden until the editor's console type step shows it for type 7.
    addChildComponent (smallFaderButtons);
}

void MasterPanelComponent::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void MasterPanelComponent::resized()
{
    const auto w = getWidth();
    const auto u = (float) w / 110.0f;
    // On type 7 the small-fader group takes the top, so the global buttons move down by 215 units
    // of width/110.
    const int top = panelQuonType == 7 ? (int) (215.0f * u) : 0;
    globalModeButtons.setBounds (0, top + (int) (200.0f * u), w, (int) (150.0f * u));
    smallFaderButtons.setBounds (0, (int) (20.0f * u), w, (int) (190.0f * u));
}

void MasterPanelComponent::clicked (int group, int index)
{
    auto& p = processor;
    if (group == 2)
    {
        // Bank changes are only requested here; the editor's timer applies requestedBank while the
        // connection runs. Index 3 goes to the last full view: 48 channels with a view of 16 give
        // bank 4.
        if (index == 0)
            requestedBank = 0;
        else if (index == 1 && p.bank > 0)
            requestedBank = p.bank - 1;
        else if (index == 2 && p.viewSize + 8 * p.bank < p.systemSize)
            requestedBank = p.bank + 1;
        else if (index == 3 && p.viewSize + 8 * p.bank < p.systemSize)
            requestedBank = (p.systemSize - p.viewSize) / 8;
    }
    else if (group == 3 && index >= 0 && index <= 3)
    {
        p.viewSize = (uint8_t) (8 * (index + 1));
        // Steps the bank down until the larger view fits: 32 channels at bank 2 with a view of 32
        // end at bank 0.
        while (p.viewSize + 8 * p.bank > p.systemSize && p.bank > 0)
            --p.bank;
        requestedBank = p.bank;
        jassert (onViewChanged != nullptr);
        if (onViewChanged)
            onViewChanged();
    }
    else
    {
        updateButtons();
    }
}

void MasterPanelComponent::updateButtons()
{
    ++buttonUpdates;
    repaint();
}
