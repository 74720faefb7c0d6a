/*
 * Stores a signal's listeners in reusable slots and copies them to a per-thread stack for the
 * length of an invocation. Removing a listener empties its slot and records the index, and adding
 * fills the slot recorded last. Snapshots nest on the shared stack, so they must end in the
 * reverse order of their creation.
 */
#include "platform/core/signal.h"

#include <algorithm>

namespace Platform
{
namespace
{

thread_local std::vector<CallbackBase> snapshotStack;

} // namespace

bool SignalBase::IsEmpty() const
{
    return std::ranges::none_of(listeners, [](const CallbackBase& listener) { return static_cast<bool>(listener); });
}

void SignalBase::RemoveAllListeners()
{
    freeSlots.clear();
    // A listener's captures may reach back into this signal when they are destroyed.
    const auto removed = std::exchange(listeners, {});
}

bool SignalBase::Add(const CallbackBase& listener)
{
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
    {
        return false;
    }

    // Slots whose owner is gone still hold a target, so they are reclaimed here before a place is
    // chosen.
    for (std::size_t slot = 0; slot < listeners.size(); ++slot)
    {
        if (listeners[slot].target && !listeners[slot])
        {
            Free(slot);
        }
    }
    if (freeSlots.empty())
    {
        listeners.push_back(listener);
    }
    else
    {
        listeners[freeSlots.back()] = listener;
        freeSlots.pop_back();
    }
    return true;
}

bool SignalBase::Remove(const CallbackBase& listener, bool)
{
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (!listener.target || found == listeners.end())
    {
        return false;
    }
    Free(static_cast<std::size_t>(found - listeners.begin()));
    return true;
}

void SignalBase::RemoveListenersOf(const Object* owner)
{
    for (std::size_t slot = 0; slot < listeners.size(); ++slot)
    {
        if (listeners[slot] && listeners[slot].Owner() == owner)
        {
            // A copy is passed because removal empties the very slot that the reference would
            // name.
            Remove(CallbackBase(listeners[slot]), true);
        }
    }
}

void SignalBase::AppendListeners(std::vector<CallbackBase>& list) const
{
    for (const CallbackBase& listener : listeners)
    {
        if (listener.target)
        {
            list.push_back(listener);
        }
    }
}

void SignalBase::Free(std::size_t slot)
{
    // The old listener is held until the function ends, so whatever its destruction triggers finds
    // both lists already updated.
    const CallbackBase removed = std::exchange(listeners[slot], {});
    freeSlots.push_back(slot);
    // Once no slot is in use, both lists restart empty, and later listeners line up in order of
    // addition again.
    if (freeSlots.size() == listeners.size())
    {
        listeners.clear();
        freeSlots.clear();
    }
}

// Positions are kept instead of pointers, because a nested snapshot may grow the stack and move
// its elements.
SignalBase::Snapshot::Snapshot(const SignalBase& signal) : begin(snapshotStack.size()), next(begin)
{
    signal.AppendListeners(snapshotStack);
    end = snapshotStack.size();
}

SignalBase::Snapshot::~Snapshot()
{
    // One by one: releasing a listener may run a destructor that invokes another signal.
    while (snapshotStack.size() > begin)
    {
        const CallbackBase released = std::move(snapshotStack.back());
        snapshotStack.pop_back();
    }
}

const CallbackBase* SignalBase::Snapshot::Next()
{
    return next < end ? &snapshotStack[next++] : nullptr;
}

} // namespace Platform
