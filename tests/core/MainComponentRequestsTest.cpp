#include <gtest/gtest.h>
#include "core/MainComponent.h"
#include "core/MidiPorts.h"
#include "core/OscFaderData.h"
#include "core/OscListenSocket.h"
#include "support/TestEnvironment.h"
#include "support/ControllerRig.h"

#include <vector>

// The pages' requests and OSC input, checked by what reaches the interface:
// the controller sends through a fake MIDI output, its timers are stopped
// and the test drains the queues itself.
namespace
{
/** One register quadruple on the wire: 99 = reg, 98 = index, 6 = high, 38 = low. */
struct Quad
{
    int reg, index, high, low;
    bool operator== (const Quad&) const = default;
};
using Quads = std::vector<Quad>;

std::ostream& operator<< (std::ostream& os, const Quad& q)
{
    return os << "{" << q.reg << "," << q.index << "," << q.high << "," << q.low << "}";
}

/** command (c, v) as the interface receives it. */
Quad cmd (int c, int v) { return { 32, c, 0, v }; }

/** The three servo entries of a parameter write. */
Quads servo (int parameter, int value)
{
    return { { 34, 101, 0, 0 }, { 34, 102, 0, parameter }, { 34, 103, value >> 7, value & 127 } };
}

Quads join (std::initializer_list<Quads> parts)
{
    Quads all;
    for (auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

class ControllerRequests : public ::testing::Test, protected testsupport::ControllerRig
{
protected:
    void SetUp() override
    {
        c->askQuestion = [this] (const juce::String& title, const juce::String&)
        {
            questions.add (title);
            return answer;
        };

        c->statusView.refreshMidiPorts (false);   // the interface's output: status request 3
        c->statusView.dispatchPendingMessages();
        EXPECT_TRUE (c->interfaceConnected.load());

        for (int i = 0; i < 4200; ++i)
            c->drainMidiOutQueues();
        clearSent();
    }

    /** Drains the queues dry and reads the wire as quadruples. */
    Quads sent()
    {
        for (int i = 0; i < 300; ++i)
            c->drainMidiOutQueues();

        std::vector<uint8_t> bytes;
        {
            const juce::ScopedLock sl (fake->lock);
            auto& block = fake->sent[outputId];
            bytes.assign ((const uint8_t*) block.getData(), (const uint8_t*) block.getData() + block.getSize());
        }
        clearSent();

        Quads quads;
        for (size_t i = 0; i + 12 <= bytes.size(); i += 12)
        {
            const uint8_t* m = bytes.data() + i;
            EXPECT_TRUE (m[0] == 0xb1 && m[1] == 99 && m[4] == 98 && m[7] == 6 && m[10] == 38) << "not a quadruple at " << i;
            quads.push_back ({ m[2], m[5], m[8], m[11] });
        }
        EXPECT_EQ (bytes.size() % 12, 0u);
        return quads;
    }

    void goTo (int page)
    {
        c->goToPage (page);
        sent();
    }

    bool showing (int page) const
    {
        return c->topMenu.currentTab == page && c->currentPage == c->pageTable[(size_t) page] && c->currentPage->isVisible();
    }

    /** A page's request as the page makes it: the field, then its change message. */
    template <typename Page>
    void request (Page& page)
    {
        page.sendChangeMessage();
        page.dispatchPendingMessages();
    }

    juce::StringArray questions;
    bool answer = false;
};

constexpr int unchanged = -1;

struct PageRequestCase
{
    int code;
    Quads expected;
    int page;   // the page shown afterwards (unchanged: the one before)
};

juce::String describe (int code) { return "request " + juce::String (code); }
} // namespace

//==============================================================================
TEST_F (ControllerRequests, SetupPageRequests)
{
    c->setupView.noiseSlider[0]->setValue (7.0, juce::dontSendNotification);
    c->setupView.vcaLocation = 5;

    const PageRequestCase cases[] = {
        { 0, { cmd (80, 0) }, unchanged },  { 1, { cmd (80, 1) }, unchanged },   { 2, { cmd (80, 2) }, unchanged },
        { 3, { cmd (80, 3) }, unchanged },  { 4, { cmd (80, 4) }, unchanged },   { 5, { cmd (81, 0) }, unchanged },
        { 6, { cmd (81, 1) }, unchanged },  { 7, { cmd (81, 2) }, unchanged },   { 8, { cmd (87, 0) }, unchanged },
        { 9, { cmd (87, 1) }, unchanged },  { 10, { cmd (83, 3) }, unchanged },  { 11, { cmd (83, 2) }, unchanged },
        { 12, { cmd (83, 0) }, unchanged }, { 13, { cmd (84, 0) }, unchanged },  { 14, { cmd (84, 1) }, unchanged },
        { 15, { cmd (35, 0) }, unchanged }, { 16, { cmd (35, 1) }, unchanged },  { 17, { cmd (35, 2) }, unchanged },
        { 18, { cmd (109, 2) }, unchanged }, { 19, { cmd (109, 0) }, unchanged }, { 20, { cmd (82, 0) }, unchanged },
        { 21, { cmd (82, 1) }, unchanged }, { 22, { cmd (110, 1) }, unchanged }, { 23, { cmd (110, 0) }, unchanged },
        { 24, {}, unchanged },
        { 25, { cmd (118, 7) }, unchanged },
        { 26, { cmd (111, 0) }, unchanged }, { 27, { cmd (111, 1) }, unchanged },
        { 28, { cmd (100, 0) }, unchanged }, { 29, { cmd (100, 1) }, unchanged },
        { 30, { cmd (95, 1) }, unchanged },
        { 31, {}, 7 }, { 32, {}, 8 }, { 33, {}, 9 },
        { 36, { cmd (91, 1) }, 11 },
        { 37, {}, 0 },
        { 38, {}, unchanged }, { 60, {}, unchanged },
        { -1, { cmd (86, 5) }, unchanged },
        { -2, {}, unchanged },
    };

    for (const auto& t : cases)
    {
        goTo (3);
        c->setupView.requestCode = t.code;
        request (c->setupView);
        EXPECT_EQ (sent(), t.expected) << describe (t.code);
        EXPECT_TRUE (showing (t.page == unchanged ? 3 : t.page)) << describe (t.code) << " shows tab " << c->topMenu.currentTab;
    }
    EXPECT_TRUE (questions.isEmpty());
}

TEST_F (ControllerRequests, SetupSideEffects)
{
    // Markers on, then off: every large-fader strip and the two buttons follow.
    // The marker is the null-marker style's, the two bars the other compare style.
    auto& strip = *c->mixView.largePanel.sliders[0];
    strip.compareDisplay = 1;
    strip.level = 60.0f;
    strip.dawLevel = 20.0f;
    strip.automationMode = 3;
    const auto lowLeftPixel = [&strip]
    {
        strip.setSize (20, 100);
        return strip.createComponentSnapshot (strip.getLocalBounds(), true, 1.0f).getPixelAt (3, 95).getARGB();
    };

    goTo (3);
    c->setupView.requestCode = 28;
    request (c->setupView);
    for (auto* slider : c->mixView.largePanel.sliders)
        ASSERT_FALSE (slider->showBars);
    EXPECT_TRUE (c->setupView.buttons[28]->getToggleState());
    EXPECT_FALSE (c->setupView.buttons[29]->getToggleState());
    EXPECT_EQ (lowLeftPixel(), 0xFF00E400u);   // one full-width bar under a marker

    c->setupView.requestCode = 29;
    request (c->setupView);
    for (auto* slider : c->mixView.largePanel.sliders)
        ASSERT_TRUE (slider->showBars);
    EXPECT_FALSE (c->setupView.buttons[28]->getToggleState());
    EXPECT_TRUE (c->setupView.buttons[29]->getToggleState());
    EXPECT_EQ (lowLeftPixel(), 0xFFE40000u);   // the console's red bar beside the DAW's

    // Save writes the settings file.
    const auto settings = shared.getChildFile ("Corvala/Default files/corvala.cfg");
    settings.deleteFile();
    c->setupView.requestCode = 30;
    request (c->setupView);
    EXPECT_TRUE (settings.existsAsFile());

    // The version page from the status tab remembers the status tab.
    goTo (4);
    c->setupView.requestCode = 31;
    request (c->setupView);
    EXPECT_TRUE (showing (7));
    EXPECT_EQ (c->topMenu.previousTab, 4);
    EXPECT_TRUE (c->topMenu.tabButtons[4]->getToggleState());
    sent();
}

TEST_F (ControllerRequests, TechnicianAndCalibrationPagesOnlyAfterYes)
{
    // No: nothing queued, the setup page stays.
    for (int code : { 34, 35 })
    {
        goTo (3);
        answer = false;
        c->setupView.requestCode = code;
        request (c->setupView);
        c->calibrateView.dispatchPendingMessages();
        EXPECT_EQ (sent(), Quads {}) << describe (code);
        EXPECT_TRUE (showing (3));
    }
    EXPECT_EQ (questions, juce::StringArray ({ "Are you sure you want to access the Admin page?",
                                               "Are you sure you want to access the Calibration page?" }));

    // Yes to the technician page: two servo writes, then the page.
    goTo (3);
    answer = true;
    c->setupView.requestCode = 34;
    request (c->setupView);
    EXPECT_EQ (sent(), join ({ servo (29, 0), servo (28, 0) }));
    EXPECT_TRUE (showing (10));

    // Yes to calibration: the page is shown first; the command comes with the
    // calibration page's own request when it is delivered.
    goTo (3);
    c->calibrateView.calibrationState = 3;
    c->setupView.requestCode = 35;
    request (c->setupView);
    EXPECT_TRUE (showing (13));
    EXPECT_EQ (c->calibrateView.calibrationState, 0);
    EXPECT_EQ (sent(), Quads {});
    c->calibrateView.dispatchPendingMessages();
    EXPECT_EQ (sent(), Quads { cmd (120, 0) });
}

TEST_F (ControllerRequests, TechnicianButtons)
{
    struct TechCase
    {
        int consoleType, index;
        Quads expected;
        int page;
    };
    c->adminView.noiseThresholdIndex = 10;
    c->adminView.unityGainEnabled = true;

    const TechCase cases[] = {
        { 4, 0, {}, unchanged },   // the page has no button 0
        { 2, 0, {}, unchanged },
        { 0, 0, {}, unchanged },
        { 0, 1, {}, unchanged },
        { 0, 2, { cmd (120, 1) }, unchanged },
        { 0, 3, { { 32, 118, 0, 10 } }, unchanged },
        { 0, 4, servo (29, 0), unchanged },
        { 0, 5, servo (30, 0), unchanged },
        { 0, 6, servo (28, 0), unchanged },
        { 0, 7, { cmd (91, 1) }, 11 },
        { 0, 8, {}, unchanged },
        { 0, 9, servo (27, 0), unchanged },
        { 0, 10, {}, 3 },
        { 0, 11, {}, unchanged },
        { 0, 12, { cmd (117, 1) }, unchanged },
        { 0, 13, {}, unchanged },
        { 0, -1, {}, unchanged },
    };

    for (const auto& t : cases)
    {
        goTo (10);
        c->consoleType = t.consoleType;
        c->adminView.requestCode = 1;
        c->adminView.requestIndex = t.index;
        request (c->adminView);
        EXPECT_EQ (sent(), t.expected) << "button " << t.index << " type " << t.consoleType;
        EXPECT_TRUE (showing (t.page == unchanged ? 10 : t.page)) << "button " << t.index;
    }

    // A threshold above 10 and unity gain off.
    c->adminView.noiseThresholdIndex = 11;
    c->adminView.requestIndex = 3;
    request (c->adminView);
    EXPECT_EQ (sent(), Quads {});
    c->adminView.unityGainEnabled = false;
    c->adminView.requestIndex = 12;
    request (c->adminView);
    EXPECT_EQ (sent(), Quads { cmd (117, 0) });
}

TEST_F (ControllerRequests, TechnicianSlidersByName)
{
    struct SliderCase
    {
        const char* name;
        int value;
        Quads expected;
    };
    const SliderCase cases[] = {
        { "k1", 700, servo (3, 700) },
        { "k7", 5, servo (6, 5) },
        { "k12", 1023, servo (17, 1023) },
        { "k8", 300, {} },    // no servo parameter: nothing at all
        { "k13", 300, {} },
        { "k0", 300, {} },
        { "p1", 300, { { 34, 107, 2, 44 } } },
        { "p2", 1000, { { 34, 108, 7, 104 } } },
        { "p3", 300, {} },
        { "T2", 200, { { 32, 111, 64, 72 } } },
        { "t2", 100, { { 32, 111, 0, 100 } } },
        { "T1", 200, {} },
        { "x1", 200, {} },
        { "", 200, {} },
    };

    juce::Slider slider;
    slider.setRange (0.0, 1023.0, 1.0);
    for (const auto& t : cases)
    {
        slider.setName (t.name);
        slider.setValue (t.value, juce::dontSendNotification);
        c->adminView.lastSlider = &slider;
        c->adminView.requestCode = 0;
        request (c->adminView);
        EXPECT_EQ (sent(), t.expected) << "slider " << t.name;
    }

    c->adminView.lastSlider = nullptr;
    request (c->adminView);
    EXPECT_EQ (sent(), Quads {});
}

TEST_F (ControllerRequests, CalibrationAdjustVersionAndLayoutPages)
{
    const PageRequestCase calibration[] = {
        { 0, {}, 3 },
        { 1, { cmd (120, 1) }, unchanged }, { 2, { cmd (120, 0) }, unchanged }, { 3, { cmd (120, 17) }, unchanged },
        { 4, { cmd (120, 33) }, unchanged }, { 5, {}, unchanged },              { 6, { cmd (82, 1) }, unchanged },
        { 7, { cmd (82, 0) }, unchanged },  { 8, { cmd (84, MainComponent::writeGuardByte) }, unchanged },
        { 9, {}, unchanged },               { 255, {}, unchanged },
    };
    c->calibrateView.calibrationState = 0;
    for (const auto& t : calibration)
    {
        goTo (13);
        c->calibrateView.requestCode = t.code;
        request (c->calibrateView);
        EXPECT_EQ (sent(), t.expected) << "calibration " << describe (t.code);
        EXPECT_TRUE (showing (t.page == unchanged ? 13 : t.page)) << "calibration " << describe (t.code);
    }
    c->calibrateView.calibrationState = 1;
    c->calibrateView.requestCode = 5;
    request (c->calibrateView);
    EXPECT_EQ (sent(), Quads { cmd (120, 2) });

    const PageRequestCase adjust[] = {
        { 0, { cmd (91, 1) }, unchanged }, { 1, { cmd (91, 2) }, unchanged }, { 2, { cmd (91, 0) }, 3 }, { 3, {}, unchanged },
    };
    for (const auto& t : adjust)
    {
        goTo (11);
        c->adjustView.requestCode = t.code;
        request (c->adjustView);
        EXPECT_EQ (sent(), t.expected) << "adjust " << describe (t.code);
        EXPECT_TRUE (showing (t.page == unchanged ? 11 : t.page)) << "adjust " << describe (t.code);
    }

    const PageRequestCase editor[] = {
        { 0, {}, 3 }, { 8, {}, 14 }, { 5, {}, 9 },
    };
    for (const auto& t : editor)
    {
        goTo (9);
        c->mixEditor.requestCode = t.code;
        request (c->mixEditor);
        EXPECT_EQ (sent(), t.expected) << "editor " << describe (t.code);
        EXPECT_TRUE (showing (t.page)) << "editor " << describe (t.code);
    }

    // A saved layout: the mix page, and the master fader field as command 85
    // (leading digits only).
    for (auto [text, value] : { std::pair { "12", 12 }, std::pair { "7x", 7 }, std::pair { "", 0 }, std::pair { "ab", 0 } })
    {
        goTo (9);
        c->mixEditor.masterFaderField.textField.setText (text, juce::dontSendNotification);
        c->mixEditor.requestCode = 1;
        request (c->mixEditor);
        EXPECT_EQ (sent(), Quads { cmd (85, value) }) << "field '" << text << "'";
        EXPECT_TRUE (showing (0));
        EXPECT_EQ (c->mixEditor.brandingFile, c->backgroundFile.getFullPathName());
    }

    const PageRequestCase electrical[] = { { 2, {}, 3 }, { 1, {}, 14 } };
    for (const auto& t : electrical)
    {
        goTo (14);
        c->electricalView.requestCode = t.code;
        request (c->electricalView);
        EXPECT_EQ (sent(), t.expected);
        EXPECT_TRUE (showing (t.page)) << "electrical " << describe (t.code);
    }

    // Version page: back, then the firmware window with every tab disabled.
    goTo (7);
    c->versionView.requestCode = 1;
    request (c->versionView);
    EXPECT_TRUE (showing (3));
    c->versionView.requestCode = 0;
    request (c->versionView);
    EXPECT_TRUE (c->firmwareWindow.isVisible());
    EXPECT_FALSE (c->versionView.backButton.isEnabled());
    for (auto* tab : c->topMenu.tabButtons)
        EXPECT_FALSE (tab->isEnabled());
    EXPECT_EQ (sent(), Quads {});
    c->firmwareWindow.setVisible (false);
}

TEST_F (ControllerRequests, RecallLayoutPage)
{
    goTo (8);
    c->configView.tolerance = 4.7;
    c->configView.requestCode = 1;
    request (c->configView);
    // The saved value applies with its tenths, as the settings file will give it at the next start.
    EXPECT_EQ (c->recallView.tolerancePercent, 4.7);
    int objects = 0;
    for (auto* strip : c->recallView.stripObjects)
        for (auto* object : *strip)
        {
            EXPECT_FLOAT_EQ (object->tolerance, 0.047f);
            ++objects;
        }
    EXPECT_GT (objects, 0);
    auto xml = juce::parseXML (shared.getChildFile ("Corvala/Default files/corvala.cfg"));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->toString().contains ("4.7")) << xml->toString();

    c->configView.requestCode = 0;
    request (c->configView);
    EXPECT_EQ (c->configView.saveLayoutStyle.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff101010));

