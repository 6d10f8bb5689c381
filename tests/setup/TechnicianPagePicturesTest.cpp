/*
 * Renders the setup, servo parameter, calibration, adjustment and server pages into PNG files with
 * testsupport::renderToPng and samples pixels where layout and colour are fixed, alongside checks
 * on bounds and look-and-feel types. Each test puts a page into a state through its public
 * setters, renders it, then probes the image, so a render must follow the last state change it is
 * meant to show. The colour predicates sort pixels loosely, so antialiasing and small palette
 * shifts do not break them, and near() lets an exact colour check pass within a tolerance.
 * SetupPicture builds the setup page the same way for every setup test.
 */
#include <gtest/gtest.h>
#include "setup/AdjustComponent.h"
#include "setup/AdminComponent.h"
#include "setup/CalibrateComponent.h"
#include "setup/SetupViewComponent.h"
#include "setup/StatusArtwork.h"
#include "maintenance/ServerViewComponent.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

// The setup and technician pages drawn in the states their tests check, saved
// as pictures and sampled where the pages' geometry and colours are fixed.
namespace
{
// Green means the green channel beats both red and blue by more than 30, so both bar colours
// 0xff00e400 and 0xff268f26 count (0x8f = 143 against 0x26 + 30 = 68).
bool isGreen (juce::Colour c) { return c.getGreen() > c.getRed() + 30 && c.getGreen() > c.getBlue() + 30; }
// Orange needs red above 0xe0, green strictly between 0x60 and 0xc0 and blue below 0x50.
bool isOrange (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0x60 && c.getGreen() < 0xc0 && c.getBlue() < 0x50; }
// Every channel must be above 0xf0, so only the bright core of text and marks counts, not its
// softened edges.
bool isWhite (juce::Colour c) { return c.getRed() > 0xf0 && c.getGreen() > 0xf0 && c.getBlue() > 0xf0; }

// Returns the expected colour when every channel is within tolerance and the sampled colour
// otherwise, so EXPECT_EQ against the expected colour passes on a close match and prints the real
// colour on failure. Alpha is not compared. Example: 0xff262020 against 0xff222222 differs by 4, 2
// and 2, all within 12, and comes back as 0xff222222.
juce::Colour near (juce::Colour c, juce::Colour expected, int tolerance = 12)
{
    const bool close = std::abs ((int) c.getRed() - (int) expected.getRed()) <= tolerance
                       && std::abs ((int) c.getGreen() - (int) expected.getGreen()) <= tolerance
                       && std::abs ((int) c.getBlue() - (int) expected.getBlue()) <= tolerance;
    return close ? expected : c;
}

/** The setup page inside a 1024 x 672 viewport area, sized as the controller sizes it. */
struct SetupPicture
{
    // The console type is set before updateRowVisibility and setPageLayout so the rows and layout
    // follow it. The page is first laid out at 1024 x 672 so navigationBottom is known. Its height
    // is then grown to navigationBottom + 9 percent of 672, never below 672. Example:
    // navigationBottom 110 gives 119 * 672 / 100 = 799 pixels.
    explicit SetupPicture (int type)
    {
        parent.setSize (1024, 672);
        parent.addAndMakeVisible (page);
        page.consoleType = type;
        page.updateRowVisibility();
        page.setPageLayout();
        page.setSize (1024, 672);
        page.resized();
        page.setSize (1024, juce::jmax (672, (page.navigationBottom + 9) * 672 / 100));
    }

    // Renders at the page's current size, which for the taller types is the grown height and not
    // the viewport's 672.
    juce::Image render (const juce::String& name)
    {
        return testsupport::renderToPng (page, page.getWidth(), page.getHeight(), "setup-pages", name);
    }

    // Declared before the page, so the page is destroyed first while still inside its parent.
    juce::Component parent;
    SetupViewComponent page;
};
} // namespace

