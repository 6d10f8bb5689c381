/*
 * Each test builds a fresh TestHost after writing settings for 16 channels and a console type. It
 * then calls the processor's gesture and automation-writing methods directly. The host's recorder
 * shows which gestures began and ended and which parameter writes the host saw, notified or
 * silent. Parameter ids are V, C or T followed by the channel number.
 */
#include <gtest/gtest.h>

#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"

// The processor's gesture and write-point operations, seen from the host:
// which gestures begin and end, which values are written with notification
// and which change silently.
using testhost::ParameterEvent;
using Kind = ParameterEvent::Kind;

namespace
{
struct Gestures
{
    explicit Gestures (int consoleType = 0)
    {
        // Settings are written before the host is created; tests that need another console type
        // also set consoleType on the processor afterwards.
        files.writeSettings (16, consoleType);
        host = std::make_unique<testhost::TestHost>();
    }

    PluginProcessor& p() { return host->processor(); }
    juce::RangedAudioParameter* param (const juce::String& id) { return p().parameters.getParameter (id); }

    /** What the host saw of one parameter, gestures as 'B'/'E', writes as values. */
    std::vector<ParameterEvent> seen (const juce::String& id)
    {
        // Pending events are polled in before filtering by parameter id.
        host->recorder.poll (0);
        return host->recorder.eventsFor (id);
    }

    std::vector<float> writes (const juce::String& id)
    {
        std::vector<float> values;
        for (const auto& e : seen (id))
            if (e.kind == Kind::notifiedChange)
                values.push_back (e.value);
        return values;
    }

    std::string gestures (const juce::String& id)
    {
        std::string s;
        for (const auto& e : seen (id))
            if (e.kind == Kind::gestureBegin || e.kind == Kind::gestureEnd)
                s += e.kind == Kind::gestureBegin ? 'B' : 'E';
        return s;
    }

    void set (const juce::String& id, float value)
    {
        // Establishes a starting value, then clears the recorder so this setup write is not
        // counted among the writes under test.
        param (id)->setValue (value);
        host->recorder.poll (0);
        host->recorder.clear();
    }

    testhost::ConfigFiles files;
    std::unique_ptr<testhost::TestHost> host;
};

void expectValues (const std::vector<float>& actual, std::initializer_list<float> expected)
{
    // A size mismatch stops the helper there, because ASSERT returns from it; values are compared
    // in order within 1e-6.
    ASSERT_EQ (actual.size(), expected.size());
    size_t i = 0;
    for (const auto e : expected)
        EXPECT_NEAR (actual[i++], e, 1.0e-6f) << "write " << i;
}
} // namespace

TEST (Gestures, EachGestureOpensAndClosesOnce)
{
    Gestures g;
    auto& p = g.p();
    p.startVolumeGestureOnChannel (2);
    // The second start and second end are ignored, so only one B and one E appear.
    p.startVolumeGestureOnChannel (2);
    p.endVolumeGestureOnChannel (2);
    p.endVolumeGestureOnChannel (2);
    EXPECT_EQ (g.gestures ("V2"), "BE");

    p.endCutGestureOnChannel (3);   // never opened
    p.startCutGestureOnChannel (3);
    p.startTrimGestureOnChannel (3);
    p.startTrimGestureOnChannel (3);
    EXPECT_EQ (g.gestures ("C3"), "B");
    EXPECT_EQ (g.gestures ("T3"), "B");

    // A channel beyond the system has no parameter: nothing happens, no crash.
    p.startVolumeGestureOnChannel (40);
    p.startVolumeGestureOnChannel (-1);
    // Out-of-range channels leave the open flags untouched.
    EXPECT_EQ (p.volumeGestureOpen[40], 0);

    // Destruction ends what is open, V before C before T, on the message thread.
    p.startVolumeGestureOnChannel (3);
    g.host->recorder.clear();
    g.host->destroy();
    std::vector<juce::String> ends;
    for (const auto& e : g.host->recorder.events())
    {
        EXPECT_TRUE (e.onMessageThread);
        if (e.kind == Kind::gestureEnd)
            ends.push_back (e.id);
    }
    EXPECT_EQ (ends, (std::vector<juce::String> { "V3", "C3", "T3" }));
}

TEST (Gestures, ForcedFaderPointStepsAwayAndBack)
{
    struct Case { float value; float step; };
    // A forced point first steps 0.001 away, up for 0.5 and 0.2 but down for 0.8, and then writes
    // the original value back.
    for (const auto c : { Case { 0.5f, 0.501f }, Case { 0.8f, 0.799f }, Case { 0.2f, 0.201f } })
    {
        Gestures g;
        g.set ("V1", c.value);
        g.p().forceWriteFaderPoint (1);
        expectValues (g.writes ("V1"), { c.step, c.value });
    }
}

