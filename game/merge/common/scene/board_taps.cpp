#include "game/merge/common/scene/board_taps.h"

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

void BoardTaps::OnItem(CellAbstract& cell)
{
    if (!cell.HasItem() || cell.HasAnimation() || scene.HasItemOnCursor())
    {
        return;
    }
    UiBoardItemAbstract& item = cell.BoardItem();
    if (&cell != scene.selectedCell)
    {
        scene.SelectCell(&cell);
        scene.UpdateCellInfo(&item);
        scene.PlaySound("board_item_click", MergeGameAbstract::BoardItemClickSoundVolume);
        return;
    }

    const BaseChainInfo* chain = scene.ChainOf(item);
    if (!chain || !item.IsUsable())
    {
        return;
    }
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
        scene.Logger().Error("Incorrect currency object");
        return;
    }
    UiBoardItemAbstract& item = cell.BoardItem();
    const std::int64_t amount = scene.luaApi->GetCurrencyValue(item.Type(), item.Level());
    if (amount == 0)
    {
        scene.Logger().ErrorFormat("Incorrect currency {0} value", item.Key());
        return;
    }
    scene.hintController->StopAnimationIfItemExist({&item});

    // The counter keeps its old figure until the icon has reached it, whether or not this scene lives that long.
    const Ref counters = Container::TryGet<Game::UI::ICurrencyUIHandlersManager>();
    if (counters)
    {
        counters->SuspendUpdate(true);
    }
    const Callback<void(bool)> resumeCounters = [counters](bool) {
        if (counters)
        {
            counters->ResumeUpdate();
        }
    };

    if (scene.currencyHelper->ModifyCurrency(currencyChain->Currency(), amount, scene.CurrencyItemSource()))
    {
        if (counters)
        {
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
    scene.luaApi->OnCellDoubleClick(cell);
}

void BoardTaps::OpenBox(CellAbstract& cell)
{
    if (!scene.board->HasFreeCells(1))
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
        CellAbstract& target = *scene.board->Item(scene.board->GetFreeCellAround(cell.Index()));
        target.BoardItem().SetLocked(scene.luaApi->IsContainerWithLockedItems(box.Type()));
        target.BoardItem().AssignKey(contents->back());
        if (target.HasItem())
        {
            scene.SpawnItem(target, cell.GetRectTransform(), MergeGameAbstract::SpawnPath::Bounce);
        }
        else
        {
            target.BoardItem().Hide();
        }
        scene.TryStartHintController();

        box.RemoveLastContainerItem();
        if (!contents->empty())
        {
            scene.storage.Save(cell);
        }
        scene.luaApi->OnCellDoubleClick(cell);
    }
    if (contents && contents->empty())
    {
        RemoveTappedItem(cell, true);
    }
}

void BoardTaps::UseOrdinaryItem(CellAbstract& cell)
{
    for (TaskCellAbstract* taskCell : scene.taskBoard->Tasks())
    {
        if (taskCell->BoardItem().TaskMark() && taskCell->BoardItem().Key() == cell.BoardItem().Key())
        {
            CompleteTask(*taskCell, cell, true);
            return;
        }
    }
    scene.OnUseItem(cell);
}

void BoardTaps::RemoveTappedItem(CellAbstract& cell, bool animated)
{
    scene.hintController->StopAnimationIfItemExist({&cell.BoardItem()});
    scene.storage.SaveAsEmpty(cell);
    if (animated)
    {
        scene.itemsAnimator->RemoveItem(cell);
    }
    else
    {
        cell.BoardItem().Hide();
    }
    scene.TryStartHintController();
    scene.SkipSelectedCell();
}

void BoardTaps::OnTask(TaskCellAbstract& cell)
{
    if (cell.HasAnimation() || scene.HasItemOnCursor())
    {
        return;
    }
    const UiBoardTaskItemAbstract& wanted = cell.BoardItem();
    if (CellAbstract* boardCell = wanted.TaskMark() ? scene.board->FindMarkedItem(wanted.Key()) : nullptr)
    {
        CompleteTask(cell, *boardCell, true);
        return;
    }
    scene.PlaySound("board_item_click", MergeGameAbstract::BoardItemClickSoundVolume);
    scene.ShowWinItemInformation(wanted);
}

void BoardTaps::CompleteTask(TaskCellAbstract& taskCell, CellAbstract& boardCell, bool removalAnimation)
{
    TransactionScope transaction;
    scene.PlaySound("task_completed", MergeGameAbstract::TaskCompletedSoundVolume);
    scene.taskBoard->CompleteTask(taskCell);
    scene.OnTaskCompleted(taskCell);

    scene.storage.SaveAsEmpty(boardCell);
    scene.hintController->StopAnimationIfItemExist({&boardCell.BoardItem()});
    if (removalAnimation)
    {
        scene.itemsAnimator->RemoveItem(boardCell);
    }
    scene.itemsAnimator->TaskCompleted(scene.taskBoard->Container(), taskCell,
                                       {&scene, &MergeGameAbstract::OnTaskCellHidden});

    if (&boardCell == scene.selectedCell)
    {
        scene.SkipSelectedCell();
    }
    scene.MarkTaskItems();
    scene.luaApi->OnTaskCompleteByClick(taskCell);
}

} // namespace Game::MergeGames::Common
