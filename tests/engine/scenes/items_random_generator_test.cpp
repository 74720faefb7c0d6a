/*
 * Checks how HO::ItemsRandomGenerator fills a list from a pool of keys whose difficulties it asks
 * for through a callback. The tests go through Choose, which builds a new generator and an empty
 * result for each call, so no state passes between cases. Expectations keep to what chance can't
 * change: whole buckets, exhausted pools, or just the number and distinctness of the picks.
 */
#include "engine/scenes/ho/items_random_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace OrvelEngine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

namespace
{
using Keys = std::vector<std::string>;

Keys Choose(const Keys& pool, const std::map<std::string, float>& difficulties, int count, int defaultDif,
            std::optional<HO::ItemsRandomGenerator::DifSettings> settings)
{
    // The lookup uses at, which throws for an unknown key, so a pool key needs an entry in the
    // map.
    HO::ItemsRandomGenerator chooser([&](const std::string& key) { return difficulties.at(key); });
    Keys chosen;
    chooser.FillListWithRandomItems(pool, chosen, count, defaultDif, settings);
    return chosen;
}

TEST(ItemsRandomGenerator, AWantedDifficultyTakesItsOwnBucketThenEasierThenHarder)
{
    // Buckets 0: a, 1: b c, 2: d. Whole buckets keep their order, so these choices are not random.
    const Keys pool{"a", "b", "c", "d"};
    // Difficulties round to the nearest bucket: 1.49 and 0.5 both land in 1, while 1.5 lands in 2.
    // Truncation would put c in 0 and d in 1.
    const std::map<std::string, float> difficulties{{"a", 0.2f}, {"b", 1.49f}, {"c", 0.5f}, {"d", 1.5f}};
    // Wanting {2, 3} takes d, then drops to bucket 1 for b and c. Difficulty 5 lies above the last
    // bucket and ends at d, -3 lies below the first and ends at a, and a count of 9 stops at the
    // four keys there are.
    const struct
    {
        HO::ItemsRandomGenerator::DifSettings settings;
        int count;
        Keys expected;
    } cases[] = {
        {{{1, 2}}, 2, {"b", "c"}},
        {{{1, 3}}, 3, {"b", "c", "a"}},
        {{{2, 3}}, 3, {"d", "b", "c"}},
        {{{0, 4}}, 4, {"a", "b", "c", "d"}},
        {{{5, 1}}, 1, {"d"}},
        {{{-3, 1}}, 1, {"a"}},
        {{{0, 1}, {2, 1}}, 2, {"a", "d"}},
        {{{1, 2}}, 9, {"b", "c", "a", "d"}},
    };
    for (const auto& [settings, count, expected] : cases)
    {
        EXPECT_THAT(Choose(pool, difficulties, count, 0, settings), ElementsAreArray(expected))
            << "wanted " << settings.begin()->first << " x" << settings.begin()->second;
    }
}

TEST(ItemsRandomGenerator, WithoutSettingsANegativeDefaultIsAPlainChoiceAndBadPoolsGiveWhatTheyCan)
{
    const Keys pool{"a", "b", "c", "d", "e"};
    const std::map<std::string, float> flat{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}};
    const Keys two = Choose(pool, flat, 2, -1, std::nullopt);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    // Asking for 7 of 5 keys takes the whole pool in its own order, so an exact comparison holds.
    EXPECT_THAT(Choose(pool, flat, 7, -1, std::nullopt), ElementsAreArray(pool));

    EXPECT_TRUE(Choose({}, {}, 3, 1, std::nullopt).empty());
    // A key below difficulty 0 has no bucket; the rest still fill the choice.
    EXPECT_THAT(Choose({"low", "x"}, {{"low", -2}, {"x", 1}}, 2, 1, std::nullopt), ElementsAre("x"));
}
} // namespace
