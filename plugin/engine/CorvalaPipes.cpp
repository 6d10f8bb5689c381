/*
 * Wraps the three pipe clients, feeding each incoming console-data message from the reading thread
 * into the mailbox and counting what arrives.
 */
#include "engine/CorvalaPipes.h"

CorvalaPipes::CorvalaPipes()
    : consoleData (LinkProtocol::consoleDataPipeName, FifoPipeClient::Direction::receive,
                   [this] (const std::uint8_t* data, std::size_t size) { onConsoleData (data, size); }),
      faderData (LinkProtocol::faderDataPipeName, FifoPipeClient::Direction::send),
      controlRegister (LinkProtocol::controlRegisterPipeName, FifoPipeClient::Direction::send)
{
}

CorvalaPipes::~CorvalaPipes()
{
    disconnectAll();
}

void CorvalaPipes::onConsoleData (const std::uint8_t* data, std::size_t size) noexcept
{
    received.fetch_add (1, std::memory_order_relaxed);

    // The flags byte is read only after publish accepted the message, which means it is 512 bytes
    // long. The time is stored before the release increment, so a reader that acquires the count
    // also sees the time.
    if (mailbox.publish (data, size) && (data[LinkProtocol::changeFlagsOffset] & LinkProtocol::flagRegisters) != 0)
    {
        lastFlaggedMs.store (juce::Time::getMillisecondCounterHiRes(), std::memory_order_relaxed);
        flagged.fetch_add (1, std::memory_order_release);
    }
}

void CorvalaPipes::disconnectAll()
{
    consoleData.disconnect();
    faderData.disconnect();
    controlRegister.disconnect();
}
