/*
 * Drives a PluginProcessor without a DAW. The constructor can start a thread that runs JUCE's
 * message loop, then builds the processor, gives it the scripted play head and attaches the
 * ParameterRecorder on the constructing thread, which becomes the host's thread. processBlocks is
 * the main path. For each block it stamps the recorder with the block's start time and, if the
 * transport is playing, plays the lanes back. It runs processBlock inside an AudioBlock marker,
 * polls for changes nobody announced, copies new notified changes into the lanes while recording,
 * and then advances the transport. The recorder's listener callbacks can come from any thread and
 * share its lists with the test thread under one lock.
 */
#include "engine/host/TestHost.h"

#if JUCE_LINUX
 #include <sys/timerfd.h>
 #include <unistd.h>
#endif

namespace juce
{
// JUCE's own message pump step (Linux); the plug-in is built without modal
// loops, so runDispatchLoopUntil is not there to call.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testhost
{
// Mode::none returns an empty Optional, so the plug-in sees no position at all. Otherwise seconds
// are derived from samples, for example 4800 samples at 48000 Hz give 0.1 s.
juce::Optional<juce::AudioPlayHead::PositionInfo> ScriptablePlayHead::getPosition() const
{
    if (mode == Mode::none)
        return {};

    PositionInfo info;
    info.setIsPlaying (mode == Mode::playing);
    info.setTimeInSamples (timeInSamples);
    info.setTimeInSeconds ((double) timeInSamples / sampleRate);
    info.setBpm (bpm);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
    return info;
}

//==============================================================================
namespace
{
// Because the flag is thread_local, an AudioBlock on one thread does not mark notifications
// arriving on another.
thread_local bool insideAudioBlock = false;
}

ParameterRecorder::AudioBlock::AudioBlock()  { insideAudioBlock = true; }
ParameterRecorder::AudioBlock::~AudioBlock() { insideAudioBlock = false; }

// Snapshots every value before listening, so the first poll reports only changes made after
// attaching. Whichever thread calls this becomes the host's thread.
void ParameterRecorder::attach (juce::AudioProcessor& p)
{
    processor = &p;
    hostThread = juce::Thread::getCurrentThreadId();
    lastSeen.clear();
    for (auto* parameter : p.getParameters())
        lastSeen.push_back (parameter->getValue());
    p.addListener (this);
}

void ParameterRecorder::detach()
{
    if (processor != nullptr)
        processor->removeListener (this);
    processor = nullptr;
}

// Uses the parameter's ID when it has one and the index as text otherwise. Returns an empty string
// once the recorder has no processor.
juce::String ParameterRecorder::idOf (int index) const
{
    if (processor == nullptr)
        return {};
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor->getParameters()[index]))
        return withId->paramID;
    return juce::String (index);
}

void ParameterRecorder::add (ParameterEvent::Kind kind, int index, float value)
{
    using Origin = ParameterEvent::Origin;
    // Being inside an audio block takes precedence over the thread check, so a notification on the
    // host thread inside an AudioBlock counts as audioBlock.
    const auto origin = insideAudioBlock ? Origin::audioBlock
                      : juce::Thread::getCurrentThreadId() == hostThread ? Origin::hostThread
                                                                         : Origin::otherThread;
    const juce::ScopedLock sl (lock);
    // The time is the last currentTime the host set, not a clock reading.
    recorded.push_back ({ kind, index, idOf (index), value, currentTime,
                          juce::MessageManager::getInstance()->isThisTheMessageThread(), origin });
}

void ParameterRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    {
        // This update runs even while notifications are ignored. As a result, the values playLanes
        // writes are not reported again by poll as silent changes.
        const juce::ScopedLock sl (lock);
        // The value the parameter keeps, which a stepped parameter may have snapped.
        if (juce::isPositiveAndBelow (index, (int) lastSeen.size()))
            lastSeen[(size_t) index] = processor != nullptr ? processor->getParameters()[index]->getValue() : newValue;
    }

    if (! ignoreNotifications)
        add (ParameterEvent::Kind::notifiedChange, index, newValue);
}

// Gestures are recorded even while ignoreNotifications is set; only notified changes are
// suppressed.
void ParameterRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    add (ParameterEvent::Kind::gestureBegin, index, 0.0f);
}

void ParameterRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    add (ParameterEvent::Kind::gestureEnd, index, 0.0f);
}

void ParameterRecorder::poll (juce::int64 time)
{
    if (processor == nullptr)
        return;

    // Events that listener callbacks add after this call are stamped with this time.
    currentTime = time;
    const auto& parameters = processor->getParameters();

    // Parameters beyond the snapshot taken at attach are not tracked.
    for (int i = 0; i < parameters.size() && i < (int) lastSeen.size(); ++i)
    {
        const float value = parameters[i]->getValue();
        bool changed = false;
        {
            // The lock guards against a listener callback on another thread writing lastSeen at
            // the same time. The event is added after the lock is released.
            const juce::ScopedLock sl (lock);
            changed = value != lastSeen[(size_t) i];
            lastSeen[(size_t) i] = value;
        }

        if (changed)
            add (ParameterEvent::Kind::silentChange, i, value);
    }
}

