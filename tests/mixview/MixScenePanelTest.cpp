/*
 * Exercises MixScenePanel: its default names, the way it reads bank names and scene titles from a
 * mix document, and bank and scene button states. It also covers store and erase arming (one-shot,
 * or latched with Shift), recalls, writing a new empty document, and title editing. Other tests
 * cover the blinking, hover and caption drawing of its buttons, and the shared artwork images.
 * Buttons 0–7 are the scenes of the current bank and 8–15 the banks A–H, and a slot number is bank
 * * 8 + scene. Many tests click through the real asynchronous button path, so the message loop
 * must run after each click. The fixture points the panel at a scratch "mixTarget.json" and
 * answers yes to every confirmation.
 */
#include <gtest/gtest.h>
#include "mixview/MixArtwork.h"
#include "mixview/MixScenePanel.h"
#include "support/ChangeCounter.h"
#include "support/PngSnapshot.h"
#include "support/TestEnvironment.h"

namespace
{
// Entry i is "t" + i, so a value shows where it came from. Entries 0–7 are bank names and entry 8
// + 8 * bank + scene is a scene title; for example, "t17" is bank B, scene 2.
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
        // Every question is answered yes, so no test blocks on a dialog unless it installs
        // Notices.
        panel.confirm = [] (const juce::String&, const juce::String&) { return true; };
    }

    // The document must exist on disk before loadSceneTitles, which reads only the file and not
    // the text.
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
    // The defaults are a letter per bank and a letter plus a 1-based scene number per scene, so
    // [2][3] is "C4".
    EXPECT_EQ (panel.bankNames.joinIntoString (""), "ABCDEFGH");
    EXPECT_EQ (panel.sceneTitles[2][3], "C4");
    EXPECT_EQ (panel.mixSetTitle, "Untitled presets");
}

TEST_F (ScenePanelFixture, LoadSceneTitlesFullDocument)
{
    // Only stored slots take a loaded title; the other slots keep their defaults.
    panel.storedSlots[8 + 1] = 1; // bank B, scene 2 holds data
    load (documentWithTitles (72));
    EXPECT_EQ (panel.mixSetTitle, "My Mix");
    EXPECT_EQ (panel.bankNames[0], "t0");
    EXPECT_EQ (panel.bankNames[7], "t7");
    EXPECT_EQ (panel.sceneTitles[1][1], "t17"); // group 2 = bank B, entry 16 + 1
    EXPECT_EQ (panel.sceneTitles[1][0], "B1");  // not stored: keeps its default
    // The bank caption shows the default letter with a star whenever the loaded name differs from
    // that letter.
    EXPECT_EQ (panel.textButtons[8]->getButtonText(), "A*");
    EXPECT_FALSE (panel.documentEmpty);
}

TEST_F (ScenePanelFixture, LoadSceneTitlesShortLongAndBadDocuments)
{
    // Every slot is stored, so any scene title left unchanged below is due to the document, not to
    // empty slots.
    for (int i = 0; i < 64; ++i)
        panel.storedSlots[i] = 1;

    // Fewer than 8 entries, the first start's template among them: names,
    // title and captions untouched.
    for (const auto& few : { documentWithTitles (5, "Short"), documentWithTitles (0, "Initial target") })
    {
        load (few);
        EXPECT_EQ (panel.mixSetTitle, "Untitled presets");
        EXPECT_EQ (panel.bankNames[0], "A");
        EXPECT_EQ (panel.textButtons[8]->getButtonText(), "A");
        EXPECT_FALSE (panel.documentEmpty);
    }

    // Twenty entries are 8 bank names, the 8 titles of bank A, and 4 for bank B. The incomplete
    // bank B group is ignored, so B1 keeps its default.
    load (documentWithTitles (20));      // banks, then one full group and a partial one
    EXPECT_EQ (panel.mixSetTitle, "My Mix");
    EXPECT_EQ (panel.bankNames[3], "t3");
    EXPECT_EQ (panel.sceneTitles[0][7], "t15");
    EXPECT_EQ (panel.sceneTitles[1][0], "B1");

    // Only the first 72 entries (8 names plus 64 titles) are read, and the table keeps its 8 x 8
    // shape.
    load (documentWithTitles (200));     // entries past the 72nd are ignored
    EXPECT_EQ (panel.sceneTitles.size(), 8);
    EXPECT_EQ (panel.sceneTitles[7][7], "t71");

    // Unparsable, without a list of titles, empty or missing: the title and captions stay too.
    for (const auto& bad : { juce::String ("garbage"), juce::String ("{\"title\":\"Other\",\"titles\":42}"), juce::String() })
    {
        load (bad);
        EXPECT_EQ (panel.bankNames.size(), 8);
        EXPECT_EQ (panel.sceneTitles.size(), 8);
        EXPECT_EQ (panel.mixSetTitle, "My Mix");
        EXPECT_EQ (panel.textButtons[15]->getButtonText(), "H*");
    }

    // A missing file is handled like a bad one: nothing is reset to the defaults.
    panel.mixDocumentFile.deleteFile();
    panel.loadSceneTitles();
    EXPECT_EQ (panel.sceneTitles[7][7], "t71");
    EXPECT_EQ (panel.mixSetTitle, "My Mix");
}