// For each console type, lists the option buttons that must be laid out and how many of navigation
// buttons 31 to 37 must show, then checks captions, styles and the green body of each button that
// is on.
TEST (SetupPagePictures, ConsoleTypesDrawTheirRowsAndStyles)
{
    // Points the skin lookup at the source tree's resources so captions are not empty; the
    // variable is removed again at the end of the test.
    setenv ("CORVALA_RESOURCES", CORVALA_SOURCE_RESOURCES, 1);   // the shipped skin's captions

    struct Case
    {
        int type;
        std::vector<int> optionButtons;   // buttons placed in the options panel
        int navigationButtons;            // navigation rows shown
    };
    const Case cases[] = {
        { -1, { 0, 3, 10, 11, 12 }, 1 },
        { 0, { 0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 28, 29 }, 4 },
        { 2, { 0, 3, 10, 11, 12, 22, 23 }, 5 },
        { 4, { 3, 10, 11 }, 4 },
    };

    for (const auto& t : cases)
    {
        SCOPED_TRACE ("console type " + std::to_string (t.type));
        SetupPicture s (t.type);
        // Written before refreshOptionButtons so the rebuilt buttons take these values; index 11
        // differs only for type 4.
        s.page.optionImage[11] = (juce::uint8) (t.type == 4 ? 3 : 0);
        s.page.optionImage[7] = 3;
        s.page.refreshOptionButtons();
        const auto image = s.render ("type" + juce::String (t.type));

        // The top-left corner is opaque black and the options panel behind the buttons is 0x222222
        // within near()'s tolerance.
        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff000000));
        EXPECT_EQ (near (image.getPixelAt (40, 60), juce::Colour (0xff222222)), juce::Colour (0xff222222)) << "options panel";

        for (int b : t.optionButtons)
        {
            auto& button = *s.page.buttons[b];
            // An empty bounds here means the button was not placed for this type; ASSERT stops the
            // case before the pixel probes.
            ASSERT_FALSE (button.getBounds().isEmpty()) << "button " << b;
            EXPECT_NE (dynamic_cast<SetupLookAndFeel*> (&button.getLookAndFeel()), nullptr) << "button " << b;
            EXPECT_FALSE (button.getButtonText().isEmpty()) << "button " << b << " has a caption from the skin";
            // An option that is on draws the setup style's green body.
            const auto body = image.getPixelAt (button.getX() + 6, button.getY() + 8);
            // The probe at 6, 8 inside the button lies on its body, away from the caption, and
            // must be green exactly when the button is toggled on.
            EXPECT_EQ (isGreen (body), button.getToggleState()) << "button " << b;
        }

        int navigation = 0;
        // All seven navigation buttons use the tab-bar style even when hidden, but only those with
        // non-empty bounds are counted and must show orange inside the rendered page.
        for (int b = 31; b <= 37; ++b)
        {
            auto& button = *s.page.buttons[b];
            EXPECT_NE (dynamic_cast<TopMenuLookAndFeel*> (&button.getLookAndFeel()), nullptr);
            if (button.getBounds().isEmpty())
                continue;
            ++navigation;
            EXPECT_GT (testsupport::countPixels (image, button.getBounds(), isOrange), 100) << "tab-bar style of button " << b;
            EXPECT_LE (button.getBottom(), image.getHeight()) << "button " << b << " is inside the scrolled page";
        }
        EXPECT_EQ (navigation, t.navigationButtons);

        // Save: disabled at alpha 0.2 after the rebuild.
        EXPECT_NE (dynamic_cast<SaveButtonLookAndFeel*> (&s.page.buttons[30]->getLookAndFeel()), nullptr);
        // The save button is dimmed to alpha 0.2 by refreshOptionButtons.
        EXPECT_FLOAT_EQ (s.page.buttons[30]->getAlpha(), 0.2f);
    }

    // Types 0 and 2 need more than the viewport's height; -1 fits.
    EXPECT_EQ (SetupPicture (-1).page.getHeight(), 672);
    // Type -1 stays at the 672 floor of SetupPicture's jmax; type 2's navigation rows push its
    // height past it.
    EXPECT_GT (SetupPicture (2).page.getHeight(), 672);
    unsetenv ("CORVALA_RESOURCES");
}

