#include "game/merge/common/scene/board_sale.h"

#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"

namespace Game::MergeGames::Common
{

void BoardSale::Sell()
{
    if (!scene.selectedCell || scene.selectedCell->HasAnimation() || !scene.selectedCell->HasItem())
    {
        return;
    }
    CellAbstract& cell = *scene.selectedCell;
    UiBoardItemAbstract& item = cell.BoardItem();

    scene.SelectCell(nullptr);
    scene.hintController->StopAnimationIfItemExist({&item});
    const int price = scene.GetItemSellPrice(item);
    undo = UndoRecord{&cell, item.Key(), item.GetData(), price};
    scene.UpdateCellInfo(nullptr);
    scene.PlaySound("remove_item", MergeGameAbstract::RemoveItemSoundVolume);

    TransactionScope transaction;
    if (!scene.currencyHelper->ModifyCurrency(CurrencyType::Gold, price, "sell_boarditem"))
    {
        return;
    }
    scene.storage.SaveAsEmpty(cell);
    item.SetTaskMark(false);
    scene.itemsAnimator->RemoveItem(cell);
    scene.MarkTaskItems();
    scene.OnSellItem(cell);
}

void BoardSale::Undo()
{
    if (!undo || undo->cell->HasAnimation())
    {
        return;
    }
    const UndoRecord sale = *undo;
    CellAbstract& cell = *sale.cell;
    if (!cell.IsFree())
    {
        scene.SkipUndoCellInternal();
        return;
    }

    TransactionScope transaction;
    if (!scene.currencyHelper->ModifyCurrency(CurrencyType::Gold, -sale.price, "undo_sell_boarditem"))
    {
        return;
    }
    cell.BoardItem().AssignKey(sale.itemKey, sale.itemData);
    scene.storage.Save(cell);
    scene.itemsAnimator->DropFast(cell, {&scene, &MergeGameAbstract::MarkTaskItemsUnlessForced});

    Forget();
    scene.SelectCell(&cell);
    scene.UpdateCellInfo(&cell.BoardItem());
    scene.MarkTaskItems();
    scene.PlaySound("spawn_item", MergeGameAbstract::SpawnItemSoundVolumeMax);
}

} // namespace Game::MergeGames::Common
