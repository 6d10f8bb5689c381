#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "core/MidiCallbackMessage.h"
#include "mixview/LayoutFixtures.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

// The mix page inside the controller at the window's 1024 x 760, fed by the
// interface's own reports through the decoder: the strips show positions,
// modes, cuts, groups and links where the "Large Faders" panel puts them.
namespace
{
using testsupport::eight;
using testsupport::LayoutBlock;

/** Block 0 on cell 9 (second row), a block of every other kind on cell 2,
    and a block of Inputs on cell 3. */
const std::vector<LayoutBlock> mixedLayout {
    { 9, false, eight (1) },
    { 2, false, { 5, 0, 6, 2, 7, 8, 3, 4 }, 1, "" },
    { 3, false, eight (1), 9 },
};

/** A controller on a 24-channel console of family 2 with the given layout,
    its clocks driven by the test. */
struct Rig
{
    explicit Rig (const std::vector<LayoutBlock>& layout)
    {
        const auto folder = scratch.dir.getChildFile ("shared/Corvala/Default files");
        folder.createDirectory();
        folder.getChildFile ("corvala.cfg").replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvalaDataTag>"
                                                             "<SYSTEMSIZE Size=\"24\"/><SYSTEMTYPE Type=\"2\"/></corvalaDataTag>");
        folder.getChildFile ("mixConfig.json").replaceWithText (testsupport::layoutJson (layout));
        setenv ("CORVALA_SHARED_DIR", scratch.dir.getChildFile ("shared").getFullPathName().toRawUTF8(), 1);

        c = std::make_unique<MainComponent>();
        c->juce::HighResolutionTimer::stopTimer();
        c->messageTicker.stop();
        c->setSize (1024, 760);
        c->mixView.largePanel.timerCallback();   // the re-layout after the load
    }

    void midi (int status, int data1, int data2) { c->handleMessage (MidiCallbackMessage (juce::MidiMessage (status, data1, data2))); }
    void report (int reg, int index, int high) { midi (0xb1, 99, reg); midi (0xb1, 98, index); midi (0xb1, 6, high); }
    void report (int reg, int index, int high, int low) { report (reg, index, high); midi (0xb1, 38, low); }
    void position (int channel, int raw) { midi (0x90, channel + 1, (raw >> 7) + 1); midi (0x80, channel + 1, raw & 127); }
    void announce() { midi (0xb1, 99, 127); midi (0xb1, 6, 0); }

    /** Where a widget of the panel lies in the window. */
    juce::Rectangle<int> inWindow (juce::Component& w) const { return c->getLocalArea (&w, w.getLocalBounds()); }

    testsupport::ScratchFolder scratch;
    std::unique_ptr<MainComponent> c;
};

juce::String hex (const juce::Image& image, juce::Point<int> p)
{
    return juce::String::toHexString ((juce::int64) image.getPixelAt (p.x, p.y).getARGB()).toUpperCase();
}
} // namespace

