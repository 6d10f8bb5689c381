/*
 * Drives the step machine under one lock. tick sends the message for an even step and moves to the
 * odd step after it; acknowledge and blockAccepted move an odd step on to the next even one.
 * prepare supplies the image that begin sends from its start. Only entriesDrained turns lastQueued
 * into done, and finishIfDone then returns the machine to idle.
 */
#include "core/FirmwareTransfer.h"

void FirmwareTransfer::prepare (juce::MemoryBlock newImage, juce::uint8 newLevel)
{
    const juce::ScopedLock sl (lock);
    image = std::move (newImage);
    // Example: a 600-byte image fills 3 blocks, and imageByte pads the last one with zeros.
    blocksTotal = blocksRemaining = blocksFor (image.getSize());
    level = newLevel;
}

bool FirmwareTransfer::begin (const Push& push)
{
    {
        const juce::ScopedLock sl (lock);
        if (image.getSize() == 0)
            return false;

        mode = 1;
        step = sendOpen;
        transferAddress = startAddress;
        imageOffset = 0;
        blockOffset = 0;
    }
    tick (push);
    return true;
}

void FirmwareTransfer::goIdle()
{
    // Takes no lock; each caller already holds it.
    blocksRemaining = 0;
    mode = 0;
    step = sendOpen;
}

void FirmwareTransfer::cancel()
{
    const juce::ScopedLock sl (lock);
    goIdle();
}

void FirmwareTransfer::close()
{
    const juce::ScopedLock sl (lock);
    goIdle();
    blocksTotal = 0;
    level = 0;
}

juce::uint8 FirmwareTransfer::imageByte (juce::int64 offset) const
{
    // The last block is padded with zeros: nothing past the image is read.
    if (offset < 0 || offset >= (juce::int64) image.getSize())
        return 0;
    return static_cast<const juce::uint8*> (image.getData())[offset];
}

void FirmwareTransfer::tick (const Push& push)
{
    const juce::ScopedLock sl (lock);
    if (mode == 0)
        return;

    auto send = [&push] (Message n, int high, int low)
    {
        push (parameterKind, n, (juce::uint32) high, (juce::uint32) low);
    };

    switch (step.load())
    {
        case sendOpen:        send (openMessage, 0, level); step = 1; break;
        case sendHeader:      send (blockHeader, 0, 0); step = 3; break;
        // The address goes out in 7-bit groups: the start address 0x15000 sends 5, then 32 and 0.
        case sendAddressHigh: send (addressHigh, 0, (transferAddress >> 14) & 0x7f); step = 5; break;
        case sendAddressLow:
            send (addressLow, (transferAddress >> 7) & 0x7f, transferAddress & 0x7f);
            blockOffset = 0;
            step = 7;
            break;
        case sendData:
            // Data stays on step 8 without waiting for an answer. Each tick sends four bytes, so a
            // 256-byte block takes 64 ticks and a 65th moves on to the block end.
            if (blockOffset < blockSize)
            {
                for (int k = 0; k < 4; ++k)
                {
                    const auto b = imageByte (imageOffset + blockOffset + k);
                    // Each byte is split into its top bit and its low seven bits: 200 goes out as
                    // 1 and 72.
                    send (dataByte, b >> 7, b & 0x7f);
                }
                blockOffset += 4;
            }
            else
            {
                imageOffset += blockSize;
                step = sendBlockEnd;
            }
            break;
        case sendBlockEnd:
            // Counted down when the block end is sent and floored at 0; progress() reads this
            // count.
            blocksRemaining = juce::jmax (0, blocksRemaining - 1);
            send (blockEnd, 0, 1);
            step = 11;
            break;
        case sendFirstClose:  send (firstClose, 0, level); step = 13; break;
        case sendSecondClose: send (secondClose, 0, 0); step = 15; break;
        // No acknowledgement case moves lastQueued on; only entriesDrained does.
        case sendLastClose:   send (lastClose, 0, 0); step = lastQueued; break;
        default: break;
    }
}

void FirmwareTransfer::acknowledge (int value)
{
    const juce::ScopedLock sl (lock);
    // A refusal sends the machine back to the open message at the next tick, leaving the image and
    // offsets as they are.
    if (value == 0)
    {
        step = sendOpen;
        return;
    }

    switch (step.load())
    {
        // After a refusal that came when every block was closed, the
        // reopened transfer goes straight to its closing messages instead of
        // announcing a block beyond the image.
        case 1:  step = blocksRemaining != 0 ? sendHeader : sendFirstClose; break;
        case 3:  step = sendAddressHigh; break;
        case 5:  step = sendAddressLow; break;
        case 7:  step = sendData; break;
        case 11: step = blocksRemaining != 0 ? sendHeader : sendFirstClose; break;
        case 13: step = sendSecondClose; break;
        case 15: step = sendLastClose; break;
        default: break;
    }
}

void FirmwareTransfer::blockAccepted()
{
    const juce::ScopedLock sl (lock);
    step = blocksRemaining != 0 ? sendHeader : sendFirstClose;
}

void FirmwareTransfer::entriesDrained()
{
    int expected = lastQueued;
    // Takes no lock. The atomic exchange turns lastQueued into done only when step is exactly that
    // value, and leaves any other step alone.
    step.compare_exchange_strong (expected, done);
}

bool FirmwareTransfer::finishIfDone()
{
    const juce::ScopedLock sl (lock);
    if (step != done)
        return false;
    goIdle();
    return true;
}

float FirmwareTransfer::progress() const
{
    const juce::ScopedLock sl (lock);
    if (blocksTotal <= 0)
        return 0.0f;
    // Example: 3 blocks with 1 remaining gives about 0.667.
    return (float) (blocksTotal - blocksRemaining) / (float) blocksTotal;
}

int FirmwareTransfer::getBlocksTotal() const { const juce::ScopedLock sl (lock); return blocksTotal; }
int FirmwareTransfer::getBlocksRemaining() const { const juce::ScopedLock sl (lock); return blocksRemaining; }
juce::uint8 FirmwareTransfer::getLevel() const { const juce::ScopedLock sl (lock); return level; }
