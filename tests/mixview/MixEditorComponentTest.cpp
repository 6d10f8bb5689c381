#include <gtest/gtest.h>
#include "mixview/MixEditorComponent.h"
#include "mixview/MixLayoutFile.h"
#include "support/ChangeCounter.h"
#include "support/TestEnvironment.h"

TEST (MixEditorComponent, PendingRebuildSavesALayoutForTheBanks)
{
    testsupport::ScratchFolder scratch;
    MixEditorComponent editor;
    testsupport::ChangeCounter changes (editor);
    editor.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
    editor.setSystemType (2);
    editor.bankCount = 3;
    editor.rebuildPending = true;
    editor.rebuildBlocks();

    EXPECT_FALSE (editor.rebuildPending);
    EXPECT_EQ (editor.requestCode, MixEditorComponent::saved);
    EXPECT_EQ (changes.flush(), 1);

    const auto text = editor.layoutFile.loadFileAsString();
    EXPECT_TRUE (text.contains ("\"Mix fader config file\""));
    const auto blocks = MixLayoutFile::parse (text);
    ASSERT_EQ (blocks.size(), 14);
    EXPECT_TRUE (blocks[0].hasFaders);
    EXPECT_EQ (blocks[0].faders[0].type, 3); // Master
    EXPECT_EQ (blocks[2].faders[7].type, 1); // Input
    EXPECT_FALSE (blocks[3].hasFaders);
    editor.stopTimer (0);
}

TEST (MixEditorComponent, ZeroBanksLeavesEveryBlockOutOfUse)
{
    MixEditorComponent editor;
    editor.bankCount = 0;
    editor.rebuildBlocks();
    for (auto* block : editor.blocks)
        EXPECT_FALSE (block->inUse);
    editor.stopTimer (0);
}

TEST (MixEditorComponent, KindsByFamilyAndBadLayout)
{
    testsupport::ScratchFolder scratch;
    MixEditorComponent editor;
    editor.layoutFile = scratch.dir.getChildFile ("mixConfig.json");
    editor.layoutFile.replaceWithText ("{\"blocks\":[{\"faders\":\"oops\"}");
    editor.setSystemType (0);
    EXPECT_TRUE (editor.availableKinds().contains (4));
    editor.setSystemType (3);
    EXPECT_FALSE (editor.availableKinds().contains (4));

    testsupport::ChangeCounter changes (editor);
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (editor.requestCode, 0);
    EXPECT_EQ (changes.flush(), 1);
}

TEST (MixEditorComponent, MasterFaderFieldIsBounded)
{
    MixEditorComponent editor;
    editor.masterFaderField.maximum = 16;
    editor.masterFaderField.textField.setText ("12");
    editor.masterFaderField.step (10);
    EXPECT_EQ (editor.masterFaderField.getValue(), 16);
}
