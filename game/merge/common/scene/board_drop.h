#pragma once

#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/scene/board_storage.h"

#include <memory>
#include <vector>

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BaseChainInfo;
class ItemsAnimator;
class LuaApiAbstract;
class PairHintController;
class TaskBoardAbstract;

/// The rule for an item let go by the drag: onto an equal item it merges, onto a cell it moves (pushing the occupant
/// aside), onto a task that wants it the task is completed, and elsewhere the scene's `TryDropOutsideBoard` may keep
/// it. Each is a `BoardMove`, checked before the carried item lands. Every board uses this one rule; a board adds to it
/// through the scene's hooks. The scene owns one.
class BoardDrop final : public ICarriedDrop
{
public:
    /// What a board adds to the drop.
    class Hooks
    {
    public:
        /// The ordinary item `carried` is let go over something that is neither a task that wants it nor a cell. To
        /// keep it, store its key and give true: the item then leaves the board. Otherwise, and by default, it goes
        /// back.
        virtual bool TryDropOutsideBoard(const UiBoardItemAbstract& /*carried*/, Node& /*entered*/) { return false; }
        /// `merged` has risen a level and is about to be saved.
        virtual void OnItemMerged(UiBoardItemAbstract& /*merged*/, const UiBoardItemAbstract& /*dragged*/) {}
        virtual void OnMergeAnimCompleted(CellAbstract& /*cell*/) {}

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        BoardStorage& storage;
        /// Serves a task that the item is let go on.
        ITaskServing& taps;
        IMergeBubbles& bubbles;
        /// Shows the carried item. A landing selects nothing while another item is carried.
        const ICarriedItem& drag;
        ReadOnly<BaseBoardAbstract> board;
        const Ref<TaskBoardAbstract>& taskBoard;
        const std::shared_ptr<ItemsAnimator>& animator;
        const std::shared_ptr<PairHintController>& hint;
        const std::shared_ptr<LuaApiAbstract>& script;
    };

    explicit BoardDrop(const Uses& uses) : uses(uses) {}

    /// Whether a merge can raise `item` a level.
    static bool CanRise(const UiBoardItemAbstract& item, const BaseChainInfo& chain);

    /// The move that letting the carried item of `origin` go over `entered` makes.
    BoardMove MoveFor(const CellAbstract& origin, Node& entered) const override;
    /// Whether the board lets `moved` make the drop `move` where it ends; `moved` is carried or still in its cell.
    MoveCheck Check(const BoardMove& move, const UiBoardItemAbstract& moved) const;
    /// Lets the carried item make the drop `move`, if the board allows it. False sends it back.
    bool ProcessingItemMove(const BoardMove& move);
    /// Flies the carried item into `cell`, and selects it there.
    void MoveCarriedItemTo(CellAbstract& cell) override;

private:
    /// What a merge has left to do when its animation ends.
    struct PendingMerge
    {
        Ref<CellAbstract> target;
        Ref<CellAbstract> selectedAtStart;
        Ref<CellAbstract> diamondBubble;
        Ref<CellAbstract> adsBubble;
        std::vector<Ref<CellAbstract>> blockers;
    };

    UiBoardItemAbstract& Carried() const;
    bool Apply(const BoardMove& move, CellAbstract& origin, const BaseChainInfo& chain);
    bool MoveInto(CellAbstract& origin, CellAbstract& target);
    /// For an item that has been dropped off the board for good.
    void ForgetCarriedItem();
    void OnFinishMoveToEmptyCell(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart);
    void SelectLandedItem(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart);
    void MergeInto(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain);
    /// Saves the blockers that a merge in `target` opens. Their cells stay busy until they have been uncovered.
    std::vector<Ref<CellAbstract>> ClaimBlockersAround(const CellAbstract& target);
    void OnMergeFinished(bool forced, const PendingMerge& merge);
    void UncoverBlockers(bool forced, const PendingMerge& merge);

    Uses uses;
};

} // namespace Game::MergeGames::Common
