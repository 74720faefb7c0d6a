#pragma once

#include <string>
#include <string_view>

namespace Platform
{

/// A JSON reader's error without the text it last read, which for a value cut short inside a token or a receipt is
/// that secret itself: for a log, which goes on to the uploads.
inline std::string ShownReadError(std::string_view error)
{
    return std::string(error.substr(0, error.find("; last read:")));
}

} // namespace Platform
