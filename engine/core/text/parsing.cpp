/*
 * Parses numbers, vectors, file name markers and colours from text without using the locale in its
 * own digit loops. The number parsers come in pairs: the `Try` form reports bad text as an empty
 * optional, and the other form calls it and throws instead. The marker and colour readers log bad
 * input, then return nothing or a fallback colour.
 */
#include "engine/core/text/parsing.h"

#include "engine/core/logger.h"
#include "platform/text/strings.h"

#include <charconv>
#include <stdexcept>

namespace OrvelEngine::Utils
{
namespace
{

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Also moves the caller's view past the sign, so the digit loops see only what follows it.
bool TakeMinus(std::string_view& text)
{
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    return negative;
}

void RequireText(std::string_view value)
{
    if (value.empty())
    {
        throw std::invalid_argument("Input string was null or empty. (value)");
    }
}

template <class T>
T RequireParsed(std::optional<T> parsed)
{
    if (!parsed)
    {
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    return *parsed;
}

} // namespace

std::optional<int> Int32TryParseFast(std::string_view value)
{
    if (value.empty())
    {
        return std::nullopt;
    }
    const bool negative = TakeMinus(value);
    // Unsigned, so that a number too large wraps instead of being undefined: "4294967297" gives 1.
    // It also lets "-2147483648" through exactly, though its digits alone do not fit an `int`.
    std::uint32_t result = 0;
    for (const char character : value)
    {
        if (!IsDigit(character))
        {
            return std::nullopt;
        }
        result = result * 10 + static_cast<std::uint32_t>(character - '0');
    }
    return static_cast<int>(negative ? 0 - result : result);
}

std::optional<int> Int32TryParseFast(std::string_view value, std::size_t startIndex, std::size_t length)
{
    // Written as a subtraction because `startIndex + length` could wrap past zero and pass. The
    // first test keeps the subtraction itself from wrapping.
    if (startIndex > value.size() || length > value.size() - startIndex)
    {
        return std::nullopt;
    }
    return Int32TryParseFast(value.substr(startIndex, length));
}

int Int32ParseFast(std::string_view value)
{
    RequireText(value);
    return RequireParsed(Int32TryParseFast(value));
}

int Int32ParseFast(std::string_view value, std::size_t startIndex, std::size_t length)
{
    // Checks the whole string only. An empty slice of a non-empty string gets past the range
    // checks and fails as a format error.
    RequireText(value);
    if (startIndex > value.size())
    {
        throw std::invalid_argument("startIndex > input string length. (startIndex)");
    }
    if (length > value.size() - startIndex)
    {
        throw std::invalid_argument("startIndex + length > input string length. (length)");
    }
    return RequireParsed(Int32TryParseFast(value.substr(startIndex, length)));
}

int Int32ParseFast(char value)
{
    if (!IsDigit(value))
    {
        throw std::invalid_argument("Input char was not in a correct format.");
    }
    return value - '0';
}

std::optional<float> FloatTryParseFast(std::string_view value)
{
    if (value.empty())
    {
        return std::nullopt;
    }
    const bool negative = TakeMinus(value);
    bool afterPoint = false;
    float result = 0;
    float scale = 1;
    for (const char character : value)
    {
        // Only the first point is taken here; a second one falls through to the digit test and
        // fails. Exponents, a plus sign and spaces fail there too.
        if (character == '.' && !afterPoint)
        {
            afterPoint = true;
        }
        else if (!IsDigit(character))
        {
            return std::nullopt;
        }
        else if (afterPoint)
        {
            // For "1.25" the scale goes to 0.1 and then 0.01, adding 0.2 and 0.05 to 1. Each step
            // rounds, so the last bits may differ from those of a correctly rounded parser.
            scale /= 10;
            result += scale * static_cast<float>(character - '0');
        }
        else
        {
            result = result * 10 + static_cast<float>(character - '0');
        }
    }
    return negative ? -result : result;
}

float FloatParseFast(std::string_view value)
{
    RequireText(value);
    return RequireParsed(FloatTryParseFast(value));
}

std::optional<Vector2> Vector2TryParse(std::string_view str)
{
    constexpr std::string_view Separators = " ,";
    const std::size_t split = str.find_first_of(Separators);
    // The first and the last separator must be the same character, so "1,2" and "1 2" are
    // accepted, but "1, 2" has two and is refused.
    if (split == std::string_view::npos || split != str.find_last_of(Separators))
    {
        return std::nullopt;
    }
    const std::optional<float> x = Strings::ParseFloat(str.substr(0, split));
    const std::optional<float> y = Strings::ParseFloat(str.substr(split + 1));
    if (!x || !y)
    {
        return std::nullopt;
    }
    return Vector2(*x, *y);
}

std::optional<PpuMarker> GetPpuValueFromFilePathName(std::string_view newLayoutPathName, bool useDefaultppu)
{
    constexpr std::size_t MarkerLength = 3;
    const std::size_t at = newLayoutPathName.find('@');
    if (at == std::string_view::npos)
    {
        if (useDefaultppu)
        {
            return PpuMarker{};
        }
        EngineLog.WarningFormat("Resource '{0}' doesn't contain sign symbol!", newLayoutPathName);
        return std::nullopt;
    }

    const std::string_view ppuStr = newLayoutPathName.substr(at, MarkerLength);
    if (ppuStr.size() < 2 || !IsDigit(ppuStr[1]))
    {
        EngineLog.ErrorFormat("Can't parse int from string: '{0}'", ppuStr);
        return std::nullopt;
    }
    return PpuMarker{std::string(ppuStr), Int32ParseFast(ppuStr[1])};
}

Color ColorFromHex(std::string_view hexColor)
{
    constexpr std::uint32_t OpaqueRed = 0xFFFF0000;
    constexpr int Hexadecimal = 16;
    const std::string_view digits = Strings::Trim(hexColor);
    const char* const digitsEnd = digits.data() + digits.size();
    std::uint32_t color = 0;
    const auto [end, error] = std::from_chars(digits.data(), digitsEnd, color, Hexadecimal);
    // The whole text must be hexadecimal digits: a "#" or "0x" in front, an empty text or a value
    // beyond 32 bits ends up here.
    if (error != std::errc() || end != digitsEnd)
    {
        EngineLog.ErrorFormat("GetColorFromHex: Error of conversion '{0}' to int", hexColor);
        // For "FFzz" the number already holds 0xFF from the digits before the stop, so it has to
        // be overwritten.
        color = OpaqueRed;
    }
    return ColorFromInt(color);
}

Color ColorFromInt(std::uint32_t color)
{
    // The bytes from the top are alpha, red, green and blue, each scaled so that 0xFF is 1.
    // 0x80FF0000 is red with an alpha of about 0.5.
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

} // namespace OrvelEngine::Utils
