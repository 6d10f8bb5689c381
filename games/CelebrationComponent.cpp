/*
 * Draws each frame from the frame counter alone at 60 frames per second: a dark fill, then the
 * emblem, 0.6 of the width square, centred on a circle of radius 0.12 of the width about the
 * middle.
 */
#include "CelebrationComponent.h"
#include "common/Emblem.h"

#include <cmath>

CelebrationComponent::CelebrationComponent()
{
    setInterceptsMouseClicks (false, false);
    setFramesPerSecond (60);
}

void CelebrationComponent::paint (juce::Graphics& g) { paintFrame (g, getFrameCounter()); }

void CelebrationComponent::paintFrame (juce::Graphics& g, int frame) const
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (0xff222222));

    const auto theta = (double) frame * 0.04;
    const int r = 3 * w / 25, half = 3 * w / 10;
    const auto& picture = corvala::emblemImage (1000, 984);
    // Without a valid emblem only the fill is drawn.
    if (! picture.isValid() || half <= 0)
        return;

    const auto x = (float) (w / 2 + r * std::sin (theta) - half);
    const auto y = (float) (h / 2 + r * std::cos (theta) - half);
    g.setOpacity (1.0f);
    g.drawImage (picture, { x, y, (float) (2 * half), (float) (2 * half) }, juce::RectanglePlacement::stretchToFit);
}
