/*
 * Fills numbered placeholders such as "{0,-8:x}" in a format text. TryFormatList copies the plain
 * text, unescapes doubled braces and hands each placeholder to AppendPlaceholder; one bad
 * placeholder discards the whole result. FormatList then logs an error and returns the format text
 * unfilled.
 */
#include "platform/text/format.h"

#include "platform/core/console.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <cstdlib>

namespace Platform
{
namespace
{

constexpr size_t NotFound = std::string_view::npos;
constexpr int MaxWidth = 10'000;

/// Appends what "index[,width][:specifier]" stands for.
bool AppendPlaceholder(std::string& text, std::string_view placeholder, std::span<const FormatArgument> arguments)
{
    // The colon is split off first, so a comma inside the specifier is not taken for a width.
    const size_t colon = placeholder.find(':');
    const std::string_view specifier = colon == NotFound ? std::string_view() : placeholder.substr(colon + 1);
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');
    const std::optional<uint64_t> index = Strings::ParseUInt64(head.substr(0, comma));
    const std::optional<int> width = comma == NotFound ? 0 : Strings::ParseInt(head.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width || *width > MaxWidth || *width < -MaxWidth)
    {
        return false;
    }

    const std::string value = arguments[*index].Text(specifier);
    const auto columns = static_cast<size_t>(std::abs(*width));
    // "{0,5}" with "ab" pads 5 - 2 = 3 spaces in front; -5 puts them behind. The min keeps a value
    // wider than its column from wrapping the unsigned subtraction.
    const size_t padding = columns == 0 ? 0 : columns - std::min(columns, Utf8::Length(value));
    text.append(*width > 0 ? padding : 0, ' ').append(value).append(*width < 0 ? padding : 0, ' ');
    return true;
}

} // namespace

std::string FormatArgument::WriteText(const void* text, std::string_view specifier)
{
    return ToText(static_cast<const char*>(text), specifier);
}

std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArgument> arguments)
{
    std::string text;
    for (size_t brace = 0; (brace = format.find_first_of("{}")) != NotFound;)
    {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        // Tried before placeholders, so that "{{0}}" gives "{0}" rather than an argument.
        if (format.starts_with("{{") || format.starts_with("}}"))
        {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const size_t end = format.find('}');
        // Zero means a lone closing brace, NotFound an opening one that is never closed.
        if (end == 0 || end == NotFound || !AppendPlaceholder(text, format.substr(1, end - 1), arguments))
        {
            return std::nullopt;
        }
        format.remove_prefix(end + 1);
    }
    text += format;
    return text;
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments)
{
    if (std::optional<std::string> text = TryFormatList(format, arguments))
    {
        return std::move(*text);
    }
    // The bad format is passed as an argument, so its braces are not parsed again.
    Console::Error(Format("Format: '{0}' is malformed or needs more than {1} arguments", format, arguments.size()));
    return std::string(format);
}

} // namespace Platform
