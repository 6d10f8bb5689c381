/*
 * Turns one queue entry into the three-byte messages the interface expects, each encoder filling a
 * fresh Messages value that the drain sends in order. Every field the wire carries unmasked is
 * first checked by fits, and any failure returns an empty set, so the whole entry is dropped.
 * Fields that are masked before sending need no check.
 */
#include "core/MidiOutMessages.h"

namespace MidiOutMessages
{
namespace
{
// A data byte is 0..7F; 0x80 already fails, since it would read as a status byte.
constexpr bool fits (uint32_t v) noexcept { return v <= maxDataByte; }

// Writes one register in the order register, index, value high, value low. Each caller has already
// checked or masked every value it passes.
void addRegisterQuadruple (Messages& m, uint32_t reg, uint32_t index, uint32_t high, uint32_t low)
{
    m.add (controllerStatus, ccRegister, (uint8_t) reg);
    m.add (controllerStatus, ccIndex, (uint8_t) index);
    m.add (controllerStatus, ccValueHigh, (uint8_t) high);
    m.add (controllerStatus, ccValueLow, (uint8_t) low);
}
} // namespace

Messages directPosition (const MidiOutEntry& e, uint8_t faderAddress)
{
    Messages m;
    if (! fits (faderAddress))
        return m;

    // The 10-bit position splits into 3 high bits in the note-on and 7 low bits in the note-off.
    // For example, 300 gives 2 and 44, so with cut set the pair is 98 00 2A, 88 a 2C.
    const uint32_t position = e.f1 & 0x3ff;
    m.add (noteOnStatus, 0, (uint8_t) (directPositionFlag | ((e.f2 & 1) ? cutFlag : 0) | (position >> 7)));
    m.add (noteOffStatus, faderAddress, (uint8_t) (position & 0x7f));
    return m;
}

Messages motorTarget (const MidiOutEntry& e, bool automationOn)
{
    Messages m;
    if (! fits (e.f0))
        return m;

    const uint32_t position = e.f1 & 0x3ff;
    // The note number is the kind (f3 & 3). queueMotorTarget always stores 1, which gives 98 01 v.
    m.add (noteOnStatus, (uint8_t) (e.f3 & 3),
           (uint8_t) ((position >> 7) | ((e.f2 & 1) ? cutFlag : 0) | (automationOn ? mixOnFlag : 0)));
    m.add (noteOffStatus, (uint8_t) e.f0, (uint8_t) (position & 0x7f));
    return m;
}

Messages channelRegister (const MidiOutEntry& e)
{
    Messages m;
    if (! fits (e.f0))
        return m;

    m.add (controllerStatus, ccRegister, perFaderRegister);
    m.add (controllerStatus, ccIndex, (uint8_t) e.f0);
    m.add (controllerStatus, ccValueHigh, (uint8_t) (e.f1 & 0x7f));
    return m;
}

Messages command (const MidiOutEntry& e)
{
    Messages m;
    if (fits (e.f0) && fits (e.f1) && fits (e.f2) && fits (e.f3))
        addRegisterQuadruple (m, e.f0, e.f1, e.f2, e.f3);
    return m;
}

Messages bank (const MidiOutEntry& e)
{
    Messages m;

    // An index that is negative as int32 also takes the single-controller path. For example, the
    // keep-alive (99, FFFFFFFF, 127) becomes B1 63 7F.
    if (e.f1 == plainControllerIndex || (int32_t) e.f1 < 0)
    {
        if (fits (e.f0) && fits (e.f2))
            m.add (controllerStatus, (uint8_t) e.f0, (uint8_t) e.f2);
        return m;
    }

    if (fits (e.f0) && fits (e.f1))
        addRegisterQuadruple (m, e.f0, e.f1, e.f2 >= 0x80 ? 0x40u : 0x00u, e.f2 & 0x7f);
    return m;
}

Messages plainController (const MidiOutEntry& e)
{
    Messages m;
    if (fits (e.f0) && fits (e.f2))
        m.add (controllerStatus, (uint8_t) e.f0, (uint8_t) e.f2);
    return m;
}

Messages firmware (const MidiOutEntry& e)
{
    Messages m;
    if (fits (e.f0) && fits (e.f1))
        addRegisterQuadruple (m, e.f0, e.f1, e.f2 & 0x7f, e.f3 & 0x7f);
    return m;
}
} // namespace MidiOutMessages
