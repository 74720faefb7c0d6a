#pragma once

#include "platform/types/value.h"

namespace Platform
{

/// One C++ function or data member, reached through values.
struct Overload
{
    /// Converts the arguments and calls. False, with nothing called, when they do not fit.
    using Thunk = bool (*)(const Overload& overload, Object* self, std::span<const Value> arguments,
                           std::vector<Value>& results);

    Thunk thunk = nullptr;
    /// The bits of the pointer to the function or member.
    std::array<std::uintptr_t, 2> target{};
    std::size_t parameterCount = 0;
    bool variadic = false;
    bool isStatic = false;
    /// For the last parameters, when the caller leaves them out.
    std::vector<Value> defaults;
    /// Every parameter is a boolean, a number, a character or a text, which a typed line can give.
    bool simpleParameters = true;

    /// Fills in what the caller left out, with the defaults or with nothing, and runs the thunk.
    bool TryCall(Object* self, std::span<const Value> arguments, std::vector<Value>& results) const;
};

/// A named field, property or method of a described type. A wrong use throws ScriptError.
struct Member
{
    enum class Kind
    {
        Field,
        Property,
        Method,
    };

    std::string name;
    Kind kind = Kind::Method;
    const TypeInfo* owner = nullptr;
    Overload getter;
    /// Without a thunk when the member is read-only.
    Overload setter;
    std::vector<Overload> overloads;
    std::optional<Value> constant;
    /// The members of the same name in the owner's bases.
    std::vector<const Member*> hidden;

    bool IsStatic() const;
    /// `self` is null for a static member.
    Value Get(Object* self) const;
    void Set(Object* self, const Value& value) const;
    /// Calls the first overload, own before inherited, that takes the arguments.
    std::vector<Value> Call(Object* self, std::span<const Value> arguments) const;
};

} // namespace Platform
