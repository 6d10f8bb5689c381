/*
 * Builds one large strip and one link button per console channel. On each rebuild it hides them
 * all, then shows only the faders the layout ranks into the current bank's view, with their
 * number, kind and link state. resized places the same faders side by side by view position, so
 * both steps must agree through faderAtViewPosition.
 */
#include "LargeFaderPanel.h"

#include "EditorArtwork.h"
#include "engine/PluginProcessor.h"

LargeFaderPanel::LargeFaderPanel (PluginProcessor& p, juce::AudioProcessorValueTreeState& tree)
    : FaderPanelLayout (p, tree)
{
}

LargeFaderPanel::~LargeFaderPanel()
{
    // Detaches the strips and buttons before the owned arrays delete them.
    removeAllChildren();
}

void LargeFaderPanel::loadLinkImages()
{
    linkOffImage = EditorArtwork::linkOffButton();
    linkOnImage = EditorArtwork::linkOnButton();
}

void LargeFaderPanel::initializeObjects()
{
    for (int i = 0; i < (int) processor.systemSize; ++i)
    {
        auto* strip = largeStrips.add (new LargeFaderStrip (i));
        addChildComponent (strip);

        strip->onModeSelected = [this, i] (int mode)
        {
            auto& command = processor.commandRegister;
            command.value = (uint8_t) mode;
            // Panel types 0 and 1 number channels from 1; the others number them from 0.
            command.channel = (uint8_t) (panelQuonType == 0 || panelQuonType == 1 ? i + 1 : i);
            command.command = 98;
        };
        strip->onTitleChanged = [this, i] (juce::String text)
        {
            auto& titles = processor.labelTitles;
            // Pads the list with empty titles so the set lands at index i rather than being
            // appended at the end.
            while (titles.size() < i + 1)
                titles.add ({});
            titles.set (i, text);
        };

        auto* button = linkButtons.add (new juce::ImageButton (juce::String (i)));
        button->setComponentID ("L" + juce::String (i + 1));
        button->setImages (true, true, true, linkOffImage, 1.0f, {}, linkOffImage, 1.0f, {}, linkOffImage, 1.0f, {});
        button->onClick = [this, i]
        {
            processor.toggleLink (i);   // both flags, both change flags, two passes
            // Rebuilding redraws the button with the picture for its new link flag.
            rebuildMixView();
        };
        addChildComponent (button);
    }
}

void LargeFaderPanel::parseConfigFile()
{
    readLayout (faderTitles);
    rebuildMixView();
}

void LargeFaderPanel::refreshTitles()
{
    for (auto* strip : largeStrips)
        strip->titleLabel.setText (processor.labelTitles[strip->channel], juce::dontSendNotification);
}

void LargeFaderPanel::rebuildMixView()
{
    // Everything starts hidden, so strips outside the view or without a layout entry stay hidden.
    for (int c = 0; c < largeStrips.size(); ++c)
    {
        linkButtons[c]->setVisible (false);
        largeStrips[c]->setVisible (false);
    }
    refreshTitles();

    const int type = (int) processor.consoleType.load();
    for (int b = 0; b < (int) processor.viewSize; ++b)
    {
        const int k = faderAtViewPosition (b, largeStrips.size());
        if (k < 0)
            continue;

        auto* strip = largeStrips[k];
        const int faderType = faderTypes[k];
        strip->setVisible (true);
        strip->faderType = faderType;
        strip->numberLabel.setText (juce::String (faderTitles[k]), juce::dontSendNotification);

        juce::String typeText;
        // Kind 2 reads VCA on console types 0, 1 and 7 and GRP on the others; kinds without a case
        // get no type text.
        if (faderType == 2)
            typeText = (type == 0 || type == 1 || type == 7) ? "VCA" : "GRP";
        else if (faderType == 3)
            typeText = "MST";
        else if (faderType == 4)
            typeText = "PVCA";
        strip->typeLabel.setText (typeText, juce::dontSendNotification);

        // Kinds 0 and 5 hold a place in the view but show nothing there.
        if (faderType == 0 || faderType == 5)
            strip->setVisible (false);

        // Link buttons are considered only on kind 1 faders at even view positions, the first
        // strip of a pair, and never on console type 0. A mapped fader's button stays hidden but
        // is still brought forward.
        if (faderType == 1 && b % 2 == 0 && type != 0)
        {
            auto* button = linkButtons[k];
            if (processor.mapFlags[(size_t) k] == 0)
            {
                const auto& picture = processor.linkFlag[(size_t) k] != 0 ? linkOnImage : linkOffImage;
                button->setImages (true, true, true, picture, 0.3f, {}, picture, 0.3f, {}, picture, 0.3f, {});
                // Shown for an unmapped input pair whose partner is in view.
                button->setVisible (b + 1 < (int) processor.viewSize);
            }
            button->toFront (false);
        }

        // The strip's fonts and label placement depend on faderType, which was set just above.
        strip->resized();
    }

    resized();
}

void LargeFaderPanel::enableObjects (bool on)
{
    for (auto* strip : largeStrips)
        strip->setMixOn (on);

    if (processor.consoleType.load() == 0)
        for (auto* button : linkButtons)
            button->setEnabled (on);

    resized();
}

void LargeFaderPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffcccccc));
}

void LargeFaderPanel::resized()
{
    const float W = (float) getWidth();
    const float H = (float) getHeight();
    const int view = juce::jmax (1, (int) processor.viewSize);
    // The width is split evenly: W 800 and a view of 8 give d 100. Position 3 then gets x 299 and
    // width 102, overlapping each neighbour by a pixel.
    const float d = W / (float) view;

    for (int i = 0; i < view; ++i)
    {
        const int k = faderAtViewPosition (i, largeStrips.size());
        if (k < 0)
            continue;

        largeStrips[k]->setBounds ((int) ((float) i * d - 1.0f), 0, (int) (2.0f + d), (int) H);
        // The link button is a square 16/462 of the height, centred on the strip's right edge.
        linkButtons[k]->setBounds ((int) ((float) (i + 1) * d - 8.0f * H / 462.0f), (int) (H - 385.0f * H / 462.0f),
                                   (int) (16.0f * H / 462.0f), (int) (16.0f * H / 462.0f));
    }

    refreshTitles();
}
