/*
 * Builds an AutoControlsView from a layout JSON written to a scratch folder and checks the
 * columns, titles and switches it creates. ViewRig sets the row titles, layout file, bounds and
 * strip count before calling initializeObjects, so each test starts from a view that is already
 * laid out; loadLayout rereads the file later. The tests cover column geometry as a formula in the
 * view size, which banks are shown, where the titles sit, what a click records, how an
 * AutomatableButton paints, and a full snapshot over a black Backdrop.
 */
#include <gtest/gtest.h>
#include "mixview/AutoControlsView.h"
#include "mixview/LayoutFixtures.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"
#include <cmath>

// The automated-switches view: columns by strip index centred in banks,
// the row titles left of the first Input column, and the nine switches.
namespace
{
using testsupport::eight;
using testsupport::LayoutBlock;

// At 1024 x 330 the switch side t / 10 = 12 is close to the column pitch, about 12.9 at 24 strips.
constexpr int viewW = 1024, viewH = 330;   // where a switch is about as wide as its column

struct ViewRig
{
    ViewRig (int count, const std::vector<LayoutBlock>& blocks)
    {
        // Each title keeps a trailing blank, and the title test relies on it to keep the text off
        // the right edge.
        view.titles.rowTitles = { "IN ", "EQ ", "CUE ", "FX 1 ", "FX 2 ", "FX 3 ", "FX 4 ", "FX 5 ", "FX 6 " };
        view.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
        view.layoutFile.replaceWithText (testsupport::layoutJson (blocks));
        view.setBounds (0, 0, viewW, viewH);
        view.stripCount = count;
        view.initializeObjects();
    }

