#pragma once

#include "game/economy/loot_box_type.h"
#include "game/economy/loot_items.h"

namespace Game::Types::LootBoxes
{

/// A chest that holds a reward, collection cards or both. `ILootBoxManager` rolls, keeps and opens them.
class LootBox final : public OrvelEngine::Types::LootBox::LootBoxAbstract
{
public:
    /// For reading from JSON.
    LootBox() : LootBoxAbstract(std::nullopt) {}
    /// From a loot script's `{ Type = ..., Reward = {...}, Cards = {...} }`. Throws std::invalid_argument without a
    /// type.
    LootBox(const Table& data, std::string source);
    LootBox(LootBoxType type, const Reward& reward, std::string source);

    LootBoxType Type() const { return boxType; }
    /// Null when the box holds only cards.
    std::shared_ptr<Reward> GetReward() const;
    CardList GetCollectionItems() const;

    void ReceiveContent(const std::optional<std::string>& grantSource) override;
    void SendAnalyticsEvent(const std::string& eventName) const;

    void MapJson(JsonMapper& json);
    static void Describe(Platform::Type<LootBox>& type);

private:
    void EnsureKnownType();

    LootBoxType boxType = LootBoxType::Undefined;
};

using ILootBox = LootBox;

} // namespace Game::Types::LootBoxes
