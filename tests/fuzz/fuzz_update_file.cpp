// The firmware update file ".qzt" (ZIP bytes) through the update window's
// check, as a drop on its first step starts it: the two entries unpacked into
// the private folder, the manifest read and compared with the installed
// versions, the confirmation page painted, and for a compatible update the
// installed-versions record that Finish writes.
#include "maintenance/FirmwareUpdateWindow.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto work = fuzz::scratch().getChildFile ("Default files");
    static FirmwareUpdateWindow window;
    static const bool ready = []
    {
        window.workFolder = work;
        window.versionRecordFile = work.getChildFile ("vFirmware.json");
        window.askConfirmation = [] (auto&, auto&, auto&, auto&) { return true; };
        window.systemType = 3;
        window.installedVersions = { "2.0.0", "2.0.0", "2.0.0" };
        return true;
    }();
    juce::ignoreUnused (ready);

    // Each input starts from the same record, so a finding replays alone.
    static const juce::String record (R"({"note": "old", "level": [{"version": "2.0.0", "date": "1 Jan 2025", "description": "comm"},
        {"version": "2.0.0", "date": "2 Jan 2025", "description": "master"}]})");
    window.versionRecordFile.replaceWithText (record);
    window.updateFileName = "fw";
    window.updateFile = fuzz::scratch().getChildFile ("fw.qzt");
    fuzz::writeFile (window.updateFile, juce::MemoryBlock (data, size));

    window.setNextStep (0);
    window.setNextStep (1);
    fuzz::paint (window, 800, 600);
    if (window.wizardButtons[1]->isEnabled())
        window.finishUpdate();
    fuzz::handlePendingMessages();
    return 0;
}
