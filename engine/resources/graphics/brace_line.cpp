/*
 * Cuts a line of the form `name {Key=1 2; Other=3 4}` into its name and the text after the brace,
 * then looks values up in that text on request. It stores views and copies nothing, so the line's
 * text must outlive the object.
 */
#include "engine/resources/graphics/brace_line.h"

#include "platform/text/strings.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

constexpr auto NotFound = std::string_view::npos;

} // namespace

BraceLine::BraceLine(std::string_view line)
{
    const std::size_t space = line.find(' ');
    // A line without a space, or with one at its start, leaves both views empty, and lookups then
    // find nothing.
    if (space == NotFound || space == 0)
    {
        return;
    }
    name = line.substr(0, space);
    if (const std::size_t brace = line.find('{', space); brace != NotFound)
    {
        values = line.substr(brace + 1);
    }
}

std::optional<std::string_view> BraceLine::FindValue(std::string_view marker) const
{
    const std::size_t start = values.find(marker);
    if (start == NotFound)
    {
        return std::nullopt;
    }
    const std::string_view rest = values.substr(start + marker.size());
    const std::size_t end = rest.find_first_of("};");
    // A value that neither "}" nor ";" closes counts as absent, as in a line cut short.
    return end == NotFound ? std::nullopt : std::optional(rest.substr(0, end));
}

std::optional<std::vector<int>> BraceLine::FindNumbers(std::string_view marker, std::size_t count) const
{
    std::vector<int> numbers;
    for (const std::string& piece : Strings::Split(FindValue(marker).value_or(""), ' '))
    {
        const std::optional<int> number = Strings::ParseInt(piece);
        if (!number)
        {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    // For "Rect=1 2 30" and a count of 4 there are three numbers, so the answer is nothing.
    return numbers.size() == count ? std::optional(std::move(numbers)) : std::nullopt;
}

} // namespace OrvelEngine::ResourceSystem
