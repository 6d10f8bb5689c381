/*
 * Maps one mix-page button click to a list of command/value pairs, chosen by console type.
 * forButton first works out whether the gate is open, then hands the inputs to the console type's
 * switch, which fills a Builder. Gated entries are added only while the gate is open, plain add
 * entries always. Global mode toggles depend on the current mode, and a click in automation mode
 * can return the mix-on flag instead of commands.
 */
#include "core/MixButtonCommands.h"

namespace MixButtonCommands
{
namespace
{
constexpr int globalModeCommand = 38;
constexpr int lockCommand = 41;
constexpr int allModesCommand = 96;

struct Builder
{
    Result result;
    // The gate is set once per click by forButton before any switch runs.
    bool gate = false;

    void add (int c, int v) { result.commands.push_back ({ c, v }); }
    void gated (int c, int v) { if (gate) add (c, v); }

    /** A global mode button of types 3 to 6: from no mode its code, from its own mode 0. */
    void toggleMode (juce::uint8 mode, int code)
    {
        // For example, code 2 gives (38,2) from mode 0 and (38,0) from mode 2; from mode 4 it adds
        // nothing.
        if (mode == 0)
            add (globalModeCommand, code);
        else if (mode == code)
            add (globalModeCommand, 0);
    }

    /** Type 2 sends the toggle as above, then always the follow-up. */
    void toggleModeThen (juce::uint8 mode, int code, int followUp)
    {
        toggleMode (mode, code);
        // The follow-up is added even when toggleMode added nothing because another mode was
        // active.
        add (globalModeCommand, followUp);
    }
};

void classicButtons (const Inputs& in, Builder& b)
{
    const int i = in.button;
    const int r20 = in.lockRegister;

    // A click on button 0 while automation runs yields no commands, only mixOnState, whether the
    // gate is open or not.
    if (i == 0 && in.automationOn)
    {
        b.result.mixOnState = true;
        return;
    }

    switch (i)
    {
        case 0:  b.gated (32, in.mixOnRegister); break;
        // Sends the register's upper nibble with bit 0 set; for example 0x35 gives 0x03 | 1 = 3.
        case 1:  b.gated (lockCommand, (r20 >> 4) | 1); break;
        case 2:  b.gated (lockCommand, r20 | 2); break;
        case 3:  b.gated (lockCommand, r20); break;
        case 4:  b.gated (34, 5); break;
        case 5:  b.gated (34, 6); break;
        case 6:  b.gated (33, in.levelMatchRegister); break;
        case 8:  b.gated (123, 18); break;
        case 9:  b.gated (123, 16); break;
        case 10: b.gated (34, 3); break;
        case 11: b.gated (34, 4); break;
        // Buttons 12 to 15 send values 0 to 3.
        case 12: case 13: case 14: case 15: b.gated (allModesCommand, i - 12); break;
        case 16: b.gated (34, 1); break;
        case 17: b.gated (34, 2); break;
        // Unlisted buttons still queue a (0,0) command when the gate is open.
        default: b.gated (0, 0); break;   // 7 and 18 upward
    }
}

void flyingFaderButtons (const Inputs& in, Builder& b)
{
    const int i = in.button;
    const auto s = in.globalMode;

    // Every case for this console type uses add, so it sends without regard to the gate.
    switch (i)
    {
        case 0:  b.add (32, in.mixOnRegister); break;
        case 1:  b.add (lockCommand, (in.lockRegister >> 4) | 1); break;
        case 4:  b.toggleModeThen (s, 1, 65); break;
        case 5:  b.toggleModeThen (s, 2, 66); break;
        case 6:  b.add (44, 1); break;
        case 10: b.add (globalModeCommand, 16); break;
        case 11: b.add (globalModeCommand, 32); break;
        case 12: case 13: case 14: case 15: b.add (allModesCommand, i - 12); break;
        case 16: b.toggleModeThen (s, 4, 65); break;
        case 17: b.toggleModeThen (s, 8, 66); break;
        default: break;
    }
}

void type3Buttons (const Inputs& in, Builder& b)
{
    const int i = in.button;
    const auto s = in.globalMode;

    switch (i)
    {
        case 0:  b.gated (32, in.mixOnRegister); break;
        // This button and the next one send even when the gate is closed.
        case 1:  b.add (67, 3); break;
        case 2:  b.add (globalModeCommand, 16); break;
        case 3:  b.gated (globalModeCommand, 32); break;
        case 4:  b.toggleMode (s, 1); break;
        case 5:  b.toggleMode (s, 2); break;
        case 6: case 7: case 8: case 9: b.gated (allModesCommand, i - 6); break;
        case 10: b.toggleMode (s, 4); break;
        case 11: b.toggleMode (s, 8); break;
        // Buttons 12 to 17 send values 1 to 6.
        case 12: case 13: case 14: case 15: case 16: case 17: b.gated (34, i - 11); break;
        default: b.gated (0, 0); break;   // 18 upward
    }
}

void laterTypeButtons (const Inputs& in, Builder& b)
{
    const int i = in.button;
    const auto s = in.globalMode;

    switch (i)
    {
        case 0:  b.gated (32, in.mixOnRegister); break;
        case 4:  b.toggleMode (s, 1); break;
        case 5:  b.toggleMode (s, 2); break;
        case 6:  b.gated (allModesCommand, 0); break;
        case 7:  b.gated (allModesCommand, 1); break;
        case 10: b.add (globalModeCommand, 16); break;
        case 11: b.add (globalModeCommand, 32); break;
        case 12: b.gated (allModesCommand, 3); break;
        case 13: b.gated (allModesCommand, 2); break;
        case 16: b.toggleMode (s, 4); break;
        case 17: b.toggleMode (s, 8); break;
        // These buttons send nothing even with the gate open, unlike buttons 18 and up, which send
        // (0,0).
        case 1: case 2: case 3: case 8: case 9: case 14: case 15: break;
        default: b.gated (0, 0); break;   // 18 upward
    }
}
} // namespace

// For example, flags 7 in mode 4 give 7 & 3 = 3, so the gate is open; in any other mode 7 is not
// 15, so it is closed.
bool gateOpen (juce::uint8 connectionFlags, juce::uint8 dawMode) noexcept
{
    // Without the plug-in the link bits never rise, so that mode only asks
    // for the interface; otherwise the whole link must be up.
    if (dawMode == dawModeWithoutPlugin)
        return (connectionFlags & interfaceUp) == interfaceUp;
    return connectionFlags == allLinksUp;
}

Result forButton (const Inputs& in)
{
    Builder b;
    b.gate = gateOpen (in.connectionFlags, in.dawMode);

    // A negative button still gets the gate computed but returns an empty result.
    if (in.button < 0)
        return b.result;

    switch (in.consoleType)
    {
        case 0: case 1:         classicButtons (in, b); break;
        case 2:                 flyingFaderButtons (in, b); break;
        case 3:                 type3Buttons (in, b); break;
        case 4: case 5: case 6: laterTypeButtons (in, b); break;
        // Unknown console types produce an empty result.
        default: break;
    }
    return b.result;
}
} // namespace MixButtonCommands
