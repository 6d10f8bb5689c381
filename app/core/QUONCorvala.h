#pragma once

#include <juce_gui_extra/juce_gui_extra.h>
#include "common/FocusCaret.h"
#include "core/MainTitleLookAndFeel.h"
#include "core/QuitSignalWatcher.h"

/** The application object: one instance only, one main window holding the
    controller. */
class QUONCorvala : public juce::JUCEApplication
{
public:
    QUONCorvala() = default;

    const juce::String getApplicationName() override { return "CORVALA"; }
    const juce::String getApplicationVersion() override { return "2.8.2.0"; }
    bool moreThanOneInstanceAllowed() override { return false; }
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }

    class MainWindow : public juce::DocumentWindow,
                       public juce::ComponentListener,
                       private juce::Timer
    {
    public:
        static constexpr float fixedAspectRatio = 1.3044586181640625f; // 1024/785 in single precision
        static constexpr int minimumWidth = 256;
        static constexpr int relayoutDelayMs = 250;

        explicit MainWindow (const juce::String& name);
        ~MainWindow() override;

        void paint (juce::Graphics&) override;
        void closeButtonPressed() override;
        void timerCallback() override;
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

        bool relayoutPending = false;
        MainTitleLookAndFeel titleLookAndFeel;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    std::unique_ptr<MainWindow> mainWindow;

private:
    /** SIGINT and SIGTERM quit as the close button does. */
    std::unique_ptr<QuitSignalWatcher> quitSignalWatcher;

    // JUCE's own look, with carets that blink only in the focused field.
    std::unique_ptr<FocusCaretLookAndFeel<juce::LookAndFeel_V4>> defaultLookAndFeel;
};
