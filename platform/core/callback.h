#pragma once

#include "platform/core/block_pool.h"
#include "platform/core/object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Platform
{

/// What every Callback has, whatever its signature: an owner and an identity.
class CallbackBase
{
public:
    /// True when a call would reach something.
    explicit operator bool() const { return target && target->IsAlive(); }

    /// Equal are: copies of one callback, the same member function of the same owner, the same plain function, and
    /// the same script function. Two callbacks made from lambdas never are.
    bool operator==(const CallbackBase& other) const;
    bool operator==(std::nullptr_t) const { return !*this; }

    const Object* Owner() const { return target ? target->owner.Get() : nullptr; }
    /// The name of the function called, as far as it is known; for log lines.
    std::string FunctionName() const;

protected:
    struct Target
    {
        virtual ~Target() = default;
        virtual bool IsAlive() const { return !owner.IsExpired(); }

        Ref<const Object> owner;
        /// The bits of the function pointer; all zero for a lambda.
        std::array<std::uintptr_t, 2> identity{};
    };

    std::shared_ptr<Target> target;

    friend class SignalBase;
};

template <class Signature>
class Callback;

/// Something to call later, tied to an owner. Calling one that is empty, or whose owner is gone, does nothing and
/// gives the result's default. Copying allocates nothing, and making one takes a block that the last copy to go gives
/// back to the block pool.
template <class R, class... Args>
class Callback<R(Args...)> : public CallbackBase
{
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// A member function of `owner`.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Callback(T* owner, Method method)
        : Callback(owner, [owner, method](Args... args) { return (owner->*method)(std::forward<Args>(args)...); })
    {
        std::memcpy(target->identity.data(), &method, sizeof method);
    }

    /// A lambda that may use `owner` and all that lives as long.
    template <class F>
        requires(!std::is_member_function_pointer_v<F> && std::is_invocable_v<F&, Args...>)
    Callback(const Object* owner, F function)
    {
        target = std::allocate_shared<Holder<F>>(PoolAllocator<Holder<F>>(), std::move(function));
        target->owner = owner;
    }

    /// A plain function, or a lambda without an owner, which must capture only values and handles.
    template <class F>
        requires(!std::is_base_of_v<CallbackBase, F> && std::is_invocable_r_v<R, F&, Args...>)
    Callback(F function) : Callback(static_cast<const Object*>(nullptr), std::move(function))
    {
        if constexpr (std::is_pointer_v<F>)
        {
            target->identity[0] = reinterpret_cast<std::uintptr_t>(function);
        }
    }

    /// Calls `function`, which keeps `identity` alive; callbacks made with the same `identity` are equal. For the
    /// script binding: `function.IsAlive()` tells whether there is still something to call.
    template <class F>
    static Callback WithIdentity(const Object* identity, F function)
    {
        Callback callback(identity, std::move(function));
        callback.target->identity[0] = 1;
        return callback;
    }

    R operator()(Args... args) const { return Call(*this, std::forward<Args>(args)...); }

    /// Calls a callback of this signature that was stored as its base.
    static R Call(const CallbackBase& callback, Args... args)
    {
        if (!callback)
        {
            return R();
        }
        // The call may overwrite the callback or release the last hold on its owner.
        const std::shared_ptr<Target> held = callback.*(&Callback::target);
        const auto heldOwner = SharedFrom(held->owner.Get());
        return static_cast<Invoker&>(*held).Invoke(std::forward<Args>(args)...);
    }

private:
    struct Invoker : Target
    {
        virtual R Invoke(Args... args) = 0;
    };

    template <class F>
    struct Holder final : Invoker
    {
        explicit Holder(F&& function) : function(std::move(function)) {}

        R Invoke(Args... args) override { return static_cast<R>(function(std::forward<Args>(args)...)); }

        bool IsAlive() const override
        {
            if constexpr (requires { function.IsAlive(); })
            {
                return function.IsAlive();
            }
            else
            {
                return Target::IsAlive();
            }
        }

        F function;
    };
};

} // namespace Platform
