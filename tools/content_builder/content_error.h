#pragma once

#include <stdexcept>
#include <string>

namespace Content
{

/// A mistake in the content. Its message reads "file:line: reason", ready to be shown to the author.
class ContentError : public std::runtime_error
{
public:
    /// For a message that already names its place, as Lua's do.
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}

    ContentError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason)
    {
    }
};

} // namespace Content
