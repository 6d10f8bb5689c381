#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The choosers and notices of the mix computer. By default they are modal
    boxes; tests put their own answers in their place. A chooser returns an
    empty file when the user cancels. */
struct MixFileDialogs
{
    using Chooser = std::function<juce::File (const juce::String& title, const juce::File& startFolder,
                                              const juce::String& filter)>;

    /** Open mode: an existing file, or a name typed for a new one. */
    Chooser chooseToOpen;
    /** Save mode, warning before an existing file is chosen. */
    Chooser chooseToSave;
    /** A notice with an OK button. */
    std::function<void (const juce::String& title, const juce::String& message)> tell;

    static MixFileDialogs modalBoxes()
    {
        MixFileDialogs d;
        d.chooseToOpen = [] (const juce::String& title, const juce::File& start, const juce::String& filter)
        {
           #if JUCE_MODAL_LOOPS_PERMITTED
            juce::FileChooser chooser (title, start, filter);
            if (chooser.browseForFileToOpen())
                return chooser.getResult();
           #else
            juce::ignoreUnused (title, start, filter);
           #endif
            return juce::File();
        };
        d.chooseToSave = [] (const juce::String& title, const juce::File& start, const juce::String& filter)
        {
           #if JUCE_MODAL_LOOPS_PERMITTED
            juce::FileChooser chooser (title, start, filter);
            if (chooser.browseForFileToSave (true))
                return chooser.getResult();
           #else
            juce::ignoreUnused (title, start, filter);
           #endif
            return juce::File();
        };
        d.tell = [] (const juce::String& title, const juce::String& message)
        {
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message, "OK");
        };
        return d;
    }
};
