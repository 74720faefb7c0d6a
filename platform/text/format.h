#pragma once

#include "platform/text/enum_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform
{

/// A number as text, independent of the system locale. Specifiers: none or "G" (the shortest form that
/// reads back exactly), "D3" (least digits), "X2", "F2" (decimals; halves round away from zero), "N0"
/// (also thousands commas), "P1", "E3", and pictures such as "00", "0.##" and "#,0".
std::string FormatNumber(int64_t number, std::string_view specifier = {});
std::string FormatNumber(uint64_t number, std::string_view specifier = {});
std::string FormatNumber(float number, std::string_view specifier = {});
std::string FormatNumber(double number, std::string_view specifier = {});

/// Any value as Format writes it: texts, numbers, "True" and "False", enumerator names, whatever has
/// a ToString member, and the target of an optional or a pointer (nothing when there is none).
template <class T>
std::string ToText(const T& value, std::string_view specifier = {})
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return value ? "True" : "False";
    }
    else if constexpr (std::is_same_v<T, char>)
    {
        return std::string(1, value);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        return FormatNumber(value, specifier);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        return FormatNumber(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(value), specifier);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return specifier.empty() ? EnumName(value) : FormatNumber(static_cast<int64_t>(value), specifier);
    }
    else if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>)
    {
        return {};
    }
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
    {
        return value != nullptr ? value : "";
    }
    else if constexpr (requires { value.ToString(specifier); })
    {
        return value.ToString(specifier);
    }
    else if constexpr (requires { value.ToString(); })
    {
        return std::string(value.ToString());
    }
    else if constexpr (std::is_constructible_v<std::string, const T&>)
    {
        return std::string(value);
    }
    else
    {
        static_assert(requires { *value; }, "Give this type a ToString member to format it");
        return value ? ToText(*value, specifier) : std::string();
    }
}

/// A view of one value to format. The value must outlive it.
class FormatArgument
{
public:
    template <class T>
    FormatArgument(const T& value) : value(&value), write(&Write<T>)
    {
    }
    FormatArgument(const char* text) : value(text), write(&WriteText) {}

    std::string Text(std::string_view specifier = {}) const { return write(value, specifier); }

private:
    template <class T>
    static std::string Write(const void* value, std::string_view specifier)
    {
        return ToText(*static_cast<const T*>(value), specifier);
    }
    static std::string WriteText(const void* text, std::string_view specifier);

    const void* value;
    std::string (*write)(const void*, std::string_view);
};

/// Format for an argument list built at run time.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);
/// Gives nothing, and logs nothing, for a stray brace or a missing argument.
std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// Fills "{index[,width][:specifier]}" placeholders; a negative width pads on the right, and "{{" and
/// "}}" stand for braces. A malformed format is logged as an error and returned as it is.
template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments)
{
    return FormatList(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

template <class... Arguments>
std::optional<std::string> TryFormat(std::string_view format, const Arguments&... arguments)
{
    return TryFormatList(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

/// Every value of a range as text, with a separator between them.
template <class Range>
std::string FormatJoined(const Range& values, std::string_view separator)
{
    std::string text;
    std::string_view gap;
    for (const auto& value : values)
    {
        text.append(gap).append(ToText(value));
        gap = separator;
    }
    return text;
}

} // namespace Platform
