#pragma once

#include "engine/LinkPipes.h"
#include <atomic>
#include <cstdint>

/** The link's states; 3 is the running link. */
enum class ConnectionState : int
{
    notLinked = 0,
    consoleDataOpen = 1,
    allPipesOpen = 2,
    running = 3
};

/** Work the high-resolution tick owes to one position of its 30-slot cycle. */
enum class CycleSlot
{
    none,
    link,              // slot 0 (the link pass itself runs inside the state machine)
    controlRegister,   // slot 7: at most one control-register message
    consoleToDaw       // slots 15 and 29: console changes, DAW read-back, fader-data send
};

/** What a link pass asks of its caller. */
struct LinkPassResult
{
    bool queueHello = false;      // the pass entered the running state
    bool writeFaderMap = false;   // first running pass
    bool dropped = false;         // silence dropped the link: run the link-lost handling
};

struct LinkTick
{
    CycleSlot slot = CycleSlot::none;
    bool passRan = false;
    LinkPassResult pass;
};

/** How the tick should treat the block it just took. */
struct ParseDecision
{
    bool parse = false;
    bool wordsEnabled = false;   // the first running pass has happened
    bool wholeBlock = false;     // apply everything, whatever the change flags say
};

/** The plug-in's side of the link: the 30-slot cycle of the 1 ms tick, a link
    pass on every 11th visit of slot 0 (330 ms), the climb 0 -> 1 -> 2 -> 3 and
    the drop after 26 consecutive silent passes. Driven by explicit tick calls;
    the pipes sit behind LinkPipes.

    Traffic restarts the silence count, so only an unbroken run of silent
    passes drops the link. Corvala's full resynchronisation reaches the plug-in
    while it is still climbing, so the first block parsed once the link runs is
    applied whole. */
class LinkStateMachine
{
public:
    explicit LinkStateMachine (LinkPipes& linkPipes) noexcept : pipes (linkPipes) {}

    /** The link part of initAll: connect the incoming pipe once and restart the
        counters; the connection state is kept. */
    void restart();

    /** One 1 ms tick: moves the cycle on and, on a due link slot, runs the pass. */
    LinkTick tick();

    /** The tick took a new block from the mailbox. */
    void noteMessageTaken() noexcept { messageSeen = true; }

    /** Whether (and how) to parse the block the tick holds; consumes the
        pending whole-block application when it says wholeBlock. A copy that
        never received a block (haveBlock false) is not applied whole. */
    ParseDecision decideParse (std::uint8_t changeFlags, bool haveBlock = true) noexcept;

    /** One link pass, as tick runs it on a due link slot. */
    LinkPassResult runLinkPass();

    ConnectionState state() const noexcept { return (ConnectionState) connectionState.load (std::memory_order_acquire); }
    bool isRunning() const noexcept        { return state() == ConnectionState::running; }
    bool blink() const noexcept            { return blinkState.load (std::memory_order_acquire); }
    int silentPasses() const noexcept      { return silenceCount; }
    bool isFirstRunPending() const noexcept { return firstRunPending; }
    bool isWholeBlockPending() const noexcept { return wholeBlockPending; }
    int cyclePosition() const noexcept     { return slotCounter; }
    /** The next link slot runs a pass (the others only count down). */
    bool passAtNextLinkSlot() const noexcept { return linkPassCountdown == 0; }

private:
    void setState (ConnectionState s) noexcept { connectionState.store ((int) s, std::memory_order_release); }

    LinkPipes& pipes;
    std::atomic<int> connectionState { (int) ConnectionState::notLinked };   // the editor reads it
    std::atomic<bool> blinkState { false };
    int silenceCount = 0;
    bool firstRunPending = true;
    bool wholeBlockPending = false;
    bool messageSeen = false;
    int slotCounter = LinkProtocol::cycleSlots;   // 30 has no slot: the first link slot is the 31st tick
    int linkPassCountdown = 0;
};