    c->configView.requestCode = 10;
    request (c->configView);
    EXPECT_TRUE (showing (3));
    EXPECT_EQ (sent(), Quads {});
}

TEST_F (ControllerRequests, StatusPageLinksTheInterface)
{
    c->statusView.requestCode = StatusComponent::interfaceLost;
    request (c->statusView);
    EXPECT_FALSE (c->interfaceConnected.load());
    EXPECT_FALSE (c->firmwarePage.interfaceLinked);
    EXPECT_EQ (sent(), Quads {});

    c->firmwarePage.hintLabel.setText ("Rebooting", juce::dontSendNotification);
    c->firmwarePage.currentStep = 3;
    c->statusView.requestCode = StatusComponent::interfaceFound;
    request (c->statusView);
    EXPECT_TRUE (c->interfaceConnected.load());
    EXPECT_TRUE (c->firmwarePage.interfaceLinked);
    EXPECT_EQ (c->firmwarePage.hintLabel.getText(), "Rebooting");
    EXPECT_EQ (sent(), Quads { cmd (70, 0) });

    c->firmwarePage.currentStep = 4;
    request (c->statusView);
    EXPECT_EQ (c->firmwarePage.hintLabel.getText(), "Reboot Complete  -  Update Sucessful");
    sent();

    c->statusView.requestCode = StatusComponent::resetConsole;
    request (c->statusView);
    EXPECT_EQ (sent(), Quads { cmd (127, 0) });

    goTo (4);
    c->statusView.requestCode = StatusComponent::showGame;
    request (c->statusView);
    EXPECT_TRUE (showing (0));
    EXPECT_TRUE (c->mixView.corvatrisGame.isVisible());

    c->statusView.requestCode = 1;
    request (c->statusView);
    EXPECT_EQ (sent(), Quads {});
    EXPECT_TRUE (c->interfaceConnected.load());

    // The interface link lets housekeeping run the first link.
    EXPECT_FALSE (c->firstLinkDone);
    c->oscListenPort = 0;   // any free port: this test does not need 9090
    c->runHousekeeping();
    EXPECT_TRUE (c->firstLinkDone);
}

