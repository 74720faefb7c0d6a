// Taps on items and tasks, and completing a task.

#include "engine/core/container.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"

namespace Game::MergeGames::Common
{

// The first tap on an item selects it, and only a tap on the selected cell uses it. Empty and busy
// cells ignore taps, as does the whole board during a drag.
void MergeGameAbstract::OnClickItem(CellAbstract& cell)
{
    if (!cell.HasItem() || cell.HasAnimation() || HasItemOnCursor())
    {
        return;
    }
    UiBoardItemAbstract& item = cell.BoardItem();
    if (&cell != selectedCell)
    {
        SelectCell(&cell);
        UpdateCellInfo(&item);
        PlaySound("board_item_click", BoardItemClickSoundVolume);
        return;
    }

    const BaseChainInfo* chain = ChainOf(item);
    if (!chain || !item.IsUsable())
    {
        return;
    }
    // The item's effect and its removal from the board are written inside one scope.
    TransactionScope transaction;
    switch (chain->GetChainType())
    {
    case ChainType::Currency:
        CollectCurrency(cell, *chain);
        break;
    case ChainType::Box:
        OpenBox(cell);
        break;
    case ChainType::Item:
        UseOrdinaryItem(cell);
        break;
    }
}

// The item leaves the board only once the currency has been changed. A chain of the wrong class or
// an amount of 0 is logged and leaves everything as it was.
void MergeGameAbstract::CollectCurrency(CellAbstract& cell, const BaseChainInfo& chain)
{
    const auto* currencyChain = dynamic_cast<const CurrencyChainInfo*>(&chain);
    if (!currencyChain)
    {
        Logger().Error("Incorrect currency object");
        return;
    }
    UiBoardItemAbstract& item = cell.BoardItem();
    const std::int64_t amount = luaApi->GetCurrencyValue(item.Type(), item.Level());
    if (amount == 0)
    {
        Logger().ErrorFormat("Incorrect currency {0} value", item.Key());
        return;
    }
    hintController->StopAnimationIfItemExist({&item});

    // The counter keeps its old figure until the icon has reached it, whether or not this scene lives that long.
    const Ref counters = Container::TryGet<Game::UI::ICurrencyUIHandlersManager>();
    if (counters)
    {
        counters->SuspendUpdate(true);
    }
    // This captures the counters and not the scene, so it can still run after the scene has gone.
    const Callback<void(bool)> resumeCounters = [counters](bool) {
        if (counters)
        {
            counters->ResumeUpdate();
        }
    };

    // Each path must lead to resumeCounters, or the figures would stay frozen: on success the
    // flying icon calls it on arrival, on failure it is called directly.
    if (currencyHelper->ModifyCurrency(currencyChain->Currency(), amount, CurrencyItemSource()))
    {
        if (counters)
        {
            // The flying icon is a copy, made before RemoveTappedItem hides the original. That is
            // also why the removal needs no animation.
            auto& icon = UiHelper::CreateElementFromTemplate(item.IconImage(), *item.RtIcon().Parent());
            icon.SetSprite(item.IconImage().GetLoadedSprite());
            counters->AnimateCharging(icon.GetNode(), currencyChain->Currency(), resumeCounters);
        }
        RemoveTappedItem(cell, false);
    }
    else
    {
        resumeCounters(false);
    }
    luaApi->OnCellDoubleClick(cell);
}

// Each tap gives one item, taken from the back. A box holding A and B gives B on the first tap and
// A on the second, and then disappears.
void MergeGameAbstract::OpenBox(CellAbstract& cell)
{
    // A full board stops here, which lets the code below use the index of a free cell unchecked.
    if (!board->HasFreeCells(1))
    {
        return;
    }
    UiBoardItemAbstract& box = cell.BoardItem();
    const auto& contents = box.ContainerItems();
    if (!contents)
    {
        Logger().ErrorFormat("Box \"{0}\" has no items.", box.Key());
        return;
    }

    if (!contents->empty())
    {
        CellAbstract& target = *board->Item(board->GetFreeCellAround(cell.Index()));
        target.BoardItem().SetLocked(luaApi->IsContainerWithLockedItems(box.Type()));
        target.BoardItem().AssignKey(contents->back());
        if (target.HasItem())
        {
            SpawnItem(target, cell.GetRectTransform(), SpawnPath::Bounce);
        }
        else
        {
            // The key gave no item, so the target's view is hidden again. The entry still leaves
            // the box.
            target.BoardItem().Hide();
        }
        TryStartHintController();

        box.RemoveLastContainerItem();
        // A box that still holds something is saved with its shorter list. The last item needs no
        // save here, since RemoveTappedItem empties the row.
        if (!contents->empty())
        {
            storage.Save(cell);
        }
        luaApi->OnCellDoubleClick(cell);
    }
    // This covers a box that was empty from the start as well as one just emptied.
    if (contents && contents->empty())
    {
        RemoveTappedItem(cell, true);
    }
}

// A task that wants the item goes before its ordinary use, and the first marked task with the same
// key gets it.
void MergeGameAbstract::UseOrdinaryItem(CellAbstract& cell)
{
    for (TaskCellAbstract* taskCell : taskBoard->Tasks())
    {
        if (taskCell->BoardItem().TaskMark() && taskCell->BoardItem().Key() == cell.BoardItem().Key())
        {
            CompleteItemTask(*taskCell, cell, true);
            return;
        }
    }
    OnUseItem(cell);
}

// The row is emptied before the view goes, so storage does not wait for the animation. The
// selection is cleared because a tapped item is used only in the selected cell.
void MergeGameAbstract::RemoveTappedItem(CellAbstract& cell, bool animated)
{
    hintController->StopAnimationIfItemExist({&cell.BoardItem()});
    storage.SaveAsEmpty(cell);
    if (animated)
    {
        itemsAnimator->RemoveItem(cell);
    }
    else
    {
        cell.BoardItem().Hide();
    }
    TryStartHintController();
    SkipSelectedCell();
}

void MergeGameAbstract::OnClickTask(TaskCellAbstract& cell)
{
    if (cell.HasAnimation() || HasItemOnCursor())
    {
        return;
    }
    const UiBoardTaskItemAbstract& wanted = cell.BoardItem();
    // Without a mark, or when no marked item is found on the board, the tap only shows what the
    // task wants.
    if (CellAbstract* boardCell = wanted.TaskMark() ? board->FindMarkedItem(wanted.Key()) : nullptr)
    {
        CompleteItemTask(cell, *boardCell, true);
        return;
    }
    PlaySound("board_item_click", BoardItemClickSoundVolume);
    ShowWinItemInformation(wanted);
}

// Reached from a drop on a task, a tap on the board item and a tap on the task. Only the drop
// passes false, as its item has already left the cell's view.
void MergeGameAbstract::CompleteItemTask(TaskCellAbstract& taskCell, CellAbstract& boardCell, bool removalAnimation)
{
    // Drops and item taps have a scope open already, but OnClickTask has none, so this one is
    // needed for it.
    TransactionScope transaction;
    PlaySound("task_completed", TaskCompletedSoundVolume);
    taskBoard->CompleteTask(taskCell);
    OnTaskCompleted(taskCell);

    storage.SaveAsEmpty(boardCell);
    hintController->StopAnimationIfItemExist({&boardCell.BoardItem()});
    if (removalAnimation)
    {
        itemsAnimator->RemoveItem(boardCell);
    }
    itemsAnimator->TaskCompleted(taskBoard->Container(), taskCell, {this, &MergeGameAbstract::OnTaskCellHidden});

    // A tap on a task may use up a different cell from the selected one, and then the selection
    // stays.
    if (&boardCell == selectedCell)
    {
        SkipSelectedCell();
    }
    // The marks are worked out again only now, when both the finished task and the used item are
    // out of the way.
    MarkTaskItems();
    luaApi->OnTaskCompleteByClick(taskCell);
}

} // namespace Game::MergeGames::Common
