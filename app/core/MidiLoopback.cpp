#include "core/MidiPorts.h"

// The file-backed loopback backend arrives with the real-time link; until
// then the JUCE devices are always used.
std::unique_ptr<MidiPorts::Backend> MidiPorts::createLoopbackBackendFromEnvironment()
{
    return nullptr;
}
