#pragma once

#include <juce_core/juce_core.h>

/** What tells one state of a file from another without reading it: whether
    it is there, its size, its modification time to the nanosecond and its
    identity (a file replaced by a rename is another file). A reader keeps the
    stamp taken before its read and reads again once the stamp differs. */
struct FileStamp
{
    bool exists = false;
    juce::int64 size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;
    juce::uint64 device = 0, inode = 0;

    static FileStamp of (const juce::File&);

    bool operator== (const FileStamp&) const = default;
};
