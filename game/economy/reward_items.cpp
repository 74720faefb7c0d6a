/*
 * Holds how reward items are checked, compared, merged, stored and reported. `valid` is set at the
 * end of a constructor, once the fields that Validate reads are in place. Sum makes a new item and
 * leaves both operands as they were. It and CheckEquality cast the other item unchecked, so the
 * caller must pair items of the same class. Loot boxes of a table and single board items ask a
 * service from Container, so their validity depends on what is registered when they are built.
 */
#include "game/economy/reward_items.h"

#include "engine/core/container.h"
#include "game/economy/board_rewards.h"
#include "game/economy/constants.h"
#include "game/economy/loot_box_manager.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::Types
{

using LootBoxes::ILootBoxManager;
using LootBoxes::LootBoxType;
using OrvelEngine::Types::ContentItem;

void RewardItemCurrency::Describe(Platform::Type<RewardItemCurrency>& type)
{
    type.Base<ContentItem>()
        .Constructor<CurrencyType, int>()
        .Constructor<Game::CurrencyValue>()
        .Property("Type", &RewardItemCurrency::Type)
        .Property("Value", &RewardItemCurrency::Value)
        .Property("CurrencyValue", &RewardItemCurrency::CurrencyValue);
}

RewardItemCurrency::RewardItemCurrency(Game::CurrencyValue value) : value(value)
{
    valid = Validate();
}

void RewardItemCurrency::MapMembers(JsonMapper& json)
{
    json.Member("value", value, JsonWrite::Always);
}

bool RewardItemCurrency::Validate() const
{
    // Unknown is itself an enumerator, so IsDefined alone would let it through. The smallest valid
    // amount is 1.
    return IsDefined(value.Currency) && value.Currency != CurrencyType::Unknown && value.Value > 0;
}

std::shared_ptr<IRewardItem> RewardItemCurrency::Sum(const IRewardItem& other) const
{
    const int otherAmount = static_cast<const RewardItemCurrency&>(other).Value();
    return std::make_shared<RewardItemCurrency>(value.Currency, AddAmounts(value.Value, otherAmount));
}

void RewardItemInfEnergy::Describe(Type<RewardItemInfEnergy>& type)
{
    type.Base<ContentItem>().Constructor<int>().Property("Time", &RewardItemInfEnergy::Time);
}

Json RewardItemInfEnergy::GetJsonForAnalytics() const
{
    // The same name that Reward::AddEntry reads from scripts.
    return Json::object({{Constants::InfiniteEnergyLuaName, Time()}});
}

std::string RewardItemInfEnergy::ToString() const
{
    return Format("'{0}' = {1}", Constants::InfiniteEnergyLuaName, Time());
}

std::shared_ptr<IRewardItem> RewardItemInfEnergy::Sum(const IRewardItem& other) const
{
    const int otherTime = static_cast<const RewardItemInfEnergy&>(other).Time();
    // Times add up: 3600 and 1800 seconds become one item of 5400.
    return std::make_shared<RewardItemInfEnergy>(AddAmounts(Time(), otherTime));
}

void RewardItemLootbox::Describe(Platform::Type<RewardItemLootbox>& type)
{
    type.Base<ContentItem>()
        .Constructor<std::string, int>()
        .Constructor<LootBoxType, int>()
        .Property("Type", &RewardItemLootbox::Type)
        .Property("Quantity", &RewardItemLootbox::Quantity)
        .Method("CreateLootboxes", &RewardItemLootbox::CreateLootboxes);
}

RewardItemLootbox::RewardItemLootbox(LootBoxType type, int quantity) : boxType(type), quantity(quantity)
{
    valid = Validate();
}

RewardItemLootbox::RewardItemLootbox(std::string tableName, int quantity)
    : quantity(quantity), table(std::move(tableName))
{
    // `tableName` has been moved from, so the body reads `*table`. Without a manager or a sample
    // box, the type stays Undefined and `valid` is not set here.
    auto* manager = Container::Get<ILootBoxManager>();
    if (const auto sample = manager ? manager->CreateLootBox(*table, "temp") : nullptr)
    {
        // The sample lends its type and its own validity and is then dropped. The boxes that are
        // handed out come from CreateLootboxes.
        boxType = sample->Type();
        valid = sample->IsValid() && Validate();
    }
}

std::vector<std::shared_ptr<LootBoxes::LootBox>> RewardItemLootbox::CreateLootboxes(const std::string& source) const
{
    std::vector<std::shared_ptr<LootBoxes::LootBox>> boxes;
    auto* manager = Container::Get<ILootBoxManager>();
    // The manager is tested in the condition, so without one the result is an empty list.
    // Otherwise it has one entry for each box of the quantity.
    for (int made = 0; manager && made < quantity; ++made)
    {
        // The table goes before the type: for an item with a table, `boxType` is just what the
        // sample showed, and another roll may differ.
        boxes.push_back(table ? manager->CreateLootBox(*table, source) : manager->CreateLootBox(boxType, source));
    }
    return boxes;
}

std::string RewardItemLootbox::GetValidationError() const
{
    return Format("Invalid lootbox! Type: {0}, Table: {1}, Quantity: {2}", boxType, table.value_or(""), quantity);
}

Json RewardItemLootbox::GetJsonForAnalytics() const
{
    // Three Cards2 boxes give {"LootBoxType.Cards2": 3}.
    return Json::object({{"LootBoxType." + EnumName(boxType), quantity}});
}

std::string RewardItemLootbox::ToString() const
{
    return Format("LootBoxType.{0} = {1}", boxType, quantity);
}

void RewardItemLootbox::MapMembers(JsonMapper& json)
{
    // An item with a table stores the sampled type too. Reading starts from an empty item and
    // fills these members, so it rolls no new sample.
    json.Member("type", boxType, JsonWrite::UnlessDefault)
        .Member("quantity", quantity, JsonWrite::Always)
        .Member("table", table, JsonWrite::UnlessNull);
}

bool RewardItemLootbox::Validate() const
{
    // A table name stands in for the type, which is checked only when there is no table.
    return quantity > 0 && (table || (IsDefined(boxType) && boxType != LootBoxType::Undefined));
}

bool RewardItemLootbox::CheckEquality(const IRewardItem& other) const
{
    const auto& boxes = static_cast<const RewardItemLootbox&>(other);
    // Boxes of a loot table do not equal boxes given by type, even when the types match, since
    // their contents come from different places. Quantity is left out, as that is what Sum adds
    // up.
    return boxType == boxes.boxType && table == boxes.table;
}

std::shared_ptr<IRewardItem> RewardItemLootbox::Sum(const IRewardItem& other) const
{
    const int total = AddAmounts(quantity, static_cast<const RewardItemLootbox&>(other).quantity);
    // The total keeps the table, so merged boxes still roll from it. This constructor takes a new
    // sample, and the type may change with it.
    return table ? std::make_shared<RewardItemLootbox>(*table, total)
                 : std::make_shared<RewardItemLootbox>(boxType, total);
}

void RewardItemMergeGameItem::Describe(Type<RewardItemMergeGameItem>& type)
{
    type.Base<ContentItem>().Constructor<std::string>().Property("Key", &RewardItemMergeGameItem::Key);
}

RewardItemMergeGameItem::RewardItemMergeGameItem(std::string key) : key(std::move(key))
{
    valid = Validate();
}

std::string RewardItemMergeGameItem::GetValidationError() const
{
    return "Invalid key '" + key + "'!";
}

Json RewardItemMergeGameItem::GetJsonForAnalytics() const
{
    return Json::object({{key, 1}});
}

void RewardItemMergeGameItem::MapMembers(JsonMapper& json)
{
    json.Member("key", key, JsonWrite::Always);
}

bool RewardItemMergeGameItem::Validate() const
{
    auto* board = Container::Get<IBoardRewards>();
    // Without the board service no key can be confirmed, so the item is invalid.
    return board && board->ValidateItem(key);
}

bool RewardItemMergeGameItem::CheckEquality(const IRewardItem& other) const
{
    return key == static_cast<const RewardItemMergeGameItem&>(other).key;
}

void RewardItemMergeGameItems::Describe(Type<RewardItemMergeGameItems>& type)
{
    type.Base<ContentItem>().Constructor<const Table&>().Property("ItemsKeys", &RewardItemMergeGameItems::ItemsKeys);
}

RewardItemMergeGameItems::RewardItemMergeGameItems(std::vector<std::string> keys) : keys(std::move(keys))
{
    valid = Validate();
}

RewardItemMergeGameItems::RewardItemMergeGameItems(const Table& table)
{
    for (const auto& [position, value] : table.Entries())
    {
        // Other entries are passed over without a log line: { "a", "b", x = "c" } keeps a and b. A
        // table with no fitting entry leaves the list empty, and so the item invalid.
        if (position.IfInteger() && value.IfText())
        {
            keys.push_back(*value.IfText());
        }
    }
    valid = Validate();
}

Json RewardItemMergeGameItems::GetJsonForAnalytics() const
{
    return Json::object({{"RewardItemMergeGameItems", Json::array()}});
}

std::string RewardItemMergeGameItems::ToString() const
{
    return valid ? Strings::Join(keys, ", ") : "null";
}

void RewardItemMergeGameItems::MapMembers(JsonMapper& json)
{
    // While reading, the list is still empty, so without the first test the keys would not be
    // read. When writing, an empty list is left out.
    if (json.IsReading() || !keys.empty())
    {
        json.Member("keys", keys);
    }
}

bool RewardItemMergeGameItems::Validate() const
{
    // all_of is true for an empty list, hence the first test. The keys are matched by
    // MatchBoardItemKey alone, without the board service that a single item asks.
    return !keys.empty() &&
           std::ranges::all_of(keys, [](const std::string& key) { return MatchBoardItemKey(key).has_value(); });
}

bool RewardItemMergeGameItems::CheckEquality(const IRewardItem& other) const
{
    // Order counts: a, b does not equal b, a.
    return keys == static_cast<const RewardItemMergeGameItems&>(other).keys;
}

std::shared_ptr<IRewardItem> RewardItemMergeGameItems::Sum(const IRewardItem& other) const
{
    // Null means no merged item, so the keys of an invalid list do not get into a valid one.
    if (!valid || !other.IsValid())
    {
        return nullptr;
    }
    std::vector<std::string> joined = keys;
    // Repeated keys are kept, because each stands for one more item: a, b joined with b gives a,
    // b, b.
    std::ranges::copy(static_cast<const RewardItemMergeGameItems&>(other).keys, std::back_inserter(joined));
    return std::make_shared<RewardItemMergeGameItems>(std::move(joined));
}

} // namespace Game::Types
