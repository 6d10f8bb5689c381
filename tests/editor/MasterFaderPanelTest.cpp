#include <gtest/gtest.h>

#include "editor/MasterFaderPanel.h"
#include "support/PngSnapshot.h"

// The compressor's meter of the type-7 master section, drawn at five times its
// size in the window (80 x 64) so that its parts are several pixels wide.
TEST (CompressorMeter, HousingBandHidesTheFacesLowerEdgeAndTheNeedlesFoot)
{
    Compressor meter;
    const int w = 400, h = 320;
    const auto image = testsupport::renderToPng (meter, w, h, "editor", "compressor-meter");
    const juce::Colour housing (0xff111111);

    // The band (0, 12w/20, w, 4w/20): the face reaches down to 13w/20 and the needle
    // starts at 14w/20, both under it.
    const int bandTop = 12 * w / 20, bandBottom = 16 * w / 20;
    for (int y = bandTop; y < juce::jmin (h, bandBottom); y += 4)
        for (int x = 0; x < w; x += 4)
            ASSERT_EQ (image.getPixelAt (x, y), housing) << x << ", " << y;

    // Right above it the face and the needle still show.
    int faceAbove = 0, needleAbove = 0;
    for (int x = w / 20 + 2; x < 19 * w / 20 - 2; ++x)
        faceAbove += image.getPixelAt (x, bandTop - 3) != housing ? 1 : 0;
    for (int y = bandTop - 40; y < bandTop; ++y)
        for (int x = w / 2; x < w / 2 + 60; ++x)
            needleAbove += image.getPixelAt (x, y).getRed() > 0xc0 && image.getPixelAt (x, y).getGreen() < 0x40 ? 1 : 0;
    EXPECT_GT (faceAbove, w / 2);
    EXPECT_GT (needleAbove, 20);
}