TEST_F (ControllerRequests, ElectricalSaveRebuildsTheFaderAddressMap)
{
    auto& page = c->electricalView;
    const auto save = [&] (juce::Array<int> captured)
    {
        page.positions = captured;
        page.banks = { 1, 0 };
        page.requestCode = ElectricalConfigComponent::save;
        request (page);
    };

    save ({ 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7 });
    for (int i = 0; i < 128; ++i)
    {
        const int expected = i < 8 ? i + 8 : (i < 16 ? i - 8 : 255);
        EXPECT_EQ ((int) c->queues.getFaderAddress (i), expected) << i;
        EXPECT_EQ ((int) c->queues.getFaderAddress (i), expected) << i;
    }
    for (int j = 0; j < 128; ++j)
        EXPECT_EQ ((int) c->placeAddresses[(size_t) j], j < 8 ? j + 8 : (j < 16 ? j - 8 : 0)) << j;
    EXPECT_TRUE (page.positions.isEmpty());
    EXPECT_TRUE (page.banks.isEmpty());

    // Addresses and places of 128 and above stay out of both maps.
    juce::Array<int> long_ { 200, 5 };
    for (int j = 2; j < 140; ++j)
        long_.add (j == 130 ? 6 : 0);
    save (long_);
    EXPECT_EQ (c->placeAddresses[0], 0);
    EXPECT_EQ (c->placeAddresses[1], 5);
    EXPECT_EQ (c->queues.getFaderAddress (5), 1);
    EXPECT_EQ (c->queues.getFaderAddress (6), 255); // its only place is 130

    save ({ 3, 3, 4 });   // the first place that captured an address wins
    EXPECT_EQ (c->queues.getFaderAddress (3), 0);
    EXPECT_EQ (c->queues.getFaderAddress (4), 2);

    save ({});
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (c->queues.getFaderAddress (i), 255);
    EXPECT_EQ (sent(), Quads {});
}

