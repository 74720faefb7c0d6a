// Dragging an item, the rule that decides what a drop does, and the merge.

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/storage/base_db_access.h"
#include "game/merge/common/views/task_board_abstract.h"

namespace Game::MergeGames::Common
{
namespace
{

// A bubble never merges, and an item at the chain's top level has nowhere to go. With a MaxLevel
// of 8, a level 7 item passes and one at level 8 does not.
bool CanRise(const UiBoardItemAbstract& item, const BaseChainInfo& chain)
{
    return !item.InBubble() && item.Level() < chain.MaxLevel();
}

} // namespace

// The drag works on a copy: itemOnCursor takes over the item's data and its wobble, and the cell's
// own view is hidden. The steps here do not empty the origin's row; that waits until a drop has
// found a use for the item.
void MergeGameAbstract::OnBeginDragItem(CellAbstract& cell, const PointerEvent& event)
{
    UiBoardItemAbstract& item = cell.BoardItem();
    // The finger may have been down since before a window took the focus.
    if (!InFocus() || HasItemOnCursor() || cell.HasAnimation() || item.Locked())
    {
        return;
    }

    SelectCell(nullptr);
    SkipUndoCell();
    itemOnCursor->GetRectTransform().SetPivot({0.5f, 0.5f});
    itemOnCursor->GetNode().SetAsLastSibling();
    MoveItemOnCursor(event);
    // The data and the wobble are both read from the cell's item, so they have to be copied before
    // Hide.
    itemOnCursor->Assign(item);
    hintController->CopyAnimation(item, *itemOnCursor);
    item.Hide();

    // These two fields describe the drag in progress. The later drag events are matched against
    // pointerId, and dragCell is where the item returns when the drop is refused.
    dragCell = &cell;
    pointerId = event.pointerId;
    UpdateCellInfo(itemOnCursor);
    luaApi->OnDragBegin(cell);
}

void MergeGameAbstract::OnDragItem(CellAbstract& /*cell*/, const PointerEvent& event)
{
    // With several fingers down, only the one that began the drag may move the item. If pointer 0
    // lifted it, events of pointer 1 end here.
    if (!HasItemOnCursor() || event.pointerId != pointerId)
    {
        return;
    }
    MoveItemOnCursor(event);
    // A bubble or a top-level item has nothing to merge with, so no cell is highlighted for it.
    if (const BaseChainInfo* chain = ChainOf(*itemOnCursor); chain && CanRise(*itemOnCursor, *chain))
    {
        itemsAnimator->HighlightItem(itemOnCursor, event.WorldPosition(), *board);
    }
}

void MergeGameAbstract::MoveItemOnCursor(const PointerEvent& event)
{
    Node& node = itemOnCursor->GetNode();
    // Only the position in the plane follows the finger; the depth stays as it was.
    node.SetPosition({event.WorldPosition(), node.Position().z});
}

void MergeGameAbstract::OnEndDragItem(CellAbstract& cell, const PointerEvent& event)
{
    if (!HasItemOnCursor() || event.pointerId != pointerId)
    {
        return;
    }
    itemsAnimator->SetHighlightCell(nullptr);

    // The drag is over before the drop is decided. A window that the drop opens takes the focus, and must not make
    // the item go back to its cell as well.
    CellAbstract& origin = *std::exchange(dragCell, nullptr);
    // Opened before the drop is decided, so that the scope spans the writes of whichever outcome
    // follows, including those of a completed task.
    TransactionScope transaction;
    // The tests run from left to right, so pointerEnter is dereferenced only when the pointer is
    // over something. An event from another cell, a drop over nothing and a refused drop all send
    // the item home.
    if (&cell != &origin || !event.pointerEnter || !ProcessingItemMove(origin, *event.pointerEnter))
    {
        MoveDraggedItemTo(origin);
    }
    // This comes last because MoveDraggedItemTo and the merge still read the copy when they start
    // their animations.
    itemOnCursor->Hide();
}

// Ends a drag without a drop. With returnOnBoard the item is put back at once, with no flight;
// otherwise the copy just disappears and the cell's view stays as the drag left it. The origin is
// selected again because the drag had cleared the selection.
void MergeGameAbstract::RemoveItemOnCursor(bool returnOnBoard)
{
    if (!HasItemOnCursor())
    {
        return;
    }
    CellAbstract& origin = *std::exchange(dragCell, nullptr);
    itemsAnimator->SetHighlightCell(nullptr);
    if (returnOnBoard)
    {
        UiBoardItemAbstract& item = origin.BoardItem();
        item.Assign(*itemOnCursor);
        hintController->CopyAnimation(*itemOnCursor, item);
        UpdateCellInfo(&item);
        SelectCell(&origin);
    }
    itemOnCursor->Hide();
}

// Returns true when the drop has used the item, and false when the caller must send it back. A
// cell under the pointer settles the matter alone; tasks and then the places outside the board are
// tried only when there is none.
bool MergeGameAbstract::ProcessingItemMove(CellAbstract& origin, Node& entered)
{
    const BaseChainInfo* chain = ChainOf(*itemOnCursor);
    if (!chain)
    {
        return false;
    }
    if (auto* target = entered.GetComponent<CellAbstract>())
    {
        return DropOnCell(origin, *target, *chain);
    }
    // Bubbles, boxes and currency can only be moved from cell to cell, so they get no further than
    // the branch above.
    if (itemOnCursor->InBubble() || chain->GetChainType() != ChainType::Item)
    {
        return false;
    }

    if (TaskCellAbstract* taskCell = taskBoard->TryFinishTask(&entered, *itemOnCursor))
    {
        // The copy is dropped first. The last argument is then false because the cell's view has
        // been hidden since the drag began, which leaves nothing on the board to animate away.
        ForgetDraggedItem();
        CompleteItemTask(*taskCell, origin, false);
        return true;
    }
    if (TryDropOutsideBoard(entered))
    {
        ForgetDraggedItem();
        // Until this point the origin's row still names the item, which would come back on the
        // next load if the row were not emptied.
        SaveCellAsEmpty(origin);
        MarkTaskItems();
        TryStartHintController();
        return true;
    }
    return false;
}

void MergeGameAbstract::ForgetDraggedItem()
{
    // The wobble went to the copy when the drag began, so the hint has to be looked up by
    // itemOnCursor and not by the cell's item.
    hintController->StopAnimationIfItemExist({itemOnCursor});
    itemOnCursor->Hide();
    SkipSelectedCell();
}

// Tries a merge first, then a move, which may push the occupant to a free cell nearby. False means
// that nothing was changed or written.
bool MergeGameAbstract::DropOnCell(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain)
{
    const UiBoardItemAbstract& occupant = target.BoardItem();
    if (target.HasAnimation() || occupant.IsBlocked())
    {
        return false;
    }
    // CanRise rules out a bubble in the target, and the middle test rules out one on the cursor. A
    // locked occupant is let through here, though it cannot be pushed aside below: merging is what
    // unlocks it.
    if (occupant.Key() == itemOnCursor->Key() && !itemOnCursor->InBubble() && CanRise(occupant, chain))
    {
        MergeInto(origin, target, chain);
        return true;
    }

    // The order of the rows matters, as the last one for an index wins. If cell 5 is dragged onto
    // cell 6 and the occupant's refuge is 5 itself, the rows are 5 empty, 5 with the occupant and
    // 6 with the dragged item, and the first is skipped.
    std::vector<MergeGameCellModel> rows{MergeGameCellModel(origin)};
    if (target.HasItem())
    {
        // A locked occupant must stay where it is, and a full board has no refuge for it; both
        // give -1.
        const int refugeIndex = occupant.Locked() ? -1 : board->GetFreeCellAround(target.Index());
        if (refugeIndex < 0)
        {
            return false;
        }
        CellAbstract& refuge = *board->Item(refugeIndex);
        // The occupant is a reference into the target, so its data goes into the row before the
        // move can change the view.
        rows.push_back(MergeGameCellModel(refuge).Assign(occupant));
        itemsAnimator->Move(target, refuge, *hintController);
    }
    rows.push_back(MergeGameCellModel(target).Assign(*itemOnCursor));
    dbAccess->UpdateBoardItems(rows);
    MoveDraggedItemTo(target);
    return true;
}

// Serves accepted moves and refused drops alike. The selection at the start is captured with the
// callback, so that the landing can tell whether the player has selected something else meanwhile.
void MergeGameAbstract::MoveDraggedItemTo(CellAbstract& cell)
{
    itemsAnimator->Move(*itemOnCursor, cell, *hintController,
                        {this, [this, cell = Ref(&cell), selectedAtStart = selectedCell](bool forced) {
                             OnFinishMoveToEmptyCell(forced, *cell, selectedAtStart);
                         }});
}

void MergeGameAbstract::OnFinishMoveToEmptyCell(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart)
{
    if (!forced)
    {
        PlaySound("board_item_click", BoardItemClickSoundVolume);
    }
    SelectLandedItem(forced, cell, selectedAtStart);
}

// If nothing was selected at the start and nothing is now, the landed cell gets the selection. If
// cell 7 was tapped during the flight, 7 keeps it.
void MergeGameAbstract::SelectLandedItem(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart)
{
    // A quick player has gone on to another item by now.
    if (HasItemOnCursor() || selectedCell != selectedAtStart)
    {
        return;
    }
    SelectCell(&cell, !forced);
    UpdateCellInfo(&cell.BoardItem());
}

// The result is settled and saved first, and the animation only catches up with it. A level 3 item
// dropped on its equal leaves the origin empty and the target at level 4 before anything moves on
// screen.
void MergeGameAbstract::MergeInto(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain)
{
    UiBoardItemAbstract& merged = target.BoardItem();
    merged.IncLevel();
    merged.SetLocked(false);
    OnItemMerged(merged, *itemOnCursor);
    // Both rows go into one call, so that the stored board does not show the pair and the merged
    // item together.
    dbAccess->UpdateBoardItems({MergeGameCellModel(origin), MergeGameCellModel(target).Assign(merged)});
    MarkSeenOnBoard(merged);
    hintController->StopAnimationIfItemExist({itemOnCursor, &merged});
    luaApi->OnMergeItems(*itemOnCursor, target);

    // Braced initialisers run from left to right: the diamond bubble takes its cell before the ads
    // bubble looks for one, so the second may find none. Both need the target's new level, set
    // above.
    const PendingMerge merge{&target, selectedCell, CreateDiamondBubble(target), CreateAdsBubble(target, chain),
                             ClaimBlockersAround(target)};
    if (taskBoard->GetLockedCellsSummary().contains(merged.Key()))
    {
        PlaySound("create_task_item", CreateTaskItemSoundVolume);
    }
    else
    {
        PlaySound("merge_items", MergeItemsSoundVolume);
    }
    // The callback keeps its own copy of merge, because the local one is gone before the animation
    // ends.
    itemsAnimator->Merge(*itemOnCursor, target, {this, [this, merge](bool forced) { OnMergeFinished(forced, merge); }});
}

// The bubble holds a copy of the merged item at its new level. Null means that none was wanted or
// that no cell was free.
CellAbstract* MergeGameAbstract::CreateDiamondBubble(const CellAbstract& target)
{
    CellAbstract* cell = IsNeedShowBubbleOnMerge(target.BoardItem()) ? mergeItemsController->TryAdd(target) : nullptr;
    if (cell)
    {
        cell->BoardItem().Assign(target.BoardItem());
        EncloseInBubble(*cell, BubbleType::UnlockByDiamonds);
        OnDiamondBubbleCreated(cell->BoardItem());
    }
    return cell;
}

CellAbstract* MergeGameAbstract::CreateAdsBubble(const CellAbstract& target, const BaseChainInfo& chain)
{
    const std::string key = luaApi->GetAdsBubbleItem();
    // An empty key from the script means no bubble.
    const bool wanted = chain.GetChainType() == ChainType::Item && !key.empty();
    CellAbstract* cell = wanted ? mergeItemsController->TryAdd(target) : nullptr;
    if (!cell)
    {
        return nullptr;
    }
    cell->BoardItem().AssignKey(key);
    // A key that yields no item is dropped before EncloseInBubble, so there is no busy flag or
    // saved row to take back.
    if (!cell->HasItem())
    {
        return nullptr;
    }
    EncloseInBubble(*cell, BubbleType::UnlockByAds);
    MarkSeenOnBoard(cell->BoardItem());
    return cell;
}

void MergeGameAbstract::EncloseInBubble(CellAbstract& cell, BubbleType type)
{
    // The cell is taken from now on, but shows nothing until the merge has played.
    cell.SetHasAnimation(true);
    cell.BoardItem().SetVisibleIcon(false);
    // The lifetime starts at the merge and not when the bubble appears, so the animation is part
    // of it.
    cell.BoardItem().AssignBubble(type, mergeItemsController->GetBubbleEndTime());
    SaveCell(cell);
}

// The neighbours are saved as unblocked at once, while their views keep the blocker until
// UncoverBlockers.
std::vector<Ref<CellAbstract>> MergeGameAbstract::ClaimBlockersAround(const CellAbstract& target)
{
    std::vector<CellAbstract*> cells = board->GetCellsInCross(target.Index());
    // A busy blocker is being opened by another merge.
    std::erase_if(cells, [](const CellAbstract* cell) {
        return cell->BoardItem().BlockLevel() != BlockerInfo::OpenedByMerge || cell->HasAnimation();
    });
    SaveAsUnblocked(cells);
    for (CellAbstract* cell : cells)
    {
        // The flag keeps a second merge next to the same blocker from claiming it, and makes
        // DropOnCell refuse the cell.
        cell->SetHasAnimation(true);
    }
    return {cells.begin(), cells.end()};
}

void MergeGameAbstract::OnMergeFinished(bool forced, const PendingMerge& merge)
{
    CellAbstract& target = *merge.target;
    SelectLandedItem(forced, target, merge.selectedAtStart);
    MarkTaskItemsUnlessForced(forced);
    RevealBubbles(forced, merge);
    UncoverBlockers(forced, merge);
    OnMergeAnimCompleted(target);
}

void MergeGameAbstract::UncoverBlockers(bool forced, const PendingMerge& merge)
{
    // A forced end puts the final state in place and frees the cell at once. Otherwise the cell
    // goes to the animator still marked as busy.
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
            itemsAnimator->RemoveBlocker(*cell);
        }
    }
}

void MergeGameAbstract::RevealBubbles(bool forced, const PendingMerge& merge)
{
    const auto showAtOnce = [](CellAbstract& cell) {
        cell.BoardItem().SetVisibleIcon(true);
        cell.BoardItem().UpdateInfo();
        cell.SetHasAnimation(false);
    };
    const ItemsAnimator::OnFinish onAppeared(this, [this](bool cutShort) {
        if (!cutShort)
        {
            PlaySound("spawn_bubble", SpawnBubbleSoundVolume);
        }
    });

    if (merge.diamondBubble)
    {
        if (forced)
        {
            showAtOnce(*merge.diamondBubble);
        }
        else
        {
            mergeItemsController->Animate(*merge.target, *merge.diamondBubble, onAppeared);
        }
    }
    // The ads bubble is made visible before its drop starts, whereas the diamond bubble goes to
    // its animation still hidden.
    if (merge.adsBubble)
    {
        showAtOnce(*merge.adsBubble);
        if (!forced)
        {
            itemsAnimator->Drop(*merge.adsBubble, onAppeared);
        }
    }
}

} // namespace Game::MergeGames::Common
