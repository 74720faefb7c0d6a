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

/// Case and letters are known for the Latin, Greek and Cyrillic alphabets.
char32_t ToLower(char32_t codePoint);
char32_t ToUpper(char32_t codePoint);
bool IsLetter(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);

} // namespace Platform::Utf8