TEST (MixPageInController, InterfaceReportsOnTheStrips)
{
    Rig rig (mixedLayout);
    auto& panel = rig.c->mixView.largePanel;
    ASSERT_EQ (rig.inWindow (panel), juce::Rectangle<int> (0, 760 / 9, 1024, 513));
    ASSERT_EQ (panel.bankCount, 3);

    rig.announce();
    rig.position (0, 0);      rig.report (18, 1, 1);   // even strip at the top, WRITE
    rig.position (1, 0);      rig.report (18, 2, 2);   // odd strip at the top, TOUCH
    rig.position (2, 184);                             // mode 0
    rig.position (3, 1023);   rig.report (18, 4, 3);   // READ, at the bottom
    rig.position (4, 0);      rig.report (1, 5, 1);    // a cut strip
    rig.report (49, 3, 16, 3);   // strip 16 master of group 3
    rig.report (49, 5, 17, 3);   // strip 17 member of group 3
    rig.report (50, 3, 18, 2);   // strip 18 in link 2
    for (int i = 0; i < 20; ++i)
        rig.c->timerCallback();

    const auto image = testsupport::renderToPng (*rig.c, 1024, 760, "MixPageInController", "InterfaceReports");
    const auto fader = [&] (int k) { return rig.inWindow (*panel.sliders[k]); };
    const auto lamp = [&] (int k)
    {
        const auto b = rig.inWindow (*panel.autoLabels[k]);
        return b.withTop (b.getBottom() - b.getWidth()).getCentre();
    };

    // Full bars in the even and odd colours; 184 lights only the lower part; 1023 leaves the dark body.
    EXPECT_EQ (hex (image, fader (0).getCentre()), "FF00E400");
    EXPECT_EQ (hex (image, fader (1).getCentre()), "FF268F26");
    EXPECT_EQ (hex (image, fader (2).getCentre().withY (fader (2).getY() + fader (2).getHeight() * 3 / 4)), "FF00E400");
    EXPECT_EQ (hex (image, fader (2).getCentre().withY (fader (2).getY() + fader (2).getHeight() / 4)), "FF232323");
    EXPECT_EQ (hex (image, fader (3).getCentre()), "FF232323");

    // Block 0 on cell 9 is drawn in the second row, under the blocks of the top row.
    EXPECT_GT (fader (0).getY(), fader (16).getBottom());
    EXPECT_EQ (fader (0).getY(), 760 / 9 + (int) (0.1f * 513 + 1.82f * 0.24f * 513 + 0.095f * 0.24f * 513));

    // Hidden and type-0 faders leave their place empty; Remove, Group and user kinds show strips.
    EXPECT_FALSE (panel.sliders[8]->isVisible());
    EXPECT_FALSE (panel.sliders[9]->isVisible());
    const auto emptyPlace = fader (10).getCentre().translated (-2 * (int) panel.stripX[10] + 2 * (int) panel.stripX[8], 0);
    EXPECT_EQ (hex (image, emptyPlace), "FF000000");
    for (int k : { 10, 11, 12, 13 })
        EXPECT_EQ (hex (image, fader (k).getCentre()), (k & 1) ? "FF268F26" : "FF00E400") << "strip " << k;

    // Mode lamps: W red, T orange, R green, mode 0 grey.
    EXPECT_EQ (hex (image, lamp (0)), "FFFF0000");
    EXPECT_EQ (hex (image, lamp (1)), "FFFFA500");
    EXPECT_EQ (hex (image, lamp (2)), "FF808080");
    EXPECT_EQ (hex (image, lamp (3)), "FF008000");

    // A cut shows a red-orange label.
    EXPECT_TRUE (panel.muteLabels[4]->cutShown);
    EXPECT_EQ (hex (image, rig.inWindow (*panel.muteLabels[4]).getTopLeft().translated (2, 2)), "FFCC0100");

    // The group master's indicator is filled in group 3's colour; the linked strip's shows link 2's colour.
    EXPECT_EQ (hex (image, rig.inWindow (*panel.groupObjects[16]).getTopLeft().translated (1, 1)), "FFFF790D");
    const auto link = rig.inWindow (*panel.linkObjects[18]);
    int linkColoured = 0;
    for (int y = link.getY(); y < link.getBottom(); ++y)
        for (int x = link.getX(); x < link.getRight(); ++x)
            linkColoured += image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getGreen() > 120 ? 1 : 0;
    EXPECT_GT (linkColoured, 3);
}

TEST (MixPageInController, NoticeWhenEveryBlockIsOutOfUse)
{
    Rig rig ({ { 0, false, {} }, { 1, false, {} }, { 2, false, {} } });
    rig.announce();
    for (int i = 0; i < 20; ++i)
        rig.c->timerCallback();
    const auto image = testsupport::renderToPng (*rig.c, 1024, 760, "MixPageInController", "Notice");

    // The first line, orange, at 0.2 of the panel's height.
    int orange = 0;
    const auto top = 760 / 9 + (int) (0.2 * 513);
    for (int y = top; y < top + 30; ++y)
        for (int x = 0; x < 1024; ++x)
            orange += image.getPixelAt (x, y).getARGB() == 0xFFFFA500 ? 1 : 0;
    EXPECT_GT (orange, 100);
}
