#include "FaderPanelLayout.h"

#include "common/BoundedJsonReader.h"
#include "engine/PluginProcessor.h"

#include <algorithm>

FaderPanelLayout::FaderPanelLayout (PluginProcessor& p, juce::AudioProcessorValueTreeState& tree)
    : juce::AudioProcessorEditor (p), processor (p), parameters (tree)
{
}

void FaderPanelLayout::parseConfigFile()
{
    readLayout (faderTitles);
    rebuildMixView();
}

void FaderPanelLayout::readLayout (juce::Array<int>& titles)
{
    faderTypes.clearQuick();
    titles.clearQuick();
    faderOrder.clearQuick();

    // Block h's fader i is channel 8h + i, as Corvala numbers them; the
    // channels of an empty block get no fader and no rank.
    const auto root = processor.mixConfigPath.isNotEmpty() ? BoundedJsonReader::readObject (juce::File (processor.mixConfigPath))
                                                           : juce::var();
    ConsoleConfiguration::forEachLayoutFader (root, [&] (int channel, const juce::var& block, const juce::var& fader)
    {
        while (faderTypes.size() < channel)
        {
            faderTypes.add (0);
            titles.add (0);
            faderOrder.add (noRank);
        }
        faderTypes.set (channel, (int) fader.getProperty ("type", 0));
        titles.set (channel, (int) fader.getProperty ("title", 0));
        faderOrder.set (channel, (int) block.getProperty ("position", 0) * 8 + channel % 8);
    });

    findOrderOfPos();
}

void FaderPanelLayout::findOrderOfPos()
{
    std::vector<int> sorted;
    for (auto slot : faderOrder)
        if (slot != noRank)
            sorted.push_back (slot);
    std::sort (sorted.begin(), sorted.end());

    for (auto& entry : faderOrder)
        if (entry != noRank)
            entry = (int) (std::lower_bound (sorted.begin(), sorted.end(), entry) - sorted.begin());
}

int FaderPanelLayout::faderAtViewPosition (int position, int stripCount) const
{
    const int rank = (int) processor.bank * 8 + position;
    const int k = faderOrder.indexOf (rank);
    return k >= 0 && k < stripCount ? k : -1;
}
