#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Everyday operations on UTF-8 texts. None depends on the system locale.
namespace Platform::Strings
{

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

enum class SplitOptions
{
    KeepEmpty,
    RemoveEmpty,
};

/// These return a view into `text`.
std::string_view Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string_view TrimStart(std::string_view text, std::string_view characters = WhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);

/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
bool Contains(std::string_view text, std::string_view part);

/// With empty pieces kept, an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::KeepEmpty);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::KeepEmpty);
/// Splits at each of the given characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  SplitOptions options = SplitOptions::KeepEmpty);
/// Splits at LF, CR LF and CR. A final line break starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

/// Joins any range of texts; for other values see FormatJoined in format.h.
template <class Range>
std::string Join(const Range& pieces, std::string_view separator)
{
    std::string text;
    std::string_view gap;
    for (const auto& piece : pieces)
    {
        text += gap;
        text += piece;
        gap = separator;
    }
    return text;
}

/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Latin, Greek and Cyrillic letters change; all else stays.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// These fold the ASCII letters only: they are for names and keys.
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
int CompareIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
size_t HashIgnoreCase(std::string_view text);

/// The whole text must be the number, apart from surrounding white space and a leading sign.
/// A number that does not fit gives nothing.
std::optional<int> ParseInt(std::string_view text, int base = 10);
std::optional<int64_t> ParseInt64(std::string_view text, int base = 10);
std::optional<uint64_t> ParseUInt64(std::string_view text, int base = 10);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "True" or "False" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(std::span<const uint8_t> bytes);

} // namespace Platform::Strings
