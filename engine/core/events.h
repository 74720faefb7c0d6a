#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/signal.h"

#include <cstddef>
#include <mutex>
#include <string_view>

namespace OrvelEngine
{
namespace Events
{

/// Writes "<event class>: <message> <listener's owner> <function>".
void LogListenerError(const SignalBase& event, std::size_t argumentCount, std::string_view message,
                      const CallbackBase& listener);

/// A `Signal` that logs an error when a listener is added twice, or removed without having been added.
/// Main thread only. Scripts reach it as a property of its holder: `.Property("OnChanged", &Foo::OnChanged)`.
///
/// To react to listeners coming and going, override `Add`, `Remove` and `RemoveAllListeners`.
template <class... Args>
class OrvelEvent : public Signal<Args...>
{
public:
    bool Add(const CallbackBase& listener) override
    {
        const bool added = Insert(listener);
        if (!added)
        {
            LogListenerError(*this, sizeof...(Args), "Can't add listener", listener);
        }
        return added;
    }

    bool Remove(const CallbackBase& listener, bool skipCheck) override
    {
        const bool removed = Erase(listener);
        if (!removed && !skipCheck)
        {
            LogListenerError(*this, sizeof...(Args), "Can't remove listener", listener);
        }
        return removed;
    }

protected:
    virtual bool Insert(const CallbackBase& listener) { return SignalBase::Add(listener); }
    virtual bool Erase(const CallbackBase& listener) { return SignalBase::Remove(listener, true); }
};

/// An event that any number of threads may invoke at once. A call that has begun on another thread can outlast
/// the listener's removal, and owners are not tracked across threads: a listener must hold what it uses.
template <class... Args>
class OrvelEventThreadSafe final : public OrvelEvent<Args...>
{
public:
    void RemoveAllListeners() override
    {
        const std::lock_guard lock(mutex);
        SignalBase::RemoveAllListeners();
    }

private:
    bool Insert(const CallbackBase& listener) override
    {
        const std::lock_guard lock(mutex);
        return OrvelEvent<Args...>::Insert(listener);
    }

    bool Erase(const CallbackBase& listener) override
    {
        const std::lock_guard lock(mutex);
        return OrvelEvent<Args...>::Erase(listener);
    }

    void AppendListeners(std::vector<CallbackBase>& list) const override
    {
        const std::lock_guard lock(mutex);
        SignalBase::AppendListeners(list);
    }

    mutable std::mutex mutex;
};

/// An event as its users see it, whichever variant it is.
template <class... Args>
using IOrvelEvent = OrvelEvent<Args...>;

} // namespace Events

using Events::IOrvelEvent;
using Events::OrvelEvent;
using Events::OrvelEventThreadSafe;

} // namespace OrvelEngine
