#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <map>
#include <ostream>
#include <vector>

#include "engine/PluginProcessor.h"

/** The project's own stand-in for the DAW: drives the processor headless on
    the test's message thread, with a scriptable transport, a recorder of what
    the plug-in tells the host, automation lanes and state save/restore. */
namespace testhost
{
/** A transport the test scripts: playing, stopped, or no play head at all. */
class ScriptablePlayHead final : public juce::AudioPlayHead
{
public:
    enum class Mode { playing, stopped, none };

    juce::Optional<PositionInfo> getPosition() const override;

    Mode mode = Mode::stopped;
    juce::int64 timeInSamples = 0;
    double sampleRate = 48000.0;
    double bpm = 120.0;
};

/** One thing the plug-in told the host about a parameter. A silent change is
    a value that moved without any notification, found by polling. */
struct ParameterEvent
{
    enum class Kind { gestureBegin, gestureEnd, notifiedChange, silentChange };

    /** Where a notification reached the host. A VST3 host takes edit-controller
        calls on its own thread only; from inside an audio block a value goes
        out as the block's output parameter change, and a gesture is lost. */
    enum class Origin { hostThread, audioBlock, otherThread };

    Kind kind;
    int index;
    juce::String id;
    float value;
    juce::int64 time;        // the host's transport position when it happened
    bool onMessageThread;    // a real VST3 host on Linux drops gestures made elsewhere
    Origin origin;
};

inline std::ostream& operator<< (std::ostream& os, ParameterEvent::Origin origin)
{
    const char* names[] = { "the host's thread", "an audio block", "another thread" };
    return os << names[(int) origin];
}

/** Records gestures, notified and silent changes per parameter, and where
    each came from: the thread that attached the recorder is the host's. */
class ParameterRecorder final : public juce::AudioProcessorListener
{
public:
    /** Marks the calling thread as inside an audio block while it lives. */
    struct AudioBlock
    {
        AudioBlock();
        ~AudioBlock();
    };

    void attach (juce::AudioProcessor& processor);
    void detach();

    /** The processor is gone (it cannot be asked to remove us any more). */
    void forget() { processor = nullptr; }

    /** Compares every value with the last one seen; changes nobody announced
        are recorded as silent. */
    void poll (juce::int64 time);

    std::vector<ParameterEvent> events() const;
    std::vector<ParameterEvent> eventsFor (const juce::String& id) const;
    void clear();

    /** While set, notifications are the host's own playback echo and are not recorded. */
    bool ignoreNotifications = false;
    juce::int64 currentTime = 0;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    void add (ParameterEvent::Kind kind, int index, float value);
    juce::String idOf (int index) const;

    juce::AudioProcessor* processor = nullptr;
    juce::Thread::ThreadID hostThread = nullptr;
    mutable juce::CriticalSection lock;
    std::vector<ParameterEvent> recorded;
    std::vector<float> lastSeen;
};

/** Automation lanes: per parameter ID, points of (time in samples, value). */
struct AutomationLanes
{
    struct Point { juce::int64 time; float value; };

    void record (const ParameterEvent& event);

    /** The lane's value at a time: the last point at or before it. */
    std::optional<float> valueAt (const juce::String& id, juce::int64 time) const;

    std::map<juce::String, std::vector<Point>> lanes;
};

class TestHost
{
public:
    /** Where the plug-in's message loop runs. A host on Linux that keeps its
        own thread to itself (a VST3 without its window) leaves the plug-in
        to run JUCE's loop on a thread the plug-in starts, while the host
        goes on calling from its own. */
    enum class MessageLoop { hostThread, pluginThread };

    /** Timers off by default: tests step the processor's ticks themselves. */
    explicit TestHost (PluginProcessor::Options options = stepped(), MessageLoop loop = MessageLoop::hostThread);
    ~TestHost();

    static PluginProcessor::Options stepped()
    {
        PluginProcessor::Options options;
        options.startTimers = false;
        options.manifestGeneration = false;
        return options;
    }

    PluginProcessor& processor() { return *plugin; }
    juce::AudioProcessorParameter* parameter (const juce::String& id);

    void prepare (double sampleRate = 48000.0, int blockSize = 480);

    /** Plays blocks: lanes are played back first when playback is on, then
        processBlock runs, the recorder polls, and a playing transport advances.
        Notified changes are written into the lanes while recording is on. */
    void processBlocks (int count = 1);

    /** Steps the processor's two 1 ms ticks. */
    void tickMessageThread (int count = 1);
    void tickHighResolution (int count = 1);

    /** Runs the real message loop for a while (for the real timers). */
    static void pumpMessages (int milliseconds);

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock& chunk);

    /** Ends the processor's life as a host would, recording what it says on the way. */
    void destroy();

    ScriptablePlayHead playHead;
    ParameterRecorder recorder;
    AutomationLanes lanes;
    bool recordAutomation = false;
    bool playAutomation = false;

    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

private:
    void playLanes();

    class PluginMessageThread;
    std::unique_ptr<PluginMessageThread> pluginMessageThread;
    std::unique_ptr<PluginProcessor> plugin;
    int blockSize = 480;
    size_t eventsConsumed = 0;
};
}
