#include "setup/StatusArtwork.h"

namespace
{
constexpr int lampSize = 282;

// A lamp lit from the upper left: a dark bezel, a body shaded from the lamp's
// colour to a darker rim, and a soft highlight near the top.
juce::Image drawLamp (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, lampSize, lampSize, true);
    juce::Graphics g (image);
    const auto full = juce::Rectangle<float> (0.0f, 0.0f, (float) lampSize, (float) lampSize);

    const auto bezel = full.reduced (4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5a), bezel.getX(), bezel.getY(),
                                             juce::Colour (0xff101010), bezel.getRight(), bezel.getBottom(), false));
    g.fillEllipse (bezel);

    const auto body = bezel.reduced (bezel.getWidth() * 0.07f);
    juce::ColourGradient shade (colour.brighter (0.5f), body.getX() + body.getWidth() * 0.38f, body.getY() + body.getHeight() * 0.35f,
                                colour.darker (0.9f), body.getRight(), body.getBottom(), true);
    shade.addColour (0.55, colour);
    g.setGradientFill (shade);
    g.fillEllipse (body);

    const auto gloss = juce::Rectangle<float> (body.getX() + body.getWidth() * 0.2f, body.getY() + body.getHeight() * 0.06f,
                                               body.getWidth() * 0.6f, body.getHeight() * 0.4f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.75f), gloss.getCentreX(), gloss.getY(),
                                             juce::Colours::white.withAlpha (0.0f), gloss.getCentreX(), gloss.getBottom(), false));
    g.fillEllipse (gloss);
    return image;
}
} // namespace

namespace StatusArtwork
{
juce::Image greenLamp()
{
    static const juce::Image image = drawLamp (juce::Colour (0xff2fc43a));
    return image;
}

juce::Image greyLamp()
{
    static const juce::Image image = drawLamp (juce::Colour (0xff7c7c7c));
    return image;
}

juce::Image orangeLamp()
{
    static const juce::Image image = drawLamp (juce::Colour (0xffffa500));
    return image;
}
} // namespace StatusArtwork