TEST_F (ScenePanelFixture, SelectBankColoursBanksWithStoredScenes)
{
    panel.storedSlots[3 * 8 + 2] = 1;
    // Button 11 selects bank index 3, i.e. D, which holds the stored slot 3 * 8 + 2.
    panel.selectBank (11);
    EXPECT_EQ (panel.currentBank, 3);
    EXPECT_TRUE (panel.textButtons[11]->getToggleState());
    EXPECT_FALSE (panel.textButtons[8]->getToggleState());
    EXPECT_NEAR (panel.textButtons[11]->getAlpha(), 1.0f, 0.01f);
    // Bank B has no stored scene and is not selected, so it is drawn at half alpha.
    EXPECT_NEAR (panel.textButtons[9]->getAlpha(), 0.5f, 0.01f);

    panel.selectBank (8);
    // After moving to A, bank D keeps a green outline because it still holds a stored scene, while
    // the empty bank B gets the other colour.
    EXPECT_EQ (panel.textButtons[11]->findColour (juce::ComboBox::outlineColourId).getARGB(), 0xff00ff00u);
    EXPECT_EQ (panel.textButtons[9]->findColour (juce::ComboBox::outlineColourId).getARGB(), 0xfff17a26u);

    // Button 3 is a scene button, and the bank stays at A from the previous call.
    panel.selectBank (3); // not a bank button
    EXPECT_EQ (panel.currentBank, 0);
}

TEST_F (ScenePanelFixture, UpdateSceneButtonsEnablesStoredScenesOrAllInStoreMode)
{
    panel.storedSlots[4] = 1;
    panel.updateSceneButtons();
    EXPECT_TRUE (panel.textButtons[4]->isEnabled());
    EXPECT_FALSE (panel.textButtons[5]->isEnabled());

    // In save mode every scene button is enabled, since any slot can be a store target.
    panel.saveMode = true;
    panel.updateSceneButtons();
    EXPECT_TRUE (panel.textButtons[5]->isEnabled());

    // An armed erase is shown through the toggle state of the erase button.
    panel.eraseArmed = 1;
    panel.updateSceneButtons();
    EXPECT_TRUE (panel.textButtons[MixScenePanel::eraseButton]->getToggleState());
}

TEST_F (ScenePanelFixture, SceneClicksAskTheControllerForTheSlot)
{
    testsupport::ChangeCounter changes (panel);
    // Bank C, so scene 3 of this bank is slot 2 * 8 + 3 = 19.
    panel.selectBank (10);

    // Going by these expectations, flush() counts change broadcasts cumulatively over the test, so
    // an unchanged number means nothing was sent.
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
    // A recall sets both selectedSlot and previousSlot to slot 21 (bank C, scene 5) and lights
    // that scene button.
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
    // A new document resets the panel's state and broadcasts once, with requestCode 0.
    panel.newMixJson();

    EXPECT_EQ (panel.newMixPending, 1);
    EXPECT_TRUE (panel.documentEmpty);
    EXPECT_EQ (panel.mixSetTitle, "Untitled");
    EXPECT_EQ (panel.requestCode, 0);
    EXPECT_EQ (changes.flush(), 1);

    const auto doc = juce::JSON::parse (panel.mixDocumentFile.loadFileAsString());
    EXPECT_EQ (doc["filename"].toString(), "untitled.json");
    ASSERT_NE (doc["titles"].getArray(), nullptr);
    // The written titles list always has 72 entries: the 8 bank letters followed by 64 empty scene
    // titles.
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
    // An edit goes into the working copy for the current bank (A), and the caption gains a star
    // for the non-default title.
    panel.commitTitleEdit (2);
    EXPECT_EQ (panel.workingSceneTitles[0][2], "Verse");
    EXPECT_EQ (panel.textButtons[2]->getButtonText(), "3*");

    // Cancelling drops the working copy, so the saved title and the plain caption return.
    panel.cancelTitles();
    EXPECT_FALSE (panel.titleEditMode);
    EXPECT_EQ (panel.sceneTitles[0][2], "A3");
    EXPECT_EQ (panel.textButtons[2]->getButtonText(), "3");

    panel.startTitleEditing();
    panel.titleEditor.setText ("Chorus");
    // Button 9 is a bank button, so the commit renames bank B, which confirm then copies into
    // bankNames.
    panel.commitTitleEdit (9);
    panel.confirmTitles();
    EXPECT_EQ (panel.bankNames[1], "Chorus");
}

