/*
 * Gives each test a known pair of config files in the plug-in's default files folder: the
 * constructor deletes any left-over settings and layout file and makes sure the folder exists, and
 * the destructor deletes both files again. settingsXml builds the settings document from a system
 * size and type. writeLayout turns a flat list of (type, title) pairs into a JSON object of blocks
 * holding up to eight faders each. Every write goes through ASSERT_TRUE, so a failed write fails
 * the running test.
 */
#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <vector>

#include "common/PlatformPaths.h"

namespace testhost
{
/** Writes Corvala's settings and layout files where the plug-in looks for
    them, and removes them when the test ends. */
class ConfigFiles
{
public:
    /* Deleting first keeps a file left by an earlier aborted test out of this one, and creating
       the folder lets the later replaceWithText calls succeed. */
    ConfigFiles() { remove(); PlatformPaths::defaultFilesFolder().createDirectory(); }
    ~ConfigFiles() { remove(); }

    static juce::File settingsFile() { return PlatformPaths::defaultFilesFolder().getChildFile ("corvala.cfg"); }
    static juce::File layoutFile() { return PlatformPaths::defaultFilesFolder().getChildFile ("mixConfig.json"); }

    static juce::String settingsXml (int size, int type)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<corvalaDataTag>\r\n"
               "  <CORVALAVERSION Version=\" V2.8.2.0 Build Jan 01 2026\"/>\r\n"
               "  <SYSTEMSIZE Size=\"" + juce::String (size) + "\"/>\r\n"
               "  <SYSTEMTYPE Type=\"" + juce::String (type) + "\"/>\r\n"
               "  <SYSTEMMODE Mode=\"3\"/>\r\n</corvalaDataTag>\r\n";
    }

    void writeSettings (int size, int type) { writeSettingsText (settingsXml (size, type)); }
    /* ASSERT_TRUE returns only from this helper, not from the calling test, so a test keeps
       running after a failed write. */
    void writeSettingsText (const juce::String& text) { ASSERT_TRUE (settingsFile().replaceWithText (text)); }

    /** A layout of blocks of eight faders; (type, title) per fader in order. */
    void writeLayout (const std::vector<std::pair<int, int>>& faders)
    {
        juce::Array<juce::var> blocks;
        /* Ten faders, for example, make two blocks: first = 0 gives position 0 with eight faders,
           and first = 8 gives position 1 with two. */
        for (size_t first = 0; first < faders.size(); first += 8)
        {
            juce::Array<juce::var> blockFaders;
            for (size_t i = first; i < faders.size() && i < first + 8; ++i)
            {
                /* The DynamicObject is reference counted, and once wrapped in a var it lives as
                   long as that var and its copies. */
                auto* fader = new juce::DynamicObject();
                fader->setProperty ("type", faders[i].first);
                fader->setProperty ("title", faders[i].second);
                blockFaders.add (juce::var (fader));
            }
            auto* block = new juce::DynamicObject();
            block->setProperty ("position", (int) (first / 8));
            block->setProperty ("faders", blockFaders);
            blocks.add (juce::var (block));
        }
        auto* root = new juce::DynamicObject();
        root->setProperty ("blocks", blocks);
        ASSERT_TRUE (layoutFile().replaceWithText (juce::JSON::toString (juce::var (root))));
    }

    /** Faders titled 1..n, all of layout type 0. */
    void writeNumberedLayout (int n)
    {
        std::vector<std::pair<int, int>> faders;
        /* Titles count from 1, so n = 3 gives (0,1), (0,2), (0,3) in a single block at position 0. */
        for (int i = 0; i < n; ++i)
            faders.emplace_back (0, i + 1);
        writeLayout (faders);
    }

    static void remove()
    {
        settingsFile().deleteFile();
        layoutFile().deleteFile();
    }
};
}
