/*
 * Turns the release of a carried item into a change of the board. `MoveFor` names the move from
 * the node under the item, `Check` judges a move without changing anything, and
 * `ProcessingItemMove` repeats that judgement before `Apply` carries the move out. Merges and
 * moves write their cells to storage before the carried item's animation starts, so the callbacks
 * at its end have only selection, sounds, bubbles and blockers left to settle. The item itself is
 * always read through the drag, which must be showing one while a drop is applied.
 */
#include "game/merge/common/scene/board_drop.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/views/task_board_abstract.h"

namespace Game::MergeGames::Common
{

// The comparison is strict: in a chain whose top level is 8, an item of level 7 can rise and one
// of level 8 cannot.
bool BoardDrop::CanRise(const UiBoardItemAbstract& item, const BaseChainInfo& chain)
{
    return !item.InBubble() && item.Level() < chain.MaxLevel();
}

UiBoardItemAbstract& BoardDrop::Carried() const
{
    return *uses.drag.View();
}

// Only proposes a move: busy, blocked and locked cells are left for `Check` to refuse. A cell is
// looked for first, then a task, and any other node becomes a `Store`.
BoardMove BoardDrop::MoveFor(const CellAbstract& origin, Node& entered) const
{
    if (const auto* target = entered.GetComponent<CellAbstract>())
    {
        const UiBoardItemAbstract& carried = Carried();
        const UiBoardItemAbstract& occupant = target->BoardItem();
        const BaseChainInfo* chain = uses.scene.ChainOf(carried);
        // Must agree with the merge test in `Check`, or a drop would come out as `WouldMerge` or
        // `CannotMerge`. With equal items in cells 4 and 9, level 2 of 5 gives `Merging(4, 9)`,
        // while level 5 of 5 gives `Moving(4, 9)`.
        const bool merges = chain && target != &origin && occupant.Key() == carried.Key() && !carried.InBubble() &&
                            CanRise(occupant, *chain);
        return merges ? BoardMove::Merging(origin.Index(), target->Index())
                      : BoardMove::Moving(origin.Index(), target->Index());
    }
    const auto& tasks = uses.taskBoard->Tasks();
    for (std::size_t index = 0; index < tasks.size(); ++index)
    {
        // Tasks are matched by the identity of their node, and the index found is the one that
        // `Check` and `Apply` use on the same list.
        if (&tasks[index]->GetNode() == &entered)
        {
            return BoardMove::Serving(origin.Index(), static_cast<int>(index));
        }
    }
    return BoardMove::Storing(origin.Index(), entered);
}

// The first reason that applies is the answer, so the order of the tests decides what the caller
// is told.
MoveCheck BoardDrop::Check(const BoardMove& move, const UiBoardItemAbstract& moved) const
{
    const BaseChainInfo* chain = uses.scene.ChainOf(moved);
    if (!chain)
    {
        return MoveCheck::NothingThere;
    }
    if (move.kind == BoardMove::Kind::Merge || move.kind == BoardMove::Kind::Move)
    {
        // The range is tested before the board is asked: with 63 cells, 0 to 62 pass, while -1 and
        // 63 give null.
        const CellAbstract* target =
            move.to >= 0 && move.to < uses.board->CellsCount() ? uses.board->Item(move.to) : nullptr;
        if (!target)
        {
            return MoveCheck::NothingThere;
        }
        const UiBoardItemAbstract& occupant = target->BoardItem();
        // Asked before the blocker: a cell claimed by `ClaimBlockersAround` is flagged as
        // animating, so it answers `Busy` until it is uncovered.
        if (target->HasAnimation())
        {
            return MoveCheck::Busy;
        }
        if (occupant.IsBlocked())
        {
            return MoveCheck::Blocked;
        }
        // Letting an item go over its own cell puts it back.
        const bool stays = move.to == move.from;
        // The occupant's lock plays no part here, because a merge frees it: `MergeInto` clears the
        // lock.
        const bool merges = !stays && occupant.Key() == moved.Key() && !moved.InBubble() && CanRise(occupant, *chain);
        if (move.kind == BoardMove::Kind::Merge)
        {
            return merges ? MoveCheck::Allowed : MoveCheck::CannotMerge;
        }
        if (merges)
        {
            return MoveCheck::WouldMerge;
        }
        // Reached only by a plain move. A locked occupant cannot be pushed aside, so it refuses
        // any item that does not merge with it.
        return !stays && target->HasItem() && occupant.Locked() ? MoveCheck::Locked : MoveCheck::Allowed;
    }
    // From here on the item would leave the board, which only ordinary items outside bubbles may
    // do.
    if (moved.InBubble() || chain->GetChainType() != ChainType::Item)
    {
        return MoveCheck::NotWanted;
    }
    if (move.kind == BoardMove::Kind::Serve)
    {
        const auto& tasks = uses.taskBoard->Tasks();
        if (move.to < 0 || move.to >= std::ssize(tasks))
        {
            return MoveCheck::NothingThere;
        }
        return tasks[static_cast<std::size_t>(move.to)]->BoardItem().Key() == moved.Key() ? MoveCheck::Allowed
                                                                                          : MoveCheck::NotWanted;
    }
    // The board that keeps the item decides when it comes.
    return move.kind == BoardMove::Kind::Store && move.over ? MoveCheck::Allowed : MoveCheck::NothingThere;
}

// `move.from` has to be a valid index already, since it goes to the board without a range test;
// `BoardMoves::DropCarried` ensures this by matching the cell with the origin.
bool BoardDrop::ProcessingItemMove(const BoardMove& move)
{
    CellAbstract* origin = uses.board->Item(move.from);
    const BaseChainInfo* chain = uses.scene.ChainOf(Carried());
    if (!origin || !chain || Check(move, Carried()) != MoveCheck::Allowed)
    {
        return false;
    }
    return Apply(move, *origin, *chain);
}

// Relies on `Check` having allowed the move: the target cell, the task and `over` are dereferenced
// without further tests. False must mean that nothing has changed, because the item then goes
// back.
bool BoardDrop::Apply(const BoardMove& move, CellAbstract& origin, const BaseChainInfo& chain)
{
    switch (move.kind)
    {
    case BoardMove::Kind::Merge:
        MergeInto(origin, *uses.board->Item(move.to), chain);
        return true;
    case BoardMove::Kind::Move:
        return MoveInto(origin, *uses.board->Item(move.to));
    case BoardMove::Kind::Serve: {
        TaskCellAbstract& taskCell = *uses.taskBoard->Tasks()[static_cast<std::size_t>(move.to)];
        ForgetCarriedItem();
        uses.taps.CompleteItemTask(taskCell, origin, false);
        return true;
    }
    case BoardMove::Kind::Store:
        // The hook is asked before anything is forgotten, so a refusal leaves the view, the hint
        // and the selection as they were.
        if (!uses.hooks.TryDropOutsideBoard(Carried(), *move.over))
        {
            return false;
        }
        ForgetCarriedItem();
        uses.storage.SaveAsEmpty(origin);
        uses.scene.MarkTaskItems();
        uses.scene.TryStartHintController();
        return true;
    default:
        return false;
    }
}

// Touches only the hint, the view and the selection; taking the item out of its cell is left to
// the caller's next step.
void BoardDrop::ForgetCarriedItem()
{
    uses.hint->StopAnimationIfItemExist({&Carried()});
    Carried().Hide();
    uses.scene.SkipSelectedCell();
}

bool BoardDrop::MoveInto(CellAbstract& origin, CellAbstract& target)
{
    const UiBoardItemAbstract& carried = Carried();
    const UiBoardItemAbstract& occupant = target.BoardItem();
    // The origin's row goes first because the same cell may get a second row with an item in it.
    // When an item from cell 4 pushes the occupant of cell 9 into cell 4, the rows are 4 emptied,
    // 4 with the occupant, 9 with the carried item.
    std::vector<MergeGameCellModel> rows{MergeGameCellModel(origin)};
    if (target.HasItem())
    {
        // The carried item's own cell counts as free, so a refuge is always found for an item that may move.
        const int refugeIndex = occupant.Locked() ? -1 : uses.board->GetFreeCellAround(target.Index());
        // Leaves before the save and before any animation, so a refused push changes nothing.
        if (refugeIndex < 0)
        {
            return false;
        }
        CellAbstract& refuge = *uses.board->Item(refugeIndex);
        rows.push_back(MergeGameCellModel(refuge).Assign(occupant));
        uses.animator->Move(target, refuge, *uses.hint);
    }
    rows.push_back(MergeGameCellModel(target).Assign(carried));
    uses.storage.Save(rows);
    MoveCarriedItemTo(target);
    return true;
}

// Remembers the selected cell at take-off for `SelectLandedItem` to compare. The lambda holds a
// bare `this`, so it must not run once the scene that owns this object is gone.
void BoardDrop::MoveCarriedItemTo(CellAbstract& cell)
{
    uses.animator->Move(Carried(), cell, *uses.hint,
                        {uses.scene.CallbackOwner(),
                         [this, cell = Ref(&cell), selectedAtStart = Ref(uses.scene.SelectedCell())](bool forced) {
                             OnFinishMoveToEmptyCell(forced, *cell, selectedAtStart);
                         }});
}

void BoardDrop::OnFinishMoveToEmptyCell(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart)
{
    if (!forced)
    {
        uses.scene.PlaySound("board_item_click", IBoardScene::BoardItemClickSoundVolume);
    }
    SelectLandedItem(forced, cell, selectedAtStart);
}

// If cell 4 was selected at take-off and the player selects cell 12 during the flight, the two
// differ and cell 12 stays selected.
void BoardDrop::SelectLandedItem(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart)
{
    // A quick player has gone on to another item by now.
    if (uses.drag.Active() || uses.scene.SelectedCell() != selectedAtStart)
    {
        return;
    }
    uses.scene.SelectCell(&cell, !forced);
    uses.scene.UpdateCellInfo(&cell.BoardItem());
}

// The target's item survives and rises, and the carried one is used up. `chain` must be the chain
// of both, with room for one more level, as `Check` has established.
void BoardDrop::MergeInto(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain)
{
    IBoardScene& scene = uses.scene;
    UiBoardItemAbstract& carried = Carried();
    UiBoardItemAbstract& merged = target.BoardItem();
    // The level rises first because all that follows reads the result: two items of level 2 are
    // saved, marked as seen and compared with the tasks as one of level 3.
    merged.IncLevel();
    merged.SetLocked(false);
    uses.hooks.OnItemMerged(merged, carried);
    {
        // The board and what the merge scores in the running events reach the disk together.
        const OrvelEngine::TransactionScope transaction;
        // Comes after the hook, so whatever the hook changes in `merged` is in the saved row.
        uses.storage.Save({MergeGameCellModel(origin), MergeGameCellModel(target).Assign(merged)});
        uses.storage.MarkSeen(merged);
        uses.hint->StopAnimationIfItemExist({&carried, &merged});
        uses.script->OnMergeItems(carried, target);
    }

    const IMergeBubbles::Spawned bubbles = uses.bubbles.SpawnOnMerge(target, chain);
    // Blockers are claimed now, not when the animation ends, so they are already saved as open if
    // the animation never finishes. The callback keeps its own copy of `merge`, which outlives
    // this call.
    const PendingMerge merge{&target, scene.SelectedCell(), bubbles.diamond, bubbles.ads, ClaimBlockersAround(target)};
    if (uses.taskBoard->GetLockedCellsSummary().contains(merged.Key()))
    {
        scene.PlaySound("create_task_item", IBoardScene::CreateTaskItemSoundVolume);
    }
    else
    {
        scene.PlaySound("merge_items", IBoardScene::MergeItemsSoundVolume);
    }
    uses.animator->Merge(carried, target,
                         {scene.CallbackOwner(), [this, merge](bool forced) { OnMergeFinished(forced, merge); }});
}

// When two merges border on the same blocker, the first flags its cell as animating and the second
// filters it out, so it is saved and uncovered once. The flags therefore have to be set after the
// filter has run.
std::vector<Ref<CellAbstract>> BoardDrop::ClaimBlockersAround(const CellAbstract& target)
{
    std::vector<CellAbstract*> cells = uses.board->GetCellsInCross(target.Index());
    // A busy blocker is being opened by another merge.
    std::erase_if(cells, [](const CellAbstract* cell) {
        return cell->BoardItem().BlockLevel() != BlockerInfo::OpenedByMerge || cell->HasAnimation();
    });
    uses.storage.SaveAsUnblocked(cells);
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
    uses.scene.MarkTaskItemsUnlessForced(forced);
    uses.bubbles.Reveal(forced, target, merge.diamondBubble, merge.adsBubble);
    UncoverBlockers(forced, merge);
    uses.hooks.OnMergeAnimCompleted(target);
}

// Changes views only, as `ClaimBlockersAround` has already saved the cells. A forced finish plays
// no animation, so the blocker, the look of the item and the busy flag are settled here at once.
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
            uses.animator->RemoveBlocker(*cell);
        }
    }
}

} // namespace Game::MergeGames::Common
