#pragma once

#include "engine/core/vocabulary.h"
#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/storage/merge_rows.h"
#include "platform/core/object.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Node;
}

namespace OrvelEngine::Windows
{
class IWindowsManager;
}

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::Windows
{
class WinInventory;
}

namespace Game::MergeGames::Common
{
class BoardMoves;
class BoardStorage;
class MergeGameSettingsAbstract;
} // namespace Game::MergeGames::Common

namespace Game::MergeGames::MergeGame
{

class Board;
class IDbAccess;
class InventoryButton;
class LevelInfo;
class LuaApi;
class TaskBoard;

/// The main board's inventory: slots that keep items off the board, whose items always stand in the first slots, its
/// window, and buying a slot. Items come in by a drop on its button (the board's `Store` move) and go back by a tap in
/// its window (the board's `TakeStored` move). The scene owns one; scripts read the slots through the scene's
/// `InventoryItemsKeys`.
class BoardInventory
{
public:
    /// What the main scene adds for its inventory.
    class Host
    {
    public:
        virtual IDbAccess& Storage() const = 0;
        virtual Board& MainBoard() const = 0;
        virtual LuaApi& Script() const = 0;
        virtual TaskBoard& Tasks() const = 0;
        virtual void ShowWin1BtnWindow(std::string_view textId, Callback<void()> onClose) = 0;
        /// Writes that part of the progress.
        virtual void Serialize(Common::SerializationType type) = 0;
        virtual void ShowWinItemInformation(const Common::IBoardItem& item) = 0;

    protected:
        ~Host() = default;
    };

    struct Uses
    {
        Common::IBoardScene& scene;
        Host& host;
        /// Where a tap in the window takes an item back.
        Common::BoardMoves& moves;
        Common::BoardStorage& storage;
        const Ref<InventoryButton>& button;
        const Ref<OrvelEngine::Windows::IWindowsManager>& windowsManager;
        const std::shared_ptr<Common::MergeGameSettingsAbstract>& settings;
        const Ref<Helpers::ICurrencyHelper>& currency;
        /// Null until a level is built.
        const std::shared_ptr<const LevelInfo>& levelInfo;
    };

    explicit BoardInventory(const Uses& uses) : uses(uses) {}

    /// One for each slot; empty for a free one.
    const std::vector<std::string>& Keys() const { return keys; }

    /// Reads the saved slots.
    void Read();
    /// Adds free slots up to `capacity`.
    void SetCapacity(int capacity);
    /// Empties the slots whose items `isUnknown`, keeping the items together and the number of slots.
    void Forget(const std::function<bool(const std::string&)>& isUnknown);

    /// Keeps the item of `key`, if it was let go over the inventory's button and a slot is free.
    bool TryPut(const std::string& key, Node& entered);
    /// Whether an item in a slot is one that `openKeys` asks for.
    bool HoldsAny(const std::set<std::string>& openKeys) const;
    void Open();

    /// Whether the item of `slot` can come back to the board now: only from the inventory's window.
    Common::MoveCheck CheckTake(int slot) const;
    /// Puts the item into the board's first free cell and closes up the slots, for a move that `CheckTake` allows.
    void Take(int slot);

private:
    int GetSlotPrice() const;
    void BuySlot();
    void OnSlotPaid(bool success);
    void ShowItemInformation(const std::string& itemKey);

    Uses uses;
    std::vector<std::string> keys;
    Ref<Game::Windows::WinInventory> window;
};

} // namespace Game::MergeGames::MergeGame
