/*
 * Checks and plays moves that arrive as values, from the input or from scripts. `Check` finds the
 * first reason to refuse a move and changes nothing; `Make` runs it and then passes an allowed
 * move to the part that does the work, such as the taps, the sale, the bubbles or the drag. A drop
 * made here is lifted and released through the drag, while `DropCarried` finishes one whose item
 * is already carried. Indexes are tested in `Check`, so the code that plays a move uses them
 * directly.
 */
#include "game/merge/common/scene/board_moves.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/board_bubbles.h"
#include "game/merge/common/scene/board_drag.h"
#include "game/merge/common/scene/board_drop.h"
#include "game/merge/common/scene/board_sale.h"
#include "game/merge/common/scene/board_selection.h"
#include "game/merge/common/scene/board_taps.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::Common
{
namespace
{

// A move comes from outside: a cell that it names may not exist.

const CellAbstract* CellAt(const BaseBoardAbstract& board, int index)
{
    return index >= 0 && index < board.CellsCount() ? board.Item(index) : nullptr;
}

// The signed size lets the index be compared without a conversion of sign.
CellAbstract* CellAt(const std::vector<Ref<CellAbstract>>& cells, int index)
{
    return index >= 0 && index < std::ssize(cells) ? cells[static_cast<std::size_t>(index)].Get() : nullptr;
}

} // namespace

void BoardMove::Describe(Type<BoardMove>& type)
{
    // Scripts depend on these strings, which differ from the C++ names of the factories: `Tapping`
    // is "Tap" to them. Renaming a function here leaves scripts working as long as its string
    // stays.
    type.Field("kind", &BoardMove::kind)
        .Field("from", &BoardMove::from)
        .Field("to", &BoardMove::to)
        .Field("over", &BoardMove::over)
        .StaticMethod("Tap", &BoardMove::Tapping)
        .StaticMethod("TapTask", &BoardMove::TappingTask)
        .StaticMethod("Merge", &BoardMove::Merging)
        .StaticMethod("Move", &BoardMove::Moving)
        .StaticMethod("Serve", &BoardMove::Serving)
        .StaticMethod("Store", &BoardMove::Storing)
        .StaticMethod("Sell", &BoardMove::Selling)
        .StaticMethod("UndoSale", &BoardMove::UndoingSale)
        .StaticMethod("Emit", &BoardMove::Emitting)
        .StaticMethod("TakeStacked", &BoardMove::TakingStacked)
        .StaticMethod("TakeStored", &BoardMove::TakingStored)
        .StaticMethod("OpenBubble", &BoardMove::OpeningBubble)
        .StaticMethod("OpenBubbleByVideo", &BoardMove::OpeningBubbleByVideo);
}

// Compares addresses, not contents. A task that is no longer in the row gives -1, which `Check`
// answers with `NothingThere`.
int BoardMoves::TaskIndex(const TaskCellAbstract& task) const
{
    const auto& tasks = uses.taskBoard->Tasks();
    const auto found = std::ranges::find(tasks, &task, [](const Ref<TaskCellAbstract>& cell) { return cell.Get(); });
    return found == tasks.end() ? -1 : static_cast<int>(found - tasks.begin());
}

bool BoardMoves::TakesMoves() const
{
    return uses.board && uses.scene.AcceptsInput();
}

// Works in stages: moves that do not need the board's focus are answered first, then one gate
// refuses the rest while input is off or an item is carried, and only then is each kind judged. A
// kind moved from the first switch to the second would become subject to that gate.
MoveCheck BoardMoves::Check(const BoardMove& move) const
{
    if (!uses.board)
    {
        return MoveCheck::NotNow;
    }
    switch (move.kind)
    {
    case BoardMove::Kind::Emit:
    case BoardMove::Kind::TakeStacked:
    case BoardMove::Kind::TakeStored:
        // The inventory gives its items from a window of its own, so the board's focus is the hooks' to ask.
        return uses.drag.Active() ? MoveCheck::NotNow : uses.hooks.CheckOwnMove(move);
    case BoardMove::Kind::OpenBubbleByVideo:
        // The video's reward comes when it comes; a drag that has begun meanwhile gives way to it.
        return uses.bubbles.CheckOpen(CellAt(*uses.board, move.from), true);
    default:
        break;
    }
    if (!uses.scene.AcceptsInput() || uses.drag.Active())
    {
        return MoveCheck::NotNow;
    }
    switch (move.kind)
    {
    case BoardMove::Kind::Tap: {
        // Taps look the cell up in the scene's own list, and `Make` must use the same list for the
        // index to mean the same cell.
        const CellAbstract* cell = CellAt(uses.cells, move.from);
        if (!cell || !cell->HasItem())
        {
            return MoveCheck::NothingThere;
        }
        return cell->HasAnimation() ? MoveCheck::Busy : MoveCheck::Allowed;
    }
    case BoardMove::Kind::TapTask: {
        const auto& tasks = uses.taskBoard->Tasks();
        if (move.from < 0 || move.from >= std::ssize(tasks))
        {
            return MoveCheck::NothingThere;
        }
        return tasks[static_cast<std::size_t>(move.from)]->HasAnimation() ? MoveCheck::Busy : MoveCheck::Allowed;
    }
    case BoardMove::Kind::Sell: {
        // A sale concerns the selected cell; the move's `from` is not read.
        const CellAbstract* cell = uses.scene.SelectedCell();
        if (!cell || !cell->HasItem())
        {
            return MoveCheck::NothingToDo;
        }
        if (cell->HasAnimation())
        {
            return MoveCheck::Busy;
        }
        // The panel offers no price for what is not for sale, and a script's sale takes no more than a finger's.
        const UiBoardItemAbstract& item = cell->BoardItem();
        if (item.IsBlocked())
        {
            return MoveCheck::Blocked;
        }
        if (item.Locked())
        {
            return MoveCheck::Locked;
        }
        return uses.selection.IsForSale(item) ? MoveCheck::Allowed : MoveCheck::NotWanted;
    }
    case BoardMove::Kind::UndoSale:
        return uses.sale.HasUndoData() ? MoveCheck::Allowed : MoveCheck::NothingToDo;
    case BoardMove::Kind::OpenBubble:
        return uses.bubbles.CheckOpen(CellAt(*uses.board, move.from), false);
    default:
        break;
    }
    const CellAbstract* cell = CellAt(*uses.board, move.from);
    // The cell may be null here, and `CheckLift` has to refuse that: its item is read only after
    // `Allowed`.
    const MoveCheck start = uses.drag.CheckLift(cell);
    return start == MoveCheck::Allowed ? uses.drop.Check(move, cell->BoardItem()) : start;
}

// For an item already in the drag, which is why `Check` is not used: it would answer `NotNow` to
// any drop while the drag is active. Requiring `from` to be the origin keeps a move made for one
// cell from being applied to an item carried from another.
bool BoardMoves::DropCarried(const BoardMove& move, const CellAbstract& origin)
{
    // The carried item stands for the item of its cell, whose own view is hidden meanwhile.
    if (!TakesMoves() || !move.IsDrop() || CellAt(*uses.board, move.from) != &origin)
    {
        return false;
    }
    return uses.drop.ProcessingItemMove(move);
}

// Gives back the verdict of the check, so a refused move returns its reason and has changed
// nothing.
MoveCheck BoardMoves::Make(const BoardMove& move)
{
    const MoveCheck check = Check(move);
    if (check != MoveCheck::Allowed)
    {
        return check;
    }
    // A tap that only selects or shows writes nothing; one that writes opens its transaction where it decides to.
    switch (move.kind)
    {
    case BoardMove::Kind::Tap:
        uses.taps.OnItem(*CellAt(uses.cells, move.from));
        return check;
    case BoardMove::Kind::TapTask:
        uses.taps.OnTask(*uses.taskBoard->Tasks()[static_cast<std::size_t>(move.from)]);
        return check;
    default:
        break;
    }
    // Stays open until the function returns, so all that one move writes is saved together. It
    // comes after the taps, which have already returned.
    const TransactionScope transaction;
    switch (move.kind)
    {
    case BoardMove::Kind::Sell:
        uses.sale.Sell();
        break;
    case BoardMove::Kind::UndoSale:
        uses.sale.Undo();
        break;
    case BoardMove::Kind::Emit:
    case BoardMove::Kind::TakeStacked:
    case BoardMove::Kind::TakeStored:
        uses.hooks.MakeOwnMove(move);
        break;
    case BoardMove::Kind::OpenBubble:
        uses.bubbles.OpenForDiamonds(*uses.board->Item(move.from));
        break;
    case BoardMove::Kind::OpenBubbleByVideo:
        // `Check` lets this kind through during a drag, so the carried item is put back before the
        // bubble opens.
        uses.drag.Cancel(true);
        uses.bubbles.OpenWatched(*uses.board->Item(move.from));
        break;
    default:
        // The four drops end here. `Merging(4, 9)` lifts the item of cell 4 and releases it with
        // the finished move, so that no node under a finger is needed. Without a successful lift
        // there is no carried item for the drop to read.
        if (uses.drag.Lift(*uses.board->Item(move.from)))
        {
            uses.drag.Release(move);
        }
        break;
    }
    return check;
}

} // namespace Game::MergeGames::Common
