/*
 * Tests for WindowGeometry, whose braces list x, y, width and height. readFrom falls back to 256,
 * 190, 1024, 760 for a missing or unusable file, and reads each window element on its own.
 * storeInto rewrites only elements already present in a valid file and leaves a foreign file
 * untouched. keptUsable resizes and moves a geometry so it fits the given displays.
 */
#include <gtest/gtest.h>
#include "core/WindowGeometry.h"
#include "support/TestEnvironment.h"

TEST (WindowGeometry, ReadTable)
{
    testsupport::ScratchFolder s;
    auto f = s.dir.getChildFile ("corvala.cfg");
    const WindowGeometry fallback { 256, 190, 1024, 760 };

    EXPECT_EQ (WindowGeometry::readFrom (f), fallback);                   // missing
    f.replaceWithText ("<notXml");
    EXPECT_EQ (WindowGeometry::readFrom (f), fallback);
    f.replaceWithText ("<other/>");
    EXPECT_EQ (WindowGeometry::readFrom (f), fallback);

    f.replaceWithText ("<corvalaDataTag/>");
    // A valid root with no window elements gives position 0, 0 but keeps the fallback size.
    EXPECT_EQ (WindowGeometry::readFrom (f), (WindowGeometry { 0, 0, 1024, 760 }));

    // Width with no attribute reads 0, x reads -40, and height "12abc" reads as 12. Y stays 0
    // because only windowYPostion is read.
    f.replaceWithText ("<corvalaDataTag><WINDOWWIDTH/><WINDOWXPOSITION windowXPosition=\"-40\"/>"
                       "<WINDOWYPOSITION windowYPosition=\"77\"/><WINDOWHEIGHT windowHeight=\"12abc\"/></corvalaDataTag>");
    // Width without attribute reads 0; y only under its own spelling.
    EXPECT_EQ (WindowGeometry::readFrom (f), (WindowGeometry { -40, 0, 0, 12 }));
}

TEST (WindowGeometry, StoreOnlyIntoExistingElementsOfAValidFile)
{
    testsupport::ScratchFolder s;
    auto f = s.dir.getChildFile ("corvala.cfg");
    f.replaceWithText ("<corvalaDataTag><WINDOWWIDTH windowWidth=\"1\"/><WINDOWYPOSITION windowYPostion=\"1\"/></corvalaDataTag>");
    // Only WINDOWWIDTH and WINDOWYPOSITION exist, so only width 700 and y 6 are written.
    // WINDOWHEIGHT is not created, and the file is written with CRLF line ends.
    EXPECT_TRUE ((WindowGeometry { 5, 6, 700, 500 }).storeInto (f));
    auto xml = juce::parseXML (f);
    EXPECT_EQ (xml->getChildByName ("WINDOWWIDTH")->getIntAttribute ("windowWidth"), 700);
    EXPECT_EQ (xml->getChildByName ("WINDOWYPOSITION")->getIntAttribute ("windowYPostion"), 6);
    EXPECT_EQ (xml->getChildByName ("WINDOWHEIGHT"), nullptr);
    EXPECT_TRUE (f.loadFileAsString().contains ("\r\n"));

    f.replaceWithText ("<foreign/>");
    // A file with a foreign root makes storeInto return false and leaves its text exactly as it
    // was.
    EXPECT_FALSE ((WindowGeometry { 5, 6, 700, 500 }).storeInto (f));
    EXPECT_EQ (f.loadFileAsString(), "<foreign/>");
}

TEST (WindowGeometry, KeptUsable)
{
    juce::Array<juce::Rectangle<int>> displays;
    displays.add ({ 0, 0, 1920, 1080 });
    const double aspect = 1.3044586181640625;

    // An ordinary stored geometry is kept as it is, aspect and all.
    EXPECT_EQ ((WindowGeometry { 256, 190, 1024, 760 }).keptUsable (displays, 256, aspect),
               (WindowGeometry { 256, 190, 1024, 760 }));

    auto zero = (WindowGeometry { 10, 10, 0, 0 }).keptUsable (displays, 256, aspect);
    // A zero size takes the 256 minimum width and derives the height from the aspect: 256 /
    // 1.30446 ≈ 196.25, rounded to 196.
    EXPECT_EQ (zero.width, 256);
    EXPECT_EQ (zero.height, juce::roundToInt (256 / aspect));

    auto huge = (WindowGeometry { 0, 0, 90000, 90000 }).keptUsable (displays, 256, aspect);
    // An oversized window is shrunk to fit the single 1920 x 1080 display.
    EXPECT_LE (huge.width, 1920);
    EXPECT_LE (huge.height, 1080);

    auto offScreen = (WindowGeometry { 5000, -3000, 1024, 760 }).keptUsable (displays, 256, aspect);
    // A window far off screen is moved until it lies wholly inside the display.
    EXPECT_TRUE (displays[0].contains (offScreen.toRectangle()));
}