TEST (Gestures, ForcedPointsOnLinkedPairsAndTrim)
{
    Gestures g;
    auto& p = g.p();
    // The link flag on channel 4 pairs channels 4 and 5.
    p.linkFlag[4] = 1;
    g.set ("V4", 0.6f);
    g.set ("V5", 0.1f);

    p.forceWriteFaderPoint (5);   // the odd channel of a pair: nothing
    EXPECT_TRUE (g.writes ("V5").empty());

    p.forceWriteFaderPoint (4);
    expectValues (g.writes ("V4"), { 0.599f, 0.6f });
    expectValues (g.writes ("V5"), { 0.599f, 0.6f });   // the partner takes the even channel's value

    // The trim point ignores pairs.
    g.set ("T5", 0.75f);
    p.forceTrimFaderPoint (5);
    expectValues (g.writes ("T5"), { 0.749f, 0.75f });
}

TEST (Gestures, ForcedCutPointFollowsTheTree)
{
    Gestures g;
    auto& p = g.p();
    g.set ("C2", 0.0f);
    // The forced cut point follows the tree's consoleCutState rather than C2's current value of 0:
    // state 1 writes 0.99 then 1.0, state 0 writes 0.01 then 0.
    p.updateValueTree (ChannelStateTree::consoleCutState, 2, 1);
    p.forceWriteCutPoint (2);
    expectValues (g.writes ("C2"), { 0.99f, 1.0f });

    g.host->recorder.clear();
    p.updateValueTree (ChannelStateTree::consoleCutState, 2, 0);
    p.forceWriteCutPoint (2);
    expectValues (g.writes ("C2"), { 0.01f, 0.0f });
}

TEST (Gestures, TrimWriteMovesByTheConsoleTravelClamped)
{
    struct Case { int base, start, position, expected; };
    // The expected position is base + (position - start), kept within 0..980: 100 + 200 = 300; 100
    // - 300 gives 0; 900 + 200 = 1100 gives 980.
    for (const auto c : { Case { 100, 300, 500, 300 }, Case { 100, 300, 0, 0 }, Case { 900, 300, 500, 980 } })
    {
        Gestures g;
        auto& p = g.p();
        p.trimBasePosition[2] = (std::uint16_t) c.base;
        p.trimBaseConsolePosition[2] = (std::uint16_t) c.start;
        p.trimWriteFaderPoint (2, (std::uint16_t) c.position);
        expectValues (g.writes ("T2"), { p.DBToData ((std::uint16_t) c.expected) });
    }

    Gestures g;
    auto& p = g.p();
    p.linkFlag[6] = 1;
    p.trimBasePosition[6] = 100;
    p.trimBaseConsolePosition[6] = 300;
    // Channel 7 is the odd half of the pair and writes nothing; channel 6 writes the same value to
    // both T6 and T7.
    p.trimWriteFaderPoint (7, 500);
    EXPECT_TRUE (g.writes ("T7").empty());
    p.trimWriteFaderPoint (6, 500);
    expectValues (g.writes ("T6"), { p.DBToData (300) });
    expectValues (g.writes ("T7"), { p.DBToData (300) });
}

