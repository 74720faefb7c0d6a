#include "platform/text/utf8.h"

#include <algorithm>
#include <array>

namespace Platform::Utf8
{
namespace
{

constexpr char32_t MaxCodePoint = 0x10ffff;
constexpr int ContinuationBits = 6;
constexpr unsigned ContinuationMask = 0x3f;
constexpr unsigned ContinuationMark = 0x80;
/// By the number of continuation bytes: the first code point that needs them, and the lead byte's mark.
constexpr std::array<char32_t, 4> FirstCodePoint = {0, 0x80, 0x800, 0x10000};
constexpr std::array<unsigned, 4> LeadMark = {0, 0xc0, 0xe0, 0xf0};

/// Capitals from `first` to `last`, every `step`, whose small letters lie `offset` further on.
struct CaseRange
{
    char32_t first;
    char32_t last;
    char32_t offset;
    char32_t step;

    bool HasCapital(char32_t codePoint) const
    {
        return codePoint >= first && codePoint <= last && (codePoint - first) % step == 0;
    }
};

constexpr CaseRange CaseRanges[] = {
    {'A', 'Z', 32, 1},     {0xc0, 0xd6, 32, 1},   {0xd8, 0xde, 32, 1},  {0x100, 0x12e, 1, 2},  {0x132, 0x136, 1, 2},
    {0x139, 0x147, 1, 2},  {0x14a, 0x176, 1, 2},  {0x179, 0x17d, 1, 2}, {0x391, 0x3a1, 32, 1}, {0x3a3, 0x3ab, 32, 1},
    {0x400, 0x40f, 80, 1}, {0x410, 0x42f, 32, 1}, {0x460, 0x480, 1, 2}, {0x48a, 0x4be, 1, 2},
};

bool IsEncodable(char32_t codePoint)
{
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    return codePoint <= MaxCodePoint && !surrogate;
}

size_t Advance(std::string_view text, size_t position, size_t count)
{
    for (; count > 0 && position < text.size(); --count)
    {
        Next(text, position);
    }
    return position;
}

} // namespace

char32_t Next(std::string_view text, size_t& position)
{
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < ContinuationMark)
    {
        return lead;
    }
    const size_t extra = lead >= LeadMark[3] ? 3 : (lead >= LeadMark[2] ? 2 : 1);
    if (lead < LeadMark[1] || position + extra > text.size())
    {
        return ReplacementCharacter;
    }
    char32_t codePoint = lead - LeadMark[extra];
    for (const char byte : text.substr(position, extra))
    {
        const auto bits = static_cast<unsigned char>(byte);
        if ((bits & ~ContinuationMask) != ContinuationMark)
        {
            return ReplacementCharacter;
        }
        codePoint = codePoint << ContinuationBits | (bits & ContinuationMask);
    }
    if (codePoint < FirstCodePoint[extra] || !IsEncodable(codePoint))
    {
        return ReplacementCharacter;
    }
    position += extra;
    return codePoint;
}

void Append(std::string& text, char32_t codePoint)
{
    if (!IsEncodable(codePoint))
    {
        codePoint = ReplacementCharacter;
    }
    size_t extra = FirstCodePoint.size() - 1;
    while (codePoint < FirstCodePoint[extra])
    {
        --extra;
    }
    text += static_cast<char>(LeadMark[extra] | codePoint >> (extra * ContinuationBits));
    while (extra-- > 0)
    {
        text += static_cast<char>(ContinuationMark | (codePoint >> (extra * ContinuationBits) & ContinuationMask));
    }
}

std::u32string Decode(std::string_view text)
{
    std::u32string codePoints;
    for (size_t position = 0; position < text.size();)
    {
        codePoints += Next(text, position);
    }
    return codePoints;
}

std::string Encode(std::u32string_view codePoints)
{
    std::string text;
    for (const char32_t codePoint : codePoints)
    {
        Append(text, codePoint);
    }
    return text;
}

bool IsValid(std::string_view text)
{
    return Encode(Decode(text)) == text;
}

size_t Length(std::string_view text)
{
    size_t length = 0;
    for (size_t position = 0; position < text.size(); ++length)
    {
        Next(text, position);
    }
    return length;
}

std::string_view Substring(std::string_view text, size_t start, size_t count)
{
    const size_t begin = Advance(text, 0, start);
    return text.substr(begin, Advance(text, begin, count) - begin);
}

std::string_view SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view Mark = "\xef\xbb\xbf";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

char32_t ToLower(char32_t codePoint)
{
    for (const CaseRange& range : CaseRanges)
    {
        if (range.HasCapital(codePoint))
        {
            return codePoint + range.offset;
        }
    }
    return codePoint;
}

char32_t ToUpper(char32_t codePoint)
{
    for (const CaseRange& range : CaseRanges)
    {
        if (range.HasCapital(codePoint - range.offset))
        {
            return codePoint - range.offset;
        }
    }
    return codePoint;
}

bool IsLetter(char32_t codePoint)
{
    return ToLower(codePoint) != ToUpper(codePoint) || codePoint == U'ß' || codePoint == U'ÿ';
}

bool IsWhiteSpace(char32_t codePoint)
{
    constexpr std::u32string_view Spaces = U" \t\n\v\f\r\x85\xa0\x1680\x2028\x2029\x202f\x205f\x3000";
    return Spaces.find(codePoint) != std::u32string_view::npos || (codePoint >= 0x2000 && codePoint <= 0x200a);
}

size_t Utf16Length(std::string_view text)
{
    size_t units = 0;
    for (size_t position = 0; position < text.size();)
    {
        units += Next(text, position) > 0xffff ? 2 : 1;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view text, size_t units)
{
    size_t taken = 0;
    size_t position = 0;
    while (position < text.size())
    {
        size_t next = position;
        const size_t width = Next(text, next) > 0xffff ? 2 : 1;
        if (taken + width > units)
        {
            break;
        }
        taken += width;
        position = next;
    }
    return text.substr(0, position);
}

} // namespace Platform::Utf8
