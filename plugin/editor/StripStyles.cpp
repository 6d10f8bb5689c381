/*
 * Draws the strips' faders and labels. FaderScale turns a value in dB below the top into a
 * position, interpolating linearly between eleven marks whose positions depend on the console type
 * and strip kind. SliderLookAndFeel reads the atomic mode to choose which channel position drives
 * the cap, maps it through the scale and draws the track, shadow, cap, group line and link badge,
 * all scaled by unitWidth. loadScale has to run before painting so that the slopes and positions
 * agree. LabelLookAndFeel draws fitted label text, at half alpha when the label is disabled.
 */
#include "StripStyles.h"

#include "EditorArtwork.h"

namespace
{
using Row = std::array<float, FaderScale::marks>;

constexpr Row type0Row { 16.3f, 46.25f, 73.5f, 97.5f, 124.5f, 151.0f, 176.0f, 193.5f, 210.5f, 250.0f, 275.0f };
constexpr Row otherTypesRow { 20.8247f, 51.269f, 82.3f, 115.658f, 149.39f, 179.53f, 213.782f, 235.996f, 256.04f, 274.658f, 275.0f };
constexpr Row type7LargeRow { 14.348f, 40.652f, 71.739f, 105.218f, 133.913f, 167.391f, 181.0f, 196.087f, 222.391f, 241.521f, 263.043f };
constexpr Row type7SmallRow { 9.589f, 23.014f, 36.438f, 53.699f, 67.123f, 84.384f, 92.5f, 101.644f, 113.151f, 124.657f, 145.0f };
// Evenly spaced at 15 units per mark while the dB marks are not, so the master's slopes go from 3
// units per dB down to 15/41 on the last segment.
constexpr Row type7MasterRow { 0.0f, 15.0f, 30.0f, 45.0f, 60.0f, 75.0f, 90.0f, 105.0f, 120.0f, 135.0f, 150.0f };

// groupColour indexes this table with channels 1–8.
constexpr std::array<juce::uint32, 8> groupColours { 0xffffd900, 0xffffa21f, 0xffff790d, 0xffff5205,
                                                     0xffff0000, 0xffeb0063, 0xffa9006f, 0xff78007a };
} // namespace

void FaderScale::load (int consoleType, int stripKind)
{
    // The dB marks are reset on every load, so the slopes are always computed against these marks.
    dbMarks = { 0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f, 40.0f, 60.0f, 101.0f };

    if (consoleType == 0)
        markPositions = type0Row;
    else if (consoleType != 7)
        markPositions = otherTypesRow;
    else if (stripKind == SliderLookAndFeel::largeStrip)
        markPositions = type7LargeRow;
    else if (stripKind == SliderLookAndFeel::smallStrip)
        markPositions = type7SmallRow;
    else if (stripKind == SliderLookAndFeel::masterFader)
        markPositions = type7MasterRow;

    // Slope of segment i in units per dB: for type 0 the first segment is (46.25 − 16.3) / 5 =
    // 5.99.
    for (size_t i = 0; i < markSlopes.size(); ++i)
        markSlopes[i] = (markPositions[i + 1] - markPositions[i]) / (dbMarks[i + 1] - dbMarks[i]);
}

float FaderScale::positionOf (float db) const noexcept
{
    // Anything up to 1 dB, negative values included, sits on the first mark.
    if (db <= dbMarks[0] + 1.0f)
        return markPositions[0];

    // Starts at the last segment, so values past the 60 dB mark extrapolate along it. For type 0,
    // positionOf(12) finds segment 2 with slope (97.5 − 73.5) / 5 = 4.8 and returns 2 × 4.8 + 73.5
    // = 83.1.
    size_t segment = markSlopes.size() - 1;
    for (size_t i = 0; i + 1 < markSlopes.size(); ++i)
    {
        if (db <= dbMarks[i + 1])
        {
            segment = i;
            break;
        }
    }
    return (db - dbMarks[segment]) * markSlopes[segment] + markPositions[segment];
}

//==============================================================================
SliderLookAndFeel::SliderLookAndFeel()
    : linkPicture (EditorArtwork::linkBadge()),
      largeCapPicture (EditorArtwork::largeCap()),
      smallCapPicture (EditorArtwork::smallCap()),
      shadowPicture (EditorArtwork::capShadow())
{
}

juce::Colour SliderLookAndFeel::groupColour (int channelIndex) noexcept
{
    // Any channel outside 1–8, channel 0 included, gets transparent black, so its group line and
    // badge do not show.
    if (channelIndex >= 1 && channelIndex <= 8)
        return juce::Colour (groupColours[(size_t) channelIndex - 1]);
    return juce::Colours::transparentBlack;
}

