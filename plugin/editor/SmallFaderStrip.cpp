/*
 * Updates and draws one small strip. Channel-state properties go either into the base strip's
 * stores or, for the automation-control word, into nine atomic indicator flags. The property
 * handler stores these flags with release ordering, and paint loads them with acquire ordering.
 * resized sizes the cut button, mode selector, fader and readout in proportion to the strip
 * height, on a 150-unit-tall grid.
 */
#include "SmallFaderStrip.h"

#include "EditorArtwork.h"
#include "engine/ChannelStateTree.h"

SmallFaderStrip::SmallFaderStrip (int channelIndex) : SliderStrip (channelIndex)
{
    for (auto& indicator : indicators)
        indicator.store (false);

    faderStyle.stripKind = SliderLookAndFeel::smallStrip;
    faderStyle.smallFader = true;
    cutButton.smallLook = true;
    cutButton.repaint();
    background = EditorArtwork::smallStripBackground();
}

int SmallFaderStrip::indicatorRow (int index) noexcept
{
    // Valid for 0..indicatorCount-1 only, with no bounds check. Indicators 7 and 8 take the top
    // two rows, 6 takes row 2 and 0–5 take rows 3–8.
    static constexpr int rows[indicatorCount] = { 3, 4, 5, 6, 7, 8, 2, 0, 1 };
    return rows[index];
}

void SmallFaderStrip::updateProcessorData (const juce::String& property, int value)
{
    namespace id = ChannelStateTree;

    if (property == id::smallLevelValue.toString())
        storeLevel (value, faderStyle.consolePosition);
    else if (property == id::smallAutoMode.toString())
        storeMode (value);
    else if (property == id::smallCutState.toString())
        storeCut (value);
    else if (property == id::autoControlState.toString())
    {
        // Bit i of the word drives indicator i: a value of 5 (binary 101) lights indicators 0 and
        // 2.
        for (int i = 0; i < indicatorCount; ++i)
            indicators[(size_t) i].store (((value >> i) & 1) != 0, std::memory_order_release);
        levelChanged.store (true, std::memory_order_release);
    }
    else
        routeGroupAndLink (property, value);
}

void SmallFaderStrip::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    // Strips of any fader type other than 1 paint nothing beyond the opacity setting.
    if (faderType != 1)
        return;

    const float W = (float) getWidth();
    const float H = (float) getHeight();
    g.drawImage (background, { W, H }, juce::RectanglePlacement::stretchToFit);

    for (int i = 0; i < indicatorCount; ++i)
    {
        const bool on = indicators[(size_t) i].load (std::memory_order_acquire);
        g.setColour (on ? (mixOn ? juce::Colours::white : juce::Colour (0x99ffffff))
                        : (mixOn ? juce::Colours::black : juce::Colours::darkgrey));
        // Squares a fifth of the width wide, at 70% across, with rows W/3 apart starting a quarter
        // of the way down. With W = 30 and H = 150, row 2 sits at y = 20 + 37.5 = 57.5.
        const juce::Rectangle<float> box (0.7f * W, (float) indicatorRow (i) * W / 3.0f + H / 4.0f, W / 5.0f, W / 5.0f);
        // The two top-row indicators are square, and the rest have rounded corners.
        if (i >= 7)
            g.fillRect (box);
        else
            g.fillRoundedRectangle (box, W / 10.0f);
    }
}

void SmallFaderStrip::resized()
{
    const float W = (float) getWidth();
    const float H = (float) getHeight();
    // u is one unit of a 150-unit-tall strip, and t is the 20-unit width of the cut button and
    // selector.
    const float u = H / 150.0f;
    const float t = 20.0f * u;
    const auto box = [] (float x, float y, float w, float h) { return juce::Rectangle<int> ((int) x, (int) y, (int) w, (int) h); };

    faderStyle.unitWidth = W;
    readout.setFont (juce::Font (8.0f * u, juce::Font::bold));
    cutButton.setBounds (box ((W - t) / 2.0f, 3.0f * u, t, 12.0f * u));
    selector.setBounds (box ((W - t) / 2.0f, 17.0f * u, t, 2.0f * t / 3.0f));
    fader.setBounds (box (0.0f, 25.0f * u, W, 115.0f * u));
    readout.setBounds (box (0.0f, H - 12.0f * u, W, 18.0f * u));
}
