/*
 * Checks MixButtonCommands::forButton, which maps a console type and button index to a list of
 * (command, value) pairs plus a mixOnState flag. The mapping also depends on the global mode, the
 * connection flags and the DAW mode. Every case is built by inputs() with the same fixed register
 * values, so those values can be recognised in the expected output. The table test runs with
 * automation off. The second test turns automation on for the mix button.
 */
#include <gtest/gtest.h>
#include "core/MixButtonCommands.h"

// The mix button bar's commands by console type, global mode and link state.
namespace
{
using MixButtonCommands::Command;
using Commands = std::vector<Command>;

// flags fills connectionFlags. In these cases, gated buttons act with 15 but not with 3, 7 or 11.
// With dawMode 4, flags of 3 are enough, but 0 still blocks.
struct Case
{
    int type, button;
    juce::uint8 globalMode, flags, dawMode;
    Commands expected;
};

// The fixed registers show up as values. Button 0 sends (32, 0x41), which is mixOnRegister. Type 0
// button 3 sends (41, 0x30), which is lockRegister. Type 0 button 6 sends (33, 7), which is
// levelMatchRegister. automationOn keeps its default.
MixButtonCommands::Inputs inputs (const Case& c)
{
    MixButtonCommands::Inputs in;
    in.consoleType = c.type;
    in.button = c.button;
    in.mixOnRegister = 0x41;
    in.lockRegister = 0x30;
    in.levelMatchRegister = 7;
    in.globalMode = c.globalMode;
    in.connectionFlags = c.flags;
    in.dawMode = c.dawMode;
    return in;
}

// Prints the pairs that were produced, so a failing case shows what came back.
juce::String show (const Commands& commands)
{
    juce::String s;
    for (auto& c : commands)
        s << "(" << c.command << ", " << c.value << ") ";
    return s;
}
} // namespace

