#pragma once

#include <cstdint>

/** One-slot mailbox from the editor to the processor; command 0 = empty.
    Both sides run on the message thread. */
struct CommandRegister
{
    uint8_t command = 0;
    uint8_t value = 0;
    uint8_t channel = 0;
};

/** The control registers one editor request becomes, in the order they are
    pushed: MIX (32), global mode (96), large strip mode (98 channel, 99 mode),
    small strip mode (100 strip, 101 mode). Any other command gives none. */
struct EditorCommandRegisters
{
    struct Write
    {
        uint8_t reg = 0;
        uint8_t value = 0;
    };

    Write writes[2] {};
    int count = 0;

    static EditorCommandRegisters of (const CommandRegister& request) noexcept
    {
        EditorCommandRegisters out;
        auto add = [&out] (int reg, uint8_t value) { out.writes[out.count++] = { (uint8_t) reg, value }; };

        switch (request.command)
        {
            case 32:  add (32, 0); break;
            case 96:  add (96, request.value); break;
            case 98:  add (98, request.channel); add (99, request.value); break;
            case 100: add (100, request.channel); add (101, request.value); break;
            default:  break;
        }

        return out;
    }
};
