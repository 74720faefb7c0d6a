#pragma once

namespace Platform
{
/// The major general categories of Unicode.
enum class CharacterClass
{
    Letter,
    Mark,
    Number,
    Punctuation,
    Symbol,
    Separator,
    Other,
};

CharacterClass ClassOf(char32_t codePoint);
} // namespace Platform
