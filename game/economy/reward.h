#pragma once

#include "engine/economy/reward.h"
#include "game/economy/reward_items.h"
#include "platform/text/maps.h"

namespace Game::Types
{

/// What the game hands to the player, or asks as a price. A copy has a list of its own. Hold it in a std::shared_ptr
/// to pass it to a window or a script; `ToJsonText` and `FromJsonText<Reward>` store it. Scripts write one as
///
///     { gold = 100, inf_energy = 3600, mg_items = { itemKey }, lootbox = { [LootBoxType.Cards2] = 1, "loot_table" } }
///
/// An entry that makes no sense is logged and skipped, and so is an invalid item: each `Add` then gives false.
class Reward final : public OrvelEngine::Types::RewardAbstract
{
public:
    Reward() : RewardAbstract(std::nullopt) {}
    explicit Reward(std::string source) : RewardAbstract(std::move(source)) {}
    Reward(const Table& table, std::optional<std::string> source);
    /// From a link's parameters; "lootbox" is then a JSON object of names and quantities.
    Reward(const OrderedMap<std::string, std::string>& entries, std::optional<std::string> source);

    bool AddCurrency(CurrencyType currency, int amount);
    bool AddCurrency(CurrencyValue value);
    bool AddInfiniteEnergy(int seconds);
    bool AddLootbox(LootBoxes::LootBoxType type, int quantity);
    bool AddLootbox(const std::string& table, int quantity);
    bool AddMergeGameItem(const std::string& key);
    bool AddLootboxes(const Table& table);
    bool AddMergeGameItems(const Table& table);

    void MapJson(JsonMapper& json);
    static void Describe(Type<Reward>& type);

private:
    int GetItemPriorityGlobal(const IRewardItem& item) const override;
    int GetItemPriorityLocal(const IRewardItem& item) const override;

    void ReadEntry(const Value& key, const Value& value);
    void AddEntry(const std::string& key, const Value& value);
    void AddLootboxesFromJson(const std::string& text);
};

} // namespace Game::Types
