#include "engine/CorvalaPipes.h"

CorvalaPipes::CorvalaPipes()
    : consoleData (LinkProtocol::consoleDataPipeName, FifoPipeClient::Direction::receive,
                   [this] (const std::uint8_t* data, std::size_t size) { mailbox.publish (data, size); }),
      faderData (LinkProtocol::faderDataPipeName, FifoPipeClient::Direction::send),
      controlRegister (LinkProtocol::controlRegisterPipeName, FifoPipeClient::Direction::send)
{
}

CorvalaPipes::~CorvalaPipes()
{
    disconnectAll();
}

void CorvalaPipes::disconnectAll()
{
    consoleData.disconnect();
    faderData.disconnect();
    controlRegister.disconnect();
}