//==============================================================================
namespace
{
/** A real click through the button's own click path, delivered by the message loop. */
void click (juce::Button& b)
{
    // triggerClick only posts the click, so the dispatch loop has to run before its effects can be
    // checked.
    b.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

// Feeds the modifier state straight to the panel, standing in for a held Shift or Ctrl key.
void holdKeys (MixScenePanel& panel, int flags) { panel.modifierKeysChanged (juce::ModifierKeys (flags)); }

juce::uint32 argb (const juce::Component& c, int id) { return c.findColour (id).getARGB(); }

// Records the titles of notices and questions, and answers every question with the current value
// of answer.
struct Notices
{
    void install (MixScenePanel& panel)
    {
        panel.notify = [this] (const juce::String& title, const juce::String&) { titles.add (title); };
        panel.confirm = [this] (const juce::String& title, const juce::String&) { asked.add (title); return answer; };
    }
    juce::StringArray titles, asked;
    bool answer = true;
};

} // namespace

TEST_F (ScenePanelFixture, EnablingAfterConstructionAndThroughTheModes)
{
    testsupport::ChangeCounter changes (panel);
    // Freshly built, no slot is stored, so no scene can be clicked.
    for (int s = 0; s < 8; ++s)
        EXPECT_FALSE (panel.textButtons[s]->isEnabled()) << s; // nothing stored yet

    // The controller loads scene data: only stored scenes can be clicked.
    panel.storedSlots[2] = 1;
    panel.selectBank (8);
    EXPECT_TRUE (panel.textButtons[2]->isEnabled());
    EXPECT_FALSE (panel.textButtons[3]->isEnabled());

    // A plain click arms a single store: armed and toggled on, but not latched and not blinking.
    click (*panel.textButtons[MixScenePanel::saveButton]); // one-shot store
    EXPECT_EQ (panel.saveArmed, 1);
    EXPECT_FALSE (panel.saveLatched);
    EXPECT_FALSE (panel.textButtons[MixScenePanel::saveButton]->blinking);
    EXPECT_TRUE (panel.textButtons[MixScenePanel::saveButton]->getToggleState());
    for (int s = 0; s < 8; ++s)
        EXPECT_TRUE (panel.textButtons[s]->isEnabled()) << s;

    click (*panel.textButtons[5]);
    EXPECT_EQ (changes.flush(), 1);
    EXPECT_EQ (panel.requestCode, 5);
    EXPECT_EQ (panel.selectedSlot, 5);
    // The store request leaves previousSlot at 0, because a store is not a recall.
    EXPECT_EQ (panel.previousSlot, 0);

    // The controller stores, clears saveArmed (one-shot) and updates the buttons.
    panel.storedSlots[5] = 1;
    panel.saveArmed = 0;
    panel.updateSceneButtons();
    EXPECT_FALSE (panel.textButtons[MixScenePanel::saveButton]->getToggleState());
    EXPECT_FALSE (panel.textButtons[5]->getToggleState()); // stored to a slot that was not selected before
    EXPECT_TRUE (panel.textButtons[7]->isEnabled());        // saveMode stays set
    // The slot is empty and nothing is armed, so the click is not sent and the count stays at 1.
    click (*panel.textButtons[7]);                          // empty, nothing armed: nothing sent
    EXPECT_EQ (changes.flush(), 1);

    // Arm and disarm with the button: back to stored-only.
    click (*panel.textButtons[MixScenePanel::saveButton]);
    // The second click disarms the store and leaves save mode, so only stored slots stay enabled.
    // The arm and disarm still mark the document as changed.
    click (*panel.textButtons[MixScenePanel::saveButton]);
    EXPECT_EQ (panel.saveArmed, 0);
    EXPECT_FALSE (panel.saveMode);
    EXPECT_TRUE (panel.textButtons[5]->isEnabled());
    EXPECT_FALSE (panel.textButtons[7]->isEnabled());
    EXPECT_TRUE (panel.documentChanged);
}

TEST_F (ScenePanelFixture, ShiftLatchesAndBlinksStoreAndErase)
{
    testsupport::ChangeCounter changes (panel);
    auto& save = *panel.textButtons[MixScenePanel::saveButton];
    auto& erase = *panel.textButtons[MixScenePanel::eraseButton];

    // With Shift held, store and erase latch and blink instead of arming once.
    holdKeys (panel, juce::ModifierKeys::shiftModifier);
    click (save);
    click (erase);
    holdKeys (panel, 0);
    EXPECT_TRUE (panel.saveLatched);
    EXPECT_TRUE (panel.eraseLatched);
    EXPECT_TRUE (save.blinking && save.isTimerRunning());
    EXPECT_TRUE (erase.blinking);

    // Two latched stores in a row: the controller leaves saveArmed set.
    for (int scene : { 1, 2 })
    {
        click (*panel.textButtons[scene]);
        panel.storedSlots[scene] = 1;
        panel.updateSceneButtons();
        EXPECT_EQ (panel.saveArmed, 1);
        EXPECT_TRUE (save.getToggleState());
    }
    EXPECT_EQ (changes.flush(), 2); // one per store click
    EXPECT_EQ (panel.selectedSlot, 2);

    // Store wins over erase; disarming store leaves erase armed.
    click (save);
    EXPECT_FALSE (save.blinking);
    EXPECT_FALSE (panel.saveLatched);
    click (*panel.textButtons[1]);
    EXPECT_EQ (panel.eraseArmed, 1);
    EXPECT_EQ (panel.selectedSlot, 1);

    // Without Shift the erase is one-shot and steady.
    click (erase);
    EXPECT_EQ (panel.eraseArmed, 0);
    click (erase);
    EXPECT_FALSE (panel.eraseLatched);
    EXPECT_FALSE (erase.blinking);
}

TEST_F (ScenePanelFixture, RecallTogglesOnlyTheRecalledSceneAndSurvivesReturningToItsBank)
{
    testsupport::ChangeCounter changes (panel);
    panel.storedSlots[8 + 3] = 1;
    panel.storedSlots[8 + 6] = 1;
    // Bank B, so scene 6 is slot 14 and scene 3 is slot 11. Both are stored, so both clicks are
    // recalls.
    click (*panel.textButtons[9]); // bank B
    click (*panel.textButtons[6]);
    click (*panel.textButtons[3]);
    EXPECT_EQ (changes.flush(), 2);
    EXPECT_EQ (panel.selectedSlot, 11);
    EXPECT_TRUE (panel.textButtons[3]->getToggleState());
    // Only the most recent recall stays lit.
    EXPECT_FALSE (panel.textButtons[6]->getToggleState());

    // Bank E holds no recalled scene, so no scene button is lit. Bank B stays green but, being
    // unselected, dims to half alpha.
    click (*panel.textButtons[12]); // bank E: no highlight
    for (int s = 0; s < 8; ++s)
        EXPECT_FALSE (panel.textButtons[s]->getToggleState());
    EXPECT_EQ (argb (*panel.textButtons[9], juce::ComboBox::outlineColourId), 0xff00ff00u);
    EXPECT_NEAR (panel.textButtons[9]->getAlpha(), 0.5f, 0.01f);

    click (*panel.textButtons[9]); // back to B: the recalled scene lights again
    EXPECT_TRUE (panel.textButtons[3]->getToggleState());
    // The recalled scene has its own outline colour, distinct from the other stored scenes in the
    // same bank.
    EXPECT_EQ (argb (*panel.textButtons[3], juce::ComboBox::outlineColourId), 0xff00aa00u);
    EXPECT_EQ (argb (*panel.textButtons[4], juce::ComboBox::outlineColourId), 0xffc0c0c0u);

    // The arrows: previous from B goes to A, previous at A does nothing, next at H does nothing.
    panel.startTitleEditing();
    click (panel.previousBankArrow);
    EXPECT_EQ (panel.currentBank, 0);
    click (panel.previousBankArrow);
    EXPECT_EQ (panel.currentBank, 0);
    panel.selectBank (15);
    click (panel.nextBankArrow);
    EXPECT_EQ (panel.currentBank, 7);
    EXPECT_EQ (changes.flush(), 2); // bank clicks send nothing
}

TEST_F (ScenePanelFixture, LoadedTitlesGiveStarredCaptions)
{
    for (int i = 0; i < 64; ++i)
        panel.storedSlots[i] = (i % 8 != 4) ? 1 : 0; // scene 5 of every bank is empty
    juce::StringArray entries { "A", "Strings", "C", "D", "E", "F", "G", "H" };
    for (int b = 0; b < 8; ++b)
        for (int s = 0; s < 8; ++s)
            entries.add (b == 1 && s == 0 ? "Intro" : (b == 1 && s == 4 ? "Lost" : MixScenePanel::defaultSceneTitle (b, s)));
    juce::StringArray quoted;
    for (auto& e : entries)
        quoted.add ("\"" + e + "\"");
    load ("{\"title\":\"Session\",\"titles\":[" + quoted.joinIntoString (",") + "]}");

    EXPECT_EQ (panel.textButtons[8]->getButtonText(), "A");
    EXPECT_EQ (panel.textButtons[9]->getButtonText(), "B*");
    panel.selectBank (9);
    EXPECT_EQ (panel.textButtons[0]->getButtonText(), "1*");
    EXPECT_EQ (panel.textButtons[4]->getButtonText(), "5"); // not stored: default title, no star
    EXPECT_EQ (panel.sceneTitles[1][4], "B5");
    EXPECT_EQ (panel.textButtons[1]->getButtonText(), "2");

    // Exactly 8 entries: bank names only.
    load ("{\"title\":\"Eight\",\"titles\":[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\"]}");
    EXPECT_EQ (panel.bankNames[7], "h");
    EXPECT_EQ (panel.sceneTitles[1][0], "Intro");
    EXPECT_EQ (panel.textButtons[15]->getButtonText(), "H*");

    // An unreadable file (a folder) leaves names and captions alone.
    panel.mixDocumentFile.deleteFile();
    panel.mixDocumentFile.createDirectory();
    panel.loadSceneTitles();
    EXPECT_EQ (panel.bankNames[7], "h");
    EXPECT_EQ (panel.textButtons[0]->getButtonText(), "1*");
}

TEST_F (ScenePanelFixture, NewMixDocumentOnDiskAndItsQuestion)
{
    Notices notices;
    notices.install (panel);
    testsupport::ChangeCounter changes (panel);

    // Arming a store counts as a change, so NEW asks before clearing.
    click (*panel.textButtons[MixScenePanel::saveButton]); // a change: NEW asks first
    // Answering no means nothing is written and no new mix is pending.
    notices.answer = false;
    click (panel.newDocumentButton);
    EXPECT_EQ (notices.asked, juce::StringArray ("Are you sure to want to clear this snapshot?"));
    EXPECT_FALSE (panel.mixDocumentFile.exists());
    EXPECT_EQ (panel.newMixPending, 0);

    notices.answer = true;
    click (panel.newDocumentButton);
    EXPECT_EQ (changes.flush(), 1);
    EXPECT_EQ (panel.requestCode, 0);
    EXPECT_EQ (panel.newMixPending, 1);
    // Writing the new document also disarms any armed store.
    EXPECT_EQ (panel.saveArmed, 0);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (panel.mixDocumentFile.loadFileAsData (bytes));
    const auto text = bytes.toString();
    // The file must start without a UTF-8 byte-order mark.
    EXPECT_NE ((juce::uint8) bytes[0], 0xEF); // no byte-order mark
    EXPECT_TRUE (text.contains ("\r\n"));
    // Every newline in the file is part of a CRLF pair.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    const auto doc = juce::JSON::parse (text);
    auto* object = doc.getDynamicObject();
    ASSERT_NE (object, nullptr);
    juce::StringArray keys;
    for (auto& p : object->getProperties())
        keys.add (p.name.toString());
    // The members must appear in this exact order.
    EXPECT_EQ (keys.joinIntoString (","), "filename,title,artist,customer,producer,date,comments,titles,data");
    EXPECT_EQ (doc["title"].toString(), "Untitled");
    EXPECT_EQ (doc["titles"].size(), 72);
    EXPECT_EQ (doc["titles"][0].toString(), "A");
    EXPECT_EQ (doc["titles"][71].toString(), "");

    // The document is empty now: NEW does not ask, SAVE-document tells.
    notices.asked.clear();
    // An empty document makes NEW skip its question, and saving it only brings up an "Empty file"
    // notice.
    click (panel.newDocumentButton);
    EXPECT_TRUE (notices.asked.isEmpty());
    click (panel.saveDocumentButton);
    EXPECT_EQ (notices.titles, juce::StringArray ("Empty file"));
    EXPECT_EQ (changes.flush(), 2); // the second NEW only
}

TEST_F (ScenePanelFixture, NewMixThatCannotBeWrittenChangesNothing)
{
    Notices notices;
    notices.install (panel);
    testsupport::ChangeCounter changes (panel);
    panel.storedSlots[1] = 1;
    load (documentWithTitles (72, "Kept"));
    const auto before = panel.mixDocumentFile.loadFileAsString();

    auto readOnly = scratch.dir.getChildFile ("locked");
    readOnly.createDirectory();
    readOnly.setReadOnly (true);
    // The probe finds out whether the read-only flag actually blocks writes, since a superuser can
    // write anyway. Only then is that target tested.
    const bool readOnlyHolds = ! readOnly.getChildFile ("probe").create().wasOk(); // root writes anyway

    // A folder occupying the target path makes the write fail on any system.
    auto taken = scratch.dir.getChildFile ("taken.json"); // the path is a folder
    taken.createDirectory();

    juce::Array<juce::File> targets { taken };
    if (readOnlyHolds)
        targets.add (readOnly.getChildFile ("mixTarget.json"));
    for (auto& target : targets)
    {
        notices.titles.clear();
        panel.mixDocumentFile = target;
        panel.eraseArmed = 1;
        // A failed write raises one notice and changes nothing else. The armed erase, loaded
        // names, captions and broadcast count all stay as they were.
        panel.newMixJson();
        EXPECT_EQ (notices.titles.size(), 1) << target.getFullPathName();
        EXPECT_EQ (panel.newMixPending, 0);
        EXPECT_EQ (panel.eraseArmed, 1);
        EXPECT_FALSE (panel.documentEmpty);
        EXPECT_EQ (panel.mixSetTitle, "Kept");
        EXPECT_EQ (panel.bankNames[0], "t0");
        EXPECT_EQ (panel.textButtons[8]->getButtonText(), "A*");
        EXPECT_EQ (changes.flush(), 0);
    }
    readOnly.setReadOnly (false);
    // The earlier document in the scratch folder must be byte-for-byte unchanged.
    EXPECT_EQ (scratch.dir.getChildFile ("mixTarget.json").loadFileAsString(), before);
}

TEST_F (ScenePanelFixture, TitleEditingCommitConfirmAndCancel)
{
    Notices notices;
    notices.install (panel);
    panel.storedSlots[8 + 2] = 1;
    panel.selectBank (9);

    // Ctrl-click on a scene button starts editing and opens the editor on that title.
    holdKeys (panel, juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (panel.editButton.highlighted);
    click (*panel.textButtons[2]);
    holdKeys (panel, 0);
    EXPECT_TRUE (panel.titleEditMode);
    EXPECT_TRUE (panel.titleEditor.isVisible());
    EXPECT_EQ (panel.titleEditor.getText(), "B3");
    // In edit mode the store button is hidden and the confirm button shows in its place.
    EXPECT_FALSE (panel.textButtons[MixScenePanel::saveButton]->isVisible());
    EXPECT_TRUE (panel.confirmTitlesButton.isVisible());

    // Commit a name, then the default again and an empty text: the star comes and goes.
    using Step = std::tuple<const char*, const char*, const char*>;
    // Each step is the typed text, the expected caption and the stored title. Typing the default
    // clears the star, and an empty text falls back to the default "B3".
    for (auto [typed, caption, stored] : std::initializer_list<Step> { { "Bridge", "3*", "Bridge" }, { "B3", "3", "B3" },
                                                                      { "", "3", "B3" }, { "Bridge", "3*", "Bridge" } })
    {
        panel.titleEditor.setText (typed);
        panel.commitTitleEdit (2);
        EXPECT_EQ (panel.textButtons[2]->getButtonText(), caption) << typed;
        EXPECT_EQ (panel.workingSceneTitles[1][2], stored) << typed;
    }
    EXPECT_FALSE (panel.titleEditor.isVisible());
    // The hover label shows the working title of a stored slot.
    EXPECT_EQ (panel.hoverLabel.getText(), "Bridge"); // stored slot shows its working title
    panel.showButtonTitle (3);
    EXPECT_EQ (panel.hoverLabel.getText(), "");       // not stored: empty, also while editing

    // Cancel with changes asks; "Cancel" keeps editing.
    notices.answer = false;
    click (panel.cancelTitlesButton);
    EXPECT_EQ (notices.asked.size(), 1);
    EXPECT_TRUE (panel.titleEditMode);

    notices.answer = true;
    click (panel.cancelTitlesButton);
    EXPECT_FALSE (panel.titleEditMode);
    EXPECT_EQ (panel.textButtons[2]->getButtonText(), "3");
    EXPECT_EQ (panel.sceneTitles[1][2], "B3");

    // Cancel without changes closes at once.
    click (panel.editButton);
    click (panel.cancelTitlesButton);
    EXPECT_EQ (notices.asked.size(), 2); // not asked again
    EXPECT_FALSE (panel.titleEditMode);

    // Rename bank C, confirm: the saved names change, nothing is written.
    click (panel.editButton);
    // In edit mode, a click on another bank switches to it; a click on the current bank opens its
    // name for editing.
    click (*panel.textButtons[10]); // another bank without Ctrl: just switches
    EXPECT_EQ (panel.currentBank, 2);
    EXPECT_FALSE (panel.titleEditor.isVisible());
    click (*panel.textButtons[10]); // the current bank: edit its name
    panel.titleEditor.setText ("Choir");
    panel.commitTitleEdit (10);
    EXPECT_EQ (panel.textButtons[10]->getButtonText(), "C*");
    // Confirm copies the working names into bankNames without writing the document.
    click (panel.confirmTitlesButton);
    EXPECT_EQ (panel.bankNames[2], "Choir");
    EXPECT_FALSE (panel.titleEditMode);
    EXPECT_FALSE (panel.mixDocumentFile.exists());
}

TEST (SceneWidgets, BlinkDimsToTwoThirdsAndStopRestoresTheColours)
{
    MixScenePanel panel;
    auto& save = *panel.textButtons[MixScenePanel::saveButton];
    // The blink toggles on a 500 ms timer.
    save.startBlinking();
    EXPECT_EQ (save.getTimerInterval(), 500);

    save.timerCallback(); // the first tick dims
    EXPECT_EQ (argb (save, juce::TextButton::buttonOnColourId), 0xffaa3500u); // 255, 80, 0 times 2/3
    EXPECT_FLOAT_EQ (save.dimFactor, 0.5f);
    // Each later tick swaps between the full and dimmed on colour.
    save.timerCallback();
    EXPECT_EQ (argb (save, juce::TextButton::buttonOnColourId), 0xffff5000u);
    save.timerCallback();
    EXPECT_EQ (argb (save, juce::TextButton::buttonOnColourId), 0xffaa3500u);
    EXPECT_EQ (argb (save, juce::TextButton::buttonColourId), 0xff000000u); // off colour never blinks

    // Stopping while dimmed restores the full on colour and halts the timer.
    save.stopBlinking(); // in the dim phase
    EXPECT_FALSE (save.isTimerRunning());
    EXPECT_EQ (argb (save, juce::TextButton::buttonOnColourId), 0xffff5000u);
    EXPECT_EQ (argb (save, juce::TextButton::buttonColourId), 0xff000000u);

    auto& bank = *panel.textButtons[9];
    bank.startBlinking();
    bank.timerCallback();
    // On a bank button the dimming changes only the colour channels, not the alpha.
    EXPECT_EQ (argb (bank, juce::TextButton::buttonOnColourId), 0xf0603416u); // alpha kept
}

TEST (SceneWidgets, HoverShowsTheTitleWithoutChangingTheLook)
{
    MixScenePanel panel;
    panel.setBounds (0, 0, 421, 107);
    panel.storedSlots[0] = 1;
    auto& scene = *panel.textButtons[0];
    const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                              0.0f, &scene, &scene, juce::Time(), {}, juce::Time(), 1, false);
    // Entering the button shows the stored slot's title in the hover label, while the button
    // itself stays in its normal state.
    scene.mouseEnter (e);
    EXPECT_EQ (scene.getState(), juce::Button::buttonNormal);
    EXPECT_TRUE (panel.hoverLabel.isVisible());
    EXPECT_EQ (panel.hoverLabel.getText(), "A1");
    scene.mouseExit (e);
    EXPECT_FALSE (panel.hoverLabel.isVisible());
}

// The button is placed under a parent so that disabling the parent reaches it, and both
// backgrounds are transparent so only the caption's ink is measured.
TEST (SceneWidgets, CaptionsFitLowButtonsAndDisabledParents)
{
    MixScenePanel panel;
    juce::Component parent;
    auto& b = *panel.textButtons[8];
    parent.addAndMakeVisible (b);
    b.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    b.setToggleState (true, juce::dontSendNotification);
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    b.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);

