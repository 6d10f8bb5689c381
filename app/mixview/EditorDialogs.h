#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the layout editor and the electrical page ask of the user: a file to
    open and notices with an OK button. By default the system's modal chooser
    and a message box; tests put their own answers in their place. */
struct EditorDialogs
{
    /** A file to open (title, start folder, patterns); File() when cancelled. */
    std::function<juce::File (const juce::String& title, const juce::File& start, const juce::String& patterns)> chooseFile;

    /** A notice with an OK button. */
    std::function<void (const juce::String& title, const juce::String& message)> tell;

    static EditorDialogs modalBoxes()
    {
        EditorDialogs d;
        d.chooseFile = [] (const juce::String& title, const juce::File& start, const juce::String& patterns)
        {
           #if JUCE_MODAL_LOOPS_PERMITTED
            juce::FileChooser chooser (title, start, patterns);
            if (chooser.browseForFileToOpen())
                return chooser.getResult();
           #else
            juce::ignoreUnused (title, start, patterns);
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
