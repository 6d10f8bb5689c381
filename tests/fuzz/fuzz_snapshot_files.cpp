// A snapshot file, recall or mix, in the snapshot folder: the folder listing
// of both kinds, the snapshot page's rows built from it and painted, the
// save form filled from it and a new snapshot built with it as the current
// mix, and the scene table and the mix page's scene titles read from it.
#include "common/BoundedJsonReader.h"
#include "core/MixDocument.h"
#include "mixview/MixScenePanel.h"
#include "recall/FilesListComponent.h"
#include "recall/SaveSnapComponent.h"
#include "recall/SnapshotFiles.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto folder = fuzz::scratch().getChildFile ("Snapshots");
    const auto file = folder.getChildFile ("snapshot.json");
    fuzz::writeFile (file, juce::MemoryBlock (data, size));
    const auto document = BoundedJsonReader::readFile (file, SnapshotFiles::maxSnapshotBytes);

    static FilesListComponent rows;
    static SaveSnapComponent form;
    for (const bool mixKind : { false, true })
    {
        rows.files = SnapshotFiles::readSnapshotFolder (folder, mixKind);
        rows.currentFile = file;
        rows.drawRows();
        fuzz::paint (rows, 912, 400);

        form.mixKind = mixKind;
        form.formSourceFile = file;
        form.mixCurrentFile = file;
        form.loadSnapshotIntoForm();
        form.buildSnapshot();
    }

    static MixDocument::SceneTable table;
    MixDocument::resetScenes (table, MixDocument::numChannels);
    MixDocument::readSceneData (document.getProperty ("mix", {}).getProperty ("data", {}), table);
    const auto stored = MixDocument::readSceneData (document.getProperty ("data", {}), table);

    // The panel as built, but for the rows stored in this document.
    static MixScenePanel panel;
    panel.bankNames.clear();
    panel.sceneTitles.clear();
    for (int b = 0; b < MixScenePanel::numBanks; ++b)
    {
        panel.bankNames.add (MixScenePanel::defaultBankName (b));
        juce::StringArray titles;
        for (int s = 0; s < MixScenePanel::scenesPerBank; ++s)
            titles.add (MixScenePanel::defaultSceneTitle (b, s));
        panel.sceneTitles.add (titles);
    }
    for (int i = 0; i < MixScenePanel::numSlots; ++i)
        panel.storedSlots[i] = stored[(size_t) i] ? 1 : 0;
    panel.mixDocumentFile = file;
    panel.loadSceneTitles();
    fuzz::paint (panel, 421, 107);

    fuzz::handlePendingMessages();
    return 0;
}
