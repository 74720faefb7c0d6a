#include "game/merge/common/scene/board_drop.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/views/task_board_abstract.h"

namespace Game::MergeGames::Common
{

bool BoardDrop::CanRise(const UiBoardItemAbstract& item, const BaseChainInfo& chain)
{
    return !item.InBubble() && item.Level() < chain.MaxLevel();
}

bool BoardDrop::TryDrop(CellAbstract& origin, Node& entered)
{
    UiBoardItemAbstract& carried = *scene.itemOnCursor;
    const BaseChainInfo* chain = scene.ChainOf(carried);
    if (!chain)
    {
        return false;
    }
    if (auto* target = entered.GetComponent<CellAbstract>())
    {
        return DropOnCell(origin, *target, *chain);
    }
    if (carried.InBubble() || chain->GetChainType() != ChainType::Item)
    {
        return false;
    }

    if (TaskCellAbstract* taskCell = scene.taskBoard->TryFinishTask(&entered, carried))
    {
        ForgetCarriedItem();
        scene.taps.CompleteTask(*taskCell, origin, false);
        return true;
    }
    if (scene.TryDropOutsideBoard(entered))
    {
        ForgetCarriedItem();
        scene.storage.SaveAsEmpty(origin);
        scene.MarkTaskItems();
        scene.TryStartHintController();
        return true;
    }
    return false;
}

void BoardDrop::ForgetCarriedItem()
{
    scene.hintController->StopAnimationIfItemExist({scene.itemOnCursor});
    scene.itemOnCursor->Hide();
    scene.SkipSelectedCell();
}

bool BoardDrop::DropOnCell(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain)
{
    const UiBoardItemAbstract& carried = *scene.itemOnCursor;
    const UiBoardItemAbstract& occupant = target.BoardItem();
    if (target.HasAnimation() || occupant.IsBlocked())
    {
        return false;
    }
    if (occupant.Key() == carried.Key() && !carried.InBubble() && CanRise(occupant, chain))
    {
        MergeInto(origin, target, chain);
        return true;
    }

    std::vector<MergeGameCellModel> rows{MergeGameCellModel(origin)};
    if (target.HasItem())
    {
        const int refugeIndex = occupant.Locked() ? -1 : scene.board->GetFreeCellAround(target.Index());
        if (refugeIndex < 0)
        {
            return false;
        }
        CellAbstract& refuge = *scene.board->Item(refugeIndex);
        rows.push_back(MergeGameCellModel(refuge).Assign(occupant));
        scene.itemsAnimator->Move(target, refuge, *scene.hintController);
    }
    rows.push_back(MergeGameCellModel(target).Assign(carried));
    scene.storage.Save(rows);
    MoveCarriedItemTo(target);
    return true;
}

void BoardDrop::MoveCarriedItemTo(CellAbstract& cell)
{
    scene.itemsAnimator->Move(*scene.itemOnCursor, cell, *scene.hintController,
                              {&scene, [this, cell = Ref(&cell), selectedAtStart = scene.selectedCell](bool forced) {
                                   OnLanded(forced, *cell, selectedAtStart);
                               }});
}

void BoardDrop::OnLanded(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart)
{
    if (!forced)
    {
        scene.PlaySound("board_item_click", MergeGameAbstract::BoardItemClickSoundVolume);
    }
    SelectLandedItem(forced, cell, selectedAtStart);
}

void BoardDrop::SelectLandedItem(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart)
{
    // A quick player has gone on to another item by now.
    if (scene.HasItemOnCursor() || scene.selectedCell != selectedAtStart)
    {
        return;
    }
    scene.SelectCell(&cell, !forced);
    scene.UpdateCellInfo(&cell.BoardItem());
}

void BoardDrop::MergeInto(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain)
{
    UiBoardItemAbstract& carried = *scene.itemOnCursor;
    UiBoardItemAbstract& merged = target.BoardItem();
    merged.IncLevel();
    merged.SetLocked(false);
    scene.OnItemMerged(merged, carried);
    {
        // The board and what the merge scores in the running events reach the disk together.
        const OrvelEngine::TransactionScope transaction;
        scene.storage.Save({MergeGameCellModel(origin), MergeGameCellModel(target).Assign(merged)});
        scene.storage.MarkSeen(merged);
        scene.hintController->StopAnimationIfItemExist({&carried, &merged});
        scene.luaApi->OnMergeItems(carried, target);
    }

    const BoardBubbles::Spawned bubbles = scene.bubbles.SpawnOnMerge(target, chain);
    const PendingMerge merge{&target, scene.selectedCell, bubbles.diamond, bubbles.ads, ClaimBlockersAround(target)};
    if (scene.taskBoard->GetLockedCellsSummary().contains(merged.Key()))
    {
        scene.PlaySound("create_task_item", MergeGameAbstract::CreateTaskItemSoundVolume);
    }
    else
    {
        scene.PlaySound("merge_items", MergeGameAbstract::MergeItemsSoundVolume);
    }
    scene.itemsAnimator->Merge(carried, target,
                               {&scene, [this, merge](bool forced) { OnMergeFinished(forced, merge); }});
}

std::vector<Ref<CellAbstract>> BoardDrop::ClaimBlockersAround(const CellAbstract& target)
{
    std::vector<CellAbstract*> cells = scene.board->GetCellsInCross(target.Index());
    // A busy blocker is being opened by another merge.
    std::erase_if(cells, [](const CellAbstract* cell) {
        return cell->BoardItem().BlockLevel() != BlockerInfo::OpenedByMerge || cell->HasAnimation();
    });
    scene.storage.SaveAsUnblocked(cells);
    for (CellAbstract* cell : cells)
    {
        cell->SetHasAnimation(true);
    }
    return {cells.begin(), cells.end()};
}

void BoardDrop::OnMergeFinished(bool forced, const PendingMerge& merge)
{
    CellAbstract& target = *merge.target;
    SelectLandedItem(forced, target, merge.selectedAtStart);
    scene.MarkTaskItemsUnlessForced(forced);
    scene.bubbles.Reveal(forced, target, merge.diamondBubble, merge.adsBubble);
    UncoverBlockers(forced, merge);
    scene.OnMergeAnimCompleted(target);
}

void BoardDrop::UncoverBlockers(bool forced, const PendingMerge& merge)
{
    for (CellAbstract* cell : merge.blockers)
    {
        if (forced)
        {
            cell->BoardItem().AssignBlocker(std::nullopt);
            cell->BoardItem().UpdateInfo();
            cell->SetHasAnimation(false);
        }
        else
        {
            scene.itemsAnimator->RemoveBlocker(*cell);
        }
    }
}

} // namespace Game::MergeGames::Common
