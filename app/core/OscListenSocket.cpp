/*
 * Creates a UDP socket bound only to the loopback address. On POSIX systems it turns SO_REUSEADDR
 * off before binding, so the bind fails when the port is taken.
 */
#include "core/OscListenSocket.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/socket.h>
#endif

namespace OscListenSocket
{
std::unique_ptr<juce::DatagramSocket> bindLoopback (int port)
{
    auto socket = std::make_unique<juce::DatagramSocket> (false);
    // A socket that could not be created gives nullptr, just as a failed bind does.
    if (socket->getRawSocketHandle() < 0)
        return nullptr;

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    int off = 0;
    ::setsockopt (socket->getRawSocketHandle(), SOL_SOCKET, SO_REUSEADDR, &off, sizeof (off));
   #endif

    if (! socket->bindToPort (port, loopbackAddress))
        return nullptr;
    return socket;
}
} // namespace OscListenSocket
