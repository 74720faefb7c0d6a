// The inventory, whose items always stand in its first slots.

#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/main/inventory/inventory_button.h"
#include "game/merge/main/inventory/win_inventory.h"
#include "game/merge/main/level/board.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/merge_game_scene.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

using namespace Common;

void MergeGameScene::ReadInventory()
{
    inventoryItemsKeys.clear();
    const std::vector<MergeGameItem> slots = Storage().ReadInventory();
    for (const MergeGameItem& slot : slots)
    {
        // Free slots are dropped here, wherever they stood, which moves the items to the front in
        // their saved order.
        if (!slot.Key.empty())
        {
            inventoryItemsKeys.push_back(slot.Key);
        }
    }
    // `slots.size()` counts the free slots too. Four saved slots with two items give two keys and
    // two empty entries.
    SetInventoryCapacity(static_cast<int>(slots.size()));
}

void MergeGameScene::SetInventoryCapacity(int capacity)
{
    // A capacity at or below the present size changes nothing, so stored items are never cut off.
    if (capacity > std::ssize(inventoryItemsKeys))
    {
        inventoryItemsKeys.resize(static_cast<std::size_t>(capacity));
    }
}

bool MergeGameScene::TryDropOutsideBoard(Node& entered)
{
    // False means that the item was not taken in, either because it was let go elsewhere or,
    // further down, because no slot is free. Only the second case shows a message.
    if (!btnInventory->TryPutItem(&entered))
    {
        return false;
    }
    const auto slot = std::ranges::find_if(inventoryItemsKeys, &std::string::empty);
    if (slot == inventoryItemsKeys.end())
    {
        ShowWin1BtnWindow("INVENTORY_NO_PLACE");
        return false;
    }
    *slot = itemOnCursor->Key();
    Serialize(SerializationType::Inventory);
    PlaySound("inventory_item_put", 1);
    return true;
}

void MergeGameScene::OnTaskItemsMarked(const std::set<std::string>& openKeys)
{
    // The button is marked if at least one stored item is wanted, and the mark is cleared
    // otherwise. An empty inventory clears it too, unless `openKeys` holds an empty key.
    btnInventory->SetTaskMark(
        std::ranges::any_of(inventoryItemsKeys, [&](const std::string& key) { return openKeys.contains(key); }));
}

int MergeGameScene::GetSlotPrice() const
{
    // Buying a slot raises the count that the script is asked about, so the price has to be
    // fetched again after each purchase.
    return luaApi->GetInventorySlotPrice(static_cast<int>(inventoryItemsKeys.size()));
}

void MergeGameScene::OnClickInventory()
{
    if (!levelInfo)
    {
        return;
    }
    inventoryWindow = windowsManager->OpenWindow<Game::Windows::WinInventory>(
        {settings, Value::From(inventoryItemsKeys), Value::From(taskBoard->GetLockedCellsSummary())});
    // The handlers are set on each opening, as each call asks for a new window.
    if (inventoryWindow)
    {
        inventoryWindow->OnClickItem = {this, &MergeGameScene::TakeFromInventory};
        inventoryWindow->OnClickBuySlot = {this, &MergeGameScene::BuyInventorySlot};
        inventoryWindow->OnClickInfo = {this, &MergeGameScene::ShowInventoryItemInformation};
        inventoryWindow->UpdateCapacity(GetSlotPrice(), false);
    }
}

void MergeGameScene::TakeFromInventory(int slot)
{
    // The index comes from the window and is checked before it becomes an iterator, as one outside
    // the list could not be dereferenced.
    if (slot < 0 || slot >= std::ssize(inventoryItemsKeys))
    {
        return;
    }
    const auto taken = inventoryItemsKeys.begin() + slot;
    const CellAbstract* cell = MainBoard().PutInventoryItem(*taken);
    // Nothing has been removed yet, so a failed placement keeps the item in the inventory.
    if (!cell)
    {
        return;
    }

    // Holds the saving of the cell and of the slots in one transaction, so that the item's arrival
    // on the board and its leaving the inventory are stored together.
    const TransactionScope transaction;
    CellStorage().Save(*cell);
    // Invalidates `taken`, so the key is read from the cell further down. The entry added next
    // keeps the number of slots: "a", "b", "" without slot 0 becomes "b", "", "".
    inventoryItemsKeys.erase(taken);
    inventoryItemsKeys.emplace_back();
    Serialize(SerializationType::Inventory);
    inventoryWindow->UpdateItems(inventoryItemsKeys);

    if (taskBoard->GetLockedCellsSummary().contains(cell->BoardItem().Key()))
    {
        // The item asked for has moved from a slot to a cell, so the marks on the board and on the
        // button need working out again.
        MarkTaskItems();
    }
    TryStartHintController();
    PlaySound("inventory_item_take", 1);
}

void MergeGameScene::BuyInventorySlot()
{
    // Only starts the payment. The list grows in `OnInventorySlotPaid`, so a failed payment leaves
    // the slots as they were.
    currencyHelper->Pay(CurrencyType::Gold, GetSlotPrice(), {this, &MergeGameScene::OnInventorySlotPaid}, false,
                        "inventory_slot");
}

void MergeGameScene::OnInventorySlotPaid(bool success)
{
    if (!success)
    {
        return;
    }
    // The new slot is free and goes to the end, which keeps the items in front. It must be added
    // before `GetSlotPrice` is called below, so that the window shows the price of the next slot.
    inventoryItemsKeys.emplace_back();
    Storage().AddSlotToInventory();
    if (inventoryWindow)
    {
        inventoryWindow->UpdateItems(inventoryItemsKeys);
        inventoryWindow->UpdateCapacity(GetSlotPrice(), true);
    }
    SkipUndoCellInternal();
}

void MergeGameScene::ShowInventoryItemInformation(const std::string& itemKey)
{
    // The sound and the window depend on the key still making an item under the current chains.
    if (const std::optional<BoardItem> item = BoardItem::TryCreate(itemKey, settings->ChainsInfo()))
    {
        Audio::SoundPlayer::PlayOnce("preload:menu_click");
        ShowWinItemInformation(*item);
    }
}

} // namespace Game::MergeGames::MergeGame
