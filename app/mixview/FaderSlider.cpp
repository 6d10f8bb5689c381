#include "mixview/FaderSlider.h"

FaderSlider::FaderSlider (int strip) : stripIndex (strip)
{
    setInterceptsMouseClicks (false, false);
    updateColours (0);
}

void FaderSlider::updateColours (int)
{
    static const juce::uint32 palettes[][4] = {
        { 0xFFE4E4E4, 0xFF8F8F8F, 0xFFFFFF9B, 0xFFFFFF9B },
        { 0xFF00E400, 0xFF268F26, 0xFFFFFFFF, 0xFFFFFFFF },
        { 0xFF028DFF, 0xFF0063B5, 0xFFFFFF9B, 0xFFFFFF9B },
    };
    const auto& palette = palettes[colourScheme == 0 ? 0 : (colourScheme == 3 ? 2 : 1)];
    for (int i = 0; i < 4; ++i)
        colours[i] = juce::Colour (palette[i]);
    repaint();
}

void FaderSlider::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRect (area);

    // READ plays the DAW back, so the bar shows the DAW's level unless told otherwise.
    const auto isRead = (automationMode & 15) == 2;
    const auto shown = juce::jlimit (0.0f, 100.0f, isRead && ! readShowsConsole ? dawLevel : level);
    const auto barHeight = area.getHeight() * shown / 100.0f;
    g.setColour (colours[(stripIndex & 1) != 0 ? 1 : 0]);
    g.fillRect (area.withTop (area.getBottom() - barHeight));

    if (markerVisible)
    {
        const auto y = area.getBottom() - area.getHeight() * juce::jlimit (0.0f, 100.0f, dawLevel) / 100.0f;
        g.setColour (colours[2]);
        g.drawHorizontalLine ((int) y, area.getX(), area.getRight());
    }

    if (highlighted && (groupDisplay != 0 || linkDisplay != 0))
    {
        g.setColour (colours[3]);
        g.drawRect (area, 1.0f);
    }
}
