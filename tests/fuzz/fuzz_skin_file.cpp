// A mix button bar skin "corvalaSkin.cfg" in the resources: the mix page's
// button bar loading a DAW mode's section of it, then painted, and the setup
// page's button captions read from the same file.
#include "mixview/MixButtonPanel.h"
#include "setup/SetupViewComponent.h"
#include "common/PlatformPaths.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = PlatformPaths::resourcesFolder().getChildFile ("corvalaSkin.cfg");
    fuzz::writeFile (file, juce::MemoryBlock (data, size));

    {
        // A new bar every time: a skin leaves buttons disabled or hidden for
        // the next one. The DAW mode, and so the skin's section, from the input's size.
        MixButtonPanel bar;
        bar.consoleFamily = 2;
        bar.setMode ((int) (size % 4));
        bar.updateClickModes (size % 8 < 4);
        fuzz::paint (bar, 1024, 162);
    }

    if (const auto root = MixButtonPanel::readSkinFile (file))
        SetupViewComponent::parseSkinCaptions (*root);

    fuzz::handlePendingMessages();
    return 0;
}