    auto render = [&] (int w, int h, const juce::String& text)
    {
        b.setButtonText (text);
        b.setBounds (0, 0, w, h);
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        b.getLookAndFeel().drawButtonText (g, b, false, false);
        return image;
    };
    auto inked = [] (const juce::Image& image, juce::Rectangle<int> area)
    { return testsupport::countPixels (image, area, [] (juce::Colour c) { return c.getAlpha() > 60; }); };
    auto brightest = [] (const juce::Image& image)
    {
        juce::uint8 a = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                a = juce::jmax (a, image.getPixelAt (x, y).getAlpha());
        return a;
    };

    // At 4 px high there is no room for a caption, so nothing is drawn and nothing fails.
    EXPECT_EQ (inked (render (60, 4, "A"), { 0, 0, 60, 4 }), 0); // too low: no caption, no fault

    // A long caption on a 35 x 35 button: two lines, all inside the indented rectangle.
    const auto longCaption = render (35, 35, "Orchestra Tutti");
    // The side indent is 17 / 4, which is 4 in integer division, the same as the vertical indent.
    const auto yIndent = 4, side = 17 / 4;
    EXPECT_EQ (inked (longCaption, { 0, 0, 35, yIndent }), 0);
    EXPECT_EQ (inked (longCaption, { 0, 35 - yIndent, 35, yIndent }), 0);
    EXPECT_EQ (inked (longCaption, { 0, 0, side, 35 }), 0);
    EXPECT_EQ (inked (longCaption, { 35 - side, 0, side, 35 }), 0);
    // These two bands show that the long caption wraps onto two lines.
    EXPECT_GT (inked (longCaption, { 0, 4, 35, 13 }), 0);  // first line
    EXPECT_GT (inked (longCaption, { 0, 18, 35, 13 }), 0); // second line

