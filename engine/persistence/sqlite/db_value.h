#pragma once

#include "engine/core/vocabulary.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace OrvelEngine
{

/// A value on its way into or out of the database: a cell, a query argument or a stored global value.
/// It remembers its exact kind, because a global value is read back as the kind that was written.
class DbValue
{
public:
    using Blob = std::vector<std::uint8_t>;

    /// In the order of the alternatives of `Storage`.
    enum class Kind
    {
        Null,
        Boolean,
        Int32,
        Int64,
        Single,
        Double,
        String,
        Blob
    };

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(std::same_as<bool> auto flag) : storage(flag) {}
    DbValue(std::int32_t number) : storage(number) {}
    DbValue(std::int64_t number) : storage(number) {}
    DbValue(long long number) : storage(static_cast<std::int64_t>(number)) {}
    DbValue(std::unsigned_integral auto number)
        requires(!std::same_as<decltype(number), bool>)
        : storage(static_cast<std::int64_t>(number))
    {
    }
    DbValue(float number) : storage(number) {}
    DbValue(double number) : storage(number) {}
    DbValue(const char* text) : storage(std::string(text)) {}
    DbValue(std::string_view text) : storage(std::string(text)) {}
    DbValue(std::string text) : storage(std::move(text)) {}
    DbValue(Blob bytes) : storage(std::move(bytes)) {}

    /// An enumerator is stored as its number.
    template <class Enum>
        requires std::is_enum_v<Enum>
    DbValue(Enum enumerator) : storage(static_cast<std::int32_t>(enumerator))
    {
    }

    template <class T>
    DbValue(const std::optional<T>& value) : DbValue(value ? DbValue(*value) : DbValue())
    {
    }

    Kind GetKind() const { return static_cast<Kind>(storage.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    /// The value when it is exactly a T, else null.
    template <class T>
    const T* GetIf() const
    {
        return std::get_if<T>(&storage);
    }

    /// The value converted to T (bool, a 32- or 64-bit integer, an enumeration, float, double, string or Blob).
    /// Nothing for null, for a number out of T's range and for a text that does not spell a T.
    template <class T>
    std::optional<T> As() const
    {
        if constexpr (std::is_enum_v<T>)
        {
            const auto number = As<std::int32_t>();
            return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
        }
        else
        {
            DbValue converted = ConvertTo(KindOf<T>());
            return converted.IsNull() ? std::nullopt : std::optional<T>(std::get<T>(std::move(converted.storage)));
        }
    }

    /// The value as another kind; null when it cannot be converted.
    DbValue ConvertTo(Kind kind) const;

    /// The invariant text form: "True" or "False" for a bool, the empty text for null and for a blob.
    std::string ToText() const;

    template <class T>
    static Kind KindOf()
    {
        return DbValue(T{}).GetKind();
    }

    /// "Boolean", "Int32", "Int64", "Single", "Double", "String", "Blob" or "Null".
    static std::string KindName(Kind kind);

    bool operator==(const DbValue&) const = default;

private:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Blob>;

    Storage storage;
};

/// A query's result by columns: each column's name with its cells, in row order.
using ColumnTable = std::map<std::string, std::vector<DbValue>, std::less<>>;

/// The cells of a column, or none when the table lacks it (as it does after a failed query).
const std::vector<DbValue>& ColumnOf(const ColumnTable& table, std::string_view name);

/// The cells of a column as texts.
std::vector<std::string> TextsOf(const ColumnTable& table, std::string_view name);

} // namespace OrvelEngine