    testsupport::ScratchFolder scratch;
    AutoControlsView view;
};

/** Three banks: Inputs, Groups, Inputs. */
const std::vector<LayoutBlock> mixed24 { { 0, false, eight (1) }, { 1, false, eight (2) }, { 2, false, eight (1) } };

// Paints black behind the view so the snapshot has an opaque background. It does not own the child
// and removes it when destroyed, which happens before the rig's view is destroyed.
struct Backdrop : juce::Component
{
    explicit Backdrop (juce::Component& c) : child (c) { addAndMakeVisible (c); }
    ~Backdrop() override { removeChildComponent (&child); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void resized() override { child.setBounds (getLocalBounds()); }
    juce::Component& child;
};
} // namespace

TEST (AutoControlsView, ColumnGeometryBy24And72And96Strips)
{
    struct Case { int strips; double unitFactor; };
    for (const auto& c : { Case { 24, 0.009 }, Case { 72, 0.00833 }, Case { 96, 0.00653 } })
    {
        std::vector<LayoutBlock> blocks;
        for (int n = 0; n < c.strips / 8; ++n)
            blocks.push_back ({ n, false, eight (1) });
        ViewRig rig (c.strips, blocks);
        auto& v = rig.view;
        SCOPED_TRACE (c.strips);

        // For 24 strips, unit = 0.009 * 1024 = 9.216 and blockWidth = 99.50. Then pitch = 9.216 +
        // (99.50 - 73.73) / 7 = 12.90, gap = 14.92, block pitch = 114.42, and column height t =
        // (int) (0.384 * 330) = 126.
        const double a = viewW, unit = c.unitFactor * a;
        EXPECT_NEAR (AutoControlsView::unitFor (c.strips, (float) a), unit, 1e-3);
        const double blockWidth = unit * 10.796, pitch = unit + (blockWidth - 8 * unit) / 7;
        const double gap = 21 * blockWidth / 140, blockPitch = blockWidth + gap;
        const int t = (int) (0.384 * viewH);

        ASSERT_EQ (v.strips.size(), c.strips);
        for (int k = 0; k < c.strips; ++k)
        {
            const auto b = v.strips[k]->getBounds();
            ASSERT_EQ (b.getY(), 0);
            ASSERT_EQ (b.getHeight(), t);
            ASSERT_NEAR (b.getWidth(), pitch, 1.0);
            if (k % 8 != 0)   // columns of a bank touch
                ASSERT_NEAR (b.getX() - v.strips[k - 1]->getX(), pitch, 1.0) << k;
            else if (k > 0)   // banks are a block pitch apart
                ASSERT_NEAR (b.getX() - v.strips[k - 8]->getX(), blockPitch, 1.0) << k;
        }
        // The columns are centred on the view.
        const auto left = v.strips[0]->getX();
        // The right margin is the view width less the last column's right edge; centring makes it
        // equal the left margin within 2 pixels.
        const auto right = viewW - (v.strips[c.strips - 1]->getX() + pitch);
        EXPECT_NEAR (left, right, 2.0);

        // The nine switches of a column: pitch h / 10 + 1, side trunc(h / 10).
        const auto* column = v.strips[0];
        // With t = 126 the switch pitch is 13.6 and the side is 12, so switch 8 sits at y = (int)
        // 108.8 = 108.
        for (int j = 0; j < 9; ++j)
            ASSERT_EQ (column->buttons[j]->getBounds(),
                       juce::Rectangle<int> (0, (int) ((float) j * ((float) t / 10.0f + 1.0f)), t / 10, t / 10)) << j;
    }
}

TEST (AutoControlsView, HiddenColumnsKeepTheirPlaceAndTitlesFollowTheFirstInput)
{
    // In mixed24 the middle bank is Groups, so columns 8 to 15 are hidden but still get bounds,
    // which keeps bank 2 a block pitch further right.
    ViewRig rig (24, mixed24);
    auto& v = rig.view;
    for (int k = 0; k < 24; ++k)
    {
        EXPECT_EQ (v.strips[k]->isVisible(), k < 8 || k >= 16) << k;
        EXPECT_FALSE (v.strips[k]->getBounds().isEmpty()) << k;
    }
    EXPECT_GT (v.strips[8]->getX(), v.strips[7]->getRight());
    EXPECT_EQ (v.firstShownStrip, 0);

    // Groups on faders 0..2, Input from fader 3: the titles end just left of column 3.
    v.layoutFile.replaceWithText (testsupport::layoutJson ({ { 0, false, { 2, 2, 2, 1, 1, 1, 1, 1 } } }));
    v.loadLayout();
    EXPECT_EQ (v.firstShownStrip, 3);
    const auto t = v.strips[0]->getHeight();
    // With t = 126 the titles are 42 wide and end against column 3, with up to 6 pixels allowed
    // for rounding.
    EXPECT_EQ (v.titles.getBounds().getWidth(), t / 3);
    EXPECT_EQ (v.titles.getBounds().getHeight(), t);
    EXPECT_LE (v.titles.getRight(), v.strips[3]->getX());
    EXPECT_GE (v.titles.getRight(), v.strips[3]->getX() - 6);
    // Bank 1 and 2 were not in the file: their columns keep their visibility.
    EXPECT_FALSE (v.strips[8]->isVisible());
    EXPECT_TRUE (v.strips[16]->isVisible());

    // Without a readable file nothing changes, the title place included.
    for (const char* text : { "", "{ not json", "{\"blocks\": []}" })
    {
        v.layoutFile.replaceWithText (text);
        v.loadLayout();
        EXPECT_EQ (v.firstShownStrip, 3) << text;
    }
    v.layoutFile.deleteFile();
    // initializeObjects rebuilds the columns without a file but keeps firstShownStrip from the
    // last readable layout.
    v.initializeObjects();   // new columns are visible
    for (auto* s : v.strips)
        ASSERT_TRUE (s->isVisible());
    EXPECT_EQ (v.firstShownStrip, 3);

    // Blocks beyond the strip count are ignored.
    v.layoutFile.replaceWithText (testsupport::layoutJson (mixed24));
    v.stripCount = 8;
    v.initializeObjects();
    EXPECT_EQ (v.strips.size(), 8);
}

// A click does not flip the switch. It records the strip, the index and the wanted state in
// switchStrip, switchIndex and switchOn and sends a change message, which ChangeCounter counts;
// isOn stays as it was.
TEST (AutoControlsView, SwitchClickFields)
{
    ViewRig rig (24, mixed24);
    auto& v = rig.view;
    testsupport::ChangeCounter changes (v);

    // CUE of strip 5 asks for on, and again for on: the button itself stays off.
    for (int i = 0; i < 2; ++i)
    {
        auto* cue = v.strips[5]->buttons[2];
        EXPECT_EQ (cue->buttonId, 42);
        EXPECT_TRUE (cue->isRound);
        EXPECT_EQ (cue->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
        // The wanted state is the opposite of isOn, and the click leaves isOn false, so both calls
        // ask for on.
        cue->onClick();
        EXPECT_EQ (v.switchStrip, 5);
        EXPECT_EQ (v.switchIndex, 2);
        EXPECT_TRUE (v.switchOn);
        EXPECT_FALSE (cue->isOn);
    }
    EXPECT_GE (changes.flush(), 1);

    // A switch shown on asks for off.
    v.strips[17]->buttons[0]->isOn = true;
    v.strips[17]->buttons[0]->onClick();
    EXPECT_EQ (v.switchStrip, 17);
    EXPECT_EQ (v.switchIndex, 0);
    EXPECT_FALSE (v.switchOn);
    // Switches 0 and 1 are square; from index 2 on they are round.
    EXPECT_FALSE (v.strips[17]->buttons[1]->isRound);
}

TEST (AutoControlsView, ButtonColoursOpacityAndShapes)
{
    // An off switch is drawn at alpha 128 in a colour set by colourMode and, in mode 0, by the
    // index. Both on cases are drawn opaque in the same colour whatever their mode.
    struct Case { int strip, index; bool on; int mode; juce::uint32 colour; int alpha; };
    const Case cases[] = {
        { 0, 0, false, 0, 0xFF8F8F8F, 128 }, { 0, 1, false, 0, 0xFFE4E4E4, 128 }, { 3, 2, false, 1, 0xFF008000, 128 },
        { 3, 3, false, 2, 0xFFFF0000, 128 }, { 3, 4, true, 2, 0xFFE4E4E4, 255 },  { 1, 6, true, 0, 0xFFE4E4E4, 255 },
    };
    for (const auto& c : cases)
    {
        AutomatableButton button (c.strip, c.index);
        button.isOn = c.on;
        button.colourMode = c.mode;
        button.setBounds (0, 0, 20, 20);
        const auto image = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
        const auto centre = image.getPixelAt (9, 9);
        EXPECT_NEAR (centre.getAlpha(), c.alpha, 2) << c.strip << "/" << c.index;
        const auto expected = juce::Colour (c.colour);
        EXPECT_NEAR (centre.getRed(), expected.getRed(), 2);
        EXPECT_NEAR (centre.getGreen(), expected.getGreen(), 2);
        EXPECT_NEAR (centre.getBlue(), expected.getBlue(), 2);

        // A square fills 18 x 18, so pixel 17 is painted and 18 is not. A pill fills 19 x 19 with
        // corner radius 9, which leaves the corners clear and paints the top middle.
        if (c.index < 2)
        {   // square: (0, 0, W - 2, H - 2)
            EXPECT_GT (image.getPixelAt (0, 0).getAlpha(), 0);
            EXPECT_GT (image.getPixelAt (17, 17).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (18, 18).getAlpha(), 0);
        }
        else
        {   // pill: (0, 0, W - 1, H - 1) with corner (W - 1) div 2
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (19, 19).getAlpha(), 0);
            EXPECT_GT (image.getPixelAt (9, 0).getAlpha(), 0);
        }
    }
}

TEST (AutoControlsView, TitlesAreRightAlignedOnTheButtonRows)
{
    AutomationTitles titles;
    titles.rowTitles = { "IN ", "EQ ", "CUE ", "FX 1 ", "FX 2 ", "FX 3 ", "FX 4 ", "FX 5 ", "FX 6 " };
    titles.setBounds (0, 0, 64, 192);
    const auto image = titles.createComponentSnapshot (titles.getLocalBounds(), true, 1.0f);
    // Rows sit 192 / 10 + 1 = 20.2 pixels apart, and only bright pixels in the 19 rows from a
    // row's top count for that row.
    const auto pitch = 192.0f / 10.0f + 1.0f;
    for (int i = 0; i < 9; ++i)
    {
        int rightmost = -1, top = 1000, bottom = -1;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 64; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 128 && y >= (int) ((float) i * pitch) && y < (int) ((float) i * pitch) + 19)
                {
                    rightmost = juce::jmax (rightmost, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }
        EXPECT_GT (rightmost, 64 - 12) << "row " << i;   // the blank ends each title
        EXPECT_LT (rightmost, 64 - 2) << "row " << i;
        EXPECT_GE (top, (int) ((float) i * pitch)) << "row " << i;
    }
    EXPECT_EQ (image.getPixelAt (2, 5).getAlpha(), 0);
}

TEST (AutoControlsView, TwentyFourStripPicture)
{
    ViewRig rig (24, mixed24);
    Backdrop backdrop (rig.view);
    rig.view.strips[0]->buttons[0]->isOn = true;
    rig.view.strips[2]->buttons[3]->colourMode = 1;
    rig.view.strips[20]->buttons[5]->colourMode = 2;
    const auto image = testsupport::renderToPng (backdrop, viewW, viewH, "AutoControlsView", "Mixed24");
    const auto titleRow = rig.view.titles.getBounds();
    // Counts bright pixels inside the title bounds to show that the white title text was drawn.
    int white = 0;
    for (int y = titleRow.getY(); y < titleRow.getBottom(); ++y)
        for (int x = titleRow.getX(); x < titleRow.getRight(); ++x)
            white += image.getPixelAt (x, y).getRed() > 200 ? 1 : 0;
    EXPECT_GT (white, 50);
    const auto on = rig.view.strips[0]->buttons[0]->getBoundsInParent() + rig.view.strips[0]->getPosition();
    // The on switch is opaque, so its pixel matches the on colour exactly over the black backdrop.
    EXPECT_EQ (image.getPixelAt (on.getX() + 3, on.getY() + 3).getARGB(), 0xFFE4E4E4u);
}