    EXPECT_GT (brightest (render (35, 35, "A")), 250);
    parent.setEnabled (false);
    const auto dim = brightest (render (35, 35, "A"));
    // A disabled parent dims the caption to roughly half of its full alpha.
    EXPECT_LE (dim, 128);
    EXPECT_GT (dim, 100);
    parent.removeChildComponent (&b);
}

TEST (SceneWidgets, PencilTurnsWhiteWhileCtrlIsHeld)
{
    MixScenePanel panel;
    // At four times the normal size the pencil covers enough pixels to count.
    panel.setBounds (0, 0, 421 * 4, 107 * 4); // a pencil big enough to sample
    auto& pencil = panel.editButton;
    auto render = [&]
    { return pencil.createComponentSnapshot (pencil.getLocalBounds(), true, 1.0f); };
    auto countOf = [] (const juce::Image& image, juce::uint32 colour)
    { return testsupport::countPixels (image, image.getBounds(), [colour] (juce::Colour c) { return c.getARGB() == colour; }); };

    const auto orange = render();
    // At rest the pencil is drawn in orange 0xffff7000 with no white pixel, and holding Ctrl swaps
    // the two colours completely.
    EXPECT_GT (countOf (orange, 0xffff7000u), 50);
    EXPECT_EQ (countOf (orange, 0xffffffffu), 0);

    panel.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    const auto white = render();
    EXPECT_GT (countOf (white, 0xffffffffu), 50);
    EXPECT_EQ (countOf (white, 0xffff7000u), 0);

    panel.modifierKeysChanged (juce::ModifierKeys());
    EXPECT_GT (countOf (render(), 0xffff7000u), 50);
}

