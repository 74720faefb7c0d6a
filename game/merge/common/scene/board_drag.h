#pragma once

#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"

#include <memory>
#include <optional>

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class ItemsAnimator;
class LuaApiAbstract;
class PairHintController;

/// Carries an item of the board under one finger. While it is carried a view of its own shows it and its cell's own
/// view is hidden, so that cell counts as free; where it is let go the drop rule (`BoardDrop`) decides. The scene owns
/// one and passes its cells' drag events on to it.
class BoardDrag final : public ICarriedItem
{
public:
    struct Uses
    {
        IBoardScene& scene;
        /// Checks and plays the drop where the item is let go.
        ICarriedMoves& moves;
        ICarriedDrop& drop;
        /// A drag forgets the last sale.
        ISaleRecord& sale;
        ReadOnly<BaseBoardAbstract> board;
        const std::shared_ptr<ItemsAnimator>& animator;
        const std::shared_ptr<PairHintController>& hint;
        const std::shared_ptr<LuaApiAbstract>& script;
    };

    explicit BoardDrag(const Uses& uses) : uses(uses) {}

    /// Takes the view that shows the carried item. It is made once, with the board, and is hidden between drags.
    void SetView(UiBoardItemAbstract& carried) { view = &carried; }
    /// The view that shows the carried item; null before the board is made.
    UiBoardItemAbstract* View() const override { return view.Get(); }

    bool Active() const override { return origin != nullptr; }
    /// The cell that the carried item came from; null when nothing is carried.
    CellAbstract* Origin() const override { return origin.Get(); }

    /// Whether the item of `cell` can be picked up now, by a finger or for a drop that a script makes: the rule for
    /// where every drop starts.
    MoveCheck CheckLift(const CellAbstract* cell) const;
    void Begin(CellAbstract& cell, const PointerEvent& event);
    void Move(const PointerEvent& event);
    void End(CellAbstract& cell, const PointerEvent& event);
    /// Picks the item of `cell` up, as a finger does, for a drop that a script makes. False when it cannot be.
    bool Lift(CellAbstract& cell);
    /// Lets the carried item make the drop `move`, or sends it back when there is none or the board refuses it.
    bool Release(const std::optional<BoardMove>& move);
    /// Ends a running drag, and puts the item back in its cell or forgets it.
    void Cancel(bool returnOnBoard) override;

private:
    void PickUp(CellAbstract& cell, Vector3 at);

    Uses uses;
    Ref<UiBoardItemAbstract> view;
    Ref<CellAbstract> origin;
    int pointerId = 0;
};

} // namespace Game::MergeGames::Common
