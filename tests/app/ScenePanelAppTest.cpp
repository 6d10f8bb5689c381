#include <gtest/gtest.h>
#include "support/AppFolders.h"
#include "support/ChildApp.h"
#include "support/PluginPipeClient.h"
#include "support/PngSnapshot.h"

#include "support/WindowSampler.h"
#include "mixview/MixScenePanel.h"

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

constexpr int channels = 24;

/** The faders' positions before the store, and the different ones the recall must undo. */
int storedPosition (int c) { return 40 + 41 * c; }
int movedPosition (int c) { return 1000 - 29 * c; }

/** Note pairs moving every fader, as the interface sends them. */
std::vector<Message> faderMoves (int (*position) (int))
{
    std::vector<Message> moves;
    for (int c = 0; c < channels; ++c)
    {
        moves.push_back ({ 0x90, (uint8_t) (c + 1), (uint8_t) ((position (c) >> 7) + 1) });
        moves.push_back ({ 0x80, (uint8_t) (c + 1), (uint8_t) (position (c) & 0x7f) });
    }
    return moves;
}

/** True when the console data to the plug-in shows every fader at its position. */
bool faderDataShows (testsupport::PluginPipeClient& reader, int (*position) (int))
{
    const auto block = reader.last();
    if (block.getSize() != 512)
        return false;
    const auto* d = static_cast<const uint8_t*> (block.getData());
    for (int c = 0; c < channels; ++c)
        if ((((d[2 * c] << 8) | d[2 * c + 1]) & 0x3ff) != position (c))
            return false;
    return true;
}

/** True when, past byte from of the loopback's output, every fader got its
    direct position (at fader address c): (98 0 20|high) (88 c low). */
bool directPositionsSent (const juce::File& out, juce::int64 from, int (*position) (int))
{
    juce::MemoryBlock bytes;
    out.loadFileAsData (bytes);
    const auto* b = static_cast<const uint8_t*> (bytes.getData());
    for (int c = 0; c < channels; ++c)
    {
        const uint8_t want[] = { 0x98, 0, (uint8_t) (0x20 | (position (c) >> 7)), 0x88, (uint8_t) c, (uint8_t) (position (c) & 0x7f) };
        bool found = false;
        for (size_t i = (size_t) from; ! found && i + sizeof (want) <= bytes.getSize(); ++i)
            found = std::equal (std::begin (want), std::end (want), b + i);
        if (! found)
            return false;
    }
    return true;
}

const juce::String clearQuestion = "Are you sure to want to clear this snapshot?";

/** Clicks the panel's NEW until the question shows, then answers it with
    Return: a busy machine can lose a click or a key. */
::testing::AssertionResult newConfirmed (testsupport::WindowSampler& panel)
{
    testsupport::WindowSampler question (clearQuestion);
    if (! panel.clickUntil (391 + 11, 43 * 106 / 107 + 11, [&] { return question.findWindow(); }))
        return ::testing::AssertionFailure() << "no question";
    juce::Thread::sleep (300);
    if (! testsupport::dismissedWithReturn (question))
        return ::testing::AssertionFailure() << "the question stayed open";
    return ::testing::AssertionSuccess();
}

/** NEW, confirmed; then waits for the notice with this title drawn, keeps
    its picture and dismisses it with OK. False when no notice shows. */
bool newConfirmedWithNotice (testsupport::WindowSampler& panel, const juce::String& title, const char* png)
{
    testsupport::WindowSampler notice (title);
    return newConfirmed (panel) && testsupport::messageBoxShown (notice, "app-scenes", png, 200)
           && testsupport::dismissedWithReturn (notice);
}

/** Waits for the main window, announces a family-2 interface (which shows
    the mix page's scene icon) and slides the scene panel out of that icon. */
void openScenePanel (const testsupport::AppFolders& f, testsupport::WindowSampler& main, testsupport::WindowSampler& panel)
{
    ASSERT_TRUE (testsupport::waitUntil ([&] { return main.findWindow(); }, 30000)) << "no 1024 x 760 window";
    ASSERT_TRUE (testsupport::waitUntil ([&] { return f.toInterfaceInput ({ { 0xb1, 99, 127 }, { 0xb1, 6, 0 } }); }, 30000));
    // The scene icon: 40 x 40 at x 975, y 464 of the mix page below the 84-high tab bar,
    // drawn once the family-2 report has been taken.
    const juce::Rectangle<int> icon (975, 84 + 464, 40, 40);
    juce::Image withoutIcon;
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        withoutIcon = main.capture();
        return withoutIcon.getPixelAt (512, 5) == juce::Colour (0xff151515);   // the tab bar drawn
    }, 20000)) << "main window not drawn";
    withoutIcon = withoutIcon.getClippedImage (icon).createCopy();
    ASSERT_TRUE (f.toInterfaceInput (reg (33, 10, 0x91)));
    ASSERT_TRUE (f.toInterfaceInput (reg (32, 10, 0x91)));
    juce::Image shot;
    testsupport::waitUntil ([&] {
        shot = main.capture();
        for (int y = 0; y < icon.getHeight(); ++y)
            for (int x = 0; x < icon.getWidth(); ++x)
                if (shot.getPixelAt (icon.getX() + x, icon.getY() + y) != withoutIcon.getPixelAt (x, y))
                    return true;
        return false;
    }, 10000);
    testsupport::savePng (shot, "app-scenes", "mix-page");

    ASSERT_TRUE (main.clickUntil (975 + 20, 84 + 464 + 20, [&] { return panel.findWindow(); }, 10, 2000))
        << "no 421 x 107 scene panel window";
    juce::Thread::sleep (700);
    // A busy machine may take longer to paint it: its dark foot shows it drawn.
    testsupport::waitUntil ([&] { return panel.capture().getPixelAt (200, 103) == juce::Colour (0xff222222); }, 5000);
}

