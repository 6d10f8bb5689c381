#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

/** One message from an interface input port, carried from the MIDI input
    thread to the message thread, where the decoder reads it. The input
    callback only allocates and posts this; it touches no shared state. */
struct MidiCallbackMessage final : public juce::Message
{
    explicit MidiCallbackMessage (const juce::MidiMessage& m) : message (m) {}

    juce::MidiMessage message;
};
