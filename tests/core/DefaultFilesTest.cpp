/*
 * Checks DefaultFiles::resolve against a scratch folder. Missing template files are written as
 * CRLF JSON without a byte-order mark, other names as empty files, and existing entries are left
 * alone. It also checks that tutorials are overwritten from a resources folder while models are
 * copied only when absent.
 */
#include <gtest/gtest.h>
#include "core/DefaultFiles.h"
#include "support/TestEnvironment.h"

TEST (DefaultFiles, TemplatesAreCrLfJsonWithoutBom)
{
    testsupport::ScratchFolder s;
    const std::pair<const char*, const char*> expectations[] = {
        { "config.json", "description,strips,vcagroups" },
        { "target.json", "filename,title,artist,customer,producer,date,comments,description,data" },
        { "mixTarget.json", "filename,title,artist,customer,producer,date,comments,titles,data" },
        { "vFirmware.json", "level" },
    };
    // Each template must parse as a JSON object whose top-level keys appear in the listed order,
    // which JUCE's DynamicObject keeps as parsed.
    for (auto& [name, keys] : expectations)
    {
        SCOPED_TRACE (name);
        auto f = DefaultFiles::resolve (s.dir, name);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (f.loadFileAsData (bytes));
        const juce::String text = bytes.toString();
        // 0xef would start a UTF-8 byte-order mark.
        EXPECT_NE ((juce::uint8) bytes[0], 0xef);   // no byte-order mark
        EXPECT_TRUE (text.contains ("\r\n"));
        // Removing every CRLF leaves no bare LF, so no line ends differently.
        EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));

        const auto parsed = juce::JSON::parse (text);
        ASSERT_TRUE (parsed.isObject());
        juce::StringArray found;
        for (auto& p : parsed.getDynamicObject()->getProperties())
            found.add (p.name.toString());
        EXPECT_EQ (found.joinIntoString (","), juce::String (keys));
    }
    // Pins the exact text of the empty arrays, whose layout differs between the two templates.
    EXPECT_TRUE (s.dir.getChildFile ("config.json").loadFileAsString().contains ("\"strips\": [\r\n  ],"));
    EXPECT_TRUE (s.dir.getChildFile ("vFirmware.json").loadFileAsString().contains ("\"level\":[\r\n"));
}

TEST (DefaultFiles, EmptyFilesAndExistingOnesLeftAlone)
{
    testsupport::ScratchFolder s;
    for (auto name : { "mixConfig.json", "electricalConfig.json", "background.png", "reel.json", "groupLoads.json" })
    {
        auto f = DefaultFiles::resolve (s.dir, name);
        EXPECT_TRUE (f.existsAsFile()) << name;
        EXPECT_EQ (f.getSize(), 0) << name;
    }

    auto existing = s.dir.getChildFile ("target.json");
    existing.deleteFile();
    // An existing empty file counts as present, so resolve must not write the template into it.
    existing.create();                       // existing but empty
    DefaultFiles::resolve (s.dir, "target.json");
    EXPECT_EQ (existing.getSize(), 0);

    auto folder = s.dir.getChildFile ("config.json");
    folder.deleteFile();
    folder.createDirectory();                // a folder where a file is expected
    // resolve neither removes the directory nor writes a file in its place.
    DefaultFiles::resolve (s.dir, "config.json");
    EXPECT_TRUE (folder.isDirectory());
}

TEST (DefaultFiles, TutorialsRefreshedModelsKept)
{
    testsupport::ScratchFolder s;
    auto res = s.dir.getChildFile ("Resources");
    res.createDirectory();
    res.getChildFile ("Guide.pdf").replaceWithText ("new guide");
    res.getChildFile ("desk.json").replaceWithText ("{\"model\": 1}");
    res.getChildFile ("other.json").replaceWithText ("{}");
    res.getChildFile ("sub").createDirectory();
    res.getChildFile ("sub/Deep.pdf").replaceWithText ("deep");

    auto tutorials = s.dir.getChildFile ("Corvala/Tutorials");
    auto models = s.dir.getChildFile ("Corvala/models");
    models.createDirectory();
    models.getChildFile ("desk.json").replaceWithText ("user edit");
    tutorials.createDirectory();
    tutorials.getChildFile ("Guide.pdf").replaceWithText ("old guide");

    // Guide.pdf exists in both places and must be replaced, while desk.json in models holds a user
    // edit that must survive.
    DefaultFiles::refreshTutorials (res, tutorials);
    DefaultFiles::copyMissingModels (res, models);

    EXPECT_EQ (tutorials.getChildFile ("Guide.pdf").loadFileAsString(), "new guide");
    // Files in resource subfolders are not copied up into the tutorials folder.
    EXPECT_FALSE (tutorials.getChildFile ("Deep.pdf").exists());
    EXPECT_EQ (models.getChildFile ("desk.json").loadFileAsString(), "user edit");
    EXPECT_EQ (models.getChildFile ("other.json").loadFileAsString(), "{}");

    // With no resources at all the folders still come to exist.
    auto t2 = s.dir.getChildFile ("T2"), m2 = s.dir.getChildFile ("M2");
    DefaultFiles::refreshTutorials (s.dir.getChildFile ("missing"), t2);
    DefaultFiles::copyMissingModels (s.dir.getChildFile ("missing"), m2);
    EXPECT_TRUE (t2.isDirectory());
    EXPECT_TRUE (m2.isDirectory());
}
