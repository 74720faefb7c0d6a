#pragma once

#include "engine/core/vocabulary.h"
#include "platform/text/format.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

enum class StringComparison
{
    Ordinal,
    OrdinalIgnoreCase,
};

/// Text helpers on top of `Platform::Strings`. Texts are UTF-8 and indexes count bytes.
namespace TextUtils
{

inline constexpr std::string_view PathDelimiters = "/\\";
inline constexpr std::size_t NewLineLength = 1;

template <class... Args>
std::string FArgs(std::string_view format, const Args&... args)
{
    return Format(format, args...);
}

/// Which plural form the current language uses for `count`: 0 is the singular. A count below 1 is logged and gives -1.
int GetPluralIndex(int count);

/// The byte index of the first or last character that is not one of `chars`; -1 when there is no such character.
int FindFirstNotOf(std::string_view source, std::string_view chars);
int FindLastNotOf(std::string_view source, std::string_view chars);

bool Equals(std::string_view left, std::string_view right, StringComparison comparison);

bool Contains(const auto& texts, std::string_view text, StringComparison comparison)
{
    return std::ranges::any_of(texts, [&](std::string_view element) { return Equals(element, text, comparison); });
}

bool EndsWithAny(std::string_view text, std::string_view characters);
/// The text without `ending`; nothing when it does not end so.
std::optional<std::string> RemoveEndIfMatch(std::string_view text, std::string_view ending,
                                            StringComparison comparison);
/// An empty `oldValue` changes nothing.
std::string Replace(std::string_view source, std::string_view oldValue, std::string_view newValue,
                    StringComparison comparison);

/// Keeps empty pieces, but an empty text has none.
std::vector<std::string> SplitString(std::string_view text, char delimiter);
/// Drops empty pieces.
std::vector<std::string> StringToWordsList(std::string_view text, std::string_view separator);
/// Pieces of `pieceLength` letters; the last may be shorter.
std::vector<std::string> StringToFixedList(std::string_view text, int pieceLength);
std::string WordsListToString(std::span<const std::string> words, std::string_view separator);
std::string Join(std::string_view separator, std::span<const std::string> texts);
/// Shuffles pieces of `pieceLength` letters: across the whole text, or with `keepWords` inside each word.
std::string Shuffle(std::string_view text, bool keepWords, bool keepWordOrder, int pieceLength,
                    std::string_view separator);

/// These two ignore case.
bool HasExtension(std::string_view path, std::string_view extension);
bool HasFilename(std::string_view path, std::string_view filename);
std::string ExtractFilename(std::string_view path);
/// Nothing for a bare file name.
std::optional<std::string> ExtractDirectory(std::string_view path);

/// Drops the last `NewLineLength` characters, whatever they are, each with all its bytes.
std::string ToStringSkipLastNewline(std::string_view builder);
/// Appends `text` without the occurrences of `cut`.
std::string& AddWithCut(std::string& builder, std::string_view text, std::string_view cut, StringComparison comparison);
/// At each step, the first of `cuts` that still occurs is left out.
std::string& AddWithCut(std::string& builder, std::string_view text, std::span<const std::string_view> cuts,
                        StringComparison comparison);
/// Appends `text` without the placeholders of stack frames that have no source position.
std::string& AddAndCutUselessStackInfo(std::string& builder, std::string_view text);
/// Appends `text` with CR LF line breaks, indenting every line after the first, or with `indentFromStart` all.
std::string& AppendWithIndent(std::string& builder, std::string_view text, int indentSize, bool indentFromStart);

} // namespace TextUtils
} // namespace OrvelEngine
