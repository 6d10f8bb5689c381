#include "mixcomputer/MixComputerArtwork.h"

#include "common/FolderPicture.h"

namespace MixComputerArtwork
{
const juce::Image& fileIcon()
{
    // The shared open folder in gold, darker at the back.
    static const juce::Image icon = corvala::folderPicture (
        juce::ColourGradient (juce::Colour (0xffe0a530), 0, 10, juce::Colour (0xffb07818), 0, (float) fileIconHeight, false),
        juce::ColourGradient (juce::Colour (0xfff6c452), 0, 58, juce::Colour (0xffd89a28), 0, (float) fileIconHeight, false));
    return icon;
}
} // namespace MixComputerArtwork