TEST_F (ControllerRequests, TabBar)
{
    // The first run of the message loop brings the layout editor's start-up save
    // (the fresh folder has no layout: master fader number 0) and the test panel's
    // first settings message (speed 15, not running), which queues the stop command.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (sent(), (Quads { cmd (85, 0), cmd (116, 0) }));

    // The mix tab asks for the mix view on console types 0 and 1 only.
    for (auto [type, expected] : { std::pair { 0, Quads { cmd (70, 0) } }, std::pair { 1, Quads { cmd (70, 0) } },
                                   std::pair { 2, Quads {} }, std::pair { 6, Quads {} } })
    {
        goTo (3);
        c->consoleType = type;
        c->topMenu.clicked (0);
        c->topMenu.dispatchPendingMessages();
        EXPECT_EQ (sent(), expected) << "type " << type;
        EXPECT_TRUE (showing (0));
    }

    // Recall before the first link: only the page.
    c->topMenu.clicked (1);
    c->topMenu.dispatchPendingMessages();
    EXPECT_EQ (sent(), Quads {});
    EXPECT_TRUE (showing (1));

    // After it: at once, and a second later with the bank mode of that moment.
    c->firstLinkDone = true;
    c->recallView.bankMode = false;
    c->topMenu.clicked (1);
    c->topMenu.dispatchPendingMessages();
    EXPECT_EQ (sent(), Quads { cmd (71, 0) });
    c->recallView.bankMode = true;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
    EXPECT_EQ (sent(), Quads {});
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);
    EXPECT_EQ (sent(), Quads { cmd (72, 0) });

    // Setup from the mix tab: the previous tab ends as 3.
    c->topMenu.clicked (0);
    c->topMenu.dispatchPendingMessages();
    c->topMenu.clicked (3);
    c->topMenu.dispatchPendingMessages();
    EXPECT_TRUE (showing (3));
    EXPECT_EQ (c->topMenu.previousTab, 3);

    // Snapshots show the kind last shown.
    c->fileView.mixKind = true;
    c->topMenu.clicked (2);
    c->topMenu.dispatchPendingMessages();
    EXPECT_TRUE (showing (2));
    EXPECT_TRUE (c->fileView.mixKind);
    EXPECT_TRUE (c->fileView.showList);

    // Help over the snapshot page, then closed: tab 2 again, same page.
    c->topMenu.clicked (5);
    c->topMenu.dispatchPendingMessages();
    EXPECT_TRUE (c->tutorialView.isOnDesktop());
    EXPECT_TRUE (c->tutorialView.isVisible());
    EXPECT_EQ (c->currentPage, c->pageTable[2]);
    c->tutorialView.userTriedToCloseWindow();
    c->tutorialView.dispatchPendingMessages();
    EXPECT_FALSE (c->tutorialView.isVisible());
    EXPECT_EQ (c->topMenu.currentTab, 2);
    EXPECT_EQ (c->topMenu.previousTab, 5);
    EXPECT_EQ (c->currentPage, c->pageTable[2]);
    EXPECT_TRUE (c->topMenu.tabButtons[2]->getToggleState());

    // The server tab and the recall page's mode request.
    c->topMenu.clicked (6);
    c->topMenu.dispatchPendingMessages();
    EXPECT_TRUE (showing (6));
    c->recallView.requestCode = 0;
    c->recallView.bankMode = false;
    request (c->recallView);
    EXPECT_EQ (sent(), (Quads { { 32, 64, 0, 1 } }));
}

