/*
 * Builds a fixture around the plug-in processor and its editor, with timers driven by hand. The
 * constructor writes the settings and layout files before it creates the test host, so the files
 * are on disk when the processor starts. open() creates the editor, stops the editor's own timer
 * and pins its display area. Tests then step refreshes with poll() and refreshStrips() and capture
 * pictures with render(). The destructor drops the editor before the host that owns the processor.
 */
#pragma once

#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "engine/PluginProcessor.h"
#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "support/PngSnapshot.h"

// The plug-in window over a processor in the test host. Timers are stepped by hand.
namespace editortest
{
namespace T = ChannelStateTree;

/** A processor with a configuration and a layout of input faders, and its editor. */
struct EditorRig
{
    // When configured is false, no settings file is written by this rig.
    EditorRig (int systemSize, int consoleType, bool configured = true)
    {
        if (configured)
            files.writeSettings (systemSize, consoleType);
        // Each channel gets one fader pair (1, i + 1), so systemSize 16 gives (1, 1) through (1,
        // 16).
        std::vector<std::pair<int, int>> faders;
        for (int i = 0; i < systemSize; ++i)
            faders.emplace_back (1, i + 1);
        files.writeLayout (faders);
        // The host is created only after both files are written, so they exist when it starts.
        host = std::make_unique<testhost::TestHost>();
    }

    ~EditorRig()
    {
        // The editor goes first because it was created from the processor that the host owns.
        editor.reset();
        host.reset();
    }

    PluginProcessor& p() { return host->processor(); }

    PluginProcessorEditor& open()
    {
        // The rig owns the editor through the cast, and the check fails the test if the created
        // editor is not a PluginProcessorEditor.
        editor.reset (dynamic_cast<PluginProcessorEditor*> (p().createEditorIfNeeded()));
        EXPECT_NE (editor, nullptr);
        // With its own timer stopped, timerCallback runs only when poll() calls it, so each step
        // of a test is deterministic.
        editor->stopTimer();
        // The editor asks for its screen area through this function, and it gets the display
        // field: 1920 x 1080 unless a test changes it.
        editor->displayArea = [this] { return display; };
        return *editor;
    }

    void poll (int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            editor->timerCallback();
    }

    /** Every strip's 10 ms refresh, once. */
    void refreshStrips()
    {
        for (auto* strip : editor->largePanel.largeStrips)
            strip->timerCallback();
        for (auto* strip : editor->smallPanel.smallStrips)
            strip->timerCallback();
    }

    void setLinkState (int state) { p().connectionState.store (state); }

    juce::Image render (const juce::String& name)
    {
        // This snapshots the whole editor at scale 1 and also saves it as a PNG under "editor"
        // with the given name.
        auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        testsupport::savePng (image, "editor", name);
        return image;
    }

    testhost::ConfigFiles files;
    std::unique_ptr<testhost::TestHost> host;
    std::unique_ptr<PluginProcessorEditor> editor;
    juce::Rectangle<int> display { 0, 0, 1920, 1080 };
};

// Only the red channel is read. An empty area returns 0.
inline int brightestInside (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getRed());
    return best;
}

}
