/*
 * Exercises the electrical-config page through its public fields and handlers. selectBank records
 * bank address / 8 and appends that bank's eight positions, and undo drops the last bank. Save
 * fills up to expectedBanks with the lowest banks not yet captured and writes JSON, which
 * readPositions reads back. ChangeCounter counts change broadcasts; in these tests only a
 * successful save sends one, and a failed save is reported through the EditorDialogs tell
 * callback. The rendered picture, key presses and readPositions on malformed files are also
 * checked.
 */
#include <gtest/gtest.h>
#include "mixview/ElectricalConfigComponent.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

TEST (ElectricalConfigComponent, SelectBankCapturesEachBankOnce)
{
    ElectricalConfigComponent page;
    // Bank is address / 8 with integer division: 21 / 8 = 2, 3 / 8 = 0, 16 / 8 = 2.
    page.selectBank (21);  // bank 2
    page.selectBank (3);   // bank 0
    page.selectBank (16);  // bank 2 again: ignored

    EXPECT_EQ (page.banks, juce::Array<int> ({ 2, 0 }));
    ASSERT_EQ (page.positions.size(), 16);
    // Positions hold eight consecutive addresses per bank, in capture order: bank 2 gives 16..23
    // at indices 0-7, bank 0 gives 0..7 at 8-15.
    EXPECT_EQ (page.positions[0], 16);
    EXPECT_EQ (page.positions[7], 23);
    EXPECT_EQ (page.positions[8], 0);
    EXPECT_EQ (page.positions[15], 7);
}

TEST (ElectricalConfigComponent, UndoRemovesTheLastBank)
{
    ElectricalConfigComponent page;
    testsupport::ChangeCounter changes (page);
    // Undo with no bank captured must be harmless; the checks below show it removed nothing.
    page.buttonClicked (ElectricalConfigComponent::undo); // nothing to undo
    page.selectBank (8);
    page.selectBank (40);
    // Only bank 5 (address 40) goes; bank 1 and its eight positions stay.
    page.buttonClicked (ElectricalConfigComponent::undo);
    EXPECT_EQ (page.banks, juce::Array<int> ({ 1 }));
    EXPECT_EQ (page.positions.size(), 8);
    EXPECT_EQ (page.requestCode, 1);
    // Neither undo sends a change broadcast.
    EXPECT_EQ (changes.flush(), 0);
}

TEST (ElectricalConfigComponent, SaveFillsUpWithTheBanksNotCaptured)
{
    struct Case
    {
        int expectedBanks;
        std::vector<unsigned int> captured;
        std::vector<int> firstOfEachBlock;
    };
    // Filling appends the lowest banks not yet captured, in ascending order, until the count
    // reaches expectedBanks; captured banks keep their order in front. Second case: banks 3, 0 and
    // 1 are captured and nine more are needed for twelve, so 2 and 4..11 follow (addresses 16,
    // then 32..88).
    const Case cases[] = {
        { 2, { 8 }, { 8, 0 } },              // the filler gives bank 0 the free place
        { 12, { 24, 0, 8 }, { 24, 0, 8, 16, 32, 40, 48, 56, 64, 72, 80, 88 } },
        { 0, {}, {} },
        { 1, { 40 }, { 40 } },               // beyond the expected banks: kept, nothing to fill
        { 2, { 40 }, { 40, 0 } },
    };
    for (const auto& t : cases)
    {
        testsupport::ScratchFolder scratch;
        ElectricalConfigComponent page;
        testsupport::ChangeCounter changes (page);
        page.configFile = scratch.dir.getChildFile ("electricalConfig.json");
        page.expectedBanks = t.expectedBanks;
        for (auto address : t.captured)
            page.selectBank (address);

        page.buttonClicked (ElectricalConfigComponent::save);
        EXPECT_TRUE (page.lastSaveOk);
        EXPECT_EQ (page.requestCode, 0);
        EXPECT_EQ (changes.flush(), 1);
        // Each entry of firstOfEachBlock stands for the eight positions first..first+7.
        ASSERT_EQ (page.positions.size(), 8 * (int) t.firstOfEachBlock.size()) << t.expectedBanks;
        for (size_t b = 0; b < t.firstOfEachBlock.size(); ++b)
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ (page.positions[(int) b * 8 + i], t.firstOfEachBlock[b] + i);

        const auto read = ElectricalConfigComponent::readPositions (page.configFile);
        EXPECT_EQ (read, page.positions);
        const auto text = page.configFile.loadFileAsString();
        // The saved text uses CR LF line breaks, and each block writes its index key before its
        // position key; with no blocks the CR LF check is waived.
        EXPECT_TRUE (text.contains ("\r\n") || t.firstOfEachBlock.empty());
        if (! t.firstOfEachBlock.empty())
            EXPECT_LT (text.indexOf ("\"index\""), text.indexOf ("\"position\""));
    }
}

