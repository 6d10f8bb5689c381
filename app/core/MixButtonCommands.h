#pragma once

#include <juce_core/juce_core.h>
#include <vector>

/** The interface commands of the mix page's 18 buttons, by console type.

    Pure: the caller passes what the mix page and the register image say at
    the moment of the click and queues what comes back. */
namespace MixButtonCommands
{
    struct Command
    {
        int command = 0;
        int value = 0;
        bool operator== (const Command&) const = default;
    };

    struct Inputs
    {
        int consoleType = 0;
        int button = -1;
        juce::uint8 mixOnRegister = 0;      // the mix page's copy of register 10
        juce::uint8 lockRegister = 0;       // register 20
        juce::uint8 levelMatchRegister = 0; // register 26
        juce::uint8 globalMode = 0;         // register-image slot 26: 0, 1, 2, 4 or 8
        juce::uint8 connectionFlags = 0;
        juce::uint8 dawMode = 0;
        bool automationOn = false;
    };

    struct Result
    {
        std::vector<Command> commands;
        bool mixOnState = false;   // the mix on/off command of a running mix instead
    };

    inline constexpr juce::uint8 allLinksUp = 15;
    inline constexpr juce::uint8 interfaceUp = 3;
    inline constexpr juce::uint8 dawModeWithoutPlugin = 4;

    /** Whether gated buttons may send: everything up, or in the DAW mode that
        runs without the plug-in, the interface connected and announced. */
    bool gateOpen (juce::uint8 connectionFlags, juce::uint8 dawMode) noexcept;

    Result forButton (const Inputs&);
}