// Type 2 places the first noise slider after the on-stop row: y is (26 + 11) * 672 / 100 = 248.
// Its style gives a 70 x 26 value box centred in the 40-pixel height (top at 7) and a track that
// starts 77 + thumb radius in and leaves one radius at the right. Example: a radius of 10 gives a
// track at 87, 253 wide. The orange count skips the value box by trimming 77 pixels on the left.
TEST (SetupPagePictures, NoiseSliderLaysOutItsWideValueBox)
{
    SetupPicture s (2);
    auto& slider = *s.page.noiseSlider[0];
    ASSERT_TRUE (slider.isVisible());
    // 350 x 40 at 620, y(c + 11) on a 1024 x 672 area.
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (620, (26 + 11) * 672 / 100, 350, 40)) << "after the on-stop row";

    auto* style = dynamic_cast<NoiseSliderLookAndFeel*> (&slider.getLookAndFeel());
    ASSERT_NE (style, nullptr);
    const auto layout = style->getSliderLayout (slider);
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 7, 70, 26));
    const int t = style->getSliderThumbRadius (slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (77 + t, 0, 350 - 77 - 2 * t, 40));

    slider.setValue (7, juce::dontSendNotification);
    const auto image = s.render ("noise-slider");
    EXPECT_GT (testsupport::countPixels (image, slider.getBounds().withTrimmedLeft (77), isOrange), 50) << "orange thumb and track";
}

// The icon is 100 x 102 with green bars near its bottom and nothing at the top centre. The scan
// along row 85 counts each change from a non-green to a green pixel; was starts at 0, so a bar
// touching x = 1 still counts as one run.
TEST (ServoPagePictures, ArtworkHasItsSizeAndShape)
{
    const auto icon = StatusArtwork::testPanelIcon();
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<int> (0, 0, 100, 102));
    EXPECT_TRUE (isGreen (icon.getPixelAt (17, 80)));
    EXPECT_TRUE (icon.getPixelAt (50, 5).isTransparent()) << "above the bars";
    // Four bars: four green runs along a line through all of them.
    int runs = 0;
    for (int x = 1, was = 0; x < 100; ++x)
    {
        const int now = isGreen (icon.getPixelAt (x, 85)) ? 1 : 0;
        runs += now > was ? 1 : 0;
        was = now;
    }
    EXPECT_EQ (runs, 4);

    // The arrow is 252 x 200; the opaque and transparent probes trace its head on the left and its
    // bow ending low on the right.
    const auto arrow = StatusArtwork::revertArrow();
    EXPECT_EQ (arrow.getBounds(), juce::Rectangle<int> (0, 0, 252, 200));
    EXPECT_EQ (arrow.getPixelAt (30, 76).getAlpha(), 255) << "the head points left";
    EXPECT_TRUE (arrow.getPixelAt (5, 190).isTransparent());
    EXPECT_EQ (arrow.getPixelAt (225, 170).getAlpha(), 255) << "the bow ends low on the right";
    EXPECT_TRUE (arrow.getPixelAt (150, 170).isTransparent()) << "inside the bow";

    // Made once and kept.
    EXPECT_EQ (StatusArtwork::revertArrow().getPixelData(), arrow.getPixelData());
}