//==============================================================================
TEST_F (ControllerRequests, MixButtonBarFollowsConsoleTypeAndLink)
{
    auto& mix = c->mixView;
    mix.controlRegisters[20] = 0x30;
    const auto click = [&] (int button)
    {
        mix.buttonBar.clickedButton = button;
        mix.requestCode = MixViewComponent::fromButtonBar;
        request (mix);
        return sent();
    };

    c->consoleType = 0;
    mix.connectionFlags = 15;
    mix.dawMode = 0;
    EXPECT_EQ (click (2), Quads { cmd (41, 0x32) });
    mix.dawMode = 4;
    mix.connectionFlags = 0;
    EXPECT_EQ (click (2), Quads {});

    // A running mix: button 0 switches it off, link or not.
    c->automationOn = 1;
    EXPECT_EQ (click (0), Quads { cmd (32, 0) });
    c->automationOn = 0;

    // Type 2 reads the global mode from the register image.
    c->consoleType = 2;
    c->registerImage[26] = 1;
    EXPECT_EQ (click (4), (Quads { cmd (38, 0), cmd (38, 65) }));

    // The mix state register holds the console family in its high bits: its
    // bit 7 travels as bit 6 of the high byte, so the command still leaves.
    mix.controlRegisters[10] = 0x91;
    EXPECT_EQ (click (0), (Quads { { 32, 32, 0x40, 0x11 } }));
}

TEST_F (ControllerRequests, MixPagePanels)
{
    auto& mix = c->mixView;
    const auto relay = [&] (int code)
    {
        mix.requestCode = code;
        request (mix);
    };

    // Automated switches: masks per strip, queued for the mix action queue.
    mix.switchesView.switchStrip = 5;
    mix.switchesView.switchIndex = 1;
    mix.switchesView.switchOn = true;
    relay (MixViewComponent::fromSwitchesView);
    mix.switchesView.switchIndex = 0;
    relay (MixViewComponent::fromSwitchesView);
    mix.switchesView.switchIndex = 1;
    mix.switchesView.switchOn = false;
    relay (MixViewComponent::fromSwitchesView);
    mix.switchesView.switchStrip = 500;
    relay (MixViewComponent::fromSwitchesView);
    std::vector<std::array<uint32_t, 4>> actions;
    for (MidiOutEntry e; c->queues.MixActionQueue.pop (e);)
        actions.push_back ({ e.f0, e.f1, e.f2, e.f3 });
    EXPECT_EQ (actions, (std::vector<std::array<uint32_t, 4>> { { 48, 5, 2, 0 }, { 48, 5, 3, 0 }, { 48, 5, 1, 0 } }));
    EXPECT_EQ (c->automatedSwitchMasks[5], 128);

    // Scene buttons: store wins over clear, clear over a new mix.
    auto& scenes = mix.scenePanel;
    struct SceneCase { int save, erase, fresh, state; };
    for (auto t : { SceneCase { 1, 1, 1, 2 }, SceneCase { 0, 1, 1, 3 }, SceneCase { 0, 0, 1, 4 }, SceneCase { 0, 0, 0, 1 } })
    {
        scenes.requestCode = 3;
        scenes.saveArmed = t.save;
        scenes.eraseArmed = t.erase;
        scenes.newMixPending = t.fresh;
        relay (MixViewComponent::fromScenePanel);
        EXPECT_EQ (c->recallSequenceState.load(), t.state);
    }
    c->recallSequenceState = 0;

    // Scene panel's snapshot requests.
    scenes.bankNames = { "Verse", "Chorus" };
    scenes.requestCode = MixScenePanel::saveDocumentRequest;
    relay (MixViewComponent::fromScenePanel);
    EXPECT_TRUE (showing (2));
    EXPECT_FALSE (c->fileView.showList);
    EXPECT_EQ (c->fileView.saveForm.titles, scenes.bankNames);
    goTo (0);
    scenes.requestCode = MixScenePanel::loadDocumentRequest;
    relay (MixViewComponent::fromScenePanel);
    EXPECT_TRUE (showing (2));
    EXPECT_TRUE (c->fileView.showList);
    EXPECT_TRUE (c->fileView.mixKind);

    // Group panel: mode, steps of the selection, clears and save.
    auto& groups = mix.groupPanel;
    groups.groupList.lastStep = -3;
    groups.requestCode = MixGroupPanel::groupMode;
    relay (MixViewComponent::fromGroupPanel);
    EXPECT_EQ (sent(), (Quads { cmd (38, 0), cmd (38, 1), cmd (38, 16), cmd (38, 16), cmd (38, 16) }));
    groups.linkList.lastStep = 2;
    groups.requestCode = MixGroupPanel::linkMode;
    relay (MixViewComponent::fromGroupPanel);
    EXPECT_EQ (sent(), (Quads { cmd (38, 0), cmd (38, 2), cmd (38, 32), cmd (38, 32) }));
    groups.groupList.lastStep = 0;
    groups.requestCode = MixGroupPanel::groupMode;
    relay (MixViewComponent::fromGroupPanel);
    EXPECT_EQ (sent(), (Quads { cmd (38, 0), cmd (38, 1) }));
    for (auto [code, expected] : { std::pair { 4, Quads { cmd (38, 50) } }, std::pair { 5, Quads { cmd (38, 53) } },
                                   std::pair { 6, Quads { cmd (38, 48) } }, std::pair { 2, Quads {} } })
    {
        groups.requestCode = code;
        relay (MixViewComponent::fromGroupPanel);
        EXPECT_EQ (sent(), expected) << "group panel " << code;
    }
    EXPECT_TRUE (mix.largePanel.groupsFile.existsAsFile());

    // Indicators on the large faders.
    for (auto [kind, expected] : { std::pair { 0, Quads { cmd (38, 65) } }, std::pair { 1, Quads { cmd (38, 66) } },
                                   std::pair { -1, Quads {} } })
    {
        mix.largePanel.selectionKind = kind;
        relay (MixViewComponent::fromLargePanel);
        EXPECT_EQ (sent(), expected) << "indicator " << kind;
    }

    // The timecode button opens the sequencer window; a high score is saved.
    relay (MixViewComponent::fromTimecodeButton);
    EXPECT_TRUE (c->sequencerWindow.isVisible());
    c->sequencerWindow.setVisible (false);
    mix.corvatrisGame.highScore = 4321;
    relay (MixViewComponent::fromCorvatrisHighScore);
    EXPECT_TRUE (shared.getChildFile ("Corvala/Default files/corvala.cfg").loadFileAsString().contains ("4321"));
    relay (42);
    EXPECT_EQ (sent(), Quads {});
}

