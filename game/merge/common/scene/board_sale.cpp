/*
 * Sells the selected item for gold and can take the last sale back. `Sell` keeps one record of the
 * cell, the item's key and data and the price; `Undo` charges that price again and rebuilds the
 * item from it. A change of the selection drops the record, so the place of `SelectCell` among the
 * steps matters in both.
 */
#include "game/merge/common/scene/board_sale.h"

#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/pair_hint_controller.h"

namespace Game::MergeGames::Common
{

void BoardSale::Sell()
{
    IBoardScene& scene = uses.scene;
    CellAbstract* selected = scene.SelectedCell();
    if (!selected || selected->HasAnimation() || !selected->HasItem())
    {
        return;
    }
    CellAbstract& cell = *selected;
    UiBoardItemAbstract& item = cell.BoardItem();

    scene.SelectCell(nullptr, true);
    uses.hint->StopAnimationIfItemExist({&item});
    const int price = uses.hooks.GetItemSellPrice(item);
    // Filled after `SelectCell`, which drops any record, and before `UpdateCellInfo`, since the
    // panel offers an undo while one is held.
    undo = UndoRecord{&cell, item.Key(), item.GetData(), price};
    scene.UpdateCellInfo(nullptr);
    scene.PlaySound("remove_item", IBoardScene::RemoveItemSoundVolume);

    TransactionScope transaction;
    if (!uses.currency->ModifyCurrency(CurrencyType::Gold, price, "sell_boarditem"))
    {
        return;
    }
    uses.storage.SaveAsEmpty(cell);
    item.SetTaskMark(false);
    uses.animator->RemoveItem(cell);
    scene.MarkTaskItems();
    uses.hooks.OnSellItem(cell);
}

void BoardSale::Undo()
{
    if (!undo || undo->cell->HasAnimation())
    {
        return;
    }
    IBoardScene& scene = uses.scene;
    // A copy, because `Forget` destroys the record while its cell is still needed.
    const UndoRecord sale = *undo;
    CellAbstract& cell = *sale.cell;
    // Once another item has taken the cell, the sale stands: the record goes and the gold is not
    // touched.
    if (!cell.IsFree())
    {
        Forget();
        scene.SkipSelectedCell();
        return;
    }

    TransactionScope transaction;
    if (!uses.currency->ModifyCurrency(CurrencyType::Gold, -sale.price, "undo_sell_boarditem"))
    {
        return;
    }
    cell.BoardItem().AssignKey(sale.itemKey, sale.itemData);
    uses.storage.Save(cell);
    uses.animator->DropFast(
        cell, {scene.CallbackOwner(), [&scene](bool forced) { scene.MarkTaskItemsUnlessForced(forced); }});

    Forget();
    scene.SelectCell(&cell, true);
    scene.UpdateCellInfo(&cell.BoardItem());
    scene.MarkTaskItems();
    scene.PlaySound("spawn_item", IBoardScene::SpawnItemSoundVolumeMax);
}

} // namespace Game::MergeGames::Common
