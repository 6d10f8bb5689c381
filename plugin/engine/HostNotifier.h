#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

/** Tells the host of the engine's parameter writes and gestures, in the ways
    the plug-in format allows from the thread the engine runs on.

    A VST3 host takes gestures and edits only on the thread it calls the
    plug-in's edit controller on. JUCE's VST3 wrapper makes those calls on
    JUCE's message thread, which on Linux is a thread the plug-in started
    itself until the host's run loop is joined (the plug-in window open): the
    host then gets calls on a thread it does not know (Ardour crashes).

    So on a thread the plug-in started, a write sets the value at once without
    telling anyone, and the host hears of it with an audio block: a value set
    off JUCE's message thread becomes the block's output parameter change. A
    block carries one value per parameter, so each parameter's writes go out
    one per block (a forced point's two values on two blocks); at most
    `backlog` wait, the newest replacing the last. Gestures cannot travel that
    way and are not sent; the host is sent the end of a gesture only when it
    was sent its beginning. On a thread of the host's, and for LV2 (whose
    wrapper reports values and gestures from its run call, whatever thread set
    them), everything goes out at once. */
class HostNotifier
{
public:
    static constexpr int backlog = 3;

    /** `anyThread`: the format takes notifications from any thread (LV2).
        The processor's parameters must all exist already. */
    HostNotifier (juce::AudioProcessor& processor, bool anyThread);

    // The engine's thread.
    void write (juce::AudioProcessorParameter& parameter, float value);
    void beginGesture (juce::AudioProcessorParameter& parameter);
    void endGesture (juce::AudioProcessorParameter& parameter);

    /** Hands each parameter's next waiting write to the audio thread once the
        last one has gone out; on every tick of the engine's thread. */
    void handOver();

    /** The audio thread, once per block: the writes handed over go to the host. */
    void deliver();

    /** True on a thread the host may know: one the plug-in did not start. */
    static bool onHostThread();

private:
    bool tellsAtOnce() const { return anyThread || onHostThread(); }
    void takeBack (int index);
    std::uint8_t* gestureOpen (const juce::AudioProcessorParameter& parameter);

    const bool anyThread;
    const juce::Array<juce::AudioProcessorParameter*> parameters;

    // Engine side: the writes still waiting, per parameter index.
    std::vector<std::array<float, backlog>> waiting;
    std::vector<std::uint8_t> waitingCount;
    std::vector<int> waitingIndices;
    std::vector<std::uint8_t> gestureOpenAtHost;

    // Hand-over: one value per parameter (NaN: empty), and how many are full.
    std::vector<std::atomic<float>> handedOver;
    std::atomic<int> handedOverCount { 0 };

    JUCE_DECLARE_NON_COPYABLE (HostNotifier)
};
