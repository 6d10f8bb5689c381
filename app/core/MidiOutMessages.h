#pragma once

#include <array>
#include <cstdint>
#include <cstddef>

/** One entry of a MIDI-out queue: four values whose meaning depends on the queue. */
struct MidiOutEntry
{
    uint32_t f0 = 0, f1 = 0, f2 = 0, f3 = 0;
};

/** The bytes the interface receives for each kind of queue entry.

    Controller messages go on MIDI channel 2 (B1); positions and motor targets
    as a note-on/note-off pair on channel 9 (98, 88) that carries one 10-bit
    position with its flags. The interface's registers are addressed as
    controller 99 = register, 98 = index, 6 = value high, 38 = value low.

    Every encoder is pure. A field the wire cannot carry (a data byte above
    7F that the format sends unmasked) gives no messages at all: the entry is
    dropped rather than sent as a status byte in disguise. */
namespace MidiOutMessages
{
    inline constexpr uint8_t controllerStatus = 0xb1;   // control change, channel 2
    inline constexpr uint8_t noteOnStatus = 0x98;       // channel 9
    inline constexpr uint8_t noteOffStatus = 0x88;

    inline constexpr uint8_t ccRegister = 99;
    inline constexpr uint8_t ccIndex = 98;
    inline constexpr uint8_t ccValueHigh = 6;
    inline constexpr uint8_t ccValueLow = 38;

    inline constexpr uint8_t bankRegister = 16;
    inline constexpr uint8_t perFaderRegister = 24;
    inline constexpr uint8_t commandRegister = 32;
    inline constexpr uint8_t servoRegister = 34;
    inline constexpr uint8_t channelRegisterSource = 36;
    inline constexpr uint8_t firmwareRegister = 64;
    inline constexpr uint8_t keepAliveValue = 127;

    /** Bank entries with this index are a single plain controller (the keep-alive). */
    inline constexpr uint32_t plainControllerIndex = 0xffffffffu;

    inline constexpr uint8_t directPositionFlag = 0x20;
    inline constexpr uint8_t cutFlag = 0x08;
    inline constexpr uint8_t mixOnFlag = 0x40;
    inline constexpr uint8_t noFaderAddress = 255;

    inline constexpr uint8_t maxDataByte = 0x7f;

    struct Message
    {
        uint8_t status = 0, data1 = 0, data2 = 0;
        bool operator== (const Message&) const = default;
    };

    /** Up to four three-byte messages; count 0 means the entry is dropped. */
    struct Messages
    {
        std::array<Message, 4> items {};
        int count = 0;

        void add (uint8_t s, uint8_t d1, uint8_t d2) { items[(size_t) count++] = { s, d1, d2 }; }
    };

    /** (fader, position, cut, -): 98 00 v, 88 a p. No messages when the fader
        has no electrical address (255) or the address is not a data byte. */
    Messages directPosition (const MidiOutEntry&, uint8_t faderAddress);

    /** (channel, position, cut, kind): 98 k v, 88 c p. */
    Messages motorTarget (const MidiOutEntry&, bool automationOn);

    /** (fader, value, source, -): register 24 of the fader, low 7 bits of the value. */
    Messages channelRegister (const MidiOutEntry&);

    /** (32, command, high, low): the controller quadruple, unmasked. */
    Messages command (const MidiOutEntry&);

    /** (16, bank, mask, -): bit 7 of the mask travels as bit 6 of controller 6;
        an index of plainControllerIndex sends the single controller f0 = f2. */
    Messages bank (const MidiOutEntry&);

    /** (controller, -, value, -): one plain controller. */
    Messages plainController (const MidiOutEntry&);

    /** (64, step, high, low): the quadruple with the value bytes masked. */
    Messages firmware (const MidiOutEntry&);
}
