#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PngSnapshot.h"

#include "support/WindowSampler.h"

// The scene panel of the running Corvala: slid out of the mix page's scene
// icon as a 421 x 107 window, then SAVE and a store into the mix document.
namespace
{
using Message = testsupport::AppFolders::Message;

std::vector<Message> reg (int r, int index, int value)
{
    return { { 0xb1, 99, (uint8_t) r }, { 0xb1, 98, (uint8_t) index }, { 0xb1, 6, (uint8_t) (value >> 1) },
             { 0xb1, 38, (uint8_t) (value & 1) } };
}

/** True when the loopback's output holds the command (32, index) with a 7-bit value. */
bool sentRegister (const juce::File& out, int index, int value)
{
    juce::MemoryBlock bytes;
    out.loadFileAsData (bytes);
    const auto* b = static_cast<const uint8_t*> (bytes.getData());
    for (size_t i = 0; i + 10 < bytes.getSize(); ++i)
        if (b[i] == 99 && b[i + 1] == 32 && b[i + 3] == 98 && b[i + 4] == index && b[i + 6] == 6
            && b[i + 7] == 0 && b[i + 9] == 38 && b[i + 10] == value)
            return true;
    return false;
}

bool orangeRed (juce::Colour c) { return c.getRed() > 0xb0 && c.getGreen() < 0x70 && c.getBlue() < 0x40; }
} // namespace