TEST (MixButtonCommands, ByConsoleTypeGlobalModeAndLinkState)
{
    // For the type 2 mode buttons, the global mode picks the first command. Button 4 with mode 1
    // sends (38, 0) to clear its own mode and then the follow-up (38, 65). With mode 0 it sends
    // (38, 1) to set the mode, then (38, 65). With mode 4, another mode, it sends only the
    // follow-up. Type 3 follows the same toggle but has no follow-up: its button 4 with mode 2
    // sends nothing.
    const Case cases[] = {
        // Types 0 and 1: everything behind the link gate.
        { 0, 0, 0, 15, 0, { { 32, 0x41 } } },
        { 1, 1, 0, 15, 0, { { 41, 3 } } },
        { 0, 2, 0, 15, 0, { { 41, 0x32 } } },
        { 0, 3, 0, 15, 0, { { 41, 0x30 } } },
        { 0, 4, 0, 15, 0, { { 34, 5 } } },
        { 0, 5, 0, 15, 0, { { 34, 6 } } },
        { 0, 6, 0, 15, 0, { { 33, 7 } } },
        { 0, 7, 0, 15, 0, { { 0, 0 } } },
        { 0, 8, 0, 15, 0, { { 123, 18 } } },
        { 0, 9, 0, 15, 0, { { 123, 16 } } },
        { 0, 10, 0, 15, 0, { { 34, 3 } } },
        { 0, 11, 0, 15, 0, { { 34, 4 } } },
        { 1, 12, 0, 15, 0, { { 96, 0 } } },
        { 1, 13, 0, 15, 0, { { 96, 1 } } },
        { 1, 14, 0, 15, 0, { { 96, 2 } } },
        { 1, 15, 0, 15, 0, { { 96, 3 } } },
        { 0, 16, 0, 15, 0, { { 34, 1 } } },
        { 0, 17, 0, 15, 0, { { 34, 2 } } },
        { 0, 18, 0, 15, 0, { { 0, 0 } } },
        { 0, 4, 0, 3, 0, {} },              // plug-in not linked
        { 0, 4, 0, 0, 4, {} },              // DAW mode 4 without the interface
        { 0, 4, 0, 3, 4, { { 34, 5 } } },   // DAW mode 4: the interface is enough
        { 0, -1, 0, 15, 0, {} },

        // Type 2: never gated; mode buttons toggle, then the follow-up.
        { 2, 0, 0, 0, 0, { { 32, 0x41 } } },
        { 2, 1, 0, 0, 0, { { 41, 3 } } },
        { 2, 2, 0, 15, 0, {} },
        { 2, 4, 1, 0, 0, { { 38, 0 }, { 38, 65 } } },
        { 2, 4, 0, 0, 0, { { 38, 1 }, { 38, 65 } } },
        { 2, 4, 4, 0, 0, { { 38, 65 } } },
        { 2, 5, 2, 0, 0, { { 38, 0 }, { 38, 66 } } },
        { 2, 5, 0, 0, 0, { { 38, 2 }, { 38, 66 } } },
        { 2, 6, 0, 0, 0, { { 44, 1 } } },
        { 2, 10, 0, 0, 0, { { 38, 16 } } },
        { 2, 11, 0, 0, 0, { { 38, 32 } } },
        { 2, 12, 0, 0, 0, { { 96, 0 } } },
        { 2, 13, 0, 0, 0, { { 96, 1 } } },
        { 2, 16, 4, 0, 0, { { 38, 0 }, { 38, 65 } } },
        { 2, 16, 0, 0, 0, { { 38, 4 }, { 38, 65 } } },
        { 2, 17, 8, 0, 0, { { 38, 0 }, { 38, 66 } } },
        { 2, 17, 1, 0, 0, { { 38, 66 } } },
        { 2, 18, 0, 15, 0, {} },

        // Type 3: mode buttons ungated, the rest gated.
        { 3, 0, 0, 15, 0, { { 32, 0x41 } } },
        { 3, 0, 0, 3, 0, {} },
        { 3, 1, 0, 0, 0, { { 67, 3 } } },
        { 3, 2, 0, 0, 0, { { 38, 16 } } },
        { 3, 3, 0, 15, 0, { { 38, 32 } } },
        { 3, 3, 0, 3, 0, {} },
        { 3, 4, 0, 3, 0, { { 38, 1 } } },
        { 3, 4, 1, 3, 0, { { 38, 0 } } },
        { 3, 4, 2, 15, 0, {} },
        { 3, 5, 0, 0, 0, { { 38, 2 } } },
        { 3, 6, 0, 15, 0, { { 96, 0 } } },
        { 3, 9, 0, 15, 0, { { 96, 3 } } },
        { 3, 10, 4, 0, 0, { { 38, 0 } } },
        { 3, 11, 0, 0, 0, { { 38, 8 } } },
        { 3, 12, 0, 15, 0, { { 34, 1 } } },
        { 3, 17, 0, 15, 0, { { 34, 6 } } },
        { 3, 17, 0, 7, 0, {} },
        { 3, 20, 0, 15, 0, { { 0, 0 } } },

        // Types 4 to 6.
        { 5, 0, 0, 15, 0, { { 32, 0x41 } } },
        { 4, 4, 0, 0, 0, { { 38, 1 } } },
        { 6, 5, 2, 0, 0, { { 38, 0 } } },
        { 5, 6, 0, 15, 0, { { 96, 0 } } },
        { 5, 7, 0, 15, 0, { { 96, 1 } } },
        { 5, 12, 0, 15, 0, { { 96, 3 } } },
        { 5, 13, 0, 15, 0, { { 96, 2 } } },
        { 5, 13, 0, 11, 0, {} },
        { 4, 10, 0, 0, 0, { { 38, 16 } } },
        { 4, 11, 0, 0, 0, { { 38, 32 } } },
        { 6, 16, 0, 0, 0, { { 38, 4 } } },
        { 6, 17, 8, 0, 0, { { 38, 0 } } },
        { 4, 1, 0, 15, 0, {} },
        { 4, 14, 0, 15, 0, {} },
        { 6, 18, 0, 15, 0, { { 0, 0 } } },

        // Unknown types do nothing.
        { 7, 0, 0, 15, 0, {} },
        { -1, 4, 0, 15, 0, {} },
    };

    for (const auto& c : cases)
    {
        const auto result = MixButtonCommands::forButton (inputs (c));
        EXPECT_EQ (result.commands, c.expected)
            << "type " << c.type << " button " << c.button << " mode " << (int) c.globalMode << " flags "
            << (int) c.flags << " daw " << (int) c.dawMode << ": got " << show (result.commands);
        // Automation is never turned on in this table, so no case reports mixOnState.
        EXPECT_FALSE (result.mixOnState);
    }
}

TEST (MixButtonCommands, MixButtonOfARunningMixSwitchesItOffWhateverTheLink)
{
    for (int type : { 0, 1 })
    {
        // Flags 0 with DAW mode 4 would close the link gate (see "DAW mode 4 without the
        // interface"). For types 0 and 1 the result shows that the mix button of a running mix
        // ignores that gate: it sends no commands and reports mixOnState.
        auto in = inputs ({ type, 0, 0, 0, 4, {} });
        in.automationOn = true;
        const auto result = MixButtonCommands::forButton (in);
        EXPECT_TRUE (result.mixOnState);
        EXPECT_TRUE (result.commands.empty());
    }

    // Other types send the mix register as for a stopped mix.
    auto in = inputs ({ 2, 0, 0, 0, 0, {} });
    in.automationOn = true;
    EXPECT_FALSE (MixButtonCommands::forButton (in).mixOnState);
}
