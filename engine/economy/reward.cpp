/*
 * Builds and presents the item list of a reward. AddItem is the gate for single items: it checks
 * each one, then merges it into a like item or appends it, and AddReward feeds another reward
 * through the same gate. MapJson instead replaces the list as a whole. Sorting works on a copy, so
 * the order of granting stays as it was.
 */
#include "engine/economy/reward.h"

#include "engine/core/logger.h"
#include "platform/json/json_mapper.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <stdexcept>

namespace OrvelEngine::Types
{

void RewardAbstract::Describe(Type<RewardAbstract>& type)
{
    type.Property("Source", &RewardAbstract::Source, &RewardAbstract::SetSource)
        .Property("IsEmpty", &RewardAbstract::IsEmpty)
        .Property("Items", &RewardAbstract::Items)
        .Method("GetSortedItems", &RewardAbstract::GetSortedItems)
        .Method("AddItem", &RewardAbstract::AddItem)
        .Method("AddReward", &RewardAbstract::AddReward)
        .Method("GetJsonForAnalytics", &RewardAbstract::GetJsonForAnalytics);
}

RewardAbstract::ItemList RewardAbstract::GetSortedItems() const
{
    ItemList sorted = items;
    // Ties in global priority fall to the local one, so (1,5), (0,9), (1,2) become (0,9), (1,2),
    // (1,5). The sort must be stable: the default priorities are all 0, and equal items then keep
    // their order of addition.
    std::ranges::stable_sort(sorted, [this](const auto& left, const auto& right) {
        const int leftGlobal = GetItemPriorityGlobal(*left);
        const int rightGlobal = GetItemPriorityGlobal(*right);
        return leftGlobal != rightGlobal ? leftGlobal < rightGlobal
                                         : GetItemPriorityLocal(*left) < GetItemPriorityLocal(*right);
    });
    return sorted;
}

bool RewardAbstract::AddItem(std::shared_ptr<IRewardItem> item)
{
    if (!item || !CheckItem(*this, *item))
    {
        return false;
    }
    // Only the first like item is a candidate. The sum takes over its slot, so 100 and then 50 of
    // one currency become a single 150 at the place of the 100. GetSum makes a new object, which
    // leaves other holders of the old item unaffected. A null sum leads to appending instead.
    const auto like = std::ranges::find_if(items, [&](const auto& held) { return held->Equals(*item); });
    if (auto sum = like != items.end() ? (*like)->GetSum(*item) : nullptr)
    {
        *like = std::move(sum);
    }
    else
    {
        items.push_back(std::move(item));
    }
    return true;
}

// Merges item by item, so adding a reward to itself sums its items with themselves. The other
// reward's source is not taken over, and the result is true even if an item was refused.
bool RewardAbstract::AddReward(const RewardAbstract& other)
{
    // A copy, because the other reward may be this one.
    for (const auto& item : ItemList(other.items))
    {
        AddItem(item);
    }
    return true;
}

std::string RewardAbstract::GetJsonForAnalytics() const
{
    return ItemsAnalyticsText(items);
}

std::string RewardAbstract::ToString() const
{
    std::vector<std::string> pieces;
    if (!Source().empty())
    {
        pieces.push_back("Source: '" + Source() + "'");
    }
    for (const auto& item : items)
    {
        pieces.push_back(item->ToString());
    }
    return Strings::Join(pieces, ", ");
}

void RewardAbstract::MapJson(JsonMapper& json, const ItemListJsonConverter& converter)
{
    // Items read here bypass AddItem, so like entries in the JSON are not merged by this class.
    json.Member("source", source, JsonWrite::UnlessNull)
        .Custom(
            "_items", [&](const Json& list) { items = converter.Read<IRewardItem>(list); },
            [&] { return ToJson(items); }, JsonWrite::Always);
}

void RewardAbstract::LogNotImplementedItemError(std::string_view methodName, std::string_view typeText) const
{
    EngineLog.ErrorFormat("{0}.{1}: Item type '{2}' is not implemented!", SimpleClassName(typeid(*this)), methodName,
                          typeText);
}

std::optional<int> RewardAbstract::ConvertValueToInt(const Value& value)
{
    if (const std::int64_t* integer = value.IfInteger())
    {
        // Keeps the low 32 bits: 4294967301 becomes 5.
        return static_cast<int>(*integer);
    }
    if (const std::string* text = value.IfText())
    {
        return Strings::ParseInt(Strings::Trim(*text));
    }
    throw std::invalid_argument("Expected an integer, got " + value.TypeName());
}

} // namespace OrvelEngine::Types