TEST_F (ScenePanelFixture, PaintsNormalAndTitleEditModes)
{
    for (int s : { 16, 17, 19, 3 })
        panel.storedSlots[s] = 1;
    // Bank B is renamed "Band", and in bank C the stored scenes 1 and 2 take "Opening" and
    // "Verse".
    load ("{\"title\":\"Live at the Hall\",\"titles\":[\"A\",\"Band\",\"Choir\",\"D\",\"E\",\"F\",\"G\",\"H\","
          "\"A1\",\"A2\",\"A3\",\"A4\",\"A5\",\"A6\",\"A7\",\"A8\",\"B1\",\"B2\",\"B3\",\"B4\",\"B5\",\"B6\",\"B7\",\"B8\","
          "\"Opening\",\"Verse\",\"C3\",\"Solo\",\"C5\",\"C6\",\"C7\",\"C8\"]}");
    panel.selectBank (10); // bank C
    // Shift makes the store latch, so the rendered store button is on.
    holdKeys (panel, juce::ModifierKeys::shiftModifier);
    click (*panel.textButtons[MixScenePanel::saveButton]);
    holdKeys (panel, 0);

    auto normal = testsupport::renderToPng (panel, 421, 107, "mixview", "scene-panel-normal");
    // This samples the background colour near the bottom edge.
    EXPECT_EQ (normal.getPixelAt (200, 104).getARGB(), 0xff222222u);
    // This checks a narrow grey separator column that runs along most of the panel's height.
    EXPECT_GE (testsupport::countPixels (normal, { 382, 10, 2, 90 }, [] (juce::Colour c) { return c.getRed() > 0x40 && c.getRed() == c.getBlue(); }), 90);
    EXPECT_GT (testsupport::countPixels (normal, { 9, 5, 55, 18 }, [] (juce::Colour c) { return c.getBrightness() > 0.9f && c.getSaturation() < 0.1f; }), 20); // "Mix Set:"
    EXPECT_GT (testsupport::countPixels (normal, { 71, 5, 190, 18 }, [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 120 && c.getBlue() < 60; }), 20); // title in orange
    EXPECT_EQ (panel.textButtons[0]->getButtonText(), "1*");
    EXPECT_EQ (panel.textButtons[9]->getButtonText(), "B*");
    EXPECT_TRUE (panel.textButtons[MixScenePanel::saveButton]->getToggleState());

    panel.startTitleEditing();
    auto editing = testsupport::renderToPng (panel, 421, 107, "mixview", "scene-panel-title-edit");
    // The logo under its veil at (10, 30), 50 x 50: dimmed colour, nothing outside.
    EXPECT_GT (testsupport::countPixels (editing, { 10, 30, 50, 50 }, [] (juce::Colour c) { return c.getRed() > 80 && c.getRed() < 200 && c.getBlue() < 60; }), 100);
    EXPECT_EQ (testsupport::countPixels (editing, { 10, 30, 50, 50 }, [] (juce::Colour c) { return c.getRed() > 230 && c.getGreen() > 100 && c.getBlue() < 60; }), 0);
    EXPECT_EQ (editing.getPixelAt (5, 85).getARGB(), 0xff222222u);
    // While editing, the separator column shows only background.
    EXPECT_EQ (editing.getPixelAt (383, 62).getARGB(), 0xff222222u); // no separator while editing
}

