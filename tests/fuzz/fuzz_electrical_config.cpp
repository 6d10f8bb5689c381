// The electrical configuration "electricalConfig.json": the addresses read
// from it as at start, then a capture on the page (banks selected by fader
// addresses from the input's bytes, the last one undone), painted, saved and
// read back: the file begins with the banks in the order they were captured.
#include "mixview/ElectricalConfigComponent.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = fuzz::scratch().getChildFile ("electricalConfig.json");
    fuzz::writeFile (file, juce::MemoryBlock (data, size));

    // At start the controller applies what was read and empties the page for the next capture.
    ElectricalConfigComponent page (EditorDialogs {});
    page.configFile = file;
    page.positions = ElectricalConfigComponent::readPositions (file);
    page.positions.clear();

    // A system of up to 96 faders; fader addresses are MIDI data bytes.
    page.expectedBanks = (int) (size % 13);
    for (size_t i = 0; i < juce::jmin (size, (size_t) 24); ++i)
        page.selectBank (data[i] & 0x7fu);
    page.buttonClicked (ElectricalConfigComponent::undo);
    fuzz::paint (page, 1024, 676);

    const auto captured = page.positions;
    page.buttonClicked (ElectricalConfigComponent::save);
    if (page.lastSaveOk)
    {
        const auto saved = ElectricalConfigComponent::readPositions (file);
        if (saved.size() < captured.size())
            __builtin_trap();
        for (int i = 0; i < captured.size(); ++i)
            if (saved[i] != captured[i])
                __builtin_trap();
    }

    fuzz::handlePendingMessages();
    return 0;
}
