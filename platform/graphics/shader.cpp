/*
 * Parses a shader's source once, at construction, into the name, tags, default values and paging
 * rules that the accessors then serve. The constructor passes each line that starts with the
 * directive prefix to ReadDirective, wherever in the source it stands. ShaderProperty turns a name
 * into its index in one process-wide list, under a mutex, so equal names get equal ids.
 */
#include "platform/graphics/shader.h"

#include <algorithm>
#include <deque>
#include <locale>
#include <mutex>
#include <sstream>

namespace Platform
{
namespace
{

constexpr std::string_view DirectivePrefix = "//!";

constexpr const char* PlainSource = R"(//! name Platform/Plain
vec4 Shade()
{
    return SampleMain(vUv) * vColor;
}
)";

/// Names are interned on any thread that draws.
std::mutex internedNamesMutex;

std::deque<std::string>& InternedNames()
{
    // Allocated and not freed, so names stay valid for destructors that run at program exit.
    static auto& names = *new std::deque<std::string>;
    return names;
}

std::string RestOf(std::istream& words)
{
    std::string rest;
    std::getline(words >> std::ws, rest);
    // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    return rest;
}

} // namespace

ShaderProperty::ShaderProperty(std::string_view name)
{
    const std::scoped_lock lock(internedNamesMutex);
    std::deque<std::string>& names = InternedNames();
    // A new name's position equals the list's size, which is the index emplace_back then gives it.
    // Names are not removed, so ids stay valid.
    id = static_cast<int>(std::ranges::find(names, name) - names.begin());
    if (id == std::ssize(names))
    {
        names.emplace_back(name);
    }
}

const std::string& ShaderProperty::Name() const
{
    // A deque's elements stay where they are as it grows.
    const std::scoped_lock lock(internedNamesMutex);
    return InternedNames()[id];
}

// The hash reads the member, not the moved-from parameter, which needs `source` declared before
// `sourceHash`.
Shader::Shader(std::string text) : source(std::move(text)), sourceHash(std::hash<std::string>{}(source))
{
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.starts_with(DirectivePrefix))
        {
            ReadDirective(line.substr(DirectivePrefix.size()));
        }
    }
}

const std::shared_ptr<const Shader>& Shader::Plain()
{
    static const auto& plain = *new std::shared_ptr<const Shader>(std::make_shared<Shader>(PlainSource));
    return plain;
}

std::string Shader::Tag(std::string_view tag) const
{
    const auto found = tags.find(tag);
    return found != tags.end() ? found->second : std::string();
}

bool Shader::IsUnpagedUnder(ShaderKeyword keyword) const
{
    return std::ranges::find(unpagedKeywords, keyword) != unpagedKeywords.end();
}

void Shader::ReadDirective(const std::string& line)
{
    std::istringstream words(line);
    // Keeps the decimal point a "." whatever the global locale is.
    words.imbue(std::locale::classic());
    std::string directive;
    std::string key;
    words >> directive;
    if (directive == "name")
    {
        name = RestOf(words);
    }
    else if (directive == "tag" && words >> key)
    {
        tags[key] = RestOf(words);
    }
    else if (directive == "default" && words >> key)
    {
        Vector4 value{0, 0, 0, 0};
        // Components left out stay 0: "_Distance 1" gives (1, 0, 0, 0).
        words >> value.x >> value.y >> value.z >> value.w;
        defaults.push_back({ShaderProperty(key), value});
    }
    else if (directive == "unpaged")
    {
        while (words >> key)
        {
            alwaysUnpaged = alwaysUnpaged || key == "*";
            unpagedKeywords.emplace_back(key);
        }
    }
}

} // namespace Platform
