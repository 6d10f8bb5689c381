#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

namespace testsupport
{
/** The VST3 bundle the build made, loaded into this process through JUCE's
    hosting classes as a DAW on this platform would: the plug-in runs its own
    copy of JUCE, with its own message thread until its window joins ours. */
struct HostedBundle
{
    HostedBundle()
    {
        const juce::File bundle (ARKBASE_VST3_BUNDLE);
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, bundle.getFullPathName());
        if (types.size() == 1)
        {
            juce::String error;
            instance = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
        }
    }

    ~HostedBundle()
    {
        closeEditor();
        instance.reset();
    }

    /** Opens the window on the desktop, by default in the screen's bottom-right
        corner, away from other windows. */
    juce::AudioProcessorEditor* openEditor (std::optional<juce::Point<int>> at = {})
    {
        editor.reset (instance->createEditorIfNeeded());
        if (editor != nullptr)
        {
            const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            const auto corner = display != nullptr ? display->totalArea.getBottomRight() - juce::Point<int> (250, 250)
                                                   : juce::Point<int> (40, 40);
            editor->setTopLeftPosition (at.value_or (corner));
            editor->setAlwaysOnTop (true);
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
        return editor.get();
    }

    void closeEditor()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
        editor.reset();
    }

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace testsupport
