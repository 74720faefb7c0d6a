/*
 * Appends randomly picked keys to a destination list, either from the whole pool or spread over
 * difficulties. FillListWithRandomItems() sorts a copy of the pool into difMap by rounded
 * difficulty, FillWithDif() decides how many keys come from which bucket, and SimpleFill() draws
 * them. What is drawn leaves its bucket, so one pool entry is not handed out twice, though a key
 * listed twice in the source can be. SimpleFill() writes through targetList, which must be set
 * before it runs.
 */
#include "engine/scenes/ho/items_random_generator.h"

#include "engine/core/random.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::HO
{
void ItemsRandomGenerator::Describe(Type<ItemsRandomGenerator>& type)
{
    type.Constructor<DifficultyOf>().Method("FillListWithRandomItems", &ItemsRandomGenerator::FillListWithRandomItems);
}

ItemsRandomGenerator::ItemsRandomGenerator(DifficultyOf getDifFunc) : getDifFunc(std::move(getDifFunc)) {}

int ItemsRandomGenerator::BucketOf(const std::string& key) const
{
    // Single precision, as the difficulties are stored: 1.49 goes to 1 and 1.5 to 2.
    const float rounded = getDifFunc(key) + 0.5f;
    return static_cast<int>(rounded);
}

int ItemsRandomGenerator::CompareItemsDif(const std::string& item1, const std::string& item2) const
{
    const int first = BucketOf(item1);
    const int second = BucketOf(item2);
    return first > second ? 1 : (first == second ? 0 : -1);
}

void ItemsRandomGenerator::FillListWithRandomItems(const std::vector<std::string>& srcList,
                                                   std::vector<std::string>& dstList, int numberOfItems, int defaultDif,
                                                   const std::optional<DifSettings>& difSettings)
{
    targetList = &dstList;
    // Keys are moved out further down, so the work is done on a copy. srcList keeps its strings
    // and may even be the same vector as dstList.
    std::vector<std::string> pool = srcList;
    if (defaultDif < 0 && !difSettings)
    {
        SimpleFill(pool, numberOfItems);
        return;
    }

    difMap.clear();
    for (std::string& key : pool)
    {
        const int bucket = BucketOf(key);
        if (bucket < 0)
        {
            continue;
        }
        if (bucket >= static_cast<int>(difMap.size()))
        {
            // Buckets in between are opened empty: a first key in bucket 3 makes the size 4 and
            // leaves 0 to 2 without keys.
            difMap.resize(bucket + 1);
        }
        difMap[bucket].push_back(std::move(key));
    }
    // Without a bucket, `last` in FillWithDif() would be -1, and std::clamp() needs an upper bound
    // that is not below the lower one.
    if (difMap.empty())
    {
        return;
    }

    const DifSettings settings = difSettings.value_or(DifSettings{{defaultDif, numberOfItems}});
    // Settings may ask for fewer keys than numberOfItems: 5 keys with 3 wanted at difficulty 1
    // leave 2, which are drawn starting from the default bucket.
    if (const int rest = FillWithDif(numberOfItems, settings); rest > 0)
    {
        FillWithDif(rest, {{std::max(defaultDif, 0), rest}});
    }
}

int ItemsRandomGenerator::FillWithDif(int total, const DifSettings& settings)
{
    const int last = static_cast<int>(difMap.size()) - 1;
    for (const auto& [difficulty, wanted] : settings)
    {
        int want = std::min(wanted, total);
        if (want < 1)
        {
            continue;
        }
        const int start = std::clamp(difficulty, 0, last);
        // The own bucket, then easier ones down to 0, then harder ones upward.
        for (int step = 0; step <= last; ++step)
        {
            // With start 2 and last 4 the steps visit 2, 1, 0, 3, 4, so each bucket comes up once.
            const int bucket = step <= start ? start - step : step;
            while (!difMap[bucket].empty())
            {
                const int taken = SimpleFill(difMap[bucket], want);
                total -= taken;
                if (total <= 0)
                {
                    return 0;
                }
                want -= taken;
                if (want <= 0)
                {
                    break;
                }
            }
            if (want <= 0)
            {
                break;
            }
        }
        // Every bucket is empty by now, so the remaining difficulties would find nothing either.
        if (want > 0)
        {
            return total;
        }
    }
    return total;
}

int ItemsRandomGenerator::SimpleFill(std::vector<std::string>& list, int want)
{
    if (want < 1)
    {
        return 0;
    }
    if (want < static_cast<int>(list.size()))
    {
        for (int taken = 0; taken < want; ++taken)
        {
            // The size is read again for each draw, because the erase below shortens the list.
            const int index = Utils::RandomRange(0, static_cast<int>(list.size()));
            targetList->push_back(std::move(list[index]));
            list.erase(list.begin() + index);
        }
        return want;
    }
    // The whole list is wanted, so nothing is drawn at random and the keys keep their order. The
    // count is taken before the list is emptied.
    const int count = static_cast<int>(list.size());
    std::ranges::move(list, std::back_inserter(*targetList));
    list.clear();
    return count;
}
} // namespace OrvelEngine::HO
