#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Platform
{
class Node;
}

namespace Game::Windows
{
class WinInventory;
}

namespace Game::MergeGames::MergeGame
{

class MergeGameScene;

/// The main board's inventory: slots that keep items off the board, whose items always stand in the first slots, its
/// window, and buying a slot. Items come in by a drop on its button and go back by a tap in its window. The scene owns
/// one; scripts read the slots through the scene's `InventoryItemsKeys`.
class BoardInventory
{
public:
    explicit BoardInventory(MergeGameScene& scene) : scene(scene) {}

    /// One for each slot; empty for a free one.
    const std::vector<std::string>& Keys() const { return keys; }

    /// Reads the saved slots.
    void Read();
    /// Adds free slots up to `capacity`.
    void SetCapacity(int capacity);
    /// Empties the slots whose items `isUnknown`, keeping the items together and the number of slots.
    void Forget(const std::function<bool(const std::string&)>& isUnknown);

    /// Keeps the dragged item, if it was let go over the inventory's button and a slot is free.
    bool TryPut(Node& entered);
    /// Whether an item in a slot is one that `openKeys` asks for.
    bool HoldsAny(const std::set<std::string>& openKeys) const;
    void Open();

private:
    int GetSlotPrice() const;
    void Take(int slot);
    void BuySlot();
    void OnSlotPaid(bool success);
    void ShowItemInformation(const std::string& itemKey);

    MergeGameScene& scene;
    std::vector<std::string> keys;
    Ref<Game::Windows::WinInventory> window;
};

} // namespace Game::MergeGames::MergeGame
