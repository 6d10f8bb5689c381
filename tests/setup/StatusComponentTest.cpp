/*
 * Tests StatusComponent: auto-connection to interface MIDI ports, selection-driven opening and
 * closing, sending to outputs, the emblem and reset buttons, channel lamps and their grid, list
 * row height, styles, lamp artwork and rendered snapshots. A StatusPortsFake rig owns the page,
 * supplies port names and logs open, close and send calls. The rig can also refuse opens. Tests
 * set the names with setPorts and apply them with refreshBoth.
 */
#include <gtest/gtest.h>
#include "setup/StatusComponent.h"
#include "setup/StatusArtwork.h"
#include "support/PngSnapshot.h"
#include "support/StatusPortsFake.h"

namespace
{
using testsupport::StatusPortsFake;

const juce::String iface = "VERDANCE AUTOMATION 5";
const juce::String iface2 = "VERDANCE AUTOMATION 5 Port 2";

class StatusPage : public ::testing::Test
{
protected:
    // ports is declared before page, so the rig exists when the reference to its page is bound.
    StatusPortsFake ports;
    StatusComponent& page = ports.page();
};

// A row counts as open when its device pointer is set: inDevice for inputs, outDevice for outputs.
std::vector<int> openRows (StatusComponent& page, bool isInput)
{
    std::vector<int> rows;
    auto& list = isInput ? page.midiInputs : page.midiOutputs;
    for (int i = 0; i < list.size(); ++i)
        if (isInput ? list[i]->inDevice != nullptr : list[i]->outDevice != nullptr)
            rows.push_back (i);
    return rows;
}

std::vector<int> selectedRows (StatusComponent::MidiDeviceListBox& list)
{
    std::vector<int> rows;
    const auto set = list.getSelectedRows();
    for (int i = 0; i < set.size(); ++i)
        rows.push_back (set[i]);
    return rows;
}

std::vector<int> rowsOf (const juce::SparseSet<int>& set)
{
    std::vector<int> rows;
    for (int i = 0; i < set.size(); ++i)
        rows.push_back (set[i]);
    return rows;
}
} // namespace

