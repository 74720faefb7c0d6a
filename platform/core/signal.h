#pragma once

#include "platform/core/callback.h"
#include "platform/core/guarded.h"

#include <vector>

namespace Platform
{

/// The listener list of a Signal. Listeners keep their order of addition, except that a new one takes the place that
/// was freed last. A listener whose owner is gone counts as removed.
class SignalBase : public virtual Object
{
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    bool IsEmpty() const;
    virtual void RemoveAllListeners();

    /// False, with nothing changed, when the listener is empty or an equal one is there.
    virtual bool Add(const CallbackBase& listener);
    /// False when no equal listener is there. A subclass that reports this stays quiet with `skipCheck`.
    virtual bool Remove(const CallbackBase& listener, bool skipCheck);
    /// Removes every listener of one owner.
    void RemoveListenersOf(const Object* owner);

protected:
    /// The listeners as they stood when an invocation began. It lives on a per-thread stack, so an invocation
    /// allocates nothing once warm, may nest, and survives the signal's own destruction.
    class Snapshot
    {
    public:
        explicit Snapshot(const SignalBase& signal);
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        /// The next listener, or null after the last. Valid until that listener has been entered.
        const CallbackBase* Next();

    private:
        std::size_t begin;
        std::size_t next;
        std::size_t end;
    };

    /// Appends the listeners in order. A subclass that is invoked from several threads locks around it.
    virtual void AppendListeners(std::vector<CallbackBase>& list) const;

private:
    void Free(std::size_t slot);

    std::vector<CallbackBase> listeners;
    std::vector<std::size_t> freeSlots;
};

/// An event with listeners. An invocation calls those that were there when it began; an exception from one of them
/// ends it and reaches the invoker. A signal described as a property gives scripts AddListener and RemoveListener.
template <class... Args>
class Signal : public SignalBase
{
public:
    using Listener = Callback<void(Args...)>;

    void AddListener(const Listener& listener) { Add(listener); }
    void RemoveListener(const Listener& listener, bool skipCheck = false) { Remove(listener, skipCheck); }

    /// `function` is a member function of `owner`, or a lambda that uses it.
    template <class T, class F>
    void AddListener(T* owner, F function)
    {
        Add(Listener(owner, std::move(function)));
    }

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(T* owner, Method method, bool skipCheck = false)
    {
        Remove(Listener(owner, method), skipCheck);
    }

    void Invoke(Args... args) const
    {
        Snapshot snapshot(*this);
        while (const CallbackBase* listener = snapshot.Next())
        {
            Listener::Call(*listener, args...);
        }
    }

    /// Like Invoke, but logs a listener's exception and goes on with the next listener.
    void InvokeGuarded(Args... args) const
    {
        Snapshot snapshot(*this);
        while (const CallbackBase* listener = snapshot.Next())
        {
            Guarded([&] { Listener::Call(*listener, args...); });
        }
    }
};

} // namespace Platform