TEST_F (ControllerRequests, TestPanelStartAndStop)
{
    auto& panel = c->mixView.testPanel;
    panel.patternChecks[1]->setToggleState (true, juce::dontSendNotification);
    panel.speedSlider.setValue (30.0, juce::dontSendNotification);
    panel.runButton->setToggleState (true, juce::dontSendNotification);
    c->mixView.requestCode = MixViewComponent::fromTestPanel;
    request (c->mixView);

    const auto switches = c->testPattern.getSwitches();
    EXPECT_EQ (switches.on, (std::array<bool, 6> { true, true, false, true, false, false }));
    EXPECT_EQ (switches.speed, 30);
    EXPECT_TRUE (c->testPatternRunning.load());
    EXPECT_EQ (sent(), Quads { cmd (116, 1) });

    // Stopped: every strip is drawn again from the console's state.
    for (auto& changed : c->consoleState.stripChanged)
        changed = 0;
    panel.runButton->setToggleState (false, juce::dontSendNotification);
    request (c->mixView);
    EXPECT_FALSE (c->testPatternRunning.load());
    EXPECT_EQ (sent(), Quads { cmd (116, 0) });
    for (int ch = 0; ch < c->systemSize; ++ch)
        ASSERT_EQ (c->consoleState.stripChanged[(size_t) ch].load(), 1) << ch;
}

//==============================================================================
TEST_F (ControllerRequests, OscFaderDataDrivesMotorsOfChannels0To95)
{
    c->automationOn = 1;

    juce::OSCMessage m (OscFaderData::address);
    for (int v : { 3, 512, 7, 127, 0xffff, 0xffff, 95, 100, 0 })
        m.addInt32 (v);
    c->oscMessageReceived (m);

    std::vector<std::array<uint32_t, 4>> targets;
    for (MidiOutEntry e; c->queues.MotorTargetQueue.pop (e);)
        targets.push_back ({ e.f0, e.f1, e.f2, e.f3 });
    EXPECT_EQ (targets, (std::vector<std::array<uint32_t, 4>> { { 3, 512, 0, 0 }, { 95, 100, 0, 0 } }));
    EXPECT_EQ (sent(), Quads {});
}

TEST_F (ControllerRequests, OscCommandNames)
{
    const auto command = [&] (const juce::String& name)
    {
        c->oscMessageReceived (juce::OSCMessage ("/corvala", name));
        return sent();
    };
    auto& registers = c->mixView.controlRegisters;

    // Mix on/off alternates on the pages and sends nothing.
    EXPECT_EQ (command ("MIX_ON_OFF_CMD"), Quads {});
    EXPECT_EQ (registers[32], 128);
    EXPECT_EQ (command ("MIX_ON_OFF_CMD"), Quads {});
    EXPECT_EQ (registers[32], 129);

    // Bank and level steps carry the value 1; the pages get the table's 0.
    registers[67] = 9;
    EXPECT_EQ (command ("BANK_UP_CMD"), Quads { cmd (67, 1) });
    EXPECT_EQ (registers[67], 0);
    EXPECT_EQ (command ("DECREASE_CMD"), Quads { cmd (64, 1) });
    EXPECT_EQ (command ("RESTORIX_BANK_SECTION3_CMD"), Quads { cmd (69, 3) });
    EXPECT_EQ (registers[11], 3);

    // A setup option shows in the register image and the console data.
    EXPECT_EQ (command ("REAPER_CMD"), Quads {});
    EXPECT_EQ (c->registerImage[11].load(), 2);
    EXPECT_EQ (c->consoleData.byteAt (384 + 11), 2);

    // Page commands: the tab at once, the page when the tab bar's message arrives.
    c->consoleType = 2;
    goTo (1);
    EXPECT_EQ (command ("MIX_CMD"), Quads {});
    EXPECT_EQ (c->topMenu.currentTab, 0);
    c->topMenu.dispatchPendingMessages();
    EXPECT_TRUE (showing (0));

    // Bank mode on the recall tab is command 130: never queued.
    goTo (1);
    EXPECT_EQ (command ("RESTORIX_BANK_CMD"), Quads {});
    EXPECT_EQ (c->topMenu.currentTab, 1);
    EXPECT_EQ (c->queues.CommandQueue.getCount(), 0);
    goTo (0);
    command ("RESTORIX_BANK_CMD");
    c->topMenu.dispatchPendingMessages();
    EXPECT_TRUE (showing (2));
    EXPECT_EQ (registers[4], 2);

    // Names that only change the pages; and what is ignored.
    EXPECT_EQ (command ("CMD_1"), Quads {});
    EXPECT_EQ (registers[95], 1);
    registers[109] = 7;
    EXPECT_EQ (command ("MOTOR_ON_CMD"), Quads {});
    EXPECT_EQ (registers[109], 1);

    const auto before = std::vector<juce::uint8> (std::begin (registers), std::end (registers));
    command ("NOT_A_CMD");
    command ("bank_up_cmd");
    c->oscMessageReceived (juce::OSCMessage ("/corvala"));
    c->oscMessageReceived (juce::OSCMessage ("/corvala", 67));
    c->oscMessageReceived (juce::OSCMessage ("/corvala", 1.0f, juce::String ("BANK_UP_CMD")));
    EXPECT_EQ (sent(), Quads {});
    EXPECT_EQ (std::vector<juce::uint8> (std::begin (registers), std::end (registers)), before);
}

