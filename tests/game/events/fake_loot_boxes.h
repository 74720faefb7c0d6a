/*
 * Replaces the loot box manager with one that rolls predictable boxes and opens them at once.
 * Rolled boxes wait in a list until an opening counts and clears it, then reports success
 * synchronously. The public vectors let a test check which rolls and openings took place.
 */
#pragma once

#include "game/economy/loot_box.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/reward.h"

#include <string>
#include <vector>

namespace Testing
{

/// Rolls a box of the type named after its table ("cards4" gives Cards4, an empty name none, anything else Cards2),
/// keeps those added unless told to refuse, and counts the openings.
struct FakeLootBoxes final : Game::Types::LootBoxes::ILootBoxManager
{
    using LootBox = Game::Types::LootBoxes::LootBox;
    using LootBoxType = Game::Types::LootBoxes::LootBoxType;

    std::shared_ptr<LootBox> CreateLootBox(LootBoxType type, const std::string& source) override
    {
        // Every box holds the same 10 gold, whatever its type.
        Game::Types::Reward reward;
        reward.AddCurrency(Game::CurrencyType::Gold, 10);
        return std::make_shared<LootBox>(type, reward, source);
    }
    std::shared_ptr<LootBox> CreateLootBox(const std::string& lootTable, const std::string& source) override
    {
        // Recorded before the empty check, so a roll that yields no box is logged too; "cards4"
        // from "shop" becomes "cards4@shop".
        created.push_back(lootTable + "@" + source);
        if (lootTable.empty())
        {
            return nullptr;
        }
        return CreateLootBox(lootTable == "cards4" ? LootBoxType::Cards4 : LootBoxType::Cards2, source);
    }
    bool AddLootBox(LootBoxType type, const std::string& source) override
    {
        return AddLootBox(CreateLootBox(type, source));
    }
    bool AddLootBox(std::shared_ptr<LootBox> box) override
    {
        if (refuse || !box)
        {
            return false;
        }
        added.push_back(box);
        return true;
    }
    void OpenLootBox(std::shared_ptr<LootBox> box, Platform::Callback<void()> onComplete) override
    {
        // The result is ignored: a refused or null box still leads to an opening, which counts
        // only what was already waiting.
        AddLootBox(std::move(box));
        OpenLootBoxes([onComplete](bool) {
            if (onComplete)
            {
                onComplete();
            }
        });
    }
    void OpenLootBoxes(Platform::Callback<void(bool)> onComplete) override
    {
        // Counted before the clear, and cleared before the callback, so boxes added from the
        // callback belong to the next opening. An empty list records 0.
        openings.push_back(static_cast<int>(added.size()));
        added.clear();
        if (onComplete)
        {
            onComplete(true);
        }
    }
    void ReceiveContent(std::shared_ptr<LootBox>) override {}

    bool refuse = false;
    std::vector<std::string> created;
    std::vector<std::shared_ptr<LootBox>> added;
    /// How many boxes each opening found.
    std::vector<int> openings;
};

} // namespace Testing
