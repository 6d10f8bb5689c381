/*
 * Reads the layout file into three parallel per-fader lists (kind, title number and console order)
 * and maps a view position under the current bank to the fader shown there. readLayout fills the
 * lists and then ranks the order. faderAtViewPosition looks up a rank. The panels reach both
 * through parseConfigFile and their rebuilds.
 */
#include "FaderPanelLayout.h"

#include "common/BoundedJsonReader.h"
#include "engine/PluginProcessor.h"

#include <algorithm>

namespace
{
// A layout never holds more faders than the console has channels; a larger
// file is cut there rather than read without bound.
constexpr int maxLayoutFaders = PluginProcessor::maxChannels;
}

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

    // An empty path gives a void var, whose lookups find no blocks, so all three lists stay empty.
    const auto root = processor.mixConfigPath.isNotEmpty() ? BoundedJsonReader::readObject (juce::File (processor.mixConfigPath))
                                                           : juce::var();
    if (const auto* blocks = root.getProperty ("blocks", {}).getArray())
    {
        // The cap counts faders across all blocks, so a later block may be cut part way through.
        for (int h = 0; h < blocks->size() && faderTypes.size() < maxLayoutFaders; ++h)
        {
            const auto& block = blocks->getReference (h);
            const int position = (int) block.getProperty ("position", 0);
            const auto* faders = block.getProperty ("faders", {}).getArray();
            if (faders == nullptr)
                continue;

            for (int i = 0; i < faders->size() && faderTypes.size() < maxLayoutFaders; ++i)
            {
                const auto& fader = faders->getReference (i);
                faderTypes.add ((int) fader.getProperty ("type", 0));
                titles.add ((int) fader.getProperty ("title", 0));

                // A fader's console slot is its block's position times eight plus its index in the
                // block: block position 2, fader 3 gives slot 19.
                const int slot = position * 8 + i;
                const int index = h * 8 + i;
                if (index < faderOrder.size())
                    faderOrder.set (index, slot);
                else
                    faderOrder.add (slot);
            }
        }
    }

    findOrderOfPos();
}

void FaderPanelLayout::findOrderOfPos()
{
    // Replaces each slot by its rank among all slots, so distinct slots are numbered from 0 in
    // console order: slots {19, 3, 8} become {2, 0, 1}. Equal slots get the same rank.
    std::vector<int> sorted (faderOrder.begin(), faderOrder.end());
    std::sort (sorted.begin(), sorted.end());
    for (auto& entry : faderOrder)
        entry = (int) (std::lower_bound (sorted.begin(), sorted.end(), entry) - sorted.begin());
}

int FaderPanelLayout::faderAtViewPosition (int position, int stripCount) const
{
    // Ranks are paged eight per bank: bank 1, position 2 asks for rank 10. The first fader with
    // that rank wins, and one with no strip counts as empty.
    const int rank = (int) processor.bank * 8 + position;
    const int k = faderOrder.indexOf (rank);
    return k >= 0 && k < stripCount ? k : -1;
}
