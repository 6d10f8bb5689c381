#include "mixview/MixArtwork.h"

namespace
{
juce::Image drawQuestionMark()
{
    constexpr int size = 296;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);

    // A hook: the upper arc, then down and in to a short stem; a round dot below.
    juce::Path hook;
    hook.addCentredArc (148.0f, 92.0f, 62.0f, 58.0f, 0.0f, -1.4f, 2.3f, true);
    hook.quadraticTo (148.0f, 158.0f, 148.0f, 196.0f);
    g.strokePath (hook, juce::PathStrokeType (34.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.fillEllipse (128.0f, 230.0f, 40.0f, 40.0f);
    return image;
}

juce::Image drawGlobe()
{
    constexpr int size = 195;
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);

    const auto c = size * 0.5f;
    const auto r = c - 8.0f;
    const juce::PathStrokeType line (9.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path globe;
    globe.addEllipse (c - r, c - r, 2.0f * r, 2.0f * r);
    globe.addEllipse (c - 0.42f * r, c - r, 0.84f * r, 2.0f * r);          // meridians
    globe.startNewSubPath (c, c - r);
    globe.lineTo (c, c + r);
    globe.startNewSubPath (c - r, c);                                         // equator
    globe.lineTo (c + r, c);
    for (auto k : { -0.55f, 0.55f })                                          // parallels
    {
        const auto y = c + k * r;
        const auto half = r * std::sqrt (1.0f - k * k);
        globe.startNewSubPath (c - half, y);
        globe.lineTo (c + half, y);
    }
    g.strokePath (globe, line);
    return image;
}
} // namespace

namespace MixArtwork
{
const juce::Image& questionMark()
{
    static const juce::Image image = drawQuestionMark();
    return image;
}

const juce::Image& globe()
{
    static const juce::Image image = drawGlobe();
    return image;
}
} // namespace MixArtwork
