/*
 * Checks the small helpers for paths, versions, parsing, text, random draws, points, decibels,
 * annotations and collections. The tests are independent and mostly compare one call with one
 * expected value, with the edge cases next to the plain ones. Those that draw random numbers seed
 * the generator first, so their results can be repeated.
 */
#include "engine/core/annotations.h"
#include "engine/core/collections/extensions.h"
#include "engine/core/components/script_order.h"
#include "engine/core/paths.h"
#include "engine/core/point.h"
#include "engine/core/random.h"
#include "engine/core/text/parsing.h"
#include "engine/core/text/text_utils.h"
#include "engine/media/audio/decibels.h"
#include "platform/types/type.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <set>

namespace OrvelEngine
{
namespace
{

using testing::ElementsAre;

TEST(PathsTest, JoinsPathsAndAddresses)
{
    // Backslashes become slashes and doubled ones merge. A slash at the very end stays.
    EXPECT_EQ(Utils::PathCombine("/data/", "x\\y//", "z/"), "/data/x/y/z/");
    EXPECT_EQ(Utils::PathCombine("a", ""), "a");
    // A leading slash survives only in the first part, so an empty first part gives a relative
    // path.
    EXPECT_EQ(Utils::PathCombine("", "/b"), "b");
    EXPECT_EQ(Utils::PathCombine("/", ""), "/");
    // The scheme is put in lower case, and its three slashes are not merged.
    EXPECT_EQ(Utils::PathCombine("JAR:file:///base.apk!", "assets"), "jar:file:///base.apk!/assets");

    // A step up from the root stays at the root, so the surplus ".." is dropped.
    EXPECT_EQ(Utils::GetCanonicalPath("/a/./b/../../../c//d/"), "/c/d");
    EXPECT_EQ(Utils::GetCanonicalPath("C:\\a\\..\\..\\b"), "c:/b");
    // The second path is the base: one step up out of x, then down into b/c.
    EXPECT_EQ(Utils::MakeRelativePath("/a/b/c", "/a/x"), "../b/c");
    EXPECT_EQ(Utils::AddTailToDirectoryPath("/data/res/", "_old"), "/data/res_old");

    Testing::ExpectError("One of uri is empty!");
    // The empty part is logged and skipped, and the rest is still joined.
    EXPECT_EQ(Utils::UriCombine("http://host/", "/api/", "", "data.zip"), "http://host/api/data.zip");
}

TEST(PathsTest, ComparesVersionsAsNumbers)
{
    // As text "1.9" would come after "1.10"; as numbers 10 is greater than 9.
    EXPECT_EQ(Utils::CompareVersions("1.10", "1.9"), 1);
    EXPECT_EQ(Utils::CompareVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(Utils::CompareVersions("1.2", "1.2.1"), -1);

    Testing::ExpectError("CompareVersions: error parsing version string: ");
    // An unreadable version also answers 0, so 0 means equal only when no error was logged.
    EXPECT_EQ(Utils::CompareVersions("1.0.a", "1.0.1"), 0);
    EXPECT_EQ(Utils::CompareVersions("", "1"), 0);
}

TEST(ParsingTest, ReadsOnlyPlainNumbers)
{
    EXPECT_EQ(Utils::Int32TryParseFast("-15"), -15);
    // Overflow is not refused but wraps: 4294967297 is 2^32 + 1, which leaves 1.
    EXPECT_EQ(Utils::Int32TryParseFast("4294967297"), 1);
    EXPECT_EQ(Utils::Int32TryParseFast("x-12y", 1, 3), -12);
    EXPECT_EQ(Utils::Int32TryParseFast("12", 1, 2), std::nullopt);
    EXPECT_THROW(Utils::Int32ParseFast("12a"), std::invalid_argument);
    EXPECT_EQ(Utils::FloatTryParseFast("-3.25"), -3.25f);
    // Both parsers turn down an empty text, a plus sign, a second point, an exponent and a leading
    // space.
    for (const char* bad : {"", "+1", "1.2.3", "1e3", " 1"})
    {
        EXPECT_FALSE(Utils::Int32TryParseFast(bad)) << bad;
        EXPECT_FALSE(Utils::FloatTryParseFast(bad)) << bad;
    }
    EXPECT_EQ(Utils::Vector2TryParse("1.5,2"), (Vector2{1.5f, 2}));
    EXPECT_FALSE(Utils::Vector2TryParse("1, 2"));
}

TEST(ParsingTest, OnlyNumbersCountAsNumericTypes)
{
    // The byte types are numbers; the character types, of any width, are text, as is bool.
    EXPECT_TRUE((Utils::IsTypeNumeric<std::int8_t> && Utils::IsTypeNumeric<std::uint8_t> &&
                 Utils::IsTypeNumeric<std::uint64_t> && Utils::IsTypeNumeric<const double>));
    EXPECT_FALSE(Utils::IsTypeNumeric<bool> || Utils::IsTypeNumeric<char> || Utils::IsTypeNumeric<const char> ||
                 Utils::IsTypeNumeric<wchar_t> || Utils::IsTypeNumeric<char8_t> || Utils::IsTypeNumeric<char16_t> ||
                 Utils::IsTypeNumeric<char32_t> || Utils::IsTypeNumeric<std::string>);
}

TEST(ParsingTest, ReadsColoursAndDensityMarkers)
{
    // Six digits leave alpha at 0. A text that cannot be read gives opaque red.
    EXPECT_EQ(Utils::ColorFromHex(" 00ff00 "), (Color{0, 1, 0, 0}));
    Testing::ExpectError("GetColorFromHex: Error of conversion 'zz' to int");
    EXPECT_EQ(Utils::ColorFromHex("zz"), (Color{1, 0, 0, 1}));

    EXPECT_EQ(Utils::GetPpuValueFromFilePathName("tile@3x.png", false)->ppuStr, "@3x");
    // The flag asks for a default of 1 when the name has no marker. It does not help a marker
    // without a number, as in "tile@".
    EXPECT_EQ(Utils::GetPpuValueFromFilePathName("tile", true)->ppu, 1);
    EXPECT_FALSE(Utils::GetPpuValueFromFilePathName("tile", false));
    Testing::ExpectError("Can't parse int from string: '@'");
    EXPECT_FALSE(Utils::GetPpuValueFromFilePathName("tile@", true));
}

TEST(TextUtilsTest, CutsReplacesAndIndents)
{
    EXPECT_EQ(TextUtils::Replace("gamedata/GAMEDATA/x", "GameData", "L", StringComparison::OrdinalIgnoreCase), "L/L/x");
    EXPECT_EQ(TextUtils::Replace("abc", "", "-", StringComparison::Ordinal), "abc");
    EXPECT_EQ(TextUtils::RemoveEndIfMatch("a.PNG", ".png", StringComparison::OrdinalIgnoreCase), "a");
    // Empty pieces are kept, so three commas give four pieces.
    EXPECT_THAT(TextUtils::SplitString("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_EQ(TextUtils::ExtractFilename("a/b\\c"), "c");

    std::string builder;
    const std::string_view cuts[] = {"1", "2"};
    // The cuts are looked for in turn, each after the one before. The first 2 stays because it
    // comes before the 1.
    EXPECT_EQ(TextUtils::AddWithCut(builder, "a2b1c2d", cuts, StringComparison::Ordinal), "a2bcd");
    builder.clear();
    // The first line gets no indent and neither does an empty one. Single line feeds become full
    // line ends, but two in a row give only one break.
    EXPECT_EQ(TextUtils::AppendWithIndent(builder, "a\r\nb\n\nc\r\n\r\nd", 2, false), "a\r\n  b\r\n  c\r\n\r\n  d");
}

TEST(TextUtilsTest, CharacterSetsAndEndingsTakeWholeCharacters)
{
    // "è" and "é" share their first byte, "é" and "©" their last.
    EXPECT_EQ(TextUtils::FindFirstNotOf("èa", "é"), 0);
    // Positions count bytes, and "é" takes two of them, so x stands at 4.
    EXPECT_EQ(TextUtils::FindFirstNotOf("ééx", "é"), 4);
    EXPECT_EQ(TextUtils::FindLastNotOf("xè", "é"), 1);
    // An empty set excludes nothing, so the answer is the last character, given by its first byte.
    EXPECT_EQ(TextUtils::FindLastNotOf("aé", ""), 1);
    EXPECT_EQ(TextUtils::FindFirstNotOf("", ""), -1);
    EXPECT_TRUE(TextUtils::EndsWithAny("café", "é"));
    EXPECT_FALSE(TextUtils::EndsWithAny("café", "©"));
    EXPECT_FALSE(TextUtils::EndsWithAny("", "a"));
    // The last character goes whether or not it is a newline, and it goes with all its bytes.
    EXPECT_EQ(TextUtils::ToStringSkipLastNewline("café"), "caf");
    EXPECT_EQ(TextUtils::ToStringSkipLastNewline("a\n"), "a");
}

TEST(TextUtilsTest, ShuffleKeepsLettersWholeAndWordsInPlace)
{
    Random::Seed(1);
    // These letters take two bytes each, so a shuffle of single bytes would tear them apart.
    const std::string shuffled = TextUtils::Shuffle("абвгдежз xy", true, true, 1, " ");
    const std::vector<std::string> words = TextUtils::StringToWordsList(shuffled, " ");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_NE(words[0], "абвгдежз");
    EXPECT_THAT(TextUtils::StringToFixedList(words[0], 1),
                testing::UnorderedElementsAre("а", "б", "в", "г", "д", "е", "ж", "з"));
}

TEST(RandomUtilsTest, DrawsByWeightAndShufflesOnlyItsRange)
{
    Random::Seed(1);
    std::multiset<int> draws;
    std::vector list = {0, 1, 2, 3, 4};
    std::set<int> seenAtOne;
    for (int i = 0; i < 1000; ++i)
    {
        // The weights are drawn against a total of 8. Index 0 never comes up, index 1 takes 3 in
        // 8, about 375 of 1000, and the 4 that no weight covers give -1, about 500 times.
        draws.insert(Utils::GetRandomElementIndex(std::array{0, 3, 1}, 8));
        Utils::RandomShuffle(list, 1, 4);
        seenAtOne.insert(list[1]);
    }
    EXPECT_EQ(draws.count(0), 0u);
    EXPECT_NEAR(draws.count(1), 375, 50);
    EXPECT_NEAR(draws.count(-1), 500, 50);
    EXPECT_EQ(Utils::GetRandomElementIndex(std::array{0, 0}), -1);
    // Only positions 1 to 3 are mixed, the end being exclusive, so 0 and 4 never turn up here.
    EXPECT_THAT(seenAtOne, ElementsAre(1, 2, 3));
}

TEST(SmallHelpersTest, PointsAndDecibels)
{
    using Types::Point;
    // Division cuts towards zero: -7 / 2 is -3, not -4.
    EXPECT_EQ(Point(7, -7) / 2, Point(3, -3));
    EXPECT_EQ(Point(7, -7) / 0, Point::Zero());
    // Multiplication wraps around: twice INT_MAX is -2 in 32 bits.
    EXPECT_EQ(Point(INT_MAX, 1) * 2, Point(-2, 2));
    // The logarithm of 0 has no finite value, so silence is set at -100.
    EXPECT_FLOAT_EQ(Utils::LinearToDb(0), -100);
    EXPECT_FLOAT_EQ(Utils::DbToLinear(Utils::LinearToDb(0.3f)), 0.3f);
}

struct EarlyRiser
{
    // The order is attached to the type as a constant, where the search by attribute finds it.
    static void Describe(Type<EarlyRiser>& type) { type.Constant("ScriptOrder", ScriptOrder(-5)); }
};

enum class Fruit
{
    Apple,
    Pear,
};

const char* DescriptionOf(Fruit fruit)
{
    return fruit == Fruit::Apple ? "A red apple" : "";
}

TEST(SmallHelpersTest, Annotations)
{
    RegisterType<EarlyRiser>();
    const auto found = Utils::GetTypesWithAttribute<ScriptOrder>(&TypeOf<EarlyRiser>());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].second.Order(), -5);

    EXPECT_EQ(OrvelEngineExtensions::GetDescription(Fruit::Apple), "A red apple");
    // Without a text of its own, the value is described by its name.
    EXPECT_EQ(OrvelEngineExtensions::GetDescription(Fruit::Pear), "Pear");
}

TEST(SmallHelpersTest, Collections)
{
    using namespace OrvelEngineExtensions;
    std::vector<std::string> pairs = {"2a", "1b", "2c", "1d"};
    // Only the digit is compared, so the letters show that equal elements keep their order: b
    // before d, a before c.
    StableSort(pairs, [](const std::string& left, const std::string& right) { return left[0] - right[0]; });
    EXPECT_THAT(pairs, ElementsAre("1b", "1d", "2a", "2c"));

    std::vector numbers = {1};
    // The generator fills the three new places, giving 1, 1, 2, 3. Taking away 2 then leaves both
    // ones.
    Resize(numbers, 4, [next = 1]() mutable { return next++; });
    EXPECT_THAT(GetDifferenceWith(numbers, std::vector{2}), ElementsAre(1, 1, 3));
    EXPECT_EQ(Last(numbers), 3);
    EXPECT_THROW(First(std::vector<int>()), Exceptions::NoElementsException);

    std::set set = {1, 2};
    // The view follows the set instead of copying it, so the 3 inserted later shows up in it.
    const auto view = AsReadOnly(set);
    // The list counts as the set 1, 2, 3; its repeated 1 makes no difference.
    EXPECT_TRUE(view.IsProperSubsetOf(numbers));
    set.insert(3);
    EXPECT_TRUE(view.SetEquals(numbers));
    EXPECT_FALSE(view.IsProperSupersetOf(numbers));
}

} // namespace
} // namespace OrvelEngine
