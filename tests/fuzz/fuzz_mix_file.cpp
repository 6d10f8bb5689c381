// The mix file "reel.json" as the mix computer reads it: the terminal's load
// (the pages' data and the marked version's events), its header and versions
// pages painted over it, every version's events imported and written back,
// and the writers that rename and drop versions in it.
#include "mixcomputer/MidiSequencer.h"
#include "mixcomputer/MixFile.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto reel = fuzz::scratch().getChildFile ("reel.json");
    fuzz::writeFile (reel, juce::MemoryBlock (data, size));

    // Built once (its timeline alone has 96 rows). A load imports the marked
    // version only when the mark moved since the last import, so the mark is
    // first put where no version is, then on the row the input's size picks.
    static MidiSequencer terminal;
    auto& list = terminal.versionsPage.list;
    terminal.currentMixFile = reel;
    list.selectedIndex = -2;
    terminal.loadMixFile();
    list.selectedIndex = (int) (size % 4);
    terminal.loadMixFile();
    fuzz::paint (terminal.headerPage, 800, 500);
    fuzz::paint (terminal.versionsPage, 800, 500);
    list.moveSelection (false);
    list.moveSelection (true);

    const auto document = MixFile::read (reel);
    static MixFile::Sequences sequences;
    juce::StringArray names;
    if (auto* versions = document["versions"].getArray())
        for (int i = 0; i < juce::jmin (versions->size(), 16); ++i)
        {
            const auto& version = versions->getReference (i);
            names.add (version["mixName"].toString());
            MixFile::importVersion (version, sequences);
            MixFile::midiData (sequences);
        }
    MixFile::uniqueMixName (names[0], names);

    const MixFile::Log ignore = [] (const juce::String&) {};
    if (names.size() > 0)
    {
        MixFile::renameVersions (reel, names[0] + " R", ignore);
        MixFile::deleteVersions (reel, "R", ignore);
    }

    fuzz::handlePendingMessages();
    return 0;
}
