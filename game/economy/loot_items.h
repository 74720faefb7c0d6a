/*
 * Declares the kinds of content that a loot box can hold. One kind wraps a shared reward, and the
 * two card kinds share a base that pairs stored names with references to cards. Each kind supplies
 * its own type number, JSON mapping and validity test.
 */
#pragma once

#include "engine/economy/loot_box.h"
#include "game/economy/reward.h"

namespace Game::Collections
{
class ICollectionItem;
}

namespace Game::Types::LootBoxes
{

/// Stored as its number.
enum class LootType
{
    Reward = 1,
    CollectionItem = 2,
    CollectionItems = 3,
};

using OrvelEngine::Types::LootBox::ILootItem;
using CardList = std::vector<Collections::ICollectionItem*>;

class LootItemReward final : public ILootItem
{
public:
    explicit LootItemReward(const Types::Reward& reward = {});
    explicit LootItemReward(const Table& table);

    EnumId ItemType() const override { return LootType::Reward; }
    // Shares the item's own reward: a change made through this pointer also changes what the item
    // stores and reports.
    std::shared_ptr<Types::Reward> Reward() const { return reward; }

    std::string GetValidationError() const override { return "Reward is empty"; }
    Json GetJsonForAnalytics() const override;
    std::string ToString() const override { return reward->ToString(); }

private:
    void MapMembers(JsonMapper& json) override;
    bool Validate() const override { return !reward->IsEmpty(); }

    std::shared_ptr<Types::Reward> reward;
};

/// Cards, stored by name. A stored name that the collections no longer know is logged and skipped.
class LootItemCards : public ILootItem
{
public:
    CardList Items() const;
    std::string ToString() const override;

protected:
    // Takes the names from the cards; LookUpNames() goes the other way, from names to cards.
    void Hold(const CardList& found);
    void LookUpNames();
    std::string JoinedNames() const;

    std::vector<std::string> names;

private:
    // Can be shorter than the names after a lookup, so an index into one list does not fit the
    // other.
    std::vector<Ref<Object>> cards;
};

class LootItemCollectionItem final : public LootItemCards
{
public:
    // The single empty name is a slot that must exist, as MapMembers() reads into names.front()
    // and the error text and analytics use it too.
    LootItemCollectionItem() { names = {""}; }
    explicit LootItemCollectionItem(Collections::ICollectionItem& card);
    explicit LootItemCollectionItem(const std::string& name);

    EnumId ItemType() const override { return LootType::CollectionItem; }
    std::string GetValidationError() const override;
    Json GetJsonForAnalytics() const override;

private:
    void MapMembers(JsonMapper& json) override;
    bool Validate() const override { return !Items().empty(); }
};

class LootItemCollectionItems final : public LootItemCards
{
public:
    explicit LootItemCollectionItems(const CardList& found = {});
    /// Takes the list's values up to the first that is no card.
    explicit LootItemCollectionItems(const Table& table);

    EnumId ItemType() const override { return LootType::CollectionItems; }
    std::string GetValidationError() const override;
    Json GetJsonForAnalytics() const override;

private:
    void MapMembers(JsonMapper& json) override;
    // An empty list passes. Otherwise one card that can be found is enough: of three names, two
    // may be unknown.
    bool Validate() const override { return names.empty() || !Items().empty(); }
};

} // namespace Game::Types::LootBoxes