// Parameters 3 to 11 are mapped to their sliders through sliderForParameter and set to p * 20
// without notification, so no request is made.
TEST (ServoPagePictures, TypeThreeWithReportedAndSavedValues)
{
    AdminComponent page;
    page.applyConsoleType (3);
    page.setSize (1024, 760);
    for (int p : { 3, 4, 5, 6, 7, 10, 11 })
        page.parameterSliders[AdminComponent::sliderForParameter (p)]->setValue (p * 20, juce::dontSendNotification);

    // Before the first saved-value report no mark is drawn on a track.
    auto image = testsupport::renderToPng (page, 1024, 760, "servo-page", "type3-no-saved-values");
    // k1 at 200, 210, 700 x 30: value box 58 wide on the left, track from 263 + thumb radius 12.
    const juce::Rectangle<int> k1Track (275, 210, 613, 30);
    // The white count is zero because no saved-value mark exists yet.
    EXPECT_EQ (testsupport::countPixels (image, k1Track, isWhite), 0);

    // Parameter 3 lands on slider 0 (k1) and parameter 6 on slider 6 (k7) per sliderForParameter's
    // map.
    page.setSavedParameterValue (3, 2500);   // k1: half of 0..5000
    page.setSavedParameterValue (6, 50);     // k7: half of 0..100
    image = testsupport::renderToPng (page, 1024, 760, "servo-page", "type3");
    // The track runs 275 to 888, so half of the range sits at 275 + 613 / 2 = 581.
    const int markX = 275 + 613 / 2;
    // The square sits 14 below the slider's top (210 + 14 = 224) and the triangle within its top
    // 10 rows; k7's row is 6 * 33 lower, at 408.
    EXPECT_GT (testsupport::countPixels (image, { markX - 4, 224, 8, 8 }, isWhite), 10) << "saved square on the track";
    EXPECT_GT (testsupport::countPixels (image, { markX - 6, 210, 12, 10 }, isWhite), 10) << "saved triangle above it";
    EXPECT_EQ (testsupport::countPixels (image, { 275, 210 + 33, 613, 30 }, isWhite), 0) << "k2 has no saved value yet";
    EXPECT_GT (testsupport::countPixels (image, { markX - 4, 210 + 6 * 33 + 14, 8, 8 }, isWhite), 10) << "k7's mark";
    // Each row's caption ends at its slider, as wide as its text.
    EXPECT_EQ (page.parameterLabels[0]->getRight(), 200);
    EXPECT_GT (page.parameterLabels[0]->getWidth(), 100) << "Kp (Gain VS 1/Error)";

    // Title, legend, the icon's green bars and the grey revert silhouettes.
    EXPECT_GT (testsupport::countPixels (image, { 92, 54, 250, 20 }, isWhite), 30) << "KSlider configuration";
    EXPECT_GT (testsupport::countPixels (image, { 825, 602, 15, 15 }, isWhite), 20) << "legend triangle";
    EXPECT_GT (testsupport::countPixels (image, { 265, 125, 50, 50 }, isGreen), 100) << "test-panel icon";
    // The revert arrow is drawn grey: red above 0x90 and equal to blue.
    EXPECT_GT (testsupport::countPixels (image, { 910, 210, 20, 20 }, [] (juce::Colour c) { return c.getRed() > 0x90 && c.getRed() == c.getBlue(); }), 20)
        << "revert arrow";

    // Only adminButtons[5] takes the tab-bar style; [6] uses the regular button style.
    EXPECT_NE (dynamic_cast<TopMenuLookAndFeel*> (&page.adminButtons[5]->getLookAndFeel()), nullptr);
    EXPECT_EQ (dynamic_cast<TopMenuLookAndFeel*> (&page.adminButtons[6]->getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<CorvalaBtnLookAndFeel*> (&page.adminButtons[6]->getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<ToggleLookAndFeel*> (&page.noiseThresholdToggles[0]->getLookAndFeel()), nullptr);
    EXPECT_EQ (page.testPanelButton.getTooltip(), "Open Test Panel");

    // Type 0: frame, line, back arrow and unity gain only.
    page.applyConsoleType (0);
    image = testsupport::renderToPng (page, 1024, 760, "servo-page", "type0");
    EXPECT_EQ (testsupport::countPixels (image, { 92, 54, 250, 20 }, isWhite), 0) << "no title";
    EXPECT_EQ (testsupport::countPixels (image, { 265, 125, 50, 50 }, isGreen), 0) << "no icon";
}

// States 0, 17 and 18 are rendered in turn; ON, OFF and ALL FADERS are probed 6, 8 inside their
// buttons at x 525 or 750 and y 114 or 197, and the second panel stays 0x222222.
TEST (CalibrationPagePictures, OffOnAndRunning)
{
    CalibrateComponent page;
    page.setSize (1024, 760);

    struct Case { int state; const char* name; bool onLit, allLit, startEnabled; };
    const Case cases[] = { { 0, "off", false, false, false }, { 17, "on-all-faders", true, true, true },
                           { 18, "running", true, true, false } };
    for (auto& t : cases)
    {
        page.setCalibrationState (t.state);
        const auto image = testsupport::renderToPng (page, 1024, 760, "calibration-page", t.name);
        EXPECT_EQ (isGreen (image.getPixelAt (525 + 6, 114 + 8)), t.onLit) << t.name << ": ON";
        EXPECT_EQ (isGreen (image.getPixelAt (750 + 6, 114 + 8)), ! t.onLit) << t.name << ": OFF";
        EXPECT_EQ (isGreen (image.getPixelAt (525 + 6, 197 + 8)), t.allLit) << t.name << ": ALL FADERS";
        EXPECT_EQ (page.buttons[4]->isEnabled(), t.startEnabled) << t.name;
        EXPECT_EQ (near (image.getPixelAt (40, 500), juce::Colour (0xff222222)), juce::Colour (0xff222222)) << "panel 2";
    }
    // The last case left state 18, whose caption on button 4 is RUNNING.
    EXPECT_EQ (page.buttons[4]->getButtonText(), "RUNNING");
}

// 96 faders fill three blocks of eight rows by four columns in scale mode. With rowH = 0.76 * 760
// / 45 = 12.84, pitch 16.04, blockStep 154.03, m 170.67, x0 61.44 and colStep 232.11, fader 32 is
// column 0, row 0, block 1 at (61, 256) and 170 wide. Fader 0 at 512 is on target and orange; 518
// (index 1) draws 0xff268f26 and 302 (index 2) draws 0xff00e400.
TEST (AdjustPagePictures, BarsMarksAndTargetWindows)
{
    AdjustComponent page;
    page.setSize (1024, 760);
    EXPECT_NE (dynamic_cast<TopMenuLookAndFeel*> (&page.buttons[2]->getLookAndFeel()), nullptr) << "EXIT";

    // Scale adjustment with 96 faders: three sets of rows of four columns.
    page.setFaderCount (96);
    for (int i = 0; i < 96; ++i)
        page.showFaderPosition (i, i == 0 ? 512 : (i == 1 ? 518 : 300 + i));
    const double rowH = 0.76 * 760 / 45, pitch = 1.25 * rowH, blockStep = 8 * pitch + 2 * rowH;
    const double m = 1024.0 / 6, x0 = 0.36 * m, colStep = m + x0;
    auto barAt = [&] (int i) { return page.sliders[i]->getBounds(); };
    for (int i : { 0, 7, 8, 31, 32, 64, 95 })
    {
        const int column = (i / 8) % 4, row = i % 8, block = (i / 8) / 4;
        EXPECT_EQ (barAt (i).getPosition(), juce::Point<int> ((int) (column * colStep + x0),
                                                              (int) (row * pitch + block * blockStep + 8 * rowH))) << "fader " << i;
        EXPECT_EQ (barAt (i).getWidth(), (int) m);
    }

    auto image = testsupport::renderToPng (page, 1024, 760, "adjust-page", "scale-96");
    const int y0 = barAt (0).getCentreY();
    EXPECT_TRUE (isOrange (image.getPixelAt (barAt (0).getX() + 20, y0))) << "512 is on target";
    EXPECT_EQ (image.getPixelAt (barAt (1).getX() + 20, barAt (1).getCentreY()), juce::Colour (0xff268f26)) << "518 is not, odd fader";
    EXPECT_EQ (image.getPixelAt (barAt (2).getX() + 20, barAt (2).getCentreY()), juce::Colour (0xff00e400)) << "even fader";
    // The target line at 512 of 1024 across the track, drawn over a bar that stops short of it.
    const int trackX = barAt (2).getX() + 6, trackW = (int) m - 12;
    // The track is inset 6 on each side, so trackW is 158 and the 512-of-1024 line sits 79 pixels
    // in; fader 2 at 302 stops short of it, so the orange there comes from the line.
    EXPECT_TRUE (isOrange (image.getPixelAt (trackX + 512 * trackW / 1024, barAt (2).getCentreY())));
    // "512" over each of the four columns of the first set only.
    for (int column = 0; column < 4; ++column)
        EXPECT_GT (testsupport::countPixels (image, { (int) (column * colStep + x0), 76, (int) m, 16 }, isWhite), 10) << "column " << column;
    // The band at blockStep + 76 - 8 * rowH, 127 here, must hold no white, so the "512" captions
    // belong to the first set of columns only.
    EXPECT_EQ (testsupport::countPixels (image, { (int) x0, (int) (blockStep + 76 - 8 * rowH), (int) m, 4 }, isWhite), 0);
    EXPECT_GT (testsupport::countPixels (image, { 50, 25, 200, 25 }, isWhite), 20) << "MF Scale Adjust";

    // VCA balance with 48 faders: upright bars, one row of six banks, two sets of dB marks.
    page.setFaderCount (48);
    page.setMode (1);
    for (int i = 0; i < 48; ++i)
        page.showFaderPosition (i, i == 0 ? 250 : (i == 1 ? 55 : (i == 2 ? 244 : 600)));
    for (int i : { 0, 7, 8, 47 })
    {
        const int bank = i / 8;
        EXPECT_EQ (barAt (i), juce::Rectangle<int> ((int) (bank * blockStep + 8 * rowH + (i % 8) * pitch), (int) x0,
                                                    (int) rowH, (int) m)) << "fader " << i;
    }
    image = testsupport::renderToPng (page, 1024, 760, "adjust-page", "vca-48");
    // Ten pixels above each bar's bottom: 250 and 55 show orange, 244 shows 0xff00e400 and 600 on
    // index 3 shows 0xff268f26.
    const int lowY = barAt (0).getBottom() - 10;
    EXPECT_TRUE (isOrange (image.getPixelAt (barAt (0).getCentreX(), lowY))) << "250";
    EXPECT_TRUE (isOrange (image.getPixelAt (barAt (1).getCentreX(), lowY))) << "55";
    EXPECT_EQ (image.getPixelAt (barAt (2).getCentreX(), lowY), juce::Colour (0xff00e400)) << "244 is outside";
    EXPECT_EQ (image.getPixelAt (barAt (3).getCentreX(), lowY), juce::Colour (0xff268f26)) << "odd fader";
    // Each probe strip is (int) (6 * 760 / 45) = 101 wide and 60 high from 4 above the given top,
    // at 57 for the first set of marks and 289 for the second.
    const auto marks = [&] (double top) { return testsupport::countPixels (image, { 0, (int) top - 4, (int) (4 * 760 / 45.0 + 2 * 760 / 45.0), 60 }, isWhite); };
    EXPECT_GT (marks (x0), 10);
    EXPECT_GT (marks (x0 + colStep), 10) << "second set of marks with 41 bars or more";
    EXPECT_GT (testsupport::countPixels (image, { 50, 25, 200, 25 }, isWhite), 20) << "MF VCA Balance";

    // Mode 2 leaves scale mode off.
    page.setMode (2);
    EXPECT_FALSE (page.scaleMode);

    // With 7 faders no "512" at all.
    page.setMode (0);
    page.setFaderCount (7);
    image = testsupport::renderToPng (page, 1024, 760, "adjust-page", "scale-7");
    EXPECT_EQ (testsupport::countPixels (image, { (int) x0, 76, (int) m, 16 }, isWhite), 0);
}

// At 1024 x 672 the buttons take their styles, OPEN SERVER shows orange and SHUTDOWN's button sits
// at (600, 250, 175, 50). At 2048 wide the first button keeps y 125 while the white text leaves
// the 160 band and appears near 250.
TEST (ServerPagePictures, TextsScaleWithTheWidthButtonsWithTheHeight)
{
    ServerViewComponent page;
    auto image = testsupport::renderToPng (page, 1024, 672, "server-page", "default");
    EXPECT_NE (dynamic_cast<TopMenuLookAndFeel*> (&page.serverButtons[0]->getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<SetupLookAndFeel*> (&page.serverButtons[1]->getLookAndFeel()), nullptr);
    EXPECT_GT (testsupport::countPixels (image, page.serverButtons[0]->getBounds(), isOrange), 100);
    EXPECT_EQ (page.serverButtons[1]->getBounds(), juce::Rectangle<int> (600, 250, 175, 50));
    EXPECT_GT (testsupport::countPixels (image, { 50, 125, 300, 50 }, isWhite), 30) << "beside OPEN SERVER";
    EXPECT_GT (testsupport::countPixels (image, { 50, 265, 300, 30 }, isWhite), 30) << "beside SHUTDOWN";

    // Twice as wide: the texts move down with the width, the buttons stay at their heights.
    image = testsupport::renderToPng (page, 2048, 672, "server-page", "wide");
    EXPECT_EQ (page.serverButtons[0]->getY(), 125);
    EXPECT_EQ (testsupport::countPixels (image, { 100, 160, 600, 60 }, isWhite), 0) << "nothing where the caption sat";
    EXPECT_GT (testsupport::countPixels (image, { 100, 250, 600, 60 }, isWhite), 30);
}
