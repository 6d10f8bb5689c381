#include <gtest/gtest.h>
#include "mixview/MixScenePanel.h"
#include "support/ChangeCounter.h"
#include "support/TestEnvironment.h"

namespace
{
juce::String documentWithTitles (int count, const juce::String& title = "My Mix")
{
    juce::StringArray entries;
    for (int i = 0; i < count; ++i)
        entries.add ("\"t" + juce::String (i) + "\"");
    return "{\"title\":\"" + title + "\",\"titles\":[" + entries.joinIntoString (",") + "]}";
}

struct ScenePanelFixture : public ::testing::Test
{
    void SetUp() override
    {
        panel.mixDocumentFile = scratch.dir.getChildFile ("mixTarget.json");
        panel.confirm = [] (const juce::String&, const juce::String&) { return true; };
    }

    void load (const juce::String& text)
    {
        panel.mixDocumentFile.replaceWithText (text);
        panel.loadSceneTitles();
    }

    testsupport::ScratchFolder scratch;
    MixScenePanel panel;
};
} // namespace

TEST_F (ScenePanelFixture, DefaultsBeforeAnyDocument)
{
    EXPECT_EQ (panel.bankNames.joinIntoString (""), "ABCDEFGH");
    EXPECT_EQ (panel.sceneTitles[2][3], "C4");
    EXPECT_EQ (panel.mixSetTitle, "Untitled presets");
}

TEST_F (ScenePanelFixture, LoadSceneTitlesFullDocument)
{
    panel.storedSlots[8 + 1] = 1; // bank B, scene 2 holds data
    load (documentWithTitles (72));
    EXPECT_EQ (panel.mixSetTitle, "My Mix");
    EXPECT_EQ (panel.bankNames[0], "t0");
    EXPECT_EQ (panel.bankNames[7], "t7");
    EXPECT_EQ (panel.sceneTitles[1][1], "t17"); // group 2 = bank B, entry 16 + 1
    EXPECT_EQ (panel.sceneTitles[1][0], "B1");  // not stored: keeps its default
    EXPECT_EQ (panel.textButtons[8]->getButtonText(), "A*");
    EXPECT_FALSE (panel.documentEmpty);
}

TEST_F (ScenePanelFixture, LoadSceneTitlesShortLongAndBadDocuments)
{
    for (int i = 0; i < 64; ++i)
        panel.storedSlots[i] = 1;

    load (documentWithTitles (5, "Short"));
    EXPECT_EQ (panel.mixSetTitle, "Short");
    EXPECT_EQ (panel.bankNames[0], "A"); // fewer than 8 entries: names untouched

    load (documentWithTitles (20));      // banks, then one full group and a partial one
    EXPECT_EQ (panel.bankNames[3], "t3");
    EXPECT_EQ (panel.sceneTitles[0][7], "t15");
    EXPECT_EQ (panel.sceneTitles[1][0], "B1");

    load (documentWithTitles (200));     // entries past the 72nd are ignored
    EXPECT_EQ (panel.sceneTitles.size(), 8);
    EXPECT_EQ (panel.sceneTitles[7][7], "t71");

    for (const auto& bad : { juce::String ("garbage"), juce::String ("{\"titles\":42}"), juce::String() })
    {
        load (bad);
        EXPECT_EQ (panel.bankNames.size(), 8);
        EXPECT_EQ (panel.sceneTitles.size(), 8);
    }

    panel.mixDocumentFile.deleteFile();
    panel.loadSceneTitles();
    EXPECT_EQ (panel.sceneTitles[7][7], "t71");
}

TEST_F (ScenePanelFixture, SelectBankColoursBanksWithStoredScenes)
{
    panel.storedSlots[3 * 8 + 2] = 1;
    panel.selectBank (11);
    EXPECT_EQ (panel.currentBank, 3);
    EXPECT_TRUE (panel.textButtons[11]->getToggleState());
    EXPECT_FALSE (panel.textButtons[8]->getToggleState());
    EXPECT_NEAR (panel.textButtons[11]->getAlpha(), 1.0f, 0.01f);
    EXPECT_NEAR (panel.textButtons[9]->getAlpha(), 0.5f, 0.01f);

    panel.selectBank (8);
    EXPECT_EQ (panel.textButtons[11]->findColour (juce::ComboBox::outlineColourId).getARGB(), 0xff00ff00u);
    EXPECT_EQ (panel.textButtons[9]->findColour (juce::ComboBox::outlineColourId).getARGB(), 0xfff17a26u);

    panel.selectBank (3); // not a bank button
    EXPECT_EQ (panel.currentBank, 0);
}

