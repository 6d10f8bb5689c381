#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>

/** The step machine that sends a firmware image to the interface as
    parameter messages: open, then per 256-byte block a header, the start
    address, the data and a block end, then three closing messages. Even
    steps send, odd steps wait for the interface's acknowledgement.

    Runs on the high-resolution thread (tick, drain) and the message thread
    (requests, acknowledgements, finish); one lock guards the fields. */
class FirmwareTransfer
{
public:
    /** One queue entry (64, n, high, low) for the firmware queue. */
    using Push = std::function<void (juce::uint32 kind, juce::uint32 n, juce::uint32 high, juce::uint32 low)>;

    static constexpr int blockSize = 256;
    static constexpr int startAddress = 0x15000;
    static constexpr juce::uint32 parameterKind = 64;

    enum Message : juce::uint32
    {
        openMessage = 64, blockHeader = 65, addressHigh = 66, addressLow = 67, dataByte = 68,
        blockEnd = 69, firstClose = 70, secondClose = 71, lastClose = 72
    };

    enum Step : int
    {
        sendOpen = 0, sendHeader = 2, sendAddressHigh = 4, sendAddressLow = 6, sendData = 8,
        sendBlockEnd = 10, sendFirstClose = 12, sendSecondClose = 14, sendLastClose = 16,
        lastQueued = 17, done = 18
    };

    /** Takes a new image and level, as a transfer request does before it
        starts or cancels. An image that is empty is kept but cannot start. */
    void prepare (juce::MemoryBlock image, juce::uint8 level);

    /** Starts the prepared image; false (and nothing sent) for an empty image. */
    bool begin (const Push&);

    /** Stops a running transfer (blocks remaining 0, idle). */
    void cancel();

    /** Stops and forgets the transfer (blocks and level 0). */
    void close();

    /** One step of the machine. */
    void tick (const Push&);

    /** The interface's answer in register 64: 0 refuses, anything else acknowledges. */
    void acknowledge (int value);

    /** Register 65: the block was accepted. */
    void blockAccepted();

    /** The drain sent entries: the last closing message has gone. */
    void entriesDrained();

    /** When the transfer is done, goes idle and returns true. */
    bool finishIfDone();

    bool isRunning() const noexcept { return mode.load() != 0; }
    int currentStep() const noexcept { return step.load(); }
    float progress() const;

    int getBlocksTotal() const;
    int getBlocksRemaining() const;
    juce::uint8 getLevel() const;

    /** Number of blocks an image of the given size fills. */
    static int blocksFor (size_t imageSize) { return (int) ((imageSize + blockSize - 1) / blockSize); }

private:
    void goIdle();
    juce::uint8 imageByte (juce::int64 offset) const;

    mutable juce::CriticalSection lock;
    std::atomic<int> mode { 0 };
    std::atomic<int> step { sendOpen };
    juce::MemoryBlock image { (size_t) blockSize, true };
    int blocksTotal = 0, blocksRemaining = 0;
    int transferAddress = startAddress;
    juce::int64 imageOffset = 0, blockOffset = 0;
    juce::uint8 level = 0;
};
