#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::HO
{
/// Picks items from a pool by difficulty: each wanted difficulty takes first from its own bucket, then from easier ones
/// down to 0, then from harder ones upward. Bucket b holds the keys whose difficulty rounds to b.
class ItemsRandomGenerator
{
public:
    using DifficultyOf = Callback<float(const std::string&)>;
    /// How many keys are wanted at each difficulty, walked in ascending order.
    using DifSettings = std::map<int, int>;

    static void Describe(Type<ItemsRandomGenerator>& type);

    explicit ItemsRandomGenerator(DifficultyOf getDifFunc);

    /// Appends up to `numberOfItems` keys of `srcList` to `dstList`. Without settings, a negative `defaultDif` makes it
    /// a plain random choice; otherwise all are wanted at `defaultDif`. A key whose difficulty rounds below 0 is never
    /// chosen by difficulty.
    void FillListWithRandomItems(const std::vector<std::string>& srcList, std::vector<std::string>& dstList,
                                 int numberOfItems, int defaultDif, const std::optional<DifSettings>& difSettings);

private:
    int FillWithDif(int total, const DifSettings& settings);
    int SimpleFill(std::vector<std::string>& list, int want);
    /// 1 when the first key's bucket is higher, 0 when they are equal, -1 when it is lower.
    int CompareItemsDif(const std::string& item1, const std::string& item2) const;
    int BucketOf(const std::string& key) const;

    DifficultyOf getDifFunc;
    std::vector<std::string>* targetList = nullptr;
    std::vector<std::vector<std::string>> difMap;
};
} // namespace OrvelEngine::HO
