#include <gtest/gtest.h>
#include "mixview/ElectricalConfigComponent.h"
#include "support/ChangeCounter.h"
#include "support/TestEnvironment.h"

TEST (ElectricalConfigComponent, SelectBankCapturesEachBankOnce)
{
    ElectricalConfigComponent page;
    page.selectBank (21);  // bank 2
    page.selectBank (3);   // bank 0
    page.selectBank (16);  // bank 2 again: ignored

    EXPECT_EQ (page.banks, juce::Array<int> ({ 2, 0 }));
    ASSERT_EQ (page.positions.size(), 16);
    EXPECT_EQ (page.positions[0], 16);
    EXPECT_EQ (page.positions[7], 23);
    EXPECT_EQ (page.positions[8], 0);
    EXPECT_EQ (page.positions[15], 7);
}

TEST (ElectricalConfigComponent, UndoRemovesTheLastBank)
{
    ElectricalConfigComponent page;
    testsupport::ChangeCounter changes (page);
    page.buttonClicked (ElectricalConfigComponent::undo); // nothing to undo
    page.selectBank (8);
    page.selectBank (40);
    page.buttonClicked (ElectricalConfigComponent::undo);
    EXPECT_EQ (page.banks, juce::Array<int> ({ 1 }));
    EXPECT_EQ (page.positions.size(), 8);
    EXPECT_EQ (page.requestCode, 1);
    EXPECT_EQ (changes.flush(), 0);
}

TEST (ElectricalConfigComponent, SaveFillsUpAndWritesTheFile)
{
    testsupport::ScratchFolder scratch;
    ElectricalConfigComponent page;
    testsupport::ChangeCounter changes (page);
    page.configFile = scratch.dir.getChildFile ("electricalConfig.json");
    page.expectedBanks = 3;
    page.selectBank (16);

    page.buttonClicked (ElectricalConfigComponent::save);
    EXPECT_TRUE (page.lastSaveOk);
    EXPECT_EQ (page.requestCode, 0);
    EXPECT_EQ (changes.flush(), 1);
    ASSERT_EQ (page.positions.size(), 24);
    EXPECT_EQ (page.positions[8], 8); // uncaptured places keep their own address

    const auto read = ElectricalConfigComponent::readPositions (page.configFile);
    EXPECT_EQ (read, page.positions);
    EXPECT_TRUE (page.configFile.loadFileAsString().contains ("\"index\""));
}

TEST (ElectricalConfigComponent, ReadPositionsIsDefensive)
{
    testsupport::ScratchFolder scratch;
    const auto file = scratch.dir.getChildFile ("electricalConfig.json");
    EXPECT_TRUE (ElectricalConfigComponent::readPositions (file).isEmpty());

    file.replaceWithText ("{\"blocks\":[{\"position\":5},3,{\"index\":1},\"x\",{\"position\":9}]}");
    EXPECT_EQ (ElectricalConfigComponent::readPositions (file), juce::Array<int> ({ 5, 0, 9 }));

    file.replaceWithText ("{\"blocks\": [{\"position\": 3}, {}, 7]}");
    EXPECT_EQ (ElectricalConfigComponent::readPositions (file), juce::Array<int> ({ 3, 0 }));

    for (auto text : { "", "not json", "[1,2,3]", "{\"blocks\": 4}" })
    {
        file.replaceWithText (text);
        EXPECT_TRUE (ElectricalConfigComponent::readPositions (file).isEmpty()) << text;
    }

    juce::String many = "{\"blocks\":[";
    for (int i = 0; i < 1000; ++i)
        many << (i ? "," : "") << "{\"position\":1}";
    file.replaceWithText (many + "]}");
    EXPECT_EQ (ElectricalConfigComponent::readPositions (file).size(), 128);
}

TEST (ElectricalConfigComponent, KeysOneToFourSelectBanks)
{
    ElectricalConfigComponent page;
    EXPECT_TRUE (page.keyPressed (juce::KeyPress ('3', 0, '3')));
    EXPECT_TRUE (page.keyPressed (juce::KeyPress ('9', 0, '9')));
    EXPECT_EQ (page.banks, juce::Array<int> ({ 2 }));
}
