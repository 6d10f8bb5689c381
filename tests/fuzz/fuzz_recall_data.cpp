// The recall page's files: the strip layout "config.json", the recall
// target "target.json" and two console models. The input holds the four
// files one after another, cut at zero bytes; strips of the layout that name
// "A" or "B" read those models. The recall page loads them all, builds a
// recall object for every control, is shown by strip or by bank and
// painted; the strip layout editor loads the same layout.
#include "common/BoundedJsonReader.h"
#include "common/PlatformPaths.h"
#include "recall/ConsoleModels.h"
#include "recall/RecallViewComponent.h"
#include "recall/StripConfigComponent.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto folder = PlatformPaths::defaultFilesFolder();
    const auto layoutFile = folder.getChildFile ("config.json");
    const auto targetFile = folder.getChildFile ("target.json");
    const auto files = fuzz::parts (data, size, 4);
    fuzz::writeFile (layoutFile, files[0]);
    fuzz::writeFile (targetFile, files[1]);
    fuzz::writeFile (ConsoleModels::modelFile ("A"), files[2]);
    fuzz::writeFile (ConsoleModels::modelFile ("B"), files[3]);

    static RecallViewComponent page;
    static const bool texturesLoaded = [] { page.loadStripTextures(); return true; }();
    juce::ignoreUnused (texturesLoaded);

    // The page as the controller leaves it between loads, the thumbwheel mode from the input.
    page.setBankMode (false);
    page.currentStrip = page.currentBank = page.currentSection = 0;
    page.thumbMode = (int) (size % 3) - 1;
    page.layoutFile = layoutFile;
    page.targetFile = targetFile;
    page.loadRecallData();

    // The last strip alone, or the last bank in the last section, by the input's size.
    page.setSize (1024, 676);
    if (size % 2 == 0)
    {
        page.selectStrip (page.lastStripIndex);
    }
    else
    {
        page.setBankMode (true);
        page.selectSection (4);
        page.currentSection = 4;
        page.showBank (page.lastStripIndex / 8);
    }
    fuzz::paint (page, 1024, 676);

    // Set up once as the recall layout page is (the console type loads the file and writes it back).
    static StripConfigComponent layoutEditor;
    static const bool editorReady = [&]
    {
        layoutEditor.maxStrips = 96;
        layoutEditor.setConfigFile (layoutFile.getFullPathName());
        layoutEditor.setConsoleType (3);
        return true;
    }();
    juce::ignoreUnused (editorReady);
    layoutEditor.loadStripLayout();
    fuzz::paint (layoutEditor, 600, 600);
    fuzz::handlePendingMessages();
    return 0;
}
