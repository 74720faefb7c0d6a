/*
 * Answers lookups in one table of texts, by exact key or by regular expression. The table is
 * filled from outside, by LocaleManager, and the lookups here leave it unchanged. GetString builds
 * on TryGetString and turns a missing text into a visible marker, while the three regex queries
 * share MatchKeys and differ in how many keys they ask for. Results are copies, so they stay valid
 * after the group is gone.
 */
#include "engine/persistence/locale/locale_group.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <regex>
#include <utility>

namespace OrvelEngine
{

namespace
{

const ConsoleLogger logger("LocaleManager");

/// std::regex knows the start and the end of a text only as "^" and "$".
std::string WithPlainAnchors(std::string expression)
{
    // Steps over each escape as a pair, so the second backslash of an escaped backslash never
    // starts a new escape. `\ATITLE_\d+\Z` becomes `^TITLE_\d+$`, while `\\A`, a literal backslash
    // and an A, stays as it is.
    for (std::size_t at = expression.find('\\'); at != std::string::npos; at = expression.find('\\', at))
    {
        const std::string escape = expression.substr(at, 2);
        const std::string plain = escape == "\\A" ? "^" : escape == "\\Z" ? "$" : escape;
        expression.replace(at, escape.size(), plain);
        at += plain.size();
    }
    return expression;
}

} // namespace

void LocaleGroup::Describe(Type<LocaleGroup>& type)
{
    // The overloaded methods go through lambdas, since the bare address of an overloaded method
    // would be ambiguous here.
    type.Property("Name", &LocaleGroup::Name)
        .Method("GetString", [](LocaleGroup& self, std::string_view key) { return self.GetString(key); })
        .Method("GetString", [](LocaleGroup& self, const ILocaleKey& key) { return self.GetString(key); })
        .Method("TryGetString", [](LocaleGroup& self, std::string_view key) { return self.TryGetString(key); })
        .Method("TryGetString", [](LocaleGroup& self, const ILocaleKey& key) { return self.TryGetString(key); })
        .Method("GetKeyByRegex", &LocaleGroup::GetKeyByRegex)
        .Method("GetKeysByRegex", &LocaleGroup::GetKeysByRegex)
        .Method("IsAnyKeyMatchRegex", &LocaleGroup::IsAnyKeyMatchRegex);
}

LocaleGroup::LocaleGroup(std::string name) : name(std::move(name)) {}

std::string LocaleGroup::GetString(std::string_view key) const
{
    if (std::optional<std::string> text = TryGetString(key))
    {
        return std::move(*text);
    }
    // TryGetString has already logged an empty key, so it is not reported twice. The result is
    // then "!L!" alone; a missing "TITLE" gives "!L!TITLE".
    if (!key.empty())
    {
        logger.ErrorFormat("Key '{0}' in group '{1}' doesn't exists.", key, name);
    }
    return std::string(NoLocStr).append(key);
}

std::string LocaleGroup::GetString(const ILocaleKey& key) const
{
    return GetString(KeyWithoutGroup(key));
}

std::optional<std::string> LocaleGroup::TryGetString(std::string_view key) const
{
    if (key.empty())
    {
        logger.Error("Empty localization key!");
        return std::nullopt;
    }
    const std::string* text = FindValue(dict, key);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    // An empty text counts as found: it is returned with a warning, and GetString adds no marker
    // to it.
    if (text->empty())
    {
        logger.WarningFormat("Empty localization string! Group '{0}', key '{1}'.", name, key);
    }
    return *text;
}

std::optional<std::string> LocaleGroup::TryGetString(const ILocaleKey& key) const
{
    return TryGetString(KeyWithoutGroup(key));
}

const std::string& LocaleGroup::KeyWithoutGroup(const ILocaleKey& key) const
{
    // A group in the key is reported but does not stop the lookup, which goes on in this group.
    // The returned reference belongs to `key` and lives no longer than it.
    if (key.HasGroup())
    {
        logger.ErrorFormat("Key with defined group '{0}' requested from group '{1}'!", key.Group(), name);
    }
    return key.Key();
}

std::optional<std::string> LocaleGroup::GetKeyByRegex(const std::string& expression) const
{
    std::vector<std::string> keys = MatchKeys(expression, 1);
    return keys.empty() ? std::nullopt : std::optional(std::move(keys.front()));
}

std::vector<std::string> LocaleGroup::GetKeysByRegex(const std::string& expression) const
{
    return MatchKeys(expression, dict.size());
}

bool LocaleGroup::IsAnyKeyMatchRegex(const std::string& expression) const
{
    return !MatchKeys(expression, 1).empty();
}

std::vector<std::string> LocaleGroup::MatchKeys(const std::string& expression, std::size_t most) const
{
    // The pattern is compiled anew on each call, and std::regex throws std::regex_error for a
    // malformed expression, which is not caught here.
    const std::regex pattern(WithPlainAnchors(expression), std::regex::ECMAScript | std::regex::icase);
    std::vector<std::string> keys;
    // The search stops once `most` keys are found, so a limit of 1 gives the first match in load
    // order without testing the rest.
    for (auto entry = dict.begin(); entry != dict.end() && keys.size() < most; ++entry)
    {
        if (std::regex_search(entry->first, pattern))
        {
            keys.push_back(entry->first);
        }
    }
    return keys;
}

} // namespace OrvelEngine
