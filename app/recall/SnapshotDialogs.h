#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The questions the snapshot widgets put to the user. By default they are
    modal boxes; tests put their own answers in their place. */
struct SnapshotDialogs
{
    /** A question with a confirm and a cancel button; true for confirm. */
    std::function<bool (const juce::String& title, const juce::String& message,
                        const juce::String& confirmText, const juce::String& cancelText)> ask;

    /** A notice with an OK button. */
    std::function<void (const juce::String& title, const juce::String& message)> tell;

    static SnapshotDialogs modalBoxes()
    {
        SnapshotDialogs d;
        d.ask = [] (const juce::String& title, const juce::String& message,
                    const juce::String& confirmText, const juce::String& cancelText)
        {
           #if JUCE_MODAL_LOOPS_PERMITTED
            return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, message,
                                                       confirmText, cancelText, nullptr, nullptr);
           #else
            juce::ignoreUnused (title, message, confirmText, cancelText);
            return false;
           #endif
        };
        d.tell = [] (const juce::String& title, const juce::String& message)
        {
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message, "OK");
        };
        return d;
    }
};