/** True when the scene button (0-based in the bank) shows the green outline of a stored scene. */
bool storedOutline (testsupport::WindowSampler& panel, int scene)
{
    const auto c = panel.capture().getPixelAt (68 + scene * 39 + 17, 26 * 106 / 107);
    return c.getGreen() > 0x70 && c.getRed() < 0x40;
}

/** Lights SAVE and stores the faders into the scene (0-based in bank A). */
void storeScene (testsupport::WindowSampler& panel, const juce::File& mixDocument, int scene)
{
    panel.click (8 + 27, 66 + 17);
    ASSERT_TRUE (testsupport::waitUntil ([&] { return orangeRed (panel.capture().getPixelAt (8 + 6, 66 + 17)); }, 5000))
        << "SAVE not lit";
    panel.click (68 + scene * 39 + 17, 26 + 17);
    ASSERT_TRUE (testsupport::waitUntil ([&] {
        const auto data = juce::JSON::parse (mixDocument.loadFileAsString())["data"];
        return data.size() > scene && (int) data[scene]["index"] == scene + 1 && ! orangeRed (panel.capture().getPixelAt (8 + 6, 66 + 17));
    }, 10000)) << "scene " << scene + 1 << " not stored";
}

/** Rightmost column of the orange mix-set title in the panel's header, or -1. */
int titleEnd (const juce::Image& panelShot)
{
    int end = -1;
    for (int y = 3; y < 24; ++y)
        for (int x = 60; x < 300; ++x)
        {
            const auto c = panelShot.getPixelAt (x, y);
            if (c.getRed() > 0xc0 && c.getGreen() > 0x70 && c.getGreen() < 0xc0 && c.getBlue() < 0x40)
                end = juce::jmax (end, x);
        }
    return end;
}

/** Where the title ends when the panel, at the window's size, shows this one. */
int titleEndOf (const juce::String& title)
{
    MixScenePanel reference;
    reference.mixSetTitle = title;
    reference.setSize (421, 106);
    return titleEnd (reference.createComponentSnapshot (reference.getLocalBounds(), true, 1.0f));
}
} // namespace

/** Corvala on a 24-channel console with its scene panel slid out. */
class CorvalaScenePanel : public ::testing::Test
{
protected:
    void start()
    {
        f.writeWindowSettings (24, -1);
        app = std::make_unique<testsupport::ChildApp> (CORVALA_BINARY, f.stderrFile ("stderr.txt"));
        ASSERT_TRUE (app->started());
        ASSERT_NO_FATAL_FAILURE (openScenePanel (f, main, panel));
    }

    void TearDown() override
    {
        if (app == nullptr)
            return;
        app->signal (SIGTERM);
        EXPECT_TRUE (app->waitForExit (30000));
    }

    testsupport::AppFolders f { true };
    const juce::File mixDocument = f.settings().getSiblingFile ("mixTarget.json");
    std::unique_ptr<testsupport::ChildApp> app;
    // The mix page scales the 421 x 107 design to its own height: 106 in this window.
    testsupport::WindowSampler main, panel { 421, 106 };
};