TEST_F (ControllerRequests, OscBundlesInElementOrder)
{
    juce::OSCBundle inner;
    inner.addElement (juce::OSCMessage ("/b", juce::String ("RESTORIX_BANK_SECTION2_CMD")));
    inner.addElement (juce::OSCMessage ("/c", juce::String ("RESTORIX_BANK_SECTION4_CMD")));
    juce::OSCBundle outer;
    outer.addElement (juce::OSCMessage ("/a", juce::String ("RESTORIX_BANK_SECTION1_CMD")));
    outer.addElement (inner);
    outer.addElement (juce::OSCMessage ("/d", juce::String ("INCREASE_CMD")));

    c->oscBundleReceived (outer);
    EXPECT_EQ (sent(), (Quads { cmd (69, 1), cmd (69, 2), cmd (69, 4), cmd (65, 1) }));
}

TEST_F (ControllerRequests, OscPortInUseLeavesOscOffWithALogLine)
{
    // Another program holds the port, with the reuse option JUCE sets.
    juce::DatagramSocket other (false);
    ASSERT_TRUE (other.bindToPort (0, OscListenSocket::loopbackAddress));
    c->oscListenPort = other.getBoundPort();

    EXPECT_FALSE (c->bindOscReceiver());
    EXPECT_TRUE (shared.getChildFile ("Corvala/corvala.log").loadFileAsString()
                     .contains ("OSC: cannot listen on 127.0.0.1:" + juce::String (c->oscListenPort)));

    other.shutdown();
    EXPECT_TRUE (c->bindOscReceiver());
    EXPECT_EQ (OscListenSocket::bindLoopback (c->oscListenPort), nullptr);   // now it is ours alone
}

//==============================================================================
// The setup and technician pages with the controller around them.
namespace
{
/** One register report from the interface on MIDI channel 2: select, index, high, low. */
void report (MainComponent& c, int reg, int index, int high, int low)
{
    for (auto [controller, value] : { std::pair { 99, reg }, { 98, index }, { 6, high }, { 38, low } })
        c.handleMessage (MidiCallbackMessage (juce::MidiMessage::controllerEvent (2, controller, value)));
}
} // namespace

TEST_F (ControllerRequests, SavedServoValuesFollowTheLastButtonButNotACancelledReset)
{
    auto& page = c->adminView;
    page.applyConsoleType (3);
    bool confirm = false;
    page.askConfirmation = [&] (auto&, auto&, auto&, auto&) { return confirm; };
    auto press = [&] (int i)
    {
        page.handleButton (i);
        page.dispatchPendingMessages();
    };
    auto slider = [&] (int parameter) { return (int) page.parameterSliders[AdminComponent::sliderForParameter (parameter)]->getValue(); };
    auto mark = [&] (int parameter) { return page.sliderStyle.savedValues[(size_t) AdminComponent::sliderForParameter (parameter)]; };

    // "Reload Saved Values": the saved values come back onto the sliders only.
    press (6);
    EXPECT_EQ (sent(), servo (28, 0));
    report (*c, 69, 3, 7, 104);   // Kp saved as 1000
    EXPECT_EQ (slider (3), 1000);
    EXPECT_EQ (mark (3), -1);

    // A cancelled reset sends nothing and leaves that routing as it was.
    press (9);
    EXPECT_EQ (sent(), Quads {});
    report (*c, 69, 4, 3, 104);   // Ki saved as 488
    EXPECT_EQ (slider (4), 488);
    EXPECT_EQ (mark (4), -1) << "routed as after the reload, not as after a reset";

    // After "Save" a cancelled reset still routes saved values to the marks only.
    press (5);
    EXPECT_EQ (sent(), servo (30, 0));
    press (9);
    report (*c, 69, 5, 1, 0);     // Kd saved as 128
    EXPECT_EQ (slider (5), 0);
    EXPECT_EQ (mark (5), 128);

    // A confirmed reset: the factory values go to the sliders and the marks.
    confirm = true;
    press (9);
    EXPECT_EQ (sent(), servo (27, 0));
    report (*c, 69, 7, 0, 90);
    EXPECT_EQ (slider (7), 90);
    EXPECT_EQ (mark (7), 90);

    // Register 68 (current value) reaches the slider only; 102 is routed as 69 is.
    report (*c, 68, 10, 2, 1);
    EXPECT_EQ (slider (10), 257);
    EXPECT_EQ (mark (10), -1);
    report (*c, 102, 11, 0, 3);
    EXPECT_EQ (slider (11), 3);
    EXPECT_EQ (mark (11), 3);
    press (6);
    sent();
    report (*c, 102, 14, 0, 9);
    EXPECT_EQ (slider (14), 9);
    EXPECT_EQ (mark (14), -1);
}

