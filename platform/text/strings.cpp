#include "platform/text/strings.h"

#include "platform/text/utf8.h"

#include <algorithm>
#include <charconv>

namespace Platform::Strings
{
namespace
{

constexpr size_t NotFound = std::string_view::npos;

unsigned char Fold(char character)
{
    return static_cast<unsigned char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
}

template <class Find>
std::vector<std::string> SplitWith(std::string_view text, size_t separatorLength, SplitOptions options, Find find)
{
    std::vector<std::string> pieces;
    while (true)
    {
        const size_t end = separatorLength > 0 ? find(text) : NotFound;
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || options == SplitOptions::KeepEmpty)
        {
            pieces.emplace_back(piece);
        }
        if (end == NotFound)
        {
            return pieces;
        }
        text.remove_prefix(end + separatorLength);
    }
}

std::string MapCase(std::string_view text, char32_t (*map)(char32_t))
{
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t position = 0; position < text.size();)
    {
        const size_t start = position;
        const char32_t character = Utf8::Next(text, position);
        if (character == Utf8::ReplacementCharacter)
        {
            mapped += text.substr(start, position - start);
        }
        else
        {
            Utf8::Append(mapped, map(character));
        }
    }
    return mapped;
}

template <class Number, class... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base)
{
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
    {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, base...);
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

} // namespace

std::string_view Trim(std::string_view text, std::string_view characters)
{
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters)
{
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters)
{
    const size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == NotFound ? 0 : last + 1);
}

bool IsBlank(std::string_view text)
{
    return TrimStart(text).empty();
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != NotFound;
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options)
{
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options)
{
    return SplitWith(text, separator.size(), options, [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options)
{
    return SplitWith(text, 1, options, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines = SplitAny(Replace(text, "\r\n", "\n"), "\r\n");
    if (lines.back().empty())
    {
        lines.pop_back();
    }
    return lines;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    std::string replaced;
    for (size_t found = 0; !from.empty() && (found = text.find(from)) != NotFound;)
    {
        replaced.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return replaced.append(text);
}

std::string ToLower(std::string_view text)
{
    return MapCase(text, Utf8::ToLower);
}

std::string ToUpper(std::string_view text)
{
    return MapCase(text, Utf8::ToUpper);
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && CompareIgnoreCase(left, right) == 0;
}

int CompareIgnoreCase(std::string_view left, std::string_view right)
{
    const size_t common = std::min(left.size(), right.size());
    for (size_t index = 0; index < common; ++index)
    {
        if (const int difference = Fold(left[index]) - Fold(right[index]); difference != 0)
        {
            return difference;
        }
    }
    return (left.size() > common ? 1 : 0) - (right.size() > common ? 1 : 0);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part)
{
    return part.empty() || !std::ranges::search(text, part, {}, Fold, Fold).empty();
}

size_t HashIgnoreCase(std::string_view text)
{
    // FNV-1a.
    uint64_t hash = 0xcbf29ce484222325;
    for (const char character : text)
    {
        hash = (hash ^ Fold(character)) * 0x100000001b3;
    }
    return hash;
}

std::optional<int> ParseInt(std::string_view text, int base)
{
    return ParseNumber<int>(text, base);
}

std::optional<int64_t> ParseInt64(std::string_view text, int base)
{
    return ParseNumber<int64_t>(text, base);
}

std::optional<uint64_t> ParseUInt64(std::string_view text, int base)
{
    return ParseNumber<uint64_t>(text, base);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true"))
    {
        return true;
    }
    return EqualsIgnoreCase(text, "false") ? std::optional(false) : std::nullopt;
}

std::string ToHex(std::span<const uint8_t> bytes)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes)
    {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xf];
    }
    return text;
}

} // namespace Platform::Strings
