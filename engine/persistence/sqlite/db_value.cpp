/*
 * Converts a stored value between the kinds that a cell can have. `ConvertTo` picks the target and
 * `ToArithmetic` looks at the kind held, passing numbers to `FromNumber` and texts to `FromText`;
 * what cannot be converted comes out as null. The two functions at the end read a column out of a
 * result table.
 */
#include "engine/persistence/sqlite/db_value.h"

#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <cmath>
#include <limits>
#include <utility>

namespace OrvelEngine
{

namespace
{

template <class To>
DbValue FromText(std::string_view text)
{
    if constexpr (std::same_as<To, bool>)
    {
        return Strings::ParseBool(text);
    }
    else if constexpr (std::same_as<To, std::int32_t>)
    {
        return Strings::ParseInt(text);
    }
    else if constexpr (std::same_as<To, std::int64_t>)
    {
        return Strings::ParseInt64(text);
    }
    else if constexpr (std::same_as<To, float>)
    {
        return Strings::ParseFloat(text);
    }
    else
    {
        return Strings::ParseDouble(text);
    }
}

template <class To, class From>
DbValue FromNumber(From number)
{
    if constexpr (std::same_as<To, bool>)
    {
        return number != 0;
    }
    else if constexpr (std::floating_point<To> || std::same_as<From, bool>)
    {
        // A bool is cast here because `std::in_range` does not accept one.
        return static_cast<To>(number);
    }
    else if constexpr (std::floating_point<From>)
    {
        // Halves go to the even neighbour. The lowest integer is a power of two, so both bounds are exact.
        const double rounded = std::nearbyint(static_cast<double>(number));
        // For an Int32, 2147483647.4 rounds to 2147483647 and passes, while 2147483647.5 rounds to
        // 2147483648 and gives null. NaN fails both comparisons and gives null as well.
        const auto lowest = static_cast<double>(std::numeric_limits<To>::min());
        return rounded >= lowest && rounded < -lowest ? DbValue(static_cast<To>(rounded)) : DbValue();
    }
    else
    {
        // 5000000000 asked for as an Int32 gives null, not its low bits.
        return std::in_range<To>(number) ? DbValue(static_cast<To>(number)) : DbValue();
    }
}

template <class To, class Storage>
DbValue ToArithmetic(const Storage& storage)
{
    return std::visit(
        []<class From>(const From& value) -> DbValue {
            if constexpr (std::is_arithmetic_v<From>)
            {
                return FromNumber<To>(value);
            }
            else if constexpr (std::same_as<From, std::string>)
            {
                return FromText<To>(value);
            }
            else
            {
                return {};
            }
        },
        storage);
}

} // namespace

DbValue DbValue::ConvertTo(Kind kind) const
{
    // `As` takes its T out of the result with `std::get`, so a branch must give exactly the asked
    // kind or null.
    switch (kind)
    {
    case Kind::Boolean:
        return ToArithmetic<bool>(storage);
    case Kind::Int32:
        return ToArithmetic<std::int32_t>(storage);
    case Kind::Int64:
        return ToArithmetic<std::int64_t>(storage);
    case Kind::Single:
        return ToArithmetic<float>(storage);
    case Kind::Double:
        return ToArithmetic<double>(storage);
    case Kind::String:
        // `ToText` gives the empty text for a null and for a blob, which would look like a real
        // empty string, so both are sorted out first.
        return IsNull() || GetKind() == Kind::Blob ? DbValue() : DbValue(ToText());
    case Kind::Blob:
        return GetKind() == Kind::Blob ? *this : DbValue();
    case Kind::Null:
        break;
    }
    return {};
}

std::string DbValue::ToText() const
{
    return std::visit(
        []<class T>(const T& value) -> std::string {
            if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>)
            {
                return Platform::ToText(value);
            }
            else
            {
                return {};
            }
        },
        storage);
}

std::string DbValue::KindName(Kind kind)
{
    return EnumName(kind);
}

const std::vector<DbValue>& ColumnOf(const ColumnTable& table, std::string_view name)
{
    // Static because a reference to it is returned. A reference to a found column is valid only as
    // long as `table` lives.
    static const std::vector<DbValue> none;
    const auto found = table.find(name);
    return found != table.end() ? found->second : none;
}

std::vector<std::string> TextsOf(const ColumnTable& table, std::string_view name)
{
    std::vector<std::string> texts;
    for (const DbValue& cell : ColumnOf(table, name))
    {
        // Null and blob cells become empty texts, so the texts keep their row positions.
        texts.push_back(cell.ToText());
    }
    return texts;
}

} // namespace OrvelEngine
