/*
 * Turns a strings file into entries of the caller's table. Read fetches the text,
 * ReadLocaleOptimized cuts it into lines and gathers the file's own keys in a separate table, and
 * TryInclude calls Read again for an include. Included keys reach the target before those of the
 * including file, so, as the first definition wins, an include beats the file that names it. The
 * stack of open files, shared through the recursion, stops cycles.
 */
#include "engine/persistence/locale/locale_file_reader.h"

#include "engine/core/logger.h"
#include "engine/core/paths.h"

#include <algorithm>
#include <filesystem>

namespace OrvelEngine
{

namespace
{

/// Ends a cycle whose paths keep growing, as those through ".." do.
constexpr std::size_t MaxIncludeDepth = 32;

const ConsoleLogger logger("LocaleManager");

/// Only the space is blank in these files; a tab is an ordinary character.
std::string_view WithoutSpaces(std::string_view text)
{
    return Strings::Trim(text, " ");
}

/// The name in a line `#include "name"`, which has no white space; nothing for any other line.
std::optional<std::string_view> IncludedName(std::string_view line)
{
    constexpr std::string_view directive = "#include";
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    if (!line.starts_with(directive))
    {
        return std::nullopt;
    }
    std::string_view quoted = line.substr(directive.size());
    // When nothing but white space follows the directive, the search gives npos, and the clamp
    // then removes all that is left.
    quoted.remove_prefix(std::min(quoted.find_first_not_of(whiteSpace), quoted.size()));
    // A one-letter name with its quotes takes three characters, so `""` is refused. Text after the
    // closing quote, even a space, also makes this no include.
    if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"')
    {
        return std::nullopt;
    }
    const std::string_view name = quoted.substr(1, quoted.size() - 2);
    return name.find_first_of(whiteSpace) == std::string_view::npos ? std::optional(name) : std::nullopt;
}

std::string_view TakeLine(std::string_view& text)
{
    std::string_view line = text.substr(0, text.find('\n'));
    // The line break is removed too: "a\r\nb" gives "a" and leaves "b". A last line without a
    // break has nothing beyond it, hence the clamp.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r'))
    {
        line.remove_suffix(1);
    }
    return line;
}

/// Nothing for a value that is empty and not quoted.
std::optional<std::string> ParseValue(std::string_view written)
{
    written = WithoutSpaces(written);
    const bool quoted = written.starts_with('"');
    written.remove_prefix(quoted ? 1 : 0);
    // Tested after the opening quote is gone, so a lone quote is not removed twice and gives an
    // empty text.
    written.remove_suffix(written.ends_with('"') ? 1 : 0);
    if (written.empty() && !quoted)
    {
        return std::nullopt;
    }
    return Strings::Replace(written, "\\n", "\n");
}

void ReportDuplicate(std::string_view key, const std::string& path)
{
    logger.ErrorFormat("Duplicated key '{0}' in the file: '{1}'", key, path);
}

} // namespace

LocaleFileReader::LocaleFileReader(const LocaleTextSource& source, StringTable& target, bool isFallback)
    : source(source), target(target), isFallback(isFallback)
{
}

bool LocaleFileReader::Read(const std::string& path)
{
    // Only files still being read count, so two files may include the same third one in turn.
    if (std::ranges::find(openFiles, path) != openFiles.end() || openFiles.size() >= MaxIncludeDepth)
    {
        logger.ErrorFormat("The file '{0}' includes itself", path);
        return false;
    }
    const std::optional<std::string> text = source(path + ".txt");
    if (!text)
    {
        return false;
    }

    openFiles.push_back(path);
    const std::optional<StringTable> own = ReadLocaleOptimized(path, *text);
    openFiles.pop_back();
    // A syntax error drops the file's own keys, but those of includes read before it are already
    // in the target and stay there.
    if (!own)
    {
        return false;
    }
    for (const auto& [key, value] : *own)
    {
        if (!target.try_emplace(key, value).second && !isFallback)
        {
            ReportDuplicate(key, path);
        }
    }
    return true;
}

std::optional<StringTable> LocaleFileReader::ReadLocaleOptimized(const std::string& path, std::string_view text)
{
    StringTable own;
    while (!text.empty())
    {
        const std::string_view line = TakeLine(text);
        // A line that starts with '#' but is no include falls through and is parsed as a key and
        // its value.
        if (line.empty() || line[0] == '\r' || line[0] == CommentToken || (line[0] == '#' && TryInclude(path, line)))
        {
            continue;
        }
        const std::size_t separator = line.find(KeyValueSeparator);
        if (separator == std::string_view::npos)
        {
            logger.ErrorFormat("Can't parse string: '{0}'! File: '{1}'", WithoutSpaces(line), path);
            return std::nullopt;
        }
        const std::string_view key = WithoutSpaces(line.substr(0, separator));
        std::optional<std::string> value = ParseValue(line.substr(separator + 1));
        // "TITLE =" defines nothing and leaves a gap for a fallback file, while `TITLE = ""` fills
        // it with an empty text.
        if (value && !own.try_emplace(key, std::move(*value)).second)
        {
            ReportDuplicate(key, path);
        }
    }
    return own;
}

bool LocaleFileReader::TryInclude(const std::string& path, std::string_view line)
{
    const std::optional<std::string_view> includedName = IncludedName(line);
    if (!includedName)
    {
        return false;
    }

    // A rooted include always names the default language's file; a relative one follows the including file.
    const std::string name(*includedName);
    // From "Assets/GameData/ui/menu", the name "../common/buttons" gives
    // "Assets/GameData/common/buttons". Normalising matters, as the cycle check compares paths as
    // plain text.
    const std::filesystem::path besideThisFile = path.substr(0, path.find_last_of("/\\") + 1) + name;
    const std::string included = name.starts_with('/') ? Utils::PathCombine("Assets", "GameData", name)
                                                       : besideThisFile.lexically_normal().generic_string();
    // A failed include is only logged. The line still counts as handled, so the including file is
    // read to its end.
    if (!Read(included))
    {
        logger.ErrorFormat("Unable to read file: '{0}'", included);
    }
    return true;
}

} // namespace OrvelEngine
