#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform
{

struct EnumEntry
{
    std::string_view name;
    std::int64_t value;
};

/// The values among which an `enum class`'s names are looked for: Min to Max, and the powers of two up to 65536.
/// Specialise it for an enumeration with other values; `static constexpr std::int64_t Extra[]` adds single ones.
template <class E>
struct EnumRange
{
    static constexpr std::int64_t Min = -2;
    static constexpr std::int64_t Max = 48;
};

namespace EnumDetail
{

/// The compiler spells a template argument that is an enumerator by its name.
template <auto... Values>
constexpr const char* Spelling()
{
    return __PRETTY_FUNCTION__;
}

/// The named ones among `values`, whose spelling `spelled` ends with, sorted by value.
std::vector<EnumEntry> ReadEntries(std::string_view spelled, std::span<const std::int64_t> values);
std::string NameOf(std::span<const EnumEntry> entries, std::int64_t value);
std::optional<std::int64_t> ValueOf(std::span<const EnumEntry> entries, std::string_view name, bool ignoreCase);

template <class E, std::int64_t... Values>
std::vector<EnumEntry> Probe()
{
    const std::int64_t values[] = {static_cast<std::int64_t>(static_cast<E>(Values))...};
    return ReadEntries(Spelling<static_cast<E>(Values)...>(), values);
}

template <class E, std::size_t... Steps, std::size_t... Extras>
std::vector<EnumEntry> ProbeRange(std::index_sequence<Steps...>, std::index_sequence<Extras...>)
{
    if constexpr (sizeof...(Extras) > 0)
    {
        return Probe<E, (EnumRange<E>::Min + std::int64_t{Steps})..., EnumRange<E>::Extra[Extras]...>();
    }
    else
    {
        return Probe<E, (EnumRange<E>::Min + std::int64_t{Steps})..., 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384,
                     32768, 65536>();
    }
}

template <class E>
constexpr std::size_t ExtraCount()
{
    if constexpr (requires { EnumRange<E>::Extra; })
    {
        return std::size(EnumRange<E>::Extra);
    }
    else
    {
        return 0;
    }
}

} // namespace EnumDetail

/// The enumerators of E, sorted by value. Of two names for one value, the first is known.
template <class E>
    requires std::is_enum_v<E>
std::span<const EnumEntry> EnumEntries()
{
    static const std::vector<EnumEntry> entries =
        EnumDetail::ProbeRange<E>(std::make_index_sequence<EnumRange<E>::Max - EnumRange<E>::Min + 1>(),
                                  std::make_index_sequence<EnumDetail::ExtraCount<E>()>());
    return entries;
}

template <class E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const EnumEntry& entry : EnumEntries<E>())
    {
        values.push_back(static_cast<E>(entry.value));
    }
    return values;
}

/// The enumerator's name, or the number for a value that has none.
template <class E>
std::string EnumName(E value)
{
    return EnumDetail::NameOf(EnumEntries<E>(), static_cast<std::int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false)
{
    const auto value = EnumDetail::ValueOf(EnumEntries<E>(), name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

} // namespace Platform
