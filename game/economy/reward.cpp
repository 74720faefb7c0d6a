/*
 * Fills a reward from a script table, a link's parameters or stored JSON, and ranks its items for
 * the base class. The table and the parameters take one way: ReadEntry checks the key, AddEntry
 * picks the handler, and the Add methods build an item and pass it to AddItem of the base. What
 * AddEntry throws is caught in ReadEntry, so a bad entry does not stop those after it. JSON takes
 * another way: the converter makes an empty item for a kind number, whose members are read
 * afterwards.
 */
#include "game/economy/reward.h"

#include "engine/core/logger.h"
#include "game/economy/constants.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace Game::Types
{

using LootBoxes::LootBoxType;
using OrvelEngine::Types::ContentItem;

namespace
{

const ConsoleLogger Logger("Reward");

constexpr std::string_view LootboxKey = "lootbox";
// No rank returned here is larger, so in ascending order an item of unknown kind comes last.
constexpr int LastPriority = std::numeric_limits<int>::max();
// The place in the array is the rank: Energy gives 0, Spins 1, Gold 2 and Diamonds 3. To change
// the order, move the entries.
constexpr std::array CurrencyOrder{CurrencyType::Energy, CurrencyType::Spins, CurrencyType::Gold,
                                   CurrencyType::Diamonds};
constexpr std::array LootboxOrder{LootBoxType::Cards6, LootBoxType::Cards4, LootBoxType::Cards2, LootBoxType::Cards1};

/// What the order does not list comes before all that it does.
int RankIn(const auto& order, auto value)
{
    const auto found = std::ranges::find(order, value);
    // In LootboxOrder, Cards6 gives 0 and Cards1 gives 3. The -1 is below any index, which is what
    // puts an unlisted value first.
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

/// Calls `add` with each key and value. False when any call is, and when an entry is of the wrong kind.
bool AddEach(const Table& table, std::string_view caller, auto add)
{
    // The try stands around the whole loop, so an exception ends the walk: entries added before it
    // stay in the reward, and those after it are not read.
    try
    {
        bool allAdded = true;
        for (const auto& [key, value] : table.Entries())
        {
            // `&=` does not short-circuit, so after one false the later entries are still passed
            // to `add`.
            allAdded &= add(key, value);
        }
        return allAdded;
    }
    catch (const std::exception& error)
    {
        Logger.ErrorFormat("{0}. Error reading lua table: {1}", caller, error.what());
        return false;
    }
}

} // namespace

// Ties the stored kind numbers to the classes of this game. A new RewardItemType needs its case
// here, or items of that kind cannot be read back.
class RewardItemListJsonConverter final : public OrvelEngine::Types::ItemListJsonConverter
{
    std::string KindsName() const override { return FullClassName(typeid(RewardItemType)); }

    std::shared_ptr<ContentItem> CreateInstance(int kind) const override
    {
        // The number is cast unchecked. One that matches no case falls out of the switch and gives
        // null. Leaving out a default lets the compiler warn when a new enumerator has no case.
        switch (static_cast<RewardItemType>(kind))
        {
        case RewardItemType::Currency:
            return std::make_shared<RewardItemCurrency>();
        case RewardItemType::InfiniteEnergy:
            return std::make_shared<RewardItemInfEnergy>();
        case RewardItemType::LootBox:
            return std::make_shared<RewardItemLootbox>();
        case RewardItemType::MergeGameItems:
            return std::make_shared<RewardItemMergeGameItems>();
        case RewardItemType::MergeGameItem:
            return std::make_shared<RewardItemMergeGameItem>();
        }
        return nullptr;
    }

    std::string DescribeInvalid(const ContentItem& item) const override
    {
        return "Item deserialization error: " + item.GetValidationError() + ". JSON: ";
    }
};

// An overloaded method needs the static_cast, because its bare address would be ambiguous. Each
// overload is therefore described on its own under the shared name.
void Reward::Describe(Type<Reward>& type)
{
    type.Base<RewardAbstract>()
        .Constructor<>()
        .Constructor<std::string>()
        .Constructor<const Reward&>()
        .Constructor<const Table&, std::optional<std::string>>()
        .Method("AddCurrency", static_cast<bool (Reward::*)(CurrencyType, int)>(&Reward::AddCurrency))
        .Method("AddCurrency", static_cast<bool (Reward::*)(CurrencyValue)>(&Reward::AddCurrency))
        .Method("AddInfiniteEnergy", &Reward::AddInfiniteEnergy)
        .Method("AddLootbox", static_cast<bool (Reward::*)(const std::string&, int)>(&Reward::AddLootbox))
        .Method("AddLootbox", static_cast<bool (Reward::*)(LootBoxType, int)>(&Reward::AddLootbox))
        .Method("AddMergeGameItem", &Reward::AddMergeGameItem)
        .Method("AddLootboxes", &Reward::AddLootboxes)
        .Method("AddMergeGameItems", &Reward::AddMergeGameItems);
}

Reward::Reward(const Table& table, std::optional<std::string> source) : RewardAbstract(std::move(source))
{
    for (const auto& [key, value] : table.Entries())
    {
        ReadEntry(key, value);
    }
}

// The texts become Values on the way into ReadEntry, so a link's parameter meets the same checks
// as a script's entry.
Reward::Reward(const OrderedMap<std::string, std::string>& entries, std::optional<std::string> source)
    : RewardAbstract(std::move(source))
{
    for (const auto& [key, value] : entries)
    {
        ReadEntry(key, value);
    }
}

void Reward::ReadEntry(const Value& key, const Value& value)
{
    // Reward entries are found by name. A list entry, whose key is an integer, is therefore logged
    // and left out at this level.
    const std::string* name = key.IfText();
    if (!name || name->empty())
    {
        Logger.ErrorFormat("Invalid reward key '{0}'!", key.ToString());
        return;
    }
    try
    {
        AddEntry(*name, value);
    }
    catch (const std::exception& error)
    {
        // Catching here and not around the constructors' loops keeps the reading going: when the
        // amount of `gold` is not a number, an `inf_energy` entry after it is still added.
        Logger.ErrorFormat("Error reading reward key: '{0}'! Error: {1}", *name, error.what());
    }
}

void Reward::AddEntry(const std::string& key, const Value& value)
{
    // A lambda, so that the conversion runs only in the branches that need a number. Done up
    // front, it would throw for a loot box table before its branch was reached.
    const auto amount = [&] {
        const std::optional<int> number = ConvertValueToInt(value);
        if (!number)
        {
            throw std::invalid_argument(Format("Wrong currency format: '{0}={1}'!", key, value.ToString()));
        }
        return *number;
    };
    // Null when the value is not a table, as with a link's parameter, which is text. The branches
    // below test it before use.
    const Table* table = CastObject<Table>(value.IfObject());

    // Currency names are looked up in Constants, so a currency added there needs no branch here.
    if (const auto* currency = FindValue(Constants::CurrencyByName(), key))
    {
        AddCurrency(currency->Type, amount());
    }
    else if (key == LootboxKey)
    {
        if (table)
        {
            AddLootboxes(*table);
        }
        else if (value.IfText())
        {
            AddLootboxesFromJson(*value.IfText());
        }
    }
    else if (key == Constants::MergeGameRewardItemsName)
    {
        if (table)
        {
            AddMergeGameItems(*table);
        }
    }
    else if (key == Constants::InfiniteEnergyLuaName)
    {
        AddInfiniteEnergy(amount());
    }
    else
    {
        Logger.Error("Handler for reward type '" + key + "' is not implemented!");
    }
}

void Reward::AddLootboxesFromJson(const std::string& text)
{
    const auto quantities = FromJsonText<OrderedMap<std::string, int>>(text);
    // Text that cannot be read throws before any box is added; ReadEntry logs the error.
    if (!quantities)
    {
        throw std::invalid_argument(quantities.Error());
    }
    for (const auto& [name, quantity] : *quantities)
    {
        // A name is tried as a number, then as an enum name, then taken as a loot table. "Cards2"
        // thus gives that type, while a loot table named "7" would be read as type number 7.
        if (const std::optional<int> number = Strings::ParseInt(name))
        {
            // The number may match no type. The item's Validate finds that out through IsDefined,
            // so no check is made here.
            AddLootbox(static_cast<LootBoxType>(*number), quantity);
        }
        else if (const auto type = ParseEnum<LootBoxType>(name))
        {
            AddLootbox(*type, quantity);
        }
        else
        {
            AddLootbox(name, quantity);
        }
    }
}

bool Reward::AddCurrency(CurrencyType currency, int amount)
{
    return AddCurrency({currency, amount});
}

// The item validates itself while it is built, so an amount of 0 gives an invalid item and not an
// exception.
bool Reward::AddCurrency(CurrencyValue value)
{
    return AddItem(std::make_shared<RewardItemCurrency>(value));
}

bool Reward::AddInfiniteEnergy(int seconds)
{
    return AddItem(std::make_shared<RewardItemInfEnergy>(seconds));
}

bool Reward::AddLootbox(LootBoxType type, int quantity)
{
    return AddItem(std::make_shared<RewardItemLootbox>(type, quantity));
}

bool Reward::AddLootbox(const std::string& table, int quantity)
{
    return AddItem(std::make_shared<RewardItemLootbox>(table, quantity));
}

bool Reward::AddMergeGameItem(const std::string& key)
{
    return AddItem(std::make_shared<RewardItemMergeGameItem>(key));
}

bool Reward::AddLootboxes(const Table& table)
{
    return AddEach(table, "AddLootboxes", [this](const Value& key, const Value& value) {
        // One table may mix both forms. { [LootBoxType.Cards2] = 3, "loot_table" } adds three
        // Cards2 boxes through the enum key and one box of loot_table through the integer key.
        if (key.IfInteger())
        {
            return AddLootbox(value.Get<std::string>(), 1);
        }
        const auto type = key.IfEnum() ? key.TryGet<LootBoxType>() : std::nullopt;
        return !type || AddLootbox(*type, value.Get<int>());
    });
}

bool Reward::AddMergeGameItems(const Table& table)
{
    // The table's keys are ignored, and each value becomes a single item of its own. The older
    // kind, which holds a list, is not made here.
    return AddEach(table, "AddMergeGameItems",
                   [this](const Value&, const Value& value) { return AddMergeGameItem(value.Get<std::string>()); });
}

void Reward::MapJson(JsonMapper& json)
{
    RewardAbstract::MapJson(json, RewardItemListJsonConverter());
}

// Ranks by kind. The two merge game kinds share 4, so this rank does not put one before the other.
int Reward::GetItemPriorityGlobal(const IRewardItem& item) const
{
    switch (item.ItemType().As<RewardItemType>())
    {
    case RewardItemType::Currency:
        return 1;
    case RewardItemType::LootBox:
        return 2;
    case RewardItemType::InfiniteEnergy:
        return 3;
    case RewardItemType::MergeGameItems:
    case RewardItemType::MergeGameItem:
        return 4;
    }
    LogNotImplementedItemError("GetItemPriorityGlobal", item.ItemType().ToString());
    return LastPriority;
}

// Ranks within one kind. The numbers compare only between items of equal global priority, as
// Energy and Cards6 both give 0.
int Reward::GetItemPriorityLocal(const IRewardItem& item) const
{
    if (const auto* currency = dynamic_cast<const RewardItemCurrency*>(&item))
    {
        return RankIn(CurrencyOrder, currency->CurrencyValue().Currency);
    }
    if (const auto* boxes = dynamic_cast<const RewardItemLootbox*>(&item))
    {
        return RankIn(LootboxOrder, boxes->Type());
    }
    if (item.ItemType() == RewardItemType::MergeGameItem || item.ItemType() == RewardItemType::MergeGameItems)
    {
        return 0;
    }
    LogNotImplementedItemError("GetItemPriorityLocal", SimpleClassName(typeid(item)));
    return LastPriority;
}

} // namespace Game::Types