std::vector<ParameterEvent> ParameterRecorder::events() const
{
    const juce::ScopedLock sl (lock);
    // Returns a copy, so callers can iterate it while other threads keep adding events.
    return recorded;
}

std::vector<ParameterEvent> ParameterRecorder::eventsFor (const juce::String& id) const
{
    std::vector<ParameterEvent> result;
    // Filters a snapshot and keeps the recorded order.
    for (const auto& e : events())
        if (e.id == id)
            result.push_back (e);
    return result;
}

void ParameterRecorder::clear()
{
    const juce::ScopedLock sl (lock);
    // Only the event list is cleared. The last-seen values stay, so values that changed earlier
    // are not reported again.
    recorded.clear();
}

//==============================================================================
void AutomationLanes::record (const ParameterEvent& event)
{
    // Only notified changes become lane points. Gestures and silent changes are dropped.
    if (event.kind != ParameterEvent::Kind::notifiedChange)
        return;

    // The lane is created on the first write for that ID. Points are appended in arrival order,
    // and valueAt relies on their times never decreasing.
    auto& lane = lanes[event.id];
    // A later write at the same time replaces the earlier one, as a DAW's lane does.
    if (! lane.empty() && lane.back().time == event.time)
        lane.back().value = event.value;
    else
        lane.push_back ({ event.time, event.value });
}

std::optional<float> AutomationLanes::valueAt (const juce::String& id, juce::int64 time) const
{
    const auto found = lanes.find (id);
    if (found == lanes.end())
        return std::nullopt;

    std::optional<float> value;
    // This is a linear scan that stops at the first point after the time. With points (100, 0.4)
    // and (300, 0.8), time 50 gives nothing, 150 gives 0.4 and 300 gives 0.8.
    for (const auto& point : found->second)
    {
        if (point.time > time)
            break;
        value = point.value;
    }
    return value;
}

//==============================================================================
/** The loop JUCE runs on a thread of the plug-in's own when the host keeps
    its thread to itself: the message thread until it ends, when the host's
    thread takes the loop back. */
class TestHost::PluginMessageThread final : public juce::Thread
{
public:
    PluginMessageThread() : juce::Thread ("plug-in message thread")
    {
        startThread();
        // Waits up to ten seconds for run to claim the message thread, so the processor built
        // after this sees the loop's thread as the message thread.
        running.wait (10000);
    }

    ~PluginMessageThread() override
    {
        stopThread (10000);
        // Once the loop has stopped, the destroying thread takes the message thread back for later
        // MessageManager calls.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }

    void run() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        running.signal();

        while (! threadShouldExit())
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

private:
    juce::WaitableEvent running;
};

// pluginMessageThread is declared before plugin, so the loop thread exists before the processor is
// built and is torn down after it.
TestHost::TestHost (PluginProcessor::Options options, MessageLoop loop)
    : pluginMessageThread (loop == MessageLoop::pluginThread ? std::make_unique<PluginMessageThread>() : nullptr),
      plugin (std::make_unique<PluginProcessor> (options))
{
    plugin->setPlayHead (&playHead);
    recorder.attach (*plugin);
}

TestHost::~TestHost()
{
    destroy();
}

juce::AudioProcessorParameter* TestHost::parameter (const juce::String& id)
{
    return plugin->parameters.getParameter (id);
}

void TestHost::prepare (double sampleRate, int samplesPerBlock)
{
    // The stored block size is how far a playing transport advances per block.
    blockSize = samplesPerBlock;
    playHead.sampleRate = sampleRate;
    plugin->setRateAndBufferSizeDetails (sampleRate, samplesPerBlock);
    plugin->prepareToPlay (sampleRate, samplesPerBlock);
    // The buffer has as many channels as the larger of input and output, and starts silent.
    buffer.setSize (juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()), samplesPerBlock);
    buffer.clear();
}

void TestHost::playLanes()
{
    // While this flag is set, the notification that sendValueChangedMessageToListeners raises is
    // not recorded as a plug-in write.
    recorder.ignoreNotifications = true;

    for (const auto& [id, lane] : lanes.lanes)
    {
        auto* p = parameter (id);
        const auto value = lanes.valueAt (id, playHead.timeInSamples);

        // A parameter is written only when its value differs from the lane, so holding the same
        // lane value across blocks sends nothing.
        if (p != nullptr && value.has_value() && p->getValue() != *value)
        {
            // What a VST3 host's automation does: set, then tell the plug-in's listeners.
            p->setValue (*value);
            p->sendValueChangedMessageToListeners (*value);
        }
    }

    recorder.ignoreNotifications = false;
}

