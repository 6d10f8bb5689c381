// The installed firmware versions record "vFirmware.json": rebuilt from the
// interface's version reports for every console type, updated by a finished
// update of each board level, and shown on the version page.
#include "common/BoundedJsonReader.h"
#include "core/FirmwareVersionsRecord.h"
#include "maintenance/FirmwareUpdateFile.h"
#include "maintenance/VersionViewComponent.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = fuzz::scratch().getChildFile ("vFirmware.json");
    fuzz::writeFile (file, juce::MemoryBlock (data, size));
    const auto record = BoundedJsonReader::readFile (file);

    const juce::StringArray installed { "2.1.0", "1.0.3" };
    for (int type = -1; type <= 7; ++type)
        FirmwareVersionsRecord::rebuild (record, installed, type, juce::Time (2026, 2, 7, 12, 0));

    const auto manifest = juce::JSON::parse (R"({"type": 3, "level": 2, "version": "2.2.0", "date": "d", "description": "D", "note": "n"})");
    for (int level = 1; level <= 3; ++level)
        FirmwareUpdateFile::updatedVersionsRecord (manifest, record, level);

    // The version page of the interface type the input's size picks.
    static VersionViewComponent page;
    page.versionRecord = record;
    page.installedVersions = installed;
    page.interfaceType = (int) (size % 9) - 1;
    page.updateVersionTexts();
    fuzz::paint (page, 1024, 676);
    fuzz::handlePendingMessages();
    return 0;
}
