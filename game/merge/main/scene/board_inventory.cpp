#include "game/merge/main/scene/board_inventory.h"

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

void BoardInventory::Read()
{
    keys.clear();
    const std::vector<MergeGameItem> slots = scene.Storage().ReadInventory();
    for (const MergeGameItem& slot : slots)
    {
        if (!slot.Key.empty())
        {
            keys.push_back(slot.Key);
        }
    }
    SetCapacity(static_cast<int>(slots.size()));
}

void BoardInventory::SetCapacity(int capacity)
{
    if (capacity > std::ssize(keys))
    {
        keys.resize(static_cast<std::size_t>(capacity));
    }
}

void BoardInventory::Forget(const std::function<bool(const std::string&)>& isUnknown)
{
    const std::size_t slots = keys.size();
    std::erase_if(keys, isUnknown);
    keys.resize(slots);
}

bool BoardInventory::TryPut(Node& entered)
{
    if (!scene.btnInventory->TryPutItem(&entered))
    {
        return false;
    }
    const auto slot = std::ranges::find_if(keys, &std::string::empty);
    if (slot == keys.end())
    {
        scene.ShowWin1BtnWindow("INVENTORY_NO_PLACE");
        return false;
    }
    *slot = scene.itemOnCursor->Key();
    scene.Serialize(SerializationType::Inventory);
    scene.PlaySound("inventory_item_put", 1);
    return true;
}

bool BoardInventory::HoldsAny(const std::set<std::string>& openKeys) const
{
    return std::ranges::any_of(keys, [&](const std::string& key) { return openKeys.contains(key); });
}

int BoardInventory::GetSlotPrice() const
{
    return scene.luaApi->GetInventorySlotPrice(static_cast<int>(keys.size()));
}

void BoardInventory::Open()
{
    if (!scene.levelInfo)
    {
        return;
    }
    window = scene.windowsManager->OpenWindow<Game::Windows::WinInventory>(
        {scene.settings, Value::From(keys), Value::From(scene.taskBoard->GetLockedCellsSummary())});
    if (window)
    {
        window->OnClickItem = {&scene, [this](int slot) { Take(slot); }};
        window->OnClickBuySlot = {&scene, [this] { BuySlot(); }};
        window->OnClickInfo = {&scene, [this](const std::string& itemKey) { ShowItemInformation(itemKey); }};
        window->UpdateCapacity(GetSlotPrice(), false);
    }
}

void BoardInventory::Take(int slot)
{
    if (slot < 0 || slot >= std::ssize(keys))
    {
        return;
    }
    const auto taken = keys.begin() + slot;
    const CellAbstract* cell = scene.MainBoard().PutInventoryItem(*taken);
    if (!cell)
    {
        return;
    }

    const TransactionScope transaction;
    scene.CellStorage().Save(*cell);
    keys.erase(taken);
    keys.emplace_back();
    scene.Serialize(SerializationType::Inventory);
    window->UpdateItems(keys);

    if (scene.taskBoard->GetLockedCellsSummary().contains(cell->BoardItem().Key()))
    {
        scene.MarkTaskItems();
    }
    scene.TryStartHintController();
    scene.PlaySound("inventory_item_take", 1);
}

void BoardInventory::BuySlot()
{
    scene.currencyHelper->Pay(CurrencyType::Gold, GetSlotPrice(),
                              {&scene, [this](bool success) { OnSlotPaid(success); }}, false, "inventory_slot");
}

void BoardInventory::OnSlotPaid(bool success)
{
    if (!success)
    {
        return;
    }
    keys.emplace_back();
    scene.Storage().AddSlotToInventory();
    if (window)
    {
        window->UpdateItems(keys);
        window->UpdateCapacity(GetSlotPrice(), true);
    }
    scene.SkipUndoCellInternal();
}

void BoardInventory::ShowItemInformation(const std::string& itemKey)
{
    if (const std::optional<BoardItem> item = BoardItem::TryCreate(itemKey, scene.settings->ChainsInfo()))
    {
        Audio::SoundPlayer::PlayOnce("preload:menu_click");
        scene.ShowWinItemInformation(*item);
    }
}

} // namespace Game::MergeGames::MergeGame
