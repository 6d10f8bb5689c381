#include <gtest/gtest.h>

#include "maintenance/MaintenanceArtwork.h"
#include "mixcomputer/MixComputerArtwork.h"
#include "mixview/MixArtwork.h"
#include "support/PngSnapshot.h"

#include <cstdlib>

// The scene panel's LOAD picture, the mix computer's file icon and the drop
// zone's folder are one drawing in their own colours; the drop zone's adds
// only its arrow.
TEST (FolderPicture, ThreeFoldersShareOneDrawing)
{
    const auto& load = MixArtwork::openFolder();
    const auto& file = MixComputerArtwork::fileIcon();
    const auto drop = MaintenanceArtwork::folderImage();
    testsupport::savePng (load, "common", "folder-load");
    testsupport::savePng (file, "common", "folder-file-icon");
    testsupport::savePng (drop, "common", "folder-drop-zone");

    for (const auto* image : { &load, &file, &drop })
    {
        EXPECT_EQ (image->getWidth(), 177);
        EXPECT_EQ (image->getHeight(), 146);
    }

    const juce::Rectangle<int> arrowBox (89 - 25, 67, 51, 61);
    int silhouetteDiffers = 0, dropDiffers = 0, arrow = 0;
    for (int y = 0; y < 146; ++y)
        for (int x = 0; x < 177; ++x)
        {
            const int a = load.getPixelAt (x, y).getAlpha();
            silhouetteDiffers += std::abs (a - file.getPixelAt (x, y).getAlpha()) > 2 ? 1 : 0;
            const auto d = drop.getPixelAt (x, y);
            if (! arrowBox.contains (x, y))
                dropDiffers += std::abs (a - d.getAlpha()) > 2 ? 1 : 0;
            else
                arrow += d.getAlpha() == 255 && d.getBrightness() < 0.1f ? 1 : 0;
        }
    EXPECT_EQ (silhouetteDiffers, 0);
    EXPECT_EQ (dropDiffers, 0);
    EXPECT_GT (arrow, 900);

    // Each in its own colours: the LOAD stencil orange, the drop zone's back and flap.
    EXPECT_EQ (load.getPixelAt (40, 120).getARGB(), 0xffff7000u);
    EXPECT_EQ (drop.getPixelAt (40, 120).getARGB(), 0xffff9010u);
    EXPECT_EQ (drop.getPixelAt (8, 50).getARGB(), 0xffc86a08u);
    const auto gold = file.getPixelAt (40, 120);
    EXPECT_TRUE (gold.getRed() > 0xc0 && gold.getGreen() > 0x80 && gold.getBlue() < 0x60) << gold.toString();
}
