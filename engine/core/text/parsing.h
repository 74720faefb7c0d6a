#pragma once

// Reading numbers, colours and names out of content data. The "Try" forms give nothing for a bad text; the others
// throw std::invalid_argument.

#include "engine/core/vocabulary.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/text/enum_names.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace OrvelEngine::Utils
{

/// An optional "-", then digits only. Overflow wraps.
std::optional<int> Int32TryParseFast(std::string_view value);
std::optional<int> Int32TryParseFast(std::string_view value, std::size_t startIndex, std::size_t length);
int Int32ParseFast(std::string_view value);
int Int32ParseFast(std::string_view value, std::size_t startIndex, std::size_t length);
int Int32ParseFast(char value);

/// An optional "-", then digits with at most one "."; no exponent.
std::optional<float> FloatTryParseFast(std::string_view value);
float FloatParseFast(std::string_view value);

/// Two numbers with exactly one space or one comma between them.
std::optional<Vector2> Vector2TryParse(std::string_view str);

struct PpuMarker
{
    /// Such as "@2x"; empty when the name has no marker.
    std::string ppuStr;
    int ppu = 1;
};

/// The pixels-per-unit marker of an image's name. A name without one is accepted only with `useDefaultppu`.
/// Failures are logged.
std::optional<PpuMarker> GetPpuValueFromFilePathName(std::string_view newLayoutPathName, bool useDefaultppu);

/// "AARRGGBB" without a prefix, so six digits give alpha 0. A bad text is logged and gives opaque red.
Color ColorFromHex(std::string_view hexColor);
/// 0xAARRGGBB.
Color ColorFromInt(std::uint32_t color);

namespace Detail
{
template <class T, class... Types>
constexpr bool IsAnyOf = (std::is_same_v<std::remove_cv_t<T>, Types> || ...);
} // namespace Detail

/// The integer and floating types, the 8-bit ones included; bool and the character types of every width are not.
template <class T>
constexpr bool IsTypeNumeric =
    std::is_arithmetic_v<T> && !Detail::IsAnyOf<T, bool, char, wchar_t, char8_t, char16_t, char32_t>;

template <class T>
struct EnumHelper
{
    /// The member of that name, in any case.
    static T Convert(std::string_view value)
    {
        if (const std::optional<T> member = ParseEnum<T>(value, true))
        {
            return *member;
        }
        throw std::invalid_argument("The enumeration has no member '" + std::string(value) + "'.");
    }
};

} // namespace OrvelEngine::Utils