TEST (CorvalaScenePanel, SlidesOutPaintsAndStoresOnTheRunningBinary)
{
    testsupport::AppFolders f (true);
    f.writeWindowSettings (24, -1);
    const auto mixDocument = f.settings().getSiblingFile ("mixTarget.json");
    testsupport::ChildApp app (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
    ASSERT_TRUE (app.started());

    testsupport::WindowSampler main;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return main.findWindow(); }, 30000)) << "no 1024 x 760 window";

    // The interface announces itself as family 2, which shows the scene icon.
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }); }, 30000));
    ASSERT_TRUE (f.toInterfaceInput (reg (33, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 10, 0x91)));
    juce::Thread::sleep (1500);
    testsupport::savePng (main.capture(), "app-scenes", "mix-page");

    // The scene icon: 40 x 40 at x 975, y 464 of the mix page below the 84-high tab bar.
    // The mix page scales the 421 x 107 design to its own height: 106 in this window.
    testsupport::WindowSampler panel (421, 106);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        main.click (975 + 20, 84 + 464 + 20);
        return testsupport::waitUntil ([&] { return panel.findWindow(); }, 2000);
    }, 20000)) << "no 421 x 107 scene panel window";
    juce::Thread::sleep (700);

    auto shot = panel.capture();
    testsupport::savePng (shot, "app-scenes", "opened");
    EXPECT_EQ (shot.getPixelAt (200, 103), juce::Colour (0xff222222));
    EXPECT_GT (juce::jmax (shot.getPixelAt (382, 50).getRed(), shot.getPixelAt (383, 50).getRed()), 0x50) << "separator";
    int white = 0;
    for (int y = 5; y < 23; ++y)
        for (int x = 9; x < 60; ++x)
            white += shot.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
    EXPECT_GT (white, 20) << "Mix Set:";
    const auto bankA = shot.getPixelAt (68 + 6, 66 + 17);
    const auto bankB = shot.getPixelAt (107 + 6, 66 + 17);
    EXPECT_TRUE (bankA.getRed() > 0x70 && bankA.getRed() > bankA.getGreen() + 0x30 && bankA.getGreen() > bankA.getBlue())
        << "bank A current";
    EXPECT_LT (bankB.getRed(), 0x40) << "bank B not current";

    // SAVE lights orange-red; scene 3 then stores into the mix document.
    panel.click (8 + 27, 66 + 17);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return orangeRed (panel.capture().getPixelAt (8 + 6, 66 + 17)); }, 5000))
        << "SAVE not lit";
    panel.click (68 + 2 * 39 + 17, 26 + 17);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        const auto doc = juce::JSON::parse (mixDocument.loadFileAsString());
        return doc["data"].size() == 64 && (int) doc["data"][2]["index"] == 3;
    }, 10000)) << "slot 3 not written to " << mixDocument.getFullPathName();
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = panel.capture();
        const auto outline = shot.getPixelAt (68 + 2 * 39 + 17, 26 * 106 / 107);
        return ! orangeRed (shot.getPixelAt (8 + 6, 66 + 17)) && outline.getGreen() > 0x70 && outline.getRed() < 0x40;
    }, 5000)) << "SAVE still on or scene 3 without its stored outline";
    testsupport::savePng (shot, "app-scenes", "stored");

    // A second click recalls it: the recall command leaves the loopback and the button lights green.
    const auto out = f.midi.getChildFile ("out");
    EXPECT_FALSE (sentRegister (out, 116, 2));
    panel.click (68 + 2 * 39 + 17, 26 + 17);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return sentRegister (out, 116, 2); }, 5000)) << "no recall command";
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        const auto lit = panel.capture().getPixelAt (68 + 2 * 39 + 6, 26 + 17);
        return lit.getGreen() > 0x80 && lit.getRed() < 0x40;
    }, 5000)) << "scene 3 not lit";

    // Bank B current: bank A keeps the green outline of a bank with a stored scene.
    panel.click (107 + 17, 66 + 17);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = panel.capture();
        const auto outlineA = shot.getPixelAt (68 + 17, 66 * 106 / 107);
        return outlineA.getGreen() > 0x60 && outlineA.getRed() < 0x30 && shot.getPixelAt (107 + 6, 66 + 17).getRed() > 0x70;
    }, 5000)) << "bank B not current or bank A without its green outline";
    testsupport::savePng (shot, "app-scenes", "bank-b");

    // Back to A; ERASE and scene 3 put slot 3 back to 1023 without a cut.
    panel.click (68 + 17, 66 + 17);
    panel.click (8 + 27, 26 + 17);
    juce::Thread::sleep (600);
    panel.click (68 + 2 * 39 + 17, 26 + 17);
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        const auto doc = juce::JSON::parse (mixDocument.loadFileAsString());
        const auto& channels = doc["data"][2]["channel"];
        if (channels.size() == 0)
            return false;
        for (int i = 0; i < channels.size(); ++i)
            if ((int) channels[i]["volume"] != 1023 || (bool) channels[i]["cut"])
                return false;
        return true;
    }, 10000)) << "slot 3 not erased";

    // NEW while the empty document cannot be written (a folder holds its path):
    // confirmed, it tells the user and leaves the stored scene alone.
    panel.click (8 + 27, 66 + 17);
    ASSERT_TRUE (testsupport::waitUntil ([&] { return orangeRed (panel.capture().getPixelAt (8 + 6, 66 + 17)); }, 5000))
        << "SAVE not lit";
    panel.click (68 + 4 * 39 + 17, 26 + 17); // store scene 5
    ASSERT_TRUE (testsupport::waitUntil ([&] { return (int) juce::JSON::parse (mixDocument.loadFileAsString())["data"][4]["index"] == 5
                                                      && ! orangeRed (panel.capture().getPixelAt (8 + 6, 66 + 17)); }, 10000));
    ASSERT_TRUE (mixDocument.deleteFile() && mixDocument.createDirectory());
    auto storedOutline = [&] { const auto c = panel.capture().getPixelAt (68 + 4 * 39 + 17, 26 * 106 / 107); return c.getGreen() > 0x70 && c.getRed() < 0x40; };
    EXPECT_TRUE (storedOutline());
    panel.click (391 + 11, 43 * 106 / 107 + 11);
    juce::Thread::sleep (800);
    main.pressReturn(); // OK on the question
    juce::Thread::sleep (800);
    // Messages of the message thread go to the log.
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.log().loadFileAsString().contains ("Failed to write")
                                                      || f.stderrFile ("stderr.txt").loadFileAsString().contains ("Failed to write"); }, 5000))
        << "no failure logged";
    main.pressReturn(); // OK on the notice
    juce::Thread::sleep (500);
    EXPECT_TRUE (storedOutline()) << "stored scene cleared although nothing was written";
    EXPECT_TRUE (mixDocument.isDirectory());

    // Writable again: NEW, confirmed, writes the empty document.
    ASSERT_TRUE (mixDocument.deleteRecursively());
    panel.click (391 + 11, 43 * 106 / 107 + 11);
    juce::Thread::sleep (800);
    main.pressReturn();
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        const auto doc = juce::JSON::parse (mixDocument.loadFileAsString());
        return doc["title"].toString() == "Untitled" && doc["titles"].size() == 72 && doc["data"].size() == 0;
    }, 5000)) << "empty mix document not written";

    app.signal (SIGTERM);
    EXPECT_TRUE (app.waitForExit (30000));
}