TEST (ElectricalConfigComponent, FailedSaveIsToldAndKeepsTheCapturedOrder)
{
    testsupport::ScratchFolder scratch;
    juce::StringArray notices;
    EditorDialogs dialogs;
    dialogs.tell = [&] (const juce::String&, const juce::String& message) { notices.add (message); };
    ElectricalConfigComponent page (dialogs);
    testsupport::ChangeCounter changes (page);
    scratch.dir.getChildFile ("blocker").replaceWithText ("x");
    // A path below a plain file cannot be created, so the save fails whatever the file
    // permissions.
    page.configFile = scratch.dir.getChildFile ("blocker").getChildFile ("electricalConfig.json");
    page.expectedBanks = 4;
    page.selectBank (16);
    page.selectBank (0);
    page.buttonClicked (ElectricalConfigComponent::save);
    EXPECT_FALSE (page.lastSaveOk);
    EXPECT_EQ (changes.flush(), 0);
    ASSERT_EQ (notices.size(), 1);
    EXPECT_TRUE (notices[0].contains ("electricalConfig.json"));
    // After the failed save, positions hold banks 2 and 0 as captured, without the filler banks 1
    // and 3.
    EXPECT_EQ (page.positions.size(), 16);   // no filler left behind

    // Undo takes back the last bank captured, the next capture follows the first
    // bank, and the save that works writes that order with the rest filled up.
    page.buttonClicked (ElectricalConfigComponent::undo);
    // Undo drops bank 0 and address 24 adds bank 3 after bank 2; the filler then appends banks 0
    // and 1 to reach four.
    page.selectBank (24);
    page.configFile = scratch.dir.getChildFile ("electricalConfig.json");
    page.buttonClicked (ElectricalConfigComponent::save);
    EXPECT_TRUE (page.lastSaveOk);
    juce::Array<int> expected;
    for (int first : { 16, 24, 0, 8 })
        for (int i = 0; i < 8; ++i)
            expected.add (first + i);
    EXPECT_EQ (ElectricalConfigComponent::readPositions (page.configFile), expected);
}

TEST (ElectricalConfigComponent, MidCapturePicture)
{
    ElectricalConfigComponent page;
    page.expectedBanks = 4;
    page.selectBank (16);
    page.selectBank (0);
    const auto image = testsupport::renderToPng (page, 1024, 672, "mixview", "electrical-config-mid-capture");

    // Four bank slots 70 px wide are centred on x 512: left = 512 - 140 = 372. Bars inside a slot
    // step by 8 px, so left + 70 + 7 falls in a gap.
    const int left = 512 - 35 * 4;
    EXPECT_EQ (image.getPixelAt (left + 2, 380), juce::Colour (0xFFFFA500));          // bank 1 captured
    EXPECT_EQ (image.getPixelAt (left + 70 + 8 * 7 + 2, 400), juce::Colour (0xFFFFA500)); // bank 2, last bar
    EXPECT_EQ (image.getPixelAt (left + 70 + 7, 400), juce::Colour (0xff222222));      // gap between bars
    // A slot not yet captured is the background with a translucent grey laid over it.
    const auto uncaptured = juce::Colour (0xff222222).overlaidWith (juce::Colour (0x99444444));
    EXPECT_EQ (image.getPixelAt (left + 140 + 2, 380), uncaptured);                   // bank 3 waits

    // The prompt names the next bank in orange.
    int orange = 0;
    for (int y = 250; y < 350; ++y)
        for (int x = 0; x < 1024; ++x)
            if (image.getPixelAt (x, y) == juce::Colour (0xFFFFA500))
                ++orange;
    // The count covers rows 250-349 across the full width; the threshold only asks that some
    // orange text appears there.
    EXPECT_GT (orange, 30);
    EXPECT_EQ (page.buttons[ElectricalConfigComponent::save]->getBounds(), juce::Rectangle<int> (600, 570, 150, 50));
}

TEST (ElectricalConfigComponent, ReadPositionsIsDefensive)
{
    testsupport::ScratchFolder scratch;
    const auto file = scratch.dir.getChildFile ("electricalConfig.json");
    EXPECT_TRUE (ElectricalConfigComponent::readPositions (file).isEmpty());

    // Non-object entries (3 and "x") are skipped, and an object without a position counts as 0.
    file.replaceWithText ("{\"blocks\":[{\"position\":5},3,{\"index\":1},\"x\",{\"position\":9}]}");
    EXPECT_EQ (ElectricalConfigComponent::readPositions (file), juce::Array<int> ({ 5, 0, 9 }));

    file.replaceWithText ("{\"blocks\": [{\"position\": 3}, {}, 7]}");
    EXPECT_EQ (ElectricalConfigComponent::readPositions (file), juce::Array<int> ({ 3, 0 }));

    // An empty file, text that is not JSON, a root that is not an object and a blocks field that
    // is not an array all give an empty result.
    for (auto text : { "", "not json", "[1,2,3]", "{\"blocks\": 4}" })
    {
        file.replaceWithText (text);
        EXPECT_TRUE (ElectricalConfigComponent::readPositions (file).isEmpty()) << text;
    }

    juce::String many = "{\"blocks\":[";
    for (int i = 0; i < 1000; ++i)
        many << (i ? "," : "") << "{\"position\":1}";
    file.replaceWithText (many + "]}");
    // At most 128 positions are read, however many entries the file holds.
    EXPECT_EQ (ElectricalConfigComponent::readPositions (file).size(), 128);
}

TEST (ElectricalConfigComponent, KeysOneToFourSelectBanks)
{
    ElectricalConfigComponent page;
    EXPECT_TRUE (page.keyPressed (juce::KeyPress ('3', 0, '3')));
    // Key '3' selects bank 2; '9' is consumed as well, yet it selects no bank.
    EXPECT_TRUE (page.keyPressed (juce::KeyPress ('9', 0, '9')));
    EXPECT_EQ (page.banks, juce::Array<int> ({ 2 }));
}