void TestHost::processBlocks (int count)
{
    // A host that was never prepared is prepared on the first block with the defaults of 48000 Hz
    // and 480 samples.
    if (buffer.getNumSamples() == 0)
        prepare();

    for (int block = 0; block < count; ++block)
    {
        // Changes made during lane playback and processBlock are stamped with this block's start
        // time.
        recorder.currentTime = playHead.timeInSamples;

        if (playAutomation && playHead.mode == ScriptablePlayHead::Mode::playing)
            playLanes();

        {
            const ParameterRecorder::AudioBlock inBlock;
            plugin->processBlock (buffer, midi);
        }
        // Polling after the block catches values that processBlock moved without notifying.
        recorder.poll (playHead.timeInSamples);

        if (recordAutomation)
        {
            const auto all = recorder.events();
            // Only events past eventsConsumed are fed in, so each event reaches the lanes once.
            // With 100-sample blocks, a change made after the first block is stamped at 100.
            for (size_t i = eventsConsumed; i < all.size(); ++i)
                lanes.record (all[i]);
        }
        // The counter moves even while recording is off, so switching recording on later does not
        // write earlier events.
        eventsConsumed = recorder.events().size();

        // A stopped transport stays where it is, and the next block repeats the same time.
        if (playHead.mode == ScriptablePlayHead::Mode::playing)
            playHead.timeInSamples += blockSize;

        // What the plug-in says between blocks lands at the next block's start.
        recorder.currentTime = playHead.timeInSamples;
    }
}

void TestHost::tickMessageThread (int count)
{
    for (int i = 0; i < count; ++i)
        plugin->messageThreadTick();
}

void TestHost::tickHighResolution (int count)
{
    for (int i = 0; i < count; ++i)
        plugin->highResolutionTick();
}

void TestHost::pumpMessages (int milliseconds)
{
   #if JUCE_LINUX
    // As a DAW's message loop does: wait on the loop's own descriptors (the
    // message queue, the window system, the plug-in's clock), with a timer
    // descriptor that ends the wait when the time is up. Looking every
    // millisecond instead would add up to a millisecond to every hand-over.
    if (milliseconds > 0 && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    {
        if (const int fd = ::timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC); fd >= 0)
        {
            itimerspec at {};
            at.it_value.tv_sec = milliseconds / 1000;
            // For example, 1500 ms becomes 1 s plus 500,000,000 ns.
            at.it_value.tv_nsec = (long) (milliseconds % 1000) * 1000000L;
            bool over = false;

            if (::timerfd_settime (fd, 0, &at, nullptr) == 0)
            {
                juce::LinuxEventLoop::registerFdCallback (fd, [&over] (int f)
                {
                    uint64_t expirations = 0;
                    // Reading the expiration count clears the descriptor's readiness. Because the
                    // descriptor is non-blocking, a read with nothing ready fails rather than
                    // hangs.
                    if (::read (f, &expirations, sizeof (expirations)) > 0)
                        over = true;
                });

                while (! over)
                    juce::dispatchNextMessageOnSystemQueue (false);

                juce::LinuxEventLoop::unregisterFdCallback (fd);
            }
            ::close (fd);
            // If the timer could not be set, over is still false and the wait falls back to the
            // polling loop below for the full time.
            if (over)
                return;
        }
    }
   #endif

    // Fallback when there is no message manager or no timer descriptor: check the counter and
    // sleep 1 ms whenever the queue is empty.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

juce::MemoryBlock TestHost::saveState()
{
    juce::MemoryBlock chunk;
    // The chunk is filled and returned the way a DAW stores a plug-in's state.
    plugin->getStateInformation (chunk);
    return chunk;
}

void TestHost::restoreState (const juce::MemoryBlock& chunk)
{
    plugin->setStateInformation (chunk.getData(), (int) chunk.getSize());
}

void TestHost::destroy()
{
    // Once the processor is gone this returns at once, so the destructor can call it again after a
    // test already did.
    if (plugin == nullptr)
        return;

    // The processor ends its gestures in its destructor: keep listening until
    // it is gone, then forget it.
    plugin->setPlayHead (nullptr);

    if (pluginMessageThread != nullptr)
    {
        // As JUCE's VST3 wrapper does: the loop's thread waits meanwhile.
        const juce::MessageManagerLock lock;
        plugin.reset();
    }
    else
    {
        plugin.reset();
    }

    // forget rather than detach, because the processor is already destroyed and cannot be asked to
    // remove the listener. Events recorded during destruction are kept.
    recorder.forget();
    // The loop thread stops only after the processor is gone, and it hands the message thread back
    // to this thread.
    pluginMessageThread.reset();
}
}
