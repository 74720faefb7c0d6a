/*
 * Checks how analytics data is fitted to limits on the number of parameters and the length of a
 * value. PayloadPreprocessor returns a new event after dropping, renaming, filtering and
 * shortening what the given one holds, while PayloadBuilder spreads one long text over numbered
 * attributes in the caller's maps and adds a metric with their count. In both constructors the
 * first number is the parameter limit, shared by attributes and metrics, and the second the value
 * length.
 */
#include "game/analytics/payload_helpers.h"

#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Analytics
{
namespace
{
using testing::ElementsAre;
using testing::Pair;

template <class Map>
std::vector<std::string> KeysOf(const Map& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
    {
        keys.emplace_back(key);
    }
    return keys;
}

TEST(PayloadPreprocessorTest, KeysFollowTheNamingRule)
{
    Testing::AllowError("Incorrect Key");
    // Both ends of the length range, 2 and 40, pass. "level2" is six characters long, so it is the
    // digit that rejects it, and capitals pass because keys are lower-cased. A rejected key costs
    // its own attribute, not the event.
    const std::pair<std::string, bool> cases[] = {
        {"Level_ID", true},
        {"level2", false},
        {"l", false},
        {"ab", true},
        {std::string(40, 'k'), true},
        {std::string(41, 'k'), false},
    };
    const PayloadPreprocessor preprocessor(25, 100);
    for (const auto& [key, passes] : cases)
    {
        const AnalyticsEvent result = preprocessor.Preprocess(AnalyticsEvent("e").AddAttribute(key, "v"));
        EXPECT_EQ(result.Attributes().size(), passes ? 1U : 0U) << key;
    }
    EXPECT_EQ(KeysOf(preprocessor.Preprocess(AnalyticsEvent("e").AddAttribute("Level_ID", "v")).Attributes()),
              std::vector<std::string>{"level_id"});
    EXPECT_EQ(Testing::LogCount("PayloadPreprocessor: [e] Incorrect Key level2. Should have length [2-40]"), 1);
}

TEST(PayloadPreprocessorTest, AttributesTakeTheCapacityFirst)
{
    // Three attributes fill the capacity of 3, so both metrics are refused, each with its own
    // error line.
    Testing::ExpectError("PayloadPreprocessor: [e] Can't add metric mm. Max capacity 3.");
    Testing::ExpectError("PayloadPreprocessor: [e] Can't add metric nn. Max capacity 3.");
    AnalyticsEvent input("e");
    input.AddAttribute("aa", "1").AddAttribute("bb", "2").AddAttribute("cc", "3").AddMetric("mm", 1).AddMetric("nn", 2);
    const AnalyticsEvent result = PayloadPreprocessor(3, 100).Preprocess(input);
    EXPECT_THAT(KeysOf(result.Attributes()), ElementsAre("aa", "bb", "cc"));
    EXPECT_TRUE(result.Metrics().empty());
    // The input still has both metrics: the limits are applied to the returned event, not to the
    // one passed in.
    EXPECT_EQ(input.Metrics().size(), 2U);
}

TEST(PayloadPreprocessorTest, DropKeysGoFirstAndMapperRenames)
{
    AnalyticsEvent input("e");
    input.AddAttribute("aa", "1").AddAttribute("bb", "2").AddAttribute("cc", "3").AddMetric("mm", 1).AddMetric("nn", 2);
    // Five parameters meet a capacity of 4. Dropping happens before counting, so removing "bb"
    // makes room for both metrics. "BB" matches it despite the case, and "zz", which matches
    // nothing, does no harm.
    const AnalyticsEvent result = PayloadPreprocessor(4, 100, std::map<std::string, std::string>{{"cc", "renamed"}},
                                                      std::vector<std::string>{"BB", "zz"})
                                      .Preprocess(input);
    EXPECT_THAT(KeysOf(result.Attributes()), ElementsAre("aa", "renamed"));
    EXPECT_THAT(KeysOf(result.Metrics()), ElementsAre("mm", "nn"));
}

TEST(PayloadPreprocessorTest, ValuesAreLowerCasedAndCutBetweenWholeCharacters)
{
    Testing::AllowError("value is null or empty");
    const AnalyticsEvent result =
        PayloadPreprocessor(5, 3).Preprocess(AnalyticsEvent("e")
                                                 .AddAttribute("aa", "ABCDE")
                                                 .AddAttribute("bb", "\u0416\u0416\U0001F600z")
                                                 .AddAttribute("cc", ""));
    EXPECT_EQ(*FindValue(result.Attributes(), "aa"), "abc");
    // The emoji takes two units and would not fit whole after two letters.
    EXPECT_EQ(*FindValue(result.Attributes(), "bb"), "\u0436\u0436");
    // An empty value removes its attribute rather than sending a blank one.
    EXPECT_FALSE(result.Attributes().contains("cc"));
    EXPECT_EQ(Testing::LogCount("[e] crop parameter 'aa' value length from 5 to 3."), 1);
}

TEST(PayloadBuilderTest, ATextThatFitsIsSpreadOverNumberedParts)
{
    std::map<std::string, std::string> attributes;
    std::map<std::string, double> metrics;
    // At 100 characters a part, 450 make four full parts and one of 50, numbered from 0.
    PayloadBuilder(10, 100, "error_{0}", "parts").Build(std::string(450, 'x'), attributes, metrics);
    EXPECT_THAT(KeysOf(attributes), ElementsAre("error_0", "error_1", "error_2", "error_3", "error_4"));
    EXPECT_EQ(attributes["error_4"].size(), 50U);
    EXPECT_THAT(metrics, ElementsAre(Pair("parts", 5)));
}

TEST(PayloadBuilderTest, TooFewParametersCutTheMiddle)
{
    // Ten runs of ten equal letters: with parts of ten characters each part is a single letter,
    // which shows the parts that survive the cut.
    std::string text;
    for (char c = 'a'; c < 'a' + 10; ++c)
    {
        text += std::string(10, c);
    }
    std::map<std::string, std::string> attributes;
    std::map<std::string, double> metrics;
    // Of five parameters the count metric takes one, leaving four for text that needs ten. The
    // first two parts and the last are kept around a marker, which is itself ten characters long
    // and is included in the count of 4.
    PayloadBuilder(5, 10, "p{0}", "n").Build(text, attributes, metrics);
    EXPECT_THAT(attributes, ElementsAre(Pair("p0", std::string(10, 'a')), Pair("p1", std::string(10, 'b')),
                                        Pair("p2", "<CUT_LINE>"), Pair("p3", std::string(10, 'j'))));
    EXPECT_THAT(metrics, ElementsAre(Pair("n", 4)));

    Testing::ExpectError("Can't build error payload for string: ");
    // The metrics map still holds "n" from the build above, so with these four attributes all five
    // places are taken and the build leaves the attributes as they were.
    std::map<std::string, std::string> full{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
    PayloadBuilder(5, 10, "p{0}", "n").Build(text, full, metrics);
    EXPECT_EQ(full.size(), 4U);
    EXPECT_TRUE(PayloadBuilder::GenChunks("", 3).empty());
}

} // namespace
} // namespace Game::Analytics
