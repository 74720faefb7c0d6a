/*
 * Runs one drag at a time: a pick-up moves the item from its cell's view into the carried view,
 * and a drop, a return or a cancellation ends it. `origin` tells whether a drag is running. It is
 * set once the carried view is filled and cleared before the item is dropped or put back, so code
 * called from there sees no drag. Pointer events count only when they come from the finger that
 * began it.
 */
#include "game/merge/common/scene/board_drag.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/board_drop.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/views/ui_helper.h"

#include <limits>

namespace Game::MergeGames::Common
{
namespace
{

/// The finger of an item that a script carries: no pointer event has it.
constexpr int NoPointer = std::numeric_limits<int>::min();

} // namespace

MoveCheck BoardDrag::CheckLift(const CellAbstract* cell) const
{
    // The finger may have been down since before a window took the focus.
    if (!uses.scene.AcceptsInput() || Active())
    {
        return MoveCheck::NotNow;
    }
    if (!cell || !cell->HasItem())
    {
        return MoveCheck::NothingThere;
    }
    if (cell->HasAnimation())
    {
        return MoveCheck::Busy;
    }
    return cell->BoardItem().Locked() ? MoveCheck::Locked : MoveCheck::Allowed;
}

void BoardDrag::Begin(CellAbstract& cell, const PointerEvent& event)
{
    if (CheckLift(&cell) != MoveCheck::Allowed)
    {
        return;
    }
    pointerId = event.pointerId;
    PickUp(cell, {event.WorldPosition(), view->GetNode().Position().z});
}

bool BoardDrag::Lift(CellAbstract& cell)
{
    if (CheckLift(&cell) != MoveCheck::Allowed)
    {
        return false;
    }
    // `Move` and `End` compare the finger, so with this value no touch steers or ends a script's
    // drag; `Release` or `Cancel` has to end it.
    pointerId = NoPointer;
    Vector3 centre = UiHelper::WorldCentre(cell.GetRectTransform());
    centre.z = view->GetNode().Position().z;
    PickUp(cell, centre);
    return true;
}

void BoardDrag::PickUp(CellAbstract& cell, Vector3 at)
{
    UiBoardItemAbstract& item = cell.BoardItem();
    UiBoardItemAbstract& carried = *view;
    uses.scene.SelectCell(nullptr, true);
    uses.sale.Forget();
    carried.GetRectTransform().SetPivot({0.5f, 0.5f});
    carried.GetNode().SetAsLastSibling();
    carried.GetNode().SetPosition(at);
    // The item and its animation are copied before `item.Hide()`, which clears the view that they
    // are read from.
    carried.Assign(item);
    uses.hint->CopyAnimation(item, carried);
    item.Hide();

    origin = &cell;
    uses.scene.UpdateCellInfo(&carried);
    uses.script->OnDragBegin(cell);
}

void BoardDrag::Move(const PointerEvent& event)
{
    if (!Active() || event.pointerId != pointerId)
    {
        return;
    }
    Node& node = view->GetNode();
    node.SetPosition({event.WorldPosition(), node.Position().z});
    UiBoardItemAbstract& carried = *view;
    // Only an item that can still rise in its chain has a cell highlighted under it.
    if (const BaseChainInfo* chain = uses.scene.ChainOf(carried); chain && BoardDrop::CanRise(carried, *chain))
    {
        uses.animator->HighlightItem(&carried, event.WorldPosition(), *uses.board);
    }
}

void BoardDrag::End(CellAbstract& cell, const PointerEvent& event)
{
    if (!Active() || event.pointerId != pointerId)
    {
        return;
    }
    std::optional<BoardMove> move;
    // With nothing under the pointer `move` stays empty, and `Release` sends the item back.
    if (&cell == origin && event.pointerEnter)
    {
        move = uses.drop.MoveFor(cell, *event.pointerEnter);
    }
    Release(move);
}

// Needs a running drag, since `origin` is dereferenced: `End` checks for one, and a script must
// have had true from `Lift`.
bool BoardDrag::Release(const std::optional<BoardMove>& move)
{
    uses.animator->SetHighlightCell(nullptr);
    // The drag is over before the drop is decided. A window that the drop opens takes the focus, and must not make
    // the item go back to its cell as well.
    CellAbstract& from = *std::exchange(origin, nullptr);
    TransactionScope transaction;
    const bool dropped = move && uses.moves.DropCarried(*move, from);
    if (!dropped)
    {
        uses.drop.MoveCarriedItemTo(from);
    }
    view->Hide();
    return dropped;
}

void BoardDrag::Cancel(bool returnOnBoard)
{
    if (!Active())
    {
        return;
    }
    CellAbstract& from = *std::exchange(origin, nullptr);
    uses.animator->SetHighlightCell(nullptr);
    // The item is copied back while the carried view still holds it. Without a return the cell's
    // view stays hidden, as the pick-up left it, and the cell goes on counting as free.
    if (returnOnBoard)
    {
        UiBoardItemAbstract& item = from.BoardItem();
        item.Assign(*view);
        uses.hint->CopyAnimation(*view, item);
        uses.scene.UpdateCellInfo(&item);
        uses.scene.SelectCell(&from, true);
    }
    view->Hide();
}

} // namespace Game::MergeGames::Common
