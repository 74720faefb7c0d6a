/*
 * Decides what a tap on a board cell or a task does. The first tap on an item selects it; a tap on
 * the selected one collects a currency, opens a box or uses an ordinary item, by the type of its
 * chain. Tapping a task serves it with a marked item from the board, and both ways of serving meet
 * in `CompleteItemTask`. The save is changed inside a transaction, while animations and script
 * callbacks follow the change.
 */
#include "game/merge/common/scene/board_taps.h"

#include "engine/core/container.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"

namespace Game::MergeGames::Common
{

void BoardTaps::OnItem(CellAbstract& cell)
{
    IBoardScene& scene = uses.scene;
    if (!cell.HasItem() || cell.HasAnimation() || uses.drag.Active())
    {
        return;
    }
    UiBoardItemAbstract& item = cell.BoardItem();
    if (&cell != scene.SelectedCell())
    {
        scene.SelectCell(&cell, true);
        scene.UpdateCellInfo(&item);
        scene.PlaySound("board_item_click", IBoardScene::BoardItemClickSoundVolume);
        return;
    }

    const BaseChainInfo* chain = scene.ChainOf(item);
    if (!chain || !item.IsUsable())
    {
        return;
    }
    // Opened once for all three branches, so that what a tap changes is saved together: an item
    // that leaves a box and the box without it, for example.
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

void BoardTaps::CollectCurrency(CellAbstract& cell, const BaseChainInfo& chain)
{
    const auto* currencyChain = dynamic_cast<const CurrencyChainInfo*>(&chain);
    if (!currencyChain)
    {
        uses.scene.Logger().Error("Incorrect currency object");
        return;
    }
    UiBoardItemAbstract& item = cell.BoardItem();
    const std::int64_t amount = uses.script->GetCurrencyValue(item.Type(), item.Level());
    if (amount == 0)
    {
        uses.scene.Logger().ErrorFormat("Incorrect currency {0} value", item.Key());
        return;
    }
    uses.hint->StopAnimationIfItemExist({&item});

    // The counter keeps its old figure until the icon has reached it, whether or not this scene lives that long.
    const Ref counters = Container::TryGet<Game::UI::ICurrencyUIHandlersManager>();
    // Must come before `ModifyCurrency`, or the counter would jump to the new sum at once. Each
    // path from here has to resume it.
    if (counters)
    {
        counters->SuspendUpdate(true);
    }
    // Holds its own handle on the counters, since the animation may call it after this method has
    // returned.
    const Callback<void(bool)> resumeCounters = [counters](bool) {
        if (counters)
        {
            counters->ResumeUpdate();
        }
    };

    if (uses.currency->ModifyCurrency(currencyChain->Currency(), amount, uses.hooks.CurrencyItemSource()))
    {
        if (counters)
        {
            // A copy of the icon flies to the counter, because `RemoveTappedItem` hides the item
            // itself right away.
            auto& icon = UiHelper::CreateElementFromTemplate(item.IconImage(), *item.RtIcon().Parent());
            icon.SetSprite(item.IconImage().GetLoadedSprite());
            counters->AnimateCharging(icon.GetNode(), currencyChain->Currency(), resumeCounters);
        }
        RemoveTappedItem(cell, false);
    }
    else
    {
        // No icon flies after a refusal, so nothing else would resume the counters.
        resumeCounters(false);
    }
    uses.script->OnCellDoubleClick(cell);
}

void BoardTaps::OpenBox(CellAbstract& cell)
{
    IBoardScene& scene = uses.scene;
    // Checked before anything leaves the box: `GetFreeCellAround` below needs a free cell to give.
    if (!uses.board->HasFreeCells(1))
    {
        return;
    }
    UiBoardItemAbstract& box = cell.BoardItem();
    const auto& contents = box.ContainerItems();
    if (!contents)
    {
        scene.Logger().ErrorFormat("Box \"{0}\" has no items.", box.Key());
        return;
    }

    if (!contents->empty())
    {
        CellAbstract& target = *uses.board->Item(uses.board->GetFreeCellAround(cell.Index()));
        // Set before `SpawnItem`, which saves the new item, so that the lock is saved with it.
        target.BoardItem().SetLocked(uses.script->IsContainerWithLockedItems(box.Type()));
        // An item that the next start would drop from the board only leaves the box.
        if (uses.board->IsKnownItem(contents->back()))
        {
            target.BoardItem().AssignKey(contents->back());
        }
        else
        {
            scene.Logger().ErrorFormat("Box \"{0}\" holds the item \"{1}\", which is not found in balance", box.Key(),
                                       contents->back());
        }
        if (target.HasItem())
        {
            scene.SpawnItem(target, cell.GetRectTransform(), IBoardScene::SpawnPath::Bounce);
        }
        else
        {
            target.BoardItem().Hide();
        }
        scene.TryStartHintController();

        box.RemoveLastContainerItem();
        // Items leave from the back, one a tap. A box of two is saved here with one item after the
        // first tap; after the second it is empty, and `RemoveTappedItem` saves its cell as empty
        // instead.
        if (!contents->empty())
        {
            uses.storage.Save(cell);
        }
        uses.script->OnCellDoubleClick(cell);
    }
    // Also takes away a box that was already empty before the tap.
    if (contents && contents->empty())
    {
        RemoveTappedItem(cell, true);
    }
}

void BoardTaps::UseOrdinaryItem(CellAbstract& cell)
{
    for (TaskCellAbstract* taskCell : uses.taskBoard->Tasks())
    {
        // The first marked task that wants this key takes the item. The return keeps one item from
        // serving two tasks; with no match, the board's `OnUseItem` decides.
        if (taskCell->BoardItem().TaskMark() && taskCell->BoardItem().Key() == cell.BoardItem().Key())
        {
            CompleteItemTask(*taskCell, cell, true);
            return;
        }
    }
    uses.hooks.OnUseItem(cell);
}

void BoardTaps::RemoveTappedItem(CellAbstract& cell, bool animated)
{
    uses.hint->StopAnimationIfItemExist({&cell.BoardItem()});
    // The row is emptied before the view changes, so the save does not wait for the animation.
    uses.storage.SaveAsEmpty(cell);
    if (animated)
    {
        uses.animator->RemoveItem(cell);
    }
    else
    {
        cell.BoardItem().Hide();
    }
    uses.scene.TryStartHintController();
    uses.scene.SkipSelectedCell();
}

void BoardTaps::OnTask(TaskCellAbstract& cell)
{
    if (cell.HasAnimation() || uses.drag.Active())
    {
        return;
    }
    const UiBoardTaskItemAbstract& wanted = cell.BoardItem();
    // The board is searched only for a marked task. When no marked item is found, the tap shows
    // the information about the task's item instead.
    if (CellAbstract* boardCell = wanted.TaskMark() ? uses.board->FindMarkedItem(wanted.Key()) : nullptr)
    {
        CompleteItemTask(cell, *boardCell, true);
        return;
    }
    uses.scene.PlaySound("board_item_click", IBoardScene::BoardItemClickSoundVolume);
    uses.hooks.ShowWinItemInformation(wanted);
}

void BoardTaps::CompleteItemTask(TaskCellAbstract& taskCell, CellAbstract& boardCell, bool removalAnimation)
{
    IBoardScene& scene = uses.scene;
    // `OnItem` arrives here with a transaction already open, `OnTask` without one, so this method
    // opens its own.
    TransactionScope transaction;
    scene.PlaySound("task_completed", IBoardScene::TaskCompletedSoundVolume);
    uses.taskBoard->CompleteTask(taskCell);
    uses.hooks.OnTaskCompleted(taskCell);

    uses.storage.SaveAsEmpty(boardCell);
    uses.hint->StopAnimationIfItemExist({&boardCell.BoardItem()});
    // Without the animation the item's view is left to the caller; only its row is emptied here.
    if (removalAnimation)
    {
        uses.animator->RemoveItem(boardCell);
    }
    uses.animator->TaskCompleted(
        uses.taskBoard->Container(), taskCell,
        {scene.CallbackOwner(), [&hooks = uses.hooks](bool forced) { hooks.OnTaskCellHidden(forced); }});

    // A tap on a task may use up an item that is not selected, and then the player's selection
    // stays.
    if (&boardCell == scene.SelectedCell())
    {
        scene.SkipSelectedCell();
    }
    // Runs after the task is completed and the cell saved, as the marks on other items and tasks
    // may have changed with them.
    scene.MarkTaskItems();
    uses.script->OnTaskCompleteByClick(taskCell);
}

} // namespace Game::MergeGames::Common
