#include "tools/content_builder/sources/strings.h"

#include <map>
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
    bool hasIncludes = false;

    void Append(const Source& source)
    {
        std::istringstream lines(source.Read());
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
                hasIncludes = true;
            }
            else
            {
                AddKey(line, place);
            }
            text += line + '\n';
        }
    }

    void AddKey(const std::string& line, const Place& place)
    {
        const size_t first = line.find_first_not_of(' ');
        const size_t separator = line.find('=');
        if (separator == std::string::npos || separator == first)
        {
            throw ContentError(place.file, place.line, "expected KEY = text");
        }
        const std::string key = line.substr(first, line.find_last_not_of(' ', separator - 1) + 1 - first);
        if (const auto [earlier, added] = keys.emplace(LowerCase(key), place); !added)
        {
            throw ContentError(place.file, place.line,
                               "the key " + key + " is already defined at " + earlier->second.file + ":" +
                                   std::to_string(earlier->second.line));
        }
    }
};

void CheckTranslation(const JoinedFile& translation, const JoinedFile& original)
{
    for (const auto& [key, place] : translation.keys)
    {
        if (!original.hasIncludes && !original.keys.contains(key))
        {
            throw ContentError(place.file, place.line, "this key has no text in " + std::string(DefaultLanguage));
        }
    }
}

} // namespace

Entries CollectStrings(const SourceTree& tree)
{
    std::map<std::string, std::map<std::string, JoinedFile>> languages;
    for (const Source& source : tree.List("strings"))
    {
        if (source.name.extension() != ".txt")
        {
            throw source.Error("only .txt files belong here");
        }
        const std::string fileName = source.name.filename().string();
        const auto path = source.Below(2).replace_filename(fileName.substr(0, fileName.find('.')) + ".txt");
        languages[source.Folder(1)][path.string()].Append(source);
    }

    Entries entries;
    auto& originals = languages[std::string(DefaultLanguage)];
    for (const auto& [path, file] : originals)
    {
        entries[GameDataFolder + path] = file.text.empty() ? "\n" : file.text; // The game cannot load an empty asset.
    }
    for (const auto& [language, files] : languages)
    {
        if (language == DefaultLanguage)
        {
            continue;
        }
        for (const auto& [path, file] : files)
        {
            CheckTranslation(file, originals[path]);
            entries["Assets/Languages/" + language + "/" + path] = file.text;
        }
    }
    return entries;
}

} // namespace Content
