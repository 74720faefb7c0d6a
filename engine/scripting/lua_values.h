#pragma once

#include "engine/core/vocabulary.h"
#include "platform/types/value.h"

namespace OrvelEngine
{

using LuaTable = Table;
using LuaFunction = Callable;

/// A float rounded to the nearest integer, a half to the even one. Other values stay as they are.
Value RoundLuaNumber(const Value& value);

/// Whether nil is a value of T: a text (then empty), a pointer, an optional or a Value.
template <class T>
constexpr bool AcceptsLuaNil = !std::is_arithmetic_v<T> && !std::is_enum_v<T> &&
                               (std::is_constructible_v<T, std::nullopt_t> || std::is_same_v<T, std::string> ||
                                std::is_pointer_v<T> || requires(T handle) { handle.operator->(); });

/// A script's value as a T. Unlike Value::TryGet it rounds a float to an integer, and takes an enumeration only as a
/// value of that enumeration.
template <class T>
std::optional<T> ConvertLuaValue(const Value& value)
{
    if constexpr (std::is_integral_v<T>)
    {
        return RoundLuaNumber(value).TryGet<T>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return value.IfEnum() ? value.TryGet<T>() : std::nullopt;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        return value.IsNull() ? std::string() : value.TryGet<T>();
    }
    else if constexpr (requires(T optional) { optional.has_value(); })
    {
        auto inner = value.IsNull() ? std::nullopt : ConvertLuaValue<typename T::value_type>(value);
        return inner || value.IsNull() ? std::optional<T>(std::in_place, std::move(inner)) : std::nullopt;
    }
    else
    {
        return value.TryGet<T>();
    }
}

} // namespace OrvelEngine
