/*
 * Declares the classes a reward's items are made of, one for each RewardItemType. ItemType names
 * the kind, and the reward's JSON converter goes the other way, from the number to an empty item.
 * That is why each class can be built without arguments; its members are then read through
 * MapMembers. The other private overrides serve the base class, which checks, compares and merges
 * items without knowing their class.
 */
#pragma once

#include "engine/economy/reward_item.h"
#include "game/economy/currency.h"
#include "game/economy/loot_box_type.h"

#include <optional>

namespace Game::Types
{

namespace LootBoxes
{
// A forward declaration is enough for the shared pointers below and keeps the box's header out of
// this one.
class LootBox;
}

/// Stored as its number.
enum class RewardItemType
{
    // The numbers are written out because saved rewards hold them. Changing or reusing one would
    // turn a stored item into another kind.
    Currency = 1,
    InfiniteEnergy = 2,
    LootBox = 3,
    /// Still read and granted; new rewards hold single items.
    MergeGameItems = 4,
    MergeGameItem = 5,
};

using OrvelEngine::Types::IRewardItem;

// An amount of one currency, valid when the currency is defined and not Unknown, and the amount is
// above 0.
class RewardItemCurrency final : public OrvelEngine::Types::RewardItemCurrencyAbstract
{
public:
    // The default is there for the JSON converter, which makes the item first and has its value
    // read later.
    explicit RewardItemCurrency(Game::CurrencyValue value = {});
    RewardItemCurrency(CurrencyType currency, int amount) : RewardItemCurrency(Game::CurrencyValue{currency, amount}) {}

    EnumId ItemType() const override { return RewardItemType::Currency; }
    Currencies::CurrencyId Type() const override { return value.Currency; }
    int Value() const override { return value.Value; }
    // Inside this class the method hides the type of the same name, which is why the type is
    // written as Game::CurrencyValue here.
    Game::CurrencyValue CurrencyValue() const { return value; }
    std::string ToString() const override { return value.ToString(); }

    // Written with Platform:: because the method Type hides the template of that name in this
    // class. RewardItemLootbox does the same.
    static void Describe(Platform::Type<RewardItemCurrency>& type);

private:
    void MapMembers(JsonMapper& json) override;
    bool Validate() const override;
    std::shared_ptr<IRewardItem> Sum(const IRewardItem& other) const override;

    Game::CurrencyValue value;
};

// Energy without limit for a time in seconds. The time is kept by the base class, so there is no
// field or mapping of it here.
class RewardItemInfEnergy final : public OrvelEngine::Types::RewardItemInfEnergyAbstract
{
public:
    explicit RewardItemInfEnergy(int seconds = 0) : RewardItemInfEnergyAbstract(seconds) {}

    EnumId ItemType() const override { return RewardItemType::InfiniteEnergy; }
    Json GetJsonForAnalytics() const override;
    std::string ToString() const override;

    static void Describe(Type<RewardItemInfEnergy>& type);

private:
    std::shared_ptr<IRewardItem> Sum(const IRewardItem& other) const override;
};

/// A number of loot boxes, whose contents are rolled when they are granted.
class RewardItemLootbox final : public IRewardItem
{
public:
    // Gives quantity 0 and type Undefined, which Validate refuses until the members have been
    // read.
    RewardItemLootbox() = default;
    RewardItemLootbox(LootBoxes::LootBoxType type, int quantity);
    /// Rolls one box of the loot table to learn its type, so the loot box manager must be there.
    RewardItemLootbox(std::string table, int quantity);

    EnumId ItemType() const override { return RewardItemType::LootBox; }
    LootBoxes::LootBoxType Type() const { return boxType; }
    int Quantity() const { return quantity; }
    /// A box that could not be made is null.
    std::vector<std::shared_ptr<LootBoxes::LootBox>> CreateLootboxes(const std::string& source) const;

    std::string GetValidationError() const override;
    Json GetJsonForAnalytics() const override;
    std::string ToString() const override;

    static void Describe(Platform::Type<RewardItemLootbox>& type);

private:
    void MapMembers(JsonMapper& json) override;
    bool Validate() const override;
    bool CheckEquality(const IRewardItem& other) const override;
    std::shared_ptr<IRewardItem> Sum(const IRewardItem& other) const override;

    // For an item with a table, the type of the one box sampled when it was built.
    LootBoxes::LootBoxType boxType = LootBoxes::LootBoxType::Undefined;
    int quantity = 0;
    // Set when the boxes come from a named loot table. It then decides what CreateLootboxes makes,
    // and `boxType` does not.
    std::optional<std::string> table;
};

/// One item for the main board. It is valid when the main game's resource manager knows its key.
class RewardItemMergeGameItem final : public IRewardItem
{
public:
    RewardItemMergeGameItem() = default;
    explicit RewardItemMergeGameItem(std::string key);

    EnumId ItemType() const override { return RewardItemType::MergeGameItem; }
    // The reference is good only as long as the item lives.
    const std::string& Key() const { return key; }

    std::string GetValidationError() const override;
    Json GetJsonForAnalytics() const override;
    std::string ToString() const override { return key; }

    static void Describe(Type<RewardItemMergeGameItem>& type);

private:
    void MapMembers(JsonMapper& json) override;
    bool Validate() const override;
    bool CheckEquality(const IRewardItem& other) const override;
    // Null, as the item has no quantity in which two could be joined. Two items with the same key
    // stay two.
    std::shared_ptr<IRewardItem> Sum(const IRewardItem&) const override { return nullptr; }

    std::string key;
};

/// Several items for the main board, as older saves hold them.
class RewardItemMergeGameItems final : public IRewardItem
{
public:
    RewardItemMergeGameItems() = default;
    explicit RewardItemMergeGameItems(std::vector<std::string> keys);
    /// Takes the texts under the table's integer keys.
    explicit RewardItemMergeGameItems(const Table& table);

    EnumId ItemType() const override { return RewardItemType::MergeGameItems; }
    const std::vector<std::string>& ItemsKeys() const { return keys; }

    std::string GetValidationError() const override { return "Invalid merge game item!"; }
    Json GetJsonForAnalytics() const override;
    std::string ToString() const override;

    static void Describe(Type<RewardItemMergeGameItems>& type);

private:
    void MapMembers(JsonMapper& json) override;
    bool Validate() const override;
    bool CheckEquality(const IRewardItem& other) const override;
    std::shared_ptr<IRewardItem> Sum(const IRewardItem& other) const override;

    // In the order they were given, with repeats kept, since each entry is one item.
    std::vector<std::string> keys;
};

using IRewardItemCurrency = RewardItemCurrency;
using IRewardItemInfEnergy = RewardItemInfEnergy;
using IRewardItemLootbox = RewardItemLootbox;
using IRewardItemMergeGameItem = RewardItemMergeGameItem;
using IRewardItemMergeGameItems = RewardItemMergeGameItems;

} // namespace Game::Types
