/*
 * Registers the inventory's button, its item, cell, row and list views, and the window itself,
 * which is in another namespace and so is named in full.
 */
#include "game/merge/main/inventory/types.h"

#include "game/merge/main/inventory/inventory_button.h"
#include "game/merge/main/inventory/inventory_views.h"
#include "game/merge/main/inventory/win_inventory.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void RegisterMainInventoryTypes()
{
    RegisterType<InventoryButton>();
    RegisterType<InventoryItem>();
    RegisterType<InventoryCell>();
    RegisterType<InventoryRow>();
    RegisterType<InventoryScrollView>();
    RegisterType<Game::Windows::WinInventory>();
}

} // namespace Game::MergeGames::MergeGame