// Both the exact interface name and a longer name containing it match. A lower-case copy, the name
// without its 5, an unrelated name and an empty string do not.
TEST (StatusPortNames, InterfaceRule)
{
    struct Case { const char* name; bool isInterface; };
    const Case cases[] = {
        { "VERDANCE AUTOMATION 5", true },
        { "5 - VERDANCE AUTOMATION port", true },
        { "VERDANCE AUTOMATION", false },
        { "verdance automation 5", false },
        { "Port 5", false },
        { "", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (StatusComponent::isInterfacePortName (c.name), c.isInterface) << c.name;
}

// Each case plays a sequence of port lists (the same names on both sides);
// before each refresh a user action may run. After the refresh: the request
// the controller would act on (-1: none), the open rows of each side, the
// number of opening attempts the refresh made, and, after a change of the
// list, a selection that mirrors the open rows exactly.
TEST (StatusAutoConnect, FollowsThePortList)
{
    // An action runs before the stage's port list is set. userClosesAll closes every row on both
    // sides. userDeselectsOutputRow0 flips the selection of output row 0. refuseOpens and
    // allowOpens switch the rig's open behaviour.
    enum Action { none, userClosesAll, userDeselectsOutputRow0, refuseOpens, allowOpens };
    struct Stage
    {
        std::vector<juce::String> names;
        Action action;
        int request;
        std::vector<int> openIn, openOut;
        int opens;
    };
    struct Case { const char* what; std::vector<Stage> stages; };

    // Request 3 follows opening an interface and 2 follows the loss of an open one. Each interface
    // port costs two opening attempts, one input and one output.
    const std::vector<Case> cases = {
        { "interface opened on both sides at the first refresh",
          { { { "Synth", iface }, none, 3, { 1 }, { 1 }, 2 } } },
        { "names that only look like the interface stay closed",
          { { { "verdance automation 5", "VERDANCE AUTOMATION", "Port 5" }, none, -1, {}, {}, 0 } } },
        { "two interface ports are both opened",
          { { { iface, "Synth", iface2 }, none, 3, { 0, 2 }, { 0, 2 }, 4 } } },
        { "unplug closes with request 2, plugging back opens with request 3",
          { { { "Synth", iface }, none, 3, { 1 }, { 1 }, 2 },
            { { "Synth" }, none, 2, {}, {}, 0 },
            { { "Synth", iface }, none, 3, { 1 }, { 1 }, 2 } } },
        { "unplugging a port the user closed makes no request",
          { { { iface }, none, 3, { 0 }, { 0 }, 2 },
            { { iface }, userClosesAll, -1, {}, {}, 0 },
            { {}, none, -1, {}, {}, 0 } } },
        { "refreshes without a list change touch nothing, even with the interface closed",
          { { { iface }, none, 3, { 0 }, { 0 }, 2 },
            { { iface }, userClosesAll, -1, {}, {}, 0 },
            { { iface }, none, -1, {}, {}, 0 } } },
        { "a deselected interface output is reopened only at the next list change",
          { { { iface }, none, 3, { 0 }, { 0 }, 2 },
            { { iface }, userDeselectsOutputRow0, -1, { 0 }, {}, 0 },
            { { iface }, none, -1, { 0 }, {}, 0 },
            { { iface, "Synth" }, none, 3, { 0 }, { 0 }, 2 } } },
        { "a failed open gives no request 3 and an unselected row; the next change retries",
          { { { iface }, refuseOpens, -1, {}, {}, 2 },
            { { iface }, allowOpens, -1, {}, {}, 0 },
            { { "Synth", iface }, none, 3, { 1 }, { 1 }, 2 } } },
    };

    for (auto& c : cases)
    {
        // A new rig for each case keeps open devices and selections from carrying over between
        // cases.
        StatusPortsFake rig;
        auto& p = rig.page();
        int stageNo = 0;
        std::vector<juce::String> previous;
        for (auto& stage : c.stages)
        {
            SCOPED_TRACE (juce::String (c.what) + ", stage " + juce::String (stageNo++));
            switch (stage.action)
            {
                case userClosesAll:
                    for (int i = 0; i < p.midiInputs.size(); ++i) p.closeMidiPort (true, i);
                    for (int i = 0; i < p.midiOutputs.size(); ++i) p.closeMidiPort (false, i);
                    break;
                case userDeselectsOutputRow0: p.midiOutputSelector->flipRowSelection (0); break;
                case refuseOpens: rig.refuseOpens = true; break;
                case allowOpens: rig.refuseOpens = false; break;
                case none: break;
            }
            rig.setPorts (stage.names);
            // The request code is reset before each refresh so only this refresh's request is
            // compared.
            p.requestCode = -1;
            const int opensBefore = rig.openAttempts();
            rig.refreshBoth();

            EXPECT_EQ (p.requestCode, stage.request);
            EXPECT_EQ (p.midiInputs.size(), (int) stage.names.size());
            EXPECT_EQ (p.midiOutputs.size(), (int) stage.names.size());
            EXPECT_EQ (openRows (p, true), stage.openIn);
            EXPECT_EQ (openRows (p, false), stage.openOut);
            EXPECT_EQ (rig.openAttempts() - opensBefore, stage.opens);
            // Only a change of the list resynchronises the selection.
            if (stageNo == 1 || stage.names != previous)
            {
                EXPECT_EQ (selectedRows (*p.midiInputSelector), stage.openIn);
                EXPECT_EQ (selectedRows (*p.midiOutputSelector), stage.openOut);
                EXPECT_EQ (rowsOf (p.midiOutputSelector->lastSelectedItems), stage.openOut);
            }
            previous = stage.names;
        }
    }
}

TEST_F (StatusPage, SelectionClosesBeforeItOpensAndResyncTouchesNothing)
{
    ports.setPorts ({ "A", "B", "C" });
    ports.refreshBoth();
    auto& list = *page.midiOutputSelector;

    auto select = [&] (std::initializer_list<int> rows)
    {
        juce::SparseSet<int> set;
        for (int r : rows)
            set.addRange ({ r, r + 1 });
        list.setSelectedRows (set, juce::sendNotification);
    };

    // Rows are opened in row order whatever order they were given in. A change of selection closes
    // dropped rows before it opens new ones.
    select ({ 2, 0 });
    EXPECT_EQ (ports.takeLog(), juce::StringArray ({ "open A", "open C" }));

    select ({ 1, 2 });
    EXPECT_EQ (ports.takeLog(), juce::StringArray ({ "close A", "open B" }));

    select ({ 1, 2 });
    EXPECT_TRUE (ports.takeLog().isEmpty()) << "the same selection again";

    // flipRowSelection toggles one row and opens or closes only that port.
    list.flipRowSelection (0);
    EXPECT_EQ (ports.takeLog(), juce::StringArray ({ "open A" })) << "a click adds a row and leaves the others";
    list.flipRowSelection (0);
    EXPECT_EQ (ports.takeLog(), juce::StringArray ({ "close A" }));

    // A list change: the refresh reselects exactly the open rows, opening and closing nothing.
    ports.setPorts ({ "Z", "A", "B", "C" });
    ports.refreshBoth();
    EXPECT_TRUE (ports.takeLog().isEmpty());
    EXPECT_EQ (selectedRows (list), (std::vector<int> { 2, 3 }));
    EXPECT_EQ (rowsOf (list.lastSelectedItems), (std::vector<int> { 2, 3 }));
}

TEST_F (StatusPage, ClosingARowWhoseOpenFailedDoesNothing)
{
    ports.setPorts ({ "A" });
    ports.refreshBoth();
    ports.refuseOpens = true;
    // The refused open leaves outDevice null but the row selected. Flipping it again closes
    // nothing because there is no device.
    page.midiOutputSelector->flipRowSelection (0);
    EXPECT_EQ (page.midiOutputs[0]->outDevice, nullptr);
    EXPECT_TRUE (page.midiOutputSelector->isRowSelected (0)) << "stays selected until the next list change";
    page.midiOutputSelector->flipRowSelection (0);
    EXPECT_TRUE (ports.takeLog().isEmpty());
}

TEST_F (StatusPage, OpeningUsesTheFreshListAndTheInputCallback)
{
    ports.setPorts ({ "A", "B" });
    ports.refreshBoth();
    // Opening input row 1 records it as the pending input index and opens B. The out-of-range
    // calls after it leave the log at that single open.
    page.openMidiPort (true, 1);
    EXPECT_EQ (page.pendingInputIndex, 1);
    EXPECT_NE (page.midiInputs[1]->inDevice, nullptr);

    // Out of range: nothing opens, nothing breaks.
    page.openMidiPort (false, 7);
    page.closeMidiPort (false, -1);
    page.closeMidiPort (true, 9);
    EXPECT_EQ (ports.takeLog(), juce::StringArray ({ "open in B" }));

    // Without a callback an input cannot open.
    page.openInputCallback = nullptr;
    page.openMidiPort (true, 0);
    EXPECT_EQ (page.midiInputs[0]->inDevice, nullptr);
}

TEST_F (StatusPage, SendToAllOutputsInListOrderOrNowhere)
{
    // The controller event on channel 2 encodes as b1 63 20 (0xB0 + 1, 99, 32), and the note on as
    // 90 3c 64.
    const auto message = juce::MidiMessage::controllerEvent (2, 99, 32);
    page.sendToAllOutputs (message); // nothing open: dropped silently
    EXPECT_TRUE (ports.takeLog().isEmpty());

    ports.setPorts ({ "A", "B", "C" });
    ports.refreshBoth();
    page.openMidiPort (false, 2);
    page.openMidiPort (false, 0);
    ports.takeLog();

    // Messages go to the open outputs in list order, A then C, although C was opened first.
    page.sendToAllOutputs (message);
    page.sendToAllOutputs (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_EQ (ports.takeLog(), juce::StringArray ({ "send A b1 63 20", "send C b1 63 20", "send A 90 3c 64", "send C 90 3c 64" }));
}

TEST_F (StatusPage, EmblemAsksForTheGameOnEveryThirdClickAndResetButtonRequestsReset)
{
    // After each click: the request the controller would see (-1: none).
    const int expected[] = { -1, -1, 0, -1, -1, 0, -1 };
    page.requestCode = -1;
    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        const int before = page.requestCode;
        page.emblemButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (page.requestCode == before ? -1 : page.requestCode, expected[i]) << "click " << i + 1;
        page.requestCode = -1;
    }

    // The reset button sets the resetConsole request.
    page.resetConsoleButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (page.requestCode, StatusComponent::resetConsole);
}

TEST_F (StatusPage, LampShowsTheLastRequestedColourAndKeepsItWithoutFlags)
{
    // Orange wins over green and green over grey. With no flag set, a lamp keeps what it shows,
    // and a new lamp starts grey.
    struct Case { int grey, green, orange; const char* shows; };
    const Case cases[] = {
        { 1, 0, 0, "grey" }, { 0, 1, 0, "green" }, { 1, 1, 0, "green" },
        { 1, 1, 1, "orange" }, { 0, 1, 1, "orange" }, { 0, 0, 0, "grey" }, // no flag: keeps the initial picture
    };
    auto named = [&] (const juce::Image& image)
    {
        return image == page.greenLamp ? "green" : image == page.orangeLamp ? "orange" : image == page.greyLamp ? "grey" : "?";
    };

    page.setShownChannelCount ((int) std::size (cases));
    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        page.lampGreyFlags[(size_t) i] = cases[i].grey;
        page.lampGreenFlags[(size_t) i] = cases[i].green;
        page.lampOrangeFlags[(size_t) i] = cases[i].orange;
    }
    // Channel 50 is beyond the six shown channels, so its green flag is not applied.
    page.lampGreenFlags[50] = 1; // beyond the shown channels
    page.timerCallback();

    for (int i = 0; i < (int) std::size (cases); ++i)
        EXPECT_STREQ (named (page.channelLamps[i]->getImage()), cases[i].shows) << "channel " << i;
    EXPECT_STREQ (named (page.channelLamps[50]->getImage()), "grey");

    // Flags are requests: clearing them all keeps what is shown.
    page.lampGreenFlags[1] = 0;
    page.timerCallback();
    EXPECT_STREQ (named (page.channelLamps[1]->getImage()), "green");
}

TEST_F (StatusPage, ChannelGridPositionsFor8And96Channels)
{
    struct Case { int count, channel; juce::Rectangle<int> lamp, label; };
    // 1024 x 672: step 22, a gap of one step after every 8, rows 84 apart.
    const Case cases[] = {
        { 8, 0, { 128, 372, 15, 15 }, { 125, 347, 20, 20 } },
        { 8, 7, { 282, 372, 15, 15 }, { 279, 347, 20, 20 } },
        { 96, 8, { 326, 372, 15, 15 }, { 323, 347, 20, 20 } },
        { 96, 31, { 876, 372, 15, 15 }, { 873, 347, 20, 20 } },
        { 96, 32, { 128, 456, 15, 15 }, { 125, 431, 20, 20 } },
        { 96, 95, { 876, 540, 15, 15 }, { 873, 515, 20, 20 } },
    };
    for (auto& c : cases)
    {
        StatusComponent p;
        p.setSize (1024, 672);
        p.setShownChannelCount (c.count);
        EXPECT_EQ (p.channelLamps[c.channel]->getBounds(), c.lamp) << c.count << "/" << c.channel;
        EXPECT_EQ (p.channelLabels[c.channel]->getBounds(), c.label) << c.count << "/" << c.channel;
        EXPECT_TRUE (p.channelLamps[c.channel]->isVisible());
        EXPECT_EQ (p.channelLabels[c.channel]->getFont().getHeight(), 1024.0f / 90.0f);
        // Lamps past the shown count are hidden and keep empty bounds.
        if (c.count < 96)
        {
            EXPECT_FALSE (p.channelLamps[c.count]->isVisible());
            EXPECT_TRUE (p.channelLamps[c.count]->getBounds().isEmpty()) << "not laid out";
        }
    }
}

TEST_F (StatusPage, ListRowsDivideTheHeightIntoFiveAndAHalf)
{
    struct Case { int listHeight, rowHeight; };
    // 220 / 5.5 gives 40, 134 / 5.5 = 24.4 gives 24, and 11 / 5.5 gives 2, while a 5 pixel list
    // still gets rows of 1. Each list size is painted once before the row height is read.
    const Case cases[] = { { 220, 40 }, { 5, 1 }, { 134, 24 }, { 11, 2 } };
    juce::Image image (juce::Image::ARGB, 400, 60, true);
    juce::Graphics g (image);
    for (auto& c : cases)
    {
        auto& list = *page.midiInputSelector;
        list.setBounds (0, 0, 300, c.listHeight);
        list.paintListBoxItem (0, g, 300, 20, false);
        EXPECT_EQ (list.getRowHeight(), c.rowHeight) << c.listHeight;
    }
}

TEST (StatusStyles, ChannelLabelDrawsAtHalfOpacityWhenDisabled)
{
    StatusLabelLookAndFeel style;
    juce::Label label ({}, "88");
    label.setLookAndFeel (&style);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (30.0f));
    label.setSize (60, 40);

    auto brightest = [&]
    {
        const auto image = label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f);
        int best = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
        return best;
    };
    // The enabled label reaches full alpha. When disabled, its brightest pixel is about half of
    // that, within 2.
    EXPECT_EQ (brightest(), 255);
    label.setEnabled (false);
    EXPECT_NEAR (brightest(), 128, 2);
    label.setLookAndFeel (nullptr);
}