TEST (SceneWidgets, PicturesAtTheirSizesWithHolesInTheirSilhouettes)
{
    // Each image comes with its expected size and a point inside its outline that must be fully
    // transparent.
    struct Case { const juce::Image* image; int w, h; const char* name; juce::Point<int> hole; };
    const Case cases[] = {
        { &MixArtwork::chevronLeft(), 68, 68, "chevron-left", { 50, 34 } },
        { &MixArtwork::chevronRight(), 68, 68, "chevron-right", { 18, 34 } },
        { &MixArtwork::pencil(), 141, 142, "pencil", { 10, 10 } },
        { &MixArtwork::tick(), 48, 48, "tick", { 40, 40 } },
        { &MixArtwork::cross(), 48, 48, "cross", { 24, 5 } },
        { &MixArtwork::floppyDisk(), 100, 100, "floppy-disk", { 50, 70 } },   // the label
        { &MixArtwork::newPage(), 205, 216, "new-page", { 151, 162 } },       // the plus in the badge
        { &MixArtwork::openFolder(), 177, 146, "open-folder", { 80, 40 } },
    };
    for (const auto& c : cases)
    {
        testsupport::savePng (*c.image, "mixview", c.name);
        EXPECT_EQ (c.image->getWidth(), c.w) << c.name;
        EXPECT_EQ (c.image->getHeight(), c.h) << c.name;
        EXPECT_EQ (c.image->getPixelAt (c.hole.x, c.hole.y).getAlpha(), 0) << c.name;
        const auto opaque = testsupport::countPixels (*c.image, c.image->getBounds(), [] (juce::Colour p) { return p.getAlpha() == 255; });
        // Opaque pixels must cover between a twelfth and three quarters of the image; for the 48 x
        // 48 tick, that is between 192 and 1728.
        EXPECT_GT (opaque, c.w * c.h / 12) << c.name;
        EXPECT_LT (opaque, c.w * c.h * 3 / 4) << c.name;
    }
    // Two calls return the same object, so each image is built once and then reused.
    EXPECT_EQ (&MixArtwork::pencil(), &MixArtwork::pencil()); // made once and kept
    EXPECT_EQ (MixArtwork::tick().getPixelAt (19, 37).getARGB(), 0xffff7000u);
}
