#pragma once

#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"

#include <memory>
#include <vector>

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BoardBubbles;
class BoardDrag;
class BoardDrop;
class BoardSale;
class BoardSelection;
class BoardTaps;
class TaskBoardAbstract;

/// The one door through which a `BoardMove` reaches the board: it checks the move against the board as it stands and
/// plays it in one save transaction, through the part whose rule it is. A drop that a script makes lifts the item as a
/// finger would, and lets it go where the move ends. The scene owns one; its `CheckMove` and `MakeMove` are this.
class BoardMoves final : public ICarriedMoves
{
public:
    /// The moves that a board adds: what comes from its emitters, its stack and its inventory.
    class Hooks
    {
    public:
        /// Checks one of those moves, the board's focus with it, for a board on which no item is carried. A board
        /// without them says `NothingThere`.
        virtual MoveCheck CheckOwnMove(const BoardMove& /*move*/) const { return MoveCheck::NothingThere; }
        /// Plays a move that `CheckOwnMove` allows, inside the move's transaction.
        virtual void MakeOwnMove(const BoardMove& /*move*/) {}

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        /// The cells that a tap names, by their index: the board's come first, and a board without a level has none
        /// of them yet, though its cells can still be looked at.
        const std::vector<Ref<CellAbstract>>& cells;
        BoardTaps& taps;
        BoardDrag& drag;
        BoardDrop& drop;
        BoardSale& sale;
        const BoardSelection& selection;
        BoardBubbles& bubbles;
        ReadOnly<BaseBoardAbstract> board;
        const Ref<TaskBoardAbstract>& taskBoard;
    };

    explicit BoardMoves(const Uses& uses) : uses(uses) {}

    MoveCheck Check(const BoardMove& move) const;
    /// Plays a move that `Check` allows; gives what `Check` said. A store that the board refuses when the item comes
    /// sends the item back, and still counts as made.
    MoveCheck Make(const BoardMove& move);

    /// The task's place in the row of open tasks; -1 for one that is not open.
    int TaskIndex(const TaskCellAbstract& task) const;

    /// Lets the item that a finger has carried from `origin` make the drop `move`, checked as any move is but for
    /// the drag that has just ended. False when the board does not take it, and the item goes back.
    bool DropCarried(const BoardMove& move, const CellAbstract& origin) override;

private:
    /// No board, or a window has the focus.
    bool TakesMoves() const;

    Uses uses;
};

} // namespace Game::MergeGames::Common