TEST_F (CorvalaScenePanel, SlidesOutPaintsAndStoresOnTheRunningBinary)
{
    ASSERT_NO_FATAL_FAILURE (start());

    // The faders are set through the loopback and reach the console data.
    testsupport::PluginPipeClient reader;
    ASSERT_TRUE (testsupport::waitUntil ([&] { return reader.connectToPipe (f.pipe ("FromCorvalaToArkbaseFaderDataPipe"), -1); }, 10000));
    ASSERT_TRUE (f.toInterfaceInput (faderMoves (storedPosition)));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return faderDataShows (reader, storedPosition); }, 5000)) << "faders not set";

    auto shot = panel.capture();
    testsupport::savePng (shot, "app-scenes", "opened");

    // A first start: the document made from the template has no titles, so the header keeps "Untitled presets".
    const auto untitled = titleEndOf ("Untitled presets"), templateTitle = titleEndOf ("Initial target");
    ASSERT_GT (std::abs (untitled - templateTitle), 4);
    EXPECT_NEAR (titleEnd (shot), untitled, 1) << "the template's title is " << templateTitle;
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
    const auto stored = juce::JSON::parse (mixDocument.loadFileAsString())["data"][2]["channel"];
    ASSERT_GE (stored.size(), channels);
    for (int c = 0; c < channels; ++c)
        EXPECT_EQ ((int) stored[c]["volume"], storedPosition (c)) << "channel " << c;
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        shot = panel.capture();
        const auto outline = shot.getPixelAt (68 + 2 * 39 + 17, 26 * 106 / 107);
        return ! orangeRed (shot.getPixelAt (8 + 6, 66 + 17)) && outline.getGreen() > 0x70 && outline.getRed() < 0x40;
    }, 5000)) << "SAVE still on or scene 3 without its stored outline";
    testsupport::savePng (shot, "app-scenes", "stored");

    // The faders move on; a second click recalls the scene: the recall command
    // and the stored positions leave the loopback, and the button lights green.
    ASSERT_TRUE (f.toInterfaceInput (faderMoves (movedPosition)));
    ASSERT_TRUE (testsupport::waitUntil ([&] { return faderDataShows (reader, movedPosition); }, 5000)) << "faders not moved";
    const auto out = f.midi.getChildFile ("out");
    EXPECT_FALSE (sentRegister (out, 116, 2));
    const auto mark = out.getSize();
    panel.click (68 + 2 * 39 + 17, 26 + 17);
    EXPECT_TRUE (testsupport::waitUntil ([&] { return sentRegister (out, 116, 2); }, 5000)) << "no recall command";
    EXPECT_TRUE (testsupport::waitUntil ([&] { return directPositionsSent (out, mark, storedPosition); }, 5000))
        << "stored positions not sent";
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
        const auto& slot = doc["data"][2]["channel"];
        if (slot.size() == 0)
            return false;
        for (int i = 0; i < slot.size(); ++i)
            if ((int) slot[i]["volume"] != 1023 || (bool) slot[i]["cut"])
                return false;
        return true;
    }, 10000)) << "slot 3 not erased";

    // NEW while the empty document cannot be written (a folder holds its path):
    // confirmed, it tells the user and leaves the stored scene alone.
    ASSERT_NO_FATAL_FAILURE (storeScene (panel, mixDocument, 4));
    ASSERT_TRUE (mixDocument.deleteFile() && mixDocument.createDirectory());
    EXPECT_TRUE (storedOutline (panel, 4));
    EXPECT_TRUE (newConfirmedWithNotice (panel, "New mix set", "new-failed-notice")) << "no notice on screen";
    // Messages of the message thread go to the log.
    EXPECT_TRUE (testsupport::waitUntil ([&] { return f.logContains ("Failed to write"); }, 5000)) << "no failure logged";
    // The boxes may have covered the panel; a cleared scene shows no outline
    // however often the panel paints.
    EXPECT_TRUE (panel.waitUntilRepainted ([&] { return storedOutline (panel, 4); }))
        << "stored scene cleared although nothing was written";
    EXPECT_TRUE (mixDocument.isDirectory());

    // Writable again: NEW, confirmed, writes the empty document.
    ASSERT_TRUE (mixDocument.deleteRecursively());
    EXPECT_TRUE (newConfirmed (panel));
    EXPECT_TRUE (testsupport::waitUntil ([&] {
        const auto doc = juce::JSON::parse (mixDocument.loadFileAsString());
        return doc["title"].toString() == "Untitled" && doc["titles"].size() == 72 && doc["data"].size() == 0;
    }, 5000)) << "empty mix document not written";
}

// NEW into a folder that cannot be written: the notice shows, and the stored
// scene and the document stay as they were.
TEST_F (CorvalaScenePanel, NewMixIntoReadOnlyFolderChangesNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the folder taking the document's path shows the failed write";

    ASSERT_NO_FATAL_FAILURE (start());
    ASSERT_NO_FATAL_FAILURE (storeScene (panel, mixDocument, 4));
    const auto before = mixDocument.loadFileAsString();

    const auto folder = mixDocument.getParentDirectory();
    ASSERT_TRUE (folder.setReadOnly (true));
    EXPECT_TRUE (newConfirmedWithNotice (panel, "New mix set", "new-read-only-notice")) << "no notice on screen";
    // The boxes may have covered the panel: the bare X server shows what was
    // under them only once the panel has painted it again.
    EXPECT_TRUE (testsupport::waitUntil ([&] { return storedOutline (panel, 4); }, 5000))
        << "stored scene cleared although nothing was written";
    folder.setReadOnly (false);
    EXPECT_EQ (mixDocument.loadFileAsString(), before);
}
