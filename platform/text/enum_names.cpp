/*
 * Turns the compiler's spelling of a list of enumerators into name and value pairs, then searches
 * those in either direction. The names are views into the spelled text, which must outlive the
 * entries.
 */
#include "platform/text/enum_names.h"

#include <algorithm>
#include <cctype>

namespace Platform::EnumDetail
{

std::vector<EnumEntry> ReadEntries(std::string_view spelled, std::span<const std::int64_t> values)
{
    // The text ends "[Values = <Game::Kind::First, (Game::Kind)7>]". It is read from the back, item by item.
    std::vector<EnumEntry> entries;
    std::size_t end = spelled.find_last_not_of(">}]") + 1;
    for (auto value = values.rbegin(); value != values.rend(); ++value)
    {
        // A value without an enumerator is spelled as a cast, so "(Game::Kind)7" yields "7" here
        // and is dropped as a number.
        const std::size_t start = spelled.find_last_of(":)< ", end - 1) + 1;
        const std::string_view name = spelled.substr(start, end - start);
        const bool isNumber = name[0] == '-' || std::isdigit(static_cast<unsigned char>(name[0]));
        if (!isNumber && std::ranges::find(entries, *value, &EnumEntry::value) == entries.end())
        {
            entries.push_back({name, *value});
        }

        // Only a comma at depth zero ends an item; the one in "Box<int, 2>::Kind::First" is passed
        // over.
        int depth = 0;
        for (end = start; end > 0 && (depth > 0 || spelled[end] != ','); --end)
        {
            depth += (spelled[end] == '>') - (spelled[end] == '<');
        }
    }
    std::ranges::sort(entries, {}, &EnumEntry::value);
    return entries;
}

std::string NameOf(std::span<const EnumEntry> entries, std::int64_t value)
{
    const auto found = std::ranges::find(entries, value, &EnumEntry::value);
    return found != entries.end() ? std::string(found->name) : std::to_string(value);
}

// A number that NameOf wrote for an unnamed value is not read back. With `ignoreCase`, the
// earliest matching entry wins.
std::optional<std::int64_t> ValueOf(std::span<const EnumEntry> entries, std::string_view name, bool ignoreCase)
{
    const auto fold = [ignoreCase](unsigned char letter) { return ignoreCase ? std::tolower(letter) : letter; };
    for (const EnumEntry& entry : entries)
    {
        if (std::ranges::equal(entry.name, name, {}, fold, fold))
        {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace Platform::EnumDetail
