#pragma once

#include "support/TestEnvironment.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace testsupport
{
/** Fresh shared-documents and pipe folders for a real Corvala started by a
    test, and optionally the MIDI loopback through which the test plays the
    automation interface. The variables are set for the children it starts. */
class AppFolders
{
public:
    using Message = std::array<uint8_t, 3>;

    explicit AppFolders (bool withMidiLoopback = false)
    {
        shared = scratch.dir.getChildFile ("shared");
        pipes = scratch.dir.getChildFile ("pipes");
        midi = scratch.dir.getChildFile ("midi");
        pipes.createDirectory();
        setenv ("CORVALA_SHARED_DIR", shared.getFullPathName().toRawUTF8(), 1);
        setenv ("CORVALA_PIPE_DIR", pipes.getFullPathName().toRawUTF8(), 1);
        if (withMidiLoopback)
        {
            midi.createDirectory();
            setenv ("CORVALA_MIDI_LOOPBACK", midi.getFullPathName().toRawUTF8(), 1);
        }
    }

    ~AppFolders() { unsetenv ("CORVALA_MIDI_LOOPBACK"); }

    juce::File settings() const { return shared.getChildFile ("Corvala/Default files/corvala.cfg"); }
    juce::File log() const { return shared.getChildFile ("Corvala/corvala.log"); }

    /** A settings file of the given size and console type, with the main
        window at 1024 x 760 in the top-left corner (where the window tests
        sample it) or at (windowX, windowY), and any further elements. */
    void writeWindowSettings (int size, int type, const juce::String& moreElements = {}, int windowX = 0,
                              int windowY = 0) const
    {
        settings().getParentDirectory().createDirectory();
        settings().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvalaDataTag>"
                                    "<SYSTEMSIZE Size=\"" + juce::String (size) + "\"/><SYSTEMTYPE Type=\"" + juce::String (type)
                                    + "\"/><SYSTEMMODE Mode=\"3\"/>"
                                      "<WINDOWWIDTH windowWidth=\"1024\"/><WINDOWHEIGHT windowHeight=\"760\"/>"
                                      "<WINDOWXPOSITION windowXPosition=\"" + juce::String (windowX) + "\"/>"
                                      "<WINDOWYPOSITION windowYPostion=\"" + juce::String (windowY) + "\"/>"
                                    + moreElements + "</corvalaDataTag>");
    }
    juce::File stderrFile (const char* name) const { return scratch.dir.getChildFile (name); }
    juce::String pipe (const char* name) const { return pipes.getChildFile (name).getFullPathName(); }

    bool logContains (const juce::String& text) const
    {
        return log().existsAsFile() && log().loadFileAsString().contains (text);
    }

    /** What the interface received, as raw MIDI bytes. */
    std::vector<uint8_t> midiOutBytes() const
    {
        juce::MemoryBlock data;
        midi.getChildFile ("out").loadFileAsData (data);
        const auto* d = static_cast<const uint8_t*> (data.getData());
        return { d, d + data.getSize() };
    }

    /** What the interface received, as three-byte messages. */
    std::vector<Message> midiOut() const
    {
        const auto d = midiOutBytes();
        std::vector<Message> messages;
        for (size_t i = 0; i + 3 <= d.size(); i += 3)
            messages.push_back ({ d[i], d[i + 1], d[i + 2] });
        return messages;
    }

    int countMidi (Message message) const
    {
        const auto all = midiOut();
        return (int) std::count (all.begin(), all.end(), message);
    }

    /** Where the sequence starts in the interface's MIDI at or after position from, or -1. */
    int find (const std::vector<Message>& sequence, int from = 0) const
    {
        const auto all = midiOut();
        if (from > (int) all.size())
            return -1;
        const auto it = std::search (all.begin() + from, all.end(), sequence.begin(), sequence.end());
        return it == all.end() ? -1 : (int) (it - all.begin());
    }

    /** Raw MIDI into the loopback's input, as the interface would send it:
        one write per message, or per group of messagesPerWrite (as a USB
        interface hands over several messages in one transfer). */
    bool toInterfaceInput (const std::vector<Message>& messages, size_t messagesPerWrite = 1) const
    {
        // The FIFO takes writers only once Corvala's port scan has opened the
        // interface input (about half a second after start): wait for it.
        const auto path = midi.getChildFile ("in").getFullPathName();
        int fd = -1;
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while ((fd = ::open (path.toRawUTF8(), O_WRONLY | O_NONBLOCK)) < 0 && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (20);
        if (fd < 0)
            return false;
        bool ok = true;
        const size_t perWrite = std::max ((size_t) 1, messagesPerWrite);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; ok && i < messages.size(); i += perWrite)
        {
            bytes.clear();
            for (size_t j = i; j < std::min (messages.size(), i + perWrite); ++j)
                bytes.insert (bytes.end(), messages[j].begin(), messages[j].end());
            ok = ::write (fd, bytes.data(), bytes.size()) == (ssize_t) bytes.size();
        }
        ::close (fd);
        return ok;
    }

    ScratchFolder scratch;
    juce::File shared, pipes, midi;
};
} // namespace testsupport