TEST_F (ControllerRequests, ServoSliderMovesWriteTheirParameters)
{
    auto& page = c->adminView;
    page.applyConsoleType (3);
    goTo (10);

    struct Case { int slider, value; Quads expected; };
    const Case cases[] = {
        { 0, 4999, servo (3, 4999) },   // k1 Kp
        { 4, 200, servo (11, 200) },    // k5 Max PWM
        { 6, 99, servo (6, 99) },       // k7 PID interval
        { 7, 5, {} },                   // k8: no parameter of its own, nothing is written
    };
    for (const auto& t : cases)
    {
        page.parameterSliders[t.slider]->setValue (t.value, juce::sendNotificationSync);
        page.dispatchPendingMessages();
        EXPECT_EQ (sent(), t.expected) << "slider k" << t.slider + 1;
    }

    // An OptoPot slider reports at the end of its drag only.
    page.optoPotSliders[0]->setValue (300, juce::sendNotificationSync);
    page.dispatchPendingMessages();
    EXPECT_EQ (sent(), Quads {});
    page.sliderDragEnded (page.optoPotSliders[0]);
    page.dispatchPendingMessages();
    EXPECT_EQ (sent(), (Quads { { 34, 107, 2, 44 } }));

    // Unity gain: the caption and request 12 with its state.
    page.adminButtons[12]->setToggleState (true, juce::dontSendNotification);   // as its click flips it
    page.handleButton (12);
    page.dispatchPendingMessages();
    EXPECT_EQ (page.adminButtons[12]->getButtonText(), "Unity Gain ENABLED");
    EXPECT_EQ (sent(), Quads { cmd (117, 1) });
}

TEST_F (ControllerRequests, SetupPageGrowsTallerThanItsViewportWhenItsRowsNeedIt)
{
    c->setSize (1024, 760);
    const int area = (int) (8.0f * 760 / 9.0f);

    for (int type : { -1, 2, 0 })
    {
        c->consoleType = type;
        c->layoutStripsForSystemSize();
        c->resized();
        c->resized();   // sized from the layout before
        SCOPED_TRACE ("console type " + std::to_string (type));
        EXPECT_EQ (c->setupView.getHeight(), juce::jmax (area, (c->setupView.navigationBottom + 9) * area / 100));
        EXPECT_EQ (c->setupView.getWidth(), 1024 - c->setupViewport.getScrollBarThickness());
    }
    EXPECT_GT (c->setupView.getHeight(), c->setupViewport.getViewHeight()) << "type 0 scrolls";

    // Scrolled to the bottom, the last navigation row is in view.
    c->setupViewport.setViewPosition (0, c->setupView.getHeight());
    const auto last = c->setupView.buttons[37]->getBounds();
    EXPECT_TRUE (c->setupViewport.getViewArea().contains (last)) << last.toString();
}

TEST_F (ControllerRequests, BankCountReportSetsTheVcaLocationLimitAndTheSize)
{
    c->consoleType = 2;
    c->systemSize = 48;
    c->applySetupMode (15, 4);
    EXPECT_EQ (c->setupView.vcaLocationMax, 4);
    EXPECT_EQ (c->systemSize.load(), 32);
    c->applyPendingSystemLayout();   // posted, as the message loop runs it
    EXPECT_EQ (c->setupView.consoleType, 2) << "the size change lays the setup page out for the type";
    EXPECT_TRUE (c->setupView.isRowShown ("calibrateRow"));

    c->applySetupMode (16, 3);
    EXPECT_EQ (c->setupView.vcaLocation, 3);
    EXPECT_EQ (c->setupView.vcaEditor.getText(), "3");
}

TEST_F (ControllerRequests, FaderPositionsReachTheAdjustPageOnlyOnConsoleTypeOne)
{
    c->systemSize = 16;
    for (int type : { 2, 1 })
    {
        c->consoleType = type;
        c->layoutStripsForSystemSize();
        ASSERT_EQ (c->adjustView.sliders.size(), 16);
        c->consoleState.channelPosition[3].store (700);
        c->consoleState.stripChanged[3].store (1);
        c->refreshChangedStrips();
        EXPECT_EQ ((int) c->adjustView.sliders[3]->getValue(), type == 1 ? 700 : 0) << "type " << type;
        EXPECT_EQ (c->adjustView.valueLabels[3]->getText(), type == 1 ? "700" : "0") << "type " << type;
    }
}

TEST_F (ControllerRequests, CalibrationReportsLockTheWayOutOnlyOnTypeTwo)
{
    goTo (13);
    struct Case { int type, value; bool locked; int state; };
    const Case cases[] = {
        { 2, 17, true, 1 }, { 2, 18, true, 18 }, { 2, 19, false, 0 }, { 2, 1, true, 1 }, { 2, 0, false, 0 },
        { 0, 17, false, 0 }, { 3, 18, false, 0 },   // other types: the page keeps its state
    };
    for (const auto& t : cases)
    {
        c->consoleType = t.type;
        report (*c, 32, 120, t.value >> 1, t.value & 1);
        SCOPED_TRACE ("type " + std::to_string (t.type) + " value " + std::to_string (t.value));
        EXPECT_EQ (c->calibrateView.calibrationState, t.state);
        EXPECT_EQ (c->calibrateView.backButton.isEnabled(), ! t.locked);
        EXPECT_EQ (c->topMenu.isEnabled() && c->topMenu.tabButtons[0]->isEnabled(), ! t.locked);
    }

    // START CALIBRATION is acted on only in state 1.
    c->consoleType = 2;
    for (auto [value, expected] : { std::pair { 17, Quads { cmd (120, 2) } }, { 0, Quads {} }, { 18, Quads {} }, { 19, Quads {} } })
    {
        report (*c, 32, 120, value >> 1, value & 1);
        c->calibrateView.requestCode = 5;
        request (c->calibrateView);
        EXPECT_EQ (sent(), expected) << "state " << value;
    }
}

TEST_F (ControllerRequests, ServerPageButtonsChangeOnlyTheirRequestCode)
{
    goTo (6);
    for (int i : { 0, 1, 2 })
    {
        c->serverView.serverButtons[i]->onClick();
        c->serverView.dispatchPendingMessages();
        EXPECT_EQ (c->serverView.requestCode, i);
        EXPECT_TRUE (showing (6));
    }
    EXPECT_EQ (sent(), Quads {});
}
