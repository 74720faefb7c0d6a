#pragma once

#include "engine/core/vocabulary.h"
#include "platform/types/value.h"

#include <algorithm>

namespace OrvelEngine
{

/// A value of one of the game's enumerations (a currency, a kind of reward item), as the engine holds it without
/// knowing that enumeration. It converts from and to the enumeration by itself, and scripts see the enumerator.
class EnumId
{
public:
    template <class E>
        requires std::is_enum_v<E>
    EnumId(E enumerator) : EnumId(*Value(enumerator).IfEnum())
    {
    }

    explicit EnumId(EnumValue value) : value(value) {}

    template <class E>
        requires std::is_enum_v<E>
    operator E() const
    {
        return As<E>();
    }

    /// For a `switch`, which does not convert.
    template <class E>
    E As() const
    {
        return static_cast<E>(value.number);
    }

    int Number() const { return static_cast<int>(value.number); }
    /// The enumerator's name, or the number for a value that has none.
    std::string ToString() const { return ToValue().ToString(); }
    Value ToValue() const { return value; }

    bool operator==(const EnumId& other) const = default;

    template <class E>
        requires std::is_enum_v<E>
    bool operator==(E enumerator) const
    {
        return *this == EnumId(enumerator);
    }

private:
    EnumValue value;
};

/// Whether a number read from outside is one of the enumeration's values.
template <class E>
bool IsDefined(E value)
{
    return std::ranges::count(EnumEntries<E>(), static_cast<std::int64_t>(value), &EnumEntry::value) > 0;
}

} // namespace OrvelEngine

template <>
struct Platform::ValueConverter<OrvelEngine::EnumId>
{
    static Value To(const OrvelEngine::EnumId& source) { return source.ToValue(); }

    static std::optional<OrvelEngine::EnumId> From(const Value& value)
    {
        if (const EnumValue* enumerator = value.IfEnum())
        {
            return OrvelEngine::EnumId(*enumerator);
        }
        return std::nullopt;
    }
};
