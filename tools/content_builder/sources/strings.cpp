/*
 * Joins the text files of each language, checks them, and gives the joined text by asset path.
 * Append parses line by line and records where each key and include stands, so that the later
 * checks can point at a line. The checks run only after all files are joined, because an include
 * or a translation may refer to a file that is listed later. Languages other than the default are
 * also compared with it key by key.
 */
#include "tools/content_builder/sources/strings.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "tools/content_builder/output/package.h"

namespace Content
{

namespace
{

constexpr std::string_view DefaultLanguage = "en-US";

struct Place
{
    std::string file;
    int line = 0;
};

/// One strings file as the game will see it.
struct JoinedFile
{
    std::string text;
    std::map<std::string, Place> keys;
    /// The names as they are written, each with its line.
    std::map<std::string, Place> includes;

    // Called once for each file that shares the joined name, in path order. Keys gather across
    // those calls, so a duplicate in another part is caught too. Blank lines and comments are left
    // out of the text but still counted in line numbers.
    void Append(const Source& source)
    {
        std::istringstream lines(source.ReadText());
        Place place{source.file.string()};
        for (std::string line; std::getline(lines, line);)
        {
            ++place.line;
            if (line.ends_with('\r'))
            {
                line.pop_back();
            }
            if (line.empty() || line.starts_with(';'))
            {
                continue;
            }
            if (line.starts_with("#include"))
            {
                AddInclude(line, place);
            }
            else
            {
                AddKey(line, place);
            }
            text += line + '\n';
        }
    }

    void AddInclude(const std::string& line, const Place& place)
    {
        static const std::regex pattern(R"re(#include\s*"(\S+)")re");
        std::smatch match;
        if (!std::regex_match(line, match, pattern))
        {
            throw ContentError(place.file, place.line, "expected #include \"path\", with nothing after it");
        }
        // A repeated include is no error; the first place is kept.
        includes.emplace(match.str(1), place);
    }

    void AddKey(const std::string& line, const Place& place)
    {
        const size_t first = line.find_first_not_of(' ');
        const size_t separator = line.find('=');
        // A line of spaces has no separator and "= text" has nothing before it, so both stop here.
        // Past this check the separator is at least 1, which keeps the subtraction below in range.
        if (separator == std::string::npos || separator == first)
        {
            throw ContentError(place.file, place.line, "expected KEY = text");
        }
        // In "  TITLE = Play" first is 2 and the separator 8; the last non-space before it is at
        // 6, so the key takes 6 + 1 - 2 = 5 letters.
        const std::string key = line.substr(first, line.find_last_not_of(' ', separator - 1) + 1 - first);
        if (const auto [earlier, added] = keys.emplace(LowerCase(key), place); !added)
        {
            throw ContentError(place.file, place.line,
                               "the key " + key + " is already defined at " + earlier->second.file + ":" +
                                   std::to_string(earlier->second.line));
        }
    }
};

/// By path below the language's folder.
using Language = std::map<std::string, JoinedFile>;

/// A rooted name is a file of the default language, and any other lies beside the including file.
void CheckIncludes(const std::string& path, const Language& own, const Language& originals)
{
    for (const auto& [name, place] : own.at(path).includes)
    {
        // From ui/menu.txt the name ../common gives common.txt in the same language. A rooted
        // /common replaces the folder altogether, and its root is dropped before the comparison.
        const auto included = std::filesystem::path(path).replace_filename(name + ".txt").lexically_normal();
        const std::string wanted = LowerCase(included.relative_path().string());
        const auto isWanted = [&](const auto& file) { return LowerCase(file.first) == wanted; };
        if (std::ranges::none_of(included.is_absolute() ? originals : own, isWanted))
        {
            throw ContentError(place.file, place.line, "there is no strings file " + name);
        }
    }
}

void CheckTranslation(const JoinedFile& translation, const JoinedFile& original)
{
    for (const auto& [key, place] : translation.keys)
    {
        // An original with includes may get the key from another file, so its translations are not
        // checked. With no original at all, an empty one stands in and every key fails.
        if (original.includes.empty() && !original.keys.contains(key))
        {
            throw ContentError(place.file, place.line, "this key has no text in " + std::string(DefaultLanguage));
        }
    }
}

} // namespace

Entries CollectStrings(const SourceTree& tree)
{
    std::map<std::string, Language> languages;
    for (const Source& source : tree.List("strings"))
    {
        if (source.name.extension() != ".txt")
        {
            throw source.Error("only .txt files belong here");
        }
        const std::string fileName = source.name.filename().string();
        // strings/de/ui/main.extra.txt becomes ui/main.txt under de. A file directly in strings/
        // is stopped by Folder(1) before anything is joined.
        const auto path = source.Below(2).replace_filename(fileName.substr(0, fileName.find('.')) + ".txt");
        languages[source.Folder(1)][path.string()].Append(source);
    }

    Entries entries;
    // The subscript creates the default language when it has no files, so the reference is valid
    // and the checks run against an empty set.
    const Language& originals = languages[std::string(DefaultLanguage)];
    for (const auto& [language, files] : languages)
    {
        const bool isDefault = language == DefaultLanguage;
        const std::string folder = isDefault ? GameDataFolder : "Assets/Languages/" + language + "/";
        for (const auto& [path, file] : files)
        {
            CheckIncludes(path, files, originals);
            if (!isDefault)
            {
                CheckTranslation(file, originals.contains(path) ? originals.at(path) : JoinedFile());
            }
            entries[folder + path] = file.text;
        }
    }
    return entries;
}

} // namespace Content
