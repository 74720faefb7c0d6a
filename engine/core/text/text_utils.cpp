/*
 * Finds, cuts, splits, joins and shuffles UTF-8 text, and picks the plural form for the current
 * language. Work that must not split a character goes through ForEachCharacter, which decodes from
 * the start of the text, while cuts and replacements run on byte positions. Replace and both
 * AddWithCut overloads share AppendReplacing, and AddAndCutUselessStackInfo puts a quick test in
 * front of it. Functions that take a builder append to it and return that same builder. Nothing
 * here keeps state between calls.
 */
#include "engine/core/text/text_utils.h"

#include "engine/core/app_langs.h"
#include "engine/core/logger.h"
#include "platform/os/random.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <array>

namespace OrvelEngine::TextUtils
{
namespace
{

constexpr std::size_t NotFound = std::string_view::npos;

constexpr std::array<std::string_view, 3> CutLines = {
    " (at <00000000000000000000000000000000>:0)",
    " [0x00000] in <00000000000000000000000000000000>:0",
    " <0x00000 + 0xffffffff> 0 in <00000000000000000000000000000000>:0",
};

int OneOrMany(int count)
{
    return count == 1 ? 0 : 1;
}

// 21 gives 0, 22 gives 1 and 25 gives 2. The teens need their own test: 12 ends in 2 yet gives 2,
// and so does 111, whose last two digits are 11.
int OneFewOrMany(int count)
{
    const int lastDigit = count % 10;
    const bool teens = count % 100 / 10 == 1;
    if (teens || lastDigit == 0 || lastDigit > 4)
    {
        return 2;
    }
    return lastDigit == 1 ? 0 : 1;
}

// `index` relies on a count of 1 or more, which GetPluralIndex checks before it calls a rule.
struct PluralRule
{
    std::string_view langCode;
    int (*index)(int count);
};

// French and Turkish differ from the other two-form languages only at 0, which has no index.
constexpr PluralRule PluralRules[] = {
    {"de-DE", OneOrMany}, {"en-US", OneOrMany}, {"es-ES", OneOrMany}, {"pt-BR", OneOrMany}, {"it-IT", OneOrMany},
    {"nl-NL", OneOrMany}, {"sv-SE", OneOrMany}, {"fr-FR", OneOrMany}, {"tr-TR", OneOrMany}, {"ru-RU", OneFewOrMany},
};

/// An empty `part` is never found.
std::size_t IndexOf(std::string_view text, std::string_view part, std::size_t from, StringComparison comparison)
{
    // A plain find reports an empty part at `from` itself, so AppendReplacing would match it for
    // ever without moving on.
    if (part.empty())
    {
        return NotFound;
    }
    if (comparison == StringComparison::Ordinal)
    {
        return text.find(part, from);
    }
    // The bound is a sum because `text.size() - part.size()` is unsigned and would wrap for a part
    // longer than the text.
    for (std::size_t at = from; at + part.size() <= text.size(); ++at)
    {
        if (Strings::StartsWithIgnoreCase(text.substr(at), part))
        {
            return at;
        }
    }
    return NotFound;
}

// Copies the stretches between matches and puts the replacement where each match was. Parts are
// taken in order, and each search begins behind the last match so far, so a later part that stands
// before that point stays in. With the parts "x" and "y" and an empty replacement, "axbycx" gives
// "abyc": both "x" go first, then "y" is sought only from the end.
std::string& AppendReplacing(std::string& builder, std::string_view text, std::span<const std::string_view> parts,
                             std::string_view replacement, StringComparison comparison)
{
    std::size_t position = 0;
    // A part that no longer occurs is done with, since the position only moves forward.
    for (const std::string_view part : parts)
    {
        for (std::size_t at; (at = IndexOf(text, part, position, comparison)) != NotFound; position = at + part.size())
        {
            builder.append(text.substr(position, at - position)).append(replacement);
        }
    }
    return builder.append(text.substr(position));
}

int ToIndex(std::size_t position)
{
    return position == NotFound ? -1 : static_cast<int>(position);
}

/// Calls `visit` with the byte position and the code point of each character in turn, while it returns true. A
/// malformed byte is a character of its own.
void ForEachCharacter(std::string_view text, const auto& visit)
{
    for (std::size_t position = 0; position < text.size();)
    {
        // Utf8::Next moves `position` on, and the order in which call arguments are evaluated is
        // not fixed, so the start is kept beforehand.
        const std::size_t start = position;
        if (!visit(start, Utf8::Next(text, position)))
        {
            return;
        }
    }
}

/// Where the text's last character begins; the text's length when it is empty.
std::size_t LastCharacterStart(std::string_view text)
{
    // Walks the whole text, so that characters are split just as ForEachCharacter splits them,
    // malformed bytes included. The cost grows with the length.
    std::size_t last = text.size();
    ForEachCharacter(text, [&last](std::size_t start, char32_t) {
        last = start;
        return true;
    });
    return last;
}

} // namespace

int GetPluralIndex(int count)
{
    if (count < 1)
    {
        EngineLog.Error("Plural forms only for numbers more then 0.");
        return -1;
    }
    const auto* rule = std::ranges::find(PluralRules, AppLangs::LangCode(), &PluralRule::langCode);
    // A language without a rule falls back to the singular's index whatever the count, while a bad
    // count gives -1.
    if (rule == std::end(PluralRules))
    {
        EngineLog.ErrorFormat("Can't find plural forms for \"{0}\".", AppLangs::LangCode());
        return 0;
    }
    return rule->index(count);
}

int FindFirstNotOf(std::string_view source, std::string_view chars)
{
    // Decoded, so that a character of several bytes is compared whole and not byte by byte.
    const std::u32string set = Utf8::Decode(chars);
    int found = -1;
    ForEachCharacter(source, [&](std::size_t start, char32_t character) {
        // An index of 0 or more ends the walk, so the first character outside the set wins: "  ab"
        // with " " gives 2.
        found = set.find(character) != std::u32string::npos ? -1 : ToIndex(start);
        return found < 0;
    });
    return found;
}

// Unlike FindFirstNotOf this goes on to the end, each character outside the set replacing the one
// before: "ab  " with " " gives 1.
int FindLastNotOf(std::string_view source, std::string_view chars)
{
    const std::u32string set = Utf8::Decode(chars);
    int found = -1;
    ForEachCharacter(source, [&](std::size_t start, char32_t character) {
        if (set.find(character) == std::u32string::npos)
        {
            found = ToIndex(start);
        }
        return true;
    });
    return found;
}

bool Equals(std::string_view left, std::string_view right, StringComparison comparison)
{
    return comparison == StringComparison::Ordinal ? left == right : Strings::EqualsIgnoreCase(left, right);
}

bool EndsWithAny(std::string_view text, std::string_view characters)
{
    const std::size_t last = LastCharacterStart(text);
    std::size_t position = last;
    // For an empty text `last` equals the size, and the first test keeps Utf8::Next from reading
    // past the end.
    return last < text.size() && Utf8::Decode(characters).find(Utf8::Next(text, position)) != std::u32string::npos;
}

std::optional<std::string> RemoveEndIfMatch(std::string_view text, std::string_view ending, StringComparison comparison)
{
    // The sizes are compared first, since the subtraction would wrap for an ending longer than the
    // text. An empty ending matches, and the result is then the whole text rather than nothing.
    if (text.size() < ending.size() || !Equals(text.substr(text.size() - ending.size()), ending, comparison))
    {
        return std::nullopt;
    }
    return std::string(text.substr(0, text.size() - ending.size()));
}

std::string Replace(std::string_view source, std::string_view oldValue, std::string_view newValue,
                    StringComparison comparison)
{
    std::string result;
    AppendReplacing(result, source, {&oldValue, 1}, newValue, comparison);
    return result;
}

std::vector<std::string> SplitString(std::string_view text, char delimiter)
{
    return text.empty() ? std::vector<std::string>() : Strings::Split(text, delimiter);
}

std::vector<std::string> StringToWordsList(std::string_view text, std::string_view separator)
{
    return Strings::Split(text, separator, Strings::SplitOptions::RemoveEmpty);
}

std::vector<std::string> StringToFixedList(std::string_view text, int pieceLength)
{
    std::vector<std::string> pieces;
    while (pieceLength > 0 && !text.empty())
    {
        // The length counts characters but the prefix is removed in bytes, hence the size of the
        // piece just added. "abcde" in pieces of 2 gives "ab", "cd" and "e". A length below 1
        // never gets here and leaves the list empty.
        text.remove_prefix(pieces.emplace_back(Utf8::Substring(text, 0, static_cast<std::size_t>(pieceLength))).size());
    }
    return pieces;
}

std::string WordsListToString(std::span<const std::string> words, std::string_view separator)
{
    return Strings::Join(words, separator);
}

std::string Join(std::string_view separator, std::span<const std::string> texts)
{
    return Strings::Join(texts, separator);
}

std::string Shuffle(std::string_view text, bool keepWords, bool keepWordOrder, int pieceLength,
                    std::string_view separator)
{
    if (!keepWords)
    {
        // A length below 1 is raised to 1, because StringToFixedList would give no pieces and the
        // text would be lost. Separators are shuffled here like other characters.
        std::vector<std::string> pieces = StringToFixedList(text, std::max(pieceLength, 1));
        Random::Shuffle(pieces);
        return Join("", pieces);
    }

    // Empty words are dropped, so a run of separators comes back as a single one when the words
    // are joined.
    std::vector<std::string> words = StringToWordsList(text, separator);
    if (!keepWordOrder)
    {
        Random::Shuffle(words);
    }
    for (std::string& word : words)
    {
        // The nested call has `keepWords` off, so it goes one level deep and ignores the separator
        // and the word order.
        word = Shuffle(word, false, false, pieceLength, separator);
    }
    return Join(separator, words);
}

// Compares only the end of the path, so the extension has to bring its dot: "json" would also
// match "datajson".
bool HasExtension(std::string_view path, std::string_view extension)
{
    return Strings::EndsWithIgnoreCase(path, extension);
}

bool HasFilename(std::string_view path, std::string_view filename)
{
    return Strings::EqualsIgnoreCase(ExtractFilename(path), filename);
}

// A path that ends in a delimiter gives an empty name: "a/b/" gives "", "a/b.png" gives "b.png".
std::string ExtractFilename(std::string_view path)
{
    const std::size_t delimiter = path.find_last_of(PathDelimiters);
    return std::string(delimiter == NotFound ? path : path.substr(delimiter + 1));
}

std::optional<std::string> ExtractDirectory(std::string_view path)
{
    const std::size_t delimiter = path.find_last_of(PathDelimiters);
    // A delimiter at the very start gives an empty directory, which differs from nothing: "/a"
    // gives "", "a" gives nullopt.
    return delimiter == NotFound ? std::nullopt : std::optional<std::string>(path.substr(0, delimiter));
}

std::string ToStringSkipLastNewline(std::string_view builder)
{
    std::size_t end = builder.size();
    for (std::size_t dropped = 0; dropped < NewLineLength && end > 0; ++dropped)
    {
        end = LastCharacterStart(builder.substr(0, end));
    }
    return std::string(builder.substr(0, end));
}

std::string& AddWithCut(std::string& builder, std::string_view text, std::string_view cut, StringComparison comparison)
{
    return AppendReplacing(builder, text, {&cut, 1}, "", comparison);
}

std::string& AddWithCut(std::string& builder, std::string_view text, std::span<const std::string_view> cuts,
                        StringComparison comparison)
{
    return AppendReplacing(builder, text, cuts, "", comparison);
}

std::string& AddAndCutUselessStackInfo(std::string& builder, std::string_view text)
{
    // Every cut holds this part, so that a text without it, as most are, is searched once rather than once a cut.
    static constexpr std::string_view Common = "<00000000000000000000000000000000>:0";
    // Stops the build if a new cut lacks the common part, since the shortcut below would then
    // leave that cut in the text.
    static_assert(std::ranges::all_of(CutLines, [](std::string_view cut) { return cut.find(Common) != NotFound; }));
    if (text.find(Common) == NotFound)
    {
        return builder.append(text);
    }
    return AddWithCut(builder, text, CutLines, StringComparison::Ordinal);
}

std::string& AppendWithIndent(std::string& builder, std::string_view text, int indentSize, bool indentFromStart)
{
    // A negative size would become a huge unsigned one.
    const auto indent = static_cast<std::size_t>(std::max(indentSize, 0));
    builder.reserve(builder.size() + text.size() + indent);
    bool atLineStart = indentFromStart;
    // A stack has thousands of characters: each line goes in whole, between the breaks.
    for (std::size_t at = 0; at < text.size();)
    {
        const char character = text[at];
        // The LF of a CR LF pair lands here, because its CR has already written the break. Any
        // other LF at a line start is dropped too: "a\n\nb" gives one break, "a\r\n\r\nb" two.
        if (character == '\n' && atLineStart)
        {
            ++at;
            continue;
        }
        if (character == '\r' || character == '\n')
        {
            builder += "\r\n";
            atLineStart = true;
            ++at;
            continue;
        }
        // With no further break the search gives npos, which the minimum turns into the end of the
        // text. `text[at]` is no break here, so `end` lies beyond `at` and the loop moves on.
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        // The indent is written once a line and only before actual text, so empty lines get no
        // trailing spaces.
        if (std::exchange(atLineStart, false))
        {
            builder.append(indent, ' ');
        }
        builder.append(text.substr(at, end - at));
        at = end;
    }
    return builder;
}

} // namespace OrvelEngine::TextUtils
