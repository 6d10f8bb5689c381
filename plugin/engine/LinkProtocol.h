#pragma once

#include <cstddef>
#include <cstdint>

/** The facts of the link between the plug-in and Corvala: pipe names, message
    sizes and offsets, queue sizes and timings. Everything that speaks the link
    takes them from here. */
namespace LinkProtocol
{
    // Pipe names (bare; PlatformPaths::pipePath gives the full path prefix).
    // Each name stands for a FIFO pair: "<name>_in" carries client-to-creator
    // traffic, "<name>_out" creator-to-client traffic.
    inline constexpr const char* consoleDataPipeName     = "FromCorvalaToArkbaseFaderDataPipe";
    inline constexpr const char* faderDataPipeName       = "FromArkbaseToCorvalaFaderDataPipe";
    inline constexpr const char* controlRegisterPipeName = "FromArkbaseToCorvalaCtrlRegPipe";

    // Interprocess framing: little-endian magic, little-endian payload length.
    inline constexpr std::uint32_t frameMagic = 0xf2b49e2cu;
    inline constexpr std::size_t frameHeaderSize = 8;

    inline constexpr int maxChannels = 96;

    // Console-data block (Corvala to plug-in).
    inline constexpr std::size_t consoleDataSize = 512;
    inline constexpr std::size_t linkByteOffset = 192;        // + channel
    inline constexpr std::size_t automationByteOffset = 288;  // + channel
    inline constexpr std::size_t registerSelectorOffset = 384;
    inline constexpr std::size_t registerImageOffset = 384;   // register r at 384 + r
    inline constexpr int firstImageRegister = 1;
    inline constexpr int lastImageRegister = 31;
    inline constexpr int wholeImageSelector = 31;
    inline constexpr std::size_t changeFlagsOffset = 511;

    inline constexpr std::uint8_t flagChannelWords = 0x01;
    inline constexpr std::uint8_t flagLinkBytes = 0x02;
    inline constexpr std::uint8_t flagAutomationBytes = 0x04;
    inline constexpr std::uint8_t flagRegisters = 0x08;

    // Registers the plug-in acts on.
    inline constexpr int registerHello = 0;
    inline constexpr int registerConsoleTypeAndMix = 10;
    inline constexpr int registerGlobalModeButtons = 14;
    inline constexpr int registerAllAutoModes = 96;

    // Fader-data message (plug-in to Corvala).
    inline constexpr std::size_t faderDataSize = 512;
    inline constexpr std::size_t faderDataRecordSize = 4;
    inline constexpr std::size_t faderDataBankMaskLow = 510;   // banks 0..7
    inline constexpr std::size_t faderDataBankMaskHigh = 511;  // banks 8..11

    // Control-register image (plug-in to Corvala).
    inline constexpr std::size_t controlRegisterSize = 512;
    inline constexpr std::size_t helloLinkStateByte = 15;
    inline constexpr std::size_t helloMarkerByte = 127;

    // Fader-map message.
    inline constexpr std::size_t faderMapSize = 192;

    // Queue capacities.
    inline constexpr std::size_t channelChangeQueueSize = 128;
    inline constexpr std::size_t controlRegisterQueueSize = 512;
    inline constexpr std::size_t faderDataQueueSize = 1024;

    // The high-resolution cycle: 30 one-millisecond slots counting down 29..0.
    inline constexpr int cycleSlots = 30;
    inline constexpr int slotLink = 0;
    inline constexpr int slotControlRegister = 7;
    inline constexpr int slotConsoleToDawA = 15;
    inline constexpr int slotConsoleToDawB = 29;
    inline constexpr int linkSlotsBetweenPasses = 10;   // a pass on every 11th link slot: 330 ms
    inline constexpr int silentPassesBeforeDrop = 26;

    // Longest time a send may wait for Corvala to take the bytes.
    inline constexpr int sendTimeoutMs = 2;
}
