#pragma once

#include <juce_core/juce_core.h>
#include <memory>

/** The UDP socket the OSC receiver listens on. */
namespace OscListenSocket
{
    inline constexpr const char* loopbackAddress = "127.0.0.1";

    /** A socket bound to 127.0.0.1:port for this process alone, or nullptr
        when the port is taken. JUCE makes datagram sockets address-reusable,
        which would let a second program share the port and take its packets;
        that option is cleared before binding. */
    std::unique_ptr<juce::DatagramSocket> bindLoopback (int port);
}