TEST (StatusStyles, PortListColours)
{
    // The port list style sets its own background and scrollbar thumb colours but keeps the
    // default list text colour.
    StatusComponent::DeviceListLookAndFeel style;
    EXPECT_EQ (style.findColour (juce::ListBox::backgroundColourId), juce::Colour (0xff1e0e05));
    EXPECT_EQ (style.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xfff17a26));
    EXPECT_EQ (style.findColour (juce::ListBox::textColourId), juce::LookAndFeel_V4().findColour (juce::ListBox::textColourId));
}

TEST (StatusArtworkPictures, LampsAreRoundAtTheirSize)
{
    // Every lamp picture is 282 pixels square with an alpha channel, transparent in the corner and
    // opaque inside. The green lamp is dominated by green and the orange lamp by red.
    for (auto& lamp : { StatusArtwork::greenLamp(), StatusArtwork::greyLamp(), StatusArtwork::orangeLamp() })
    {
        EXPECT_EQ (lamp.getWidth(), 282);
        EXPECT_EQ (lamp.getHeight(), 282);
        EXPECT_TRUE (lamp.hasAlphaChannel());
        EXPECT_EQ (lamp.getPixelAt (2, 2).getAlpha(), 0) << "transparent corner";
        EXPECT_EQ (lamp.getPixelAt (141, 200).getAlpha(), 255);
    }
    const auto green = StatusArtwork::greenLamp().getPixelAt (141, 170);
    const auto orange = StatusArtwork::orangeLamp().getPixelAt (141, 170);
    EXPECT_GT (green.getGreen(), green.getRed() + 40);
    EXPECT_GT (orange.getRed(), orange.getBlue() + 100);
}

