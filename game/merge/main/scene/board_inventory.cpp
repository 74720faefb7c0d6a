/*
 * Keeps the keys of stored items in one list with an entry for each slot, where an empty string is
 * a free slot and the items stay packed at the front. A drop on the button enters through
 * `TryPut`, which fills the first free slot. A tap in the window goes to the board's moves, for
 * which `CheckTake` holds the conditions and `Take` does the work without testing them again. The
 * length of the list is the number of slots owned, so every operation but a purchase or a capacity
 * increase has to preserve it.
 */
#include "game/merge/main/scene/board_inventory.h"

#include "engine/media/audio/sound_player.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/board_moves.h"
#include "game/merge/common/scene/board_storage.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/inventory/inventory_button.h"
#include "game/merge/main/inventory/win_inventory.h"
#include "game/merge/main/level/board.h"
#include "game/merge/main/level/board_item.h"
#include "game/merge/main/level/task_board.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/lua_api.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

using namespace Common;

void BoardInventory::Read()
{
    keys.clear();
    const std::vector<MergeGameItem> slots = uses.host.Storage().ReadInventory();
    // Saved slots may have gaps, so only the filled ones are collected: "a", "", "b" is held as
    // "a", "b", "".
    for (const MergeGameItem& slot : slots)
    {
        if (!slot.Key.empty())
        {
            keys.push_back(slot.Key);
        }
    }
    // The count includes the free slots that the loop skipped, which come back as empty entries at
    // the end.
    SetCapacity(static_cast<int>(slots.size()));
}

void BoardInventory::SetCapacity(int capacity)
{
    // Only ever grows the list, since shrinking it could cut off stored items.
    if (capacity > std::ssize(keys))
    {
        keys.resize(static_cast<std::size_t>(capacity));
    }
}

void BoardInventory::Forget(const std::function<bool(const std::string&)>& isUnknown)
{
    // Taken before the erase, which shortens the list. `isUnknown` is also asked about the empty
    // keys of free slots, but either answer ends the same, because the resize puts back as many as
    // were erased.
    const std::size_t slots = keys.size();
    std::erase_if(keys, isUnknown);
    keys.resize(slots);
}

bool BoardInventory::TryPut(const std::string& key, Node& entered)
{
    // Asked first, so that an item let go elsewhere is turned down without the message about a
    // full inventory.
    if (!uses.button->TryPutItem(&entered))
    {
        return false;
    }
    const auto slot = std::ranges::find_if(keys, &std::string::empty);
    if (slot == keys.end())
    {
        uses.host.ShowWin1BtnWindow("INVENTORY_NO_PLACE", {});
        return false;
    }
    *slot = key;
    uses.host.Serialize(SerializationType::Inventory);
    uses.scene.PlaySound("inventory_item_put", 1);
    return true;
}

bool BoardInventory::HoldsAny(const std::set<std::string>& openKeys) const
{
    return std::ranges::any_of(keys, [&](const std::string& key) { return openKeys.contains(key); });
}

int BoardInventory::GetSlotPrice() const
{
    // Depends on the slots owned, free ones included, and not on how many items are stored.
    return uses.host.Script().GetInventorySlotPrice(static_cast<int>(keys.size()));
}

void BoardInventory::Open()
{
    // A second tap that comes with the first would open a second window, which the moves no longer answer.
    if (!uses.levelInfo || !uses.scene.AcceptsInput())
    {
        return;
    }
    window = uses.windowsManager->OpenWindow<Game::Windows::WinInventory>(
        {uses.settings, Value::From(keys), Value::From(uses.host.Tasks().GetLockedCellsSummary())});
    if (window)
    {
        const Object* owner = uses.scene.CallbackOwner();
        // Sent as a move and not straight to `Take`, which counts on the conditions in
        // `CheckTake`.
        window->OnClickItem = {owner, [this](int slot) { uses.moves.Make(BoardMove::TakingStored(slot)); }};
        window->OnClickBuySlot = {owner, [this] { BuySlot(); }};
        window->OnClickInfo = {owner, [this](const std::string& itemKey) { ShowItemInformation(itemKey); }};
        window->UpdateCapacity(GetSlotPrice(), false);
    }
}

MoveCheck BoardInventory::CheckTake(int slot) const
{
    // Its window takes the focus from the board; another over it, or its closing, takes it from the window.
    if (!window || !window->Interactive())
    {
        return MoveCheck::NotNow;
    }
    // The range is tested before the key is read. With three slots and one item, slot 0 passes,
    // while 1 and 2 (free) and -1 and 3 (out of range) give `NothingThere`.
    if (slot < 0 || slot >= std::ssize(keys) || keys[static_cast<std::size_t>(slot)].empty())
    {
        return MoveCheck::NothingThere;
    }
    return uses.host.MainBoard().HasFreeCells(1) ? MoveCheck::Allowed : MoveCheck::NoRoom;
}

void BoardInventory::Take(int slot)
{
    const auto taken = keys.begin() + slot;
    const CellAbstract* cell = uses.host.MainBoard().PutInventoryItem(*taken);
    // With no cell to show for it, the item stays in its slot and nothing is saved.
    if (!cell)
    {
        return;
    }
    uses.storage.Save(*cell);
    // Erasing closes the gap and the new entry keeps the slot count: taking slot 1 of "a", "b",
    // "c", "" leaves "a", "c", "", "".
    keys.erase(taken);
    keys.emplace_back();
    uses.host.Serialize(SerializationType::Inventory);
    window->UpdateItems(keys);

    // The key is read from the cell because the erase has made `taken` invalid.
    if (uses.host.Tasks().GetLockedCellsSummary().contains(cell->BoardItem().Key()))
    {
        uses.scene.MarkTaskItems();
    }
    uses.scene.TryStartHintController();
    uses.scene.PlaySound("inventory_item_take", 1);
}

void BoardInventory::BuySlot()
{
    // The slot is added only in `OnSlotPaid`, once the payment reports success. The price is that
    // of the count before the purchase.
    uses.currency->Pay(CurrencyType::Gold, GetSlotPrice(),
                       {uses.scene.CallbackOwner(), [this](bool success) { OnSlotPaid(success); }}, false,
                       "inventory_slot");
}

void BoardInventory::OnSlotPaid(bool success)
{
    if (!success)
    {
        return;
    }
    keys.emplace_back();
    uses.host.Storage().AddSlotToInventory();
    // The slot is owned whether or not a window is there to show it.
    if (window)
    {
        window->UpdateItems(keys);
        // The list has already grown, so this is the price of the slot after the one just bought.
        window->UpdateCapacity(GetSlotPrice(), true);
    }
    uses.scene.SkipUndoCellInternal();
}

void BoardInventory::ShowItemInformation(const std::string& itemKey)
{
    // A key that makes no item under the current chains gives neither sound nor window.
    if (const std::optional<BoardItem> item = BoardItem::TryCreate(itemKey, uses.settings->ChainsInfo()))
    {
        Audio::SoundPlayer::PlayOnce("preload:menu_click");
        uses.host.ShowWinItemInformation(*item);
    }
}

} // namespace Game::MergeGames::MergeGame
