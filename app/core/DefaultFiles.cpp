/*
 * Supplies the default data files: the fixed list of names, the template texts keyed by base name,
 * and helpers that create a missing file from its template or copy tutorials and models out of the
 * resources folder. Both tables are function-local statics built on first use. resolve looks up a
 * file's template by its name without extension.
 */
#include "core/DefaultFiles.h"
#include "common/SafeFileWriter.h"

namespace DefaultFiles
{
namespace
{
// Lines are joined with CR LF and get no line end after the last one, so two lines give exactly
// one CR LF.
juce::String crlf (std::initializer_list<const char*> lines)
{
    juce::StringArray a;
    for (auto* l : lines)
        a.add (l);
    return a.joinIntoString ("\r\n");
}

bool ensureFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    return folder.createDirectory().wasOk();
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray list { "corvala.cfg", "config.json", "mixConfig.json", "electricalConfig.json",
                                          "target.json", "mixTarget.json", "vFirmware.json", "background.png",
                                          "reel.json", "groupLoads.json" };
    return list;
}

const juce::StringPairArray& templates()
{
    // The lambda runs once, on the first call; C++ makes that initialisation thread-safe, and
    // later calls return the same table.
    static const juce::StringPairArray table = []
    {
        juce::StringPairArray t;
        t.set ("config", crlf ({ "{",
                                 "  \"description\": \"Config file\",",
                                 "  \"strips\": [",
                                 "  ],",
                                 "  \"vcagroups\": 0",
                                 "}" }));
        // The recall and mix snapshots share their header; the mix one keeps
        // its scene titles where the recall one has a description.
        auto snapshot = [] (const char* lastHeaderLine)
        {
            return crlf ({ "{",
                           "  \"filename\": \"file.json\",",
                           "  \"title\": \"Initial target\",",
                           "  \"artist\": \"\",",
                           "  \"customer\": \"\",",
                           "  \"producer\": \"\",",
                           "  \"date\": \"\",",
                           "  \"comments\": \"\",",
                           lastHeaderLine,
                           "  \"data\": []",
                           "}" });
        };
        t.set ("target", snapshot ("  \"description\": \"\","));
        t.set ("mixTarget", snapshot ("  \"titles\": [],"));
        t.set ("vFirmware", crlf ({ "{",
                                    "  \"level\":[",
                                    "  ]",
                                    "}" }));
        return t;
    }();
    return table;
}

juce::File resolve (const juce::File& folder, const juce::String& name)
{
    auto file = folder.getChildFile (name);
    if (file.exists())
        return file;

    // Example: "mixTarget.json" gives the key "mixTarget" and its template. "reel.json" gives
    // "reel", which has no template, so an empty file is written.
    const auto key = file.getFileNameWithoutExtension();
    const auto text = templates().getAllKeys().contains (key) ? templates()[key] : juce::String();
    // A failed write shows only in debug builds. The File is returned either way, so a caller
    // cannot tell from the result whether it exists.
    if (! SafeFileWriter::writeText (file, text))
        DBG ("Could not create " << file.getFullPathName());
    return file;
}

void refreshTutorials (const juce::File& resources, const juce::File& tutorials)
{
    if (! ensureFolder (tutorials) || ! resources.isDirectory())
        return;

    for (auto& pdf : resources.findChildFiles (juce::File::findFiles, false, "*.pdf"))
        pdf.copyFileTo (tutorials.getChildFile (pdf.getFileName())); // a failed copy is skipped
}

void copyMissingModels (const juce::File& resources, const juce::File& models)
{
    if (! ensureFolder (models) || ! resources.isDirectory())
        return;

    for (auto& model : resources.findChildFiles (juce::File::findFiles, false, "*.json"))
    {
        auto target = models.getChildFile (model.getFileName());
        // A model already in the folder is never overwritten, so a changed copy there is kept.
        if (! target.exists())
            model.copyFileTo (target);
    }
}

} // namespace DefaultFiles
