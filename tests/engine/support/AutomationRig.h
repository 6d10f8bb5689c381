/*
 * RecordingEngineOps answers every AutomationEngineOps call by appending a text line to trace and
 * the calling thread to callingThreads, in step. Writes, silent or not, are stored in values,
 * which reads and the DAW cut state answer from, with 0 for anything never written. Two counters
 * let a test make the register or fader queue report itself full. AutomationRig wires an
 * AutomationEngine to these ops, a ConsoleMirror and a FaderLawTable, sets the console type and
 * system size, and makes initAll re-run the engine's channel setup.
 */
#pragma once

#include "engine/AutomationEngine.h"
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

/** Stands in for the processor under the automation logic: records every
    operation as one line of a trace, keeps parameter values so reads and the
    DAW cut answer like the real thing, and can play a full queue. */
class RecordingEngineOps final : public AutomationEngineOps
{
public:
    // Each line holds the call's short name followed by its arguments separated by spaces, for
    // example "writeV 3 0.5" for writing 0.5 to volume on channel 3.
    std::vector<std::string> trace;
    std::map<std::pair<ChannelParameter, int>, float> values;
    // 1 << 20 is 1048576, far more pushes than a test makes unless it lowers the number.
    int registerRoom = 1 << 20;   // pushes accepted before the queue "is full"
    int faderRoom = 1 << 20;
    std::vector<FaderDataEntry> faderData;
    std::function<void()> onInitAll;
    std::vector<std::thread::id> callingThreads;

    std::vector<std::string> take()
    {
        auto out = std::move (trace);
        // A moved-from vector is valid but unspecified, so it is cleared to be sure the next take
        // starts empty.
        trace.clear();
        return out;
    }

    float value (ChannelParameter p, int ch) const
    {
        const auto it = values.find ({ p, ch });
        return it == values.end() ? 0.0f : it->second;
    }

    void startVolumeGestureOnChannel (int ch) override { add ("startV", ch); }
    void endVolumeGestureOnChannel (int ch) override   { add ("endV", ch); }
    void startCutGestureOnChannel (int ch) override    { add ("startC", ch); }
    void endCutGestureOnChannel (int ch) override      { add ("endC", ch); }
    void startTrimGestureOnChannel (int ch) override   { add ("startT", ch); }
    void endTrimGestureOnChannel (int ch) override     { add ("endT", ch); }

    void forceWriteFaderPoint (uint8_t ch) override { add ("pointV", ch); }
    void forceTrimFaderPoint (uint8_t ch) override  { add ("pointT", ch); }
    void forceWriteCutPoint (uint8_t ch) override   { add ("pointC", ch); }
    void trimWriteFaderPoint (uint8_t ch, uint16_t position) override { add ("trimWrite", ch, position); }
    void manageCutDataAutoWRITE (uint8_t ch, uint8_t cut) override    { add ("cutWrite", ch, cut); }
    void manageVSKCutFromSwitchInAutoTOUCH (uint8_t ch, uint8_t sw) override { add ("switchCut", ch, sw); }
    void cutReadManager (uint8_t ch) override { add ("cutRead", ch); }
    // The cut is on when the stored value is at least 0.5. A channel never written reads 0 and so
    // reports off.
    bool getCutStateFromDAW (uint8_t ch) override { return value (ChannelParameter::cut, ch) >= 0.5f; }

    void writeParameter (ChannelParameter p, int ch, float v) override
    {
        values[{ p, ch }] = v;
        add (std::string ("write") + letter (p), ch, v);
    }

    void setParameterSilently (ChannelParameter p, int ch, float v) override
    {
        // A silent write changes values just as a normal write does; only the trace prefix tells
        // them apart.
        values[{ p, ch }] = v;
        add (std::string ("silent") + letter (p), ch, v);
    }

    float readParameter (ChannelParameter p, int ch) override { return value (p, ch); }

    bool pushControlRegister (uint8_t reg, uint8_t v) override
    {
        // When the queue is full, the call returns false without tracing anything or using up
        // room.
        if (registerRoom <= 0)
            return false;
        --registerRoom;
        add ("reg", reg, v);
        return true;
    }

    bool pushFaderData (const FaderDataEntry& e) override
    {
        if (faderRoom <= 0)
            return false;
        --faderRoom;
        faderData.push_back (e);
        add ("fader", e.channel, e.wordA, e.wordB);
        return true;
    }

    void updateValueTree (const juce::Identifier& property, int ch, const juce::var& v) override
    {
        add ("tree " + property.toString().toStdString(), ch, v.toString().toStdString());
    }

    void initAll() override
    {
        add ("initAll");
        // The hook runs after the initAll line, so any calls it makes appear after that line in
        // the trace.
        if (onInitAll)
            onInitAll();
    }

private:
    static const char* letter (ChannelParameter p)
    {
        return p == ChannelParameter::volume ? "V" : p == ChannelParameter::cut ? "C" : "T";
    }

    template <typename... Args>
    void add (const std::string& what, Args... args)
    {
        std::string line = what;
        ((line += ' ', line += text (args)), ...);
        trace.push_back (line);
        callingThreads.push_back (std::this_thread::get_id());
    }

    static std::string text (const std::string& s) { return s; }
    // Floats go through a stream with default formatting, so 0.125 prints as "0.125".
    static std::string text (float v) { std::ostringstream o; o << v; return o.str(); }
    // The cast to long long makes a uint8_t channel print as a number rather than a character.
    template <typename T> static std::string text (T v) { return std::to_string ((long long) v); }
};

/** An engine over the recorder, a console mirror and table B. */
struct AutomationRig
{
    RecordingEngineOps ops;
    ConsoleMirror console;
    FaderLawTable law;
    // Members are built in declaration order, so ops, console and law exist before the engine, and
    // s binds after it.
    AutomationEngine engine { ops, console, law };
    AutomationState& s = engine.state;

    explicit AutomationRig (int consoleType, int systemSize = 8)
    {
        s.consoleType = (uint8_t) consoleType;
        s.systemSize = (uint8_t) systemSize;
        // The lambda captures this, so initAll runs channel setup on this rig's own engine.
        ops.onInitAll = [this] { engine.initChannels(); };
    }

    void mode (int ch, int m) { console.pluginAutoMode[(size_t) ch] = (uint8_t) m; }
    // Linking sets the flag on the even channel and the one after it, for example link(2) sets
    // channels 2 and 3.
    void link (int even) { console.linkFlag[(size_t) even] = console.linkFlag[(size_t) even + 1] = 1; }

    std::vector<std::string> take() { return ops.take(); }

    /** Ticks the message-thread timer until a main pass has run `passes` times. */
    void mainPasses (int passes, bool playing)
    {
        for (int p = 0; p < passes; ++p)
        {
            // The do-while always ticks at least once per pass, then keeps ticking until the step
            // counter reads ticksBetweenMainPasses after a tick.
            do
                engine.timerCallback (playing);
            while (s.timerStep != MessageThreadTimer::ticksBetweenMainPasses);
        }
    }
};

using Trace = std::vector<std::string>;
