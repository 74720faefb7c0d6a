/*
 * Pins down the edge cases of splitting, number parsing, case change, UTF-8 decoding and the map
 * that ignores case but keeps insertion order. Text is handled by code point rather than by byte,
 * and bad input gives an empty result or passes through instead of throwing.
 */
#include "platform/text/strings.h"

#include "platform/text/maps.h"
#include "platform/text/utf8.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

using testing::ElementsAre;
using testing::Pair;

TEST(Strings, SplitsAndReplaces)
{
    EXPECT_THAT(Strings::Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Strings::Split("a::b::", "::", Strings::SplitOptions::RemoveEmpty), ElementsAre("a", "b"));
    // An empty separator matches nowhere, so the text comes back as one piece.
    EXPECT_THAT(Strings::Split("ab", ""), ElementsAre("ab"));
    // "\r\n" counts as one break, and the break at the very end opens no further line.
    EXPECT_THAT(Strings::SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(Strings::Replace("a'b'", "'", "''"), "a''b''");
    EXPECT_EQ(Strings::Trim(" \t\n"), "");
}

TEST(Strings, ParsesOnlyWholeNumbersThatFit)
{
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    EXPECT_EQ(Strings::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(Strings::ParseFloat("-1.5e2"), -150.0F);
    // 2147483648 is one more than the largest int, so it must be refused rather than wrapped.
    for (const char* text : {"", "+", "+-1", "1.0", "12a", "2147483648"})
    {
        EXPECT_FALSE(Strings::ParseInt(text)) << text;
    }
    EXPECT_FALSE(Strings::ParseDouble("1,5"));
}

TEST(Strings, ChangesCaseBeyondAsciiAndKeepsStrayBytes)
{
    // "÷" and "×" lie 32 code points apart, just as the accented Latin letters around them do from
    // their other case, so a plain offset would wrongly turn one into the other.
    EXPECT_EQ(Strings::ToUpper("ёжик été łódź ÷ 1"), "ЁЖИК ÉTÉ ŁÓDŹ ÷ 1");
    EXPECT_EQ(Strings::ToLower("ЁЖИК ÉTÉ ŁÓDŹ × \xff"), "ёжик été łódź × \xff");
}

TEST(Utf8, DecodesEveryLengthAndRefusesMalformedBytes)
{
    EXPECT_EQ(Utf8::Decode("aя€🙂"), U"aя€🙂");
    EXPECT_EQ(Utf8::Encode(U"aя€🙂"), "aя€🙂");
    EXPECT_EQ(Utf8::Substring("aя€🙂", 1, 2), "я€");
    // Cut short, overlong, a surrogate, beyond the last code point, a stray continuation.
    for (const char* text : {"\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"})
    {
        EXPECT_FALSE(Utf8::IsValid(text));
        EXPECT_EQ(Utf8::Decode(text).front(), Utf8::ReplacementCharacter);
    }
}

TEST(OrderedMap, KeepsInsertionOrderAndCopiesStandAlone)
{
    auto original = std::make_unique<IgnoreCaseMap<int>>(IgnoreCaseMap<int>{{"Zeta", 1}, {"alpha", 2}, {"Mid", 3}});
    (*original)["ZETA"] = 10;
    // Writing through "ZETA" changed the value but kept the place and spelling of "Zeta". Erasing
    // a key gives up its place, so "Alpha" comes back last and in its new spelling.
    original->erase("ALPHA");
    original->insert_or_assign("Alpha", 4);

    IgnoreCaseMap<int> copy = *original;
    original.reset();
    const IgnoreCaseMap<int> moved = std::move(copy);
    EXPECT_THAT(moved, ElementsAre(Pair("Zeta", 10), Pair("Mid", 3), Pair("Alpha", 4)));
    EXPECT_EQ(moved.at("mid"), 3);
    EXPECT_EQ(FindValue(moved, "none"), nullptr);
}

} // namespace
} // namespace Platform
