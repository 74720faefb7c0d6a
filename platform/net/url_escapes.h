#pragma once

#include <string>
#include <string_view>

namespace Platform::Http
{

/// Percent-encodes all but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
/// The same, added to the end of `url`.
void AppendEscapedUrl(std::string& url, std::string_view text);
/// Decodes each '%' and two hexadecimal digits into their byte; anything else stands for itself.
std::string UnescapeUrl(std::string_view text);

} // namespace Platform::Http
