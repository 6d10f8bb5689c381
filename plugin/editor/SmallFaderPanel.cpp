/*
 * Lays out the small-fader row with one strip per channel of the system. A strip is shown only
 * when its view slot holds a fader of type 1, and the master fader spans the eight-wide column of
 * the first slot that holds any other type. initializeObjects must run before rebuildMixView and
 * resized, because both index smallStrips through faderAtViewPosition. rebuildMixView picks the
 * master's column and visibility, then resized places every piece. A mode picked on a strip is
 * written into the processor's command register as command 100.
 */
#include "SmallFaderPanel.h"

#include "engine/PluginProcessor.h"

SmallFaderPanel::SmallFaderPanel (PluginProcessor& p, juce::AudioProcessorValueTreeState& tree)
    : FaderPanelLayout (p, tree), masterFader (p, tree)
{
    addAndMakeVisible (masterFader);
}

SmallFaderPanel::~SmallFaderPanel()
{
    removeAllChildren();
}

void SmallFaderPanel::initializeObjects()
{
    for (int i = 0; i < (int) processor.systemSize; ++i)
    {
        auto* strip = smallStrips.add (new SmallFaderStrip (i));
        addChildComponent (strip);
        strip->onModeSelected = [this, i] (int mode)
        {
            auto& command = processor.commandRegister;
            command.value = (uint8_t) mode;
            // The register's channel is 1-based, so strip 0 writes channel 1.
            command.channel = (uint8_t) (i + 1);
            command.command = 100;
        };
    }
}

void SmallFaderPanel::rebuildMixView()
{
    for (auto* strip : smallStrips)
        strip->setVisible (false);

    bool anyOther = false;
    for (int b = 0; b < (int) processor.viewSize; ++b)
    {
        // A negative index means no strip sits at this view slot.
        const int k = faderAtViewPosition (b, smallStrips.size());
        if (k < 0)
            continue;

        auto* strip = smallStrips[k];
        strip->faderType = faderTypes[k];
        strip->setVisible (strip->faderType == 1);
        if (strip->faderType != 1 && ! anyOther)
        {
            anyOther = true;
            // Rounds down to the start of its block of eight: k = 13 gives 8.
            masterColumnStart = k / 8 * 8;
        }
    }

    masterFader.setVisible (anyOther);
    resized();
}

void SmallFaderPanel::enableObjects (bool on)
{
    for (auto* strip : smallStrips)
        strip->setMixOn (on);
    resized();
}

void SmallFaderPanel::resized()
{
    // jmax keeps the width division off zero when the view size is 0.
    const int view = juce::jmax (1, (int) processor.viewSize);
    const float w = (float) getWidth() / (float) view;

    for (int i = 0; i < view; ++i)
    {
        const int k = faderAtViewPosition (i, smallStrips.size());
        if (k >= 0)
            smallStrips[k]->setBounds ((int) ((float) i * w), 0, (int) w, getHeight());
    }

    // The master covers eight view columns, starting at masterColumnStart.
    masterFader.setBounds ((int) ((float) masterColumnStart * w), 0, (int) (8.0f * w), getHeight());
}