// The page as the reviewer sees it: 16 and 96 channels, grey and then green.
TEST_F (StatusPage, PaintsThePanelCaptionAndLamps)
{
    // The rendered page shows a black background, a 0xff222222 panel at (40, 200) and black above
    // the panel. The last lamp is first near-neutral grey, then clearly green.
    ports.setPorts ({ "Synth", iface });
    ports.refreshBoth();

    for (int channels : { 16, 96 })
    {
        StatusComponent& p = page;
        p.setShownChannelCount (channels);
        for (int i = 0; i < channels; ++i)
            p.lampGreyFlags[(size_t) i] = 1;
        p.timerCallback();
        auto grey = testsupport::renderToPng (p, 1024, 672, "status", "status-" + juce::String (channels) + "-grey");

        EXPECT_EQ (grey.getPixelAt (5, 5), juce::Colour (0xff000000));
        EXPECT_EQ (grey.getPixelAt (40, 200), juce::Colour (0xff222222));
        EXPECT_EQ (grey.getPixelAt (512, 20).getARGB(), 0xff000000u) << "above the panel";
        const auto lampCentre = p.channelLamps[channels - 1]->getBounds().getCentre();
        const auto greyPixel = grey.getPixelAt (lampCentre.x, lampCentre.y);
        EXPECT_LT (std::abs ((int) greyPixel.getGreen() - (int) greyPixel.getRed()), 20);

        for (int i = 0; i < channels; ++i)
        {
            p.lampGreyFlags[(size_t) i] = 0;
            p.lampGreenFlags[(size_t) i] = 1;
        }
        p.timerCallback();
        auto green = testsupport::renderToPng (p, 1024, 672, "status", "status-" + juce::String (channels) + "-green");
        const auto greenPixel = green.getPixelAt (lampCentre.x, lampCentre.y);
        EXPECT_GT ((int) greenPixel.getGreen(), (int) greenPixel.getRed() + 40);
        // The flags are cleared after each pass so the 96 channel pass starts from no requests.
        for (int i = 0; i < channels; ++i)
        {
            p.lampGreenFlags[(size_t) i] = 0;
            p.lampGreyFlags[(size_t) i] = 0;
        }
    }
}
