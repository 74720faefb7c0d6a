#pragma once

#include <string>
#include <string_view>

/// Code points in UTF-8 texts. A malformed byte reads as one replacement character.
namespace Platform::Utf8
{

inline constexpr char32_t ReplacementCharacter = 0xfffd;

/// Reads the code point at a byte position, which must be inside the text, and moves past it.
char32_t Next(std::string_view text, size_t& position);
void Append(std::string& text, char32_t codePoint);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

bool IsValid(std::string_view text);
/// The number of code points.
size_t Length(std::string_view text);
/// `start` and `count` are in code points and are cut to the text.
std::string_view Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);
std::string_view SkipByteOrderMark(std::string_view text);

/// The number of UTF-16 units: two for a code point above U+FFFF, one for any other.
size_t Utf16Length(std::string_view text);
/// The longest start of the text that holds at most `units` UTF-16 units and ends between whole code points, so it
/// stays valid wherever the text was.
std::string_view Utf16Prefix(std::string_view text, size_t units);
/// Calls `unit` with each UTF-16 unit of the text, in order.
template <class F>
void ForEachUtf16Unit(std::string_view text, F unit)
{
    for (size_t position = 0; position < text.size();)
    {
        const char32_t codePoint = Next(text, position);
        if (codePoint > 0xffff)
        {
            unit(static_cast<char16_t>(0xd800 + ((codePoint - 0x10000) >> 10)));
            unit(static_cast<char16_t>(0xdc00 + ((codePoint - 0x10000) & 0x3ff)));
        }
        else
        {
            unit(static_cast<char16_t>(codePoint));
        }
    }
}

/// Case and letters are known for the Latin, Greek and Cyrillic alphabets.
char32_t ToLower(char32_t codePoint);
char32_t ToUpper(char32_t codePoint);
bool IsLetter(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);

} // namespace Platform::Utf8
