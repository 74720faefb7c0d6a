// Selling the selected item, and taking the last sale back.

#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"

namespace Game::MergeGames::Common
{

int MergeGameAbstract::GetItemSellPrice(const UiBoardItemAbstract& item)
{
    return luaApi->GetItemSellPrice(item);
}

void MergeGameAbstract::OnSellItem(CellAbstract& cell)
{
    luaApi->OnSellItem(cell);
}

void MergeGameAbstract::OnClickSellItem()
{
    if (!selectedCell || selectedCell->HasAnimation() || !selectedCell->HasItem())
    {
        return;
    }
    CellAbstract& cell = *selectedCell;
    UiBoardItemAbstract& item = cell.BoardItem();

    SelectCell(nullptr);
    hintController->StopAnimationIfItemExist({&item});
    const int price = GetItemSellPrice(item);
    undo = UndoRecord{&cell, item.Key(), item.GetData(), price};
    UpdateCellInfo(nullptr);
    PlaySound("remove_item", RemoveItemSoundVolume);

    TransactionScope transaction;
    if (!currencyHelper->ModifyCurrency(CurrencyType::Gold, price, "sell_boarditem"))
    {
        return;
    }
    SaveCellAsEmpty(cell);
    item.SetTaskMark(false);
    itemsAnimator->RemoveItem(cell);
    MarkTaskItems();
    OnSellItem(cell);
}

void MergeGameAbstract::OnClickUndoButton()
{
    if (!undo || undo->cell->HasAnimation())
    {
        return;
    }
    const UndoRecord sale = *undo;
    CellAbstract& cell = *sale.cell;
    if (!cell.IsFree())
    {
        SkipUndoCellInternal();
        return;
    }

    TransactionScope transaction;
    if (!currencyHelper->ModifyCurrency(CurrencyType::Gold, -sale.price, "undo_sell_boarditem"))
    {
        return;
    }
    cell.BoardItem().AssignKey(sale.itemKey, sale.itemData);
    SaveCell(cell);
    itemsAnimator->DropFast(cell, {this, &MergeGameAbstract::MarkTaskItemsUnlessForced});

    SkipUndoCell();
    SelectCell(&cell);
    UpdateCellInfo(&cell.BoardItem());
    MarkTaskItems();
    PlaySound("spawn_item", SpawnItemSoundVolumeMax);
}

void MergeGameAbstract::SkipUndoCellInternal()
{
    if (!undo)
    {
        return;
    }
    SkipUndoCell();
    SkipSelectedCell();
}

} // namespace Game::MergeGames::Common
