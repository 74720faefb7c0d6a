/*
 * Percent-encodes text for use in an address and decodes it again, byte by byte with no regard to
 * character encoding. Encoding appends to a string the caller owns, while decoding builds a new
 * one and never rejects its input.
 */
#include "platform/net/url_escapes.h"

namespace Platform::Http
{

std::string EscapeUrl(std::string_view text)
{
    std::string escaped;
    AppendEscapedUrl(escaped, text);
    return escaped;
}

void AppendEscapedUrl(std::string& url, std::string_view text)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    for (const char c : text)
    {
        // A plain char may be negative, and shifting it would then index outside Digits. As
        // unsigned, 0xE9 gives 14 and 9, hence "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~')
        {
            url += c;
        }
        else
        {
            url += '%';
            url += Digits[byte >> 4];
            url += Digits[byte & 0xF];
        }
    }
}

std::string UnescapeUrl(std::string_view text)
{
    // A '%' that two hexadecimal digits follow stands for the byte they give; anything else stands for itself.
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
        {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f')
        {
            return c - 'a' + 10;
        }
        return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A '%' cut short by the end, as in "%4", is kept. "%2F" gives 2 * 16 + 15 = 47, a slash.
        if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0)
        {
            decoded += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            // Skipping both digits keeps decoded output from being read again: "%2541" becomes
            // "%41", not "A".
            i += 2;
        }
        else
        {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace Platform::Http
