#include "game/merge/common/scene/board_drag.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/pair_hint_controller.h"

namespace Game::MergeGames::Common
{

void BoardDrag::Begin(CellAbstract& cell, const PointerEvent& event)
{
    UiBoardItemAbstract& item = cell.BoardItem();
    // The finger may have been down since before a window took the focus.
    if (!scene.InFocus() || Active() || cell.HasAnimation() || item.Locked())
    {
        return;
    }

    UiBoardItemAbstract& carried = *scene.itemOnCursor;
    scene.SelectCell(nullptr);
    scene.SkipUndoCell();
    carried.GetRectTransform().SetPivot({0.5f, 0.5f});
    carried.GetNode().SetAsLastSibling();
    FollowPointer(event);
    carried.Assign(item);
    scene.hintController->CopyAnimation(item, carried);
    item.Hide();

    origin = &cell;
    pointerId = event.pointerId;
    scene.UpdateCellInfo(&carried);
    scene.luaApi->OnDragBegin(cell);
}

void BoardDrag::Move(const PointerEvent& event)
{
    if (!Active() || event.pointerId != pointerId)
    {
        return;
    }
    FollowPointer(event);
    UiBoardItemAbstract& carried = *scene.itemOnCursor;
    if (const BaseChainInfo* chain = scene.ChainOf(carried); chain && BoardDrop::CanRise(carried, *chain))
    {
        scene.itemsAnimator->HighlightItem(&carried, event.WorldPosition(), *scene.board);
    }
}

void BoardDrag::FollowPointer(const PointerEvent& event)
{
    Node& node = scene.itemOnCursor->GetNode();
    node.SetPosition({event.WorldPosition(), node.Position().z});
}

void BoardDrag::End(CellAbstract& cell, const PointerEvent& event)
{
    if (!Active() || event.pointerId != pointerId)
    {
        return;
    }
    scene.itemsAnimator->SetHighlightCell(nullptr);

    // The drag is over before the drop is decided. A window that the drop opens takes the focus, and must not make
    // the item go back to its cell as well.
    CellAbstract& from = *std::exchange(origin, nullptr);
    TransactionScope transaction;
    if (&cell != &from || !event.pointerEnter || !scene.drop.TryDrop(from, *event.pointerEnter))
    {
        scene.drop.MoveCarriedItemTo(from);
    }
    scene.itemOnCursor->Hide();
}

void BoardDrag::Cancel(bool returnOnBoard)
{
    if (!Active())
    {
        return;
    }
    CellAbstract& from = *std::exchange(origin, nullptr);
    scene.itemsAnimator->SetHighlightCell(nullptr);
    if (returnOnBoard)
    {
        UiBoardItemAbstract& item = from.BoardItem();
        item.Assign(*scene.itemOnCursor);
        scene.hintController->CopyAnimation(*scene.itemOnCursor, item);
        scene.UpdateCellInfo(&item);
        scene.SelectCell(&from);
    }
    scene.itemOnCursor->Hide();
}

} // namespace Game::MergeGames::Common
