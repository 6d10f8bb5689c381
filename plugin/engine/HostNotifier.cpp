/*
 * Routes the engine's parameter writes and gestures to the host. Where tellsAtOnce holds, they go
 * out directly; otherwise the value is set silently and queued. Each parameter has up to backlog
 * waiting values. handOver, on the engine thread, moves the oldest into a one-value atomic slot
 * once that slot is empty. deliver, on the audio thread, empties the slots and notifies listeners.
 * handedOverCount tracks the full slots so deliver can skip the scan.
 */
#include "engine/HostNotifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// NaN marks an empty hand-over slot.
constexpr float empty = std::numeric_limits<float>::quiet_NaN();
}

HostNotifier::HostNotifier (juce::AudioProcessor& processor, bool anyThreadWillDo)
    : anyThread (anyThreadWillDo),
      parameters (processor.getParameters()),
      waiting ((size_t) parameters.size()),
      waitingCount ((size_t) parameters.size(), 0),
      gestureOpenAtHost ((size_t) parameters.size(), 0),
      handedOver ((size_t) parameters.size())
{
    // The engine's writes never allocate: one waiting entry per parameter at most.
    waitingIndices.reserve ((size_t) parameters.size());

    for (auto& slot : handedOver)
        slot.store (empty, std::memory_order_relaxed);
}

bool HostNotifier::onHostThread()
{
    // Threads the plug-in starts (JUCE's own message thread among them) are
    // juce::Threads; the host's threads are not. Asked once per thread.
    static thread_local const bool hostThread = juce::Thread::getCurrentThread() == nullptr;
    return hostThread;
}

void HostNotifier::write (juce::AudioProcessorParameter& parameter, float value)
{
    const int index = parameter.getParameterIndex();

    if (tellsAtOnce())
    {
        // Whatever still waits from a thread of the plug-in's is older than this.
        takeBack (index);
        parameter.setValueNotifyingHost (value);
        return;
    }

    parameter.setValue (value);

    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return;

    const auto i = (size_t) index;
    auto& count = waitingCount[i];

    // A count of zero means the index is not listed yet, so each index appears at most once.
    if (count == 0)
        waitingIndices.push_back (index);

    // With the backlog full the newest replaces the last: with a, b, c waiting, d leaves a, b, d.
    if (count < backlog)
        waiting[i][count++] = value;
    else
        waiting[i][backlog - 1] = value;

    handOver();
}

void HostNotifier::beginGesture (juce::AudioProcessorParameter& parameter)
{
    auto* open = gestureOpen (parameter);

    // Off a host thread the begin is dropped and the flag stays 0, so endGesture drops the
    // matching end as well.
    if (open != nullptr && *open == 0 && tellsAtOnce())
    {
        parameter.beginChangeGesture();
        *open = 1;
    }
}

void HostNotifier::endGesture (juce::AudioProcessorParameter& parameter)
{
    // Only a gesture the host saw begin is ended, and only where it can hear it.
    auto* open = gestureOpen (parameter);

    if (open != nullptr && *open != 0 && tellsAtOnce())
    {
        parameter.endChangeGesture();
        *open = 0;
    }
}

std::uint8_t* HostNotifier::gestureOpen (const juce::AudioProcessorParameter& parameter)
{
    const int index = parameter.getParameterIndex();
    return juce::isPositiveAndBelow (index, parameters.size()) ? &gestureOpenAtHost[(size_t) index] : nullptr;
}

void HostNotifier::handOver()
{
    for (size_t k = 0; k < waitingIndices.size();)
    {
        const auto i = (size_t) waitingIndices[k];

        // Only an empty slot takes a value, so the audio thread gets at most one value per
        // parameter per delivery.
        if (std::isnan (handedOver[i].load (std::memory_order_acquire)))
        {
            handedOver[i].store (waiting[i][0], std::memory_order_release);
            handedOverCount.fetch_add (1, std::memory_order_acq_rel);
            // The rotate moves the next waiting value to the front; the sent one lands past count
            // and is ignored.
            std::rotate (waiting[i].begin(), waiting[i].begin() + 1, waiting[i].end());
            --waitingCount[i];
        }

        if (waitingCount[i] == 0)
        {
            // Swap-remove without advancing k, so the index moved into place is still visited.
            waitingIndices[k] = waitingIndices.back();
            waitingIndices.pop_back();
        }
        else
        {
            ++k;
        }
    }
}

void HostNotifier::takeBack (int index)
{
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return;

    const auto i = (size_t) index;

    if (waitingCount[i] != 0)
    {
        waitingCount[i] = 0;
        const auto found = std::find (waitingIndices.begin(), waitingIndices.end(), index);
        if (found != waitingIndices.end())
            waitingIndices.erase (found);
    }

    // Empties the hand-over slot too, dropping the count only when the slot held a value.
    if (! std::isnan (handedOver[i].exchange (empty, std::memory_order_acq_rel)))
        handedOverCount.fetch_sub (1, std::memory_order_acq_rel);
}

void HostNotifier::deliver()
{
    if (handedOverCount.load (std::memory_order_acquire) <= 0)
        return;

    for (size_t i = 0; i < handedOver.size(); ++i)
    {
        if (std::isnan (handedOver[i].load (std::memory_order_relaxed)))
            continue;

        // The relaxed load only skips empty slots; the exchange claims the value, and NaN here
        // means takeBack emptied the slot in between.
        const float value = handedOver[i].exchange (empty, std::memory_order_acq_rel);
        if (std::isnan (value))
            continue;

        handedOverCount.fetch_sub (1, std::memory_order_acq_rel);

        // Off JUCE's message thread the wrapper keeps the value for this
        // block's output parameter changes.
        parameters.getUnchecked ((int) i)->sendValueChangedMessageToListeners (value);
    }
}