TEST_F (ScenePanelFixture, UpdateSceneButtonsEnablesStoredScenesOrAllInStoreMode)
{
    panel.storedSlots[4] = 1;
    panel.updateSceneButtons();
    EXPECT_TRUE (panel.textButtons[4]->isEnabled());
    EXPECT_FALSE (panel.textButtons[5]->isEnabled());

    panel.saveMode = true;
    panel.updateSceneButtons();
    EXPECT_TRUE (panel.textButtons[5]->isEnabled());

    panel.eraseArmed = 1;
    panel.updateSceneButtons();
    EXPECT_TRUE (panel.textButtons[MixScenePanel::eraseButton]->getToggleState());
}

TEST_F (ScenePanelFixture, SceneClicksAskTheControllerForTheSlot)
{
    testsupport::ChangeCounter changes (panel);
    panel.selectBank (10);

    panel.panelButtonClicked (3); // nothing stored, nothing armed: no request
    EXPECT_EQ (changes.flush(), 0);

    panel.panelButtonClicked (MixScenePanel::saveButton);
    EXPECT_EQ (panel.saveArmed, 1);
    panel.panelButtonClicked (3);
    EXPECT_EQ (panel.selectedSlot, 2 * 8 + 3);
    EXPECT_EQ (panel.requestCode, 3);
    EXPECT_EQ (changes.flush(), 1);

    panel.saveArmed = 0;
    panel.storedSlots[2 * 8 + 5] = 1;
    panel.panelButtonClicked (5); // recall
    EXPECT_EQ (panel.selectedSlot, 21);
    EXPECT_EQ (panel.previousSlot, 21);
    EXPECT_TRUE (panel.textButtons[5]->getToggleState());
    EXPECT_EQ (changes.flush(), 2);
}

TEST_F (ScenePanelFixture, NewMixWritesAnEmptyDocument)
{
    testsupport::ChangeCounter changes (panel);
    load (documentWithTitles (72));
    panel.newMixJson();

    EXPECT_EQ (panel.newMixPending, 1);
    EXPECT_TRUE (panel.documentEmpty);
    EXPECT_EQ (panel.mixSetTitle, "Untitled");
    EXPECT_EQ (panel.requestCode, 0);
    EXPECT_EQ (changes.flush(), 1);

    const auto doc = juce::JSON::parse (panel.mixDocumentFile.loadFileAsString());
    EXPECT_EQ (doc["filename"].toString(), "untitled.json");
    ASSERT_NE (doc["titles"].getArray(), nullptr);
    EXPECT_EQ (doc["titles"].getArray()->size(), 72);
    EXPECT_EQ (doc["titles"][7].toString(), "H");
    EXPECT_EQ (doc["titles"][8].toString(), "");
    EXPECT_EQ (doc["data"].getArray()->size(), 0);
    EXPECT_EQ (panel.bankNames[0], "A");
}

TEST_F (ScenePanelFixture, TitleEditingConfirmAndCancel)
{
    panel.startTitleEditing();
    EXPECT_TRUE (panel.titleEditMode);
    panel.titleEditor.setText ("Verse");
    panel.commitTitleEdit (2);
    EXPECT_EQ (panel.workingSceneTitles[0][2], "Verse");
    EXPECT_EQ (panel.textButtons[2]->getButtonText(), "3*");

    panel.cancelTitles();
    EXPECT_FALSE (panel.titleEditMode);
    EXPECT_EQ (panel.sceneTitles[0][2], "A3");
    EXPECT_EQ (panel.textButtons[2]->getButtonText(), "3");

    panel.startTitleEditing();
    panel.titleEditor.setText ("Chorus");
    panel.commitTitleEdit (9);
    panel.confirmTitles();
    EXPECT_EQ (panel.bankNames[1], "Chorus");
}
