#pragma once

#include <juce_core/juce_core.h>

/** Creation and checking of the FIFOs behind the named pipes.

    The pipe folder may be shared with other users (it is "/tmp" by default),
    so a FIFO is only ever trusted when lstat shows a FIFO owned by the running
    user: never a symlink, never someone else's file. */
namespace SafeFifo
{
    enum class Kind { missing, ownFifo, other };

    /** What lives at the path, looked at without following a symlink. */
    Kind inspect (const juce::String& path);

    /** Makes sure the path is a FIFO of the running user with mode 0600.
        An own FIFO is kept (and narrowed to 0600); anything else there (a
        symlink, a plain file, a foreign FIFO) is removed and replaced. Returns
        false when no safe FIFO could be put there. */
    bool prepare (const juce::String& path);

    /** True when the path is a FIFO owned by the running user. */
    bool isOwnFifo (const juce::String& path);

    /** Removes the path only when it is one of our own FIFOs. */
    void removeOwnFifo (const juce::String& path);

    /** The permission bits of the path (lstat), or -1 when missing. */
    int permissionBits (const juce::String& path);
}