TEST (Gestures, CutWriteRulesByConsoleType)
{
    struct Case
    {
        const char* name;
        int type;
        bool writeCutSwitch, touchHeld, cutWriteEnable, linked;
        int channel;
        bool notified, silent;   // what the host sees on C<channel>
    };
    // Only type 0 with touch held gives a silent change; the odd channel of a pair writes nothing,
    // while the even one also writes 1.0 to C5.
    const Case cases[] = {
        { "type0 unlinked", 0, true, false, false, false, 2, true, false },
        { "type0 touch held: silent", 0, true, true, false, false, 2, false, true },
        { "type0 switch off", 0, false, false, false, false, 2, false, false },
        { "type0 odd of pair", 0, true, false, false, true, 5, false, false },
        { "type0 even of pair", 0, true, true, false, true, 4, true, false },
        { "type7 like type0", 7, true, false, false, false, 2, true, false },
        { "type2 enabled", 2, true, false, true, false, 2, true, false },
        { "type2 not enabled", 2, true, false, false, false, 2, false, false },
        { "type4 unheld", 4, true, false, false, false, 2, true, false },
        { "type4 held", 4, true, true, false, false, 2, false, false },
        { "not configured", 255, true, false, true, false, 2, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Gestures g;
        auto& p = g.p();
        p.consoleType = (std::uint8_t) c.type;
        p.writeCutSwitch = c.writeCutSwitch ? 1 : 0;
        p.touchLatchHold[(size_t) c.channel] = c.touchHeld ? 1 : 0;
        p.cutWriteEnable[(size_t) c.channel] = c.cutWriteEnable ? 1 : 0;
        if (c.linked)
            p.linkFlag[4] = 1;

        const auto id = "C" + juce::String (c.channel);
        p.manageCutDataAutoWRITE ((std::uint8_t) c.channel, true);
        const auto events = g.seen (id);
        const bool notified = std::any_of (events.begin(), events.end(), [] (auto& e) { return e.kind == Kind::notifiedChange; });
        const bool silent = std::any_of (events.begin(), events.end(), [] (auto& e) { return e.kind == Kind::silentChange; });
        EXPECT_EQ (notified, c.notified);
        EXPECT_EQ (silent, c.silent);
        if (c.linked && c.channel == 4)
            expectValues (g.writes ("C5"), { 1.0f });
    }
}

TEST (Gestures, SwitchCutTogglesWithOneGesturePerTwoPresses)
{
    Gestures g;
    auto& p = g.p();
    // A release alone records nothing; presses toggle the cut.
    p.manageVSKCutFromSwitchInAutoTOUCH (3, false);   // release: nothing
    EXPECT_TRUE (g.seen ("C3").empty());

    // The first press opens a gesture and writes 1.0, 0.9, 1.0; the second press writes 0.0, 0.1,
    // 0.0 and closes it.
    p.manageVSKCutFromSwitchInAutoTOUCH (3, true);
    EXPECT_EQ (g.gestures ("C3"), "B");
    expectValues (g.writes ("C3"), { 1.0f, 0.9f, 1.0f });
    EXPECT_EQ (p.switchCutActive[3], 1);

    g.host->recorder.clear();
    p.manageVSKCutFromSwitchInAutoTOUCH (3, false);
    p.manageVSKCutFromSwitchInAutoTOUCH (3, true);
    expectValues (g.writes ("C3"), { 0.0f, 0.1f, 0.0f });
    EXPECT_EQ (g.gestures ("C3"), "E");
    EXPECT_EQ (p.switchCutActive[3], 0);
}

TEST (Gestures, CutReadSendsTheDawCutToTheConsole)
{
    Gestures g;
    auto& p = g.p();
    namespace T = ChannelStateTree;
    g.set ("C2", 1.0f);

    // With the read-cut switch off, the DAW cut of 1 is not taken over and the tree stays clear.
    p.readCutSwitch = 0;
    p.cutReadManager (2);
    EXPECT_EQ (p.dawCut[2], 0);
    EXPECT_FALSE ((bool) p.stateTree.getChild (2)[T::consoleCutState]);

    p.readCutSwitch = 1;
    p.cutReadManager (2);
    EXPECT_EQ (p.dawCut[2], 1);
    // A faderDataChanged value of 2 marks the cut to be sent to the console.
    EXPECT_EQ (p.faderDataChanged[2], 2);
    EXPECT_EQ ((int) p.stateTree.getChild (2)[T::consoleCutState], 1);

    // A resend request sends an unchanged cut again.
    p.faderDataChanged[2] = 0;
    p.cutResend[2] = 1;
    p.cutReadManager (2);
    EXPECT_EQ (p.faderDataChanged[2], 2);
    EXPECT_EQ (p.cutResend[2], 0);

    // Pairs: the odd channel does nothing, the even one sets both.
    p.linkFlag[4] = 1;
    g.set ("C4", 1.0f);
    g.set ("C5", 0.0f);
    p.cutReadManager (5);
    EXPECT_EQ (p.dawCut[5], 0);
    p.cutReadManager (4);
    EXPECT_EQ (p.dawCut[4], 1);
    EXPECT_EQ (p.dawCut[5], 1);
    EXPECT_EQ (p.faderDataChanged[5], 2);
    EXPECT_EQ ((int) p.stateTree.getChild (5)[T::consoleCutState], 1);
    // getCutStateFromDAW reads the parameters, so C5 still reads clear after the pair copied
    // channel 4's cut into dawCut[5].
    EXPECT_TRUE (p.getCutStateFromDAW (4));
    EXPECT_FALSE (p.getCutStateFromDAW (5));
}
