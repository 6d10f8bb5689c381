// The mix layout "mixConfig.json" through the layout editor's loader, for a
// number of banks taken from the input's size: the blocks, their faders and
// the kinds the file names, laid out on the grid.
#include "mixview/MixEditorComponent.h"
#include "FuzzPages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Built once: it is large, and its constructor posts a message for the loop.
    static MixEditorComponent editor (EditorDialogs {});
    static const bool ready = []
    {
        editor.layoutFile = fuzz::scratch().getChildFile ("mixConfig.json");
        editor.setSize (1024, 676);
        editor.setSystemType (2);
        return true;
    }();
    juce::ignoreUnused (ready);
    fuzz::writeFile (editor.layoutFile, juce::MemoryBlock (data, size));

    // As at start, but for the kinds and cells the last layout left.
    if (! editor.getCustomTypeNames().isEmpty())
        editor.setSystemType (2);
    for (int k = 0; k < editor.blocks.size(); ++k)
        editor.blocks[k]->position = k;
    editor.bankCount = 1 + (int) (size % MixEditorComponent::numBlocks);
    editor.loadLayout();

    fuzz::handlePendingMessages();
    return 0;
}