float SliderLookAndFeel::capScalePosition (float sliderPos) const noexcept
{
    // Modes 0, 1 and 5 follow the console position, and 2, 3 and 6 follow the DAW position. Both
    // positions are stored in tenths of a dB.
    switch (mode.load (std::memory_order_acquire))
    {
        case 0: case 1: case 5:
            return scale.positionOf ((float) consolePosition.load (std::memory_order_acquire) / 10.0f);
        case 2: case 3: case 6:
            return scale.positionOf ((float) dawPosition.load (std::memory_order_acquire) / 10.0f);
        case 7:
        {
            // Mode 7 adds the trim to the DAW position, clamps the sum to 100..1050 and removes
            // the offset of 100. DAW 500 plus trim 200 gives 700, which maps to 60 dB.
            const int sum = juce::jlimit (100, 1050, dawPosition.load (std::memory_order_acquire) + dawTrim.load (std::memory_order_acquire));
            return scale.positionOf ((float) (sum - 100) / 10.0f);
        }
        default:
            return sliderPos;
    }
}

void SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos + 50.0f, maxSliderPos - 50.0f, style, slider);
}

void SliderLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float,
                                                    float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    g.setColour (mixOn ? juce::Colours::black : juce::Colours::darkgrey);
    // The track is centred at 40% of the unit width for small faders and at half otherwise,
    // matching the cap's centre in the thumb.
    const float centreX = (float) x + (smallFader ? 0.4f : 0.5f) * unitWidth;
    const float trackWidth = 6.0f * (float) width / 50.0f;
    // The track is inset by 15/311 of the height at the top and at the bottom.
    g.fillRoundedRectangle (centreX - trackWidth / 2.0f, (float) (y + 15 * height / 311),
                            trackWidth, (float) (height - 30 * height / 311), (float) width / 10.0f);
}

void SliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int height, float sliderPos,
                                               float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    const float w = unitWidth;
    const float H = (float) height;
    // One scale unit is unitWidth/50 pixels, so with the default unitWidth of 50 one unit is one
    // pixel.
    const float y = capScalePosition (sliderPos) * w / 50.0f;

    const float capWidth = smallFader ? w / 3.0f : w / 2.0f;
    const float centre = smallFader ? 0.4f * w : 0.5f * w;
    const float k = smallFader ? 1.3f : 1.15f;
    const float halfTravel = (float) (height / 2);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (0.9f);
        // Moves the shadow by up to 5 pixels, in proportion to the cap's distance from mid-travel,
        // and the guard avoids dividing by zero height. With height 300 and y = 75, the shift is
        // −2.5 and the shadow is drawn 2.5 pixels lower.
        const float shift = halfTravel > 0.0f ? 5.0f * (y - halfTravel) / halfTravel : 0.0f;
        g.drawImage (shadowPicture, { centre - w / (2.0f * k), y - H / 20.0f - shift, w / k, 8.0f * w / 5.0f },
                     juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (capOpacity);
        g.drawImage (smallFader ? smallCapPicture : largeCapPicture, { centre - capWidth / 2.0f, y, capWidth, w },
                     juce::RectanglePlacement::centred);
    }

    const int channelIndex = channel;
    if (groupOn.load (std::memory_order_acquire))
    {
        // Large caps inset the group line by 2/311 of the height, truncated to whole pixels, at
        // each end.
        const float d = smallFader ? 0.0f : (float) (int) (2.0f * H / 311.0f);
        g.setColour (groupColour (channelIndex));
        g.drawLine (centre - capWidth / 2.0f + d, y + w / 2.0f, centre + capWidth / 2.0f - d, y + w / 2.0f, 4.0f * H / 311.0f);
    }

    if (linkOn.load (std::memory_order_acquire))
    {
        // The badge is a square two thirds of the cap width on small faders and half on large
        // ones, centred on the cap's middle.
        const float size = smallFader ? capWidth / 1.5f : capWidth / 2.0f;
        const juce::Rectangle<float> square (centre - size / 2.0f, y + w / 2.0f - size / 2.0f, size, size);
        g.setColour (groupColour (channelIndex));
        g.drawImage (linkPicture, square, juce::RectanglePlacement::centred);
        auto font = g.getCurrentFont();
        font.setHeight (0.9f * size);
        g.setFont (font);
        g.drawText ("L", square, juce::Justification::centred, true);
        g.drawRoundedRectangle (square, size / 2.0f, 1.0f);
    }
}

//==============================================================================
void LabelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds();
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const bool enabled = label.isEnabled();
    if (! label.isBeingEdited())
    {
        const float alpha = enabled ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        // The line limit grows with font size: a 14-pixel font allows (int) 6.02 = 6 lines.
        g.drawFittedText (label.getText(), bounds, label.getJustificationType(),
                          (int) (0.43f * font.getHeight()), label.getMinimumHorizontalScale());
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (enabled)
    {
        // A disabled label being edited keeps the background colour here, so its outline blends
        // in.
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (bounds);
}
